#pragma once

#include "window.h"

namespace qevx {

// The path page: the install directory as the main window's directory list last gave it.
class PathPage : public Window {
    Q_OBJECT
public:
    explicit PathPage(WindowSet& windows);

    void load() override;

    // Replaces the whole text of the path line.
    void setPathLine(const QString& text);
    QString pathLine() const;
};

} // namespace qevx
