#include "pak_install.h"

#include "build_info.h"
#include "file_names.h"
#include "pak_format.h"
#include "pak_table.h"
#include "paths.h"
#include "system_paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <QCryptographicHash>

#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace qevx {

namespace fs = std::filesystem;

namespace {

constexpr qint64 copyChunkBytes = 1 << 20;
// How long an install waits for another one into the same folder to end.
constexpr auto otherInstallWait = std::chrono::seconds(30);

// ---- Paths as shown in messages.

QString shown(const fs::path& path) { return QDir::toNativeSeparators(shownPath(textOfPath(bytesOf(path)))); }

QString shownName(const fs::path& path) { return shown(path.filename()); }

// Absolute and without "." or "..", for messages; a root keeps its one separator.
fs::path absoluteOf(const fs::path& path)
{
    std::error_code error;
    fs::path whole = fs::absolute(path, error).lexically_normal();
    if (whole.has_relative_path() && !whole.has_filename())
        whole = whole.parent_path();
    return whole;
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// ---- Files, opened so that nothing that is not a plain file can block or spin the program.

// What stands at a path, the link itself where there is one.
fs::file_type kindAt(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type();
}

bool isOdd(fs::file_type kind)
{
    return kind == fs::file_type::fifo || kind == fs::file_type::character || kind == fs::file_type::block ||
           kind == fs::file_type::socket || kind == fs::file_type::unknown;
}

// A player's words for what stands where a file was expected.
QString describeKind(fs::file_type kind)
{
    switch (kind) {
    case fs::file_type::fifo:
        return QStringLiteral("a named pipe (FIFO)");
    case fs::file_type::character:
    case fs::file_type::block:
        return QStringLiteral("a device");
    case fs::file_type::socket:
        return QStringLiteral("a socket");
    case fs::file_type::directory:
        return QStringLiteral("a folder");
    default:
        return QStringLiteral("not a file");
    }
}

// Opens a plain file for reading into file; errno's value where it cannot, EINVAL where what opened
// is not a plain file. Opened without waiting, so that a pipe put in a file's place cannot hold the
// program up.
int openPlainFile(const fs::path& path, QFile& file)
{
#ifdef Q_OS_WIN
    const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    struct _stat64 info {};
    const auto isPlain = [&] { return ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG; };
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    const auto isPlain = [&] { return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode); };
#endif
    if (fd < 0)
        return errno;
    if (!isPlain()) {
        ::close(fd);
        return EINVAL;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    return 0;
}

// A pak2.pak that never reached the disk must not replace the old one. QFile::handle() is a POSIX
// descriptor, on Windows a C runtime one, and each system flushes it its own way. Empty when
// synced, else the system's text.
QString syncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    if (::_commit(file.handle()) != 0)
#else
    if (::fsync(file.handle()) != 0)
#endif
        return systemText(errno);
    return {};
}

// Gives a file another name in one step, whatever holds that name now: a link there is replaced
// itself, so the file it points to, outside the chosen folder perhaps, is never written. 0 when
// renamed, else the system's error (on Windows its own code).
int renameOver(const fs::path& from, const fs::path& to)
{
#ifdef Q_OS_WIN
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return static_cast<int>(::GetLastError());
#else
    if (::rename(from.c_str(), to.c_str()) != 0)
        return errno;
#endif
    return 0;
}

QString renameText(int error)
{
#ifdef Q_OS_WIN
    return qt_error_string(error);
#else
    return systemText(error);
#endif
}

enum class Placing : std::uint8_t { Done, Taken, Unsupported, Failed };

// Gives the file at from a second name, to, where nothing holds that name: a hard link, so that
// the file keeps its time, owner and place on the disk, and from keeps its name throughout.
Placing linkBeside(const fs::path& from, const fs::path& to, int& error)
{
#ifdef Q_OS_WIN
    if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return Placing::Done;
    error = static_cast<int>(::GetLastError());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return Placing::Taken;
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_TOO_MANY_LINKS)
        return Placing::Unsupported;
#else
    if (::link(from.c_str(), to.c_str()) == 0)
        return Placing::Done;
    error = errno;
    if (error == EEXIST)
        return Placing::Taken;
    // FAT and exFAT have no hard links, and say so in one of these.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK)
        return Placing::Unsupported;
#endif
    return Placing::Failed;
}

