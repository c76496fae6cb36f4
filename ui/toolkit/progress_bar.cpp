#include "progress_bar.h"

#include "accessible_controls.h"

#include <QAccessible>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <cmath>

namespace qevx {

class ProgressBar::DrawnBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    // As Qt's bar paints itself, into rect of painter.
    void paint(QPainter& painter, const QRect& rect) const
    {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.rect = rect;
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    }
};

ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent)
    , bar(new DrawnBar(this))
{
    makeToolkitControlsAccessible();
    bar->setRange(0, drawnSteps);
    bar->setTextVisible(false);
    // Shown, it would be a second bar to screen readers, one that tells of every step.
    bar->hide();
    draw();
    toldTenths = tenthsFilled();
}

float ProgressBar::min() const { return minimum; }
float ProgressBar::max() const { return maximum; }
float ProgressBar::value() const { return current; }

void ProgressBar::setMin(float min)
{
    minimum = min;
    draw();
}

void ProgressBar::setMax(float max)
{
    maximum = max;
    draw();
}

void ProgressBar::setValue(float value)
{
    current = value;
    draw();
    // A screen reader follows the bar as it fills.
    const int tenths = tenthsFilled();
    if (tenths == toldTenths)
        return;
    toldTenths = tenths;
    QAccessibleValueChangeEvent event(this, current);
    QAccessible::updateAccessibility(&event);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bar->paint(painter, rect());
}

void ProgressBar::resizeEvent(QResizeEvent*) { bar->resize(size()); }

void ProgressBar::draw()
{
    bar->setValue(int(std::lround(filled(drawnSteps))));
    // The install loop processes no events between values, so paint now.
    repaint();
}

// Whole tenths reckoned on the range itself, which half steps on a range of 100 reach exactly.
int ProgressBar::tenthsFilled() const { return int(std::floor(filled(10))); }

// How much of the range the value has filled, on a scale from 0 to whole.
double ProgressBar::filled(double whole) const
{
    const double span = double(maximum) - double(minimum);
    return span > 0 ? std::clamp((double(current) - double(minimum)) * whole / span, 0.0, whole) : 0.0;
}

} // namespace qevx
