/*
 * Holds the state shared by the whole session and builds from it what opening a database needs.
 * CarregaChaves fills file names, passwords and log keys but not the folders in gDirBancos; both
 * must be in place before CaminhoBanco is used. The handles in gBD start null and name their own
 * path when used too early. Espera keeps the engine and the windows running during a wait.
 */
#include "core/sessao/Sessao.h"

#include "core/base/Bancos.h"
#include "core/base/Ini.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTime>

namespace zov::core {

QString gDirAplicacao;
QString gArqIni;
QString gArqIniView;
QString gEstacao;
QString gFirmaNome;
QString gUsuario;
QString gGrupoUsuario;
QString gObsUsuario;
QString gEspacos = QString(3, QChar(0x00A0));
QString gTituloMsg;
QString gNomeAplicacao;
QString gChaveRecursos;
QString gChavePermissoes;
QString gSenhaInicial;
qint16 gBarraFerramentas = -1;
bool gTemImpressora = false;
bool gPermiteReparo = true;
bool gSincronizandoMenus = false;
bool gPrimeiraVez = true;
double gIdentificacao = 0;

const std::array<QString, 14> gFuncoesSQL{
    QStringLiteral("DAY"),   QStringLiteral("MONTH"),  QStringLiteral("YEAR"),  QStringLiteral("FORMAT"),
    QStringLiteral("FORMAT"), QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("AVG"),
    QStringLiteral("MIN"),   QStringLiteral("MAX"),    QStringLiteral("STDEVP"), QStringLiteral("STDEV"),
    QStringLiteral("VARP"),  QStringLiteral("VAR")};

std::array<QString, kNumBancos> gBancos;
std::array<QString, kNumBancos> gSenhaBancos;
std::array<bool, kNumBancos> gLogAtivo{true, true, true};
std::array<QString, kNumBancos> gChaveLog;
std::array<QString, kNumBancos> gDirBancos;
// Each handle is given its own position, because a null pointer could not tell which database it
// stands for when the error is worded.
std::array<BancoDaSessao, kNumBancos> gBD{BancoDaSessao(0), BancoDaSessao(1), BancoDaSessao(2)};

BancoDaSessao::BancoDaSessao(int indice) : indice_(indice) {}

engine::Database& BancoDaSessao::operator*() const {
    if (engine::Database* banco = get()) return *banco;
    throw engine::DbError(engine::Erro::BancoFechado,
                          QStringLiteral("O banco de dados '%1' não está aberto. Feche o sistema e abra-o de novo.")
                              .arg(CaminhoBanco(indice_)));
}

engine::DBEngine& gDBEngine() {
    // Built on the first call, so it does not depend on the order in which globals of different
    // source files are initialised.
    static engine::DBEngine motor;
    return motor;
}

// No separator is added: "/dados/" and "A.MDB" give "/dados/A.MDB", while a folder without its
// final slash would run into the name.
QString CaminhoBanco(int i) { return gDirBancos[i] + gBancos[i]; }

QString ConexaoBanco(int i) {
    return ConexaoComSenha(gSenhaBancos[i]);
}

QString ConexaoComSenha(const QString& senha) {
    if (senha.isEmpty()) return {};
    return QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=") + senha;
}

QStringList CarregaChaves(const QString& arqIniPrograma) {
    QStringList faltando;
    // Notes a missing key and goes on, so one call reports the whole list instead of just the
    // first gap.
    auto le = [&](const char* chave) {
        const QString valor = LeIni(QStringLiteral("Chaves"), QString::fromLatin1(chave), arqIniPrograma);
        if (valor.isEmpty()) faltando << QString::fromLatin1(chave);
        return valor;
    };
    gChaveRecursos = le("Recursos");
    gChavePermissoes = le("Permissoes");
    const QString senha = le("SenhaBancos");
    const QString chaveLog = le("ChaveLog");
    gSenhaInicial = le("SenhaInicial");
    // The tables are filled even when keys are missing, so the caller must look at the returned
    // list before using them.
    for (int i = 0; i < kNumBancos; ++i) {
        gBancos[i] = QString::fromLatin1(kBancos[i]);
        gSenhaBancos[i] = (i == 1) ? QString() : senha; // the list of units carries no password
        gLogAtivo[i] = true;
        gChaveLog[i] = chaveLog;
    }
    return faltando;
}

void Espera(double segundos) {
    QElapsedTimer relogio;
    relogio.start();
    const qint64 limiteMs = qint64(segundos * 1000.0);
    while (relogio.elapsed() < limiteMs) {
        // With a 2 s wait begun at 23:59:59, the clock restarts at 0 after one second; 0 < 2000
        // ends the loop there.
        if (QTime::currentTime().msecsSinceStartOfDay() < limiteMs) break; // just after midnight
        gDBEngine().Idle();
        // Painting and timers go on; keys and clicks wait for the end, so that the user cannot start
        // another operation on the window whose operation is waiting.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace zov::core
