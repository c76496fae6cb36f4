// The toolkit layer: twips, the window builder and the controls it makes, and the event pump.
#include "built_in_picture.h"
#include "dir_list.h"
#include "event_pump.h"
#include "host_system.h"
#include "label.h"
#include "path_case.h"
#include "picture_box.h"
#include "progress_bar.h"
#include "status_bar.h"
#include "top_level_window.h"
#include "window_builder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace qevx {
namespace {

using ::testing::ElementsAre;

TEST(Twips, BecomePixelsAtTheScreensLogicalResolution)
{
    struct Case {
        int twips;
        qreal dotsPerInch;
        int pixels;
    };
    const Case cases[] = {
        {0, 96, 0},      {15, 96, 1},     {1440, 96, 96},  {7740, 96, 516}, {5352, 96, 357},
        {7, 96, 0},      {8, 96, 1},      {1440, 120, 120}, {1440, 144, 144}, {372, 144, 37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dotsPerInch), c.pixels) << c.twips << " twips at " << c.dotsPerInch;
    EXPECT_EQ(twipsToPixels(Twips{720, 1068, 7740, 5352}, 96), QRect(48, 71, 516, 357));
}

// Each letter becomes its own capital and nothing else changes, so that a path in capitals still
// names its folder where file names ignore letter case: a capital that is another letter's too
// ("S" of "ſ", "I" of "ı") would name another folder there.
TEST(Capitals, TurnEachLetterIntoItsOwnCapital)
{
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\quake\\id1", "C:\\QUAKE\\ID1"},
        {"/home/jörg/.local/share/Steam", "/HOME/JÖRG/.LOCAL/SHARE/STEAM"},
        {"C:\\Spiele\\Straße", "C:\\SPIELE\\STRAßE"}, // not "STRASSE", a folder that is not there
        {"ﬁle ı i", "ﬁLE ı I"}, // a ligature has no one capital; dotless i's is i's
        {"C:\\ſQ µ ς σ", "C:\\ſQ µ ς Σ"}, // long s, micro sign and final sigma share their capitals
        {"𐐨 1) ~", "𐐀 1) ~"},   // a letter beyond 16 bits
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(capitals(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

// A window laid out like the program's, with one of every arrangement the builder must get
// right. The tab indexes are deliberately out of table order.
const char* const sampleIcon[] = {":/program-16.rgba", ":/program-32.rgba"};
const WindowLayout sampleWindow = {"Sample", "Sample - Window", {1440, 1440, 6000, 3600}, true, sampleIcon};

const ControlLayout sampleControls[] = {
    {"goButton", Kind::Button, nullptr, "&Go", {120, 2400, 1212, 372}, 9, true},
    {"colourFrame", Kind::Frame, nullptr, "1) Which color crosshair would you like to use?", {120, 120, 4212, 1092}, 7, true},
    {"redButton", Kind::OptionButton, "colourFrame", "Red", {240, 240, 3132, 192}, 0, true},
    {"blueButton", Kind::OptionButton, "colourFrame", "Blue", {240, 480, 3132, 192}, 1, true},
    {"placeFrame", Kind::Frame, nullptr, "", {120, 1260, 4212, 1092}, 8, true},
    {"upperButton", Kind::OptionButton, "placeFrame", "Upper", {240, 240, 3612, 192}, 2, true},
    {"lowerButton", Kind::OptionButton, "placeFrame", "Lower", {240, 480, 3612, 192}, 3, true},
    {"stayButton", Kind::Button, "placeFrame", "&Stay", {2400, 600, 1212, 372}, 6, true},
    {"skipButton", Kind::Button, nullptr, "S&kip", {1440, 2400, 1212, 372}, 4, true},
    {"greeting", Kind::Label, nullptr, "Hello", {4440, 120, 1440, 252}, 5, true},
    {"borderedLabel", Kind::BorderedLabel, nullptr, "", {4440, 480, 1440, 255}, 10, false},
    {"progressBar", Kind::ProgressBar, nullptr, nullptr, {120, 2880, 5760, 252}, 11, true},
    {"statusBar", Kind::StatusBar, nullptr, nullptr, {0, 3240, 6000, 315}, 12, true},
};

class Builder : public ::testing::Test {
protected:
    Builder() { buildWindow(window, sampleWindow, sampleControls); }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename Control>
    Control& control(const char* name)
    {
        return findControl<Control>(window, name);
    }

    QWidget window;
};

TEST_F(Builder, MakesEveryControlByNameOfItsKindInsideItsParent)
{
    struct Case {
        const char* name;
        const char* className;
        const char* parent;
    };
    const Case cases[] = {
        {"goButton", "QPushButton", "Sample"},      {"colourFrame", "QGroupBox", "Sample"},
        {"redButton", "QRadioButton", "colourFrame"},      {"lowerButton", "QRadioButton", "placeFrame"},
        {"stayButton", "QPushButton", "placeFrame"},      {"greeting", "qevx::Label", "Sample"},
        {"borderedLabel", "qevx::Label", "Sample"},        {"progressBar", "qevx::ProgressBar", "Sample"},
        {"statusBar", "qevx::StatusBar", "Sample"},
    };
    for (const Case& c : cases) {
        const QWidget& made = control<QWidget>(c.name);
        EXPECT_STREQ(made.metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(made.parentWidget()->objectName(), QLatin1String(c.parent)) << c.name;
    }
    EXPECT_EQ(control<QGroupBox>("colourFrame").title(), "1) Which color crosshair would you like to use?");
    EXPECT_EQ(control<QGroupBox>("placeFrame").title(), "");
    EXPECT_EQ(control<QPushButton>("skipButton").text(), "S&kip");
}

TEST_F(Builder, PlacesTheWindowAndItsControlsFromTheirTwips)
{
    const qreal dpi = screenDotsPerInch();
    EXPECT_EQ(window.windowTitle(), "Sample - Window");
    EXPECT_EQ(window.geometry(), twipsToPixels(sampleWindow.client, dpi));
    EXPECT_EQ(control<QWidget>("blueButton").geometry(), twipsToPixels(Twips{240, 480, 3132, 192}, dpi));
    EXPECT_EQ(control<QWidget>("stayButton").geometry(), twipsToPixels(Twips{2400, 600, 1212, 372}, dpi));
    EXPECT_EQ(control<QWidget>("greeting").geometry(), twipsToPixels(Twips{4440, 120, 1440, 252}, dpi));
}

TEST_F(Builder, DocksTheStatusBarToTheBottomEdgeAcrossTheWholeWidth)
{
    const QRect bar = control<QWidget>("statusBar").geometry();
    EXPECT_EQ(bar.left(), 0);
    EXPECT_EQ(bar.width(), window.width());
    EXPECT_EQ(bar.bottom(), window.height() - 1);
}

TEST_F(Builder, GivesAFixedSizeAndOnlyTheTitleBarButtonsAsked)
{
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), twipsToPixels(sampleWindow.client).size());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    QWidget withoutMinimise;
    WindowLayout layout = sampleWindow;
    layout.minimiseButton = false;
    buildWindow(withoutMinimise, layout, {});
    EXPECT_FALSE(withoutMinimise.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(withoutMinimise.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Builder, LeavesTheWindowHiddenAndAControlLaidOutInvisibleHiddenWhenShown)
{
    EXPECT_FALSE(window.isVisible());
    showWindow();
    EXPECT_TRUE(control<QWidget>("greeting").isVisible());
    EXPECT_FALSE(control<QWidget>("borderedLabel").isVisible());
}

TEST_F(Builder, TabMovesThroughTheControlsThatTakeFocusInTabIndexOrder)
{
    showWindow();
    control<QWidget>("skipButton").setFocus();
    std::vector<QString> visited;
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    // Labels and frames take no focus; the option buttons are reached by their own keys.
    EXPECT_THAT(visited, ElementsAre("stayButton", "goButton", "redButton", "upperButton"));
}

TEST_F(Builder, AnAmpersandInAButtonCaptionGivesItsAccessKey)
{
    showWindow();
    int go = 0;
    int stay = 0;
    QObject::connect(&control<QPushButton>("goButton"), &QPushButton::clicked, [&] { ++go; });
    QObject::connect(&control<QPushButton>("stayButton"), &QPushButton::clicked, [&] { ++stay; });
    // An access key presses the button for a moment, as a click does, then releases it.
    auto press = [&](Qt::Key key, const char* button) {
        QTest::keyClick(&window, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !control<QPushButton>(button).isDown(); }));
    };
    press(Qt::Key_G, "goButton");
    press(Qt::Key_S, "stayButton");
    press(Qt::Key_S, "stayButton");
    EXPECT_EQ(go, 1);
    EXPECT_EQ(stay, 2);
}

TEST_F(Builder, OptionButtonsExcludeEachOtherOnlyWithinTheirFrame)
{
    showWindow();
    auto pick = [&](const char* name) {
        auto& option = control<QRadioButton>(name);
        QTest::mouseClick(&option, Qt::LeftButton, Qt::NoModifier, QPoint(option.height() / 2, option.height() / 2));
    };
    auto selected = [&] {
        std::vector<QString> names;
        for (const char* name : {"redButton", "blueButton", "upperButton", "lowerButton"})
            if (control<QRadioButton>(name).isChecked())
                names.emplace_back(QLatin1String(name));
        return names;
    };
    EXPECT_THAT(selected(), ElementsAre());
    pick("redButton");
    pick("lowerButton");
    EXPECT_THAT(selected(), ElementsAre("redButton", "lowerButton"));
    pick("blueButton");
    EXPECT_THAT(selected(), ElementsAre("blueButton", "lowerButton"));
}

TEST_F(Builder, LabelsShowTheirTextAsItStandsAndTakeNoFocus)
{
    auto& label = control<QLabel>("greeting");
    const QString text = QStringLiteral("<b>C:\\TOM & JERRY\\</b>");
    label.setText(text);
    EXPECT_EQ(label.text(), text);
    // Read as markup, the label would look like one that shows the words in bold.
    QLabel markup(&window);
    markup.setTextFormat(Qt::RichText);
    markup.setWordWrap(true);
    markup.setAlignment(label.alignment());
    markup.setGeometry(label.geometry());
    markup.setText(text);
    EXPECT_NE(label.grab().toImage(), markup.grab().toImage());
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(control<QLabel>("borderedLabel").focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(control<QGroupBox>("colourFrame").focusPolicy(), Qt::NoFocus);
}

// The label as drawn, beside a plain one of the same place and border that shows text.
void expectDrawnAs(Label& label, const QString& text, bool wrapping)
{
    QLabel drawn(label.parentWidget());
    drawn.setTextFormat(Qt::PlainText);
    drawn.setWordWrap(wrapping);
    drawn.setAlignment(label.alignment());
    drawn.setFrameStyle(label.frameStyle());
    drawn.setMargin(label.margin());
    drawn.setGeometry(label.geometry());
    drawn.setText(text);
    EXPECT_EQ(label.grab().toImage(), drawn.grab().toImage()) << label.objectName().toStdString();
}

// What a pointer resting on the label shows, if anything.
QString toolTipOf(Label& label)
{
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent rest(QEvent::ToolTip, label.rect().center(), label.mapToGlobal(label.rect().center()));
    QApplication::sendEvent(&label, &rest);
    if (!QToolTip::isVisible())
        return {};
    const QString shown = QToolTip::text();
    return Qt::mightBeRichText(shown) ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown;
}

TEST_F(Builder, ALabelOneLineHighShortensALongPathInTheMiddleAndKeepsItWhole)
{
    const QString path = QStringLiteral("/HOME/PLAYER/QUAKE_INSTALLATION_FOLDER/GAMES & <B>MODS</B>/ID_SOFTWARE/QUAKE_ONE/ID1/");
    // Plain and bordered; the ampersand and the tag are part of a folder name, not an access key
    // or markup.
    for (const char* name : {"greeting", "borderedLabel"}) {
        auto& label = control<Label>(name);
        label.setText(path);
        ASSERT_TRUE(label.holdsOneLine()) << name;
        EXPECT_EQ(label.text(), path) << name;
        const QString shown = label.shownText();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/HOME/"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/ID1/"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width()) << name;
        expectDrawnAs(label, shown, false);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), path) << name;
        EXPECT_EQ(toolTipOf(label), path) << name;
    }
    // A text that fits is drawn whole, with nothing more to tell.
    auto& label = control<Label>("greeting");
    label.setText(QStringLiteral("/HOME/"));
    EXPECT_EQ(label.shownText(), label.text());
    expectDrawnAs(label, label.text(), false);
    EXPECT_EQ(toolTipOf(label), QString());
}

TEST_F(Builder, ALabelTwoLinesHighWrapsItsTextWithinItsWidth)
{
    auto& label = control<Label>("greeting");
    label.resize(label.width(), twipsToPixels(372));
    label.setText(QStringLiteral("If the directory is incorrect, click on the Back button twice."));
    ASSERT_GT(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    EXPECT_FALSE(label.holdsOneLine());
    EXPECT_GE(label.heightForWidth(label.width()), 2 * label.fontMetrics().lineSpacing());
    EXPECT_EQ(label.shownText(), label.text());
    expectDrawnAs(label, label.text(), true);
}

// While the window is hidden, the window manager moves it, as Mutter does (the client area up to
// where the frame began): Qt takes that place into the window's geometry, as it takes a move of the
// program's own. While it is shown, the user moves it, which reaches Qt through the platform. Each
// show puts the window back where it was at its hide.
TEST(TopLevelWindow, ComesBackWhereItWasWhenItWasHidden)
{
    TopLevelWindow window;
    buildWindow(window, sampleWindow, {});
    const QRect laidOut = twipsToPixels(sampleWindow.client);
    const QPoint climb(0, 37);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int show = 2; show <= 4; ++show) {
        window.hide();
        window.setGeometry(laidOut.translated(-climb));
        window.show();
        EXPECT_EQ(window.geometry(), laidOut) << "show " << show;
    }

    const QPoint placeOfTheUser(200, 150);
    window.windowHandle()->setPosition(placeOfTheUser);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.geometry().topLeft(), placeOfTheUser);
    window.hide();
    window.setGeometry(QRect(placeOfTheUser - climb, laidOut.size()));
    window.show();
    EXPECT_EQ(window.geometry().topLeft(), placeOfTheUser);
}

