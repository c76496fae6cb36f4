// The program and the run script started as a user starts them, with no display, with one named,
// and on a platform chosen in its place.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

using Variables = std::vector<std::pair<const char*, const char*>>;

// A session's environment with no display, no session type and no Qt platform chosen, then the given
// variables.
QProcessEnvironment environment(const Variables& variables)
{
    QProcessEnvironment result = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        result.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : variables)
        result.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return result;
}

struct Ended {
    bool inTime = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program in an empty folder until it ends; a program that goes on running (it found a
// display after all) is stopped after a generous while and reported as not ended.
Ended runToEnd(const char* program, const Variables& variables)
{
    QTemporaryDir folder;
    QProcess process;
    process.setProcessEnvironment(environment(variables));
    process.setWorkingDirectory(folder.path());
    process.start(QString::fromUtf8(program), {});
    Ended ended;
    ended.inTime = process.waitForFinished(120'000);
    if (!ended.inTime) {
        process.kill();
        process.waitForFinished();
    }
    ended.status = process.exitStatus();
    ended.code = process.exitCode();
    ended.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    ended.err = QString::fromLocal8Bit(process.readAllStandardError());
    return ended;
}

struct NoDisplayCase {
    const char* name;
    const char* program;
    Variables variables;
    const char* says;  // how the line begins
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineWithHowToRunAnywayAndFails)
{
    const Ended ended = runToEnd(GetParam().program, GetParam().variables);
    ASSERT_TRUE(ended.inTime) << ended.err.toStdString();
    EXPECT_EQ(ended.status, QProcess::NormalExit);
    EXPECT_NE(ended.code, 0);
    EXPECT_EQ(ended.out, QString());
    EXPECT_TRUE(ended.err.startsWith(QString::fromUtf8(GetParam().says))) << ended.err.toStdString();
    EXPECT_EQ(ended.err.count(QLatin1Char('\n')), 1) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.endsWith(QLatin1Char('\n'))) << ended.err.toStdString();
    for (const char* advice : {"xvfb-run", "QT_QPA_PLATFORM=vnc", "5900"})
        EXPECT_TRUE(ended.err.contains(QString::fromLatin1(advice))) << advice;
}

INSTANTIATE_TEST_SUITE_P(Display, NoDisplay,
    testing::Values(
        NoDisplayCase{"Program", QEVX_PROGRAM, {}, "QEVX: no display"},
        NoDisplayCase{"ProgramWithEmptyVariables", QEVX_PROGRAM,
            {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, "QEVX: no display"},
        // Before it builds anything: no output from the build.
        NoDisplayCase{"RunScript", RUN_SCRIPT, {}, "run.sh: no display"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

struct NamedCase {
    const char* name;
    Variables variables;
};

class DisplayNamed : public testing::TestWithParam<NamedCase> {};

// Any one of these hands the start over to Qt, which here finds nothing to connect to: it says why
// in its own words, and the program ends with its own line, not with Qt's abort.
TEST_P(DisplayNamed, NothingToConnectToEndsInTheProgramsOwnLastLine)
{
    const Ended ended = runToEnd(QEVX_PROGRAM, GetParam().variables);
    ASSERT_TRUE(ended.inTime) << ended.err.toStdString();
    EXPECT_EQ(ended.status, QProcess::NormalExit) << ended.err.toStdString();
    EXPECT_NE(ended.code, 0);
    const QStringList lines = ended.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << "Qt's reason, then the program's line";
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("QEVX: no display"))) << ended.err.toStdString();
    for (const char* advice : {"xvfb-run", "QT_QPA_PLATFORM=vnc", "5900"})
        EXPECT_TRUE(lines.last().contains(QString::fromLatin1(advice))) << advice;
    EXPECT_FALSE(ended.err.contains(QStringLiteral("Reinstalling"))) << ended.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Display, DisplayNamed,
    testing::Values(
        NamedCase{"X11", {{"DISPLAY", ":65001"}}},
        // Whether Qt's Wayland plug-in is installed or not.
        NamedCase{"Wayland", {{"WAYLAND_DISPLAY", "qevx-test-no-such-compositor"}}},
        NamedCase{"WaylandSession", {{"WAYLAND_DISPLAY", "qevx-test-no-such-compositor"}, {"XDG_SESSION_TYPE", "wayland"}}},
        NamedCase{"X11AndWayland", {{"DISPLAY", ":65001"}, {"WAYLAND_DISPLAY", "qevx-test-no-such-compositor"}}},
        NamedCase{"QtPlatform", {{"QT_QPA_PLATFORM", "qevx-test-no-such-platform"}}}),
    [](const testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

// Qt's VNC platform, which the line offers, brings the program up with no display: its server
// greets a viewer with the protocol version.
TEST(Display, VncPlatformServesTheProgramToAViewer)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();

    QTemporaryDir folder;
    QProcess program;
    const QByteArray platform = "vnc:port=" + QByteArray::number(port);
    program.setProcessEnvironment(environment({{"QT_QPA_PLATFORM", platform.constData()}}));
    program.setWorkingDirectory(folder.path());
    program.start(QString::fromUtf8(QEVX_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());

    QByteArray greeting;
    const QDeadlineTimer deadline(120s);
    while (greeting.isEmpty() && program.state() == QProcess::Running && !deadline.hasExpired()) {
        QTcpSocket viewer;
        viewer.connectToHost(QHostAddress::LocalHost, port);
        if (viewer.waitForConnected() && viewer.waitForReadyRead())
            greeting = viewer.readAll();
        else
            QThread::msleep(50);
    }
    const bool stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(stillRunning) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(greeting.startsWith("RFB ")) << greeting.toStdString();
}

}
