#include "label.h"

#include "accessible_controls.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace qevx {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 passes on no announcements; screen readers speak a notification as it shows.
class AccessibleAnnouncedLabel : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncedLabel(Label* label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Label*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleAnnouncedLabel(const QString& className, QObject* object)
{
    if (className == QLatin1String(Label::staticMetaObject.className()) && static_cast<Label*>(object)->isAnnounced())
        return new AccessibleAnnouncedLabel(static_cast<Label*>(object));
    return nullptr;
}
#endif

// Has a screen reader speak the label that the program has just shown; wasShown: it was on the
// screen before as well.
void announce(Label& label, [[maybe_unused]] bool wasShown)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&label, label.text());
    QAccessible::updateAccessibility(&event);
#else
    // Qt tells of the notification as it comes up; one that was up already is told of again.
    if (wasShown) {
        QAccessibleEvent event(&label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

} // namespace

Label::Label(QWidget* parent, bool announced)
    : QLabel(parent)
    , announced(announced)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    addAccessibleFactory(accessibleAnnouncedLabel);
#endif
    // A path or a choice is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool Label::isAnnounced() const { return announced; }

void Label::setVisible(bool visible)
{
    const bool wasShown = isVisible();
    QLabel::setVisible(visible);
    if (announced && visible && isVisible())
        announce(*this, wasShown);
}

bool Label::holdsOneLine() const
{
    // A second line counts once its letters fit above the bottom edge, its descenders aside.
    const QFontMetrics metrics = fontMetrics();
    return textRect().height() < metrics.lineSpacing() + metrics.ascent();
}

QString Label::shownText() const
{
    if (!holdsOneLine())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

bool Label::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        // Tooltips take markup; a folder named like a tag is still shown as it is named.
        const QString whole = QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text().toHtmlEscaped());
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
        return true;
    }
    return QLabel::event(event);
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!holdsOneLine()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, textRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          option.palette, isEnabled(), shownText(), foregroundRole());
}

// Where QLabel puts its text: inside the frame and the margin, and, for a framed label without
// an indent of its own, half an "x" further in on the aligned sides.
QRect Label::textRect() const
{
    QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int in = indent();
    if (in < 0 && frameWidth() > 0)
        in = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (in <= 0)
        return inside;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignLeft)
        inside.setLeft(inside.left() + in);
    if (align & Qt::AlignRight)
        inside.setRight(inside.right() - in);
    if (align & Qt::AlignTop)
        inside.setTop(inside.top() + in);
    if (align & Qt::AlignBottom)
        inside.setBottom(inside.bottom() - in);
    return inside;
}

} // namespace qevx
