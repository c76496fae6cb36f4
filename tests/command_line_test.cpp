// The program started from a script with no display at all: --help, --version, an install without
// a window, and a wrong command line, each with its exit status.
#include "command_line.h"
#include "console.h"
#include "file_names.h"
#include "pak_format.h"
#include "sample_paks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The program started as a script starts it, with bash, /dev/full and folder names that are not
// UTF-8: on Linux. On Windows the setup's test starts it from cmd.
#ifndef _WIN32
using qevx::buildPak;
using qevx::PakMember;
using qevx::writeSamplePaks;

// How one run ended. The code stays -1 unless the program exits by itself, so a crash or a timeout
// cannot pass for one of the expected statuses.
struct Ended {
    int code = -1;
    QString out;
    QString err;
};

// A file that cannot be read gives a marker text, so that a missing file is told apart from an
// empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces what the file held; a short write counts as failure too.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Another add-on's pak, which only the player may have.
QByteArray foreignPak()
{
    // Built anew at each call. Tests write one result to disk and compare it with a later one, so
    // buildPak must give the same bytes for the same members.
    const PakMember members[] = {{"maps/other.bsp", "another add-on's map"}};
    return QByteArray::fromStdString(buildPak(members));
}

class CommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running on a half-made tree.
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(paks) && QDir().mkpath(id1) && QDir().mkpath(empty));
        // Returns an empty string on success. The path is handed over as UTF-16, so it does not
        // depend on the narrow encoding of the system.
        ASSERT_EQ(writeSamplePaks(std::filesystem::path(paks.toStdU16String())), "");
    }

    // Started in folder (the paks' by default) as from a script over ssh: no display, no session
    // type, no Qt platform.
    Ended run(const QStringList& arguments, const QString& folder = {},
              const QString& program = QStringLiteral(QEVX_PROGRAM)) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        for (const auto& [name, value] : extraVariables)
            environment.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.isEmpty() ? paks : folder);
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        process.start(program, arguments);
        Ended ended;
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            ended.err = QStringLiteral("<still running>");
            return ended;
        }
        if (process.exitStatus() == QProcess::NormalExit)
            ended.code = process.exitCode();
        ended.out = QString::fromUtf8(process.readAllStandardOutput());
        ended.err = QString::fromUtf8(process.readAllStandardError());
        return ended;
    }

    // A command as a script types it, with bash's $'...' for bytes that are not UTF-8, which no
    // QString can hand to a program.
    Ended runLine(const QString& line) const
    {
        return run({"-c", "exec " + QStringLiteral(QEVX_PROGRAM) + " " + line}, {}, QStringLiteral("/bin/bash"));
    }

    // A complete command line for installing into id1. It names no --from, so the paks are looked
    // for in the folder the program is started in; tests append further options to it.
    QStringList install(const char* colour, const char* quadrant, const char* edition) const
    {
        return {"--colour", colour, "--quadrant", quadrant, "--edition", edition, "--into", id1};
    }

    // id1's files and their bytes: any change shows.
    std::map<QString, QByteArray> id1Contents() const
    {
        std::map<QString, QByteArray> contents;
        // Hidden entries are included so that a leftover whose name starts with a dot shows as
        // well. A subfolder appears under its name with the "<unreadable>" marker as its contents.
        for (const QString& name : QDir(id1).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            contents[name] = bytesOf(id1 + "/" + name);
        return contents;
    }

    QByteArray samplePak(const QString& name) const { return bytesOf(paks + "/" + name); }

    QTemporaryDir root;
    const QString paks = root.path() + "/paks";
    const QString id1 = root.path() + "/quake/id1";
    const QString empty = root.path() + "/empty";
    std::map<QString, QString> extraVariables;
    // Where standard output goes instead of a pipe, when set.
    QString outputFile;
};

