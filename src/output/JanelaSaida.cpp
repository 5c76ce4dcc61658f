#include "output/JanelaSaida.h"

#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "output/EstadoSaida.h"
#include "output/JanelaProgresso.h"
#include "output/SelecaoImpressora.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/EnterNoBotao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace zov::output {

JanelaSaida::JanelaSaida(QWidget* parent) : QWidget(parent) {
    mensagem = [this](bool critico, const QString& texto) {
        QWidget* dono = DonoDasMensagens();
        if (critico) {
            QApplication::beep();
            QMessageBox::critical(dono, core::gTituloMsg, texto);
        } else {
            QMessageBox::warning(dono, core::gTituloMsg, texto);
        }
    };
    informa = [this](const QString& texto) {
        // Not modal: the output is done, nothing waits for the answer.
        auto* caixa =
            new QMessageBox(QMessageBox::Information, core::gTituloMsg, texto, QMessageBox::Ok, DonoDasMensagens());
        caixa->setAttribute(Qt::WA_DeleteOnClose);
        caixa->open();
    };
    criaImpressora = [] { return NovaImpressoraDoPrograma(); };
    vgFP = new frmPreview;
    vgFP->vgFormRel = this;
}

QWidget* JanelaSaida::DonoDasMensagens() {
    // Over the preview while it shows (its commands ask): a message over this window, which the main
    // window holds, would raise the main window over the preview, and answering it would leave the
    // focus there.
    return vgFP && vgFP->isVisible() ? static_cast<QWidget*>(vgFP) : this;
}

JanelaSaida::~JanelaSaida() {
    vgFP->vgFormRel = nullptr;
    delete vgFP;
}

void JanelaSaida::MostraCriterios() {
    vgVisivel = true;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->show();
    show();
    raise();
    activateWindow();
}

QString JanelaSaida::Executa(MolduraPagina& moldura, SuperficiePagina& saida, int vgNumPg, int vgExporta,
                             const QString& arquivo, bool email) {
    if (vgNumPg == Navega::RelatorioInteiro && (saida.EhImpressora() || vgExporta != Exporta::Nenhum)) {
        if (!m_progresso)
            m_progresso = std::make_unique<JanelaProgresso>(this);
        moldura.progresso = m_progresso.get();
    } else {
        moldura.progresso = nullptr;
    }
    m_executando = true;
    const QString r = [&] {
        const platform::CursorEspera cursor;
        return moldura.ProssegueExecucao(saida, vgNumPg, vgExporta, arquivo, email);
    }();
    m_executando = false;
    if (m_progresso)
        m_progresso->Termina();
    vgNenhumaPagina = moldura.vgNenhumaPagina;
    vgCancelou = moldura.vgCancelou;
    vgArqExportados.clear();
    for (const QString& a : moldura.vgArqExportados)
        vgArqExportados += a + u'|';
    return r;
}

void JanelaSaida::AvisaSemImpressora() {
    mensagem(false, TextoSemImpressora());
}

