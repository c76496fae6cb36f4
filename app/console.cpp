#include "console.h"

#include "file_names.h"
#include "paths.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <QDir>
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
        arguments.append(textOfPath(argv[i]));
#endif
    return arguments;
}

QString programFolder()
{
#ifdef Q_OS_WIN
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that does not fit comes back cut to the buffer's size.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    const QString file = QString::fromStdWString(name);
#else
    std::error_code error;
    const QString file = textOfPath(std::filesystem::read_symlink("/proc/self/exe", error).native());
#endif
    return file.left(file.lastIndexOf(QLatin1String(QEVX_SEPARATOR)));
}

QString homeFolder()
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QDir::homePath());
#else
    const QByteArray home = qgetenv("HOME");
    return textOfPath(std::string_view(home.constData(), static_cast<std::size_t>(home.size())));
#endif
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

QString printLine(std::FILE* stream, const QString& line)
{
    const QString shown = shownPath(line);
#ifdef Q_OS_WIN
    // A console shows UTF-16 whatever its code page; a file or a pipe takes UTF-8 below.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        const std::wstring text = (shown + QLatin1Char('\n')).toStdWString();
        DWORD written = 0;
        if (!::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
            return QString::fromStdString(std::error_code(static_cast<int>(::GetLastError()), std::system_category()).message());
        return {};
    }
#endif
    if (std::fprintf(stream, "%s\n", shown.toUtf8().constData()) < 0 || std::fflush(stream) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

} // namespace qevx
