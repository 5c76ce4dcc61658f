// The voucher, distribution and plate consult print windows driven by keys: their checks before
// any query, and the posting windows' buttons that open them pre-filled.
#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"

#include "apoio/TextoVisivel.h"

#include "core/base/Separadores.h"
#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "core/sessao/Sessao.h"
#include "output/SelecaoImpressora.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "output/UnidadeRelatorios.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00394.h"
#include "postings/combustivel/frmFrm00411.h"
#include "reports/CampoDaJanela.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/CorpoDistribuicao.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/fuel/frmRel00395.h"
#include "reports/fuel/frmRel00414.h"
#include "reports/fuel/frmRel00439.h"
#include "shell/tela/CodigosTela.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

class JanelasVale : public ::testing::Test {
protected:
    void SetUp() override {
        ::AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel() + reports::JanelasRelatoriosAbastecimento());
        for (const char* sql : {
                 "UPDATE Usuario SET Nome = 'PREFEITURA MUNICIPAL DE TESTE', Municipio = 'TESTE', Exercicio = '2026', Trel = 0",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAUDE')",
                 "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCACAO')",
                 "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'AMBULANCIA', "
                 "'AAA1111', '01')",
                 "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', "
                 "'GASOLINA COMUM')",
                 "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao, Kmrodados, "
                 "[Codigo secretaria], Nome) VALUES (#03/15/2026#, '03.15.001', '001', '1', 4321, '01', 'MARIA')",
                 "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
                 "Qtd_posta, Total) VALUES (#03/15/2026#, '03.15.001', '001', '1', '001', 37.5, 225)",
                 "INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
                 "Valor_carro) VALUES ('03', '01', '001', 100, 600, 1, 100, 600)",
                 "INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, N_carros, Litro_carro, "
                 "Valor_carro) VALUES ('03', '02', '001', 200, 1200, 1, 200, 1200)"})
            a->Executa(QString::fromUtf8(sql));
        if (core::gTbUsuario)
            core::gTbUsuario->Requery();
        m_pdf = m_pasta.filePath(QStringLiteral("vale.pdf"));
        output::DefineImpressoraDoPrograma(QStringLiteral("Impressora de Teste"));
    }
    void TearDown() override {
        a.reset();
        output::DefineImpressoraDoPrograma({});
    }

    // The report window in front of the work area.
    template <class T>
    T* Frente() {
        QMdiSubWindow* sub = a->principal->AreaTelas()->activeSubWindow();
        return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
    }
    // Opens a report as its menu item does.
    template <class T>
    T* AbreRelatorio(const QString& classe) {
        a->principal->AbreJanela(classe, shell::AcaoMenu::Relatorio);
        return Frente<T>();
    }
    // Messages of the report window recorded; prints go to m_pdf.
    void Escuta(output::TelaRelatorioBase& r) {
        r.mensagem = [this](bool, const QString& t) { m_mensagens << t; };
        r.informa = [](const QString&) {};
        r.criaImpressora = [this] { return std::make_unique<output::SuperficieImpressora>(QString(), m_pdf); };
    }
    // Space on the report's OK.
    void Ok(output::TelaRelatorioBase& r) {
        m_mensagens.clear();
        QFile::remove(m_pdf);
        r.botOk->setFocus();
        QTest::keyClick(r.botOk, Qt::Key_Space);
    }
    static void Digita(QWidget* caixa, const QString& texto) {
        caixa->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(caixa)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            e->setCursorPosition(0);
        }
        if (!texto.isEmpty())
            QTest::keyClicks(caixa, texto);
    }

    std::unique_ptr<AmbienteJanelas> a;
    QTemporaryDir m_pasta;
    QString m_pdf;
    QStringList m_mensagens;
};

// --- Checks before any query ---------------------------------------------------------------------

struct CasoVale {
    const char* modo;
    const char* numero;
    const char* inicio;
    const char* fim;
    const char* mensagem; // "" : accepted (and printed)
};
class ChecagemVale : public JanelasVale, public ::testing::WithParamInterface<CasoVale> {};

