// The fill-ups by secretariat and by contract and the contracts about to expire on the generated
// municipality: their totals equal independent sums written in plain SQL on the file (SQLite itself,
// not the reports' code), with the reports' roundings worked again here.
#include "FixtureContratos.h"

#include "apoio/Sinal.h"
#include "core/bancos/AbreBancos.h"
#include "engine/dialect/Dialeto.h"
#include "output/RodaCorpo.h"
#include "output/UmEstadoDoArquivo.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/fuel/CorpoContratosVencer.h"

#include <sqlite3.h>

#include <map>
#include <memory>

using namespace zov;
using namespace zov::reports;

namespace {

using Linha = std::vector<QVariant>;

// Rows of sql on the fleet file, read with SQLite itself; numbers as doubles, the rest as text.
std::vector<Linha> Sqlite(const QString& banco, const QString& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    std::vector<Linha> linhas;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Linha l;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int tipo = sqlite3_column_type(st, c);
                if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
                    l.push_back(sqlite3_column_double(st, c));
                else if (tipo == SQLITE_NULL)
                    l.push_back(QVariant());
                else
                    l.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
            linhas.push_back(l);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas;
}

Decimal Dec(const QVariant& v) {
    return v.isValid() ? Decimal::fromDouble(v.toDouble()) : Decimal();
}

// Half to even at `casas` decimals, worked on the ten-thousandths.
Decimal Arredonda(Decimal v, int casas) {
    std::int64_t passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    const std::int64_t r = v.raw();
    std::int64_t q = r / passo, resto = r % passo;
    if (resto < 0) {
        resto += passo;
        --q;
    }
    if (2 * resto > passo || (2 * resto == passo && q % 2 != 0))
        ++q;
    return Decimal::fromRaw(q * passo);
}

constexpr int kExercicio = 2026;
const QString kInicio = QStringLiteral("2026-01-01"), kFim = QStringLiteral("2026-12-31");

class MunicipioContratos : public reports::teste::FixtureContratos {
protected:
    void SetUp() override {
        FixtureContratos::SetUp();
        u.usaMunicipio(0.05, 1, kExercicio);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    QStringList Coluna(const QString& sql) {
        QStringList r;
        for (const Linha& l : Sqlite(u.arquivo(0), sql))
            r << l[0].toString();
        return r;
    }
};

// A year of secretariat 01's fill-ups previewed while another station changes, deletes and re-dates
// its items: what the preview shows and prints is the year as it stood when the run opened
// (UmEstadoDoArquivo.h), and the other station never waits for the preview.
TEST_F(MunicipioContratos, FillUpsBySecretariatPrintOneStateOfTheFileWhileAnotherStationSavesDuringThePreview) {
    // The run reads the rest of the year on a thread of its own after its first page (its second
    // and last stage): the other station saves once that reading has ended, and must then wait for
    // nothing.
    auto leituraTerminada = std::make_shared<zov::teste::Sinal>();
    output::teste::ConfereUmEstado(
        [leituraTerminada] {
            leituraTerminada->Zera();
            auto corpo = std::make_unique<CorpoAbastecimentoSecretaria>();
            corpo->vgSecretaria = QStringLiteral("01");
            corpo->vgInicio = QDate(kExercicio, 1, 1);
            corpo->vgFim = QDate(kExercicio, 12, 31);
            corpo->vgAposEtapa = [leituraTerminada](int etapa) {
                if (etapa == 1) leituraTerminada->Marca();
            };
            return corpo;
        },
        u.arquivo(0),
        output::teste::MudancasDeOutraEstacao(QStringLiteral("\"Item abastece\""), QStringLiteral("\"Data abastece\""),
                                              QStringLiteral("Total"),
                                              QStringLiteral("\"Codigo secretaria\" = '01' AND substr(\"Tipo combustivel\",1,1) "
                                                             "IN ('1','3')"),
                                              QStringLiteral("2026-01-01"), QStringLiteral("2027-01-01")),
        pasta.path(), [leituraTerminada] { ASSERT_TRUE(leituraTerminada->Espera()) << "the run's reading never ended"; });
}

TEST_F(MunicipioContratos, FillUpsBySecretariatTotalsEqualSqlSums) {
    const QStringList secretarias = Coluna(QStringLiteral("SELECT [Codigo secretaria] FROM Secretaria ORDER BY 1"));
    ASSERT_FALSE(secretarias.isEmpty());
    for (const QString& sec : secretarias) {
        SCOPED_TRACE(sec.toStdString());
        const auto linhas = Sqlite(u.arquivo(0), QStringLiteral(
            "SELECT Qtd_posta, Total FROM [Item abastece] WHERE [Codigo secretaria] = '%1' AND [Data abastece] >= '%2' "
            "AND [Data abastece] <= '%3' AND substr([Tipo combustivel],1,1) IN ('1','3') "
            "ORDER BY [Data abastece], [Numero abastece], rowid").arg(sec, kInicio, kFim));
        Decimal quantidade, valor;
        for (const Linha& l : linhas) {
            quantidade += Dec(l[0]);
            valor = Arredonda(valor + Dec(l[1]), 3);
        }
        CorpoAbastecimentoSecretaria corpo;
        corpo.vgSecretaria = sec;
        corpo.vgInicio = QDate(kExercicio, 1, 1);
        corpo.vgFim = QDate(kExercicio, 12, 31);
        const QString pdf = pasta.filePath(QStringLiteral("sec%1.pdf").arg(sec));
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(corpo.Passos().size(), linhas.size() + 1); // the items and the closing block
        EXPECT_EQ(corpo.TotalQuantidade(), quantidade);
        EXPECT_EQ(corpo.TotalValor(), valor);
        // The closing block prints them, on the last page.
        const QString ultima = output::teste::TextoPdf(pdf, r.paginas).simplified();
        const QString totais = QStringLiteral("Totais >>> %1").arg(quantidade.format(3, u',', u'.'));
        EXPECT_TRUE(ultima.contains(totais)) << totais.toStdString();
        if (sec != secretarias.first())
            continue;
        // Per fuel of the first secretariat: each fuel chosen alone counts its own items.
        for (const Linha& f : Sqlite(u.arquivo(0), QStringLiteral(
                 "SELECT Codigo_c, SUM(Qtd_posta), COUNT(*) FROM [Item abastece] WHERE [Codigo secretaria] = '%1' AND "
                 "[Data abastece] >= '%2' AND [Data abastece] <= '%3' AND substr([Tipo combustivel],1,1) IN ('1','3') "
                 "GROUP BY Codigo_c").arg(sec, kInicio, kFim))) {
            CorpoAbastecimentoSecretaria um;
            um.vgSecretaria = sec;
            um.vgInicio = corpo.vgInicio;
            um.vgFim = corpo.vgFim;
            um.vgCombustivel = f[0].toString();
            um.AbreConsulta();
            EXPECT_EQ(um.TotalQuantidade(), Dec(f[1])) << f[0].toString().toStdString();
            EXPECT_EQ(int(um.Passos().size()), f[2].toInt() + 1);
        }
    }
}

TEST_F(MunicipioContratos, FillUpsByContractBalancesEqualSqlSumsForEveryContract) {
    const QStringList contratos = Coluna(QStringLiteral("SELECT Numero_contrato FROM Contrato ORDER BY 1"));
    ASSERT_FALSE(contratos.isEmpty());
    int grupos = 0;
    for (const QString& numero : contratos) {
        SCOPED_TRACE(numero.toStdString());
        // Per fuel: litres and value (rounded to three decimals at each addition, in date order) of the
        // year's items, and the contract's litres.
        struct Esperado {
            Decimal quantidade, valor;
            std::optional<Decimal> litros;
        };
        std::map<QString, Esperado> esperados;
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral(
                 "SELECT Codigo_c, Qtd_posta, Total FROM [Item abastece] WHERE Numero_contrato = '%1' AND "
                 "[Data abastece] >= '%2' AND [Data abastece] <= '%3' ORDER BY Codigo_c, [Data abastece], rowid")
                                                   .arg(numero, kInicio, kFim))) {
            Esperado& e = esperados[l[0].toString()];
            e.quantidade += Dec(l[1]);
            e.valor = Arredonda(e.valor + Dec(l[2]), 3);
        }
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral(
                 "SELECT Codigo_c, Litros FROM [Item contrato] WHERE Numero_contrato = '%1'").arg(numero)))
            if (esperados.count(l[0].toString()))
                esperados[l[0].toString()].litros = Dec(l[1]);
        for (const bool resumido : {false, true}) {
            CorpoAbastecimentoContrato corpo;
            corpo.vgContrato = numero;
            corpo.vgInicio = QDate(kExercicio, 1, 1);
            corpo.vgFim = QDate(kExercicio, 12, 31);
            corpo.vgResumido = resumido;
            const output::ResultadoCorpo r =
                output::GravaPdf(corpo, pasta.filePath(QStringLiteral("contrato%1.pdf").arg(resumido)));
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            std::vector<CorpoAbastecimentoContrato::Passo> fechos;
            for (const auto& p : corpo.Passos())
                if (p.tipo == CorpoAbastecimentoContrato::Tipo::Fechamento)
                    fechos.push_back(p);
            ASSERT_EQ(fechos.size(), esperados.size());
            size_t k = 0;
            for (const auto& [codigo, e] : esperados) {
                SCOPED_TRACE(codigo.toStdString());
                const auto& f = fechos[k++];
                EXPECT_EQ(f.quantidade, e.quantidade);
                EXPECT_EQ(f.valor, e.valor);
                ASSERT_EQ(f.litrosContrato.has_value(), e.litros.has_value());
                if (e.litros) {
                    EXPECT_EQ(*f.litrosContrato, *e.litros);
                    // The balance printed is the contract's litres less the period's.
                    EXPECT_GT(*e.litros - e.quantidade, Decimal()) << "the generator gives 20-50% more litres";
                }
                grupos += !resumido;
            }
        }
    }
    EXPECT_GT(grupos, 0);
}

