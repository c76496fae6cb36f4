// main() for the window tests: a real QApplication in the program's look, on Qt's offscreen
// platform unless the caller chose another.
#include "classic_look.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A death test runs the test again in a fresh process rather than forking one with Qt in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qevx::applyClassicStyle();
    QApplication app(argc, argv);
    qevx::applyClassicFont();
    QApplication::setQuitOnLastWindowClosed(false);
    // Asked by the style test: which style a process started with these arguments ends up with.
    if (QApplication::arguments().contains(QStringLiteral("--print-style"))) {
        std::printf("style in use: %s\n", qPrintable(QApplication::style()->name()));
        return 0;
    }
    return RUN_ALL_TESTS();
}
