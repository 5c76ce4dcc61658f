#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "apoio/NotaDeEspera.h"
#include "registries/AmbienteJanelas.h"

#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/direitos/Permissoes.h"
#include "core/base/SqlTexto.h"
#include "core/dialogos/DBox.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Conexao.h"
#include "engine/ConsultaLeitura.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "output/ImprimeEstrutura.h"
#include "output/SelecaoImpressora.h"
#include "output/Costuras.h"
#include "output/grade/GradeDaTela.h"
#include "output/grade/Costuras.h"
#include "shell/ferramentas/Costuras.h"
#include "shell/principal/ServicosPrincipal.h"
#include "output/SuperficiePagina.h"
#include "output/infobd/frmInfoDB.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/ferramentas/ConsultasSalvas.h"
#include "shell/ferramentas/ExecucaoConsulta.h"
#include "shell/ferramentas/LeituraConsulta.h"
#include "shell/ferramentas/LigacaoFerramentas.h"
#include "shell/ferramentas/frmBrowse.h"
#include "shell/ferramentas/frmMontaSQL.h"
#include "shell/ferramentas/frmSeleQueries.h"
#include "shell/inicio/EsperaArquivo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>
#include <memory>
#include <optional>
#include <malloc.h>

namespace zov::teste {
namespace {

// Saves a picture of the window when ZOV_CAPTURAS names a folder (to look at under Xvfb).
void Captura(QWidget& janela, const char* nome) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    if (pasta.isEmpty()) return;
    QApplication::processEvents();
    janela.grab().save(QStringLiteral("%1/%2.png").arg(pasta, QString::fromUtf8(nome)));
}

// Moves to row linha of a list with the arrow keys (which select nothing) and presses Space.
void MarcaComEspaco(QListWidget* lista, int linha) {
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < linha; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Space);
}

int Linha(const QWidget* caixa, const QString& expressao) {
    return int(caixa->property("expressoes").toStringList().indexOf(expressao));
}

// Chooses an item of a combo with the arrow keys, as a user does.
void EscolheComSetas(QComboBox* caixa, int linha) {
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Home);
    for (int i = caixa->currentIndex(); i < linha; ++i)
        QTest::keyClick(caixa, Qt::Key_Down);
}

// An option chosen from the keyboard.
void Escolhe(QRadioButton* opcao) {
    opcao->setFocus();
    QTest::keyClick(opcao, Qt::Key_Space);
}

// A query written straight into the saved-query file as number n, as another station or an
// older file would hold it.
void GuardaConsulta(int n, const QString& nome, const QString& sql, int edicao, const QString& filtro = {},
                    const QString& ordem = {}) {
    const QString secao = QStringLiteral("CONSULTAS");
    const QString num = QString::number(n);
    for (const auto& [chave, valor] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("Nome da consulta ") + num, nome},
             {QStringLiteral("Usuário ") + num, QStringLiteral("TESTE")},
             {QStringLiteral("Banco de dados ") + num, QStringLiteral("VEICULO.MDB")},
             {QStringLiteral("Edicao ") + num, QString::number(edicao)},
             {QStringLiteral("SQL ") + num + QStringLiteral(".1"), sql},
             {QStringLiteral("SQL Filtro Inicial ") + num + QStringLiteral(".1"), filtro},
             {QStringLiteral("SQL Ordem Inicial ") + num + QStringLiteral(".1"), ordem}})
        ASSERT_TRUE(core::GravaIni(secao, chave, valor, core::gArqIniView));
}

// The expression box's text replaced by typing, as a user does in free edit.
void DigitaNaExpressao(shell::frmMontaSQL& m, const QString& texto) {
    m.txtCriterio()->setFocus();
    m.txtCriterio()->selectAll();
    QTest::keyClick(m.txtCriterio(), Qt::Key_Backspace);
    for (const QString& linha : texto.split(u'\n')) {
        if (m.txtCriterio()->toPlainText().size() > 0) QTest::keyClick(m.txtCriterio(), Qt::Key_Return);
        for (QChar c : linha) {
            if (c == u'\t')
                QTest::keyClick(m.txtCriterio(), Qt::Key_Tab);
            else
                QTest::keyClicks(m.txtCriterio(), QString(c));
        }
    }
}

class Montagem : public ::testing::Test {
protected:
    void SetUp() override {
        core::gArqIniView = a.unidade.pasta() + QStringLiteral("/ZOV VIEW.INI");
        for (const char* linha : {"'01', 'SAUDE'", "'02', 'EDUCACAO'"})
            a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES (%1)")
                          .arg(QLatin1String(linha)));
        for (int i = 1; i <= 14; ++i)
            a.Executa(QStringLiteral(
                          "INSERT INTO Veiculo (Codigo_v, Placa, Descricao_v, [Codigo secretaria]) VALUES "
                          "('%1', 'PL%1', '%2', '%3')")
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(i == 3 ? QStringLiteral("D''AGUA") : QStringLiteral("CARRO %1").arg(i))
                          .arg(i % 2 ? QStringLiteral("01") : QStringLiteral("02")));
    }
    std::unique_ptr<shell::frmMontaSQL> NovaMontagem(shell::frmMontaSQL::Direito direito = {}) {
        auto m = std::make_unique<shell::frmMontaSQL>(core::gArqIniView, std::move(direito));
        m->show();
        return m;
    }
    // The table chosen by typing its name in the table list.
    void EscolheTabela(shell::frmMontaSQL& m, const QString& tabela) {
        m.tabMonta()->setCurrentIndex(0);
        m.lstTabelas()->setFocus();
        const auto achados = m.lstTabelas()->findItems(tabela, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << tabela.toStdString();
        QTest::keyClick(m.lstTabelas(), Qt::Key_Home);
        while (m.lstTabelas()->currentItem() != achados.first())
            QTest::keyClick(m.lstTabelas(), Qt::Key_Down);
    }
    void MarcaCampo(shell::frmMontaSQL& m, const QString& campo) {
        for (int i = 0; i < m.lstCamposMostrar()->count(); ++i) {
            const int ordinal = m.lstCamposMostrar()->item(i)->data(Qt::UserRole).toInt();
            (void)ordinal;
        }
        const auto achados = m.lstCamposMostrar()->findItems(core::DicionarioCampo(campo, core::kItemLegenda),
                                                             Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << campo.toStdString();
        MarcaComEspaco(m.lstCamposMostrar(), m.lstCamposMostrar()->row(achados.first()));
    }
    void Grava(shell::frmMontaSQL& m, const QString& nome) {
        m.cboNomeQuery()->setFocus();
        m.cboNomeQuery()->lineEdit()->selectAll();
        QTest::keyClicks(m.cboNomeQuery()->lineEdit(), nome);
        QTest::mouseClick(m.botGrava(), Qt::LeftButton);
    }
    // Rows of the query grid as text, compared with the plain SQL's rows on the file.
    QStringList LinhasDaGrade(const QString& nome) {
        shell::ConsultasSalvas arquivo(core::gArqIniView);
        for (const shell::ConsultaSalva& c : arquivo.Todas())
            if (c.nome == nome) {
                shell::frmBrowse* grade =
                    shell::AbreConsulta(*a.principal, c.banco, c.sql, c.nome, c.filtro, c.ordem);
                if (!grade) return {QStringLiteral("(recusada)")};
                QStringList linhas;
                auto fonte = grade->dbgBrowse()->Fonte();
                for (int l = 0; fonte && l < fonte->Linhas(); ++l)
                    linhas << fonte->Valor(l, 0).toString();
                grade->close();
                return linhas;
            }
        return {QStringLiteral("(não gravada)")};
    }

    QApplication& app = AplicacaoDeTeste();
    AmbienteJanelas a;
    QStringList mensagens;
    int resposta = 0;
    // The builder's questions and messages, recorded; the questions answered with resposta and Yes.
    decltype(shell::costuras::PerguntaDaMontagem)::Troca m_pergunta =
        shell::costuras::PerguntaDaMontagem.EmTeste([this](const QString& t) {
            mensagens << t;
            return resposta;
        });
    decltype(shell::costuras::ConfirmaDaMontagem)::Troca m_confirma =
        shell::costuras::ConfirmaDaMontagem.EmTeste([this](const QString& t) {
            mensagens << t;
            return true;
        });
    decltype(shell::costuras::AvisoDaMontagem)::Troca m_aviso =
        shell::costuras::AvisoDaMontagem.EmTeste([this](const QString& t) { mensagens << t; });
    decltype(shell::costuras::InformaDaMontagem)::Troca m_informa =
        shell::costuras::InformaDaMontagem.EmTeste([this](const QString& t) { mensagens << t; });
};

// Built by keys: fields of two joined tables, a filter whose value holds an apostrophe, an order,
// TOP 10; saved, reopened unchanged, and run in the result grid with the same rows as the plain SQL.
TEST_F(Montagem, JuncaoFiltroOrdemETopGravadosEReabertos) {
    auto m = NovaMontagem();
    EXPECT_FALSE(m->botGrava()->isEnabled());
    EXPECT_FALSE(m->cboCampos()->isEnabled());
    EscolheTabela(*m, QStringLiteral("Veiculo"));
    // Arrows alone add nothing.
    m->lstCamposMostrar()->setFocus();
    QTest::keyClick(m->lstCamposMostrar(), Qt::Key_Down);
    EXPECT_TRUE(m->SqlDeTrabalho().isEmpty());
    MarcaCampo(*m, QStringLiteral("Placa"));
    MarcaCampo(*m, QStringLiteral("Descricao_v"));
    EscolheTabela(*m, QStringLiteral("Secretaria"));
    MarcaCampo(*m, QStringLiteral("Descricao"));
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaFrom),
              QStringLiteral("Veiculo, Secretaria"));
    EXPECT_TRUE(m->opcFiltro(1)->isEnabled());

    m->tabMonta()->setCurrentIndex(2);
    // The join: a field of one table equal to a field of the other.
    Escolhe(m->opcFiltro(1));
    EscolheComSetas(m->cboCampos(), Linha(m->cboCampos(), QStringLiteral("Veiculo.[Codigo secretaria]")));
    const int outro = Linha(m->cboValor(), QStringLiteral("Secretaria.[Codigo secretaria]"));
    ASSERT_GE(outro, 0);
    m->cboValor()->setFocus();
    for (int i = 0; i <= outro; ++i)
        QTest::keyClick(m->cboValor(), Qt::Key_Down);
    QTest::mouseClick(m->botConcatena(), Qt::LeftButton);
    // A filter whose typed value holds an apostrophe.
    Escolhe(m->opcFiltro(0));
    EscolheComSetas(m->cboCampos(), Linha(m->cboCampos(), QStringLiteral("Veiculo.Descricao_v")));
    EscolheComSetas(m->cboOperador(), m->cboOperador()->findText(QStringLiteral("<>")));
    m->cboValor()->setFocus();
    QTest::keyClicks(m->cboValor()->lineEdit(), QStringLiteral("D'AGUA"));
    QTest::mouseClick(m->botConcatena(), Qt::LeftButton);
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaWhere),
              QStringLiteral("(Veiculo.[Codigo secretaria] = Secretaria.[Codigo secretaria]) AND "
                             "(Veiculo.Descricao_v <> 'D''AGUA')"));
    m->txtTop()->setFocus();
    QTest::keyClicks(m->txtTop(), QStringLiteral("10"));
    m->tabMonta()->setCurrentIndex(1);
    Escolhe(m->opcOrdem(1));
    MarcaComEspaco(m->lstCampoOrdem(), Linha(m->lstCampoOrdem(), QStringLiteral("Veiculo.Placa")));
    const QString montada = m->SqlDeTrabalho();
    EXPECT_TRUE(montada.startsWith(
        QStringLiteral("SELECT TOP 10 Veiculo.Placa, Veiculo.Descricao_v, Secretaria.Descricao\r\n")))
        << montada.toStdString();
    EXPECT_EQ(core::ExtraiClausula(montada, core::ClausulaOrderBy), QStringLiteral("Veiculo.Placa DESC"));
    Captura(*m, "frmMontaSQL");
    Grava(*m, QStringLiteral("Veiculos com secretaria"));
    EXPECT_FALSE(m->botGrava()->isEnabled()) << mensagens.join(u'|').toStdString();
    const QString ini = core::gArqIniView;
    auto le = [&](const char* chave) {
        return core::LeIni(QStringLiteral("CONSULTAS"), QString::fromUtf8(chave), ini);
    };
    EXPECT_EQ(le("Nome da consulta 1"), QStringLiteral("Veiculos com secretaria"));
    EXPECT_EQ(le("Usuário 1"), QStringLiteral("TESTE"));
    EXPECT_EQ(le("Banco de dados 1"), QStringLiteral("VEICULO.MDB"));
    EXPECT_EQ(le("Edicao 1"), QStringLiteral("0"));
    EXPECT_EQ(le("SQL Ordem Inicial 1.1"), QStringLiteral("Veiculo.Placa DESC"));
    EXPECT_TRUE(le("SQL 1.1").startsWith(QStringLiteral("SELECT TOP 10 Veiculo.Placa")));
    m.reset();

    // Reopened in a new builder by choosing its name: the same working SQL and controls.
    auto r = NovaMontagem();
    EscolheComSetas(r->cboNomeQuery(),
                    r->cboNomeQuery()->findText(QStringLiteral("Veiculos com secretaria")));
    EXPECT_EQ(r->SqlDeTrabalho(), montada);
    EXPECT_EQ(r->txtTop()->text(), QStringLiteral("10"));
    EXPECT_FALSE(r->botGrava()->isEnabled());
    EXPECT_TRUE(
        r->lstCampoOrdem()->item(Linha(r->lstCampoOrdem(), QStringLiteral("Veiculo.Placa")))->isSelected());
    r.reset();

    const QStringList esperadas =
        a.Consulta(QStringLiteral("SELECT Veiculo.Placa FROM Veiculo, Secretaria WHERE Veiculo.[Codigo "
                                  "secretaria] = Secretaria.[Codigo secretaria] "
                                  "AND Veiculo.Descricao_v <> 'D''AGUA' ORDER BY Veiculo.Placa DESC"))
            .mid(0, 10);
    EXPECT_EQ(esperadas.size(), 10);
    EXPECT_EQ(LinhasDaGrade(QStringLiteral("Veiculos com secretaria")), esperadas);
}

