#include "command_line.h"

#include "build_info.h"
#include "choices.h"
#include "console.h"
#include "desktop_platform.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string_view>

namespace qevx {

namespace {

// The command line's words for the main window's option buttons: an install from the command
// line writes the choice texts into the summary lines that the buttons' clicks write.
struct ChoiceWord {
    std::string_view option;
    std::string_view word;
    std::string_view button;
};

constexpr ChoiceWord choiceWords[] = {
    {"colour", "red", "Option1"},     {"colour", "blue", "Option2"},     {"colour", "green", "Option3"},
    {"quadrant", "upper", "Option4"}, {"quadrant", "middle", "Option5"}, {"quadrant", "lower", "Option6"},
    {"edition", "qev", "Option7"},    {"edition", "qevx", "Option8"},
};

constexpr std::string_view choiceOptions[] = {"colour", "quadrant", "edition"};

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "red|blue|green"
QString wordsOf(std::string_view option)
{
    QStringList words;
    for (const ChoiceWord& choice : choiceWords) {
        if (choice.option == option)
            words.append(fromView(choice.word));
    }
    return words.join(QLatin1Char('|'));
}

const Choice* choiceOfButton(std::string_view button)
{
    const auto found = std::find_if(std::begin(choices), std::end(choices),
                                    [&](const Choice& choice) { return choice.option == button; });
    return found == std::end(choices) ? nullptr : &*found;
}

// The choice the word names for option, in any letter case.
const Choice* choiceOf(std::string_view option, const QString& word)
{
    for (const ChoiceWord& choice : choiceWords) {
        if (choice.option == option && word.compare(fromView(choice.word), Qt::CaseInsensitive) == 0)
            return choiceOfButton(choice.button);
    }
    return nullptr;
}

std::string& lineOf(SummaryLines& lines, SummaryLine line)
{
    switch (line) {
    case SummaryLine::Colour:
        return lines.colour;
    case SummaryLine::Quadrant:
        return lines.quadrant;
    case SummaryLine::Version:
        return lines.version;
    }
    return lines.version;
}

// Qt's own options, which the wizard hands on to Qt (QCoreApplication's, QGuiApplication's,
// QApplication's and the X11 platform's): known here only so that they are not taken for mistakes.
const char* const qtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                          "qwindowicon", "icon", "session", "style", "stylesheet",
                                          "qmljsdebugger", "display", "name", "visual"};
const char* const qtFlags[] = {"reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb"};

QString programName() { return QString::fromUtf8(build::programName); }

QString usage()
{
    const QString name = programName();
    QString text = QStringLiteral(
                       "Usage: %1\n"
                       "       %1 --colour COLOUR --quadrant QUADRANT --edition EDITION --into ID1-FOLDER"
                       " [--from PAK-FOLDER]\n"
                       "       %1 --help | --version\n"
                       "\n"
                       "Installs a QEV/X crosshair pak into Quake's id1 folder as pak2.pak. Without options it opens\n"
                       "the installer's window, which also takes Qt's own options such as -platform NAME. With\n"
                       "--colour, --quadrant, --edition and --into it installs the pak they choose, without a window.\n"
                       "\n"
                       "Options:\n")
                       .arg(name);
    const QString rows[][2] = {
        {QStringLiteral("--colour %1").arg(wordsOf("colour")), QStringLiteral("the crosshair's colour")},
        {QStringLiteral("--quadrant %1").arg(wordsOf("quadrant")), QStringLiteral("where on the screen it is drawn")},
        {QStringLiteral("--edition %1").arg(wordsOf("edition")),
         QStringLiteral("qev draws only the crosshair, qevx also marks the other players")},
        {QStringLiteral("--into ID1-FOLDER"), QStringLiteral("Quake's id1 folder, where pak2.pak goes")},
        {QStringLiteral("--from PAK-FOLDER"),
         QStringLiteral("the folder of the eighteen paks (without it, the current folder)")},
        {QStringLiteral("-h, --help"), QStringLiteral("shows this help")},
        {QStringLiteral("-v, --version"), QStringLiteral("shows the version")},
    };
    for (const auto& [option, meaning] : rows)
        text += QStringLiteral("  %1  %2\n").arg(option, -30).arg(meaning);
    text += QStringLiteral(
        "\n"
        "Values may be given in any letter case, and --option=value works too. A pak2.pak in the id1\n"
        "folder that is none of the eighteen paks, another add-on's, is kept beside the new one as\n"
        "pak2.pak.bak (pak2.pak.bak2, ... where that name is taken); rename it to pak2.pak to put it back.\n"
        "\n"
        "Exit status: 0 installed; 1 the install failed, nothing changed, the reason on standard error;\n"
        "2 the command line is wrong.");
    return text;
}

CommandLine wrong(const QString& what) { return {CommandLine::Action::Wrong, {}, {}, {}, what}; }

} // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are words after a single dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption into(QStringLiteral("into"), {}, QStringLiteral("ID1-FOLDER"));
    const QCommandLineOption from(QStringLiteral("from"), {}, QStringLiteral("PAK-FOLDER"));
    parser.addOptions({help, version, into, from});
    for (std::string_view option : choiceOptions)
        parser.addOption(QCommandLineOption(fromView(option), {}, fromView(option).toUpper()));
    for (const char* option : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), {}, QStringLiteral("VALUE")));
    for (const char* option : qtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option)));

    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return wrong(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()));
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, {}, {}, {}};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}, {}, {}, {}};

    const QStringList installOptions = {QStringLiteral("colour"), QStringLiteral("quadrant"),
                                        QStringLiteral("edition"), QStringLiteral("into"), QStringLiteral("from")};
    if (std::none_of(installOptions.begin(), installOptions.end(), [&](const QString& o) { return parser.isSet(o); }))
        return {};

    CommandLine install{CommandLine::Action::Install, {}, {}, {}, {}};
    for (const QString& option : installOptions) {
        const QStringList values = parser.values(option);
        if (values.size() > 1)
            return wrong(QStringLiteral("--%1 is given more than once.").arg(option));
        const bool needed = option != QLatin1String("from");
        if (values.isEmpty() && needed)
            return wrong(QStringLiteral("--%1 is missing: an install needs --colour, --quadrant, --edition and --into.")
                             .arg(option));
        if (!values.isEmpty() && values.first().isEmpty())
            return wrong(QStringLiteral("--%1 has an empty value.").arg(option));
    }
    for (std::string_view option : choiceOptions) {
        const QString word = parser.value(fromView(option));
        const Choice* choice = choiceOf(option, word);
        if (!choice)
            return wrong(QStringLiteral("--%1 %2: the %1 is one of %3.").arg(fromView(option), word, wordsOf(option)));
        lineOf(install.lines, choice->line) = std::string(choice->text);
    }
    install.into = parser.value(into);
    install.from = parser.value(from);
    return install;
}

