#include "pak_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace qevx;

void putInt32(std::string& bytes, std::size_t at, std::int32_t value)
{
    std::string number;
    appendInt32(number, value);
    bytes.replace(at, number.size(), number);
}

std::string twoMemberPak()
{
    const PakMember members[] = {{"gfx/a.lmp", "first member"}, {"sound/b.wav", std::string_view("\0\1\2\3", 4)}};
    return buildPak(members);
}

// Offsets inside twoMemberPak(): 12-byte header, 16 bytes of members, then two 64-byte entries.
constexpr std::size_t dirofsAt = 4;
constexpr std::size_t dirlenAt = 8;
constexpr std::size_t secondMemberAt = 12 + 12;
constexpr std::size_t directoryAt = secondMemberAt + 4;
constexpr std::size_t secondFileposAt = directoryAt + 64 + 56;
constexpr std::size_t secondFilelenAt = directoryAt + 64 + 60;
constexpr std::size_t secondNameAt = directoryAt + 64;

// The second member's name filled up to its 56 bytes with name, the rest NULs.
std::string withSecondName(std::string_view name)
{
    std::string pak = twoMemberPak();
    std::string field(name);
    field.resize(sizeof PakFileEntry::name, '\0');
    pak.replace(secondNameAt, field.size(), field);
    return pak;
}

// Quake reads the directory wherever dirofs points, here from the file's first byte: its one entry
// is the header and NULs (the name "PACK"), then the place of the 8-byte member that follows. Found
// by the fuzzer: fed in chunks that split the header, the check lost the directory's first bytes
// and read the entry askew.
std::string withDirectoryInTheHeader()
{
    std::string pak = "PACK";
    appendInt32(pak, 0);
    appendInt32(pak, static_cast<std::int32_t>(pakEntrySize));
    pak.resize(offsetof(PakFileEntry, filepos), '\0');
    appendInt32(pak, static_cast<std::int32_t>(pakEntrySize));
    appendInt32(pak, 8);
    return pak + "8 bytes.";
}

std::string changed(std::size_t at, std::int32_t value)
{
    std::string pak = twoMemberPak();
    putInt32(pak, at, value);
    return pak;
}

std::string withTooManyEntries()
{
    const std::vector<PakMember> members(maxFilesInPak + 1, PakMember{"e", ""});
    return buildPak(members);
}

std::string withMostEntries()
{
    const std::vector<PakMember> members(maxFilesInPak, PakMember{"e", ""});
    return buildPak(members);
}

struct CheckCase {
    const char* name;
    std::string file;
    PakProblem problem;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::vector<CheckCase>& checkCases()
{
    static const std::vector<CheckCase> cases = {
        {"TwoMembers", twoMemberPak(), PakProblem::None},
        {"NoMembers", buildPak({}), PakProblem::None},
        {"MostEntriesQuakeTakes", withMostEntries(), PakProblem::None},
        {"Empty", "", PakProblem::Empty},
        {"HeaderCutShort", twoMemberPak().substr(0, 7), PakProblem::CutShort},
        {"OnlyMagic", "PACK", PakProblem::CutShort},
        {"ShortOtherFile", "PK", PakProblem::NotAPak},
        {"ZipArchive", std::string("PK\3\4") + twoMemberPak().substr(4), PakProblem::NotAPak},
        {"LowerCaseMagic", "pack" + twoMemberPak().substr(4), PakProblem::NotAPak},
        {"TextFile", "bind mouse1 +attack\nbind mouse2 +jump\n", PakProblem::NotAPak},
        {"DirectoryCutOff", twoMemberPak().substr(0, twoMemberPak().size() - 1), PakProblem::DirectoryPastEnd},
        {"DirectoryOffsetPastEnd", changed(dirofsAt, 1 << 20), PakProblem::DirectoryPastEnd},
        {"DirectoryLengthPastEnd", changed(dirlenAt, 64 * 40), PakProblem::DirectoryPastEnd},
        {"NegativeDirectoryOffset", changed(dirofsAt, -64), PakProblem::DamagedDirectory},
        {"NegativeDirectoryLength", changed(dirlenAt, -64), PakProblem::DamagedDirectory},
        {"DirectoryLengthNotWholeEntries", changed(dirlenAt, 100), PakProblem::DamagedDirectory},
        {"MoreThan2048Entries", withTooManyEntries(), PakProblem::TooManyFiles},
        {"HugeDirectoryLength", changed(dirlenAt, 0x7fffffc0), PakProblem::TooManyFiles},
        {"MemberPastEnd", changed(secondFileposAt, 1 << 20), PakProblem::MemberPastEnd},
        {"MemberLengthPastEnd", changed(secondFilelenAt, 1 << 20), PakProblem::MemberPastEnd},
        {"MemberEndsOneBytePastEnd", changed(secondFilelenAt, static_cast<std::int32_t>(twoMemberPak().size() - secondMemberAt) + 1), PakProblem::MemberPastEnd},
        {"NegativeMemberPosition", changed(secondFileposAt, -1), PakProblem::MemberPastEnd},
        {"NegativeMemberLength", changed(secondFilelenAt, -1), PakProblem::MemberPastEnd},
        {"MemberPositionAndLengthOverflow", [] { std::string p = changed(secondFileposAt, 0x7fffffff); putInt32(p, secondFilelenAt, 0x7fffffff); return p; }(), PakProblem::MemberPastEnd},
        {"NameFillingAll56Bytes", withSecondName(std::string(56, 'n')), PakProblem::NameWithoutEnd},
        {"Longest55ByteName", withSecondName(std::string(55, 'n')), PakProblem::None},
        {"NameWithoutEndAndMemberPastEndKeepsTheOldWords", [] { std::string p = withSecondName(std::string(56, 'n')); putInt32(p, secondFileposAt, 1 << 20); return p; }(), PakProblem::MemberPastEnd},
        {"DirectoryInTheHeader", withDirectoryInTheHeader(), PakProblem::None},
        {"MemberEndingExactlyAtEnd", changed(secondFilelenAt, static_cast<std::int32_t>(twoMemberPak().size() - secondMemberAt)), PakProblem::None},
    };
    return cases;
}

class PakCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PakCheck, JudgesTheWholeFile)
{
    EXPECT_EQ(checkPak(GetParam().file), GetParam().problem);
}

