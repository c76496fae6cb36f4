#include "toolkit_platform.h"

#include <QCoreApplication>
#include <QPointer>

namespace qevx {

ToolkitPlatform& ToolkitPlatform::instance()
{
    // Belongs to the application, so a test that makes a new one also gets a fresh platform on it.
    static QPointer<ToolkitPlatform> platform;
    if (!platform)
        platform = makeToolkitPlatform(QCoreApplication::instance());
    return *platform;
}

void ToolkitPlatform::capsLockReported(bool on)
{
    if (capsLockState == on)
        return;
    capsLockState = on;
    emit capsLockChanged();
}

} // namespace qevx
