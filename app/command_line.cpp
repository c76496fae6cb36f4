#include "command_line.h"

#include "build_info.h"
#include "choices.h"
#include "console.h"
#include "desktop_services.h"
#include "file_names.h"
#include "install_run.h"
#include "pak_install.h"
#include "pak_table.h"
#include "paths.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace qevx {

namespace {

// The command line's own options; the choices first, in their summary lines' order.
enum class Option : std::uint8_t { Colour, Quadrant, Edition, Into, From, Help, Version };
constexpr std::size_t installOptionCount = 5;

// The command line's words for the engine's choices, each question's in the order of its values.
constexpr std::string_view colourWords[] = {"red", "blue", "green"};
constexpr std::string_view quadrantWords[] = {"upper", "middle", "lower"};
constexpr std::string_view editionWords[] = {"qev", "qevx"};
static_assert(std::size(colourWords) == std::size(colourChoices) && std::size(quadrantWords) == std::size(quadrantChoices)
                  && std::size(editionWords) == std::size(editionChoices),
              "a word for each choice");

// A question as the command line asks it: its option, its words and the engine's answers in the
// same order, and how the answer of a word takes its place among the choices. The output line
// names each answer by its button's caption.
struct Question {
    Option option;
    std::span<const std::string_view> words;
    std::span<const Choice> choices;
    void (*choose)(Choices& chosen, std::size_t answer);
};

constexpr Question questions[] = {
    {Option::Colour, colourWords, colourChoices,
     [](Choices& chosen, std::size_t answer) { chosen.colour = static_cast<Colour>(answer); }},
    {Option::Quadrant, quadrantWords, quadrantChoices,
     [](Choices& chosen, std::size_t answer) { chosen.quadrant = static_cast<Quadrant>(answer); }},
    {Option::Edition, editionWords, editionChoices,
     [](Choices& chosen, std::size_t answer) { chosen.edition = static_cast<Edition>(answer); }},
};

// Each option, in the help's order, with the only spelling of its names: the one its messages
// use, another it answers to, its one-letter name, what the help puts for its value (a question
// shows its words instead) and what the help says of it.
struct OptionRow {
    Option option;
    std::string_view name;
    std::string_view otherName;
    std::string_view letter;
    std::string_view value;
    std::string_view meaning;
};

constexpr OptionRow optionRows[] = {
    {Option::Colour, "colour", "color", {}, "COLOUR", "the crosshair's colour"},
    {Option::Quadrant, "quadrant", {}, {}, "QUADRANT", "where on the screen it is drawn"},
    {Option::Edition, "edition", {}, {}, "EDITION", "qev draws only the crosshair, qevx also marks the other players"},
    {Option::Into, "into", {}, {}, "ID1-FOLDER", "Quake's id1 folder, where pak2.pak goes"},
    {Option::From, "from", {}, {}, "PAK-FOLDER", "the folder of the eighteen paks"},
    {Option::Help, "help", {}, "h", {}, "shows this help"},
    {Option::Version, "version", {}, "v", {}, "shows the version"},
};

// Every install option but --from.
bool needed(Option option) { return option != Option::From; }

// Qt's own options, which the wizard hands on to Qt (QCoreApplication's, QGuiApplication's,
// QApplication's and the X11 platform's): known here only so that they are not taken for mistakes.
// Qt takes them after one dash or two.
constexpr std::string_view qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title", "qwindowicon", "icon", "session", "style", "stylesheet", "qmljsdebugger", "display", "name", "visual"};
constexpr std::string_view qtFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                        "qdebug",  "nograb",      "dograb"};

template <typename Names>
bool names(const Names& list, const QString& name)
{
    return std::any_of(std::begin(list), std::end(list), [&](std::string_view each) { return fromView(each) == name; });
}

// letter: the name after one dash, a single letter, is an option's one-letter name.
std::optional<Option> optionNamed(const QString& name, bool letter)
{
    for (const OptionRow& row : optionRows) {
        const bool named = letter ? fromView(row.letter) == name
                                  : fromView(row.name) == name || (!row.otherName.empty() && fromView(row.otherName) == name);
        if (named)
            return row.option;
    }
    return std::nullopt;
}

const OptionRow& rowOf(Option option)
{
    return *std::find_if(std::begin(optionRows), std::end(optionRows),
                         [&](const OptionRow& row) { return row.option == option; });
}

std::string_view nameOf(Option option) { return rowOf(option).name; }

QString dashed(Option option) { return QStringLiteral("--") + fromView(nameOf(option)); }

// Null for an option that is no question.
const Question* questionOf(Option option)
{
    const auto found = std::find_if(std::begin(questions), std::end(questions),
                                    [&](const Question& question) { return question.option == option; });
    return found == std::end(questions) ? nullptr : &*found;
}

// "red|blue|green"
QString wordsOf(const Question& question)
{
    QStringList words;
    for (const std::string_view word : question.words)
        words.append(fromView(word));
    return words.join(QLatin1Char('|'));
}

// Where the word, in any letter case, stands among the question's answers.
std::optional<std::size_t> answerOf(const Question& question, const QString& word)
{
    for (std::size_t answer = 0; answer < question.words.size(); ++answer) {
        if (word.compare(fromView(question.words[answer]), Qt::CaseInsensitive) == 0)
            return answer;
    }
    return std::nullopt;
}

