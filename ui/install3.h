#pragma once

#include "window.h"

namespace qevx {

// The finish page: installs the chosen pak, or leaves the program.
class Install3 : public Window {
    Q_OBJECT
public:
    explicit Install3(WindowSet& windows);

private:
    void command2Click();
};

} // namespace qevx
