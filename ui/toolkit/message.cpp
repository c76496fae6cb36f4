#include "message.h"

#include <QMessageBox>
#include <QString>

namespace qevx {

namespace {

QString warningName() { return QStringLiteral("Warning"); }

QMessageBox* warningOf(const QWidget& window)
{
    return window.findChild<QMessageBox*>(warningName(), Qt::FindDirectChildrenOnly);
}

} // namespace

void showWarning(QWidget& window, const QString& text)
{
    QMessageBox* warning = warningOf(window);
    if (!warning) {
        warning = new QMessageBox(QMessageBox::Warning, window.windowTitle(), QString(), QMessageBox::Ok, &window);
        warning->setObjectName(warningName());
        warning->setWindowModality(Qt::NonModal);
        // Paths are shown as they stand, never read as markup.
        warning->setTextFormat(Qt::PlainText);
    }
    warning->setText(text);
    if (!warning->isVisible()) {
        warning->adjustSize();
        warning->move(window.frameGeometry().bottomLeft() + QPoint(0, 1));
    }
    warning->show();
    warning->raise();
    warning->activateWindow();
}

void hideWarning(QWidget& window)
{
    if (QMessageBox* warning = warningOf(window))
        warning->hide();
}

} // namespace qevx
