#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace qevx {

namespace {

// Qt deletes the style the application ends with, but leaves one that -style or
// QT_STYLE_OVERRIDE replaced at start-up to whoever made it.
QPointer<QStyle> classicStyle;

void deleteReplacedStyle()
{
    if (classicStyle != QApplication::style())
        delete classicStyle.data();
}

} // namespace

void applyClassicLook()
{
    classicStyle = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(classicStyle);
    qAddPostRoutine(deleteReplacedStyle);
    const QStringList sansSerif = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arial")};
    // The status bar keeps the font it was laid out in by name; where that is missing it gets the
    // same stand-in as the rest, not the system's fallback face besides.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
    QFont font;
    font.setFamilies(sansSerif);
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