// Moves the file at from to to, where nothing holds that name.
Placing moveBeside(const fs::path& from, const fs::path& to, int& error)
{
#ifdef Q_OS_WIN
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return Placing::Done;
    error = static_cast<int>(::GetLastError());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return Placing::Taken;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Placing::Done;
    error = errno;
    if (error == EEXIST)
        return Placing::Taken;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
        return Placing::Unsupported;
#endif
    return Placing::Failed;
}

// Whether another program holds path open so that it may not be replaced, as a running game holds
// its paks. Only Windows refuses to replace an open file: it does so while any handle lacks delete
// sharing, and then refuses a new handle that asks to delete as well.
bool heldOpenElsewhere(const fs::path& path)
{
#ifdef Q_OS_WIN
    const HANDLE probe = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A game that has the file open is the likely cause where Windows refuses to move it, and closing
// the game the remedy, which the system's words do not tell a player.
QString inAnotherProgram(const fs::path& path)
{
    return QStringLiteral("%1 is open in another program, perhaps Quake: close that program and press \"Finish\" again")
        .arg(shownName(path));
}

// How a player makes a read-only file writable, on the system they have.
QString makeWritableAdvice(const fs::path& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return QStringLiteral("clear \"Read-only\" in its Properties, or move it away, and try again");
#else
    return QStringLiteral("make it writable (chmod u+w '%1'), or move it away, and try again").arg(shown(path));
#endif
}

// ---- The one form of every failure.

// Which pak, into which folder, what went wrong and the system's words for it. The paks lie in the
// folder QEVX was started in, which the user does not see, so the pak is named by its full path:
// "Could not install /home/user/paks/buqev.pak into /home/user/quake/id1: the file is not a Quake pak."
InstallResult failure(const QString& pak, const fs::path& destination, const QString& cause, const QString& system = {})
{
    QString text = QStringLiteral("Could not install %1 into %2: %3")
                       .arg(pak, shown(absoluteOf(destination).parent_path()), cause);
    if (!system.isEmpty())
        text += QStringLiteral(" (%1)").arg(system);
    text += QLatin1Char('.');
    return {false, text.toStdString(), {}, {}};
}

// ---- One install at a time into a folder.

// Held while an install judges, keeps and replaces what is in the folder, so that two installs at
// once (a script run twice, a launcher started twice) never judge a file the other is moving. The
// system lets go of it when the process ends, however it ends, and it leaves no file behind.
class FolderLock {
public:
    // Waits for another install into folder to end; false when it does not end in time.
    bool take(const fs::path& folder);
    ~FolderLock();
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
#ifdef Q_OS_WIN
    HANDLE mutex = nullptr;
#else
    int fd = -1;
#endif
};

#ifdef Q_OS_WIN
// Windows locks no folder, so a mutex named after the folder's final path, in capitals as Windows
// compares names, stands for it; the system releases it as abandoned when its owner dies.
bool FolderLock::take(const fs::path& folder)
{
    QString name = QString::fromStdWString(folder.native());
    const HANDLE handle = ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        std::wstring finalPath(32768, L'\0');
        const DWORD length = ::GetFinalPathNameByHandleW(handle, finalPath.data(), static_cast<DWORD>(finalPath.size()),
                                                         FILE_NAME_NORMALIZED);
        if (length > 0 && length < finalPath.size())
            name = QString::fromWCharArray(finalPath.data(), static_cast<qsizetype>(length));
        ::CloseHandle(handle);
    }
    const QByteArray key = QCryptographicHash::hash(name.toUpper().toUtf8(), QCryptographicHash::Sha1).toHex();
    mutex = ::CreateMutexW(nullptr, FALSE, (L"Global\\" QEVX_PROGRAM_NAME "-install-" + QString::fromLatin1(key).toStdWString()).c_str());
    if (!mutex)
        return true;
    const DWORD waited = ::WaitForSingleObject(mutex, static_cast<DWORD>(std::chrono::milliseconds(otherInstallWait).count()));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return true;
    ::CloseHandle(mutex);
    mutex = nullptr;
    return false;
}

