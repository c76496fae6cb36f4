#include "pak_table.h"

namespace qevx {

std::optional<std::string_view> pakTableLookup(const SummaryLines& lines)
{
    std::optional<std::string_view> file;
    for (const PakRow& row : pakTable) {
        if (lines.colour == row.colour && lines.quadrant == row.quadrant && lines.version == row.version)
            file = row.file;
    }
    return file;
}

} // namespace qevx
