#pragma once

#include <QStatusBar>
#include <QTimer>

#include <cstdint>
#include <span>
#include <vector>

namespace qevx {

// The common status bar panel styles, by their numbers.
enum class PanelStyle : std::uint8_t { Text = 0, CapsLock = 1, Time = 5, Date = 6 };

// One panel as it was laid out; widths in hundredths of a millimetre, 2540 to the inch.
struct StatusPanel {
    PanelStyle style;
    const char* text;
    const char* key;
    int width;
    int minimumWidth;
};

struct StatusBarContents {
    const char* simpleText;
    std::span<const StatusPanel> panels;
    const char* fontFamily;
    qreal fontPoints;
};

// Docked to the bottom edge of its window, across the whole width. Shows its panels, each reached
// by its key as object name; the time, date and Caps Lock panels follow the clock and the
// keyboard. The simple text is the bar's tool tip. While the bar is shown its clock wakes only
// when the time it shows changes; while hidden, never.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setContents(const StatusBarContents& contents);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Panel;

    void showTime();
    void showCapsLock();

    QTimer clock{this};
    // Children of the bar, beside which the window may put labels of its own.
    std::vector<Panel*> panels;
};

} // namespace qevx
