#include "reports/trips/TelasViagens.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/trips/ListaVeiculos.h"

#include "engine/Database.h"
#include "registries/Consultas.h"
#include "reports/comum/FimDoMes.h"
#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CorpoViagens.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

namespace {

QLineEdit* Caixa(QWidget* pai, int indice) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(indice));
    caixa->setProperty("Index", indice);
    return caixa;
}

QLabel* Rotulo(QWidget* pai, int indice, const QString& texto) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QStringLiteral("Label(%1)").arg(indice));
    return rotulo;
}

shell::FormataCampos* CampoData(QObject* dono, QLineEdit* caixa, QAbstractButton* botao) {
    auto* campo = new shell::FormataCampos(dono);
    campo->CtPri(caixa);
    campo->DataType(shell::kData);
    campo->Mask(QStringLiteral("99/99/9999"));
    campo->CtBot(botao);
    return campo;
}

} // namespace

// ---- Protocols: the posting number -------------------------------------------------------------

TelaNumeroViagem::TelaNumeroViagem(const ModeloTelaViagem& modelo, std::unique_ptr<output::CorpoConsulta> corpo,
                                   std::function<void(const QString&)> copia, QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent), m_modelo(modelo),
      m_copia(std::move(copia)) {
    QGroupBox* quadro = QuadroCriterios(Painel, QStringLiteral("Critério do relatório"));
    AcrescentaCriterios(quadro);
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    txtNumero = Caixa(Painel, 5);
    grade->addWidget(Rotulo(Painel, 5, modelo.rotulo5), 0, 0);
    grade->addWidget(txtNumero, 0, 1);
    m_campo = new shell::FormataCampos(this);
    m_campo->CtPri(txtNumero);
    m_campo->DataType(shell::kTexto);
    m_campo->Mask(QStringLiteral("99.99.999"));
    txtNumero->setToolTip(QStringLiteral("O mês (99), o mês e o dia (99.99) ou o número do movimento (99.99.999)"));
    Carrega();
}

QString TelaNumeroViagem::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    vgNumero = NumeroDoCriterio(txtNumero->text());
    if (vgNumero.isEmpty()) {
        txtNumero->setFocus();
        return m_modelo.faltaCriterio;
    }
    // A number cut short is refused: it would select nothing sound, and no condition of an earlier
    // run stands in for it.
    if (!CondicaoNumero(QStringLiteral("Numero"), vgNumero)) {
        txtNumero->setFocus();
        return MensagemNumeroInvalido(m_modelo.rotulo5);
    }
    return TelaRelatorioBase::Executar(0);
}

void TelaNumeroViagem::CopiaCriterios() {
    vgNumero = NumeroDoCriterio(txtNumero->text());
    m_copia(vgNumero);
}

// ---- Period reports: dates and vehicle ---------------------------------------------------------

TelaPeriodoViagem::TelaPeriodoViagem(const ModeloTelaViagem& modelo, std::unique_ptr<output::CorpoConsulta> corpo,
                                     Copia copia, QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent), m_modelo(modelo),
      m_copia(std::move(copia)) {
    QGroupBox* quadro = QuadroCriterios(Painel, QStringLiteral("Informe os Períodos"));
    AcrescentaCriterios(quadro);
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    const auto botao = [this](int indice) {
        auto* b = new QToolButton(Painel);
        b->setObjectName(QStringLiteral("bottxtCampo%1").arg(indice));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    txtInicio = Caixa(Painel, 5);
    txtFim = Caixa(Painel, 6);
    txtVeiculo = Caixa(Painel, 7);
    txtVeiculo->setMaxLength(3);
    QToolButton* botInicio = botao(5);
    QToolButton* botFim = botao(6);
    bottxtCampo7 = botao(7);
    labVeiculo = new QLabel(Painel);
    labVeiculo->setObjectName(QStringLiteral("labVeiculo"));
    grade->addWidget(Rotulo(Painel, 5, modelo.rotulo5), 0, 0);
    grade->addWidget(txtInicio, 0, 1);
    grade->addWidget(botInicio, 0, 2);
    grade->addWidget(Rotulo(Painel, 6, QStringLiteral("Período Final")), 0, 3);
    grade->addWidget(txtFim, 0, 4);
    grade->addWidget(botFim, 0, 5);
    grade->addWidget(Rotulo(Painel, 7, QStringLiteral("Selecione o Veículo ou deixe em branco para todos")), 1, 0, 1, 6);
    grade->addWidget(txtVeiculo, 2, 0);
    grade->addWidget(bottxtCampo7, 2, 1);
    grade->addWidget(labVeiculo, 2, 2, 1, 4);
    m_inicio = CampoData(this, txtInicio, botInicio);
    m_fim = CampoData(this, txtFim, botFim);
    // Installed after the field controllers, so today's date is written before the box selects.
    txtInicio->installEventFilter(this);
    OfereceFimDoMes(
        txtFim, [this] { return UltimoDiaDoMes(txtInicio->text()); }, [this](const QDate& d) { m_fim->Value(d); });
    auto* lista = new ListaVeiculos(txtVeiculo, bottxtCampo7, labVeiculo, registries::consultas::Veiculos());
    lista->ocupada = [this] { return vgPriVez; };
    lista->erro = [this](const QString& texto) {
        if (mensagem)
            mensagem(true, texto);
    };
    Carrega();
}

QDate TelaPeriodoViagem::UltimoDiaDoMes(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return {};
    return QDate(d.year(), d.month(), d.daysInMonth());
}

bool TelaPeriodoViagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && !vgPriVez) {
        // Today's date offered is wholly selected, so the date typed next replaces it: also when
        // the focus comes back from a message about this box, which no entering selects.
        if (objeto == txtInicio && txtInicio->text().trimmed().isEmpty()) {
            m_inicio->Value(QDate::currentDate());
            txtInicio->selectAll();
        }
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

QString TelaPeriodoViagem::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    DataInicial = m_inicio->Value();
    DataFinal = m_fim->Value();
    VeiculoEscolhido = txtVeiculo->text().trimmed();
    if (const FalhaPeriodo falha = ChecaPeriodo(DataInicial.toDate(), txtInicio, DataFinal.toDate(), txtFim,
                                                {QStringLiteral("É necessário informar o Período Inicial"),
                                                 m_modelo.periodoFinal}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void TelaPeriodoViagem::CopiaCriterios() {
    DataInicial = m_inicio->Value();
    DataFinal = m_fim->Value();
    VeiculoEscolhido = txtVeiculo->text().trimmed();
    m_copia(DataInicial.toDate(), DataFinal.toDate(), VeiculoEscolhido);
}

} // namespace zov::reports
