#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "core/bancos/Sequencial.h"
#include "registries/DigitacaoJanela.h"
#include "registries/SegundaEstacao.h"
#include "registries/frmFrm00305.h"
#include "registries/frmFrm00307.h"
#include "registries/frmFrm00379.h"

#include "platform/ui/TarvoBotao.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/tela/CodigosTela.h"
#include "shell/campos/Recusas.h"
#include "shell/tela/ControleBotoes.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/ValoresCampo.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

namespace zov::teste {
namespace {

class Cadastros : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// --- Vehicles ------------------------------------------------------------------------------------

// A vehicle's fields as a user fills them: box, text, whether it is chosen from a list.
struct Preenchimento {
    int campo;
    const char* texto;
    bool lista = false;
};

// Envio first: a Tab out of the last box moves into the contract grid, which saves the header. The
// codes are typed whole: with a repeated plate the warning takes the focus back to the plate box,
// and a box typed meanwhile is not padded on leaving.
const Preenchimento kVeiculo[] = {
    {36, "012025"}, {1, "onibus escolar"}, {2, "prefeitura"}, {3, "abc1d23"}, {4, "9bwzzz377vt004251"}, {5, "sobral"},
    {6, "001"}, {7, "2019"}, {8, "2020"}, {9, "44"}, {10, "amarelo"}, {11, "10052025"}, {12, "15000"},
    {13, "01"}, {14, "02012025"}, {15, "volks"}, {16, "CE", true}, {17, "I-Ônibus/Micro-ônibus", true},
    {18, "P- Próprio", true}, {19, "123"}, {20, "1-OFICIAL", true}, {21, "0001"}, {24, "NAO", true},
    {25, "BOM", true}, {26, "150"}, {27, "12345678901"}, {33, "SIM", true}, {34, "1-Em uso", true},
    {35, "1-Transporte Escolar", true},
};

void Preenche(shell::TelaEntrada& janela, const Preenchimento& p) {
    if (p.lista) EscolheItem(janela, p.campo, QString::fromUtf8(p.texto));
    else DigitaCampo(janela, p.campo, QString::fromUtf8(p.texto), p.campo != 36);
}

// The fuel, secretariat and driver that the vehicle's code boxes take, registered unless the
// test has registered them already: a code that names no record is refused at the save.
void RegistraCodigosDoVeiculo(AmbienteJanelas& a) {
    const char* cadastros[][2] = {
        {"SELECT Codigo_c FROM Combustivel WHERE Codigo_c = '001'",
         "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA')"},
        {"SELECT [Codigo secretaria] FROM Secretaria WHERE [Codigo secretaria] = '01'",
         "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'EDUCACAO')"},
        {"SELECT Codigo_m FROM Motorista WHERE Codigo_m = '0001'", "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE')"},
    };
    for (const auto& c : cadastros)
        if (a.Consulta(QString::fromUtf8(c[0])).isEmpty()) a.Executa(QString::fromUtf8(c[1]));
}

void PreencheVeiculo(shell::TelaEntrada& janela) {
    for (const Preenchimento& p : kVeiculo) Preenche(janela, p);
}

// One rule of the validation: the field made bad, and the message the save shows.
struct RegraJanela {
    Preenchimento ruim;
    const char* mensagem;
};

// Makes each field bad in turn: the save refuses with the rule's message, the focus on the field,
// the window still in its state; then the field is typed back as it was.
template <typename Regras>
void ConfereRegras(AmbienteJanelas& a, shell::TelaEntrada& janela, const Regras& regras) {
    const int situacao = janela.vgSituacao;
    for (const RegraJanela& r : regras) {
        SCOPED_TRACE(r.mensagem);
        const QString antes = janela.txtCp(r.ruim.campo)->text();
        Preenche(janela, r.ruim);
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(0), QString::fromUtf8(r.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), janela.txtCp(r.ruim.campo));
        EXPECT_EQ(janela.vgSituacao, situacao);
        // A number is typed back without its thousands separators, as a user types it.
        const QString digitado = janela.Definicao(r.ruim.campo).tipo == shell::kNumero ? QString(antes).remove(u'.') : antes;
        Preenche(janela, {r.ruim.campo, digitado.toUtf8().constData(), r.ruim.lista});
    }
}

const RegraJanela kRegrasVeiculo[] = {
    {{1, ""}, "Descrição do Veículo não pode ser vazia!"},
    {{2, ""}, "Proprietário não pode ser vazio!"},
    {{3, ""}, "Placa não pode ser vazia!"},
    {{4, ""}, "Chassi não pode ser vazio!"},
    {{15, ""}, "Marca não pode ser vazia!"},
    {{7, "0"}, "Ano Fabricação não pode ser vazio!"},
    {{8, ""}, "Ano Modelo não pode ser vazio!"},
    {{6, ""}, "Tipo de Combustível não pode ser vazio!"},
    {{10, ""}, "Cor Predominante não pode ser vazia!"},
    {{11, ""}, "Data do Seguro não pode ser vazia!"},
    {{12, "0"}, "Odometro inválido!"},
    {{12, "-5"}, "Odometro inválido!"},
    {{24, "", true}, "Virou Odometro não pode ser vazio!"},
    {{13, ""}, "Secretaria não pode ser vazia!"},
    {{20, "", true}, "Modalidade do Veículo não pode ser vazia!"},
    {{25, "", true}, "Conservação não pode ser vazia!"},
    {{26, "0"}, "Litros no Tanque inválido!"},
    {{27, ""}, "Renavam não pode ser vazio!"},
    {{33, "", true}, "Ativo não pode ser vazio!"},
    {{5, ""}, "Cidade de Emplacamento não pode ser vazia!"},
    {{16, "XX", true}, "UF Emplacamento inválida!"},
    {{17, "", true}, "Tipo de Veiculo não pode ser vazio!"},
    {{18, "", true}, "Tipo de Vinculo não pode ser vazio!"},
    {{19, ""}, "Nº do Tombamento não pode ser vazio!"},
    {{34, "", true}, "Situação do Veículo não pode ser vazia!"},
    {{35, "", true}, "Finalidade de Uso não pode ser vazia!"},
    {{36, ""}, "Mês de Envio ao TCE não pode ser vazio!"},
};

QStringList Veiculos(const AmbienteJanelas& a) {
    return a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Placa & '|' & Descricao_v & '|' & Tipo_vinculo & '|' & "
                                     "[Codigo secretaria] & '|' & Format(Cadastro, 'yyyy-mm-dd') FROM Veiculo "
                                     "ORDER BY Codigo_v"));
}

