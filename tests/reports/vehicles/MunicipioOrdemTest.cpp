// The service-order document of one order of the generated municipality: its number, vehicle,
// supplier, every item and the total, read back from the PDF, against the sqlite3 tool's answer
// on the same file.
#include "reports/trips/UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "reports/vehicles/CorpoOrdemServico.h"

#include <QProcess>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

class MunicipioOrdem : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    QString Sqlite(const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

TEST_F(MunicipioOrdem, DocumentoDeUmaOrdemLidoDoPdf) {
    // The order with the most items. Text compared byte for byte: the tool does not know the
    // program's collation.
    const QString numero = Sqlite(QStringLiteral("SELECT Numero_orcamento FROM Orcamento_item GROUP BY Numero_orcamento "
                                                 "COLLATE BINARY ORDER BY count(*) DESC, Numero_orcamento COLLATE BINARY LIMIT 1"));
    ASSERT_EQ(numero.size(), 9) << "the municipality has no service order";
    const QStringList cabecalho =
        Sqlite(QStringLiteral("SELECT v.Descricao_v, v.Placa, f.Nome FROM Orcamento o JOIN Veiculo v ON v.Codigo_v = o.Codigo_v "
                              "COLLATE BINARY JOIN Fornecedor f ON f.Codigo = o.Codigo COLLATE BINARY WHERE o.Numero_orcamento = "
                              "'%1' COLLATE BINARY").arg(numero))
            .split(u'|');
    ASSERT_EQ(cabecalho.size(), 3);
    const QStringList itens = Sqlite(QStringLiteral("SELECT Descricao FROM Orcamento_item WHERE Numero_orcamento = '%1' "
                                                    "COLLATE BINARY").arg(numero))
                                  .split(u'\n');
    ASSERT_GE(itens.size(), 2);
    // Ten-thousandths as integers: the sum is exact.
    const Decimal total = Decimal::fromRaw(
        Sqlite(QStringLiteral("SELECT sum(CAST(round(Valor * 10000) AS INTEGER)) FROM Orcamento_item WHERE "
                              "Numero_orcamento = '%1' COLLATE BINARY").arg(numero))
            .toLongLong());
    ASSERT_GT(total, Decimal());

    CorpoOrdemServico corpo;
    corpo.vgNumero = numero;
    corpo.vgComValores = true;
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString t = pdf.paginas[0];
    EXPECT_TRUE(t.contains(numero)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VEÍCULO: ") + cabecalho[0])) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Placa: ") + cabecalho[1]));
    EXPECT_TRUE(t.contains(cabecalho[2])) << cabecalho[2].toStdString();
    for (const QString& item : itens)
        EXPECT_TRUE(t.contains(item)) << item.toStdString() << "\n" << t.toStdString();
    // The total through the value column's mask: three decimals, thousands grouped.
    EXPECT_TRUE(t.contains(total.format(3, u',', u'.'))) << total.format(3).toStdString() << "\n" << t.toStdString();
}

} // namespace