TEST_F(CommandLine, VersionAndHelpEndWithZeroWithoutADisplay)
{
    for (const char* option : {"--version", "-v"}) {
        const Ended ended = run({option});
        EXPECT_EQ(ended.code, 0) << option;
        EXPECT_EQ(ended.out, QStringLiteral("QEVX " QEVX_VERSION "\n")) << option;
        EXPECT_EQ(ended.err, "") << option;
    }
    for (const char* option : {"--help", "-h"}) {
        const Ended ended = run({option});
        EXPECT_EQ(ended.code, 0) << option;
        EXPECT_EQ(ended.err, "") << option;
        for (const char* named : {"--colour", "--color", "--quadrant", "--edition", "--into", "--from", "--help",
                                  "--version", "red|blue|green", "upper|middle|lower", "qev|qevx", "pak2.pak.bak", "~/",
                                  "Exit status"})
            EXPECT_TRUE(ended.out.contains(QLatin1String(named))) << option << " names " << named;
    }
}

// As GNU's tools do: a help or a version that a full disk swallowed is no success.
TEST_F(CommandLine, VersionAndHelpEndWithAnErrorWhereTheirOutputIsLost)
{
    outputFile = QStringLiteral("/dev/full");
    for (const char* option : {"--version", "--help"}) {
        const Ended ended = run({option});
        EXPECT_EQ(ended.code, 1) << option;
        EXPECT_EQ(ended.err, QStringLiteral("QEVX: could not write the %1: No space left on device.\n")
                                 .arg(QLatin1String(option + 2)))
            << option;
    }
}

// Named as the add-on names its paks: colour letter, quadrant letter, edition; the line names each
// choice as the main window's button says it.
TEST_F(CommandLine, AnInstallOfEveryChoiceWritesItsPakAndSaysSoInOneLine)
{
    const std::map<QString, QString> captions = {
        {"red", "Red"},     {"blue", "Blue"},     {"green", "Green"},
        {"upper", "Upper"}, {"middle", "Middle"}, {"lower", "Lower"},
        {"qev", "QEV (crosshair only)"},          {"qevx", "QEVX (crosshair and player marking)"}};
    for (const char* colour : {"red", "blue", "green"}) {
        for (const char* quadrant : {"upper", "middle", "lower"}) {
            for (const char* edition : {"qev", "qevx"}) {
                const QString pak = QStringLiteral("%1%2%3.pak").arg(colour[0]).arg(quadrant[0]).arg(edition);
                const Ended ended = run(install(colour, quadrant, edition));
                EXPECT_EQ(ended.code, 0) << ended.err.toStdString();
                EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak(pak)) << pak.toStdString();
                EXPECT_EQ(ended.out, QStringLiteral("Installed %1/%2 (%3, %4, %5) into %6 as pak2.pak.\n")
                                         .arg(paks, pak, captions.at(colour), captions.at(quadrant),
                                              captions.at(edition), id1));
                EXPECT_EQ(ended.err, "");
            }
        }
    }
    EXPECT_EQ(QDir(id1).entryList(QDir::Files | QDir::Hidden), QStringList{"pak2.pak"})
        << "the add-on's own pak2.pak is replaced, never kept";
}

TEST_F(CommandLine, ValuesInAnyLetterCaseWithAnEqualsSignAndColourSpelledEitherWay)
{
    for (const char* colour : {"--colour=GREEN", "--color=Green"}) {
        ASSERT_TRUE(QFile::remove(id1 + "/pak2.pak") || !QFile::exists(id1 + "/pak2.pak"));
        const Ended ended = run({colour, "--quadrant=Middle", "--edition", "QevX", "--into=" + id1});
        EXPECT_EQ(ended.code, 0) << colour << ": " << ended.err.toStdString();
        EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak("gmqevx.pak")) << colour;
        EXPECT_TRUE(ended.out.contains("(Green, Middle, QEVX (crosshair and player marking))"))
            << ended.out.toStdString();
    }
}

