// draw-art OUTDIR: redraws program.ico, help.ico, logo.bmp and the folder pictures into OUTDIR (the committed ones live in assets/).
#include "art.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "Usage: draw-art OUTDIR\n";
        return 2;
    }
    const QString error = art::writeArt(arguments.at(1));
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
