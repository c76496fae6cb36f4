#pragma once

#include "window.h"

namespace qevx {

// The help text, beside the wizard.
class HelpWindow : public Window {
    Q_OBJECT
public:
    explicit HelpWindow(WindowSet& windows);
};

} // namespace qevx
