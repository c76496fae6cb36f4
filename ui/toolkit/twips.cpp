#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace qevx {

qreal screenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int twipsToPixels(int twips, qreal dotsPerInch)
{
    return int(std::lround(twips * dotsPerInch / 1440.0));
}

QRect twipsToPixels(const Twips& rect, qreal dotsPerInch)
{
    return {twipsToPixels(rect.left, dotsPerInch), twipsToPixels(rect.top, dotsPerInch),
            twipsToPixels(rect.width, dotsPerInch), twipsToPixels(rect.height, dotsPerInch)};
}

} // namespace qevx
