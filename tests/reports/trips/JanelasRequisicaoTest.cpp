// The requisition windows driven by keys: each refused criterion and its message, the period's
// final date, and a pre-filled window that prints the posting it was opened for.
#include "UnidadeRequisicoes.h"

#include "AplicacaoTeste.h"

#include "core/bancos/AbreBancos.h"
#include "output/ImpressoraDeTeste.h"
#include "output/SuperficiePagina.h"
#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/frmRel00343.h"
#include "reports/trips/frmRel00345.h"
#include "reports/trips/frmRel00347.h"
#include "reports/PeriodoPorTeclas.h"
#include "reports/trips/frmRel00359.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

void Tecla(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Space);
}

void Digita(QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    caixa->clear();
    if (!texto.isEmpty())
        QTest::keyClicks(caixa, texto);
}

class JanelasRequisicao : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                      {QStringLiteral("001|10|62.40")});
        Abastecimento(QStringLiteral("16/03/2026"), QStringLiteral("03.16.001"), QStringLiteral("001"),
                      {QStringLiteral("001|20|124.80")});
        Reposicao(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                  {QStringLiteral("0001|1|10.00")});
        Reposicao(QStringLiteral("16/03/2026"), QStringLiteral("03.16.001"), QStringLiteral("001"),
                  {QStringLiteral("0001|1|20.00")});
        Servico(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                {QStringLiteral("0001|1|40.00")});
        ASSERT_TRUE(core::AbreBancos(true));
        m_pdf = pasta.filePath(QStringLiteral("janela.pdf"));
    }
    // The window with its messages recorded and its printer a PDF file.
    template <class T>
    std::unique_ptr<T> Abre() {
        auto j = std::make_unique<T>();
        j->mensagem = [this](bool, const QString& t) { mensagens << t; };
        j->informa = [](const QString&) {};
        j->criaImpressora = [this] { return std::make_unique<output::SuperficieImpressora>(QString(), m_pdf); };
        MostraAtiva(*j);
        j->opcFrame0Cp[output::Destino::Impressora]->click();
        return j;
    }
    // OK pressed: the message shown ("" none) and the PDF's text ("" when nothing was printed).
    std::pair<QString, QString> Ok(output::TelaRelatorioBase& j) {
        mensagens.clear();
        QFile::remove(m_pdf);
        Tecla(j.botOk);
        return {mensagens.value(0), QFile::exists(m_pdf) ? output::teste::TextoPdf(m_pdf) : QString()};
    }

    QStringList mensagens;
    QString m_pdf;
};

struct CasoNumero {
    const char* digitado;
    const char* mensagem; // "" printed
};

// Typed as a user types it through the mask: 2, 5 or 9 characters select; any other length is
// refused and prints nothing (no run falls back on another condition).
TEST_F(JanelasRequisicao, NumeroDaRequisicaoDePecas) {
    auto j = Abre<frmRel00345>();
    const QString invalido = MensagemNumeroInvalido(QStringLiteral("Nº da Requisição"));
    const CasoNumero casos[] = {
        {"0315001", ""},
        {"", "É necessário informar o Nº da Requisição"},
        {"0", nullptr},
        {"031", nullptr},
        {"03151", nullptr},
        {"031500", nullptr},
        {"0316", ""},
        {"03", ""},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.digitado);
        Digita(j->txtNumero.caixa, QString::fromLatin1(c.digitado));
        const auto [mensagem, pdf] = Ok(*j);
        EXPECT_EQ(mensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : invalido);
        EXPECT_EQ(pdf.isEmpty(), !mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            EXPECT_EQ(j->focusWidget(), j->txtNumero.caixa);
        }
    }
    // The last run, by month, printed both.
    Digita(j->txtNumero.caixa, QStringLiteral("03"));
    const QString mes = Ok(*j).second;
    EXPECT_TRUE(mes.contains(QStringLiteral("03.15.001")) && mes.contains(QStringLiteral("03.16.001")));
    Digita(j->txtNumero.caixa, QStringLiteral("0316"));
    const QString dia = Ok(*j).second;
    EXPECT_TRUE(dia.contains(QStringLiteral("03.16.001")));
    EXPECT_FALSE(dia.contains(QStringLiteral("03.15.001")));
}

// A month of services marks "Duas Requisições por Folha", which stays marked.
TEST_F(JanelasRequisicao, MesDeServicosMarcaDuasPorFolha) {
    auto j = Abre<frmRel00347>();
    EXPECT_FALSE(j->Check1->isChecked());
    Digita(j->txtNumero.caixa, QStringLiteral("031"));
    EXPECT_EQ(Ok(*j).first, MensagemNumeroInvalido(QStringLiteral("Nº da Requisição")));
    EXPECT_FALSE(j->Check1->isChecked());
    Digita(j->txtNumero.caixa, QStringLiteral("03"));
    const auto [mensagem, pdf] = Ok(*j);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("REQUISIÇÃO DE SERVIÇOS")));
    EXPECT_TRUE(j->Check1->isChecked());
    Digita(j->txtNumero.caixa, QStringLiteral("0315001"));
    Ok(*j);
    EXPECT_TRUE(j->Check1->isChecked());
}

struct CasoPeriodo {
    const char* inicial;
    const char* final;
    const char* mensagem;
};

