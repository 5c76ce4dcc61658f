#include "admin/correcoes/ImportaDbf.h"

#include "admin/correcoes/LeitorDbf.h"
#include "core/auditoria/Auditoria.h"
#include "core/base/Textos.h"
#include "core/schema/RegrasValores.h"
#include "engine/Database.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Valores.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <cmath>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zov::admin {

namespace {

// What a target field takes from record i of the file, given the target field's definition;
// std::nullopt leaves the table's default. campo is the file's field it reads, named when the
// record is refused.
struct Origem {
    QString campo;
    std::function<std::optional<QVariant>(const LeitorDbf&, qsizetype, const engine::Field&)> valor;
};

struct Mapeamento {
    QString arquivo;
    QString tabela;
    QString contador;      // the day counters of a header table; empty for the others
    QString campoNumero;   // the posting number of a header or item table
    std::vector<std::pair<QString, Origem>> campos;
};

// A number of the file as the target field's type: a whole type gets the rounded value (as the
// engine stores it), currency the exact decimal; a number outside the type's range is refused.
QVariant NumeroParaCampo(const LeitorDbf& f, qsizetype i, const QString& campo, const QString& texto,
                         const engine::Field& alvo) {
    const auto [menor, maior] = core::LimitesNumericos(alvo.Type);
    const bool inteiro = alvo.Type == engine::dbByte || alvo.Type == engine::dbInteger || alvo.Type == engine::dbLong;
    const double v = texto.toDouble();
    const double guardado = inteiro ? std::nearbyint(v) : v;
    if (!(guardado >= menor && guardado <= maior))
        throw f.Recusa(engine::Erro::EstouroNumerico, i, campo, core::MotivoNumeroForaDoCampo(alvo));
    if (alvo.Type == engine::dbCurrency) return QVariant::fromValue(*zov::Decimal::parse(texto, u'.', QChar()));
    return v;
}

// The value of a field of the file read as the target field's type, not as the file's header
// declares it: a code kept as text keeps its leading zeros even when the header calls it a number.
std::optional<QVariant> ValorParaCampo(const LeitorDbf& f, qsizetype i, const QString& campo, const engine::Field& alvo) {
    switch (alvo.Type) {
    case engine::dbText:
    case engine::dbMemo: {
        const QVariant texto = f.Texto(i, campo);
        if (texto.isNull()) return std::nullopt;
        if (alvo.Type == engine::dbText && alvo.Size > 0 && texto.toString().size() > alvo.Size)
            throw f.Recusa(engine::Erro::CampoPequeno, i, campo, core::MotivoTextoLongo(texto.toString().size(), alvo));
        return texto;
    }
    case engine::dbByte:
    case engine::dbInteger:
    case engine::dbLong:
    case engine::dbCurrency:
    case engine::dbSingle:
    case engine::dbDouble: {
        const QString numero = f.Numero(i, campo);
        if (numero.isEmpty()) return std::nullopt;
        return NumeroParaCampo(f, i, campo, numero, alvo);
    }
    default: {
        const QVariant v = f.Valor(i, campo);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v;
    }
    }
}

Origem De(const QString& campo) {
    return {campo, [campo](const LeitorDbf& f, qsizetype i, const engine::Field& alvo) {
                return ValorParaCampo(f, i, campo, alvo);
            }};
}
// A code letter of the file chosen among fixed texts; a letter without a text leaves the field unset.
Origem Escolha(const QString& campo, const QList<std::pair<QString, QString>>& textos, const QString& outro = {}) {
    return {campo, [=](const LeitorDbf& f, qsizetype i, const engine::Field&) -> std::optional<QVariant> {
                const QString v = f.Texto(i, campo).toString().trimmed();
                for (const auto& [letra, texto] : textos)
                    if (v == letra) return texto;
                if (outro.isEmpty()) return std::nullopt;
                return outro;
            }};
}
// A driver code of three characters becomes four, "0" in front; other widths stay.
Origem Motorista(const QString& campo) {
    return {campo, [campo](const LeitorDbf& f, qsizetype i, const engine::Field& alvo) {
                const std::optional<QVariant> v = ValorParaCampo(f, i, campo, alvo);
                if (!v || v->toString().size() != 3) return v;
                return std::optional<QVariant>(core::AlinhaDireita(v->toString(), 4, QStringLiteral("0")));
            }};
}

const QList<std::pair<QString, QString>> kCombustivel{{"C", "1 - COMBUSTÍVEL"}};
const QList<std::pair<QString, QString>> kPecas{{"P", "1 - PNEUS E CAMARAS"}};
const QList<std::pair<QString, QString>> kServicos{
    {"C", "1 - CONSERTOS DE CAMARAS E PNEUS"}, {"L", "2 - LAVAGEM E LUBRIFICAÇÃO"}, {"S", "3 - SERVIÇOS MECÂNICOS"}};

std::vector<Mapeamento> Mapeamentos() {
    return {
        {"ABASTECI.DBF", "Abastecimento", "Contador_abastece", "Numero abastece",
         {{"Data abastece", De("Data")}, {"Numero abastece", De("NUM_ABAS")}, {"Autorizacao", De("N_AUTORIZA")},
          {"Veiculo", De("Veiculo")}, {"Kmrodados", De("Km_rodados")}, {"Kmmes", De("KM_MES")}}},
        {"I_ABASTE.DBF", "Item abastece", {}, "Numero abastece",
         {{"Data abastece", De("Data")}, {"Numero abastece", De("NUM_ABAS")}, {"Veiculo", De("Veiculo")},
          {"Tipo combustivel", Escolha("Tipo", kCombustivel, "2 - LUBRIFICANTE")}, {"Codigo_c", De("Codigo")},
          {"Qtd_posta", De("Qtd_posta")}, {"Total", De("Total")}, {"Codigo secretaria", De("Secretaria")}}},
        {"COMBUSTI.DBF", "Combustivel", {}, {},
         {{"Codigo_c", De("Codigo")}, {"Tipo combustivel", Escolha("Tipo", kCombustivel, "2 - LUBRIFICANTE")},
          {"Descricao", De("Descricao")}}},
        {"MOTORIST.DBF", "Motorista", {}, {},
         {{"Codigo_m", Motorista("Codigo")}, {"Nome", De("Nome")}, {"Apelido", De("Apelido")},
          {"Endereco", De("Endereco")}, {"Bairro", De("Bairro")}, {"Dt_nasci", De("Dt_nasci")}, {"Rg", De("identi")},
          {"Cpf", De("Cpf")}, {"Habilitacao", De("habilita")}, {"Categoria", De("Categoria")},
          {"Registro da habilitacao", De("registro")}, {"Dthabilita", De("Dthabilita")},
          {"Dt_expedi", De("Dt_expedi")}, {"Dtexsaude", De("Dtexsaude")}, {"Observacao", De("observ")}}},
        {"MUNICIPI.DBF", "Municipio", {}, {}, {{"Codigo_municipio", De("Codigo")}, {"Descricao", De("Descricao")}}},
        {"NATUREZA.DBF", "Natureza", {}, {}, {{"Codigo_n", De("Codigo")}, {"Descricao", De("Descricao")}}},
        {"PECAS.DBF", "Pecas", {}, {},
         {{"Codigo_p", De("Codigo")}, {"Tipo pecas", Escolha("Tipo", kPecas, "2 - REPOSIÇÃO DE PEÇAS")},
          {"Descricao", De("Descricao")}}},
        {"REPOSICA.DBF", "Reposicao", "Contador_reposicao", "Numero reposicao",
         {{"Data reposicao", De("Data")}, {"Numero reposicao", De("NUM_REPO")}, {"Veiculo", De("Veiculo")}}},
        {"I_REPOSI.DBF", "Item reposicao", {}, "Numero reposicao",
         {{"Data reposicao", De("Data")}, {"Numero reposicao", De("NUM_REPO")}, {"Veiculo", De("Veiculo")},
          {"Tipo reposicao", Escolha("Tipo", kPecas, "2 - REPOSIÇÃO DE PEÇAS")}, {"Codigo_p", De("Codigo")},
          {"Qtd_peca", De("Qtd_peca")}, {"Total", De("Total")}, {"Codigo secretaria", De("Secretaria")}}},
        {"RETORNO.DBF", "Retorno", {}, {},
         {{"Dt_retorno", De("Data_retorno")}, {"Numero retorno", De("NUM_MOV")}, {"Veiculo", De("Veiculo")},
          {"Kmretorno", De("Kmretorno")}}},
        {"SECRETAR.DBF", "Secretaria", {}, {},
         {{"Codigo secretaria", De("Codigo")}, {"Descricao", De("Descricao")}, {"Responsavel", De("RESPONSA")},
          {"Matricula", De("Matricula")}}},
        {"SERVICOS.DBF", "Servicos", "Contador_servico", "Numero servico",
         {{"Data servico", De("Data")}, {"Numero servico", De("NUM_SERV")}, {"Veiculo", De("Veiculo")}}},
        {"I_SERVIC.DBF", "Item servico", {}, "Numero servico",
         {{"Data servico", De("Data")}, {"Numero servico", De("NUM_SERV")}, {"Veiculo", De("Veiculo")},
          {"Tipo_servico", Escolha("Tipo", kServicos)}, {"Codigo servico", De("Codigo")}, {"Total", De("Total")},
          {"Codigo secretaria", De("Secretaria")}}},
        {"T_SERVIC.DBF", "Tipo_servico", {}, {},
         {{"Codigo servico", De("Codigo")}, {"Tipo_servico", Escolha("Tipo", kServicos)}, {"Descricao", De("Descricao")}}},
        {"USUARIOP.DBF", "Usuario", {}, {},
         {{"Nome", De("NOME_USU")}, {"Endereco", De("ENDE_USU")}, {"Bairro", De("BAIRRO_USU")},
          {"Municipio", De("MUNICI_USU")}, {"Uf", De("UF_USU")},
          {"Cep",
           {"Cep_usu", [](const LeitorDbf& f, qsizetype i, const engine::Field&) -> std::optional<QVariant> {
                const QString c = f.Texto(i, "Cep_usu").toString();
                return c.left(5) + u'-' + c.right(3);
            }}},
          {"Fone", De("FONE_USU")}, {"Fax", De("FAX_USU")}, {"Cgc", De("CGC_USU")}, {"Gestor", De("RESPON_USU")},
          {"Responsavel", De("RESPON_CON")}, {"Lei", De("Lei")}, {"Exercicio", De("Exercicio")},
          {"Numeracao", Escolha("Numeracao", {{"A", "AUTOMÁTICA"}}, "MANUAL")}, {"Escritorio", De("Escritorio")},
          {"Logomarca", De("Logomarca")},
          {"Orgao", Escolha("ORGAO_USU", {{"1", "1 - PREFEITURA"}, {"2", "2 - CAMARA"}, {"3", "3 - FUNDO"}, {"4", "4 - AUTARQUIA"}})},
          {"Codigo_municipio", De("codigo_usu")}}},
        {"VEICULO.DBF", "Veiculo", {}, {},
         {{"Codigo_v", De("Codigo")}, {"Descricao_v", De("Descricao")}, {"Proprietario", De("PROPRIETA")},
          {"Placa", De("Placa")}, {"Chassi", De("Chassi")}, {"Marca", De("Marca")},
          {"Tipo", Escolha("Tipo", {{"1", "1 - PASSEIO"}}, "2 - EQUIPAMENTO")}, {"Codigo_c", De("COMBUSTIVO")},
          {"Anofab", De("Anofab")}, {"Anomodelo", De("Anomodelo")}, {"Capacidade", De("Capacidade")}, {"Cor", De("Cor")},
          {"Dtseguro", De("Dtseguro")}, {"Odometro", De("Odometro")}, {"Km_rodados", De("Km_rodados")},
          {"Codigo secretaria", De("Secretaria")}, {"Cadastro", De("Cadastro")}}},
        {"VIAGENS.DBF", "Viagem", "Contador_saida", "Numero saida",
         {{"Dt_saida", De("Dt_saida")}, {"Numero saida", De("NUM_MOV")}, {"Veiculo", De("Veiculo")},
          {"Motorista", Motorista("Motorista")}, {"Natureza", De("Natureza")}, {"Kmsaida", De("Kmsaida")},
          {"Percuso", De("Percuso")}}},
    };
}

QString Colchetes(const QString& nome) {
    return u'[' + nome + u']';
}

// One counter row per day that has postings: the day's highest number in text order.
void RefazContadores(engine::Database& bd, const Mapeamento& m) {
    bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.contador));
    bd.Execute(QStringLiteral("INSERT INTO %1 ([Mes contador], [NUMERO CONTADOR]) SELECT Left(%2, 5), Max(%2) FROM %3 "
                              "WHERE %2 IS NOT NULL AND Len(%2) >= 5 GROUP BY Left(%2, 5)")
                   .arg(Colchetes(m.contador), Colchetes(m.campoNumero), Colchetes(m.tabela)));
}

