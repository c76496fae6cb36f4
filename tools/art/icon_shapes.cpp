// The two icons as shapes on the 32-pixel grid of their pixel tables, so that any larger size is
// drawn afresh, antialiased, instead of enlarging the 32-pixel image.
#include "icon_shapes.h"

#include "raster.h"

#include <cmath>
#include <optional>

namespace art {
namespace {

// The colour at a point of the 32-unit grid, or none where the desktop shows through.
using Scene = std::optional<Colour> (*)(Point);

constexpr double grid = 32;

QImage render(int size, Scene scene)
{
    QImage image(size, size, QImage::Format_ARGB32);
    const double unit = grid / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx)
                    if (const auto colour = scene({(x + (sx + 0.5) / samplesPerSide) * unit,
                                                   (y + (sy + 0.5) / samplesPerSide) * unit})) {
                        ++covered;
                        red += colour->red;
                        green += colour->green;
                        blue += colour->blue;
                    }
            // Straight colour, the average of the covered samples; the cover becomes the alpha.
            const auto average = [covered](int sum) { return covered ? (sum + covered / 2) / covered : 0; };
            image.setPixel(x, y, qRgba(average(red), average(green), average(blue),
                                       (255 * covered + samplesPerPixel / 2) / samplesPerPixel));
        }
    return image;
}

double squared(double value)
{
    return value * value;
}

// ---- Program icon ----------------------------------------------------------------------------------

// A disc with a rim two units wide, the cross's arms along its diagonals, and the same disc, three
// units to the lower right, as its shadow.
constexpr Point discCentre{14, 14};
constexpr double discRadius = 14;
constexpr double faceRadius = 12;
constexpr double crossReach = 5.25;
constexpr double crossPen = 1.75;
constexpr double shadowOffset = 3;

std::optional<Colour> programScene(Point p)
{
    const double fromCentre = squared(p.x - discCentre.x) + squared(p.y - discCentre.y);
    if (fromCentre <= squared(faceRadius)) {
        const Point a{discCentre.x - crossReach, discCentre.y - crossReach};
        const Point b{discCentre.x + crossReach, discCentre.y + crossReach};
        const Point c{discCentre.x + crossReach, discCentre.y - crossReach};
        const Point d{discCentre.x - crossReach, discCentre.y + crossReach};
        if (std::min(squaredDistanceToSegment(p, a, b), squaredDistanceToSegment(p, c, d)) <= squared(crossPen))
            return white;
        return red;
    }
    if (fromCentre <= squared(discRadius))
        return darkRed;
    if (squared(p.x - discCentre.x - shadowOffset) + squared(p.y - discCentre.y - shadowOffset) <= squared(discRadius))
        return darkGrey;
    return std::nullopt;
}

// ---- Help icon -------------------------------------------------------------------------------------

// An oval balloon and a tail below it, left edge upright, right edge falling to a blunt tip; a
// one-unit outline; the same shape two units to the lower right as its shadow.
constexpr Point balloonCentre{14.5, 11.5};
constexpr double balloonWidth = 13.5; // half the outer width and height
constexpr double balloonHeight = 10.5;
constexpr double outline = 1;
constexpr double tailTop = 17;
constexpr double tailLeft = 11;
constexpr double tailTip = 27;
constexpr double tailSlope = 39.5; // the right edge: x + y == tailSlope
constexpr double balloonShadow = 2;

bool inBalloon(Point p, double inset)
{
    const bool inOval = squared((p.x - balloonCentre.x) / (balloonWidth - inset))
                            + squared((p.y - balloonCentre.y) / (balloonHeight - inset))
                        <= 1;
    const double diagonal = std::sqrt(2.0);
    const bool inTail = p.y >= tailTop && p.y <= tailTip - inset && p.x >= tailLeft + inset
                        && p.x + p.y <= tailSlope - inset * diagonal;
    return inOval || inTail;
}

// The outline is grey where the oval faces the light from the upper left, black elsewhere; "faces"
// leaves out the last stretch before the shadowed side, as the 32-pixel image does.
bool facesTheLight(Point p)
{
    const double normalX = (p.x - balloonCentre.x) / squared(balloonWidth);
    const double normalY = (p.y - balloonCentre.y) / squared(balloonHeight);
    return -(normalX + normalY) / std::sqrt(2.0) > 0.2 * std::hypot(normalX, normalY);
}

// The question mark: a hook over the top, a stroke down and to the left, a stem and a dot.
constexpr Point hookCentre{14.5, 8.6};
constexpr double hookRadius = 2.75;
constexpr double markPen = 1.5;
constexpr Point hookLeftEnd{hookCentre.x - hookRadius, hookCentre.y};
constexpr Point hookRightEnd{hookCentre.x + hookRadius, hookCentre.y};
constexpr Point bend{hookRightEnd.x, 9.3};
constexpr Point stemTop{14.5, 12.3};
constexpr Point stemBottom{14.5, 12.6};
constexpr Point dot{14.5, 16.1};
constexpr double dotRadius = 1.45;

bool inQuestionMark(Point p)
{
    // The hook is the upper half of a ring round hookCentre.
    const double ringDistance = p.y <= hookCentre.y
                                    ? std::abs(std::hypot(p.x - hookCentre.x, p.y - hookCentre.y) - hookRadius)
                                    : std::sqrt(std::min(squaredDistanceToSegment(p, hookLeftEnd, hookLeftEnd),
                                                         squaredDistanceToSegment(p, hookRightEnd, hookRightEnd)));
    return ringDistance <= markPen || squaredDistanceToSegment(p, hookRightEnd, bend) <= squared(markPen)
           || squaredDistanceToSegment(p, bend, stemTop) <= squared(markPen)
           || squaredDistanceToSegment(p, stemTop, stemBottom) <= squared(markPen)
           || squaredDistanceToSegment(p, dot, dot) <= squared(dotRadius);
}

std::optional<Colour> helpScene(Point p)
{
    if (inBalloon(p, outline))
        return inQuestionMark(p) ? blue : white;
    if (inBalloon(p, 0))
        return facesTheLight(p) ? darkGrey : black;
    if (inBalloon({p.x - balloonShadow, p.y - balloonShadow}, 0))
        return darkGrey;
    return std::nullopt;
}

} // namespace

QImage drawnProgramIcon(int size)
{
    return render(size, programScene);
}

QImage drawnHelpIcon(int size)
{
    return render(size, helpScene);
}

} // namespace art
