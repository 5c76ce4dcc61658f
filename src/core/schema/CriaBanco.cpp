#include "core/schema/CriaBanco.h"

#include "core/base/Recursos.h"
#include "core/schema/LeitorDef.h"
#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"
#include "engine/disco/Renomeia.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

namespace zov::core {

int gLinhaDef = 0;

namespace {

constexpr int kTextoErroEstrutura = 1135; // "Erro na estrutura, linha"
const QString kLocaleGeral = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");
const QString kOrigem = QStringLiteral("ZOV.CriaBanco");

void RelatoPadrao(const FalhaCriaBanco& falha) {
    qWarning().noquote() << falha.mensagem << falha.numero << falha.origem << falha.descricao;
}

RelatoCriaBanco& RelatoAtual() {
    static RelatoCriaBanco relato = RelatoPadrao;
    return relato;
}

bool Falha(const QString& arquivoDef, int linha, int numero, const QString& origem,
           const QString& descricao) {
    gLinhaDef = linha;
    FalhaCriaBanco falha{linha, arquivoDef, {}, numero, origem, descricao};
    if (linha > 0)
        falha.mensagem = LeRecurso(kTextoErroEstrutura) + u' ' + QString::number(linha) +
                         QStringLiteral(" / ") + arquivoDef;
    RelatoAtual()(falha);
    return false;
}

bool Falha(const QString& arquivoDef, int linha, const engine::DbError& erro) {
    return Falha(arquivoDef, linha, erro.numero(), erro.origem(), erro.descricao());
}

QString PrimeiraPalavraMaiuscula(const QString& linha) {
    const qsizetype branco = linha.indexOf(u' ');
    return (branco < 0 ? linha : linha.left(branco)).toUpper();
}

// For a text the reader accepted: the line that completes each object, in the order of the text
// (the closing "}" of a table, relation or query), and last the line that closes the schema. A
// refusal of the engine is reported at that line, where the object is appended.
QList<int> LinhasDeCriacao(const QString& texto) {
    QList<int> linhas;
    LinhasDef leitor(texto);
    QString linha;
    leitor.LeLinhaDef(linha); // the "{" that opens the schema
    while (leitor.LeLinhaDef(linha)) {
        const QString chave = PrimeiraPalavraMaiuscula(linha);
        if (chave == u"}") break;
        const bool consulta = chave == u"QUERY";
        leitor.LeLinhaDef(linha); // the block's own "{"
        while (leitor.LeLinhaDef(linha)) {
            if (consulta ? linha == u"}" : PrimeiraPalavraMaiuscula(linha) == u"}") break;
        }
        linhas << leitor.linhaDef();
    }
    linhas << leitor.linhaDef();
    return linhas;
}

engine::Field CampoDoMotor(const engine::TableDef& tabela, const CampoDef& campo) {
    engine::Field f = tabela.CreateField(campo.nome, static_cast<int>(campo.tipo), campo.tamanho);
    f.Attributes = campo.atributos;
    if (campo.temPadrao) f.DefaultValue = campo.valorPadrao;
    f.AllowZeroLength = campo.permiteVazio;
    f.Required = campo.obrigatorio;
    return f;
}

engine::Index IndiceDoMotor(const engine::TableDef& tabela, const IndiceDef& indice) {
    engine::Index i = tabela.CreateIndex(indice.nome);
    i.Fields = indice.listaCampos;
    i.Primary = indice.primario;
    i.Unique = indice.unico || indice.primario;
    return i;
}

void CriaTabela(engine::Database& db, const TabelaDef& tabela) {
    engine::TableDef def = db.CreateTableDef(tabela.nome);
    for (const CampoDef& campo : tabela.campos)
        def.Fields.Append(CampoDoMotor(def, campo));
    for (const IndiceDef& indice : tabela.indices)
        def.Indexes.Append(IndiceDoMotor(def, indice));
    db.TableDefs().Append(std::move(def));
}

void CriaRelacao(engine::Database& db, const RelacaoDef& relacao) {
    engine::Relation r =
        db.CreateRelation(relacao.nome, relacao.tabelaBase, relacao.tabelaEstrangeira, relacao.atributos);
    for (const ParCampos& par : relacao.campos) {
        engine::Field f = r.CreateField(par.campo);
        f.ForeignName = par.estrangeiro;
        r.Fields.Append(std::move(f));
    }
    db.Relations().Append(std::move(r));
}

void CriaObjeto(engine::Database& db, const Esquema& esquema, const Esquema::Objeto& objeto) {
    switch (objeto.tipo) {
    case Esquema::Tipo::Tabela:
        CriaTabela(db, esquema.tabelas.at(objeto.posicao));
        break;
    case Esquema::Tipo::Relacao:
        CriaRelacao(db, esquema.relacoes.at(objeto.posicao));
        break;
    case Esquema::Tipo::Consulta: {
        const ConsultaDef& consulta = esquema.consultas.at(objeto.posicao);
        db.CreateQueryDef(consulta.nome, consulta.sql);
        break;
    }
    }
}

// The file a database is built in before it is renamed into place, with the engine's journal and
// lock file: removed on destruction unless kept. Its name does not end in ".MDB", so a start-up
// that looks for the database never takes it for one.
class ArquivoProvisorio {
public:
    explicit ArquivoProvisorio(const QString& arquivoBanco)
        : m_caminho(QStringLiteral("%1.%2-%3.criando")
                        .arg(arquivoBanco)
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {}
    ~ArquivoProvisorio() {
        if (!m_mantido) QFile::remove(m_caminho);
        QFile::remove(m_caminho + QStringLiteral("-journal"));
        QFile::remove(engine::ArquivoTravas::nomeDoArquivo(m_caminho));
    }
    ArquivoProvisorio(const ArquivoProvisorio&) = delete;
    ArquivoProvisorio& operator=(const ArquivoProvisorio&) = delete;

    const QString& caminho() const { return m_caminho; }
    // Renames the finished file to `destino` with the system's own rename (a copy cut short would
    // leave half a database there); never replaces a file that is already there. 0, or the errno of
    // the failure.
    int PoeNoLugar(const QString& destino) {
        if (QFileInfo::exists(destino)) return EEXIST;
        const int erro = engine::Renomeia(m_caminho, destino);
        m_mantido = erro == 0;
        return erro;
    }

private:
    QString m_caminho;
    bool m_mantido = false;
};

// Builds every object of `esquema` in the file of `provisorio`. Throws the engine's DbError, with
// gLinhaDef at the line that appends the object refused.
void Constroi(const ArquivoProvisorio& provisorio, const Esquema& esquema, const QList<int>& linhas,
              const QString& senha, engine::Workspace& ws) {
    std::unique_ptr<engine::Database> db =
        ws.CreateDatabase(provisorio.caminho(), kLocaleGeral, senha.isEmpty() ? 0 : engine::dbEncrypt);
    for (qsizetype k = 0; k < esquema.ordem.size(); ++k) {
        gLinhaDef = linhas.value(k, linhas.last());
        CriaObjeto(*db, esquema, esquema.ordem.at(k));
    }
    gLinhaDef = linhas.last();
    if (!senha.isEmpty()) db->NewPassword(QString(), senha);
    db->Close();
}

// Builds the database beside `arquivoBanco` and renames it into place. The engine's error when that
// fails (gLinhaDef at its line; 0 when the rename failed), with every provisional file removed.
std::optional<engine::DbError> ConstroiNoLugar(const QString& arquivoBanco, const Esquema& esquema,
                                               const QList<int>& linhas, const QString& senha,
                                               engine::Workspace& ws) {
    ArquivoProvisorio provisorio(arquivoBanco);
    try {
        Constroi(provisorio, esquema, linhas, senha, ws);
    } catch (const engine::DbError& erro) {
        return erro;
    }
    const int erro = provisorio.PoeNoLugar(arquivoBanco);
    if (erro == 0) return std::nullopt;
    gLinhaDef = 0;
    if (QFileInfo::exists(arquivoBanco))
        return engine::DbError(
            engine::Erro::BancoJaExiste,
            QStringLiteral("O banco de dados '%1' foi criado por outra estação.").arg(arquivoBanco), kOrigem);
    return engine::DbError(engine::Erro::ErroDeDisco,
                           QStringLiteral("Não foi possível gravar o banco de dados '%1': %2.")
                               .arg(arquivoBanco, engine::MotivoDoErrno(erro)),
                           kOrigem);
}

} // namespace

RelatoCriaBanco DefineRelatoCriaBanco(RelatoCriaBanco relato) {
    RelatoCriaBanco anterior = std::move(RelatoAtual());
    RelatoAtual() = relato ? std::move(relato) : RelatoCriaBanco(RelatoPadrao);
    return anterior;
}

bool CriaBanco(const QString& arquivoBanco, const QString& arquivoDef, const QString& senha,
               engine::Workspace& ws) {
    gLinhaDef = 0;
    const QString def = QFileInfo(arquivoDef).absoluteFilePath();
    if (QFileInfo::exists(arquivoBanco))
        return Falha(def, 0, engine::Erro::BancoJaExiste, kOrigem,
                     QStringLiteral("O banco de dados '%1' já existe.").arg(arquivoBanco));

    QFile arquivo(def);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Falha(def, 0, 0, kOrigem,
                     QStringLiteral("Não foi possível abrir o arquivo de esquema %1.").arg(def));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    arquivo.close();

    Esquema esquema;
    FalhaDef falhaDef;
    if (!LeitorDef::Le(texto, esquema, falhaDef))
        return Falha(def, falhaDef.linha, 0, kOrigem, falhaDef.motivo);

    if (const auto erro = ConstroiNoLugar(arquivoBanco, esquema, LinhasDeCriacao(texto), senha, ws))
        return Falha(def, gLinhaDef, *erro);
    return true;
}

void CriaObjetosEsquema(engine::Database& db, const QString& texto, const Esquema& esquema,
                        ObjetosEsquema quais, int& linha) {
    const QList<int> linhas = LinhasDeCriacao(texto);
    for (qsizetype k = 0; k < esquema.ordem.size(); ++k) {
        const Esquema::Objeto& objeto = esquema.ordem.at(k);
        const bool relacao = objeto.tipo == Esquema::Tipo::Relacao;
        if (relacao != (quais == ObjetosEsquema::Relacoes)) continue;
        linha = linhas.value(k, linhas.last());
        CriaObjeto(db, esquema, objeto);
    }
    linha = linhas.last();
}

bool CriaBanco(int indice, const QString& arquivoDef, const std::optional<QString>& senha) {
    const QString& nome = gBancos.at(indice);
    const QString def = arquivoDef.isEmpty()
                            ? gDirAplicacao + nome.left(nome.size() - 3) + QStringLiteral("DEF")
                            : arquivoDef;
    return CriaBanco(CaminhoBanco(indice), def, senha.value_or(gSenhaBancos.at(indice)),
                     gDBEngine().Workspaces(0));
}

} // namespace zov::core
