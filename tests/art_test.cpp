// The built-in icons and logo: drawn exactly by draw-art, and in the shapes the windows expect.
#include "art.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// A missing or unreadable file gives the same empty array as an empty one, so callers must check
// for emptiness before they trust a comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a little-endian number of up to four bytes, from the highest byte down: 98 EA 00 00 gives
// 0, 0, 0xEA and then 0xEA98, which is 60056. There is no range check here; the caller must keep
// offset + size within the array.
quint32 readNumber(const QByteArray& bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}

// The pixels as straight ARGB, whatever format the file or the drawing came in.
QImage pixelsOf(const QImage& image)
{
    // QImage's comparison takes images of different formats as different even where they look the
    // same, so both sides need one common format first.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The icon files byte for byte; the PNG images pixel for pixel, since another zlib may pack the
// same pixels into other bytes.
TEST(Art, RedrawingGivesExactlyTheCommittedAssets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // writeArt returns an empty string on success and the error text otherwise; comparing with
    // QString() prints that text when it fails.
    ASSERT_EQ(art::writeArt(dir.path(), art::artFiles()), QString());
    // The comparison below runs over what was drawn, so a picture that is no longer drawn would
    // simply drop out of it. The list of names catches that.
    const QStringList drawn = QDir(dir.path()).entryList(QDir::Files);
    // The desktop's icon theme and the windows take these by name.
    for (const char* name : {"program.ico", "help.ico", "program-16.png", "program-32.png", "program-48.png",
                             "program-64.png", "program-128.png", "program-256.png", "program-16.rgba",
                             "program-32.rgba", "program-48.rgba", "program-64.rgba", "help-16.rgba", "help-32.rgba",
                             "help-48.rgba", "help-64.rgba", "folder-open-16.rgba", "folder-open-32.rgba",
                             "folder-closed-16.rgba", "folder-closed-32.rgba"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(name))) << name << " is not drawn";
    const char* const redraw = " differs from its redrawing: build/tools/art/draw-art assets redraws it";
    for (const QString& name : drawn) {
        const QByteArray committed = readFile(QStringLiteral(QEVX_ASSETS_DIR "/") + name);
        // An empty result would mean a missing file; stopping here reports that, rather than a
        // difference in content.
        ASSERT_FALSE(committed.isEmpty()) << name.toStdString() << " is drawn but not in assets/";
        const QByteArray redrawn = readFile(dir.filePath(name));
        if (name.endsWith(u".png")) {
            const QImage committedImage = QImage::fromData(committed, "PNG");
            // Has to be asked of the image as loaded: pixelsOf gives its result an alpha channel
            // in any case, which would hide a file saved without one.
            EXPECT_TRUE(committedImage.hasAlphaChannel()) << name.toStdString();
            EXPECT_TRUE(pixelsOf(committedImage) == pixelsOf(QImage::fromData(redrawn, "PNG")))
                << name.toStdString() << redraw;
        } else {
            // Compared inside EXPECT_TRUE so that a failure prints the file name and the hint, not
            // two dumps of binary data.
            EXPECT_TRUE(committed == redrawn) << name.toStdString() << redraw;
        }
    }
}

// The logo letters the display name, so the build draws it for its version: no copy of another
// version's may be built in.
TEST(Art, BuiltInLogoIsTheDrawingOfThisVersion)
{
    for (const art::ArtFile& file : art::logoFiles()) {
        SCOPED_TRACE(file.name.toStdString());
        // The ":/" prefix reads from the resources linked into the test, not from the disk, so
        // this is the logo as the build packed it.
        const QByteArray builtIn = readFile(QStringLiteral(":/") + file.name);
        ASSERT_FALSE(builtIn.isEmpty()) << "not built in";
        // Byte for byte whatever the format, unlike the PNG images in assets/, which are compared
        // by their pixels.
        EXPECT_TRUE(builtIn == file.bytes);
        EXPECT_FALSE(QImage::fromData(builtIn).hasAlphaChannel()) << "the logo is opaque";
    }
}

TEST(Art, WritingIntoAMissingFolderFailsNamingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::vector<art::ArtFile>& files : {art::artFiles(), art::logoFiles()}) {
        // The folder is not created beforehand, and writeArt is expected to fail rather than
        // create it. The error must name the first file of the list, so neither list may be empty:
        // front() needs an element.
        const QString error = art::writeArt(dir.filePath("missing"), files);
        EXPECT_TRUE(error.contains(files.front().name)) << error.toStdString();
    }
}

