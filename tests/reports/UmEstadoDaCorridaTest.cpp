// Every report run prints one state of the file. For each report window's body, on a small
// generated municipality, another station (the stock sqlite3 shell, which waits for no lock) saves
// one transaction that changes every report's figures and texts while the run's opening is held
// between two of its statements; it saves again once the opening is done and page 1 is on screen.
// The preview then goes to the last page and back, and prints the whole report: its lines, totals
// and page count must be those of a run before the change. While the opening is held the first save
// must fail for the lock (the opening reads one state), or the run prints the state before it.
// A body that reads the file while its pages are laid out is refused by the page frame, and the
// run's failure shows here too.
#include "apoio/DiaDoTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "bench/EntradaBench.h"
#include "core/schema/RegrasValores.h"
#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Relation.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "output/UmEstadoDoArquivo.h"
#include "output/UnidadeRelatorios.h"
#include "platform/ui/FonteDaAplicacao.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/janelas/DescritorJanela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zov;

namespace {

[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();

constexpr double kEscala = 0.05;

// The windows whose body in the table prints no stored value: the vehicle record sheet, blank.
const QSet<QString> kSemValores{QStringLiteral("frmRel00364")};

bool Sistema(const QString& tabela) {
    return tabela.contains(u'~') || tabela.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive) ||
           tabela.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive);
}