TEST_F(MunicipioContratos, ContractsAboutToExpireLitresEqualSqlSumsForEveryContractItem) {
    // Every generated contract ends on the last day of the next year: ten days before it, all are due.
    const QStringList finais = Coluna(QStringLiteral("SELECT DISTINCT substr(Data_final,1,10) FROM Contrato"));
    ASSERT_EQ(finais.size(), 1);
    CorpoContratosVencer corpo;
    corpo.vgDias = 30;
    corpo.vgHoje = QDate::fromString(finais[0], Qt::ISODate).addDays(-10);
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("vencer.pdf")));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    // Per contract item, in contract and fuel order: litres contracted, supplied over every date (the
    // items' litres in stored order, rounded to cents at each addition) and still to supply.
    const auto itens = Sqlite(u.arquivo(0), QStringLiteral(
        "SELECT Numero_contrato, Codigo_c, Litros FROM [Item contrato] ORDER BY Numero_contrato, Codigo_c"));
    ASSERT_FALSE(itens.empty());
    std::vector<const CorpoContratosVencer::Passo*> linhas;
    int contratos = 0;
    for (const auto& p : corpo.Passos()) {
        if (p.tipo == CorpoContratosVencer::Tipo::Item)
            linhas.push_back(&p);
        contratos += p.tipo == CorpoContratosVencer::Tipo::Contrato && p.vence;
    }
    EXPECT_EQ(contratos, Coluna(QStringLiteral("SELECT COUNT(*) FROM Contrato"))[0].toDouble());
    ASSERT_EQ(linhas.size(), itens.size());
    for (size_t k = 0; k < itens.size(); ++k) {
        const QString numero = itens[k][0].toString(), codigo = itens[k][1].toString();
        SCOPED_TRACE((numero + u' ' + codigo).toStdString());
        Decimal abastecidos;
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral(
                 "SELECT Qtd_posta FROM [Item abastece] WHERE Numero_contrato = '%1' AND Codigo_c = '%2' AND "
                 "Qtd_posta IS NOT NULL ORDER BY rowid").arg(numero, codigo)))
            abastecidos = Arredonda(abastecidos + Dec(l[0]), 2);
        EXPECT_EQ(linhas[k]->litros, Dec(itens[k][2]));
        EXPECT_EQ(linhas[k]->abastecidos, abastecidos);
        EXPECT_EQ(linhas[k]->litros - linhas[k]->abastecidos, Dec(itens[k][2]) - abastecidos);
        EXPECT_GT(abastecidos, Decimal());
    }
    EXPECT_EQ(output::teste::TextoPdf(pasta.filePath(QStringLiteral("vencer.pdf"))).count(QStringLiteral("Itens do Contrato")),
              contratos);
}

} // namespace

