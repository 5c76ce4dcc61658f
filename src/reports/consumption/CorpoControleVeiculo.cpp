/*
 * Lists one vehicle's fill-ups over a period, with odometer, distance, litres, value, consumption
 * and, when a monthly limit is registered, the balance left. AbreConsulta copies the vehicle's
 * fill-ups into a temporary table, reads the heading data and turns the rows into m_linhas, which
 * the page methods then draw without querying the fill-ups again. Cabecalho, CabeLinha and Linha
 * share vgPosLin (where the next line goes), vgProxima (which line is next) and
 * vgPrimeiraDaPagina. AbreConsulta must therefore run before them, and each page's heading before
 * its lines.
 */
#include "reports/consumption/CorpoControleVeiculo.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/MemoFixo.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"

#include <QFont>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 273;         // mm: the body ends here
constexpr double kPrimeira = 56.08;  // mm: the first line of every page
constexpr double kPasso = 4.43;      // mm: one line
const QString kData = QStringLiteral("99/99/9999");
const QString kKm = QStringLiteral("999.999.999.999");
const QString kLitros = QStringLiteral("999.999,999");
const QString kValor = QStringLiteral("999.999.999,99");
const QString kConsumo = QStringLiteral("999.999.999,999");

// The work table of this report, as the file's own Tempo declares it, in the connection's temporary
// database: it hides the file's table from this connection only.
const QString kCriaTempo = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS [Tempo] ([Data] DATETIME TEXT, [Veiculo] VARCHAR(3) COLLATE PTBR, "
    "[Kmrodados] DOUBLE REAL, [Nome] VARCHAR(70) COLLATE PTBR, [c_litros] DOUBLE REAL, [C_valor] CURRENCY REAL, "
    "[Percurso] MEMO TEXT COLLATE PTBR)");

// The first fuel item (type 1 fuel or 3 flex) of the fill-up that the engine finds (both columns
// come from the same item: the two look-ups run the same plan).
// A posting number repeats every year, so the item is matched on the fill-up's date as well.
const QString kPrimeiroItem = QStringLiteral(
    "(SELECT TOP 1 i.%1 FROM [Item abastece] AS i WHERE i.[Numero abastece] = a.[Numero abastece] "
    "AND i.[Data abastece] = a.[Data abastece] AND (Left(i.[Tipo combustivel], 1) = '1' "
    "OR Left(i.[Tipo combustivel], 1) = '3'))");

// Reads a column of the current row by name as a Decimal. The recordset must stand on a row, so
// callers test Eof first.
Decimal Numero(engine::Recordset& rs, const char* nome) {
    return ValorDecimal(rs.Fields(QString::fromUtf8(nome)).Value());
}

} // namespace

// Compares the code as text, so the leading zero counts: "41" would not match. The answer chooses
// the consumption formula, the average and the column's heading, which have to agree.
bool CorpoControleVeiculo::Municipio041() const {
    return output::CampoEntidade(QStringLiteral("Codigo_municipio")).toString() == QStringLiteral("041");
}

// Copies the vehicle's whole history, not just the period, because the opening line needs the last
// fill-up before vgInicio.
void CorpoControleVeiculo::PreencheTempo() {
    engine::Database& bd = Banco();
    // The temporary table has to exist before the DELETE below: without it the name Tempo would
    // reach the file's own table. It outlives a run on the same connection, hence IF NOT EXISTS
    // and the emptying that follows.
    bd.conexao().executa(kCriaTempo);
    bd.Execute(QStringLiteral("DELETE FROM Tempo"));
    // A fill-up with no fuel item of type 1 or 3 gets null litres and value here; the later
    // c_litros > 0 conditions then leave it out of the report.
    bd.Execute(QStringLiteral("INSERT INTO Tempo (Data, Veiculo, Kmrodados, Nome, c_litros, C_valor, Percurso) "
                              "SELECT a.[Data abastece], a.Veiculo, a.Kmrodados, a.Nome, %1, %2, a.Percurso "
                              "FROM Abastecimento AS a WHERE a.Veiculo = ? ORDER BY a.[Data abastece]")
                   .arg(kPrimeiroItem.arg(QStringLiteral("Qtd_posta")), kPrimeiroItem.arg(QStringLiteral("Total"))),
               {vgVeiculo});
}

