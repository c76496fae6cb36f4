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

// Every option button, in the order of the questions and of their answers' values.
inline constexpr ChoiceButton choiceButtons[] = {
    {"redButton", choiceOf(Colour::Red)},       {"blueButton", choiceOf(Colour::Blue)},
    {"greenButton", choiceOf(Colour::Green)},   {"upperButton", choiceOf(Quadrant::Upper)},
    {"middleButton", choiceOf(Quadrant::Middle)}, {"lowerButton", choiceOf(Quadrant::Lower)},
    {"qevButton", choiceOf(Edition::Qev)},      {"qevxButton", choiceOf(Edition::Qevx)},
};
static_assert(std::size(choiceButtons) == std::size(colourChoices) + std::size(quadrantChoices) + std::size(editionChoices),
              "a button for each choice");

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