// As the button says it, without the default's mark.
QString captionOf(const Choice& choice)
{
    std::string_view caption = choice.caption;
    if (caption.ends_with(defaultMark))
        caption.remove_suffix(defaultMark.size());
    return fromView(caption);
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

// "--colour, --quadrant, --edition and --into"
QString neededOptions()
{
    QStringList names;
    for (std::size_t index = 0; index < installOptionCount; ++index) {
        if (const auto option = static_cast<Option>(index); needed(option))
            names.append(dashed(option));
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// "--colour COLOUR ... [--from PAK-FOLDER]"
QString installSynopsis()
{
    QStringList words;
    for (std::size_t index = 0; index < installOptionCount; ++index) {
        const OptionRow& row = rowOf(static_cast<Option>(index));
        const QString word = dashed(row.option) + QLatin1Char(' ') + fromView(row.value);
        words.append(needed(row.option) ? word : QLatin1Char('[') + word + QLatin1Char(']'));
    }
    return words.join(QLatin1Char(' '));
}

QString usage()
{
    const QString name = programName();
    QString text = QStringLiteral(
                       "Usage: %1\n"
                       "       %1 %2\n"
                       "       %1 %3 | %4\n"
                       "\n"
                       "Installs a QEV/X crosshair pak into Quake's id1 folder as pak2.pak. Without options it opens\n"
                       "the installer's window, which also takes Qt's own options such as -platform NAME. With\n"
                       "%5 it installs the pak they choose, without a window,\n"
                       "and takes none of Qt's options.\n"
                       "\n"
                       "Options:\n")
                       .arg(name, installSynopsis(), dashed(Option::Help), dashed(Option::Version), neededOptions());
    for (const OptionRow& row : optionRows) {
        const Question* question = questionOf(row.option);
        const QString value = question ? wordsOf(*question) : fromView(row.value);
        const QString shown = row.letter.empty()
                                  ? QStringLiteral("%1 %2").arg(dashed(row.option), value)
                                  : QStringLiteral("-%1, %2").arg(fromView(row.letter), dashed(row.option));
        QString meaning = fromView(row.meaning);
        if (!row.otherName.empty())
            meaning += QStringLiteral(" (or --%1)").arg(fromView(row.otherName));
        text += QStringLiteral("  %1  %2\n").arg(shown, -30).arg(meaning);
    }
    text += QStringLiteral(
                "\n"
                "Without %3 the pak comes from the current folder or, where that lacks it, from the paks\n"
                "that came with %1, in %2.\n"
                "Values may be given in any letter case, and --option=value works too. A folder that begins\n"
                "with ~/ is in your home folder, also where the shell leaves the ~ as it is (%4=~/...).\n"
                "A pak2.pak in the id1 folder that is none of the eighteen paks, another add-on's, is kept\n"
                "beside the new one as pak2.pak.bak (pak2.pak.bak2, ... where that name is taken); rename it\n"
                "to pak2.pak to put it back.\n"
                "\n"
                "Exit status: 0 installed; 1 the install failed, nothing changed, the reason on standard error;\n"
                "2 the command line is wrong.")
                .arg(name, packagedPaks(), dashed(Option::From), dashed(Option::Into));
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
            optionNamed(name, dashes == 1 && name.size() == 1);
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
        if (values.isEmpty() && needed(option))
            return wrong(QStringLiteral("%1 is missing: an install needs %2.").arg(dashed(option), neededOptions()));
        if (!values.isEmpty() && values.first().isEmpty())
            return wrong(QStringLiteral("%1 has an empty value.").arg(dashed(option)));
    }
    QStringList captions;
    for (const Question& question : questions) {
        const QString& word = given[static_cast<std::size_t>(question.option)].first();
        const std::optional<std::size_t> answer = answerOf(question, word);
        if (!answer)
            return wrong(QStringLiteral("%1 %2: the %3 is one of %4.")
                             .arg(dashed(question.option), word, fromView(nameOf(question.option)), wordsOf(question)));
        question.choose(install.choices, *answer);
        captions.append(captionOf(question.choices[*answer]));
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
    const std::string_view file = pakFileOf(commandLine.choices);
    const QString pakName = fromView(file.substr(pathSeparator.size()));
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
    } else if (!holds(current, file) && packagedExists && holds(packaged, file)) {
        folder = packaged;
        fromPackage = true;
    }

    InstallPaths paths = installPaths(pathOfText(folder), file, pathOfText(commandLine.into));
    // Named as the folder holds it, in whatever letter case, for the line that says what was installed.
    if (std::string held = fileInAnyCase(pathOfText(folder), file.substr(pathSeparator.size())); !held.empty())
        paths.source = std::move(held);
    const InstallResult result = services.installPak(paths.source, paths.destination);
    if (!result.installed)
        return failed(textOfPath(result.failure));

    const QString installedAs = fromView(destinationName.substr(pathSeparator.size()));
    QString line = QStringLiteral("Installed %1 (%2) into %3 as %4")
                       .arg(absolute(textOfPath(paths.source), current), commandLine.captions, into, installedAs);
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
