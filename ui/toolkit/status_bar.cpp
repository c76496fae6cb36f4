#include "status_bar.h"

#include "classic_look.h"

#include "host_system.h"
#include "twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

#include <cmath>

namespace qevx {

namespace {

// Milliseconds from now to the next change of the short time format: the next minute, or the next
// second where the format shows seconds. The date changes at midnight, a minute boundary too.
int msecsToNextChange(const QDateTime& now, const QLocale& locale)
{
    const bool seconds = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
    const qint64 step = seconds ? 1000 : 60000;
    const qint64 intoStep = now.time().msecsSinceStartOfDay() % step;
    return int(step - intoStep);
}

int hundredthsOfMillimetreToPixels(int hundredths)
{
    return int(std::lround(hundredths * screenDotsPerInch() / 2540.0));
}

} // namespace

// As wide as it was laid out while there is room, never narrower than its minimum.
class StatusBar::Panel : public QLabel {
public:
    Panel(const StatusPanel& layout, QWidget* parent)
        : QLabel(QString::fromUtf8(layout.text), parent)
        , style(layout.style)
        , width(hundredthsOfMillimetreToPixels(layout.width))
    {
        setObjectName(QString::fromUtf8(layout.key));
        setTextFormat(Qt::PlainText);
        setMinimumWidth(hundredthsOfMillimetreToPixels(layout.minimumWidth));
    }

    QSize sizeHint() const override { return {width, QLabel::sizeHint().height()}; }

    const PanelStyle style;

private:
    const int width;
};

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    // No window of the program can be resized.
    setSizeGripEnabled(false);
    clock.setSingleShot(true);
    // A coarse timer may fire a few seconds late on a minute's wait; the panel would lag the clock.
    clock.setTimerType(Qt::PreciseTimer);
    connect(&clock, &QTimer::timeout, this, &StatusBar::showTime);
    connect(&HostSystem::instance(), &HostSystem::capsLockChanged, this, &StatusBar::showCapsLock);
}

void StatusBar::setContents(const StatusBarContents& contents)
{
    // Where the family is missing, its stand-ins are asked for by name, as for the other controls.
    const QString family = QString::fromUtf8(contents.fontFamily);
    QFont font;
    font.setFamilies(installedFamilies(QStringList(family) + QFont::substitutes(family)));
    font.setPointSizeF(contents.fontPoints);
    font.setWeight(QFont::Normal);
    // Where neither is installed, the platform's sans-serif stands in.
    font.setStyleHint(QFont::SansSerif);
    // Windows' own MS Sans Serif is a bitmap font in six sizes, blocky on a scaled screen and not
    // drawn by DirectWrite at all; its outline cut, Microsoft Sans Serif, stands in there.
    font.setStyleStrategy(QFont::ForceOutline);
    setFont(font);
    // Shown where the user points at the bar, and read out by screen readers.
    const QString text = QString::fromUtf8(contents.simpleText);
    setToolTip(text);
    setAccessibleDescription(text);
    for (const StatusPanel& layout : contents.panels) {
        panels.push_back(new Panel(layout, this));
        addWidget(panels.back());
    }
    showTime();
    showCapsLock();
}

void StatusBar::showEvent(QShowEvent* event)
{
    QStatusBar::showEvent(event);
    showTime();
}

void StatusBar::hideEvent(QHideEvent* event)
{
    QStatusBar::hideEvent(event);
    clock.stop();
}

void StatusBar::showTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    for (Panel* panel : panels) {
        if (panel->style == PanelStyle::Time)
            panel->setText(locale.toString(now.time(), QLocale::ShortFormat));
        else if (panel->style == PanelStyle::Date)
            panel->setText(locale.toString(now.date(), QLocale::ShortFormat));
    }
    if (isVisible())
        clock.start(msecsToNextChange(now, locale));
}

void StatusBar::showCapsLock()
{
    const bool on = HostSystem::instance().capsLock().value_or(false);
    for (Panel* panel : panels)
        if (panel->style == PanelStyle::CapsLock) {
            // Dimmed while Caps Lock is off, and where the platform cannot tell.
            panel->setText(QStringLiteral("CAPS"));
            panel->setEnabled(on);
        }
}

} // namespace qevx
