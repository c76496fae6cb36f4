#include "choices.h"
#include "pak_table.h"
#include "paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <ostream>
#include <string>

namespace {

using namespace qevx;

constexpr const char* red = "Red Crosshair";
constexpr const char* blue = "Blue Crosshair";
constexpr const char* green = "Green Crosshair";
constexpr const char* upper = "Upper Quadrant";
constexpr const char* middle = "Middle Quadrant";
constexpr const char* lower = "Lower Quadrant";
constexpr const char* qev = "QEV, crosshair only";
constexpr const char* qevx = "QEV, crosshair and player marking";

struct LookupCase {
    SummaryLines lines;
    std::optional<std::string> file;  // without the leading separator
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << '"' << c.lines.colour << "\" / \"" << c.lines.quadrant << "\" / \"" << c.lines.edition << "\" -> "
        << (c.file ? *c.file : "no pak");
}

std::string separated(const std::string& name) { return std::string(pathSeparator) + name; }

const LookupCase lookupCases[] = {
    {{red, upper, qev}, "ruqev.pak"},
    {{blue, upper, qev}, "buqev.pak"},
    {{green, upper, qev}, "guqev.pak"},
    {{red, middle, qev}, "rmqev.pak"},
    {{blue, middle, qev}, "bmqev.pak"},
    {{green, middle, qev}, "gmqev.pak"},
    {{red, lower, qev}, "rlqev.pak"},
    {{blue, lower, qev}, "blqev.pak"},
    {{green, lower, qev}, "glqev.pak"},
    {{red, upper, qevx}, "ruqevx.pak"},
    {{blue, upper, qevx}, "buqevx.pak"},
    {{green, upper, qevx}, "guqevx.pak"},
    {{red, middle, qevx}, "rmqevx.pak"},
    {{blue, middle, qevx}, "bmqevx.pak"},
    {{green, middle, qevx}, "gmqevx.pak"},
    {{red, lower, qevx}, "rlqevx.pak"},
    {{blue, lower, qevx}, "blqevx.pak"},
    {{green, lower, qevx}, "glqevx.pak"},
    // A line the user never chose still holds its error text, or is empty before the page exists.
    {{red, "ERROR - Please Go back and select quadrant!", qev}, std::nullopt},
    {{"", upper, qev}, std::nullopt},
    {{red, upper, ""}, std::nullopt},
    {{"", "", ""}, std::nullopt},
    // Exact comparison: case, blanks and the edition's own name all count.
    {{"red crosshair", upper, qev}, std::nullopt},
    {{red, "UPPER QUADRANT", qev}, std::nullopt},
    {{red, upper, "QEV, Crosshair only"}, std::nullopt},
    {{" Red Crosshair", upper, qev}, std::nullopt},
    {{red, "Upper Quadrant ", qev}, std::nullopt},
    {{red, upper, "QEVX, crosshair and player marking"}, std::nullopt},
    {{red, upper, "QEV, crosshair only\n"}, std::nullopt},
    // Texts of the wrong line.
    {{upper, red, qev}, std::nullopt},
};

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, FindsTheRowWhoseThreeTextsAreEqual)
{
    const LookupCase& c = GetParam();
    const std::optional<std::string_view> found = pakTableLookup(c.lines);
    if (c.file) {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, separated(*c.file));
    } else {
        EXPECT_FALSE(found.has_value()) << *found;
    }
}

INSTANTIATE_TEST_SUITE_P(PakTable, Lookup, testing::ValuesIn(lookupCases));

// What the main window's options write and what the command line chooses: each combination of
// answers installs a pak of its own, the same from its texts as from its values, so no answer's
// text is missing or shared with another answer.
TEST(PakTable, EachCombinationOfChoicesInstallsAPakOfItsOwnFromItsTextsAsFromItsValues)
{
    std::set<std::string_view> installed;
    for (std::size_t colour = 0; colour < std::size(colourChoices); ++colour) {
        for (std::size_t quadrant = 0; quadrant < std::size(quadrantChoices); ++quadrant) {
            for (std::size_t edition = 0; edition < std::size(editionChoices); ++edition) {
                const Choices choices{static_cast<Colour>(colour), static_cast<Quadrant>(quadrant),
                                      static_cast<Edition>(edition)};
                const SummaryLines lines{std::string(choiceOf(choices.colour).text),
                                         std::string(choiceOf(choices.quadrant).text),
                                         std::string(choiceOf(choices.edition).text)};
                const std::optional<std::string_view> found = pakTableLookup(lines);
                ASSERT_TRUE(found.has_value()) << lines.colour << lines.quadrant << lines.edition;
                EXPECT_EQ(*found, pakFileOf(choices));
                installed.insert(*found);
            }
        }
    }
    EXPECT_EQ(installed.size(), std::size(pakTable));
}

TEST(Paths, JoinAddsAndRemovesNothing)
{
    const std::string sep(pathSeparator);
    EXPECT_EQ(joinPath(sep + "home" + sep + "quake" + sep + "id1", destinationName),
              sep + "home" + sep + "quake" + sep + "id1" + sep + "pak2.pak");
    // At a root the directory already ends in the separator: two in a row, still naming the root.
    EXPECT_EQ(joinPath(sep, destinationName), sep + sep + "pak2.pak");
    EXPECT_EQ(joinPath(sep, pakTable[0].file), sep + sep + "ruqev.pak");
    EXPECT_EQ(joinPath("", destinationName), sep + "pak2.pak");
#ifdef _WIN32
    EXPECT_EQ(joinPath("C:\\", destinationName), "C:\\\\pak2.pak");
#else
    EXPECT_EQ(pathSeparator, "/");
#endif
}

} // namespace
