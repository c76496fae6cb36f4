#pragma once

#include <QAccessible>

class QAbstractItemView;

namespace qevx {

// Has screen readers take the interfaces that factory makes, from now on: each control that Qt
// would describe wrongly gives its own, from its own source. Installs each factory once.
void addAccessibleFactory(QAccessible::InterfaceFactory factory);

// The text interface of a part whose text a screen reader reads but nobody edits, selects or walks
// with a caret: everything follows from the whole text, which the part gives.
class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

protected:
    virtual QString wholeText() const = 0;
};

// Tells a screen reader which item of the list is current, once the list that has just taken the
// focus has been told of. Qt tells of the item only when it changes, and before the list when the
// focus comes in, so the list would sound empty until the user moves.
void tellCurrentItem(QAbstractItemView& list);

} // namespace qevx