// A grouping with a count; an aggregate without grouping is refused first.
TEST_F(Montagem, AgrupamentoComContagem) {
    auto m = NovaMontagem();
    EscolheTabela(*m, QStringLiteral("Veiculo"));
    MarcaCampo(*m, QStringLiteral("Codigo secretaria"));
    EscolheComSetas(m->cboFunc(), 6);
    EXPECT_EQ(m->cboFunc()->currentIndex(), 0);
    EXPECT_EQ(mensagens.size(), 1);
    m->tabMonta()->setCurrentIndex(1);
    MarcaComEspaco(m->lstCampoGrupo(),
                   Linha(m->lstCampoGrupo(), QStringLiteral("Veiculo.[Codigo secretaria]")));
    MarcaComEspaco(m->lstCampoOrdem(),
                   Linha(m->lstCampoOrdem(), QStringLiteral("Veiculo.[Codigo secretaria]")));
    m->tabMonta()->setCurrentIndex(0);
    EscolheComSetas(m->cboFunc(), 6);
    m->cboCampoFunc()->setFocus();
    QTest::keyClicks(m->cboCampoFunc()->lineEdit(), QStringLiteral("Veiculo.Codigo_v"));
    m->txtTitCol()->setFocus();
    QTest::keyClicks(m->txtTitCol(), QStringLiteral("Quantos"));
    QTest::mouseClick(m->botConcaFunc(), Qt::LeftButton);
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaSelect),
              QStringLiteral("Veiculo.[Codigo secretaria], COUNT(Veiculo.Codigo_v) As Quantos"));
    EXPECT_TRUE(shell::TraduzCriterio(m->SqlDeTrabalho())
                    .contains(shell::NomeFuncao(5) + QStringLiteral("(Veiculo->")));
    // The last grouping stays while the count is there: without it the count would stand beside
    // an arbitrary record's code.
    m->tabMonta()->setCurrentIndex(1);
    const int grupo = Linha(m->lstCampoGrupo(), QStringLiteral("Veiculo.[Codigo secretaria]"));
    const int antes = mensagens.size();
    MarcaComEspaco(m->lstCampoGrupo(), grupo);
    EXPECT_EQ(mensagens.size(), antes + 1);
    EXPECT_TRUE(m->lstCampoGrupo()->item(grupo)->isSelected());
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaGroupBy), QStringLiteral("Veiculo.[Codigo secretaria]"));
    m->tabMonta()->setCurrentIndex(0);
    Grava(*m, QStringLiteral("Contagem"));
    EXPECT_FALSE(m->botGrava()->isEnabled()) << mensagens.join(u'|').toStdString();
    const QStringList esperadas = a.Consulta(QStringLiteral(
        "SELECT [Codigo secretaria] FROM Veiculo GROUP BY [Codigo secretaria] ORDER BY [Codigo secretaria]"));
    EXPECT_EQ(LinhasDaGrade(QStringLiteral("Contagem")), esperadas);
}

// A query saved as freely edited: whatever is typed in the expression box, only one reading
// statement on tables the group may consult is test-run and saved; the database stays as it was.
TEST_F(Montagem, TextosHostisDaEdicaoLivreRecusados) {
    const QString secao = QStringLiteral("CONSULTAS");
    for (const auto& [chave, valor] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Nome da consulta 1", "Livre"},
                                                                    {"Usuário 1", "TESTE"},
                                                                    {"Banco de dados 1", "VEICULO.MDB"},
                                                                    {"Edicao 1", "-1"},
                                                                    {"SQL 1.1", "SELECT Placa FROM Veiculo"},
                                                                    {"SQL Filtro Inicial 1.1", ""},
                                                                    {"SQL Ordem Inicial 1.1", ""}})
        ASSERT_TRUE(
            core::GravaIni(secao, QString::fromUtf8(chave), QString::fromUtf8(valor), core::gArqIniView));
    const QString antes = QFileInfo(core::gArqIniView).lastModified().toString();
    QByteArray conteudo;
    {
        QFile f(core::gArqIniView);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo = f.readAll();
    }
    auto m = NovaMontagem([](int, const QString& tabela) {
        return tabela.compare(QStringLiteral("Usuario"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    });
    EscolheComSetas(m->cboNomeQuery(), m->cboNomeQuery()->findText(QStringLiteral("Livre")));
    EXPECT_FALSE(m->tabMonta()->isEnabled());
    EXPECT_TRUE(m->txtCriterio()->isEnabled());
    const char* hostis[] = {
        "DELETE FROM Veiculo",
        "DROP TABLE Veiculo",
        "drop table Secretaria",
        "CREATE TABLE Outra (X TEXT)",
        "VACUUM",
        "faça algo",
        "UPDATE Veiculo SET Placa = 'X'",
        "INSERT INTO Secretaria ([Codigo secretaria]) VALUES ('99')",
        "ATTACH DATABASE 'outro.db' AS outro",
        "PRAGMA journal_mode = OFF",
        "PRAGMA writable_schema = 1",
        "SELECT Placa FROM Veiculo; DELETE FROM Veiculo",
        "SELECT Placa FROM Veiculo -- comentário\n; DELETE FROM Veiculo",
        "SELECT Placa FROM Veiculo /* */; DROP TABLE Secretaria",
        "SELECT Placa INTO Copia FROM Veiculo",
        "SELECT Nome FROM Usuario",
        "SELECT Placa FROM Veiculo WHERE Placa IN (SELECT Nome FROM Usuario)",
        "BEGIN TRANSACTION",
    };
    const QStringList contagem = a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo"));
    for (const char* texto : hostis) {
        mensagens.clear();
        m->txtCriterio()->setFocus();
        m->txtCriterio()->selectAll();
        QTest::keyClick(m->txtCriterio(), Qt::Key_Backspace);
        m->txtCriterio()->insertPlainText(QString::fromUtf8(texto));
        QTest::mouseClick(m->botGrava(), Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1) << texto;
        // Every statement that is not a SELECT, or writes a table, reads the one read-only refusal.
        const QString t = QString::fromUtf8(texto);
        if (!t.startsWith(QLatin1String("SELECT")) || t.contains(QLatin1String(" INTO "))) {
            EXPECT_EQ(mensagens.first(), engine::TextoSoLeitura()) << texto;
        }
        EXPECT_TRUE(m->botGrava()->isEnabled()) << texto;
        QFile f(core::gArqIniView);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), conteudo) << texto;
    }
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo")), contagem);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Secretaria")),
              QStringList{QStringLiteral("2")});
    EXPECT_TRUE(core::gDBEngine().VerificaIntegridade(a.unidade.arquivo(0), core::ConexaoBanco(0)).isEmpty());
    // The engine's check itself, as the result grid uses it.
    EXPECT_THROW(engine::TabelasDaLeitura(*core::gBD[0], QStringLiteral("DELETE FROM Veiculo")),
                 engine::DbError);
    EXPECT_EQ(engine::TabelasDaLeitura(*core::gBD[0],
                                       QStringLiteral("SELECT V.Placa FROM Veiculo AS V, Secretaria")),
              (QStringList{QStringLiteral("Veiculo"), QStringLiteral("Secretaria")}));
    resposta = 0;
}

// A freely edited query, typed as a user writes SQL (lower case, a tab, line breaks, TOP), is saved,
// reopens whole in a new builder and runs with the rows of the same SQL on the file.
TEST_F(Montagem, EdicaoLivreGravadaReabreInteira) {
    GuardaConsulta(1, QStringLiteral("Livre"), QStringLiteral("SELECT Placa FROM Veiculo"), -1);
    const struct {
        const char* texto;
        const char* simples; // the plain SQL with the same rows
    } casos[] = {
        {"SELECT\tPlaca FROM Veiculo WHERE Placa <> 'PL001' ORDER BY Placa",
         "SELECT Placa FROM Veiculo WHERE Placa <> 'PL001' ORDER BY Placa"},
        {"select placa\nfrom veiculo\nwhere placa like 'PL00*'\norder by placa desc",
         "SELECT Placa FROM Veiculo WHERE Placa LIKE 'PL00*' ORDER BY Placa DESC"},
        {"SELECT TOP 3\tVeiculo.Placa, Secretaria.Descricao FROM Veiculo, Secretaria WHERE "
         "Veiculo.[Codigo secretaria] = Secretaria.[Codigo secretaria] ORDER BY Veiculo.Placa",
         "SELECT TOP 3 Veiculo.Placa FROM Veiculo INNER JOIN Secretaria ON Veiculo.[Codigo secretaria] = "
         "Secretaria.[Codigo secretaria] ORDER BY Veiculo.Placa"},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString nome = QStringLiteral("Livre %1").arg(++n);
        const QString texto = QString::fromUtf8(c.texto);
        {
            auto m = NovaMontagem();
            EscolheComSetas(m->cboNomeQuery(), m->cboNomeQuery()->findText(QStringLiteral("Livre")));
            DigitaNaExpressao(*m, texto);
            Grava(*m, nome);
            EXPECT_FALSE(m->botGrava()->isEnabled()) << c.texto << mensagens.join(u'|').toStdString();
        }
        auto r = NovaMontagem();
        EscolheComSetas(r->cboNomeQuery(), r->cboNomeQuery()->findText(nome));
        ASSERT_EQ(r->cboNomeQuery()->currentText(), nome);
        // Whole: every word as typed, keywords in any case, blanks and line breaks aside.
        QString esperado = texto;
        esperado.replace(u'\t', u' ');
        EXPECT_EQ(r->txtCriterio()->toPlainText().simplified().toUpper(), esperado.simplified().toUpper())
            << c.texto;
        EXPECT_EQ(r->SqlDeTrabalho().simplified().toUpper(), esperado.simplified().toUpper()) << c.texto;
        EXPECT_EQ(LinhasDaGrade(nome), a.Consulta(QString::fromUtf8(c.simples))) << c.texto;
    }
}

