/*
 * Turns one month's fleet records into the rows of Tabela_989 to Tabela_995. Constroi makes a
 * single Contexto, which loads the look-up tables into memory, and hands it to each step in turn.
 * A step reads the source rows of the month, completes them from the look-ups, converts the values
 * and inserts them, counting progress per source row. The vehicle step has to come first: it adds
 * its codes to the shared set that decides which records the later steps write. No unit of work is
 * opened here, so that is left to the caller.
 */
#include "audit_export/arquivos/ConstrucaoTCE.h"

#include "audit_export/arquivos/ConversoesTCE.h"
#include "audit_export/arquivos/InsercaoTCE.h"
#include "audit_export/arquivos/VerificacaoTCE.h"

#include "engine/Database.h"

#include <QDate>
#include <QHash>

#include <array>

namespace zov::audit_export {
namespace {

using namespace Qt::StringLiterals;

// Stands in for a row that was not found. It outlives every index, so look-ups can return it by
// reference, and callers read columns from it without testing first.
const LinhaTCE kSemLinha;

// The first row of each key of a whole table read once: the look-ups of the build ("the first row
// found") without one query per source record. A key of two columns is their texts joined by a
// separator no code holds.
class Indice {
public:
    // The order of `chaves` fixes the order of the key's parts, and a look-up must give its values
    // in that same order.
    Indice(engine::Database& db, const QString& sql, const QStringList& chaves) {
        // The returned rows live until the loop ends, which is what allows them to be moved into
        // the hash instead of copied.
        for (LinhaTCE& l : LeLinhas(db, sql)) {
            QStringList partes;
            for (const QString& c : chaves)
                partes << l[c].toString();
            // A single column yields its bare text, which is why the one-argument look-up works;
            // secretariat 12 in 2024 yields "12", the separator and "2024".
            const QString chave = partes.join(QChar(0x1F));
            // QHash::insert would replace the row already held, so the test is what keeps the
            // first one.
            if (!m_linhas.contains(chave))
                m_linhas.insert(chave, std::move(l));
        }
    }
    // An empty row when the key has none.
    const LinhaTCE& operator()(const QString& valor) const {
        const auto l = m_linhas.constFind(valor);
        // Both arms are lvalues of the same type, so a reference comes back and no row is copied.
        // It stays valid as long as the index does, since nothing is inserted after construction.
        return l == m_linhas.cend() ? kSemLinha : *l;
    }
    const LinhaTCE& operator()(const QString& primeiro, const QString& segundo) const {
        return (*this)(primeiro + QChar(0x1F) + segundo);
    }

private:
    QHash<QString, LinhaTCE> m_linhas;
};

// The items of the month's postings (of `cabecalho` with `Envio` = mes), in stored order.
std::vector<LinhaTCE> ItensDoMes(engine::Database& db, const QString& tabela, const QString& cabecalho,
                                 const QString& numero, const MesEnvio& mes) {
    // The names go into brackets because some hold spaces, such as "Item abastece". They are fixed
    // texts from the callers, while the month is bound as a parameter.
    return LeLinhas(db,
                    QStringLiteral("SELECT * FROM [%1] WHERE [%3] IN (SELECT [%3] FROM [%2] WHERE Envio = ?)")
                        .arg(tabela, cabecalho, numero),
                    {mes.digitado()});
}

// The first item of each posting number of the month, in stored order.
QHash<QString, LinhaTCE> PrimeirosItens(engine::Database& db, const QString& tabela, const QString& cabecalho,
                                        const QString& numero, const MesEnvio& mes) {
    QHash<QString, LinhaTCE> itens;
    for (LinhaTCE& l : ItensDoMes(db, tabela, cabecalho, numero, mes)) {
        // The key is taken before the row is moved away; afterwards the row's columns can no
        // longer be relied on.
        const QString chave = l[numero].toString();
        if (!itens.contains(chave))
            itens.insert(chave, std::move(l));
    }
    return itens;
}

// Every item of each posting number of the month, in stored order.
QHash<QString, std::vector<LinhaTCE>> Itens(engine::Database& db, const QString& tabela, const QString& cabecalho,
                                            const QString& numero, const MesEnvio& mes) {
    // A number gets its vector when its first item arrives, so a number found here has at least
    // one item and a posting without items is simply absent.
    QHash<QString, std::vector<LinhaTCE>> itens;
    for (LinhaTCE& l : ItensDoMes(db, tabela, cabecalho, numero, mes))
        itens[l[numero].toString()].push_back(std::move(l));
    return itens;
}

// Gives "G" for "Gasolina"; a missing text stays null instead of becoming an empty one.
QVariant Primeiro(const QVariant& texto) {
    return SemValor(texto) ? QVariant() : QVariant(texto.toString().left(1));
}

// "P" or "S", the posting year's last two digits, then month, day and sequence of the posting
// number MM.DD.NNN: P240315001.
QString OrdemServico(QChar letra, const QVariant& data, const QVariant& numero) {
    // Holds the whole converted date, not only the year; positions 2 and 3 are then taken as the
    // year's last two digits.
    const QVariant ano = DataTCE(data);
    const QString n = numero.toString();
    // For number 03.15.001 the pieces are "03", "15" and "001", the dots being skipped by
    // position. Without a date the year is left out, giving P0315001.
    return letra + (SemValor(ano) ? QString() : ano.toString().mid(2, 2)) + n.left(2) + n.mid(3, 2) + n.right(3);
}

// Codigo_orgao, Codigo_unidade and Dataunidade of a secretariat.
using OrgaoTCE = std::array<QVariant, 3>;

} // namespace

// What every step shares: the month, the entity, the responsible persons and the look-ups.
struct ConstrucaoTCE::Contexto {
    // Members are initialised in the order they are declared, not in the order listed here.
    // `municipio` and `exercicio` read `entidade`, and `exercicioOrcamento` reads `exercicio`, so
    // moving those declarations would read members not yet constructed. The budget year is the
    // working year followed by two zeros: 2024 gives 202400.
    Contexto(engine::Database& db, const MesEnvio& m, const QVariant& data)
        : mes(m), anoMes(m.anoMes()), dataGeracao(data),
          entidade(PrimeiraLinha(db, u"SELECT Codigo_municipio, Cgc, Exercicio FROM Usuario"_s)),
          respAbastece(PrimeiraLinha(db, u"SELECT Cpf, Nome FROM Responsavel_abastece"_s)),
          respServico(PrimeiraLinha(db, u"SELECT Cpf, Nome FROM Responsavel_servico"_s)),
          municipio(entidade[u"Codigo_municipio"_s]), exercicio(entidade[u"Exercicio"_s].toString()),
          exercicioOrcamento(exercicio + u"00"_s),
          combustiveis(db, u"SELECT Codigo_c, Descricao FROM Combustivel"_s, {u"Codigo_c"_s}),
          veiculos(db, u"SELECT * FROM Veiculo"_s, {u"Codigo_v"_s}),
          locados(db, u"SELECT * FROM Veiculo_locado"_s, {u"Codigo_v"_s}),
          cedidos(db, u"SELECT * FROM Veiculo_cedido"_s, {u"Codigo_v"_s}),
          orgaos(db, u"SELECT * FROM Orgao"_s, {u"Codigo secretaria"_s, u"Exercicio"_s}) {
        // Rows of earlier builds count too, so a fuelling this month is still written for a
        // vehicle that was registered in the table months ago.
        for (const LinhaTCE& l : LeLinhas(db, u"SELECT Codigo_v FROM Tabela_989"_s))
            enviados.insert(l[u"Codigo_v"_s].toString());
    }