// The shell leaves a ~ after = as it is: the command line takes ~/ for the home folder itself.
TEST_F(CommandLine, ALeadingTildeTheShellLeftIsTheHomeFolder)
{
    extraVariables[QStringLiteral("HOME")] = root.path();
    const Ended ended =
        run({"--colour=red", "--quadrant=upper", "--edition=qev", "--into=~/quake/id1", "--from=~/paks"}, empty);
    EXPECT_EQ(ended.code, 0) << ended.err.toStdString();
    EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak("ruqev.pak"));
    EXPECT_EQ(ended.out,
              QStringLiteral("Installed %1/ruqev.pak (Red, Upper, QEV (crosshair only)) into %2 as pak2.pak.\n")
                  .arg(paks, id1));
}

TEST_F(CommandLine, PaksComeFromTheCurrentFolderUnlessFromNamesAnother)
{
    QStringList withFrom = install("blue", "lower", "qev");
    withFrom << "--from" << paks;
    // Started in the empty folder, so the pak can be found only through --from.
    const Ended fromPaks = run(withFrom, empty);
    EXPECT_EQ(fromPaks.code, 0) << fromPaks.err.toStdString();
    EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak("blqev.pak"));

    // The same starting folder without --from: the install must fail although the paks exist
    // elsewhere.
    const Ended fromHere = run(install("red", "upper", "qev"), empty);
    EXPECT_EQ(fromHere.code, 1);
    // The message goes on in brackets after the reason; that part is cut off and not compared.
    EXPECT_EQ(fromHere.err.left(fromHere.err.indexOf(" (")),
              "QEVX: Could not install " + empty + "/ruqev.pak into " + id1 +
                  ": the pak file is not in the folder QEVX was started in");
    // Still the pak of the first install: the failed one has not touched it.
    EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak("blqev.pak"));
}

// The program where a package puts it and its paks where the package puts them: started in any
// other folder it takes those and says so; started where the pak is, it takes that one.
TEST_F(CommandLine, WithoutFromAndAwayFromThePaksItTakesThoseThatCameWithIt)
{
    const QString bin = root.path() + "/usr/bin";
    const QString packaged = QDir::cleanPath(bin + "/" QEVX_PAKS_FROM_PROGRAM);
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(packaged));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QEVX_PROGRAM), bin + "/QEVX"));
    ASSERT_EQ(writeSamplePaks(std::filesystem::path(packaged.toStdU16String())), "");

    const Ended away = run(install("green", "upper", "qevx"), empty, bin + "/QEVX");
    EXPECT_EQ(away.code, 0) << away.err.toStdString();
    EXPECT_EQ(bytesOf(id1 + "/pak2.pak"), samplePak("guqevx.pak"));
    EXPECT_EQ(away.out, "Installed " + packaged + "/guqevx.pak (Green, Upper, QEVX (crosshair and player marking))"
                        " into " + id1 + " as pak2.pak, from the paks that came with QEVX, as the current folder has"
                        " no guqevx.pak.\n");

    const Ended here = run(install("red", "lower", "qev"), paks, bin + "/QEVX");
    EXPECT_EQ(here.code, 0) << here.err.toStdString();
    EXPECT_EQ(here.out, "Installed " + paks + "/rlqev.pak (Red, Lower, QEV (crosshair only)) into " + id1 +
                            " as pak2.pak.\n");
    EXPECT_EQ(id1Contents(), (std::map<QString, QByteArray>{{"pak2.pak", samplePak("rlqev.pak")}}));

    // A folder of its own paks that holds only the chosen one still knows the earlier pak2.pak for
    // the add-on's own, by those that came with it; and a pak named in capitals is found.
    const QString only = root.path() + "/only";
    ASSERT_TRUE(QDir().mkpath(only) && QFile::copy(paks + "/blqev.pak", only + "/BLQEV.PAK"));
    const Ended fromOnly = run(install("blue", "lower", "qev"), only, bin + "/QEVX");
    EXPECT_EQ(fromOnly.code, 0) << fromOnly.err.toStdString();
    EXPECT_EQ(fromOnly.out, "Installed " + only + "/BLQEV.PAK (Blue, Lower, QEV (crosshair only)) into " + id1 +
                                " as pak2.pak.\n");
    EXPECT_EQ(id1Contents(), (std::map<QString, QByteArray>{{"pak2.pak", samplePak("blqev.pak")}}));
}