// A freely edited query saved under the name of another saved query asks before replacing it: No
// keeps that query as it was and the builder's changes pending; Yes replaces it in its own number.
// Saving under the loaded query's own name, or under a new name, asks nothing.
TEST_F(Montagem, GravarComONomeDeOutraConsultaPerguntaAntes) {
    const QString pergunta = QStringLiteral("Já existe uma consulta com este nome. Substituir?");
    const QString antiga = QStringLiteral("SELECT Descricao_v FROM Veiculo");
    const QString digitada = QStringLiteral("SELECT Codigo_v FROM Veiculo");
    const struct {
        const char* nome;
        bool substitui;     // the answer to the question
        bool perguntada;
        const char* outra;  // the SQL "Outra" holds afterwards: nullptr = the typed one
    } casos[] = {
        {"Outra", false, true, "SELECT Descricao_v FROM Veiculo"},
        {"Outra", true, true, nullptr},
        {"Livre", false, false, "SELECT Descricao_v FROM Veiculo"},
        {"Nova", false, false, "SELECT Descricao_v FROM Veiculo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(core::gArqIniView);
        GuardaConsulta(1, QStringLiteral("Livre"), QStringLiteral("SELECT Placa FROM Veiculo"), -1);
        GuardaConsulta(2, QStringLiteral("Outra"), antiga, -1);
        QStringList perguntas;
        auto substitui = shell::costuras::ConfirmaDaMontagem.EmTeste([&](const QString& t) {
            perguntas << t;
            return c.substitui;
        });
        auto m = NovaMontagem();
        EscolheComSetas(m->cboNomeQuery(), m->cboNomeQuery()->findText(QStringLiteral("Livre")));
        DigitaNaExpressao(*m, digitada);
        Grava(*m, QString::fromUtf8(c.nome));
        EXPECT_EQ(perguntas, c.perguntada ? QStringList{pergunta} : QStringList());
        const bool gravada = !c.perguntada || c.substitui;
        EXPECT_EQ(m->botGrava()->isEnabled(), !gravada) << mensagens.join(u'|').toStdString();
        QMap<QString, QString> noArquivo;
        QStringList nomes;
        for (const shell::ConsultaSalva& q : shell::ConsultasSalvas(core::gArqIniView).Todas()) {
            noArquivo.insert(q.nome, q.sql.simplified());
            nomes << q.nome;
        }
        EXPECT_EQ(nomes.count(QStringLiteral("Outra")), 1);
        EXPECT_EQ(noArquivo.value(QStringLiteral("Outra")), c.outra ? QString::fromUtf8(c.outra) : digitada);
        EXPECT_EQ(noArquivo.value(QString::fromUtf8(c.nome)), gravada ? digitada : antiga);
    }
}

// Queries edited freely whose FROM has an alias, a join or a sub-query are saved, offered in the list
// and in the builder's name box, and run from the list with the rows of their text. A query that
// reads, in a sub-query, a table the group may not consult is offered nowhere, though its first
// table may be consulted. A listing asks each table's right once, however many queries read it.
TEST_F(Montagem, ConsultasListadasPelasTabelasQueLeem) {
    GuardaConsulta(1, QStringLiteral("Livre"), QStringLiteral("SELECT Placa FROM Veiculo"), -1);
    const struct {
        const char* nome;
        const char* texto;
    } casos[] = {
        {"Apelido", "SELECT v.Placa FROM Veiculo AS v WHERE v.Codigo_v < '004' ORDER BY v.Placa"},
        {"Juncao", "SELECT Veiculo.Placa FROM Veiculo INNER JOIN Secretaria ON Veiculo.[Codigo secretaria] = "
                   "Secretaria.[Codigo secretaria] WHERE Secretaria.Descricao = 'SAUDE' ORDER BY Veiculo.Placa"},
        {"Subconsulta", "SELECT Placa FROM Veiculo WHERE [Codigo secretaria] IN (SELECT [Codigo secretaria] FROM "
                        "Secretaria WHERE Descricao = 'EDUCACAO') ORDER BY Placa"},
        {"Motoristas", "SELECT Placa FROM Veiculo WHERE Codigo_m IN (SELECT Codigo_m FROM Motorista) ORDER BY Placa"},
    };
    for (const auto& c : casos) {
        auto m = NovaMontagem();
        EscolheComSetas(m->cboNomeQuery(), m->cboNomeQuery()->findText(QStringLiteral("Livre")));
        DigitaNaExpressao(*m, QString::fromUtf8(c.texto));
        Grava(*m, QString::fromUtf8(c.nome));
        ASSERT_FALSE(m->botGrava()->isEnabled()) << c.nome << mensagens.join(u'|').toStdString();
    }

    QMap<QString, int> perguntas; // table -> times its right was asked
    auto anterior = shell::Ambiente().permissao;
    shell::Ambiente().permissao = [&](int, const QString& tabela, int) {
        ++perguntas[tabela.toUpper()];
        return tabela.compare(QLatin1String("Motorista"), Qt::CaseInsensitive) == 0 ? 0 : 30;
    };
    const QStringList visiveis{QStringLiteral("Subconsulta"), QStringLiteral("Juncao"), QStringLiteral("Apelido"),
                               QStringLiteral("Livre")};
    auto abreLista = [&] {
        a.Menu(QStringLiteral("Menu_Consulta"));
        return dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    };
    shell::frmSeleQueries* lista = abreLista();
    ASSERT_NE(lista, nullptr);
    QStringList listadas;
    for (int i = 0; i < lista->lstConsultas()->count(); ++i) listadas << lista->lstConsultas()->item(i)->text();
    EXPECT_EQ(listadas, visiveis);
    for (auto p = perguntas.cbegin(); p != perguntas.cend(); ++p) EXPECT_EQ(p.value(), 1) << p.key().toStdString();
    EXPECT_TRUE(perguntas.contains(QStringLiteral("MOTORISTA")));
    {
        auto m = NovaMontagem([](int, const QString& tabela) {
            return tabela.compare(QLatin1String("Motorista"), Qt::CaseInsensitive) == 0 ? 0 : 30;
        });
        EXPECT_GE(m->cboNomeQuery()->findText(QStringLiteral("Apelido")), 0);
        EXPECT_GE(m->cboNomeQuery()->findText(QStringLiteral("Juncao")), 0);
        EXPECT_LT(m->cboNomeQuery()->findText(QStringLiteral("Motoristas")), 0);
    }

    // Each run goes through the list, as the user does: the row chosen by keys, Enter.
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        if (!visiveis.contains(nome)) continue;
        if (!lista) lista = abreLista();
        ASSERT_NE(lista, nullptr);
        lista->lstConsultas()->setFocus();
        QTest::keyClick(lista->lstConsultas(), Qt::Key_Home);
        for (int i = 0; i < visiveis.indexOf(nome); ++i) QTest::keyClick(lista->lstConsultas(), Qt::Key_Down);
        ASSERT_EQ(lista->lstConsultas()->currentItem()->text(), nome);
        QPointer<shell::frmSeleQueries> fechada = lista;
        QTest::keyClick(lista->lstConsultas(), Qt::Key_Return);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return fechada.isNull(); })) << c.nome;
        auto* grade = dynamic_cast<shell::frmBrowse*>(a.principal->TelaAtiva());
        ASSERT_NE(grade, nullptr) << c.nome << a.mensagens.join(u'|').toStdString();
        EXPECT_EQ(grade->vgTitConsulta, nome);
        QStringList linhas;
        for (int l = 0; l < grade->dbgBrowse()->Fonte()->Linhas(); ++l)
            linhas << grade->dbgBrowse()->Fonte()->Valor(l, 0).toString();
        const QStringList esperadas = a.Consulta(QString::fromUtf8(c.texto));
        EXPECT_FALSE(esperadas.isEmpty()) << c.nome;
        EXPECT_EQ(linhas, esperadas) << c.nome;
        QPointer<QWidget> moldura = grade->parentWidget();
        grade->close();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return moldura.isNull(); })) << c.nome;
        lista = nullptr;
    }
    shell::Ambiente().permissao = anterior;
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
}

// The list's build button opens the builder modal; after it closes the list shows the query saved
// there, chosen.
TEST_F(Montagem, ConstruirPelaListaEscolheAConsultaGravada) {
    a.Menu(QStringLiteral("Menu_Consulta"));
    auto* lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->botConstroi()->isEnabled());
    bool feito = false;
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<shell::frmMontaSQL*>(QApplication::activeModalWidget());
        ASSERT_NE(m, nullptr);
        EscolheTabela(*m, QStringLiteral("Secretaria"));
        MarcaCampo(*m, QStringLiteral("Descricao"));
        Grava(*m, QStringLiteral("Secretarias"));
        feito = !m->botGrava()->isEnabled();
        m->botRetorna()->click();
    });
    lista->botConstroi()->setFocus();
    QTest::keyClick(lista->botConstroi(), Qt::Key_Space);
    EXPECT_TRUE(feito) << mensagens.join(u'|').toStdString();
    ASSERT_NE(lista->lstConsultas()->currentItem(), nullptr);
    EXPECT_EQ(lista->lstConsultas()->currentItem()->text(), QStringLiteral("Secretarias"));
    EXPECT_TRUE(lista->botOk()->isEnabled());
    lista->close();
}

// Editing operations: LIKE turns % into *, OR joins the last group, the empty item of a date with
// <> gives Is Not Null; removing a table's last field drops the table, removing a field that the
// WHERE names drops the whole WHERE.
TEST_F(Montagem, EdicoesDeCamposECondicoes) {
    auto m = NovaMontagem();
    EscolheTabela(*m, QStringLiteral("Veiculo"));
    MarcaCampo(*m, QStringLiteral("Placa"));
    MarcaCampo(*m, QStringLiteral("Dtseguro"));
    EscolheTabela(*m, QStringLiteral("Secretaria"));
    MarcaCampo(*m, QStringLiteral("Descricao"));
    m->tabMonta()->setCurrentIndex(2);
    EscolheComSetas(m->cboCampos(), Linha(m->cboCampos(), QStringLiteral("Veiculo.Descricao_v")));
    EscolheComSetas(m->cboOperador(), m->cboOperador()->findText(QStringLiteral("LIKE")));
    m->cboValor()->setFocus();
    QTest::keyClicks(m->cboValor()->lineEdit(), QStringLiteral("%A%"));
    QTest::mouseClick(m->botConcatena(), Qt::LeftButton);
    Escolhe(m->opcAndOr(1));
    EscolheComSetas(m->cboCampos(), Linha(m->cboCampos(), QStringLiteral("Veiculo.Dtseguro")));
    EscolheComSetas(m->cboOperador(), m->cboOperador()->findText(QStringLiteral("<>")));
    m->cboValor()->setFocus();
    QTest::keyClick(m->cboValor(), Qt::Key_Down);
    ASSERT_EQ(m->cboValor()->currentIndex(), 0);
    QTest::mouseClick(m->botConcatena(), Qt::LeftButton);
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaWhere),
              QStringLiteral("(Veiculo.Descricao_v LIKE '*A*' OR Veiculo.Dtseguro Is Not Null)"));
    EscolheTabela(*m, QStringLiteral("Secretaria"));
    MarcaCampo(*m, QStringLiteral("Descricao"));
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaFrom), QStringLiteral("Veiculo"));
    EXPECT_FALSE(m->opcFiltro(1)->isEnabled());
    EscolheTabela(*m, QStringLiteral("Veiculo"));
    MarcaCampo(*m, QStringLiteral("Dtseguro"));
    EXPECT_TRUE(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaWhere).isEmpty());
    EXPECT_EQ(core::ExtraiClausula(m->SqlDeTrabalho(), core::ClausulaSelect),
              QStringLiteral("Veiculo.Placa"));
}