// ---- Icons -----------------------------------------------------------------------------------------

struct IconCase {
    // Name within assets/; the part before the dot also becomes the name of the test.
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

// Walks the file as a reader of icons would: the directory first, then each image at the offset
// its entry gives. Sizes and offsets are asserted before they are used to index further into the
// bytes.
TEST_P(Icon, HoldsA32And16PixelImageIn16ColoursWithATransparentSurround)
{
    const QByteArray bytes = readFile(QStringLiteral(QEVX_ASSETS_DIR "/") + GetParam().file);
    // Six bytes of header and two directory entries of 16 bytes, 38 in all; the directory reads
    // below stay within them.
    ASSERT_GE(bytes.size(), 6 + 2 * 16);
    EXPECT_EQ(readNumber(bytes, 0, 2), 0u);
    EXPECT_EQ(readNumber(bytes, 2, 2), 1u) << "not an icon";
    ASSERT_EQ(readNumber(bytes, 4, 2), 2u) << "image count";

    // The first image must start right behind the directory, at 38. Each image's size is added in
    // turn, so gaps and overlaps show as a wrong offset.
    qsizetype expectedOffset = 6 + 2 * 16;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        const qsizetype at = 6 + 16 * entry;
        // The order of the entries is part of the check: the large image comes first.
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
        // An entry takes four bytes, of which the first three are the colour; the fourth is not
        // compared.
        for (int index = 0; index < 16; ++index)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(quint8(bytes[palette + 4 * index + channel]), standardPalette[index][channel])
                    << "palette entry " << index;

        const qsizetype colourRows = palette + 64;
        // Two pixels share a byte, so a row takes 16 bytes at 32 pixels and 8 at 16. Both are
        // multiples of four, as bitmap rows must be, and need no padding.
        const int colourRowBytes = size / 2;
        const qsizetype maskRows = colourRows + size * colourRowBytes;
        // One bit per pixel, filled up to a multiple of four bytes: 32 pixels use all four, 16
        // pixels use two and leave two as padding.
        const int maskRowBytes = 4;
        // For 32 pixels this is 40 + 64 + 512 + 128 = 744 bytes, for 16 pixels 40 + 64 + 128 + 64
        // = 296. It must hold before the two lambdas below index into the rows.
        ASSERT_EQ(maskRows + size * maskRowBytes, qsizetype(offset + imageSize));
        // Gives the palette index at x, y counted from the top left, turning the bottom-up rows
        // round. The left pixel of a pair is in the high four bits: at 32 pixels, (5, 0) is in row
        // 31, byte 2, low half.
        const auto colourAt = [&](int x, int y) {
            const quint8 pair = quint8(bytes[colourRows + (size - 1 - y) * colourRowBytes + x / 2]);
            return x % 2 == 0 ? pair >> 4 : pair & 0x0f;
        };
        // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10 is byte
        // 1, mask 0x80 >> 2 = 0x20. The shift binds tighter than the &.
        const auto transparentAt = [&](int x, int y) {
            return (quint8(bytes[maskRows + (size - 1 - y) * maskRowBytes + x / 8]) & 0x80 >> (x % 8)) != 0;
        };

        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_TRUE(transparentAt(x, y)) << "corner " << x << "," << y;
            EXPECT_EQ(colourAt(x, y), 0) << "a transparent pixel must be black to show the desktop";
        }
        EXPECT_FALSE(transparentAt(size / 2 - 1, size / 2 - 1)) << "the middle must be drawn";

        // Transparent pixels are left out, because they are black too and would otherwise pass for
        // the black that help.ico must show in its picture. The set is sorted, which std::includes
        // relies on.
        std::set<int> used;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (!transparentAt(x, y))
                    used.insert(colourAt(x, y));
        // Further colours are allowed; the test fails if a listed one is absent.
        EXPECT_TRUE(std::includes(used.begin(), used.end(), GetParam().colours.begin(), GetParam().colours.end()))
            << "missing colours of the picture";
    }
    // With both images in place this comes to 38 + 744 + 296 = 1078 bytes.
    EXPECT_EQ(expectedOffset, bytes.size()) << "nothing may follow the second image";
}

// Indexes into standardPalette, whose triples are blue first: red is entry 9, {0, 0, 255}.
constexpr int black = 0, darkRed = 1, lightGrey = 7, grey = 8, red = 9, blue = 12, white = 15;

