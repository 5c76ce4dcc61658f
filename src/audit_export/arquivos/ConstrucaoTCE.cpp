#include "audit_export/arquivos/ConstrucaoTCE.h"

#include "audit_export/arquivos/ConversoesTCE.h"
#include "audit_export/arquivos/InsercaoTCE.h"
#include "audit_export/arquivos/VerificacaoTCE.h"

#include "engine/Database.h"

#include <QDate>
#include <QHash>

namespace zov::audit_export {
namespace {

QString S(const char* nome) { return QString::fromLatin1(nome); }

// The first row of each key of a whole table read once: the look-ups of the build ("the first row
// found") without one query per source record.
class Indice {
public:
    Indice(engine::Database& db, const QString& sql, const QStringList& chaves) {
        for (LinhaTCE& l : LeLinhas(db, sql)) {
            QString chave;
            for (const QString& c : chaves)
                chave += l[c].toString() + QChar(0x1F);
            if (!m_linhas.contains(chave))
                m_linhas.insert(chave, std::move(l));
        }
    }
    // An empty row when the key has none.
    LinhaTCE operator()(const QStringList& valores) const {
        QString chave;
        for (const QString& v : valores)
            chave += v + QChar(0x1F);
        return m_linhas.value(chave);
    }
    LinhaTCE operator()(const QString& valor) const { return (*this)(QStringList{valor}); }

private:
    QHash<QString, LinhaTCE> m_linhas;
};

// The items of the month's postings (of `cabecalho` with `Envio` = mes), in stored order.
std::vector<LinhaTCE> ItensDoMes(engine::Database& db, const QString& tabela, const QString& cabecalho,
                                 const QString& numero, const MesEnvio& mes) {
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
        const QString chave = l[numero].toString();
        if (!itens.contains(chave))
            itens.insert(chave, std::move(l));
    }
    return itens;
}

// Every item of each posting number of the month, in stored order.
QHash<QString, std::vector<LinhaTCE>> Itens(engine::Database& db, const QString& tabela, const QString& cabecalho,
                                            const QString& numero, const MesEnvio& mes) {
    QHash<QString, std::vector<LinhaTCE>> itens;
    for (LinhaTCE& l : ItensDoMes(db, tabela, cabecalho, numero, mes))
        itens[l[numero].toString()].push_back(std::move(l));
    return itens;
}

QVariant Primeiro(const QVariant& texto) {
    return SemValor(texto) ? QVariant() : QVariant(texto.toString().left(1));
}

// "P" or "S", the posting year's last two digits, then month, day and sequence of the posting
// number MM.DD.NNN: P240315001.
QString OrdemServico(QChar letra, const QVariant& data, const QVariant& numero) {
    const QVariant ano = DataTCE(data);
    const QString n = numero.toString();
    return letra + (SemValor(ano) ? QString() : ano.toString().mid(2, 2)) + n.left(2) + n.mid(3, 2) + n.right(3);
}

} // namespace

// What every step shares: the month, the entity, the responsible persons and the look-ups.
struct ConstrucaoTCE::Contexto {
    Contexto(engine::Database& db, const MesEnvio& m, const QVariant& data)
        : mes(m), dataGeracao(data),
          entidade(PrimeiraLinha(db, S("SELECT Codigo_municipio, Cgc, Exercicio FROM Usuario"))),
          respAbastece(PrimeiraLinha(db, S("SELECT Cpf, Nome FROM Responsavel_abastece"))),
          respServico(PrimeiraLinha(db, S("SELECT Cpf, Nome FROM Responsavel_servico"))),
          combustiveis(db, S("SELECT Codigo_c, Descricao FROM Combustivel"), {S("Codigo_c")}),
          veiculos(db, S("SELECT * FROM Veiculo"), {S("Codigo_v")}),
          locados(db, S("SELECT * FROM Veiculo_locado"), {S("Codigo_v")}),
          cedidos(db, S("SELECT * FROM Veiculo_cedido"), {S("Codigo_v")}),
          orgaos(db, S("SELECT * FROM Orgao"), {S("Codigo secretaria"), S("Exercicio")}) {
        for (const LinhaTCE& l : LeLinhas(db, S("SELECT Codigo_v FROM Tabela_989")))
            enviados.insert(l[S("Codigo_v")].toString());
    }

