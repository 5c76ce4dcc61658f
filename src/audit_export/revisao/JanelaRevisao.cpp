#include "audit_export/revisao/JanelaRevisao.h"

#include "engine/Recordset.h"
#include "shell/campos/FormataCampos.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QEvent>

namespace zov::audit_export::revisao {

QString SoDigitosDocumento(const QString& texto) {
    QString digitos;
    for (const QChar c : texto) {
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace()) digitos += c;
    }
    return digitos;
}

JanelaRevisao::JanelaRevisao(const DefinicaoRevisao& d, QWidget* parent)
    : registries::JanelaCatalogo(d.catalogo, parent), m_campoData(d.campoData), m_documentos(d.documentos) {
    vgTemProcura = false;
    vgTemFiltro = false;
    // A review starts from the list of rows, narrowed to a month by the filter over Envio.
    vgEmBrowse = -1;
    MostraVisao();
    if (m_campoData >= 0) txtCp(m_campoData)->installEventFilter(this);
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

QString JanelaRevisao::Gancho(int codigo) {
    if (codigo == shell::OperacaoTela::AntesDeGravar) GravaDocumentosComoDigitos();
    return registries::JanelaCatalogo::Gancho(codigo);
}

// The generation date is the day the row is corrected unless the user types another.
void JanelaRevisao::PreencheData() {
    if (vgSituacao != shell::SituacaoTela::Incluindo && vgSituacao != shell::SituacaoTela::Alterando) return;
    if (!Texto(m_campoData).remove(u'/').trimmed().isEmpty()) return;
    Campo(m_campoData).Text(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool JanelaRevisao::eventFilter(QObject* objeto, QEvent* evento) {
    if (m_campoData >= 0 && objeto == txtCp(m_campoData) && evento->type() == QEvent::FocusIn) PreencheData();
    return registries::JanelaCatalogo::eventFilter(objeto, evento);
}

} // namespace zov::audit_export::revisao
