#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "apoio/Capturas.h"
#include "audit_export/JanelasTCE.h"
#include "audit_export/arquivos/GeradorArquivosSIM.h"
#include "core/base/Recursos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QMdiArea>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::teste {
namespace {

// The rows of a table as the sqlite3 shell reads them from the file: columns joined by "|", Null
// as the empty text.
QStringList LinhasNoArquivo(const AmbienteJanelas& a, const QString& colunas, const QString& tabela) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), a.unidade.arquivo(0),
                                            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(colunas, tabela)});
    EXPECT_TRUE(shell.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Types into any field box, a multi-line one included, and leaves it with Tab.
void Digita(shell::TelaEntrada& janela, int campo, const QString& texto) {
    if (janela.txtCp(campo)) {
        DigitaCampo(janela, campo, texto);
        return;
    }
    auto* caixa = qobject_cast<QPlainTextEdit*>(janela.Caixa(campo));
    ASSERT_NE(caixa, nullptr);
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
}

QStringList Colunas(const shell::TelaEntrada& janela) {
    QStringList campos;
    for (const platform::ColunaGrade& coluna : janela.dbgBrowse()->Colunas()) campos << coluna.DataField;
    return campos;
}

// One review window: its fields in order, the keys typed into each for a whole row and the row the
// file then holds (the generation date read apart).
struct CasoRevisao {
    const char* classe;
    const char* tabela;
    const char* campos;
    const char* digitado;
    const char* gravado;
};

const CasoRevisao kRevisoes[] = {
    {"frmFrm00449", "Tabela_989",
     "Tipodocumento_989|Codigomunicipio_989|Renavam|Placa|Chassi|Tipodocproprietario|Cnpjproprietario|Nome|"
     "Cidade_emplacamento|Uf_emplacamento|Anofab|Anomodelo|Marca|Descricao_989|Cor|Tipocombustivel|"
     "Tipoveiculo|"
     "Tipovinculo|Tombo|Situacaoveiculo|Odometro989|Envio|Data_geracao",
     "989|78|1234567890|abc1d23|9bwzzz377vt004251|1|12.345.678/0001-95|prefeitura de "
     "itapaje|itapaje|ce|2019|2020|"
     "volkswagen|onibus escolar|branca|d|o|p|123|1|45678|202403|15032024",
     "989|078|01234567890|ABC1D23|9BWZZZ377VT004251|1|12345678000195|PREFEITURA DE "
     "ITAPAJE|ITAPAJE|CE|2019|2020|"
     "VOLKSWAGEN|ONIBUS ESCOLAR|BRANCA|D|O|P|123|1|45678|202403"},
    {"frmFrm00450", "Tabela_990",
     "Tipodocumento990|Codigomunicipio990|Cpf_gestor|Numero_contrato|Data990|Renavam|Tipoproprietario|"
     "Cnpj990|"
     "Nome990|Remuneracao990|Locacaomanutencao|Locacaomotorista|Locacaocombustivel|Envio",
     "990|78|12345678909|ct 12/2024|20240301|12345678901|1|12345678000195|locadora sol ltda|2|1|0|0|202403",
     "990|078|12345678909|CT 12/2024|20240301|12345678901|1|12345678000195|LOCADORA SOL LTDA|2|1|0|0|202403"},
    {"frmFrm00454", "Tabela_991",
     "Tipodocumento991|Codigomunicipio991|Termo_cessao|Datacessao|Renavam|Municipio_cedente|Datainicio|"
     "Datafinal|"
     "Cpfresponsavel|Nome|Objetivo|Envio|Data_geracao",
     "991|78|tc 5/2024|20240110|98765432100|12|20240110|20241231|52998224725|maria da silva|"
     "transporte de pacientes|202403|15032024",
     "991|078|TC 5/2024|20240110|98765432100|012|20240110|20241231|52998224725|MARIA DA SILVA|"
     "transporte de pacientes|202403"},
    {"frmFrm00455", "Tabela_992",
     "Tipodocumento992|Codigomunicipio992|Exercicioorcamento|Codigo_orgao|Codigo_unidade|Dataunidade|Renavam|"
     "Odometro|Finalidadeveiculo|Envio|Data_geracao",
     "992|78|202400|2|3|20240101|12345678901|45678|1|202403|15032024",
     "992|078|202400|02|03|20240101|12345678901|45678.0|1|202403"},
    {"frmFrm00456", "Tabela_994",
     "Tipodocumento994|Codigomunicipio994|Exercicioorcamento|Codigo_orgao|Codigo_unidade|Dataunidade|Renavam|"
     "Dataabastecimento|Odometro|Tipocombustivel|Unidademedica|Qtdposta|Valorlitro|Totalpago|Tipopagamento|"
     "Tipodoc|"
     "Doc2|Nome|Cpf|Nomeabastece|Envio|Data_geracao",
     "994|78|202400|2|3|20240101|12345678901|20240315|45700|g|1|40.000|5.89|235.60|1|1|12345678000195|"
     "posto central|52998224725|joao|202403|15032024",
     "994|078|202400|02|03|20240101|12345678901|20240315|45700.0|G|1|40.000|5.89|235.60|1|1|12345678000195|"
     "POSTO CENTRAL|52998224725|JOAO|202403"},
    {"frmFrm00458", "Tabela_995",
     "Tipodocumento995|Codigomunicipio995|Exercicioorcamento|Codigo_orgao|Codigo_unidade|Dataunidade|Renavam|"
     "Ordemservico|Datamanutencao|Odometro|Tipo_doc|Doc2|Nome|Totalservico|Serviconome|Dataempenho|Numero_"
     "empenho|"
     "Cpf|Nresponsavel|Envio|Data_geracao",
     "995|78|202400|2|3|20240101|12345678901|p240315001|20240315|45710|1|12345678000195|oficina boa|150.00|"
     "troca de oleo|20240315|123|52998224725|jose|202403|15032024",
     "995|078|202400|02|03|20240101|12345678901|P240315001|20240315|45710.0|1-CNPJ|12345678000195|OFICINA "
     "BOA|"
     "150.00|TROCA DE OLEO|20240315|123|52998224725|JOSE|202403"},
    {"frmFrm00451", "Tabela_erro", "Tabela|Placa|Campo|Critica", "veiculo|abc1d23|chassi|sem chassi",
     "VEICULO|ABC1D23|CHASSI|SEM CHASSI"},
};

class Revisao : public ::testing::TestWithParam<CasoRevisao> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// The window opens in grid view over its table with its fields as columns; a row saved empty stops
// at the first field; a whole row typed by keys is stored as the court's files take it: codes
// zero-padded, letters upper-cased, CPF and CNPJ as digits only.
TEST_P(Revisao, DigitaGravaELeNoArquivo) {
    const CasoRevisao& c = GetParam();
    AmbienteJanelas a(audit_export::JanelasExportacaoTCE());
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    const QStringList campos = QString::fromUtf8(c.campos).split(u'|');
    EXPECT_EQ(Colunas(*janela), campos);
    EXPECT_TRUE(janela->vgEmBrowse);
    EXPECT_EQ(janela->vgUltimoTabIndex, campos.size() - 1);

    a.Menu(QStringLiteral("Menu_Browse")); // the form view, where rows are inserted
    a.Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens.value(0), campos[0].toLower() == QStringLiteral("tabela")
                                        ? QStringLiteral("tabela não pode ser vazio!")
                                        : campos[0] + QStringLiteral(" não pode ser vazio!"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);

    const QStringList teclas = QString::fromUtf8(c.digitado).split(u'|');
    ASSERT_EQ(teclas.size(), campos.size());
    for (int i = 0; i < campos.size(); ++i) Digita(*janela, i, teclas[i]);
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);

    QStringList semData = campos;
    semData.removeAll(QStringLiteral("Data_geracao"));
    EXPECT_EQ(LinhasNoArquivo(a, semData.join(u','), QString::fromUtf8(c.tabela)),
              QStringList{QString::fromUtf8(c.gravado)});
    if (campos.contains(QStringLiteral("Data_geracao"))) {
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Format(Data_geracao, 'yyyy-mm-dd') FROM %1").arg(c.tabela)),
                  QStringList{QStringLiteral("2024-03-15")});
    }
}