// Insert with the drawn number; every rule refuses in turn with its message and focus, nothing is
// written; the complete vehicle is saved and read back from the file.
TEST_F(Cadastros, VeiculoValidaEGrava) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("001"));
    RegistraCodigosDoVeiculo(a);
    PreencheVeiculo(*janela);
    ConfereRegras(a, *janela, kRegrasVeiculo);
    EXPECT_TRUE(Veiculos(a).isEmpty());
    // A leased vehicle needs no asset number.
    DigitaCampo(*janela, 19, QString());
    EscolheItem(*janela, 18, QStringLiteral("L-Locado"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(Veiculos(a), QStringList{QStringLiteral("001|ABC1D23|ONIBUS ESCOLAR|L-Locado|01|2025-01-02")});
}

// A new vehicle saved keeps the edit lock open, and says so: its contracts are typed at once and
// stored.
TEST_F(Cadastros, VeiculoNovoRecebeContratosLogo) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Contrato (Numero_contrato) VALUES ('CT-01/2025')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    RegistraCodigosDoVeiculo(a);
    PreencheVeiculo(*janela);
    if (janela->vgSituacao == shell::SituacaoTela::Incluindo) a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando) << a.mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(a.erros.empty()) << a.erros.front();
    EXPECT_TRUE(shell::gAlteracaoLiberada);
    EXPECT_TRUE(a.principal->Botao(QStringLiteral("Botao(4)"))->isChecked());
    DigitaNaCelula(*janela->Detalhe()->Grid(), 0, 0, QStringLiteral("ct-01/2025"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato")),
              QStringList{QStringLiteral("001|CT-01/2025")});
}

// A step of a clerk's work on the vehicles, and whether the record shown is open for typing after it.
struct PassoDaTrava {
    const char* nome;
    std::function<void(AmbienteJanelas&, shell::TelaEntrada&)> faz;
    bool aberta;
};

// Closes the active window (of class `classe`) as the user does; the window left is active again.
std::function<void(AmbienteJanelas&, shell::TelaEntrada&)> FechaAtiva(const char* classe) {
    return [classe](AmbienteJanelas& a, shell::TelaEntrada& j) {
        shell::Tela* ativa = a.principal->TelaAtiva();
        ASSERT_TRUE(ativa && ativa->Janela()->objectName() == QString::fromUtf8(classe));
        QPointer<QWidget> outra = ativa->Janela();
        outra->close();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return !outra && a.principal->TelaAtiva() == &j; }));
    };
}

// What the status line and the Alterar button say of the edit lock, and whether a box of the record
// shown takes typing (its read-only mark): the three agree at every step, an insert, a save, F2,
// Cancelar, a move and another window closed among them.
TEST_F(Cadastros, VeiculoMostraATravaComoEla) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('009', 'TRATOR', 'TRT0009')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    auto* estado = a.principal->findChild<QLabel*>(QStringLiteral("labEstado"));
    ASSERT_NE(estado, nullptr);
    const auto menu = [](const char* item) {
        return [item](AmbienteJanelas& amb, shell::TelaEntrada&) { amb.Menu(QString::fromUtf8(item)); };
    };
    const auto f2 = [](QWidget* (*onde)(shell::TelaEntrada&)) {
        return [onde](AmbienteJanelas&, shell::TelaEntrada& j) {
            QTest::keyClick(onde(j), Qt::Key_F2);
            QApplication::processEvents();
        };
    };
    const PassoDaTrava passos[] = {
        {"janela aberta", [](AmbienteJanelas&, shell::TelaEntrada&) {}, false},
        {"Incluir", menu("Menu_Inclui"), true},
        {"Cancelar a inclusão", menu("Menu_Cancela"), false},
        {"Incluir e gravar",
         [](AmbienteJanelas& amb, shell::TelaEntrada& j) {
             amb.Menu(QStringLiteral("Menu_Inclui"));
             RegistraCodigosDoVeiculo(amb);
             PreencheVeiculo(j);
             if (j.vgSituacao == shell::SituacaoTela::Incluindo) amb.Menu(QStringLiteral("Menu_Salva"));
             ASSERT_EQ(j.vgSituacao, shell::SituacaoTela::Navegando) << amb.mensagens.join(u'\n').toStdString();
         },
         true},
        {"Primeiro", menu("Menu_Primeiro"), true},
        {"alterar e gravar",
         [](AmbienteJanelas& amb, shell::TelaEntrada& j) {
             DigitaCampo(j, 10, QStringLiteral("verde"), false);
             amb.Menu(QStringLiteral("Menu_Salva"));
             ASSERT_EQ(j.vgSituacao, shell::SituacaoTela::Navegando) << amb.mensagens.join(u'\n').toStdString();
         },
         false},
        {"F2 na caixa", f2([](shell::TelaEntrada& j) -> QWidget* { return j.txtCp(1); }), true},
        {"Último", menu("Menu_Ultimo"), true},
        {"alterar e Cancelar",
         [](AmbienteJanelas& amb, shell::TelaEntrada& j) {
             DigitaCampo(j, 10, QStringLiteral("preto"), false);
             amb.Menu(QStringLiteral("Menu_Cancela"));
         },
         false},
        {"F2 na grade", f2([](shell::TelaEntrada& j) -> QWidget* { return j.Detalhe()->Grid(); }), true},
        {"alterar e abrir outra janela",
         [](AmbienteJanelas& amb, shell::TelaEntrada& j) {
             DigitaCampo(j, 10, QStringLiteral("azul"), false);
             ASSERT_NE(amb.Abre(QStringLiteral("frmFrm00309")), nullptr);
         },
         true},
        {"fechar a outra janela, que fecha a trava", FechaAtiva("frmFrm00309"), true},
        {"Cancelar", menu("Menu_Cancela"), false},
        {"F2 e fechar outra janela",
         [](AmbienteJanelas& amb, shell::TelaEntrada& j) {
             QTest::keyClick(j.txtCp(1), Qt::Key_F2);
             ASSERT_NE(amb.Abre(QStringLiteral("frmFrm00309")), nullptr);
             FechaAtiva("frmFrm00309")(amb, j);
         },
         false},
    };
    for (const PassoDaTrava& p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz(a, *janela);
        EXPECT_EQ(estado->text(), p.aberta ? shell::TextoEdicaoLiberada() : shell::TextoRegistroTravado());
        EXPECT_EQ(a.principal->Botao(QStringLiteral("Botao(4)"))->isChecked(), p.aberta);
        EXPECT_EQ(shell::MarcaDe(janela->txtCp(10)), p.aberta ? 0 : -1) << "the box's real state";
    }
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Cor FROM Veiculo ORDER BY Codigo_v")),
              (QStringList{QStringLiteral("001|VERDE"), QStringLiteral("009|")}));
}

