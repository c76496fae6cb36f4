#pragma once

#include <QComboBox>

namespace qevx {

// The machine's drives; starts at the process's current drive.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    QString drive() const;

signals:
    void changed();
};

} // namespace qevx
