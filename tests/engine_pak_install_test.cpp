#include "desktop_services.h"
#include "pak_format.h"
#include "paths.h"
#include "pumping_page.h"
#include "sample_paks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#endif
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace qevx;

std::string native(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

std::string readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

bool writeAll(const QString& path, const std::string& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

std::string pakOf(std::string_view text)
{
    const PakMember members[] = {{"gfx/qevx/crosshair.lmp", text}, {"gfx/qevx/readme.txt", "QEV/X"}};
    return buildPak(members);
}

// A pak well past the copy's 1 MiB chunks, so its directory is seen only at the end.
std::string largePak()
{
    const std::string bulk(3 * (1 << 20) + 12345, 'q');
    const PakMember members[] = {{"maps/big.bsp", bulk}, {"gfx/qevx/crosshair.lmp", "x"}};
    return buildPak(members);
}

// Sets the last member's filepos past the end, the only fault being in the pak's final bytes.
std::string withLastMemberPastEnd(std::string pak)
{
    const std::size_t lastFilepos = pak.size() - pakEntrySize + offsetof(PakFileEntry, filepos);
    pak[lastFilepos + 3] = 0x40;
    return pak;
}

// Fills the last member's name to all its 56 bytes, leaving no NUL for Quake to stop at.
std::string withLastNameWithoutEnd(std::string pak)
{
    pak.replace(pak.size() - pakEntrySize, sizeof PakFileEntry::name, std::string(sizeof PakFileEntry::name, 'n'));
    return pak;
}

std::string withManyEntries(std::size_t count)
{
    const std::vector<PakMember> members(count, PakMember{"gfx/e.lmp", ""});
    return buildPak(members);
}

class PakInstall : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir().mkpath(paks));
        ASSERT_TRUE(QDir().mkpath(id1));
        ASSERT_TRUE(writeAll(sourcePath, newPak));
        // The pak2.pak of an earlier install came from the same folder.
        ASSERT_TRUE(writeAll(earlierSourcePath, oldPak));
    }

    InstallResult install() { return services.installPak(native(sourcePath), joinPath(native(id1), destinationName)); }

    // What the folder holds besides pak2.pak: a temporary file left behind would show here.
    QStringList leftovers() const
    {
        QStringList names = QDir(id1).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("pak2.pak"));
        return names;
    }

    std::string failurePrefix() const { return "Could not install " + native(sourcePath) + " into " + native(id1) + ": "; }

    QTemporaryDir temp;
    const QString paks = temp.path() + "/paks";
    const QString id1 = temp.path() + "/quake/id1";
    const QString sourcePath = paks + "/buqev.pak";
    const QString earlierSourcePath = paks + "/ruqev.pak";
    const QString pak2 = id1 + "/pak2.pak";
    const std::string oldPak = pakOf("the crosshair installed last week");
    const std::string newPak = pakOf("a blue crosshair in the upper quadrant");
    // Another add-on's, which only the player may have.
    const std::string foreignPak = [] {
        const PakMember members[] = {{"maps/other.bsp", "another add-on's map"}};
        return buildPak(members);
    }();
    DesktopServices services;
};

TEST_F(PakInstall, InstallsTheSourceAsPak2)
{
    const InstallResult result = install();
    EXPECT_TRUE(result.installed);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(readAll(pak2), newPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    EXPECT_EQ(readAll(sourcePath), newPak);
#ifndef Q_OS_WIN
    // The game may run as another user than the one who installed.
    EXPECT_EQ(QFile::permissions(pak2), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther)
        << "readable by all";
#endif
}

// The new pak2.pak is a new file: it takes the mode any new file takes in that folder, not the old
// one's, which may have been made read-only to all but its owner by another add-on's installer.
TEST_F(PakInstall, ReplacesAnExistingPak2WithTheModeOfANewFile)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    ASSERT_TRUE(QFile::setPermissions(pak2, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser));
    const QString probe = id1 + "/probe";
    ASSERT_TRUE(writeAll(probe, ""));
    const QFileDevice::Permissions newFile = QFile::permissions(probe);
    ASSERT_TRUE(QFile::remove(probe));

    EXPECT_TRUE(install().installed);
    EXPECT_EQ(readAll(pak2), newPak);
    EXPECT_EQ(QFile::permissions(pak2), newFile);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(PakInstall, CopiesALargePakWhoseDirectoryComesLast)
{
    const std::string pak = largePak();
    ASSERT_TRUE(writeAll(sourcePath, pak));
    EXPECT_TRUE(install().installed);
    EXPECT_TRUE(readAll(pak2) == pak);
}

TEST_F(PakInstall, TakesTheDoubledSeparatorOfARootJoin)
{
    // A directory that ends in its separator, as a root does, joined as plain text.
    const std::string source = joinPath(native(paks) + std::string(pathSeparator), pathSeparator) + "buqev.pak";
    const std::string destination = joinPath(native(id1) + std::string(pathSeparator), destinationName);
    ASSERT_NE(destination.find(std::string(2, pathSeparator[0])), std::string::npos);

    const InstallResult result = services.installPak(source, destination);
    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(readAll(pak2), newPak);
}

#ifdef Q_OS_WIN
// A drive of the test's own, as subst makes one: Quake kept at the top of a drive, as the drive
// list offers it, with the drive's root as the install folder. The drive is the one named by
// QEVX_TEST_DRIVE, which the Windows stage maps in Wine's prefix, since Wine gives a drive made by
// DefineDosDevice no files; without it the test gives its temporary folder a free letter.
class DriveRoot : public PakInstall {
protected:
    void SetUp() override
    {
        PakInstall::SetUp();
        if (HasFatalFailure())
            return;
        if (const QString given = qEnvironmentVariable("QEVX_TEST_DRIVE"); !given.isEmpty()) {
            drive = given.left(2);
            root = drive + "/";
            QFile::remove(root + "pak2.pak");
            return;
        }
        const DWORD taken = GetLogicalDrives();
        for (char letter = 'Q'; letter <= 'Y' && drive.isEmpty(); ++letter)
            if (!(taken & (1u << (letter - 'A'))))
                drive = QStringLiteral("%1:").arg(letter);
        ASSERT_FALSE(drive.isEmpty()) << "no free drive letter";
        ASSERT_TRUE(DefineDosDeviceW(0, qUtf16Printable(drive), qUtf16Printable(QDir::toNativeSeparators(id1))))
            << GetLastError();
        mapped = true;
        root = id1 + "/";
    }
    void TearDown() override
    {
        if (mapped)
            DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, qUtf16Printable(drive),
                             qUtf16Printable(QDir::toNativeSeparators(id1)));
        else if (!root.isEmpty())
            QFile::remove(root + "pak2.pak");
    }
    QString drive; // "Q:"
    QString root;  // the drive's root, as this process reaches it
    bool mapped = false;
};

