#include "file_list.h"

#include "accessible_controls.h"
#include "file_names.h"
#include "host_system.h"

namespace qevx {

FileList::FileList(QWidget* parent)
    : QListWidget(parent)
{
    setPath(HostSystem::instance().currentFolder());
}

const QString& FileList::path() const { return current; }

void FileList::setPath(const QString& path)
{
    current = path;
    clear();
    const FolderContents contents = HostSystem::instance().folderContents(path);
    for (const FolderEntry& entry : contents.entries) {
        if (!entry.directory && !entry.hidden)
            addItem(shownPath(entry.name));
    }
}

void FileList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // The list only shows the files and chooses none, but a screen reader names the one the
    // arrow keys start from. Made current only now: Qt tells of a list's new current item even
    // while another control has the focus.
    if (!currentIndex().isValid() && count() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    tellCurrentItem(*this);
}

} // namespace qevx
