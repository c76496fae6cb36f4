#pragma once

#include <QString>

namespace qevx {

// The one place that knows whether file names ignore letter case. The user always sees paths in
// capitals. On Windows the lists are handed those capitals too, as the program always did; on a
// case-sensitive file system a capitalised path names another directory or none, so there the
// lists and the file system get the path in its own case.
#ifdef _WIN32
inline constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif

// The path as a list or the file system is handed it.
QString pathForLists(const QString& path);

} // namespace qevx
