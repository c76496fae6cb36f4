#include "status_bar.h"

#include "toolkit.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

#include <QtGui/qtguiglobal.h>

#include <cmath>
#include <optional>

// The X server is asked only where the xcb library was found and Qt itself was built for X11.
#ifdef _WIN32
#include <windows.h>
#elif defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace qevx {

namespace {

// Whether Caps Lock is on, where the platform can tell; Qt itself does not say.
std::optional<bool> capsLockIsOn()
{
#ifdef _WIN32
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
#elif defined(QEVX_X11_CAPS_LOCK) && QT_CONFIG(xcb)
    // On X11 the Lock modifier is Caps Lock; the pointer query reports the modifiers' state.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Other platforms, offscreen among them, may answer the query with no connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!reply)
        return std::nullopt;
    const bool on = (reply->mask & XCB_MOD_MASK_LOCK) != 0;
    std::free(reply);
    return on;
#else
    return std::nullopt;
#endif
}

int hundredthsOfMillimetreToPixels(int hundredths)
{
    return int(std::lround(hundredths * screenDotsPerInch() / 2540.0));
}

// As wide as it was laid out while there is room, never narrower than its minimum.
class Panel : public QLabel {
public:
    Panel(const StatusPanel& layout, QWidget* parent)
        : QLabel(QString::fromUtf8(layout.text), parent)
        , style(layout.style)
        , width(hundredthsOfMillimetreToPixels(layout.width))
    {
        setObjectName(QString::fromUtf8(layout.key));
        setTextFormat(Qt::PlainText);
        setMinimumWidth(hundredthsOfMillimetreToPixels(layout.minimumWidth));
    }

    QSize sizeHint() const override { return {width, QLabel::sizeHint().height()}; }

    const PanelStyle style;

private:
    const int width;
};

} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    // No window of the program can be resized.
    setSizeGripEnabled(false);
    ticks.setInterval(500);
    connect(&ticks, &QTimer::timeout, this, &StatusBar::showLiveValues);
}

void StatusBar::setContents(const StatusBarContents& contents)
{
    QFont font(QString::fromUtf8(contents.fontFamily));
    font.setPointSizeF(contents.fontPoints);
    font.setWeight(QFont::Normal);
    // Where MS Sans Serif is missing, the platform's sans-serif stands in.
    font.setStyleHint(QFont::SansSerif);
    // Windows' own MS Sans Serif is a bitmap font in six sizes, blocky on a scaled screen and not
    // drawn by DirectWrite at all; its outline cut, Microsoft Sans Serif, stands in there.
    font.setStyleStrategy(QFont::ForceOutline);
    setFont(font);
    // Shown where the user points at the bar, and read out by screen readers.
    const QString text = QString::fromUtf8(contents.simpleText);
    setToolTip(text);
    setAccessibleDescription(text);
    for (const StatusPanel& panel : contents.panels)
        addWidget(new Panel(panel, this));
    showLiveValues();
    ticks.start();
}

void StatusBar::showLiveValues()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    for (Panel* panel : findChildren<Panel*>(Qt::FindDirectChildrenOnly)) {
        switch (panel->style) {
        case PanelStyle::Text:
            break;
        case PanelStyle::Time:
            panel->setText(locale.toString(now.time(), QLocale::ShortFormat));
            break;
        case PanelStyle::Date:
            panel->setText(locale.toString(now.date(), QLocale::ShortFormat));
            break;
        case PanelStyle::CapsLock:
            // Dimmed while Caps Lock is off, and where the platform cannot tell.
            panel->setText(QStringLiteral("CAPS"));
            panel->setEnabled(capsLockIsOn().value_or(false));
            break;
        }
    }
}

} // namespace qevx
