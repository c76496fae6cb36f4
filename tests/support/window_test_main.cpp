// main() for the window tests: a real QApplication in the program's look, on Qt's offscreen
// platform unless the caller chose another.
#include "classic_look.h"

#include <QApplication>

#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
