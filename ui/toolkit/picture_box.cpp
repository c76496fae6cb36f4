#include "picture_box.h"

namespace qevx {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
    const int border = 2 * frameWidth();
    resize(picture.width() + border, picture.height() + border);
}

} // namespace qevx