// A pak2.pak that is a link, to another add-on's pak kept elsewhere: the link gives way to the
// new pak2.pak, and the line says where it pointed, as that file is not kept beside it.
TEST_F(CommandLine, AReplacedLinkIsNamedWithItsTarget)
{
    const QString target = root.path() + "/other-addon.pak";
    ASSERT_TRUE(writeAll(target, foreignPak()) && QFile::link(target, id1 + "/pak2.pak"));

    const Ended ended = run(install("red", "middle", "qevx"));

    EXPECT_EQ(ended.code, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "Installed " + paks + "/rmqevx.pak (Red, Middle, QEVX (crosshair and player marking)) into " +
                             id1 + " as pak2.pak, replacing the link pak2.pak that pointed to " + target +
                             ", which is left as it was.\n");
    EXPECT_EQ(bytesOf(target), foreignPak());
    EXPECT_FALSE(QFileInfo(id1 + "/pak2.pak").isSymLink());
}

TEST_F(CommandLine, AnotherAddOnsPak2IsKeptOnceAndTheLineSaysWhere)
{
    ASSERT_TRUE(writeAll(id1 + "/pak2.pak", foreignPak()));

    const Ended first = run(install("blue", "upper", "qev"));
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.endsWith(" as pak2.pak, and kept the pak2.pak that was there, another add-on's, as "
                                   "pak2.pak.bak.\n"))
        << first.out.toStdString();
    // Now the pak2.pak in place is the add-on's own, from the first install, so it is replaced
    // without a backup and the foreign pak in pak2.pak.bak is not overwritten.
    const Ended second = run(install("green", "lower", "qevx"));
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("kept")) << second.out.toStdString();
    // Compares the whole folder, so a further backup or a leftover file would fail as well.
    EXPECT_EQ(id1Contents(), (std::map<QString, QByteArray>{{"pak2.pak", samplePak("glqevx.pak")},
                                                            {"pak2.pak.bak", foreignPak()}}));
}

// Each fault as the player meets it; the reason is the finish page's, and id1 stays as it was.
struct InstallFailure {
    const char* name;
    // Arguments added to the choice of pak. ID1 and EMPTY stand for the folders' paths, which are
    // not known until the fixture exists.
    QStringList extra;
    // Text that must occur in the error line; the paths around it differ from run to run.
    const char* cause;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const InstallFailure& failure, std::ostream* out) { *out << failure.name; }

// WithParamInterface adds the parameter without a second testing::Test base, since CommandLine
// already has one.
class InstallFails : public CommandLine, public testing::WithParamInterface<InstallFailure> {};

