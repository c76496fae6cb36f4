#pragma once

#include <QListWidget>

namespace qevx {

// The names of the files, not the directories, in one directory, sorted; starts at the process's
// current directory. Taking the focus, it makes its first file the current one, not selected.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& path() const;
    // Shows the files of the directory at path, read afresh; path and names as text that keeps
    // every byte (file_names.h), each name shown as shownPath() does.
    void setPath(const QString& path);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString current;
};

} // namespace qevx