// What follows from the items in their header: the total (and, for fill-ups, the secretaria).
struct Totais {
    QString cabecalho, itens, numero, total, totalItem;
    bool secretaria; // fill-ups also take their last item's secretaria
};

const std::vector<Totais> kTotais{
    {"Abastecimento", "Item abastece", "Numero abastece", "Total abastece", "Total", true},
    {"Reposicao", "Item reposicao", "Numero reposicao", "Total reposicao", "Total", false},
    {"Servicos", "Item servico", "Numero servico", "Total servico", "Total", false},
};

// Before an item file empties the items: the headers that bear those items' numbers lose them, so
// their totals go back to 0 (the items the file brings set them again). A header without items is
// not written.
void ZeraTotaisDosItensQueSaem(engine::Database& bd, const Totais& t) {
    bd.Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE Nz(%2, 1) <> 0 AND %3 IN (SELECT %3 FROM %4)")
                   .arg(Colchetes(t.cabecalho), Colchetes(t.total), Colchetes(t.numero), Colchetes(t.itens)));
}

// Every header that bears the number of an item gets the sum of those items' totals (exact over
// money, as Sum is) and, for fill-ups, the secretaria of the last of them in the order the rows
// were added (rowid order). One grouped statement: only the headers that have items are written,
// so a small item file costs its own headers, not the whole year's.
void SomaTotaisDosItens(engine::Database& bd, const Totais& t) {
    const QString secretaria =
        t.secretaria ? QStringLiteral(", c.[Codigo secretaria] = (SELECT i.[Codigo secretaria] FROM %1 AS i WHERE i.rowid = s.Ultimo)")
                           .arg(Colchetes(t.itens))
                     : QString();
    bd.Execute(QStringLiteral("UPDATE %1 AS c INNER JOIN (SELECT %2 AS Numero, Sum(%3) AS Soma, Max(rowid) AS Ultimo "
                              "FROM %4 WHERE %2 IS NOT NULL GROUP BY %2) AS s ON c.%2 = s.Numero "
                              "SET c.%5 = Nz(s.Soma, 0)%6")
                   .arg(Colchetes(t.cabecalho), Colchetes(t.numero), Colchetes(t.totalItem), Colchetes(t.itens),
                        Colchetes(t.total), secretaria));
}

