// libFuzzer target over the pak check, the one place where the program reads bytes that someone
// else made. For every input:
// - the check fed in the chunks the input chooses, stopping where the copy stops, gives the verdict
//   of the whole-file check;
// - a pak the check passes is one that a Quake engine loads without reading past anything;
// - a refusal has words for the user.
// A broken rule aborts, so that libFuzzer saves the input; the sanitizers catch the rest.
//
// An input is a chunk plan and a file: its first four bytes are chunk sizes of 0 to 255 bytes,
// taken in turn until the file runs out (four zeros: the file in one chunk); the rest is the file.
// The seeds in corpus/ are such inputs: two sample paks from make-sample-paks (sample-*), the paks
// of tests/engine_pak_format_test.cpp by case name (but its 2048 and 2049 members, too large to
// mutate quickly) and the inputs that the fuzzer found (found-*).

#include "pak_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace qevx;

constexpr std::size_t planSize = 4;

// Says which rule broke and both verdicts, then aborts.
[[noreturn]] void broken(std::string_view rule, PakProblem whole, PakProblem streamed)
{
    const auto words = [](PakProblem p) { return p == PakProblem::None ? std::string_view("passed") : describe(p); };
    const auto print = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); };
    print("pak check fuzzer: ");
    print(rule);
    print("\n  whole file: ");
    print(words(whole));
    print("\n  in chunks:  ");
    print(words(streamed));
    print("\n");
    std::abort();
}

std::int64_t int32At(std::string_view file, std::int64_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(file[static_cast<std::size_t>(at + i)]);
    return static_cast<std::int32_t>(value);
}

// Written from what a Quake engine does, not from the check: COM_LoadPackFile reads the header,
// refuses more than 2048 members, reads dirlen / 64 entries at dirofs and copies each name up to
// its NUL; a member is later read at filepos for filelen bytes. Why loading this file would read
// past something, or nullptr when it would not.
const char* quakeOverrun(std::string_view file)
{
    const auto size = static_cast<std::int64_t>(file.size());
    if (size < pakHeaderSize || file.substr(0, 4) != "PACK")
        return "it has no pak header";
    const std::int64_t dirofs = int32At(file, 4);
    const std::int64_t dirlen = int32At(file, 8);
    if (dirofs < 0 || dirlen < 0)
        return "its directory has a negative offset or length";
    const std::int64_t count = dirlen / pakEntrySize;
    if (count > maxFilesInPak)
        return "it has more than 2048 members";
    if (dirofs + count * pakEntrySize > size)
        return "its directory lies past the end";
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t entry = dirofs + i * pakEntrySize;
        if (file.substr(static_cast<std::size_t>(entry), sizeof PakFileEntry::name).find('\0') == std::string_view::npos)
            return "a member's name does not end within its 56 bytes";
        const std::int64_t filepos = int32At(file, entry + static_cast<std::int64_t>(offsetof(PakFileEntry, filepos)));
        const std::int64_t filelen = int32At(file, entry + static_cast<std::int64_t>(offsetof(PakFileEntry, filelen)));
        if (filepos < 0 || filelen < 0 || filepos + filelen > size)
            return "a member lies outside the file";
    }
    return nullptr;
}

// As the pak's install feeds the check: chunk after chunk, and no further once the header has
// shown a problem.
PakProblem checkInChunks(std::string_view plan, std::string_view file)
{
    const bool oneChunk = std::all_of(plan.begin(), plan.end(), [](char size) { return size == 0; });
    PakStreamCheck check;
    std::size_t turn = 0;
    for (std::size_t at = 0; at < file.size() && check.problemSoFar() == PakProblem::None;) {
        const std::size_t size = oneChunk ? file.size() : static_cast<unsigned char>(plan[turn++ % plan.size()]);
        const std::string_view chunk = file.substr(at, size);
        check.take(chunk);
        at += chunk.size();
    }
    return check.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view plan = input.substr(0, std::min(planSize, input.size()));
    const std::string_view file = input.substr(plan.size());

    const PakProblem whole = checkPak(file);
    const PakProblem streamed = checkInChunks(plan, file);
    if (streamed != whole)
        broken("the check fed in chunks disagrees with the whole-file check", whole, streamed);
    if (whole != PakProblem::None && describe(whole).empty())
        broken("a refusal has no words for the user", whole, streamed);
    if (whole == PakProblem::None) {
        if (const char* overrun = quakeOverrun(file))
            broken(std::string("passed a pak that Quake cannot load safely: ") + overrun, whole, streamed);
    }
    return 0;
}
