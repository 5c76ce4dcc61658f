/*
 * Reads a report's data in stages and hands out its prepared lines as pages need them. LeEmEtapas
 * starts the reading and waits for stage 0; LeAte then takes the later stages in order, each
 * passed to ProssegueLeitura, which collects its results with Lido. m_leitura exists only while
 * results may still be taken. The free functions split a period into such stages and write each
 * one's date condition.
 */
#include "reports/comum/CorpoPreparado.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

namespace zov::reports {

std::unique_ptr<engine::Recordset> CorpoPreparado::Abre(const QString& sql, const engine::Parametros& valores) const {
    return Banco().OpenRecordset(sql, valores, engine::dbOpenSnapshot);
}

void CorpoPreparado::LeEmEtapas(Etapas etapas) {
    // Dropped before the new one is built: assigning over it would construct the second reading
    // while the first still existed.
    m_leitura.reset(); // a run's reading never outlives the run
    // Counted here because etapas is moved away below.
    m_etapas = int(etapas.size());
    m_proximaEtapa = 1;
    Q_ASSERT(m_etapas > 0);
    m_leitura = std::make_unique<engine::LeituraEmEtapas>(Banco(), std::move(etapas), vgAposEtapa);
    m_leitura->Espera(0);
}

std::unique_ptr<engine::Recordset> CorpoPreparado::Lido(int etapa, int i) {
    Q_ASSERT(m_leitura);
    return m_leitura->Resultado(etapa, i);
}

// Loops because a stage may prepare no lines at all. An i beyond the report's last line therefore
// takes every stage left.
int CorpoPreparado::LeAte(int i) {
    while (m_leitura && m_proximaEtapa < m_etapas && i >= Preparadas()) {
        // Advanced before the stage is prepared, so TudoLido already holds while ProssegueLeitura
        // works on the last one.
        const int etapa = m_proximaEtapa++;
        m_leitura->Espera(etapa);
        ProssegueLeitura(etapa);
    }
    if (m_leitura && m_proximaEtapa >= m_etapas)
        m_leitura.reset(); // every stage taken: the thread has ended its reading
    return Preparadas();
}

int CorpoPreparado::Percentual(int linha, int linhas) const {
    return m_leitura ? 0 : CorpoConsulta::Percentual(linha, linhas);
}

std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)>
CorpoPreparado::Abridor() const {
    // The function holds this, so it must not outlive the body.
    return [this](const QString& sql, const engine::Parametros& valores) { return Abre(sql, valores); };
}

CorpoPreparado::Instrucao CorpoPreparado::InstrucaoSecretarias(const QString& secretaria) {
    const bool uma = !secretaria.isEmpty();
    vgQueryAtual = ComFiltro(ConsultaBase(),
                             uma ? QStringLiteral("[Codigo secretaria] = ?") : QStringLiteral("LEN([Codigo secretaria]) > 0"),
                             QStringLiteral("[Codigo secretaria]"));
    // The value list matches the condition above: one value for its single mark, none when every
    // secretariat is read.
    return {vgQueryAtual, uma ? engine::Parametros{secretaria} : engine::Parametros{}, {}};
}

std::vector<CorpoPreparado::DadosSecretaria> CorpoPreparado::SecretariasLidas(engine::Recordset& rs) {
    std::vector<DadosSecretaria> secretarias;
    for (; !rs.Eof(); rs.MoveNext())
        secretarias.push_back({rs.Fields(QStringLiteral("Codigo secretaria")).Value().toString(),
                               rs.Fields(QStringLiteral("Descricao")).Value().toString()});
    return secretarias;
}

void CorpoPreparado::TituloBloco(output::SaidaRelatorio& s, double antes, const QString& texto, double x,
                                 double limite, double depois) {
    vgPosLin += AjustaAlturaTexto(antes);
    s.ImprimeItem(texto, x, vgPosLin, output::Formato().Limite(limite));
    vgPosLin += AjustaAlturaTexto(depois);
}

std::vector<PartePeriodo> PartesDoPeriodo(const QDate& inicio, const QDate& fim) {
    // The first day of the next month: 15/03 to 10/05 gives the parts 15/03 to 01/04 and 01/04 to
    // 11/05, each end excluded. A period ending on 31/03 stays whole.
    const QDate corte = QDate(inicio.year(), inicio.month(), 1).addMonths(1);
    if (!inicio.isValid() || !fim.isValid() || corte > fim)
        return {{inicio, fim.addDays(1)}};
    return {{inicio, corte}, {corte, fim.addDays(1)}};
}

QString CondicaoDaParte(const QString& coluna, const std::vector<PartePeriodo>& partes, size_t k, const QDate& fim,
                        engine::Parametros& valores) {
    Q_ASSERT(k < partes.size());
    const bool ultima = k + 1 == partes.size();
    // With that period, part 0 binds 15/03 and 01/04 with "<", part 1 binds 01/04 and 10/05 with
    // "<=".
    valores << partes[k].de << (ultima ? fim : partes[k].ate);
    return QStringLiteral("%1 >= ? AND %1 %2 ?").arg(coluna, ultima ? QStringLiteral("<=") : QStringLiteral("<"));
}

QString DataCurta(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate UltimoDiaDoMes(const QDate& data) {
    return data.isValid() ? QDate(data.year(), data.month(), data.daysInMonth()) : QDate();
}

} // namespace zov::reports