// The percentage of the rows written, told only when it changes: the window repaints at each call.
class Avanco {
public:
    Avanco(const Progresso& progresso, qsizetype total) : m_progresso(progresso), m_total(total) {}
    void Feitos(qsizetype feitos) {
        const int porcento = static_cast<int>(feitos * 100 / m_total);
        if (!m_progresso || porcento == m_ultimo) return;
        m_ultimo = porcento;
        if (!m_progresso(porcento)) Interrompe();
    }

private:
    const Progresso& m_progresso;
    qsizetype m_total;
    int m_ultimo = -1;
};

} // namespace

QStringList ArquivosImportaveis() {
    QStringList nomes;
    for (const auto& m : Mapeamentos()) nomes << m.arquivo;
    return nomes;
}

namespace {

Mapeamento MapeamentoDe(const QString& nome) {
    const auto mapeamentos = Mapeamentos();
    const auto achado = std::find_if(mapeamentos.begin(), mapeamentos.end(),
                                     [&](const Mapeamento& m) { return m.arquivo == nome.toUpper(); });
    if (achado == mapeamentos.end())
        throw engine::DbError(3011, QStringLiteral("O arquivo %1 não é um dos arquivos da versão anterior.").arg(nome));
    return *achado;
}

// The rows the file gives the table, every value read as its target field's type, before
// anything changes: a value the field cannot take, or a key left blank, refuses the file naming
// the record.
struct Linhas {
    std::vector<std::vector<std::optional<QVariant>>> valores;
    QStringList chave;          // the fields of the table's primary key (or unique index)
    QStringList camposDaChave;  // the file's fields that fill them
};

Linhas Converte(engine::Database& bd, const Mapeamento& m, const LeitorDbf& dbf) {
    Linhas linhas;
    // The key a repeated record breaks: the primary key, or else the table's unique index.
    const auto indices = bd.TableDefs()[m.tabela].Indexes;
    auto chave = std::find_if(indices.begin(), indices.end(), [](const engine::Index& x) { return x.Primary; });
    if (chave == indices.end())
        chave = std::find_if(indices.begin(), indices.end(), [](const engine::Index& x) { return x.Unique; });
    const bool primaria = chave != indices.end() && chave->Primary;
    if (chave != indices.end())
        for (const auto& c : chave->chaves()) linhas.chave << c.campo;
    auto alvo = bd.OpenRecordset(m.tabela);
    std::vector<engine::Field> definicoes;
    for (const auto& [campo, origem] : m.campos) {
        definicoes.push_back(alvo->Fields(campo));
        if (linhas.chave.contains(campo, Qt::CaseInsensitive)) linhas.camposDaChave << origem.campo;
    }
    alvo.reset();
    linhas.valores.reserve(size_t(dbf.Registros()));
    for (qsizetype i = 0; i < dbf.Registros(); ++i) {
        std::vector<std::optional<QVariant>> linha;
        linha.reserve(m.campos.size());
        for (size_t k = 0; k < m.campos.size(); ++k) {
            const auto& [campo, origem] = m.campos[k];
            linha.push_back(origem.valor(dbf, i, definicoes[k]));
            if (primaria && linhas.chave.contains(campo, Qt::CaseInsensitive) &&
                (!linha.back() || linha.back()->toString().trimmed().isEmpty()))
                throw dbf.Recusa(engine::Erro::ChaveNula, i, origem.campo, core::MotivoChaveEmBranco(campo, m.tabela));
        }
        linhas.valores.push_back(std::move(linha));
    }
    return linhas;
}

// An error of the engine on a record's row, said of that record: which record, which field of the
// file, which value. Errors that are not about the data (a busy file, a cancel) pass unchanged.
[[noreturn]] void RecusaDoBanco(const engine::DbError& e, const LeitorDbf& dbf, qsizetype i, const QString& campo,
                                const Linhas& linhas, const QString& tabela) {
    switch (e.numero()) {
    case engine::Erro::ChaveDuplicada:
        throw dbf.Recusa(e.numero(), i, linhas.camposDaChave.value(0, campo),
                         QStringLiteral("repete a chave (%1) de um registro anterior do arquivo na tabela %2")
                             .arg(linhas.chave.join(QStringLiteral(", ")), tabela));
    case engine::Erro::CampoPequeno:
    case engine::Erro::CampoObrigatorio:
    case engine::Erro::ConversaoDeTipo:
    case engine::Erro::EstouroNumerico:
    case engine::Erro::ChaveNula:
    case engine::Erro::FaltaRelacionado:
        throw dbf.Recusa(e.numero(), i, campo, e.descricao());
    default:
        throw e;
    }
}

} // namespace

