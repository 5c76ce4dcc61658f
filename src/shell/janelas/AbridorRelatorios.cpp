/*
 * Looks a report up in the window registry, has the supplied callback bring it forward, then runs
 * a pre-fill step on the widget that comes back. The free functions build that step from control
 * names and values and send it through one shared opener pointer, so they open nothing until
 * DefineAtual has set it.
 */
#include "shell/janelas/AbridorRelatorios.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

namespace zov::shell {

namespace {

// Not owned here: an opener must be withdrawn with DefineAtual(nullptr) before it is destroyed, or
// the free functions would call a dead object.
AbridorRelatorios* g_atual = nullptr;

} // namespace

// The registry is kept by reference and must outlive this object.
AbridorRelatorios::AbridorRelatorios(const RegistroJanelas& registro, Traz traz)
    : m_registro(registro), m_traz(std::move(traz)) {}

bool AbridorRelatorios::Existe(const QString& classe) const {
    const DescritorJanela* d = m_registro.PorClasse(classe);
    return d && d->tipo == TipoJanela::Relatorio && d->fabrica;
}

QWidget* AbridorRelatorios::Abre(const QString& classe, const Preenche& preenche) const {
    if (!Existe(classe) || !m_traz) return nullptr;
    QWidget* janela = m_traz(classe);
    // Filled after it is shown, so that the focus the pre-fill gives (the OK button) stays.
    if (janela && preenche) preenche(*janela);
    return janela;
}

AbridorRelatorios* AbridorRelatorios::Atual() {
    return g_atual;
}

void AbridorRelatorios::DefineAtual(AbridorRelatorios* abridor) {
    g_atual = abridor;
}

// The pre-fill is captured by value, so the returned function stays usable after the caller's
// argument is gone. Boxes are found by Qt object name, and one that is not found is skipped.
AbridorRelatorios::Preenche Preenchimento(const PreenchimentoRelatorio& preenchimento) {
    return [preenchimento](QWidget& relatorio) {
        for (const auto& [caixa, valor] : preenchimento.caixas)
            if (auto* criterio = relatorio.findChild<QLineEdit*>(caixa)) criterio->setText(valor);
        if (preenchimento.naImpressora)
            QMetaObject::invokeMethod(&relatorio, "MiraImpressora");
        if (preenchimento.foco.isEmpty()) return; // an empty name would match any control
        if (auto* foco = relatorio.findChild<QWidget*>(preenchimento.foco)) foco->setFocus();
    };
}

AbridorRelatorios::Preenche CriterioDoRelatorio(const QString& caixa, const QString& valor) {
    return Preenchimento({.caixas = {{caixa, valor}}});
}

QWidget* AbreRelatorioPreenchido(const QString& classe, const PreenchimentoRelatorio& preenchimento) {
    AbridorRelatorios* abridor = AbridorRelatorios::Atual();
    return abridor ? abridor->Abre(classe, Preenchimento(preenchimento)) : nullptr;
}

QWidget* AbreRelatorioPreenchido(const QString& classe, const QString& caixa, const QString& valor) {
    return AbreRelatorioPreenchido(classe, PreenchimentoRelatorio{.caixas = {{caixa, valor}}});
}

bool RelatorioDisponivel(const QString& classe) {
    return AbridorRelatorios::Atual() && AbridorRelatorios::Atual()->Existe(classe);
}

} // namespace zov::shell
