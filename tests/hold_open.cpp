// Holds a file open as a running game holds its paks: for reading, letting others only read it.
// Says "open" once it holds the file and holds it until it is ended. For the setup test under
// Wine, which needs a Windows program to hold files.
#include <windows.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: hold-open FILE\n", stderr);
        return 2;
    }
    const HANDLE file =
        CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-open: cannot open %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);
    Sleep(INFINITE);
}