namespace {

// The small fleet of the hand-worked cases with more contracts due than the first stage of the
// contracts about to expire reads.
class ContratosEmEtapas : public reports::teste::FixtureContratos {
protected:
    void SetUp() override {
        FixtureContratos::SetUp();
        Frota();
        QStringList sqls;
        for (int k = 1; k <= 14; ++k) {
            const QString numero = Numero(k);
            // 3, 6, 9 and 12 end next year: not due; 5 has no items.
            sqls << QStringLiteral("INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final, Contratado) VALUES "
                                   "('%1', #01/01/2026#, %2, 'POSTO K%3')")
                        .arg(numero, k % 3 ? QStringLiteral("#12/20/2026#") : QStringLiteral("#06/30/2027#"))
                        .arg(k, 2, 10, QChar(u'0'));
            if (k != 5)
                sqls << QStringLiteral("INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('%1', '001', 100)")
                            .arg(numero);
        }
        // Three rounds of fill-ups, the contracts' items interleaved in the table (each round in
        // another part of the table's rows the later stages read); half-cent litres, so that a sum
        // taken twice, or in another order, shows. The second round spells K-01 (summed by the first
        // stage, in one reading with its other items) and K-14 (by a later one) in lower case: the
        // database compares them without case, so each is one sum still.
        const char* litros[] = {"1.005", "2.115", "1.005"};
        for (int r = 0; r < 3; ++r)
            for (int k = 1; k <= 14; ++k) {
                const QByteArray data = QStringLiteral("%1/07/2026").arg(r + 1, 2, 10, QChar(u'0')).toUtf8();
                const QByteArray numero = QStringLiteral("07.%1.%2").arg(r + 1, 2, 10, QChar(u'0')).arg(k, 3, 10, QChar(u'0')).toUtf8();
                const QString contrato = r == 1 && (k == 1 || k == 14) ? Numero(k).toLower() : Numero(k);
                sqls << Item(data.constData(), numero.constData(), "001", "1 - COMBUSTÍVEL", "001", litros[r], "6", "01",
                             contrato.toUtf8().constData());
            }
        Executa(sqls);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    static QString Numero(int k) { return QStringLiteral("K-%1/2026").arg(k, 2, 10, QChar(u'0')); }
};

// More contracts are due than the first stage sums (under the user's filter): the first stage reads
// the first due contracts with items, the second every other; each due contract's litres are its
// own items' once, added in their stored order, and every contract keeps its place, those not due
// or without items between them too.
TEST_F(ContratosEmEtapas, ContractsAboutToExpireSumEveryDueContractOnceAcrossTheStages) {
    CorpoContratosVencer corpo;
    corpo.vgDias = 30;
    corpo.vgHoje = QDate(2026, 12, 14);
    corpo.DefineFiltro(QStringLiteral("Contratado <> 'POSTO K07'"), QStringLiteral("Data_final DESC"));
    const QString pdf = Pdf(corpo, QStringLiteral("etapas"), 2);
    // The contract rows in the report's order, each due one with its items' lines.
    QStringList forma;
    std::vector<std::pair<QString, Decimal>> abastecidos; // contract, litres supplied of its item line
    QString contrato;
    for (const auto& p : corpo.Passos()) {
        if (p.tipo == CorpoContratosVencer::Tipo::Contrato) {
            contrato = p.numero;
            forma << (p.vence ? p.numero : QStringLiteral("-"));
        } else if (p.tipo == CorpoContratosVencer::Tipo::Item) {
            abastecidos.emplace_back(contrato, p.abastecidos);
        }
    }
    EXPECT_EQ(forma, (QStringList{"C-00/2026", "C-01/2026", "C-02/2026", "-", "C-04/2025", "K-01/2026", "K-02/2026", "-",
                                  "K-04/2026", "K-05/2026", "-", "K-08/2026", "-", "K-10/2026", "K-11/2026", "-",
                                  "K-13/2026", "K-14/2026"}));
    // Each due contract's items summed from the file as the report adds them: on its lines, and as
    // the body keeps it once both stages are read.
    std::vector<std::pair<QString, Decimal>> esperados;
    for (const Linha& item : Sqlite(u.arquivo(0), QStringLiteral(
             "SELECT i.Numero_contrato, i.Codigo_c FROM [Item contrato] i JOIN Contrato k ON k.Numero_contrato = "
             "i.Numero_contrato WHERE k.Data_final < '2027-01-14' AND k.Contratado <> 'POSTO K07' "
             "ORDER BY i.Numero_contrato, i.Codigo_c"))) {
        const QString numero = item[0].toString(), combustivel = item[1].toString();
        Decimal soma;
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral(
                 "SELECT Qtd_posta FROM [Item abastece] WHERE Numero_contrato = '%1' AND Codigo_c = '%2' AND "
                 "Qtd_posta IS NOT NULL ORDER BY rowid").arg(numero, combustivel)))
            soma = Arredonda(soma + Dec(l[0]), 2);
        esperados.emplace_back(numero, soma);
        EXPECT_EQ(corpo.Abastecidos(numero, combustivel), soma) << numero.toStdString();
    }
    ASSERT_EQ(esperados.size(), 11u); // ten contracts: two stages' worth
    EXPECT_EQ(abastecidos, esperados);
    EXPECT_EQ(corpo.Abastecidos(QStringLiteral("K-14/2026"), QStringLiteral("001")), Decimal::fromRaw(41200))
        << "1,005 + 2,115 + 1,005 rounded at each addition: 1,00; 3,12; 4,12";
    const QString texto = output::teste::TextoPdf(pdf);
    EXPECT_FALSE(texto.contains(QStringLiteral("POSTO K07")));
    EXPECT_EQ(texto.count(QStringLiteral("Itens do Contrato")), 10);
}

