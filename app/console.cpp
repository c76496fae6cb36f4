#include "console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#endif

namespace qevx {

QStringList programArguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        ::LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
#endif
    return arguments;
}

void attachToParentConsole()
{
#ifdef Q_OS_WIN
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // A stream the C runtime found no handle for at the start has a negative descriptor.
    if (_fileno(stdout) < 0)
        std::freopen("CONOUT$", "w", stdout);
    if (_fileno(stderr) < 0)
        std::freopen("CONOUT$", "w", stderr);
#endif
}

void printLine(std::FILE* stream, const QString& line)
{
#ifdef Q_OS_WIN
    // A console shows UTF-16 whatever its code page; a file or a pipe takes UTF-8 below.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        const std::wstring text = (line + QLatin1Char('\n')).toStdWString();
        DWORD written = 0;
        ::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
#endif
    std::fprintf(stream, "%s\n", line.toUtf8().constData());
    std::fflush(stream);
}

} // namespace qevx
