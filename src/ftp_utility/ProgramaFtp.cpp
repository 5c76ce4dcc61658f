/*
 * Names the application and installs Qt's translations, passing on whether that installation
 * succeeded.
 */
#include "ftp_utility/ProgramaFtp.h"

#include "core/base/Traducoes.h"

#include <QApplication>

namespace zov::ftp {

bool PreparaPrograma(QApplication& aplicacao) {
    QApplication::setApplicationName(QStringLiteral("FTP"));
    return core::InstalaTraducoesQt(aplicacao);
}

} // namespace zov::ftp
