// The help and troubleshooting windows as a reader uses them: the texts can be read, scrolled,
// selected and copied but not changed, never wrap, and each window comes back as it was left
// when hidden, or fresh when closed from its title bar.
#include "session.h"

#include "built_in_picture.h"
#include "text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;

// One of the two reading windows, and the built-in text it shows.
struct ReadingWindow {
    const char* name;
    const char* text;
};

const ReadingWindow readingWindows[] = {
    {"HelpWindow", ":/help.txt"},
    {"TroubleshootingWindow", ":/trouble.txt"},
};

// Where the reader has scrolled to, the caret and the selection, and the focus in the window.
struct ReadingPlace {
    int scroll;
    int caret;
    int anchor;
    QString focus;
    bool operator==(const ReadingPlace&) const = default;
};

void PrintTo(const ReadingPlace& place, std::ostream* out)
{
    *out << "scrolled to " << place.scroll << ", caret " << place.caret << ", anchor " << place.anchor
         << ", focus on " << place.focus.toStdString();
}

class HelpWindows : public Session {
protected:
    // The main window's "H&elp", then for the troubleshooting window "&Troubleshooting"; the
    // window asked for is the active one.
    void open(const char* window)
    {
        start();
        click("MainWindow", "helpButton");
        if (std::string_view(window) == "TroubleshootingWindow")
            click("HelpWindow", "troubleshootingButton");
        ASSERT_TRUE(becomesActive(window));
    }

    TextBox& textIn(const char* window) const { return control<TextBox>(window, "text"); }

    // A key typed into the text box of a window.
    void type(const char* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&textIn(window), key, modifiers);
    }

    int scrolledTo(const char* window) const { return textIn(window).verticalScrollBar()->value(); }

    ReadingPlace placeIn(const char* window) const
    {
        const QTextCursor cursor = textIn(window).textCursor();
        return {scrolledTo(window), cursor.position(), cursor.anchor(), focusIn(window)};
    }

    // Clicks into the text, a few pages down, and a selection of three lines from there.
    void readOnAndSelect(const char* window, int pages)
    {
        click(window, "text");
        type(window, Qt::Key_Home, Qt::ControlModifier);
        for (int page = 0; page < pages; ++page)
            type(window, Qt::Key_PageDown);
        for (int line = 0; line < 3; ++line)
            type(window, Qt::Key_Down, Qt::ShiftModifier);
    }
};