TEST_P(InstallFails, EndsWithOneAndTheReasonChangingNothing)
{
    ASSERT_TRUE(writeAll(id1 + "/pak2.pak", foreignPak()));
    ASSERT_TRUE(QDir(empty).mkdir("broken") && writeAll(empty + "/broken/ruqev.pak", "PACK cut"));
    const std::map<QString, QByteArray> before = id1Contents();
    QStringList arguments = {"--colour", "red", "--quadrant", "upper", "--edition", "qev"};
    for (const QString& argument : GetParam().extra)
        arguments << QString(argument).replace("ID1", id1).replace("EMPTY", empty);

    const Ended ended = run(arguments);

    EXPECT_EQ(ended.code, 1);
    EXPECT_EQ(ended.out, "");
    EXPECT_TRUE(ended.err.startsWith("QEVX: Could not install ")) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(QString::fromUtf8(GetParam().cause).replace("EMPTY", empty).replace("ID1", id1)))
        << ended.err.toStdString();
    EXPECT_EQ(ended.err.count('\n'), 1) << ended.err.toStdString();
    EXPECT_EQ(id1Contents(), before);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, InstallFails,
    testing::Values(
        InstallFailure{"MissingFolder", {"--into", "ID1/missing"}, "/missing: the folder does not exist."},
        InstallFailure{"MissingPaks", {"--into", "ID1", "--from", "EMPTY"}, ": the pak file is not in that folder ("},
        InstallFailure{"MissingPakFolder", {"--into", "ID1", "--from", "EMPTY/missing"},
                       "Could not install EMPTY/missing/ruqev.pak into ID1: the folder of the paks, EMPTY/missing, does not exist."},
        InstallFailure{"PaksFromAFile", {"--into", "ID1", "--from", "EMPTY/broken/ruqev.pak"},
                       ": EMPTY/broken/ruqev.pak is a file, not a folder."},
        InstallFailure{"DamagedPak", {"--into", "ID1", "--from", "EMPTY/broken"}, "the pak file is cut short."},
        InstallFailure{"IntoAFile", {"--into", "ID1/pak2.pak"}, "pak2.pak is a file, not a folder."}),
    [](const testing::TestParamInfo<InstallFailure>& info) { return info.param.name; });

// A wrong command line: the message names what is wrong and points to --help; nothing is written.
struct WrongLine {
    const char* name;
    QStringList arguments;
    // The option or value that the message has to quote, so that the player can see which part to
    // correct.
    const char* named;
};

void PrintTo(const WrongLine& wrong, std::ostream* out) { *out << wrong.name; }

class WrongCommandLine : public CommandLine, public testing::WithParamInterface<WrongLine> {};

TEST_P(WrongCommandLine, EndsWithTwoNamingWhatIsWrong)
{
    QStringList arguments;
    for (const QString& argument : GetParam().arguments)
        arguments << QString(argument).replace("ID1", id1);

    const Ended ended = run(arguments);

    // Status 2 sets a wrong command line apart from an install that was tried and failed, which
    // ends with 1.
    EXPECT_EQ(ended.code, 2) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "");
    EXPECT_TRUE(ended.err.startsWith("QEVX: ")) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(QLatin1String(GetParam().named))) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.endsWith(" See QEVX --help.\n")) << ended.err.toStdString();
    EXPECT_EQ(ended.err.count('\n'), 1) << ended.err.toStdString();
    // SetUp leaves id1 empty, so any file at all would mean that an install had begun.
    EXPECT_TRUE(id1Contents().empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, WrongCommandLine,
    testing::Values(
        WrongLine{"UnknownOption", {"--bogus", "red"}, "Unknown option '--bogus'."},
        WrongLine{"UnknownOptionWithAValue", {"--bogus=red"}, "Unknown option '--bogus'."},
        WrongLine{"UnknownOneDashWord", {"-bogus"}, "Unknown option '-bogus'."},
        WrongLine{"OneDashOfAnInstallOption",
                  {"-colour", "red", "--quadrant", "upper", "--edition", "qev", "--into", "ID1"},
                  "'-colour' has one dash; the option is '--colour'."},
        WrongLine{"OneDashAlone", {"-help"}, "'-help' has one dash; the option is '--help'."},
        WrongLine{"QtsFlagWithAnInstall",
                  {"--colour", "red", "--quadrant", "upper", "--edition", "qev", "--into", "ID1", "-reverse"},
                  "'-reverse' is one of Qt's options"},
        WrongLine{"QtsOptionWithAnInstall",
                  {"-platform", "offscreen", "--colour", "red", "--quadrant", "upper", "--edition", "qev", "--into", "ID1"},
                  "'-platform' is one of Qt's options"},
        WrongLine{"AnOptionTakenForAValue", {"--colour", "--quadrant", "upper", "--edition", "qev", "--into", "ID1"},
                  "Missing value after '--colour': '--quadrant' is an option, not a value."},
        WrongLine{"AValueForHelp", {"--help=all"}, "'--help' takes no value."},
        WrongLine{"UnknownColour", {"--colour", "purple", "--quadrant", "upper", "--edition", "qev", "--into", "ID1"},
                  "--colour purple: the colour is one of red|blue|green."},
        WrongLine{"UnknownQuadrant", {"--colour", "red", "--quadrant", "top", "--edition", "qev", "--into", "ID1"},
                  "--quadrant top"},
        WrongLine{"UnknownEdition", {"--colour", "red", "--quadrant", "upper", "--edition", "qevz", "--into", "ID1"},
                  "--edition qevz"},
        WrongLine{"MissingInto", {"--colour", "red", "--quadrant", "upper", "--edition", "qev"}, "--into is missing"},
        WrongLine{"MissingColour", {"--quadrant", "upper", "--edition", "qev", "--into", "ID1"}, "--colour is missing"},
        WrongLine{"OnlyFrom", {"--from", "ID1"}, "--colour is missing"},
        WrongLine{"NoValue", {"--colour", "red", "--quadrant", "upper", "--edition", "qev", "--into"},
                  "Missing value after '--into'."},
        WrongLine{"EmptyValue", {"--colour", "red", "--quadrant", "upper", "--edition", "qev", "--into="},
                  "--into has an empty value"},
        WrongLine{"GivenTwice", {"--colour", "red", "--colour", "blue", "--quadrant", "upper", "--edition", "qev",
                                 "--into", "ID1"}, "--colour is given more than once"},
        WrongLine{"GivenTwiceSpelledTwoWays", {"--colour", "red", "--color", "blue", "--quadrant", "upper", "--edition",
                                               "qev", "--into", "ID1"}, "--colour is given more than once"},
        WrongLine{"AnArgumentOfNoOption", {"id1"}, "'id1'"}),
    [](const testing::TestParamInfo<WrongLine>& info) { return info.param.name; });

