#pragma once

#include "install_run.h"

#include <string>
#include <string_view>
#include <vector>

namespace qevx {

// Installs the Quake pak at source as destination (pak2.pak), all or nothing, as InstallServices
// describes. A pak2.pak with the bytes of one of the eighteen paks in the source's folder or in one
// of otherPakFolders is the add-on's own and is replaced; any other is kept beside the new one.
InstallResult installPak(const std::string& source, const std::string& destination,
                      const std::vector<std::string>& otherPakFolders);

// The file named name in folder, in any letter case, as paks unpacked from old archives are named
// ("RUQEV.PAK"): the exact name first, else the first of the others in the order of their bytes.
// Empty where the folder holds none.
std::string fileInAnyCase(const std::string& folder, std::string_view name);

} // namespace qevx
