#pragma once

#include <QListWidget>

namespace qevx {

// The file names in one directory; starts at the process's current directory.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const;
    void setPath(const QString& path);

private:
    QString current;
};

} // namespace qevx