TEST_F(DriveRoot, InstallsIntoTheRootAndReplacesThePak2There)
{
    ASSERT_TRUE(writeAll(root + "pak2.pak", oldPak));

    const InstallResult result = services.installPak(
        native(sourcePath), joinPath(native(drive + "/"), destinationName));

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(readAll(root + "pak2.pak"), newPak);
    QStringList names = QDir(root).entryList(QStringList{"pak2.pak*"}, QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(names, QStringList{"pak2.pak"}) << "a temporary file is left in the root";
}

// A running game holds its paks open for reading and lets others only read them, so Windows
// refuses to put another file in pak2.pak's place until the game is closed.
TEST_F(PakInstall, Pak2OpenInAGameStaysAndTheMessageSaysToCloseTheGame)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    const HANDLE game = CreateFileW(QDir::toNativeSeparators(pak2).toStdWString().c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << GetLastError();

    const InstallResult whileOpen = install();
    const QStringList others = leftovers();
    CloseHandle(game);

    EXPECT_TRUE(whileOpen.failure.starts_with(
        failurePrefix() +
        "pak2.pak is open in another program, perhaps Quake: close that program and press \"Finish\" again ("))
        << whileOpen.failure;
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();

    const InstallResult afterClosing = install();
    EXPECT_TRUE(afterClosing.installed) << afterClosing.failure;
    EXPECT_EQ(readAll(pak2), newPak);
}
#endif

// Every entry under root with its bytes, or where it links to: a change anywhere shows.
std::map<std::string, std::string> snapshot(const QString& root)
{
    std::map<std::string, std::string> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const std::string name = QDir(root).relativeFilePath(entry.filePath()).toStdString();
        if (entry.isSymbolicLink())
            entries[name] = "link to " + entry.symLinkTarget().toStdString();
        else if (entry.isDir())
            entries[name] = "folder";
        else if (!entry.isFile())
            entries[name] = "neither file nor folder";
        else
            entries[name] = readAll(entry.filePath());
    }
    return entries;
}

