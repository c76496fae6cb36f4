#pragma once

#include "window.h"

namespace qevx {

// The main window: the three questions, the lists that find Quake's ID1 directory, and the
// way on to the summary page.
class QEVX : public Window {
    Q_OBJECT
public:
    explicit QEVX(WindowSet& windows);

private:
    void command2Click();
    void command3Click();
    void command1Click();
};

} // namespace qevx
