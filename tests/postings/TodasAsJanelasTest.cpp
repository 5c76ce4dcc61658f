// Every data window of the descriptor lists, on a small generated municipality: each editable box
// and item-grid column is typed by keys (the widest value its mask takes, a value that does not fit,
// a text with an apostrophe and accents) and saved with the box or the cell's editor still open, by
// each way of saving in turn. What the screen shows must be what the file holds (read with a query
// of its own), or the save refused with a message naming the field; a value that does not fit must
// be refused with a word on the status line; and a window's own sums must still add up.
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "postings/Gravacao.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "registries/Catalogos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/Navegacao.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QRegularExpression>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

shell::ListaJanelas JanelasDeLancamento() {
    return lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao() + lancamentos::JanelasViagens();
}

// The data windows: every entry window of the lists (registries and postings) that has a factory.
std::vector<std::string> JanelasDeDados() {
    std::vector<std::string> classes;
    for (const shell::DescritorJanela& d : registries::JanelasCadastros() + JanelasDeLancamento())
        if (d.tipo == shell::TipoJanela::Entrada && d.fabrica) classes.push_back(d.classe.toStdString());
    return classes;
}

// The data windows with an item grid: each of them shows a stored item row in the fixture.
const std::vector<std::string>& JanelasComItens() {
    static const std::vector<std::string> classes = {"frmFrm00307", "frmFrm00311", "frmFrm00379", "frmFrm00427",
                                                     "frmFrm00322", "frmFrm00406", "frmFrm00411", "frmFrm00324",
                                                     "frmFrm00326", "frmFrm00417"};
    return classes;
}

bool TemItens(const QString& classe) {
    return std::ranges::find(JanelasComItens(), classe.toStdString()) != JanelasComItens().end();
}


// Sums a window keeps in its header, which every save must leave adding up (none: empty).
const QHash<QString, QString>& Somas() {
    static const QHash<QString, QString> somas = {
        {QStringLiteral("frmFrm00322"),
         QStringLiteral("SELECT Count(*) FROM Abastecimento a WHERE Abs(a.[Total abastece] - (SELECT Sum(i.Total) FROM "
                        "[Item abastece] i WHERE i.[Data abastece] = a.[Data abastece] AND i.[Numero abastece] = "
                        "a.[Numero abastece] AND i.Veiculo = a.Veiculo)) > 0.0000001")},
    };
    return somas;
}

// A text with an apostrophe and accents, as long as the box takes.
QString TextoLargo(int tamanho) {
    const QString base = QStringLiteral("D'ÁVILA JOÃO ÇÉU ");
    QString t;
    while (t.size() < tamanho) t += base;
    t = t.left(tamanho);
    if (t.endsWith(u' ')) t[t.size() - 1] = u'X'; // a box keeps no trailing blank
    return t;
}

// The digits of a number mask at their widest ("99.999,999" gives 99999,999) and one digit more.
QString NumeroLargo(const QString& mascara) {
    const qsizetype virgula = mascara.indexOf(u',');
    const QString inteira = virgula < 0 ? mascara : mascara.left(virgula);
    QString t(inteira.count(u'9') + inteira.count(u'#'), u'9');
    if (t.isEmpty()) t = QStringLiteral("9");
    if (virgula >= 0) t += u',' + QString(mascara.size() - virgula - 1, u'9');
    return t;
}

// A text mask of digits only (a code "999", "99999999"): the digits it takes.
bool SoDigitos(const QString& mascara) {
    if (mascara.isEmpty()) return false;
    for (QChar c : mascara)
        if (c != u'9' && c != u'#') return false;
    return true;
}

// A number as the screen shows it ("99.999,99").
double Numero(QString texto) {
    texto = texto.trimmed();
    texto.remove(core::gSepMilhar);
    texto.replace(core::gSepDecimal, QStringLiteral("."));
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    return ok ? valor : std::nan("");
}

// A number as a query gives it ("99999.99", "1E+15").
double NumeroGuardado(const QString& texto) {
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    return ok ? valor : std::nan("");
}

// Fields a window writes itself at the save, whatever was typed: the plate of the limits is
// always the vehicle's own.
bool Derivado(const QString& classe, const QString& campo) {
    return classe == QLatin1String("frmFrm00406") && campo == QLatin1String("Placa");
}

