#include "path_case.h"

#include <QList>

namespace qevx {

QString capitals(const QString& text)
{
    // Letter by letter: QString::toUpper would make "ß" "SS", a path that names no folder. And only
    // a capital whose small letter is the letter itself: "ſ" and "ı" would become "S" and "I",
    // which name another folder, or none, even where file names ignore letter case.
    QString upper;
    upper.reserve(text.size());
    for (const char32_t letter : text.toUcs4()) {
        const char32_t capital = QChar::toUpper(letter);
        const char32_t shown = QChar::toLower(capital) == letter ? capital : letter;
        upper += QString::fromUcs4(&shown, 1);
    }
    return upper;
}

} // namespace qevx
