#include "command_line.h"

#include "build_info.h"
#include "choices.h"
#include "console.h"
#include "desktop_services.h"
#include "file_names.h"
#include "pak_install.h"
#include "paths.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace qevx {

namespace {

// The command line's words for the main window's option buttons: an install from the command
// line writes the choice texts into the summary lines that the buttons' clicks write, and its
// output line names each choice by the button's caption, without the default's mark.
struct ChoiceWord {
    std::string_view option;
    std::string_view word;
    // Where the engine's choices hold the choice.
    std::size_t choice;
    std::string_view caption;
};

constexpr ChoiceWord choiceWords[] = {
    {"colour", "red", 0, "Red"},
    {"colour", "blue", 1, "Blue"},
    {"colour", "green", 2, "Green"},
    {"quadrant", "upper", 3, "Upper"},
    {"quadrant", "middle", 4, "Middle"},
    {"quadrant", "lower", 5, "Lower"},
    {"edition", "qev", 6, "QEV (crosshair only)"},
    {"edition", "qevx", 7, "QEVX (crosshair and player marking)"},
};

// The command line's own options; the choices first, in their summary lines' order.
enum class Option : std::uint8_t { Colour, Quadrant, Edition, Into, From, Help, Version };
constexpr std::size_t installOptionCount = 5;

struct OptionName {
    std::string_view name;
    Option option;
};

// The first name of each option is the one its messages use.
constexpr OptionName longOptions[] = {
    {"colour", Option::Colour}, {"color", Option::Colour}, {"quadrant", Option::Quadrant},
    {"edition", Option::Edition}, {"into", Option::Into},  {"from", Option::From},
    {"help", Option::Help},     {"version", Option::Version},
};
constexpr OptionName shortOptions[] = {{"h", Option::Help}, {"v", Option::Version}};

// Qt's own options, which the wizard hands on to Qt (QCoreApplication's, QGuiApplication's,
// QApplication's and the X11 platform's): known here only so that they are not taken for mistakes.
// Qt takes them after one dash or two.
constexpr std::string_view qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title", "qwindowicon", "icon", "session", "style", "stylesheet", "qmljsdebugger", "display", "name", "visual"};
constexpr std::string_view qtFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                        "qdebug",  "nograb",      "dograb"};

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <typename Names>
bool names(const Names& list, const QString& name)
{
    return std::any_of(std::begin(list), std::end(list), [&](std::string_view each) { return fromView(each) == name; });
}

template <std::size_t Count>
std::optional<Option> optionNamed(const OptionName (&list)[Count], const QString& name)
{
    for (const OptionName& each : list) {
        if (fromView(each.name) == name)
            return each.option;
    }
    return std::nullopt;
}

std::string_view nameOf(Option option)
{
    return std::find_if(std::begin(longOptions), std::end(longOptions),
                        [&](const OptionName& each) { return each.option == option; })
        ->name;
}

QString dashed(Option option) { return QStringLiteral("--") + fromView(nameOf(option)); }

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

// The word for option, in any letter case.
const ChoiceWord* choiceWordOf(std::string_view option, const QString& word)
{
    const auto found = std::find_if(std::begin(choiceWords), std::end(choiceWords), [&](const ChoiceWord& choice) {
        return choice.option == option && word.compare(fromView(choice.word), Qt::CaseInsensitive) == 0;
    });
    return found == std::end(choiceWords) ? nullptr : &*found;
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

// A shell expands ~ only at the start of a word, so not in --into=~/...: the command line does it
// where the shell did not.
QString expandHome(const QString& path, const QString& home)
{
    if (home.isEmpty())
        return path;
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")) ||
        path.startsWith(QLatin1String("~" QEVX_SEPARATOR)))
        return home + path.mid(1);
    return path;
}

QString programName() { return QString::fromUtf8(build::programName); }

