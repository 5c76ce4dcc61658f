/*
 * Runs a window's declared checks inside the save's unit and settles their findings outside it.
 * Confere only reports the first finding that stops the save; after the rollback Resolve shows it,
 * and a Yes is remembered in m_confirmadas so that the repeated save gets past that question.
 */
#include "shell/entrada/ChecagensNaUnidade.h"

#include "shell/entrada/Costuras.h"
#include "shell/entrada/OperacoesRegistro.h"

#include <QLineEdit>

namespace zov::shell {

void ChecagensNaUnidade::Declara(QString nome, Checagem checagem) {
    m_checagens.emplace_back(std::move(nome), std::move(checagem));
}

QStringList ChecagensNaUnidade::Nomes() const {
    QStringList nomes;
    for (const auto& [nome, checagem] : m_checagens) nomes << nome;
    return nomes;
}

std::optional<Achado> ChecagensNaUnidade::Confere(const QVariantList& linha, const QVariantList& guardada) const {
    for (const auto& [nome, checagem] : m_checagens) {
        Achado achado = checagem(linha, guardada);
        if (!achado.recusas.isEmpty()) return achado;
        // A question already confirmed does not end the loop, so later checks still run and may
        // stop the save with their own finding.
        if (!achado.pergunta.isEmpty() && !Confirmada(achado.pergunta)) return achado;
    }
    return std::nullopt;
}

bool ChecagensNaUnidade::Resolve(const Achado& achado) {
    const AvisosOperacoes avisos = Avisos();
    // Shared ending of a refusal and of a No: closing text, then focus, then false. foco is a
    // QPointer, so a box destroyed meanwhile is skipped.
    const auto recusa = [&] {
        if (!achado.fecho.isEmpty() && avisos.mensagem) avisos.mensagem(achado.fecho);
        if (achado.foco) {
            achado.foco->setFocus(Qt::OtherFocusReason);
            // Selected, so that the corrected value typed next replaces the refused one.
            if (auto* caixa = qobject_cast<QLineEdit*>(achado.foco.data())) caixa->selectAll();
        }
        return false;
    };
    if (!achado.recusas.isEmpty()) {
        for (const QString& texto : achado.recusas)
            if (avisos.mensagem) avisos.mensagem(texto);
        return recusa();
    }
    if (achado.pergunta.isEmpty()) return true;
    return Pergunta(achado.pergunta) || recusa();
}

bool ChecagensNaUnidade::Pergunta(const QString& texto) {
    if (Confirmada(texto)) return true;
    // With no confirma installed the answer counts as No. Only a Yes is stored, under the full
    // wording, so a question with other figures is asked again.
    const bool sim = Avisos().confirma && Avisos().confirma(texto);
    if (sim) m_confirmadas << texto;
    return sim;
}

void ChamaAntesDaUnidade() {
    costuras::AntesDaUnidade.SeDefinida();
}

} // namespace zov::shell
