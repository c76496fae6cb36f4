#pragma once

#include "choices.h"
#include "pak_table.h"
#include "window.h"

class QLabel;

namespace qevx {

// The summary page: the three summary lines, the program's one record of the user's choices.
class SummaryPage : public Window {
    Q_OBJECT
public:
    explicit SummaryPage(WindowSet& windows);

    void load() override;

    // Replaces the whole text of one summary line.
    void setLine(SummaryLine line, const QString& text);
    QString line(SummaryLine line) const;
    // The three lines as they stand, for the install run.
    SummaryLines summaryLines() const;

private:
    QLabel& label(SummaryLine line) const;
};

} // namespace qevx
