#pragma once

#include <QLabel>

namespace qevx {

// A caption on a window. Laid out two lines high or more, it wraps its words within its
// rectangle. Laid out for one line, it keeps to that line: a text too wide for it loses its
// middle to an ellipsis, so that both the start and the end of a path stay in view, and the
// whole text is its tooltip. text() and assistive technology always have the whole text. An
// announced label is spoken by a screen reader each time the program shows it on a shown window,
// whether it was hidden before or not.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, bool announced = false);

    bool isAnnounced() const;
    void setVisible(bool visible) override;

    // Whether the label's height leaves room for no more than one line in its font.
    bool holdsOneLine() const;
    // The text as the label draws it: on one line shortened to fit, else the whole text.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    const bool announced;
};

} // namespace qevx
