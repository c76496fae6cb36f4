#pragma once

#include <filesystem>
#include <string>

namespace qevx {

// Writes the eighteen stand-in paks into directory, each under a temporary name renamed into
// place. Empty on success, else what went wrong.
std::string writeSamplePaks(const std::filesystem::path& directory);

} // namespace qevx