TEST_F(HelpWindows, TheTextCannotBeChangedByTypingPastingCuttingOrDeleting)
{
    struct Edit {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Edit edits[] = {
        {"a letter", Qt::Key_X, Qt::NoModifier},
        {"a capital", Qt::Key_Q, Qt::ShiftModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Delete", Qt::Key_Delete, Qt::NoModifier},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    };
    for (const ReadingWindow& reading : readingWindows) {
        SCOPED_TRACE(reading.name);
        open(reading.name);
        const QString shown = textIn(reading.name).toPlainText();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        click(reading.name, "text");
        for (const Edit& edit : edits) {
            // With the whole text selected, an edit would replace all of it.
            type(reading.name, Qt::Key_A, Qt::ControlModifier);
            type(reading.name, edit.key, edit.modifiers);
            EXPECT_EQ(textIn(reading.name).toPlainText(), shown) << "after " << edit.what;
        }
        QTest::keyClicks(&textIn(reading.name), QStringLiteral("hello"));
        EXPECT_EQ(textIn(reading.name).toPlainText(), shown) << "after typing a word";
        EXPECT_FALSE(textIn(reading.name).document()->isModified());
        EXPECT_EQ(QApplication::clipboard()->text(), "pasted") << "a cut took text out";
    }
}

TEST_F(HelpWindows, TheCaretMovesAndASelectionIsCopied)
{
    open("TroubleshootingWindow");
    type("TroubleshootingWindow", Qt::Key_Down);
    type("TroubleshootingWindow", Qt::Key_Down);
    type("TroubleshootingWindow", Qt::Key_Home);
    EXPECT_EQ(textIn("TroubleshootingWindow").textCursor().blockNumber(), 2);
    type("TroubleshootingWindow", Qt::Key_End, Qt::ShiftModifier);
    type("TroubleshootingWindow", Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), textIn("TroubleshootingWindow").document()->findBlockByNumber(2).text());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("A) ")) << QApplication::clipboard()->text().toStdString();

    // Entry [1] from its number to the end of the question, across the line break.
    type("TroubleshootingWindow", Qt::Key_Home, Qt::ControlModifier);
    type("TroubleshootingWindow", Qt::Key_Down, Qt::ShiftModifier);
    type("TroubleshootingWindow", Qt::Key_End, Qt::ShiftModifier);
    type("TroubleshootingWindow", Qt::Key_Insert, Qt::ControlModifier);
    const QStringList lines = builtInText(":/trouble.txt").split(QStringLiteral("\r\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), lines[0] + '\n' + lines[1]);

    type("TroubleshootingWindow", Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(textIn("TroubleshootingWindow").textCursor().position(), textIn("TroubleshootingWindow").document()->characterCount() - 1);
    EXPECT_GT(scrolledTo("TroubleshootingWindow"), 0);
}

TEST_F(HelpWindows, EveryLineOfTheTextIsOneLineOnScreenWithNoStrayLineEnds)
{
    for (const ReadingWindow& reading : readingWindows) {
        SCOPED_TRACE(reading.name);
        open(reading.name);
        // Every line ends with CR LF, the last one too: an empty line follows it, as in any
        // text box.
        const QStringList lines = builtInText(reading.text).split(QStringLiteral("\r\n"));
        const QTextDocument& shown = *textIn(reading.name).document();
        ASSERT_EQ(shown.blockCount(), lines.size());
        for (int line = 0; line < lines.size(); ++line)
            EXPECT_EQ(shown.findBlockByNumber(line).text(), lines[line]) << "line " << line + 1;
        EXPECT_FALSE(shown.toPlainText().contains('\r'));
    }
}

TEST_F(HelpWindows, EndReachesTheEndOfTheLongestLine)
{
    for (const ReadingWindow& reading : readingWindows) {
        SCOPED_TRACE(reading.name);
        open(reading.name);
        const QStringList lines = builtInText(reading.text).split(QStringLiteral("\r\n"));
        const auto longest = std::max_element(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
            return a.size() < b.size();
        });
        click(reading.name, "text");
        type(reading.name, Qt::Key_Home, Qt::ControlModifier);
        for (auto line = lines.begin(); line != longest; ++line)
            type(reading.name, Qt::Key_Down);
        type(reading.name, Qt::Key_End);
        const TextBox& box = textIn(reading.name);
        EXPECT_EQ(box.textCursor().blockNumber(), longest - lines.begin());
        EXPECT_EQ(box.textCursor().positionInBlock(), longest->size()) << "the line goes on below";
        EXPECT_LE(box.cursorRect().right(), box.viewport()->width()) << "the end of the line is out of sight";
    }
}

// The box itself, with a line far wider than any of the two texts.
TEST(TextBoxOnItsOwn, ALineWiderThanTheBoxIsReachedWithTheHorizontalScrollBar)
{
    TextBox box;
    box.resize(393, 305);
    const QString wide = QStringLiteral("A line wider than the box. ").repeated(10);
    box.setText(QStringLiteral("Short.\r\n") + wide + QStringLiteral("\r\nShort.\r\n"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_EQ(box.document()->blockCount(), 4);
    EXPECT_EQ(box.document()->findBlockByNumber(1).lineCount(), 1) << "the wide line wraps";
    EXPECT_GT(box.horizontalScrollBar()->maximum(), 0);

    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.textCursor().positionInBlock(), wide.size());
    EXPECT_GT(box.horizontalScrollBar()->value(), 0);
    EXPECT_LE(box.cursorRect().right(), box.viewport()->width());
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
}

TEST_F(HelpWindows, EachOpensWithTheHelpIconBothScrollBarsAndItsTextAtTheFirstLine)
{
    const QImage helpIcon = QPixmap::fromImage(builtInPicture(QStringLiteral(":/help-32.rgba"))).toImage();
    ASSERT_NE(helpIcon, QPixmap::fromImage(builtInPicture(QStringLiteral(":/program-32.rgba"))).toImage());
    for (const ReadingWindow& reading : readingWindows) {
        SCOPED_TRACE(reading.name);
        open(reading.name);
        EXPECT_EQ(created(reading.name).windowIcon().pixmap(32).toImage(), helpIcon);
        const TextBox& box = textIn(reading.name);
        EXPECT_TRUE(box.horizontalScrollBar()->isVisible());
        EXPECT_TRUE(box.verticalScrollBar()->isVisible());
        EXPECT_EQ(box.verticalScrollBar()->value(), 0);
        EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(box.textCursor().position(), 0);
    }
}

TEST_F(HelpWindows, TabsAdvanceToStopsEightAverageCharactersApart)
{
    open("TroubleshootingWindow");
    const TextBox& box = textIn("TroubleshootingWindow");
    const QTextBlock command = box.document()->findBlockByNumber(3);
    ASSERT_TRUE(command.text().contains("crosshair 1\t\t(")) << command.text().toStdString();
    auto leftOf = [&](qsizetype inBlock) {
        QTextCursor at(command);
        at.setPosition(command.position() + int(inBlock));
        return box.cursorRect(at).left() - box.document()->documentMargin();
    };
    const qreal stop = 8 * QFontMetricsF(box.font()).averageCharWidth();
    const qreal commandEnds = leftOf(command.text().indexOf('\t'));
    // Two tabs: to the next stop after the command, then one stop further.
    const qreal noteStarts = (std::floor(commandEnds / stop) + 2) * stop;
    EXPECT_NEAR(leftOf(command.text().indexOf('(')), noteStarts, 1.5) << "stops every " << stop << " pixels";
}

TEST_F(HelpWindows, HelpOpensWithTheFocusOnExitHelpSoSpaceHidesItAgain)
{
    open("HelpWindow");
    EXPECT_EQ(focusIn("HelpWindow"), "exitButton");
    pressKey("HelpWindow", Qt::Key_Tab);
    EXPECT_EQ(focusIn("HelpWindow"), "text");
    pressKey("HelpWindow", Qt::Key_Tab);
    EXPECT_EQ(focusIn("HelpWindow"), "troubleshootingButton");
    pressKey("HelpWindow", Qt::Key_Tab);
    EXPECT_EQ(focusIn("HelpWindow"), "exitButton");

    pressKey("HelpWindow", Qt::Key_Space);
    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow"));
}

TEST_F(HelpWindows, TroubleshootingOpensWithTheFocusInItsText)
{
    open("TroubleshootingWindow");
    EXPECT_EQ(focusIn("TroubleshootingWindow"), "text");
    // Keys reach the text at once: the caret moves down.
    pressKey("TroubleshootingWindow", Qt::Key_Down);
    EXPECT_EQ(textIn("TroubleshootingWindow").textCursor().blockNumber(), 1);
    pressKey("TroubleshootingWindow", Qt::Key_Tab);
    EXPECT_EQ(focusIn("TroubleshootingWindow"), "returnButton");
    pressKey("TroubleshootingWindow", Qt::Key_Tab);
    EXPECT_EQ(focusIn("TroubleshootingWindow"), "text");
}

TEST_F(HelpWindows, HiddenWindowsComeBackWhereTheReaderLeftThem)
{
    open("HelpWindow");
    readOnAndSelect("HelpWindow", 2);
    click("HelpWindow", "troubleshootingButton");
    ASSERT_TRUE(becomesActive("TroubleshootingWindow"));
    readOnAndSelect("TroubleshootingWindow", 1);

    // "&Exit Help" hides the help window; the troubleshooting window's button brings it back.
    click("HelpWindow", "exitButton");
    const ReadingPlace helpLeft = placeIn("HelpWindow");
    ASSERT_GT(helpLeft.scroll, 0);
    ASSERT_NE(helpLeft.caret, helpLeft.anchor);
    click("TroubleshootingWindow", "returnButton");
    const ReadingPlace troubleLeft = placeIn("TroubleshootingWindow");
    ASSERT_GT(troubleLeft.scroll, 0);
    EXPECT_THAT(visibleWindows(), ElementsAre("HelpWindow", "MainWindow"));
    ASSERT_TRUE(becomesActive("HelpWindow"));
    EXPECT_EQ(placeIn("HelpWindow"), helpLeft);

    // Fresh, the troubleshooting window would have its focus in the text, not on its button.
    EXPECT_EQ(troubleLeft.focus, "returnButton");
    click("HelpWindow", "troubleshootingButton");
    ASSERT_TRUE(becomesActive("TroubleshootingWindow"));
    EXPECT_EQ(placeIn("TroubleshootingWindow"), troubleLeft);

    // And once more from the main window.
    click("HelpWindow", "exitButton");
    click("MainWindow", "helpButton");
    ASSERT_TRUE(becomesActive("HelpWindow"));
    EXPECT_EQ(placeIn("HelpWindow").scroll, helpLeft.scroll);
    EXPECT_EQ(placeIn("HelpWindow").caret, helpLeft.caret);
    EXPECT_EQ(placeIn("HelpWindow").anchor, helpLeft.anchor);
}

// A window closed from its title bar, and the button that opens it again.
struct Reopen {
    const char* closed;
    const char* byWindow;
    const char* byButton;
    const char* firstTabStop;
};

void PrintTo(const Reopen& reopen, std::ostream* out)
{
    *out << reopen.closed << " reopened by " << reopen.byWindow << " " << reopen.byButton;
}

class ClosedFromTitleBar : public HelpWindows, public ::testing::WithParamInterface<Reopen> {};

TEST_P(ClosedFromTitleBar, ComesBackFreshAtTheTop)
{
    const Reopen& reopen = GetParam();
    open("TroubleshootingWindow");
    readOnAndSelect(reopen.closed, 3);
    ASSERT_GT(scrolledTo(reopen.closed), 0);
    closeFromTitleBar(reopen.closed);
    EXPECT_FALSE(isCreated(reopen.closed));

    click(reopen.byWindow, reopen.byButton);
    ASSERT_TRUE(becomesActive(reopen.closed));
    EXPECT_EQ(placeIn(reopen.closed), (ReadingPlace{0, 0, 0, reopen.firstTabStop}));
    EXPECT_EQ(textIn(reopen.closed).horizontalScrollBar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(HelpWindows, ClosedFromTitleBar,
                         ::testing::Values(Reopen{"HelpWindow", "MainWindow", "helpButton", "exitButton"},
                                           Reopen{"HelpWindow", "TroubleshootingWindow", "returnButton", "exitButton"},
                                           Reopen{"TroubleshootingWindow", "HelpWindow", "troubleshootingButton", "text"}));

TEST_F(HelpWindows, TroubleshootingTwiceGivesOneWindowInFrontAsTheReaderLeftIt)
{
    open("TroubleshootingWindow");
    readOnAndSelect("TroubleshootingWindow", 2);
    const QPointer<Window> first = &created("TroubleshootingWindow");
    const ReadingPlace left = placeIn("TroubleshootingWindow");
    created("HelpWindow").activateWindow();
    ASSERT_TRUE(becomesActive("HelpWindow"));

    click("HelpWindow", "troubleshootingButton");
    EXPECT_EQ(&created("TroubleshootingWindow"), first.data());
    ASSERT_TRUE(becomesActive("TroubleshootingWindow"));
    EXPECT_EQ(placeIn("TroubleshootingWindow"), left);
    int troubleshootingWindows = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        troubleshootingWindows += widget->objectName() == "TroubleshootingWindow" && widget->isVisible();
    EXPECT_EQ(troubleshootingWindows, 1);
}

} // namespace
} // namespace qevx::test