// Whether a message names the field of a box or a column: its caption or its field name.
bool NomeiaOCampo(const QString& mensagem, const QString& legenda, const QString& campo) {
    auto simples = [](QString t) {
        return t.replace(u'_', u' ').remove(u':').trimmed().toUpper().replace(QStringLiteral("QTD"), QStringLiteral("QUANTIDADE"));
    };
    const QString m = simples(mensagem);
    if ((!legenda.trimmed().isEmpty() && m.contains(simples(legenda))) || m.contains(simples(campo))) return true;
    // A word of the caption or the field's name ("Qtd. Posta": "Quantidade no Contrato ...").
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    for (const QString& palavra : simples(legenda + u' ' + campo).split(separador, Qt::SkipEmptyParts))
        if (palavra.size() >= 4 && m.contains(palavra)) return true;
    return false;
}

class TodasAsJanelas : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(JanelasDeLancamento(), AmbienteJanelas::LigaServicos{},
                                              [](core::teste::UnidadeDeTeste& u) { u.usaMunicipio(0.01, 1, 2026); });
        // The fill-ups' totals exactly the sums of their items, which hold tenths of a cent, so that a
        // total rewritten rounded shows.
        a->Executa(QStringLiteral("UPDATE [Item abastece] SET Total = Total + 0.007"));
        a->Executa(QStringLiteral("UPDATE Abastecimento SET [Total abastece] = (SELECT Sum(i.Total) FROM [Item abastece] i "
                                  "WHERE i.[Data abastece] = Abastecimento.[Data abastece] AND i.[Numero abastece] = "
                                  "Abastecimento.[Numero abastece] AND i.Veiculo = Abastecimento.Veiculo)"));
        CompletaRegistros();
        classe = QString::fromStdString(GetParam());
        Abre();
    }
    void TearDown() override { a.reset(); }

    // Rows the generated municipality has none of, so that every window shows a record and every item
    // grid a stored row: an ambulance roster with one shift, and a car in each distribution's plan.
    void CompletaRegistros() {
        a->Executa(QStringLiteral("INSERT INTO Escala (Numero_escala, Codigo_v, Qtd_motorista) SELECT '06', Min(Codigo_v), 1 "
                                  "FROM Veiculo WHERE NOT EXISTS (SELECT 1 FROM Escala)"));
        a->Executa(QStringLiteral("INSERT INTO Escala_item (Numero_escala, Codigo_v, Codigo_m, Escala_ordem, Data_inicio, "
                                  "Hora, Hora1) SELECT e.Numero_escala, e.Codigo_v, (SELECT Min(Codigo_m) FROM Motorista), "
                                  "1, #03/02/2026#, #07:00:00#, #19:00:00# FROM Escala e WHERE NOT EXISTS (SELECT 1 FROM "
                                  "Escala_item i WHERE i.Numero_escala = e.Numero_escala AND i.Codigo_v = e.Codigo_v)"));
        // The plan's car is one of the distribution's secretariat with its fuel, as the plan's list offers.
        a->Executa(QStringLiteral("INSERT INTO Distribui_carros (Mes, [Codigo secretaria], Codigo_c, Codigo_v, Tanque, "
                                  "Dias, Data, Qtd_posta, Valor) SELECT d.Mes, d.[Codigo secretaria], d.Codigo_c, (SELECT "
                                  "Min(v.Codigo_v) FROM Veiculo v WHERE v.[Codigo secretaria] = d.[Codigo secretaria] AND "
                                  "v.Codigo_c = d.Codigo_c), 50, 1, #03/02/2026#, 45.5, 273 FROM Distribui d WHERE EXISTS "
                                  "(SELECT 1 FROM Veiculo v WHERE v.[Codigo secretaria] = d.[Codigo secretaria] AND "
                                  "v.Codigo_c = d.Codigo_c) AND NOT EXISTS (SELECT 1 FROM Distribui_carros c WHERE c.Mes = "
                                  "d.Mes AND c.[Codigo secretaria] = d.[Codigo secretaria] AND c.Codigo_c = d.Codigo_c)"));
        for (const char* tabela : {"Escala", "Escala_item", "Distribui_carros"})
            ASSERT_NE(a->Consulta(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(tabela))),
                      QStringList{QStringLiteral("0")})
                << tabela << " left empty";
    }

    void Abre() {
        janela = a->Abre(classe);
        ASSERT_NE(janela, nullptr);
        QApplication::processEvents();
    }
    // The caption of box i as the window shows it.
    QString Legenda(int i) const {
        auto* rotulo = janela->findChild<QLabel*>(QStringLiteral("Label(%1)").arg(i));
        return rotulo ? rotulo->text() : janela->Definicao(i).legendaPadrao;
    }
    bool TemRegistro() const { return janela->vgTb && !janela->vgTb->Eof() && !janela->vgTb->Bof(); }
    void AbreTrava() {
        janela->setFocus();
        QTest::keyClick(janela, Qt::Key_F2);
        QApplication::processEvents();
    }
    // The key of the record shown, by the window's own index.
    QStringList CamposChave() const {
        QStringList campos;
        for (QString c : shell::CamposDoIndice(*core::gBD[janela->vgDbAtual], janela->vgIdentTab, janela->vgIndDefault)
                             .split(u';', Qt::SkipEmptyParts))
            campos << c.remove(u'+').remove(u'-');
        return campos;
    }
    // The field as the file holds it, for the record of that key (a query of its own).
    QString Guardado(const QString& tabela, const QString& campo, bool numero, const QStringList& chave,
                     const engine::Parametros& valores) const {
        QStringList condicoes;
        for (const QString& c : chave) condicoes << QStringLiteral("[%1] = ?").arg(c);
        // A table of one record (the entity, the coordinator) is read whole.
        const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
        // A money field is read as a number of its own (the query gives no text for that type).
        return a->unidade.consulta(0, QStringLiteral("SELECT %1 FROM [%2]%3").arg(numero ? QStringLiteral("[%1] * 1").arg(campo) : QStringLiteral("[%1]").arg(campo), tabela, onde), valores).value(0);
    }
    // A refused save keeps the window open in its edit (its message is checked by the caller); a save
    // that went through closes the window, also when it told a warning on the way.
    void Grava(Gravacao g, QWidget* foco) {
        if (zov::teste::Grava(*a, janela, g, foco, AoFechar::OuRecusa)) janela = nullptr;
    }
    // A refused save is given up, so the next field starts from the record as stored.
    void Desiste() {
        if (janela && janela->vgSituacao != Sit::Navegando) a->Menu(QStringLiteral("Menu_Cancela"));
        a->mensagens.clear();
        a->erros.clear();
    }
    void ConfereSomas(const char* onde) {
        if (!Somas().contains(classe)) return;
        const QStringList desacordos = a->Consulta(Somas()[classe]);
        EXPECT_EQ(desacordos, QStringList{QStringLiteral("0")}) << onde << ": header and items disagree";
    }

    std::unique_ptr<AmbienteJanelas> a;
    QString classe;
    QPointer<shell::TelaEntrada> janela;
};

