#pragma once

#include "install_run.h"
#include "window.h"

#include <string>

class QLabel;

namespace qevx {

class ProgressBar;

// The finish page: installs the chosen pak, or leaves the program. The install run sees it only
// as its finish page: the three status lines and the bar.
class Install3 : public Window, public FinishPage {
    Q_OBJECT
public:
    explicit Install3(WindowSet& windows);

    void load() override;

    void ShowLine(StatusLine line) override;
    void HideLine(StatusLine line) override;
    float ProgressMax() override;
    float ProgressValue() override;
    void SetProgressValue(float value) override;
    void PumpEvents() override;

private:
    void command1Click();

    QLabel& statusLine(StatusLine line) const;
    ProgressBar& progressBar1() const;
    void tellWhatWasLeft(const CopyResult& result);
    void tellFailure(const std::string& failure, bool choiceMissing);
};

} // namespace qevx
