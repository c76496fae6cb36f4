// A finish page without a window for runs of the real install: it keeps the bar's value, notes
// the completion line and pumps Qt's pending events, as the window does.
#pragma once

#include "install_run.h"

#include <QCoreApplication>

namespace qevx {

class PumpingPage final : public FinishPage {
public:
    void ShowLine(StatusLine line) override { completed = completed || line == StatusLine::Completion; }
    void HideLine(StatusLine) override {}
    float ProgressMax() override { return 100; }
    float ProgressValue() override { return value; }
    void SetProgressValue(float v) override { value = v; }
    void PumpEvents() override
    {
        ++pumps;
        QCoreApplication::processEvents();
    }

    long pumps = 0;
    float value = 0;
    bool completed = false;
};

} // namespace qevx
