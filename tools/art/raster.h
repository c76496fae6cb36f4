// What the pictures share: colours, points, the pen's reach, antialiasing by sampling and the file writers.
#pragma once

#include <QByteArray>
#include <QImage>

#include <algorithm>

namespace art {

struct Colour {
    int red, green, blue;
};

// The colours of the standard 16-colour palette that the icons and the logo share.
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour lightGrey{192, 192, 192};
inline constexpr Colour darkGrey{128, 128, 128};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour darkRed{128, 0, 0};
inline constexpr Colour blue{0, 0, 255};

struct Point {
    double x, y;
};

// Each pixel is sampled on an 8 x 8 grid; a pixel's coverage is how many of its 64 samples a shape holds.
constexpr int samplesPerSide = 8;
constexpr int samplesPerPixel = samplesPerSide * samplesPerSide;

// The squared distance from p to the segment from a to b; where a == b, to that point.
inline double squaredDistanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double x = p.x - a.x;
    const double y = p.y - a.y;
    const double t = lengthSquared > 0 ? std::clamp((x * dx + y * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    const double offX = x - t * dx;
    const double offY = y - t * dy;
    return offX * offX + offY * offY;
}

// A PNG file of image. Its colours should be straight (not premultiplied), so that the file's pixels
// are the drawing's and not Qt's rounding of them.
QByteArray pngFile(QImage image);

// The pixels as the windows take them, with nothing to unpack: red, green, blue and straight alpha, one
// byte each, rows top first. A square picture's size follows from the file's.
QByteArray rawFile(const QImage& image);

} // namespace art
