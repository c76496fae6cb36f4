#pragma once

#include "window.h"

namespace qevx {

// The troubleshooting questions and answers.
class Trouble : public Window {
    Q_OBJECT
public:
    explicit Trouble(WindowSet& windows);
};

} // namespace qevx
