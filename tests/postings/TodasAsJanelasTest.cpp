// Every data window of the descriptor lists, on a small generated municipality: each editable box
// and item-grid column is typed by keys (the widest value its mask takes, a value that does not fit,
// a text with an apostrophe and accents) and saved with the box or the cell's editor still open, by
// each way of saving in turn. What the screen shows must be what the file holds (read with a query
// of its own), or the save refused with a message naming the field; a value that does not fit must
// be refused with a word on the status line; and a window's own sums must still add up.
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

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
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/Navegacao.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QTest>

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

enum class Gravacao { CtrlS, BarraDeFerramentas, Menu, Fechamento };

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

std::optional<Decimal> Numero(QString texto) {
    texto = texto.trimmed();
    texto.remove(core::gSepMilhar);
    return Decimal::parse(texto, core::gSepDecimal.at(0));
}

// Whether a message names the field of a box or a column: its caption or its field name.
bool NomeiaOCampo(const QString& mensagem, const QString& legenda, const QString& campo) {
    auto simples = [](QString t) { return t.replace(u'_', u' ').remove(u':').trimmed().toUpper(); };
    const QString m = simples(mensagem);
    return (!legenda.trimmed().isEmpty() && m.contains(simples(legenda))) || m.contains(simples(campo));
}

class TodasAsJanelas : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(JanelasDeLancamento(), AmbienteJanelas::LigaServicos{},
                                              [](core::teste::UnidadeDeTeste& u) { u.usaMunicipio(0.01, 1, 2026); });
        // The fill-ups' totals exactly the sums of their items, so that a total rewritten rounded shows.
        a->Executa(QStringLiteral("UPDATE Abastecimento SET [Total abastece] = (SELECT Sum(i.Total) FROM [Item abastece] i "
                                  "WHERE i.[Data abastece] = Abastecimento.[Data abastece] AND i.[Numero abastece] = "
                                  "Abastecimento.[Numero abastece] AND i.Veiculo = Abastecimento.Veiculo)"));
        classe = QString::fromStdString(GetParam());
        Abre();
    }
    void TearDown() override { a.reset(); }

    void Abre() {
        janela = a->Abre(classe);
        ASSERT_NE(janela, nullptr);
        QApplication::processEvents();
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
    QString Guardado(const QString& tabela, const QString& campo, const QStringList& chave,
                     const engine::Parametros& valores) const {
        QStringList condicoes;
        for (const QString& c : chave) condicoes << QStringLiteral("[%1] = ?").arg(c);
        return a->unidade
            .consulta(0, QStringLiteral("SELECT [%1] FROM [%2] WHERE %3").arg(campo, tabela, condicoes.join(QStringLiteral(" AND "))),
                      valores)
            .value(0);
    }
    void Grava(Gravacao g, QWidget* foco) {
        switch (g) {
        case Gravacao::CtrlS: QTest::keyClick(foco, Qt::Key_S, Qt::ControlModifier); break;
        case Gravacao::BarraDeFerramentas: a->principal->Botao(QStringLiteral("botSalva"))->click(); break;
        case Gravacao::Menu: a->Menu(QStringLiteral("Menu_Salva")); break;
        case Gravacao::Fechamento: {
            a->respostaSaida = shell::RespostaSaida::Sim;
            janela->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !janela || !janela->isVisible(); }, 5000)) << "the window stayed open";
            break;
        }
        }
        QApplication::processEvents();
    }
    // A refused save is given up, so the next field starts from the record as stored.
    void Desiste() {
        if (janela && janela->vgSituacao != Sit::Navegando) a->Menu(QStringLiteral("Menu_Cancela"));
        a->mensagens.clear();
        a->erros.clear();
    }
    void ConfereSomas(const char* onde) {
        if (!Somas().contains(classe)) return;
        EXPECT_EQ(a->Consulta(Somas()[classe]), QStringList{QStringLiteral("0")}) << onde << ": header and items disagree";
    }

    std::unique_ptr<AmbienteJanelas> a;
    QString classe;
    QPointer<shell::TelaEntrada> janela;
};

