#pragma once

#include "choices.h"
#include "window.h"

#include <iterator>
#include <string>

namespace qevx {

class DirList;
class DriveList;

// An option button of the main window and the choice that its click makes.
struct ChoiceButton {
    const char* button;
    Choice choice;
};

// Every option button, in the order of the engine's choices.
inline constexpr ChoiceButton choiceButtons[] = {
    {"redButton", choices[0]},    {"blueButton", choices[1]},   {"greenButton", choices[2]},
    {"upperButton", choices[3]},  {"middleButton", choices[4]}, {"lowerButton", choices[5]},
    {"qevButton", choices[6]},    {"qevxButton", choices[7]},
};
static_assert(std::size(choiceButtons) == std::size(choices), "a button for each choice");

// The main window: the three questions, the lists that find Quake's ID1 directory, and the
// way on to the summary page.
class MainWindow : public Window {
    Q_OBJECT
public:
    explicit MainWindow(WindowSet& windows);

    void load() override;

    // Where pak2.pak goes: the directory list's path in its own letter case, as the engine takes
    // paths (file_names.h).
    std::string installDirectory() const;

protected:
    // A warning about the lists goes with them when the window hides.
    void hideEvent(QHideEvent* event) override;

private:
    void optionClick(const Choice& choice);
    void driveListChange();
    void folderListChange();

    void tellDriveUnreadable(const QString& drive);
    void tellDirectoryUnreadable(const QString& directory);

    DriveList& driveList() const;
    DirList& folderList() const;
};

} // namespace qevx