// Qt's own options, here a platform that does not exist, still reach Qt and the wizard: the
// program ends as a start without a display ends, not as a wrong command line.
TEST_F(CommandLine, QtsOwnOptionsStillStartTheWizard)
{
    extraVariables[QStringLiteral("DISPLAY")] = QStringLiteral(":65001");
    for (const QStringList& arguments : {QStringList{"-platform", "qevx-test-no-such-platform"},
                                         QStringList{"--platform", "qevx-test-no-such-platform"},
                                         QStringList{"-style=fusion", "-platform", "qevx-test-no-such-platform", "-reverse"}}) {
        const Ended ended = run(arguments);
        EXPECT_EQ(ended.code, 1) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains("qevx-test-no-such-platform")) << "Qt's own reason";
        EXPECT_TRUE(ended.err.contains("QEVX: no display to show the windows on")) << ended.err.toStdString();
    }
}

// A folder named in bytes that are not UTF-8, as copied from an old archive or a FAT card: the
// command line looks for those bytes, and its messages show such a byte as the replacement
// character.
TEST_F(CommandLine, FolderNamesThatAreNotUtf8)
{
    const QString line = QStringLiteral("--colour red --quadrant upper --edition qev --into %1 --from %2/$'lat\\xe9n'")
                             .arg(id1, empty);
    const QString shown = empty + QStringLiteral("/lat\uFFFDn");
    const Ended missing = runLine(line);
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "QEVX: Could not install " + shown + "/ruqev.pak into " + id1 + ": the folder of the paks, " +
                               shown + ", does not exist.\n");

    const std::filesystem::path folder = std::filesystem::path(empty.toStdString()) / "lat\xe9n";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::filesystem::copy_file(std::filesystem::path(paks.toStdString()) / "ruqev.pak", folder / "ruqev.pak");
    const std::filesystem::path quake = std::filesystem::path(empty.toStdString()) / "qu\xe4ke";
    ASSERT_TRUE(std::filesystem::create_directory(quake));
    const Ended there = runLine(QStringLiteral("--colour red --quadrant upper --edition qev --into %1/$'qu\\xe4ke' --from "
                                               "%1/$'lat\\xe9n'")
                                    .arg(empty));
    EXPECT_EQ(there.code, 0) << there.err.toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(quake / "pak2.pak"));
    EXPECT_EQ(there.out, "Installed " + shown + "/ruqev.pak (Red, Upper, QEV (crosshair only)) into " + empty +
                             QStringLiteral("/qu\uFFFDke as pak2.pak.\n"));
}

