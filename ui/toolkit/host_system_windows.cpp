// Windows: drives are the drive letters, paths are UTF-16 and Qt reads every name, file names
// ignore case, and Caps Lock comes from the key messages of the program's windows.

#include "host_system.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace qevx {

namespace {

bool capsLockToggled() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

class WindowsSystem final : public HostSystem, private QAbstractNativeEventFilter {
public:
    WindowsSystem()
    {
        capsLockReported(capsLockToggled());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Every drive letter, ready or not: a floppy or a CD drive without a disc is still a drive.
    QStringList driveRoots() const override
    {
        QStringList roots;
        for (const QFileInfo& drive : QDir::drives())
            roots.append(QDir::toNativeSeparators(drive.absolutePath()));
        return roots;
    }

    Qt::CaseSensitivity fileNameCase() const override { return Qt::CaseInsensitive; }

    QString currentFolder() const override { return QDir::toNativeSeparators(QDir::currentPath()); }

private:
    // Windows hides a name by an attribute, which Qt reads.
    FolderContents unsortedFolderContents(const QString& path) const override
    {
        const QFileInfo folder(path);
        if (!folder.exists())
            return {FolderContents::State::Missing, {}};
        if (!folder.isDir())
            return {FolderContents::State::NotAFolder, {}};
        if (!folder.isReadable())
            return {FolderContents::State::Unreadable, {}};
        FolderContents contents{FolderContents::State::Readable, {}};
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& entry : entries)
            contents.entries.append({entry.fileName(), entry.isDir(), entry.isHidden()});
        return contents;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        const bool capsLockKey = (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_CAPITAL;
        // Keys pressed while another program was active reach none of ours, so the state is read
        // again whenever one of our windows becomes active.
        if (capsLockKey || msg->message == WM_ACTIVATE)
            capsLockReported(capsLockToggled());
        return false;
    }
};

} // namespace

// Windows keeps its fonts loaded; Qt only asks for them.
std::jthread loadFontConfigurationAhead()
{
    return {};
}

HostSystem* makeHostSystem(QObject* app)
{
    auto* system = new WindowsSystem;
    system->setParent(app);
    return system;
}

} // namespace qevx
