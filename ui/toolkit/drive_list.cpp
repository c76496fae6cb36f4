#include "drive_list.h"

#include "accessible_controls.h"
#include "path_case.h"

#include <QAbstractItemView>
#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace qevx {

namespace {

#ifdef _WIN32

// Every drive letter, ready or not: a floppy or a CD drive without a disc is still a drive.
QStringList driveRoots()
{
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots.append(QDir::toNativeSeparators(drive.absolutePath()));
    return roots;
}

#else

bool isUnder(const QString& path, const QString& directory)
{
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

// The kernel's own file systems and the system's run-time directories hold nothing to install
// into; disks, partitions, network shares and removable media stay.
bool isBrowsable(const QStorageInfo& volume)
{
    static const QByteArrayList pseudoTypes = {
        "autofs",  "binfmt_misc", "bpf",     "cgroup",   "cgroup2",   "configfs", "debugfs",
        "devpts",  "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs", "mqueue",   "nsfs",
        "proc",    "pstore",      "ramfs",   "rpc_pipefs", "securityfs", "selinuxfs", "sysfs",
        "tracefs",
    };
    static const QStringList systemDirectories = {
        QStringLiteral("/dev"), QStringLiteral("/proc"), QStringLiteral("/run"), QStringLiteral("/snap"),
        QStringLiteral("/sys"), QStringLiteral("/var/lock"), QStringLiteral("/var/run"),
    };
    const QString root = volume.rootPath();
    if (pseudoTypes.contains(volume.fileSystemType()))
        return false;
    // Desktops mount removable media under /run/media.
    if (!isUnder(root, QStringLiteral("/run/media")))
        for (const QString& system : systemDirectories)
            if (isUnder(root, system))
                return false;
    // Containers bind single files such as /etc/hosts.
    return QFileInfo(root).isDir();
}

QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (isBrowsable(volume))
            roots.append(volume.rootPath());
    // The drive the program starts on is always there, whatever it is, and so is the top of the
    // tree, which holds every directory even where the mount table shows none (a chroot).
    const QString current = QStorageInfo(QDir::currentPath()).rootPath();
    if (!current.isEmpty())
        roots.append(current);
    roots.append(QDir::rootPath());
    roots.sort();
    roots.removeDuplicates();
    return roots;
}

#endif

// A drive holds path when path is its top directory or lies below it.
bool holds(const QString& root, const QString& path)
{
    if (!path.startsWith(root, fileNameCase))
        return false;
    return path.size() == root.size() || root.endsWith(QDir::separator()) || path.at(root.size()) == QDir::separator();
}

} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    makeToolkitControlsAccessible();
    view()->setAccessibleName(QStringLiteral("Drives"));
    fill(QDir::toNativeSeparators(QDir::currentPath()));
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::drive() const { return currentText(); }

void DriveList::showPopup()
{
    fill(drive());
    QComboBox::showPopup();
}

void DriveList::showDriveOf(const QString& path)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(indexOfDriveHolding(path));
}

// The drive shown stays listed even when it has gone since, for the directory list may still be on
// it; then the drive that holds path is shown.
void DriveList::fill(const QString& path)
{
    const QSignalBlocker quiet(this);
    const QString shown = drive();
    clear();
    QStringList roots = driveRoots();
    if (!shown.isEmpty() && !roots.contains(shown))
        roots.append(shown);
    roots.sort();
    addItems(roots);
    setCurrentIndex(indexOfDriveHolding(path));
}

int DriveList::indexOfDriveHolding(const QString& path) const
{
    int best = -1;
    for (int index = 0; index < count(); ++index)
        if (holds(itemText(index), path) && (best < 0 || itemText(index).size() > itemText(best).size()))
            best = index;
    return best;
}

} // namespace qevx
