#pragma once

#include <QLabel>

namespace qevx {

// Shows one picture inside a sunken border and sizes itself to it.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
};

} // namespace qevx