// In builder mode the expression box only shows the query: typing there changes nothing and leaves
// nothing to save, so a save never stores a query other than the one the user sees.
TEST_F(Montagem, CaixaDaExpressaoNoModoMontagemNaoRecebeDigitacao) {
    auto m = NovaMontagem();
    EscolheTabela(*m, QStringLiteral("Veiculo"));
    MarcaCampo(*m, QStringLiteral("Placa"));
    m->chkExpSQL()->setChecked(true);
    const QString antes = m->txtCriterio()->toPlainText();
    const QString sql = m->SqlDeTrabalho();
    ASSERT_TRUE(m->txtCriterio()->isEnabled());
    m->txtCriterio()->setFocus();
    QTest::keyClick(m->txtCriterio(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m->txtCriterio(), QStringLiteral("DELETE FROM Multas"));
    EXPECT_EQ(m->txtCriterio()->toPlainText(), antes);
    EXPECT_EQ(m->SqlDeTrabalho(), sql);
}

// Pending changes: a typed name enables the save; changing the database or closing asks first and
// Cancel keeps everything; a save without a name is refused and writes nothing.
TEST_F(Montagem, PendenteNomeBancoEFecho) {
    auto m = NovaMontagem();
    EXPECT_FALSE(m->botGrava()->isEnabled());
    m->cboNomeQuery()->setFocus();
    QTest::keyClicks(m->cboNomeQuery()->lineEdit(), QStringLiteral("X"));
    EXPECT_TRUE(m->botGrava()->isEnabled());
    resposta = -1;
    m->tabMonta()->setCurrentIndex(0);
    m->cboDB()->setFocus();
    QTest::keyClick(m->cboDB(), Qt::Key_Down);
    EXPECT_EQ(m->cboDB()->currentIndex(), 0);
    EXPECT_EQ(mensagens.size(), 1);
    m->cboNomeQuery()->lineEdit()->selectAll();
    QTest::keyClick(m->cboNomeQuery()->lineEdit(), Qt::Key_Backspace);
    EscolheTabela(*m, QStringLiteral("Secretaria"));
    MarcaCampo(*m, QStringLiteral("Descricao"));
    QTest::mouseClick(m->botGrava(), Qt::LeftButton);
    EXPECT_EQ(mensagens.size(), 2);
    EXPECT_FALSE(QFile::exists(core::gArqIniView));
    QTest::keyClick(m.get(), Qt::Key_Escape);
    EXPECT_TRUE(m->isVisible());
    resposta = 0;
    QTest::keyClick(m.get(), Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(QFile::exists(core::gArqIniView));
}

// The result grid runs a saved query's text only as one reading statement on tables the group may
// consult, whatever the file holds: anything else is refused with a message and changes nothing.
TEST_F(Montagem, GradeRecusaTextoQueNaoEhLeitura) {
    const QStringList contagem = a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo"));
    for (const char* texto :
         {"DELETE FROM Veiculo", "UPDATE Veiculo SET Placa = 'X'",
          "SELECT Placa FROM Veiculo; DELETE FROM Veiculo", "SELECT Descricao FROM Secretaria"}) {
        a.mensagens.clear();
        auto anterior = shell::Ambiente().permissao;
        shell::Ambiente().permissao = [](int, const QString& t, int) {
            return t == QLatin1String("Secretaria") ? 0 : 30;
        };
        shell::frmBrowse* grade =
            shell::AbreConsulta(*a.principal, 0, QString::fromUtf8(texto), QStringLiteral("Hostil"), {}, {});
        shell::Ambiente().permissao = anterior;
        EXPECT_EQ(a.mensagens.size(), 1) << texto;
        // No window for a refused query.
        EXPECT_EQ(grade, nullptr) << texto;
        EXPECT_TRUE(a.principal->AreaTelas()->subWindowList().isEmpty()) << texto;
    }
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo")), contagem);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Placa FROM Veiculo WHERE Codigo_v = '001'")),
              QStringList{QStringLiteral("PL001")});
}

// Rows in four tables whose join without a condition has n^4 rows: minutes of work for 300.
void PreencheJuncaoSemFim(int n) {
    engine::Database& bd = *core::gBD[0];
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    for (int i = 0; i < n; ++i) {
        const QString codigo = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString numero = QStringLiteral("01.01.%1").arg(i, 3, 10, QLatin1Char('0'));
        bd.Execute(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES (?, ?)"), {codigo, codigo});
        bd.Execute(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo) "
                                  "VALUES (?, ?, ?)"),
                   {QDate(2026, 1, 1), numero, QStringLiteral("X%1").arg(i % 100, 2, 10, QLatin1Char('0'))});
        bd.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                  "Codigo_c) VALUES (?, ?, ?, ?)"),
                   {QDate(2026, 1, 1), numero, QStringLiteral("001"), codigo.right(3)});
        if (i >= 14)
            bd.Execute(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Placa) VALUES (?, ?)"),
                       {QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')).right(3), QStringLiteral("Q%1").arg(i)});
    }
    unidade.commit();
}

// Stops the query run the moment its window shows, with Esc or "Parar": from an event the program
// processes while the query runs (which proves it does), as a clerk's key would reach it.
class ParaAoMostrar : public QObject {
public:
    explicit ParaAoMostrar(bool comBotao) : m_comBotao(comBotao) { qApp->installEventFilter(this); }
    ~ParaAoMostrar() override { qApp->removeEventFilter(this); }
    bool mostrada = false;         // the window of a running query showed
    bool eventosProcessados = false; // a posted event ran while the query still ran
    QString texto;                 // what the window said then
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && objeto->objectName() == QLatin1String("frmExecutaConsulta") && !mostrada) {
            mostrada = true;
            auto* janela = static_cast<shell::frmExecutaConsulta*>(objeto);
            QTimer::singleShot(0, janela, [this, janela] {
                eventosProcessados = true;
                texto = janela->labLinhas()->text();
                if (m_comBotao)
                    QTest::mouseClick(janela->botParar(), Qt::LeftButton);
                else
                    QTest::keyClick(janela, Qt::Key_Escape);
            });
        }
        return false;
    }

private:
    bool m_comBotao;
};

// Should the program wait on the query instead, this stops it after the tests' guard time, so that
// the test fails instead of hanging.
class Vigia {
public:
    Vigia() : m_fio([this] {
        std::unique_lock trava(m_mutex);
        if (!m_fim.wait_for(trava, std::chrono::milliseconds(kGuardaMs), [this] { return m_acabou; }))
            core::gBD[0]->Interrompe();
    }) {}
    ~Vigia() {
        {
            std::lock_guard trava(m_mutex);
            m_acabou = true;
        }
        m_fim.notify_all();
        m_fio.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_fim;
    bool m_acabou = false;
    std::thread m_fio;
};

// True when no connection reads the file: another process takes its exclusive lock at once.
bool NinguemLe(const QString& arquivo) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {arquivo, QStringLiteral("BEGIN EXCLUSIVE; COMMIT;")});
    return sqlite.waitForFinished(kGuardaMs) && sqlite.exitCode() == 0 && sqlite.readAllStandardError().isEmpty();
}

// A query a clerk runs may take minutes (four tables joined without a condition): the program goes on
// processing events while it runs, a window says it is running, and Esc or "Parar" ends the
// statement; the clerk is told it was stopped and how many rows had been read. The same for the
// result grid and for the builder's test run, which then writes nothing.
TEST_F(Montagem, ConsultaSemFimNaoPrendeOProgramaEPodeSerParada) {
    PreencheJuncaoSemFim(300);
    const QString semFim =
        QStringLiteral("SELECT count(*) FROM Abastecimento a, [Item abastece] b, Veiculo c, Motorista d");
    {
        ParaAoMostrar parada(/*comBotao*/ false);
        Vigia vigia;
        shell::frmBrowse* grade = shell::AbreConsulta(*a.principal, 0, semFim, QStringLiteral("Sem fim"), {}, {});
        EXPECT_EQ(grade, nullptr);
        EXPECT_TRUE(parada.mostrada);
        EXPECT_TRUE(parada.eventosProcessados);
        EXPECT_TRUE(parada.texto.startsWith(QStringLiteral("Executando a consulta"))) << parada.texto.toStdString();
    }
    ASSERT_EQ(a.mensagens.size(), 1) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.mensagens.first(),
              QStringLiteral("Consulta interrompida a pedido do usuário, com 0 linha(s) do resultado lida(s)."));
    EXPECT_TRUE(NinguemLe(a.unidade.arquivo(0)));
    EXPECT_TRUE(a.principal->AreaTelas()->subWindowList().isEmpty());

    // The builder's test run of the same text in free edit, stopped by the button.
    GuardaConsulta(1, QStringLiteral("Livre"), QStringLiteral("SELECT Placa FROM Veiculo"), -1);
    QByteArray conteudo;
    {
        QFile f(core::gArqIniView);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo = f.readAll();
    }
    auto m = NovaMontagem();
    EscolheComSetas(m->cboNomeQuery(), m->cboNomeQuery()->findText(QStringLiteral("Livre")));
    DigitaNaExpressao(*m, semFim);
    mensagens.clear();
    {
        ParaAoMostrar parada(/*comBotao*/ true);
        Vigia vigia;
        QTest::mouseClick(m->botGrava(), Qt::LeftButton);
        EXPECT_TRUE(parada.mostrada);
        EXPECT_TRUE(parada.eventosProcessados);
    }
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u'|').toStdString();
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Consulta interrompida a pedido do usuário")))
        << mensagens.first().toStdString();
    EXPECT_TRUE(m->botGrava()->isEnabled());
    QFile f(core::gArqIniView);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_TRUE(NinguemLe(a.unidade.arquivo(0)));

    // A query that answers opens its grid as before, with the rows read once.
    shell::frmBrowse* grade = shell::AbreConsulta(*a.principal, 0, QStringLiteral("SELECT count(*) FROM Motorista"),
                                                  QStringLiteral("Motoristas"), {}, {});
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->dbgBrowse()->Fonte()->Linhas(), 1);
    EXPECT_EQ(grade->dbgBrowse()->Fonte()->Valor(0, 0).toInt(), 300);
    grade->close();
}

// The note "Aguardando outra estação ..." as the clerk answers it, once it shows: the other station's
// reader ends (the file is freed), or "Desistir". Also tells whether the query's window stood then:
// the wait shown is the reading thread's, not one of the description before it.
class NaNotaDaConsulta : public QObject {
public:
    NaNotaDaConsulta(std::optional<LeitorDoArquivo>& leitor, bool desiste) : m_leitor(leitor), m_desiste(desiste) {
        qApp->installEventFilter(this);
    }
    ~NaNotaDaConsulta() override { qApp->removeEventFilter(this); }
    bool mostrada = false;
    bool comAJanelaDaConsulta = false;
    QString texto;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("EsperaArquivo") || mostrada)
            return false;
        mostrada = true;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->objectName() == QLatin1String("frmExecutaConsulta") && janela->isVisible())
                comAJanelaDaConsulta = true;
        auto* nota = static_cast<QProgressDialog*>(objeto);
        if (auto* rotulo = nota->findChild<QLabel*>()) texto = rotulo->text();
        QTimer::singleShot(0, nota, [this, nota] {
            if (!m_desiste) {
                if (m_leitor) m_leitor->Termina();
                return;
            }
            for (QPushButton* botao : nota->findChildren<QPushButton*>())
                if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
        });
        return false;
    }

private:
    std::optional<LeitorDoArquivo>& m_leitor;
    bool m_desiste;
};

