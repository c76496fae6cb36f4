#include "accessible_controls.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QTreeView>

#include <mutex>
#include <set>

namespace qevx {

void addAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::mutex installing;
    static std::set<QAccessible::InterfaceFactory> installed;
    const std::lock_guard lock(installing);
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
}

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const
{
    return wholeText().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
}

int ReadOnlyAccessibleText::characterCount() const { return int(wholeText().size()); }

// No attributes, over the whole text.
QString ReadOnlyAccessibleText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ReadOnlyAccessibleText::selection(int, int* startOffset, int* endOffset) const { *startOffset = *endOffset = 0; }
int ReadOnlyAccessibleText::selectionCount() const { return 0; }
void ReadOnlyAccessibleText::addSelection(int, int) {}
void ReadOnlyAccessibleText::removeSelection(int) {}
void ReadOnlyAccessibleText::setSelection(int, int, int) {}
int ReadOnlyAccessibleText::cursorPosition() const { return 0; }
void ReadOnlyAccessibleText::setCursorPosition(int) {}
QRect ReadOnlyAccessibleText::characterRect(int) const { return {}; }
int ReadOnlyAccessibleText::offsetAtPoint(const QPoint&) const { return -1; }
void ReadOnlyAccessibleText::scrollToSubstring(int, int) {}

void tellCurrentItem(QAbstractItemView& list)
{
    // After the list itself, which Qt tells of once the focus has come in.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt owns the queued call and deletes it once run.
    QTimer::singleShot(0, &list, [&list] {
        const QModelIndex current = list.currentIndex();
        if (!list.hasFocus() || !current.isValid())
            return;
        // A tree's items are counted as it shows them, one row each.
        int row = current.row();
        if (const auto* tree = qobject_cast<const QTreeView*>(&list)) {
            row = 0;
            for (QModelIndex above = tree->indexAbove(current); above.isValid(); above = tree->indexAbove(above))
                ++row;
        }
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
        QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
        QAccessibleInterface* item = table ? table->cellAt(row, 0) : nullptr;
        if (!item)
            return;
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

} // namespace qevx
