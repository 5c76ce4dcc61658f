/*
 * Compares the registries and postings with what the court's files need and records each
 * shortcoming as a row of Tabela_erro. Verifica fixes the order: the old rows are cleared, the
 * five checks append to one shared list, and Grava writes that list last, so rows are inserted in
 * the order they were found. Lookups such as leases, organs and suppliers are loaded into memory
 * before the loops, which saves a query per row. Codes are compared as text throughout. The
 * database and the optional progress callback are the state the methods share.
 */
#include "audit_export/arquivos/VerificacaoTCE.h"

#include "audit_export/arquivos/VerificacaoVeiculo.h"

#include "engine/Database.h"

#include <QDate>
#include <QSet>

namespace zov::audit_export {
namespace {

// The query must return a Codigo_v column. Repeated codes collapse in the set, so it answers only
// whether some row exists for a vehicle.
QSet<QString> Codigos(engine::Database& db, const QString& sql) {
    QSet<QString> codigos;
    for (const LinhaTCE& l : LeLinhas(db, sql))
        codigos.insert(l[QStringLiteral("Codigo_v")].toString());
    return codigos;
}

// A registered CPF holds digits; the core's blank row (no value) and a mask without digits hold
// none.
bool TemCpf(const QVariant& cpf) {
    if (SemValor(cpf))
        return false;
    // One digit is enough: neither the length nor the check digits are tested here.
    for (const QChar c : cpf.toString())
        if (c.isDigit())
            return true;
    return false;
}

// A null QString becomes a QVariant without a value, while empty but non-null text stays text.
// Findings that have no plate or field rely on this to be stored without one.
QVariant Nulo(const QString& texto) { return texto.isNull() ? QVariant() : QVariant(texto); }

} // namespace

VerificacaoTCE::VerificacaoTCE(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

CriticasTCE VerificacaoTCE::Verifica(const MesEnvio& mes) {
    // The callback is empty when the constructor's default is used, so it is tested before the
    // call.
    if (m_progresso)
        m_progresso(QString::fromUtf8(kRotuloVerificacao), 0);
    // The deletes run before any check. If a later query throws, they have already been executed,
    // and undoing them is up to the caller's unit of work.
    ApagaMes(mes);
    CriticasTCE criticas;
    VerificaVeiculos(criticas);
    VerificaSecretarias(criticas);
    VerificaResponsaveis(criticas);
    VerificaFornecedores(mes, criticas);
    VerificaEnvios(mes, criticas);
    Grava(criticas);
    return criticas;
}

void VerificacaoTCE::ApagaMes(const MesEnvio& mes) {
    // The export tables are keyed by anoMes(), whereas the postings read further down are matched
    // by digitado(). A table name cannot be a bound parameter, so it is put into the text from the
    // fixed list.
    for (const char* tabela : kTabelasExportacao)
        m_db.Execute(QStringLiteral("DELETE FROM [%1] WHERE Envio = ?").arg(QLatin1String(tabela)), {mes.anoMes()});
    m_db.Execute(QStringLiteral("DELETE FROM Tabela_erro"));
}

void VerificacaoTCE::VerificaVeiculos(CriticasTCE& criticas) {
    const QSet<QString> locados = Codigos(m_db, QStringLiteral("SELECT Codigo_v FROM Veiculo_locado"));
    const QSet<QString> cedidos = Codigos(m_db, QStringLiteral("SELECT Codigo_v FROM Veiculo_cedido"));
    // In SQL a comparison with NULL is not true, so vehicles with no Envio at all are left out
    // along with those marked 999999.
    const auto veiculos = LeLinhas(m_db, QStringLiteral("SELECT * FROM Veiculo WHERE Envio <> '999999'"));
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), veiculos.size());
    for (const LinhaTCE& v : veiculos) {
        const QString codigo = v[QStringLiteral("Codigo_v")].toString();
        VeiculoVerificado dados;
        // The values are handed over unconverted, because TestaVeiculo treats a field without a
        // value differently from one holding empty text.
        dados.placa = v[QStringLiteral("Placa")];
        dados.chassi = v[QStringLiteral("Chassi")];
        dados.marca = v[QStringLiteral("Marca")];
        dados.tipoVeiculo = v[QStringLiteral("Tipo_veiculo")];
        dados.codigoCombustivel = v[QStringLiteral("Codigo_c")];
        dados.anofab = v[QStringLiteral("Anofab")];
        dados.anomodelo = v[QStringLiteral("Anomodelo")];
        dados.cor = v[QStringLiteral("Cor")];
        dados.odometro = v[QStringLiteral("Odometro")];
        dados.tipoVinculo = v[QStringLiteral("Tipo_vinculo")];
        dados.renavam = v[QStringLiteral("Renavam")];
        dados.cidadeEmplacamento = v[QStringLiteral("Cidade_emplacamento")];
        dados.ufEmplacamento = v[QStringLiteral("Uf_emplacamento")];
        dados.tombo = v[QStringLiteral("Tombo")];
        dados.situacao = v[QStringLiteral("Situacao_veiculo")];
        dados.finalidade = v[QStringLiteral("Finalidade")];
        dados.temLocacao = locados.contains(codigo);
        dados.temCessao = cedidos.contains(codigo);
        criticas += TestaVeiculo(dados);
        contagem.avanca();
    }
}

