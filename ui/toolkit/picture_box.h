#pragma once

#include <QLabel>
#include <QPixmap>

namespace qevx {

// Shows one picture inside a sunken border and sizes itself to it. A screen that scales the
// desktop beyond 100 % gets the double-size drawing of the picture, where there is one, instead
// of the picture enlarged and blurred.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture, const QPixmap& doubleSize = QPixmap());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap doubleSize;
};

} // namespace qevx