// The paks that the package or folder the program belongs to carries, found from the program's
// own file: beside it on Windows and in the portable folder, in the package's data folder beside
// its bin folder in the .deb. Empty where the system does not say where the program is.
QString packagedPaks()
{
    const QString folder = programFolder();
    if (folder.isEmpty())
        return {};
    const QString paks = folder + QLatin1Char('/') + QString::fromUtf8(build::paksFromProgram);
    return QDir::toNativeSeparators(QDir::cleanPath(paks));
}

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
                       "--colour, --quadrant, --edition and --into it installs the pak they choose, without a window,\n"
                       "and takes none of Qt's options.\n"
                       "\n"
                       "Options:\n")
                       .arg(name);
    const QString rows[][2] = {
        {QStringLiteral("--colour %1").arg(wordsOf("colour")), QStringLiteral("the crosshair's colour (or --color)")},
        {QStringLiteral("--quadrant %1").arg(wordsOf("quadrant")), QStringLiteral("where on the screen it is drawn")},
        {QStringLiteral("--edition %1").arg(wordsOf("edition")),
         QStringLiteral("qev draws only the crosshair, qevx also marks the other players")},
        {QStringLiteral("--into ID1-FOLDER"), QStringLiteral("Quake's id1 folder, where pak2.pak goes")},
        {QStringLiteral("--from PAK-FOLDER"), QStringLiteral("the folder of the eighteen paks")},
        {QStringLiteral("-h, --help"), QStringLiteral("shows this help")},
        {QStringLiteral("-v, --version"), QStringLiteral("shows the version")},
    };
    for (const auto& [option, meaning] : rows)
        text += QStringLiteral("  %1  %2\n").arg(option, -30).arg(meaning);
    text += QStringLiteral(
                "\n"
                "Without --from the pak comes from the current folder or, where that lacks it, from the paks\n"
                "that came with %1, in %2.\n"
                "Values may be given in any letter case, and --option=value works too. A folder that begins\n"
                "with ~/ is in your home folder, also where the shell leaves the ~ as it is (--into=~/...).\n"
                "A pak2.pak in the id1 folder that is none of the eighteen paks, another add-on's, is kept\n"
                "beside the new one as pak2.pak.bak (pak2.pak.bak2, ... where that name is taken); rename it\n"
                "to pak2.pak to put it back.\n"
                "\n"
                "Exit status: 0 installed; 1 the install failed, nothing changed, the reason on standard error;\n"
                "2 the command line is wrong.")
                .arg(name, packagedPaks());
    return text;
}

CommandLine wrong(const QString& what)
{
    CommandLine line;
    line.action = CommandLine::Action::Wrong;
    line.wrong = what;
    return line;
}

// On Windows, C:\Quake\id1\ in quotes, as Explorer's "Copy as path" and the console's completion
// give a folder, reaches the program as C:\Quake\id1": the backslash escapes the closing quote. No
// Windows file name holds a ", so the quote goes.
QString typedPath(const QString& value)
{
#ifdef Q_OS_WIN
    if (value.endsWith(QLatin1Char('"')))
        return value.chopped(1);
#endif
    return value;
}

