// The logo: a raised frame, the product name in slanted stroke capitals with a glow, a contact line,
// and faint rotated copies of the name behind. Plain pixel code with no fonts and no trigonometry
// at run time, so every build draws the same bytes. Every length is given at 200 x 100 pixels and
// multiplied by the scale, so the double-size logo is the same picture at twice the resolution.
#include "art.h"

#include "build_info.h"
#include "logo_letters.h"
#include "raster.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace art {
namespace {

constexpr int baseWidth = 200;
constexpr int baseHeight = 100;

constexpr Colour midGrey{160, 160, 160};
constexpr Colour lettering{22, 28, 58};
constexpr Colour glow{140, 158, 196};
constexpr Colour watermark{230, 231, 234};

// ---- Letters ---------------------------------------------------------------------------------------

// Letters are pen strokes on a grid ten units high: y runs down from the cap line (0) to the baseline (10).
using Stroke = std::vector<Point>;

struct Letter {
    double width;
    std::vector<Stroke> strokes;
};

// The unit circle in 15-degree steps, counter-clockwise from the right, y up.
constexpr Point unitCircle[24] = {
    {1, 0},          {0.965926, 0.258819},  {0.866025, 0.5},       {0.707107, 0.707107},
    {0.5, 0.866025}, {0.258819, 0.965926},  {0, 1},                {-0.258819, 0.965926},
    {-0.5, 0.866025}, {-0.707107, 0.707107}, {-0.866025, 0.5},     {-0.965926, 0.258819},
    {-1, 0},         {-0.965926, -0.258819}, {-0.866025, -0.5},    {-0.707107, -0.707107},
    {-0.5, -0.866025}, {-0.258819, -0.965926}, {0, -1},            {0.258819, -0.965926},
    {0.5, -0.866025}, {0.707107, -0.707107},  {0.866025, -0.5},    {0.965926, -0.258819},
};

// An elliptic arc from one 15-degree step to another (negative steps and steps past 24 wrap around).
Stroke arc(Point centre, double radiusX, double radiusY, int fromStep, int toStep)
{
    Stroke points;
    const int direction = toStep >= fromStep ? 1 : -1;
    for (int step = fromStep;; step += direction) {
        const Point& unit = unitCircle[(step % 24 + 24) % 24];
        points.push_back({centre.x + radiusX * unit.x, centre.y - radiusY * unit.y});
        if (step == toStep)
            break;
    }
    return points;
}

Stroke joined(std::initializer_list<Stroke> parts)
{
    Stroke points;
    for (const Stroke& part : parts)
        points.insert(points.end(), part.begin(), part.end());
    return points;
}

// Configuring stops at a display name that this table cannot draw, by the list of its letters in
// CMakeLists.txt beside this file, which must name exactly these.
const std::map<char, Letter>& letters()
{
    static const std::map<char, Letter> table = {
        {' ', {3.5, {}}},
        {'-', {4.5, {{{0.5, 6}, {4.5, 6}}}}},
        {'.', {1.2, {{{0.6, 10}, {0.6, 10}}}}},
        {'/', {4.5, {{{0, 10}, {4.5, 0}}}}},
        {'0', {6, {arc({3, 5}, 3, 5, 0, 24)}}},
        {'1', {3, {{{0, 2.5}, {3, 0}, {3, 10}}}}},
        {'2', {6, {joined({arc({3, 3}, 3, 3, 10, -3), {{0, 10}, {6, 10}}})}}},
        {'3', {6, {joined({arc({3, 2.5}, 2.75, 2.5, 9, -6), arc({3, 7.5}, 3, 2.5, 6, -9)})}}},
        {'4', {6, {{{4.5, 10}, {4.5, 0}, {0, 7}, {6, 7}}}}},
        {'5', {6, {joined({{{5.5, 0}, {1, 0}}, arc({3, 6.75}, 3, 3.25, 9, -8)})}}},
        {'6', {6, {joined({arc({3, 5}, 3, 5, 5, 18), arc({3, 7}, 3, 3, 18, 33)})}}},
        {'7', {6, {{{0, 0}, {6, 0}, {2, 10}}}}},
        {'8', {6, {arc({3, 2.5}, 2.5, 2.5, 0, 24), arc({3, 7.5}, 3, 2.5, 0, 24)}}},
        {'9', {6, {joined({arc({3, 5}, 3, 5, 17, 30), arc({3, 3}, 3, 3, 6, 21)})}}},
        {'@', {9.5, {joined({{{6.5, 3.5}, {6.5, 7}}, arc({8, 7}, 1.5, 1.5, 12, 24), arc({5, 5.5}, 4.5, 4.5, 0, 20)}),
                     arc({4.75, 5.5}, 1.75, 1.75, 0, 24)}}},
        {'A', {7.5, {{{0, 10}, {3.75, 0}, {7.5, 10}}, {{1.5, 6.5}, {6, 6.5}}}}},
        {'B', {6.5, {joined({{{0, 5}, {0, 0}, {3.5, 0}}, arc({3.5, 2.5}, 2.5, 2.5, 6, -6), {{0, 5}}}),
                     joined({{{0, 5}, {0, 10}, {4, 10}}, arc({4, 7.5}, 2.5, 2.5, -6, 6), {{0, 5}}})}}},
        {'E', {6.5, {{{6.5, 0}, {0, 0}, {0, 10}, {6.5, 10}}, {{0, 5}, {5.5, 5}}}}},
        {'G', {9, {joined({arc({4.5, 5}, 4.5, 5, 2, 23), {{9, 5.5}, {5.5, 5.5}}})}}},
        {'H', {6.5, {{{0, 0}, {0, 10}}, {{6.5, 0}, {6.5, 10}}, {{0, 5}, {6.5, 5}}}}},
        {'L', {6, {{{0, 0}, {0, 10}, {6, 10}}}}},
        {'M', {8, {{{0, 10}, {0, 0}, {4, 6.5}, {8, 0}, {8, 10}}}}},
        {'O', {9, {arc({4.5, 5}, 4.5, 5, 0, 24)}}},
        {'P', {6.25, {joined({{{0, 10}, {0, 0}, {3.5, 0}}, arc({3.5, 2.75}, 2.75, 2.75, 6, -6), {{0, 5.5}}})}}},
        {'Q', {9, {arc({4.5, 5}, 4.5, 5, 0, 24), {{5.5, 7.5}, {9, 10.5}}}}},
        {'R', {6.5, {joined({{{0, 10}, {0, 0}, {3.5, 0}}, arc({3.5, 2.75}, 2.75, 2.75, 6, -6), {{0, 5.5}}}),
                     {{3, 5.5}, {6.5, 10}}}}},
        {'T', {7, {{{0, 0}, {7, 0}}, {{3.5, 0}, {3.5, 10}}}}},
        {'V', {7.5, {{{0, 0}, {3.75, 10}, {7.5, 0}}}}},
        {'X', {7, {{{0, 0}, {7, 10}}, {{7, 0}, {0, 10}}}}},
        {'Y', {7, {{{0, 0}, {3.5, 5}, {7, 0}}, {{3.5, 5}, {3.5, 10}}}}},
    };
    static const bool listed = std::equal(table.begin(), table.end(), logoLetters.begin(), logoLetters.end(),
                                          [](const auto& entry, char listedLetter) { return entry.first == listedLetter; });
    if (!listed)
        qFatal("The logo's letter table holds other letters than its list in tools/art/CMakeLists.txt");
    return table;
}

const Letter& letter(char character)
{
    const auto found = letters().find(character);
    if (found == letters().end())
        qFatal("The logo's lettering has no letter '%c'", character);
    return found->second;
}

// ---- Coverage masks --------------------------------------------------------------------------------

// How many of each pixel's samples are covered, row by row.
struct Mask {
    int width, height;
    std::vector<int> cover;
};

// Where a line of lettering stands: its baseline's left end in pixels, the width of one grid unit in
// pixels, how much taller than wide the capitals stand, the pen's width in grid units and the
// direction of the baseline (cosine and sine, y down).
struct Placement {
    Point origin;
    double unit;
    double tallness;
    double strokeWidth;
    Point direction = {1, 0};
};

constexpr double slant = 0.25;
constexpr double letterGap = 2.2;

double textWidth(std::string_view text)
{
    double total = 0;
    for (char character : text)
        total += letter(character).width + letterGap;
    return total - letterGap + slant * 10;
}

Point place(const Placement& placement, double advance, Point grid)
{
    const double along = (advance + grid.x + (10 - grid.y) * slant) * placement.unit;
    const double up = (10 - grid.y) * placement.unit * placement.tallness;
    return {placement.origin.x + along * placement.direction.x + up * placement.direction.y,
            placement.origin.y + along * placement.direction.y - up * placement.direction.x};
}

// The samples of a whole picture, marked by the strokes drawn into them.
struct Samples {
    int width, height;
    std::vector<bool> marks;
};

// Marks every sample within the pen's reach of the segment from a to b.
void markSegment(Samples& samples, Point a, Point b, double radius)
{
    const int columns = samples.width * samplesPerSide;
    const int rows = samples.height * samplesPerSide;
    const int left = std::max(0, int(std::floor((std::min(a.x, b.x) - radius) * samplesPerSide)));
    const int right = std::min(columns - 1, int(std::ceil((std::max(a.x, b.x) + radius) * samplesPerSide)));
    const int top = std::max(0, int(std::floor((std::min(a.y, b.y) - radius) * samplesPerSide)));
    const int bottom = std::min(rows - 1, int(std::ceil((std::max(a.y, b.y) + radius) * samplesPerSide)));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const Point sample{(column + 0.5) / samplesPerSide, (row + 0.5) / samplesPerSide};
            if (squaredDistanceToSegment(sample, a, b) <= radius * radius)
                samples.marks[std::size_t(row) * columns + column] = true;
        }
    }
}