struct FailureCase {
    const char* name;
    // Runs after the fixture has put the old pak2.pak in place.
    void (*prepare)(const QString& sourcePath, const QString& id1);
    std::string cause;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

void writeSource(const QString& sourcePath, const std::string& bytes) { ASSERT_TRUE(writeAll(sourcePath, bytes)); }

const FailureCase failureCases[] = {
    {"MissingSource", [](const QString& s, const QString&) { ASSERT_TRUE(QFile::remove(s)); }, "the pak file is not in that folder ("},
    {"SourceIsAFolder", [](const QString& s, const QString&) { ASSERT_TRUE(QFile::remove(s) && QDir().mkdir(s)); }, "buqev.pak is a folder, not a pak file"},
    {"EmptySource", [](const QString& s, const QString&) { writeSource(s, ""); }, std::string(describe(PakProblem::Empty))},
    {"HeaderCutShort", [](const QString& s, const QString&) { writeSource(s, pakOf("x").substr(0, 9)); }, std::string(describe(PakProblem::CutShort))},
    {"OtherKindOfFile", [](const QString& s, const QString&) { writeSource(s, "PK\3\4 a zip archive, not a pak"); }, std::string(describe(PakProblem::NotAPak))},
    {"DirectoryPastEnd", [](const QString& s, const QString&) { const std::string p = pakOf("x"); writeSource(s, p.substr(0, p.size() - 10)); }, std::string(describe(PakProblem::DirectoryPastEnd))},
    {"MemberPastEnd", [](const QString& s, const QString&) { writeSource(s, withLastMemberPastEnd(pakOf("x"))); }, std::string(describe(PakProblem::MemberPastEnd))},
    {"MemberPastEndOfALargePak", [](const QString& s, const QString&) { writeSource(s, withLastMemberPastEnd(largePak())); }, std::string(describe(PakProblem::MemberPastEnd))},
    {"NameWithoutEnd", [](const QString& s, const QString&) { writeSource(s, withLastNameWithoutEnd(pakOf("x"))); }, std::string(describe(PakProblem::NameWithoutEnd))},
    {"MoreThan2048Entries", [](const QString& s, const QString&) { writeSource(s, withManyEntries(2049)); }, std::string(describe(PakProblem::TooManyFiles))},
    {"InstallFolderIsAFile",
     [](const QString&, const QString& id1) { ASSERT_TRUE(QDir(id1).removeRecursively() && writeAll(id1, "not a folder")); },
     "id1 is a file, not a folder"},
};

class InstallFailure : public PakInstall, public testing::WithParamInterface<FailureCase> {};

TEST_P(InstallFailure, LeavesEverythingAsItWasAndNoTemporaryFile)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    GetParam().prepare(sourcePath, id1);
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::map<std::string, std::string> before = snapshot(temp.path());

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
    EXPECT_TRUE(result.failure.starts_with(failurePrefix())) << result.failure;
    EXPECT_NE(result.failure.find(GetParam().cause), std::string::npos) << result.failure;
    EXPECT_TRUE(result.failure.ends_with(".")) << result.failure;
    EXPECT_EQ(snapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(PakInstall, InstallFailure, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

#ifndef Q_OS_WIN
// A pak2.pak that links elsewhere: the program may run with rights over any file, so only the
// chosen folder may change, and the link gives way to the new pak2.pak itself. Left out on Windows,
// where QFile::link makes a shortcut, a file of its own, and a symbolic link needs a right that
// users seldom have.
struct LinkCase {
    const char* name;
    // The file pak2.pak links to, within the temporary folder.
    const char* target;
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase linkCases[] = {
    {"ToAFileInAnotherFolder", "elsewhere/keep.pak", true},
    {"ToAFileBesideIt", "quake/id1/keep.pak", true},
    {"ToNothing", "quake/id1/gone.pak", false},
};

class InstallOverLink : public PakInstall, public testing::WithParamInterface<LinkCase> {};

TEST_P(InstallOverLink, ReplacesTheLinkAndNotWhatItNames)
{
    const QString target = temp.filePath(GetParam().target);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    if (GetParam().targetExists) {
        ASSERT_TRUE(writeAll(target, oldPak));
    }
    ASSERT_TRUE(QFile::link(target, pak2));
    std::map<std::string, std::string> expected = snapshot(temp.path());
    expected["quake/id1/pak2.pak"] = newPak;

    const InstallResult result = install();

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(snapshot(temp.path()), expected) << "a regular pak2.pak with the new bytes, nothing else changed";
    EXPECT_EQ(result.linkTarget, native(target)) << "the link's target is named, for the player to find";
    EXPECT_EQ(result.kept, "");
}

INSTANTIATE_TEST_SUITE_P(PakInstall, InstallOverLink, testing::ValuesIn(linkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });
#endif

// Another add-on's pak2.pak, of which the player may have no other copy, is kept beside the new one
// under a name the game does not load; the add-on's own is replaced. id1's entries before and after,
// besides pak2.pak; "folder" stands for a folder.
struct KeepCase {
    const char* name;
    // pak2.pak before: "foreign", "old" (the add-on's, from an earlier install) or "new".
    const char* pak2;
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> added;
    const char* kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

const KeepCase keepCases[] = {
    {"AnotherAddOnsPak2IsKeptAsBak", "foreign", {}, {{"pak2.pak.bak", "foreign"}}, "pak2.pak.bak"},
    {"ATakenNameGivesBak2", "foreign", {{"pak2.pak.bak", "the player's notes"}}, {{"pak2.pak.bak2", "foreign"}},
     "pak2.pak.bak2"},
    {"TwoTakenNamesGiveBak3", "foreign", {{"pak2.pak.bak", "one"}, {"pak2.pak.bak2", "two"}},
     {{"pak2.pak.bak3", "foreign"}}, "pak2.pak.bak3"},
    {"AFolderTakesAName", "foreign", {{"pak2.pak.bak", "folder"}}, {{"pak2.pak.bak2", "foreign"}}, "pak2.pak.bak2"},
    {"TheFirstFreeNameIsTaken", "foreign", {{"pak2.pak.bak2", "two"}}, {{"pak2.pak.bak", "foreign"}},
     "pak2.pak.bak"},
    {"AFileKeptAlreadyIsNotKeptTwice", "foreign", {{"pak2.pak.bak", "one"}, {"pak2.pak.bak2", "foreign"}}, {}, ""},
    {"TheAddOnsOwnPak2IsReplaced", "old", {}, {}, ""},
    {"TheSamePakAgainIsReplaced", "new", {}, {}, ""},
};

class Keeping : public PakInstall, public testing::WithParamInterface<KeepCase> {
protected:
    std::string bytesFor(const std::string& name) const
    {
        if (name == "foreign")
            return foreignPak;
        if (name == "old")
            return oldPak;
        if (name == "new")
            return newPak;
        return name;
    }
};

TEST_P(Keeping, KeepsOnlyAnotherAddOnsPak2AndNeverOverwrites)
{
    ASSERT_TRUE(writeAll(pak2, bytesFor(GetParam().pak2)));
    std::map<std::string, std::string> expected = {{"pak2.pak", newPak}};
    for (const auto& [name, bytes] : GetParam().before) {
        if (bytes == "folder")
            ASSERT_TRUE(QDir(id1).mkdir(QString::fromStdString(name)));
        else
            ASSERT_TRUE(writeAll(id1 + "/" + QString::fromStdString(name), bytesFor(bytes)));
        expected[name] = bytes == "folder" ? bytes : bytesFor(bytes);
    }
    for (const auto& [name, bytes] : GetParam().added)
        expected[name] = bytesFor(bytes);

    const InstallResult result = install();

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(snapshot(id1), expected);
    const std::string kept = GetParam().kept;
    EXPECT_EQ(result.kept, kept.empty() ? "" : native(id1 + "/" + QString::fromStdString(kept)));
}

INSTANTIATE_TEST_SUITE_P(PakInstall, Keeping, testing::ValuesIn(keepCases),
                         [](const testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

TEST_F(PakInstall, AKeptPak2KeepsItsPermissionsAndTime)
{
    ASSERT_TRUE(writeAll(pak2, foreignPak));
    ASSERT_TRUE(QFile::setPermissions(pak2, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ReadOther));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(946684800);
    ASSERT_TRUE(setModified(pak2, modified));
    const QFileDevice::Permissions before = QFile::permissions(pak2);

    ASSERT_TRUE(install().installed);
    EXPECT_EQ(QFile::permissions(id1 + "/pak2.pak.bak"), before);
    EXPECT_EQ(QFileInfo(id1 + "/pak2.pak.bak").lastModified(), modified);
}

// The pak is found damaged only at its end, when the old pak2.pak has been kept already.
TEST_F(PakInstall, AFailureAfterKeepingTakesTheKeptCopyAway)
{
    ASSERT_TRUE(writeAll(pak2, foreignPak));
    ASSERT_TRUE(writeAll(sourcePath, withLastMemberPastEnd(largePak())));
    const std::map<std::string, std::string> before = snapshot(temp.path());

    const InstallResult result = install();

    EXPECT_EQ(result.failure, failurePrefix() + std::string(describe(PakProblem::MemberPastEnd)) + ".");
    EXPECT_EQ(result.kept, "");
    EXPECT_EQ(snapshot(temp.path()), before);
}

// Taken from the folder QEVX was started in, as the window takes it, or from another.
TEST_F(PakInstall, AMissingSourceIsNamedWithTheSystemsWords)
{
    ASSERT_TRUE(QFile::remove(sourcePath));
    const std::string systemText = " (" + std::string(std::strerror(ENOENT)) + ").";

    EXPECT_EQ(install().failure, failurePrefix() + "the pak file is not in that folder" + systemText);

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(paks));
    const InstallResult fromTheStartFolder = install();
    QDir::setCurrent(before);
    EXPECT_EQ(fromTheStartFolder.failure,
              failurePrefix() + "the pak file is not in the folder QEVX was started in" + systemText);
}

TEST_F(PakInstall, NoMatchingPakIsToldInTheSameFormTouchingNothing)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    const InstallResult result = services.installPak("", joinPath(native(id1), destinationName));
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, "Could not install a pak into " + native(id1) +
                                  ": no pak matches the choices (a colour, quadrant or version was not chosen).");
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(PakInstall, ANameQuakeCannotReadIsToldInTheFormOfTheOtherPakFaults)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    ASSERT_TRUE(writeAll(sourcePath, withLastNameWithoutEnd(newPak)));

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure,
              failurePrefix() + "a file inside the pak has a name that runs past its 56 bytes (the file is damaged).");
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(PakInstall, RefusesAReadOnlyPak2EvenToRoot)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    ASSERT_TRUE(QFile::setPermissions(pak2, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup));

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
#ifdef Q_OS_WIN
    const std::string remedy = "clear \"Read-only\" in its Properties, or move it away, and try again.";
#else
    const std::string remedy = "make it writable (chmod u+w '" + native(pak2) + "'), or move it away, and try again.";
#endif
    EXPECT_EQ(result.failure, failurePrefix() + "the pak2.pak already there is read-only: " + remedy);
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(PakInstall, FailsIntoAMissingFolderCreatingNothing)
{
    ASSERT_TRUE(QDir(id1).removeRecursively());
    const InstallResult result = install();
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, failurePrefix() + "the folder does not exist.");
    EXPECT_FALSE(QFileInfo::exists(id1));
}

TEST_F(PakInstall, FailsWhenAFolderNamedPak2IsInTheWay)
{
    ASSERT_TRUE(QDir().mkdir(pak2));
    const InstallResult result = install();
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, failurePrefix() + "a folder named pak2.pak is in the way.");
    EXPECT_TRUE(QFileInfo(pak2).isDir());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// Linux only: the faults below need file systems of the test's own, mounted in a namespace of its
// own. On Windows the read-only attribute above stands for them.
#ifdef __linux__
// A mount namespace of this process only, so the file systems a test mounts vanish with it: 0 when
// the process has one, else the system's error.
int ownMountNamespace()
{
    static const int unshareError = [] {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno;
        return 0;
    }();
    return unshareError;
}

// Which file a name holds, so that a file kept under a second name shows as the same file.
std::uintmax_t fileIdentity(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}

// A file system of our own: root cannot write past a read-only mount or a full disk.
class OwnMount : public PakInstall {
protected:
    void SetUp() override
    {
        PakInstall::SetUp();
        if (HasFatalFailure())
            return;
        if (const int unshareError = ownMountNamespace(); unshareError != 0)
            GTEST_SKIP() << "this machine does not let the test mount a file system of its own: "
                         << std::strerror(unshareError);
        if (mount("tmpfs", id1.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "this machine does not let the test mount a tmpfs: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount2(id1.toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted = false;
};

TEST_F(OwnMount, ReadOnlyFolderLeavesPak2AndSaysWhy)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    ASSERT_EQ(mount(nullptr, id1.toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
    EXPECT_TRUE(result.failure.starts_with(failurePrefix() + "the folder is read-only (")) << result.failure;
    EXPECT_NE(result.failure.find(std::strerror(EROFS)), std::string::npos) << result.failure;
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(OwnMount, FullDiskLeavesPak2AndSaysWhy)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    const std::string bulk(256 * 1024, 'q');
    const PakMember members[] = {{"maps/big.bsp", bulk}};
    ASSERT_TRUE(writeAll(sourcePath, buildPak(members)));

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
    EXPECT_TRUE(result.failure.starts_with(failurePrefix() + "the disk is full (")) << result.failure;
    EXPECT_NE(result.failure.find(std::strerror(ENOSPC)), std::string::npos) << result.failure;
    EXPECT_EQ(readAll(pak2), oldPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(OwnMount, AnotherAddOnsPak2InAReadOnlyFolderStaysAndTheMessageSaysWhy)
{
    ASSERT_TRUE(writeAll(pak2, foreignPak));
    ASSERT_EQ(mount(nullptr, id1.toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);

    const InstallResult result = install();

    EXPECT_EQ(result.failure, failurePrefix() + "the folder is read-only (" + std::strerror(EROFS) + ").");
    EXPECT_EQ(readAll(pak2), foreignPak);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// Kept under a second name, not copied: a disk with room for the new pak alone takes the install,
// and the kept file is the old one itself, with its time.
TEST_F(OwnMount, AnotherAddOnsPak2IsKeptWithoutRoomForACopyOfIt)
{
    // Larger than the room the file system has left beside it; the new pak is small.
    const std::string bulk(40 * 1024, 'o');
    const PakMember members[] = {{"maps/other.bsp", bulk}};
    const std::string largeForeignPak = buildPak(members);
    ASSERT_TRUE(writeAll(pak2, largeForeignPak));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(946684800);
    ASSERT_TRUE(setModified(pak2, modified));
    const std::uintmax_t identity = fileIdentity(pak2);

    const InstallResult result = install();

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(readAll(pak2), newPak);
    EXPECT_EQ(readAll(id1 + "/pak2.pak.bak"), largeForeignPak);
    EXPECT_EQ(fileIdentity(id1 + "/pak2.pak.bak"), identity) << "copied, not kept under a second name";
    EXPECT_EQ(QFileInfo(id1 + "/pak2.pak.bak").lastModified(), modified);
}

TEST_F(OwnMount, Pak2ThatCannotBeReplacedKeepsNoCopyBesideIt)
{
    // A file mounted over pak2.pak: the new pak is written, then keeping the old one is refused.
    const QString pinned = temp.path() + "/pinned.pak";
    ASSERT_TRUE(writeAll(pak2, "") && writeAll(pinned, foreignPak));
    ASSERT_EQ(mount(pinned.toLocal8Bit().constData(), pak2.toLocal8Bit().constData(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);

    const InstallResult result = install();
    const QStringList others = leftovers();
    umount2(pak2.toLocal8Bit().constData(), MNT_DETACH);

    // A mount point takes no second name.
    EXPECT_EQ(result.failure, failurePrefix() +
                                  "the pak2.pak already there, which is none of QEV/X's paks, could not be kept as "
                                  "pak2.pak.bak: it could not be given that name (" + std::strerror(EXDEV) + ").");
    EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();
    EXPECT_EQ(readAll(pinned), foreignPak);
}
#endif

#ifndef Q_OS_WIN
// What may stand where a pak or pak2.pak is looked for and is no file: nothing of it is opened that
// could block (a pipe) or never end (a device), and the install stops at once saying what it is.
struct OddFileCase {
    const char* name;
    // Where, within the fixture: "pak2", "kept" (a keeping name, beside another add-on's pak2.pak)
    // or "source".
    const char* where;
    mode_t kind;
    std::string cause;
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

const OddFileCase oddFileCases[] = {
    {"NamedPipeAtPak2", "pak2", S_IFIFO, "the pak2.pak there is a named pipe (FIFO), not a file: move it away and try again"},
    {"DeviceAtPak2", "pak2", S_IFCHR, "the pak2.pak there is a device, not a file: move it away and try again"},
    {"SocketAtPak2", "pak2", S_IFSOCK, "the pak2.pak there is a socket, not a file: move it away and try again"},
    {"NamedPipeAtAKeepingName", "kept", S_IFIFO,
     "pak2.pak.bak2 there is a named pipe (FIFO), not a file: move it away and try again"},
    {"NamedPipeAsThePak", "source", S_IFIFO, "buqev.pak is a named pipe (FIFO), not a pak file"},
};

class OddFile : public PakInstall, public testing::WithParamInterface<OddFileCase> {};

TEST_P(OddFile, StopsTheInstallAtOnceSayingWhatIsThere)
{
    const OddFileCase& odd = GetParam();
    QString at = pak2;
    if (odd.where == std::string("kept")) {
        ASSERT_TRUE(writeAll(pak2, foreignPak));
        at = id1 + "/pak2.pak.bak2";
    } else if (odd.where == std::string("source")) {
        ASSERT_TRUE(QFile::remove(sourcePath));
        at = sourcePath;
    }
    const QByteArray path = at.toLocal8Bit();
    if (odd.kind == S_IFSOCK) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        ::close(fd);
    } else if (::mknod(path.constData(), odd.kind | 0666, odd.kind == S_IFCHR ? makedev(1, 3) : 0) != 0) {
        GTEST_SKIP() << "this machine does not let the test make a " << odd.name << ": " << std::strerror(errno);
    }
    const std::map<std::string, std::string> before = snapshot(temp.path());

    const InstallResult result = install();

    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, failurePrefix() + odd.cause + ".");
    EXPECT_EQ(snapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(PakInstall, OddFile, testing::ValuesIn(oddFileCases),
                         [](const testing::TestParamInfo<OddFileCase>& info) { return info.param.name; });

// Paks unpacked from an archive made on DOS are named in capitals; where the file system tells
// letter cases apart, a pak is found in any of them, and the name that matches exactly wins.
TEST_F(PakInstall, FindsAPakNamedInCapitalsAndPrefersTheExactName)
{
    ASSERT_TRUE(QFile::rename(sourcePath, paks + "/BUQEV.PAK"));
    const InstallResult capitals = install();
    EXPECT_TRUE(capitals.installed) << capitals.failure;
    EXPECT_EQ(readAll(pak2), newPak);

    const InstallResult again = install();
    EXPECT_TRUE(again.installed) << again.failure;
    EXPECT_EQ(again.kept, "") << "the pak replaced is the add-on's own, found in capitals";

    ASSERT_TRUE(writeAll(sourcePath, oldPak));
    const InstallResult exact = install();
    EXPECT_TRUE(exact.installed) << exact.failure;
    EXPECT_EQ(readAll(pak2), oldPak);
}
#endif

// A folder of the add-on's paks that the services are told of: a pak2.pak from it is the add-on's
// own, though the pak folder of this install holds only the chosen pak.
TEST_F(PakInstall, APak2FromAnotherFolderOfTheAddOnsPaksIsNotKept)
{
    ASSERT_TRUE(QFile::remove(earlierSourcePath));
    const QString packaged = temp.path() + "/packaged";
    ASSERT_TRUE(QDir().mkpath(packaged) && writeAll(packaged + "/ruqev.pak", oldPak));
    ASSERT_TRUE(writeAll(pak2, oldPak));
    services.recognisePaksIn(native(packaged));

    const InstallResult result = install();

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(result.kept, "");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(PakInstall, AMissingFolderOfPaksIsNamed)
{
    const QString gone = temp.path() + "/gone";
    const InstallResult result = services.installPak(
        native(gone + "/buqev.pak"), joinPath(native(id1), destinationName));
    EXPECT_EQ(result.failure, "Could not install " + native(gone + "/buqev.pak") + " into " + native(id1) +
                                  ": the folder of the paks, " + native(gone) + ", does not exist.");
}

#ifndef Q_OS_WIN
// Folders copied from old archives and FAT cards carry names that are not UTF-8: the install
// reads from and writes into them by their bytes, and names them with a replacement character.
TEST_F(PakInstall, InstallsFromAndIntoFoldersWhoseNamesAreNotUtf8)
{
    const std::string base = temp.path().toStdString();
    const std::string pakFolder = base + "/pak\xE9s";
    const std::string quake = base + "/lat\xE9n";
    const std::string into = quake + "/id1";
    // Qt's own removal of the temporary folder passes over names that are not UTF-8.
    struct RemovedAtEnd {
        std::vector<std::string> paths;
        ~RemovedAtEnd()
        {
            std::error_code ignored;
            for (const std::string& path : paths)
                std::filesystem::remove_all(path, ignored);
        }
    } removed{{pakFolder, quake}};
    ASSERT_EQ(::mkdir(pakFolder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(quake.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(into.c_str(), 0755), 0);
    ASSERT_TRUE(QFile::copy(sourcePath, temp.path() + "/buqev.pak"));
    ASSERT_EQ(::rename((base + "/buqev.pak").c_str(), (pakFolder + "/buqev.pak").c_str()), 0);
    ASSERT_EQ(::symlink("elsewhere.pak", (into + "/pak2.pak").c_str()), 0);

    const InstallResult result = services.installPak(pakFolder + "/buqev.pak", joinPath(into, destinationName));

    EXPECT_TRUE(result.installed) << result.failure;
    struct stat installed {};
    ASSERT_EQ(::lstat((into + "/pak2.pak").c_str(), &installed), 0);
    EXPECT_TRUE(S_ISREG(installed.st_mode));
    EXPECT_EQ(installed.st_size, static_cast<off_t>(newPak.size()));

    ASSERT_EQ(::unlink((into + "/pak2.pak").c_str()), 0);
    ASSERT_EQ(::rmdir(into.c_str()), 0);
    const InstallResult missing = services.installPak(pakFolder + "/buqev.pak", joinPath(into, destinationName));
    EXPECT_EQ(missing.failure, "Could not install " + base + "/pak\uFFFDs/buqev.pak into " + base +
                                   "/lat\uFFFDn/id1: the folder does not exist.");
}
#endif

#ifdef __linux__
// /proc takes no file of anyone's, root's included.
TEST_F(PakInstall, AFolderTheSystemFillsItselfIsNamedAsSuch)
{
    const InstallResult result = services.installPak(native(sourcePath), "/proc/pak2.pak");
    EXPECT_TRUE(result.failure.starts_with("Could not install " + native(sourcePath) +
                                           " into /proc: the system makes no files in that folder: choose Quake's own "
                                           "id1 folder ("))
        << result.failure;
}
#endif

#ifdef __linux__
// A FAT file system, as on a memory card or a stick, through FUSE: it has no second names for a
// file and moves none without replacing, so another add-on's pak2.pak is kept by a copy.
class FatFolder : public PakInstall {
protected:
    void SetUp() override
    {
        PakInstall::SetUp();
        if (HasFatalFailure())
            return;
        const QString image = temp.path() + "/card.img";
        QFile card(image);
        ASSERT_TRUE(card.open(QIODevice::WriteOnly) && card.resize(16 << 20));
        card.close();
        if (QProcess::execute("mkfs.vfat", {image}) != 0)
            GTEST_SKIP() << "mkfs.vfat (dosfstools) cannot make a FAT file system here";
        if (QProcess::execute("fusefat", {"-o", "rw+", image, id1}) != 0)
            GTEST_SKIP() << "fusefat cannot mount a FAT file system here (it needs /dev/fuse)";
        mounted = true;
        // Some builds of fusefat give a file no name that another holds, which the kernel's FAT
        // and Windows do: there no pak2.pak can be replaced whole, and the install says so.
        const QString probe = id1 + "/probe";
        ASSERT_TRUE(writeAll(probe, "a") && writeAll(pak2, "b"));
        const bool replaces = ::rename(probe.toLocal8Bit().constData(), pak2.toLocal8Bit().constData()) == 0;
        const int renameError = errno;
        QFile::remove(probe);
        QFile::remove(pak2);
        if (!replaces)
            GTEST_SKIP() << "this fusefat replaces no file by a rename: " << std::strerror(renameError);
    }
    // FUSE 2's fusermount or FUSE 3's, whichever fusefat came with; root may also just unmount.
    void TearDown() override
    {
        if (mounted && QProcess::execute("fusermount", {"-u", id1}) != 0 &&
            QProcess::execute("fusermount3", {"-u", id1}) != 0)
            umount2(id1.toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted = false;
};

TEST_F(FatFolder, KeepsAnotherAddOnsPak2ByACopyWithItsTime)
{
    ASSERT_TRUE(writeAll(pak2, foreignPak));
    // FAT keeps times to two seconds; fusefat takes them by name only.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(946684800);
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, pak2.toLocal8Bit().constData(), times, 0), 0) << std::strerror(errno);

    const InstallResult result = install();

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_EQ(readAll(pak2), newPak);
    EXPECT_EQ(readAll(id1 + "/pak2.pak.bak"), foreignPak);
    EXPECT_EQ(QFileInfo(id1 + "/pak2.pak.bak").lastModified(), modified);
    const QStringList others = leftovers();
    EXPECT_EQ(others, QStringList{"pak2.pak.bak"});
}
#endif

// Left out on Windows: the copy is killed in a child made with fork, which Windows does not have.
#ifndef Q_OS_WIN
// Reads both a chunk at a time: the paks compared here are large.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    }
    return true;
}

// A large pak installed by a child process that is killed at moments spread over the copy.
class KilledInstall : public PakInstall {
protected:
    void SetUp() override
    {
        PakInstall::SetUp();
        if (HasFatalFailure())
            return;
#ifdef __linux__
        // In memory where the machine lets the test mount a tmpfs, else in the temporary folder:
        // every kill throws away up to a whole pak's worth of writes, which a disk would have to take.
        if (ownMountNamespace() == 0 &&
            mount("tmpfs", temp.path().toLocal8Bit().constData(), "tmpfs", 0, "size=1g") == 0) {
            mounted = true;
            ASSERT_TRUE(QDir().mkpath(paks) && QDir().mkpath(id1));
            ASSERT_TRUE(writeAll(earlierSourcePath, oldPak));
        }
#endif
        // Over a hundred of the copy's 1 MiB chunks, their bytes varying from chunk to chunk, so
        // that the kills fall at many different points of a copy and a misplaced chunk shows.
        std::string bulk(128 << 20, '\0');
        for (std::size_t i = 0; i < bulk.size(); ++i)
            bulk[i] = static_cast<char>(i % 251);
        const PakMember members[] = {{"maps/large.bsp", bulk}, {"gfx/qevx/crosshair.lmp", "x"}};
        ASSERT_TRUE(writeAll(sourcePath, buildPak(members)));
        ASSERT_TRUE(writeAll(oldCopy, oldPak));
    }
    void TearDown() override
    {
#ifdef __linux__
        if (mounted)
            umount2(temp.path().toLocal8Bit().constData(), MNT_DETACH);
#endif
    }
    using Seconds = std::chrono::duration<double>;

    // A copy in a child process, killed delay into it; says when the kill fell, for the messages.
    std::string killCopyAfter(Seconds delay, Seconds copyTime)
    {
        const pid_t child = fork();
        if (child == -1) {
            ADD_FAILURE() << "fork: " << std::strerror(errno);
            return {};
        }
        if (child == 0)
            _exit(install().installed ? 0 : 1);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        EXPECT_EQ(waitpid(child, nullptr, 0), child) << std::strerror(errno);
        return "killed " + std::to_string(delay.count() * 1000) + " ms into a copy of " +
               std::to_string(copyTime.count() * 1000) + " ms";
    }

    bool mounted = false;
    // Kept beside the new pak, for comparing a file with a file.
    const QString oldCopy = paks + "/old.pak";
};

TEST_F(KilledInstall, LeavesTheOldPak2OrTheWholeNewOne)
{
    ASSERT_TRUE(writeAll(pak2, oldPak));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(install().installed);
    const Seconds copyTime = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(sameBytes(pak2, sourcePath));

    constexpr int kills = 24;
    int beforeDone = 0;
    for (int k = 0; k < kills; ++k) {
        ASSERT_TRUE(writeAll(pak2, oldPak));
        // From the start to a little past the end of a copy, where the rename falls.
        const Seconds delay = copyTime * 1.1 * (k + 0.5) / kills;
        const std::string when = killCopyAfter(delay, copyTime);
        if (when.empty())
            return;
        const QStringList others = leftovers();
        // The one moment a kill leaves a file beside pak2.pak: the finished copy has been named
        // and not yet renamed over pak2.pak, two steps Linux has no single call for.
        const bool namedNotRenamed = others.size() == 1 && others[0].startsWith("pak2.pak.") &&
                                     sameBytes(id1 + "/" + others[0], sourcePath) && sameBytes(pak2, oldCopy);
        EXPECT_TRUE(others.isEmpty() || namedNotRenamed) << when << ": " << others.join(' ').toStdString();
        for (const QString& name : others)
            ASSERT_TRUE(QFile::remove(id1 + "/" + name));
        if (!sameBytes(pak2, sourcePath)) {
            ++beforeDone;
            EXPECT_TRUE(sameBytes(pak2, oldCopy))
                << when << ": pak2.pak is neither the old nor the new pak, " << QFileInfo(pak2).size() << " bytes";
        }
    }
    EXPECT_GT(beforeDone, 0) << "every kill came after the copy was done";
}

// Another add-on's large pak2.pak, kept once the new one is written: wherever the kill falls, the
// add-on's file is whole as pak2.pak or as pak2.pak.bak.
TEST_F(KilledInstall, LeavesAnotherAddOnsPak2WholeUnderOneOfItsNames)
{
    std::string bulk(64 << 20, '\0');
    for (std::size_t i = 0; i < bulk.size(); ++i)
        bulk[i] = static_cast<char>(i % 241);
    const PakMember members[] = {{"maps/other.bsp", bulk}};
    const QString foreignCopy = temp.path() + "/other.pak";
    ASSERT_TRUE(writeAll(foreignCopy, buildPak(members)));
    const QString kept = id1 + "/pak2.pak.bak";
    const auto reset = [&] {
        for (const QString& name : leftovers())
            ASSERT_TRUE(QFile::remove(id1 + "/" + name));
        ASSERT_TRUE(QFile::remove(pak2) && QFile::copy(foreignCopy, pak2));
    };

    ASSERT_TRUE(QFile::copy(foreignCopy, pak2));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(install().installed);
    const Seconds copyTime = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(sameBytes(pak2, sourcePath) && sameBytes(kept, foreignCopy));

    constexpr int kills = 24;
    int beforeKept = 0;
    for (int k = 0; k < kills; ++k) {
        reset();
        if (HasFatalFailure())
            return;
        const Seconds delay = copyTime * 1.1 * (k + 0.5) / kills;
        const std::string when = killCopyAfter(delay, copyTime);
        if (when.empty())
            return;
        const bool oldInPlace = sameBytes(pak2, foreignCopy);
        const bool newInPlace = sameBytes(pak2, sourcePath);
        EXPECT_TRUE(oldInPlace || newInPlace) << when << ": pak2.pak is neither the old nor the new pak";
        const bool keptWhole = sameBytes(kept, foreignCopy);
        if (newInPlace) {
            EXPECT_TRUE(keptWhole) << when << ": the new pak is in place and the old one is gone";
        } else if (QFileInfo::exists(kept)) {
            EXPECT_TRUE(keptWhole) << when << ": pak2.pak.bak holds part of a copy";
        }
        beforeKept += oldInPlace && !QFileInfo::exists(kept);
        // Besides a whole kept copy, at most the finished new one named and not yet renamed.
        for (const QString& name : leftovers()) {
            if (name != "pak2.pak.bak") {
                EXPECT_TRUE(name.startsWith("pak2.pak.") && sameBytes(id1 + "/" + name, sourcePath))
                    << when << ": " << name.toStdString();
            }
        }
    }
    EXPECT_GT(beforeKept, 0) << "every kill came after the old pak2.pak was kept";
}
#endif

#ifndef Q_OS_WIN
// Ten installs at once into one folder, as a LAN party's script or a launcher started twice makes
// them, each of another of the eighteen paks, twenty times over: each ends installed, pak2.pak is
// whole and one of the eighteen, another add-on's pak2.pak is kept once with its time, and no pak
// of the add-on's is ever kept.
class InstallsAtOnce : public PakInstall, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PakInstall::SetUp();
        ASSERT_EQ(writeSamplePaks(paks.toStdString()), "");
        for (const PakRow& row : pakTable)
            ourPaks.push_back(readAll(paks + QString::fromUtf8(row.file)));
    }

    // Starts every child at the same moment: each waits until the write end of start closes.
    void installAtOnce(int count)
    {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1) << std::strerror(errno);
            if (child == 0) {
                ::close(start[1]);
                char ignored;
                (void)!::read(start[0], &ignored, 1);
                const std::string source = native(paks) + std::string(pakTable[i % 18].file);
                const InstallResult result = services.installPak(source, joinPath(native(id1), destinationName));
                if (!result.installed)
                    std::fprintf(stderr, "%s\n", result.failure.c_str());
                _exit(result.installed ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an install failed";
        }
    }

    bool isOurs(const std::string& bytes) const
    {
        return std::find(ourPaks.begin(), ourPaks.end(), bytes) != ourPaks.end();
    }

    std::vector<std::string> ourPaks;
};

TEST_P(InstallsAtOnce, KeepOnlyAnotherAddOnsPak2AndOnlyOnce)
{
    const bool anotherAddOnsFirst = GetParam();
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(946684800);
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        ASSERT_TRUE(QDir(id1).removeRecursively() && QDir().mkpath(id1));
        if (anotherAddOnsFirst) {
            ASSERT_TRUE(writeAll(pak2, foreignPak) && setModified(pak2, modified));
        }

        installAtOnce(10);

        EXPECT_TRUE(isOurs(readAll(pak2))) << "round " << round << ": pak2.pak is none of the eighteen, whole";
        int keptCopies = 0;
        for (const QString& name : leftovers()) {
            const std::string bytes = readAll(id1 + "/" + name);
            EXPECT_TRUE(name.startsWith("pak2.pak.bak")) << "round " << round << ": left behind: " << name.toStdString();
            EXPECT_FALSE(isOurs(bytes)) << "round " << round << ": one of the add-on's paks kept as " << name.toStdString();
            if (bytes == foreignPak) {
                ++keptCopies;
                EXPECT_EQ(QFileInfo(id1 + "/" + name).lastModified(), modified) << "round " << round;
            }
        }
        EXPECT_EQ(keptCopies, anotherAddOnsFirst ? 1 : 0) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(PakInstall, InstallsAtOnce, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OverAnotherAddOnsPak2" : "IntoAnEmptyFolder";
                         });
#endif

TEST(DesktopServices, CurrentDirectoryIsTheProcesssOwn)
{
    QTemporaryDir temp;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    DesktopServices services;
    const std::string current = services.currentDirectory();
    QDir::setCurrent(before);
    EXPECT_EQ(current, native(QDir(temp.path()).canonicalPath()));
}

TEST(DesktopServices, WaitHandlesAnEventThatArrives)
{
    DesktopServices services;
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    // Far longer than the event takes to come: the wait ends with the event, not its limit.
    const double start = services.elapsedSeconds();
    while (!handled && services.elapsedSeconds() - start < 60)
        services.waitForEvents(60);
    EXPECT_TRUE(handled);
}

// A wait that returned before its limit with nothing to handle would turn the install's pause into
// a loop that keeps a core busy for two seconds.
TEST(DesktopServices, WaitWithNoEventLastsItsLimit)
{
    DesktopServices services;
    QCoreApplication::processEvents();
    const double start = services.elapsedSeconds();
    services.waitForEvents(0.05);
    EXPECT_GE(services.elapsedSeconds() - start, 0.049);
}

TEST(DesktopServices, WaitOnAThreadWithoutEventLoopStillReturns)
{
    bool returned = false;
    std::thread([&] {
        DesktopServices services;
        services.waitForEvents(0.01);
        returned = true;
    }).join();
    EXPECT_TRUE(returned);
}

// The real pause: two seconds during which timers and other events keep being handled.
TEST_F(PakInstall, RealRunStaysResponsiveThroughThePauseAndInstalls)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(paks));
    PumpingPage page;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);

    const double start = services.elapsedSeconds();
    const InstallResult result =
        installRun({"Blue Crosshair", "Upper Quadrant", "QEV, crosshair only"}, native(id1), page, services);
    const double took = services.elapsedSeconds() - start;
    QDir::setCurrent(before);

    EXPECT_TRUE(result.installed) << result.failure;
    EXPECT_TRUE(page.completed);
    EXPECT_EQ(readAll(pak2), newPak);
    EXPECT_GE(took, 2.0);
    EXPECT_GE(ticks, 2) << "timer events keep being handled during the pause";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
