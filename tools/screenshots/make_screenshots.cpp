// Walks through one install as a user does, from the folder that holds the paks into INSTALLDIR,
// and saves each window's client area as it looks at its step: there is no window manager on the
// offscreen platform to draw the frames.
#include "classic_look.h"
#include "dir_list.h"
#include "event_pump.h"
#include "finish_page.h"
#include "help_window.h"
#include "main_window.h"
#include "path_page.h"
#include "summary_page.h"
#include "troubleshooting_window.h"
#include "window_set.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>

#include <cstdio>

namespace {

using namespace qevx;

// As a mouse click does: the control takes the focus, and its handler runs.
void click(Window& window, const char* control)
{
    auto& button = window.control<QAbstractButton>(control);
    button.setFocus(Qt::MouseFocusReason);
    button.click();
}

// The window as it is on the screen now.
bool save(Window& window, const QString& file)
{
    // Laid out and painted before it is drawn into the picture.
    pumpEvents();
    if (window.grab().save(file))
        return true;
    std::fprintf(stderr, "make-screenshots: cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-screenshots OUTDIR INSTALLDIR (run from the folder that holds the paks)\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    applyClassicStyle();
    QApplication app(argc, argv);
    applyClassicFont();
    QApplication::setQuitOnLastWindowClosed(false);
    // Pictures in a stand-in font would show captions that the program never shows.
    const QString family = QFontInfo(QApplication::font()).family();
    if (!QApplication::font().families().contains(family)) {
        std::fprintf(stderr, "make-screenshots: none of the program's fonts (%s) is installed, only %s\n",
                     qPrintable(QApplication::font().families().join(QStringLiteral(", "))), qPrintable(family));
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString installDirectory = QDir::toNativeSeparators(QString::fromLocal8Bit(argv[2]));

    // Nothing here ends the program but the end of main.
    WindowSet windows([] {});
    windows.start();
    MainWindow& main = windows.mainWindow();
    for (const char* option : {"blueButton", "upperButton", "qevButton"})
        click(main, option);
    auto& folders = main.control<DirList>("folderList");
    if (!folders.setPath(installDirectory)) {
        std::fprintf(stderr, "make-screenshots: cannot open %s\n", qPrintable(installDirectory));
        return 1;
    }
    folders.setFocus(Qt::MouseFocusReason);

    bool saved = save(main, out.filePath(QStringLiteral("main-window.png")));
    click(main, "nextButton");
    saved &= save(windows.summaryPage(), out.filePath(QStringLiteral("summary-page.png")));
    click(windows.summaryPage(), "nextButton");
    saved &= save(windows.pathPage(), out.filePath(QStringLiteral("path-page.png")));
    click(windows.pathPage(), "nextButton");
    // Finish runs the whole install, its two-second pause included, before it returns.
    click(windows.finishPage(), "finishButton");
    if (!windows.finishPage().control<QLabel>("resultLine").isVisible()) {
        std::fprintf(stderr, "make-screenshots: the install did not complete; is the current folder the paks'?\n");
        return 1;
    }
    saved &= save(windows.finishPage(), out.filePath(QStringLiteral("finish-page.png")));
    windows.show(windows.helpWindow());
    saved &= save(windows.helpWindow(), out.filePath(QStringLiteral("help.png")));
    click(windows.helpWindow(), "troubleshootingButton");
    saved &= save(windows.troubleshootingWindow(), out.filePath(QStringLiteral("troubleshooting.png")));
    return saved ? 0 : 1;
}
