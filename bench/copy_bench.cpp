// Time to install a 256 MiB pak with DesktopServices::installPak against `cp` of the same file
// followed by `sync` of the copy, both ending with the data on disk. POSIX only: it runs cp and
// sync through the shell.
//   copy_bench [DIR] [runs]     (DIR defaults to the system's temporary folder)

#include "desktop_services.h"
#include "pak_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace qevx;

constexpr qint64 memberBytes = 256LL << 20;

// Header, one 256 MiB member of varied bytes, then its directory entry.
bool writeLargePak(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string header = "PACK";
    appendInt32(header, static_cast<std::int32_t>(pakHeaderSize + memberBytes));
    appendInt32(header, static_cast<std::int32_t>(pakEntrySize));
    std::string entry = "maps/large.bsp";
    entry.resize(sizeof PakFileEntry::name, '\0');
    appendInt32(entry, static_cast<std::int32_t>(pakHeaderSize));
    appendInt32(entry, static_cast<std::int32_t>(memberBytes));
    file.write(header.data(), static_cast<qint64>(header.size()));
    std::vector<char> chunk(1 << 20);
    for (qint64 written = 0; written < memberBytes; written += static_cast<qint64>(chunk.size())) {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>((static_cast<std::size_t>(written) + i * 7919) & 0xff);
        file.write(chunk.data(), static_cast<qint64>(chunk.size()));
    }
    file.write(entry.data(), static_cast<qint64>(entry.size()));
    return file.flush() && file.error() == QFileDevice::NoError;
}

template <typename Action> double seconds(Action action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string quoted(const QString& path) { return "'" + path.toStdString() + "'"; }

// A shell command run to its end; a run whose command fails measures nothing.
bool ran(const std::string& command)
{
    if (std::system(command.c_str()) == 0)
        return true;
    std::fprintf(stderr, "copy_bench: %s failed\n", command.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir temp(base + "/qevx-copy-bench-XXXXXX");
    if (!temp.isValid()) {
        std::fprintf(stderr, "copy_bench: cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    const QString source = temp.filePath("rmqev.pak");
    const QString pak2 = temp.filePath("pak2.pak");
    const QString cpTarget = temp.filePath("cp.pak");
    if (!writeLargePak(source)) {
        std::fprintf(stderr, "copy_bench: cannot write %s\n", qPrintable(source));
        return 1;
    }
    if (!ran("sync"))
        return 1;

    DesktopServices services;
    std::vector<double> installs;
    std::vector<double> copies;
    const std::string cpCommand = "cp " + quoted(source) + " " + quoted(cpTarget) + " && sync " + quoted(cpTarget);
    for (int run = 0; run < runs; ++run) {
        QFile::remove(pak2);
        QFile::remove(cpTarget);
        if (!ran("sync"))
            return 1;
        bool copied = false;
        installs.push_back(
            seconds([&] { copied = services.installPak(source.toStdString(), pak2.toStdString()).installed; }));
        if (!copied) {
            std::fprintf(stderr, "copy_bench: installPak failed\n");
            return 1;
        }
        if (!ran("sync"))
            return 1;
        bool copiedByCp = false;
        copies.push_back(seconds([&] { copiedByCp = ran(cpCommand); }));
        if (!copiedByCp)
            return 1;
        std::printf("run %d: installPak %.3f s   cp + sync %.3f s\n", run + 1, installs.back(), copies.back());
    }
    const double install = median(installs);
    const double copy = median(copies);
    std::printf("median: installPak %.3f s   cp + sync %.3f s   ratio %.2f\n", install, copy, install / copy);
    return 0;
}
