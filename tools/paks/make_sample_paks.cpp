// make-sample-paks DIR: writes stand-ins for the eighteen QEV/X paks into DIR.

#include "sample_paks.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-sample-paks DIR\n";
        return 2;
    }
    if (const std::string failure = qevx::writeSamplePaks(argv[1]); !failure.empty()) {
        std::cerr << "make-sample-paks: " << failure << "\n";
        return 1;
    }
    return 0;
}
