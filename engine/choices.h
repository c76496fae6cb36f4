#pragma once

#include <cstdint>
#include <string_view>

namespace qevx {

enum class SummaryLine : std::uint8_t { Colour, Quadrant, Version };

// One answer to one of the three questions: the summary line it fills and the text it writes there.
struct Choice {
    SummaryLine line;
    std::string_view text;
};

// The second edition's text starts with the first edition's name; the pak table compares with
// exactly this text.
inline constexpr Choice choices[8] = {
    {SummaryLine::Colour, "Red Crosshair"},
    {SummaryLine::Colour, "Blue Crosshair"},
    {SummaryLine::Colour, "Green Crosshair"},
    {SummaryLine::Quadrant, "Upper Quadrant"},
    {SummaryLine::Quadrant, "Middle Quadrant"},
    {SummaryLine::Quadrant, "Lower Quadrant"},
    {SummaryLine::Version, "QEV, crosshair only"},
    {SummaryLine::Version, "QEV, crosshair and player marking"},
};

} // namespace qevx
