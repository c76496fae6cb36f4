#include "running_mark.h"

#include "build_info.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qevx {

void markRunning()
{
#ifdef Q_OS_WIN
    // Never closed: Windows closes it when the process ends, however it ends. Where it exists
    // already (a second copy, or one in another user's session), that copy's mark stands for both.
    ::CreateMutexA(nullptr, FALSE, build::runningMutex);
#endif
}

} // namespace qevx
