#pragma once

#include <QStringList>

namespace qevx {

// The look the layouts were drawn for, in two steps around making the QApplication.

// Qt's "Windows" style, with frame captions on the top border. Call it before the QApplication
// is made, so that -style and QT_STYLE_OVERRIDE still choose another style.
void applyClassicStyle();

// An 8-point MS Sans Serif, or the nearest stand-in, for every control. Call it once the
// QApplication is made: making it gives some kinds of control the platform's own fonts (on
// Windows the lists take the icon title font), which this takes back.
void applyClassicFont();

// Those of families that are installed, in order; all of them where none is. Asked for a missing
// family first, Qt ranks every installed font against it before it tries the next one, and ends
// with the same face.
QStringList installedFamilies(const QStringList& families);

} // namespace qevx
