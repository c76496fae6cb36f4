#include "event_pump.h"

#include <QCoreApplication>

namespace qevx {

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace qevx
