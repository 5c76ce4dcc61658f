#include "reports/lists/frmRel00329.h"

#include "core/dialogos/Twips.h"
#include "reports/comum/KitCriterios.h"
#include "reports/lists/CorpoVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

frmRel00329::frmRel00329(QWidget* parent)
    : TelaRelatorioBase(329, 15750, QStringLiteral("Relação de Veículos"), std::make_unique<CorpoVeiculos>(), parent) {
    DefineListas();
    // The three lists follow the filter's hidden box, in the order of their rows.
    QWidget::setTabOrder(txtCriterio, Cbo);
    QWidget::setTabOrder(Cbo, WTIPO);
    QWidget::setTabOrder(WTIPO, XATIVO);
    QWidget::setTabOrder(XATIVO, Check1);
    // The list is chosen by the three criteria alone: no filter to offer.
    SemFiltro();
    Cbo->installEventFilter(this);
    WTIPO->installEventFilter(this);
    Carrega();
    // The window keeps its own height, whatever the saved settings gave it.
    resize(width(), std::max(core::TwipsParaPixelsY(6135, *this), minimumSizeHint().height()));
}

CorpoVeiculos& frmRel00329::Veiculos() {
    return static_cast<CorpoVeiculos&>(Corpo());
}

// The secretariat over the whole row, the kind and the active flag below it side by side, each
// caption above its list, the notes' box beside them; in a plain box, with no frame.
void frmRel00329::DefineListas() {
    CorpoVeiculos& c = Veiculos();
    output::DefinicaoCriterios criterios{.moldura = false};
    const auto escolha = [&](const char* nome, Rotulo rotulo, CriterioEscolha::Def def) {
        def.nome = QString::fromLatin1(nome);
        def.rotulo = std::move(rotulo);
        def.digitavel = true;
        return Acrescenta<CriterioEscolha>(criterios, std::move(def));
    };
    auto* secretaria =
        escolha("Cbo", {QStringLiteral("Label1"), 0, "Selecione a secretaria ou deixe em branco para todas"},
                {.sqlItens = QStringLiteral("SELECT [Codigo secretaria] & ' - ' & Descricao FROM Secretaria "
                                            "ORDER BY Descricao"),
                 .rotuloAcima = true,
                 .colunas = 3,
                 .escolhaEm = &c.secretaria,
                 .erro = [this](const QString& falha) { mensagem(true, falha); }});
    auto* tipo = escolha(
        "WTIPO", {QStringLiteral("Label2"), 0, "Tipo de Carro"},
        {.itens = {QStringLiteral("1-OFICIAL"), QStringLiteral("2-CONTRATADO"), QStringLiteral("3-CEDIDO"),
                   QStringLiteral("4-SUBSTITUIDO"), QStringLiteral("5-SUBSTITUTO")},
         .juntoAoSeguinte = true,
         .escolhaEm = &c.tipoCarro});
    auto* ativo = escolha("XATIVO", {QStringLiteral("Label3"), 0, "Ativo"},
                          {.itens = {QStringLiteral("SIM"), QStringLiteral("NAO")},
                           .exigido = QStringLiteral("Favor informar ATIVO = SIM ou NÃO"),
                           .coluna = 1,
                           .juntoAoSeguinte = true,
                           .escolhaEm = &c.ativo});
    auto* observacao = Acrescenta<CriterioLivre>(
        criterios, std::nullopt,
        [](QWidget* quadro) {
            auto* marca = new QCheckBox(QStringLiteral("Imprimir Observação"), quadro);
            marca->setObjectName(QStringLiteral("Check1"));
            return marca;
        },
        2, 1, true);
    DefineCriterios(std::move(criterios));
    Cbo = secretaria->lista;
    WTIPO = tipo->lista;
    XATIVO = ativo->lista;
    Check1 = static_cast<QCheckBox*>(observacao->campo);
}

void frmRel00329::CopiaCriterios() {
    Veiculos().imprimeObservacao = Check1->isChecked();
}

bool frmRel00329::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == Cbo) {
                WTIPO->setFocus();
                return true;
            }
            if (objeto == WTIPO) {
                botOk->setFocus();
                return true;
            }
        }
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

} // namespace zov::reports
