#include "audit_export/revisao/JanelaRevisao.h"

#include "audit_export/arquivos/Normalizacao.h"
#include "core/base/Relogio.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include "platform/ui/TarvoGrid.h"

#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zov::audit_export::revisao {

namespace {

constexpr int kLarguraMaximaColuna = 320; // pixels: a column beside the findings never takes more
                                          // than a long box's width

} // namespace

QString SoDigitosDocumento(const QString& texto) {
    QString digitos;
    for (const QChar c : texto) {
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace()) digitos += c;
    }
    return digitos;
}

JanelaRevisao::JanelaRevisao(const DefinicaoRevisao& d, QWidget* parent)
    : registries::JanelaCatalogo(d.catalogo, parent), m_campoData(d.campoData), m_documentos(d.documentos),
      m_valores(d.valores) {
    vgTemProcura = false;
    vgTemFiltro = false;
    // A review starts from the list of rows, narrowed to a month by the filter over Envio.
    vgEmBrowse = -1;
    FormularioRolavel();
    MostraVisao();
    if (m_campoData >= 0) txtCp(m_campoData)->installEventFilter(this);
    if (d.mensagens) AbreColunaMensagens();
}

void JanelaRevisao::AbreColunaMensagens() {
    platform::TarvoGrid* grade = dbgBrowse();
    if (!grade) return;
    grade->horizontalHeader()->setStretchLastSection(true);
    // A column wider than the grid would be cut at the grid's edge whichever column it starts from.
    grade->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const auto ajusta = [grade] {
        for (int c = 0; c + 1 < grade->model()->columnCount(); ++c) {
            grade->resizeColumnToContents(c);
            grade->setColumnWidth(c, std::min(grade->columnWidth(c), kLarguraMaximaColuna));
        }
    };
    connect(grade->model(), &QAbstractItemModel::modelReset, grade, ajusta);
    ajusta();
}

// A review table has more fields than a screen holds one under another: the form scrolls inside the
// window, as wide as its boxes, so the window fits the work area. The form is shown and hidden by the
// base (form or grid view); the area follows it, so the grid view keeps the window's whole height.
void JanelaRevisao::FormularioRolavel() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    if (!layout) return;
    const int lugar = layout->indexOf(Painel());
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("rolFormulario"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setWidget(Painel());
    m_rolagem->setMinimumWidth(Painel()->minimumSizeHint().width() +
                               m_rolagem->verticalScrollBar()->sizeHint().width());
    layout->insertWidget(lugar, m_rolagem, 1);
    Painel()->installEventFilter(this);
    // The box that takes the focus is brought into sight, also when the window puts it there (a
    // save refused names its box): the scroll area itself follows only Tab and Shift+Tab.
    connect(qApp, &QApplication::focusChanged, m_rolagem, [this](QWidget*, QWidget* agora) {
        if (agora && m_rolagem->isVisible() && Painel()->isAncestorOf(agora)) m_rolagem->ensureWidgetVisible(agora);
    });
}

// The box shows a CPF or CNPJ with its mask's punctuation, and a text field's value is the text shown;
// the court's reader takes digits only, so the row keeps the digits, as the build writes them.
void JanelaRevisao::GravaDocumentosComoDigitos() {
    for (int campo : m_documentos) {
        engine::Field& f = vgTb->Fields(Definicao(campo).campo);
        const QVariant valor = f.Value();
        if (valor.isNull() || !valor.isValid()) continue;
        const QString digitos = SoDigitosDocumento(valor.toString());
        if (digitos != valor.toString()) f.setValue(digitos.isEmpty() ? QVariant() : QVariant(digitos));
    }
}

// A text box of a row being altered that still shows what its stored value showed: the user did
// not touch it.
bool JanelaRevisao::Inalterado(int campo) {
    if (vgSituacao != shell::SituacaoTela::Alterando || Definicao(campo).campo.isEmpty()) return false;
    const int tipo = Definicao(campo).tipo;
    if (tipo != shell::kTexto && tipo != shell::kMemo) return false;
    const shell::FormataCampos& c = Campo(campo);
    return c.Text() == c.FormatText(shell::TextoSimplesDoValor(c.OriginalValue()));
}

// The box shows a value through its mask, and a text field's value is the text shown, so saving a
// row would write every untouched field in the box's form (a commitment number "001/26" padded to
// digits, a code re-padded). A field the user did not change keeps the value the build wrote.
void JanelaRevisao::MantemCamposInalterados() {
    for (int campo = 0; campo <= vgUltimoTabIndex; ++campo) {
        if (!Inalterado(campo)) continue;
        engine::Field& f = vgTb->Fields(Definicao(campo).campo);
        const QVariant original = Campo(campo).OriginalValue();
        if (shell::ValoresDiferem(original, f.Value())) f.setValue(original);
    }
}

// An amount is typed with the decimal comma ("32,5"); the files carry it bare, so it is stored in
// the form the build writes ("32.500"), whose point cannot split a line of the files.
void JanelaRevisao::GravaValoresNaFormaDaConstrucao() {
    for (const CampoValor& v : m_valores) {
        if (Inalterado(v.campo)) continue;
        engine::Field& f = vgTb->Fields(Definicao(v.campo).campo);
        const QVariant valor = f.Value();
        if (valor.isNull() || !valor.isValid()) continue;
        if (const auto forma = ValorDigitado(valor.toString(), v.casas); forma && *forma != valor.toString())
            f.setValue(*forma);
    }
}

QString JanelaRevisao::Gancho(int codigo) {
    if (codigo == shell::OperacaoTela::AntesDeGravar) {
        MantemCamposInalterados();
        GravaValoresNaFormaDaConstrucao();
        GravaDocumentosComoDigitos();
    }
    return registries::JanelaCatalogo::Gancho(codigo);
}

// The generation date is the day the row is corrected unless the user types another.
void JanelaRevisao::PreencheData() {
    if (vgSituacao != shell::SituacaoTela::Incluindo && vgSituacao != shell::SituacaoTela::Alterando) return;
    if (!Texto(m_campoData).remove(u'/').trimmed().isEmpty()) return;
    Campo(m_campoData).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

bool JanelaRevisao::eventFilter(QObject* objeto, QEvent* evento) {
    if (m_rolagem && objeto == Painel() &&
        (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent))
        m_rolagem->setVisible(evento->type() == QEvent::ShowToParent);
    if (m_campoData >= 0 && objeto == txtCp(m_campoData) && evento->type() == QEvent::FocusIn) PreencheData();
    return registries::JanelaCatalogo::eventFilter(objeto, evento);
}

} // namespace zov::audit_export::revisao
