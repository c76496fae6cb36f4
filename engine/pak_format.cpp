#include "pak_format.h"

#include <algorithm>
#include <cstddef>

namespace qevx {

namespace {

static_assert(sizeof(PakHeader) == pakHeaderSize && sizeof(PakFileEntry) == pakEntrySize);

std::int32_t readInt32(const char* bytes)
{
    const auto byte = [bytes](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

PakProblem checkHeader(std::string_view header, std::int64_t& dirofs, std::int64_t& dirlen)
{
    if (header.substr(0, 4) != "PACK")
        return PakProblem::NotAPak;
    dirofs = readInt32(header.data() + offsetof(PakHeader, dirofs));
    dirlen = readInt32(header.data() + offsetof(PakHeader, dirlen));
    if (dirofs < 0 || dirlen < 0 || dirlen % pakEntrySize != 0)
        return PakProblem::DamagedDirectory;
    if (dirlen / pakEntrySize > maxFilesInPak)
        return PakProblem::TooManyFiles;
    return PakProblem::None;
}

} // namespace

std::string_view describe(PakProblem problem)
{
    switch (problem) {
    case PakProblem::Empty:
        return "the pak file is empty";
    case PakProblem::NotAPak:
        return "the file is not a Quake pak";
    case PakProblem::CutShort:
        return "the pak file is cut short";
    case PakProblem::DamagedDirectory:
        return "the pak's list of files is damaged";
    case PakProblem::TooManyFiles:
        return "the pak holds more than 2048 files, which Quake refuses";
    case PakProblem::DirectoryPastEnd:
        return "the pak's list of files lies past its end (the file is damaged or cut short)";
    case PakProblem::MemberPastEnd:
        return "a file inside the pak lies past its end (the file is damaged or cut short)";
    case PakProblem::NameWithoutEnd:
        return "a file inside the pak has a name that runs past its 56 bytes (the file is damaged)";
    case PakProblem::None:
        break;
    }
    return {};
}

void appendInt32(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xff);
}

void PakStreamCheck::take(std::span<const char> bytes)
{
    const std::string_view chunk(bytes.data(), bytes.size());
    const std::int64_t chunkStart = position;
    position += static_cast<std::int64_t>(chunk.size());
    if (early != PakProblem::None)
        return;

    if (header.size() < pakHeaderSize) {
        const std::int64_t wanted = pakHeaderSize - static_cast<std::int64_t>(header.size());
        header += chunk.substr(0, static_cast<std::size_t>(std::min(wanted, static_cast<std::int64_t>(chunk.size()))));
        if (header.size() < pakHeaderSize)
            return;
        early = checkHeader(header, dirofs, dirlen);
        if (early != PakProblem::None)
            return;
        directory.reserve(static_cast<std::size_t>(dirlen));
        // Quake reads the directory wherever dirofs points, inside the header too; the header's
        // bytes before this chunk came in chunks that went by before dirofs was known.
        takeDirectoryPart(std::string_view(header).substr(0, static_cast<std::size_t>(chunkStart)), 0);
    }
    takeDirectoryPart(chunk, chunkStart);
}

void PakStreamCheck::takeDirectoryPart(std::string_view bytes, std::int64_t start)
{
    // Bytes come in file order, so appending keeps the directory whole.
    const std::int64_t from = std::max(start, dirofs);
    const std::int64_t to = std::min(start + static_cast<std::int64_t>(bytes.size()), dirofs + dirlen);
    if (from < to)
        directory += bytes.substr(static_cast<std::size_t>(from - start), static_cast<std::size_t>(to - from));
}

PakProblem PakStreamCheck::finish() const
{
    if (position == 0)
        return PakProblem::Empty;
    if (header.size() < pakHeaderSize)
        return std::string_view("PACK").starts_with(std::string_view(header).substr(0, 4)) ? PakProblem::CutShort
                                                                                           : PakProblem::NotAPak;
    if (early != PakProblem::None)
        return early;
    if (dirofs + dirlen > position)
        return PakProblem::DirectoryPastEnd;
    for (std::size_t offset = 0; offset < directory.size(); offset += pakEntrySize) {
        const std::int64_t filepos = readInt32(directory.data() + offset + offsetof(PakFileEntry, filepos));
        const std::int64_t filelen = readInt32(directory.data() + offset + offsetof(PakFileEntry, filelen));
        if (filepos < 0 || filelen < 0 || filepos + filelen > position)
            return PakProblem::MemberPastEnd;
    }
    // After every member's place, so that a pak refused before keeps its words.
    for (std::size_t offset = 0; offset < directory.size(); offset += pakEntrySize) {
        if (std::string_view(directory).substr(offset, sizeof PakFileEntry::name).find('\0') == std::string_view::npos)
            return PakProblem::NameWithoutEnd;
    }
    return PakProblem::None;
}

PakProblem checkPak(std::string_view file)
{
    PakStreamCheck check;
    check.take(file);
    return check.finish();
}

std::string buildPak(std::span<const PakMember> members)
{
    std::string body;
    std::string directory;
    for (const PakMember& member : members) {
        std::string name(member.name.substr(0, sizeof PakFileEntry::name - 1));
        name.resize(sizeof PakFileEntry::name, '\0');
        directory += name;
        appendInt32(directory, static_cast<std::int32_t>(pakHeaderSize + static_cast<std::int64_t>(body.size())));
        appendInt32(directory, static_cast<std::int32_t>(member.bytes.size()));
        body += member.bytes;
    }
    std::string pak = "PACK";
    appendInt32(pak, static_cast<std::int32_t>(pakHeaderSize + static_cast<std::int64_t>(body.size())));
    appendInt32(pak, static_cast<std::int32_t>(directory.size()));
    return pak + body + directory;
}

} // namespace qevx