void CorpoControleVeiculo::LeCabecalho() {
    // Cleared first so that a code with no vehicle prints blanks instead of the previous run's
    // particulars. The LEFT JOINs below keep the vehicle even when its fuel or secretariat code
    // has no match.
    m_descricao = m_placa = m_marca = m_conservacao = m_combustivel = m_secretaria = QString();
    auto v = Abre(QStringLiteral("SELECT v.Descricao_v, v.Placa, v.Marca, v.Conservacao, v.Odometro, c.Descricao AS "
                                 "Combustivel, s.Descricao AS Secretaria FROM (Veiculo AS v LEFT JOIN Combustivel AS c "
                                 "ON c.Codigo_c = v.Codigo_c) LEFT JOIN Secretaria AS s ON s.[Codigo secretaria] = "
                                 "v.[Codigo secretaria] WHERE v.Codigo_v = ?"),
                  {vgVeiculo});
    if (!v->Eof()) {
        m_descricao = TextoDoCampo(*v, "Descricao_v");
        m_placa = TextoDoCampo(*v, "Placa");
        m_marca = TextoDoCampo(*v, "Marca");
        m_conservacao = TextoDoCampo(*v, "Conservacao");
        m_combustivel = TextoDoCampo(*v, "Combustivel");
        m_secretaria = TextoDoCampo(*v, "Secretaria");
    }
    // The monthly value limit of the final date's month decides the last column.
    auto s = Abre(QStringLiteral("SELECT Valor_mensal FROM Veiculo_saldo2 WHERE Codigo_v = ? AND Mes_saldo = ?"),
                  {vgVeiculo, vgFim.toString(QStringLiteral("MM/yyyy"))});
    // The row's existence decides, not its amount: a registered limit of zero still shows the
    // balance column. A period ending on 15/03/2024 looks up "03/2024", whatever month it began
    // in.
    m_temSaldo = !s->Eof();
    m_valorMensal = m_temSaldo ? ValorDecimal(s->Fields(0).Value()) : Decimal();
}

int CorpoControleVeiculo::AbreConsulta() {
    m_linhas.clear();
    m_totalKm = m_totalLitros = m_totalValor = m_media = Decimal();
    m_temMedia = false;
    vgProxima = 0;
    // Here Tempo means the temporary copy. The two parameters are bound in MontaLinhas, and both
    // end dates belong to the period.
    vgQueryAtual = QStringLiteral("SELECT * FROM Tempo WHERE Data >= ? AND Data <= ? AND c_litros > 0 ORDER BY Data, Kmrodados");
    // Without a vehicle or a valid period the run has no lines, and the work table is left as it
    // was.
    if (vgVeiculo.isEmpty() || !core::PeriodoValido(vgInicio, vgFim))
        return 0;
    // The order matters: MontaLinhas reads the rows that PreencheTempo writes and the monthly
    // limit that LeCabecalho loads.
    PreencheTempo();
    LeCabecalho();
    MontaLinhas();
    return int(m_linhas.size());
}

