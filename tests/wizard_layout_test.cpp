// The six windows as they were laid out: every window's caption, place, title bar, icon and tab
// order, and every control's name, kind, caption, place, border and visibility, in pixels at 96
// dots per inch (15 twips a pixel).
#include "session.h"

#include "build_info.h"
#include "built_in_picture.h"
#include "picture_box.h"
#include "status_bar.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace qevx::test {
namespace {

using ::testing::ElementsAreArray;

// One expected row for each named control, looked up by window and control name. The rows serve
// two tests: one compares each control with its row, the other collects the names for a window and
// demands exactly that set. A control added to a window or to one of its frames therefore needs a
// row here as well.
struct Placed {
    const char* window;
    const char* control;
    const char* kind; // the class that stands for the kind
    const char* parent;
    const char* caption; // after the window's Load; nullptr for controls without one
    // Relative to the parent, not to the window: redButton at 16, 16 inside colourFrame, which
    // stands at 8, 8, is at 24, 24 in the window.
    QRect pixels;
    // Compared only where the control is a QLabel or derives from it; in other rows the value has
    // no effect.
    bool border;
    bool visible = true; // once the window is created and its Load has run
};

// The order of the rows is free, since names are compared as an unordered set. The "ERROR"
// captions belong to pages on which no choice has been made yet, so the test that reads them must
// not click an option first.
const Placed placed[] = {
    {"MainWindow", "redButton", "QRadioButton", "colourFrame", "Red (default)", {16, 16, 209, 13}, false},
    {"MainWindow", "blueButton", "QRadioButton", "colourFrame", "Blue", {16, 32, 209, 13}, false},
    {"MainWindow", "greenButton", "QRadioButton", "colourFrame", "Green", {16, 48, 209, 13}, false},
    {"MainWindow", "upperButton", "QRadioButton", "quadrantFrame", "Upper", {16, 16, 241, 13}, false},
    {"MainWindow", "middleButton", "QRadioButton", "quadrantFrame", "Middle (default)", {16, 32, 241, 13}, false},
    {"MainWindow", "lowerButton", "QRadioButton", "quadrantFrame", "Lower", {16, 48, 241, 13}, false},
    {"MainWindow", "qevButton", "QRadioButton", "editionFrame", "QEV (crosshair only)", {16, 16, 257, 13}, false},
    {"MainWindow", "qevxButton", "QRadioButton", "editionFrame", "QEVX (crosshair and player marking)", {16, 32, 257, 13}, false},
    {"MainWindow", "nextButton", "QPushButton", "MainWindow", "&Next >", {24, 264, 81, 25}, false},
    {"MainWindow", "helpButton", "QPushButton", "MainWindow", "H&elp", {112, 264, 81, 25}, false},
    {"MainWindow", "exitButton", "QPushButton", "MainWindow", "E&xit", {200, 264, 81, 25}, false},
    {"MainWindow", "driveList", "qevx::DriveList", "MainWindow", nullptr, {304, 120, 201, 21}, false},
    {"MainWindow", "folderList", "qevx::DirList", "MainWindow", nullptr, {304, 152, 201, 77}, false},
    {"MainWindow", "fileList", "qevx::FileList", "MainWindow", nullptr, {304, 240, 201, 54}, false},
    // Sized to the 200 x 100 logo and its two-pixel border.
    {"MainWindow", "logo", "qevx::PictureBox", "MainWindow", nullptr, {304, 8, 204, 104}, true},
    {"MainWindow", "colourFrame", "QGroupBox", "MainWindow", "1) Which color crosshair would you like to use?", {8, 8, 281, 73}, false},
    {"MainWindow", "quadrantFrame", "QGroupBox", "MainWindow", "2) Which quadrant would you like the crosshair to be in?", {8, 96, 281, 73},
     false},
    {"MainWindow", "editionFrame", "QGroupBox", "MainWindow", "3) Which version would you like to use?", {8, 184, 281, 73}, false},
    {"MainWindow", "directoryLine", "qevx::Label", "MainWindow", "Show me where your QUAKE\\ID1\\ directory is...", {8, 304, 457, 17}, true},
    {"MainWindow", "statusBar", "qevx::StatusBar", "MainWindow", nullptr, {0, 336, 516, 21}, false},

    {"SummaryPage", "nextButton", "QPushButton", "SummaryPage", "&Next >", {152, 104, 105, 25}, false},
    {"SummaryPage", "backButton", "QPushButton", "SummaryPage", "< &Back", {24, 104, 105, 25}, false},
    {"SummaryPage", "colourLine", "qevx::Label", "SummaryPage", "ERROR - Please Go back and select color!", {24, 24, 425, 17}, true},
    {"SummaryPage", "quadrantLine", "qevx::Label", "SummaryPage", "ERROR - Please Go back and select quadrant!", {24, 48, 425, 17}, true},
    {"SummaryPage", "editionLine", "qevx::Label", "SummaryPage", "ERROR - Please Go back and select version!", {24, 72, 425, 17}, true},
    {"SummaryPage", "colourNumber", "qevx::Label", "SummaryPage", "1)", {8, 24, 17, 17}, false},
    {"SummaryPage", "quadrantNumber", "qevx::Label", "SummaryPage", "2)", {8, 48, 17, 17}, false},
    {"SummaryPage", "editionNumber", "qevx::Label", "SummaryPage", "3)", {8, 72, 17, 17}, false},
    {"SummaryPage", "heading", "qevx::Label", "SummaryPage", "You have chosen to install QEV/X with the following options:",
     {8, 0, 289, 17}, false},

    {"PathPage", "nextButton", "QPushButton", "PathPage", "&Next >", {128, 104, 105, 25}, false},
    {"PathPage", "backButton", "QPushButton", "PathPage", "< &Back", {8, 104, 105, 25}, false},
    {"PathPage", "question", "qevx::Label", "PathPage", "Is this the correct path of Quake's ID1 directory on your computer?",
     {8, 0, 321, 17}, false},
    {"PathPage", "pathLine", "qevx::Label", "PathPage", "ERROR - Please go back and select your drive and path!", {8, 24, 409, 17},
     true},
    {"PathPage", "advice", "qevx::Label", "PathPage",
     "If the directory is incorrect, click on the Back button twice, and re-select a directory.", {8, 48, 217, 25},
     false},

    {"FinishPage", "workingLine", "qevx::Label", "FinishPage", "Installing pak file ... please wait.", {8, 24, 177, 17}, false, false},
    {"FinishPage", "resultLine", "qevx::Label", "FinishPage", "Pak Installation Complete!", {8, 40, 177, 17}, false, false},
    {"FinishPage", "promptLine", "qevx::Label", "FinishPage", "Please decide the last option.", {8, 8, 145, 17}, false},
    {"FinishPage", "lastOptionFrame", "QGroupBox", "FinishPage", "", {208, 0, 169, 81}, false},
    {"FinishPage", "finishButton", "QPushButton", "lastOptionFrame", "&Finish", {8, 16, 153, 25}, false},
    {"FinishPage", "exitButton", "QPushButton", "lastOptionFrame", "&Exit QEVX", {8, 48, 153, 25}, false},
    {"FinishPage", "progressBar", "qevx::ProgressBar", "FinishPage", nullptr, {8, 88, 369, 17}, false},

    {"HelpWindow", "troubleshootingButton", "QPushButton", "HelpWindow", "&Troubleshooting", {64, 320, 129, 25}, false},
    {"HelpWindow", "text", "qevx::TextBox", "HelpWindow", nullptr, {8, 8, 393, 305}, false},
    {"HelpWindow", "exitButton", "QPushButton", "HelpWindow", "&Exit Help", {208, 320, 129, 25}, false},

    {"TroubleshootingWindow", "returnButton", "QPushButton", "TroubleshootingWindow", "&Return to Help Section", {128, 312, 137, 25}, false},
    {"TroubleshootingWindow", "text", "qevx::TextBox", "TroubleshootingWindow", nullptr, {8, 8, 385, 297}, false},
};

// One expected row for each window. The table also drives the loops over windows in this fixture,
// so a window missing here is neither touched in SetUp nor checked for clipped captions.
struct PlacedWindow {
    const char* window;
    const char* caption;
    // Without title bar and frame, as QWidget::geometry() reports it. In the main window the
    // status bar starts at 336 and is 21 high, which ends exactly at the client height of 357.
    QRect client;
    bool minimiseButton;
    const char* icon; // NAME: the images of NAME.ico and the larger drawings, as NAME-SIZE.rgba
    // The names in the order Tab reaches them from the window itself; unlike the rows of placed,
    // the order counts here.
    std::vector<const char*> tabOrder;
};

// The captions are joined from adjacent string literals, so QEVX_DISPLAY_NAME has to remain a
// macro that expands to a literal; a constant variable would not compile here.
const PlacedWindow placedWindows[] = {
    {"MainWindow",
     QEVX_DISPLAY_NAME,
     {48, 71, 516, 357},
     true,
     "program",
     {"redButton", "blueButton", "greenButton", "upperButton", "middleButton", "lowerButton", "qevButton", "qevxButton",
      "nextButton", "helpButton", "exitButton", "driveList", "folderList", "fileList"}},
    {"SummaryPage", QEVX_DISPLAY_NAME " - Install", {71, 258, 454, 138}, false, "program", {"nextButton", "backButton"}},
    {"PathPage", QEVX_DISPLAY_NAME " - Install", {50, 88, 424, 138}, false, "program", {"nextButton", "backButton"}},
    {"FinishPage", QEVX_DISPLAY_NAME " - Install", {60, 102, 385, 109}, false, "program", {"finishButton", "exitButton"}},
    {"HelpWindow", QEVX_DISPLAY_NAME " - Help", {22, 94, 407, 349}, false, "help", {"exitButton", "text", "troubleshootingButton"}},
    {"TroubleshootingWindow", QEVX_DISPLAY_NAME " - Troubleshooting", {119, 99, 407, 343}, false, "help", {"text", "returnButton"}},
};

// Works on windows as they are before the wizard is started: SetUp touches each window in the
// table, and only the status bar test calls start() itself.
class WizardLayout : public Session {
protected:
    void SetUp() override
    {
        // A pixel is 1440 / 96 = 15 twips only at this density; at 120 dpi it would be 12, and
        // fonts sized in points would grow as well. A skip in SetUp also keeps the test body from
        // running.
        if (QGuiApplication::primaryScreen()->logicalDotsPerInch() != 96)
            GTEST_SKIP() << "the pixels below are those of a 96 dpi screen";
        for (const PlacedWindow& window : placedWindows)
            touch(window.window);
    }
};

// Walks the table row by row with EXPECT checks, so one run reports every control that differs
// instead of stopping at the first.
TEST_F(WizardLayout, EveryControlHasItsNameKindCaptionPlaceAndBorder)
{
    for (const Placed& row : placed) {
        const std::string where = std::string(row.window) + "." + row.control;
        // The "this->" is needed: the new variable is already in scope in its own initialiser and
        // would hide the fixture's control().
        auto& control = this->control<QWidget>(row.window, row.control);
        // The meta-object names the most derived class that has Q_OBJECT, with its namespace. A
        // class of the program that lost the macro would report its Qt base class here and fail.
        EXPECT_STREQ(control.metaObject()->className(), row.kind) << where;
        EXPECT_EQ(control.parentWidget()->objectName(), row.parent) << where;
        EXPECT_EQ(control.geometry(), row.pixels) << where;
        // The windows are hidden, so isVisible() would be false for every control. isVisibleTo()
        // asks whether the control would show once its window does, which tells the two hidden
        // lines of the finish page from the rest.
        EXPECT_EQ(control.isVisibleTo(&created(row.window)), row.visible) << where;
        // Only nullptr skips the comparison. The empty caption of lastOptionFrame is still
        // compared, so a title given to that frame would fail.
        if (row.caption) {
            EXPECT_EQ(text(row.window, row.control), QString::fromUtf8(row.caption)) << where;
        }
        if (auto* label = qobject_cast<QLabel*>(&control)) {
            EXPECT_EQ(label->frameShape() != QFrame::NoFrame, row.border) << where;
        }
        // One face everywhere, the lists and text boxes too; only the status bar keeps its own.
        if (std::string_view(row.control) != "statusBar") {
            // QFontInfo gives the family really used after font matching, so two different
            // requests that end in the same installed font count as equal.
            EXPECT_EQ(QFontInfo(control.font()).family(), QFontInfo(QApplication::font()).family()) << where;
            EXPECT_EQ(control.font().pointSizeF(), QApplication::font().pointSizeF()) << where;
        }
    }
}

TEST_F(WizardLayout, EveryWindowHasItsCaptionPlaceTitleBarIconAndTabOrder)
{
    // Else a window with the wrong one of the two icons would pass.
    const auto picture = [](const QString& file) { return QPixmap::fromImage(builtInPicture(file)).toImage(); };
    // The helper sends each drawing through a QPixmap and back, so that it has gone through the
    // same conversion as the icon images it is compared with below.
    ASSERT_NE(picture(":/program-32.rgba"), picture(":/help-32.rgba"));
    for (const PlacedWindow& row : placedWindows) {
        const Window& window = created(row.window);
        EXPECT_EQ(window.windowTitle(), row.caption) << row.window;
        EXPECT_EQ(window.geometry(), row.client) << row.window;
        // Only the equality is checked here; that the fixed size is the right one follows from the
        // geometry check just above.
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << row.window << " can be resized";
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), row.minimiseButton) << row.window;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << row.window;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << row.window;
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint) << row.window;
        EXPECT_FALSE(window.isVisible()) << row.window << " is created hidden";
        const QString icon = QStringLiteral(":/") + row.icon;
        for (const int size : {16, 32, 48, 64}) {
            const QString file = icon + QStringLiteral("-%1.rgba").arg(size);
            // An icon without an image of the asked size hands out a larger one scaled down, or a
            // smaller one as it is. Comparing with the drawing of that very size reveals both
            // cases.
            EXPECT_EQ(window.windowIcon().pixmap(size).toImage(), picture(file))
                << row.window << " does not carry " << file.toStdString() << " at " << size << " pixels";
        }

        std::vector<std::string> order;
        // The focus chain is a ring through the window and its descendants, so the walk ends when
        // it comes back to the window. Widgets that Tab skips and unnamed inner widgets are in the
        // ring too and have to be filtered out.
        for (const QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && !next->objectName().isEmpty())
                order.push_back(next->objectName().toStdString());
        EXPECT_THAT(order, ElementsAreArray(row.tabOrder)) << row.window;
    }
    // A control on a window without a row of its own fails here.
    for (const PlacedWindow& row : placedWindows) {
        // Compares the names in both directions: a control without a row and a row without a
        // control both fail.
        std::vector<std::string> expected, found;
        for (const Placed& control : placed)
            if (std::string_view(control.window) == row.window)
                expected.emplace_back(control.control);
        const Window& window = created(row.window);
        for (const QWidget* child : window.findChildren<QWidget*>()) {
            // The search goes through all levels, so it also finds the inner parts of composite
            // controls. Only direct children of the window or of a group box count: the radio
            // buttons in a frame stay, the "Time" label inside the status bar drops out.
            const bool onWindowOrFrame = child->parentWidget() == &window || qobject_cast<QGroupBox*>(child->parentWidget());
            if (onWindowOrFrame && !child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
                found.push_back(child->objectName().toStdString());
        }
        // Unordered, because the order in which the children were created need not follow the
        // table; a name that occurs twice on one side only still fails.
        EXPECT_THAT(found, ::testing::UnorderedElementsAreArray(expected)) << row.window;
    }
}

