#pragma once

#include "window.h"

namespace qevx {

// The summary page: the three summary lines.
class Install1 : public Window {
    Q_OBJECT
public:
    explicit Install1(WindowSet& windows);

private:
    void command1Click();
    void command2Click();
};

} // namespace qevx
