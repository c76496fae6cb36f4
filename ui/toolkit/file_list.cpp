#include "file_list.h"

#include <QDir>

namespace qevx {

FileList::FileList(QWidget* parent)
    : QListWidget(parent)
{
    setPath(QDir::toNativeSeparators(QDir::currentPath()));
}

const QString& FileList::path() const { return current; }

void FileList::setPath(const QString& path)
{
    current = path;
    clear();
    addItems(QDir(path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace qevx