// Every caption the windows show when they are created fits inside its control in the
// program's look: no frame caption runs into the border, no label wraps past its bottom edge.
// At 100 % the logo is the bitmap pixel for pixel, inside the box's two-pixel border.
TEST_F(WizardLayout, TheLogoShowsTheBitmapItself)
{
    // grab() renders the widget into a pixmap even while its window is hidden.
    const QImage shown = control<PictureBox>("MainWindow", "logo").grab().toImage();
    // 200 + 2 * 2 by 100 + 2 * 2. It must hold before the copy below, which would fill any part
    // outside the image with blank pixels instead of failing.
    ASSERT_EQ(shown.size(), QSize(204, 104));
    // Both sides are brought to the same format first, since images that look alike can be unequal
    // merely because their pixels are stored differently.
    EXPECT_TRUE(shown.copy(2, 2, 200, 100).convertToFormat(QImage::Format_RGB32)
                == QImage(QStringLiteral(":/logo.bmp")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(WizardLayout, NoCaptionIsClippedInAnyWindow)
{
    // Widths differ from font to font, so with a substitute the limits below would say nothing
    // about the layout.
    if (QFontInfo(QApplication::font()).family() != "Liberation Sans")
        GTEST_SKIP() << "the captions are measured in Liberation Sans, which is not installed";
    // The ampersand marks the access key and is not drawn: "&Next >" takes only the width of "Next
    // >".
    auto withoutAccessKey = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    for (const PlacedWindow& row : placedWindows) {
        const Window& window = created(row.window);
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const QRect inside = label->contentsRect();
            // The width is the label's own, inside its border, and the height of 1000 is as good
            // as unlimited. A caption too long for one line therefore shows up as extra height,
            // while too much width is left for a single word that cannot be broken.
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, inside.width(), 1000),
                                                                   Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), inside.width()) << row.window << " " << label->text().toStdString();
            // The ink of the last line's descenders, not the font's full descent, must be inside.
            const QFontMetrics metrics = label->fontMetrics();
            const int lines = needed.height() / metrics.lineSpacing();
            // Counted from the top of the text: the full lines above the last one, then down to
            // its baseline, then to the lowest pixel of the descenders; the 1 turns that pixel's
            // position into a height. With a spacing of 12, an ascent of 10 and a bottom of 2, two
            // lines need 12 + 10 + 2 + 1 = 25.
            const int inkBottom = (lines - 1) * metrics.lineSpacing() + metrics.ascent()
                                  + metrics.tightBoundingRect(QStringLiteral("gjpqy")).bottom() + 1;
            EXPECT_LE(inkBottom, inside.height()) << row.window << " " << label->text().toStdString();
        }
        // Eight pixels are kept free for the button's edges, so a caption on an 81 pixel button
        // may be at most 73 wide.
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            EXPECT_LE(button->fontMetrics().horizontalAdvance(withoutAccessKey(button->text())), button->width() - 8)
                << row.window << " " << button->objectName().toStdString();
        // The size hint includes the round indicator and the gap beside it, which the width of the
        // text alone would miss.
        for (const QRadioButton* option : window.findChildren<QRadioButton*>())
            EXPECT_LE(option->sizeHint().width(), option->width()) << row.window << " " << option->objectName().toStdString();
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
            // Qt's "Windows" style starts the caption 8 pixels in; the border needs 2 at the end.
            const int captionEnd = 8 + frame->fontMetrics().horizontalAdvance(frame->title() + QLatin1Char(' '));
            // For colourFrame, 281 wide, this leaves 281 - 2 - 8 = 271 pixels for the title and
            // the space after it.
            EXPECT_LE(captionEnd, frame->width() - 2) << row.window << " " << frame->objectName().toStdString();
        }
    }
}


