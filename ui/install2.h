#pragma once

#include "window.h"

namespace qevx {

// The path page: the install directory as the main window's directory list last gave it.
class Install2 : public Window {
    Q_OBJECT
public:
    explicit Install2(WindowSet& windows);

    void load() override;

    // Replaces the whole text of the path line.
    void setPathLine(const QString& text);
    QString pathLine() const;
};

} // namespace qevx
