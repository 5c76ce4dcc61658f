#include "reports/trips/TelasViagens.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/KitCriterios.h"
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

QLabel* Legenda(QWidget* pai, int indice, const QString& texto) {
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

TelaNumeroViagem::TelaNumeroViagem(const ModeloTelaViagem& modelo,
                                   std::unique_ptr<output::CorpoConsulta> corpo,
                                   std::function<void(const QString&)> copia, QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent),
      m_rotulo(modelo.rotulo5.toUtf8()), m_copia(std::move(copia)) {
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Critério do relatório")};
    const auto* porNumero = Acrescenta<CriterioNumeroMovimento>(
        criterios,
        CriterioNumeroMovimento::Def{
            .rotulo = {QStringLiteral("Label(5)"), 0, m_rotulo.constData()},
            .dica = QStringLiteral("O mês (99), o mês e o dia (99.99) ou o número do movimento (99.99.999)"),
            .exigido = modelo.faltaCriterio,
            .aceito =
                [](const QString& numero) {
                    return CondicaoNumero(QStringLiteral("Numero"), numero).has_value();
                },
            .invalido = MensagemNumeroInvalido(modelo.rotulo5),
            .ocupaColuna = true,
            .numeroEm = &vgNumero});
    DefineCriterios(std::move(criterios));
    txtNumero = porNumero->campo.caixa;
    Carrega();
}

void TelaNumeroViagem::CopiaCriterios() {
    m_copia(vgNumero);
}

// ---- Period reports: dates and vehicle ---------------------------------------------------------

TelaPeriodoViagem::TelaPeriodoViagem(const ModeloTelaViagem& modelo,
                                     std::unique_ptr<output::CorpoConsulta> corpo, Copia copia,
                                     QWidget* parent)
    : TelaRelatorioBase(modelo.tela, modelo.textoBase, modelo.legenda, std::move(corpo), parent),
      m_modelo(modelo), m_copia(std::move(copia)) {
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
    grade->addWidget(Legenda(Painel, 5, modelo.rotulo5), 0, 0);
    grade->addWidget(txtInicio, 0, 1);
    grade->addWidget(botInicio, 0, 2);
    grade->addWidget(Legenda(Painel, 6, QStringLiteral("Período Final")), 0, 3);
    grade->addWidget(txtFim, 0, 4);
    grade->addWidget(botFim, 0, 5);
    grade->addWidget(Legenda(Painel, 7, QStringLiteral("Selecione o Veículo ou deixe em branco para todos")),
                     1, 0, 1, 6);
    grade->addWidget(txtVeiculo, 2, 0);
    grade->addWidget(bottxtCampo7, 2, 1);
    grade->addWidget(labVeiculo, 2, 2, 1, 4);
    m_inicio = CampoData(this, txtInicio, botInicio);
    m_fim = CampoData(this, txtFim, botFim);
    // Installed after the field controllers, so today's date is written before the box selects.
    txtInicio->installEventFilter(this);
    OfereceFimDoMes(
        txtFim, [this] { return UltimoDiaDoMes(txtInicio->text()); },
        [this](const QDate& d) { m_fim->Value(d); });
    auto* lista = new ListaVeiculos(txtVeiculo, bottxtCampo7, labVeiculo, registries::consultas::Veiculos());
    lista->ocupada = [this] { return vgPriVez; };
    lista->erro = [this](const QString& texto) {
        if (mensagem) mensagem(true, texto);
    };
    Carrega();
}

QDate TelaPeriodoViagem::UltimoDiaDoMes(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return {};
    return QDate(d.year(), d.month(), d.daysInMonth());
}

bool TelaPeriodoViagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && !vgPriVez) {
        if (objeto == txtInicio && txtInicio->text().trimmed().isEmpty())
            m_inicio->Value(QDate::currentDate());
    }
    return TelaRelatorioBase::eventFilter(objeto, evento);
}

QString TelaPeriodoViagem::Executar(int vgOq) {
    if (vgOq != 0) return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    DataInicial = m_inicio->Value();
    DataFinal = m_fim->Value();
    VeiculoEscolhido = txtVeiculo->text().trimmed();
    if (const FalhaPeriodo falha =
            ChecaPeriodo(DataInicial.toDate(), txtInicio, DataFinal.toDate(), txtFim,
                         {QStringLiteral("É necessário informar o Período Inicial"), m_modelo.periodoFinal}))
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
