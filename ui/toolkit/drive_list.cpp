#include "drive_list.h"

#include "accessible_controls.h"
#include "toolkit_platform.h"

#include <QAbstractItemView>
#include <QDir>
#include <QSignalBlocker>

namespace qevx {

namespace {

// A drive holds path when path is its top directory or lies below it.
bool holds(const QString& root, const QString& path)
{
    if (!path.startsWith(root, ToolkitPlatform::instance().fileNameCase()))
        return false;
    return path.size() == root.size() || root.endsWith(QDir::separator()) || path.at(root.size()) == QDir::separator();
}

} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    makeToolkitControlsAccessible();
    fill(QDir::toNativeSeparators(QDir::currentPath()));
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
    QStringList roots = ToolkitPlatform::instance().driveRoots();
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
