#pragma once

#include <QPlainTextEdit>

namespace qevx {

// A fixed, multi-line, read-only text with both scroll bars always present and no word wrap: a
// line ends only at a line break, and a longer line is reached with the horizontal scroll bar.
// The user can scroll, move the caret, select and copy; typing, pasting, cutting and deleting
// change nothing. Tabs advance to stops every eight average characters of the box's font.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Replaces the whole text (CR LF, LF or CR ends a line) and shows it from its first line.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setStandardTabStops();
};

// A text built into the program, such as ":/help.txt"; a missing one is a programming error and
// stops the program.
QString builtInText(const char* resource);

} // namespace qevx
