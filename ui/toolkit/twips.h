#pragma once

#include <QRect>

namespace qevx {

// Positions and sizes in twips, 1440 to the inch, as the windows were laid out.
struct Twips {
    int left, top, width, height;
};

// At the screen's logical resolution: 15 twips a pixel at 96 dots per inch.
qreal screenDotsPerInch();
int twipsToPixels(int twips, qreal dotsPerInch = screenDotsPerInch());
QRect twipsToPixels(const Twips& rect, qreal dotsPerInch = screenDotsPerInch());

} // namespace qevx
