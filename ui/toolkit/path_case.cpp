#include "path_case.h"

#include "toolkit.h"

namespace qevx {

QString pathForLists(const QString& path)
{
    return fileNameCase == Qt::CaseInsensitive ? capitals(path) : path;
}

} // namespace qevx