    // The secretariat's organ and unit in the working year; each secretariat's found once, as
    // thousands of postings name the same few.
    OrgaoTCE orgao(const QVariant& secretaria) const {
        const QString codigo = secretaria.toString();
        auto o = orgaosVistos.constFind(codigo);
        if (o == orgaosVistos.cend()) {
            // Only the organ row of the entity's working year matches. A secretariat without one
            // is kept in the cache as well, so the miss is not looked up again.
            const LinhaTCE& linha = orgaos(codigo, exercicio);
            o = orgaosVistos.insert(codigo, {linha[u"Codigo_orgao"_s], linha[u"Codigo_unidade"_s],
                                             DataTCE(linha[u"Data_unidade"_s])});
        }
        // Returned by value because a later call may insert into the cache and move its entries.
        return *o;
    }
    // The court's fuel code is the first letter of the fuel's description, so rewording a
    // description can change what is sent.
    QVariant combustivel(const QVariant& codigo) const {
        return Primeiro(combustiveis(codigo.toString())[u"Descricao"_s]);
    }
    // Read from the vehicle's own record, whatever month that record carries; it is null-like only
    // as far as the empty row's column is.
    QVariant renavam(const QVariant& codigo) const { return veiculos(codigo.toString())[u"Renavam"_s]; }
    // Codes are compared as text on both sides, so the column types of the two tables need not
    // agree.
    bool enviado(const QVariant& codigo) const { return enviados.contains(codigo.toString()); }