// The later stages read the other contracts' items in parts of the table by row, the table's last
// rowid shared out: a row on a part's bound is read once, in one part. K-14's items fill the table
// to four times its rows, so that every bound falls on one of them (the first on the fixture's last).
TEST_F(ContratosEmEtapas, ContractsAboutToExpireReadTheRowOnEachPartsBoundOnce) {
    const auto ultima = Sqlite(u.arquivo(0), QStringLiteral(
        "SELECT rowid, Numero_contrato FROM [Item abastece] ORDER BY rowid DESC LIMIT 1"));
    ASSERT_EQ(ultima.size(), 1u);
    ASSERT_EQ(ultima[0][1].toString(), Numero(14));
    const int linhas = int(ultima[0][0].toDouble());
    QStringList sqls;
    for (int i = 0; i < 3 * linhas; ++i) {
        const QByteArray numero = QStringLiteral("07.04.%1").arg(i, 3, 10, QChar(u'0')).toUtf8();
        sqls << Item("04/07/2026", numero.constData(), "001", "1 - COMBUSTÍVEL", "001", "1.005", "6", "01",
                     Numero(14).toUtf8().constData());
    }
    Executa(sqls);
    CorpoContratosVencer corpo;
    corpo.vgDias = 30;
    corpo.vgHoje = QDate(2026, 12, 14);
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("limites.pdf")));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    Decimal soma;
    for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral(
             "SELECT Qtd_posta FROM [Item abastece] WHERE Numero_contrato = '%1' AND Qtd_posta IS NOT NULL ORDER BY rowid")
                                               .arg(Numero(14))))
        soma = Arredonda(soma + Dec(l[0]), 2);
    EXPECT_EQ(soma, Decimal::fromRaw(1571200))
        << "4,12, then 153 rows of 1,005, each added rounded half to even: 1,00 each, the cents staying even";
    EXPECT_EQ(corpo.Abastecidos(Numero(14), QStringLiteral("001")), soma);
}

} // namespace
