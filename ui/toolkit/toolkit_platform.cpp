#include "toolkit_platform.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace qevx {

ToolkitPlatform& ToolkitPlatform::instance()
{
    // Belongs to the application, so a test that makes a new one also gets a fresh platform on it.
    static QPointer<ToolkitPlatform> platform;
    if (!platform)
        platform = makeToolkitPlatform(QCoreApplication::instance());
    return *platform;
}

FolderContents ToolkitPlatform::folderContents(const QString& path) const
{
    FolderContents contents = unsortedFolderContents(path);
    // As Qt's own folder listing sorts names ignoring case; names that differ in case alone keep
    // one order.
    const auto byName = [](const FolderEntry& a, const FolderEntry& b) {
        const int ignoringCase = a.name.toLower().compare(b.name.toLower());
        return ignoringCase != 0 ? ignoringCase < 0 : a.name < b.name;
    };
    std::sort(contents.entries.begin(), contents.entries.end(), byName);
    return contents;
}

void ToolkitPlatform::capsLockReported(bool on)
{
    if (capsLockState == on)
        return;
    capsLockState = on;
    emit capsLockChanged();
}

} // namespace qevx
