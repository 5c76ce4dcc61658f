/*
 * Runs the month statement, passes its figures through a temporary table and writes that table out
 * as a spreadsheet. GeraPlanilhaConsumoMes opens the statement first and makes the DemoConsumo
 * after it. Each figure becomes a row through Acrescenta, and Campos and Linhas read the table
 * back as header and body. The table's columns come from the file's own table, so they decide the
 * sheet's layout. An engine error on this path ends as the returned text.
 */
#include "reports/consumption/PlanilhaConsumoMes.h"

#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "output/MolduraPagina.h"
#include "platform/planilha/Planilha.h"
#include "reports/consumption/CorpoConsumoMes.h"

namespace zov::reports {

namespace {

const QString kTabela = QStringLiteral("demo_consumo");

// The columns of the file's table; the fields the export writes when the file has none.
QString Colunas(engine::Conexao& c) {
    QStringList colunas;
    engine::Comando info = c.comando(QStringLiteral("PRAGMA main.table_info([demo_consumo])"));
    while (info.passo())
        colunas << QStringLiteral("[%1] %2").arg(info.texto(1), info.texto(2));
    // table_info gives no rows for a table that does not exist, and CREATE TABLE with an empty
    // column list would be a syntax error.
    if (colunas.isEmpty())
        colunas = QStringList{QStringLiteral("[Placa] TEXT"), QStringLiteral("[Nome veiculo] TEXT"),
                              QStringLiteral("[nome_secretaria] TEXT"), QStringLiteral("[Combustivel] TEXT"),
                              QStringLiteral("[CONSUMO] DOUBLE")};
    return colunas.join(QStringLiteral(", "));
}

} // namespace

DemoConsumo::DemoConsumo(engine::Database& bd) : m_bd(bd) {
    engine::Conexao& c = m_bd.conexao();
    c.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS [demo_consumo] (%1)").arg(Colunas(c)));
    // A table left by an earlier run on this connection passes IF NOT EXISTS with its rows, so it
    // is emptied here. The temp. prefix keeps the DELETE away from the file's table.
    c.executa(QStringLiteral("DELETE FROM temp.[demo_consumo]"));
}

DemoConsumo::~DemoConsumo() {
    // An exception leaving a destructor ends the program, so an engine error stops here as a
    // warning.
    try {
        m_bd.conexao().executa(QStringLiteral("DELETE FROM temp.[demo_consumo]"));
    } catch (const engine::DbError& e) {
        // The rows are the connection's own and go with it; nothing else is at stake.
        qWarning("demo_consumo não esvaziada: %s", e.what());
    }
}

// campos and valores run in parallel: the value at position i goes to the field at position i.
// Names cannot be bound, so they enter the SQL in brackets, while the values go through marks: one
// field gives "([Nome veiculo]) VALUES (?)".
void DemoConsumo::Acrescenta(const QStringList& campos, const std::vector<QVariant>& valores) {
    QStringList nomes, marcas;
    for (const QString& c : campos) {
        nomes << QStringLiteral("[%1]").arg(c);
        marcas << QStringLiteral("?");
    }
    engine::Comando insere = m_bd.conexao().comando(QStringLiteral("INSERT INTO temp.[demo_consumo] (%1) VALUES (%2)")
                                                         .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    // SQL parameters count from 1, the vector from 0.
    for (size_t i = 0; i < valores.size(); ++i)
        insere.liga(int(i) + 1, valores[i]);
    insere.executa();
}

QStringList DemoConsumo::Campos() const {
    QStringList campos;
    engine::Comando info = m_bd.conexao().comando(QStringLiteral("PRAGMA temp.table_info([demo_consumo])"));
    while (info.passo())
        campos << info.texto(1);
    return campos;
}

std::vector<std::vector<QVariant>> DemoConsumo::Linhas() const {
    std::vector<std::vector<QVariant>> linhas;
    // Without ORDER BY the order of rows is not guaranteed; rowid grows with each insertion, which
    // keeps the blank row and the totals below the vehicles.
    engine::Comando le = m_bd.conexao().comando(QStringLiteral("SELECT * FROM temp.[demo_consumo] ORDER BY rowid"));
    while (le.passo()) {
        std::vector<QVariant> linha;
        for (int c = 0; c < le.colunas(); ++c)
            linha.push_back(le.armazenado(c));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

QString GeraPlanilhaConsumoMes(engine::Database& bd, CorpoConsumoMes& corpo, const QString& arquivo,
                               const std::function<void(int)>& progresso) {
    // Calling an empty std::function throws, and progresso is empty by default.
    const auto avanca = [&](int p) {
        if (progresso)
            progresso(p);
    };
    try {
        // The figures of one state of the file, as the report's own run reads them: a rename and
        // new litres committed by another station meanwhile are both in the sheet or neither.
        output::AbreEmUmEstado(corpo);
        // Filled only now, after the criteria were checked and the figures read.
        DemoConsumo tabela(bd);
        const QStringList veiculo{QStringLiteral("Placa"), QStringLiteral("Nome veiculo"), QStringLiteral("nome_secretaria"),
                                  QStringLiteral("Combustivel"), QStringLiteral("CONSUMO")};
        const auto& veiculos = corpo.Veiculos();
        for (size_t i = 0; i < veiculos.size(); ++i) {
            const auto& v = veiculos[i];
            tabela.Acrescenta(veiculo, {v.placa, v.descricao, v.secretaria, v.combustivel, v.litros.toDouble()});
            // Vehicles fill the first half of the progress: four of them give 12, 25, 37 and 50.
            // With none the loop does not run, so there is no division by zero.
            avanca(int((i + 1) * 50 / veiculos.size()));
        }
        tabela.Acrescenta({QStringLiteral("Nome veiculo")}, {QStringLiteral(" ")});
        tabela.Acrescenta({QStringLiteral("Nome veiculo")}, {corpo.TituloTotais(QStringLiteral(" "))});
        const auto& grupos = corpo.Combustiveis();
        for (size_t i = 0; i < grupos.size(); ++i) {
            tabela.Acrescenta({QStringLiteral("Nome veiculo"), QStringLiteral("CONSUMO")},
                              {grupos[i].descricao, grupos[i].valor.toDouble()});
            // The fuels fill the second half: three of them give 66, 83 and 100.
            avanca(50 + int((i + 1) * 50 / grupos.size()));
        }
        platform::FolhaPlanilha folha;
        // Header and rows both follow the table's column order, so they line up; a column the
        // inserts do not name still appears, with empty cells.
        folha.cabecalho = tabela.Campos();
        folha.linhas = tabela.Linhas();
        avanca(100);
        return platform::GravaPlanilha(arquivo, folha);
    } catch (const engine::DbError& e) {
        return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
    }
}

} // namespace zov::reports
