#include "art.h"

#include <QDir>
#include <QSaveFile>

namespace art {

QString writeArt(const QString& dir)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"program.ico", programIcon()}, {"help.ico", helpIcon()}, {"logo.bmp", logoBitmap()},
                 {"folder-open.bmp", openFolderBitmap()}, {"folder-closed.bmp", closedFolderBitmap()}};
    for (const auto& file : files) {
        QSaveFile out(QDir(dir).filePath(file.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit())
            return QStringLiteral("Could not write %1: %2").arg(out.fileName(), out.errorString());
    }
    return {};
}

} // namespace art
