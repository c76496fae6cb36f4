#pragma once

#include <QWidget>

namespace qevx {

// A horizontal bar whose minimum, maximum and value are single-precision numbers. Qt's bar
// counts in integers, so the value is kept as set and only its drawing is mapped onto Qt's scale.
// A screen reader hears of the value only at each tenth of the range it reaches: a bar that fills
// in small steps would flood it.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    float min() const;
    float max() const;
    float value() const;
    void setMin(float min);
    void setMax(float max);
    // Draws the new value before returning, without processing events.
    void setValue(float value);

    // The steps of Qt's bar that the range is drawn on.
    static constexpr int drawnSteps = 10000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw();
    int tenthsFilled() const;
    double filled(double whole) const;

    // Qt's bar, whose look this one wears; never shown itself, it tells a screen reader nothing.
    class DrawnBar;

    DrawnBar* bar;
    float minimum = 0;
    float maximum = 100;
    float current = 0;
    // The tenths of the range filled when a screen reader was last told of the value.
    int toldTenths = 0;
};

} // namespace qevx
