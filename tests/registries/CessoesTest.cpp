#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The boxes of a leased- or ceded-vehicle window that its document and month rules read.
struct CasoCessao {
    const char* classe;
    int tipoDoc;
    int cpf;
    int cnpj;
    int data;
    int envio;
    const char* colunas; // the browse grid's fields, in order
};

const CasoCessao kCessoes[] = {
    {"frmFrm00443", 4, 5, 6, 2, 13,
     "Cpf_gestor|Numero_contrato|Data_contrato|Codigo_v|Tipo_doc|Doc1|Doc2|Nome_empresa|Tipo_remuneracao|"
     "Valor_mensal|Locacao_manutencao|Locacao_motorista|Locacao_combustivel|Envio"},
    {"frmFrm00444", 10, 11, 12, 1, 9,
     "Termo_cessao|Data_cessao|Codigo_v|Municipio_cedente|Data_inicio|Data_final|Cpf_responsavel|Nome_responsavel|"
     "Tipo_doc|Doc1|Doc2|Nome|Envio|Objetivo"},
};

class Cessao : public ::testing::TestWithParam<CasoCessao> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// The CPF box opens only for a document of kind 2, the CNPJ box only for kind 1; the month of
// sending entered empty takes the date's month and year, never a date made up; the browse columns
// stand in the layout's order.
TEST_P(Cessao, DocumentosMesDeEnvioEColunas) {
    const CasoCessao& c = GetParam();
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);

    QStringList campos;
    for (const platform::ColunaGrade& coluna : janela->dbgBrowse()->Colunas()) campos << coluna.DataField;
    EXPECT_EQ(campos.join(u'|'), QString::fromUtf8(c.colunas));

    a.Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    const struct {
        const char* tipo;
        bool cpf;
        bool cnpj;
    } documentos[] = {{"", false, false}, {"2-CPF", true, false}, {"1-CNPJ", false, true}, {"", false, false}};
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.tipo);
        EscolheItem(*janela, c.tipoDoc, QString::fromUtf8(d.tipo));
        EXPECT_EQ(janela->txtCp(c.cpf)->isEnabled(), d.cpf);
        EXPECT_EQ(janela->txtCp(c.cnpj)->isEnabled(), d.cnpj);
    }

    // No date typed: entering the month leaves it empty, and the date is not made up either.
    janela->txtCp(c.envio)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(c.envio)->text(), QString());
    EXPECT_EQ(janela->txtCp(c.data)->text().remove(u'/').trimmed(), QString());
    const struct {
        const char* data;
        const char* envioAntes;
        const char* envio;
    } meses[] = {{"15032024", "", "032024"}, {"15112024", "", "112024"}, {"15112024", "012025", "012025"}};
    for (const auto& m : meses) {
        SCOPED_TRACE(m.data);
        DigitaCampo(*janela, c.envio, QString::fromUtf8(m.envioAntes), false);
        DigitaCampo(*janela, c.data, QString::fromUtf8(m.data), false);
        janela->txtCp(c.envio)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(janela->txtCp(c.envio)->text(), QString::fromUtf8(m.envio));
    }
}

// The month-of-sending box of the vehicles, leased and ceded windows shows the form it takes,
// right after the box, with a month of the unit's working year.
TEST(MesDeEnvio, ExemploAoLadoDaCaixa) {
    AplicacaoDeTeste();
    AmbienteJanelas a;
    a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '2026'"));
    core::gTbUsuario->MoveFirst(); // the entity's row as the statement left it
    for (const auto& [classe, envio] : {std::pair{"frmFrm00307", 36}, {"frmFrm00443", 13}, {"frmFrm00444", 9}}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        auto* nota = janela->findChild<QLabel*>(QStringLiteral("labNota%1").arg(envio));
        ASSERT_NE(nota, nullptr);
        EXPECT_EQ(nota->text(), QStringLiteral("Exemplo: 012026"));
        EXPECT_TRUE(nota->isVisibleTo(janela));
        const QWidget* caixa = janela->txtCp(envio);
        EXPECT_GE(nota->mapTo(janela, QPoint()).x(), caixa->mapTo(janela, QPoint()).x() + caixa->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Cadastros, Cessao, ::testing::ValuesIn(kCessoes),
                         [](const auto& caso) { return std::string(caso.param.classe); });

} // namespace
} // namespace zov::teste
