#pragma once

#include <QTreeWidget>

namespace qevx {

// The directories above its path, opened down to it, and those inside it, one level deeper.
// Starts at the process's current directory and never changes it.
class DirList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    // A full path, without a separator at its end except at a drive's top directory.
    const QString& path() const;
    // Moves to a directory, or to a drive's top directory given as the drive list's text. When
    // the path moves, changed() runs to its end before this returns. A directory that cannot be
    // read leaves the list as it was and gives false.
    bool setPath(const QString& path);

signals:
    void changed();
    // The user opened a directory that cannot be read; the list stays where it was.
    void cannotOpen(const QString& path);

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Open folders show the way down by their indentation alone: nothing to fold.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void fill();

    QString current;
    QIcon openIcon;
    QIcon closedIcon;
};

} // namespace qevx