INSTANTIATE_TEST_SUITE_P(TCE, Revisao, ::testing::ValuesIn(kRevisoes),
                         [](const auto& caso) { return std::string(caso.param.classe); });

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

const CasoRevisao& Caso(const char* classe) {
    for (const CasoRevisao& c : kRevisoes) {
        if (qstrcmp(c.classe, classe) == 0) return c;
    }
    return kRevisoes[0];
}

// A whole valid row typed into a window that is inserting, with some fields typed otherwise.
struct Troca {
    int campo;
    const char* teclas;
};

struct CasoRegra {
    const char* classe;
    std::vector<Troca> trocas;
    const char* mensagem; // empty: the row is saved
    int foco;             // the field the refusal leaves the focus in
};

const CasoRegra kRegras[] = {
    {"frmFrm00450", {{2, "12345678900"}}, "Cpf_gestor inválido!", 2},
    {"frmFrm00450", {{2, ""}}, "", -1},
    {"frmFrm00454", {{8, "52998224700"}}, "Cpfresponsavel inválido!", 8},
    {"frmFrm00454", {{10, ""}}, "", -1}, // the purpose may be empty
    {"frmFrm00456", {{16, "12345678000100"}}, "Doc2 inválido!", 16},
    {"frmFrm00456", {{16, "52998224725"}}, "Doc2 incompleto! Digite todos os algarismos do formato 99.999.999/9999-99.", 16}, // a CPF is no CNPJ
    {"frmFrm00456", {{18, "52998224700"}}, "Cpf inválido!", 18},
    {"frmFrm00456", {{16, ""}, {18, ""}}, "", -1},
    {"frmFrm00456", {{6, ""}, {18, "52998224700"}}, "Renavam não pode ser vazio!", 6}, // first failure only
    {"frmFrm00458", {{10, "2"}, {11, "52998224725"}}, "Doc2 incompleto! Digite todos os algarismos do formato 99.999.999/9999-99.", 11}, // "2-CPF" still needs a CNPJ
    {"frmFrm00458", {{10, ""}}, "Tipo_doc não pode ser vazio!", 10},
    {"frmFrm00458", {{17, "52998224700"}}, "Cpf inválido!", 17},
    {"frmFrm00449", {{20, "0"}}, "Odometro989 inválido!", 20},
    {"frmFrm00449", {{20, "1"}}, "", -1},
    // Dates that do not exist are refused as invalid, not as empty.
    {"frmFrm00449",
     {{22, "31022026"}},
     "Data_geracao: 31/02/2026 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa.",
     22},
    {"frmFrm00450",
     {{4, "20251345"}},
     "Data990 inválido! Digite uma data que exista, como aaaammdd (ano, mês e dia).",
     4},
    {"frmFrm00454",
     {{7, "20240230"}},
     "Datafinal inválido! Digite uma data que exista, como aaaammdd (ano, mês e dia).",
     7},
    {"frmFrm00456",
     {{7, "2024031"}},
     "Dataabastecimento inválido! Digite uma data que exista, como aaaammdd (ano, mês e dia).",
     7},
    {"frmFrm00458",
     {{15, "20241301"}},
     "Dataempenho inválido! Digite uma data que exista, como aaaammdd (ano, mês e dia).",
     15},
    {"frmFrm00455", {{5, "20240229"}}, "", -1}, // a leap day exists
    // An owner's document is a CPF or a CNPJ with its check digits.
    {"frmFrm00450", {{7, "12345678000100"}}, "Cnpj990 inválido!", 7},
    {"frmFrm00449", {{6, "11.222.333/0001-80"}}, "Cnpjproprietario inválido!", 6},
    {"frmFrm00449", {{6, "1234"}}, "Cnpjproprietario inválido!", 6},
    {"frmFrm00449", {{6, "529.982.247-25"}}, "", -1},
    // A CPF of one repeated digit is no one's.
    {"frmFrm00450", {{2, "11111111111"}}, "Cpf_gestor inválido!", 2},
    {"frmFrm00456", {{18, "00000000000"}}, "Cpf inválido!", 18},
    // Amounts take numbers only.
    {"frmFrm00456",
     {{12, "abc"}},
     "Valorlitro inválido! Digite só números, com vírgula antes dos decimais (até 2 casas), como 5,89.",
     12},
    {"frmFrm00456",
     {{11, "1.234,5"}},
     "Qtdposta inválido! Digite só números, com vírgula antes dos decimais (até 3 casas), como 32,5.",
     11},
    {"frmFrm00458",
     {{13, "150,005"}},
     "Totalservico inválido! Digite só números, com vírgula antes dos decimais (até 2 casas), como 5,89.",
     13},
    {"frmFrm00455", {{7, "0"}}, "Odometro inválido!", 7},
    {"frmFrm00451", {{1, ""}}, "Placa não pode ser vazio!", 1},
    {"frmFrm00451", {{2, ""}}, "Campo não pode ser vazio!", 2},
};

