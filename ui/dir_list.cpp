#include "dir_list.h"

#include <QDir>

namespace qevx {

namespace {
constexpr int pathRole = Qt::UserRole;
}

DirList::DirList(QWidget* parent)
    : QListWidget(parent)
    , current(QDir::toNativeSeparators(QDir::currentPath()))
{
    fill();
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(pathRole).toString()); });
}

QString DirList::path() const { return current; }

void DirList::setPath(const QString& path)
{
    const QString moved = QDir::toNativeSeparators(QDir(path).absolutePath());
    if (moved == current)
        return;
    current = moved;
    fill();
    emit changed();
}

void DirList::fill()
{
    clear();
    QDir directory(current);
    QStringList above;
    for (QDir up = directory; !up.isRoot() && up.cdUp();)
        above.prepend(up.absolutePath());
    for (const QString& ancestor : above) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(ancestor), this);
        item->setData(pathRole, ancestor);
    }
    auto* here = new QListWidgetItem(current, this);
    here->setData(pathRole, current);
    setCurrentItem(here);
    for (const QString& inside : directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(inside, this);
        item->setData(pathRole, directory.absoluteFilePath(inside));
    }
}

} // namespace qevx
