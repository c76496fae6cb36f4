// The directory list's two folder pictures as pixel tables, and the writer of 32-bit bitmap files
// with an alpha channel, which Qt reads without an image plug-in.
#include "art.h"

#include <QDataStream>
#include <QIODevice>
#include <QtGlobal>

#include <span>
#include <string_view>

namespace art {
namespace {

// Blue folders with soft edges: the colours as alpha, red, green, blue, each with its letter.
struct FolderColour {
    char letter;
    quint32 argb;
};

constexpr FolderColour colours[] = {
    {'.', 0x00ffffff}, {'a', 0x180064c8}, {'b', 0x6f0064c8}, {'c', 0xd60064c8}, {'d', 0xfe0064c8},
    {'e', 0xfe0366c9}, {'f', 0xff0064c8}, {'g', 0xff136fcd}, {'h', 0xff1f60ab}, {'i', 0xff2076d1},
    {'j', 0xff245fa7}, {'k', 0xff256cbe}, {'l', 0xff2679d4}, {'m', 0xff267ad5}, {'n', 0xff2d76cf},
    {'o', 0xff3574bf}, {'p', 0xff367dd3}, {'q', 0xff488bdc}, {'r', 0xff4a89d6}, {'s', 0xff5192de},
    {'t', 0xff5a98df}, {'u', 0xff5a99e5}, {'v', 0xff679fe2}, {'w', 0xff70a6e7}, {'x', 0xff72a7e7},
    {'y', 0xff7aace2}, {'z', 0xff88b5e9}, {'A', 0xff8db7ea}, {'B', 0xff9cc0ec}, {'C', 0xffa6c6ed},
    {'D', 0xffadcbee}, {'E', 0xffb3ceee}, {'F', 0xffb4ceee}, {'G', 0xffbbd2f0}, {'H', 0xffbdd4f0},
    {'I', 0xffcddef4}, {'J', 0xffffffff},
};

// The directories above the list's path and the one it is in: a folder with its white page showing.
constexpr std::string_view openFolder16[] = {
    "................",
    ".acfffca........",
    "bdyIIIyfffffffdb",
    "dtvvvvvvvvvvvvtd",
    "fJJJJJJJJJJJJJJf",
    "fJJJJJJJJJJJJJJf",
    "fJJJJJJJJJJJJJJf",
    "hjjjjjjjjjjjjjjh",
    "kooooooooooooook",
    "lssssssssssssssl",
    "mwwwwwwwwwwwwwwm",
    "iAAAAAAAAAAAAAAi",
    "gCCCCCCCCCCCCCCg",
    "eEGGGGGGGGGGGGEe",
    "bdffffffffffffdb",
    "................",
};

// The directories inside it.
constexpr std::string_view closedFolder16[] = {
    "................",
    ".acfffca........",
    "bdyIIIyfffffffdb",
    "dtvvvvvvvvvvvvtd",
    "fJJJJJJJJJJJJJJf",
    "frnnnnnnnnnnnnrf",
    "fppppppppppppppf",
    "fqqqqqqqqqqqqqqf",
    "fuuuuuuuuuuuuuuf",
    "fxxxxxxxxxxxxxxf",
    "fzzzzzzzzzzzzzzf",
    "fBBBBBBBBBBBBBBf",
    "fDDDDDDDDDDDDDDf",
    "dFHHHHHHHHHHHHFd",
    "bdffffffffffffdb",
    "................",
};

quint32 argbOf(char letter)
{
    for (const FolderColour& colour : colours)
        if (colour.letter == letter)
            return colour.argb;
    qFatal("The folder pictures have no colour '%c'", letter);
}

// A file header, a version 4 bitmap header whose masks place alpha, red, green and blue in each
// 32-bit pixel (rows need no padding), then the pixels, bottom row first.
QByteArray bitmapWithAlpha(std::span<const std::string_view> rows)
{
    const int width = int(rows.front().size());
    const int height = int(rows.size());
    for (std::string_view row : rows)
        if (int(row.size()) != width)
            qFatal("A folder picture %d pixels wide holds a row of %d", width, int(row.size()));
    constexpr int fileHeaderBytes = 14;
    constexpr int infoHeaderBytes = 108;
    const int pixelBytes = width * height * 4;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(fileHeaderBytes + infoHeaderBytes + pixelBytes) << quint32(0)
        << quint32(fileHeaderBytes + infoHeaderBytes);
    constexpr quint32 bitFields = 3;
    out << quint32(infoHeaderBytes) << qint32(width) << qint32(height) << quint16(1) << quint16(32) << bitFields
        << quint32(pixelBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    out << quint32(0x00ff0000) << quint32(0x0000ff00) << quint32(0x000000ff) << quint32(0xff000000);
    // The colour space "sRGB" and its unused end points and gamma.
    out << quint32(0x73524742);
    for (int unused = 0; unused < 12; ++unused)
        out << quint32(0);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (char letter : *row)
            out << argbOf(letter);
    return bytes;
}

} // namespace

QByteArray openFolderBitmap()
{
    return bitmapWithAlpha(openFolder16);
}

QByteArray closedFolderBitmap()
{
    return bitmapWithAlpha(closedFolder16);
}

} // namespace art
