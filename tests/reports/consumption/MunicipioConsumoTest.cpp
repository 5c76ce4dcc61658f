// The statements on the generated municipality agree with independent sums written in plain SQL on
// the file (SQLite itself, not the report's code), and with each other where they cover the same
// items.
#include "FixtureConsumo.h"

#include "apoio/Espera.h"
#include "apoio/Sinal.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "engine/dialect/Dialeto.h"
#include "output/UmEstadoDoArquivo.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/consumption/CorpoDespesa.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

using namespace zov;
using namespace zov::reports;

namespace {

using Linha = std::vector<QVariant>;

using zov::teste::Sinal;

// Rows of sql on the unit's fleet file, read with SQLite itself; numbers as doubles, the rest as text.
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

// The statements' rounding written again here: half to even at the third decimal, on ten-thousandths.
Decimal Tres(Decimal v) {
    const std::int64_t r = v.raw();
    std::int64_t q = r / 10, resto = r % 10;
    if (resto < 0) {
        resto += 10;
        --q;
    }
    if (resto > 5 || (resto == 5 && (q % 2 != 0)))
        ++q;
    return Decimal::fromRaw(q * 10);
}

Decimal Centavo(Decimal v) {
    const std::int64_t r = v.raw() < 0 ? -v.raw() : v.raw();
    return r % 10 == 0 && (r / 10) % 10 >= 6 ? v + Decimal::fromRaw(100) : v;
}

constexpr int kExercicio = 2026;
const QString kInicio = QStringLiteral("2026-01-01"), kFim = QStringLiteral("2026-12-31");

class MunicipioConsumo : public reports::teste::FixtureConsumo {
protected:
    explicit MunicipioConsumo(double escala = 0.05) : m_escala(escala) {}
    void SetUp() override {
        FixtureConsumo::SetUp();
        u.usaMunicipio(m_escala, 1, kExercicio);
        ASSERT_TRUE(core::AbreBancos(true));
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral("SELECT [Codigo secretaria] FROM Secretaria "
                                                                  "ORDER BY [Codigo secretaria]")))
            secretarias << l[0].toString();
        ASSERT_FALSE(secretarias.isEmpty());
    }
    // The expense statement's column totals of one secretariat for the year, worked from the items:
    // per vehicle and fuel the values added with rounding, the cent rule, then per column.
    CorpoDespesa::Totais DespesaSql(const QString& sec) {
        const auto linhas = Sqlite(u.arquivo(0), QStringLiteral(
            "SELECT i.Veiculo, i.Codigo_c, i.Qtd_posta, i.Total, CASE "
            "WHEN substr(c.Descricao,1,6) IN ('ETANOL','ALCOOL','ÁLCOOL') THEN 0 "
            "WHEN substr(c.Descricao,1,8) = 'GASOLINA' THEN 1 WHEN substr(c.Descricao,1,12) = 'DIESEL COMUM' THEN 2 "
            "WHEN substr(c.Descricao,1,10) = 'DIESEL S10' THEN 3 ELSE 4 END "
            "FROM [Item abastece] i LEFT JOIN Combustivel c ON c.Codigo_c = i.Codigo_c "
            "WHERE i.[Codigo secretaria] = '%1' AND i.[Data abastece] >= '%2' AND i.[Data abastece] <= '%3' "
            "AND substr(i.[Tipo combustivel],1,1) IN ('1','3') ORDER BY i.Veiculo, i.Codigo_c, i.rowid")
                                                    .arg(sec, kInicio, kFim));
        CorpoDespesa::Totais t;
        QString chave;
        Decimal valor;
        int coluna = 0;
        const auto fecha = [&] {
            if (!chave.isEmpty())
                t.valor[size_t(coluna)] = Tres(t.valor[size_t(coluna)] + Centavo(valor));
        };
        for (const Linha& l : linhas) {
            if (l[0].toString() + l[1].toString() != chave) {
                fecha();
                chave = l[0].toString() + l[1].toString();
                valor = Decimal();
                coluna = l[4].toInt();
            }
            t.quantidade[size_t(coluna)] += Dec(l[2]);
            valor = Tres(valor + Dec(l[3]));
        }
        fecha();
        return t;
    }
    Decimal Soma(const QString& sql) {
        Decimal s;
        for (const Linha& l : Sqlite(u.arquivo(0), sql))
            s += Dec(l[0]);
        return s;
    }
    QStringList secretarias;
    double m_escala;
};