void VerificacaoTCE::VerificaSecretarias(CriticasTCE& criticas) {
    QSet<QString> comOrgao;
    for (const LinhaTCE& o : LeLinhas(m_db, QStringLiteral("SELECT [Codigo secretaria] FROM Orgao")))
        comOrgao.insert(o[QStringLiteral("Codigo secretaria")].toString());
    const auto secretarias = LeLinhas(m_db, QStringLiteral("SELECT * FROM Secretaria"));
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), secretarias.size());
    for (const LinhaTCE& s : secretarias) {
        const QVariant codigo = s[QStringLiteral("Codigo secretaria")];
        // The missing code is tested first: as text it would be empty and could match an organ row
        // that has no code either.
        if (SemValor(codigo) || !comOrgao.contains(codigo.toString())) {
            const QVariant descricao = s[QStringLiteral("Descricao")];
            // With no plate to show, the secretariat's description identifies the row in the Campo
            // column, cut to the 50 characters that the critique window's box for that field
            // shows.
            criticas.append({QStringLiteral("SECRETARIA"), QString(),
                             SemValor(descricao) ? QString() : descricao.toString().left(50),
                             QStringLiteral("SEM ÓRGÃO E UNIDADE ORÇAMENTÁRIA")});
        }
        contagem.avanca();
    }
}

void VerificacaoTCE::VerificaResponsaveis(CriticasTCE& criticas) {
    // Only the row PrimeiraLinha returns is examined; a CPF in another row does not count.
    const LinhaTCE abastece = PrimeiraLinha(m_db, QStringLiteral("SELECT Cpf FROM Responsavel_abastece"));
    if (!TemCpf(abastece[QStringLiteral("Cpf")]))
        criticas.append({QStringLiteral("RESPONSÁVEL PELO ABASTECIMENTO"), QString(), QString(),
                         QStringLiteral("SEM RESPONSÁVEL PELO ABASTECIMENTO CADASTRADO")});
    const LinhaTCE servico = PrimeiraLinha(m_db, QStringLiteral("SELECT Cpf FROM Responsavel_servico"));
    if (!TemCpf(servico[QStringLiteral("Cpf")]))
        criticas.append({QStringLiteral("RESPONSÁVEL PELO SERVIÇO"), QString(), QString(),
                         QStringLiteral("SEM RESPONSÁVEL PELO SERVIÇO CADASTRADO")});
}

