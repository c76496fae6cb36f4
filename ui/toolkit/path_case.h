#pragma once

#include <QString>

namespace qevx {

// The user always sees paths in capitals, and only sees them so: the lists, the file system and
// the install are handed each path in its own case. The text with each letter as its one capital
// where that capital is the letter's own, so that where file names ignore letter case (Windows) the
// path shown names the folder written: "ß", "ſ" and "ı" stay as they are; other characters unchanged.
QString capitals(const QString& text);

} // namespace qevx