// January's consumption of every vehicle previewed while another station changes, deletes and
// re-dates fill-up items: what the preview shows and prints is the month as it stood when the run
// opened (UmEstadoDoArquivo.h), and the other station never waits for the preview.
TEST_F(MunicipioConsumo, ConsumptionByVehiclePrintsOneStateOfTheFileWhileAnotherStationSavesDuringThePreview) {
    // The run reads the rest of its period on a thread of its own after its first page: the other
    // station saves once that reading has ended, and must then wait for nothing.
    auto leituraTerminada = std::make_shared<Sinal>();
    output::teste::ConfereUmEstado(
        [leituraTerminada] {
            leituraTerminada->Zera();
            auto corpo = std::make_unique<CorpoConsumoVeiculo>();
            corpo->vgInicio = QDate(kExercicio, 1, 1);
            corpo->vgFim = QDate(kExercicio, 1, 31);
            corpo->vgAposEtapa = [leituraTerminada](int etapa) {
                if (etapa == 1) leituraTerminada->Marca();
            };
            return corpo;
        },
        u.arquivo(0),
        output::teste::MudancasDeOutraEstacao(QStringLiteral("\"Item abastece\""), QStringLiteral("\"Data abastece\""),
                                              QStringLiteral("Total"), QStringLiteral("1"), QStringLiteral("2026-01-01"),
                                              QStringLiteral("2026-02-01")),
        pasta.path(), [leituraTerminada] { ASSERT_TRUE(leituraTerminada->Espera()) << "the run's reading never ended"; });
}

// The first page is laid out from the first vehicle's rows while the year's groups are still to be
// read: the reading is held after its first stage until page 1 is on screen. Released, the later
// pages and the grand total are those of a whole run.
TEST_F(MunicipioConsumo, ConsumptionByVehicleShowsItsFirstPageBeforeTheYearIsRead) {
    const auto novo = [] {
        auto corpo = std::make_unique<CorpoConsumoVeiculo>();
        corpo->vgInicio = QDate(kExercicio, 1, 1);
        corpo->vgFim = QDate(kExercicio, 12, 31);
        corpo->vgDataEmissao = QDateTime(QDate(kExercicio, 12, 31), QTime(12, 0));
        return corpo;
    };
    auto inteiro = novo();
    const output::ResultadoCorpo r = output::GravaPdf(*inteiro, pasta.filePath(QStringLiteral("inteiro.pdf")));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();

    Sinal liberada, terminou;
    std::atomic<bool> guardaEsgotada{false};
    auto corpo = novo();
    // Held until page 1 is on screen: a page 1 that needed the whole year would wait for the held
    // reading, until the guard lets it go and the test fails below.
    corpo->vgAposEtapa = [&](int etapa) {
        if (etapa == 0)
            guardaEsgotada = !liberada.Espera();
        else
            terminou.Marca();
    };
    // Released whatever happens, before the body (and its reading thread) goes.
    const std::unique_ptr<void, std::function<void(void*)>> libera(&liberada, [&](void*) { liberada.Marca(); });
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImagem figura(corpo->PapelRelatorio());
    ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, 1);
    EXPECT_FALSE(terminou.Marcado()) << "page 1 waited for the whole year";
    liberada.Marca();
    ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::Ultima), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, r.paginas);
    EXPECT_TRUE(terminou.Marcado());
    EXPECT_EQ(corpo->TotalValor(), inteiro->TotalValor());
    EXPECT_EQ(corpo->TotalQuantidade(), inteiro->TotalQuantidade());
    EXPECT_EQ(corpo->Passos().size(), inteiro->Passos().size());
    EXPECT_FALSE(guardaEsgotada) << "page 1 waited for the whole year";
}