Samples blankSamples(int width, int height)
{
    return {width, height, std::vector<bool>(std::size_t(width) * height * samplesPerPixel, false)};
}

void drawText(Samples& samples, std::string_view text, const Placement& placement)
{
    const double radius = placement.strokeWidth * placement.unit / 2;
    double advance = 0;
    for (char character : text) {
        const Letter& shape = letter(character);
        for (const Stroke& stroke : shape.strokes)
            for (std::size_t i = 0; i < stroke.size(); ++i)
                markSegment(samples, place(placement, advance, stroke[i]),
                            place(placement, advance, stroke[std::min(i + 1, stroke.size() - 1)]), radius);
        advance += shape.width + letterGap;
    }
}

Mask coverage(const Samples& samples)
{
    const int width = samples.width;
    Mask mask{width, samples.height, std::vector<int>(std::size_t(width) * samples.height, 0)};
    const std::size_t sampleRow = std::size_t(width) * samplesPerSide;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < width; ++x)
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx)
                    mask.cover[y * width + x] +=
                        samples.marks[(y * samplesPerSide + sy) * sampleRow + std::size_t(x) * samplesPerSide + sx];
    return mask;
}

// A soft halo: the mask spread by a binomial blur, passed several times each way, then strengthened.
// Each pass widens the spread's variance by one pixel squared, so a picture scale times as large
// takes scale squared times the passes for the same halo.
Mask halo(const Mask& mask, int passes, int strength)
{
    const int width = mask.width;
    const int height = mask.height;
    std::vector<int> spread = mask.cover;
    const int taps[5] = {1, 4, 6, 4, 1};
    for (int pass = 0; pass < passes; ++pass) {
        for (const bool horizontal : {true, false}) {
            std::vector<int> next(spread.size(), 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    int sum = 0;
                    for (int k = -2; k <= 2; ++k) {
                        const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
                        const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
                        sum += taps[k + 2] * spread[sy * width + sx];
                    }
                    next[y * width + x] = (sum + 8) / 16;
                }
            spread = std::move(next);
        }
    }
    for (int& value : spread)
        value = std::min(samplesPerPixel, value * strength);
    return {width, height, std::move(spread)};
}

