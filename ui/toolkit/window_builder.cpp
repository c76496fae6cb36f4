#include "window_builder.h"

#include "built_in_picture.h"
#include "dir_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "label.h"
#include "picture_box.h"
#include "progress_bar.h"
#include "status_bar.h"
#include "text_box.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace qevx {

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

} // namespace qevx
