// Reads the version resource, the program icon and the application manifest back from the
// compiled resource file, the bytes the linker puts into QEVX.exe.
#include "build_info.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::uint16_t rtIcon = 3;
constexpr std::uint16_t rtGroupIcon = 14;
constexpr std::uint16_t rtVersion = 16;
constexpr std::uint16_t rtManifest = 24;
constexpr std::uint16_t usEnglish = 0x0409;

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian numbers; reading past the end throws, so a damaged file fails the test.
std::uint16_t u16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

std::uint32_t u32(const std::string& bytes, std::size_t at)
{
    return u16(bytes, at) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

std::size_t align4(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// A NUL-terminated UTF-16 text from at, which is moved past the terminator. Anything but ASCII
// reads as '?', which no expected text holds.
std::string readText(const std::string& bytes, std::size_t& at)
{
    std::string text;
    for (std::uint16_t unit; (unit = u16(bytes, at)) != 0; at += 2)
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    at += 2;
    return text;
}

// The type or the name of a resource: a number, or a text.
struct ResourceId {
    std::uint16_t number = 0;
    std::string text;
};

ResourceId readId(const std::string& bytes, std::size_t& at)
{
    if (u16(bytes, at) == 0xffff) {
        at += 4;
        return {u16(bytes, at - 2), {}};
    }
    return {0, readText(bytes, at)};
}

struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::string data;
};

// Each resource: data size, header size, type, name, then (on a 4-byte boundary) data version,
// memory flags, language, version and characteristics; the data follows, padded to 4 bytes.
std::vector<Resource> readResources(const std::string& file)
{
    std::vector<Resource> resources;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t dataSize = u32(file, at);
        const std::size_t headerSize = u32(file, at + 4);
        if (headerSize < 32 || at + headerSize + dataSize > file.size())
            throw std::runtime_error("a resource reaches past the end of the file at " + std::to_string(at));
        Resource resource;
        std::size_t field = at + 8;
        resource.type = readId(file, field);
        resource.name = readId(file, field);
        resource.language = u16(file, align4(field) + 6);
        resource.data = file.substr(at + headerSize, dataSize);
        resources.push_back(resource);
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

std::vector<const Resource*> ofType(const std::vector<Resource>& resources, std::uint16_t type)
{
    std::vector<const Resource*> found;
    for (const Resource& resource : resources) {
        if (resource.type.number == type)
            found.push_back(&resource);
    }
    return found;
}

// One block of the version information: length, value length, type (1 for text), key, value and
// child blocks, each part on a 4-byte boundary.
struct VersionBlock {
    std::string key;
    std::string value;
    std::vector<VersionBlock> children;

    const VersionBlock& child(const std::string& wanted) const
    {
        for (const VersionBlock& block : children) {
            if (block.key == wanted)
                return block;
        }
        throw std::runtime_error("no block \"" + wanted + "\" in \"" + key + "\"");
    }
};

VersionBlock readBlock(const std::string& data, std::size_t at)
{
    const std::size_t end = at + u16(data, at);
    const std::size_t valueLength = u16(data, at + 2);
    const bool isText = u16(data, at + 4) == 1;
    if (end > data.size())
        throw std::runtime_error("a version block reaches past the end at " + std::to_string(at));
    VersionBlock block;
    std::size_t field = at + 6;
    block.key = readText(data, field);
    field = align4(field);
    // A text's length counts UTF-16 units, its terminator included; other values count bytes.
    // A block that only holds children has neither.
    if (isText && valueLength > 0) {
        std::size_t textAt = field;
        block.value = readText(data, textAt);
        EXPECT_EQ(textAt - field, 2 * valueLength) << block.key;
        field = textAt;
    } else {
        block.value = data.substr(field, valueLength);
        field += valueLength;
    }
    for (field = align4(field); field < end; field = align4(field + u16(data, field)))
        block.children.push_back(readBlock(data, field));
    return block;
}

class ResourceFile : public testing::Test {
protected:
    const std::vector<Resource> resources = readResources(readFile(QEVX_RESOURCE_FILE));
};

// The version as the file's properties show it: the minor number in two digits and a patch, where
// there is one, in four; "1.01" for 1.1.0, "1.01.0001" for 1.1.1.
std::string versionText(int major, int minor, int patch)
{
    std::ostringstream text;
    text << major << '.' << std::setfill('0') << std::setw(2) << minor;
    if (patch != 0)
        text << '.' << std::setw(4) << patch;
    return text.str();
}

// The version this build was configured with, MAJOR.MINOR.PATCH.0.
TEST_F(ResourceFile, VersionInformationHoldsTheBuildsVersionAndTheUsEnglishStrings)
{
    // A 32-bit resource file begins with an empty resource.
    ASSERT_FALSE(resources.empty());
    EXPECT_EQ(resources.front().type.number, 0);
    EXPECT_TRUE(resources.front().data.empty());

    const std::vector<const Resource*> versions = ofType(resources, rtVersion);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->name.number, 1) << "VS_VERSION_INFO";
    EXPECT_EQ(versions[0]->language, usEnglish);

    const VersionBlock root = readBlock(versions[0]->data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    const std::string& fixed = root.value;
    ASSERT_EQ(fixed.size(), 52u);
    EXPECT_EQ(u32(fixed, 0), 0xfeef04bdu) << "signature";
    // Each half of a version is two 16-bit numbers, the first one high.
    const std::uint32_t majorMinor = VERSION_MAJOR << 16 | VERSION_MINOR;
    const std::uint32_t patchZero = VERSION_PATCH << 16;
    EXPECT_EQ(u32(fixed, 8), majorMinor) << "file version, major and minor";
    EXPECT_EQ(u32(fixed, 12), patchZero) << "file version, patch and 0";
    EXPECT_EQ(u32(fixed, 16), majorMinor) << "product version, major and minor";
    EXPECT_EQ(u32(fixed, 20), patchZero) << "product version, patch and 0";
    EXPECT_EQ(u32(fixed, 32), 0x00000004u) << "VOS__WINDOWS32";
    EXPECT_EQ(u32(fixed, 36), 0x00000001u) << "VFT_APP";

    const VersionBlock& strings = root.child("StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    const VersionBlock& table = strings.children[0];
    EXPECT_EQ(table.key, "040904B0") << "US English, Unicode";
    const std::string version = versionText(VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH);
    std::map<std::string, std::string> values;
    for (const VersionBlock& value : table.children)
        values[value.key] = value.value;
    const std::map<std::string, std::string> expected = {
        {"Comments", QEVX_DISPLAY_NAME " for Quake"},
        {"FileDescription", QEVX_DISPLAY_NAME},
        {"FileVersion", version},
        {"InternalName", "QEVX"},
        {"OriginalFilename", "QEVX.exe"},
        {"ProductName", "QEV/X"},
        {"ProductVersion", version},
    };
    EXPECT_EQ(values, expected);

    // Language 0x0409 and code page 1200, as two little-endian words.
    EXPECT_EQ(root.child("VarFileInfo").child("Translation").value, std::string("\x09\x04\xb0\x04", 4));
}

TEST_F(ResourceFile, ProgramIconHoldsTheTwoImagesOfTheIconFile)
{
    const std::vector<const Resource*> groups = ofType(resources, rtGroupIcon);
    ASSERT_EQ(groups.size(), 1u) << "Explorer shows the first icon group";
    EXPECT_EQ(groups[0]->name.text, "IDI_ICON1");

    // The group is the icon file's directory with each image's offset replaced by a resource
    // number: 6 bytes, then 14 bytes an image where the file has 16.
    const std::string& group = groups[0]->data;
    const std::string file = readFile(PROGRAM_ICON);
    ASSERT_EQ(u16(group, 2), 1) << "icons, not cursors";
    ASSERT_EQ(u16(group, 4), u16(file, 4));
    std::set<std::tuple<int, int, int>> sizes;
    for (std::size_t image = 0; image < u16(group, 4); ++image) {
        const std::size_t inGroup = 6 + 14 * image;
        const std::size_t inFile = 6 + 16 * image;
        EXPECT_EQ(group.substr(inGroup, 12), file.substr(inFile, 12)) << "image " << image;
        sizes.insert({static_cast<unsigned char>(group.at(inGroup)), static_cast<unsigned char>(group.at(inGroup + 1)),
                      static_cast<unsigned char>(group.at(inGroup + 2))});

        const std::uint16_t number = u16(group, inGroup + 12);
        const Resource* icon = nullptr;
        for (const Resource* candidate : ofType(resources, rtIcon)) {
            if (candidate->name.number == number)
                icon = candidate;
        }
        ASSERT_NE(icon, nullptr) << "no icon image numbered " << number;
        EXPECT_TRUE(icon->data == file.substr(u32(file, inFile + 12), u32(file, inFile + 8)))
            << "image " << image << " differs from the icon file's";
    }
    // Width, height and colours.
    EXPECT_EQ(sizes, (std::set<std::tuple<int, int, int>>{{32, 32, 16}, {16, 16, 16}}));
}

// Every attribute and text of the manifest, each under its element's namespace and name as Windows
// matches them: "namespace name@attribute" and "namespace name". Fails on XML that is not well
// formed, for which Windows refuses to start the program at all.
std::map<std::string, std::string> manifestSettings(const std::string& data)
{
    std::map<std::string, std::string> settings;
    QXmlStreamReader xml(QByteArray::fromStdString(data));
    std::string element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = (xml.namespaceUri().toString() + u' ' + xml.name().toString()).toStdString();
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.namespaceUri().isEmpty())
                    settings[element + "@" + attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
            }
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            settings[element] = xml.text().toString().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return settings;
}

TEST_F(ResourceFile, ManifestRunsAsTheUserOnWindows10And11AwareOfEachMonitorsDpi)
{
    const std::vector<const Resource*> manifests = ofType(resources, rtManifest);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0]->name.number, 1) << "CREATEPROCESS_MANIFEST_RESOURCE_ID, the one a program's start reads";

    const std::map<std::string, std::string> expected = {
        {"urn:schemas-microsoft-com:asm.v1 assembly@manifestVersion", "1.0"},
        {"urn:schemas-microsoft-com:asm.v3 requestedExecutionLevel@level", "asInvoker"},
        {"urn:schemas-microsoft-com:asm.v3 requestedExecutionLevel@uiAccess", "false"},
        // Windows 10 and 11.
        {"urn:schemas-microsoft-com:compatibility.v1 supportedOS@Id", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
        {"http://schemas.microsoft.com/SMI/2016/WindowsSettings dpiAwareness", "PerMonitorV2"},
    };
    EXPECT_EQ(manifestSettings(manifests[0]->data), expected);
}

} // namespace