void JanelaSaida::FechaJanela() {
    // Inside the work area the window lives in a frame of its own: closing only the window would
    // leave the empty frame behind.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}

QString JanelaSaida::TextoSemDados() {
    const QString t = core::LeRecurso(92);
    return t.isEmpty() ? QStringLiteral("Não há dados para emitir o relatório.") : t;
}

QString JanelaSaida::TextoArquivos(const QString& arquivosExportados) {
    QStringList arquivos = arquivosExportados.split(u'|', Qt::SkipEmptyParts);
    for (QString& a : arquivos)
        a = QDir::toNativeSeparators(a);
    if (arquivos.size() == 1)
        return QStringLiteral("Relatório gravado no arquivo \"%1\".").arg(arquivos.first());
    return QStringLiteral("Relatório gravado em %1 arquivos:\n%2").arg(arquivos.size()).arg(arquivos.join(u'\n'));
}

void JanelaSaida::InformaSaida(const QString& texto) {
    if (!vgCancelou)
        informa(texto);
}

void JanelaSaida::MostraPrevia() {
    // The preview stays over the main window that holds this one: a click on the main window would
    // otherwise hide it behind, with nothing on screen to bring it back.
    vgFP->winId();
    if (QWindow* principal = window()->windowHandle(); principal && principal != vgFP->windowHandle())
        vgFP->windowHandle()->setTransientParent(principal);
    vgFP->show();
    if (!m_previaColocada) {
        m_previaColocada = true;
        ColocaPrevia();
    }
    vgFP->ShowPreview(0);
    Esconde();
    vgVisivel = false;
}

namespace {

// Puts a window, its frame included, on a rectangle of the screen (or, with an empty rectangle's
// size, at its top left with the window's own size). The window manager tells the frame (title
// bar, borders) only after the window is shown: until then the window's own area takes the
// rectangle, and it is put right once, when the window shows (or moves or resizes) with its frame
// known.
class ColocacaoComMoldura : public QObject {
public:
    ColocacaoComMoldura(QWidget* janela, const QRect& alvo) : QObject(janela), m_janela(janela), m_alvo(alvo) {
        Aplica();
        if (!Margens().isNull() || !janela->windowHandle())
            deleteLater();
        else
            janela->windowHandle()->installEventFilter(this);
    }

    // The frame is known by the time the window shows on the screen (or moves or resizes there).
    bool eventFilter(QObject* janela, QEvent* evento) override {
        const auto tipo = evento->type();
        if ((tipo == QEvent::Expose || tipo == QEvent::Move || tipo == QEvent::Resize) && !Margens().isNull()) {
            janela->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                Aplica();
                deleteLater();
            });
        }
        return false;
    }

private:
    QMargins Margens() const {
        return m_janela->windowHandle() ? m_janela->windowHandle()->frameMargins() : QMargins();
    }
    void Aplica() {
        const QMargins margens = Margens();
        const QRect alvo = m_alvo.isEmpty() ? QRect(m_alvo.topLeft(), m_janela->size().grownBy(margens)) : m_alvo;
        const QRect area = alvo.marginsRemoved(margens);
        m_janela->setGeometry(QRect(area.topLeft(), area.size().expandedTo(m_janela->minimumSize())));
    }

    QWidget* m_janela;
    QRect m_alvo;
};

// The main window's work area (below its menus and tool bar) that holds a report window, or, for a
// window of its own (the grid print window), the one of the main window it was opened over; none
// for a window run alone.
QWidget* AreaDeTrabalho(const QWidget* janela) {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) return moldura->mdiArea();
    for (QWidget* dono = janela->parentWidget(); dono; dono = dono->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(dono)) return area;
        if (auto* area = dono->findChild<QMdiArea*>()) return area;
    }
    return nullptr;
}

} // namespace

void JanelaSaida::ColocaPrevia() {
    // The preview opens over the work area that holds this window (below the main window's menus
    // and tool bar), 8 pixels smaller each way, so that a page at 100 % shows whole in width, a
    // landscape one too; a window outside a work area (a report run alone) keeps the preview's own
    // size.
    QWidget* area = AreaDeTrabalho(this);
    if (!area)
        return;
    constexpr int kMargem = 8;
    new ColocacaoComMoldura(vgFP, QRect(area->mapToGlobal(QPoint(0, 0)), area->size() - QSize(kMargem, kMargem)));
}

void JanelaSaida::ColocaNaAreaDeTrabalho() {
    // At the top left of the work area, as the preview: the main window's menus and tool bar stay
    // in sight and within reach.
    if (QWidget* area = AreaDeTrabalho(this))
        new ColocacaoComMoldura(this, QRect(area->mapToGlobal(QPoint(0, 0)), QSize()));
}

void JanelaSaida::EscondeParaEMail() {
    Esconde();
}

void JanelaSaida::Esconde() {
    // With its frame: a frame left in the work area would show an empty grey window.
    hide();
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->hide();
}

void JanelaSaida::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        FechaJanela();
        return;
    }
    // Enter on an option or a check box presses OK (drawn as the default button); in a criterion
    // box it runs nothing: the clerk is still typing the criteria.
    // The window's own default button: the progress dialog made by the first run is a child too,
    // with a default button of its own, hidden once the run ends.
    QPushButton* padrao = nullptr;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window()) padrao = b;
    if (platform::EnterNoBotao(*evento, focusWidget(), padrao)) return;
    QWidget::keyPressEvent(evento);
}

void JanelaSaida::closeEvent(QCloseEvent* evento) {
    if (m_executando) {
        evento->ignore();
        return;
    }
    AoFechar();
    vgFP->hide();
    QWidget::closeEvent(evento);
}

} // namespace zov::output
