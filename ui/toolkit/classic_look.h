#pragma once

namespace qevx {

// The look the layouts were drawn for: Qt's "Windows" style, with frame captions on the top
// border, and an 8-point sans-serif font. Call it before the QApplication is made, so that
// -style and QT_STYLE_OVERRIDE still choose another style.
void applyClassicLook();

} // namespace qevx