TEST(DirList, ShowsOpenFoldersDownToItsPathAndClosedOnesInside)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("quake/id1"));
    ASSERT_TRUE(QDir(temp.path()).mkpath("quake/maps"));
    DirList list;
    ASSERT_TRUE(list.setPath(temp.filePath("quake")));

    const QImage open = QPixmap::fromImage(builtInPicture(":/folder-open-16.rgba")).toImage();
    const QImage closed = QPixmap::fromImage(builtInPicture(":/folder-closed-16.rgba")).toImage();
    ASSERT_FALSE(open.isNull());
    ASSERT_FALSE(closed.isNull());
    ASSERT_NE(open, closed);
    const auto shows = [](const QTreeWidgetItem* item, const QImage& folder) {
        return item->icon(0).pixmap(folder.size()).toImage() == folder;
    };
    const QTreeWidgetItem* here = list.currentItem();
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->text(0), "quake");
    for (const QTreeWidgetItem* up = here; up; up = up->parent())
        EXPECT_TRUE(shows(up, open)) << up->text(0).toStdString();
    ASSERT_EQ(here->childCount(), 2);
    for (int i = 0; i < here->childCount(); ++i)
        EXPECT_TRUE(shows(here->child(i), closed)) << here->child(i)->text(0).toStdString();
}