void VerificacaoTCE::VerificaFornecedores(const MesEnvio& mes, CriticasTCE& criticas) {
    QHash<QString, LinhaTCE> fornecedores;
    for (const LinhaTCE& f : LeLinhas(m_db, QStringLiteral("SELECT Codigo, Nome, Cnpj FROM Fornecedor"))) {
        const QString codigo = f[QStringLiteral("Codigo")].toString();
        // With duplicate codes the first row read wins; a plain insert would let the last one
        // replace it.
        if (!fornecedores.contains(codigo))
            fornecedores.insert(codigo, f);
    }
    const auto reposicoes = LeLinhas(m_db, QStringLiteral("SELECT Codigo FROM Reposicao WHERE Envio = ?"),
                                     {mes.digitado()});
    ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), reposicoes.size());
    // The loop runs over replacements, not suppliers: a supplier without CNPJ that has three
    // replacements in the month yields three findings.
    for (const LinhaTCE& r : reposicoes) {
        const auto f = fornecedores.constFind(r[QStringLiteral("Codigo")].toString());
        if (f != fornecedores.cend()) {
            const QVariant cnpj = (*f)[QStringLiteral("Cnpj")];
            if (SemValor(cnpj) || cnpj.toString().isEmpty())
                criticas.append({QStringLiteral("FORNECEDOR"), QString(), QStringLiteral("CNPJ"),
                                 QStringLiteral("SEM CNPJ - ") + (*f)[QStringLiteral("Nome")].toString().left(50)});
        }
        contagem.avanca();
    }
}

void VerificacaoTCE::VerificaEnvios(const MesEnvio& mes, CriticasTCE& criticas) {
    const QString digitado = mes.digitado();
    // The typed month is MMYYYY: "022024" gives year 2024 and month 02, hence 1 February 2024.
    // Text that forms no date, such as month 13, ends this check without findings.
    const QDate inicio(digitado.mid(2).toInt(), digitado.left(2).toInt(), 1);
    if (!inicio.isValid())
        return;
    struct Lancamento {
        const char* tabela; // the critique's name of the posting
        const char* origem; // table, date and number fields
        const char* data;
        const char* numero;
    };
    // The three kinds of posting differ only in table and field names, so one query and one loop
    // serve them all. The critique names carry accents, which is why they are decoded as UTF-8.
    const Lancamento lancamentos[] = {{"ABASTECIMENTO", "Abastecimento", "Data abastece", "Numero abastece"},
                                      {"REPOSIÇÃO DE PEÇAS", "Reposicao", "Data reposicao", "Numero reposicao"},
                                      {"SERVIÇO", "Servicos", "Data servico", "Numero servico"}};
    for (const Lancamento& l : lancamentos) {
        // The LEFT JOIN keeps postings whose vehicle is not registered; they come back without a
        // plate. The aliases Data and Numero let the loop below read any of the three tables. The
        // last day is the first plus one month minus one day: 1 February 2024 gives 29 February
        // 2024.
        const auto linhas = LeLinhas(
            m_db,
            QStringLiteral("SELECT p.[%2] AS Data, p.[%3] AS Numero, v.Placa FROM [%1] AS p LEFT JOIN Veiculo AS v "
                           "ON v.Codigo_v = p.Veiculo WHERE p.[%2] >= ? AND p.[%2] <= ? AND (p.Envio IS NULL OR "
                           "Val(p.Envio) = 0) ORDER BY p.[%2], p.[%3]")
                .arg(QString::fromUtf8(l.origem), QString::fromUtf8(l.data), QString::fromUtf8(l.numero)),
            {inicio, inicio.addMonths(1).addDays(-1)});
        ContagemTCE contagem(m_progresso, QString::fromUtf8(kRotuloVerificacao), linhas.size());
        for (const LinhaTCE& p : linhas) {
            const QVariant placa = p[QStringLiteral("Placa")];
            // Number and date are what let the staff find the posting, for example "SEM MÊS DE
            // ENVIO - Nº 15 DE 03/02/2024".
            criticas.append({QString::fromUtf8(l.tabela), SemValor(placa) ? QString() : placa.toString(),
                             QStringLiteral("MÊS DE ENVIO"),
                             QStringLiteral("SEM MÊS DE ENVIO - Nº %1 DE %2")
                                 .arg(p[QStringLiteral("Numero")].toString(),
                                      p[QStringLiteral("Data")].toDate().toString(QStringLiteral("dd/MM/yyyy")))});
            contagem.avanca();
        }
    }
}

void VerificacaoTCE::Grava(const CriticasTCE& criticas) {
    for (const CriticaTCE& c : criticas)
        m_db.Execute(QStringLiteral("INSERT INTO Tabela_erro (Tabela, Placa, Campo, Critica) VALUES (?, ?, ?, ?)"),
                     {Nulo(c.tabela), Nulo(c.placa), Nulo(c.campo), Nulo(c.critica)});
}

} // namespace zov::audit_export
