#include "reports/trips/TelaVeiculoNoPeriodo.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/FimDoMes.h"
#include "reports/trips/CriterioVeiculoNoPeriodo.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/ListaConsulta.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

namespace {

engine::Database* BancoVeiculo() {
    return core::gBD[0].get();
}

} // namespace

TelaVeiculoNoPeriodo::TelaVeiculoNoPeriodo(long numero, int textoBase, const QString& titulo,
                                           std::unique_ptr<output::CorpoConsulta> corpo, QWidget* parent)
    : TelaRelatorioBase(numero, textoBase, titulo, std::move(corpo), parent) {
    QGroupBox* quadro = QuadroCriterios(this);
    txtInicial = NovoCampo(quadro, 0, QStringLiteral("txtCp(5)"), QStringLiteral("Período Inicial"), shell::kData,
                           QStringLiteral("99/99/9999"), true);
    txtFinal = NovoCampo(quadro, 1, QStringLiteral("txtCp(6)"), QStringLiteral("Período Final"), shell::kData,
                         QStringLiteral("99/99/9999"), true);
    txtVeiculo = NovoCampo(quadro, 2, QStringLiteral("txtCp(7)"), QStringLiteral("Selecione um veículo"),
                           shell::kTexto, QString());
    txtVeiculo.caixa->setMaxLength(3);
    txtVeiculo.caixa->setToolTip(QStringLiteral("Código do veículo; F4 ou o botão abre a lista"));
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtVeiculo.botao = new QToolButton(quadro);
    txtVeiculo.botao->setObjectName(QStringLiteral("bottxtCampo7"));
    txtVeiculo.botao->setArrowType(Qt::DownArrow);
    txtVeiculo.botao->setFocusPolicy(Qt::NoFocus);
    labVeiculo = new QLabel(quadro);
    labVeiculo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens its column
    labVeiculo->setObjectName(QStringLiteral("labFdo7"));
    grade->addWidget(txtVeiculo.botao, 2, 2);
    grade->addWidget(labVeiculo, 3, 1, 1, 2);
    m_lista = new shell::ListaConsulta(
        {QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
         QStringLiteral("Codigo_v"), -1, QStringLiteral("veículo")},
        this);
    m_lista->escolhe = [this](const QString& codigo) {
        txtVeiculo.caixa->setText(codigo);
        txtVeiculo.caixa->setFocus();
    };
    connect(txtVeiculo.botao, &QToolButton::clicked, this, [this] { AbreListaVeiculos(); });
    connect(txtVeiculo.caixa, &QLineEdit::textChanged, this, [this] { MostraVeiculo(); });
    // The final date follows the initial date's month whenever its box is entered.
    OfereceFimDoMes(
        txtFinal.caixa, [this] { return txtInicial.controle->Value().toDate(); },
        [this](const QDate& d) { txtFinal.controle->Value(d); });
    txtVeiculo.caixa->installEventFilter(this);
    AcrescentaCriterios(quadro);
    Carrega();
}

void TelaVeiculoNoPeriodo::AbreListaVeiculos() {
    engine::Database* banco = BancoVeiculo();
    if (!banco)
        return;
    try {
        if (!m_lista->Carregada())
            m_lista->Carrega(*banco);
        m_lista->Abre(txtVeiculo.caixa, txtVeiculo.caixa->text().trimmed());
    } catch (const engine::DbError& e) {
        mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
    }
}

void TelaVeiculoNoPeriodo::MostraVeiculo() {
    const QString codigo = txtVeiculo.caixa->text().trimmed();
    engine::Database* banco = BancoVeiculo();
    if (codigo.isEmpty() || !banco) {
        labVeiculo->clear();
        return;
    }
    try {
        labVeiculo->setText(m_lista->DescricaoNoBanco(*banco, codigo));
    } catch (const engine::DbError& e) {
        labVeiculo->setText(QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
    }
}

bool TelaVeiculoNoPeriodo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtVeiculo.caixa && evento->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
        AbreListaVeiculos();
        return true;
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

QString TelaVeiculoNoPeriodo::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    DataInicial = txtInicial.controle->Value().toDate();
    DataFinal = txtFinal.controle->Value().toDate();
    VeiculoEscolhido = txtVeiculo.caixa->text().trimmed();
    if (const FalhaPeriodo falha = ChecaPeriodo(DataInicial, txtInicial.caixa, DataFinal, txtFinal.caixa,
                                                {QStringLiteral("É necessário informar o Período Inicial!"),
                                                 QStringLiteral("É necessário informar o Período Final correto!")}))
        return falha.Recusa();
    if (VeiculoEscolhido.isEmpty()) {
        txtVeiculo.caixa->setFocus();
        return QStringLiteral("É necessário informar um veículo!");
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void TelaVeiculoNoPeriodo::CopiaCriterios() {
    auto& criterio = dynamic_cast<CriterioVeiculoNoPeriodo&>(Corpo());
    criterio.DataInicial = DataInicial;
    criterio.DataFinal = DataFinal;
    criterio.VeiculoEscolhido = VeiculoEscolhido;
}

} // namespace zov::reports
