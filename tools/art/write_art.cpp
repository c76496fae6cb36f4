#include "art.h"

#include "raster.h"

#include <QDir>
#include <QSaveFile>

namespace art {

std::vector<ArtFile> artFiles()
{
    std::vector<ArtFile> files = {{"program.ico", programIcon()}, {"help.ico", helpIcon()}, {"logo.bmp", logoBitmap()}};
    // The program icon at the sizes of a desktop's icon theme, and both icons at the sizes the
    // windows take (the larger ones on screens scaled beyond 100 %); as PNG, which Qt reads
    // without an image plug-in.
    for (int size : {16, 32, 48, 64, 128, 256})
        files.push_back({QStringLiteral("program-%1.png").arg(size), pngFile(programIconImage(size))});
    for (int size : {16, 32, 48, 64})
        files.push_back({QStringLiteral("help-%1.png").arg(size), pngFile(helpIconImage(size))});
    files.push_back({QStringLiteral("logo@2x.png"), pngFile(logoImage(2))});
    return files;
}

QString writeArt(const QString& dir)
{
    for (const ArtFile& file : artFiles()) {
        QSaveFile out(QDir(dir).filePath(file.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit())
            return QStringLiteral("Could not write %1: %2").arg(out.fileName(), out.errorString());
    }
    return {};
}

} // namespace art
