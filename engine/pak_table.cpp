#include "pak_table.h"

#include <algorithm>

namespace qevx {

namespace {

constexpr bool sameChoices(const PakRow& row, const Choices& choices)
{
    return row.colour == choices.colour && row.quadrant == choices.quadrant && row.edition == choices.edition;
}

// So that pakFileOf finds a row whatever it is given.
constexpr bool eachCombinationHasOneRow()
{
    for (std::size_t colour = 0; colour < std::size(colourChoices); ++colour) {
        for (std::size_t quadrant = 0; quadrant < std::size(quadrantChoices); ++quadrant) {
            for (std::size_t edition = 0; edition < std::size(editionChoices); ++edition) {
                const Choices choices{static_cast<Colour>(colour), static_cast<Quadrant>(quadrant),
                                      static_cast<Edition>(edition)};
                if (std::count_if(std::begin(pakTable), std::end(pakTable),
                                  [&](const PakRow& row) { return sameChoices(row, choices); }) != 1)
                    return false;
            }
        }
    }
    return std::size(pakTable) == std::size(colourChoices) * std::size(quadrantChoices) * std::size(editionChoices);
}
static_assert(eachCombinationHasOneRow(), "engine/paks.txt: one pak for each combination of choices");

// The value whose choice has exactly this text.
template <typename Value, std::size_t Count>
std::optional<Value> valueOf(const Choice (&choices)[Count], std::string_view text)
{
    for (std::size_t index = 0; index < Count; ++index) {
        if (choices[index].text == text)
            return static_cast<Value>(index);
    }
    return std::nullopt;
}

} // namespace

std::string_view pakFileOf(const Choices& choices)
{
    return std::find_if(std::begin(pakTable), std::end(pakTable),
                        [&](const PakRow& row) { return sameChoices(row, choices); })
        ->file;
}

std::optional<Choices> choicesOf(const SummaryLines& lines)
{
    const std::optional<Colour> colour = valueOf<Colour>(colourChoices, lines.colour);
    const std::optional<Quadrant> quadrant = valueOf<Quadrant>(quadrantChoices, lines.quadrant);
    const std::optional<Edition> edition = valueOf<Edition>(editionChoices, lines.edition);
    if (!colour || !quadrant || !edition)
        return std::nullopt;
    return Choices{*colour, *quadrant, *edition};
}

std::optional<std::string_view> pakTableLookup(const SummaryLines& lines)
{
    const std::optional<Choices> choices = choicesOf(lines);
    if (!choices)
        return std::nullopt;
    return pakFileOf(*choices);
}

} // namespace qevx
