#include "drive_list.h"

#include "accessible_controls.h"
#include "host_system.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QDir>
#include <QSignalBlocker>

namespace qevx {

namespace {

// The drive is also the list's text: screen readers read a combo box's value from its text, or
// from a selection, which Qt before 6.5 does not pass on.
class AccessibleDriveList : public QAccessibleWidget, public ReadOnlyAccessibleText {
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
    QString wholeText() const override { return list()->drive(); }
};

QAccessibleInterface* accessibleDriveList(const QString& className, QObject* object)
{
    if (className == QLatin1String(DriveList::staticMetaObject.className()))
        return new AccessibleDriveList(static_cast<DriveList*>(object));
    return nullptr;
}

// A drive holds path when path is its top directory or lies below it.
bool holds(const QString& root, const QString& path)
{
    if (!path.startsWith(root, HostSystem::instance().fileNameCase()))
        return false;
    return path.size() == root.size() || root.endsWith(QDir::separator()) || path.at(root.size()) == QDir::separator();
}

} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    addAccessibleFactory(accessibleDriveList);
    fill(HostSystem::instance().currentFolder());
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::drive() const { return currentText(); }

QAbstractItemView& DriveList::dropDownList() const
{
    // Qt makes the list when it is first asked for, which costs a start that never opens it.
    QAbstractItemView& list = *view();
    if (list.accessibleName().isEmpty())
        list.setAccessibleName(QStringLiteral("Drives"));
    return list;
}

void DriveList::showPopup()
{
    fill(drive());
    dropDownList();
    QComboBox::showPopup();
}

void DriveList::showDriveOf(const QString& path)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(indexOfDriveHolding(path));
}

// The drive shown stays listed even when it has gone since, for the directory list may still be on
// it; then the drive that holds path is shown.
void DriveList::fill(const QString& path)
{
    const QSignalBlocker quiet(this);
    const QString shown = drive();
    clear();
    QStringList roots = HostSystem::instance().driveRoots();
    if (!shown.isEmpty() && !roots.contains(shown))
        roots.append(shown);
    roots.sort();
    addItems(roots);
    setCurrentIndex(indexOfDriveHolding(path));
}

int DriveList::indexOfDriveHolding(const QString& path) const
{
    int best = -1;
    for (int index = 0; index < count(); ++index)
        if (holds(itemText(index), path) && (best < 0 || itemText(index).size() > itemText(best).size()))
            best = index;
    return best;
}

} // namespace qevx
