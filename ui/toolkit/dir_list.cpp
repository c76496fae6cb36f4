#include "dir_list.h"

#include "toolkit.h"

#include <QDir>
#include <QHeaderView>

namespace qevx {

namespace {

constexpr int pathRole = Qt::UserRole;

QTreeWidgetItem* makeItem(const QString& text, const QString& path, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, pathRole, path);
    item->setIcon(0, icon);
    return item;
}

} // namespace

DirList::DirList(QWidget* parent)
    : QTreeWidget(parent)
    , current(QDir::toNativeSeparators(QDir::currentPath()))
{
    header()->hide();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(fontMetrics().averageCharWidth() * 2);
    fill();
    // Double click or Enter opens a directory; one removed since the list was filled cannot be.
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString path = item->data(0, pathRole).toString();
        if (!setPath(path))
            emit cannotOpen(path);
    });
}

QString DirList::path() const { return current; }

bool DirList::setPath(const QString& path)
{
    const QString moved = QDir::toNativeSeparators(QDir(path).absolutePath());
    const QDir directory(moved);
    if (!directory.exists() || !directory.isReadable())
        return false;
    if (moved != current) {
        current = moved;
        fill();
        emit changed();
    }
    return true;
}

void DirList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

void DirList::fill()
{
    clear();
    // Built in: the style's own folders would come from the desktop's icon theme, parsed for them.
    const QIcon open(QPixmap::fromImage(builtInPicture(QStringLiteral(":/folder-open.bmp"))));
    const QIcon closed(QPixmap::fromImage(builtInPicture(QStringLiteral(":/folder-closed.bmp"))));

    QDir up(current);
    QStringList chain(up.absolutePath());
    while (!up.isRoot() && up.cdUp())
        chain.prepend(up.absolutePath());
    QTreeWidgetItem* here = nullptr;
    for (const QString& directory : chain) {
        const QString name = QDir(directory).isRoot() ? QDir::toNativeSeparators(directory) : QDir(directory).dirName();
        QTreeWidgetItem* item = makeItem(name, QDir::toNativeSeparators(directory), open);
        if (here)
            here->addChild(item);
        else
            addTopLevelItem(item);
        here = item;
    }
    const QDir directory(current);
    for (const QString& inside : directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        here->addChild(makeItem(inside, QDir::toNativeSeparators(directory.absoluteFilePath(inside)), closed));
    expandAll();
    setCurrentItem(here);
    scrollToItem(here);
}

} // namespace qevx