namespace {

int installWithoutWindow(const CommandLine& commandLine)
{
    DesktopPlatform platform;
    const std::optional<std::string_view> file = pakTableLookup(commandLine.lines);
    const std::string folder = commandLine.from.isEmpty() ? platform.currentDirectory() : commandLine.from.toStdString();
    const std::string source = file ? joinPath(folder, *file) : std::string();
    const std::string destination = joinPath(commandLine.into.toStdString(), destinationName);
    const CopyResult result = platform.copyFile(source, destination);
    if (!result.copied) {
        printLine(stderr, programName() + QStringLiteral(": ") + QString::fromStdString(result.failure));
        return 1;
    }
    const QFileInfo installed(QString::fromStdString(destination));
    QString line = QStringLiteral("Installed %1 (%2, %3, %4) into %5 as %6")
                       .arg(QDir::toNativeSeparators(QFileInfo(QString::fromStdString(source)).absoluteFilePath()),
                            QString::fromStdString(commandLine.lines.colour),
                            QString::fromStdString(commandLine.lines.quadrant),
                            QString::fromStdString(commandLine.lines.version),
                            QDir::toNativeSeparators(installed.absolutePath()), installed.fileName());
    if (!result.kept.empty())
        line += QStringLiteral(", and kept the %1 that was there, another add-on's, as %2")
                    .arg(installed.fileName(), QFileInfo(QString::fromStdString(result.kept)).fileName());
    printLine(stdout, line + QLatin1Char('.'));
    return 0;
}

} // namespace

int runCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        printLine(stdout, usage());
        return 0;
    case CommandLine::Action::Version:
        printLine(stdout, programName() + QLatin1Char(' ') + QString::fromUtf8(build::version));
        return 0;
    case CommandLine::Action::Install:
        return installWithoutWindow(commandLine);
    case CommandLine::Action::Wrong:
        printLine(stderr, QStringLiteral("%1: %2 See %1 --help.").arg(programName(), commandLine.wrong));
        return 2;
    case CommandLine::Action::Wizard:
        break;
    }
    return 0;
}

} // namespace qevx
