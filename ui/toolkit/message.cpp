#include "message.h"

#include <QMessageBox>
#include <QString>

namespace qevx {

namespace {

QString messageName() { return QStringLiteral("Message"); }

QMessageBox* messageOf(const QWidget& window)
{
    return window.findChild<QMessageBox*>(messageName(), Qt::FindDirectChildrenOnly);
}

void showMessage(QWidget& window, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox* message = messageOf(window);
    if (!message) {
        message = new QMessageBox(icon, window.windowTitle(), QString(), QMessageBox::Ok, &window);
        message->setObjectName(messageName());
        message->setWindowModality(Qt::NonModal);
        // Paths are shown as they stand, never read as markup.
        message->setTextFormat(Qt::PlainText);
    }
    message->setIcon(icon);
    message->setText(text);
    if (!message->isVisible()) {
        message->adjustSize();
        message->move(window.frameGeometry().bottomLeft() + QPoint(0, 1));
    }
    message->show();
    message->raise();
    message->activateWindow();
}

} // namespace

void showWarning(QWidget& window, const QString& text) { showMessage(window, QMessageBox::Warning, text); }

void showNote(QWidget& window, const QString& text) { showMessage(window, QMessageBox::Information, text); }

void hideWarning(QWidget& window)
{
    if (QMessageBox* message = messageOf(window); message && message->icon() == QMessageBox::Warning)
        message->hide();
}

} // namespace qevx