// A clerk's query reads on a thread of its own; started while another station's commit waits
// behind a reader (the sqlite3 shell holding a read transaction longer than the busy timeout; the
// commit's pending lock keeps every new reader out), its reading waits instead of failing: the note
// "Aguardando outra estação liberar o arquivo ..." stands over the query's window, and the query
// ends after the reader with the other station's row. "Desistir" ends it with nothing read and the
// reason in words, and the program goes on.
TEST_F(Montagem, ConsultaAguardaOutraEstacaoComANotaOuDesiste) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    const QString arquivo = a.unidade.arquivo(0);
    engine::Conexao& conexao = core::gBD[0]->conexao();
    struct Caso {
        const char* codigo;
        bool desiste;
    };
    for (const Caso& caso : {Caso{"0901", false}, Caso{"0902", true}}) {
        SCOPED_TRACE(caso.desiste ? "desiste" : "espera");
        const QString codigo = QString::fromLatin1(caso.codigo);
        // The other station's reader and commit begin once the query is described (its read on
        // this thread ended): the reading thread's first read meets them.
        std::optional<LeitorDoArquivo> leitor;
        std::optional<CommitAtrasDoLeitor> outraEstacao;
        bool aguardando = false;
        std::optional aposLeitura(conexao.aposLeitura.EmTeste([&] {
            if (leitor) return;
            leitor.emplace(arquivo);
            outraEstacao.emplace(arquivo,
                                 QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('%1', 'OUTRA')").arg(codigo));
            aguardando = outraEstacao->Aguardando();
        }));
        const auto fim = qScopeGuard([&] {
            aposLeitura.reset();
            if (leitor) leitor->Termina();
        });
        NaNotaDaConsulta nota(leitor, caso.desiste);
        // Should the wait never be shown, the query is stopped after the guard time: the test fails
        // instead of hanging.
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [] {
            for (QWidget* janela : QApplication::topLevelWidgets())
                if (auto* consulta = qobject_cast<shell::frmExecutaConsulta*>(janela)) consulta->botParar()->click();
        });
        guarda.start(kGuardaMs);
        std::unique_ptr<engine::Recordset> rs;
        QString erro;
        try {
            rs = shell::ExecutaConsulta(*core::gBD[0],
                                        QStringLiteral("SELECT Nome FROM Motorista WHERE Codigo_m = '%1'").arg(codigo),
                                        engine::dbOpenSnapshot);
        } catch (const engine::DbError& e) {
            erro = e.descricao();
        }
        ASSERT_TRUE(aguardando) << "the other station's commit did not wait behind the reader";
        EXPECT_TRUE(nota.mostrada) << "the query's reading did not wait with the note";
        EXPECT_TRUE(nota.comAJanelaDaConsulta) << "the note did not show the reading thread's wait";
        EXPECT_TRUE(nota.texto.startsWith(QStringLiteral("Aguardando outra estação liberar o arquivo VEICULO.MDB")))
            << nota.texto.toStdString();
        EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
        if (caso.desiste) {
            EXPECT_EQ(rs, nullptr);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação liberar "
                                                       "o arquivo \"VEICULO.MDB\"")))
                << erro.toStdString();
            // Told by the query's caller in the reading's own words: the note leaves no text for
            // a later error box.
            EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString());
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            ASSERT_NE(rs, nullptr);
            ASSERT_FALSE(rs->Eof()) << "the query read before the other station's commit";
            EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("OUTRA"));
        }
        aposLeitura.reset();
        leitor->Termina();
        EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome FROM Motorista WHERE Codigo_m = '%1'").arg(codigo)),
                  QStringList{QStringLiteral("OUTRA")});
    }
}

// The program's wait note on a busy file, and the group's rights as the program keeps them, read
// from the file at every question (so the rights' read waits like any other); both put back at the
// end.
class DireitosDoArquivoComNota {
public:
    DireitosDoArquivoComNota() : m_grupoAntes(core::gGrupoUsuario), m_permissao(shell::Ambiente().permissao) {
        engine::DefineAguardaArquivo(&m_espera);
        core::gGrupoUsuario = core::LeRecurso(11166).toUpper();
        shell::Ambiente().permissao = [](int banco, const QString& tabela, int item) {
            return core::Permissao(banco, tabela, item);
        };
    }
    ~DireitosDoArquivoComNota() {
        shell::Ambiente().permissao = m_permissao;
        core::gGrupoUsuario = m_grupoAntes;
        engine::DefineAguardaArquivo(nullptr);
    }
    DireitosDoArquivoComNota(const DireitosDoArquivoComNota&) = delete;
    DireitosDoArquivoComNota& operator=(const DireitosDoArquivoComNota&) = delete;

private:
    shell::EsperaArquivo m_espera;
    QString m_grupoAntes;
    decltype(shell::Ambiente().permissao) m_permissao;
};

// A query run from the list, and the builder's save (its test run), while another station's commit
// waits behind a reader (keeping every new reader out): the group's right on the query's table is
// read under the wait, and "Desistir" there is told once, as the reading given up (for the builder,
// as its save given up: the query was not saved, the window keeps it), never as a table the group
// may not consult. The user's next action (the list's Enter, a click on the builder's
// "Gravar" while the builder is modal) waits with the note again; once the file is free it runs,
// and nothing more is said of the giving up.
TEST_F(Montagem, DesistirDaLeituraDoDireitoDizQueDesistiuUmaVez) {
    ASSERT_TRUE(core::AtualizaPermissoes(0, -1));
    const DireitosDoArquivoComNota direitos;
    ASSERT_FALSE(core::gGrupoUsuario.isEmpty());
    const auto direitoDoArquivo = [](int banco, const QString& tabela) { return core::Permissao(banco, tabela, 1); };
    const QString arquivo = a.unidade.arquivo(0);
    GuardaConsulta(1, QStringLiteral("Placas"), QStringLiteral("SELECT Placa FROM Veiculo"), 0);

    for (const bool pelaLista : {true, false}) {
        SCOPED_TRACE(pelaLista ? "run from the list" : "the builder's save");
        // The list's run was a read; the builder's was the save the clerk asked for, and it says so.
        const QString desistencia = (pelaLista ? shell::EsperaArquivo::kDesistenciaLeitura
                                               : shell::EsperaArquivo::kDesistencia)
                                        .arg(QStringLiteral("VEICULO.MDB"));
        a.mensagens.clear();
        mensagens.clear();
        std::unique_ptr<shell::frmMontaSQL> montagem;
        shell::frmSeleQueries* lista = nullptr;
        if (pelaLista) {
            a.Menu(QStringLiteral("Menu_Consulta"));
            lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
            ASSERT_NE(lista, nullptr);
            ASSERT_NE(lista->lstConsultas()->currentItem(), nullptr);
        } else {
            montagem = NovaMontagem(direitoDoArquivo);
            montagem->hide();
            montagem->setWindowModality(Qt::ApplicationModal);
            MostraAtiva(*montagem);
            EscolheTabela(*montagem, QStringLiteral("Veiculo"));
            MarcaCampo(*montagem, QStringLiteral("Placa"));
        }
        std::optional<LeitorDoArquivo> leitor(std::in_place, arquivo);
        std::optional<CommitAtrasDoLeitor> outraEstacao(
            std::in_place, arquivo, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('09%1', 'OUTRA')").arg(pelaLista));
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor->Termina(); });
        ASSERT_TRUE(outraEstacao->Aguardando()) << "the other station's commit did not wait behind the reader";
        // The first note is given up; the next ends the reader.
        int notas = 0;
        const ACadaNota naNota([&](QWidget& nota) {
            if (++notas > 1) return leitor->Termina();
            for (QPushButton* botao : nota.findChildren<QPushButton*>())
                if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
        });
        const auto age = [&] {
            if (pelaLista)
                QTest::keyClick(lista->lstConsultas(), Qt::Key_Return);
            else
                QTest::mouseClick(montagem->botGrava(), Qt::LeftButton);
        };
        if (pelaLista)
            age();
        else
            Grava(*montagem, QStringLiteral("Placas da montagem"));

        QStringList ditas = pelaLista ? a.mensagens : mensagens;
        EXPECT_EQ(notas, 1) << "the right was not read under the wait";
        EXPECT_EQ(ditas, QStringList{desistencia});
        EXPECT_EQ(shell::ConsultasSalvas(core::gArqIniView).Numero(QStringLiteral("Placas da montagem")), 0);

        // The next action, with the file still held: it waits with the note, and runs once it is free.
        age();
        ditas = pelaLista ? a.mensagens : mensagens;
        EXPECT_EQ(notas, 2) << "the user's next action did not wait with the note";
        EXPECT_EQ(ditas, QStringList{desistencia}) << "the giving up was told again";
        EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
        if (pelaLista) {
            shell::frmBrowse* grade = nullptr;
            for (QMdiSubWindow* sub : a.principal->AreaTelas()->subWindowList())
                if (auto* g = qobject_cast<shell::frmBrowse*>(sub->widget())) grade = g;
            ASSERT_NE(grade, nullptr) << "the query did not run";
            grade->close();
        } else {
            EXPECT_NE(shell::ConsultasSalvas(core::gArqIniView).Numero(QStringLiteral("Placas da montagem")), 0)
                << "the query was not saved";
            montagem->close();
        }
        EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
    }
}

// The lines the program writes to its log while it lives (qWarning and the like).
class LinhasDoLog {
public:
    LinhasDoLog() {
        gLinhas = &m_linhas;
        m_anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& linha) {
            if (gLinhas) *gLinhas << linha;
        });
    }
    ~LinhasDoLog() {
        qInstallMessageHandler(m_anterior);
        gLinhas = nullptr;
    }
    LinhasDoLog(const LinhasDoLog&) = delete;
    LinhasDoLog& operator=(const LinhasDoLog&) = delete;
    const QStringList& Linhas() const { return m_linhas; }

private:
    static inline QStringList* gLinhas = nullptr;
    QStringList m_linhas;
    QtMessageHandler m_anterior = nullptr;
};

// A saved query run from the list while another station holds the file, the wait given up (the
// button or Esc on the note): the giving up is told in one box, whatever the reads that follow it
// (the list's and the windows' rights look-ups) meet, and the list stays open. The box says what
// happened: a read given up, nothing being saved (nothing was typed), and the log says that the
// query's run failed, not a re-opening.
TEST_F(Montagem, DesistirDaConsultaSalvaDizUmaCaixaSo) {
    ASSERT_TRUE(core::AtualizaPermissoes(0, -1));
    const DireitosDoArquivoComNota direitos;
    const QString desistencia = QStringLiteral(
        "A leitura foi cancelada enquanto aguardava outra estação liberar o arquivo \"VEICULO.MDB\": nada estava sendo "
        "gravado, e a janela continua mostrando o que mostrava. Tente de novo em seguida.");
    GuardaConsulta(1, QStringLiteral("Todos"), QStringLiteral("SELECT * FROM [Veiculo]"), 0);

    for (const bool peloEsc : {false, true}) {
        SCOPED_TRACE(peloEsc ? "Esc on the note" : "Desistir");
        a.mensagens.clear();
        a.erros.clear();
        a.unidade.erros.clear();
        a.Menu(QStringLiteral("Menu_Consulta"));
        QPointer<shell::frmSeleQueries> lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
        ASSERT_NE(lista, nullptr);
        auto* executar = lista->findChild<QPushButton*>(QStringLiteral("botOk"));
        ASSERT_NE(executar, nullptr);
        a.MensagensModais();
        int notas = 0;
        const LinhasDoLog log;
        {
            LeitorDoArquivo dono(a.unidade.arquivo(0), Trava::Exclusiva);
            ASSERT_TRUE(dono.Preso());
            const ACadaNota naNota([&](QWidget& nota) {
                ++notas;
                if (peloEsc) return QTest::keyClick(&nota, Qt::Key_Escape);
                for (QPushButton* botao : nota.findChildren<QPushButton*>())
                    if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
            });
            QTest::mouseClick(executar, Qt::LeftButton);
            // What the program does on its own after the box, the file still held: the main window
            // and the list are active again once the box is gone.
            QEvent ativa(QEvent::WindowActivate);
            QApplication::sendEvent(a.principal.get(), &ativa);
            QMdiSubWindow* moldura = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
            if (moldura) {
                a.principal->AreaTelas()->setActiveSubWindow(nullptr);
                a.principal->AreaTelas()->setActiveSubWindow(moldura);
            }
            QCoreApplication::processEvents();
            // A read that follows while the file is still held meets the given-up state and its
            // 3059 reaches the error box: it is passed over, the giving up told already.
            EXPECT_TRUE(shell::ErroCalado(engine::Erro::OperacaoCancelada)) << "the giving up would be told again";
        }
        EXPECT_EQ(notas, 1);
        EXPECT_EQ(a.mensagens, QStringList{desistencia});
        const QString linhas = log.Linhas().join(u'\n');
        EXPECT_TRUE(linhas.contains(QStringLiteral("Consulta não executada: ") + desistencia)) << linhas.toStdString();
        EXPECT_FALSE(linhas.contains(QStringLiteral("reaberta"))) << linhas.toStdString();
        EXPECT_EQ(a.erros, std::vector<int>{}) << "the giving up was told again in the error box";
        EXPECT_EQ(a.unidade.erros, std::vector<int>{}) << "the giving up was told again in the error box";
        EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
        ASSERT_FALSE(lista.isNull()) << "the list closed";
        AmbienteJanelas::Fecha(lista->parentWidget() ? lista->parentWidget() : lista.data());
    }
}

