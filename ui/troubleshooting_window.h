#pragma once

#include "window.h"

namespace qevx {

// The troubleshooting questions and answers.
class TroubleshootingWindow : public Window {
    Q_OBJECT
public:
    explicit TroubleshootingWindow(WindowSet& windows);
};

} // namespace qevx
