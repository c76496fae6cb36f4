// The stand-ins for the eighteen QEV/X paks, each a valid Quake pak holding a crosshair picture in
// its colour and quadrant. Same bytes on every run.

#include "sample_paks.h"

#include "pak_format.h"
#include "pak_table.h"
#include "paths.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace qevx {

namespace {

// Brightest shade of the red, green and blue rows of Quake's palette; 255 is see-through.
constexpr unsigned char transparent = 255;
unsigned char paletteIndex(Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return 64;
    case Colour::Green:
        return 48;
    case Colour::Blue:
        break;
    }
    return 223;
}

constexpr int crossSize = 16;
constexpr int imageWidth = crossSize;
constexpr int imageHeight = 3 * crossSize;

// The quadrants' values run from the top of the screen down.
int band(Quadrant quadrant) { return static_cast<int>(quadrant); }

// Quake's lmp picture: width, height, then one palette index per pixel, row by row.
std::string crosshairPicture(const PakRow& row)
{
    std::string picture;
    appendInt32(picture, imageWidth);
    appendInt32(picture, imageHeight);
    const int top = band(row.quadrant) * crossSize;
    const int centre = crossSize / 2;
    for (int y = 0; y < imageHeight; ++y) {
        for (int x = 0; x < imageWidth; ++x) {
            const bool onCross = y >= top && y < top + crossSize && (x == centre || y - top == centre);
            picture += static_cast<char>(onCross ? paletteIndex(row.colour) : transparent);
        }
    }
    return picture;
}

// A small ring drawn round other players by the player-marking edition.
std::string markerPicture(const PakRow& row)
{
    constexpr int size = 8;
    std::string picture;
    appendInt32(picture, size);
    appendInt32(picture, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool onRing = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            picture += static_cast<char>(onRing ? paletteIndex(row.colour) : transparent);
        }
    }
    return picture;
}

std::string samplePak(const PakRow& row)
{
    const std::string crosshair = crosshairPicture(row);
    std::vector<PakMember> members{{"gfx/qevx/crosshair.lmp", crosshair}};
    std::string marker;
    if (row.edition == Edition::Qevx) {
        marker = markerPicture(row);
        members.push_back({"gfx/qevx/marker.lmp", marker});
    }
    return buildPak(members);
}

// Written under a temporary name and renamed into place, so a failure leaves no partial pak.
// Empty when written, else the system's reason.
std::string writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path partial = path;
    partial += ".part";
    std::FILE* out = std::fopen(partial.string().c_str(), "wb");
    if (!out)
        return std::strerror(errno);
    std::string reason;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
        reason = std::strerror(errno);
    if (std::fclose(out) != 0 && reason.empty())
        reason = std::strerror(errno);
    std::error_code error;
    if (reason.empty()) {
        std::filesystem::rename(partial, path, error);
        if (!error)
            return {};
        reason = error.message();
    }
    std::filesystem::remove(partial, error);
    return reason;
}

} // namespace

std::string writeSamplePaks(const std::filesystem::path& directory)
{
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        return directory.string() + " is not a folder" + (error ? " (" + error.message() + ")" : std::string());
    for (const PakRow& row : pakTable) {
        const std::filesystem::path path = directory / row.file.substr(pathSeparator.size());
        if (const std::string reason = writeFile(path, samplePak(row)); !reason.empty())
            return "could not write " + path.string() + " (" + reason + ")";
    }
    return {};
}

} // namespace qevx