INSTANTIATE_TEST_SUITE_P(Art, Icon,
                         testing::Values(IconCase{"program.ico", {darkRed, grey, red, white}},
                                         IconCase{"help.ico", {black, lightGrey, grey, blue, white}}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             // Test names may hold letters, digits and underscores, so the name
                             // ends before the dot: program.ico gives "program".
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// ---- Icon images -----------------------------------------------------------------------------------

// How far apart two pictures of one size are: the mean difference of their premultiplied channels,
// 0 for the same picture, 255 for opposites.
double meanDifference(const QImage& a, const QImage& b)
{
    // Premultiplied, a fully transparent pixel is 0 in all channels, so colours hidden under
    // transparency do not count as a difference. The loops use the size of the first picture for
    // both, so the sizes must match.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                     + std::abs(qAlpha(p) - qAlpha(q));
        }
    // Four channels per pixel: opaque white against full transparency differs by 4 * 255 in each,
    // which gives 255. An empty picture gives 0 / 0, which fails an EXPECT_LT.
    return total / (4.0 * left.width() * left.height());
}

QImage reducedTo(const QImage& image, QSize size)
{
    // Smoothing averages neighbouring pixels. On premultiplied values a transparent neighbour adds
    // no colour of its own, so the edges do not darken or take a tint.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct IconImageCase {
    const char* file;
    // Draws the picture at the given width and height in pixels.
    QImage (*image)(int size);
    std::vector<int> drawnSizes;
};

class IconImages : public testing::TestWithParam<IconImageCase> {};

TEST_P(IconImages, At16And32PixelsAreExactlyTheIconFilesImages)
{
    QImageReader reader(QStringLiteral(QEVX_ASSETS_DIR "/") + GetParam().file);
    ASSERT_EQ(reader.imageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // Only the image from the file is converted, so the drawing must already be in ARGB32 to
        // compare equal. It is drawn at the width the file's image has.
        EXPECT_TRUE(pixelsOf(image) == GetParam().image(image.width())) << image.width() << " pixels";
    }
}

// Drawn afresh at each size, not enlarged from 32 pixels: the same picture, with edges as sharp at
// 256 pixels as at 48.
TEST_P(IconImages, LargerSizesAreThe32PixelPictureDrawnSharp)
{
    const QImage small = GetParam().image(32);
    for (int size : GetParam().drawnSizes) {
        SCOPED_TRACE(size);
        const QImage image = GetParam().image(size);
        // Stops on a wrong size, because the pixel reads below go up to size - 1.
        ASSERT_EQ(image.size(), QSize(size, size));
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << "corner " << x << "," << y;
        // Multiplied before dividing, so that the point scales at sizes that are no multiple of
        // 32: 48 gives 21, where 48 / 32 * 14 would give 14.
        EXPECT_EQ(qAlpha(image.pixel(size * 14 / 32, size * 14 / 32)), 255) << "the middle must be drawn";

        // Shifting the picture by two of its 32 pixels makes this 30.
        EXPECT_LT(meanDifference(reducedTo(image, small.size()), small), 15.0) << "not the 32-pixel picture";
        // Counts partly transparent pixels. With sharp edges their number grows with the length of
        // the outline, hence a limit in proportion to size: 1024 at 256 pixels. A picture enlarged
        // from 32 to 256 would have soft bands about eight pixels wide and far more of them.
        int edgePixels = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                edgePixels += qAlpha(image.pixel(x, y)) != 0 && qAlpha(image.pixel(x, y)) != 255;
        EXPECT_LT(edgePixels, 4 * size) << "edges blurred over more than a pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, IconImages,
                         testing::Values(IconImageCase{"program.ico", art::programIconImage, {48, 64, 128, 256}},
                                         IconImageCase{"help.ico", art::helpIconImage, {48, 64}}),
                         [](const testing::TestParamInfo<IconImageCase>& info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// ---- Logo ------------------------------------------------------------------------------------------

TEST(Art, LogoIsAnUncompressed24BitBitmapOf60056Bytes)
{
    const QByteArray bytes = readFile(QStringLiteral(":/logo.bmp"));
    // 54 bytes of headers, 200 * 100 * 3 = 60000 of pixels and two trailing bytes. A row is 600
    // bytes, a multiple of four, so none is padded.
    ASSERT_EQ(bytes.size(), 60056);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(readNumber(bytes, 2, 4), 60056u) << "file size";
    // The 14-byte file header and the 40-byte header after it.
    EXPECT_EQ(readNumber(bytes, 10, 4), 54u) << "pixel offset";
    EXPECT_EQ(readNumber(bytes, 14, 4), 40u);
    EXPECT_EQ(readNumber(bytes, 18, 4), 200u);
    EXPECT_EQ(readNumber(bytes, 22, 4), 100u) << "positive: bottom row first";
    EXPECT_EQ(readNumber(bytes, 28, 2), 24u);
    EXPECT_EQ(readNumber(bytes, 30, 4), 0u) << "compression";
    EXPECT_EQ(readNumber(bytes, 34, 4), 60002u) << "image size counts the pixels and the two trailing bytes";
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));
}

struct LogoCase {
    const char* file;
    // Factor on the 200 x 100 picture and on each width within it.
    int scale;
};

class Logo : public testing::TestWithParam<LogoCase> {};

// Every width scales with the picture: at double size the outline is two pixels, each ring four.
TEST_P(Logo, HasItsOutlineBevelAndWhiteField)
{
    const int scale = GetParam().scale;
    const QImage logo(QStringLiteral(":/") + GetParam().file);
    // A logo that does not load has size 0 x 0 and stops here, before its pixels are read.
    ASSERT_EQ(logo.size(), QSize(200, 100) * scale);
    const int right = logo.width() - 1, bottom = logo.height() - 1;

    for (int line = 0; line < scale; ++line) {
        for (int x = 0; x < logo.width(); ++x) {
            EXPECT_EQ(logo.pixel(x, line), qRgb(0, 0, 0)) << x;
            EXPECT_EQ(logo.pixel(x, bottom - line), qRgb(0, 0, 0)) << x;
        }
        for (int y = 0; y < logo.height(); ++y) {
            EXPECT_EQ(logo.pixel(line, y), qRgb(0, 0, 0)) << y;
            EXPECT_EQ(logo.pixel(right - line, y), qRgb(0, 0, 0)) << y;
        }
    }

    // From the outline inwards: two pixels of white then two of light grey on the lit edges, two of
    // dark grey then two of grey on the shaded ones; checked across the middle of each edge.
    const QRgb lit[4] = {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(192, 192, 192)};
    const QRgb shaded[4] = {qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(160, 160, 160), qRgb(160, 160, 160)};
    // Each colour of the tables covers scale rings. At scale 2 there are eight: ring / scale is 2
    // for rings 4 and 5, the first light grey on the lit edges.
    for (int ring = 0; ring < 4 * scale; ++ring) {
        SCOPED_TRACE(ring + scale);
        // Skips the outline: distances 1 to 4 from the border at scale 1, 2 to 9 at scale 2.
        const int in = scale + ring;
        EXPECT_EQ(logo.pixel(100 * scale, in), lit[ring / scale]) << "top";
        EXPECT_EQ(logo.pixel(in, 50 * scale), lit[ring / scale]) << "left";
        EXPECT_EQ(logo.pixel(100 * scale, bottom - in), shaded[ring / scale]) << "bottom";
        EXPECT_EQ(logo.pixel(right - in, 50 * scale), shaded[ring / scale]) << "right";
    }

    // The first pixel inside an outline of one and a bevel of four, both scaled: 5 or 10 from each
    // edge.
    const int field = 5 * scale;
    for (const QPoint corner : {QPoint(field, field), QPoint(right - field, field), QPoint(field, bottom - field),
                                QPoint(right - field, bottom - field)})
        EXPECT_EQ(logo.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
}

INSTANTIATE_TEST_SUITE_P(Art, Logo, testing::Values(LogoCase{"logo.bmp", 1}, LogoCase{"logo@2x.png", 2}),
                         [](const testing::TestParamInfo<LogoCase>& info) {
                             return info.param.scale == 1 ? std::string("bitmap") : std::string("doubleSize");
                         });

// Brought down to 200 x 100, the double-size logo is the bitmap; shifting the bitmap by two pixels
// makes this 20.
TEST(Art, DoubleSizeLogoIsTheBitmapsPicture)
{
    const QImage bitmap(QStringLiteral(":/logo.bmp"));
    const QImage doubleSize(QStringLiteral(":/logo@2x.png"));
    // The larger picture is reduced first because meanDifference needs two of one size. The limit
    // leaves room for the smoothing, well under the 20 of a shifted picture.
    EXPECT_LT(meanDifference(reducedTo(doubleSize, bitmap.size()), bitmap), 3.0);
}

} // namespace
