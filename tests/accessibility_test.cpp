// What a screen reader finds on the six windows: every control it reaches has a name to speak.
#include "session.h"

#include "dir_list.h"
#include "drive_list.h"
#include "install3.h"
#include "progress_bar.h"
#include "path_case.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>

#include <string>
#include <vector>

namespace qevx::test {
namespace {

const char* const windowNames[] = {"QEVX", "Install1", "Install2", "Install3", "Help", "Trouble"};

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
    for (const char* window : windowNames) {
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
        {"QEVX", "Drive1", QAccessible::ComboBox, "Drive"},
        {"QEVX", "Dir1", QAccessible::Tree, "Folders"},
        {"QEVX", "File1", QAccessible::List, "Files in the folder"},
        {"QEVX", "Picture1", QAccessible::Graphic, "QEV/X logo"},
        {"QEVX", "StatusBar1", QAccessible::StatusBar, "Status bar"},
        // A caption speaks without its access key's ampersand.
        {"QEVX", "Command3", QAccessible::PushButton, "Help"},
        {"Install3", "Frame1", QAccessible::Grouping, "Last option"},
        {"Install3", "ProgressBar1", QAccessible::ProgressBar, "Installation progress"},
        {"Help", "Text1", QAccessible::EditableText, "Help text"},
        {"Trouble", "Text1", QAccessible::EditableText, "Troubleshooting text"},
    };
    for (const Named& row : named) {
        touch(row.window);
        const QAccessibleInterface& part = accessible(row.window, row.control);
        EXPECT_EQ(part.role(), row.role) << row.window << "." << row.control;
        EXPECT_EQ(part.text(QAccessible::Name), QString::fromUtf8(row.name)) << row.window << "." << row.control;
    }
    // The directory list's one column, heard though it is not shown.
    const QAccessibleInterface* column = accessible("QEVX", "Dir1").child(0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(column->text(QAccessible::Name), "Folder");
    // The drive list is named for what it is and still tells which drive it shows.
    EXPECT_EQ(accessible("QEVX", "Drive1").text(QAccessible::Value), control<DriveList>("QEVX", "Drive1").drive());
}

// A label speaks whatever it shows now, not what it showed when the window was built.
TEST_F(Accessibility, LabelsSpeakTheirCurrentText)
{
    start();
    click("QEVX", "Option2");
    EXPECT_EQ(accessible("Install1", "Option1").text(QAccessible::Name), "Blue Crosshair");
    const QString directory = QDir::toNativeSeparators(QDir::tempPath());
    ASSERT_TRUE(control<DirList>("QEVX", "Dir1").setPath(directory));
    EXPECT_EQ(accessible("QEVX", "Label1").text(QAccessible::Name), capitals(directory));
}

// One bar with the values the install run sets, not a container around Qt's bar of steps.
TEST_F(Accessibility, TheProgressBarTellsItsOwnValues)
{
    Install3& page = windows.install3();
    QAccessibleInterface& bar = accessible("Install3", "ProgressBar1");
    EXPECT_EQ(bar.childCount(), 0);
    ASSERT_NE(bar.valueInterface(), nullptr);

    page.SetProgressValue(50.5f);
    EXPECT_FLOAT_EQ(bar.valueInterface()->currentValue().toFloat(), 50.5f);
    EXPECT_FLOAT_EQ(bar.valueInterface()->minimumValue().toFloat(), 0);
    EXPECT_FLOAT_EQ(bar.valueInterface()->maximumValue().toFloat(), 100);
}

} // namespace
} // namespace qevx::test
