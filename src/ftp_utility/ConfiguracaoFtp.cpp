/*
 * Builds the utility's settings from the program folder's ZOV.INI, the user's home and the
 * platform's configuration folder. Fields not set here, autoridades and nomeBanco, keep the
 * defaults of their declaration.
 */
#include "ftp_utility/ConfiguracaoFtp.h"

#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"

#include <QDir>
#include <QStandardPaths>

namespace zov::ftp {

ConfiguracaoFtp ConfiguracaoFtp::DoPrograma(const QString& pastaPrograma, QStringList* faltando) {
    const QString ini = QDir(pastaPrograma).filePath(QStringLiteral("ZOV.INI"));
    const auto le = [&](const char* chave) {
        const QString valor = core::LeIni(QStringLiteral("Chaves"), QString::fromLatin1(chave), ini);
        // A key that is present but empty counts as lacking too; reading goes on, so one call
        // gathers them all.
        if (valor.isEmpty() && faltando) faltando->append(QString::fromLatin1(chave));
        return valor;
    };
    ConfiguracaoFtp c;
    c.servidor = le("FtpServidor");
    c.usuario = le("FtpUsuario");
    c.senha = le("FtpSenha");
    c.servidorWeb = le("FtpServidorWeb");
    c.conexaoBanco = core::ConexaoComSenha(le("SenhaBancos"));
    c.esquema = QDir(pastaPrograma).filePath(QStringLiteral("VEICULO.DEF"));
    // filePath adds no final slash, which pastaLocal promises.
    c.pastaLocal = QDir::home().filePath(QStringLiteral("INSTALADOR")) + QLatin1Char('/');
    c.arquivoPreferencias = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Dorvex FTP Client/Dorvex FTP Client.conf");
    return c;
}

} // namespace zov::ftp
