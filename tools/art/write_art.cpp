#include "art.h"

#include "raster.h"

#include <QDir>
#include <QSaveFile>

namespace art {

std::vector<ArtFile> artFiles()
{
    std::vector<ArtFile> files = {{"program.ico", programIcon()}, {"help.ico", helpIcon()}};
    // The program icon at the sizes of a desktop's icon theme, as PNG.
    for (int size : {16, 32, 48, 64, 128, 256})
        files.push_back({QStringLiteral("program-%1.png").arg(size), pngFile(programIconImage(size))});
    // Both icons at the sizes the windows take (the larger ones on screens scaled beyond 100 %) and
    // the folder pictures, as bare pixels: the start reads them without an image reader.
    for (int size : {16, 32, 48, 64}) {
        files.push_back({QStringLiteral("program-%1.rgba").arg(size), rawFile(programIconImage(size))});
        files.push_back({QStringLiteral("help-%1.rgba").arg(size), rawFile(helpIconImage(size))});
    }
    for (int size : {16, 32}) {
        files.push_back({QStringLiteral("folder-open-%1.rgba").arg(size), rawFile(openFolderImage(size))});
        files.push_back({QStringLiteral("folder-closed-%1.rgba").arg(size), rawFile(closedFolderImage(size))});
    }
    return files;
}

std::vector<ArtFile> logoFiles()
{
    return {{QStringLiteral("logo.bmp"), logoBitmap()}, {QStringLiteral("logo@2x.png"), pngFile(logoImage(2))}};
}

QString writeArt(const QString& dir, const std::vector<ArtFile>& files)
{
    for (const ArtFile& file : files) {
        QSaveFile out(QDir(dir).filePath(file.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit())
            return QStringLiteral("Could not write %1: %2").arg(out.fileName(), out.errorString());
    }
    return {};
}

} // namespace art
