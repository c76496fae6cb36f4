#pragma once

#include "window.h"

namespace qevx {

// The help text, beside the wizard.
class Help : public Window {
    Q_OBJECT
public:
    explicit Help(WindowSet& windows);
};

} // namespace qevx
