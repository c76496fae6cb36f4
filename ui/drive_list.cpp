#include "drive_list.h"

#include <QDir>

namespace qevx {

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    for (const QFileInfo& drive : QDir::drives())
        addItem(QDir::toNativeSeparators(drive.absolutePath()));
    setCurrentIndex(findText(QDir::toNativeSeparators(QDir::current().rootPath())));
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::drive() const { return currentText(); }

} // namespace qevx
