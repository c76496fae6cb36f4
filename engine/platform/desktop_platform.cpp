#include "desktop_platform.h"

#include "pak_format.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace qevx {

namespace {

constexpr qint64 copyChunkBytes = 1 << 20;

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// A pak2.pak that never reached the disk must not replace the old one. QFile::handle() is a POSIX
// descriptor, on Windows a C runtime one, and each system flushes it its own way; both report in
// errno (which qt_error_string would take for a Windows error code). Empty when synced, else the
// system's text.
QString syncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    if (::_commit(file.handle()) != 0)
#else
    if (::fsync(file.handle()) != 0)
#endif
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Gives the finished copy the name pak2.pak in one step, whatever holds that name now: a link there
// is replaced itself, so the file it points to, outside the chosen folder perhaps, is never written.
// QFile::rename will not replace a file, and QSaveFile writes through a link. Empty when renamed,
// else the system's text.
QString renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    if (!::MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(),
                       QDir::toNativeSeparators(to).toStdWString().c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return qt_error_string(static_cast<int>(::GetLastError()));
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return {};
}

// Whether another program holds path open so that it may not be replaced, as a running game holds
// its paks. Only Windows refuses to replace an open file: it does so while any handle lacks delete
// sharing, and then refuses a new handle that asks to delete as well.
bool heldOpenElsewhere(const QString& path)
{
#ifdef Q_OS_WIN
    const HANDLE probe = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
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

// The one form of every failure: which pak, into which folder, what went wrong and the system's
// words for it. The paks lie in the folder QEVX was started in, which the user does not see, so
// the pak is named by its full path:
// "Could not install /home/user/paks/buqev.pak into /home/user/quake/id1: the file is not a Quake pak."
CopyResult failure(const QString& pak, const QFileInfo& destination, const QString& cause,
                   const QString& systemText = {})
{
    QString text = QStringLiteral("Could not install %1 into %2: %3")
                       .arg(pak, nativePath(destination.absolutePath()), cause);
    if (!systemText.isEmpty())
        text += QStringLiteral(" (%1)").arg(systemText);
    text += QLatin1Char('.');
    return {false, text.toStdString()};
}

// Why pak2.pak may not be replaced there, found before anything is written; empty when it may.
QString destinationRefusal(const QFileInfo& destination)
{
    const QFileInfo folder(destination.path());
    if (!folder.exists())
        return QStringLiteral("the folder does not exist");
    if (!folder.isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(folder.fileName());
    if (destination.isDir())
        return QStringLiteral("a folder named %1 is in the way").arg(destination.fileName());
    // The owner's write bit (the read-only attribute on Windows): root could write past the file's
    // permissions, but a pak2.pak someone made read-only stays.
    if (destination.exists() && !destination.permissions().testFlag(QFileDevice::WriteOwner))
        return QStringLiteral("the %1 already there is read-only").arg(destination.fileName());
    return {};
}

// Why pak2.pak could not be replaced by the finished copy. A game that has it open is the likely
// cause, and closing the game the remedy, which the system's words do not tell a player.
QString replaceCause(const QFileInfo& destination)
{
    if (heldOpenElsewhere(destination.filePath()))
        return QStringLiteral("%1 is open in another program, perhaps Quake: close that program and press \"Finish\" again")
            .arg(destination.fileName());
    return QStringLiteral("pak2.pak could not be written");
}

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

QString writeCause(const QFile& out)
{
    return out.error() == QFileDevice::ResourceError ? QStringLiteral("the disk is full")
                                                     : QStringLiteral("pak2.pak could not be written");
}

// A pak2.pak that replaces none is readable by all, as install(1) makes a data file: the game
// may run as another user than the one who installed.
constexpr QFileDevice::Permissions freshPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                      QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Copies in to out, judging the pak on exactly the bytes that went into out, and flushes out to
// disk.
CopyResult copyChecked(QFile& in, QFile& out, const QString& pak, const QFileInfo& destination)
{
    PakStreamCheck check;
    std::vector<char> buffer(copyChunkBytes);
    for (;;) {
        const qint64 got = in.read(buffer.data(), copyChunkBytes);
        if (got < 0)
            return failure(pak, destination, QStringLiteral("the pak file could not be read"), in.errorString());
        if (got == 0)
            break;
        check.take(std::span<const char>(buffer.data(), static_cast<std::size_t>(got)));
        if (check.problemSoFar() != PakProblem::None)
            break;
        if (!writeAll(out, buffer.data(), got))
            return failure(pak, destination, writeCause(out), out.errorString());
    }
    if (const PakProblem problem = check.finish(); problem != PakProblem::None)
        return failure(pak, destination, QString::fromUtf8(describe(problem)));
    if (const QString systemText = syncToDisk(out); !systemText.isEmpty())
        return failure(pak, destination, QStringLiteral("pak2.pak could not be written to the disk"), systemText);
    return {true, {}};
}

// The checked copy in a new file beside pak2.pak, complete and on disk, for a rename to put in
// place whole: any failure, or a crash, leaves the old pak2.pak or the whole new one. Where the
// system allows (Linux), the file has no name until then, so a crash while it is written leaves
// nothing behind. On success written holds its name; on failure nothing is left.
CopyResult writeCopy(QFile& in, const QString& pak, const QFileInfo& destination, QString& written)
{
    QTemporaryFile out(destination.filePath() + QStringLiteral(".XXXXXX"));
    // Unbuffered, so every write error shows at the write that caused it (QTemporaryFile's own
    // open() takes no mode).
    if (!static_cast<QFile&>(out).open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString cause = QFileInfo(destination.path()).isWritable()
                                  ? QStringLiteral("the folder cannot be written to")
                                  : QStringLiteral("the folder is read-only");
        return failure(pak, destination, cause, out.errorString());
    }
    // An existing pak2.pak keeps its permissions (through a link, those of the file it names).
    if (!out.setPermissions(destination.exists() ? destination.permissions() : freshPermissions))
        return failure(pak, destination, QStringLiteral("pak2.pak could not be written"), out.errorString());
    if (CopyResult copied = copyChecked(in, out, pak, destination); !copied.copied)
        return copied;
    // Asking the name gives an unnamed file one, a moment before the rename, since a crash between
    // the two leaves it beside pak2.pak. The handle closes with out, before the rename, as Windows
    // needs.
    written = out.fileName();
    if (written.isEmpty())
        return failure(pak, destination, QStringLiteral("pak2.pak could not be written"));
    out.setAutoRemove(false);
    return {true, {}};
}

} // namespace

DesktopPlatform::DesktopPlatform() { clock.start(); }

std::string DesktopPlatform::currentDirectory() { return nativePath(QDir::currentPath()).toStdString(); }

double DesktopPlatform::elapsedSeconds() { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

void DesktopPlatform::waitForEvents(double maxSeconds)
{
    const auto limit = std::chrono::milliseconds(static_cast<long long>(std::ceil(maxSeconds * 1000)));
    if (limit.count() <= 0)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        std::this_thread::sleep_for(limit);
        return;
    }
    // The timer bounds the wait; any window event that comes first ends it sooner.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(limit);
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
}

CopyResult DesktopPlatform::copyFile(const std::string& source, const std::string& destination)
{
    const QFileInfo destinationInfo(QString::fromStdString(destination));
    if (source.empty()) {
        return failure(QStringLiteral("a pak"), destinationInfo,
                       QStringLiteral("no pak matches the choices (a colour, quadrant or version was not chosen)"));
    }
    const QFileInfo sourceInfo(QString::fromStdString(source));
    const QString pak = nativePath(sourceInfo.absoluteFilePath());

    if (sourceInfo.isDir())
        return failure(pak, destinationInfo, QStringLiteral("%1 is a folder, not a pak file").arg(sourceInfo.fileName()));
    QFile in(sourceInfo.filePath());
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QString cause = sourceInfo.exists() ? QStringLiteral("the pak file could not be opened")
                                                  : QStringLiteral("the pak file is not in the folder QEVX was started in");
        return failure(pak, destinationInfo, cause, in.errorString());
    }
    if (const QString cause = destinationRefusal(destinationInfo); !cause.isEmpty())
        return failure(pak, destinationInfo, cause);

    QString written;
    if (CopyResult result = writeCopy(in, pak, destinationInfo, written); !result.copied)
        return result;
    if (const QString systemText = renameOver(written, destinationInfo.filePath()); !systemText.isEmpty()) {
        QFile::remove(written);
        return failure(pak, destinationInfo, replaceCause(destinationInfo), systemText);
    }
    return {true, {}};
}

} // namespace qevx
