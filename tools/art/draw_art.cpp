// draw-art OUTDIR: redraws the icons and the folder pictures into OUTDIR (the committed ones live in
// assets/). draw-art --logo OUTDIR: draws the logo for the configured version, as the build does.
#include "art.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);
    const bool logo = !arguments.isEmpty() && arguments.first() == u"--logo";
    if (logo)
        arguments.removeFirst();
    if (arguments.size() != 1) {
        err << "Usage: draw-art [--logo] OUTDIR\n";
        return 2;
    }
    const QString error = art::writeArt(arguments.first(), logo ? art::logoFiles() : art::artFiles());
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