void CorpoControleVeiculo::MontaLinhas() {
    // The opening: the last fill-up with litres before the period; without one (or with its
    // odometer at zero) the vehicle's registered odometer and no litres.
    Passo abertura{Tipo::Abertura};
    // The strict comparison leaves fill-ups of the first day to the period itself. Descending
    // order puts the latest one first, and on a shared date the one with the higher odometer; only
    // that row is read.
    auto antes = Abre(QStringLiteral("SELECT Data, Kmrodados, c_litros FROM Tempo WHERE Data < ? AND c_litros > 0 "
                                     "ORDER BY Data DESC, Kmrodados DESC"),
                      {vgInicio});
    if (!antes->Eof()) {
        abertura.data = antes->Fields(0).Value().toDate();
        abertura.km = Numero(*antes, "Kmrodados");
        abertura.litros = Numero(*antes, "c_litros");
    }
    // Zero litres here also mean that the first fill-up of the period gets no consumption, except
    // under code 041, which uses the line's own litres.
    if (abertura.km == Decimal()) {
        auto v = Abre(QStringLiteral("SELECT Odometro FROM Veiculo WHERE Codigo_v = ?"), {vgVeiculo});
        abertura.km = v->Eof() ? Decimal() : Numero(*v, "Odometro");
        abertura.litros = Decimal();
    }
    auto rs = Abre(vgQueryAtual, {vgInicio, vgFim});
    // With no fill-up in the period m_linhas stays empty, so neither the opening nor the totals
    // are printed alone.
    if (rs->Eof())
        return;
    m_linhas.push_back(abertura);

    const bool c041 = Municipio041();
    output::MemoFixo memo;
    memo.DefineLargura(9840);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(8.25);
    memo.DefineFonte(fonte);
    // Each line is measured against the one before it; the opening serves as the predecessor of
    // the first.
    Decimal kmAnterior = abertura.km, litrosAnterior = abertura.litros, somaConsumo;
    int contaConsumo = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l{Tipo::Abastecimento};
        l.data = rs->Fields(QStringLiteral("Data")).Value().toDate();
        l.km = Numero(*rs, "Kmrodados");
        l.litros = Numero(*rs, "c_litros");
        l.valor = Numero(*rs, "C_valor");
        // The distance may be negative when an odometer reading goes down, and it is summed as it
        // is. The total is thus the last reading less the opening one: from 10000, readings of
        // 10300 and 10650 give 300 + 350 = 650.
        l.kmRodados = l.km - kmAnterior;
        m_totalKm += l.kmRodados;
        Decimal consumo;
        // The divisor is the litres of the previous fill-up, not this one's: 300 km after a
        // fill-up of 40 litres give 7.500. The test keeps out a zero divisor and a distance that
        // is not positive; consumption then stays zero.
        if (l.kmRodados > Decimal() && litrosAnterior > Decimal())
            consumo = (l.kmRodados / litrosAnterior).roundHalfEven(3);
        // Code 041 shows the kilometres over the line's own litres, whatever their sign.
        l.consumo = c041 ? (l.kmRodados / l.litros).roundHalfEven(2) : consumo;
        // Lines without a positive consumption enter neither the sum nor the count, so they do not
        // pull the average down.
        if (consumo > Decimal()) {
            somaConsumo += consumo;
            ++contaConsumo;
        }
        m_totalLitros = SomaArredondada(m_totalLitros, l.litros);
        m_totalValor = SomaArredondada(m_totalValor, l.valor);
        // The balance after this line, which can go below zero: with a limit of 1000, fill-ups of
        // 300 and 450 leave 700 and then 250.
        l.saldo = (m_valorMensal - m_totalValor).roundHalfEven(3);
        l.texto = TextoDoCampo(*rs, "Nome");
        // Updated only after the distance and consumption above have used the previous values.
        kmAnterior = l.km;
        litrosAnterior = l.litros;
        m_linhas.push_back(l);
        // The route's text becomes separate lines after its fill-up, so a long one can continue on
        // the next page.
        if (vgComPercurso) {
            memo.DefineTexto(TextoDoCampo(*rs, "Percurso"));
            if (!memo.Texto().isEmpty())
                for (int k = 0; k <= memo.ContaLinhasMemo(); ++k)
                    m_linhas.push_back({Tipo::Percurso, {}, {}, {}, {}, {}, {}, {}, memo.ExtraiLinhaMemo(k)});
        }
    }
    // Code 041 divides the total distance by the total litres: 650 km over 80 litres give 8.125.
    // Otherwise the average is the plain mean of the counted line consumptions, unweighted by
    // distance: 8 and 10 give 9.
    if (c041) {
        m_temMedia = m_totalLitros != Decimal();
        if (m_temMedia)
            m_media = (m_totalKm / m_totalLitros).roundHalfEven(3);
    } else if (contaConsumo > 0) {
        m_temMedia = true;
        m_media = (somaConsumo / Decimal(contaConsumo)).roundHalfEven(3);
    }
    m_linhas.push_back({Tipo::Totais});
}

