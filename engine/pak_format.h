#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qevx {

// Quake's pak layout: a header, the members' bytes, and a directory of 64-byte entries.
// Every number is a little-endian int32.
struct PakHeader {
    char id[4]; // "PACK"
    std::int32_t dirofs;
    std::int32_t dirlen;
};

struct PakFileEntry {
    char name[56];
    std::int32_t filepos;
    std::int32_t filelen;
};

inline constexpr std::int64_t pakHeaderSize = 12;
inline constexpr std::int64_t pakEntrySize = 64;
// Quake refuses a pak with more.
inline constexpr std::int64_t maxFilesInPak = 2048;

enum class PakProblem : std::uint8_t {
    None,
    Empty,
    NotAPak,
    CutShort,
    DamagedDirectory,
    TooManyFiles,
    DirectoryPastEnd,
    MemberPastEnd,
    // Quake copies a member's name up to its NUL, so a name without one makes it read past the entry.
    NameWithoutEnd,
};

// What is wrong, in a Quake player's words; empty for None.
std::string_view describe(PakProblem problem);

// Appends value as Quake writes its numbers: a little-endian int32.
void appendInt32(std::string& out, std::int32_t value);

// Checks a pak as its bytes go by, so the verdict holds for exactly the bytes that were copied.
// Keeps only the header and the directory (at most 128 KiB).
class PakStreamCheck {
public:
    // The file's next bytes, in order.
    void take(std::span<const char> bytes);
    // A faulty header shows as soon as it has gone by, so a copy can stop early.
    PakProblem problemSoFar() const { return early; }
    // After the last byte.
    PakProblem finish() const;

private:
    // Keeps the part of bytes, which begin at file position start, that lies in the directory.
    void takeDirectoryPart(std::string_view bytes, std::int64_t start);

    std::int64_t position = 0;
    std::string header;
    std::string directory;
    std::int64_t dirofs = 0;
    std::int64_t dirlen = 0;
    PakProblem early = PakProblem::None;
};

// The whole file at once.
PakProblem checkPak(std::string_view file);

// One file to go into a pak: its name inside the pak (at most 55 bytes) and its bytes.
struct PakMember {
    std::string_view name;
    std::string_view bytes;
};

// Header, members in order, then the directory, as Quake's own tools lay a pak out.
std::string buildPak(std::span<const PakMember> members);

} // namespace qevx