QString Colchetes(const QString& nome) {
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Another station's transaction over the fleet database: every number of every table grows by 7
// and every text is turned by one character (its length kept), so that any report's lines, totals
// and texts change, whatever it reads. Relation fields stay (their checks would refuse the change),
// and so do the fields of unique keys (a row's new key may be another row's old one) and indexed
// numbers.
QString MudancaDeTudo(engine::Database& bd) {
    // "table|field" of every relation field, of every unique key's field, of every index field
    QSet<QString> relacionados, unicos, chaves;
    const auto chave = [](const QString& t, const QString& f) { return (t + u'|' + f).toLower(); };
    engine::Colecao<engine::Relation> relacoes = bd.Relations();
    for (int r = 0; r < relacoes.Count(); ++r)
        for (int f = 0; f < relacoes[r].Fields.Count(); ++f) {
            relacionados.insert(chave(relacoes[r].Table, relacoes[r].Fields[f].Name));
            relacionados.insert(chave(relacoes[r].ForeignTable, relacoes[r].Fields[f].ForeignName));
        }
    QString script = QStringLiteral("BEGIN;\n");
    engine::Colecao<engine::TableDef> tabelas = bd.TableDefs();
    for (int t = 0; t < tabelas.Count(); ++t) {
        const engine::TableDef& tabela = tabelas[t];
        if (Sistema(tabela.Name))
            continue;
        for (int i = 0; i < tabela.Indexes.Count(); ++i)
            for (QString campo : tabela.Indexes[i].Fields.split(u';', Qt::SkipEmptyParts)) {
                campo.remove(0, campo.startsWith(u'+') || campo.startsWith(u'-'));
                chaves.insert(chave(tabela.Name, campo));
                if (tabela.Indexes[i].Unique || tabela.Indexes[i].Primary)
                    unicos.insert(chave(tabela.Name, campo));
            }
        QStringList sets;
        for (int f = 0; f < tabela.Fields.Count(); ++f) {
            const engine::Field& campo = tabela.Fields[f];
            if (relacionados.contains(chave(tabela.Name, campo.Name)) || unicos.contains(chave(tabela.Name, campo.Name)))
                continue;
            const bool indexado = chaves.contains(chave(tabela.Name, campo.Name));
            const QString c = Colchetes(campo.Name);
            if (core::TipoNumerico(campo.Type) && !indexado)
                sets << QStringLiteral("%1 = %1 + 7").arg(c);
            else if (campo.Type == engine::dbText || campo.Type == engine::dbMemo)
                sets << QStringLiteral("%1 = substr(%1, 2) || substr(%1, 1, 1)").arg(c);
        }
        if (!sets.isEmpty())
            script += QStringLiteral("UPDATE %1 SET %2;\n").arg(Colchetes(tabela.Name), sets.join(QStringLiteral(", ")));
    }
    return script + QStringLiteral("COMMIT;\n");
}

// Counts the reading scopes ended on conexao while it lives (each record set's opening and the
// run's whole opening); calls segura after the n-th.
class Contagem {
public:
    Contagem(engine::Conexao& conexao, int n = 0, std::function<void()> segura = {})
        : m_n(n), m_segura(std::move(segura)), m_aposLeitura(conexao.aposLeitura.EmTeste([this] {
              if (++leituras == m_n && m_segura) m_segura();
          })) {}
    int leituras = 0;

private:
    int m_n;
    std::function<void()> m_segura;
    decltype(engine::Conexao::aposLeitura)::Troca m_aposLeitura;
};

// The report windows of the program's report menus.
QStringList JanelasDeRelatorio() {
    QStringList classes;
    for (const shell::ListaJanelas& lista :
         {reports::JanelasRelatoriosListas(), reports::JanelasRelatoriosViagens(), reports::JanelasRelatoriosConsumo(),
          reports::JanelasRelatoriosAbastecimento(), reports::JanelasRelatoriosVeiculos()})
        for (const shell::DescritorJanela& d : lista)
            if (d.tipo == shell::TipoJanela::Relatorio)
                classes << d.classe;
    return classes;
}

// The shell's save, tried again while a reading of the run (a reading thread of its own, after
// the opening) still holds the file; the guard ends a wait that never succeeds.
QString SalvaQuandoLivre(const QString& banco, const QString& mudanca) {
    QElapsedTimer guarda;
    guarda.start();
    QString erro;
    do {
        erro = output::teste::OutraEstacao(banco, mudanca);
        if (!erro.contains(QStringLiteral("locked")))
            return erro;
        QCoreApplication::processEvents();
    } while (guarda.elapsed() < zov::teste::kGuardaMs);
    return erro;
}

class UmEstadoDaCorrida : public ::testing::Test {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
};

// A body of three one-line rows that counts the secretariats when its run opens and, when told,
// again on every row it places.
class ContaNaPagina : public output::CorpoRelatorio {
public:
    explicit ContaNaPagina(bool naPagina) : m_naPagina(naPagina) {}
    QString TituloLog() const override { return {}; }
    output::Papel PapelRelatorio() const override { return {100, 120, 1, 9}; }
    int AbreConsulta() override {
        m_secretarias = Conta();
        return 3;
    }
    void Cabecalho(output::SaidaRelatorio&, int) override { vgPosLin = 0; }
    bool CabeLinha() const override { return true; }
    double Linha(output::SaidaRelatorio& s, int i) override {
        const int n = m_naPagina ? Conta() : m_secretarias;
        s.ImprimeItem(QStringLiteral("linha %1: %2 secretarias").arg(i).arg(n), 5, vgPosLin);
        vgPosLin += 5;
        return 0;
    }

private:
    static int Conta() {
        auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT count(*) FROM Secretaria"), engine::dbOpenSnapshot);
        return rs->Fields(0).Value().toInt();
    }
    bool m_naPagina;
    int m_secretarias = 0;
};

TEST_F(UmEstadoDaCorrida, TheFrameRefusesABodyThatReadsWhileItLaysOutPages) {
    core::teste::UnidadeDeTeste u;
    ASSERT_TRUE(u.abre());
    for (bool naPagina : {false, true}) {
        SCOPED_TRACE(naPagina ? "reads on its pages" : "reads when its run opens");
        ContaNaPagina corpo(naPagina);
        output::MolduraPagina moldura(corpo);
        output::SuperficieImagem figura(corpo.PapelRelatorio());
        const QString erro = moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
        if (naPagina)
            EXPECT_TRUE(erro.startsWith(QStringLiteral("3001 - O relatório tentou ler o banco de dados ao montar uma página")))
                << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        // The refusal ends with the run: the session's database reads again.
        EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT count(*) FROM Secretaria")).size(), 1);
        EXPECT_NO_THROW(core::gBD[0]->OpenRecordset(QStringLiteral("SELECT 1"), engine::dbOpenSnapshot));
    }
}

TEST_F(UmEstadoDaCorrida, EveryReportWindowHasABodyInTheTable) {
    QSet<QString> comCorpo;
    for (const bench::EntradaBench& e : bench::TodasEntradas())
        comCorpo.insert(e.janela);
    for (const QString& classe : JanelasDeRelatorio())
        EXPECT_TRUE(comCorpo.contains(classe)) << classe.toStdString() << " has no body in bench::TodasEntradas";
}

// The table's reports, each a case of its own (one entry each, short on a loaded machine), named by
// its window's class (with its place when the class comes again).
std::vector<std::string> NomesDasEntradas() {
    std::vector<std::string> nomes;
    QSet<QString> vistos;
    const bench::EntradasBench entradas = bench::TodasEntradas();
    for (size_t i = 0; i < entradas.size(); ++i) {
        const QString& janela = entradas[i].janela;
        nomes.push_back((vistos.contains(janela) ? janela + QStringLiteral("_%1").arg(i) : janela).toStdString());
        vistos.insert(janela);
    }
    return nomes;
}

class CadaRelatorio : public UmEstadoDaCorrida, public ::testing::WithParamInterface<int> {};

TEST_P(CadaRelatorio, PrintsTheStateItsOpeningRead) {
    const bench::EntradasBench entradas = bench::TodasEntradas();
    ASSERT_LT(size_t(GetParam()), entradas.size());
    {
        const bench::EntradaBench& e = entradas[size_t(GetParam())];
        core::teste::UnidadeDeTeste u;
        u.usaMunicipio(kEscala);
        ASSERT_TRUE(u.abre());
        QTemporaryDir pasta;
        engine::Database& bd = *core::gBD[0];
        const QString mudanca = MudancaDeTudo(bd);

        int leituras = 0;
        output::teste::RelatorioImpresso antes;
        {
            auto primeiro = e.corpo(); // made before the count: the table's criteria may read once
            Contagem conta(bd.conexao());
            antes = output::teste::ImprimeNovaCorrida(*primeiro, pasta.filePath(QStringLiteral("antes.pdf")));
            leituras = conta.leituras;
        }
        // A body whose opening only describes its statements here reads on a connection of its own
        // (engine::LeituraEmEtapas), in one read transaction there: its opening is not held.
        if (antes.paginas == 0)
            return; // nothing to compare: the unit has no rows for this report

        // The opening is held after half its reading scopes (its record sets, and the frame's
        // transaction last) while the other station saves.
        auto corpo = e.corpo();
        corpo->vgDataEmissao = output::teste::kEmissaoFixa;
        output::MolduraPagina moldura(*corpo);
        output::SuperficieImagem figura(corpo->PapelRelatorio());
        QString durante = QStringLiteral("não houve");
        {
            Contagem segura(bd.conexao(), std::max(1, leituras / 2),
                            [&] { durante = output::teste::OutraEstacao(u.arquivo(0), mudanca); });
            ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
        }
        if (leituras > 0) {
            ASSERT_NE(durante, QStringLiteral("não houve")) << "the opening was held";
        }
        if (leituras > 0 && !durante.isEmpty()) {
            EXPECT_TRUE(durante.contains(QStringLiteral("locked"))) << durante.toStdString();
        }

        // Page 1 is on screen: the other station saves and waits for nothing of the preview.
        ASSERT_EQ(SalvaQuandoLivre(u.arquivo(0), mudanca), QString());
        ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::Ultima), QString());
        EXPECT_EQ(moldura.preview.vgContaPg, antes.paginas);
        ASSERT_EQ(moldura.ProssegueExecucao(figura, output::Navega::Primeira), QString());
        const QString pdf = pasta.filePath(QStringLiteral("previa.pdf"));
        {
            output::SuperficieImpressora impressora(QString(), pdf);
            ASSERT_EQ(moldura.ProssegueExecucao(impressora, output::Navega::RelatorioInteiro), QString());
        }
        const output::teste::RelatorioImpresso previa = output::teste::Impresso(pdf);
        EXPECT_EQ(previa.paginas, antes.paginas);
        EXPECT_EQ(previa.texto.toStdString(), antes.texto.toStdString())
            << "the run printed lines or totals of another state of the file";

        const output::teste::RelatorioImpresso depois =
            output::teste::ImprimeNovaCorrida(*e.corpo(), pasta.filePath(QStringLiteral("depois.pdf")));
        if (!kSemValores.contains(e.janela)) {
            EXPECT_NE(depois.texto.toStdString(), antes.texto.toStdString()) << "the change is one the report shows";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReport, CadaRelatorio, ::testing::Range(0, int(NomesDasEntradas().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return NomesDasEntradas()[size_t(i.param)]; });

} // namespace
