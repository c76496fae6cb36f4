// The help and troubleshooting texts are laid out by hand for a text box that never wraps and
// breaks lines only at CR LF; these checks keep that layout intact when the prose is edited.
#include <algorithm>
#include <ostream>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A resource that cannot be opened gives an empty array, the same as an empty one;
// IsPlainTextWithCrLfAfterEveryLine is the test that reports it as missing.
QByteArray builtInText(const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lines of a text whose every line ends with CR LF, without their line ends.
QStringList linesOf(const char* resource)
{
    // "a\r\nb\r\n" splits into "a", "b" and "", and dropping the last leaves the two lines. An
    // empty text splits into one empty string and so gives no lines. Latin-1 turns each byte into
    // one character, so line sizes are byte counts.
    QStringList lines = QString::fromLatin1(builtInText(resource)).split(u"\r\n"_s);
    lines.removeLast();  // what follows the last CR LF
    return lines;
}

// Runs of non-blank lines; blank lines only separate them.
QList<QStringList> paragraphsOf(const QStringList& lines)
{
    // Starting with one empty paragraph keeps last() valid. Each blank line opens another, so "a",
    // "", "b", "" gives {a}, {b} and an empty third; callers that pass a section ending in a blank
    // line count that one too.
    QList<QStringList> paragraphs(1);
    for (const QString& line : lines) {
        if (line.isEmpty())
            paragraphs.append(QStringList());
        else
            paragraphs.last().append(line);
    }
    return paragraphs;
}

bool startsWithIndent(const QString& line, qsizetype spaces)
{
    // The indent must be exact: with 5, a line with six leading spaces fails, and so does one of
    // five spaces and nothing more. The size test comes first because line[spaces] has to exist.
    return line.size() > spaces && line.first(spaces).count(u' ') == spaces && line[spaces] != u' ';
}

// A literal broken across two lines is not found, so this also checks that the reader sees it in
// one piece.
bool holdsOnOneLine(const QStringList& lines, const QString& literal)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(literal); });
}

struct TextLayout {
    const char* resource;
    // Inclusive, in characters; a tab counts as one.
    qsizetype longestLine;
    const char* firstLine;
};

// The name generator of the suite calls index 0 "Help" and any other index "Trouble", so the order
// matters and a third row would need a name of its own.
const TextLayout builtInTexts[] = {
    {":/help.txt", 74, "-----------------"},
    {":/trouble.txt", 81, "[1]"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextLayout; otherwise the parameter is printed as raw bytes.
void PrintTo(const TextLayout& layout, std::ostream* out)
{
    *out << layout.resource;
}

class BuiltInText : public testing::TestWithParam<TextLayout> {};

TEST_P(BuiltInText, IsPlainTextWithCrLfAfterEveryLine)
{
    const QByteArray text = builtInText(GetParam().resource);
    // Stops here on an empty text, for which the loop below would check nothing.
    ASSERT_FALSE(text.isEmpty()) << "resource missing: " << GetParam().resource;
    EXPECT_TRUE(text.endsWith("\r\n"));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both halves of a pair are checked from their own side, so a CR without LF and an LF
        // without CR each fail. The index tests come first to keep the neighbour inside the text.
        if (c == '\r')
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
        else if (c == '\n')
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
        else
            EXPECT_TRUE(c == '\t' || (c >= ' ' && c <= '~')) << "byte " << i << " is not plain ASCII";
    }
}

TEST_P(BuiltInText, KeepsEveryLineWithinItsWidth)
{
    const QStringList lines = linesOf(GetParam().resource);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_LE(lines[i].size(), GetParam().longestLine) << "line " << i + 1 << ": " << lines[i].toStdString();
}

TEST_P(BuiltInText, StartsAtOnceAndSeparatesBlocksBySingleBlankLines)
{
    const QStringList lines = linesOf(GetParam().resource);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QString::fromLatin1(GetParam().firstLine));
    // A final blank line would also add an empty block to paragraphsOf(), and the block counts
    // further down rely on there being none.
    EXPECT_FALSE(lines.last().isEmpty());
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(lines[i].isEmpty() && lines[i - 1].isEmpty()) << "two blank lines before line " << i + 2;
}