TEST_P(ChecagemVale, RecusaAntesDaConsulta) {
    const CasoVale c = GetParam();
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    Escuta(*vale);
    vale->opcFrame0Cp[output::Destino::Impressora]->setChecked(true);
    Digita(vale->txtModo, QString::fromUtf8(c.modo));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    if (vale->txtNumero->isVisible())
        Digita(vale->txtNumero, QString::fromLatin1(c.numero));
    if (vale->txtInicio->isVisible()) {
        Digita(vale->txtInicio, QString::fromLatin1(c.inicio));
        Digita(vale->txtFim, QString::fromLatin1(c.fim));
    }
    Ok(*vale);
    if (*c.mensagem) {
        EXPECT_EQ(m_mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(QFile::exists(m_pdf));
    } else {
        EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
        EXPECT_TRUE(output::teste::TextoPdf(m_pdf).contains(QStringLiteral("03.15.001")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vale, ChecagemVale,
    ::testing::Values(
        CasoVale{"", "", "", "", "Selecione a impressão: 1-INDIVIDUAL ou 2-PERÍODO."},
        CasoVale{"1", "", "", "", "É necessário informar o Nº do Abastecimento."},
        CasoVale{"1", "0315", "", "", "Nº do Abastecimento inválido: informe mês, dia e sequência (MM.DD.NNN)."},
        CasoVale{"1", "1315001", "", "", "Nº do Abastecimento inválido: informe mês, dia e sequência (MM.DD.NNN)."},
        CasoVale{"1", "0315001", "", "", ""},
        CasoVale{"2", "", "", "31032026", "É necessário informar o Período Inicial."},
        CasoVale{"2", "", "31022026", "31032026", "Período Inicial não é uma data válida."},
        CasoVale{"2", "", "01032026", "", "É necessário informar o Período Final."},
        CasoVale{"2", "", "31032026", "01032026", "O Período Inicial não pode ser posterior ao Período Final."},
        CasoVale{"2", "", "01032026", "31032026", ""},
        CasoVale{"2-PERÍODO", "", "15032026", "15032026", ""}));

// The print mode shows its own fields only; entering the secretarias empties both lists.
TEST_F(JanelasVale, ModoMostraSeusCampos) {
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    EXPECT_TRUE(vale->txtModo->isVisible());
    EXPECT_FALSE(vale->txtNumero->isVisible());
    EXPECT_FALSE(vale->txtInicio->isVisible());
    EXPECT_FALSE(vale->SECRE->isVisible());
    Digita(vale->txtModo, QStringLiteral("1"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    EXPECT_EQ(vale->txtModo->text(), reports::frmRel00395::kIndividual);
    EXPECT_TRUE(vale->txtNumero->isVisible());
    EXPECT_FALSE(vale->VEICU->isVisible());
    Digita(vale->txtModo, QStringLiteral("2"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    EXPECT_FALSE(vale->txtNumero->isVisible());
    EXPECT_TRUE(vale->txtInicio->isVisible() && vale->txtFim->isVisible());
    EXPECT_TRUE(vale->SECRE->isVisible() && vale->VEICU->isVisible());
    // The five rows keep their height: the window grows rather than squash them.
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{vale->txtModo, vale->txtInicio, vale->txtFim, vale->SECRE, vale->VEICU})
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    vale->VEICU->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(vale->VEICU->count(), 1);
    vale->VEICU->setCurrentIndex(0);
    EXPECT_EQ(vale->VEICU->currentText(), QStringLiteral("001 - AMBULANCIA - AAA1111"));
    vale->SECRE->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(vale->SECRE->count(), 2);
    EXPECT_EQ(vale->SECRE->itemText(0), QStringLiteral("02 - EDUCACAO"));
    EXPECT_TRUE(vale->VEICU->currentText().isEmpty());
}

// Picks a combo's entry from its drop-down list as a user does with keys: F4 opens the list, the
// arrows move to the entry, Enter chooses it and closes the list.
void EscolheNaLista(QComboBox* caixa, const QString& entrada) {
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(caixa, Qt::Key_F4);
    QAbstractItemView* lista = caixa->view();
    ASSERT_TRUE(zov::teste::EsperaQue([lista] { return lista->isVisible(); }));
    const int linha = caixa->findText(entrada);
    ASSERT_GE(linha, 0) << entrada.toStdString();
    for (int i = 0; i < caixa->count() && lista->currentIndex().row() != linha; ++i)
        QTest::keyClick(lista, lista->currentIndex().row() < linha ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(lista->currentIndex().row(), linha);
    QTest::keyClick(lista, Qt::Key_Return);
    ASSERT_TRUE(zov::teste::EsperaQue([lista] { return !lista->isVisible() && !QApplication::activePopupWidget(); }));
    // The offscreen platform leaves the closed list's window active: the user's window comes back.
    QWidget* janela = caixa->window();
    janela->activateWindow();
    ASSERT_TRUE(zov::teste::EsperaQue([janela] { return QApplication::activeWindow() == janela; }));
}

// A secretaria and a vehicle picked from the lists (arrows and Enter) stay in their boxes and limit
// the run; the vehicle list keeps every vehicle whatever secretaria was picked.
TEST_F(JanelasVale, SecretariaEVeiculoEscolhidosNaListaLimitamOsVales) {
    for (const char* sql :
         {"INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('002', 'CAMINHAO', 'BBB2222', "
          "'02')",
          "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao, Kmrodados, "
          "[Codigo secretaria], Nome) VALUES (#03/16/2026#, '03.16.001', '002', '2', 100, '02', 'JOAO')",
          "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Autorizacao, Kmrodados, "
          "[Codigo secretaria], Nome) VALUES (#03/17/2026#, '03.17.001', '002', '3', 200, '01', 'ANA')"})
        a->Executa(QString::fromUtf8(sql));
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    Escuta(*vale);
    vale->opcFrame0Cp[output::Destino::Impressora]->setChecked(true);
    Digita(vale->txtModo, QStringLiteral("2"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    Digita(vale->txtInicio, QStringLiteral("01032026"));
    Digita(vale->txtFim, QStringLiteral("31032026"));

    // Twice: entering the secretarias again starts the choice afresh, and the pick holds again.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EscolheNaLista(vale->SECRE, QStringLiteral("01 - SAUDE"));
        EXPECT_EQ(vale->SECRE->currentText(), QStringLiteral("01 - SAUDE"));
        EscolheNaLista(vale->VEICU, QStringLiteral("001 - AMBULANCIA - AAA1111"));
        EXPECT_EQ(vale->VEICU->count(), 2);
        EXPECT_EQ(vale->VEICU->currentText(), QStringLiteral("001 - AMBULANCIA - AAA1111"));
        EXPECT_EQ(vale->SECRE->currentText(), QStringLiteral("01 - SAUDE"));
        Ok(*vale);
        EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
        const QString texto = output::teste::TextoPdf(m_pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("03.15.001")));
        EXPECT_FALSE(texto.contains(QStringLiteral("03.16.001"))); // the other secretaria
        EXPECT_FALSE(texto.contains(QStringLiteral("03.17.001"))); // the other vehicle
    }
}

struct CasoMes {
    const char* mes;
    const char* mensagem;
};
class ChecagemMes : public JanelasVale, public ::testing::WithParamInterface<CasoMes> {};

TEST_P(ChecagemMes, MesDe01A12) {
    const CasoMes c = GetParam();
    auto* r = AbreRelatorio<reports::frmRel00414>(QStringLiteral("frmRel00414"));
    ASSERT_NE(r, nullptr);
    Escuta(*r);
    r->opcFrame0Cp[output::Destino::Impressora]->setChecked(true);
    Digita(r->txtMes, QString::fromLatin1(c.mes));
    Ok(*r);
    if (*c.mensagem) {
        EXPECT_EQ(m_mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(r->txtMes->hasFocus());
    } else {
        EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
        EXPECT_EQ(r->CorpoPlanos().Planos(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Vale, ChecagemMes,
                         ::testing::Values(CasoMes{"", "Campo  ilegal!"},
                                           CasoMes{"00", "Mês inválido: informe um mês de 01 a 12."},
                                           CasoMes{"13", "Mês inválido: informe um mês de 01 a 12."},
                                           CasoMes{"3", ""}, CasoMes{"03", ""}));

// The window grows with the rows its mode shows: the mode's boxes and the OK and close buttons
// stay inside what its frame shows, not pushed past the frame's edge.
struct CasoModoCabe {
    const char* modo;
};
class ModoCabeNaJanela : public JanelasVale, public ::testing::WithParamInterface<CasoModoCabe> {};

TEST_P(ModoCabeNaJanela, BotoesECamposDentroDaMoldura) {
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    QWidget* moldura = vale->parentWidget();
    Digita(vale->txtModo, QString::fromUtf8(GetParam().modo));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    QApplication::processEvents();
    const QRect mostrado = moldura->contentsRect();
    for (QWidget* w : std::initializer_list<QWidget*>{vale->botOk, vale->botCancela, vale->txtModo, vale->txtNumero,
                                                     vale->txtFim, vale->VEICU}) {
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(moldura, QPoint()), w->size());
        EXPECT_TRUE(mostrado.contains(r)) << w->objectName().toStdString() << " em " << r.x() << "," << r.y() << " "
                                          << r.width() << "x" << r.height() << ", mostrado " << mostrado.width()
                                          << "x" << mostrado.height();
    }
    const QRect area = a->principal->AreaTelas()->viewport()->rect();
    EXPECT_TRUE(area.contains(moldura->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Vale, ModoCabeNaJanela,
                         ::testing::Values(CasoModoCabe{"1"}, CasoModoCabe{"2"}),
                         [](const auto& caso) { return std::string("Modo") + caso.param.modo; });

// Back in the mode with fewer rows, the window gives back the room the other mode's rows took:
// no stretched groups.
TEST_F(JanelasVale, ModoDeVoltaDevolveOEspaco) {
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    QWidget* moldura = vale->parentWidget();
    const auto escolhe = [&](const char* modo) {
        Digita(vale->txtModo, QString::fromLatin1(modo));
        QTest::keyClick(vale->txtModo, Qt::Key_Tab);
        QApplication::processEvents();
        return moldura->height();
    };
    const int individual = escolhe("1");
    EXPECT_GT(escolhe("2"), individual);
    EXPECT_EQ(escolhe("1"), individual);
}

// Entering the vehicles list again (Tab or a click) selects the entry it keeps: the vehicle typed
// next replaces it instead of running on after it.
TEST_F(JanelasVale, ListaSelecionaAEntradaAoEntrar) {
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    Digita(vale->txtModo, QStringLiteral("2"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    vale->VEICU->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(vale->VEICU->lineEdit(), QStringLiteral("001"));
    vale->botOk->setFocus(Qt::TabFocusReason);
    QLineEdit* texto = vale->VEICU->lineEdit();
    texto->deselect();
    ASSERT_FALSE(texto->text().isEmpty());
    vale->VEICU->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(zov::teste::EsperaQue([texto] { return texto->hasSelectedText() && texto->selectedText() == texto->text(); }))
        << texto->selectedText().toStdString() << " / " << texto->text().toStdString();
}

// The vehicles list drops every entry whole, however long its name, and the box left shows its
// entry from the start: the code the report reads first.
TEST_F(JanelasVale, ListaDeVeiculosMostraONomeInteiro) {
    a->Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES "
                              "('009', 'MERCEDES-BENZ ATEGO 1719 CAÇAMBA TRUCADA', 'AJD8846', '01')"));
    auto* vale = AbreRelatorio<reports::frmRel00395>(QStringLiteral("frmRel00395"));
    ASSERT_NE(vale, nullptr);
    Digita(vale->txtModo, QStringLiteral("2"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    vale->VEICU->setFocus(Qt::TabFocusReason);
    int maisLarga = 0;
    for (int i = 0; i < vale->VEICU->count(); ++i)
        maisLarga = std::max(maisLarga, vale->VEICU->view()->fontMetrics().horizontalAdvance(vale->VEICU->itemText(i)));
    ASSERT_GT(maisLarga, vale->VEICU->width());
    EXPECT_GE(vale->VEICU->view()->minimumWidth(), maisLarga);
    QTest::keyClicks(vale->VEICU->lineEdit(), QStringLiteral("009"));
    vale->botOk->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(vale->VEICU->currentText().startsWith(QStringLiteral("009 - MERCEDES")));
    EXPECT_EQ(vale->VEICU->lineEdit()->cursorPosition(), 0);
}

// --- The posting windows' buttons ----------------------------------------------------------------

// The fill-up window's voucher button: on the saved fill-up it opens the voucher by number, aimed
// at the printer, OK focused, and OK prints that fill-up; on a fill-up being typed it is disabled
// and its tool tip says why.
TEST_F(JanelasVale, BotaoAutorizacaoDoAbastecimento) {
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
    ASSERT_NE(abastecimento, nullptr);
    QPushButton* botao = abastecimento->Botao(4);
    const QString dica = botao->toolTip();
    a->Menu(QStringLiteral("Menu_Inclui"));
    QApplication::processEvents();
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Grave o abastecimento para imprimir a sua autorização"));
    a->Menu(QStringLiteral("Menu_Cancela"));
    QApplication::processEvents();
    ASSERT_TRUE(botao->isEnabled());
    EXPECT_EQ(botao->toolTip(), dica);
    ASSERT_EQ(abastecimento->txtCp(1)->text(), QStringLiteral("03.15.001"));

    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Space);
    auto* vale = Frente<reports::frmRel00395>();
    ASSERT_NE(vale, nullptr);
    EXPECT_EQ(vale->txtModo->text(), reports::frmRel00395::kIndividual);
    EXPECT_EQ(vale->txtNumero->text(), QStringLiteral("03.15.001"));
    EXPECT_TRUE(vale->txtNumero->isVisible());
    EXPECT_TRUE(vale->opcFrame0Cp[output::Destino::Impressora]->isChecked());
    EXPECT_TRUE(zov::teste::EsperaQue([vale] { return vale->botOk->hasFocus(); }));
    Escuta(*vale);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
    const QString texto = output::teste::TextoPdf(m_pdf);
    for (const char* t : {"03.15.001", "AMBULANCIA", "AAA1111", "MARIA", "SAUDE", "37,500", "225,00", "4.321"})
        EXPECT_EQ(texto.count(QString::fromLatin1(t)), 2) << t << "\n" << texto.toStdString();
}

// Opened from the fill-up window, the voucher opens in the middle of the work area, and stays inside
// it when the period's rows grow it; its boxes show their values whole.
TEST_F(JanelasVale, ValeFicaNaAreaEMostraOsValoresInteiros) {
    a->principal->resize(1366, 768); // a 1366 by 768 screen's main window
    QApplication::processEvents();
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
    ASSERT_NE(abastecimento, nullptr);
    QPushButton* botao = abastecimento->Botao(4);
    ASSERT_TRUE(botao->isEnabled());
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Space);
    auto* vale = Frente<reports::frmRel00395>();
    ASSERT_NE(vale, nullptr);
    QApplication::processEvents();
    const QRect area = a->principal->AreaTelas()->viewport()->rect();
    QWidget* moldura = vale->parentWidget();
    const auto dentro = [&] {
        return area.contains(moldura->geometry()) ? std::string()
                                                   : QStringLiteral("%1,%2 %3x%4 fora de %5x%6")
                                                         .arg(moldura->x()).arg(moldura->y())
                                                         .arg(moldura->width()).arg(moldura->height())
                                                         .arg(area.width()).arg(area.height()).toStdString();
    };
    EXPECT_EQ(dentro(), std::string()) << "aberta";
    // In the middle of the area, not where it overlaps the fill-up window least (its bottom right).
    // The number's row, filled in once the window is shown and centred, grows it downwards.
    const QPoint desvio = moldura->geometry().center() - area.center();
    EXPECT_LE(std::abs(desvio.x()), 2) << desvio.x() << "," << desvio.y();
    EXPECT_LE(std::abs(desvio.y()), vale->txtNumero->height()) << desvio.x() << "," << desvio.y();
    EXPECT_TRUE(teste::MostraTextoInteiro(*vale->txtModo)) << vale->txtModo->width();
    EXPECT_TRUE(teste::MostraTextoInteiro(*vale->txtNumero)) << vale->txtNumero->width();
    // Put against the area's bottom, it takes the period's rows without leaving the area.
    moldura->move(moldura->x(), area.bottom() + 1 - moldura->height());
    Digita(vale->txtModo, QStringLiteral("2"));
    QTest::keyClick(vale->txtModo, Qt::Key_Tab);
    Digita(vale->txtInicio, QStringLiteral("01032026"));
    Digita(vale->txtFim, QStringLiteral("31032026"));
    QApplication::processEvents();
    EXPECT_EQ(dentro(), std::string()) << "com o período";
    for (QLineEdit* caixa : {vale->txtModo, vale->txtInicio, vale->txtFim})
        EXPECT_TRUE(teste::MostraTextoInteiro(*caixa)) << caixa->objectName().toStdString() << " "
                                                      << caixa->displayText().toStdString() << " " << caixa->width();
    for (QWidget* w : std::initializer_list<QWidget*>{vale->txtModo, vale->txtInicio, vale->txtFim, vale->SECRE, vale->VEICU})
        EXPECT_TRUE(QRect(QPoint(), vale->size()).contains(QRect(w->mapTo(vale, QPoint()), w->size())))
            << w->objectName().toStdString();
}

// The distribution window's button: the report opens with the month, secretaria and fuel of the
// distribution shown already in its criteria, so OK at once prints that one plan only.
TEST_F(JanelasVale, BotaoDaDistribuicaoImprimeADistribuicaoMostrada) {
    auto* distribuicao = dynamic_cast<lancamentos::frmFrm00411*>(a->Abre(QStringLiteral("frmFrm00411")));
    ASSERT_NE(distribuicao, nullptr);
    const QString secretaria = distribuicao->txtCp(1)->text();
    ASSERT_FALSE(secretaria.isEmpty());
    QPushButton* botao = distribuicao->Botao(0);
    ASSERT_TRUE(botao->isEnabled());
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Space);
    auto* r = Frente<reports::frmRel00414>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txtMes->text(), QStringLiteral("03"));
    EXPECT_TRUE(zov::teste::EsperaQue([r] { return r->txtMes->hasFocus(); }));
    EXPECT_EQ(r->secretaria->Codigo(), secretaria);
    EXPECT_EQ(r->combustivel->Codigo(), QStringLiteral("001"));
    // A code cleared by the user comes back when the box is entered again.
    Digita(r->secretaria->caixa, {});
    QTest::keyClick(r->secretaria->caixa, Qt::Key_Tab);
    r->secretaria->caixa->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(r->secretaria->Codigo(), secretaria);
    Escuta(*r);
    r->opcFrame0Cp[output::Destino::Impressora]->setChecked(true);
    Ok(*r);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
    EXPECT_EQ(r->CorpoPlanos().Planos(), 1);
    EXPECT_EQ(output::teste::PaginasPdf(m_pdf), 1);
}

// The plate consult's print: before a vehicle is found the window says so and OK prints nothing;
// once the consult finds one, the open window names it and prints its fill-ups.
TEST_F(JanelasVale, ImpressaoDaConsultaPorPlaca) {
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a->Abre(QStringLiteral("frmFrm00322")));
    ASSERT_NE(abastecimento, nullptr);
    abastecimento->Botao(3)->setFocus();
    QTest::keyClick(abastecimento->Botao(3), Qt::Key_Space);
    lancamentos::frmFrm00394* placa = abastecimento->ConsultaPlaca();
    ASSERT_NE(placa, nullptr);
    ASSERT_TRUE(placa->Imprime()->isEnabled());
    QTest::keyClick(placa->Imprime(), Qt::Key_Space);
    auto* r = Frente<reports::frmRel00439>();
    ASSERT_NE(r, nullptr);
    auto* codigo = teclas::CampoDaJanela<QLineEdit>(*r, QStringLiteral("txtCp(5)"));
    auto* veiculo = teclas::CampoDaJanela<QLabel>(*r, QStringLiteral("labVeiculo"));
    EXPECT_EQ(veiculo->text(), reports::frmRel00439::kSemVeiculo);
    Escuta(*r);
    r->opcFrame0Cp[output::Destino::Impressora]->setChecked(true);
    Ok(*r);
    EXPECT_EQ(m_mensagens, QStringList{reports::frmRel00439::kSemVeiculo});
    // The hidden box is not the user's to mend: the focus stays on OK.
    EXPECT_EQ(QApplication::focusWidget(), r->botOk);
    EXPECT_FALSE(QFile::exists(m_pdf));

    // The window opened before the search follows the vehicle found, without a second print click.
    placa->Placa()->setFocus();
    QTest::keyClicks(placa->Placa(), QStringLiteral("AAA1111"));
    QTest::keyClick(placa->Placa(), Qt::Key_Return);
    EXPECT_EQ(codigo->text(), QStringLiteral("001"));
    EXPECT_EQ(veiculo->text(), QStringLiteral("001 - AAA1111 - AMBULANCIA"));
    Ok(*r);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
    const QString texto = output::teste::TextoPdf(m_pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSULTA POR PLACA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("03.15.001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Abastecimento(s)")));

    // The print button brings the same window forward with the same vehicle.
    QTest::keyClick(placa->Imprime(), Qt::Key_Space);
    ASSERT_EQ(Frente<reports::frmRel00439>(), r);
    EXPECT_EQ(codigo->text(), QStringLiteral("001"));
    Ok(*r);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(output::teste::TextoPdf(m_pdf).contains(QStringLiteral("03.15.001")));
}

} // namespace
} // namespace zov::teste
