// The two icons as pixel tables, and the writer of classic 16-colour .ico files.
#include "art.h"

#include "icon_shapes.h"
#include "raster.h"

#include <QDataStream>
#include <QIODevice>
#include <QtGlobal>

#include <algorithm>
#include <span>
#include <string_view>

namespace art {
namespace {

// The standard 16-colour palette in index order, each colour with its letter in the tables below:
// lower case for the dark half, upper case for the bright half.
struct PaletteEntry {
    char letter;
    Colour colour;
};

constexpr PaletteEntry palette[16] = {
    {'k', {0, 0, 0}},       {'r', {128, 0, 0}},     {'g', {0, 128, 0}},     {'y', {128, 128, 0}},
    {'b', {0, 0, 128}},     {'m', {128, 0, 128}},   {'c', {0, 128, 128}},   {'s', {192, 192, 192}},
    {'d', {128, 128, 128}}, {'R', {255, 0, 0}},     {'G', {0, 255, 0}},     {'Y', {255, 255, 0}},
    {'B', {0, 0, 255}},     {'M', {255, 0, 255}},   {'C', {0, 255, 255}},   {'W', {255, 255, 255}},
};

// Shows the desktop through: black in the colour image, set in the mask.
constexpr char transparent = '.';

// A picture's rows, top first, one letter per pixel.
using PixelTable = std::span<const std::string_view>;

// Red disc, dark red rim, white cross, grey shadow to the lower right.
constexpr std::string_view programIcon32[] = {
    "..........rrrrrrrr..............",
    "........rrrrrrrrrrrr............",
    "......rrrrrRRRRRRrrrrr..........",
    ".....rrrrRRRRRRRRRRrrrr.........",
    "....rrrRRRRRRRRRRRRRRrrr........",
    "...rrrRRRRRRRRRRRRRRRRrrr.......",
    "..rrrRRRRRRRRRRRRRRRRRRrrr......",
    "..rrRRRRWWRRRRRRRRWWRRRRrrd.....",
    ".rrrRRRWWWWRRRRRRWWWWRRRrrrd....",
    ".rrRRRRWWWWWRRRRWWWWWRRRRrrdd...",
    "rrrRRRRRWWWWWRRWWWWWRRRRRrrrd...",
    "rrRRRRRRRWWWWWWWWWWRRRRRRRrrdd..",
    "rrRRRRRRRRWWWWWWWWRRRRRRRRrrdd..",
    "rrRRRRRRRRRWWWWWWRRRRRRRRRrrddd.",
    "rrRRRRRRRRRWWWWWWRRRRRRRRRrrddd.",
    "rrRRRRRRRRWWWWWWWWRRRRRRRRrrddd.",
    "rrRRRRRRRWWWWWWWWWWRRRRRRRrrddd.",
    "rrrRRRRRWWWWWRRWWWWWRRRRRrrrddd.",
    ".rrRRRRWWWWWRRRRWWWWWRRRRrrdddd.",
    ".rrrRRRWWWWRRRRRRWWWWRRRrrrdddd.",
    "..rrRRRRWWRRRRRRRRWWRRRRrrddddd.",
    "..rrrRRRRRRRRRRRRRRRRRRrrrdddd..",
    "...rrrRRRRRRRRRRRRRRRRrrrddddd..",
    "....rrrRRRRRRRRRRRRRRrrrddddd...",
    ".....rrrrRRRRRRRRRRrrrrdddddd...",
    "......rrrrrRRRRRRrrrrrdddddd....",
    ".......drrrrrrrrrrrrddddddd.....",
    "........ddrrrrrrrrdddddddd......",
    ".........dddddddddddddddd.......",
    "...........dddddddddddd.........",
    ".............dddddddd...........",
    "................................",
};

constexpr std::string_view programIcon16[] = {
    ".....rrrrr......",
    "...rrRRRRRrr....",
    "..rRRRRRRRRRr...",
    ".rRRWRRRRRWRRr..",
    ".rRWWWRRRWWWRrd.",
    "rRRRWWWRWWWRRRr.",
    "rRRRRWWWWWRRRRrd",
    "rRRRRRWWWRRRRRrd",
    "rRRRRWWWWWRRRRrd",
    "rRRRWWWRWWWRRRrd",
    ".rRWWWRRRWWWRrdd",
    ".rRRWRRRRRWRRrd.",
    "..rRRRRRRRRRrdd.",
    "...rrRRRRRrrdd..",
    "....drrrrrddd...",
    "......ddddd.....",
};

// White speech balloon with a blue question mark: grey outline where the light falls, black where it
// does not, light grey inside the steps of the curve, grey shadow to the right and below.
constexpr std::string_view helpIcon32[] = {
    "................................",
    "..........ddddddddd.............",
    ".......dddsWWWWWWWsddd..........",
    ".....ddsWWWWWWWWWWWWWsdd........",
    "....dsWWWWWWWWWWWWWWWWWsk.......",
    "...dsWWWWWWWBBBBBWWWWWWWsk......",
    "..dsWWWWWWWBBBBBBBWWWWWWWsk.....",
    "..dWWWWWWWBBBWWWBBBWWWWWWWkd....",
    ".dsWWWWWWWBBBWWWBBBWWWWWWWskd...",
    ".dWWWWWWWWWWWWWWBBBWWWWWWWWkd...",
    ".dWWWWWWWWWWWWWBBBWWWWWWWWWkdd..",
    ".dWWWWWWWWWWWWBBBWWWWWWWWWWkdd..",
    ".dWWWWWWWWWWWBBBWWWWWWWWWWWkdd..",
    ".dWWWWWWWWWWWBBBWWWWWWWWWWWkdd..",
    ".dsWWWWWWWWWWWWWWWWWWWWWWWskdd..",
    "..dWWWWWWWWWWBBBWWWWWWWWWWkddd..",
    "..ksWWWWWWWWWBBBWWWWWWWWWskddd..",
    "...ksWWWWWWWWWWWWWWWWWWWskddd...",
    "....ksWWWWWWWWWWWWWWWWWskdddd...",
    ".....kksWWWWWWWWWWWWWskkdddd....",
    ".......kkksWWWWWWWskkkddddd.....",
    "..........ksWWWWskkddddddd......",
    "...........kWWWskddddddd........",
    "...........kWWskddddd...........",
    "...........kWskdddd.............",
    "...........kskdddd..............",
    "...........kkdddd...............",
    ".............ddd................",
    ".............dd.................",
    "................................",
    "................................",
    "................................",
};

constexpr std::string_view helpIcon16[] = {
    "................",
    ".....ddddd......",
    "...ddsWWWsdd....",
    "..dsWWBBBBWsk...",
    ".dsWWBBWWBBWsk..",
    ".dWWWWWWBBWWWkd.",
    ".dWWWWWBBWWWWkd.",
    ".dWWWWWWWWWWWkd.",
    ".dsWWWWBBWWWskd.",
    "..ksWWWWWWWskdd.",
    "...kksWWWskkdd..",
    ".....kWskkddd...",
    ".....kskddd.....",
    ".....kkdd.......",
    "......dd........",
    "................",
};

// The directory list's folders: the open ones lead down to its path, the closed ones lie inside it.
constexpr std::string_view openFolder16[] = {
    "................",
    "................",
    "..kkkkk.........",
    ".kyyyyyk........",
    "kyyyyyyykkkkkk..",
    "kyyyyyyyyyyyyyk.",
    "kyyykkkkkkkkkkkk",
    "kyykWYYYYYYYYYk.",
    "kyykYYYYYYYYYyk.",
    "kykWYYYYYYYYYk..",
    "kykYYYYYYYYYyk..",
    "kkWYYYYYYYYYk...",
    "kkYYYYYYYYYyk...",
    "kkkkkkkkkkkk....",
    "................",
    "................",
};

constexpr std::string_view closedFolder16[] = {
    "................",
    "................",
    "..kkkkk.........",
    ".kWWWWWk........",
    "kWYYYYYWkkkkkk..",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kWYYYYYYYYYYYyk.",
    "kyyyyyyyyyyyyyk.",
    "kkkkkkkkkkkkkkk.",
    "................",
    "................",
};

quint8 paletteIndex(char letter)
{
    if (letter == transparent)
        return 0;
    const auto* found = std::find_if(std::begin(palette), std::end(palette),
                                     [letter](const PaletteEntry& entry) { return entry.letter == letter; });
    if (found == std::end(palette))
        qFatal("Pixel table holds '%c', which is no palette letter", letter);
    return quint8(found - std::begin(palette));
}

// Bitmap rows are stored in whole 32-bit words.
int rowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

int imageBytes(int size)
{
    constexpr int infoHeaderBytes = 40;
    constexpr int paletteBytes = 16 * 4;
    return infoHeaderBytes + paletteBytes + size * (rowBytes(size, 4) + rowBytes(size, 1));
}

// One icon image: a bitmap header whose height counts the colour image and the mask, the palette,
// the 4-bit colour image, then the 1-bit mask, both bottom row first.
void writeImage(QDataStream& out, PixelTable rows)
{
    const int size = int(rows.size());
    out << quint32(40) << qint32(size) << qint32(2 * size) << quint16(1) << quint16(4) << quint32(0)
        << quint32(size * (rowBytes(size, 4) + rowBytes(size, 1))) << qint32(0) << qint32(0) << quint32(0)
        << quint32(0);
    for (const PaletteEntry& entry : palette)
        out << quint8(entry.colour.blue) << quint8(entry.colour.green) << quint8(entry.colour.red) << quint8(0);

    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QByteArray bits(rowBytes(size, 4), '\0');
        for (int x = 0; x < size; ++x)
            bits[x / 2] = char(bits[x / 2] | paletteIndex((*row)[x]) << (x % 2 == 0 ? 4 : 0));
        out.writeRawData(bits.constData(), int(bits.size()));
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QByteArray bits(rowBytes(size, 1), '\0');
        for (int x = 0; x < size; ++x)
            if ((*row)[x] == transparent)
                bits[x / 8] = char(bits[x / 8] | 0x80 >> (x % 8));
        out.writeRawData(bits.constData(), int(bits.size()));
    }
}

void checkSquare(PixelTable table)
{
    for (std::string_view row : table)
        if (row.size() != table.size())
            qFatal("A %d-row pixel table holds a row of %d pixels", int(table.size()), int(row.size()));
}

QByteArray iconFile(PixelTable large, PixelTable small)
{
    for (PixelTable table : {large, small})
        checkSquare(table);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);