TEST_P(BuiltInText, GivesOnlyExampleAddresses)
{
    static const QRegularExpression address(uR"((?:[\w.-]+@|https?://)([\w.-]+))"_s);
    const QString text = QString::fromLatin1(builtInText(GetParam().resource));
    int found = 0;
    for (const QRegularExpressionMatch& match : address.globalMatch(text)) {
        ++found;
        EXPECT_TRUE(match.captured(1).endsWith(u"example.org")) << match.captured(0).toStdString();
    }
    // Without this the test would pass on a text where the pattern matches nothing.
    EXPECT_GT(found, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, BuiltInText, testing::ValuesIn(builtInTexts),
                         [](const auto& info) { return info.index == 0 ? "Help" : "Trouble"; });

class HelpText : public testing::Test {
protected:
    const QStringList lines = linesOf(":/help.txt");

    // The lines between the heading block of `heading` and the next rule (or the end).
    QStringList section(const QString& heading) const
    {
        // The heading must be a whole line of the text. It is followed by a rule and a blank line,
        // so a heading at index 1 has its first line of content at index 4.
        const qsizetype start = lines.indexOf(heading) + 3;
        qsizetype end = start;
        // The next rule opens the following heading's block, so the blank line above that rule is
        // the last line returned. The last section runs to the end of the text and has no such
        // line.
        while (end < lines.size() && !lines[end].startsWith(u"---"))
            ++end;
        return lines.mid(start, end - start);
    }
};

TEST_F(HelpText, HasFourHeadingBlocksInOrder)
{
    const struct {
        const char* heading;
        qsizetype rule;
    } headings[] = {{"QEV/X v1.1", 17}, {"Introduction", 17}, {"Instructions", 16}, {"Disclaimer", 16}};

    static const QRegularExpression ruleLine(u"^-+$"_s);
    const QStringList rules = lines.filter(ruleLine);
    // Two rules for each heading make eight. A stray line of dashes fails here; section() would
    // take it for the end of a section.
    ASSERT_EQ(rules.size(), 2 * std::size(headings));

    qsizetype from = 0;
    for (const auto& [heading, rule] : headings) {
        SCOPED_TRACE(heading);
        // Searching on from the previous heading is what enforces the order.
        const qsizetype at = lines.indexOf(QString::fromLatin1(heading), from);
        // Covers a missing heading, which gives -1, and one on the first line, which has no room
        // for a rule above it.
        ASSERT_GT(at, 0);
        EXPECT_EQ(lines[at - 1], QString(rule, u'-'));
        ASSERT_LT(at + 2, lines.size());
        EXPECT_EQ(lines[at + 1], QString(rule, u'-'));
        EXPECT_TRUE(lines[at + 2].isEmpty());
        // The first heading stands at index 1 with only its rule above. A later one needs exactly
        // one blank line between its upper rule and the text before it.
        if (at > 1) {
            EXPECT_TRUE(lines[at - 2].isEmpty());
            EXPECT_FALSE(lines[at - 3].isEmpty());
        }
        from = at + 1;
    }
}

TEST_F(HelpText, OpensWithCreditsAndTheDate)
{
    const QStringList title = section(u"QEV/X v1.1"_s);
    // Four credit lines, the date and the blank line before the next rule; the indexes below
    // depend on this count.
    ASSERT_EQ(title.size(), 6);
    const QStringList credits = title.first(4);
    for (const QString& line : credits)
        EXPECT_FALSE(line.isEmpty());
    EXPECT_EQ(credits.filter(u"@"_s).size(), 1);
    EXPECT_EQ(credits.filter(u"http://"_s).size(), 2);
    EXPECT_EQ(title[4], u"Sunday, October 12, 1997"_s);
    EXPECT_TRUE(title[5].isEmpty());
}

TEST_F(HelpText, HoldsItsParagraphsAndNoTab)
{
    const QList<QStringList> introduction = paragraphsOf(section(u"Introduction"_s));
    EXPECT_EQ(introduction.size(), 3 + 1);  // and the blank line that ends the section
    EXPECT_EQ(paragraphsOf(section(u"Instructions"_s)).size(), 2 + 1);  // steps, warning

    const QList<QStringList> disclaimer = paragraphsOf(section(u"Disclaimer"_s));
    // This section ends with the text rather than with a blank line, so no empty paragraph is
    // added to the count.
    ASSERT_EQ(disclaimer.size(), 3);  // two paragraphs and the closing notice
    EXPECT_EQ(disclaimer.last().size(), 2);

    EXPECT_TRUE(lines.filter(u"\t"_s).isEmpty());
}

TEST_F(HelpText, NumbersNineStepsWithIndentedContinuations)
{
    const QStringList steps = paragraphsOf(section(u"Instructions"_s)).first();
    int step = 0;
    for (const QString& line : steps) {
        // Only the next number in turn starts a step: after step 3 that is "4. ". A skipped or
        // repeated number is taken for a continuation and fails the indent check, as it has no
        // leading spaces.
        if (line.startsWith(QString::number(step + 1) + u". "_s)) {
            ++step;
            continue;
        }
        ASSERT_GT(step, 0) << "text before step 1: " << line.toStdString();
        // Continuation lines of step 5 are indented by four spaces, those of the other steps by
        // five.
        EXPECT_TRUE(startsWithIndent(line, step == 5 ? 4 : 5)) << "step " << step << ": " << line.toStdString();
    }
    EXPECT_EQ(step, 9);
}

TEST_F(HelpText, NamesButtonsAndCommandsInTheirSteps)
{
    const struct {
        int step;
        const char* literal;
    } mentions[] = {
        {1, "pak2.pak"},      {1, "pak3.pak"},     {1, "QUAKE\\ID1"},     {2, "IMPORTANT:"},
        {2, "READ THE DISCLAIMER."}, {3, "[NEXT >]"}, {4, "[NEXT >]"},    {5, "[NEXT >]"},
        {5, "[ < BACK]"},     {6, "[FINISH]"},     {6, "[Exit]"},         {8, "[crosshair 1]"},
        {8, "[crosshair 0]"}, {9, "pak2.pak"},
    };

    const QStringList steps = paragraphsOf(section(u"Instructions"_s)).first();
    for (const auto& [step, literal] : mentions) {
        const auto first = std::find_if(steps.begin(), steps.end(), [&](const QString& line) {
            return line.startsWith(QString::number(step) + u". "_s);
        });
        ASSERT_NE(first, steps.end()) << "no step " << step;
        // A step runs up to the next line that does not begin with a space, or to the end of the
        // paragraph. The assertion above makes first + 1 valid.
        const auto last = std::find_if(first + 1, steps.end(), [](const QString& line) {
            return !line.startsWith(u' ');
        });
        EXPECT_TRUE(holdsOnOneLine(QStringList(first, last), QString::fromLatin1(literal)))
            << "step " << step << " lacks " << literal;
    }

    // The second paragraph of the section, after the steps.
    const QStringList warning = paragraphsOf(section(u"Instructions"_s))[1];
    for (const char* literal : {"pak0.pak", "pak1.pak", "QUAKE\\ID1"})
        EXPECT_TRUE(holdsOnOneLine(warning, QString::fromLatin1(literal))) << literal;
}

class TroubleText : public testing::Test {
protected:
    const QStringList lines = linesOf(":/trouble.txt");
    // Built from the lines, so it must stay declared after them: members are initialised in
    // declaration order.
    const QList<QStringList> blocks = paragraphsOf(lines);
};

TEST_F(TroubleText, HoldsTenEntriesThenClosingAndContact)
{
    // Ten entries, the closing and the contact line. The text does not end with a blank line, so
    // there is no empty block to count.
    ASSERT_EQ(blocks.size(), 12);
    for (int number = 1; number <= 10; ++number) {
        const QStringList& entry = blocks[number - 1];
        SCOPED_TRACE(number);
        // The number, the question and at least one line of answer; the indexing and sliced(2)
        // below need the first two.
        ASSERT_GE(entry.size(), 3);
        EXPECT_EQ(entry[0], u"[%1]"_s.arg(number));
        EXPECT_TRUE(entry[1].startsWith(u"Q) "));
        EXPECT_EQ(entry.filter(QRegularExpression(u"^Q\\) "_s)).size(), 1);
        EXPECT_EQ(entry.filter(QRegularExpression(u"^A\\) "_s)).size(), 1);
        // What follows the question's first line is either the start of the answer or a
        // continuation indented by five or six spaces.
        for (const QString& line : entry.sliced(2)) {
            if (!line.startsWith(u"A) ")) {
                EXPECT_TRUE(startsWithIndent(line, 5) || startsWithIndent(line, 6)) << line.toStdString();
            }
        }
    }
    EXPECT_EQ(blocks[10].size(), 3);
    ASSERT_EQ(blocks[11].size(), 1);
    EXPECT_TRUE(blocks[11][0].contains(u"@example.org"));
}

TEST_F(TroubleText, GivesTheLiteralsInTheirEntries)
{
    // Entries are numbered from 1 as in the text, so entry 1 is blocks[0]. The two crosshair
    // literals include their indent and tabs, which makes the spacing part of the check.
    const struct {
        int entry;
        const char* literal;
    } mentions[] = {
        {1, "     crosshair 1\t\t(this turns the crosshair on)"},
        {1, "     crosshair 0\t\t(this turns the crosshair off)"},
        {2, "pak2.pak"},      {2, "112, 904 bytes"},  {2, "304,820 bytes"},
        {3, "-CTF"},          {3, "-ROGUE"},          {3, "-HIPNOTIC"},       {3, "pak1.pak"},
        {4, "example.org"},   {5, "pak0.pak"},        {5, "pak1.pak"},        {6, "pak3.pak"},
        {6, "\\Quake\\Id1"},  {8, "ERROR ..... blahblahblah"},              {8, "[Next >]"},
        {8, "[< Back]"},      {9, "[Start]"},         {9, "[Programs >]"},    {10, "[Start]"},
        {10, "[Settings]"},   {10, "[Control Panel]"}, {10, "[Add/Remove Programs]"},
    };

    ASSERT_GE(blocks.size(), 10);
    for (const auto& [entry, literal] : mentions)
        EXPECT_TRUE(holdsOnOneLine(blocks[entry - 1], QString::fromLatin1(literal)))
            << "entry [" << entry << "] lacks " << literal;
}

TEST_F(TroubleText, HoldsTabsOnlyAfterTheConsoleCommandsAndEndingTheSecondQuestionLine)
{
    ASSERT_GE(blocks.size(), 2);
    const QString secondQuestion = blocks[1][1];
    EXPECT_TRUE(secondQuestion.endsWith(u'\t'));
    EXPECT_EQ(secondQuestion.count(u'\t'), 1);

    const QStringList withTabs = lines.filter(u"\t"_s);
    const QStringList expected = {
        u"     crosshair 1\t\t(this turns the crosshair on)"_s,
        u"     crosshair 0\t\t(this turns the crosshair off)"_s,
        secondQuestion,
    };
    // Compares the whole list in text order, so a tab added on another line fails as surely as one
    // lost from these three.
    EXPECT_EQ(withTabs, expected);
}

}  // namespace