TEST_F(JanelasRequisicao, CriteriosDoAbastecimento) {
    auto j = Abre<frmRel00343>();
    EXPECT_TRUE(j->Option1->isChecked());
    EXPECT_FALSE(j->Data1.caixa->isEnabled());
    Digita(j->txtNumero.caixa, QString());
    EXPECT_EQ(Ok(*j).first, QStringLiteral("É necessário informar o Nº do Abastecimento"));
    Digita(j->txtNumero.caixa, QStringLiteral("03151"));
    EXPECT_EQ(Ok(*j).first, MensagemNumeroInvalido(QStringLiteral("Nº do Abastecimento")));

    Tecla(j->Option2);
    ASSERT_TRUE(j->Option2->isChecked());
    EXPECT_FALSE(j->txtNumero.caixa->isEnabled());
    const CasoPeriodo casos[] = {
        {"", "", "É necessário informar o Período Inicial correto!"},
        {"20032026", "", "É necessário informar o Período Final correto!"},
        {"20032026", "10032026", "É necessário informar o Período Inicial correto!"},
        {"16032026", "16032026", ""},
        {"05012026", "01022026", ""},
    };
    for (const CasoPeriodo& c : casos) {
        SCOPED_TRACE(c.inicial);
        Digita(j->Data1.caixa, QString::fromLatin1(c.inicial));
        Digita(j->Data2.caixa, QString::fromLatin1(c.final));
        const auto [mensagem, pdf] = Ok(*j);
        if (QString::fromUtf8(c.mensagem).isEmpty() && QString::fromLatin1(c.inicial) == QStringLiteral("05012026")) {
            // Dates compared as dates: January to February is a period; it holds no fill-up.
            EXPECT_TRUE(pdf.isEmpty());
            continue;
        }
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        if (mensagem.isEmpty()) {
            EXPECT_TRUE(pdf.contains(QStringLiteral("03.16.001")));
            EXPECT_FALSE(pdf.contains(QStringLiteral("03.15.001")));
        }
    }
    // Left in "Período", the window written a fill-up's number (as its print button does) prints
    // that fill-up.
    j->findChild<QLineEdit*>(QStringLiteral("txtCp(5)"))->setText(QStringLiteral("03.15.001"));
    EXPECT_TRUE(j->Option1->isChecked());
    EXPECT_TRUE(j->txtNumero.caixa->isEnabled());
    const auto [mensagem, pdf] = Ok(*j);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("03.15.001")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("03.16.001")));
}

struct CasoVeiculo {
    const char* inicial;
    const char* final; // nullptr: as the box proposes it on entering
    const char* veiculo;
    const char* mensagem;
};

TEST_F(JanelasRequisicao, CriteriosDasPecasPorVeiculo) {
    auto j = Abre<frmRel00359>();
    // Entering the final date proposes the initial date's month end (a leap February too).
    Digita(j->txtInicial, QStringLiteral("15022028"));
    j->txtFinal->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(j->txtFinal->text(), QStringLiteral("29/02/2028"));
    Digita(j->txtInicial, QStringLiteral("31012026"));
    j->txtFinal->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(j->txtFinal->text(), QStringLiteral("31/01/2026"));

    const CasoVeiculo casos[] = {
        {"", "", "", "É necessário informar o Período Inicial!"},
        {"15032026", "", "001", "É necessário informar o Período Final correto!"},
        {"15032026", "10032026", "001", "É necessário informar o Período Final correto!"},
        {"01032026", nullptr, "", "É necessário informar um veículo!"},
        {"15032026", "15032026", "001", ""},
    };
    for (const CasoVeiculo& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digita(j->txtInicial, QString::fromLatin1(c.inicial));
        j->txtFinal->setFocus(Qt::TabFocusReason);
        if (c.final)
            Digita(j->txtFinal, QString::fromLatin1(c.final));
        Digita(j->txtVeiculo.caixa, QString::fromLatin1(c.veiculo));
        const auto [mensagem, pdf] = Ok(*j);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        if (mensagem.isEmpty()) {
            EXPECT_TRUE(pdf.contains(QStringLiteral("03.15.001")));
            EXPECT_FALSE(pdf.contains(QStringLiteral("03.16.001")));
            EXPECT_TRUE(pdf.contains(QStringLiteral("Total Geral >>>")));
        }
    }
    EXPECT_EQ(j->labVeiculo->text(), QStringLiteral("AAA1111 - AMBULANCIA"));
}

// The final date typed replaces the one offered on entering its box.
TEST_F(JanelasRequisicao, DataFinalDigitadaSubstituiAOferecida) {
    auto j = Abre<frmRel00359>();
    Digita(j->txtVeiculo.caixa, QStringLiteral("001"));
    teclas::DigitaPeriodoPorTeclas(*j, j->txtInicial, j->txtFinal,
                                  QStringLiteral("É necessário informar o Período Final correto!"));
}

// With the entity's printer type 1 the fuel and service requisitions and the parts by vehicle open
// on the printer in text; the parts requisition keeps the preview in graphics. (A station with a
// printer: without one the preset keeps the preview.)
TEST_F(JanelasRequisicao, TipoDeImpressoraDaEntidade) {
    const output::teste::ImpressoraDeTeste impressora;
    core::FechaBancos();
    Executa({QStringLiteral("UPDATE Usuario SET Trel = 1")});
    ASSERT_TRUE(core::AbreBancos(true));
    const auto confere = [](output::TelaRelatorioBase& j, bool texto) {
        SCOPED_TRACE(j.objectName().toStdString());
        EXPECT_EQ(j.opcFrame0Cp[output::Destino::Impressora]->isChecked(), texto);
        EXPECT_EQ(j.opcFrame3Cp[1]->isChecked(), texto);
    };
    confere(*std::make_unique<frmRel00343>(), true);
    confere(*std::make_unique<frmRel00347>(), true);
    confere(*std::make_unique<frmRel00359>(), true);
    confere(*std::make_unique<frmRel00345>(), false);
}

} // namespace
