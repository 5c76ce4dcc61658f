/*
 * Shows wrapped tool tips for registered widgets by filtering their help events. Create builds the
 * inner object, AddTool gives it texts that are already wrapped, and on each help event the filter
 * looks up the text and asks the owner whether tips are enabled. Instances that have run Create
 * stay in a shared set until they are destroyed, which is how the session switch reaches them.
 */
#include "core/dialogos/cTooltips.h"

#include "core/dialogos/CorSistema.h"

#include <QEvent>
#include <QHash>
#include <QHelpEvent>
#include <QPalette>
#include <QSet>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

namespace zov::core {

qint16 gAjudaAtiva = -1;

namespace {

// Every instance that owns a tip window, for the session switch.
QSet<cTooltips*>& Instancias() {
    static QSet<cTooltips*> instancias;
    return instancias;
}

QStringList QuebraLinha(const QString& linha, const QFont& fonte, int largura) {
    // An empty segment stays as one empty line, so "a||b" keeps a blank line between its two
    // texts.
    if (linha.isEmpty()) return {linha};
    QTextLayout layout(linha, fonte);
    QStringList partes;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(largura);
        partes << linha.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();
    return partes;
}

// Resource texts are plain text: one that looks like HTML is still shown as typed.
QString ComoTextoSimples(const QString& texto) {
    return Qt::mightBeRichText(texto) ? Qt::convertFromPlainText(texto, Qt::WhiteSpaceNoWrap) : texto;
}

void AplicaCores() {
    // Starts from the present palette so that its other colours survive; the result applies to the
    // tips of the whole application.
    QPalette paleta = QToolTip::palette();
    paleta.setColor(QPalette::ToolTipBase, TraduzCor(cTooltips::kCorFundo));
    paleta.setColor(QPalette::ToolTipText, TraduzCor(kCorTextoJanela));
    QToolTip::setPalette(paleta);
}

} // namespace

// The tip window of one cTooltips: watches the help events of the registered controls and shows
// their texts while the owner is enabled.
class cTooltips::Janela : public QObject {
public:
    explicit Janela(const cTooltips& dono) : m_dono(dono) {}

    ~Janela() override {
        // Controls destroyed earlier have already dropped out of the map through their destroyed
        // signal, so the remaining keys can still be used.
        for (auto it = m_textos.cbegin(); it != m_textos.cend(); ++it)
            if (it.key() != nullptr) it.key()->removeEventFilter(this);
    }

    void Registra(QWidget* controle, const QString& texto) {
        // The filter and the connection are made once per control; registering it again only
        // replaces the text. In the lambda the pointer serves purely as a key, since the widget
        // part is already gone when destroyed is emitted.
        if (!m_textos.contains(controle)) {
            controle->installEventFilter(this);
            connect(controle, &QObject::destroyed, this, [this, controle] { m_textos.remove(controle); });
        }
        m_textos.insert(controle, texto);
    }

    void Remove(QWidget* controle) {
        if (!m_textos.remove(controle)) return;
        controle->removeEventFilter(this);
        // Without this, removing and registering a control again would pile up connections.
        disconnect(controle, nullptr, this, nullptr);
        Esconde();
    }

    void EscondeTodas() {
        if (!m_textos.isEmpty()) Esconde();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::ToolTip) return false;
        auto* controle = static_cast<QWidget*>(objeto);
        const QString texto = m_textos.value(controle);
        if (m_dono.Enabled() && !texto.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), ComoTextoSimples(texto),
                               controle);
        else
            Esconde();
        // The event is consumed even when no tip appears, so the control's own Qt tool tip does
        // not show instead.
        return true;
    }

private:
    // Qt shows one tip at a time, so hiding it is enough whoever owns it.
    static void Esconde() {
        if (QToolTip::isVisible()) QToolTip::hideText();
    }

    const cTooltips& m_dono;
    QHash<QWidget*, QString> m_textos;
};

cTooltips::cTooltips() = default;

cTooltips::~cTooltips() {
    // A pointer left in the set would dangle and be called by the next DefineAjudaAtiva.
    Instancias().remove(this);
}

void cTooltips::Create() {
    // The old object goes first, taking its event filters off the controls before a new one
    // exists.
    m_janela.reset();
    m_enabled = true;
    Icon = 0;
    Title.clear();
    m_janela = std::make_unique<Janela>(*this);
    AplicaCores();
    Instancias().insert(this);
    m_enabled = gAjudaAtiva != 0;
}

void cTooltips::AddTool(QWidget* controle, qint32 flags, const QString& texto) {
    Q_UNUSED(flags);
    if (!m_janela || controle == nullptr) return;
    m_janela->Registra(controle, TextoDaDica(texto));
}

void cTooltips::DeleteTool(QWidget* controle) {
    if (m_janela && controle != nullptr) m_janela->Remove(controle);
}

bool cTooltips::Enabled() const {
    return m_janela && m_enabled;
}

void cTooltips::Enabled(bool ativo) {
    m_enabled = ativo;
    if (m_janela && !ativo) m_janela->EscondeTodas();
}

QString cTooltips::TextoDaDica(const QString& texto) {
    QStringList linhas;
    // Wrapping uses the tip font in force at registration; a later font change does not rewrap
    // stored texts.
    for (const QString& linha : texto.split(QLatin1Char('|')))
        linhas << QuebraLinha(linha, QToolTip::font(), kLarguraMaxima);
    return linhas.join(QLatin1Char('\n'));
}

void DefineAjudaAtiva(qint16 valor) {
    // The stored value serves windows created later; the loop overrides whatever each existing
    // instance had set for itself.
    gAjudaAtiva = valor;
    for (cTooltips* dica : Instancias())
        dica->Enabled(valor != 0);
}

} // namespace zov::core