// The boxes of the record shown, each typed and saved with the focus still in it.
TEST_P(TodasAsJanelas, CaixaGravadaComoMostrada) {
    ASSERT_TRUE(TemRegistro()) << "no record to alter";
    EXPECT_EQ(janela->Detalhe() != nullptr, TemItens(classe)) << "the list of windows with an item grid is out of date";
    if (!janela->vgTemInclusao && !janela->vgTemAlteracao) {
        // A consult, by its own word: no box takes a key, nor a cell of the grid it shows.
        int tentadas = 0;
        for (int i = 0; i < janela->Campos(); ++i) {
            QLineEdit* caixa = janela->txtCp(i);
            if (!caixa || janela->Definicao(i).campo.isEmpty()) continue;
            ++tentadas;
            if (!caixa->isVisibleTo(janela) || !caixa->isEnabled()) {
                EXPECT_TRUE(janela->Campo(i).Locked()) << classe.toStdString() << " box " << i << ": a consult's box is open";
                continue;
            }
            const QString antes = caixa->text();
            caixa->setFocus();
            QTest::keyClicks(caixa, QStringLiteral("7Z"));
            EXPECT_EQ(caixa->text(), antes) << classe.toStdString() << " box " << i << ": a consult took a key";
        }
        if (platform::TarvoGrid* grade = janela->dbgBrowse(); grade && grade->isVisibleTo(janela) && grade->model()->rowCount() > 0) {
            ++tentadas;
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(0, 0));
            QTest::keyClick(grade, Qt::Key_7);
            EXPECT_FALSE(grade->EmEdicao()) << "a consult's grid took a key";
        }
        EXPECT_GT(tentadas, 0) << "a consult with nothing to type into";
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando) << "a consult went into an edit";
        return;
    }
    const QStringList chave = CamposChave();
    const QString tabela = janela->vgIdentTab;
    int gravacoes = 0;
    for (int i = 0; i < janela->Campos(); ++i) {
        // Copies: a save by closing deletes the window, and with it the definitions it holds.
        const shell::CampoEntrada d = janela->Definicao(i);
        QLineEdit* caixa = janela->txtCp(i);
        if (d.campo.isEmpty() || !caixa || !caixa->isVisibleTo(janela) || !d.lista.isEmpty() || d.consulta.Existe() ||
            chave.contains(d.campo, Qt::CaseInsensitive))
            continue;
        const bool numero = shell::EhNumerico(d.tipo);
        if (!numero && !(d.tipo == shell::kTexto && (d.mascara.isEmpty() || d.mascara.startsWith(u'@') || SoDigitos(d.mascara))))
            continue;
        SCOPED_TRACE(QStringLiteral("%1 box %2 (%3)").arg(classe).arg(i).arg(d.campo).toStdString());
        QString travada; // what a key into the locked record left, and what it told
        if (!shell::gAlteracaoLiberada && janela->UsaTravaF2()) {
            const QString antes = caixa->text();
            caixa->setFocus();
            QApplication::processEvents();
            platform::LinhaEstado::Informa(QString());
            QTest::keyClicks(caixa, QStringLiteral("7"));
            travada = caixa->text() == antes ? platform::LinhaEstado::Ultimo() : QStringLiteral("typed into a locked record");
        }
        if (!shell::gAlteracaoLiberada) AbreTrava();
        if (!caixa->isEnabled() || janela->Campo(i).Locked()) continue;
        // A key into the locked record keeps nothing and is answered.
        if (!travada.isNull()) { EXPECT_EQ(travada, shell::TextoRegistroTravado()); }
        engine::Parametros valores;
        for (const QString& c : chave) valores.append(janela->vgTb->Fields(c).Value());

        // A box of a memo field holds any length: its widest is no test of a limit.
        const bool limitada = caixa->maxLength() > 0 && caixa->maxLength() < 1000;
        const int tamanho = limitada ? caixa->maxLength() : 60;
        const QString largo = numero ? NumeroLargo(d.mascara) : SoDigitos(d.mascara) ? QString(tamanho, u'7') : TextoLargo(tamanho);
        const QString demais = largo + (numero || SoDigitos(d.mascara) ? QStringLiteral("7") : QStringLiteral("Z"));
        DigitaCampo(*janela, i, QString(), false);
        platform::LinhaEstado::Informa(QString());
        QTest::keyClicks(caixa, demais);
        const QString mostrado = caixa->text();
        if (numero) {
            EXPECT_EQ(Numero(mostrado), Numero(largo)) << "a number past the mask was taken: " << mostrado.toStdString();
            EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a key refused without a word";
        } else if (limitada) {
            EXPECT_EQ(mostrado, d.mascara.startsWith(QStringLiteral("@!")) ? largo.toUpper() : largo)
                << "a text past the box was taken";
            EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a key refused without a word";
        }

        const Gravacao modo = static_cast<Gravacao>(gravacoes++ % 4);
        Grava(modo, caixa);
        EXPECT_TRUE(a->erros.empty()) << "error " << a->erros.front();
        const bool recusada = janela && janela->vgSituacao != Sit::Navegando;
        if (recusada) {
            // The save's message, the last one (leaving the box before may have warned), names the
            // box the focus was put in (the typed one, or another the record lacks).
            QWidget* foco = janela->focusWidget();
            int k = 0;
            while (k < janela->Campos() && janela->Caixa(k) != foco) ++k;
            const QString recusa = a->mensagens.isEmpty() ? QString() : a->mensagens.last();
            const bool nomeia = k < janela->Campos() && NomeiaOCampo(recusa, Legenda(k), janela->Definicao(k).campo);
            EXPECT_TRUE(nomeia) << a->mensagens.join(u'|').toStdString() << " (focus on box " << k << ")";
            Desiste();
            if (!janela) Abre();
            continue;
        }
        const QString guardado = Guardado(tabela, d.campo, numero, chave, valores);
        // What was typed is what is stored, and what the window shows after the save too.
        for (const QString& tela : {Derivado(classe, d.campo) ? QString() : mostrado, janela ? caixa->text() : QString()}) {
            if (tela.isEmpty()) continue;
            if (numero)
                EXPECT_DOUBLE_EQ(Numero(tela), NumeroGuardado(guardado)) << tela.toStdString() << " shown, " << guardado.toStdString() << " stored";
            else
                EXPECT_EQ(tela.trimmed(), guardado) << "shown and stored differ";
        }
        ConfereSomas("box");
        a->mensagens.clear(); // warnings that stopped no save
        if (modo == Gravacao::Fechamento) {
            Abre();
            ASSERT_TRUE(TemRegistro()) << "the record is gone after a save";
        }
    }
}

