/*
 * Builds the scenario the adaptation tests start from and plays the user during a run. Cria writes
 * an older and a current schema text to the folder, creates the database from the older one and
 * fills it with rows chosen so that some carry over whole, some lose a value and some are refused.
 * Respostas then answers the adapter's questions with fixed choices and records them, and Resumo
 * gives the digest that shows whether a file changed.
 */
#include "CenarioAdapta.h"

#include "core/base/Embaralha.h"
#include "core/schema/CriaBanco.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>

namespace cenario {

namespace {

// The older structure accepts what the current one refuses: the index on Codigo_v is not primary
// and Motorista has none, so repeated codes go in, and most values are texts, so anything can be
// typed. Combustivel and PW~Grupos are the same in both schemas.
const char* const kDefAntigo = R"({
' the structure of an older version
TABELA Veiculo
{
CAMPO Codigo_v {TEXTO 3}
CAMPO Placa {TEXTO 8}
CAMPO Descricao {TEXTO 40}
CAMPO Ano {TEXTO 6}
CAMPO Odometro {TEXTO 12}
CAMPO Obsoleto {TEXTO 10}
CAMPO Valor {TEXTO 12}
CAMPO Media {DUPLA}
CAMPO Observacao {TEXTO 60}
INDICE Codigo veiculo {Codigo_v}
}
TABELA Motorista
{
CAMPO Codigo_m {TEXTO 4}
CAMPO Nome_mot {TEXTO 50}
CAMPO Admissao {TEXTO 10}
CAMPO Codigo_v {TEXTO 3}
}
TABELA Combustivel
{
CAMPO Codigo_c {TEXTO 2}
CAMPO Descricao {TEXTO 30}
INDICE Codigo {Codigo_c} PRIMARIO
}
TABELA PW~Grupos
{
CAMPO Nome {TEXTO 25}
}
}
)";

// Each difference from the older text serves a case: shorter Placa and Observacao cut, typed
// fields convert, primary indexes refuse repeats, Secretaria is new, Nome is a renamed field and
// Obsoleto is gone.
const char* const kDefAtual = R"({
TABELA Veiculo
{
CAMPO Codigo_v {TEXTO 3}
CAMPO Placa {TEXTO 7}
CAMPO Descricao {TEXTO 40}
CAMPO Ano {INTEIRO}
CAMPO Odometro {DUPLA}
CAMPO Secretaria {TEXTO 2}
CAMPO Valor {DINHEIRO}
CAMPO Media {INTEIRO}
CAMPO Observacao {TEXTO 40}
INDICE Codigo veiculo {Codigo_v} PRIMARIO
}
TABELA Motorista
{
CAMPO Codigo_m {TEXTO 4}
CAMPO Nome {TEXTO 50}
CAMPO Admissao {DATA}
CAMPO Codigo_v {TEXTO 3}
INDICE Codigo motorista {Codigo_m} PRIMARIO
}
TABELA Combustivel
{
CAMPO Codigo_c {TEXTO 2}
CAMPO Descricao {TEXTO 30}
INDICE Codigo {Codigo_c} PRIMARIO
}
TABELA PW~Grupos
{
CAMPO Nome {TEXTO 25}
}
TABELA SYS~Sequencial
{
CAMPO Bd {TEXTO 20}
CAMPO Tabela {TEXTO 64}
CAMPO Campo {TEXTO 64}
CAMPO Valor {TEXTO 20}
CAMPO Valor Anterior {TEXTO 20}
CAMPO Estacao {TEXTO 64}
CAMPO Identificacao {TEXTO 20}
INDICE Chave sequencial {Bd; Tabela; Campo} PRIMARIO
}
RELACAO Veiculo dos motoristas
{
BASE Veiculo
ESTRANGEIRA Motorista
ATRIBUTO ATUALIZA CASCATA
CAMPO Codigo_v;Codigo_v
}
}
)";

// The file closes when f is destroyed, so the text is out of Qt's buffer before CriaBanco reads
// it.
bool Escreve(const QString& caminho, const char* texto) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto) >= 0;
}

} // namespace

// SHA-256 of the whole content, or an empty array when the file cannot be opened. An empty file
// still has a digest of 32 bytes, so the two are told apart.
QByteArray Resumo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