// The one caption laid out two lines high: it must wrap, or its second half is cut off at the
// label's right edge.
TEST_F(WizardLayout, ThePathPagesAdviceWrapsOntoItsTwoLines)
{
    const auto& label = control<QLabel>("PathPage", "advice");
    // A QLabel with text reports this only while word wrap is on.
    ASSERT_TRUE(label.hasHeightForWidth());
    const int height = label.heightForWidth(label.width());
    const int lineSpacing = label.fontMetrics().lineSpacing();
    // Together with the next check this demands exactly two lines: at a line spacing of 12 the
    // height must be from 24 to 35.
    EXPECT_GE(height, 2 * lineSpacing) << "the text stays on one line";
    EXPECT_LT(height, 3 * lineSpacing) << "the text needs more lines than the label has";
    // Guards the test itself: with a shorter text or a narrower font the label would have no
    // reason to wrap.
    EXPECT_GT(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width())
        << "the text fits on one line, so wrapping is not shown";
}

// Finds each panel by its key as object name and checks size, order and content, then the bar's
// own font, which the test of all controls leaves out.
TEST_F(WizardLayout, TheStatusBarShowsItsFourPanelsInItsOwnFont)
{
    start();
    auto& bar = control<StatusBar>("MainWindow", "statusBar");
    struct Panel {
        const char* key;
        // The design width in pixels, hundredths of a millimetre times 96 / 2540: 2540 gives 96,
        // and 5630 gives 212.8, rounded to 213.
        int width;
    };
    // 2540, 2540, 5630 and 2540 hundredths of a millimetre.
    const Panel panels[] = {{"Time", 96}, {"Date", 96}, {"Important!", 213}, {"Caps Lock On/Off", 96}};
    // Below any valid position, so that a first panel at x = 0 still passes the strict comparison.
    int left = -1;
    for (const Panel& panel : panels) {
        auto* label = bar.findChild<QLabel*>(panel.key);
        ASSERT_NE(label, nullptr) << panel.key;
        // The bar is narrower than the four panels and the gaps between them, so the widest one
        // gives up the difference.
        EXPECT_LE(label->width(), panel.width) << panel.key;
        // With the upper limit above, this pins the three narrow panels to exactly 96, while the
        // wide one may shrink from 213 to 200 but no further.
        EXPECT_GE(label->width(), std::min(panel.width, 200)) << panel.key;
        EXPECT_EQ(label->minimumWidth(), 96) << panel.key;
        EXPECT_LE(label->geometry().right(), bar.width()) << panel.key;
        EXPECT_GT(label->x(), left) << panel.key << " is out of order";
        left = label->x();
        EXPECT_FALSE(label->text().isEmpty()) << panel.key;
    }
    EXPECT_EQ(bar.findChild<QLabel*>("Important!")->text(), "Read Help File Beforing Installing!");
    // Live values in place of the empty texts of the layout.
    const QLocale locale;
    // Reading the text back checks only that it is a time in the locale's short form. It is not
    // compared with the clock, so a minute that changes during the test cannot fail it.
    EXPECT_TRUE(locale.toTime(bar.findChild<QLabel*>("Time")->text(), QLocale::ShortFormat).isValid());
    EXPECT_TRUE(locale.toDate(bar.findChild<QLabel*>("Date")->text(), QLocale::ShortFormat).isValid());
    EXPECT_EQ(bar.findChild<QLabel*>("Caps Lock On/Off")->text(), "CAPS");
#ifndef _WIN32
    // Nothing here tells the state of Caps Lock, so it is shown dimmed.
    EXPECT_FALSE(bar.findChild<QLabel*>("Caps Lock On/Off")->isEnabled());
#endif
    // The simple text, where the user points at the bar and for a screen reader.
    EXPECT_EQ(bar.toolTip(), "Important: Read the help file before installing an QEV/X pak file!");
    EXPECT_EQ(bar.accessibleDescription(), bar.toolTip());
    EXPECT_EQ(QFontInfo(bar.font()).family(), QFontInfo(QApplication::font()).family())
        << "where MS Sans Serif is missing, the bar takes the rest's stand-in for it";
    // A missing family asked for first would have Qt rank every installed font against it.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : bar.font().families())
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << family.toStdString() << " is asked for but not installed";
    // Holds in both directions: the bar asks for this family first when it is installed, and must
    // not name it first when it is missing.
    EXPECT_EQ(bar.font().family() == "MS Sans Serif", installed.contains("MS Sans Serif", Qt::CaseInsensitive));
    EXPECT_DOUBLE_EQ(bar.font().pointSizeF(), 7.8);
    EXPECT_EQ(bar.font().weight(), QFont::Normal);
    EXPECT_FALSE(bar.font().italic() || bar.font().underline() || bar.font().strikeOut());
}

} // namespace
} // namespace qevx::test