CommandLine asking(CommandLine::Action action)
{
    CommandLine line;
    line.action = action;
    return line;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& home)
{
    std::array<QStringList, installOptionCount> given;
    bool help = false;
    bool version = false;
    // The first of each, for the message.
    QString positional;
    QString oneDash;
    QString qtOption;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
#ifdef Q_OS_WIN
        // Windows' own programs take /? for their help.
        if (argument == QLatin1String("/?")) {
            help = true;
            continue;
        }
#endif
        if (argument == QLatin1String("--")) {
            if (i + 1 < arguments.size() && positional.isEmpty())
                positional = arguments[i + 1];
            break;
        }
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            if (positional.isEmpty())
                positional = argument;
            continue;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString typed = equals < 0 ? argument : argument.left(equals);
        const QString name = typed.mid(dashes);

        const std::optional<Option> option =
            dashes == 1 && name.size() == 1 ? optionNamed(shortOptions, name) : optionNamed(longOptions, name);
        const bool qtWithValue = names(qtOptionsWithValue, name);
        if (!option && !qtWithValue && !names(qtFlags, name))
            return wrong(QStringLiteral("Unknown option '%1'.").arg(typed));
        if (!option) {
            if (qtOption.isEmpty())
                qtOption = typed;
            // Qt reads the value that follows, whatever it looks like.
            if (qtWithValue && equals < 0)
                ++i;
            continue;
        }
        if (dashes == 1 && name.size() > 1 && oneDash.isEmpty())
            oneDash = typed;
        if (*option == Option::Help || *option == Option::Version) {
            if (equals >= 0)
                return wrong(QStringLiteral("'%1' takes no value.").arg(typed));
            (*option == Option::Help ? help : version) = true;
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 >= arguments.size()) {
            return wrong(QStringLiteral("Missing value after '%1'.").arg(typed));
        } else if (arguments[i + 1].startsWith(QLatin1String("--"))) {
            // Most likely a value left out: the next option is not taken as this one's value.
            return wrong(QStringLiteral("Missing value after '%1': '%2' is an option, not a value.")
                             .arg(typed, arguments[i + 1]));
        } else {
            value = arguments[++i];
        }
        given[static_cast<std::size_t>(*option)].append(
            *option == Option::Into || *option == Option::From ? typedPath(value) : value);
    }

    if (!positional.isEmpty())
        return wrong(QStringLiteral("Unexpected argument '%1'.").arg(positional));
    if (!oneDash.isEmpty())
        return wrong(QStringLiteral("'%1' has one dash; the option is '-%1'.").arg(oneDash));
    if (help)
        return asking(CommandLine::Action::Help);
    if (version)
        return asking(CommandLine::Action::Version);
    if (std::all_of(given.begin(), given.end(), [](const QStringList& values) { return values.isEmpty(); }))
        return {};
    if (!qtOption.isEmpty())
        return wrong(
            QStringLiteral("'%1' is one of Qt's options, for the window: an install without a window takes none.")
                .arg(qtOption));

    CommandLine install = asking(CommandLine::Action::Install);
    for (std::size_t index = 0; index < installOptionCount; ++index) {
        const auto option = static_cast<Option>(index);
        const QStringList& values = given[index];
        if (values.size() > 1)
            return wrong(QStringLiteral("%1 is given more than once.").arg(dashed(option)));
        if (values.isEmpty() && option != Option::From)
            return wrong(QStringLiteral("%1 is missing: an install needs --colour, --quadrant, --edition and --into.")
                             .arg(dashed(option)));
        if (!values.isEmpty() && values.first().isEmpty())
            return wrong(QStringLiteral("%1 has an empty value.").arg(dashed(option)));
    }
    QStringList captions;
    for (const Option option : {Option::Colour, Option::Quadrant, Option::Edition}) {
        const std::string_view optionName = nameOf(option);
        const QString& word = given[static_cast<std::size_t>(option)].first();
        const ChoiceWord* choiceWord = choiceWordOf(optionName, word);
        const Choice* choice = choiceWord ? &choices[choiceWord->choice] : nullptr;
        if (!choice)
            return wrong(QStringLiteral("%1 %2: the %3 is one of %4.")
                             .arg(dashed(option), word, fromView(optionName), wordsOf(optionName)));
        lineOf(install.lines, choice->line) = std::string(choice->text);
        captions.append(fromView(choiceWord->caption));
    }
    install.captions = captions.join(QStringLiteral(", "));
    install.into = expandHome(given[static_cast<std::size_t>(Option::Into)].first(), home);
    if (const QStringList& from = given[static_cast<std::size_t>(Option::From)]; !from.isEmpty())
        install.from = expandHome(from.first(), home);
    return install;
}

