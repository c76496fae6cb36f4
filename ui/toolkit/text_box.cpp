#include "text_box.h"

#include <QEvent>
#include <QFile>
#include <QFontMetricsF>

namespace qevx {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Keyboard selection brings the caret with it, so the arrow keys move through the text.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setStandardTabStops();
}

void TextBox::setText(const QString& text) { setPlainText(text); }

void TextBox::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setStandardTabStops();
}

void TextBox::setStandardTabStops()
{
    // A classic edit box puts its stops 32 dialog units apart: eight average character widths.
    setTabStopDistance(8 * QFontMetricsF(font()).averageCharWidth());
}

QString builtInText(const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the built-in text %s is missing", resource);
    // Plain 8-bit text, as a classic text box shows it.
    return QString::fromLatin1(file.readAll());
}

} // namespace qevx
