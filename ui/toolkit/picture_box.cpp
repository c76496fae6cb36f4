#include "picture_box.h"

#include <QPainter>

namespace qevx {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QPixmap& picture, const QPixmap& doubleSize)
{
    setPixmap(picture);
    this->doubleSize = doubleSize;
    this->doubleSize.setDevicePixelRatio(2);
    const int border = 2 * frameWidth();
    resize(picture.width() + border, picture.height() + border);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (doubleSize.isNull() || devicePixelRatioF() <= 1) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Between 100 % and 200 % the double-size picture is scaled down, which blurs less than scaling up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect().topLeft(), doubleSize);
}

} // namespace qevx
