#pragma once

#include "choices.h"
#include "window.h"

#include <string>

namespace qevx {

class DirList;
class DriveList;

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
    void drive1Change();
    void dir1Change();

    void tellDriveUnreadable(const QString& drive);
    void tellDirectoryUnreadable(const QString& directory);

    DriveList& drive1() const;
    DirList& dir1() const;
};

} // namespace qevx
