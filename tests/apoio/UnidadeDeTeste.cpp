/*
 * Gives a test its own writable set of databases and the program state to open them. Modelo()
 * obtains the empty databases once per process; the constructor copies them into the unit's
 * folder, points the program's globals there and installs hooks that record notices, questions and
 * errors in the fixture. Tests may swap in a generated municipality before abre(), and executa,
 * insere and consulta work on the files through workspaces of their own. The globals and hooks
 * belong to the whole process, so two live units would overwrite each other's.
 */
#include "apoio/UnidadeDeTeste.h"

#include "apoio/FeitoUmaVez.h"
#include "apoio/MunicipioDeTeste.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Recursos.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace zov::core::teste {

namespace {

const QString kIniEntregue = QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI");

// The three databases built from the delivered schema texts, once per build (apoio/FeitoUmaVez.h):
// every test case is a process of its own. The keys and the messages' texts are the process's own.
QString Modelo() {
    // Runs on the first call only, and its result is kept even when empty: after a failed build
    // each later call fails the check below without trying again.
    static const QString pasta = [] {
        DefineRelatoCriaBanco([](const FalhaCriaBanco& f) {
            ADD_FAILURE() << f.mensagem.toStdString() << " " << f.descricao.toStdString();
        });
        // Loaded outside the recipe, which is skipped when a kept folder is reused, while this
        // process needs the keys either way.
        EXPECT_TRUE(CarregaChaves(kIniEntregue).isEmpty());
        // The messages' texts come from the program's resource file.
        if (!RecursosDoPrograma().Aberto() &&
            RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
            RecursosDoPrograma().DefineChave(gChaveRecursos);
        const auto esquema = [](int i) {
            return QStringLiteral(ZOV_SOURCE_DIR "/data/") + TrocaCompactacao::Companheiro(gBancos[i], QStringLiteral("DEF"));
        };
        // The settings file and each schema text enter the key, so a change in one of them leads
        // to a new build.
        QByteArray resumos = zov::teste::ResumoDoArquivo(kIniEntregue);
        for (int i = 0; i < kNumBancos; ++i) resumos += ' ' + zov::teste::ResumoDoArquivo(esquema(i));
        const QString feita = zov::teste::FeitoUmaVez(QStringLiteral("bancos-vazios"), resumos, [&](const QString& vazia) {
            bool ok = true;
            // After the first failure the short circuit skips the remaining databases, and the
            // recipe returns false.
            for (int i = 0; i < kNumBancos; ++i)
                ok = ok && CriaBanco(QDir(vazia).filePath(gBancos[i]), esquema(i), gSenhaBancos[i], gDBEngine().Workspaces(0));
            return ok;
        });
        DefineRelatoCriaBanco({});
        return feita;
    }();
    EXPECT_FALSE(pasta.isEmpty());
    return pasta;
}

// A copy of a kept file, writable (the kept ones are read-only).
bool CopiaGravavel(const QString& de, const QString& para) {
    // QFile::copy refuses an existing target and carries the source's permissions over, so the
    // copy of a read-only file must be opened up afterwards.
    return QFile::copy(de, para) &&
           QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
}

} // namespace

UnidadeDeTeste::UnidadeDeTeste() {
    const QDir modelo(Modelo());
    const QString ini = m_pasta.filePath(QStringLiteral("ZOV.INI"));
    EXPECT_TRUE(QFile::copy(kIniEntregue, ini));
    // Loads the keys again, now from the unit's own copy of the settings.
    CarregaChaves(ini);
    gDirAplicacao = QStringLiteral(ZOV_PROGRAM_DIR "/");
    for (int i = 0; i < kNumBancos; ++i) {
        gDirBancos[i] = m_pasta.path() + u'/';
        EXPECT_TRUE(CopiaGravavel(modelo.filePath(gBancos[i]), arquivo(i)));
    }
    gArqIni = m_pasta.filePath(QStringLiteral("unidade.ini"));
    gEstacao = QStringLiteral("TESTE - ");
    gIdentificacao = 4242.5;
    gPermiteReparo = true;

    GanchosBancos& g = Ganchos();
    // The hooks capture this, so they must not outlive the unit; the destructor resets them.
    g.Aviso = [this](int n, const QString& texto) {
        avisos.push_back(n);
        textosAvisos << texto;
    };
    g.Pergunta = [this](int n, const QString&) {
        perguntas.push_back(n);
        // Read at the time of the question, so a test can change the answer between two questions.
        return resposta;
    };
    g.MostraErro = [this](const engine::DbError& e) { erros.push_back(e.numero()); };
    g.EncerraPrograma = [this] { ++encerramentos; };
    g.AtualizaPermissoes = [this](int r, int bd) { permissoes.emplace_back(r, bd); };
    g.AguardaSequencial = [this](int tentativa) {
        tentativas.push_back(tentativa);
        // With a limit of 3, attempt 3 still returns true and attempt 4 returns false; both are
        // recorded.
        return tentativa <= limiteTentativas;
    };
}

UnidadeDeTeste::~UnidadeDeTeste() {
    // The databases are closed while the hooks are still in place, so what closing reports still
    // reaches this object.
    FechaBancos();
    Ganchos() = {};
}

bool UnidadeDeTeste::abre() {
    return AbreBancos(false);
}

// Replaces database 0 only. A failed ASSERT leaves just this function, and the caller goes on
// unless it checks for the failure.
void UnidadeDeTeste::usaMunicipio(double escala, quint64 semente, int exercicio) {
    const QString modelo = MunicipioGerado(escala, semente, exercicio);
    ASSERT_FALSE(modelo.isEmpty());
    // The empty copy has to go first, because the copy below does not overwrite.
    ASSERT_TRUE(QFile::remove(arquivo(0)));
    ASSERT_TRUE(CopiaGravavel(modelo, arquivo(0)));
}

QString UnidadeDeTeste::arquivo(int i, const QString& extensao) const {
    return TrocaCompactacao::Companheiro(m_pasta.filePath(gBancos[i]), extensao);
}

void UnidadeDeTeste::executa(int i, const QString& sql, const engine::Parametros& valores) const {
    engine::Workspace ws(gDBEngine());
    ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i))->Execute(sql, valores);
}

void UnidadeDeTeste::insere(int i, const QString& tabela, const QVariantMap& campos) const {
    engine::Workspace ws(gDBEngine());
    auto db = ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i));
    auto rs = db->OpenRecordset(tabela, engine::dbOpenTable);
    rs->AddNew();
    // A QVariantMap is walked in key order, so the fields are set by name order, not in the order
    // the test wrote them.
    for (auto campo = campos.begin(); campo != campos.end(); ++campo)
        rs->Fields(campo.key()).setValue(campo.value());
    rs->Update();
}

QStringList UnidadeDeTeste::consulta(int i, const QString& sql, const engine::Parametros& valores) const {
    engine::Workspace ws(gDBEngine());
    auto db = ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i));
    auto rs = db->OpenRecordset(sql, valores, engine::dbOpenSnapshot);
    QStringList linhas;
    // Keeps the first column of each row as text; a query without rows gives an empty list.
    for (; !rs->Eof(); rs->MoveNext())
        linhas << rs->Fields(0).Value().toString();
    return linhas;
}

} // namespace zov::core::teste