// Run from the list: a refused query shows its reason and opens no grid; the list stays open on the
// same query, so that the user can build or delete it. A query that runs opens its grid, at a size
// that shows its columns within the work area, and closes the list.
TEST_F(Montagem, ExecutarRecusadoMantemAListaEGradeAbreNoTamanhoDasColunas) {
    GuardaConsulta(1, QStringLiteral("Todos os campos"), QStringLiteral("SELECT * FROM Veiculo"), 0);
    GuardaConsulta(2, QStringLiteral("Hostil"), QStringLiteral("DELETE FROM Veiculo"), -1);
    GuardaConsulta(3, QStringLiteral("Recente"), QStringLiteral("SELECT Placa FROM Veiculo"), 0);
    const QStringList contagem = a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo"));
    a.Menu(QStringLiteral("Menu_Consulta"));
    auto* lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    ASSERT_NE(lista, nullptr);
    lista->lstConsultas()->setFocus();
    QTest::keyClick(lista->lstConsultas(), Qt::Key_Down);
    ASSERT_EQ(lista->lstConsultas()->currentItem()->text(), QStringLiteral("Hostil"));
    QTest::keyClick(lista->lstConsultas(), Qt::Key_Return);
    ASSERT_EQ(a.mensagens.size(), 1);
    EXPECT_EQ(a.mensagens.first(), engine::TextoSoLeitura());
    EXPECT_TRUE(lista->isVisible());
    ASSERT_NE(lista->lstConsultas()->currentItem(), nullptr);
    EXPECT_EQ(lista->lstConsultas()->currentItem()->text(), QStringLiteral("Hostil"));
    for (QMdiSubWindow* sub : a.principal->AreaTelas()->subWindowList())
        EXPECT_EQ(qobject_cast<shell::frmBrowse*>(sub->widget()), nullptr);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo")), contagem);

    QTest::keyClick(lista->lstConsultas(), Qt::Key_Down);
    ASSERT_EQ(lista->lstConsultas()->currentItem()->text(), QStringLiteral("Todos os campos"));
    QTest::keyClick(lista->lstConsultas(), Qt::Key_Return);
    EXPECT_EQ(a.mensagens.size(), 1) << a.mensagens.join(u'|').toStdString();
    shell::frmBrowse* grade = nullptr;
    for (QMdiSubWindow* sub : a.principal->AreaTelas()->subWindowList())
        if (auto* g = qobject_cast<shell::frmBrowse*>(sub->widget())) grade = g;
    ASSERT_NE(grade, nullptr);
    QApplication::processEvents();
    // All the fields of Veiculo are wider than the work area: the grid takes the area's width.
    const QRect area = a.principal->AreaTelas()->viewport()->rect();
    QWidget* moldura = grade->parentWidget();
    int colunas = 0;
    for (int i = 0; i < grade->dbgBrowse()->Cols(); ++i)
        colunas += grade->dbgBrowse()->columnWidth(i);
    ASSERT_GT(colunas, area.width());
    EXPECT_EQ(moldura->width(), area.width());
    EXPECT_TRUE(area.contains(moldura->geometry())) << moldura->geometry().x() << "," << moldura->geometry().y();
    grade->close();
}

// The stock sqlite3 shell's rows of sql on a file (the program's collation loaded), their columns
// split at "|".
QList<QStringList> LinhasDoShell(const QString& arquivo, const QString& sql) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                             QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), arquivo, sql});
    QList<QStringList> linhas;
    if (!sqlite.waitForFinished(kGuardaMs) || sqlite.exitCode() != 0) {
        ADD_FAILURE() << sqlite.readAllStandardError().toStdString();
        return linhas;
    }
    for (const QByteArray& linha : sqlite.readAllStandardOutput().split('\n'))
        if (!linha.isEmpty()) linhas << QString::fromUtf8(linha).split(u'|');
    return linhas;
}

// Runs the saved query named nome from the list of saved queries by keys, as a clerk does; the
// grid it opened.
shell::frmBrowse* ExecutaDaLista(AmbienteJanelas& a, const QString& nome) {
    a.Menu(QStringLiteral("Menu_Consulta"));
    auto* lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    if (!lista) return nullptr;
    const auto achados = lista->lstConsultas()->findItems(nome, Qt::MatchExactly);
    if (achados.isEmpty()) return nullptr;
    lista->lstConsultas()->setFocus();
    QTest::keyClick(lista->lstConsultas(), Qt::Key_Home);
    while (lista->lstConsultas()->currentItem() != achados.first())
        QTest::keyClick(lista->lstConsultas(), Qt::Key_Down);
    QTest::keyClick(lista->lstConsultas(), Qt::Key_Return);
    shell::frmBrowse* grade = nullptr;
    EXPECT_TRUE(EsperaQue([&] { return (grade = dynamic_cast<shell::frmBrowse*>(a.principal->TelaAtiva())); }));
    QApplication::processEvents();
    return grade;
}

// What a cell of the grid shows, and whether it shows it whole in its column.
QString TextoDaCelula(shell::frmBrowse& grade, int linha, int coluna) {
    return grade.dbgBrowse()->model()->index(linha, coluna).data().toString();
}

// The grid of a saved query shows every value as the file holds it, whole: money with its cents
// (the column is never blank), kilometres with their thousands points, a count of five digits,
// each column as wide as its widest value from the start, checked against the stock sqlite3 shell.
TEST_F(Montagem, GradeMostraCadaValorComoGuardadoEInteiro) {
    const struct {
        const char* numero;
        const char* total;
        double km;
    } doDia[] = {{"01.02.001", "322,8", 80640},
                 {"01.02.002", "958,45", 123456789},
                 {"01.02.003", "334,72", 7},
                 {"01.02.004", "1234567,89", 999999},
                 {"01.02.005", "0,05", 80640}};
    for (const auto& d : doDia)
        a.unidade.executa(0,
                          QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, "
                                         "Kmrodados, [Total abastece]) VALUES (?, ?, ?, ?, ?)"),
                          {QDate(2026, 1, 2), QString::fromUtf8(d.numero), QStringLiteral("001"), d.km,
                           QVariant::fromValue(*Decimal::parse(QString::fromUtf8(d.total)))});
    // Sixty more of the same day, from another station: the rows overflow the grid, which shows its
    // vertical scroll bar; the kilometres are the figures that were seen cut to "35.25".
    LinhasDoShell(a.unidade.arquivo(0),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                                 "INSERT INTO Abastecimento (\"Data abastece\", \"Numero abastece\", Veiculo, "
                                 "Kmrodados, \"Total abastece\") SELECT (SELECT \"Data abastece\" FROM Abastecimento "
                                 "WHERE \"Numero abastece\" = '01.02.001'), printf('01.02.%03d', 5 + i), '001', "
                                 "CASE i % 3 WHEN 0 THEN 35250 WHEN 1 THEN 144216 ELSE 8237 END, 10 FROM n;"));
    a.unidade.executa(0,
                      QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, "
                                     "Kmrodados, [Total abastece]) VALUES (?, ?, ?, ?, ?)"),
                      {QDate(2026, 1, 3), QStringLiteral("01.03.001"), QStringLiteral("002"), 5.0,
                       QVariant::fromValue(Decimal(1))});
    // Another station's 12,344 fill-ups of the next day: the count has five digits.
    LinhasDoShell(a.unidade.arquivo(0),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12344) "
                                 "INSERT INTO Abastecimento (\"Data abastece\", \"Numero abastece\", Veiculo) "
                                 "SELECT (SELECT \"Data abastece\" FROM Abastecimento WHERE \"Numero abastece\" = "
                                 "'01.03.001'), printf('09.%05d', i), '002' FROM n;"));
    GuardaConsulta(1, QStringLiteral("Do dia"),
                   QStringLiteral("SELECT [Numero abastece], [Total abastece], Kmrodados FROM [Abastecimento]"), 0,
                   QStringLiteral("[Data abastece] = CDate('2026-01-02')"), QStringLiteral("[Numero abastece]"));
    GuardaConsulta(2, QStringLiteral("Contagem"),
                   QStringLiteral("SELECT count(*) AS N, Sum([Total abastece]) AS T FROM Abastecimento"), 0);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);

    shell::frmBrowse* grade = ExecutaDaLista(a, QStringLiteral("Do dia"));
    ASSERT_NE(grade, nullptr);
    const QList<QStringList> guardadas = LinhasDoShell(
        a.unidade.arquivo(0), QStringLiteral("SELECT \"Numero abastece\", \"Total abastece\", Kmrodados FROM "
                                             "Abastecimento WHERE \"Numero abastece\" LIKE '01.02.%' ORDER BY 1"));
    ASSERT_EQ(guardadas.size(), 65);
    ASSERT_EQ(grade->dbgBrowse()->model()->rowCount(), 65);
    // The window opens as wide as its columns and the vertical scroll bar the rows need: the last
    // column (the kilometres, right-aligned) stands whole inside the grid, nothing to scroll to.
    platform::TarvoGrid* g = grade->dbgBrowse();
    ASSERT_TRUE(g->verticalScrollBar()->isVisible()) << "the rows overflow the grid";
    // Each filter box stands over its column from the opening, past the row markers.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grade->txtCp(c)->x(), g->viewport()->mapTo(grade, QPoint(g->columnViewportPosition(c), 0)).x())
            << "caixa do filtro " << c;
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(g->columnViewportPosition(2) + g->columnWidth(2), g->viewport()->width());
    for (int l = 0; l < guardadas.size(); ++l) {
        const QStringList esperado = {guardadas[l][0], brasil.toString(guardadas[l][1].toDouble(), 'f', 2),
                                      brasil.toString(qlonglong(guardadas[l][2].toDouble()))};
        for (int c = 0; c < 3; ++c) {
            const QModelIndex celula = g->model()->index(l, c);
            const QString texto = TextoDaCelula(*grade, l, c);
            EXPECT_EQ(texto, esperado[c]) << "linha " << l << ", coluna " << c;
            EXPECT_TRUE(g->CabeNaColuna(texto, c)) << texto.toStdString() << " em " << g->columnWidth(c) << " px";
            // The cell lies across the grid's viewport as it opened: nothing of it under the scroll bar.
            const QRect lugar = g->visualRect(celula);
            EXPECT_GE(lugar.left(), 0) << "linha " << l << ", coluna " << c;
            EXPECT_LE(lugar.right(), g->viewport()->width() - 1)
                << texto.toStdString() << " passa da grade, de " << g->viewport()->width() << " px";
        }
    }
    // A column the user narrows under a figure cuts its first digits behind an ellipsis: the
    // figure's last digits stay drawn where they were ("…456.789", never "123.4…"), and its tip
    // gives it whole.
    const QModelIndex longa = g->model()->index(1, 2);
    ASSERT_EQ(TextoDaCelula(*grade, 1, 2), QStringLiteral("123.456.789"));
    ASSERT_FALSE(g->selectionModel()->isRowSelected(1, {}));
    const int cauda = g->fontMetrics().horizontalAdvance(QStringLiteral("789")) + 4;
    auto fimDaCelula = [&] {
        QApplication::processEvents();
        const QRect r = g->visualRect(longa);
        return g->viewport()->grab().toImage().copy(QRect(r.right() - cauda, r.top(), cauda, r.height()));
    };
    const QImage inteira = fimDaCelula();
    auto temTinta = [](const QImage& imagem) {
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if (imagem.pixel(x, y) != imagem.pixel(0, 0)) return true;
        return false;
    };
    ASSERT_TRUE(temTinta(inteira)) << "the last digits are drawn there";
    g->setColumnWidth(2, g->fontMetrics().horizontalAdvance(QStringLiteral("123.456.789")) / 2 + 10);
    EXPECT_FALSE(g->CabeNaColuna(TextoDaCelula(*grade, 1, 2), 2));
    EXPECT_EQ(fimDaCelula(), inteira) << "the last digits as they were drawn with the column whole";
    EXPECT_EQ(longa.data(Qt::ToolTipRole).toString(), QStringLiteral("123.456.789"));
    grade->close();

    grade = ExecutaDaLista(a, QStringLiteral("Contagem"));
    ASSERT_NE(grade, nullptr);
    const QString soma = QStringLiteral("SELECT count(*), sum(\"Total abastece\") FROM Abastecimento");
    const QStringList totais = LinhasDoShell(a.unidade.arquivo(0), soma).value(0);
    ASSERT_EQ(totais.value(0), QStringLiteral("12410"));
    // A count and a sum without a mask, under titles narrower than their figures.
    const QStringList esperado = {totais[0], QString::number(totais.value(1).toDouble(), 'g', 15).replace(u'.', u',')};
    for (int c = 0; c < 2; ++c) {
        const QString texto = TextoDaCelula(*grade, 0, c);
        EXPECT_EQ(texto, esperado[c]);
        EXPECT_TRUE(grade->dbgBrowse()->CabeNaColuna(texto, c))
            << texto.toStdString() << " em " << grade->dbgBrowse()->columnWidth(c) << " px";
    }
    grade->close();
}