// A group that may view and insert vehicles but not alter them: the status line says so from the
// opening, F2 opens nothing (never "Edição liberada"), a key typed in a box is refused with the same
// reason and nothing is stored; a new vehicle is still typed as usual.
TEST_F(Cadastros, VeiculoSemDireitoDeAlterarDizPorQue) {
    AmbienteJanelas a;
    const auto permissao = shell::Ambiente().permissao;
    shell::Ambiente().permissao = [](int, const QString& tabela, int item) {
        const bool veiculo = tabela.compare(QStringLiteral("Veiculo"), Qt::CaseInsensitive) == 0;
        if (item == 0) return veiculo ? 2 + 4 + 16 : 30;
        return veiculo && item == 3 ? 0 : -1;
    };
    a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('009', 'TRATOR', 'TRT0009')"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    auto* estado = a.principal->findChild<QLabel*>(QStringLiteral("labEstado"));
    ASSERT_NE(estado, nullptr);
    EXPECT_EQ(estado->text(), shell::TextoSemDireitoAlteracao());
    janela->txtCp(1)->setFocus();
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(shell::gAlteracaoLiberada);
    EXPECT_EQ(estado->text(), shell::TextoSemDireitoAlteracao());
    EXPECT_FALSE(a.principal->Botao(QStringLiteral("Botao(4)"))->isChecked());
    QTest::keyClicks(janela->txtCp(1), QStringLiteral("X"));
    EXPECT_EQ(estado->text(), shell::TextoSemDireitoAlteracao());
    EXPECT_FALSE(a.principal->Item(QStringLiteral("Menu_Salva"))->isEnabled());
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("TRATOR"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Descricao_v FROM Veiculo")), QStringList{QStringLiteral("TRATOR")});
    a.Menu(QStringLiteral("Menu_Inclui"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    EXPECT_EQ(estado->text(), shell::TextoEdicaoLiberada());
    a.Menu(QStringLiteral("Menu_Cancela"));
    shell::Ambiente().permissao = permissao;
}

// A fleet numbered up to 999: Incluir says that no three-digit code is left and begins no record
// (it never offers "000", nor another vehicle's "001").
TEST_F(Cadastros, VeiculoSemCodigoLivreNaoComecaInclusao) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('999', 'TRATOR', 'TRT0999')"));
    core::AcertaSequencial(0, QStringLiteral("Veiculo"), QStringLiteral("Codigo_v"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    // A warning that says why, not an unexpected error nor a damaged numbering table.
    EXPECT_TRUE(a.erros.empty());
    EXPECT_EQ(a.mensagens, QStringList{QStringLiteral("Não há mais códigos para um novo registro em Veiculo: a "
                                                      "numeração chegou a 999, o maior código de 3 dígitos.")});
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("999"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Valor FROM [SYS~Sequencial] WHERE Tabela = 'Veiculo'")),
              QStringList{QStringLiteral("999")});
}

// A plate already registered, in other letter case: a warning on leaving it, which stops no save;
// none in a municipality that the program folder's ZOV.INI frees from it (a unit's own INI does not
// hold that setting).
TEST_F(Cadastros, VeiculoComPlacaRepetida) {
    struct Caso {
        const char* municipio;
        bool avisa;
    };
    for (const Caso c : {Caso{"001", true}, Caso{"078", false}}) {
        SCOPED_TRACE(c.municipio);
        AmbienteJanelas a;
        QTemporaryDir pastaPrograma;
        const QString dirAplicacao = core::gDirAplicacao;
        core::gDirAplicacao = pastaPrograma.path() + u'/';
        QFile ini(pastaPrograma.filePath(QStringLiteral("ZOV.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Opcoes]\r\nMunicipiosPlacaRepetida=043,078\r\n");
        ini.close();
        a.Executa(QStringLiteral("UPDATE Usuario SET Codigo_municipio = '%1'").arg(QString::fromUtf8(c.municipio)));
        core::gTbUsuario->Requery();
        a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa) VALUES ('007', 'AMBULANCIA', 'ABC1D23')"));
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Inclui"));
        RegistraCodigosDoVeiculo(a);
        PreencheVeiculo(*janela);
        const QString aviso = QStringLiteral("Já existe essa Placa cadastrada no Veículo: 007 - AMBULANCIA");
        EXPECT_EQ(a.mensagens.contains(aviso), c.avisa) << a.mensagens.join(u'\n').toStdString();
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        a.mensagens.removeAll(aviso); // leaving the plate box for the save warns again
        EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Placa FROM Veiculo ORDER BY Codigo_v")),
                  (QStringList{QStringLiteral("001|ABC1D23"), QStringLiteral("007|ABC1D23")}));
        core::gDirAplicacao = dirAplicacao;
    }
}

struct ExemploDoAno {
    const char* exercicio; // the unit's working year
    const char* envio;     // the refusal of a month of sending
    const char* data;      // the refusal of an impossible date
};

// The examples the messages give of a month or a date are of the unit's working year (a 2031 unit is
// never shown 2025 as the way to type); a unit without one is shown the form alone.
TEST_F(Cadastros, ExemplosDasMensagensNoAnoDeTrabalho) {
    const ExemploDoAno casos[] = {
        {"2031", "Envio inválido! Digite o mês (01 a 12) e o ano, como 012031.",
         "Data do Seguro: 31/02/2031 não é uma data válida! Digite o dia, o mês e o ano, como 15/08/2031."},
        {"", "Envio inválido! Digite o mês (01 a 12) e o ano, como mmaaaa.",
         "Data do Seguro: 31/02/2031 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
    };
    for (const ExemploDoAno& c : casos) {
        SCOPED_TRACE(c.exercicio);
        AmbienteJanelas a;
        a.Executa(QStringLiteral("UPDATE Usuario SET Exercicio = '%1'").arg(QString::fromLatin1(c.exercicio)));
        core::gTbUsuario->MoveFirst();
        shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Inclui"));
        RegistraCodigosDoVeiculo(a);
        PreencheVeiculo(*janela);
        DigitaCampo(*janela, 36, QStringLiteral("132031"), false);
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(0), QString::fromUtf8(c.envio));
        DigitaCampo(*janela, 36, QStringLiteral("012031"), false);
        DigitaCampo(*janela, 11, QStringLiteral("31022031"));
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        ASSERT_FALSE(a.mensagens.isEmpty());
        EXPECT_EQ(a.mensagens.last(), QString::fromUtf8(c.data));
        EXPECT_TRUE(Veiculos(a).isEmpty());
        a.Menu(QStringLiteral("Menu_Cancela"));
    }
}

// The month of sending is typed MMYYYY: a month outside 01 to 12 is refused with its message and the
// focus on the box; "999999" (a vehicle never sent) is taken.
TEST_F(Cadastros, VeiculoEnvioSoComMesValido) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    RegistraCodigosDoVeiculo(a);
    PreencheVeiculo(*janela);
    for (const char* envio : {"132024", "002024", "992024"}) {
        SCOPED_TRACE(envio);
        DigitaCampo(*janela, 36, QString::fromUtf8(envio), false);
        a.mensagens.clear();
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(0), shell::MensagemEnvioInvalido());
        EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(36));
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    }
    EXPECT_TRUE(Veiculos(a).isEmpty());
    DigitaCampo(*janela, 36, QStringLiteral("999999"), false);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Envio FROM Veiculo")), QStringList{QStringLiteral("999999")});
}

// The link type sets the asset number and the two buttons; the contract rows are written under the
// vehicle; a vehicle that postings name is not deleted.
TEST_F(Cadastros, VeiculoVinculoContratosEExclusao) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Tipo_vinculo) "
                             "VALUES ('001', 'CARRO', 'AAA1111', 'C-Cedido por terceiros')"));
    auto* janela = dynamic_cast<registries::frmFrm00307*>(a.Abre(QStringLiteral("frmFrm00307")));
    ASSERT_NE(janela, nullptr);
    EXPECT_FALSE(janela->Botao(0)->isEnabled());
    EXPECT_TRUE(janela->Botao(1)->isEnabled());
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    EscolheItem(*janela, 18, QStringLiteral("L-Locado"));
    EXPECT_TRUE(janela->Botao(0)->isEnabled());
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    EXPECT_FALSE(janela->txtCp(19)->isEnabled());
    EscolheItem(*janela, 18, QStringLiteral("P- Próprio"));
    EXPECT_FALSE(janela->Botao(0)->isEnabled());
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    EXPECT_TRUE(janela->txtCp(19)->isEnabled());
    a.Menu(QStringLiteral("Menu_Cancela"));

    // The contract rows: only a registered contract, with the edit lock open.
    a.Executa(QStringLiteral("INSERT INTO Contrato (Numero_contrato) VALUES ('CT-01/2025')"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 0, QStringLiteral("ct-01/2025"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v & '|' & Numero_contrato FROM Veiculo_contrato")),
              QStringList{QStringLiteral("001|CT-01/2025")});

    a.Executa(QStringLiteral("INSERT INTO Abastecimento ([Numero abastece], Veiculo) VALUES ('000001', '001')"));
    janela->txtCp(1)->setFocus();
    QApplication::processEvents();
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(a.erros.size(), 1u);
    EXPECT_EQ(a.erros, std::vector<int>{0}); // the refusal, shown by the error box
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_v FROM Veiculo")), QStringList{QStringLiteral("001")});
    a.Executa(QStringLiteral("DELETE FROM Abastecimento"));
    a.erros.clear();
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_TRUE(a.erros.empty()) << a.erros.front();
    EXPECT_TRUE(a.Consulta(QStringLiteral("SELECT Codigo_v FROM Veiculo")).isEmpty());
}

// --- Drivers and suppliers: every rule of the window in turn, then the save ----------------------

struct CasoJanela {
    const char* classe;
    std::vector<Preenchimento> bons;
    std::vector<RegraJanela> regras;
    const char* gravado; // SQL of the saved row as one text
    const char* esperado;
    std::vector<const char*> cadastros = {}; // the records the code boxes name
};

const CasoJanela kJanelas[] = {
    {"frmFrm00308",
     {{16, "988887777"}, {1, "joao da silva"}, {5, "15031980"}, {7, "52998224725"}, {8, "12345"}, {9, "d"},
      {10, "998877"}, {11, "01012000"}, {12, "01012030"}, {13, "01012027"}, {17, "EFETIVO", true}},
     {{{1, ""}, "Nome não pode ser vazio!"},
      {{16, ""}, "Celular não pode ser vazio!"},
      {{5, ""}, "Data de Nascimento não pode ser vazia!"},
      {{5, "31022000"}, "Data de Nascimento: 31/02/2000 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
      {{7, ""}, "Cpf não pode ser vazio!"},
      {{7, "52998224724"}, "Cpf inválido!"},
      {{8, ""}, "Nº Habilitação não pode ser vazio!"},
      {{9, ""}, "Categoria não pode ser vazia!"},
      {{10, ""}, "Registro Habilitação não pode ser vazio!"},
      {{11, ""}, "Data Habilitação não pode ser vazia!"},
      {{12, ""}, "Data Validade não pode ser vazia!"},
      {{13, ""}, "Exa. Saúde Válido até não pode ser vazio!"}},
     "SELECT Codigo_m & '|' & Nome & '|' & Cpf & '|' & Format(Dt_nasci, 'yyyy-mm-dd') & '|' & Moto_tipo FROM Motorista",
     "0001|JOAO DA SILVA|529.982.247-25|1980-03-15|EFETIVO"},
    {"frmFrm00381",
     {{1, "auto pecas sobral"}, {2, "pecas"}, {5, "62010000"}, {9, "11222333000181"}},
     {{{1, ""}, "Nome/Razão Social não pode ser vazio!"},
      {{2, ""}, "Atividade não pode ser vazia!"},
      {{9, ""}, "Cnpj não pode ser vazio!"},
      {{9, "11222333000180"}, "Cnpj inválido!"}},
     "SELECT Codigo & '|' & Nome & '|' & Cnpj & '|' & Cep FROM Fornecedor",
     "00001|AUTO PECAS SOBRAL|11.222.333/0001-81|62010-000"},
    {"frmFrm00443",
     {{0, "52998224725"}, {1, "loc-1"}, {2, "01012025"}, {3, "1"}, {4, "2-CPF", true}, {5, "52998224725"},
      {6, "11222333000180"}, {7, "locadora x"}, {8, "1-QUILOMETRO", true}, {9, "1500,00"}, {10, "1-SIM", true},
      {11, "0-NÃO", true}, {12, "1-SIM", true}, {13, "012025"}},
     {{{0, "11111111112"}, "CPF do Gestor Responsável inválido!"},
      {{1, ""}, "Número do Contrato não pode ser vazio!"},
      {{2, ""}, "Data do Contrato não pode ser vazia!"},
      {{3, ""}, "Veículo não pode ser vazio!"},
      {{4, "", true}, "Física/Jurídica não pode ser vazia!"},
      {{5, "52998224724"}, "Cpf inválido!"},
      {{9, "0"}, "Valor Mensal inválido!"},
      {{12, "", true}, "Locação com Combustivel não pode ser vazia!"}},
     "SELECT Numero_contrato & '|' & Codigo_v & '|' & Tipo_doc & '|' & Doc1 & '|' & Valor_mensal FROM Veiculo_locado",
     "LOC-1|001|2-CPF|529.982.247-25|1500",
     {"INSERT INTO Veiculo (Codigo_v, Descricao_v) VALUES ('001', 'ONIBUS')"}},
    {"frmFrm00444",
     {{0, "termo 7"}, {1, "01012025"}, {2, "1"}, {3, "43"}, {4, "01012025"}, {5, "31122025"}, {7, "ana"},
      {10, "1-CNPJ", true}, {11, "52998224724"}, {12, "11222333000181"}, {13, "municipio y"}, {9, "012025"}},
     {{{0, ""}, "Número do Termo de Cessão não pode ser vazio!"},
      {{5, "31022025"}, "Data Terimino: 31/02/2025 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
      {{6, "11111111112"}, "CPF do Responsável inválido!"},
      {{12, "11222333000180"}, "CNPJ inválido!"},
      {{9, ""}, "Mês de Envio ao TCE não pode ser vazio!"}},
     "SELECT Termo_cessao & '|' & Codigo_v & '|' & Municipio_cedente & '|' & Doc2 FROM Veiculo_cedido",
     "TERMO 7|001|043|11.222.333/0001-81",
     {"INSERT INTO Veiculo (Codigo_v, Descricao_v) VALUES ('001', 'ONIBUS')"}},
};

class RegrasDaJanela : public ::testing::TestWithParam<CasoJanela> {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

TEST_P(RegrasDaJanela, RecusaCadaRegraEGrava) {
    const CasoJanela& c = GetParam();
    AmbienteJanelas a;
    for (const char* sql : c.cadastros) a.Executa(QString::fromUtf8(sql));
    shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    for (const Preenchimento& p : c.bons) Preenche(*janela, p);
    ConfereRegras(a, *janela, c.regras);
    EXPECT_TRUE(a.Consulta(QString::fromUtf8(c.gravado)).isEmpty());
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(a.Consulta(QString::fromUtf8(c.gravado)), QStringList{QString::fromUtf8(c.esperado)});
}

INSTANTIATE_TEST_SUITE_P(Cadastros, RegrasDaJanela, ::testing::ValuesIn(kJanelas),
                         [](const auto& caso) { return std::string(caso.param.classe); });

// A driver that a trip names, or a supplier that a service names, is not deleted.
TEST_F(Cadastros, ExclusaoRecusadaEnquantoLancamentosUsam) {
    struct Caso {
        const char* classe;
        const char* registro;
        const char* lancamento;
        const char* restante;
    };
    const Caso casos[] = {
        {"frmFrm00308", "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'ANA')",
         "INSERT INTO Viagem ([Numero saida], Motorista) VALUES ('1', '0001')", "SELECT Nome FROM Motorista"},
        {"frmFrm00381", "INSERT INTO Fornecedor (Codigo, Nome) VALUES ('00001', 'ANA')",
         "INSERT INTO Servicos ([Numero servico], Codigo) VALUES ('1', '00001')", "SELECT Nome FROM Fornecedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        AmbienteJanelas a;
        a.Executa(QString::fromUtf8(c.registro));
        a.Executa(QString::fromUtf8(c.lancamento));
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Exclui"));
        EXPECT_EQ(a.erros, std::vector<int>{0});
        EXPECT_EQ(a.Consulta(QString::fromUtf8(c.restante)), QStringList{QStringLiteral("ANA")});
    }
}

// The persons responsible for fuelling and for services: one row each; an empty CPF passes, a
// wrong one does not; the name is required.
TEST_F(Cadastros, ResponsaveisDeLinhaUnica) {
    struct Caso {
        const char* classe;
        const char* tabela;
    };
    for (const Caso& c : {Caso{"frmFrm00445", "Responsavel_abastece"},
                          Caso{"frmFrm00446", "Responsavel_servico"}}) {
        SCOPED_TRACE(c.classe);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->dbgBrowse(), nullptr);
        QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
        DigitaCampo(*janela, 0, QStringLiteral("11111111112"));
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(0), QStringLiteral("CPF inválido!")); // the box's label, not its column
        DigitaCampo(*janela, 0, QString());
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(a.mensagens.value(1), QStringLiteral("Nome não pode ser vazio!"));
        DigitaCampo(*janela, 0, QStringLiteral("52998224725"));
        DigitaCampo(*janela, 1, QStringLiteral("maria souza"));
        a.Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
        EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cpf & '|' & Nome FROM %1").arg(QString::fromUtf8(c.tabela))),
                  QStringList{QStringLiteral("529.982.247-25|MARIA SOUZA")});
    }
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Pictures of the registry windows in form and grid view, for a look at their layout (run with
// ZOV_CAPTURAS naming a folder).
TEST_F(Cadastros, DISABLED_Capturas) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    ASSERT_FALSE(pasta.isEmpty());
    AmbienteJanelas a;
    for (const char* sql :
         {"INSERT INTO Veiculo (Codigo_v, Descricao_v, Proprietario, Placa, Marca, Tipo_vinculo, Odometro, Cadastro) "
          "VALUES ('001', 'AMBULANCIA UTI', 'PREFEITURA', 'HXK4B21', 'FIAT', 'P- Próprio', 15234, #02/01/2025#)",
          "INSERT INTO Veiculo_contrato VALUES ('001', 'CT-01/2025')",
          "INSERT INTO Motorista (Codigo_m, Nome, Cpf, Celular, Moto_tipo) VALUES ('0001', 'JOAO DA SILVA', "
          "'529.982.247-25', '98888-7777', 'EFETIVO')",
          "INSERT INTO Fornecedor (Codigo, Nome, Atividade, Cnpj) VALUES ('00001', 'AUTO PECAS', 'PECAS', "
          "'11.222.333/0001-81')",
          "INSERT INTO Escala (Numero_escala, Codigo_v, Qtd_motorista) VALUES ('12', '001', 2)",
          "INSERT INTO Escala_item VALUES ('12', '001', '0001', 1, #03/01/2025#, #07:00:00#, #19:00:00#)",
          "INSERT INTO Escala_item VALUES ('12', '001', '0002', 2, #03/01/2025#, #19:00:00#, #07:00:00#)"}) {
        a.Executa(QString::fromUtf8(sql));
    }
    for (const char* classe : {"frmFrm00443", "frmFrm00444", "frmFrm00305", "frmFrm00379", "frmFrm00307", "frmFrm00308", "frmFrm00381", "frmFrm00445", "frmFrm00446", "frmFrm00427"}) {
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        a.principal->resize(1280, 800);
        QApplication::processEvents();
        a.principal->grab().save(QStringLiteral("%1/%2-form.png").arg(pasta, QString::fromUtf8(classe)));
        if (janela->dbgBrowse()) {
            a.Menu(QStringLiteral("Menu_Browse"));
            QApplication::processEvents();
            a.principal->grab().save(QStringLiteral("%1/%2-grade.png").arg(pasta, QString::fromUtf8(classe)));
            a.Menu(QStringLiteral("Menu_Browse"));
        }
        AmbienteJanelas::Fecha(janela);
    }
    // A look-up list dropped under the vehicle's fuel box.
    a.Executa(QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) "
                             "VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM')"));
    shell::TelaEntrada* veiculos = a.Abre(QStringLiteral("frmFrm00307"));
    a.Menu(QStringLiteral("Menu_Inclui"));
    veiculos->txtCp(6)->setFocus();
    QTest::keyClick(veiculos->txtCp(6), Qt::Key_F4);
    QApplication::processEvents();
    QPixmap tela = a.principal->grab();
    {
        QPainter pintor(&tela);
        shell::ListaConsulta* lista = veiculos->Consulta(6);
        pintor.drawPixmap(a.principal->mapFromGlobal(lista->pos()), lista->grab());
    }
    tela.save(QStringLiteral("%1/frmFrm00307-lista.png").arg(pasta));
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// The entity's data, every box valid, municipality 043 last.
const Preenchimento kEntidadeValida[] = {
    {0, "prefeitura de sobral"}, {1, "rua a"}, {2, "centro"}, {3, "sobral"}, {4, "CE", true},
    {5, "62010000"}, {6, "08836111234"}, {7, "08836111235"}, {8, "11222333000181"}, {9, "gestor"},
    {10, "responsavel"}, {11, "lei 1/2020"}, {12, "2025"}, {13, "MANUAL", true}, {14, "escritorio"},
    {15, "logo"}, {16, "1 - PREFEITURA", true}, {18, "PMS"}, {17, "43"},
};

// The entity's window opened with F2 and every box typed valid (municipality 043 registered);
// nullptr when it did not open.
registries::frmFrm00305* EntidadeDigitada(AmbienteJanelas& a) {
    a.Executa(QStringLiteral("INSERT INTO Municipio (Codigo_municipio, Descricao) VALUES ('043', 'SOBRAL')"));
    auto* janela = dynamic_cast<registries::frmFrm00305*>(a.Abre(QStringLiteral("frmFrm00305")));
    if (!janela) return nullptr;
    QTest::keyClick(janela->txtCp(0), Qt::Key_F2);
    for (const Preenchimento& p : kEntidadeValida) Preenche(*janela, p);
    return janela;
}

// The entity's record: its rules in order, the option groups written as numbers, and a stored CNPJ
// changed only when the user confirms.
TEST_F(Cadastros, DadosDaEntidade) {
    AmbienteJanelas a;
    auto* janela = EntidadeDigitada(a);
    ASSERT_NE(janela, nullptr);
    const RegraJanela regras[] = {
        {{0, ""}, "Nome não pode ser vazio!"},       {{4, "XX", true}, "Uf inválida!"},
        {{8, "11222333000180"}, "CNPJ inválido!"},   {{18, ""}, "Sigla não pode ser vazia!"},
        {{1, ""}, "Endereço não pode ser vazio!"}, {{16, "", true}, "Órgão Municipal não pode ser vazio!"},
        {{15, ""}, "Logomarca não pode ser vazia! Digite no campo Logomarca o texto que identifica a prefeitura nos "
                   "relatórios (o nome ou o lema da gestão)."}, {{17, ""}, "Código Município inválido! Cadastre o município em Informações > Município e escolha aqui o seu código (F4 abre a lista)."},
    };
    ConfereRegras(a, *janela, regras);
    janela->findChild<QRadioButton*>(QStringLiteral("Opcao19_1"))->click();
    janela->findChild<QRadioButton*>(QStringLiteral("Opcao20_2"))->click();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    const QString sql = QStringLiteral("SELECT Nome & '|' & Cgc & '|' & Codigo_municipio & '|' & Trel & '|' & Pesquisa "
                                       "& '|' & Imp_data FROM Usuario");
    EXPECT_EQ(a.Consulta(sql), QStringList{QStringLiteral("PREFEITURA DE SOBRAL|11.222.333/0001-81|043|1|2|0")});

    // A stored CNPJ: refused without the confirmation, changed with it.
    QTest::keyClick(janela->txtCp(0), Qt::Key_F2);
    DigitaCampo(*janela, 8, QStringLiteral("11444777000161"));
    a.confirma = false;
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens.value(0), QStringLiteral("Alteração do CNPJ não confirmada."));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cgc FROM Usuario")), QStringList{QStringLiteral("11.222.333/0001-81")});
    a.confirma = true;
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Cgc FROM Usuario")), QStringList{QStringLiteral("11.444.777/0001-61")});
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// A saved contract item whose litres come back from the file as a floating value: changing only its
// fuel is saved, the litres read as their decimal value.
TEST_F(Cadastros, ItemDeContratoGuardadoMudaSoOCombustivel) {
    AmbienteJanelas a;
    for (const char* sql : {"INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA')",
                            "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('002', '1 - COMBUSTÍVEL', 'ETANOL')",
                            "INSERT INTO Contrato (Numero_contrato, Data_inicio, Data_final) VALUES ('CT1', '2025-01-01', '2025-12-31')",
                            "INSERT INTO [Item contrato] (Numero_contrato, Codigo_c, Litros) VALUES ('CT1', '001', 1000.5)"})
        a.Executa(QString::fromUtf8(sql));
    auto* janela = dynamic_cast<registries::frmFrm00379*>(a.Abre(QStringLiteral("frmFrm00379")));
    ASSERT_NE(janela, nullptr);
    if (!shell::gAlteracaoLiberada) QTest::keyClick(janela, Qt::Key_F2);
    a.mensagens.clear();
    DigitaNaCelula(*janela->Detalhe()->Grid(), 0, 0, QStringLiteral("002"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a.mensagens.isEmpty()) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Codigo_c & '|' & CStr(Litros) FROM [Item contrato]")),
              QStringList{QStringLiteral("002|1000,5")});
}

// A contract: its rules, its fuel items, and the link button over the vehicles of its secretariat,
// all of them only after the question, none without the right; pressed twice, it adds nothing.
TEST_F(Cadastros, ContratoItensEVinculos) {
    AmbienteJanelas a;
    for (const char* sql : {"INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria]) VALUES ('001', 'A', '01')",
                            "INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria]) VALUES ('002', 'B', '02')",
                            "INSERT INTO Veiculo (Codigo_v, Descricao_v, [Codigo secretaria]) VALUES ('003', 'C', '01')",
                            "INSERT INTO Veiculo_contrato VALUES ('003', 'CT''1')",
                            "INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('001', 'GASOLINA')",
                            "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'EDUCACAO')"})
        a.Executa(QString::fromUtf8(sql));
    auto* janela = dynamic_cast<registries::frmFrm00379*>(a.Abre(QStringLiteral("frmFrm00379")));
    ASSERT_NE(janela, nullptr);
    a.Menu(QStringLiteral("Menu_Inclui"));
    // The secretariat first: a Tab out of the last box moves into the item grid, which saves the header.
    const Preenchimento bons[] = {{12, "1"},   {0, "ct'1"},           {1, "01012025"}, {2, "31122025"},
                                  {3, "posto central"}, {4, "jose"}, {9, "11222333000181"}, {11, "02012025"}};
    for (const Preenchimento& p : bons) Preenche(*janela, p);
    const RegraJanela regras[] = {
        {{0, ""}, "Nº Contrato não pode ser vazio!"},  {{2, "31022025"}, "Data Termino: 31/02/2025 não é uma data válida! Digite o dia, o mês e o ano, como dd/mm/aaaa."},
        {{4, ""}, "Contato não pode ser vazio!"},         {{9, "11222333000180"}, "CNPJ inválido!"},
        {{11, ""}, "Data Cadastro não pode ser vazia!"},
    };
    ConfereRegras(a, *janela, regras);
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Numero_contrato & '|' & Contratado FROM Contrato")),
              QStringList{QStringLiteral("CT'1|POSTO CENTRAL")});

    // Items: a fuel and litres above zero.
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    DigitaNaCelula(grade, 0, 1, QStringLiteral("100"));
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens.value(0), QStringLiteral("Descrição não pode ser vazia!"));
    DigitaNaCelula(grade, 0, 0, QStringLiteral("1"));
    DigitaNaCelula(grade, 0, 1, QStringLiteral("0"));
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens.value(0), QStringLiteral("Litros/Unidade inválido!"));
    DigitaNaCelula(grade, 0, 1, QStringLiteral("1500,5"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Numero_contrato & '|' & Codigo_c & '|' & Litros FROM [Item contrato]")),
              QStringList{QStringLiteral("CT'1|001|1500,5")});

    auto vinculos = [&] {
        return a.Consulta(QStringLiteral("SELECT Codigo_v FROM Veiculo_contrato WHERE Numero_contrato = 'CT''1' "
                                         "ORDER BY Codigo_v"));
    };
    // Without the insert right on the links nothing is written.
    auto permissao = shell::Ambiente().permissao;
    shell::Ambiente().permissao = [](int, const QString& tabela, int item) {
        return tabela == QStringLiteral("Veiculo_contrato") && item == 2 ? 0 : 30;
    };
    EXPECT_EQ(janela->VinculaVeiculos(), -1);
    shell::Ambiente().permissao = permissao;
    EXPECT_EQ(vinculos(), QStringList{QStringLiteral("003")});

    // The button says what it does, and its answer what it did: a second press that finds every
    // vehicle linked is told apart from one that linked some.
    EXPECT_EQ(janela->Botao()->text(), QStringLiteral("Vincular Veículos"));
    a.mensagens.clear();
    janela->Botao()->click();
    EXPECT_EQ(vinculos(), (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
    // Told in an information box, never with a warning's icon.
    EXPECT_EQ(a.informacoes, QStringList{QStringLiteral("Operação executada com sucesso! 1 veículo(s) vinculado(s) ao "
                                                        "contrato CT'1; os contratos de cada veículo aparecem na janela "
                                                        "Veículos.")});
    EXPECT_EQ(a.mensagens, a.informacoes);
    a.informacoes.clear();
    EXPECT_EQ(janela->VinculaVeiculos(), 0);
    // Nothing linked is no success: the answer says why.
    EXPECT_EQ(a.informacoes, QStringList{QStringLiteral("Nenhum veículo vinculado: os 2 veículos da secretaria 01 já "
                                                        "estão vinculados ao contrato CT'1.")});

    // No secretariat: every vehicle, only when the user says so.
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 12, QString(), false);
    a.Menu(QStringLiteral("Menu_Salva"));
    a.confirma = false;
    EXPECT_EQ(janela->VinculaVeiculos(), -1);
    a.confirma = true;
    EXPECT_EQ(janela->VinculaVeiculos(), 1);
    EXPECT_EQ(vinculos(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    a.informacoes.clear();
    EXPECT_EQ(janela->VinculaVeiculos(), 0);
    EXPECT_EQ(a.informacoes,
              QStringList{QStringLiteral("Nenhum veículo vinculado: todos os 3 veículos já estão vinculados ao contrato CT'1.")});
    // A secretariat without vehicles.
    a.Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('05', 'CULTURA')"));
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    DigitaCampo(*janela, 12, QStringLiteral("05"), false);
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando) << a.mensagens.join(u'|').toStdString();
    a.informacoes.clear();
    EXPECT_EQ(janela->VinculaVeiculos(), 0);
    EXPECT_EQ(a.informacoes, QStringList{QStringLiteral("Nenhum veículo vinculado ao contrato CT'1: a secretaria 05 não "
                                                        "tem veículos cadastrados.")});
    EXPECT_EQ(vinculos(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));

    // A contract that vehicles are linked to is not deleted.
    a.erros.clear();
    janela->txtCp(3)->setFocus();
    a.Menu(QStringLiteral("Menu_Exclui"));
    EXPECT_EQ(a.erros, std::vector<int>{0});
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Two stations edit the same vehicle: F2 is refused while the other holds it; afterwards F2 shows
// the vehicle as the other saved it, and the edit made on it keeps the other's change.
TEST_F(Cadastros, VeiculoEmDuasEstacoes) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral(
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Proprietario, Placa, Chassi, Cidade_emplacamento, Codigo_c, "
        "Anofab, Anomodelo, Cor, Dtseguro, Odometro, [Codigo secretaria], Cadastro, Marca, Uf_emplacamento, "
        "Tipo_veiculo, Tipo_vinculo, Tombo, Tipo_carro, Virou, Conservacao, Tanque, Renavam, Ativo, "
        "Situacao_veiculo, Finalidade, Envio) VALUES ('001', 'AMBULANCIA', 'PREFEITURA', 'ABC1D23', 'CH1', "
        "'SOBRAL', '001', '2019', '2020', 'BRANCA', #05/10/2025#, 1000, '01', #01/02/2025#, 'FIAT', 'CE', "
        "'A-Automóvel', 'P- Próprio', '7', '1-OFICIAL', 'NAO', 'BOM', 50, '12345678901', 'SIM', '1-Em uso', "
        "'2-Transporte de Pacientes', '012025')"));
    SegundaEstacao b;
    ASSERT_TRUE(b.Inicia(a.unidade.pasta(), QStringLiteral("frmFrm00307")));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(janela, nullptr);
    QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 0"));
    DigitaCampo(*janela, 10, QStringLiteral("vermelha"));
    a.Menu(QStringLiteral("Menu_Salva"));
    auto gravado = [&] { return a.Consulta(QStringLiteral("SELECT Cor & '|' & Marca FROM Veiculo")); };
    EXPECT_EQ(gravado(), QStringList{QStringLiteral("VERMELHA|FIAT")});

    EXPECT_EQ(b.Pede(QStringLiteral("f2")), QStringLiteral("trava 1"));
    EXPECT_EQ(b.Pede(QStringLiteral("texto 10")), QStringLiteral("VERMELHA"));
    EXPECT_EQ(b.Pede(QStringLiteral("digita 15 volks")), QStringLiteral("VOLKS"));
    EXPECT_EQ(b.Pede(QStringLiteral("salva")), QStringLiteral("erros"));
    EXPECT_EQ(gravado(), QStringList{QStringLiteral("VERMELHA|VOLKS")});
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// F12 in the secretariat of a new vehicle, and in the secretariat of a new contract, opens the
// secretariats inserting; the secretariat saved there comes back into the field.
TEST_F(Cadastros, SecretariaIncluidaComF12) {
    for (const char* classe : {"frmFrm00307", "frmFrm00379"}) {
        SCOPED_TRACE(classe);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        const int campo = QString::fromUtf8(classe) == QStringLiteral("frmFrm00307") ? 13 : 12;
        a.Menu(QStringLiteral("Menu_Inclui"));
        janela->txtCp(campo)->setFocus();
        QTest::keyClick(janela->txtCp(campo), Qt::Key_F12);
        auto* secretarias = dynamic_cast<shell::TelaEntrada*>(a.principal->TelaAtiva());
        ASSERT_NE(secretarias, nullptr);
        ASSERT_NE(secretarias, janela);
        EXPECT_EQ(secretarias->vgSituacao, shell::SituacaoTela::Incluindo);
        DigitaCampo(*secretarias, 1, QStringLiteral("saude"));
        DigitaCampo(*secretarias, 2, QStringLiteral("maria"), false);
        a.Menu(QStringLiteral("Menu_Salva"));
        QPointer<QWidget> fechada = secretarias;
        secretarias->close();
        QTRY_VERIFY_WITH_TIMEOUT(fechada.isNull(), zov::teste::kGuardaMs);
        QTRY_COMPARE_WITH_TIMEOUT(janela->txtCp(campo)->text(), QStringLiteral("01"), zov::teste::kGuardaMs);
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Incluindo);
    }
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Enter in the remarks box of the vehicle and the driver windows turns its text to upper case and
// moves on, as Tab would; the text is not broken into lines.
TEST_F(Cadastros, EnterNaObservacaoMaiusculasESegue) {
    const struct {
        const char* classe;
        int campo;
    } casos[] = {{"frmFrm00307", 32}, {"frmFrm00308", 14}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        AmbienteJanelas a;
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(c.classe));
        ASSERT_NE(janela, nullptr);
        a.Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, c.campo, QStringLiteral("revisao em marco"), false);
        QTest::keyClick(janela->txtCp(c.campo), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(janela->txtCp(c.campo)->text(), QStringLiteral("REVISAO EM MARCO"));
        EXPECT_NE(QApplication::focusWidget(), janela->txtCp(c.campo));
    }
}

} // namespace
} // namespace zov::teste

