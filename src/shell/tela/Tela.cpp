/*
 * Default behaviour of the screen contract: optional methods answer false, empty or null, so a
 * window overrides just what it offers. The control finders all go through Janela() to reach the
 * Qt widget, then look up a child by object name.
 */
#include "shell/tela/Tela.h"

#include "core/dialogos/cTooltips.h"

#include <QVariant>
#include <QWidget>

namespace zov::shell {

namespace {
constexpr QChar kEspacoDuro(0xA0);
const char* const kPropriedadeTag = "Tag";
} // namespace

// Defined here, where cTooltips is a complete type: the header only declares it, and destroying
// the unique_ptr vgTooltips needs the full class.
Tela::Tela() = default;
Tela::~Tela() = default;

QString Tela::Executar(int) {
    return {};
}

bool Tela::AjustaCampos(std::optional<bool>) {
    return false;
}
bool Tela::SincronizaTabela() {
    return false;
}
bool Tela::Grid_LostFocus(int) {
    return false;
}
bool Tela::AbreTabelaCbo(int) {
    return false;
}
bool Tela::LigaDesligaBotoes() {
    return false;
}
bool Tela::LigaDesligaRepeticao() {
    return false;
}

GradeConfiguravel* Tela::dbgBrowseConfiguravel() {
    return nullptr;
}
QList<GradeConfiguravel*> Tela::GridConfiguraveis() {
    return {};
}

void Tela::LeConfiguracaoGrafico(const LeChave&) {}
void Tela::SalvaConfiguracaoGrafico(const GravaChave&) {}

namespace {
QWidget* Filho(Tela& tela, const char* nome) {
    QWidget* janela = tela.Janela();
    return janela ? janela->findChild<QWidget*>(QLatin1String(nome)) : nullptr;
}
} // namespace

QWidget* Tela::ControlePainel() {
    return Filho(*this, "Painel(0)");
}
QWidget* Tela::ControleLogotipo() {
    return Filho(*this, "picLogotipo");
}
QWidget* Tela::ControleFaixaFiltro() {
    return Filho(*this, "picFundo");
}
QWidget* Tela::ControleGradeBrowse() {
    return Filho(*this, "dbgBrowse");
}

QWidget* Tela::ControleDaLinhaPendente() {
    return nullptr;
}

QWidget* Tela::Janela() {
    // Tela does not derive from QWidget, so this casts across to the window's other base. While
    // Tela's own constructor or destructor runs, the object is not yet, or no longer, the full
    // window and the cast gives null.
    return dynamic_cast<QWidget*>(this);
}
const QWidget* Tela::Janela() const {
    return dynamic_cast<const QWidget*>(this);
}

QString Tela::TituloCurto() const {
    const QWidget* janela = Janela();
    if (!janela) return {};
    const QString titulo = janela->windowTitle();
    const qsizetype fim = titulo.indexOf(kEspacoDuro);
    // Ordinary spaces do not cut the title: "Ordem de compra", a non-breaking space and "3" gives
    // "Ordem de compra".
    return fim < 0 ? titulo : titulo.left(fim);
}

QString TagDe(const QWidget* controle) {
    return controle ? controle->property(kPropriedadeTag).toString() : QString();
}

void DefineTag(QWidget* controle, const QString& tag) {
    if (controle) controle->setProperty(kPropriedadeTag, tag);
}

} // namespace zov::shell
