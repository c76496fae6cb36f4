#include "progress_bar.h"

#include "accessible_controls.h"

#include <QAccessible>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qevx {

ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent)
    , bar(new QProgressBar(this))
{
    makeToolkitControlsAccessible();
    bar->setRange(0, drawnSteps);
    bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    draw();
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
    QAccessibleValueChangeEvent event(this, current);
    QAccessible::updateAccessibility(&event);
}

void ProgressBar::draw()
{
    const double span = double(maximum) - double(minimum);
    const double share = span > 0 ? (double(current) - double(minimum)) / span : 0.0;
    bar->setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * drawnSteps)));
    // The install loop processes no events between values, so paint now.
    bar->repaint();
}

} // namespace qevx
