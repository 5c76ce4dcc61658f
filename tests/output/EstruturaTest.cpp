#include "AplicacaoTeste.h"
#include "apoio/Capturas.h"
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "output/ImprimeEstrutura.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zov::output {
namespace {

// The structure of a real database as the information window lists it: its tables without the
// system and "~" ones, each table's index lines and field lines.
class EstruturaDoBanco : public FonteEstrutura {
public:
    explicit EstruturaDoBanco(engine::Database& banco) : m_banco(banco) {
        for (const engine::TableDef& t : m_banco.TableDefs())
            if (!(t.Attributes & 0x80000002L) && !t.Name.contains(u'~')) m_tabelas << t.Name;
    }
    QString NomeBanco() const override { return QStringLiteral("VEICULO.MDB"); }
    QStringList Tabelas() const override { return m_tabelas; }
    void EncheListas(const QString& tabela) override {
        m_enchidas << tabela;
        m_indices.clear();
        m_campos.clear();
        const engine::TableDef t = m_banco.TableDefs()[tabela];
        for (const engine::Index& i : t.Indexes)
            if (!i.Foreign && !i.Name.contains(u'~')) m_indices << QStringLiteral("%1 (%2)").arg(i.Name, i.Fields);
        for (const engine::Field& f : t.Fields)
            m_campos << QStringLiteral("%1  %2  %3").arg(f.Name.leftJustified(25), QString::number(f.Type),
                                                         QString::number(f.Size));
    }
    QStringList Indices() const override { return m_indices; }
    QStringList Campos() const override { return m_campos; }
    int TabelaEscolhida() const override { return 2; }

    QStringList m_enchidas;

private:
    engine::Database& m_banco;
    QStringList m_tabelas, m_indices, m_campos;
};

// A progress window that records the percentages and cancels after `ate` steps (0: never).
class ProgressoGravado : public ProgressoRelatorio {
public:
    explicit ProgressoGravado(int ate) : m_ate(ate) {}
    void Inicia(const QString&) override { iniciado = true; }
    void Avanca(int percent, const QString&) override { passos << percent; }
    bool QuerCancelar() override { return m_ate > 0 && passos.size() >= m_ate; }
    void Termina() override { terminado = true; }
    QList<int> passos;
    bool iniciado = false, terminado = false;

private:
    int m_ate;
};

QString Roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every table of the main database printed to a PDF: several pages, each headed with the title and
// the database's name; the tables in list order with their fields; the window is left showing the
// table that was chosen before.
TEST(EstruturaDoBanco, ImprimeTodasAsTabelasComCabecalhoPorPagina) {
    AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    ASSERT_TRUE(unidade.abre());
    EstruturaDoBanco fonte(*core::gBD[0]);
    ASSERT_GT(fonte.Tabelas().size(), 10);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("estrutura.pdf"));
    ProgressoGravado progresso(0);
    {
        SuperficieImpressora impressora(QString(), pdf);
        ASSERT_TRUE(ImprimeEstrutura(fonte, impressora, &progresso));
    }
    EXPECT_TRUE(progresso.iniciado && progresso.terminado);
    EXPECT_EQ(progresso.passos.size(), fonte.Tabelas().size());
    EXPECT_EQ(progresso.passos.last(), 100);
    EXPECT_EQ(fonte.m_enchidas.size(), fonte.Tabelas().size() + 1);
    EXPECT_EQ(fonte.m_enchidas.last(), fonte.Tabelas()[2]);

    const QString info = Roda(QStringLiteral("pdfinfo"), {pdf});
    const int paginas = info.section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0).toInt();
    ASSERT_GT(paginas, 1) << info.toStdString();
    qsizetype ultima = -1;
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = Roda(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p),
                                    QStringLiteral("-l"), QString::number(p), pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(QStringLiteral("ESTRUTURA DO BANCO DE DADOS"))) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("VEICULO.MDB"))) << p;
    }
    const QString tudo = Roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& tabela : fonte.Tabelas()) {
        const qsizetype onde = tudo.indexOf(QStringLiteral("Tabela: ") + tabela + u'\n');
        EXPECT_GT(onde, ultima) << tabela.toStdString();
        ultima = std::max(ultima, onde);
    }
    EXPECT_TRUE(tudo.contains(QStringLiteral("Codigo_p"))) << "a field of Pecas";

    // The first page as a picture, to be looked at.
    const QString png = pasta.filePath(QStringLiteral("pagina"));
    Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const QImage pagina(pasta.filePath(QStringLiteral("pagina.png")));
    ASSERT_FALSE(pagina.isNull());
    EXPECT_FALSE(core::teste::SalvaCaptura(pagina, QStringLiteral("estrutura_banco.png")).isEmpty());
}

// Cancelled in the progress window: the run stops at once, nothing is sent to the printer, and the
// window still shows the table chosen before.
TEST(EstruturaDoBanco, CanceladaNaoImprime) {
    AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    ASSERT_TRUE(unidade.abre());
    EstruturaDoBanco fonte(*core::gBD[0]);
    QTemporaryDir pasta;
    ProgressoGravado progresso(2);
    SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("cancelada.pdf")));
    EXPECT_FALSE(ImprimeEstrutura(fonte, impressora, &progresso));
    EXPECT_EQ(progresso.passos.size(), 2);
    EXPECT_TRUE(progresso.terminado);
    EXPECT_EQ(fonte.m_enchidas.size(), 3);
    EXPECT_EQ(fonte.m_enchidas.last(), fonte.Tabelas()[2]);
}

} // namespace
} // namespace zov::output
