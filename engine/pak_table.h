#pragma once

#include "paths.h"

#include <optional>
#include <string>
#include <string_view>

namespace qevx {

// The three texts of the summary page, as they stand: a choice text, an error text or empty.
struct SummaryLines {
    std::string colour;
    std::string quadrant;
    std::string version;
};

// One row of the pak table: the three texts a run must find, and the pak file they pick.
// The file name begins with the separator, ready to be appended to a directory.
struct PakRow {
    std::string_view colour;
    std::string_view quadrant;
    std::string_view version;
    std::string_view file;
};

// In the order the lookup tests them: colour fastest, then quadrant, then edition.
inline constexpr PakRow pakTable[18] = {
    {"Red Crosshair", "Upper Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "ruqev.pak"},
    {"Blue Crosshair", "Upper Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "buqev.pak"},
    {"Green Crosshair", "Upper Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "guqev.pak"},
    {"Red Crosshair", "Middle Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "rmqev.pak"},
    {"Blue Crosshair", "Middle Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "bmqev.pak"},
    {"Green Crosshair", "Middle Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "gmqev.pak"},
    {"Red Crosshair", "Lower Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "rlqev.pak"},
    {"Blue Crosshair", "Lower Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "blqev.pak"},
    {"Green Crosshair", "Lower Quadrant", "QEV, crosshair only", QEVX_SEPARATOR "glqev.pak"},
    {"Red Crosshair", "Upper Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "ruqevx.pak"},
    {"Blue Crosshair", "Upper Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "buqevx.pak"},
    {"Green Crosshair", "Upper Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "guqevx.pak"},
    {"Red Crosshair", "Middle Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "rmqevx.pak"},
    {"Blue Crosshair", "Middle Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "bmqevx.pak"},
    {"Green Crosshair", "Middle Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "gmqevx.pak"},
    {"Red Crosshair", "Lower Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "rlqevx.pak"},
    {"Blue Crosshair", "Lower Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "blqevx.pak"},
    {"Green Crosshair", "Lower Quadrant", "QEV, crosshair and player marking", QEVX_SEPARATOR "glqevx.pak"},
};

// The file of the row whose three texts equal the lines exactly (case and blanks count);
// nullopt when no row matches.
std::optional<std::string_view> pakTableLookup(const SummaryLines& lines);

} // namespace qevx
