#include "apoio/UnidadeDeTeste.h"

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

#include <QFile>

namespace zov::core::teste {

namespace {

const QString kIniEntregue = QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI");

// The three databases built once per run from the delivered schema texts.
const QTemporaryDir& Modelo() {
    static QTemporaryDir pasta;
    static const bool pronto = [] {
        DefineRelatoCriaBanco([](const FalhaCriaBanco& f) {
            ADD_FAILURE() << f.mensagem.toStdString() << " " << f.descricao.toStdString();
        });
        EXPECT_TRUE(CarregaChaves(kIniEntregue).isEmpty());
        // The messages' texts come from the program's resource file.
        if (!RecursosDoPrograma().Aberto() &&
            RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
            RecursosDoPrograma().DefineChave(gChaveRecursos);
        bool ok = true;
        for (int i = 0; i < kNumBancos; ++i) {
            const QString def = QStringLiteral(ZOV_SOURCE_DIR "/data/") +
                                TrocaCompactacao::Companheiro(gBancos[i], QStringLiteral("DEF"));
            ok = ok && CriaBanco(pasta.filePath(gBancos[i]), def, gSenhaBancos[i], gDBEngine().Workspaces(0));
        }
        DefineRelatoCriaBanco({});
        return ok;
    }();
    EXPECT_TRUE(pronto);
    return pasta;
}

} // namespace

UnidadeDeTeste::UnidadeDeTeste() {
    const QTemporaryDir& modelo = Modelo();
    const QString ini = m_pasta.filePath(QStringLiteral("ZOV.INI"));
    EXPECT_TRUE(QFile::copy(kIniEntregue, ini));
    CarregaChaves(ini);
    gDirAplicacao = QStringLiteral(ZOV_PROGRAM_DIR "/");
    for (int i = 0; i < kNumBancos; ++i) {
        gDirBancos[i] = m_pasta.path() + u'/';
        EXPECT_TRUE(QFile::copy(modelo.filePath(gBancos[i]), arquivo(i)));
    }
    gArqIni = m_pasta.filePath(QStringLiteral("unidade.ini"));
    gEstacao = QStringLiteral("TESTE - ");
    gIdentificacao = 4242.5;
    gPermiteReparo = true;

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
        return tentativa <= limiteTentativas;
    };
}

UnidadeDeTeste::~UnidadeDeTeste() {
    FechaBancos();
    Ganchos() = {};
}

bool UnidadeDeTeste::abre() {
    return AbreBancos(false);
}

void UnidadeDeTeste::usaMunicipio(double escala, quint64 semente, int exercicio) {
    const QString modelo = MunicipioGerado(escala, semente, exercicio);
    ASSERT_FALSE(modelo.isEmpty());
    ASSERT_TRUE(QFile::remove(arquivo(0)));
    ASSERT_TRUE(QFile::copy(modelo, arquivo(0)));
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
    for (auto campo = campos.begin(); campo != campos.end(); ++campo)
        rs->Fields(campo.key()).setValue(campo.value());
    rs->Update();
}

QStringList UnidadeDeTeste::consulta(int i, const QString& sql, const engine::Parametros& valores) const {
    engine::Workspace ws(gDBEngine());
    auto db = ws.OpenDatabase(arquivo(i), false, false, ConexaoBanco(i));
    auto rs = db->OpenRecordset(sql, valores, engine::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs->Eof(); rs->MoveNext())
        linhas << rs->Fields(0).Value().toString();
    return linhas;
}

} // namespace zov::core::teste
