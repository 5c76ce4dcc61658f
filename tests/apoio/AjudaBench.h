#pragma once

// Every benchmark (bench_*) answers --help or -h with what it measures and its options, and then
// ends without running its workload, which takes minutes and fills temporary folders:
//
//     int main(int argc, char** argv) {
//         if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
//         ...

#include <cstdio>
#include <cstring>

namespace zov::teste {

// True (the text printed on the standard output) when the command line asks for help.
inline bool PedeAjuda(int argc, char** argv, const char* ajuda) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(ajuda, stdout);
            return true;
        }
    }
    return false;
}

} // namespace zov::teste
