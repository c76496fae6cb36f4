// A finish page without a window for runs of the real install: it keeps the bar's value, notes
// the completion line and pumps Qt's pending events, as the window does.
#pragma once

#include "install_run.h"

#include <QCoreApplication>

namespace qevx {

class PumpingPage final : public RunPage {
public:
    void showLine(StatusLine line) override { completed = completed || line == StatusLine::Completion; }
    void hideLine(StatusLine) override {}
    float progressMax() override { return 100; }
    float progressValue() override { return value; }
    void setProgressValue(float v) override { value = v; }
    void pumpEvents() override
    {
        ++pumps;
        QCoreApplication::processEvents();
    }

    long pumps = 0;
    float value = 0;
    bool completed = false;
};

} // namespace qevx
