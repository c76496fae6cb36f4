#pragma once

#include "install_run.h"
#include "window.h"

#include <string>

class QLabel;

namespace qevx {

class ProgressBar;

// The finish page: installs the chosen pak, or leaves the program. The install run sees it only
// as its page: the three status lines and the bar.
class FinishPage : public Window, public RunPage {
    Q_OBJECT
public:
    explicit FinishPage(WindowSet& windows);

    void load() override;

    void showLine(StatusLine line) override;
    void hideLine(StatusLine line) override;
    float progressMax() override;
    float progressValue() override;
    void setProgressValue(float value) override;
    void pumpEvents() override;

private:
    void finishClick();

    QLabel& statusLine(StatusLine line) const;
    ProgressBar& progressBar() const;
    void tellWhatWasLeft(const InstallResult& result);
    void tellFailure(const std::string& failure, bool choiceMissing);
};

} // namespace qevx
