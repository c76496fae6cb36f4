#include "host_system.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace qevx {

HostSystem& HostSystem::instance()
{
    // Belongs to the application, so a test that makes a new application also gets a fresh system on it.
    static QPointer<HostSystem> system;
    if (!system)
        system = makeHostSystem(QCoreApplication::instance());
    return *system;
}

FolderContents HostSystem::folderContents(const QString& path) const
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

void HostSystem::capsLockReported(bool on)
{
    if (capsLockState == on)
        return;
    capsLockState = on;
    emit capsLockChanged();
}

} // namespace qevx
