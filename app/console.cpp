#include "console.h"

#include "file_names.h"
#include "paths.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <shellapi.h>

#include <QDir>

#include "build_info.h"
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

namespace {

#ifdef Q_OS_WIN
QString systemMessage(DWORD error)
{
    return QString::fromStdString(std::error_code(static_cast<int>(error), std::system_category()).message());
}
#endif

} // namespace

void attachToParentConsole()
{
#ifdef Q_OS_WIN
    // The standard handles that are not a file or a pipe: none, as under "start /wait", or a
    // console's.
    constexpr DWORD streams[] = {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    bool toConsole[std::size(streams)] = {};
    for (std::size_t i = 0; i < std::size(streams); ++i) {
        const HANDLE handle = ::GetStdHandle(streams[i]);
        DWORD mode = 0;
        toConsole[i] = handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode);
    }
    // A console that holds no other program was made for this one, by "start" or by Explorer, and
    // closes with it: the lines go to the console of the program that started it instead.
    DWORD processes[2] = {};
    if (::GetConsoleProcessList(processes, static_cast<DWORD>(std::size(processes))) > 1)
        return;
    ::FreeConsole();
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Through the system's handle: the C runtime cannot reopen its streams on it under Wine.
    for (std::size_t i = 0; i < std::size(streams); ++i) {
        if (toConsole[i])
            ::SetStdHandle(streams[i], ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                     nullptr));
    }
#endif
}

#ifdef Q_OS_WIN
int runWindowProgram()
{
    // The command line after the program's own name, which ends at its closing quote where it
    // starts with one, and otherwise at the first space or tab.
    const std::wstring_view typed = ::GetCommandLineW();
    const std::size_t nameEnd = typed.starts_with(L'"') ? typed.find(L'"', 1) : typed.find_first_of(L" \t");
    const std::wstring_view arguments =
        nameEnd == std::wstring_view::npos ? std::wstring_view() : typed.substr(nameEnd + (typed[0] == L'"' ? 1 : 0));
    const std::wstring program = (programFolder() + QStringLiteral("\\" QEVX_PROGRAM_NAME ".exe")).toStdWString();
    std::wstring line = L'"' + program + L'"';
    line += arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        printLine(stderr, QStringLiteral("%1: could not start %2: %3.")
                              .arg(QString::fromUtf8(build::programName), QString::fromStdWString(program),
                                   systemMessage(::GetLastError())));
        return 1;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
#endif

QString printLine(std::FILE* stream, const QString& line)
{
    const QString shown = shownPath(line);
#ifdef Q_OS_WIN
    // A console shows UTF-16 whatever its code page; a file or a pipe takes UTF-8 below. The
    // system's handle, which attachToParentConsole may have set after the C runtime started.
    const HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        const std::wstring text = (shown + QLatin1Char('\n')).toStdWString();
        DWORD written = 0;
        if (!::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
            return systemMessage(::GetLastError());
        return {};
    }
#endif
    if (std::fprintf(stream, "%s\n", shown.toUtf8().constData()) < 0 || std::fflush(stream) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

} // namespace qevx
