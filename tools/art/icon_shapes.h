// The icons drawn from their shapes at size x size pixels, straight (not premultiplied) ARGB.
#pragma once

#include <QImage>

namespace art {

QImage drawnProgramIcon(int size);
QImage drawnHelpIcon(int size);

} // namespace art