// The boxes of the record shown, each typed and saved with the focus still in it.
TEST_P(TodasAsJanelas, CaixaGravadaComoMostrada) {
    if (!TemRegistro() || !janela->vgTemInclusao) GTEST_SKIP() << "no record to alter";
    const QStringList chave = CamposChave();
    const QString tabela = janela->vgIdentTab;
    int gravacoes = 0;
    for (int i = 0; i < janela->Campos(); ++i) {
        const shell::CampoEntrada& d = janela->Definicao(i);
        QLineEdit* caixa = janela->txtCp(i);
        if (d.campo.isEmpty() || !caixa || !caixa->isVisibleTo(janela) || !d.lista.isEmpty() || d.consulta.Existe() ||
            chave.contains(d.campo, Qt::CaseInsensitive))
            continue;
        const bool numero = shell::EhNumerico(d.tipo);
        if (!numero && !(d.tipo == shell::kTexto && (d.mascara.isEmpty() || d.mascara.startsWith(u'@') || SoDigitos(d.mascara))))
            continue;
        if (!shell::gAlteracaoLiberada) AbreTrava();
        if (!caixa->isEnabled() || janela->Campo(i).Locked()) continue;
        SCOPED_TRACE(QStringLiteral("%1 box %2 (%3)").arg(classe).arg(i).arg(d.campo).toStdString());
        engine::Parametros valores;
        for (const QString& c : chave) valores.append(janela->vgTb->Fields(c).Value());

        const int tamanho = caixa->maxLength() > 0 && caixa->maxLength() < 200 ? caixa->maxLength() : 60;
        const QString largo = numero ? NumeroLargo(d.mascara) : SoDigitos(d.mascara) ? QString(tamanho, u'7') : TextoLargo(tamanho);
        const QString demais = largo + (numero || SoDigitos(d.mascara) ? QStringLiteral("7") : QStringLiteral("Z"));
        DigitaCampo(*janela, i, QString(), false);
        platform::LinhaEstado::Informa(QString());
        QTest::keyClicks(caixa, demais);
        const QString mostrado = caixa->text();
        if (numero) {
            EXPECT_EQ(Numero(mostrado), Numero(largo)) << "a number past the mask was taken";
        } else {
            EXPECT_EQ(mostrado, d.mascara.startsWith(QStringLiteral("@!")) ? largo.toUpper() : largo)
                << "a text past the box was taken";
        }
        EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a key refused without a word";

        const Gravacao modo = static_cast<Gravacao>(gravacoes++ % 4);
        const QString legenda = janela->Campo(i).Caption();
        Grava(modo, caixa);
        if (!a->mensagens.isEmpty() || !a->erros.empty()) {
            EXPECT_TRUE(a->erros.empty()) << "error " << a->erros.front();
            EXPECT_TRUE(NomeiaOCampo(a->mensagens.value(0), legenda, d.campo))
                << a->mensagens.value(0).toStdString();
            Desiste();
            if (modo == Gravacao::Fechamento) return; // the window stayed open with its changes dropped
            continue;
        }
        const QString guardado = Guardado(tabela, d.campo, chave, valores);
        if (numero)
            EXPECT_EQ(Numero(mostrado), Numero(guardado)) << mostrado.toStdString() << " shown, " << guardado.toStdString() << " stored";
        else
            EXPECT_EQ(mostrado.trimmed(), guardado) << "shown and stored differ";
        ConfereSomas("box");
        if (modo == Gravacao::Fechamento) {
            Abre();
            if (!TemRegistro()) return;
        }
    }
}

// The item-grid columns of the record shown, each typed into its first stored row and saved with
// the cell's editor still open.
TEST_P(TodasAsJanelas, CelulaGravadaComoDigitada) {
    if (!TemRegistro() || !janela->Detalhe() || janela->Detalhe()->Linhas() < 2) GTEST_SKIP() << "no stored item row";
    const QList<platform::ColunaGrade> colunas = janela->Detalhe()->Grid()->Colunas();
    int gravacoes = 0;
    for (int c = 0; c < colunas.size(); ++c) {
        shell::GradeDetalhe& detalhe = *janela->Detalhe();
        const shell::ColunaDetalhe& coluna = detalhe.Coluna(c);
        if (coluna.somenteLeitura || !coluna.lista.isEmpty() || coluna.consulta.Existe() || coluna.tipo != 1 ||
            coluna.mascara.isEmpty())
            continue;
        SCOPED_TRACE(QStringLiteral("%1 column %2 (%3)").arg(classe).arg(c).arg(coluna.campo).toStdString());
        if (!shell::gAlteracaoLiberada) AbreTrava();
        platform::TarvoGrid& grade = *detalhe.Grid();
        const QString largo = NumeroLargo(coluna.mascara);
        grade.setFocus();
        grade.setCurrentIndex(grade.model()->index(0, c));
        platform::LinhaEstado::Informa(QString());
        QTest::keyClick(&grade, largo.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, largo.mid(1) + QStringLiteral("9"));
        EXPECT_EQ(Numero(editor->text()), Numero(largo)) << "a digit past the mask was taken";
        EXPECT_FALSE(platform::LinhaEstado::Ultimo().isEmpty()) << "a digit refused without a word";

        const Gravacao modo = static_cast<Gravacao>(gravacoes++ % 4);
        const QString tabela = detalhe.Tabela();
        Grava(modo, editor);
        if (!a->mensagens.isEmpty() || !a->erros.empty()) {
            EXPECT_TRUE(a->erros.empty()) << "error " << a->erros.front();
            EXPECT_TRUE(NomeiaOCampo(a->mensagens.value(0), coluna.legenda, coluna.campo)) << a->mensagens.value(0).toStdString();
            Desiste();
        } else {
            const QStringList achados = a->unidade.consulta(
                0, QStringLiteral("SELECT Count(*) FROM [%1] WHERE Abs([%2] - ?) < 0.0000001").arg(tabela, coluna.campo),
                {QVariant(Numero(largo)->toDouble())});
            EXPECT_EQ(achados, QStringList{QStringLiteral("1")}) << "the value typed is not stored";
            ConfereSomas("cell");
        }
        if (modo == Gravacao::Fechamento || !janela) {
            Abre();
            if (!TemRegistro() || !janela->Detalhe() || janela->Detalhe()->Linhas() < 2) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, TodasAsJanelas, ::testing::ValuesIn(JanelasDeDados()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
} // namespace zov::teste