// The frame is five pixels wide; the copies behind the lettering keep a white margin inside it.
constexpr int fieldInset = 5;
constexpr int watermarkMargin = 3;

void keepInside(Mask& mask, int inset)
{
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (x < inset || y < inset || x >= mask.width - inset || y >= mask.height - inset)
                mask.cover[y * mask.width + x] = 0;
}

// ---- Picture ---------------------------------------------------------------------------------------

struct Picture {
    int width, height;
    std::vector<Colour> pixels;
};

void paint(Picture& picture, const Mask& mask, Colour colour)
{
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const int cover = mask.cover[i];
        Colour& pixel = picture.pixels[i];
        pixel.red = (pixel.red * (samplesPerPixel - cover) + colour.red * cover + samplesPerPixel / 2) / samplesPerPixel;
        pixel.green = (pixel.green * (samplesPerPixel - cover) + colour.green * cover + samplesPerPixel / 2) / samplesPerPixel;
        pixel.blue = (pixel.blue * (samplesPerPixel - cover) + colour.blue * cover + samplesPerPixel / 2) / samplesPerPixel;
    }
}

// The black outline, then the bevel's rings from the outside in, each one pixel wide at scale 1 and
// scale pixels at larger scales: each ring's top and left in the lit colour, its bottom and right in
// the shaded colour, which wins the two corners where they meet, so the corners are mitred.
void drawFrame(Picture& picture, int scale)
{
    struct Ring {
        Colour lit, shaded;
    };
    constexpr Ring rings[] = {{black, black}, {white, darkGrey}, {white, darkGrey}, {lightGrey, midGrey}, {lightGrey, midGrey}};
    static_assert(std::size(rings) == fieldInset);
    const int width = picture.width;
    std::vector<Colour>& pixels = picture.pixels;
    for (int inset = 0; inset < int(std::size(rings)) * scale; ++inset) {
        const Ring& ring = rings[inset / scale];
        const int left = inset, top = inset, right = width - 1 - inset, bottom = picture.height - 1 - inset;
        for (int x = left; x <= right; ++x) {
            pixels[top * width + x] = ring.lit;
            pixels[bottom * width + x] = ring.shaded;
        }
        for (int y = top; y <= bottom; ++y) {
            pixels[y * width + left] = ring.lit;
            pixels[y * width + right] = ring.shaded;
        }
        pixels[bottom * width + left] = ring.shaded;
        pixels[top * width + right] = ring.shaded;
    }
}