// The item-grid columns of the record shown, each typed into its first stored row and saved with
// the cell's editor still open.
class ItensDasJanelas : public TodasAsJanelas {};

TEST_P(ItensDasJanelas, CelulaGravadaComoDigitada) {
    ASSERT_TRUE(TemRegistro()) << "no record to alter";
    ASSERT_NE(janela->Detalhe(), nullptr) << "no item grid";
    ASSERT_GE(janela->Detalhe()->Linhas(), 2) << "no stored item row";
    const QList<platform::ColunaGrade> colunas = janela->Detalhe()->Grid()->Colunas();
    int gravacoes = 0;
    for (int c = 0; c < colunas.size(); ++c) {
        shell::GradeDetalhe& detalhe = *janela->Detalhe();
        const shell::ColunaDetalhe coluna = detalhe.Coluna(c); // outlives a window closed by the save
        if (coluna.somenteLeitura || !coluna.lista.isEmpty() || coluna.consulta.Existe() || coluna.tipo != 1 ||
            coluna.mascara.isEmpty())
            continue;
        SCOPED_TRACE(QStringLiteral("%1 column %2 (%3)").arg(classe).arg(c).arg(coluna.campo).toStdString());
        platform::TarvoGrid& grade = *detalhe.Grid();
        if (!shell::gAlteracaoLiberada && janela->UsaTravaF2() && detalhe.exigeTrava) {
            // A key into a cell of the locked record opens no editor and is answered.
            grade.setFocus();
            grade.setCurrentIndex(grade.model()->index(0, c));
            platform::LinhaEstado::Informa(QString());
            QTest::keyClick(&grade, Qt::Key_7);
            EXPECT_FALSE(grade.EmEdicao()) << "a locked cell took a key";
            EXPECT_EQ(platform::LinhaEstado::Ultimo(), shell::TextoRegistroTravado());
            if (grade.EmEdicao()) grade.ConfirmaEdicao();
        }
        if (!shell::gAlteracaoLiberada) AbreTrava();
        const QString largo = NumeroLargo(coluna.mascara);
        grade.setFocus();
        grade.setCurrentIndex(grade.model()->index(0, c));
        platform::LinhaEstado::Informa(QString());
        QTest::keyClick(&grade, largo.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, largo.mid(1) + QStringLiteral("9"));
        EXPECT_EQ(Numero(editor->text()), Numero(largo)) << "a digit past the mask was taken: " << editor->text().toStdString();
        EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a digit refused without a word";

        const Gravacao modo = static_cast<Gravacao>(gravacoes++ % 4);
        const QString tabela = detalhe.Tabela();
        Grava(modo, editor);
        EXPECT_TRUE(a->erros.empty()) << "error " << a->erros.front();
        if ((janela && janela->vgSituacao != Sit::Navegando) || !a->erros.empty()) {
            EXPECT_TRUE(a->erros.empty()) << "error " << a->erros.front();
            EXPECT_TRUE(NomeiaOCampo(a->mensagens.value(0), coluna.legenda, coluna.campo))
                << "state " << (janela ? janela->vgSituacao : 0) << ": " << a->mensagens.join(u'|').toStdString();
            Desiste();
        } else {
            const QStringList achados = a->unidade.consulta(
                0, QStringLiteral("SELECT Count(*) FROM [%1] WHERE Abs([%2] - ?) < 0.0000001").arg(tabela, coluna.campo),
                {QVariant(Numero(largo))});
            EXPECT_EQ(achados, QStringList{QStringLiteral("1")}) << "the value typed is not stored";
            ConfereSomas("cell");
            a->mensagens.clear();
        }
        if (modo == Gravacao::Fechamento || !janela) {
            Abre();
            ASSERT_TRUE(TemRegistro()) << "the record is gone after a save";
            ASSERT_GE(janela->Detalhe()->Linhas(), 2) << "the item row is gone after a save";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, TodasAsJanelas, ::testing::ValuesIn(JanelasDeDados()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
INSTANTIATE_TEST_SUITE_P(Janelas, ItensDasJanelas, ::testing::ValuesIn(JanelasComItens()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
} // namespace zov::teste