class RegraRevisao : public ::testing::TestWithParam<CasoRegra> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// Each rule refuses with its message and the focus in its field, and nothing is stored; the fields
// that may be empty let the row through.
TEST_P(RegraRevisao, RecusaOuGrava) {
    const CasoRegra& r = GetParam();
    const CasoRevisao& c = Caso(r.classe);
    AmbienteJanelas a(audit_export::JanelasExportacaoTCE());
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    a.Menu(QStringLiteral("Menu_Inclui"));
    const QStringList teclas = QString::fromUtf8(c.digitado).split(u'|');
    for (int i = 0; i < teclas.size(); ++i) Digita(*janela, i, teclas[i]);
    for (const Troca& t : r.trocas) Digita(*janela, t.campo, QString::fromUtf8(t.teclas));
    // What the save says (a date box left with no day of the calendar has told it once already).
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    const QString tabela = QString::fromUtf8(c.tabela);
    if (*r.mensagem == '\0') {
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), QStringList{QStringLiteral("1")});
        return;
    }
    EXPECT_EQ(a.mensagens, QStringList{QString::fromUtf8(r.mensagem)});
    EXPECT_EQ(QApplication::focusWidget(), janela->Caixa(r.foco));
    // The box refused is in sight: the form scrolls to it.
    if (auto* rolagem = janela->findChild<QScrollArea*>(QStringLiteral("rolFormulario"))) {
        QApplication::processEvents();
        const QWidget* caixa = janela->Caixa(r.foco);
        const QRect naVista(caixa->mapTo(rolagem->viewport(), QPoint(0, 0)), caixa->size());
        EXPECT_TRUE(rolagem->viewport()->rect().contains(naVista))
            << "caixa em " << naVista.y() << ", vista de " << rolagem->viewport()->height();
    }
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), QStringList{QStringLiteral("0")});
}