// The copy feeds the check in pieces; the verdict must not depend on where they split.
TEST_P(PakCheck, GivesTheSameVerdictWhateverTheSplit)
{
    const std::string& file = GetParam().file;
    // Every split of a small pak; a few hundred spread over a large one.
    const std::size_t stride = std::max<std::size_t>(1, file.size() / 300);
    for (std::size_t split = 0; split <= file.size(); split += stride) {
        PakStreamCheck check;
        check.take(std::span(file.data(), split));
        check.take(std::span(file.data() + split, file.size() - split));
        EXPECT_EQ(check.finish(), GetParam().problem) << "split at " << split;
    }
    PakStreamCheck byteByByte;
    for (std::size_t at = 0; at < std::min<std::size_t>(file.size(), 4096); ++at)
        byteByByte.take(std::span(file.data() + at, 1));
    byteByByte.take(std::span(file.data(), file.size()).subspan(std::min<std::size_t>(file.size(), 4096)));
    EXPECT_EQ(byteByByte.finish(), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Files, PakCheck, testing::ValuesIn(checkCases()),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(PakStreamCheck, ReportsABadHeaderAsSoonAsItHasGoneBy)
{
    // So a copy of a large file of another kind stops after its first bytes.
    PakStreamCheck check;
    check.take(std::string_view("PK\3\4\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(check.problemSoFar(), PakProblem::None);
    check.take(std::string_view("\0", 1));
    EXPECT_EQ(check.problemSoFar(), PakProblem::NotAPak);
}

TEST(PakProblemWords, EveryProblemHasWordsForThePlayer)
{
    EXPECT_EQ(describe(PakProblem::NameWithoutEnd),
              "a file inside the pak has a name that runs past its 56 bytes (the file is damaged)");
    for (const PakProblem problem : {PakProblem::Empty, PakProblem::NotAPak, PakProblem::CutShort,
                                     PakProblem::DamagedDirectory, PakProblem::TooManyFiles,
                                     PakProblem::DirectoryPastEnd, PakProblem::MemberPastEnd, PakProblem::NameWithoutEnd})
        EXPECT_FALSE(describe(problem).empty()) << static_cast<int>(problem);
}

TEST(PakWriter, LaysOutHeaderMembersThenDirectory)
{
    const std::string pak = twoMemberPak();
    ASSERT_EQ(pak.size(), 12u + 16u + 128u);
    EXPECT_EQ(pak.substr(0, 4), "PACK");
    EXPECT_EQ(pak.substr(12, 12), "first member");
    EXPECT_EQ(pak.substr(directoryAt, 10), std::string("gfx/a.lmp\0", 10));
    EXPECT_EQ(pak.substr(directoryAt + 64, 12), std::string("sound/b.wav\0", 12));
    // Little-endian numbers: directory at 28, 128 bytes long; second member at 24, 4 bytes.
    EXPECT_EQ(pak.substr(dirofsAt, 8), std::string("\x1c\0\0\0\x80\0\0\0", 8));
    EXPECT_EQ(pak.substr(secondFileposAt, 8), std::string("\x18\0\0\0\x04\0\0\0", 8));
}

} // namespace