FolderLock::~FolderLock()
{
    if (mutex) {
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
}
#else
// A lock on the folder itself. A file system that takes no locks is used without one.
bool FolderLock::take(const fs::path& folder)
{
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + otherInstallWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

FolderLock::~FolderLock()
{
    if (fd >= 0)
        ::close(fd);
}
#endif

// ---- New files in the folder.

// A file being written beside pak2.pak, to be named only when it is complete and on disk: any
// failure, or a crash, leaves the old pak2.pak or the whole new one. Where the system allows
// (Linux), it has no name until then, so a crash while it is written leaves nothing behind.
// Without a name given it is removed when done with.
class NewFile {
public:
    explicit NewFile(fs::path folder)
        : folder(std::move(folder))
    {
    }
    ~NewFile() { discard(); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // 0 when made, else errno's value. Made with the mode a new file gets in the folder.
    int create();
    QFile file;
    // Puts the complete file at to, replacing what is there; 0, or the system's error.
    int replace(const fs::path& to);
    // Puts the complete file at to where nothing holds that name.
    Placing place(const fs::path& to, int& error);

private:
    // Gives an unnamed file a name of its own beside pak2.pak; 0, or errno's value.
    int nameIt();
    void discard();

    fs::path folder;
    fs::path named;
    bool unnamed = false;
};

fs::path freshName(const fs::path& folder)
{
    return folder / QStringLiteral("pak2.pak.%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toStdString();
}

int NewFile::create()
{
    int fd = -1;
#ifndef Q_OS_WIN
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed = fd >= 0;
    // EISDIR, EOPNOTSUPP: a kernel or a file system without unnamed files. Anything else is the
    // folder's answer to any new file.
    if (fd < 0 && errno != EISDIR && errno != EOPNOTSUPP)
        return errno;
#endif
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const fs::path name = freshName(folder);
#ifdef Q_OS_WIN
        fd = ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (fd >= 0)
            named = name;
        else if (errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    return 0;
}

int NewFile::nameIt()
{
#ifdef Q_OS_WIN
    return 0;
#else
    if (!unnamed)
        return 0;
    const std::string handle = "/proc/self/fd/" + std::to_string(file.handle());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = freshName(folder);
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = name;
            unnamed = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
#endif
}

int NewFile::replace(const fs::path& to)
{
    // Named a moment before the rename, since a crash between the two leaves it beside pak2.pak.
    // The handle closes before the rename, as Windows needs.
    if (const int error = nameIt(); error != 0)
        return error;
    file.close();
    if (const int error = renameOver(named, to); error != 0)
        return error;
    named.clear();
    return 0;
}

Placing NewFile::place(const fs::path& to, int& error)
{
#ifndef Q_OS_WIN
    // An unnamed file takes its first name directly, which never replaces one.
    if (unnamed) {
        const std::string handle = "/proc/self/fd/" + std::to_string(file.handle());
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            unnamed = false;
            return Placing::Done;
        }
        error = errno;
        return error == EEXIST ? Placing::Taken : Placing::Failed;
    }
#endif
    file.close();
    Placing placed = moveBeside(named, to, error);
    // A file system that cannot refuse to replace (FAT through FUSE): the name is looked at first,
    // which the folder's lock keeps from other installs.
    if (placed == Placing::Unsupported) {
        if (kindAt(to) != fs::file_type::not_found)
            return Placing::Taken;
        error = renameOver(named, to);
        placed = error == 0 ? Placing::Done : Placing::Failed;
    }
    if (placed == Placing::Done)
        named.clear();
    return placed;
}

void NewFile::discard()
{
    file.close();
    if (!named.empty()) {
        std::error_code ignored;
        fs::remove(named, ignored);
        named.clear();
    }
}

// ---- Copying.

// A disk that fills up may first take part of a write; the next attempt then reports the error.
bool writeAll(QFile& out, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

enum class CopyFault : std::uint8_t { None, Read, Write };

// Copies in to out a chunk at a time. A check sees each chunk before it is written and stops the
// copy at a fault it sees early; what it makes of the whole is for the caller to ask.
CopyFault copyBytes(QFile& in, QFile& out, PakStreamCheck* check)
{
    std::vector<char> buffer(copyChunkBytes);
    for (;;) {
        const qint64 got = in.read(buffer.data(), copyChunkBytes);
        if (got < 0)
            return CopyFault::Read;
        if (got == 0)
            return CopyFault::None;
        if (check) {
            check->take(std::span<const char>(buffer.data(), static_cast<std::size_t>(got)));
            if (check->problemSoFar() != PakProblem::None)
                return CopyFault::None;
        }
        if (!writeAll(out, buffer.data(), got))
            return CopyFault::Write;
    }
}

QString writeCause(const QFile& out, const QString& otherwise)
{
    return out.error() == QFileDevice::ResourceError ? QStringLiteral("the disk is full") : otherwise;
}

// Why a file cannot be made or named in the folder, from the system's error; otherwise where the
// error says nothing of the folder.
QString folderCause(int error, const QString& otherwise)
{
    if (error == EROFS || error == EACCES || error == EPERM)
        return QStringLiteral("the folder is read-only");
    if (error == ENOSPC
#ifdef EDQUOT
        || error == EDQUOT
#endif
    )
        return QStringLiteral("the disk is full");
    return otherwise;
}

// A folder that the system itself fills, such as /proc, takes no file at all.
QString noFilesThere() { return QStringLiteral("the system makes no files in that folder: choose Quake's own id1 folder"); }

// Whether the copy, its flush or its rename into place failed, the player learns the same: the new
// pak2.pak is not there.
QString pak2NotWritten() { return QStringLiteral("pak2.pak could not be written"); }

// Byte for byte from the start of each, a chunk at a time; false also where either cannot be read.
// other must be a plain file of open's size: nothing else is opened.
bool sameBytes(QFile& open, const fs::path& other)
{
    std::error_code error;
    if (kindAt(other) != fs::file_type::regular || fs::file_size(other, error) != static_cast<std::uintmax_t>(open.size()))
        return false;
    QFile second;
    if (openPlainFile(other, second) != 0 || !open.seek(0))
        return false;
    while (!open.atEnd()) {
        if (open.read(copyChunkBytes) != second.read(copyChunkBytes))
            return false;
    }
    return open.error() == QFileDevice::NoError && second.error() == QFileDevice::NoError;
}

// The file named name in folder, in any letter case, as paks unpacked from old archives are
// named ("RUQEV.PAK"): the exact name first, else the first of the others in the order of their
// bytes. Nothing where the folder holds none.
std::optional<fs::path> findInAnyCase(const fs::path& folder, const fs::path& name)
{
    fs::path exact = folder / name;
    if (kindAt(exact) != fs::file_type::not_found)
        return exact;
    const QString wanted = textOfPath(bytesOf(name));
    std::optional<fs::path> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path candidate = entry.path().filename();
        if (textOfPath(bytesOf(candidate)).compare(wanted, Qt::CaseInsensitive) == 0 && (!found || candidate < found->filename()))
            found = entry.path();
    }
    return found;
}

// Whether open holds the bytes of one of the eighteen paks in any of the folders.
bool isOneOfThePaks(QFile& open, const std::vector<fs::path>& pakFolders)
{
    for (const fs::path& folder : pakFolders) {
        for (const PakRow& row : pakTable) {
            const fs::path name = nativeOf(std::string(row.file.substr(pathSeparator.size())));
            if (const std::optional<fs::path> pak = findInAnyCase(folder, name); pak && sameBytes(open, *pak))
                return true;
        }
    }
    return false;
}

// What stands at pak2.pak before the install, judged once under the folder's lock.
struct Pak2 {
    fs::file_type kind = fs::file_type::not_found;
    // Open, for a plain file.
    QFile file;
    // For a link: what it names, as it holds it.
    std::string linkTarget;
};

// The names a kept pak2.pak may take: .bak, .bak2, .bak3, ..., never .pak, since the game loads
// every .pak of the folder.
fs::path keepingName(const fs::path& destination, int number)
{
    fs::path name = destination;
    name += number == 1 ? std::string(".bak") : ".bak" + std::to_string(number);
    return name;
}

bool isKeepingName(const fs::path& destination, const fs::path& entry)
{
    const std::string stem = bytesOf(destination.filename()) + ".bak";
    const std::string name = bytesOf(entry.filename());
    return name.starts_with(stem) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How a pak2.pak is kept: the first the file system can do.
enum class KeepWay : std::uint8_t { SecondName, Move, Copy };

// What keeping under one name came to; why it failed, in words and the system's, when it did.
struct Keeping {
    Placing placing = Placing::Done;
    QString why;
    QString system;
};

Keeping keptBy(Placing placing, int error)
{
    if (placing != Placing::Failed)
        return {placing, {}, {}};
    return {placing, folderCause(error, QStringLiteral("it could not be given that name")), renameText(error)};
}

// Gives to the times of from. Both times on Linux: a file system through FUSE may take a time
// left as it is for the present one.
void keepTimes(const fs::path& from, const fs::path& to)
{
#ifdef Q_OS_WIN
    std::error_code ignored;
    fs::last_write_time(to, fs::last_write_time(from, ignored), ignored);
#else
    struct stat info {};
    if (::stat(from.c_str(), &info) == 0) {
        const timespec times[2] = {info.st_atim, info.st_mtim};
        ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    }
#endif
}

// A whole copy of from at to, complete and on disk before it takes that name, with from's time and
// permissions.
Keeping copyBeside(const fs::path& from, const fs::path& to)
{
    QFile in;
    if (const int error = openPlainFile(from, in); error != 0)
        return {Placing::Failed, QStringLiteral("it could not be read"), systemText(error)};
    NewFile copy(to.parent_path());
    if (const int error = copy.create(); error != 0)
        return {Placing::Failed, folderCause(error, noFilesThere()), systemText(error)};
    switch (copyBytes(in, copy.file, nullptr)) {
    case CopyFault::Read:
        return {Placing::Failed, QStringLiteral("it could not be read"), in.errorString()};
    case CopyFault::Write:
        return {Placing::Failed, writeCause(copy.file, QStringLiteral("the copy could not be written")),
                copy.file.errorString()};
    case CopyFault::None:
        break;
    }
    if (const QString system = syncToDisk(copy.file); !system.isEmpty())
        return {Placing::Failed, QStringLiteral("the copy could not be written to the disk"), system};
    int error = 0;
    const Placing placing = copy.place(to, error);
    Keeping placed = keptBy(placing, error);
    if (placed.placing == Placing::Done) {
        keepTimes(from, to);
        std::error_code ignored;
        fs::permissions(to, fs::status(from, ignored).permissions(), ignored);
    }
    return placed;
}

// The file at destination, which is none of the add-on's paks and kept under no name yet, given
// the first free keeping name: a second name where the file system has them, else moved there
// without replacing anything, else copied. kept holds the name.
InstallResult keep(Pak2& pak2, const fs::path& destination, const QString& pak, fs::path& kept)
{
    // Windows links and moves no file that this program holds open.
    pak2.file.close();
    KeepWay way = KeepWay::SecondName;
    for (int number = 1;;) {
        const fs::path place = keepingName(destination, number);
        if (kindAt(place) != fs::file_type::not_found) {
            ++number;
            continue;
        }
        Keeping keeping;
        int error = 0;
        switch (way) {
        case KeepWay::SecondName: {
            const Placing placing = linkBeside(destination, place, error);
            keeping = keptBy(placing, error);
            break;
        }
        case KeepWay::Move: {
            const Placing placing = moveBeside(destination, place, error);
            keeping = keptBy(placing, error);
            break;
        }
        case KeepWay::Copy:
            keeping = copyBeside(destination, place);
            break;
        }
        switch (keeping.placing) {
        case Placing::Done:
            kept = place;
            return {true, {}, {}, {}};
        case Placing::Taken:
            ++number;
            continue;
        case Placing::Unsupported:
            if (way != KeepWay::Copy) {
                way = way == KeepWay::SecondName ? KeepWay::Move : KeepWay::Copy;
                continue;
            }
            break;
        case Placing::Failed:
            break;
        }
        const QString why = heldOpenElsewhere(destination) ? inAnotherProgram(destination) : keeping.why;
        return failure(pak, destination,
                       QStringLiteral("the %1 already there, which is none of " QEVX_PRODUCT_NAME "'s paks, could not be kept as %2: %3")
                           .arg(shownName(destination), shownName(place), why),
                       keeping.system);
    }
}

// Copies in to out, judging the pak on exactly the bytes that went into out, and flushes out to
// disk.
InstallResult copyChecked(QFile& in, QFile& out, const QString& pak, const fs::path& destination)
{
    PakStreamCheck check;
    switch (copyBytes(in, out, &check)) {
    case CopyFault::Read:
        return failure(pak, destination, QStringLiteral("the pak file could not be read"), in.errorString());
    case CopyFault::Write:
        return failure(pak, destination, writeCause(out, pak2NotWritten()),
                       out.errorString());
    case CopyFault::None:
        break;
    }
    if (const PakProblem problem = check.finish(); problem != PakProblem::None)
        return failure(pak, destination, QString::fromUtf8(describe(problem)));
    if (const QString system = syncToDisk(out); !system.isEmpty())
        return failure(pak, destination, pak2NotWritten() + QStringLiteral(" to the disk"), system);
    return {true, {}, {}, {}};
}

// Why the source pak cannot be read, found before anything is written; empty when in is open.
QString openSource(const fs::path& folder, const fs::path& name, QFile& in, fs::path& source, QString& system)
{
    std::error_code error;
    const fs::file_type folderKind = fs::status(folder, error).type();
    if (folderKind == fs::file_type::not_found)
        return QStringLiteral("the folder of the paks, %1, does not exist").arg(shown(absoluteOf(folder)));
    if (folderKind != fs::file_type::directory)
        return QStringLiteral("%1 is a file, not a folder").arg(shown(absoluteOf(folder)));
    const std::optional<fs::path> found = findInAnyCase(folder, name);
    if (!found) {
        // The window takes its paks from the start folder, which the player may not know of; a
        // command line may name another.
        system = systemText(ENOENT);
        if (fs::equivalent(folder, fs::current_path(), error))
            return QStringLiteral("the pak file is not in the folder " QEVX_PROGRAM_NAME " was started in");
        return QStringLiteral("the pak file is not in that folder");
    }
    source = *found;
    const fs::file_type kind = fs::status(source, error).type();
    if (kind == fs::file_type::directory)
        return QStringLiteral("%1 is a folder, not a pak file").arg(shownName(source));
    if (kind != fs::file_type::regular && kind != fs::file_type::not_found)
        return QStringLiteral("%1 is %2, not a pak file").arg(shownName(source), describeKind(kind));
    if (const int openError = openPlainFile(source, in); openError != 0) {
        system = systemText(openError);
        return QStringLiteral("the pak file could not be opened");
    }
    return {};
}

// Why pak2.pak may not be replaced there, found before anything is written; empty when it may.
QString destinationRefusal(const fs::path& destination)
{
    const fs::path folder = destination.parent_path();
    std::error_code error;
    const fs::file_type folderKind = fs::status(folder, error).type();
    if (folderKind == fs::file_type::not_found)
        return QStringLiteral("the folder does not exist");
    if (folderKind != fs::file_type::directory)
        return QStringLiteral("%1 is a file, not a folder").arg(shownName(folder));
    return {};
}

// Opens what stands at pak2.pak, under the lock; the reason the install must stop, or empty.
QString judgePak2(const fs::path& destination, Pak2& pak2, QString& system)
{
    pak2.kind = kindAt(destination);
    switch (pak2.kind) {
    case fs::file_type::not_found:
        return {};
    case fs::file_type::symlink: {
        std::error_code error;
        pak2.linkTarget = bytesOf(fs::read_symlink(destination, error));
        return {};
    }
    case fs::file_type::directory:
        return QStringLiteral("a folder named %1 is in the way").arg(shownName(destination));
    case fs::file_type::regular:
        break;
    default:
        return QStringLiteral("the %1 there is %2, not a file: move it away and try again")
            .arg(shownName(destination), describeKind(pak2.kind));
    }
    // The owner's write bit (the read-only attribute on Windows): root could write past the file's
    // permissions, but a pak2.pak someone made read-only stays.
    std::error_code error;
    if ((fs::symlink_status(destination, error).permissions() & fs::perms::owner_write) == fs::perms::none)
        return QStringLiteral("the %1 already there is read-only: %2").arg(shownName(destination), makeWritableAdvice(absoluteOf(destination)));
    if (const int openError = openPlainFile(destination, pak2.file); openError != 0) {
        system = systemText(openError);
        return QStringLiteral("the %1 already there could not be read").arg(shownName(destination));
    }
    return {};
}

// Whether a file kept under one of the keeping names holds open's bytes already; the reason the
// install must stop where one of them is something no file may be kept beside.
QString keptAlready(const fs::path& destination, QFile& open, bool& already)
{
    already = false;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(destination.parent_path(), error)) {
        if (!isKeepingName(destination, entry.path()))
            continue;
        const fs::file_type kind = kindAt(entry.path());
        if (isOdd(kind))
            return QStringLiteral("%1 there is %2, not a file: move it away and try again")
                .arg(shownName(entry.path()), describeKind(kind));
        if (!already && sameBytes(open, entry.path()))
            already = true;
    }
    return {};
}

} // namespace

std::string fileInAnyCase(const std::string& folder, std::string_view name)
{
    const std::optional<fs::path> found = findInAnyCase(nativeOf(folder), nativeOf(std::string(name)));
    return found && kindAt(*found) == fs::file_type::regular ? bytesOf(*found) : std::string();
}

InstallResult installPak(const std::string& sourceText, const std::string& destinationText,
                      const std::vector<std::string>& otherPakFolders)
{
    const fs::path destination = nativeOf(destinationText);
    if (sourceText.empty()) {
        return failure(QStringLiteral("a pak"), destination,
                       QStringLiteral("no pak matches the choices (a colour, quadrant or version was not chosen)"));
    }
    const fs::path named = nativeOf(sourceText);
    QString pak = shown(absoluteOf(named));

    QFile in;
    fs::path source;
    QString system;
    const fs::path pakFolder = named.has_parent_path() ? named.parent_path() : fs::path(".");
    if (const QString cause = openSource(pakFolder, named.filename(), in, source, system); !cause.isEmpty())
        return failure(pak, destination, cause, system);
    pak = shown(absoluteOf(source));
    if (const QString cause = destinationRefusal(destination); !cause.isEmpty())
        return failure(pak, destination, cause);

    const fs::path folder = destination.parent_path();
    FolderLock lock;
    if (!lock.take(folder))
        return failure(pak, destination, QStringLiteral("another install into that folder has not ended: try again when it has"));

    Pak2 pak2;
    if (const QString cause = judgePak2(destination, pak2, system); !cause.isEmpty())
        return failure(pak, destination, cause, system);
    // Another add-on's pak2.pak, of which the player may have no other copy, is kept beside the new
    // one; the add-on's own, from this folder of paks or another it knows, is replaced.
    bool keepIt = false;
    if (pak2.kind == fs::file_type::regular) {
        std::vector<fs::path> pakFolders{source.parent_path()};
        for (const std::string& other : otherPakFolders)
            pakFolders.push_back(nativeOf(other));
        bool already = false;
        if (const QString cause = keptAlready(destination, pak2.file, already); !cause.isEmpty())
            return failure(pak, destination, cause);
        keepIt = !already && !isOneOfThePaks(pak2.file, pakFolders);
    }

    // The new pak first, complete and on disk, so that a full disk or a damaged pak is found before
    // anything in the folder has moved.
    NewFile written(folder);
    if (const int error = written.create(); error != 0)
        return failure(pak, destination, folderCause(error, noFilesThere()), systemText(error));
    if (InstallResult copied = copyChecked(in, written.file, pak, destination); !copied.installed)
        return copied;

    fs::path kept;
    if (keepIt) {
        if (InstallResult keeping = keep(pak2, destination, pak, kept); !keeping.installed)
            return keeping;
    }
    pak2.file.close();
    if (const int error = written.replace(destination); error != 0) {
        // A second name goes again; a file moved to its kept name comes back.
        std::error_code ignored;
        if (!kept.empty() && kindAt(destination) == fs::file_type::not_found)
            renameOver(kept, destination);
        else if (!kept.empty())
            fs::remove(kept, ignored);
        const QString cause = heldOpenElsewhere(destination) ? inAnotherProgram(destination) : pak2NotWritten();
        return failure(pak, destination, cause, renameText(error));
    }
    return {true, {}, kept.empty() ? std::string() : bytesOf(absoluteOf(kept)), pak2.linkTarget};
}

} // namespace qevx