INSTANTIATE_TEST_SUITE_P(TCE, RegraRevisao, ::testing::ValuesIn(kRegras));

class EdicaoRevisao : public ::testing::Test {
protected:
    QApplication& app = AplicacaoDeTeste(); // before the windows
    AmbienteJanelas a{audit_export::JanelasExportacaoTCE()};

    // A fill-up row of the month's file as its build writes it.
    void InsereAbastecimento994() {
        a.Executa(QStringLiteral(
            "INSERT INTO Tabela_994 (Tipodocumento994, Codigomunicipio994, Exercicioorcamento, Codigo_orgao, "
            "Codigo_unidade, Dataunidade, Renavam, Dataabastecimento, Odometro, Tipocombustivel, Unidademedica, Qtdposta, "
            "Valorlitro, Totalpago, Tipopagamento, Tipodoc, Doc2, Nome, Cpf, Nomeabastece, Envio, Data_geracao) VALUES "
            "('994', '078', '202400', '02', '03', '20240101', '12345678901', '20240315', 45700, 'G', '1', '40.000', "
            "'5.89', '235.60', '1', '1', '12345678000195', 'POSTO', '52998224725', 'JOAO', '202403', #2024-03-15#)"));
    }
};

// Rows as the month's build writes them (digits only, a vehicle code the window does not show, a
// state in small letters) are corrected by typing over a cell of the list, with no edit lock to open:
// the correction is stored, the CPF and CNPJ stay digits and the hidden column keeps its value.
TEST_F(EdicaoRevisao, CorrecaoNaGradeGuardaDigitos) {
    a.Executa(QStringLiteral(
        "INSERT INTO Tabela_989 (Tipodocumento_989, Codigomunicipio_989, Renavam, Placa, Chassi, Tipodocproprietario, "
        "Cnpjproprietario, Nome, Cidade_emplacamento, Uf_emplacamento, Anofab, Anomodelo, Marca, Descricao_989, Cor, "
        "Tipocombustivel, Tipoveiculo, Tipovinculo, Tombo, Situacaoveiculo, Odometro989, Envio, Data_geracao, Codigo_v) "
        "VALUES ('989', '078', '01234567890', 'ABC1D23', 'CHASSI', '1', '12345678000195', 'PREFEITURA', 'ITAPAJE', "
        "'ce', '2019', '2020', 'VW', 'ONIBUS', 'BRANCA', 'D', 'O', 'P', '00000000000000000123', '1', 45678, '202403', "
        "#2024-03-15#, '007')"));
    InsereAbastecimento994();
    const struct {
        const char* classe;
        int coluna;
        const char* digitado;
        const char* colunas;
        const char* tabela;
        const char* gravado;
    } casos[] = {
        {"frmFrm00449", 7, "PREFEITURA DE ITAPAJE", "Nome, Cnpjproprietario, Uf_emplacamento, Codigo_v", "Tabela_989",
         "PREFEITURA DE ITAPAJE|12345678000195|ce|007"},
        {"frmFrm00456", 17, "POSTO CENTRAL", "Nome, Doc2, Cpf", "Tabela_994", "POSTO CENTRAL|12345678000195|52998224725"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
        ASSERT_NE(janela, nullptr);
        ASSERT_TRUE(janela->dbgBrowse()->isVisible());
        DigitaNaCelula(*janela->dbgBrowse(), 0, c.coluna, QString::fromUtf8(c.digitado));
        QApplication::processEvents();
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(LinhasNoArquivo(a, QString::fromUtf8(c.colunas), QString::fromUtf8(c.tabela)),
                  QStringList{QString::fromUtf8(c.gravado)});
        janela->close();
        QApplication::processEvents();
    }
}

// A correction the row refuses, typed over a cell of the list, is told once and left in the cell's
// editor for correction. Cancelar (Ctrl+A, the tool bar, the menu), whose question takes the focus
// from that editor, hands the text to the row neither then (the refusal told again over the
// question) nor after: "Não" keeps the editor as it was, "Sim" closes it and the file keeps its row.
TEST_F(EdicaoRevisao, CorrecaoRecusadaDitaUmaVezAoCancelar) {
    InsereAbastecimento994();
    a.MensagensModais();
    a.PerguntasModais();
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00456"));
    ASSERT_NE(janela, nullptr);
    platform::TarvoGrid& grade = *janela->dbgBrowse();
    const std::function<void()> cancelamentos[] = {
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); },
        [&] { a.principal->Botao(QStringLiteral("botCancela"))->click(); },
        [&] { a.Menu(QStringLiteral("Menu_Cancela")); },
    };
    for (const auto& cancela : cancelamentos) {
        a.mensagens.clear();
        a.perguntas.clear();
        DigitaNaCelula(grade, 0, 18, QStringLiteral("52998224700"));
        ASSERT_TRUE(EsperaQue([&] { return grade.EmEdicao(); })) << "the refused text is not left in the cell";
        ASSERT_EQ(a.mensagens, QStringList{QStringLiteral("Cpf inválido!")});
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);

        a.confirma = false;
        cancela();
        QApplication::processEvents();
        EXPECT_EQ(a.mensagens, QStringList{QStringLiteral("Cpf inválido!")}) << "the refusal was told again";
        EXPECT_EQ(a.perguntas.size(), 1);
        EXPECT_TRUE(grade.EmEdicao()) << "the editor was closed";

        a.confirma = true;
        if (grade.EmEdicao()) editor->setFocus();
        cancela();
        QApplication::processEvents();
        EXPECT_EQ(a.mensagens, QStringList{QStringLiteral("Cpf inválido!")}) << "the refusal was told again";
        EXPECT_EQ(a.perguntas.size(), 2);
        EXPECT_FALSE(grade.EmEdicao());
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
        EXPECT_EQ(LinhasNoArquivo(a, QStringLiteral("Cpf"), QStringLiteral("Tabela_994")),
                  QStringList{QStringLiteral("52998224725")});
    }
}

