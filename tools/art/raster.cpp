#include "raster.h"

#include <QBuffer>

namespace art {

QByteArray pngFile(QImage image)
{
    // 96 dots per inch, or the file would carry whatever the drawing machine's screen has.
    constexpr int dotsPerMeter = 3780;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        qFatal("Could not encode a %dx%d picture as PNG", image.width(), image.height());
    return bytes;
}

QByteArray rawFile(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), qsizetype(rgba.width()) * 4);
    return bytes;
}

} // namespace art
