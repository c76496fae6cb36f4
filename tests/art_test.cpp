// The built-in icons and logo: redrawn byte for byte by draw-art, and in the shapes the windows expect.
#include "art.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 readNumber(const QByteArray& bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}

TEST(Art, RedrawingGivesExactlyTheBuiltInBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(art::writeArt(dir.path()), QString());
    for (const char* name : {"program.ico", "help.ico", "logo.bmp", "folder-open.bmp", "folder-closed.bmp"}) {
        const QByteArray builtIn = readFile(QStringLiteral(":/") + name);
        ASSERT_FALSE(builtIn.isEmpty()) << name;
        EXPECT_TRUE(readFile(dir.filePath(name)) == builtIn) << name << " differs from its redrawing";
    }
}

TEST(Art, WritingIntoAMissingFolderFailsNamingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString error = art::writeArt(dir.filePath("missing"));
    EXPECT_TRUE(error.contains("program.ico")) << error.toStdString();
}

// ---- Icons -----------------------------------------------------------------------------------------

struct IconCase {
    const char* file;
    std::set<int> colours; // palette indexes the picture must use at both sizes
};

class Icon : public testing::TestWithParam<IconCase> {};

// The standard 16-colour palette, blue-green-red as the file stores it.
const quint8 standardPalette[16][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},   {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

TEST_P(Icon, HoldsA32And16PixelImageIn16ColoursWithATransparentSurround)
{
    const QByteArray bytes = readFile(QStringLiteral(":/") + GetParam().file);
    ASSERT_GE(bytes.size(), 6 + 2 * 16);
    EXPECT_EQ(readNumber(bytes, 0, 2), 0u);
    EXPECT_EQ(readNumber(bytes, 2, 2), 1u) << "not an icon";
    ASSERT_EQ(readNumber(bytes, 4, 2), 2u) << "image count";

    qsizetype expectedOffset = 6 + 2 * 16;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        const qsizetype at = 6 + 16 * entry;
        const int size = entry == 0 ? 32 : 16;
        EXPECT_EQ(quint8(bytes[at]), size);
        EXPECT_EQ(quint8(bytes[at + 1]), size);
        EXPECT_EQ(quint8(bytes[at + 2]), 16) << "colour count";
        EXPECT_EQ(readNumber(bytes, at + 6, 2), 4u) << "bits per pixel";
        const quint32 imageSize = readNumber(bytes, at + 8, 4);
        const quint32 offset = readNumber(bytes, at + 12, 4);
        ASSERT_EQ(offset, expectedOffset) << "images must follow one another";
        ASSERT_LE(qsizetype(offset + imageSize), bytes.size());
        expectedOffset += imageSize;

        // Header, palette, 4-bit colour rows and 1-bit mask rows, both bottom row first.
        EXPECT_EQ(readNumber(bytes, offset, 4), 40u);
        EXPECT_EQ(readNumber(bytes, offset + 4, 4), quint32(size));
        EXPECT_EQ(readNumber(bytes, offset + 8, 4), quint32(2 * size)) << "height counts colour image and mask";
        EXPECT_EQ(readNumber(bytes, offset + 14, 2), 4u);
        EXPECT_EQ(readNumber(bytes, offset + 16, 4), 0u) << "compression";
        const qsizetype palette = offset + 40;
        for (int index = 0; index < 16; ++index)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(quint8(bytes[palette + 4 * index + channel]), standardPalette[index][channel])
                    << "palette entry " << index;

        const qsizetype colourRows = palette + 64;
        const int colourRowBytes = size / 2;
        const qsizetype maskRows = colourRows + size * colourRowBytes;
        const int maskRowBytes = 4;
        ASSERT_EQ(maskRows + size * maskRowBytes, qsizetype(offset + imageSize));
        const auto colourAt = [&](int x, int y) {
            const quint8 pair = quint8(bytes[colourRows + (size - 1 - y) * colourRowBytes + x / 2]);
            return x % 2 == 0 ? pair >> 4 : pair & 0x0f;
        };
        const auto transparentAt = [&](int x, int y) {
            return (quint8(bytes[maskRows + (size - 1 - y) * maskRowBytes + x / 8]) & 0x80 >> (x % 8)) != 0;
        };

        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_TRUE(transparentAt(x, y)) << "corner " << x << "," << y;
            EXPECT_EQ(colourAt(x, y), 0) << "a transparent pixel must be black to show the desktop";
        }
        EXPECT_FALSE(transparentAt(size / 2 - 1, size / 2 - 1)) << "the middle must be drawn";

        std::set<int> used;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (!transparentAt(x, y))
                    used.insert(colourAt(x, y));
        EXPECT_TRUE(std::includes(used.begin(), used.end(), GetParam().colours.begin(), GetParam().colours.end()))
            << "missing colours of the picture";
    }
    EXPECT_EQ(expectedOffset, bytes.size()) << "nothing may follow the second image";
}