    MesEnvio mes;
    QVariant anoMes; // the month as every row holds it
    QVariant dataGeracao;
    LinhaTCE entidade, respAbastece, respServico;
    QVariant municipio;
    QString exercicio;
    QVariant exercicioOrcamento;
    // Read once when the context is made; a change to these tables during the build is not seen by
    // the steps.
    Indice combustiveis, veiculos, locados, cedidos, orgaos;
    QSet<QString> enviados; // vehicle codes with a Tabela_989 row of any month
    // Mutable because orgao() is const yet fills this cache.
    mutable QHash<QString, OrgaoTCE> orgaosVistos;
};

ConstrucaoTCE::ConstrucaoTCE(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

ConstrucaoTCE::~ConstrucaoTCE() = default;

// Veiculos must run before the others: they skip any record whose vehicle is not in `enviados`,
// and this month's new vehicles enter that set only there.
void ConstrucaoTCE::Constroi(const MesEnvio& mes, const QVariant& dataGeracao) {
    Contexto c(m_db, mes, dataGeracao);
    Veiculos(c);
    Locacoes(c);
    Cessoes(c);
    Finalidades(c);
    Abastecimentos(c);
    // Both calls fill Tabela_995: part replacements first, with orders beginning with P, then
    // services, with S.
    Manutencoes(c, false);
    Manutencoes(c, true);
}

void ConstrucaoTCE::Veiculos(Contexto& c) {
    // The values passed to Insere are matched to this list by position, so a column added, dropped
    // or moved here needs the same change in that call. The other steps work the same way.
    InsercaoTCE tabela(m_db, u"Tabela_989"_s,
                       {u"Tipodocumento_989"_s, u"Codigomunicipio_989"_s, u"Renavam"_s, u"Placa"_s, u"Chassi"_s,
                        u"Tipodocproprietario"_s, u"Cnpjproprietario"_s, u"Nome"_s, u"Tombo"_s,
                        u"Cidade_emplacamento"_s, u"Uf_emplacamento"_s, u"Anofab"_s, u"Anomodelo"_s, u"Marca"_s,
                        u"Descricao_989"_s, u"Cor"_s, u"Tipocombustivel"_s, u"Tipoveiculo"_s, u"Tipovinculo"_s,
                        u"Situacaoveiculo"_s, u"Odometro989"_s, u"Envio"_s, u"Data_geracao"_s, u"Codigo_v"_s});
    // Source rows are selected by the month in its digitado() form, while the rows written carry
    // `anoMes`.
    const auto veiculos = LeLinhas(m_db, u"SELECT * FROM Veiculo WHERE Envio = ?"_s, {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), veiculos.size());
    for (const LinhaTCE& v : veiculos) {
        // These stay null when the link code is none of the three handled below, or when a rented
        // or ceded vehicle has no matching record; the vehicle is inserted all the same.
        const QVariant codigo = v[u"Codigo_v"_s];
        // Owner: the entity for own vehicles, the lessor or the cedent otherwise.
        QVariant tipoDoc, documento, nome, tombo;
        const QString vinculo = CodigoTCE(v[u"Tipo_vinculo"_s]).toString();
        if (vinculo == u'P') {
            tipoDoc = u"1"_s;
            documento = DigitosTCE(c.entidade[u"Cgc"_s]);
            nome = LimpoTCE(v[u"Proprietario"_s]);
            tombo = AcolchoadoTCE(v[u"Tombo"_s]);
        } else if (vinculo == u'L' || vinculo == u'C') {
            // Both indexes cover every month, so the rental or cession may have been entered in a
            // month other than the vehicle's.
            const LinhaTCE& dono = vinculo == u'L' ? c.locados(codigo.toString()) : c.cedidos(codigo.toString());
            if (!dono.vazia()) {
                tipoDoc = CodigoTCE(dono[u"Tipo_doc"_s]);
                // The document type decides which column holds the number: a type beginning with 1
                // reads Doc2, any other reads Doc1. Locacoes applies the same rule.
                documento = dono[u"Tipo_doc"_s].toString().startsWith(u'1') ? DigitosTCE(dono[u"Doc2"_s])
                                                                              : DigitosTCE(dono[u"Doc1"_s]);
                nome = LimpoTCE(dono[vinculo == u'L' ? u"Nome_empresa"_s : u"Nome"_s]);
                tombo = vinculo == u'L' ? QVariant(QStringLiteral("")) : AcolchoadoTCE(v[u"Tombo"_s]);
            }
        }
        // The description is cut to 30 characters before it is cleaned, and a missing one stays
        // null. The vehicle code goes in last so that later builds can find this vehicle when they
        // fill `enviados`.
        tabela.Insere({u"989"_s, c.municipio, v[u"Renavam"_s], v[u"Placa"_s], v[u"Chassi"_s], tipoDoc, documento,
                       nome, tombo, v[u"Cidade_emplacamento"_s], v[u"Uf_emplacamento"_s], v[u"Anofab"_s],
                       v[u"Anomodelo"_s], LimpoTCE(v[u"Marca"_s]),
                       SemValor(v[u"Descricao_v"_s]) ? QVariant() : LimpoTCE(v[u"Descricao_v"_s].toString().left(30)),
                       v[u"Cor"_s], c.combustivel(v[u"Codigo_c"_s]), CodigoTCE(v[u"Tipo_veiculo"_s]),
                       CodigoTCE(v[u"Tipo_vinculo"_s]), CodigoTCE(v[u"Situacao_veiculo"_s]),
                       InteiroTCE(v[u"Odometro"_s]), c.anoMes, c.dataGeracao, codigo});
        // The set was loaded before this row existed. Without this line the later steps would skip
        // the rentals, cessions, purposes and postings of vehicles new this month.
        c.enviados.insert(codigo.toString());
        contagem.avanca();
    }
}

void ConstrucaoTCE::Locacoes(Contexto& c) {
    InsercaoTCE tabela(m_db, u"Tabela_990"_s,
                       {u"Tipodocumento990"_s, u"Codigomunicipio990"_s, u"Cpf_gestor"_s, u"Numero_contrato"_s,
                        u"Data990"_s, u"Renavam"_s, u"Tipoproprietario"_s, u"Cnpj990"_s, u"Nome990"_s,
                        u"Remuneracao990"_s, u"Valor990"_s, u"Locacaomanutencao"_s, u"Locacaomotorista"_s,
                        u"Locacaocombustivel"_s, u"Envio"_s, u"Data_geracao"_s});
    const auto locacoes = LeLinhas(m_db, u"SELECT * FROM Veiculo_locado WHERE Envio = ?"_s, {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), locacoes.size());
    for (const LinhaTCE& l : locacoes) {
        // A rental whose vehicle has no row in Tabela_989, from this build or an earlier one, is
        // left out.
        if (c.enviado(l[u"Codigo_v"_s])) {
            const bool cnpj = l[u"Tipo_doc"_s].toString().startsWith(u'1');
            tabela.Insere({u"990"_s, c.municipio, DigitosTCE(l[u"Cpf_gestor"_s]), l[u"Numero_contrato"_s],
                           DataTCE(l[u"Data_contrato"_s]), c.renavam(l[u"Codigo_v"_s]), CodigoTCE(l[u"Tipo_doc"_s]),
                           DigitosTCE(l[cnpj ? u"Doc2"_s : u"Doc1"_s]), LimpoTCE(l[u"Nome_empresa"_s]),
                           CodigoTCE(l[u"Tipo_remuneracao"_s]), DinheiroTCE(l[u"Valor_mensal"_s]),
                           CodigoTCE(l[u"Locacao_manutencao"_s]), CodigoTCE(l[u"Locacao_motorista"_s]),
                           CodigoTCE(l[u"Locacao_combustivel"_s]), c.anoMes, c.dataGeracao});
        }
        // Outside the test, so that skipped rentals count too and the progress reaches the total
        // given above.
        contagem.avanca();
    }
}

void ConstrucaoTCE::Cessoes(Contexto& c) {
    InsercaoTCE tabela(m_db, u"Tabela_991"_s,
                       {u"Tipodocumento991"_s, u"Codigomunicipio991"_s, u"Termo_cessao"_s, u"Datacessao"_s,
                        u"Renavam"_s, u"Municipio_cedente"_s, u"Datainicio"_s, u"Datafinal"_s, u"Cpfresponsavel"_s,
                        u"Nome"_s, u"Objetivo"_s, u"Envio"_s, u"Data_geracao"_s});
    const auto cessoes = LeLinhas(m_db, u"SELECT * FROM Veiculo_cedido WHERE Envio = ?"_s, {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), cessoes.size());
    for (const LinhaTCE& l : cessoes) {
        if (c.enviado(l[u"Codigo_v"_s])) {
            // The person sent here is the one responsible for the cession, from Nome_responsavel;
            // the owner's name in Veiculos comes from the column Nome of the same record.
            tabela.Insere({u"991"_s, c.municipio, l[u"Termo_cessao"_s], DataTCE(l[u"Data_cessao"_s]),
                           c.renavam(l[u"Codigo_v"_s]), l[u"Municipio_cedente"_s], DataTCE(l[u"Data_inicio"_s]),
                           DataTCE(l[u"Data_final"_s]), DigitosTCE(l[u"Cpf_responsavel"_s]),
                           LimpoTCE(l[u"Nome_responsavel"_s]), LimpoTCE(l[u"Objetivo"_s]), c.anoMes,
                           c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Finalidades(Contexto& c) {
    InsercaoTCE tabela(m_db, u"Tabela_992"_s,
                       {u"Tipodocumento992"_s, u"Codigomunicipio992"_s, u"Exercicioorcamento"_s, u"Codigo_orgao"_s,
                        u"Codigo_unidade"_s, u"Dataunidade"_s, u"Renavam"_s, u"Odometro"_s, u"Finalidadeveiculo"_s,
                        u"Envio"_s, u"Data_geracao"_s});
    // The same selection as in Veiculos, which has already put each of these codes in `enviados`;
    // this step adds where the vehicle belongs and what it is used for.
    const auto veiculos = LeLinhas(m_db, u"SELECT * FROM Veiculo WHERE Envio = ?"_s, {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), veiculos.size());
    for (const LinhaTCE& v : veiculos) {
        if (c.enviado(v[u"Codigo_v"_s])) {
            const OrgaoTCE orgao = c.orgao(v[u"Codigo secretaria"_s]);
            tabela.Insere({u"992"_s, c.municipio, c.exercicioOrcamento, orgao[0], orgao[1], orgao[2],
                           v[u"Renavam"_s], v[u"Odometro"_s], CodigoTCE(v[u"Finalidade"_s]), c.anoMes,
                           c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Abastecimentos(Contexto& c) {
    InsercaoTCE tabela(m_db, u"Tabela_994"_s,
                       {u"Tipodocumento994"_s, u"Codigomunicipio994"_s, u"Exercicioorcamento"_s, u"Codigo_orgao"_s,
                        u"Codigo_unidade"_s, u"Dataunidade"_s, u"Renavam"_s, u"Dataabastecimento"_s, u"Odometro"_s,
                        u"Tipocombustivel"_s, u"Unidademedica"_s, u"Qtdposta"_s, u"Valorlitro"_s, u"Totalpago"_s,
                        u"Tipopagamento"_s, u"Tipodoc"_s, u"Doc2"_s, u"Nome"_s, u"Cpf"_s, u"Nomeabastece"_s,
                        u"Envio"_s, u"Data_geracao"_s});
    const Indice contratos(m_db, u"SELECT Numero_contrato, Cnpj, Contratado FROM Contrato"_s, {u"Numero_contrato"_s});
    // Fetched for the whole month at once, sparing a query per fuelling. A fuelling with items of
    // 40 and 10 litres keeps the stored first one, say the 40, and only its quantity, price and
    // total are sent.
    const auto primeiros = PrimeirosItens(m_db, u"Item abastece"_s, u"Abastecimento"_s, u"Numero abastece"_s, c.mes);
    const auto abastecimentos =
        LeLinhas(m_db, u"SELECT * FROM Abastecimento WHERE Envio = ?"_s, {c.mes.digitado()});
    // The responsible person is the same for the whole month, so the conversions are done once,
    // outside the loop.
    const QVariant cpf = DigitosTCE(c.respAbastece[u"Cpf"_s]);
    const QVariant responsavel = LimpoTCE(c.respAbastece[u"Nome"_s]);
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), abastecimentos.size());
    for (const LinhaTCE& a : abastecimentos) {
        if (c.enviado(a[u"Veiculo"_s])) {
            // The organ follows the secretariat written on the fuelling itself, not the vehicle's;
            // Manutencoes takes the vehicle's.
            const OrgaoTCE orgao = c.orgao(a[u"Codigo secretaria"_s]);
            // The court's record has room for one fuel: the first item's.
            const auto primeiro = primeiros.constFind(a[u"Numero abastece"_s].toString());
            // A fuelling without items is still written, with no fuel and with amounts taken from
            // the empty row.
            const LinhaTCE& item = primeiro == primeiros.cend() ? kSemLinha : *primeiro;
            const LinhaTCE& contrato = contratos(a[u"Numero_contrato"_s].toString());
            // The supplier's document type, number and name are filled together or left null
            // together, depending on whether the contract number is found.
            const bool comContrato = !contrato.vazia();
            tabela.Insere({u"994"_s, c.municipio, c.exercicioOrcamento, orgao[0], orgao[1], orgao[2],
                           c.renavam(a[u"Veiculo"_s]), DataTCE(a[u"Data abastece"_s]), a[u"Kmrodados"_s],
                           item.vazia() ? QVariant() : c.combustivel(item[u"Codigo_c"_s]), u"1"_s,
                           QuantidadeTCE(item[u"Qtd_posta"_s]), DinheiroTCE(item[u"Valor_litro"_s]),
                           DinheiroTCE(item[u"Total"_s]), CodigoTCE(a[u"Tipo_pagamento"_s]),
                           comContrato ? QVariant(u"1"_s) : QVariant(),
                           comContrato ? DigitosTCE(contrato[u"Cnpj"_s]) : QVariant(),
                           comContrato ? LimpoTCE(contrato[u"Contratado"_s], 60) : QVariant(), cpf, responsavel,
                           c.anoMes, c.dataGeracao});
        }
        contagem.avanca();
    }
}

// Parts and services share one layout, so the flag only chooses the tables, the number and date
// columns, the catalogue and the order's letter. Unlike a fuelling, a posting gives one row per
// item.
void ConstrucaoTCE::Manutencoes(Contexto& c, bool servicos) {
    InsercaoTCE tabela(m_db, u"Tabela_995"_s,
                       {u"Tipodocumento995"_s, u"Codigomunicipio995"_s, u"Exercicioorcamento"_s, u"Codigo_orgao"_s,
                        u"Codigo_unidade"_s, u"Dataunidade"_s, u"Renavam"_s, u"Ordemservico"_s, u"Datamanutencao"_s,
                        u"Odometro"_s, u"Tipo_doc"_s, u"Doc2"_s, u"Nome"_s, u"Totalservico"_s, u"Serviconome"_s,
                        u"Dataempenho"_s, u"Numero_empenho"_s, u"Cpf"_s, u"Nresponsavel"_s, u"Envio"_s,
                        u"Data_geracao"_s});
    const Indice fornecedores(m_db, u"SELECT Codigo, Nome, Cnpj FROM Fornecedor"_s, {u"Codigo"_s});
    const QString numero = servicos ? u"Numero servico"_s : u"Numero reposicao"_s;
    const QString data = servicos ? u"Data servico"_s : u"Data reposicao"_s;
    const auto itens = Itens(m_db, servicos ? u"Item servico"_s : u"Item reposicao"_s,
                             servicos ? u"Servicos"_s : u"Reposicao"_s, numero, c.mes);
    // Only the chosen catalogue is read, as the conditional evaluates just one arm.
    const Indice catalogo = servicos
                                ? Indice(m_db, u"SELECT [Codigo servico], Descricao FROM Tipo_servico"_s,
                                         {u"Codigo servico"_s})
                                : Indice(m_db, u"SELECT Codigo_p, Descricao FROM Pecas"_s, {u"Codigo_p"_s});
    // This column has the same name in the item table and in the catalogue, so it serves to look
    // up an item's description.
    const QString codigoCatalogo = servicos ? u"Codigo servico"_s : u"Codigo_p"_s;
    const auto lancamentos = LeLinhas(
        m_db, servicos ? u"SELECT * FROM Servicos WHERE Envio = ?"_s : u"SELECT * FROM Reposicao WHERE Envio = ?"_s,
        {c.mes.digitado()});
    const QVariant cpf = DigitosTCE(c.respServico[u"Cpf"_s]);
    const QVariant responsavel = LimpoTCE(c.respServico[u"Nome"_s]);
    // The total counts postings, not the rows inserted: a posting with three items advances it by
    // one.
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), lancamentos.size());
    for (const LinhaTCE& l : lancamentos) {
        if (c.enviado(l[u"Veiculo"_s])) {
            const LinhaTCE& veiculo = c.veiculos(l[u"Veiculo"_s].toString());
            // `enviados` can hold a code from Tabela_989 that Veiculo does not have; organ, unit
            // and unit date are then null.
            const OrgaoTCE orgao = veiculo.vazia() ? OrgaoTCE() : c.orgao(veiculo[u"Codigo secretaria"_s]);
            const LinhaTCE& fornecedor = fornecedores(l[u"Codigo"_s].toString());
            const bool achado = !fornecedor.vazia();
            const QVariant tipoDoc = achado ? QVariant(u"1"_s) : QVariant();
            const QVariant cnpj = achado ? DigitosTCE(fornecedor[u"Cnpj"_s]) : QVariant();
            const QVariant nome = achado ? LimpoTCE(fornecedor[u"Nome"_s]) : QVariant();
            // Made once per posting and repeated on each of its items: a service dated in 2024
            // with number 03.15.002 gives S240315002 on all its rows.
            const QString ordem = OrdemServico(servicos ? u'S' : u'P', l[data], l[numero]);
            const QVariant dataManutencao = DataTCE(l[data]);
            const QVariant dataEmpenho = DataTCE(l[u"Data_empenho"_s]);
            const auto doLancamento = itens.constFind(l[numero].toString());
            // A posting without items writes nothing, since both the amount and the description
            // come from an item.
            if (doLancamento != itens.cend())
                for (const LinhaTCE& item : *doLancamento)
                    tabela.Insere({u"995"_s, c.municipio, c.exercicioOrcamento, orgao[0], orgao[1], orgao[2],
                                   veiculo[u"Renavam"_s], ordem, dataManutencao, l[u"Kmveiculo"_s], tipoDoc, cnpj,
                                   nome, DinheiroTCE(item[u"Total"_s]),
                                   LimpoTCE(catalogo(item[codigoCatalogo].toString())[u"Descricao"_s]), dataEmpenho,
                                   l[u"Numero_empenho"_s], cpf, responsavel, c.anoMes, c.dataGeracao});
        }
        contagem.avanca();
    }
}

} // namespace zov::audit_export
