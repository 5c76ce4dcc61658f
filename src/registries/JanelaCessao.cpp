/*
 * Adds to the catalogue window two behaviours that depend on other boxes: the document boxes open
 * and close with the kind of document, and the month of sending fills itself when it gets the
 * focus.
 */
#include "registries/JanelaCessao.h"

#include "shell/campos/FormataCampos.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>

namespace zov::registries {

JanelaCessao::JanelaCessao(const DefinicaoCatalogo& definicao, CaixasCessao caixas, QWidget* parent)
    : JanelaCatalogo(definicao, parent), m_caixas(caixas) {
    connect(&Campo(m_caixas.tipoDoc), &shell::FormataCampos::Alterado, this, &JanelaCessao::HabilitaDocumentos);
    txtCp(m_caixas.envio)->installEventFilter(this);
    HabilitaDocumentos();
}

void JanelaCessao::Reposition() {
    JanelaCatalogo::Reposition();
    HabilitaDocumentos();
}

void JanelaCessao::HabilitaDocumentos() {
    const QString tipo = Texto(m_caixas.tipoDoc);
    Campo(m_caixas.cpf).Enabled(tipo.startsWith(u'2'));
    Campo(m_caixas.cnpj).Enabled(tipo.startsWith(u'1'));
}

void JanelaCessao::PreencheEnvio() {
    // While browsing, focus alone must not alter the record shown. A month of "000000" counts as
    // empty, since its number is 0.
    if (vgSituacao == shell::SituacaoTela::Navegando || Texto(m_caixas.envio).toInt() != 0) return;
    const QDate dia = Campo(m_caixas.data).Value().toDate();
    if (!dia.isValid()) return;
    // A date of 15 March 2024 gives "032024".
    Campo(m_caixas.envio).Text(dia.toString(QStringLiteral("MMyyyy")));
}

bool JanelaCessao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtCp(m_caixas.envio) && evento->type() == QEvent::FocusIn) PreencheEnvio();
    return JanelaCatalogo::eventFilter(objeto, evento);
}

} // namespace zov::registries
