#pragma once

#include <QStatusBar>

namespace qevx {

// Docked to the bottom edge of its window, across the whole width.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setSimpleText(const QString& text);
};

} // namespace qevx
