/*
 * Gives each test a unit of its own in a temporary folder and a way to run a second station beside
 * it. The databases are built once per run, then copied into each unit's folder, and the program's
 * globals are pointed at those copies. The program's hooks are replaced by ones that record
 * messages, questions and errors for the test to check. Since globals and hooks are shared by the
 * whole process, only one unit can be in use at a time.
 */
#include "UnidadeDeTeste.h"

#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Recursos.h"
#include "core/schema/CriaBanco.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

namespace zov::core::teste {

namespace {

const QString kIni = QStringLiteral("[Chaves]\nRecursos=PYQ\nPermissoes=PYQ\nSenhaBancos=Teste#42\n"
                                    "ChaveLog=LgTst1\nSenhaInicial=PYQ\n");

void EscreveIni(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(kIni.toUtf8());
}

// The three databases built once per run from the delivered schema texts.
const QTemporaryDir& Modelo() {
    // Declared before the flag below, because the build that sets the flag writes into this
    // folder.
    static QTemporaryDir pasta;
    static const bool pronto = [] {
        DefineRelatoCriaBanco([](const FalhaCriaBanco& f) {
            ADD_FAILURE() << f.mensagem.toStdString() << " " << f.descricao.toStdString();
        });
        // The messages' texts come from the program's resource file.
        if (RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
            RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
        EscreveIni(pasta.filePath(QStringLiteral("ZOV.INI")));
        CarregaChaves(pasta.filePath(QStringLiteral("ZOV.INI")));
        bool ok = true;
        for (int i = 0; i < kNumBancos; ++i) {
            const QString def = QStringLiteral(ZOV_SOURCE_DIR "/data/") +
                                TrocaCompactacao::Companheiro(gBancos[i], QStringLiteral("DEF"));
            ok = ok && CriaBanco(pasta.filePath(gBancos[i]), def, gSenhaBancos[i], gDBEngine().Workspaces(0));
        }
        return ok;
    }();
    // Checked on each call, so a failed build fails each test that uses the model, not just the
    // first.
    EXPECT_TRUE(pronto);
    return pasta;
}

} // namespace

UnidadeDeTeste::UnidadeDeTeste() {
    // Must come first: the first call loads the keys from the model's own INI, and the load below
    // then replaces them with this unit's.
    const QTemporaryDir& modelo = Modelo();
    EscreveIni(m_pasta.filePath(QStringLiteral("ZOV.INI")));
    CarregaChaves(m_pasta.filePath(QStringLiteral("ZOV.INI")));
    for (int i = 0; i < kNumBancos; ++i) {
        gDirBancos[i] = m_pasta.path() + u'/';
        QFile::copy(modelo.filePath(gBancos[i]), arquivo(i));
    }
    gArqIni = m_pasta.filePath(QStringLiteral("unidade.ini"));
    gEstacao = QStringLiteral("TESTE - ");
    gIdentificacao = 4242.5;
    gPermiteReparo = true;

    // These hooks hold this object's address, so the destructor has to clear them.
    GanchosBancos& g = Ganchos();
    g.Aviso = [this](int n, const QString& texto) {
        avisos.push_back(n);
        textosAvisos << texto;
    };
    g.Pergunta = [this](int n, const QString&) {
        perguntas.push_back(n);
        return resposta;
    };
    g.MostraErro = [this](const engine::DbError& e) { erros.push_back(e.numero()); };
    g.EncerraPrograma = [this] { ++encerramentos; };
    g.AtualizaPermissoes = [this](int r, int bd) { permissoes.emplace_back(r, bd); };
    g.AguardaSequencial = [this](int tentativa) {
        tentativas.push_back(tentativa);
        // With a limit of 3, attempt 3 still answers true and attempt 4 answers false.
        return tentativa <= limiteTentativas;
    };
}

UnidadeDeTeste::~UnidadeDeTeste() {
    // Closing comes before the hooks are cleared, so whatever it reports is still recorded here.
    FechaBancos();
    Ganchos() = {};
}

QString UnidadeDeTeste::arquivo(int i, const QString& extensao) const {
    return TrocaCompactacao::Companheiro(m_pasta.filePath(gBancos[i]), extensao);
}

void UnidadeDeTeste::executa(int i, const QString& sql) const {
    engine::Workspace ws(gDBEngine());
    ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i))->Execute(sql);
}

QStringList UnidadeDeTeste::consulta(int i, const QString& sql) const {
    engine::Workspace ws(gDBEngine());
    auto db = ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i));
    auto rs = db->OpenRecordset(sql, engine::dbOpenSnapshot);
    QStringList linhas;
    // Only the first column of each row is kept; no rows give an empty list.
    for (; !rs->Eof(); rs->MoveNext())
        linhas << rs->Fields(0).Value().toString();
    return linhas;
}

bool OutraEstacao::inicia(const QString& pasta, const QStringList& argumentos) {
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(ZOV_TEST_BIN_DIR "/bancos_estacao"), QStringList{pasta} + argumentos);
    if (!m_processo.waitForStarted(10000)) return false;
    // Data may arrive with less than a full line, hence the loop; the 30 seconds apply to each
    // wait, not to the total.
    while (!m_processo.canReadLine())
        if (!m_processo.waitForReadyRead(30000)) return false;
    return m_processo.readLine().trimmed() == "pronto";
}

void OutraEstacao::envia(const QByteArray& linha) {
    m_processo.write(linha + '\n');
    m_processo.waitForBytesWritten(5000);
}

QStringList OutraEstacao::termina() {
    // End of input on the station's side; the "pronto" line was already read by inicia, so it is
    // not among the lines returned.
    m_processo.closeWriteChannel();
    m_processo.waitForFinished(300000);
    QStringList linhas;
    for (const QByteArray& l : m_processo.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty()) linhas << QString::fromUtf8(l.trimmed());
    return linhas;
}

OutraEstacao::~OutraEstacao() {
    // Reached with the process alive when a test ends without termina, for example after a failed
    // ASSERT.
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

} // namespace zov::core::teste