// The heap's bytes in use (every arena, and what the allocator mapped for large requests).
qint64 HeapEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// A large result of a join shows in its grid without a second copy of its rows: opening the grid
// adds to the heap less than half of what the rows kept by the run take (a copy of them as values
// would add several times that). Closing the grid lets the kept rows go at once.
TEST_F(Montagem, GradeMostraAsLinhasGuardadasSemCopiaEFecharAsDevolve) {
    LinhasDoShell(a.unidade.arquivo(0),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                 "INSERT INTO Abastecimento (\"Data abastece\", \"Numero abastece\", Veiculo, Nome, "
                                 "\"Total abastece\") SELECT '2026-01-05', printf('%09d', i), "
                                 "printf('%03d', 1 + i % 14), "
                                 "printf('POSTO DE ABASTECIMENTO NUMERO %010d', i), i * 1.25 FROM n;"));
    const QString sql = QStringLiteral("SELECT a.[Numero abastece], a.Nome, a.[Total abastece], v.Placa FROM "
                                       "Abastecimento AS a, Veiculo AS v WHERE a.Veiculo = v.Codigo_v");
    auto fecha = [](shell::frmBrowse* grade) {
        QPointer<QWidget> moldura = grade->parentWidget();
        grade->close();
        EXPECT_TRUE(EsperaQue([&] { return moldura.isNull(); }));
    };
    // A first grid of the same query pays for what any first window does (fonts, settings).
    shell::frmBrowse* grade =
        shell::AbreConsulta(*a.principal, 0, sql + QStringLiteral(" AND a.[Numero abastece] < '000000010'"),
                            QStringLiteral("Grande"));
    ASSERT_NE(grade, nullptr);
    fecha(grade);

    const qint64 antes = HeapEmUso();
    grade = shell::AbreConsulta(*a.principal, 0, sql, QStringLiteral("Grande"));
    ASSERT_NE(grade, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(grade->dbgBrowse()->model()->rowCount(), 60000);
    EXPECT_EQ(TextoDaCelula(*grade, 59999, 1), QStringLiteral("POSTO DE ABASTECIMENTO NUMERO 0000060000"));
    const qint64 guardados = qint64(grade->vgTb->BytesGuardados());
    const qint64 acrescimo = HeapEmUso() - antes;
    EXPECT_LT(acrescimo, guardados / 2) << "linhas guardadas: " << guardados << " bytes";

    const std::weak_ptr<engine::Recordset> lidas = grade->vgTb;
    QPointer<QWidget> moldura = grade->parentWidget();
    grade->close();
    EXPECT_TRUE(lidas.expired()); // at the close itself, not when the window is deleted later
    EXPECT_TRUE(EsperaQue([&] { return moldura.isNull(); }));
}

// A query of a few columns opens just wide enough for them; a size kept for the query's grid on
// this station wins.
TEST_F(Montagem, GradeAbreNoTamanhoDasColunasOuNoTamanhoGuardado) {
    shell::frmBrowse* grade = shell::AbreConsulta(*a.principal, 0, QStringLiteral("SELECT Placa, Codigo_v FROM Veiculo"),
                                                  QStringLiteral("Estreita"), {}, {});
    ASSERT_NE(grade, nullptr);
    QApplication::processEvents();
    platform::TarvoGrid* g = grade->dbgBrowse();
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(g->verticalScrollBar()->maximum(), 0);
    EXPECT_LT(grade->parentWidget()->width(), 400);
    grade->close();
    // Closing kept its size; the next run of the same query opens at it, even when it was moved.
    const QString secao = shell::frmBrowse::SecaoConfiguracao(QStringLiteral("Estreita"));
    ASSERT_TRUE(core::GravaIni(secao, QStringLiteral("Width"), QStringLiteral("9000"), core::gArqIni));
    ASSERT_TRUE(core::GravaIni(secao, QStringLiteral("Height"), QStringLiteral("6000"), core::gArqIni));
    grade = shell::AbreConsulta(*a.principal, 0, QStringLiteral("SELECT Placa, Codigo_v FROM Veiculo"),
                                QStringLiteral("Estreita"), {}, {});
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->parentWidget()->size(), QSize(600, 400));
    grade->close();
}

// Deleting a query removes this station's settings of its grid from the unit's settings file, and
// nothing else there.
TEST_F(Montagem, ApagarConsultaLevaAsConfiguracoesDaSuaGrade) {
    GuardaConsulta(1, QStringLiteral("Placas"), QStringLiteral("SELECT Placa FROM Veiculo"), 0);
    shell::frmBrowse* grade =
        shell::AbreConsulta(*a.principal, 0, QStringLiteral("SELECT Placa FROM Veiculo"), QStringLiteral("Placas"));
    ASSERT_NE(grade, nullptr);
    grade->close();
    const QString secao = shell::frmBrowse::SecaoConfiguracao(QStringLiteral("Placas"));
    ASSERT_FALSE(core::LeIni(secao, QStringLiteral("Width"), core::gArqIni).isEmpty());
    ASSERT_TRUE(core::GravaIni(QStringLiteral("Outra"), QStringLiteral("k"), QStringLiteral("1"), core::gArqIni));
    a.Menu(QStringLiteral("Menu_Consulta"));
    auto* lista = dynamic_cast<shell::frmSeleQueries*>(a.principal->TelaAtiva());
    ASSERT_NE(lista, nullptr);
    lista->botDel()->setFocus();
    QTest::keyClick(lista->botDel(), Qt::Key_Space);
    EXPECT_EQ(lista->lstConsultas()->count(), 0);
    EXPECT_TRUE(core::LeIni(secao, QStringLiteral("Width"), core::gArqIni).isEmpty());
    EXPECT_EQ(core::LeIni(QStringLiteral("Outra"), QStringLiteral("k"), core::gArqIni), QStringLiteral("1"));
    lista->close();
}

// The database information window, opened from its menu item: every table but the framework
// ones, the chosen table's record count, field lines and index lines in fixed columns, and the
// whole database printed through it, the chosen table shown again afterwards.
TEST(InformacaoBanco, TabelasCamposIndicesEImpressao) {
    QApplication& app = AplicacaoDeTeste();
    (void)app;
    AmbienteJanelas a(output::JanelasInformacaoBanco());
    for (int i = 1; i <= 3; ++i)
        a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Placa) VALUES ('%1', 'P%1')")
                      .arg(i, 3, 10, QLatin1Char('0')));
    a.Menu(QStringLiteral("Menu_Info"));
    auto* janela = dynamic_cast<output::frmInfoDB*>(a.principal->TelaAtiva());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->cboDB()->currentText(), QStringLiteral("VEICULO"));
    EXPECT_FALSE(janela->vgNTabelas.contains(u'~'));
    EXPECT_EQ(janela->vgNTabelas.split(u'|').size(), janela->lstTabelas()->count());
    janela->lstTabelas()->setFocus();
    QTest::keyClick(janela->lstTabelas(), Qt::Key_Home);
    while (janela->lstTabelas()->currentItem()->text() != QLatin1String("Veiculo"))
        QTest::keyClick(janela->lstTabelas(), Qt::Key_Down);
    Captura(*janela, "frmInfoDB");
    EXPECT_TRUE(janela->labNReg()->text().endsWith(QStringLiteral(" 3")))
        << janela->labNReg()->text().toStdString();
    const QString placa = output::frmInfoDB::LinhaCampo(QStringLiteral("Placa"), engine::dbText, 9);
    EXPECT_EQ(placa.size(), 38);
    EXPECT_TRUE(placa.endsWith(QStringLiteral("   9")));
    EXPECT_TRUE(janela->Campos().contains(placa));
    EXPECT_TRUE(output::frmInfoDB::LinhaCampo(QStringLiteral("Obs"), engine::dbMemo, 0)
                    .endsWith(QStringLiteral("    ")));
    const QString indice = output::frmInfoDB::LinhaIndice(QStringLiteral("UM NOME DE INDICE MUITO LONGO"),
                                                          QStringLiteral("+Placa;-Codigo_v"), false, true,
                                                          QStringLiteral("VEICULO.MDB"));
    EXPECT_EQ(indice.left(19), QStringLiteral("UM NOME DE INDICE  "));
    EXPECT_TRUE(indice.mid(19, 34).startsWith(
        QStringLiteral("+") + core::DicionarioCampo(QStringLiteral("Placa"), core::kItemLegenda) +
        QStringLiteral("; -")));
    EXPECT_FALSE(janela->Indices().isEmpty());
    const int escolhida = janela->TabelaEscolhida();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("estrutura.pdf"));
    {
        output::SuperficieImpressora impressora(QString(), pdf);
        ASSERT_TRUE(output::ImprimeEstrutura(*janela, impressora));
    }
    EXPECT_EQ(janela->TabelaEscolhida(), escolhida);
    EXPECT_TRUE(janela->Campos().contains(placa));
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(zov::teste::kGuardaMs));
    const QString tudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(tudo.contains(QStringLiteral("Veiculo")));
    EXPECT_TRUE(tudo.contains(placa.trimmed().section(u' ', 0, 0)));
    janela->close();
}