namespace {

// The rows written through one prepared INSERT for each set of fields a row fills (a field the
// file leaves blank is not named, so it keeps the column's default), each value in its stored
// form. A record set's AddNew and Update per row cost as much again as the writing itself, and
// Converte has read and checked every value already; what only the file can say (a repeated key,
// a missing related row, a value its field refuses) is SQLite's refusal, named by the caller.
class InsercaoDasLinhas {
public:
    InsercaoDasLinhas(engine::Database& bd, const Mapeamento& m) : m_conexao(bd.conexao()), m_tabela(m.tabela) {
        const engine::TableDef t = bd.TableDefs()[m.tabela];
        for (const auto& [campo, origem] : m.campos) {
            m_colunas << Colchetes(t.Fields[campo].Name);
            m_tipos.push_back(t.Fields[campo].Type);
        }
    }
    using Recusa = std::function<void(const engine::DbError&, std::optional<size_t> campo)>;
    void Grava(const std::vector<std::optional<QVariant>>& linha, const Recusa& recusa) {
        QByteArray quais(qsizetype(linha.size()), '0');
        for (size_t k = 0; k < linha.size(); ++k)
            if (linha[k]) quais[qsizetype(k)] = '1';
        engine::Comando c = m_conexao.comando(Instrucao(quais));
        int p = 1;
        for (size_t k = 0; k < linha.size(); ++k) {
            if (!linha[k]) continue;
            try {
                c.liga(p++, engine::Valores::paraArmazenar(*linha[k], m_tipos[k]));
            } catch (const engine::DbError& e) {
                recusa(e, k);
            }
        }
        try {
            c.executa();
        } catch (const engine::DbError& e) {
            recusa(e, std::nullopt);
        }
    }

private:
    const QString& Instrucao(const QByteArray& quais) {
        auto it = m_instrucoes.constFind(quais);
        if (it != m_instrucoes.constEnd()) return *it;
        QStringList colunas, marcas;
        for (qsizetype k = 0; k < quais.size(); ++k)
            if (quais[k] == '1') colunas << m_colunas[k], marcas << QStringLiteral("?");
        return *m_instrucoes.insert(
            quais, colunas.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Colchetes(m_tabela))
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(Colchetes(m_tabela), colunas.join(u','), marcas.join(u',')));
    }

