#include "path_case.h"

#include "toolkit_platform.h"

namespace qevx {

QString capitals(const QString& text)
{
    return text.toUpper();
}

QString pathForLists(const QString& path)
{
    return ToolkitPlatform::instance().fileNameCase() == Qt::CaseInsensitive ? capitals(path) : path;
}

} // namespace qevx
