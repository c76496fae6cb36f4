#pragma once

#include <QPlainTextEdit>

namespace qevx {

// A fixed, read-only text with both scroll bars always present and no word wrap; the user can
// scroll, move the caret, select and copy.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
};

} // namespace qevx
