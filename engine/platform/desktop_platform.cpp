#include "desktop_platform.h"

#include "pak_format.h"
#include "pak_table.h"
#include "paths.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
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
    return {false, text.toStdString(), {}, {}};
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

// Why a new file cannot be made in the folder.
QString folderCause(const QFileInfo& destination)
{
    return QFileInfo(destination.path()).isWritable() ? QStringLiteral("the folder cannot be written to")
                                                      : QStringLiteral("the folder is read-only");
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
    switch (copyBytes(in, out, &check)) {
    case CopyFault::Read:
        return failure(pak, destination, QStringLiteral("the pak file could not be read"), in.errorString());
    case CopyFault::Write:
        return failure(pak, destination, writeCause(out, QStringLiteral("pak2.pak could not be written")),
                       out.errorString());
    case CopyFault::None:
        break;
    }
    if (const PakProblem problem = check.finish(); problem != PakProblem::None)
        return failure(pak, destination, QString::fromUtf8(describe(problem)));
    if (const QString systemText = syncToDisk(out); !systemText.isEmpty())
        return failure(pak, destination, QStringLiteral("pak2.pak could not be written to the disk"), systemText);
    return {true, {}, {}, {}};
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
    if (!static_cast<QFile&>(out).open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(pak, destination, folderCause(destination), out.errorString());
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
    return {true, {}, {}, {}};
}

// Byte for byte, a chunk at a time; false also where either cannot be read.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(copyChunkBytes) != second.read(copyChunkBytes))
            return false;
    }
    return first.error() == QFileDevice::NoError && second.error() == QFileDevice::NoError;
}

// Where the pak2.pak about to be replaced is to be kept; empty where nothing need be kept: it is
// one of the paks in pakFolder (the add-on's own, from an earlier install), a kept file holds its
// bytes already, or it is a link, whose target stays as it is. The names end in .bak, .bak2,
// .bak3, ..., never in .pak: the game loads every .pak of the folder.
QString keepingPlace(const QFileInfo& destination, const QDir& pakFolder)
{
    if (!destination.exists() || destination.isSymbolicLink())
        return {};
    for (const PakRow& row : pakTable) {
        const QString name = QString::fromUtf8(row.file.substr(pathSeparator.size()));
        if (sameBytes(pakFolder.filePath(name), destination.filePath()))
            return {};
    }
    const QDir folder = destination.dir();
    const QString stem = destination.fileName() + QStringLiteral(".bak");
    for (const QString& kept : folder.entryList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (sameBytes(folder.filePath(kept), destination.filePath()))
            return {};
    }
    for (int number = 1;; ++number) {
        const QFileInfo place(folder, number == 1 ? stem : stem + QString::number(number));
        if (!place.exists() && !place.isSymbolicLink())
            return place.filePath();
    }
}

// A copy of pak2.pak at keptPath, complete and on disk before it takes that name, which it takes
// only where nothing holds it: the old file stays whole under one of the two names at every
// moment, a kill leaves no part of a copy under a kept name, and no file is ever overwritten. On
// failure nothing is left. kept holds where the copy lies.
CopyResult keep(const QFileInfo& destination, const QString& keptPath, const QString& pak)
{
    const auto cannotKeep = [&](const QString& why, const QString& systemText) {
        return failure(pak, destination,
                       QStringLiteral("the %1 already there, which is none of QEV/X's paks, could not be kept as %2: %3")
                           .arg(destination.fileName(), QFileInfo(keptPath).fileName(), why),
                       systemText);
    };
    QFile in(destination.filePath());
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return cannotKeep(QStringLiteral("it could not be read"), in.errorString());
    QTemporaryFile out(destination.filePath() + QStringLiteral(".XXXXXX"));
    if (!static_cast<QFile&>(out).open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotKeep(folderCause(destination), out.errorString());
    if (!out.setPermissions(destination.permissions()))
        return cannotKeep(QStringLiteral("the copy could not be written"), out.errorString());
    switch (copyBytes(in, out, nullptr)) {
    case CopyFault::Read:
        return cannotKeep(QStringLiteral("it could not be read"), in.errorString());
    case CopyFault::Write:
        return cannotKeep(writeCause(out, QStringLiteral("the copy could not be written")), out.errorString());
    case CopyFault::None:
        break;
    }
    if (const QString systemText = syncToDisk(out); !systemText.isEmpty())
        return cannotKeep(QStringLiteral("the copy could not be written to the disk"), systemText);
    // QTemporaryFile's rename never replaces a file, and gives a file that has no name yet its
    // first one directly.
    if (!out.rename(keptPath))
        return cannotKeep(QStringLiteral("the copy could not be given that name"), out.errorString());
    out.setAutoRemove(false);
    return {true, {}, nativePath(keptPath).toStdString(), {}};
}

} // namespace

DesktopPlatform::DesktopPlatform() { clock.start(); }

std::string DesktopPlatform::currentDirectory() { return nativePath(QDir::currentPath()).toStdString(); }

void DesktopPlatform::recognisePaksIn(std::string folder) { otherPakFolders.push_back(std::move(folder)); }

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
        // The window takes its paks from the start folder, which the player may not know of; a
        // command line may name another.
        QString cause = QStringLiteral("the pak file is not in that folder");
        if (sourceInfo.exists())
            cause = QStringLiteral("the pak file could not be opened");
        else if (sourceInfo.absoluteDir() == QDir::current())
            cause = QStringLiteral("the pak file is not in the folder QEVX was started in");
        return failure(pak, destinationInfo, cause, in.errorString());
    }
    if (const QString cause = destinationRefusal(destinationInfo); !cause.isEmpty())
        return failure(pak, destinationInfo, cause);

    // Another add-on's pak2.pak, of which the player may have no other copy, is kept before
    // anything else is written; any later failure takes the kept copy away again, as pak2.pak is
    // still there.
    const QString keptPath = keepingPlace(destinationInfo, sourceInfo.dir());
    std::string kept;
    if (!keptPath.isEmpty()) {
        CopyResult keeping = keep(destinationInfo, keptPath, pak);
        if (!keeping.copied)
            return keeping;
        kept = std::move(keeping.kept);
    }
    const auto undoKeeping = [&] {
        if (!keptPath.isEmpty())
            QFile::remove(keptPath);
    };

    QString written;
    if (CopyResult result = writeCopy(in, pak, destinationInfo, written); !result.copied) {
        undoKeeping();
        return result;
    }
    if (const QString systemText = renameOver(written, destinationInfo.filePath()); !systemText.isEmpty()) {
        QFile::remove(written);
        undoKeeping();
        return failure(pak, destinationInfo, replaceCause(destinationInfo), systemText);
    }
    return {true, {}, kept, {}};
}

} // namespace qevx
