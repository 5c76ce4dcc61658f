/*
 * Sizes, centres and lays out windows using the controls that Tela hands out. Size and position
 * are set on the frame from MolduraDe, while the inner layout is measured from the window's own
 * widget, because the two can differ. PosicionaTela fits the window to its panel before the
 * settings are read; RedimensionaTela places the panel and passes on to RedimensionaGrade for
 * windows with a browse grid.
 */
#include "shell/tela/PosicaoTela.h"

#include "shell/tela/Tela.h"
#include "shell/tela/TelaRegistros.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace zov::shell {

namespace {

int LarguraLogo(Tela& janela) {
    QWidget* logo = janela.ControleLogotipo();
    return logo ? logo->width() : 0;
}

QScreen* TelaDe(QWidget* w) {
    QScreen* tela = w->screen();
    return tela ? tela : QGuiApplication::primaryScreen();
}

} // namespace

void PosicionaTela(Tela& janela, const LocalConfiguracao& local,
                   const std::function<QStringList()>& indices) {
    QWidget* w = janela.Janela();
    if (!w) return;
    QWidget* moldura = MolduraDe(w);
    const bool ajusta =
        janela.vgTipo != TipoTela::GradeConsulta &&
        (janela.vgFormID == NumeroTela::mdiZOV || !(moldura->windowFlags() & Qt::FramelessWindowHint)) &&
        !moldura->isMinimized();
    if (ajusta) {
        if (QWidget* painel = janela.ControlePainel()) {
            const QSize cliente(painel->width() + LarguraLogo(janela), painel->height());
            if (moldura == w) {
                w->resize(cliente);
            } else {
                // Adding only the change in client size keeps the frame's borders and title. A 410
                // by 330 frame around a 400 by 300 widget, with cliente 500 by 350, becomes 510 by
                // 380.
                moldura->resize(moldura->size() - w->size() + cliente);
            }
        }
    }
    // Runs even when the sizing above was skipped, so a query grid or a minimised window still
    // gets its settings.
    LeConfiguracaoTela(janela, local, indices);
}

QRect Centraliza(const QSize& tamanho, const QRect& area) {
    // A 400 by 300 window in a 1000 by 700 area at 0,0 lands at 300,200. One larger than the area
    // gets a negative offset and overhangs equally on both sides.
    return QRect(QPoint(area.left() + (area.width() - tamanho.width()) / 2,
                        area.top() + (area.height() - tamanho.height()) / 2),
                 tamanho);
}

void CentralizaForm(Tela& janela) {
    QWidget* w = janela.Janela();
    if (!w) return;
    QWidget* moldura = MolduraDe(w);
    if (moldura->isMinimized() || moldura->isMaximized()) return;
    QRect area;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(moldura); sub && sub->mdiArea()) {
        area = sub->mdiArea()->viewport()->rect();
    } else if (QScreen* tela = TelaDe(moldura)) {
        area = janela.vgFormID == NumeroTela::mdiZOV ? tela->availableGeometry() : tela->geometry();
        if (!area.isValid()) area = tela->geometry();
    }
    if (area.isValid()) moldura->move(Centraliza(moldura->size(), area).topLeft());
}

void RedimensionaTela(Tela& janela) {
    QWidget* w = janela.Janela();
    if (!w || MolduraDe(w)->isMinimized()) return;
    const int logo = LarguraLogo(janela);
    if (QWidget* painel = janela.ControlePainel()) painel->setGeometry(logo, 0, w->width() - logo, w->height());
    // The cast goes sideways to another base of the window; a window that is no TelaRegistros
    // gives null and skips the grid.
    const auto* registros = dynamic_cast<const TelaRegistros*>(&janela);
    if (janela.vgTipo == TipoTela::EntradaComGrade && registros && registros->vgTemBrowse)
        RedimensionaGrade(janela);
}

void RedimensionaGrade(Tela& janela) {
    QWidget* w = janela.Janela();
    QWidget* grade = janela.ControleGradeBrowse();
    if (!w || !grade || janela.vgEmBrowse == 0) return;
    if (grade->width() == w->width() && grade->height() == w->height()) return;
    const int logo = LarguraLogo(janela);
    const int largura = w->width() - logo;
    if (QWidget* faixa = janela.ControleFaixaFiltro()) {
        faixa->update();
        // With a logo of 40, a strip 30 high and a client area of 600 by 400, the grid gets 40,30
        // with size 560 by 370.
        grade->setGeometry(logo, faixa->height(), largura, w->height() - faixa->height());
        faixa->setGeometry(logo, 0, largura, faixa->height());
    } else {
        grade->setGeometry(logo, 0, largura, w->height());
    }
}

} // namespace zov::shell