TEST_F(MunicipioConsumo, ExpenseTotalsPerFuelAgreeWithSqlAndTheCatalogueFillsEveryColumn) {
    std::array<Decimal, 5> quantidades{};
    for (const QString& sec : secretarias) {
        SCOPED_TRACE(sec.toStdString());
        CorpoDespesa corpo;
        corpo.vgMensal = false;
        corpo.vgInicio = QDate(kExercicio, 1, 1);
        corpo.vgFim = QDate(kExercicio, 12, 31);
        corpo.vgSecretaria = sec;
        const auto r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("despesa%1.pdf").arg(sec)));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        const CorpoDespesa::Totais esperado = DespesaSql(sec);
        for (size_t c = 0; c < 5; ++c) {
            EXPECT_EQ(corpo.TotaisColunas().quantidade[c], esperado.quantidade[c]) << c;
            EXPECT_EQ(corpo.TotaisColunas().valor[c], esperado.valor[c]) << c;
            quantidades[c] += corpo.TotaisColunas().quantidade[c];
        }
    }
    // Every fuel column of the statement is filled somewhere in the municipality, OUTROS too (its
    // natural-gas vehicle).
    for (size_t c = 0; c < 5; ++c)
        EXPECT_GT(quantidades[c], Decimal()) << c;
}

TEST_F(MunicipioConsumo, ConsumptionBySecretariatAgreesWithSqlAndWithTheExpenseStatement) {
    // Every secretariat.
    CorpoConsumoSecretaria todas;
    todas.vgInicio = QDate(kExercicio, 1, 1);
    todas.vgFim = QDate(kExercicio, 12, 31);
    ASSERT_TRUE(output::GravaPdf(todas, pasta.filePath(QStringLiteral("todas.pdf"))).erro.isEmpty());
    const QString itens = QStringLiteral("FROM [Item abastece] WHERE [Data abastece] >= '%1' AND [Data abastece] <= '%2'")
                              .arg(kInicio, kFim);
    EXPECT_EQ(todas.TotalQuantidade(), Soma(QStringLiteral("SELECT Qtd_posta ") + itens));
    // Fines count for secretariats with fill-ups, discounts (by the vehicle's secretariat now) for
    // those with parts; in a year every secretariat with postings has both.
    const QString comItens = QStringLiteral("[Codigo secretaria] IN (SELECT [Codigo secretaria] %1)").arg(itens);
    const QString comPecas = QStringLiteral("IN (SELECT [Codigo secretaria] FROM [Item reposicao] WHERE "
                                            "[Data reposicao] >= '%1' AND [Data reposicao] <= '%2')").arg(kInicio, kFim);
    const Decimal combustivel = Soma(QStringLiteral("SELECT Total ") + itens);
    const Decimal multas = Soma(QStringLiteral("SELECT Valor_multa FROM Multas WHERE Multa_paga = 'SIM' AND "
                                               "Data_cadastro >= '%1' AND Data_cadastro <= '%2' AND %3")
                                    .arg(kInicio, kFim, comItens));
    const Decimal pecas = Soma(QStringLiteral("SELECT Total FROM [Item reposicao] WHERE [Data reposicao] >= '%1' AND "
                                              "[Data reposicao] <= '%2'").arg(kInicio, kFim));
    const Decimal descontos = Soma(QStringLiteral(
        "SELECT r.Desconto_valor FROM Reposicao r LEFT JOIN Veiculo v ON v.Codigo_v = r.Veiculo WHERE "
        "r.[Data reposicao] >= '%1' AND r.[Data reposicao] <= '%2' AND r.Desconto_valor > 0 AND "
        "coalesce(v.[Codigo secretaria], r.[Codigo secretaria]) %3").arg(kInicio, kFim, comPecas));
    const Decimal servicos = Soma(QStringLiteral("SELECT Total FROM [Item servico] WHERE [Data servico] >= '%1' AND "
                                                 "[Data servico] <= '%2'").arg(kInicio, kFim));
    EXPECT_GT(multas, Decimal());
    EXPECT_GT(descontos, Decimal());
    // The generated values have two decimals: the rounding of each addition changes nothing here
    // but the cent rule, which never applies to two decimals.
    EXPECT_EQ(todas.TotalValor(), combustivel + pecas - descontos + servicos);
    EXPECT_EQ(todas.TotalValorComMultas(), combustivel + multas + pecas - descontos + servicos);

    // One secretariat, fuels only: the same litres and value as its expense statement (the
    // municipality has no flex fuel, so both cover the same items).
    const QString sec = secretarias.first();
    CorpoConsumoSecretaria uma;
    uma.vgInicio = todas.vgInicio;
    uma.vgFim = todas.vgFim;
    uma.vgSecretaria = sec;
    uma.vgOpcao = CorpoConsumoSecretaria::Opcao::SoCombustivel;
    ASSERT_TRUE(output::GravaPdf(uma, pasta.filePath(QStringLiteral("uma.pdf"))).erro.isEmpty());
    CorpoDespesa despesa;
    despesa.vgMensal = false;
    despesa.vgInicio = todas.vgInicio;
    despesa.vgFim = todas.vgFim;
    despesa.vgSecretaria = sec;
    ASSERT_TRUE(output::GravaPdf(despesa, pasta.filePath(QStringLiteral("despesa.pdf"))).erro.isEmpty());
    Decimal litros, valor;
    for (size_t c = 0; c < 5; ++c) {
        litros += despesa.TotaisColunas().quantidade[c];
        valor += despesa.TotaisColunas().valor[c];
    }
    EXPECT_GT(litros, Decimal());
    EXPECT_EQ(uma.TotalQuantidade(), litros);
    const QString itensSec = QStringLiteral(" AND [Codigo secretaria] = '%1' AND substr([Tipo combustivel],1,1) = '1'").arg(sec);
    EXPECT_EQ(litros, Soma(QStringLiteral("SELECT Qtd_posta ") + itens + itensSec));
    EXPECT_EQ(valor, Soma(QStringLiteral("SELECT Total ") + itens + itensSec));
    Decimal valorSecretaria;
    for (const auto& p : uma.Passos())
        if (p.tipo == CorpoConsumoSecretaria::Tipo::GrupoCombustivel)
            valorSecretaria += p.valor;
    EXPECT_EQ(valorSecretaria, valor);
}