#include "platform/ui/TarvoBotao.h"

namespace zov::teste {
namespace {

// A new office sets its entity's data the first time it opens the window: the tool bar offers
// Alterar on the one record, F2 pressed wherever the focus stands on opening opens it as Alterar
// does, and what is typed is stored. Saved before any municipality exists, the refusal says where
// to register one.
TEST_F(Cadastros, EntidadeNovaDigitadaNaPrimeiraAbertura) {
    AmbienteJanelas a;
    auto* janela = dynamic_cast<registries::frmFrm00305*>(a.Abre(QStringLiteral("frmFrm00305")));
    ASSERT_NE(janela, nullptr);
    QApplication::processEvents();
    platform::TarvoBotao* alterar = a.principal->Botao(QStringLiteral("Botao(4)"));
    ASSERT_NE(alterar, nullptr);
    EXPECT_TRUE(alterar->isEnabled());
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_F2);
    const Preenchimento dados[] = {
        {0, "prefeitura nova"}, {1, "rua b"}, {2, "centro"}, {3, "nova"}, {4, "CE", true}, {5, "62010000"},
        {6, "08836111234"}, {7, "08836111235"}, {9, "gestor"}, {10, "responsavel"}, {11, "lei 2/2026"}, {12, "2026"},
        {13, "AUTOMÁTICA", true}, {14, "escritorio"}, {15, "logo"}, {16, "1 - PREFEITURA", true}, {18, "PN"},
    };
    for (const Preenchimento& p : dados) Preenche(*janela, p);
    EXPECT_EQ(janela->txtCp(12)->text(), QStringLiteral("2026"));
    a.mensagens.clear();
    a.Menu(QStringLiteral("Menu_Salva"));
    ASSERT_FALSE(a.mensagens.isEmpty());
    EXPECT_TRUE(a.mensagens[0].contains(QStringLiteral("Informações > Município"))) << a.mensagens[0].toStdString();
    EXPECT_EQ(QApplication::focusWidget(), janela->txtCp(17));
    // The municipality registered meanwhile, its code typed: saved.
    a.Executa(QStringLiteral("INSERT INTO Municipio (Codigo_municipio, Descricao) VALUES ('043', 'SOBRAL')"));
    DigitaCampo(*janela, 17, QStringLiteral("43"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Exercicio & '|' & Codigo_municipio & '|' & Nome FROM Usuario")),
              QStringList{QStringLiteral("2026|043|PREFEITURA NOVA")});
    // The lock closed after the save; Alterar opens it again.
    alterar->click();
    QApplication::processEvents();
    DigitaCampo(*janela, 12, QStringLiteral("2027"));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Exercicio FROM Usuario")), QStringList{QStringLiteral("2027")});
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// The menu's key typed while the box's look-up list is open.
void TeclaNaListaAberta(shell::TelaEntrada& janela, int campo, QKeyCombination tecla) {
    QWidget* caixa = janela.txtCp(campo);
    caixa->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(caixa, Qt::Key_F4);
    QWidget* lista = QApplication::activePopupWidget();
    ASSERT_NE(lista, nullptr) << "F4 opens the list";
    QWidget* foco = lista->focusWidget() ? lista->focusWidget() : lista;
    QTest::keyClick(foco, tecla.key(), tecla.keyboardModifiers());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closes";
}

// The list of a code box is a window of its own: Ctrl+S and Ctrl+A typed in it close it and act as
// the menu does, the save storing what the window shows and the cancel throwing away what was typed.
TEST_F(Cadastros, TeclasDoMenuComAListaDoCodigoAberta) {
    AmbienteJanelas a;
    auto* janela = EntidadeDigitada(a);
    ASSERT_NE(janela, nullptr);
    TeclaNaListaAberta(*janela, 17, Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando) << a.mensagens.join(u'|').toStdString();
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome & '|' & Codigo_municipio FROM Usuario")),
              QStringList{QStringLiteral("PREFEITURA DE SOBRAL|043")});

    // Empty code: the list's Ctrl+S gives the save's refusal, as the tool bar does.
    QTest::keyClick(janela->txtCp(0), Qt::Key_F2);
    DigitaCampo(*janela, 17, QString());
    a.mensagens.clear();
    TeclaNaListaAberta(*janela, 17, Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(a.mensagens.value(0).startsWith(QStringLiteral("Código Município inválido!")))
        << a.mensagens.join(u'|').toStdString();

    // Ctrl+A: the name typed is thrown away, the stored one shown again.
    DigitaCampo(*janela, 0, QStringLiteral("outro nome"));
    a.confirma = true;
    TeclaNaListaAberta(*janela, 17, Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(janela->txtCp(0)->text(), QStringLiteral("PREFEITURA DE SOBRAL"));
    EXPECT_EQ(a.Consulta(QStringLiteral("SELECT Nome & '|' & Codigo_municipio FROM Usuario")),
              QStringList{QStringLiteral("PREFEITURA DE SOBRAL|043")});
}

} // namespace
} // namespace zov::teste
