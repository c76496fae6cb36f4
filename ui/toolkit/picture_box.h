#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace qevx {

// Shows one picture inside a sunken border and sizes itself to it. On a screen that scales the
// desktop beyond 100 % it shows the double-size drawing of the picture, where there is one,
// instead of the picture enlarged and blurred.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // doubleSizeFile is read the first time a scaled screen needs it, so that nothing is read at 100 %.
    void setPicture(const QPixmap& picture, const QString& doubleSizeFile = QString());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString doubleSizeFile;
    QPixmap doubleSize;
};

} // namespace qevx
