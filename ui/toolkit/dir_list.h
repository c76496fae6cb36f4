#pragma once

#include <QTreeWidget>

namespace qevx {

struct FolderEntry;

// The directories above its path, opened down to it, and those inside it, one level deeper.
// Starts at the process's current directory and never changes it.
class DirList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    // A full path, without a separator at its end except at a drive's top directory, as text that
    // keeps every byte of it (file_names.h); the list shows each name as shownPath() does.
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
    // The way down to the current directory, and its directories among entries.
    void fill(const QList<FolderEntry>& entries);

    QString current;
    QIcon openIcon;
    QIcon closedIcon;
};

} // namespace qevx