// The list holds every month; the six digits of one month typed over Envio narrow it to that month.
TEST_F(EdicaoRevisao, FiltroDoMes) {
    for (const char* envio : {"202402", "202403", "202403"})
        a.Executa(QStringLiteral("INSERT INTO Tabela_992 (Tipodocumento992, Envio) VALUES ('992', '%1')")
                      .arg(QString::fromUtf8(envio)));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00455"));
    ASSERT_NE(janela, nullptr);
    QAbstractItemModel* linhas = janela->dbgBrowse()->model();
    EXPECT_EQ(linhas->rowCount(), 3);
    QLineEdit* filtro = janela->txtCpBrw(9);
    ASSERT_NE(filtro, nullptr);
    filtro->setFocus();
    QTest::keyClicks(filtro, QStringLiteral("202403"));
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return linhas->rowCount() == 2; }));
    for (int i = 0; i < linhas->rowCount(); ++i)
        EXPECT_EQ(linhas->index(i, 9).data().toString(), QStringLiteral("202403"));
}

// Entering the generation date while inserting gives it today's date; at rest it stays empty.
TEST_F(EdicaoRevisao, DataDeGeracaoDeHoje) {
    a.Executa(QStringLiteral("INSERT INTO Tabela_992 (Tipodocumento992, Envio) VALUES ('992', '202403')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00455"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    janela->txtCp(10)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(10)->text().remove(u'/').trimmed(), QString());
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    a.Menu(QStringLiteral("Menu_Inclui"));
    janela->txtCp(10)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janela->txtCp(10)->text(), zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

// The windows read their texts from the program's resource file, as the program sets it at start-up.
class TextosDoPrograma {
public:
    TextosDoPrograma() : m_anterior(core::DefineLeitorTextos([](int n) { return core::LeRecurso(n); })) {}
    ~TextosDoPrograma() { core::DefineLeitorTextos(m_anterior); }

private:
    core::LeitorTexto m_anterior;
};

// Each field of a review window is labelled with its caption and explains itself in its tool tip,
// both from the resource file: never the bare column name ("Doc2") nor nothing. The caption of the
// window is its own text too.
TEST_F(EdicaoRevisao, LegendasEDicasVemDoArquivoDeRecursos) {
    const TextosDoPrograma textos;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00456"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Consulta Abastecimento"));
    const QStringList colunas = Colunas(*janela);
    ASSERT_EQ(colunas.size(), 22);
    for (int i = 0; i < colunas.size(); ++i) {
        SCOPED_TRACE(colunas[i].toStdString());
        auto* legenda = janela->findChild<QLabel*>(QStringLiteral("Label(%1)").arg(i));
        ASSERT_NE(legenda, nullptr);
        const QString texto = core::LeRecurso(36045 + 2 * i);
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_EQ(legenda->text(), texto);
        EXPECT_FALSE(janela->Caixa(i)->toolTip().isEmpty());
        EXPECT_EQ(janela->Caixa(i)->toolTip(), core::LeRecurso(36046 + 2 * i));
    }
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label(16)"))->text(), QStringLiteral("CNPJ do Fornecedor"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Label(0)"))->text(), QStringLiteral("Tipo de Registro"));
}