constexpr int black = 0, darkRed = 1, lightGrey = 7, grey = 8, red = 9, blue = 12, white = 15;

INSTANTIATE_TEST_SUITE_P(Art, Icon,
                         testing::Values(IconCase{"program.ico", {darkRed, grey, red, white}},
                                         IconCase{"help.ico", {black, lightGrey, grey, blue, white}}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// ---- Logo ------------------------------------------------------------------------------------------

TEST(Art, LogoIsAnUncompressed24BitBitmapOf60056Bytes)
{
    const QByteArray bytes = readFile(QStringLiteral(":/logo.bmp"));
    ASSERT_EQ(bytes.size(), 60056);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(readNumber(bytes, 2, 4), 60056u) << "file size";
    EXPECT_EQ(readNumber(bytes, 10, 4), 54u) << "pixel offset";
    EXPECT_EQ(readNumber(bytes, 14, 4), 40u);
    EXPECT_EQ(readNumber(bytes, 18, 4), 200u);
    EXPECT_EQ(readNumber(bytes, 22, 4), 100u) << "positive: bottom row first";
    EXPECT_EQ(readNumber(bytes, 28, 2), 24u);
    EXPECT_EQ(readNumber(bytes, 30, 4), 0u) << "compression";
    EXPECT_EQ(readNumber(bytes, 34, 4), 60002u) << "image size counts the pixels and the two trailing bytes";
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));
}

TEST(Art, LogoHasItsOutlineBevelAndWhiteField)
{
    const QImage logo = QImage::fromData(readFile(QStringLiteral(":/logo.bmp")), "BMP");
    ASSERT_EQ(logo.size(), QSize(200, 100));

    for (int x = 0; x < 200; ++x) {
        EXPECT_EQ(logo.pixel(x, 0), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(logo.pixel(x, 99), qRgb(0, 0, 0)) << x;
    }
    for (int y = 0; y < 100; ++y) {
        EXPECT_EQ(logo.pixel(0, y), qRgb(0, 0, 0)) << y;
        EXPECT_EQ(logo.pixel(199, y), qRgb(0, 0, 0)) << y;
    }

    // From the outline inwards: two pixels of white then two of light grey on the lit edges, two of
    // dark grey then two of grey on the shaded ones; checked across the middle of each edge.
    const QRgb lit[4] = {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(192, 192, 192)};
    const QRgb shaded[4] = {qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(160, 160, 160), qRgb(160, 160, 160)};
    for (int ring = 0; ring < 4; ++ring) {
        SCOPED_TRACE(ring + 1);
        EXPECT_EQ(logo.pixel(100, 1 + ring), lit[ring]) << "top";
        EXPECT_EQ(logo.pixel(1 + ring, 50), lit[ring]) << "left";
        EXPECT_EQ(logo.pixel(100, 98 - ring), shaded[ring]) << "bottom";
        EXPECT_EQ(logo.pixel(198 - ring, 50), shaded[ring]) << "right";
    }

    for (const QPoint corner : {QPoint(5, 5), QPoint(194, 5), QPoint(5, 94), QPoint(194, 94)})
        EXPECT_EQ(logo.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
}

// ---- Folders ---------------------------------------------------------------------------------------

TEST(Art, FoldersAre16PixelBitmapsWhoseEdgesFadeIntoTheList)
{
    QImage pictures[2];
    const char* const names[] = {"folder-open.bmp", "folder-closed.bmp"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QByteArray bytes = readFile(QStringLiteral(":/") + names[i]);
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(readNumber(bytes, 28, 2), 32u) << "bits per pixel";
        EXPECT_EQ(readNumber(bytes, 30, 4), 3u) << "compression: masks";
        EXPECT_EQ(readNumber(bytes, 54 + 12, 4), 0xff000000u) << "alpha mask";
        pictures[i] = QImage::fromData(bytes, "BMP");
        const QImage& folder = pictures[i];
        ASSERT_EQ(folder.size(), QSize(16, 16));
        ASSERT_TRUE(folder.hasAlphaChannel());
        EXPECT_EQ(qAlpha(folder.pixel(0, 0)), 0) << "the list shows through around it";
        EXPECT_EQ(qAlpha(folder.pixel(15, 15)), 0);
        EXPECT_EQ(qAlpha(folder.pixel(1, 1)), 0x18) << "a soft corner of the tab";
        EXPECT_EQ(folder.pixel(0, 8) | 0xff000000, folder.pixel(0, 8)) << "an opaque side";
    }
    // The open folder shows its white page, the closed one its blue front.
    EXPECT_EQ(pictures[0].pixel(8, 5), qRgb(255, 255, 255));
    EXPECT_NE(pictures[1].pixel(8, 5), qRgb(255, 255, 255));
}

} // namespace