TEST(PictureBox, SizesItselfToItsPictureAndItsBorder)
{
    QWidget window;
    PictureBox box(&window);
    box.setGeometry(10, 10, 50, 50);
    box.setPicture(QPixmap(200, 100));
    EXPECT_EQ(box.size(), QSize(204, 104));
    EXPECT_EQ(box.pos(), QPoint(10, 10));
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(ProgressBar, KeepsItsSinglePrecisionValuesAndDrawsThemOnQtsIntegerScale)
{
    struct Case {
        float min, max, value;
        int drawn;
    };
    const Case cases[] = {
        {0, 100, 0, 0},
        {0, 100, 0.5f, 50},
        {0, 100, 33.25f, 3325},
        {0, 100, 100, ProgressBar::drawnSteps},
        {0, 1, 0.0001f, 1},
        {-50, 50, 0, ProgressBar::drawnSteps / 2},
        {10, 20, 5, 0},
        {10, 20, 25, ProgressBar::drawnSteps},
        {20, 20, 20, 0},
    };
    for (const Case& c : cases) {
        ProgressBar bar;
        bar.setMin(c.min);
        bar.setMax(c.max);
        bar.setValue(c.value);
        EXPECT_EQ(bar.min(), c.min);
        EXPECT_EQ(bar.max(), c.max);
        EXPECT_EQ(bar.value(), c.value);
        EXPECT_EQ(bar.findChild<QProgressBar*>()->value(), c.drawn) << c.min << ".." << c.max << " at " << c.value;
    }
}

TEST(ProgressBar, AddingHalfStepsReadsBackEveryStepExactly)
{
    ProgressBar bar;
    float expected = 0;
    while (bar.value() < bar.max()) {
        bar.setValue(bar.value() + 0.5f);
        expected += 0.5f;
        ASSERT_EQ(bar.value(), expected);
    }
    EXPECT_EQ(bar.value(), 100.0f);
    EXPECT_EQ(bar.findChild<QProgressBar*>()->value(), ProgressBar::drawnSteps);
}

TEST(ProgressBar, DrawsANewValueBeforeSettingReturnsWithoutProcessingEvents)
{
    QWidget window;
    ProgressBar bar(&window);
    bar.setGeometry(0, 0, 200, 17);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(bar);
    bar.setValue(50);
    const int paintedAtFifty = counter.paints;
    EXPECT_GE(paintedAtFifty, 1);
    bar.setValue(50.5f);
    EXPECT_GT(counter.paints, paintedAtFifty);
}

// The bar looks exactly as Qt's own bar at the same share of its range, on the screen and in a
// picture of its window.
TEST(ProgressBar, LooksAsQtsBarAtTheSameShare)
{
    QWidget window;
    window.resize(240, 60);
    ProgressBar bar(&window);
    bar.setGeometry(10, 10, 200, 17);
    QProgressBar qts(&window);
    qts.setGeometry(10, 33, 200, 17);
    qts.setRange(0, ProgressBar::drawnSteps);
    qts.setTextVisible(false);
    const auto looksTheSame = [&] {
        const QImage picture = window.grab().toImage();
        return picture.copy(bar.geometry()) == picture.copy(qts.geometry());
    };
    bar.setValue(37.5f);
    qts.setValue(3750);
    EXPECT_TRUE(looksTheSame()) << "before the window is shown";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(looksTheSame());
    bar.setValue(100);
    qts.setValue(ProgressBar::drawnSteps);
    EXPECT_TRUE(looksTheSame());
}

TEST(StatusBar, HasNoSizeGripOnAWindowThatCannotBeResized)
{
    StatusBar bar;
    EXPECT_FALSE(bar.isSizeGripEnabled());
}

// The panels show the time and the date of their last tick; a text left over from long ago is
// replaced by the next one, with no call from the program. The bar's one timer waits for the next
// minute while its window is shown and is stopped while it is hidden; showing the window again
// brings the panels up to date at once.
TEST(StatusBar, TheTimeAndDatePanelsFollowTheClockByThemselves)
{
    const StatusPanel panels[] = {
        {PanelStyle::Time, "", "Time", 2540, 2540},
        {PanelStyle::Date, "", "Date", 2540, 2540},
    };
    QWidget window;
    auto* bar = new StatusBar(&window);
    bar->setContents({"", panels, "MS Sans Serif", 7.8});
    auto* time = bar->findChild<QLabel*>("Time");
    auto* date = bar->findChild<QLabel*>("Date");
    auto* clock = bar->findChild<QTimer*>();
    ASSERT_TRUE(time && date && clock);
    const auto forget = [&] {
        time->setText(QStringLiteral("long ago"));
        date->setText(QStringLiteral("long ago"));
    };
    const auto upToDate = [&] { return time->text() != "long ago" && date->text() != "long ago"; };
    const auto waitsForTheNextMinute = [&] {
        return clock->isActive() && clock->isSingleShot() && clock->remainingTime() <= 60000;
    };
    EXPECT_FALSE(clock->isActive()) << "the clock runs for a hidden window";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(waitsForTheNextMinute());
    forget();
    // The next minute, brought forward.
    clock->start(0);
    EXPECT_TRUE(QTest::qWaitFor(upToDate, 10000)) << "the clock never ticks";
    EXPECT_TRUE(waitsForTheNextMinute()) << "the clock stops after one tick";

    window.hide();
    EXPECT_FALSE(clock->isActive()) << "the clock runs for a hidden window";
    forget();
    window.show();
    EXPECT_TRUE(upToDate()) << "a window shown again shows the time it was hidden at";
    EXPECT_TRUE(waitsForTheNextMinute());
}

// Caps Lock as the system's keyboard events report it, pressed on and off again; dimmed while off.
TEST(StatusBar, TheCapsLockPanelFollowsTheKeyboardEvents)
{
    const StatusPanel panels[] = {{PanelStyle::CapsLock, "", "Caps Lock On/Off", 2540, 2540}};
    QWidget window;
    auto* bar = new StatusBar(&window);
    bar->setContents({"", panels, "MS Sans Serif", 7.8});
    window.show();
    auto* caps = bar->findChild<QLabel*>("Caps Lock On/Off");
    ASSERT_NE(caps, nullptr);
    for (const bool on : {true, false, true, false}) {
        HostSystem::instance().capsLockReported(on);
        EXPECT_EQ(caps->isEnabled(), on) << "Caps Lock " << (on ? "on" : "off");
        EXPECT_EQ(caps->text(), "CAPS");
    }
}

// Labels of the window's own beside the panels are no panels: the clock and the keyboard leave
// their texts and states alone. One is plain, one of a kind with a number of its own where a
// panel keeps its style, set to the time's.
TEST(StatusBar, LeavesOtherLabelsBesideItsPanelsAlone)
{
    struct NumberedLabel : QLabel {
        using QLabel::QLabel;
        int number = int(PanelStyle::Time);
    };
    const StatusPanel panels[] = {
        {PanelStyle::Time, "", "Time", 2540, 2540},
        {PanelStyle::CapsLock, "", "Caps Lock On/Off", 2540, 2540},
    };
    QWidget window;
    auto* bar = new StatusBar(&window);
    QLabel* const others[] = {new QLabel(QStringLiteral("plain")), new NumberedLabel(QStringLiteral("numbered"))};
    for (QLabel* label : others)
        bar->addWidget(label);
    bar->setContents({"", panels, "MS Sans Serif", 7.8});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HostSystem::instance().capsLockReported(false);
    EXPECT_EQ(others[0]->text(), "plain");
    EXPECT_EQ(others[1]->text(), "numbered");
    for (QLabel* label : others)
        EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
    EXPECT_NE(bar->findChild<QLabel*>("Time")->text(), "");
}

// Timers and queued calls stand for the pending events here: Qt Test hands mouse and key input
// straight to the widget, never through the queue that the pump empties.
TEST(EventPump, ProcessesWhatIsPendingThenReturns)
{
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    QMetaObject::invokeMethod(qApp, [&] { ++ran; }, Qt::QueuedConnection);
    pumpEvents();
    EXPECT_EQ(ran, 2);
}

TEST(ClassicLook, IsQtsWindowsStyleWithAnEightPointSansSerifFont)
{
    EXPECT_EQ(QApplication::style()->name(), "windows");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    EXPECT_EQ(QApplication::font().styleHint(), QFont::SansSerif);
}

TEST(ClassicLook, GivesWayToAStyleTheUserChoseWithQtsOptionOrVariable)
{
    struct Case {
        QStringList arguments;
        QString styleOverride;
        const char* style;
    };
    const Case cases[] = {
        {{}, {}, "windows"},
        {{"-style", "fusion"}, {}, "fusion"},
        {{}, "fusion", "fusion"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_STYLE_OVERRIDE");
        if (!c.styleOverride.isEmpty())
            environment.insert("QT_STYLE_OVERRIDE", c.styleOverride);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      QStringList{"--print-style"} + c.arguments);
        ASSERT_TRUE(program.waitForFinished());
        // A sanitizer that finds a fault in the run makes it fail and says why on its error output.
        EXPECT_TRUE(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            << program.readAllStandardError().toStdString();
        EXPECT_THAT(program.readAllStandardOutput().toStdString(),
                    ::testing::HasSubstr(std::string("style in use: ") + c.style))
            << c.arguments.join(' ').toStdString() << " QT_STYLE_OVERRIDE=" << c.styleOverride.toStdString();
    }
}

} // namespace
} // namespace qevx