// Draws the fixed parts of the page from what LeCabecalho loaded, then sets vgPosLin to the first
// line position. Setting vgPrimeiraDaPagina tells Linha that its next line opens a page.
void CorpoControleVeiculo::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(151).Centro(151.32);
    s.ImprimeItem(QStringLiteral("VORTAN"), 20.1, 5, Formato(centro).Peso(700));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 20.1, 10.58, centro);
    s.ImprimeItem(QStringLiteral("CONTROLE INDIVIDUAL DE VEÍCULO - ") + core::NomeOrgao(), 2.19, 16.3,
                  Formato().Limite(191).Centro(191.32));
    s.ImprimeItem(QStringLiteral("REFERENTE A:  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)), 20.1, 21.16, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 10.58, 21.16, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 26, 21.16, Formato().Limite(16), kData);
    NumeroDaPagina(s, pagina, 180, 184, 21.16);
    Regua(s, 10.58, 25.92, 185.71, 25.92);
    Regua(s, 10.05, 47.08, 185.18, 47.08);
    // The vehicle's particulars: each label in plain type, its value in bold.
    struct Dado {
        const char* rotulo;
        double x, y, limite;
        // A reference to the member string, not a copy; the table lives only within this call, so
        // the members outlast it.
        const QString& valor;
        double xValor, yValor, limiteValor;
    };
    const Dado dados[] = {
        {"Veículo:", 10.58, 26.45, 16, m_descricao, 10.58, 30.68, 77},
        {"Placa:", 94.17, 26.45, 14, m_placa, 94.17, 30.68, 20},
        // The fuel's name ends 1 mm before the state of conservation.
        {"Combustível:", 115, 26.45, 21, m_combustivel, 115, 30.68, 154.49 - 115 - 1},
        {"Conservação:", 154.49, 26.45, 20, m_conservacao, 154.49, 30.68, 18},
        {"Marca:", 10.58, 35.97, 12, m_marca, 27.51, 35.97, 59},
        {"Secretaria:", 10.58, 41.26, 18, m_secretaria, 27.51, 41.26, 104},
    };
    for (const Dado& d : dados) {
        s.ImprimeItem(QString::fromUtf8(d.rotulo), d.x, d.y, Formato().Limite(d.limite));
        s.ImprimeItem(d.valor, d.xValor, d.yValor, Formato().Peso(700).Limite(d.limiteValor));
    }
    // Column heads between the rules.
    s.ImprimeItem(QStringLiteral("Data"), 10.58, 49.73, Formato().Limite(17).Centro(16.93));
    s.ImprimeItem(QStringLiteral("Odometro Atual"), 29.62, 49.73, Formato().Limite(22).Centro(21.69));
    s.ImprimeItem(QStringLiteral("KM Rodados"), 53.96, 49.73, Formato().Limite(20).Centro(20.1));
    s.ImprimeItem(QStringLiteral("Litros"), 76.19, 47.61, Formato().Limite(50).Centro(49.73));
    s.ImprimeItem(QStringLiteral("Quantidade"), 100.24, 52, Formato().Limite(23).Direita());
    s.ImprimeItem(QStringLiteral("Valor"), 125.52, 52, Formato().Limite(16).Direita());
    if (!vgSemConsumo)
        s.ImprimeItem(Municipio041() ? QStringLiteral("Consumo KM/LT") : QStringLiteral("Consumo Médio"), 129.1, 49.73,
                      Formato().Limite(23).Centro(23.28));
    Regua(s, 10.05, 55.55, 185.18, 55.55);
    // These rules bound five spans between the horizontal rules. The last one, 126.59 to 185.2, is
    // divided further at 153.96 only when consumption and driver stand side by side.
    for (double x : {10.05, 28.58, 51.58, 75.59, 126.59, 185.2})
        Regua(s, x, 47.4, x, 55.34);
    const Formato coluna = Formato().Limite(23).Centro(23.28);
    // The balance takes the last column in place of the driver's name. Without a balance, the
    // driver stands beside the consumption, or moves left into its space when vgSemConsumo is set.
    // Linha makes the same choice for the values, so change both together.
    if (m_temSaldo) {
        s.ImprimeItem(QStringLiteral("Saldo R$"), 159.78, 49.73, coluna);
        s.ImprimeItem(QStringLiteral("Saldo Mensal Disponível R$:"), 120, 35.97, Formato().Limite(45));
        s.ImprimeItem(QVariant::fromValue(m_valorMensal), 184.67, 35.97, Formato().Peso(700).Limite(27).Direita(), kValor);
    } else if (!vgSemConsumo) {
        Regua(s, 153.96, 47.4, 153.96, 55.34);
        s.ImprimeItem(QStringLiteral("Motorista"), 157, 49.73, coluna);
    } else {
        s.ImprimeItem(QStringLiteral("Motorista"), 125, 49.73, coluna);
    }
    Regua(s, 10.05, 271, 185.18, 271);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 185, 272, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 10.05, 272,
                  Formato().Peso(700).Limite(40));
    vgPosLin = AjustaAlturaTexto(kPrimeira);
}

