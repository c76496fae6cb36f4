#include "toolkit.h"

#include "dir_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "label.h"
#include "picture_box.h"
#include "progress_bar.h"
#include "status_bar.h"
#include "text_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScreen>
#include <QScrollBar>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

namespace qevx {

qreal screenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int twipsToPixels(int twips, qreal dotsPerInch)
{
    return int(std::lround(twips * dotsPerInch / 1440.0));
}

QRect twipsToPixels(const Twips& rect, qreal dotsPerInch)
{
    return {twipsToPixels(rect.left, dotsPerInch), twipsToPixels(rect.top, dotsPerInch),
            twipsToPixels(rect.width, dotsPerInch), twipsToPixels(rect.height, dotsPerInch)};
}

namespace {

Label* makeLabel(const QString& caption, bool bordered, QWidget* parent, bool announced = false)
{
    auto* label = new Label(parent, announced);
    if (bordered) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMargin(1);
    }
    label->setText(caption);
    return label;
}

QWidget* makeControl(const ControlLayout& layout, QWidget* parent)
{
    const QString caption = QString::fromUtf8(layout.caption ? layout.caption : "");
    switch (layout.kind) {
    case Kind::Button:
        return new QPushButton(caption, parent);
    case Kind::OptionButton:
        // Option buttons with the same parent exclude each other, so each frame is one group.
        return new QRadioButton(caption, parent);
    case Kind::Label:
        return makeLabel(caption, false, parent);
    case Kind::BorderedLabel:
        return makeLabel(caption, true, parent);
    case Kind::AnnouncedLabel:
        return makeLabel(caption, false, parent, true);
    case Kind::Frame:
        return new QGroupBox(caption, parent);
    case Kind::DriveList:
        return new DriveList(parent);
    case Kind::DirList:
        return new DirList(parent);
    case Kind::FileList:
        return new FileList(parent);
    case Kind::PictureBox:
        return new PictureBox(parent);
    case Kind::TextBox:
        return new TextBox(parent);
    case Kind::StatusBar:
        return new StatusBar(parent);
    case Kind::ProgressBar:
        return new ProgressBar(parent);
    }
    qFatal("control %s has no kind", layout.name);
}

QRect placeOf(const ControlLayout& layout, QSize clientSize)
{
    const QRect rect = twipsToPixels(layout.rect);
    if (layout.kind == Kind::StatusBar)
        return {0, clientSize.height() - rect.height(), clientSize.width(), rect.height()};
    return rect;
}

// The pictures the start shows are read here, not by Qt's image reader: its first use looks through
// every image plug-in installed, a millisecond before the window can be shown.

// Red, green, blue and straight alpha, one byte each, rows top first: a square picture.
QImage barePixels(const uchar* bytes, qint64 size)
{
    const auto side = qint64(std::lround(std::sqrt(double(size) / 4)));
    if (size == 0 || side * side * 4 != size)
        return {};
    // The program's own bytes, there as long as it runs.
    return QImage(bytes, int(side), int(side), int(side * 4), QImage::Format_RGBA8888);
}

// A bitmap file as the logo is stored: 24 bits a pixel, uncompressed, bottom row first, each row
// filled out to whole 32-bit words.
QImage uncompressedBitmap(const uchar* bytes, qint64 size)
{
    constexpr qint64 headerBytes = 14 + 40;
    if (size < headerBytes || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const qint64 pixels = qFromLittleEndian<quint32>(bytes + 10);
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint64 height = qFromLittleEndian<qint32>(bytes + 22);
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
    if (qFromLittleEndian<quint32>(bytes + 14) < 40 || width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff
        || qFromLittleEndian<quint16>(bytes + 26) != 1 || qFromLittleEndian<quint16>(bytes + 28) != 24
        || qFromLittleEndian<quint32>(bytes + 30) != 0 || pixels < headerBytes || pixels + rowBytes * height > size)
        return {};
    return QImage(bytes + pixels, int(width), int(height), int(rowBytes), QImage::Format_BGR888).mirrored();
}

} // namespace

void buildWindow(QWidget& window, const WindowLayout& layout, std::span<const ControlLayout> controls)
{
    window.setObjectName(QString::fromLatin1(layout.name));
    window.setWindowTitle(QString::fromUtf8(layout.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout.minimiseButton)
        flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.setWindowIcon(builtInIcon(layout.icon));
    const QRect client = twipsToPixels(layout.client);
    window.setFixedSize(client.size());
    window.setGeometry(client);

    // Qt's focus chain follows the order in which widgets are made, so the controls are made in
    // tab order; frames come first, since their option buttons and buttons are made inside them.
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& control : controls)
        order.push_back(&control);
    std::set<std::string_view> frames;
    for (const ControlLayout& control : controls)
        if (control.parent)
            frames.insert(control.parent);
    std::stable_sort(order.begin(), order.end(), [&](const ControlLayout* a, const ControlLayout* b) {
        const bool aIsFrame = frames.contains(a->name);
        const bool bIsFrame = frames.contains(b->name);
        if (aIsFrame != bIsFrame)
            return aIsFrame;
        return a->tabIndex < b->tabIndex;
    });

    for (const ControlLayout* layoutOfControl : order) {
        QWidget* parent = layoutOfControl->parent ? &findControl<QWidget>(window, layoutOfControl->parent) : &window;
        QWidget* control = makeControl(*layoutOfControl, parent);
        control->setObjectName(QString::fromLatin1(layoutOfControl->name));
        control->setGeometry(placeOf(*layoutOfControl, client.size()));
        if (layoutOfControl->accessibleName) {
            const QString name = QString::fromUtf8(layoutOfControl->accessibleName);
            control->setAccessibleName(name);
            // A list's scroll bars tell a screen reader when they move or come and go.
            for (QScrollBar* bar : control->findChildren<QScrollBar*>())
                bar->setAccessibleName(name + (bar->orientation() == Qt::Vertical ? QStringLiteral(", vertical")
                                                                                   : QStringLiteral(", horizontal")));
        }
        if (!layoutOfControl->visible)
            control->hide();
    }
}

QImage builtInPicture(const QString& path)
{
    const QResource resource(path);
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        if (path.endsWith(QLatin1String(".rgba")))
            return barePixels(resource.data(), resource.size());
        if (path.endsWith(QLatin1String(".bmp")))
            return uncompressedBitmap(resource.data(), resource.size());
    }
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon builtInIcon(std::span<const char* const> files)
{
    QIcon icon;
    for (const char* file : files)
        icon.addPixmap(QPixmap::fromImage(builtInPicture(QString::fromLatin1(file))));
    return icon;
}

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString capitals(const QString& text)
{
    return text.toUpper();
}

} // namespace qevx
