/*
 * Ties the number box to the day in the date box while a posting is being inserted. Enter, leaving
 * the box and saving each check the date, ask FaltaNumero whether a draw is due and let Sorteia
 * make it. The box's text is what decides, so a draw that failed at one step is tried again at the
 * next.
 */
#include "postings/base/NumeracaoDaData.h"
#include "shell/campos/RazaoDoFoco.h"

#include "engine/DbError.h"
#include "postings/base/DataLancamento.h"
#include "postings/base/Exercicio.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace zov::lancamentos {

QDate NumeracaoDaData::Data() const {
    return m_janela.Campo(m_caixaData).Value().toDate();
}

bool NumeracaoDaData::FaltaNumero() const {
    if (m_janela.vgSituacao != shell::SituacaoTela::Incluindo || LeModoNumeracao() != ModoNumeracao::Automatica)
        return false;
    const QDate dia = Data();
    // For 15/03/2024 the box must start with "03.15.": "03.15.007" is enough, while an empty box
    // or "03.16.001" calls for a draw. The final dot ends the day part.
    return !dia.isValid() || !m_janela.txtCp(m_caixaNumero)->text().startsWith(ChaveDia(dia) + u'.');
}

// Database errors stop here after being shown, so a caller that depends on the number must ask
// FaltaNumero again.
void NumeracaoDaData::Sorteia() {
    try {
        m_janela.Campo(m_caixaNumero).Text(m_numero.NumeroPara(Data()));
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

bool NumeracaoDaData::AoConfirmar() {
    if (m_janela.vgSituacao != shell::SituacaoTela::Incluindo) return true;
    if (!AceitaDataLancamento(Data(), *m_janela.txtCp(m_caixaData), shell::Avisos().mensagem)) return false;
    // A failed draw still answers true: the date itself is good, and AoGravar tries the draw
    // again.
    if (FaltaNumero()) Sorteia();
    return true;
}

bool NumeracaoDaData::SemNumero() const {
    // Dots are dropped first, so a box holding only separators and blanks counts as empty.
    return m_janela.txtCp(m_caixaNumero)->text().remove(u'.').trimmed().isEmpty();
}

QString NumeracaoDaData::AoSair(const QFocusEvent& evento) {
    // Only the user's own move: a message box taking the focus away is no leaving.
    if (!shell::SaidaDoUsuario(evento.reason()) || !FaltaNumero()) return {};
    const QString recusa = RecusaDataLancamento(Data());
    if (recusa.isEmpty()) Sorteia();
    return recusa;
}

QString NumeracaoDaData::AoGravar() {
    // No date at all is the window's own rule to tell.
    if (!FaltaNumero() || !Data().isValid()) return {};
    QString recusa = RecusaDataLancamento(Data());
    if (recusa.isEmpty()) Sorteia();
    // Still lacking a number after Sorteia means the draw failed, so the save is refused with the
    // empty-field message.
    if (recusa.isEmpty() && FaltaNumero()) recusa = shell::MensagemVazio(m_janela.Legenda(m_caixaNumero));
    if (!recusa.isEmpty()) {
        QLineEdit* data = m_janela.txtCp(m_caixaData);
        data->setFocus();
        data->selectAll();
    }
    return recusa;
}

} // namespace zov::lancamentos
