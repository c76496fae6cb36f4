// What a screen reader finds on the six windows: every control it reaches has a name to speak,
// and what it is told as the user goes through one install.
#include "session.h"

#include "dir_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "finish_page.h"
#include "path_case.h"
#include "progress_bar.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTestAccessibility>

#include <string>
#include <vector>

// What the screen reader is told is seen only with accessibility switched on, which Qt does for a
// screen reader through the platform's own classes.
#if __has_include(<qpa/qplatformaccessibility.h>)
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#define QEVX_TELLING_SEEN 1
#endif

namespace qevx::test {
namespace {

std::string partName(const QAccessibleInterface& part)
{
    const QObject* object = part.object();
    if (!object)
        return "item";
    return (object->objectName().isEmpty() ? object->metaObject()->className() : object->objectName()).toStdString();
}

// Every part below part that has no name, as the way down from the window to it. Qt's own
// scroll-area parts ("qt_scrollarea_viewport" and the scroll bars' containers) are the text
// boxes' business, not controls of the program.
void collectUnnamed(QAccessibleInterface& part, const std::string& path, std::vector<std::string>& unnamed)
{
    for (int i = 0; i < part.childCount(); ++i) {
        QAccessibleInterface* child = part.child(i);
        if (!child || !child->isValid()) {
            unnamed.push_back(path + "/child " + std::to_string(i) + " (no interface)");
            continue;
        }
        if (child->object() && child->object()->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const std::string childPath = path + "/" + partName(*child);
        if (child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.push_back(childPath);
        collectUnnamed(*child, childPath, unnamed);
    }
}

class Accessibility : public Session {
protected:
    Accessibility() { QTestAccessibility::initialize(); }
    ~Accessibility() override
    {
        forgetWhatWasTold();
        QTestAccessibility::cleanup();
    }

    // Accessibility on, as a screen reader switches it on; false where that cannot be done here.
    static bool listening()
    {
#ifdef QEVX_TELLING_SEEN
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform)
            platform->setActive(true);
        return QAccessible::isActive();
#else
        return false;
#endif
    }

    // What the screen reader has been told since the last call, of the type given.
    static std::vector<QAccessibleEvent*> told(QAccessible::Event type)
    {
        std::vector<QAccessibleEvent*> events;
        for (QAccessibleEvent* event : QTestAccessibility::events())
            if (event->type() == type)
                events.push_back(event);
        return events;
    }
    // The recorder keeps copies of the events, which it leaves to the caller to delete.
    static void forgetWhatWasTold()
    {
        qDeleteAll(QTestAccessibility::events());
        QTestAccessibility::clearEvents();
    }

    QAccessibleInterface& accessible(const char* window, const char* name) const
    {
        QAccessibleInterface* part = QAccessible::queryAccessibleInterface(&control<QWidget>(window, name));
        if (!part)
            throw std::logic_error(std::string(name) + " on " + window + " has no accessible interface");
        return *part;
    }
};

TEST_F(Accessibility, EveryControlOfEveryWindowHasANameToSpeak)
{
    start();
    for (const auto& [id, window] : windowNames) {
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&touch(window));
        ASSERT_NE(top, nullptr) << window;
        std::vector<std::string> unnamed;
        collectUnnamed(*top, window, unnamed);
        EXPECT_THAT(unnamed, ::testing::IsEmpty()) << "controls without a name on " << window;
    }
}

TEST_F(Accessibility, ControlsWithoutACaptionAreNamedForWhatTheyAre)
{
    struct Named {
        const char* window;
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    const Named named[] = {
        {"MainWindow", "driveList", QAccessible::ComboBox, "Drive"},
        {"MainWindow", "folderList", QAccessible::Tree, "Folders"},
        {"MainWindow", "fileList", QAccessible::List, "Files in the folder"},
        {"MainWindow", "logo", QAccessible::Graphic, "QEV/X logo"},
        {"MainWindow", "statusBar", QAccessible::StatusBar, "Status bar"},
        // A caption speaks without its access key's ampersand.
        {"MainWindow", "helpButton", QAccessible::PushButton, "Help"},
        {"FinishPage", "lastOptionFrame", QAccessible::Grouping, "Last option"},
        {"FinishPage", "progressBar", QAccessible::ProgressBar, "Installation progress"},
        {"HelpWindow", "text", QAccessible::EditableText, "Help text"},
        {"TroubleshootingWindow", "text", QAccessible::EditableText, "Troubleshooting text"},
    };
    for (const Named& row : named) {
        touch(row.window);
        const QAccessibleInterface& part = accessible(row.window, row.control);
        EXPECT_EQ(part.role(), row.role) << row.window << "." << row.control;
        EXPECT_EQ(part.text(QAccessible::Name), QString::fromUtf8(row.name)) << row.window << "." << row.control;
    }
    // The directory list's one column, heard though it is not shown.
    const QAccessibleInterface* column = accessible("MainWindow", "folderList").child(0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(column->text(QAccessible::Name), "Folder");
    // The drive list is named for what it is and still tells which drive it shows.
    EXPECT_EQ(accessible("MainWindow", "driveList").text(QAccessible::Value), control<DriveList>("MainWindow", "driveList").drive());
}

// A label speaks whatever it shows now, not what it showed when the window was built.
TEST_F(Accessibility, LabelsSpeakTheirCurrentText)
{
    start();
    click("MainWindow", "blueButton");
    EXPECT_EQ(accessible("SummaryPage", "colourLine").text(QAccessible::Name), "Blue Crosshair");
    const QString directory = QDir::toNativeSeparators(QDir::tempPath());
    ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(directory));
    EXPECT_EQ(accessible("MainWindow", "directoryLine").text(QAccessible::Name), capitals(directory));
}

// One bar with the values the install run sets, not a container around Qt's bar of steps.
TEST_F(Accessibility, TheProgressBarTellsItsOwnValues)
{
    FinishPage& page = windows.finishPage();
    QAccessibleInterface& bar = accessible("FinishPage", "progressBar");
    EXPECT_EQ(bar.childCount(), 0);
    ASSERT_NE(bar.valueInterface(), nullptr);

    page.setProgressValue(50.5f);
    EXPECT_FLOAT_EQ(bar.valueInterface()->currentValue().toFloat(), 50.5f);
    EXPECT_FLOAT_EQ(bar.valueInterface()->minimumValue().toFloat(), 0);
    EXPECT_FLOAT_EQ(bar.valueInterface()->maximumValue().toFloat(), 100);
}

// Each part a screen reader can hear of is reached from its window and named, and its parent
// counts it among its children: an orphan is counted again and spoken without a name. Qt's own
// scroll-area insides tell a screen reader nothing; Qt's lists do not count their scroll bars'
// boxes.
TEST_F(Accessibility, EveryShownPartHasANameAndItsParentUpToItsWindow)
{
    start();
    for (const auto& [id, window] : windowNames) {
        QWidget& top = touch(window);
        QAccessibleInterface* topPart = QAccessible::queryAccessibleInterface(&top);
        for (QWidget* widget : top.findChildren<QWidget*>()) {
            const bool qtsOwn = widget->objectName().startsWith(QLatin1String("qt_"));
            if (!widget->isVisibleTo(&top) || widget->isWindow() || qtsOwn)
                continue;
            QAccessibleInterface* part = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(part, nullptr);
            const std::string name = window + ("/" + partName(*part));
            EXPECT_FALSE(part->text(QAccessible::Name).isEmpty()) << name;
            // A scroll bar stands in a box of Qt's own on the list.
            QWidget* box = widget->parentWidget();
            auto* list =
                qobject_cast<QScrollBar*>(widget) ? qobject_cast<QAbstractItemView*>(box->parentWidget()) : nullptr;
            for (int up = 0; part && part != topPart && up < 10; ++up) {
                QAccessibleInterface* parent = part->parent();
                ASSERT_NE(parent, nullptr) << name;
                if (!list || parent->object() != list) {
                    EXPECT_GE(parent->indexOfChild(part), 0) << name << " is not a child of " << partName(*parent);
                }
                part = parent;
            }
            EXPECT_EQ(part, topPart) << name;
        }
    }
}

// A frame is introduced by its title; a dialog by its title and its longer texts; a message by its
// title and every text on it, which the summary and path pages need for their short lines.
TEST_F(Accessibility, EachWindowIsAFrameADialogOrAMessage)
{
    const std::pair<const char*, QAccessible::Role> roles[] = {
        {"MainWindow", QAccessible::Window},        {"SummaryPage", QAccessible::AlertMessage},
        {"PathPage", QAccessible::AlertMessage}, {"FinishPage", QAccessible::Dialog},
        {"HelpWindow", QAccessible::Dialog},        {"TroubleshootingWindow", QAccessible::Dialog},
    };
    start();
    for (const auto& [window, role] : roles) {
        const QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&touch(window));
        ASSERT_NE(top, nullptr) << window;
        EXPECT_EQ(top->role(), role) << window;
        // The title stays the window's name.
        EXPECT_EQ(top->text(QAccessible::Name), caption(window)) << window;
    }
}

// The summary and path pages are read as messages: their own text is every line they show, top to
// bottom, the lines written while they were hidden too. Read as labels, a screen reader would leave
// out the short ones. The other windows have no text of their own.
TEST_F(Accessibility, TheSummaryAndPathPagesAreReadWithEveryLineTheyShow)
{
    start();
    for (const char* choice : {"blueButton", "upperButton", "qevButton"})
        click("MainWindow", choice);
    const QTemporaryDir id1;
    ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(id1.path()));
    const auto readAs = [&](const char* window) {
        QAccessibleTextInterface* page = QAccessible::queryAccessibleInterface(&touch(window))->textInterface();
        return page ? page->text(0, page->characterCount()) : QStringLiteral("(no text)");
    };
    EXPECT_EQ(readAs("SummaryPage"), "You have chosen to install QEV/X with the following options: "
                                  "1) Blue Crosshair 2) Upper Quadrant 3) QEV, crosshair only");
    EXPECT_EQ(readAs("PathPage"), "Is this the correct path of Quake's ID1 directory on your computer? " +
                                      text("PathPage", "pathLine") +
                                      " If the directory is incorrect, click on the Back button twice, and "
                                      "re-select a directory.");
    for (const char* other : {"MainWindow", "FinishPage", "HelpWindow", "TroubleshootingWindow"})
        EXPECT_EQ(readAs(other), "(no text)") << other;
}

// A screen reader reads a combo box's value from its text.
TEST_F(Accessibility, TheDriveListsTextIsItsDrive)
{
    start();
    QAccessibleInterface& list = accessible("MainWindow", "driveList");
    QAccessibleTextInterface* text = list.textInterface();
    ASSERT_NE(text, nullptr);
    const QString drive = control<DriveList>("MainWindow", "driveList").drive();
    ASSERT_FALSE(drive.isEmpty());
    EXPECT_EQ(text->text(0, text->characterCount()), drive);
    EXPECT_EQ(text->text(0, -1), drive);
    EXPECT_EQ(text->text(1, -1), drive.mid(1));
    EXPECT_EQ(text->selectionCount(), 0);
}

class ListsOnFolders : public Accessibility {
protected:
    void SetUp() override
    {
        // Active, as under a screen reader: only then does Qt tell the list's rows, which a
        // screen reader keeps, that the list was filled anew, and they are never left stale.
        if (!listening())
            GTEST_SKIP() << "Qt's private headers are not installed (qt6-base-private-dev)";
        ASSERT_TRUE(top.isValid());
        ASSERT_TRUE(QDir(top.path()).mkpath("quake/id1"));
        ASSERT_TRUE(QDir(top.path()).mkpath("quake/maps"));
        start();
    }