    constexpr int directoryBytes = 6 + 2 * 16;
    out << quint16(0) << quint16(1) << quint16(2);
    int offset = directoryBytes;
    for (PixelTable table : {large, small}) {
        const int size = int(table.size());
        out << quint8(size) << quint8(size) << quint8(16) << quint8(0) << quint16(1) << quint16(4)
            << quint32(imageBytes(size)) << quint32(offset);
        offset += imageBytes(size);
    }
    writeImage(out, large);
    writeImage(out, small);
    return bytes;
}

// The table as the icon file shows it: transparent pixels clear, the others opaque.
QImage tableImage(PixelTable rows)
{
    checkSquare(rows);
    const int size = int(rows.size());
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const char letter = rows[y][x];
            const Colour& colour = palette[paletteIndex(letter)].colour;
            image.setPixel(x, y, letter == transparent ? qRgba(0, 0, 0, 0) : qRgb(colour.red, colour.green, colour.blue));
        }
    return image;
}

// At 32 pixels each pixel doubled, for screens scaled to 200 %: the blocky look of the 16.
QImage folderImage(PixelTable rows, int size)
{
    const QImage image = tableImage(rows);
    return size == image.width() ? image : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

QImage programIconImage(int size)
{
    return size == 32 ? tableImage(programIcon32) : size == 16 ? tableImage(programIcon16) : drawnProgramIcon(size);
}

QImage helpIconImage(int size)
{
    return size == 32 ? tableImage(helpIcon32) : size == 16 ? tableImage(helpIcon16) : drawnHelpIcon(size);
}

QImage openFolderImage(int size)
{
    return folderImage(openFolder16, size);
}

QImage closedFolderImage(int size)
{
    return folderImage(closedFolder16, size);
}

QByteArray programIcon()
{
    return iconFile(programIcon32, programIcon16);
}

QByteArray helpIcon()
{
    return iconFile(helpIcon32, helpIcon16);
}

} // namespace art
