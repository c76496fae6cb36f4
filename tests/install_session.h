#pragma once

// A session on real files: the eighteen sample paks in a folder that is the process's current
// directory while the test runs (the installer is started from the add-on's folder), and an
// empty Quake ID1 folder to install into.

#include "progress_bar.h"
#include "sample_paks.h"
#include "session.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qevx::test {

// Which of the finish page's three status lines the user sees.
struct Lines {
    bool prompt, working, completion;
    bool operator==(const Lines&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Lines& lines)
    {
        return out << "{" << (lines.prompt ? " prompt" : "") << (lines.working ? " working" : "")
                   << (lines.completion ? " completion" : "") << " }";
    }
};
inline constexpr Lines promptOnly = {true, false, false};
inline constexpr Lines workingOnly = {false, true, false};
inline constexpr Lines workingAndCompletion = {false, true, true};
inline constexpr Lines completionOnly = {false, false, true};

class InstallSession : public Session {
protected:
    // A death test's child runs the test again from the start; handed this variable it works in
    // the parent's folders, so the parent can look at what the child left behind.
    static constexpr const char* foldersVariable = "QEVX_TEST_INSTALL_FOLDERS";

    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(foldersVariable)) {
            root = qEnvironmentVariable(foldersVariable);
        } else {
            owned = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(owned->isValid());
            root = owned->path();
        }
        paks = root + QStringLiteral("/paks");
        id1 = root + QStringLiteral("/quake/id1");
        ASSERT_TRUE(QDir().mkpath(paks) && QDir().mkpath(id1));
        // Made in this process, not by make-sample-paks: under Wine, Qt can report a finished
        // child to its watcher after the watcher is gone, and the test crashes.
        ASSERT_EQ(writeSamplePaks(std::filesystem::path(paks.toStdU16String())), "");
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(paks));
    }

    void TearDown() override { QDir::setCurrent(previousDirectory); }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray samplePak(const char* name) const { return bytesOf(paks + QLatin1Char('/') + QLatin1String(name)); }
    QString installedPakPath() const { return id1 + QStringLiteral("/pak2.pak"); }
    QByteArray installedPak() const { return bytesOf(installedPakPath()); }
    bool isInstalled() const { return QFile::exists(installedPakPath()); }
    // Everything in ID1, temporary files too.
    std::vector<std::string> id1Entries() const
    {
        std::vector<std::string> names;
        for (const QString& name : QDir(id1).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            names.push_back(name.toStdString());
        return names;
    }

    Lines lines() const
    {
        return {isVisible("FinishPage", "promptLine"), isVisible("FinishPage", "workingLine"), isVisible("FinishPage", "resultLine")};
    }
    float bar() const { return control<ProgressBar>("FinishPage", "progressBar").value(); }
    // The finish page's message about a failed install or about what an install left, if it has
    // shown one.
    QMessageBox* message() const { return warning("FinishPage"); }

    // Runs what at the first event that the next install run's pause processes. This shows that
    // timers and queued calls are handled during the pause; it is no window-system input, which
    // Qt Test delivers at once rather than through the queue the pause empties.
    static void duringThePause(std::function<void()> what) { QTimer::singleShot(0, std::move(what)); }

    // The status lines and the bar as the user sees them during the next run's pause.
    struct PageSeen {
        Lines lines{};
        float bar = -1;
    };
    void watchThePause(PageSeen& seen)
    {
        duringThePause([this, &seen] { seen = {lines(), bar()}; });
    }

    QString root;
    QString paks;
    QString id1;

private:
    std::unique_ptr<QTemporaryDir> owned;
    QString previousDirectory;
};

} // namespace qevx::test
