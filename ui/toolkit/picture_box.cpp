#include "picture_box.h"

#include "built_in_picture.h"


#include <QPainter>

namespace qevx {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QPixmap& picture, const QString& doubleSizeFile)
{
    setPixmap(picture);
    this->doubleSizeFile = doubleSizeFile;
    doubleSize = QPixmap();
    const int border = 2 * frameWidth();
    resize(picture.width() + border, picture.height() + border);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    const bool scaled = devicePixelRatioF() > 1;
    if (scaled && doubleSize.isNull() && !doubleSizeFile.isEmpty()) {
        doubleSize = QPixmap::fromImage(builtInPicture(doubleSizeFile));
        doubleSize.setDevicePixelRatio(2);
    }
    if (!scaled || doubleSize.isNull()) {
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