    QVariant municipio() const { return entidade[S("Codigo_municipio")]; }
    QString exercicio() const { return entidade[S("Exercicio")].toString(); }
    QVariant exercicioOrcamento() const { return exercicio() + S("00"); }
    // Codigo_orgao, Codigo_unidade and Dataunidade of a secretariat in the working year.
    std::vector<QVariant> orgao(const QVariant& secretaria) const {
        const LinhaTCE o = orgaos({secretaria.toString(), exercicio()});
        return {o[S("Codigo_orgao")], o[S("Codigo_unidade")], DataTCE(o[S("Data_unidade")])};
    }
    QVariant combustivel(const QVariant& codigo) const {
        return Primeiro(combustiveis(codigo.toString())[S("Descricao")]);
    }
    QVariant renavam(const QVariant& codigo) const { return veiculos(codigo.toString())[S("Renavam")]; }
    bool enviado(const QVariant& codigo) const { return enviados.contains(codigo.toString()); }

    MesEnvio mes;
    QVariant dataGeracao;
    LinhaTCE entidade, respAbastece, respServico;
    Indice combustiveis, veiculos, locados, cedidos, orgaos;
    QSet<QString> enviados; // vehicle codes with a Tabela_989 row of any month
};

ConstrucaoTCE::ConstrucaoTCE(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

ConstrucaoTCE::~ConstrucaoTCE() = default;

void ConstrucaoTCE::Constroi(const MesEnvio& mes, const QVariant& dataGeracao) {
    Contexto c(m_db, mes, dataGeracao);
    Veiculos(c);
    Locacoes(c);
    Cessoes(c);
    Finalidades(c);
    Abastecimentos(c);
    Manutencoes(c, false);
    Manutencoes(c, true);
}

void ConstrucaoTCE::Veiculos(Contexto& c) {
    InsercaoTCE tabela(m_db, S("Tabela_989"),
                       {S("Tipodocumento_989"), S("Codigomunicipio_989"), S("Renavam"), S("Placa"), S("Chassi"),
                        S("Tipodocproprietario"), S("Cnpjproprietario"), S("Nome"), S("Tombo"),
                        S("Cidade_emplacamento"), S("Uf_emplacamento"), S("Anofab"), S("Anomodelo"), S("Marca"),
                        S("Descricao_989"), S("Cor"), S("Tipocombustivel"), S("Tipoveiculo"), S("Tipovinculo"),
                        S("Situacaoveiculo"), S("Odometro989"), S("Envio"), S("Data_geracao"), S("Codigo_v")});
    const auto veiculos = LeLinhas(m_db, S("SELECT * FROM Veiculo WHERE Envio = ?"), {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), veiculos.size());
    for (const LinhaTCE& v : veiculos) {
        const QVariant codigo = v[S("Codigo_v")];
        // Owner: the entity for own vehicles, the lessor or the cedent otherwise.
        QVariant tipoDoc, documento, nome, tombo;
        const QString vinculo = CodigoTCE(v[S("Tipo_vinculo")]).toString();
        if (vinculo == u'P') {
            tipoDoc = S("1");
            documento = DigitosTCE(c.entidade[S("Cgc")]);
            nome = LimpoTCE(v[S("Proprietario")]);
            tombo = AcolchoadoTCE(v[S("Tombo")]);
        } else if (vinculo == u'L' || vinculo == u'C') {
            const LinhaTCE dono = vinculo == u'L' ? c.locados(codigo.toString()) : c.cedidos(codigo.toString());
            if (!dono.vazia()) {
                tipoDoc = CodigoTCE(dono[S("Tipo_doc")]);
                documento = dono[S("Tipo_doc")].toString().startsWith(u'1') ? DigitosTCE(dono[S("Doc2")])
                                                                              : DigitosTCE(dono[S("Doc1")]);
                nome = LimpoTCE(dono[vinculo == u'L' ? S("Nome_empresa") : S("Nome")]);
                tombo = vinculo == u'L' ? QVariant(QStringLiteral("")) : AcolchoadoTCE(v[S("Tombo")]);
            }
        }
        tabela.Insere({S("989"), c.municipio(), v[S("Renavam")], v[S("Placa")], v[S("Chassi")], tipoDoc, documento,
                       nome, tombo, v[S("Cidade_emplacamento")], v[S("Uf_emplacamento")], v[S("Anofab")],
                       v[S("Anomodelo")], LimpoTCE(v[S("Marca")]),
                       SemValor(v[S("Descricao_v")]) ? QVariant() : LimpoTCE(v[S("Descricao_v")].toString().left(30)),
                       v[S("Cor")], c.combustivel(v[S("Codigo_c")]), CodigoTCE(v[S("Tipo_veiculo")]),
                       CodigoTCE(v[S("Tipo_vinculo")]), CodigoTCE(v[S("Situacao_veiculo")]),
                       InteiroTCE(v[S("Odometro")]), c.mes.anoMes(), c.dataGeracao, codigo});
        c.enviados.insert(codigo.toString());
        contagem.avanca();
    }
}

void ConstrucaoTCE::Locacoes(Contexto& c) {
    InsercaoTCE tabela(m_db, S("Tabela_990"),
                       {S("Tipodocumento990"), S("Codigomunicipio990"), S("Cpf_gestor"), S("Numero_contrato"),
                        S("Data990"), S("Renavam"), S("Tipoproprietario"), S("Cnpj990"), S("Nome990"),
                        S("Remuneracao990"), S("Valor990"), S("Locacaomanutencao"), S("Locacaomotorista"),
                        S("Locacaocombustivel"), S("Envio"), S("Data_geracao")});
    const auto locacoes = LeLinhas(m_db, S("SELECT * FROM Veiculo_locado WHERE Envio = ?"), {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), locacoes.size());
    for (const LinhaTCE& l : locacoes) {
        if (c.enviado(l[S("Codigo_v")])) {
            const bool cnpj = l[S("Tipo_doc")].toString().startsWith(u'1');
            tabela.Insere({S("990"), c.municipio(), DigitosTCE(l[S("Cpf_gestor")]), l[S("Numero_contrato")],
                           DataTCE(l[S("Data_contrato")]), c.renavam(l[S("Codigo_v")]), CodigoTCE(l[S("Tipo_doc")]),
                           DigitosTCE(l[cnpj ? S("Doc2") : S("Doc1")]), LimpoTCE(l[S("Nome_empresa")]),
                           CodigoTCE(l[S("Tipo_remuneracao")]), DinheiroTCE(l[S("Valor_mensal")]),
                           CodigoTCE(l[S("Locacao_manutencao")]), CodigoTCE(l[S("Locacao_motorista")]),
                           CodigoTCE(l[S("Locacao_combustivel")]), c.mes.anoMes(), c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Cessoes(Contexto& c) {
    InsercaoTCE tabela(m_db, S("Tabela_991"),
                       {S("Tipodocumento991"), S("Codigomunicipio991"), S("Termo_cessao"), S("Datacessao"),
                        S("Renavam"), S("Municipio_cedente"), S("Datainicio"), S("Datafinal"), S("Cpfresponsavel"),
                        S("Nome"), S("Objetivo"), S("Envio"), S("Data_geracao")});
    const auto cessoes = LeLinhas(m_db, S("SELECT * FROM Veiculo_cedido WHERE Envio = ?"), {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), cessoes.size());
    for (const LinhaTCE& l : cessoes) {
        if (c.enviado(l[S("Codigo_v")])) {
            tabela.Insere({S("991"), c.municipio(), l[S("Termo_cessao")], DataTCE(l[S("Data_cessao")]),
                           c.renavam(l[S("Codigo_v")]), l[S("Municipio_cedente")], DataTCE(l[S("Data_inicio")]),
                           DataTCE(l[S("Data_final")]), DigitosTCE(l[S("Cpf_responsavel")]),
                           LimpoTCE(l[S("Nome_responsavel")]), LimpoTCE(l[S("Objetivo")]), c.mes.anoMes(),
                           c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Finalidades(Contexto& c) {
    InsercaoTCE tabela(m_db, S("Tabela_992"),
                       {S("Tipodocumento992"), S("Codigomunicipio992"), S("Exercicioorcamento"), S("Codigo_orgao"),
                        S("Codigo_unidade"), S("Dataunidade"), S("Renavam"), S("Odometro"), S("Finalidadeveiculo"),
                        S("Envio"), S("Data_geracao")});
    const auto veiculos = LeLinhas(m_db, S("SELECT * FROM Veiculo WHERE Envio = ?"), {c.mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), veiculos.size());
    for (const LinhaTCE& v : veiculos) {
        if (c.enviado(v[S("Codigo_v")])) {
            const auto orgao = c.orgao(v[S("Codigo secretaria")]);
            tabela.Insere({S("992"), c.municipio(), c.exercicioOrcamento(), orgao[0], orgao[1], orgao[2],
                           v[S("Renavam")], v[S("Odometro")], CodigoTCE(v[S("Finalidade")]), c.mes.anoMes(),
                           c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Abastecimentos(Contexto& c) {
    InsercaoTCE tabela(m_db, S("Tabela_994"),
                       {S("Tipodocumento994"), S("Codigomunicipio994"), S("Exercicioorcamento"), S("Codigo_orgao"),
                        S("Codigo_unidade"), S("Dataunidade"), S("Renavam"), S("Dataabastecimento"), S("Odometro"),
                        S("Tipocombustivel"), S("Unidademedica"), S("Qtdposta"), S("Valorlitro"), S("Totalpago"),
                        S("Tipopagamento"), S("Tipodoc"), S("Doc2"), S("Nome"), S("Cpf"), S("Nomeabastece"),
                        S("Envio"), S("Data_geracao")});
    const Indice contratos(m_db, S("SELECT Numero_contrato, Cnpj, Contratado FROM Contrato"), {S("Numero_contrato")});
    const auto primeiros = PrimeirosItens(m_db, S("Item abastece"), S("Abastecimento"), S("Numero abastece"), c.mes);
    const auto abastecimentos =
        LeLinhas(m_db, S("SELECT * FROM Abastecimento WHERE Envio = ?"), {c.mes.digitado()});
    const QVariant cpf = DigitosTCE(c.respAbastece[S("Cpf")]);
    const QVariant responsavel = LimpoTCE(c.respAbastece[S("Nome")]);
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), abastecimentos.size());
    for (const LinhaTCE& a : abastecimentos) {
        if (c.enviado(a[S("Veiculo")])) {
            const auto orgao = c.orgao(a[S("Codigo secretaria")]);
            // The court's record has room for one fuel: the first item's.
            const LinhaTCE item = primeiros.value(a[S("Numero abastece")].toString());
            const LinhaTCE contrato = contratos(a[S("Numero_contrato")].toString());
            const bool comContrato = !contrato.vazia();
            tabela.Insere({S("994"), c.municipio(), c.exercicioOrcamento(), orgao[0], orgao[1], orgao[2],
                           c.renavam(a[S("Veiculo")]), DataTCE(a[S("Data abastece")]), a[S("Kmrodados")],
                           item.vazia() ? QVariant() : c.combustivel(item[S("Codigo_c")]), S("1"),
                           QuantidadeTCE(item[S("Qtd_posta")]), DinheiroTCE(item[S("Valor_litro")]),
                           DinheiroTCE(item[S("Total")]), CodigoTCE(a[S("Tipo_pagamento")]),
                           comContrato ? QVariant(S("1")) : QVariant(),
                           comContrato ? DigitosTCE(contrato[S("Cnpj")]) : QVariant(),
                           comContrato ? LimpoTCE(contrato[S("Contratado")], 60) : QVariant(), cpf, responsavel,
                           c.mes.anoMes(), c.dataGeracao});
        }
        contagem.avanca();
    }
}

void ConstrucaoTCE::Manutencoes(Contexto& c, bool servicos) {
    InsercaoTCE tabela(m_db, S("Tabela_995"),
                       {S("Tipodocumento995"), S("Codigomunicipio995"), S("Exercicioorcamento"), S("Codigo_orgao"),
                        S("Codigo_unidade"), S("Dataunidade"), S("Renavam"), S("Ordemservico"), S("Datamanutencao"),
                        S("Odometro"), S("Tipo_doc"), S("Doc2"), S("Nome"), S("Totalservico"), S("Serviconome"),
                        S("Dataempenho"), S("Numero_empenho"), S("Cpf"), S("Nresponsavel"), S("Envio"),
                        S("Data_geracao")});
    const Indice fornecedores(m_db, S("SELECT Codigo, Nome, Cnpj FROM Fornecedor"), {S("Codigo")});
    const QString numero = servicos ? S("Numero servico") : S("Numero reposicao");
    const QString data = servicos ? S("Data servico") : S("Data reposicao");
    const auto itens = Itens(m_db, servicos ? S("Item servico") : S("Item reposicao"),
                             servicos ? S("Servicos") : S("Reposicao"), numero, c.mes);
    const Indice catalogo = servicos
                                ? Indice(m_db, S("SELECT [Codigo servico], Descricao FROM Tipo_servico"),
                                         {S("Codigo servico")})
                                : Indice(m_db, S("SELECT Codigo_p, Descricao FROM Pecas"), {S("Codigo_p")});
    const QString codigoCatalogo = servicos ? S("Codigo servico") : S("Codigo_p");
    const auto lancamentos = LeLinhas(
        m_db, servicos ? S("SELECT * FROM Servicos WHERE Envio = ?") : S("SELECT * FROM Reposicao WHERE Envio = ?"),
        {c.mes.digitado()});
    const QVariant cpf = DigitosTCE(c.respServico[S("Cpf")]);
    const QVariant responsavel = LimpoTCE(c.respServico[S("Nome")]);
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), lancamentos.size());
    for (const LinhaTCE& l : lancamentos) {
        if (c.enviado(l[S("Veiculo")])) {
            const LinhaTCE veiculo = c.veiculos(l[S("Veiculo")].toString());
            const auto orgao = veiculo.vazia() ? std::vector<QVariant>(3) : c.orgao(veiculo[S("Codigo secretaria")]);
            const LinhaTCE fornecedor = fornecedores(l[S("Codigo")].toString());
            const bool achado = !fornecedor.vazia();
            const QString ordem = OrdemServico(servicos ? u'S' : u'P', l[data], l[numero]);
            for (const LinhaTCE& item : itens.value(l[numero].toString())) {
                tabela.Insere({S("995"), c.municipio(), c.exercicioOrcamento(), orgao[0], orgao[1], orgao[2],
                               veiculo[S("Renavam")], ordem, DataTCE(l[data]), l[S("Kmveiculo")],
                               achado ? QVariant(S("1")) : QVariant(),
                               achado ? DigitosTCE(fornecedor[S("Cnpj")]) : QVariant(),
                               achado ? LimpoTCE(fornecedor[S("Nome")]) : QVariant(), DinheiroTCE(item[S("Total")]),
                               LimpoTCE(catalogo(item[codigoCatalogo].toString())[S("Descricao")]),
                               DataTCE(l[S("Data_empenho")]), l[S("Numero_empenho")], cpf, responsavel,
                               c.mes.anoMes(), c.dataGeracao});
            }
        }
        contagem.avanca();
    }
}

} // namespace zov::audit_export
