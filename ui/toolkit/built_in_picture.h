#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <span>

namespace qevx {

// A picture built into the program (":/logo.bmp"). Bare pixels (.rgba) and uncompressed bitmaps
// are taken as they are stored; any other type is read by Qt's reader of that type alone.
QImage builtInPicture(const QString& path);
// An icon of the built-in pictures of one image at each of its sizes.
QIcon builtInIcon(std::span<const char* const> files);

} // namespace qevx
