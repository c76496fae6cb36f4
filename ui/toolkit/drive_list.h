#pragma once

#include <QComboBox>

class QAbstractItemView;

namespace qevx {

// The drives a user would browse, each shown as its top directory; starts at the drive that holds
// the process's current directory.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The current drive's text, which begins with its top directory; the directory list takes it
    // as a path.
    QString drive() const;
    // Shows the drive that holds path without raising changed(): the list only follows.
    void showDriveOf(const QString& path);

    // Lists the drives afresh before it opens, so that a disc or a stick put in after the start
    // is there to choose.
    void showPopup() override;
    // The list that drops down, named for screen readers.
    QAbstractItemView& dropDownList() const;

signals:
    void changed();

private:
    void fill(const QString& path);
    int indexOfDriveHolding(const QString& path) const;
};

} // namespace qevx
