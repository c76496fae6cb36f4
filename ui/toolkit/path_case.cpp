#include "path_case.h"

#include "toolkit_platform.h"

namespace qevx {

QString capitals(const QString& text)
{
    // Letter by letter, as Windows and the C library convert: QString::toUpper would make "ß" "SS",
    // and a path so lengthened names no folder, not even where file names ignore letter case.
    QString upper;
    upper.reserve(text.size());
    for (const char32_t letter : text.toUcs4()) {
        const char32_t capital = QChar::toUpper(letter);
        upper += QString::fromUcs4(&capital, 1);
    }
    return upper;
}

QString pathForLists(const QString& path)
{
    return ToolkitPlatform::instance().fileNameCase() == Qt::CaseInsensitive ? capitals(path) : path;
}

} // namespace qevx
