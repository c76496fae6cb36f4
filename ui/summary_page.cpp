#include "summary_page.h"

#include "build_info.h"
#include "window_set.h"

#include <QLabel>

namespace qevx {

namespace {

const WindowLayout summaryPageLayout = {nameOf(WindowId::SummaryPage), build::summaryPageCaption,
                                        {1068, 3876, 6816, 2076}, false, programIcon, WindowRole::Message};

const ControlLayout summaryPageControls[] = {
    {"nextButton", Kind::Button, nullptr, "&Next >", {2280, 1560, 1572, 372}, 0, true},
    {"backButton", Kind::Button, nullptr, "< &Back", {360, 1560, 1572, 372}, 1, true},
    {"colourLine", Kind::BorderedLabel, nullptr, "", {360, 360, 6375, 255}, 2, true},
    {"quadrantLine", Kind::BorderedLabel, nullptr, "", {360, 720, 6375, 255}, 3, true},
    {"editionLine", Kind::BorderedLabel, nullptr, "", {360, 1080, 6375, 255}, 4, true},
    {"colourNumber", Kind::Label, nullptr, "1)", {120, 360, 252, 252}, 5, true},
    {"quadrantNumber", Kind::Label, nullptr, "2)", {120, 720, 252, 252}, 6, true},
    {"editionNumber", Kind::Label, nullptr, "3)", {120, 1080, 252, 252}, 7, true},
    {"heading", Kind::Label, nullptr, "You have chosen to install " QEVX_PRODUCT_NAME " with the following options:", {120, 0, 4332, 252}, 8,
     true},
};

// Each summary line, and what it says while its group has no choice.
struct LineOfGroup {
    SummaryLine line;
    const char* label;
    const char* errorText;
};

const LineOfGroup summaryLineLabels[] = {
    {SummaryLine::Colour, "colourLine", "ERROR - Please Go back and select color!"},
    {SummaryLine::Quadrant, "quadrantLine", "ERROR - Please Go back and select quadrant!"},
    {SummaryLine::Edition, "editionLine", "ERROR - Please Go back and select version!"},
};

} // namespace

SummaryPage::SummaryPage(WindowSet& windows)
    : Window(windows, WindowId::SummaryPage, summaryPageLayout, summaryPageControls)
{
}

void SummaryPage::load()
{
    for (const LineOfGroup& group : summaryLineLabels) {
        QLabel& line = control<QLabel>(group.label);
        if (line.text().isEmpty())
            line.setText(QString::fromUtf8(group.errorText));
    }
}

void SummaryPage::setLine(SummaryLine line, const QString& text) { label(line).setText(text); }

QString SummaryPage::line(SummaryLine line) const { return label(line).text(); }

SummaryLines SummaryPage::summaryLines() const
{
    return {line(SummaryLine::Colour).toStdString(), line(SummaryLine::Quadrant).toStdString(),
            line(SummaryLine::Edition).toStdString()};
}

QLabel& SummaryPage::label(SummaryLine line) const
{
    for (const LineOfGroup& group : summaryLineLabels)
        if (group.line == line)
            return control<QLabel>(group.label);
    qFatal("no summary line %d", int(line));
}

} // namespace qevx