// The display name in the letters' capitals; by ASCII's rule rather than the locale's, so that every
// build draws the same name.
std::string capitalDisplayName()
{
    std::string name = QEVX_DISPLAY_NAME;
    std::ranges::transform(name, name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return name;
}

constexpr std::string_view contactLine = "QEV/X TEAM - QEVX@EXAMPLE.ORG";
constexpr std::string_view watermarkText = QEVX_PRODUCT_NAME;

Picture drawLogo(int scale)
{
    const int width = baseWidth * scale;
    const int height = baseHeight * scale;
    Picture picture{width, height, std::vector<Colour>(std::size_t(width) * height, white)};

    // Rows of small copies of the name rising to the right (a 7-24-25 triangle, about 16 degrees, so the
    // direction is exact), each row shifted along by half a copy.
    Samples behind = blankSamples(width, height);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 6; ++column)
            drawText(behind, watermarkText,
                     {.origin = {(column * 56.0 + (row % 2) * 28.0 - 60.0 + row * 8.0) * scale, (row * 24.0 - 56.0) * scale},
                      .unit = 1.1 * scale,
                      .tallness = 1.0,
                      .strokeWidth = 1.6,
                      .direction = {0.96, -0.28}});
    Mask behindMask = coverage(behind);
    keepInside(behindMask, (fieldInset + watermarkMargin) * scale);
    paint(picture, behindMask, watermark);

    const std::string productName = capitalDisplayName();
    const double titleUnit = 174.0 / textWidth(productName) * scale;
    const Placement title{.origin = {(width - textWidth(productName) * titleUnit) / 2, 56.0 * scale},
                          .unit = titleUnit,
                          .tallness = 1.35,
                          .strokeWidth = 2.0};
    const double contactUnit = 0.6 * scale;
    const Placement contact{.origin = {(width - textWidth(contactLine) * contactUnit) / 2, 77.0 * scale},
                            .unit = contactUnit,
                            .tallness = 1.2,
                            .strokeWidth = 1.8};

    // The small line gets a narrower glow, or its letters would blur into each other.
    Samples titleSamples = blankSamples(width, height);
    drawText(titleSamples, productName, title);
    const Mask titleMask = coverage(titleSamples);
    Samples contactSamples = blankSamples(width, height);
    drawText(contactSamples, contactLine, contact);
    const Mask contactMask = coverage(contactSamples);
    paint(picture, halo(titleMask, 4 * scale * scale, 3), glow);
    paint(picture, halo(contactMask, 1 * scale * scale, 2), glow);
    paint(picture, titleMask, lettering);
    paint(picture, contactMask, lettering);

    drawFrame(picture, scale);
    return picture;
}

} // namespace

QByteArray logoBitmap()
{
    const Picture picture = drawLogo(1);
    constexpr int width = baseWidth;
    constexpr int height = baseHeight;
    constexpr int headerBytes = 14 + 40;
    constexpr int pixelBytes = width * height * 3;
    // Two zero bytes after the pixels, as paint programs of the day wrote them; both sizes count them.
    constexpr int trailingBytes = 2;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(headerBytes + pixelBytes + trailingBytes) << quint32(0)
        << quint32(headerBytes);
    out << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(24) << quint32(0)
        << quint32(pixelBytes + trailingBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    static_assert(width * 3 % 4 == 0, "rows need no padding");
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const Colour& pixel = picture.pixels[y * width + x];
            out << quint8(pixel.blue) << quint8(pixel.green) << quint8(pixel.red);
        }
    out << quint16(0);
    return bytes;
}

QImage logoImage(int scale)
{
    const Picture picture = drawLogo(scale);
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Colour& pixel = picture.pixels[y * picture.width + x];
            image.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
        }
    return image;
}

} // namespace art
