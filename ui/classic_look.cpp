#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace qevx {

void applyClassicLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

} // namespace qevx
