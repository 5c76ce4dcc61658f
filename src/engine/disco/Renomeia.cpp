/*
 * Asks the test seam first, whose nonzero errno ends the call before the disk is touched, then
 * renames using the system's file-name encoding.
 */
#include "engine/disco/Renomeia.h"

#include "engine/disco/Costuras.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace zov::engine {

int Renomeia(const QString& de, const QString& para) {
    if (costuras::FalhaAoRenomear)
        if (const int erro = costuras::FalhaAoRenomear(de, para)) return erro;
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0) return 0;
    return errno;
}

} // namespace zov::engine
