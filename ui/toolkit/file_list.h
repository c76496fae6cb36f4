#pragma once

#include <QListWidget>

namespace qevx {

// The names of the files, not the directories, in one directory, sorted; starts at the process's
// current directory.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& path() const;
    // Shows the files of the directory at path, read afresh.
    void setPath(const QString& path);

private:
    QString current;
};

} // namespace qevx
