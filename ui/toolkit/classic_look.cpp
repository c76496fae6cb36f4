#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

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

// A family that two foundries supply is listed once for each, with the foundry in brackets.
bool isInstalled(const QStringList& known, const QString& family)
{
    return std::any_of(known.begin(), known.end(), [&family](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0
               || name.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive);
    });
}

} // namespace

void applyClassicStyle()
{
    classicStyle = QStyleFactory::create(QStringLiteral("Windows"));
    QApplication::setStyle(classicStyle);
    qAddPostRoutine(deleteReplacedStyle);
}

void applyClassicFont()
{
    // Microsoft Sans Serif is the outline cut of MS Sans Serif with its widths; Windows has had
    // it since 2000. Elsewhere an Arial-metric face stands in.
    const QStringList sansSerif = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arial")};
    // The status bar was laid out in MS Sans Serif; where that is missing it gets the same
    // stand-in as the rest, not the system's fallback face besides.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
    QFont font;
    font.setFamilies(installedFamilies(sansSerif));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    // A stand-in is a little wider than the face the layouts were drawn for: 4% less width keeps
    // the longest captions inside their controls.
    if (!isInstalled(QFontDatabase::families(), sansSerif.first()))
        font.setStretch(96);
    // Without a class name this also drops the fonts the platform gave single kinds of control.
    QApplication::setFont(font);
}

QStringList installedFamilies(const QStringList& families)
{
    const QStringList known = QFontDatabase::families();
    QStringList installed;
    for (const QString& family : families)
        if (isInstalled(known, family))
            installed.append(family);
    return installed.isEmpty() ? families : installed;
}

} // namespace qevx
