#include "dir_list.h"

#include "accessible_controls.h"
#include "built_in_picture.h"
#include "file_names.h"
#include "host_system.h"

#include <QDir>
#include <QHeaderView>

#include <algorithm>
#include <iterator>
#include <vector>

namespace qevx {

namespace {

constexpr int pathRole = Qt::UserRole;

QTreeWidgetItem* makeItem(const QString& name, const QString& path, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(QStringList(shownPath(name)));
    item->setData(0, pathRole, QDir::toNativeSeparators(path));
    item->setIcon(0, icon);
    return item;
}

constexpr const char* openFolder[] = {":/folder-open-16.rgba", ":/folder-open-32.rgba"};
constexpr const char* closedFolder[] = {":/folder-closed-16.rgba", ":/folder-closed-32.rgba"};

// Paths are worked on as text alone, with '/' between names: QDir's own steps up and its absolute
// paths ask the file system through the local encoding, which loses a byte that is not UTF-8.
QString absolute(const QString& path)
{
    const QString whole =
        QDir::isRelativePath(path) ? HostSystem::instance().currentFolder() + QDir::separator() + path : path;
    return QDir::cleanPath(whole);
}

QString inside(const QString& directory, const QString& name)
{
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}

} // namespace

DirList::DirList(QWidget* parent)
    : QTreeWidget(parent)
    , current(HostSystem::instance().currentFolder())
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
    fill(HostSystem::instance().folderContents(current).entries);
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
    const QString moved = QDir::toNativeSeparators(absolute(path));
    const FolderContents contents = HostSystem::instance().folderContents(moved);
    if (contents.state != FolderContents::State::Readable)
        return false;
    if (moved != current) {
        current = moved;
        fill(contents.entries);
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

void DirList::fill(const QList<FolderEntry>& entries)
{
    clear();

    QStringList chain(QDir::fromNativeSeparators(current));
    while (!QDir(chain.front()).isRoot()) {
        const QString up = QDir::cleanPath(chain.front() + QStringLiteral("/.."));
        if (up == chain.front())
            break;
        chain.prepend(up);
    }
    QTreeWidgetItem* here = nullptr;
    std::vector<QTreeWidgetItem*> opened;
    for (const QString& directory : chain) {
        const QString name = QDir(directory).isRoot() ? QDir::toNativeSeparators(directory) : QDir(directory).dirName();
        QTreeWidgetItem* item = makeItem(name, directory, openIcon);
        if (here)
            here->addChild(item);
        else
            addTopLevelItem(item);
        here = item;
        opened.push_back(item);
    }
    // Hidden directories too, since games live in some (Steam's under ~/.local), but after the
    // others, which are the ones usually looked for.
    std::vector<FolderEntry> directories;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(directories),
                 [](const FolderEntry& entry) { return entry.directory; });
    std::stable_partition(directories.begin(), directories.end(), [](const FolderEntry& entry) { return !entry.hidden; });
    for (const FolderEntry& directory : directories)
        here->addChild(makeItem(directory.name, inside(chain.back(), directory.name), closedIcon));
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
