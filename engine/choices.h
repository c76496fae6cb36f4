#pragma once

#include <cstdint>
#include <string_view>

namespace qevx {

enum class SummaryLine : std::uint8_t { Colour, Quadrant, Version };

// One option button of the main window and the text its click writes into a summary line.
struct Choice {
    // The button's name, as the window's controls are named.
    const char* option;
    SummaryLine line;
    std::string_view text;
};

// The second edition's text starts with the first edition's name; the pak table compares with
// exactly this text.
inline constexpr Choice choices[8] = {
    {"Option1", SummaryLine::Colour, "Red Crosshair"},
    {"Option2", SummaryLine::Colour, "Blue Crosshair"},
    {"Option3", SummaryLine::Colour, "Green Crosshair"},
    {"Option4", SummaryLine::Quadrant, "Upper Quadrant"},
    {"Option5", SummaryLine::Quadrant, "Middle Quadrant"},
    {"Option6", SummaryLine::Quadrant, "Lower Quadrant"},
    {"Option7", SummaryLine::Version, "QEV, crosshair only"},
    {"Option8", SummaryLine::Version, "QEV, crosshair and player marking"},
};

} // namespace qevx
