// The program's pictures, drawn from committed tables, shapes and letter strokes so they can be redrawn exactly.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace art {

// Icon files: a 32 x 32 and a 16 x 16 image, 16 colours, with a transparency mask.
QByteArray programIcon();
QByteArray helpIcon();

// An icon at size x size pixels, straight (not premultiplied) ARGB: at 16 and 32 pixels exactly the
// icon file's image, at larger sizes drawn afresh from the same shapes.
QImage programIconImage(int size);
QImage helpIconImage(int size);

// The directory list's folder pictures at size x size pixels, straight ARGB: drawn at 16, each pixel
// doubled at 32.
QImage openFolderImage(int size);
QImage closedFolderImage(int size);

// 200 x 100 pixels, 24-bit uncompressed bitmap file of 60,056 bytes.
QByteArray logoBitmap();

// The logo at scale times 200 x 100 pixels: the same drawing with every length scaled, for screens
// that scale the desktop. At scale 1 its pixels are the bitmap's.
QImage logoImage(int scale);

struct ArtFile {
    QString name;
    QByteArray bytes;
};

// The drawn files kept in assets/, by name: the icons and the folder pictures.
std::vector<ArtFile> artFiles();

// The logo's files, logo.bmp and logo@2x.png. They letter the display name, which follows the
// version, so the build draws them for its own.
std::vector<ArtFile> logoFiles();

// Writes the files into dir; on failure returns a message naming the file.
QString writeArt(const QString& dir, const std::vector<ArtFile>& files);

} // namespace art
