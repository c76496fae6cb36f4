#include "path_case.h"

#include "toolkit.h"
#include "toolkit_platform.h"

namespace qevx {

QString pathForLists(const QString& path)
{
    return ToolkitPlatform::instance().fileNameCase() == Qt::CaseInsensitive ? capitals(path) : path;
}

} // namespace qevx