// The words of argv as the program reads them, in this process: a folder's bytes reach the
// install as they were typed, through the parser and a ~/ that stands for a home folder whose
// name is not UTF-8 either.
TEST(CommandLineWords, KeepTheBytesOfFolderNames)
{
    const std::string into = "/mnt/lat\xe9n/id1";
    std::vector<std::string> words = {"QEVX",   "--colour", "red", "--quadrant", "upper", "--edition",
                                      "qev",    "--into",   into,  "--from=~/\xff\xfe"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());

    const qevx::CommandLine line = qevx::readCommandLine(
        qevx::programArguments(static_cast<int>(argv.size()), argv.data()), qevx::textOfPath("/home/j\xf6rg"));

    ASSERT_EQ(line.action, qevx::CommandLine::Action::Install) << line.wrong.toStdString();
    EXPECT_EQ(qevx::pathOfText(line.into), into);
    EXPECT_EQ(qevx::pathOfText(line.from), "/home/j\xf6rg/\xff\xfe");
}
#endif

// What the words ask for, in short: "help", "wrong: WHY" or "into FOLDER from FOLDER".
QString readAs(const QStringList& words)
{
    const qevx::CommandLine line = qevx::readCommandLine(QStringList{"QEVX"} + words, {});
    switch (line.action) {
    case qevx::CommandLine::Action::Help:
        return "help";
    case qevx::CommandLine::Action::Wrong:
        return "wrong: " + line.wrong;
    case qevx::CommandLine::Action::Install:
        return "into " + line.into + " from " + line.from;
    default:
        return "something else";
    }
}

// As a Windows console hands them over: /? for the help, as Windows' own programs take it, and a
// folder typed in quotes with a backslash before the closing one, as Explorer's "Copy as path" and
// the console's completion give it, which arrives with the quote the backslash escaped. Elsewhere
// /? is no option, and a quote, which a name may hold, stays.
TEST(CommandLineWords, WindowsHelpAndAFolderWithTheQuoteItsBackslashEscaped)
{
    const QStringList choices = {"--colour", "red", "--quadrant", "upper", "--edition", "qev"};
    struct Typed {
        QStringList words;
        QString onWindows;
        QString elsewhere;
    };
    const Typed typed[] = {
        {{"/?"}, "help", "wrong: Unexpected argument '/?'."},
        {choices + QStringList{"--into", R"(C:\Program Files\Quake\id1")"}, R"(into C:\Program Files\Quake\id1 from )",
         R"(into C:\Program Files\Quake\id1" from )"},
        {choices + QStringList{R"(--into=C:\Quake\id1")", "--from", R"(D:\QEV paks")"},
         R"(into C:\Quake\id1 from D:\QEV paks)", R"(into C:\Quake\id1" from D:\QEV paks")"},
        {choices + QStringList{"--into", R"(")"}, "wrong: --into has an empty value.", R"(into " from )"},
    };
    for (const Typed& each : typed) {
#ifdef _WIN32
        EXPECT_EQ(readAs(each.words), each.onWindows) << each.words.join(' ').toStdString();
#else
        EXPECT_EQ(readAs(each.words), each.elsewhere) << each.words.join(' ').toStdString();
#endif
    }
}

} // namespace