    // The directory list's item of that name, as a screen reader finds it among the list's rows.
    QAccessibleInterface* folderItem(const QString& name)
    {
        QAccessibleTableInterface* table = accessible("MainWindow", "folderList").tableInterface();
        for (int row = 0; table && row < table->rowCount(); ++row)
            if (QAccessibleInterface* item = table->cellAt(row, 0); item && item->text(QAccessible::Name) == name)
                return item;
        return nullptr;
    }

    // Tab onto the list, then what the screen reader was told has the focus, last.
    QString focusedOnTabbingTo(const char* list)
    {
        EXPECT_TRUE(becomesActive("MainWindow"));
        EXPECT_TRUE(listening()) << "Qt's private headers are not installed (qt6-base-private-dev)";
        forgetWhatWasTold();
        control<QWidget>("MainWindow", list).setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const std::vector<QAccessibleEvent*> focus = told(QAccessible::Focus);
        if (focus.empty() || !focus.back()->accessibleInterface())
            return {};
        return focus.back()->accessibleInterface()->text(QAccessible::Name);
    }

    QTemporaryDir top;
};

// A folder is open to a screen reader only when the list shows folders inside it.
TEST_F(ListsOnFolders, OnlyAFolderThatShowsFoldersInsideItIsExpanded)
{
    DirList& list = control<DirList>("MainWindow", "folderList");
    ASSERT_TRUE(list.setPath(top.filePath("quake")));
    ASSERT_NE(folderItem("quake"), nullptr);
    EXPECT_TRUE(folderItem("quake")->state().expanded);
    ASSERT_NE(folderItem("id1"), nullptr);
    EXPECT_FALSE(folderItem("id1")->state().expanded);
    EXPECT_FALSE(folderItem("id1")->state().expandable);

    ASSERT_TRUE(list.setPath(top.filePath("quake/id1")));
    EXPECT_TRUE(folderItem("quake")->state().expanded);
    ASSERT_NE(folderItem("id1"), nullptr);
    EXPECT_FALSE(folderItem("id1")->state().expanded);
}

TEST_F(ListsOnFolders, TheFolderListTellsItsFolderWhenItTakesTheFocus)
{
    ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(top.filePath("quake")));
    EXPECT_EQ(focusedOnTabbingTo("folderList"), "quake");
}