// --- The full municipality's widest figures -------------------------------------------------------

// A figure as a statement prints it: its decimals beyond `casas` cut, thousands grouped.
QString Impresso(const Decimal& v, int casas) {
    std::int64_t unidade = 1;
    for (int i = casas; i < Decimal::kCasas; ++i)
        unidade *= 10;
    return Decimal::fromRaw(v.raw() - v.raw() % unidade).format(casas, u',', u'.');
}

QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The statements of the whole fleet's year (scale 1: over twelve million litres with their three
// decimals, over a hundred million reais): each closing total, read off the printed page, equals a
// sum written in plain SQL on the file. A column too narrow for such a figure would cut its last
// digits.
class MunicipioInteiro : public MunicipioConsumo {
protected:
    MunicipioInteiro() : MunicipioConsumo(1.0) {}
    QString Texto(output::CorpoRelatorio& corpo, const QString& nome) {
        const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        return Palavras(output::teste::TextoPdf(pdf));
    }
    // A statement of the whole working year, every owner, as printed.
    template <class Corpo>
    QString DoAno(const QString& nome) {
        Corpo corpo;
        corpo.vgInicio = QDate(kExercicio, 1, 1);
        corpo.vgFim = QDate(kExercicio, 12, 31);
        return Texto(corpo, nome);
    }
};