namespace {

// The standard library's path for a path as text: on Linux its bytes, on Windows from UTF-8.
std::filesystem::path fileSystemPath(const QString& text)
{
    const std::string bytes = pathOfText(text);
    return {std::u8string(bytes.begin(), bytes.end())};
}

std::filesystem::file_status statusOf(const QString& path)
{
    std::error_code error;
    return std::filesystem::status(fileSystemPath(path), error);
}

bool holds(const QString& folder, std::string_view file)
{
    return !fileInAnyCase(pathOfText(folder), file.substr(pathSeparator.size())).empty();
}

// A path as the output line names it: absolute, with the platform's separators.
QString absolute(const QString& path, const QString& current)
{
    const QString whole = QDir::isAbsolutePath(path) ? path : current + QLatin1Char('/') + path;
    return QDir::toNativeSeparators(QDir::cleanPath(whole));
}

int failed(const QString& reason)
{
    printLine(stderr, programName() + QStringLiteral(": ") + reason);
    return 1;
}

int installWithoutWindow(const CommandLine& commandLine)
{
    DesktopServices services;
    const QString current = textOfPath(services.currentDirectory());
    const std::optional<std::string_view> file = pakTableLookup(commandLine.lines);
    const QString pakName = file ? fromView(file->substr(pathSeparator.size())) : QString();
    const QString into = absolute(commandLine.into, current);

    // QEV/X's own paks where the package put them: its earlier pak2.pak is replaced without being
    // kept, whatever folder the new one comes from.
    const QString packaged = packagedPaks();
    const bool packagedExists = !packaged.isEmpty() && std::filesystem::is_directory(statusOf(packaged));
    if (packagedExists)
        services.recognisePaksIn(pathOfText(packaged));

    QString folder = current;
    bool fromPackage = false;
    if (!commandLine.from.isEmpty()) {
        folder = absolute(commandLine.from, current);
    } else if (file && !holds(current, *file) && packagedExists && holds(packaged, *file)) {
        folder = packaged;
        fromPackage = true;
    }

    // Named as the folder holds it, in whatever letter case, for the line that says what was installed.
    std::string source;
    if (file) {
        source = fileInAnyCase(pathOfText(folder), file->substr(pathSeparator.size()));
        if (source.empty())
            source = joinPath(pathOfText(folder), *file);
    }
    const CopyResult result = services.installPak(source, joinPath(pathOfText(commandLine.into), destinationName));
    if (!result.copied)
        return failed(textOfPath(result.failure));

    const QString installedAs = fromView(destinationName.substr(pathSeparator.size()));
    QString line = QStringLiteral("Installed %1 (%2) into %3 as %4")
                       .arg(absolute(textOfPath(source), current), commandLine.captions, into, installedAs);
    if (fromPackage)
        line += QStringLiteral(", from the paks that came with %1, as the current folder has no %2")
                    .arg(programName(), pakName);
    if (!result.linkTarget.empty())
        line += QStringLiteral(", replacing the link %1 that pointed to %2, which is left as it was")
                    .arg(installedAs, textOfPath(result.linkTarget));
    if (!result.kept.empty())
        line += QStringLiteral(", and kept the %1 that was there, another add-on's, as %2")
                    .arg(installedAs, textOfPath(result.kept).section(QLatin1String(QEVX_SEPARATOR), -1));
    printLine(stdout, line + QLatin1Char('.'));
    return 0;
}

// Like GNU's tools, --help and --version fail where their output is lost (a full disk).
int shown(const QString& text, const char* what)
{
    if (const QString error = printLine(stdout, text); !error.isEmpty())
        return failed(QStringLiteral("could not write the %1: %2.").arg(QLatin1String(what), error));
    return 0;
}

} // namespace

int runCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        return shown(usage(), "help");
    case CommandLine::Action::Version:
        return shown(programName() + QLatin1Char(' ') + QString::fromUtf8(build::version), "version");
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