    engine::Conexao& m_conexao;
    QString m_tabela;
    QStringList m_colunas;
    std::vector<int> m_tipos;
    QHash<QByteArray, QString> m_instrucoes;
};

} // namespace

// The file read and checked once: what the import writes is what the preview found.
struct ImportacaoLida {
    QString nome;
    Mapeamento m;
    LeitorDbf dbf;
    Linhas linhas;
    // An empty file is checked only when `confereVazio`: the preview tells what it lacks, the
    // import of an empty file changes nothing and says nothing more.
    ImportacaoLida(const QString& arquivo, engine::Database& bd, bool confereVazio)
        : nome(QFileInfo(arquivo).fileName()), m(MapeamentoDe(nome)), dbf(arquivo),
          linhas(confereVazio || dbf.Registros() > 0 ? Converte(bd, m, dbf) : Linhas{}) {}
};

PreviaImportacao PreveImportacao(engine::Database& bd, const QString& arquivo) {
    auto lida = std::make_shared<const ImportacaoLida>(arquivo, bd, true);
    auto conta = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + Colchetes(lida->m.tabela));
    return {lida->m.tabela, conta->Fields(0).Value().toInt(), static_cast<int>(lida->dbf.Registros()),
            lida->dbf.AlemDaConta(), lida};
}

ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const QString& arquivo,
                                      const Progresso& progresso) {
    PreviaImportacao previa;
    previa.lida = std::make_shared<const ImportacaoLida>(arquivo, bd, false);
    return ImportaArquivoDBF(bd, ws, previa, progresso);
}

ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const PreviaImportacao& previa,
                                      const Progresso& progresso) {
    Q_ASSERT(previa.lida);
    const QString& nome = previa.lida->nome;
    const Mapeamento& m = previa.lida->m;
    const LeitorDbf& dbf = previa.lida->dbf;
    const Linhas& linhas = previa.lida->linhas;
    ResultadoImportacao r{m.tabela, 0, dbf.AlemDaConta()};
    if (dbf.Registros() == 0) return r;

    engine::UnidadeTrabalho unidade(ws);
    for (const auto& t : kTotais)
        if (t.itens == m.tabela) ZeraTotaisDosItensQueSaem(bd, t);
    bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.tabela));
    if (!m.contador.isEmpty()) bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.contador));
    Avanco avanco(progresso, dbf.Registros());
    InsercaoDasLinhas insercao(bd, m);
    for (qsizetype i = 0; i < dbf.Registros(); ++i) {
        insercao.Grava(linhas.valores[size_t(i)], [&](const engine::DbError& e, std::optional<size_t> k) {
            RecusaDoBanco(e, dbf, i,
                          k ? m.campos[*k].second.campo : linhas.camposDaChave.value(0, m.campos.front().second.campo),
                          linhas, m.tabela);
        });
        ++r.registros;
        avanco.Feitos(i + 1);
    }
    if (!m.contador.isEmpty()) RefazContadores(bd, m);
    for (const auto& t : kTotais)
        if (t.cabecalho == m.tabela || t.itens == m.tabela) SomaTotaisDosItens(bd, t);
    // Trips imported before the drivers keep pointing at them once the codes are four wide.
    if (m.tabela == QLatin1String("Motorista"))
        bd.Execute(QStringLiteral("UPDATE Viagem SET Motorista = '0' & Motorista WHERE Len(Motorista) = 3"));
    unidade.commit();
    core::RegistraLog(0, QStringLiteral("Importar dados: %1 em %2, %3 registro(s)").arg(nome, m.tabela).arg(r.registros) +
                             (r.alemDaConta > 0 ? QStringLiteral(" (%1 além da conta do cabeçalho, não importado(s))")
                                                      .arg(r.alemDaConta)
                                                : QString()));
    return r;
}

} // namespace zov::admin
