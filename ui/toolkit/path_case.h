#pragma once

#include <QString>

namespace qevx {

// The text with each letter as its capital, as the platform converts it: one letter for one
// ("ß" stays "ß"); other characters unchanged.
QString capitals(const QString& text);

// The user always sees paths in capitals. Where file names ignore letter case (Windows) the lists
// are handed those capitals too, which name the same directory there; on a case-sensitive file
// system a capitalised path names another directory or none, so there the lists and the file
// system get the path in its own case. Gives the path as a list or the file system is handed it.
QString pathForLists(const QString& path);

} // namespace qevx
