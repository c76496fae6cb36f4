#include "pak_format.h"
#include "pak_table.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

using namespace qevx;

std::int32_t int32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return static_cast<std::int32_t>(value);
}

// The members of a pak the check has passed, by name.
std::map<std::string, std::string> members(const std::string& pak)
{
    std::map<std::string, std::string> found;
    const auto dirofs = static_cast<std::size_t>(int32At(pak, 4));
    const auto dirlen = static_cast<std::size_t>(int32At(pak, 8));
    for (std::size_t entry = dirofs; entry < dirofs + dirlen; entry += pakEntrySize) {
        const std::string name = pak.substr(entry, sizeof PakFileEntry::name).c_str();
        found[name] = pak.substr(static_cast<std::size_t>(int32At(pak, entry + offsetof(PakFileEntry, filepos))),
                                 static_cast<std::size_t>(int32At(pak, entry + offsetof(PakFileEntry, filelen))));
    }
    return found;
}

struct Picture {
    int width = 0;
    int height = 0;
    int firstRow = -1;  // of the drawn pixels
    int lastRow = -1;
    std::set<int> indices;  // palette indices drawn, see-through 255 left out
};

Picture picture(const std::string& lmp)
{
    Picture p;
    p.width = int32At(lmp, 0);
    p.height = int32At(lmp, 4);
    EXPECT_EQ(lmp.size(), 8u + static_cast<std::size_t>(p.width * p.height));
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int index = static_cast<unsigned char>(lmp.at(8 + static_cast<std::size_t>(y * p.width + x)));
            if (index == 255)
                continue;
            p.indices.insert(index);
            p.firstRow = p.firstRow < 0 ? y : p.firstRow;
            p.lastRow = y;
        }
    }
    return p;
}

std::string readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

int makeSamplePaks(const QString& directory, QString* errors = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(MAKE_SAMPLE_PAKS), {directory});
    if (!tool.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

std::string fileName(const PakRow& row) { return std::string(row.file.substr(pathSeparator.size())); }

class SamplePaks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.isValid() && second.isValid());
        ASSERT_EQ(makeSamplePaks(first.path()), 0);
        ASSERT_EQ(makeSamplePaks(second.path()), 0);
    }
    std::string pak(const PakRow& row) const { return readAll(first.filePath(QString::fromStdString(fileName(row)))); }

    QTemporaryDir first;
    QTemporaryDir second;
};

TEST_F(SamplePaks, WritesTheEighteenTableFilesAndNothingElse)
{
    QStringList expected;
    for (const PakRow& row : pakTable)
        expected << QString::fromStdString(fileName(row));
    expected.sort();
    EXPECT_EQ(QDir(first.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), expected);
}

TEST_F(SamplePaks, AreValidDistinctAndTheSameOnEveryRun)
{
    std::set<std::string> distinct;
    for (const PakRow& row : pakTable) {
        const std::string bytes = pak(row);
        EXPECT_EQ(checkPak(bytes), PakProblem::None) << fileName(row);
        EXPECT_EQ(bytes, readAll(second.filePath(QString::fromStdString(fileName(row))))) << fileName(row);
        distinct.insert(bytes);
    }
    EXPECT_EQ(distinct.size(), 18u);
}

TEST_F(SamplePaks, DrawTheCrosshairInTheirColourAndQuadrant)
{
    std::map<Colour, std::set<int>> indicesByColour;
    for (const PakRow& row : pakTable) {
        const std::map<std::string, std::string> inside = members(pak(row));
        ASSERT_EQ(inside.count("gfx/qevx/crosshair.lmp"), 1u) << fileName(row);
        const Picture cross = picture(inside.at("gfx/qevx/crosshair.lmp"));
        ASSERT_GT(cross.height, 0) << fileName(row);
        const int third = cross.height / 3;
        const int band = row.quadrant == Quadrant::Upper ? 0 : row.quadrant == Quadrant::Middle ? 1 : 2;
        EXPECT_GE(cross.firstRow, band * third) << fileName(row);
        EXPECT_LT(cross.lastRow, (band + 1) * third) << fileName(row);
        EXPECT_EQ(cross.indices.size(), 1u) << fileName(row);
        indicesByColour[row.colour].insert(cross.indices.begin(), cross.indices.end());

        // The player-marking edition carries one more file of its own.
        const bool marking = row.edition == Edition::Qevx;
        EXPECT_EQ(inside.size(), marking ? 2u : 1u) << fileName(row);
    }
    ASSERT_EQ(indicesByColour.size(), 3u);
    std::set<int> all;
    for (const auto& [colour, indices] : indicesByColour) {
        EXPECT_EQ(indices.size(), 1u) << choiceOf(colour).text << " is drawn in one palette colour throughout";
        all.insert(indices.begin(), indices.end());
    }
    EXPECT_EQ(all.size(), 3u) << "each colour has its own palette index";
}

TEST(SamplePaksTool, AFailedWriteSaysWhyAndLeavesNoPartialFile)
{
    // A folder where the last pak should go stops even root from writing it.
    QTemporaryDir temp;
    const PakRow& last = pakTable[std::size(pakTable) - 1];
    const QString blocked = QString::fromStdString(fileName(last));
    ASSERT_TRUE(QDir(temp.path()).mkdir(blocked));

    QString errors;
    EXPECT_NE(makeSamplePaks(temp.path(), &errors), 0);

    EXPECT_TRUE(errors.contains(blocked)) << errors.toStdString();
#ifndef Q_OS_WIN
    EXPECT_TRUE(errors.contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << errors.toStdString();
#endif
    QStringList expected;
    for (const PakRow& row : pakTable)
        expected << QString::fromStdString(fileName(row));
    expected.sort();
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expected);
    EXPECT_TRUE(QFileInfo(temp.filePath(blocked)).isDir());
    for (const PakRow& row : pakTable) {
        if (&row != &last) {
            EXPECT_EQ(checkPak(readAll(temp.filePath(QString::fromStdString(fileName(row))))), PakProblem::None)
                << fileName(row);
        }
    }
}

TEST(SamplePaksTool, RefusesAFolderThatIsNotThere)
{
    QTemporaryDir temp;
    QString errors;
    EXPECT_NE(makeSamplePaks(temp.filePath(QStringLiteral("missing")), &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("missing"))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("missing"))));
}

} // namespace
