#pragma once

#include "window.h"

namespace qevx {

// The help text, beside the wizard.
class Help : public Window {
    Q_OBJECT
public:
    explicit Help(WindowSet& windows);

private:
    void command1Click();
    void command2Click();
};

} // namespace qevx
