#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <thread>

namespace qevx {

// One directory or file inside a folder, its name as text that keeps every byte (file_names.h).
struct FolderEntry {
    QString name;
    bool directory;
    bool hidden;
};

// What a folder's reading found: the folder's state, and inside a readable one its directories and
// files (nothing else: no devices, pipes or dangling links), sorted by name ignoring case.
struct FolderContents {
    enum class State : std::uint8_t { Readable, Missing, NotAFolder, Unreadable };
    State state;
    QList<FolderEntry> entries;
};

// What the controls need of the system beneath Qt: the drives to browse, the current folder and
// what a folder holds, each path as text that keeps every byte, whether file names ignore letter
// case, and the state of Caps Lock, which Qt does not report. Each system implements it in
// a source of its own; a port adds one.
class HostSystem : public QObject {
    Q_OBJECT
public:
    // The running system's, made on first use once the application exists.
    static HostSystem& instance();

    // Every drive a user would browse, each as its top directory, sorted.
    virtual QStringList driveRoots() const = 0;
    virtual Qt::CaseSensitivity fileNameCase() const = 0;
    // The process's, with the system's separators.
    virtual QString currentFolder() const = 0;
    // What the folder at path holds now.
    FolderContents folderContents(const QString& path) const;

    // Empty where the system cannot tell.
    std::optional<bool> capsLock() const { return capsLockState; }
    // Where the system's keyboard events come in: the state of Caps Lock as the system reports it.
    void capsLockReported(bool on);

signals:
    void capsLockChanged();

protected:
    HostSystem() = default;

    // The same, in the order the system gives.
    virtual FolderContents unsortedFolderContents(const QString& path) const = 0;

private:
    std::optional<bool> capsLockState;
};

// The running system's, parented to app; defined by each system's source.
HostSystem* makeHostSystem(QObject* app);

// Before the application exists: loads the system's font configuration on a thread of its own, so
// that it runs while Qt connects to the display instead of when the first font is asked for. The
// font database must not be filled before the thread is joined. An empty thread where the system
// has nothing to load ahead.
std::jthread loadFontConfigurationAhead();

} // namespace qevx