// The first file is the one the arrow keys start from; it is current, not chosen.
TEST_F(ListsOnFolders, TheFileListTellsItsFirstFileWhenItTakesTheFocus)
{
    QFile(top.filePath("quake/id1/pak1.pak")).open(QIODevice::WriteOnly);
    QFile(top.filePath("quake/id1/pak0.pak")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(top.filePath("quake/id1")));
    EXPECT_EQ(focusedOnTabbingTo("fileList"), "pak0.pak");
    EXPECT_TRUE(control<FileList>("MainWindow", "fileList").selectedItems().isEmpty());
}

// "Pak Installation Complete!" is spoken each time the run shows it on the shown page, also when
// it was up already from an earlier run, and never while the page is hidden.
TEST_F(Accessibility, TheCompletionLineIsAnnouncedEachTimeTheRunShowsIt)
{
    FinishPage& page = windows.finishPage();
    QWidget& line = control<QWidget>("FinishPage", "resultLine");
    if (!listening())
        GTEST_SKIP() << "Qt's private headers are not installed (qt6-base-private-dev)";
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QAccessible::Event announcement = QAccessible::Announcement;
#else
    // Without announcements, a notification that shows.
    const QAccessible::Event announcement = QAccessible::ObjectShow;
    EXPECT_EQ(accessible("FinishPage", "resultLine").role(), QAccessible::Notification);
    EXPECT_EQ(accessible("FinishPage", "resultLine").text(QAccessible::Name), "Pak Installation Complete!");
#endif
    const auto announced = [&] {
        int count = 0;
        for (const QAccessibleEvent* event : told(announcement))
            count += event->object() == &line;
        forgetWhatWasTold();
        return count;
    };
    page.showLine(StatusLine::Completion);
    page.hideLine(StatusLine::Completion);
    EXPECT_EQ(announced(), 0);

    windows.show(page);
    forgetWhatWasTold();
    page.showLine(StatusLine::Completion);
    EXPECT_EQ(announced(), 1);
    page.showLine(StatusLine::Working);
    page.showLine(StatusLine::Completion);
    EXPECT_EQ(announced(), 1);
    // The other lines are read with the page, not announced.
    EXPECT_EQ(accessible("FinishPage", "workingLine").role(), QAccessible::StaticText);
}

// The run sets the bar 200 times; a screen reader hears of ten of them.
TEST_F(Accessibility, TheProgressBarTellsOfEachTenthOnly)
{
    FinishPage& page = windows.finishPage();
    windows.show(page);
    const QWidget& bar = control<QWidget>("FinishPage", "progressBar");
    if (!listening())
        GTEST_SKIP() << "Qt's private headers are not installed (qt6-base-private-dev)";
    forgetWhatWasTold();
    for (float value = 0.5f; value <= page.progressMax(); value += 0.5f)
        page.setProgressValue(value);
    std::vector<float> values;
    for (QAccessibleEvent* event : told(QAccessible::ValueChanged)) {
        EXPECT_EQ(event->object(), &bar);
        values.push_back(static_cast<QAccessibleValueChangeEvent*>(event)->value().toFloat());
    }
    EXPECT_THAT(values, ::testing::ElementsAre(10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
}

} // namespace
} // namespace qevx::test
