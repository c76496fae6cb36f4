// The program's pictures, drawn from committed tables and letter shapes so they can be redrawn byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

namespace art {

// Icon files: a 32 x 32 and a 16 x 16 image, 16 colours, with a transparency mask.
QByteArray programIcon();
QByteArray helpIcon();

// 200 x 100 pixels, 24-bit uncompressed bitmap file of 60,056 bytes.
QByteArray logoBitmap();

// The directory list's folders, 16 x 16 pixels, 32-bit bitmap files with an alpha channel.
QByteArray openFolderBitmap();
QByteArray closedFolderBitmap();

// Writes program.ico, help.ico, logo.bmp and the two folders into dir; on failure returns a message naming the file.
QString writeArt(const QString& dir);

} // namespace art
