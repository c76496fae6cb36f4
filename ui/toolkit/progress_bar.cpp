#include "progress_bar.h"

#include "accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <cmath>

namespace qevx {

namespace {

// One bar with the toolkit's own single-precision values, not a container around Qt's integer bar.
class AccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgressBar(ProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    // Qt's bar inside only draws; it is not a second control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // Only the program moves the bar.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar()->max(); }
    QVariant minimumValue() const override { return bar()->min(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    ProgressBar* bar() const { return static_cast<ProgressBar*>(widget()); }
};

QAccessibleInterface* accessibleProgressBar(const QString& className, QObject* object)
{
    if (className == QLatin1String(ProgressBar::staticMetaObject.className()))
        return new AccessibleProgressBar(static_cast<ProgressBar*>(object));
    return nullptr;
}

} // namespace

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
    addAccessibleFactory(accessibleProgressBar);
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
