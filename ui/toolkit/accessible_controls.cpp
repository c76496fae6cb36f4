#include "accessible_controls.h"

#include "drive_list.h"
#include "label.h"
#include "progress_bar.h"
#include "top_level_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QTreeView>

#include <mutex>

namespace qevx {

namespace {

// The drive is also the list's text: screen readers read a combo box's value from its text, or
// from a selection, which Qt before 6.5 does not pass on.
class AccessibleDriveList : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleDriveList(DriveList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->drive();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text is read only, and nothing of it is selected.
    QString text(int startOffset, int endOffset) const override
    {
        const QString drive = list()->drive();
        return drive.mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return int(list()->drive().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // The list that drops down, as Qt shows it for any combo box.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(&list()->dropDownList()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == &list()->dropDownList() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    DriveList* list() const { return static_cast<DriveList*>(widget()); }
};

class AccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgressBar(ProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    // Qt's bar inside only draws; it is not a second control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // Only the program moves the bar.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar()->max(); }
    QVariant minimumValue() const override { return bar()->min(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    ProgressBar* bar() const { return static_cast<ProgressBar*>(widget()); }
};

QAccessible::Role windowRole(WindowRole role)
{
    switch (role) {
    case WindowRole::Frame:
        return QAccessible::Window;
    case WindowRole::Dialog:
        return QAccessible::Dialog;
    case WindowRole::Message:
        return QAccessible::AlertMessage;
    }
    qFatal("no window role %d", int(role));
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 passes on no announcements; screen readers speak a notification as it shows.
class AccessibleAnnouncedLabel : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncedLabel(Label* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Label*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};
#endif

QAccessibleInterface* toolkitControl(const QString& className, QObject* object)
{
    if (className == QLatin1String(TopLevelWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TopLevelWindow*>(object),
                                     windowRole(static_cast<TopLevelWindow*>(object)->role()));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String(Label::staticMetaObject.className()) && static_cast<Label*>(object)->isAnnounced())
        return new AccessibleAnnouncedLabel(static_cast<Label*>(object));
#endif
    if (className == QLatin1String(DriveList::staticMetaObject.className()))
        return new AccessibleDriveList(static_cast<DriveList*>(object));
    if (className == QLatin1String(ProgressBar::staticMetaObject.className()))
        return new AccessibleProgressBar(static_cast<ProgressBar*>(object));
    return nullptr;
}

} // namespace

void makeToolkitControlsAccessible()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(toolkitControl); });
}

void announceShownLabel(Label& label, [[maybe_unused]] bool wasShown)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&label, label.text());
    QAccessible::updateAccessibility(&event);
#else
    // Qt tells of the notification as it comes up; one that was up already is told of again.
    if (wasShown) {
        QAccessibleEvent event(&label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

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