// On a station without a printer the print command of the information window offers a PDF file:
// after the question and the file's name, the whole structure is drawn into it.
TEST(InformacaoBanco, SemImpressoraImprimeEmPdf) {
    QApplication& app = AplicacaoDeTeste();
    (void)app;
    // A station without a printer, whatever this machine has.
    auto semImpressora = output::costuras::ImpressoraDaEstacao.EmTeste([] { return QString(); });
    AmbienteJanelas a(output::JanelasInformacaoBanco(), [](shell::ServicosPrincipal& s, auto principal) {
        output::LigaSaidaGrade(s, principal);
    });
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("estrutura"));
    QStringList perguntas, informados, avisos;
    bool aceita = false;
    auto pergunta = output::costuras::PerguntaDaImpressao.EmTeste([&](QWidget*, const QString& t) {
        perguntas << t;
        return aceita;
    });
    auto arquivoPdf = output::costuras::ArquivoDoPdf.EmTeste([&](QWidget*) { return pdf; });
    auto informa = output::costuras::InformaDaImpressao.EmTeste([&](QWidget*, const QString& t) { informados << t; });
    auto aviso = output::costuras::AvisoDaImpressao.EmTeste([&](QWidget*, const QString& t) { avisos << t; });
    auto registro = output::costuras::RegistroDaImpressao.EmTeste([](int, const QString&) {});
    a.Menu(QStringLiteral("Menu_Info"));
    ASSERT_NE(dynamic_cast<output::frmInfoDB*>(a.principal->TelaAtiva()), nullptr);
    // The main window's print command is offered on this window also without a printer.
    ASSERT_NE(a.principal->Item(QStringLiteral("Menu_Imprime")), nullptr);
    EXPECT_TRUE(a.principal->Item(QStringLiteral("Menu_Imprime"))->isEnabled());
    // No: nothing is written.
    a.Menu(QStringLiteral("Menu_Imprime"));
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".pdf")));
    aceita = true;
    a.Menu(QStringLiteral("Menu_Imprime"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_EQ(informados.size(), 1);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf + QStringLiteral(".pdf"), QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(zov::teste::kGuardaMs));
    const QString tudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(tudo.contains(QStringLiteral("Veiculo")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Secretaria")));
    a.principal->TelaAtiva()->Janela()->close();
}

// Texts kept in pieces: at most 120 characters each, cut at blanks, read back with one blank at
// each cut; a piece with quotes at both ends keeps them.
TEST(ConsultasSalvasPedacos, CorteEVoltaDoTexto) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ZOV VIEW.INI"));
    shell::ConsultasSalvas consultas(arquivo);
    QString longo = QStringLiteral("SELECT ");
    for (int i = 0; i < 40; ++i)
        longo += QStringLiteral("Veiculo.Campo%1, ").arg(i);
    longo += QStringLiteral("Veiculo.Fim FROM Veiculo");
    for (const QString& p : shell::ConsultasSalvas::Pedacos(longo))
        EXPECT_LE(p.size(), 120);
    shell::ConsultasSalvas::Gravacao g{QStringLiteral("Longa"),
                                       QStringLiteral("*TODOS*"),
                                       QStringLiteral("VEICULO.MDB"),
                                       0,
                                       longo,
                                       QStringLiteral("'A' = 'A'"),
                                       QString()};
    ASSERT_TRUE(consultas.Grava(g));
    const auto lida = consultas.LeParaMontar(QStringLiteral("Longa"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->sql, longo + QStringLiteral(" WHERE 'A' = 'A'"));
    EXPECT_TRUE(lida->todos);
    // A shorter save under the same name leaves no stale piece.
    g.sql = QStringLiteral("SELECT Placa FROM Veiculo");
    ASSERT_TRUE(consultas.Grava(g));
    EXPECT_TRUE(core::LeIni(QStringLiteral("CONSULTAS"), QStringLiteral("SQL 1.2"), arquivo).isEmpty());
    EXPECT_EQ(consultas.Todas().size(), 1);
}

// A stored query read back: the filter goes into the WHERE clause before a GROUP BY or HAVING (a
// grouped query with a filter must read back as a query that runs), the order at the end; the
// first table is found whatever the keywords' case and blanks.
TEST(ConsultasSalvasLeitura, FiltroNoLugarDaClausula) {
    struct Caso {
        const char* sql;
        const char* filtro;
        const char* ordem;
        const char* lido;
    };
    const Caso casos[] = {
        {"SELECT Placa FROM Veiculo", "Placa = 'A'", "", "SELECT Placa FROM Veiculo WHERE Placa = 'A'"},
        {"SELECT Placa FROM Veiculo", "", "Placa", "SELECT Placa FROM Veiculo ORDER BY Placa"},
        {"SELECT Veiculo, Sum(Quantidade) AS Litros FROM [Item abastece] GROUP BY Veiculo", "Veiculo = '001'", "Veiculo",
         "SELECT Veiculo, Sum(Quantidade) AS Litros FROM [Item abastece] WHERE Veiculo = '001' GROUP BY Veiculo ORDER BY Veiculo"},
        {"SELECT TOP 10 Veiculo, Count(*) FROM [Item abastece] GROUP BY Veiculo HAVING Count(*) > 2", "Veiculo > '000'", "",
         "SELECT TOP 10 Veiculo, Count(*) FROM [Item abastece] WHERE Veiculo > '000' GROUP BY Veiculo HAVING Count(*) > 2"},
    };
    for (const Caso& c : casos) {
        shell::ConsultasSalvas::Gravacao g{QStringLiteral("Q"), QStringLiteral("*TODOS*"), QStringLiteral("VEICULO.MDB"), 0,
                                           QString::fromUtf8(c.sql), QString::fromUtf8(c.filtro), QString::fromUtf8(c.ordem)};
        EXPECT_EQ(shell::ConsultasSalvas::TextoLido(g), QString::fromUtf8(c.lido)) << c.sql;
    }
    for (const char* sql : {"select Placa from Veiculo where 1", "SELECT Placa\tFROM\tVeiculo GROUP BY Placa",
                            "SELECT a FROM [Veiculo], X WHERE 1"})
        EXPECT_EQ(shell::ConsultasSalvas::PrimeiraTabela(QString::fromUtf8(sql)), QStringLiteral("Veiculo")) << sql;
}

// One station of the two-process test: saves twenty queries into the file named by the environment.
TEST(ConsultasSalvasEstacao, GravaVinte) {
    const QString arquivo = qEnvironmentVariable("ZOV_ARQUIVO_CONSULTAS");
    if (arquivo.isEmpty()) GTEST_SKIP() << "run by DuasEstacoesGravamAoMesmoTempo";
    const QString estacao = qEnvironmentVariable("ZOV_ESTACAO");
    shell::ConsultasSalvas consultas(arquivo);
    for (int i = 0; i < 20; ++i) {
        shell::ConsultasSalvas::Gravacao g{QStringLiteral("%1 %2").arg(estacao).arg(i),
                                           estacao,
                                           QStringLiteral("VEICULO.MDB"),
                                           0,
                                           QStringLiteral("SELECT Placa FROM Veiculo"),
                                           QStringLiteral("(Placa <> '%1')").arg(i),
                                           QString()};
        ASSERT_TRUE(consultas.Grava(g));
    }
}

TEST(ConsultasSalvasEstacao, DuasEstacoesGravamAoMesmoTempo) {
    if (!qEnvironmentVariable("ZOV_ARQUIVO_CONSULTAS").isEmpty()) GTEST_SKIP();
    AplicacaoDeTeste(); // the program's own path names the other stations
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ZOV VIEW.INI"));
    QProcess estacoes[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZOV_ARQUIVO_CONSULTAS"), arquivo);
        ambiente.insert(QStringLiteral("ZOV_ESTACAO"),
                        i == 0 ? QStringLiteral("ESTACAO A") : QStringLiteral("ESTACAO B"));
        estacoes[i].setProcessEnvironment(ambiente);
        estacoes[i].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=ConsultasSalvasEstacao.GravaVinte")});
    }
    for (QProcess& p : estacoes) {
        ASSERT_TRUE(p.waitForStarted(zov::teste::kGuardaMs)) << p.errorString().toStdString();
    }
    for (QProcess& p : estacoes) {
        if (p.state() != QProcess::NotRunning) { ASSERT_TRUE(p.waitForFinished(zov::teste::kGuardaMs)); }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
    const QList<shell::ConsultaSalva> todas = shell::ConsultasSalvas(arquivo).Todas();
    EXPECT_EQ(todas.size(), 40);
    QSet<QString> nomes;
    for (const shell::ConsultaSalva& c : todas) {
        nomes.insert(c.nome);
        // Each query keeps its own keys: its owner is the station of its name, its filter its number.
        EXPECT_TRUE(c.nome.startsWith(c.dono)) << c.nome.toStdString();
        EXPECT_EQ(c.filtro, QStringLiteral("(Placa <> '%1')").arg(c.nome.section(u' ', 2, 2)));
    }
    EXPECT_EQ(nomes.size(), 40);
}

// The readable form: clause labels, captions, function names, TOP and PERCENT, literals unchanged.
TEST(LeituraConsulta, FormaLegivel) {
    const QString legivel = shell::TraduzCriterio(
        QStringLiteral("SELECT TOP 10 PERCENT COUNT(Veiculo.Placa)\r\nFROM [Item abastece], Veiculo\r\nWHERE "
                       "(Veiculo.Placa = 'AND') OR (Veiculo.Km_oleo > 1.5)\r\n"));
    const QStringList linhas = legivel.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3) << legivel.toStdString();
    EXPECT_TRUE(
        linhas[0].contains(QStringLiteral("% ") + shell::NomeFuncao(5) + QStringLiteral("(Veiculo->")))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("Item abastece, Veiculo")));
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("'AND') ") + shell::PalavraOu()))
        << linhas[2].toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("1.5")));
    const QString volta = shell::ConverteTitulosCampos(
        shell::NomeLegivel(QStringLiteral("Veiculo"), QStringLiteral("Km_oleo")) + u'+' +
            shell::NomeLegivel(QStringLiteral("Veiculo"), QStringLiteral("Km_pneu")),
        {{QStringLiteral("Veiculo"), {QStringLiteral("Km_oleo"), QStringLiteral("Km_pneu")}}});
    EXPECT_EQ(volta, QStringLiteral("Veiculo.Km_oleo+Veiculo.Km_pneu"));
}
// A quoted value reads as the user typed it, the SQL keeping it quoted; the way back quotes it again,
// and a value already quoted as SQL comes back as it was.
TEST(LeituraConsulta, ValorComApostrofoComoDigitado) {
    const struct {
        const char* sql;
        const char* legivel;
    } casos[] = {
        {"(Veiculo.Descricao_v <> 'D''Ávila')", "(Veiculo->%1 <> 'D'Ávila')"},
        {"(Veiculo.Descricao_v = 'it''s ''ok''') OR (Veiculo.Placa = '')",
         "(Veiculo->%1 = 'it's 'ok'') %2 (Veiculo->%3 = '')"},
        {"Veiculo.Placa & 'O''Brien'", "Veiculo->%3 & 'O'Brien'"},
    };
    const QString descricao = core::DicionarioCampo(QStringLiteral("Descricao_v"), core::kItemLegenda);
    const QString placa = core::DicionarioCampo(QStringLiteral("Placa"), core::kItemLegenda);
    const QList<shell::TabelaDoBanco> tabelas = {
        {QStringLiteral("Veiculo"), {QStringLiteral("Descricao_v"), QStringLiteral("Placa")}}};
    for (const auto& c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        const QString legivel = QString::fromUtf8(c.legivel)
                                    .replace(QStringLiteral("%1"), descricao)
                                    .replace(QStringLiteral("%2"), shell::PalavraOu())
                                    .replace(QStringLiteral("%3"), placa);
        EXPECT_EQ(shell::TraduzClausula(sql, core::ClausulaWhere), legivel) << c.sql;
        EXPECT_TRUE(shell::TraduzCriterio(QStringLiteral("SELECT Veiculo.Placa FROM Veiculo WHERE ") + sql)
                        .endsWith(legivel))
            << c.sql;
    }
    // The way back: typed values quoted by the engine's helper; SQL quoting left as it is.
    EXPECT_EQ(shell::ConverteTitulosCampos(shell::NomeLegivel(QStringLiteral("Veiculo"), QStringLiteral("Placa")) +
                                               QStringLiteral(" & 'D'Ávila'"),
                                           tabelas),
              QStringLiteral("Veiculo.Placa & 'D''Ávila'"));
    for (const char* sql : {"'D''Ávila'", "''", "'a' & 'b'", "IIf(Veiculo.Placa = 'X', 'sim', 'não')"})
        EXPECT_EQ(shell::AspasDoLegivel(QString::fromUtf8(sql)), QString::fromUtf8(sql)) << sql;
    EXPECT_EQ(shell::AspasDoLegivel(QStringLiteral("'it's ok'")), QStringLiteral("'it''s ok'"));
}

} // namespace
} // namespace zov::teste