// The critique lists its rows whole: there is no filter row over its grid.
TEST_F(EdicaoRevisao, CriticaSemFiltro) {
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00451"));
    ASSERT_NE(janela, nullptr);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* filtro = janela->txtCpBrw(i);
        EXPECT_TRUE(filtro == nullptr || !filtro->isVisible());
    }
}

// The critique's findings say why the month is refused: the findings' column begins inside the
// grid's view, ends inside it, and a finding longer than its cell is read whole in the cell's tip.
TEST_F(EdicaoRevisao, CriticaMostraAsMensagensInteiras) {
    const QString critica = QStringLiteral("SEM MÊS DE ENVIO - Nº 03.15.001 DE 15/03/2026, ") + QString(50, u'X');
    a.Executa(QStringLiteral("INSERT INTO Tabela_erro (Tabela, Placa, Campo, Critica) VALUES "
                             "('REPOSIÇÃO DE PEÇAS', 'ABC1D23', 'MÊS DE ENVIO', '%1')")
                  .arg(critica));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00451"));
    ASSERT_NE(janela, nullptr);
    QApplication::processEvents();
    platform::TarvoGrid* grade = janela->dbgBrowse();
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(grade->isVisible());
    ASSERT_EQ(grade->model()->rowCount(), 1);
    const int ultima = grade->model()->columnCount() - 1;
    ASSERT_EQ(grade->model()->index(0, ultima).data().toString(), critica);
    const int largura = grade->viewport()->width();
    EXPECT_LT(grade->columnViewportPosition(ultima), largura / 2) << "the findings begin in view";
    EXPECT_LE(grade->columnViewportPosition(ultima) + grade->columnWidth(ultima), largura) << "and end in view";
    const QModelIndex celula = grade->model()->index(0, ultima);
    const bool inteira = grade->fontMetrics().horizontalAdvance(critica) <= grade->columnWidth(ultima) - 6;
    EXPECT_TRUE(inteira || celula.data(Qt::ToolTipRole).toString() == critica) << grade->columnWidth(ultima);
    // The window takes the room of the work area it opens in.
    QWidget* moldura = janela->parentWidget();
    const QRect area = a.principal->AreaTelas()->viewport()->rect();
    EXPECT_TRUE(area.contains(moldura->geometry()));
    EXPECT_GE(moldura->width(), area.width() * 9 / 10);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A state abbreviation is compared in capitals with the list of valid ones: a stored "ce" passes, a
// kept "XX" refuses the save of any correction of its row.
TEST(EstadoRevisao, SiglaForaDaListaRecusada) {
    QApplication& app = AplicacaoDeTeste();
    Q_UNUSED(app);
    AmbienteJanelas a(audit_export::JanelasExportacaoTCE());
    a.Executa(QStringLiteral(
        "INSERT INTO Tabela_989 (Tipodocumento_989, Codigomunicipio_989, Renavam, Placa, Chassi, Tipodocproprietario, "
        "Cnpjproprietario, Nome, Cidade_emplacamento, Uf_emplacamento, Anofab, Anomodelo, Marca, Descricao_989, Cor, "
        "Tipocombustivel, Tipoveiculo, Tipovinculo, Tombo, Situacaoveiculo, Odometro989, Envio, Data_geracao) "
        "VALUES ('989', '078', '01234567890', 'ABC1D23', 'CHASSI', '1', '12345678000195', 'PREFEITURA', 'ITAPAJE', "
        "'XX', '2019', '2020', 'VW', 'ONIBUS', 'BRANCA', 'D', 'O', 'P', '123', '1', 45678, '202403', #2024-03-15#)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00449"));
    ASSERT_NE(janela, nullptr);
    core::teste::SalvaCaptura(janela->window()->grab().toImage(), QStringLiteral("frmFrm00449-grade.png"));
    a.Menu(QStringLiteral("Menu_Browse"));
    DigitaCampo(*janela, 7, QStringLiteral("PREFEITURA DE ITAPAJE"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando); // no F2 asked for
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{QStringLiteral("Uf_emplacamento inválido!")});
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome FROM Tabela_989")), QStringList{QStringLiteral("PREFEITURA")});
    core::teste::SalvaCaptura(janela->window()->grab().toImage(), QStringLiteral("frmFrm00449-formulario.png"));
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// The lines of a file written for the court (Windows-1252 read as Latin-1 is enough for these).
QStringList LinhasDoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(sem arquivo)")};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList GravaMes(const QString& pasta) {
    const auto mes = audit_export::MesEnvio::DoDigitado(QStringLiteral("032024"));
    // The tables as the review left them, against the month's current mark: no check ran here.
    return audit_export::GeradorArquivosSIM(*core::gBD[0])
        .Gera(*mes, pasta, audit_export::MarcaVerificacaoAtual(*core::gBD[0], *mes));
}

class ArquivoAposRevisao : public ::testing::Test {
protected:
    QApplication& app = AplicacaoDeTeste(); // before the windows
    AmbienteJanelas a{audit_export::JanelasExportacaoTCE()};
    QTemporaryDir saida;
};

// A quantity and prices typed with the decimal comma are stored in the build's form, and the month's
// CV line keeps its 21 fields.
TEST_F(ArquivoAposRevisao, QuantidadeComVirgulaGuardadaNaFormaDaConstrucao) {
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00456"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    a.Menu(QStringLiteral("Menu_Inclui"));
    const QStringList teclas = QString::fromUtf8(Caso("frmFrm00456").digitado).split(u'|');
    for (int i = 0; i < teclas.size(); ++i)
        Digita(*janela, i, teclas[i]);
    Digita(*janela, 11, QStringLiteral("32,5"));
    Digita(*janela, 12, QStringLiteral("5,9"));
    Digita(*janela, 13, QStringLiteral("191,75"));
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(
        LinhasNoArquivo(a, QStringLiteral("Qtdposta, Valorlitro, Totalpago"), QStringLiteral("Tabela_994")),
        QStringList{QStringLiteral("32.500|5.90|191.75")});

    ASSERT_EQ(GravaMes(saida.path()).value(4), QStringLiteral("CV202403.VCL"));
    const QStringList linhas = LinhasDoArquivo(saida.filePath(QStringLiteral("CV202403.VCL")));
    ASSERT_EQ(linhas.size(), 1);
    const QStringList campos = linhas[0].split(u',');
    EXPECT_EQ(campos.size(), 21) << linhas[0].toStdString();
    EXPECT_EQ(campos.mid(11, 3), (QStringList{"32.500", "5.90", "191.75"}));
}

// Saving a correction of one field leaves every other field as the build wrote it: the commitment
// number "001/26", the document kind "1", the codes.
TEST_F(ArquivoAposRevisao, CampoNaoTocadoFicaComoAConstrucaoEscreveu) {
    a.Executa(QStringLiteral(
        "INSERT INTO Tabela_995 (Tipodocumento995, Codigomunicipio995, Exercicioorcamento, Codigo_orgao, "
        "Codigo_unidade, Dataunidade, Renavam, Ordemservico, Datamanutencao, Odometro, Tipo_doc, Doc2, Nome, "
        "Totalservico, Serviconome, Dataempenho, Numero_empenho, Cpf, Nresponsavel, Envio, Data_geracao) "
        "VALUES "
        "('995', '078', '202400', '02', '03', '20240101', '12345678901', 'P240315001', '20240315', 45710, "
        "'1', "
        "'04252011000110', 'OFICINA', '150.00', 'TROCA DE OLEO', '20240310', '001/26', '98765432100', "
        "'JOSE', "
        "'202403', #2024-03-15#)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00458"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Browse"));
    DigitaCampo(*janela, 12, QStringLiteral("OFICINA BOA"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(
        LinhasNoArquivo(a, QStringLiteral("Nome, Numero_empenho, Tipo_doc, Codigomunicipio995, Totalservico"),
                        QStringLiteral("Tabela_995")),
        QStringList{QStringLiteral("OFICINA BOA|001/26|1|078|150.00")});

    ASSERT_EQ(GravaMes(saida.path()).value(5), QStringLiteral("CM202403.VCL"));
    const QStringList linhas = LinhasDoArquivo(saida.filePath(QStringLiteral("CM202403.VCL")));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0],
              QStringLiteral("\"995\",\"078\",202400,\"02\",\"03\",20240101,\"12345678901\",\"P240315001\","
                             "20240315,45710,\"1\",\"04252011000110\",\"OFICINA BOA\",150.00,"
                             "\"TROCA DE OLEO\",20240310,\"001/26\",\"98765432100\",\"JOSE\",202403"));
}

} // namespace
} // namespace zov::teste
