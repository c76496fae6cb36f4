#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace qevx {

// A path as the file system holds it, the way the engine passes paths: on Linux its bytes, whatever
// they are (names copied from old archives and FAT cards are often not UTF-8); on Windows UTF-8.
// As text, each byte that is not part of UTF-8 stands as the lone surrogate U+DC80 + (byte - 0x80),
// so that the text gives back the same bytes; Qt's own file classes would drop or replace them.
QString textOfPath(std::string_view path);
std::string pathOfText(const QString& text);

// The text for the eyes: each byte that stands for itself shown as the replacement character.
QString shownPath(const QString& text);

// One of the program's own texts, UTF-8 as the engine's tables hold them; a path goes through
// textOfPath instead.
inline QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace qevx
