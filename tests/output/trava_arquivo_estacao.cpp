// Another station in the middle of a write: holds the lock file named by its argument as the
// program takes it, says "pronto" and keeps it until its input ends.
#include <QCoreApplication>
#include <QLockFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    QLockFile trava(QString::fromLocal8Bit(argv[1]));
    if (!trava.tryLock(0)) {
        std::printf("recusada %d\n", int(trava.error()));
        return 1;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {}
    return 0;
}
