#include "built_in_picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cmath>

namespace qevx {

namespace {

// The pictures the start shows are read here, not by Qt's image reader: its first use looks through
// every image plug-in installed, a millisecond before the window can be shown.

// Red, green, blue and straight alpha, one byte each, rows top first: a square picture.
QImage barePixels(const uchar* bytes, qint64 size)
{
    const auto side = qint64(std::lround(std::sqrt(double(size) / 4)));
    if (size == 0 || side * side * 4 != size)
        return {};
    // The program's own bytes, there as long as it runs.
    return QImage(bytes, int(side), int(side), int(side * 4), QImage::Format_RGBA8888);
}

// A bitmap file as the logo is stored: 24 bits a pixel, uncompressed, bottom row first, each row
// filled out to whole 32-bit words.
QImage uncompressedBitmap(const uchar* bytes, qint64 size)
{
    constexpr qint64 headerBytes = 14 + 40;
    if (size < headerBytes || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const qint64 pixels = qFromLittleEndian<quint32>(bytes + 10);
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint64 height = qFromLittleEndian<qint32>(bytes + 22);
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
    if (qFromLittleEndian<quint32>(bytes + 14) < 40 || width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff
        || qFromLittleEndian<quint16>(bytes + 26) != 1 || qFromLittleEndian<quint16>(bytes + 28) != 24
        || qFromLittleEndian<quint32>(bytes + 30) != 0 || pixels < headerBytes || pixels + rowBytes * height > size)
        return {};
    return QImage(bytes + pixels, int(width), int(height), int(rowBytes), QImage::Format_BGR888).mirrored();
}

} // namespace

QImage builtInPicture(const QString& path)
{
    const QResource resource(path);
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        if (path.endsWith(QLatin1String(".rgba")))
            return barePixels(resource.data(), resource.size());
        if (path.endsWith(QLatin1String(".bmp")))
            return uncompressedBitmap(resource.data(), resource.size());
    }
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon builtInIcon(std::span<const char* const> files)
{
    QIcon icon;
    for (const char* file : files)
        icon.addPixmap(QPixmap::fromImage(builtInPicture(QString::fromLatin1(file))));
    return icon;
}

} // namespace qevx
