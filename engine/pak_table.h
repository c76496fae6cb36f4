#pragma once

#include "choices.h"
#include "paths.h"

#include <optional>
#include <string>
#include <string_view>

namespace qevx {

// The three texts of the summary page, as they stand: a choice text, an error text or empty.
struct SummaryLines {
    std::string colour;
    std::string quadrant;
    std::string edition;
};

// One row of the pak table: the three choices and the pak file they pick. The file name begins
// with the separator, ready to be appended to a directory.
struct PakRow {
    Colour colour;
    Quadrant quadrant;
    Edition edition;
    std::string_view file;
};

// One row for each combination of choices, as engine/paks.txt lists them: the build writes the
// rows from there, and the packages carry the files it names.
inline constexpr PakRow pakTable[] = {
#include "pak_rows.inc"
};

std::string_view pakFileOf(const Choices& choices);

// The choices whose texts the lines hold exactly (case and blanks count); nullopt when a line
// holds none of its choices' texts: an error text, nothing, or another line's text.
std::optional<Choices> choicesOf(const SummaryLines& lines);

// The file of the choices that the lines hold; nullopt when they hold none.
std::optional<std::string_view> pakTableLookup(const SummaryLines& lines);

} // namespace qevx