// The totals are printed whole: the litres with the three places of the lines they add up, and a
// total wider than its column keeps all its digits.
void CorpoControleVeiculo::Totais(output::SaidaRelatorio& s, double y) const {
    std::vector<Figura> figuras{{m_totalKm, 73.85, Formato(), 24, kKm},
                                {m_totalLitros, 99.3, Formato(), 16, kLitros},
                                {m_totalValor, 125.11, Formato(), 21, kValor}};
    // When no average could be worked out the column is left blank instead of showing zero.
    if (!vgSemConsumo && m_temMedia)
        figuras.push_back({m_media, 152.1, Formato(), 21, kConsumo});
    PoeFiguras(s, y, figuras);
}

// Answers for line vgProxima, the one about to be drawn. The heights asked for must cover what
// Linha then uses for that type.
bool CorpoControleVeiculo::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    switch (m_linhas[size_t(vgProxima)].tipo) {
    case Tipo::Abertura:
        return true;
    case Tipo::Abastecimento:
        // Asks for 3.5 mm more than the 4.43 mm the line advances, so a fill-up does not start at
        // the very foot of the body.
        return Cabe(7.93, kFim);
    case Tipo::Percurso:
        // A route line stays above the body's end, clear of the footer.
        return Cabe(kPasso, kFim);
    case Tipo::Totais:
        return Cabe(5.02, kFim);
    }
    return true;
}

// Draws line i at vgPosLin and moves vgPosLin down itself; the value returned is 0 for every type.
double CorpoControleVeiculo::Linha(output::SaidaRelatorio& s, int i) {
    const auto& l = m_linhas[size_t(i)];
    const double y = vgPosLin;
    const auto numero = [&s, y](const Decimal& v, double x, double limite, const QString& mascara) {
        s.ImprimeItem(QVariant::fromValue(v), x, y, Formato().Limite(limite).Direita(), mascara);
    };
    switch (l.tipo) {
    case Tipo::Abertura:
        // The opening's date only when it lies in the working year.
        if (l.data.isValid() && l.data.year() == output::CampoEntidade(QStringLiteral("Exercicio")).toInt())
            s.ImprimeItem(l.data, 11.64, y, Formato().Limite(20), kData);
        numero(l.km, 50.57, 28, kKm);
        numero(l.litros, 99.3, 21, kLitros);
        vgPosLin += AjustaAlturaTexto(kPasso);
        break;
    case Tipo::Abastecimento:
        s.ImprimeItem(l.data, 11.64, y, Formato().Limite(20), kData);
        numero(l.km, 50.57, 28, kKm);
        numero(l.kmRodados, 73.85, 27, kKm);
        numero(l.litros, 99.3, 21, kLitros);
        numero(l.valor, 125.11, 26, kValor);
        if (!vgSemConsumo)
            numero(l.consumo, 152.1, 28, kConsumo);
        // Follows the column choice made in Cabecalho. The driver's name has 40 mm beside the
        // consumption and 80 mm when that column is absent.
        if (m_temSaldo)
            numero(l.saldo, 182.72, 26, kValor);
        else if (!vgSemConsumo)
            s.ImprimeItem(l.texto, 154, y, Formato().Limite(40));
        else
            s.ImprimeItem(l.texto, 128, y, Formato().Limite(80));
        vgPosLin += AjustaAlturaTexto(kPasso);
        break;
    case Tipo::Percurso:
        // A page that begins inside a route goes on one line below the first line position.
        if (vgPrimeiraDaPagina)
            vgPosLin += AjustaAlturaTexto(kPasso);
        // Uses vgPosLin and not y, since the position may just have been moved down.
        s.ImprimeItem(l.texto, 15, vgPosLin, Formato().Justifica(170));
        vgPosLin += AjustaAlturaTexto(kPasso);
        break;
    case Tipo::Totais:
        Regua(s, 10.05, y, 185.18, y);
        Totais(s, y + 1.58);
        vgPosLin += AjustaAlturaTexto(5.02);
        break;
    }
    // Both are set after the drawing: the route case above still needs the page flag, and
    // CabeLinha looks at vgProxima next.
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

} // namespace zov::reports
