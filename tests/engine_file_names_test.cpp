/*
 * Checks that a path's bytes survive the trip into a QString and back even when they are not
 * UTF-8, while the form shown to the user marks the bad bytes.
 */
#include "file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qevx;

#ifndef _WIN32
// Linux names only: on Windows a path is UTF-8 and every text is one.
struct NameCase {
    const char* name;
    std::string bytes;
    QString shown;
};

// Each undecodable byte shows as its own U+FFFD: ED B2 80 would decode to the surrogate U+DC80, so
// it gives three.
const NameCase nameCases[] = {
    {"PlainAscii", "/home/user/quake/id1", QStringLiteral("/home/user/quake/id1")},
    {"Utf8Beyond16Bits", "/mnt/\xC3\xA9t\xC3\xA9/\xF0\x9F\x8E\xAE", QStringLiteral("/mnt/été/\U0001F3AE")},
    {"ALatin1Letter", "/mnt/lat\xE9n/id1", QStringLiteral("/mnt/lat\uFFFDn/id1")},
    {"ASequenceCutShort", "/a\xC3", QStringLiteral("/a\uFFFD")},
    {"AnOverlongSlash", "/a\xC0\xAF", QStringLiteral("/a\uFFFD\uFFFD")},
    {"AnEncodedSurrogate", "/a\xED\xB2\x80", QStringLiteral("/a\uFFFD\uFFFD\uFFFD")},
    {"PastTheLastCodePoint", "/a\xF4\x90\x80\x80", QStringLiteral("/a\uFFFD\uFFFD\uFFFD\uFFFD")},
};

class FileNames : public testing::TestWithParam<NameCase> {};

TEST_P(FileNames, GiveBackTheirBytesAndShowWhatIsNotUtf8AsAReplacement)
{
    const QString text = textOfPath(GetParam().bytes);
    // The text must keep bad bytes distinct; U+FFFD alone could not tell E9 from C3.
    EXPECT_EQ(pathOfText(text), GetParam().bytes);
    EXPECT_EQ(shownPath(text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileNames, testing::ValuesIn(nameCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

#endif

TEST(FileNames, TextTypedByAUserIsItsUtf8)
{
    // The literal is split because \x9Fe would read as one hex escape.
    EXPECT_EQ(pathOfText(QStringLiteral("C:/Spiele/Straße")), "C:/Spiele/Stra\xC3\x9F" "e");
}

} // namespace
