// Linux: drives are the mounted volumes a user would browse, paths are bytes that Qt's own file
// classes read only where they are UTF-8, file names keep their case, and Caps Lock comes from the
// X server's keyboard-state events where the program runs on X11, and from the key events that
// reach the program where it runs on Wayland.

#include "host_system.h"

#include "file_names.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStorageInfo>

#include <QtGui/qtguiglobal.h>

#include <filesystem>
#include <system_error>

#ifdef QEVX_FONTCONFIG_AHEAD
#include <fontconfig/fontconfig.h>
#endif

// The X server is asked only where xcb-xkb was found and Qt itself was built for X11.
#if defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
// xkb.h names a field "explicit", which C++ reserves; Qt includes it the same way.
#define explicit dont_use_cxx_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#endif

namespace qevx {

namespace {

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

class LinuxSystem final : public HostSystem, private QAbstractNativeEventFilter {
public:
    LinuxSystem();

    QStringList driveRoots() const override;
    Qt::CaseSensitivity fileNameCase() const override { return Qt::CaseSensitive; }
    QString currentFolder() const override;

private:
    FolderContents unsortedFolderContents(const QString& path) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

#if defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
    // Takes the answers to the questions of the constructor, once they are in.
    void takeFirstState();

    xcb_connection_t* connection = nullptr;
    xcb_xkb_use_extension_cookie_t useExtension{};
    xcb_void_cookie_t selection{};
    xcb_xkb_get_state_cookie_t firstState{};
    bool waitingForFirstState = true;
    // The response type of the extension's events on this connection; 0 without the extension.
    std::uint8_t xkbEvent = 0;
#endif
};

LinuxSystem::LinuxSystem()
{
    // Qt's Wayland platform tells the compositor's modifiers only with each key event.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QCoreApplication::instance()->installEventFilter(this);
#if defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
    // Offscreen and Wayland have no X connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Qt has asked for the extension already; this is its cached answer.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present)
        return;
    // Sent without waiting for the answers, which come back ahead of the first window's events:
    // the start does not wait on the X server. All details, as Qt selects them for its own
    // keyboard on the same connection: a narrower selection would replace Qt's.
    useExtension = xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
    constexpr auto stateNotify = std::uint16_t(XCB_XKB_EVENT_TYPE_STATE_NOTIFY);
    selection = xcb_xkb_select_events_checked(connection, XCB_XKB_ID_USE_CORE_KBD, stateNotify, 0, stateNotify, 0, 0,
                                              nullptr);
    firstState = xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD);
    xkbEvent = extension->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

QStringList LinuxSystem::driveRoots() const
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

QString LinuxSystem::currentFolder() const
{
    // Empty where the folder has gone from under the program, as Qt's own is.
    std::error_code error;
    return textOfPath(std::filesystem::current_path(error).native());
}

FolderContents LinuxSystem::unsortedFolderContents(const QString& path) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entry(fs::path(pathOfText(path)), error);
    if (error == std::errc::no_such_file_or_directory)
        return {FolderContents::State::Missing, {}};
    if (error == std::errc::not_a_directory)
        return {FolderContents::State::NotAFolder, {}};
    if (error)
        return {FolderContents::State::Unreadable, {}};
    FolderContents contents{FolderContents::State::Readable, {}};
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        // Through a link, as the user meets what it points to.
        std::error_code unreadable;
        const fs::file_status status = entry->status(unreadable);
        const bool directory = fs::is_directory(status);
        if (!directory && !fs::is_regular_file(status))
            continue;
        const QString name = textOfPath(entry->path().filename().native());
        contents.entries.append({name, directory, name.startsWith(QLatin1Char('.'))});
    }
    return contents;
}

bool LinuxSystem::eventFilter(QObject* watched, QEvent* event)
{
    // The modifiers as xkb has them, locked and held alike, where Lock has the X server's bit.
    constexpr quint32 lockModifier = 1U << 1;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool lock = (key->nativeModifiers() & lockModifier) != 0;
        // A key's modifiers are those from before it: Caps Lock's press turns the lock over, and
        // its release, still held, tells nothing.
        if (key->key() != Qt::Key_CapsLock)
            capsLockReported(lock);
        else if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            capsLockReported(!lock);
    }
    return QObject::eventFilter(watched, event);
}

bool LinuxSystem::nativeEventFilter([[maybe_unused]] const QByteArray& eventType, [[maybe_unused]] void* message,
                                      qintptr*)
{
#if defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t")
        return false;
    // Before the event, which may be newer than the state asked for.
    if (waitingForFirstState)
        takeFirstState();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!xkbEvent || (event->response_type & 0x7f) != xkbEvent)
        return false;
    // Every event of the extension shares its type; the second byte tells which one it is.
    const auto* state = static_cast<const xcb_xkb_state_notify_event_t*>(message);
    if (state->xkbType == XCB_XKB_STATE_NOTIFY)
        capsLockReported((state->lockedMods & XCB_MOD_MASK_LOCK) != 0);
#endif
    // Qt goes on to see every event itself.
    return false;
}

#if defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
void LinuxSystem::takeFirstState()
{
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(connection, firstState.sequence, &reply, &error))
        return;
    waitingForFirstState = false;
    auto* state = static_cast<xcb_xkb_get_state_reply_t*>(reply);
    // The earlier answers are in by now, so neither of these waits.
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(connection, useExtension, nullptr);
    xcb_generic_error_t* selectionError = xcb_request_check(connection, selection);
    const bool supported = use && use->supported && !selectionError;
    if (supported && state)
        capsLockReported((state->lockedMods & XCB_MOD_MASK_LOCK) != 0);
    else
        xkbEvent = 0;
    std::free(selectionError);
    std::free(use);
    std::free(state);
    std::free(error);
}
#endif

} // namespace

std::jthread loadFontConfigurationAhead()
{
#ifdef QEVX_FONTCONFIG_AHEAD
    // Fontconfig's configuration files and caches are most of the font database's first fill, some
    // milliseconds that the display connection leaves a second core idle for. Its initialisation
    // is thread-safe: should Qt or a theme get there first, this one only finds it done.
    return std::jthread([] { FcInit(); });
#else
    return {};
#endif
}

HostSystem* makeHostSystem(QObject* app)
{
    auto* system = new LinuxSystem;
    system->setParent(app);
    return system;
}

} // namespace qevx
