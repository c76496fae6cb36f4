#pragma once

#include <QListWidget>

namespace qevx {

// The directories above its path and those inside it; starts at the process's current
// directory and never changes it.
class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    QString path() const;
    // Raises changed() before returning when the path moves.
    void setPath(const QString& path);

signals:
    void changed();

private:
    void fill();

    QString current;
};

} // namespace qevx