bool Cria(const QString& pasta, zov::engine::Workspace& ws, QString* falha) {
    const QDir dir(pasta);
    const QString antigo = dir.filePath(QStringLiteral("ANTIGO.DEF"));
    // The older text stays in the folder under its own name, where a test can take it as the
    // current one.
    if (!Escreve(antigo, kDefAntigo) || !Escreve(dir.filePath(QStringLiteral("VEICULO.DEF")), kDefAtual)) {
        *falha = QStringLiteral("schema texts not written");
        return false;
    }
    const QString mdb = dir.filePath(QStringLiteral("VEICULO.MDB"));
    // The report function outlives this call and holds the caller's falha pointer, so it is
    // cleared right after CriaBanco and before the return on failure.
    zov::core::DefineRelatoCriaBanco([falha](const zov::core::FalhaCriaBanco& f) { *falha = f.descricao; });
    const bool criou = zov::core::CriaBanco(mdb, antigo, kSenha, ws);
    zov::core::DefineRelatoCriaBanco({});
    if (!criou) return false;
    try {
        // The handle lives only in the try block, so the database is closed before the caller
        // takes its digest.
        auto db = ws.OpenDatabase(mdb, false, false, QStringLiteral(";PWD=") + kSenha);
        const QString veiculo =
            QStringLiteral("INSERT INTO [Veiculo] ([Codigo_v], [Placa], [Descricao], [Ano], [Odometro], [Obsoleto], "
                           "[Valor], [Media], [Observacao]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        db->Execute(veiculo, {"001", "ABC1234X", "Gol", "2010", "12345.6", "x", "4,39", 70.6, kObservacao55});
        db->Execute(veiculo, {"002", "DEF5678", "Uno", "abc", "", "y", "grátis", 12.0, "Curta"});
        db->Execute(veiculo, {"002", "DUP0001", "Outro com o mesmo código", "2001", "1", "z", "1", 1.0, ""});
        db->Execute(veiculo, {"004", "GHI9012", "Palio", "99999", "7", QVariant(), "R$ 5,99", 7.5, QVariant()});
        db->Execute(veiculo, {"005", "JKL3456", "Strada", "1998", "1.234,5", "w", "1.234,56", 8.0, "Sem perdas"});
        const QString motorista =
            QStringLiteral("INSERT INTO [Motorista] ([Codigo_m], [Nome_mot], [Admissao], [Codigo_v]) VALUES (?, ?, ?, ?)");
        // The vehicles named here are all copied, so the relation of the current schema refuses
        // none of these rows; what goes wrong comes from the dates and the repeated 0001.
        db->Execute(motorista, {"0001", "José da Silva", "31/12/2020", "001"});
        db->Execute(motorista, {"0002", "Maria Souza", "32/13/2020", "002"});
        db->Execute(motorista, {"0001", "Repetido", "01/01/2021", "001"});
        db->Execute(motorista, {"0003", "Ana Lima", "31/02/1980", "004"});
        db->Execute(motorista, {"0004", "Rui Costa", "amanhã", "005"});
        db->Execute(QStringLiteral("INSERT INTO [Combustivel] ([Codigo_c], [Descricao]) VALUES (?, ?)"), {"01", "Gasolina"});
        db->Execute(QStringLiteral("INSERT INTO [Combustivel] ([Codigo_c], [Descricao]) VALUES (?, ?)"), {"02", "Diesel"});
        const QString grupo = QStringLiteral("INSERT INTO [PW~Grupos] ([Nome]) VALUES (?)");
        const QString errado = zov::core::CriptoNome(QStringLiteral("ADMINISTRAÇÂO"), kChave);
        db->Execute(grupo, {errado});
        db->Execute(grupo, {errado});
        db->Execute(grupo, {zov::core::CriptoNome(QStringLiteral("OPERADORES"), kChave)});
    } catch (const zov::engine::DbError& erro) {
        *falha = erro.descricao();
        return false;
    }
    return true;
}

// Recorded like the other question, so a test that counts perguntas would notice an unexpected
// call.
zov::adapter::RespostaMapa Respostas::EscolheTabela(const QString& mensagem, const QStringList&, QString&) {
    perguntas << mensagem;
    return zov::adapter::RespostaMapa::Ignora;
}

// The question is recorded before the cancel, as a user would have seen it.
zov::adapter::RespostaMapa Respostas::RelacionaCampos(const QString& mensagem, const QString&,
                                                      const zov::adapter::CamposAnteriores&,
                                                      zov::adapter::MapeamentoCampos& mapa) {
    perguntas << mensagem;
    if (cancelaMapa) return zov::adapter::RespostaMapa::Cancela;
    for (zov::adapter::LinhaMapa& linha : mapa) {
        // No old field is called "07", so it goes in as a fixed value for every row. Lines not
        // changed here keep the origin they came with.
        if (linha.destino == QLatin1String("Secretaria")) linha.origem = QStringLiteral("07");
        if (linha.destino == QLatin1String("Nome")) linha.origem = QStringLiteral("Nome_mot");
    }
    return zov::adapter::RespostaMapa::Prossegue;
}

} // namespace cenario