TEST_F(MunicipioInteiro, EveryStatementPrintsItsYearTotalsWhole) {
    const QString itens = QStringLiteral("FROM [Item abastece] WHERE [Data abastece] >= '%1' AND [Data abastece] <= '%2'")
                              .arg(kInicio, kFim);
    const Decimal litros = Soma(QStringLiteral("SELECT Qtd_posta ") + itens);
    const Decimal combustivel = Soma(QStringLiteral("SELECT Total ") + itens);
    ASSERT_GE(litros, Decimal(10000000)); // eight digits before the comma, three after
    const Decimal multas = Soma(QStringLiteral("SELECT Valor_multa FROM Multas WHERE Multa_paga = 'SIM' AND "
                                               "Data_cadastro >= '%1' AND Data_cadastro <= '%2'").arg(kInicio, kFim));
    const Decimal pecas = Soma(QStringLiteral("SELECT Total FROM [Item reposicao] WHERE [Data reposicao] >= '%1' AND "
                                              "[Data reposicao] <= '%2'").arg(kInicio, kFim));
    const Decimal descontos = Soma(QStringLiteral("SELECT Desconto_valor FROM Reposicao WHERE [Data reposicao] >= '%1' "
                                                  "AND [Data reposicao] <= '%2' AND Desconto_valor > 0").arg(kInicio, kFim));
    const Decimal servicos = Soma(QStringLiteral("SELECT Total FROM [Item servico] WHERE [Data servico] >= '%1' AND "
                                                 "[Data servico] <= '%2'").arg(kInicio, kFim));
    const Decimal valor = combustivel + pecas - descontos + servicos;
    const Decimal comMultas = valor + multas;
    ASSERT_GE(comMultas, Decimal(100000000));
    const QString q = Impresso(litros, 3);
    const QString secretaria = DoAno<CorpoConsumoSecretaria>(QStringLiteral("secretaria"));
    EXPECT_TRUE(secretaria.contains(QStringLiteral("Total Geral >>> %1 %2").arg(q, Impresso(valor, 2))))
        << secretaria.right(400).toStdString();
    EXPECT_TRUE(secretaria.contains(QStringLiteral("Total Geral 1 >>> %1 %2").arg(q, Impresso(comMultas, 2))));
    const QString veiculo = DoAno<CorpoConsumoVeiculo>(QStringLiteral("veiculo"));
    EXPECT_TRUE(veiculo.contains(QStringLiteral("Total Geral >>> %1 %2").arg(q, Impresso(comMultas, 2))))
        << veiculo.right(400).toStdString();
    const QString geral = DoAno<CorpoConsumoGeral>(QStringLiteral("geral"));
    EXPECT_TRUE(geral.contains(QStringLiteral("Total Geral >>> %1 %2").arg(q, Impresso(combustivel, 2))))
        << geral.right(400).toStdString();
    // The month statements count fuel (kind "1") only: the accumulated one's month columns and its
    // year per fuel, the month one's fuels in December.
    const QString soCombustivel = QStringLiteral(" AND substr([Tipo combustivel],1,1) = '1'");
    {
        CorpoConsumoAcumulado corpo;
        corpo.vgMes = 12;
        const QString texto = Texto(corpo, QStringLiteral("acumulado"));
        QStringList meses;
        for (int m = 1; m <= 12; ++m) {
            const QString mes = QStringLiteral("%1-%2").arg(kExercicio).arg(m, 2, 10, QChar(u'0'));
            // January's column shows two decimals.
            meses << Impresso(Soma(QStringLiteral("SELECT Qtd_posta FROM [Item abastece] WHERE "
                                                  "substr([Data abastece],1,7) = '%1'").arg(mes) + soCombustivel),
                              m == 1 ? 2 : 3);
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL >>> ") + meses.join(u' '))) << meses.join(u' ').toStdString();
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral("SELECT Codigo_c, sum(Qtd_posta) ") + itens +
                                                       soCombustivel + QStringLiteral(" GROUP BY Codigo_c")))
            EXPECT_TRUE(texto.contains(u' ' + Impresso(Dec(l[1]), 3) + u'\n')) << l[0].toString().toStdString();
    }
    {
        CorpoConsumoMes corpo;
        corpo.vgMes = 12;
        const QString texto = Texto(corpo, QStringLiteral("mes"));
        for (const Linha& l : Sqlite(u.arquivo(0), QStringLiteral("SELECT Codigo_c, sum(Qtd_posta) FROM [Item abastece] "
                                                                  "WHERE substr([Data abastece],1,7) = '%1-12'")
                                                       .arg(kExercicio) + soCombustivel + QStringLiteral(" GROUP BY Codigo_c")))
            EXPECT_TRUE(texto.contains(u' ' + Impresso(Dec(l[1]), 3) + u'\n')) << l[0].toString().toStdString();
    }
}

} // namespace
