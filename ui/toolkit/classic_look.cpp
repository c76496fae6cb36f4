#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace qevx {

void applyClassicLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
#ifndef _WIN32
    // The layouts were drawn for MS Sans Serif, which Windows has, a little narrower than the
    // Arial-metric fonts that stand in for it elsewhere: 4% less width keeps the longest captions
    // inside their controls.
    font.setStretch(96);
#endif
    QApplication::setFont(font);
}

} // namespace qevx
