#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qevx {

// The answers to the three questions, as the engine knows them.
enum class Colour : std::uint8_t { Red, Blue, Green };
enum class Quadrant : std::uint8_t { Upper, Middle, Lower };
enum class Edition : std::uint8_t { Qev, Qevx };

// What one install is asked for.
struct Choices {
    Colour colour;
    Quadrant quadrant;
    Edition edition;
};

// The summary page's lines, one for each question.
enum class SummaryLine : std::uint8_t { Colour, Quadrant, Edition };

// One answer: the summary line it fills, the text it writes there, and the caption of its option
// button on the main window, which the command line's output line takes up too.
struct Choice {
    SummaryLine line;
    std::string_view text;
    const char* caption;
};

// What a caption adds for the answer that the add-on takes where none is given; the command line
// names the answer without it.
inline constexpr std::string_view defaultMark = " (default)";

// Each question's answers in the order of its values. The second edition's text starts with the
// first edition's name; the pak lookup compares with exactly these texts.
inline constexpr Choice colourChoices[] = {
    {SummaryLine::Colour, "Red Crosshair", "Red (default)"},
    {SummaryLine::Colour, "Blue Crosshair", "Blue"},
    {SummaryLine::Colour, "Green Crosshair", "Green"},
};
inline constexpr Choice quadrantChoices[] = {
    {SummaryLine::Quadrant, "Upper Quadrant", "Upper"},
    {SummaryLine::Quadrant, "Middle Quadrant", "Middle (default)"},
    {SummaryLine::Quadrant, "Lower Quadrant", "Lower"},
};
inline constexpr Choice editionChoices[] = {
    {SummaryLine::Edition, "QEV, crosshair only", "QEV (crosshair only)"},
    {SummaryLine::Edition, "QEV, crosshair and player marking", "QEVX (crosshair and player marking)"},
};

constexpr const Choice& choiceOf(Colour colour) { return colourChoices[static_cast<std::size_t>(colour)]; }
constexpr const Choice& choiceOf(Quadrant quadrant) { return quadrantChoices[static_cast<std::size_t>(quadrant)]; }
constexpr const Choice& choiceOf(Edition edition) { return editionChoices[static_cast<std::size_t>(edition)]; }

} // namespace qevx
