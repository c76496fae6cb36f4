#pragma once

#include <string>
#include <string_view>

// The one place that knows the platform's separator. Paths are joined as plain text: the names
// appended to a directory carry their own leading separator, so a root directory "/" gives
// "//pak2.pak", which still names the file in the root.
#ifdef _WIN32
#define QEVX_SEPARATOR "\\"
#else
#define QEVX_SEPARATOR "/"
#endif

namespace qevx {

inline constexpr std::string_view pathSeparator = QEVX_SEPARATOR;
inline constexpr std::string_view destinationName = QEVX_SEPARATOR "pak2.pak";

// Nothing added, nothing removed, nothing normalised.
inline std::string joinPath(std::string_view directory, std::string_view separatedName)
{
    std::string path(directory);
    path += separatedName;
    return path;
}

} // namespace qevx
