#pragma once

#include <QtGlobal>

#include <filesystem>
#include <string>

namespace qevx {

// The engine's paths (any bytes on Linux, UTF-8 on Windows) as the system's own, and back.
inline std::filesystem::path nativeOf(const std::string& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(std::u8string(path.begin(), path.end())).make_preferred();
#else
    return std::filesystem::path(path);
#endif
}

inline std::string bytesOf(const std::filesystem::path& path)
{
#ifdef Q_OS_WIN
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
#else
    return path.native();
#endif
}

} // namespace qevx
