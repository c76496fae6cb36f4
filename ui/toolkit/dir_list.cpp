#include "dir_list.h"

#include "accessible_controls.h"
#include "built_in_picture.h"


#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>
#include <vector>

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

constexpr const char* openFolder[] = {":/folder-open-16.rgba", ":/folder-open-32.rgba"};
constexpr const char* closedFolder[] = {":/folder-closed-16.rgba", ":/folder-closed-32.rgba"};

} // namespace

DirList::DirList(QWidget* parent)
    : QTreeWidget(parent)
    , current(QDir::toNativeSeparators(QDir::currentPath()))
    , openIcon(builtInIcon(openFolder))
    , closedIcon(builtInIcon(closedFolder))
{
    header()->hide();
    // Still read out by screen readers, which would otherwise hear Qt's "1".
    setHeaderLabel(QStringLiteral("Folder"));
    setRootIsDecorated(false);
    // Every row is a folder picture and one line: measured once, not once per folder.
    setUniformRowHeights(true);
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

const QString& DirList::path() const { return current; }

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

void DirList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    tellCurrentItem(*this);
}

void DirList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

void DirList::fill()
{
    clear();

    QDir up(current);
    QStringList chain(up.absolutePath());
    while (!up.isRoot() && up.cdUp())
        chain.prepend(up.absolutePath());
    QTreeWidgetItem* here = nullptr;
    std::vector<QTreeWidgetItem*> opened;
    for (const QString& directory : chain) {
        const QString name = QDir(directory).isRoot() ? QDir::toNativeSeparators(directory) : QDir(directory).dirName();
        QTreeWidgetItem* item = makeItem(name, QDir::toNativeSeparators(directory), openIcon);
        if (here)
            here->addChild(item);
        else
            addTopLevelItem(item);
        here = item;
        opened.push_back(item);
    }
    // Hidden directories too, since games live in some (Steam's under ~/.local), but after the
    // others, which are the ones usually looked for.
    QFileInfoList directories = QDir(current).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                            QDir::Name | QDir::IgnoreCase);
    std::stable_partition(directories.begin(), directories.end(),
                          [](const QFileInfo& directory) { return !directory.isHidden(); });
    for (const QFileInfo& directory : directories)
        here->addChild(makeItem(directory.fileName(), QDir::toNativeSeparators(directory.absoluteFilePath()), closedIcon));
    // Only a folder that shows folders inside it is open to a screen reader.
    for (QTreeWidgetItem* item : opened)
        item->setExpanded(item->childCount() > 0);
    setCurrentItem(here);
    // The open directory and as many of those inside it as fit: scrolled no further than the
    // last of them needs, and never past the open one.
    if (const int inside = here->childCount())
        scrollToItem(here->child(inside - 1));
    scrollToItem(here);
}

} // namespace qevx
