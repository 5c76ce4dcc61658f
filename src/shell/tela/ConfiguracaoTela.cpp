/*
 * Restores a window's saved state from an INI section when it opens and writes it back on saving:
 * place and size, filter and order texts, view, grid heights and column widths. LeConfiguracaoTela
 * and SalvaConfiguracaoTela each build a Secao bound to the window's section and pass it to small
 * helpers, with predicates on vgTipo and vgCaracteristica choosing which keys apply. Positions are
 * stored in twips and turned into pixels, then fitted to the screen or MDI area before the frame
 * moves. The rectangle functions and SecaoTela can also be called on their own.
 */
#include "shell/tela/ConfiguracaoTela.h"

#include "core/base/Ini.h"
#include "core/base/Numeros.h"
#include "core/dialogos/Twips.h"
#include "shell/tela/GradeConfiguravel.h"
#include "shell/tela/Tela.h"
#include "shell/tela/TelaRegistros.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zov::shell {

namespace {

// The four filter and order texts of a window that keeps them (entry, query grid and report windows).
struct TextosFiltroOrdem {
    // The four pointers are set together or all stay null, so callers test filtro alone. They
    // point into the window's own members: writing through them changes the window, and they must
    // not outlive it.
    QString* filtro = nullptr;
    QString* filtroComTit = nullptr;
    QString* ordem = nullptr;
    QString* ordemComTit = nullptr;
};

TextosFiltroOrdem FiltroOrdemDe(Tela& janela) {
    if (auto* r = dynamic_cast<TelaRegistros*>(&janela))
        return {&r->vgUltimoFiltro, &r->vgUltimoFiltroComTit, &r->vgUltimaOrdem, &r->vgUltimaOrdemComTit};
    if (auto* r = dynamic_cast<TelaRelatorio*>(&janela))
        return {&r->vgUltimoFiltro, &r->vgUltimoFiltroComTit, &r->vgUltimaOrdem, &r->vgUltimaOrdemComTit};
    return {};
}

// One window's section, read and written through the INI helpers.
class Secao {
public:
    // The section name is worked out once, here, so a caption that changes while this object lives
    // does not switch sections halfway through a load or save.
    Secao(const Tela& janela, const LocalConfiguracao& local)
        : m_secao(SecaoTela(janela, local)), m_arquivo(local.arquivo) {}

    QString Le(const QString& chave) const { return core::LeIni(m_secao, chave, m_arquivo); }
    bool Existe(const QString& chave) const { return !Le(chave).isEmpty(); }
    // A missing key and an empty value look the same here: both give padrao.
    int Numero(const QString& chave, int padrao) const {
        const QString valor = Le(chave);
        return valor.isEmpty() ? padrao : static_cast<int>(core::NumeroInicial(valor));
    }
    void Grava(const QString& chave, const QString& valor) const {
        core::GravaIni(m_secao, chave, valor, m_arquivo);
    }
    void Grava(const QString& chave, int valor) const { Grava(chave, QString::number(valor)); }

private:
    QString m_secao;
    QString m_arquivo;
};

bool EhPrincipal(const Tela& janela) {
    return janela.vgFormID == NumeroTela::mdiZOV;
}

bool TemBorda(const QWidget* moldura) {
    return !(moldura->windowFlags() & Qt::FramelessWindowHint);
}

bool EmEstadoNormal(const QWidget* moldura) {
    return !moldura->isMinimized() && !moldura->isMaximized();
}

// Keeps filter and order: entry windows, the query grid and report windows.
bool GuardaFiltroOrdem(const Tela& janela) {
    return (janela.vgCaracteristica != CaracteristicaTela::Outra &&
            janela.vgCaracteristica != CaracteristicaTela::Grafico) ||
           janela.vgTipo == TipoTela::Relatorio;
}

// Unlike the filter and order, the view state is left out for report windows.
bool GravaVisao(const Tela& janela) {
    return janela.vgCaracteristica != CaracteristicaTela::Outra &&
           janela.vgCaracteristica != CaracteristicaTela::Grafico && janela.vgTipo != TipoTela::Relatorio;
}

// A query grid has its view state written by GravaVisao's rule but never read back, so vgEmBrowse
// and the Tag keep what the window set when it opened.
bool LeVisao(const Tela& janela) {
    return GravaVisao(janela) && janela.vgCaracteristica != CaracteristicaTela::GradeConsulta;
}

bool TemGradeBrowse(const Tela& janela) {
    const auto* r = dynamic_cast<const TelaRegistros*>(&janela);
    return r && r->vgTemBrowse &&
           (janela.vgTipo == TipoTela::EntradaComGrade || janela.vgTipo == TipoTela::GradeConsulta);
}

// Columns count from 0 as in the grid, so the first column's key is "Larg dbgBrowse 0". Changing
// the wording orphans the widths already stored.
QString ChaveLargBrowse(int coluna) {
    return QStringLiteral("Larg dbgBrowse %1").arg(coluna);
}
QString ChaveAltGrd(int grade) {
    return QStringLiteral("Alt grd %1").arg(grade);
}
// Grid first, then column: grid 1, column 3 gives "Larg grd 1 3".
QString ChaveLargGrd(int grade, int coluna) {
    return QStringLiteral("Larg grd %1 %2").arg(grade).arg(coluna);
}

void ColocaNaArea(QWidget* moldura, QRect r);

void LePosicao(Tela& janela, const Secao& s) {
    QWidget* moldura = MolduraDe(janela.Janela());
    // Stored values are twips, so the pixel place survives a change of screen scaling only through
    // these factors. With 15 twips per pixel, a stored Left of 1500 gives 100 pixels.
    const int tx = core::TwipsPorPixelX(*moldura);
    const int ty = core::TwipsPorPixelY(*moldura);
    QRect r(moldura->pos(), moldura->size());
    // The fallback is the current pixel value times tx, so dividing by tx returns exactly that
    // value and a missing key moves nothing. Each coordinate falls back by itself.
    r.moveLeft(s.Numero(QStringLiteral("Left"), r.x() * tx) / tx);
    r.moveTop(s.Numero(QStringLiteral("Top"), r.y() * ty) / ty);
    // A frameless window other than the main one keeps its current size, even though GravaPosicao
    // stores Width and Height for it too.
    if (EhPrincipal(janela) || TemBorda(moldura)) {
        r.setWidth(s.Numero(QStringLiteral("Width"), r.width() * tx) / tx);
        r.setHeight(s.Numero(QStringLiteral("Height"), r.height() * ty) / ty);
    }
    ColocaNaArea(moldura, r);
}

// The frame at r, fitted to its area. A top-level window's size leaves out the frame the window
// system draws around it, which counts against the area too.
void ColocaNaArea(QWidget* moldura, QRect r) {
    const QRect area = AreaDisponivel(moldura);
    if (area.isValid()) {
        // r holds the frame's place and the inner size, as the settings keep them.
        const QSize borda = moldura->isWindow()
                                ? (moldura->frameGeometry().size() - moldura->size()).expandedTo(QSize(0, 0))
                                : QSize(0, 0);
        // The outer rectangle is fitted, then the border is taken off again. In an area of
        // 1920x1040 at 0,0, a window at 1800,900 of 800x600 with a 16x39 border is fitted as
        // 816x639: it moves to 1104,401 and keeps its inner 800x600.
        const QRect fora = CabeNaArea(QRect(r.topLeft(), r.size() + borda), area);
        r = QRect(fora.topLeft(), fora.size() - borda);
    }
    moldura->resize(r.size());
    moldura->move(r.topLeft());
}

void GravaPosicao(Tela& janela, const Secao& s) {
    QWidget* moldura = MolduraDe(janela.Janela());
    // A minimized or maximized frame's geometry is not the one to restore, so the values stored
    // earlier stay in the file.
    if (!EmEstadoNormal(moldura)) return;
    const int tx = core::TwipsPorPixelX(*moldura);
    const int ty = core::TwipsPorPixelY(*moldura);
    s.Grava(QStringLiteral("Left"), moldura->x() * tx);
    s.Grava(QStringLiteral("Top"), moldura->y() * ty);
    s.Grava(QStringLiteral("Width"), moldura->width() * tx);
    s.Grava(QStringLiteral("Height"), moldura->height() * ty);
}

void LeGrade(GradeConfiguravel& grade, const Secao& s, const QString& chaveAlt,
             const std::function<QString(int)>& chaveLarg) {
    const QString alt = s.Le(chaveAlt);
    // The height key also tells whether this grid was ever saved: without it the widths are not
    // looked up. GravaGrade therefore writes the height even when it writes no widths.
    if (alt.isEmpty()) return;
    grade.setRowHeight(static_cast<int>(core::NumeroInicial(alt)));
    if (grade.Tag() != QLatin1String("1")) return;
    for (int c = 0; c < grade.ColumnCount(); ++c) {
        const QString larg = s.Le(chaveLarg(c));
        // Widths are stored by column index, not by field, so reordering a grid's columns gives
        // the old widths to different columns.
        if (!larg.isEmpty()) grade.setColumnWidth(c, static_cast<int>(core::NumeroInicial(larg)));
    }
}

void GravaGrade(const GradeConfiguravel& grade, const Secao& s, const QString& chaveAlt,
                const std::function<QString(int)>& chaveLarg) {
    s.Grava(chaveAlt, grade.RowHeight());
    if (grade.Tag() != QLatin1String("1")) return;
    for (int c = 0; c < grade.ColumnCount(); ++c)
        s.Grava(chaveLarg(c), grade.ColumnWidth(c));
}

void LeIndice(TelaRegistros& janela, const Secao& s, const std::function<QStringList()>& indices) {
    janela.vgIndEmUso = s.Numero(QStringLiteral("Indice"), -1);
    // -1 stands for "nothing stored", so a stored -1 also leads to the default. The index list is
    // asked for only when vgIndDefault is set and a callback was given.
    if (janela.vgIndEmUso != -1) return;
    janela.vgIndEmUso =
        janela.vgIndDefault.isEmpty() || !indices ? 2 : PosicaoIndicePadrao(indices(), janela.vgIndDefault);
}

} // namespace

QString SecaoTela(const Tela& janela, const LocalConfiguracao& local) {
    const QWidget* w = janela.Janela();
    return SecaoTela(w ? w->objectName() : QString(), janela.TituloCurto(), local);
}

QString SecaoTela(const QString& nome, const QString& legenda, const LocalConfiguracao& local) {
    // The caption counts up to its first non-breaking space, as Tela::TituloCurto gives it.
    return local.estacao + nome + QStringLiteral(" - ") + legenda.section(QChar(0xA0), 0, 0);
}

int PosicaoIndicePadrao(const QStringList& indices, const QString& indDefault) {
    if (indDefault.isEmpty()) return 2;
    for (int i = 0; i < indices.size(); ++i) {
        // With indexes A, B, C and default "b", the match is at i = 1 and the result is 3. A match
        // on the first index gives 2, the same as no match.
        if (indices.at(i).compare(indDefault, Qt::CaseInsensitive) == 0) return i + 2;
    }
    return 2;
}

QRect AjustaNaArea(const QRect& janela, const QRect& area) {
    QRect r = janela;
    // The outer max lets the left edge win when the window is wider than the area. left() +
    // width() is used because QRect::right() is one pixel less than that sum.
    const int x = std::max(area.left(), std::min(r.left(), area.left() + area.width() - r.width()));
    const int y = std::max(area.top(), std::min(r.top(), area.top() + area.height() - r.height()));
    r.moveTo(x, y);
    return r;
}

QRect CabeNaArea(const QRect& janela, const QRect& area) {
    // Shrinking comes first, so the move can then place the whole rectangle inside. A 2000x700
    // window in a 1920x1040 area becomes 1920x700 at the area's left edge.
    return AjustaNaArea(QRect(janela.topLeft(), janela.size().boundedTo(area.size())), area);
}

QRect AreaDisponivel(QWidget* moldura) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(moldura)) {
        // The viewport's rectangle starts at 0,0, matching a sub-window's pos(), which is relative
        // to its parent. Screen rectangles below are in desktop coordinates and may start
        // elsewhere.
        if (QMdiArea* area = sub->mdiArea()) return area->viewport()->rect();
    }
    // A dialog owned by another window is still a window of its own: its area is the screen.
    if (QWidget* pai = moldura->parentWidget(); pai && !moldura->isWindow()) return pai->rect();
    QScreen* tela = moldura->screen() ? moldura->screen() : QGuiApplication::primaryScreen();
    // An invalid rectangle makes ColocaNaArea skip the fitting and apply the requested place and
    // size as they are.
    if (!tela) return {};
    return tela->availableGeometry().isValid() ? tela->availableGeometry() : tela->geometry();
}

void CabeNaAreaDisponivel(QWidget* moldura) {
    // Resizing would disturb a minimized, maximized or full-screen window, so only the normal
    // state is fitted.
    if (!moldura || moldura->isMinimized() || moldura->isMaximized() || moldura->isFullScreen()) return;
    ColocaNaArea(moldura, QRect(moldura->pos(), moldura->size()));
}

bool LePosicaoSalva(Tela& janela, const LocalConfiguracao& local) {
    if (!janela.Janela() || local.arquivo.isEmpty()) return false;
    const Secao s(janela, local);
    // One of the two keys is enough; the other coordinate then stays where the frame is now.
    if (!s.Existe(QStringLiteral("Left")) && !s.Existe(QStringLiteral("Top"))) return false;
    QWidget* moldura = MolduraDe(janela.Janela());
    const int tx = core::TwipsPorPixelX(*moldura);
    const int ty = core::TwipsPorPixelY(*moldura);
    const QPoint posicao(s.Numero(QStringLiteral("Left"), moldura->x() * tx) / tx,
                         s.Numero(QStringLiteral("Top"), moldura->y() * ty) / ty);
    // The current size goes in, not a stored one, and it shrinks only if it exceeds the area.
    ColocaNaArea(moldura, QRect(posicao, moldura->size()));
    return true;
}

QWidget* MolduraDe(QWidget* janela) {
    if (!janela) return nullptr;
    // Only the direct parent is examined, so a widget nested deeper inside a sub-window stands for
    // itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) return sub;
    return janela;
}

void LeConfiguracaoTela(Tela& janela, const LocalConfiguracao& local,
                        const std::function<QStringList()>& indices) {
    if (!janela.Janela() || local.arquivo.isEmpty()) return;
    const Secao s(janela, local);
    LePosicao(janela, s);
    if (janela.vgCaracteristica == CaracteristicaTela::Grafico) {
        // The callback holds s by reference, so it may be used only during this call and not kept
        // by the window.
        janela.LeConfiguracaoGrafico([&s](const QString& chave) { return s.Le(chave); });
    } else if (GuardaFiltroOrdem(janela)) {
        const TextosFiltroOrdem t = FiltroOrdemDe(janela);
        if (t.filtro) {
            *t.filtro = s.Le(QStringLiteral("Ultimo filtro"));
            *t.filtroComTit = s.Le(QStringLiteral("Ultimo filtro com titulo"));
            *t.ordem = s.Le(QStringLiteral("Ultima ordem"));
            *t.ordemComTit = s.Le(QStringLiteral("Ultima ordem com titulo"));
        }
    }
    if (LeVisao(janela)) {
        janela.vgEmBrowse = s.Numero(QStringLiteral("Em browse"), 0);
        DefineTag(janela.Janela(), s.Le(QStringLiteral("Coord ant")));
    }
    if (TemGradeBrowse(janela)) {
        if (GradeConfiguravel* grade = janela.dbgBrowseConfiguravel())
            LeGrade(*grade, s, QStringLiteral("Alt dbgBrowse"), ChaveLargBrowse);
    }
    auto* registros = dynamic_cast<TelaRegistros*>(&janela);
    if (registros && janela.vgTipo == TipoTela::EntradaComGrade) {
        LeIndice(*registros, s, indices);
        const QList<GradeConfiguravel*> grades = janela.GridConfiguraveis();
        for (int i = 0; i < grades.size(); ++i) {
            // Null entries are skipped but still use up their index, so the other grids' keys stay
            // the same.
            if (grades.at(i))
                LeGrade(*grades.at(i), s, ChaveAltGrd(i), [i](int c) { return ChaveLargGrd(i, c); });
        }
    }
    // This has to follow the reading of "Em browse", so that a stored 1 cannot leave a window
    // without a browse grid in browse view.
    if (registros && !registros->vgTemBrowse &&
        (janela.vgTipo == TipoTela::EntradaComGrade || janela.vgTipo == TipoTela::GradeConsulta))
        janela.vgEmBrowse = 0;
}

void SalvaConfiguracaoTela(Tela& janela, const LocalConfiguracao& local) {
    if (!janela.Janela() || local.arquivo.isEmpty()) return;
    const Secao s(janela, local);
    GravaPosicao(janela, s);
    if (janela.vgCaracteristica == CaracteristicaTela::Grafico) {
        janela.SalvaConfiguracaoGrafico(
            [&s](const QString& chave, const QString& valor) { s.Grava(chave, valor); });
    } else if (GuardaFiltroOrdem(janela)) {
        const TextosFiltroOrdem t = FiltroOrdemDe(janela);
        if (t.filtro) {
            s.Grava(QStringLiteral("Ultimo filtro"), *t.filtro);
            s.Grava(QStringLiteral("Ultimo filtro Com Titulo"), *t.filtroComTit);
            s.Grava(QStringLiteral("Ultima ordem"), *t.ordem);
            s.Grava(QStringLiteral("Ultima ordem Com Titulo"), *t.ordemComTit);
        }
    }
    if (GravaVisao(janela)) {
        s.Grava(QStringLiteral("Em browse"), janela.vgEmBrowse);
        s.Grava(QStringLiteral("Coord ant"), TagDe(janela.Janela()));
    }
    if (TemGradeBrowse(janela)) {
        if (const GradeConfiguravel* grade = janela.dbgBrowseConfiguravel())
            GravaGrade(*grade, s, QStringLiteral("Alt dbgBrowse"), ChaveLargBrowse);
    }
    auto* registros = dynamic_cast<TelaRegistros*>(&janela);
    if (registros && janela.vgTipo == TipoTela::EntradaComGrade) {
        // Skipping the write leaves any earlier "Indice" in the file. With 3 stored and vgIndEmUso
        // at 1 with no user order or filter, the next opening still gets 3.
        const bool semEscolhaDoUsuario = registros->vgIndEmUso == 1 && registros->vgUltimaOrdem.isEmpty() &&
                                         registros->vgUltimoFiltro.isEmpty();
        if (!semEscolhaDoUsuario) s.Grava(QStringLiteral("Indice"), registros->vgIndEmUso);
        const QList<GradeConfiguravel*> grades = janela.GridConfiguraveis();
        for (int i = 0; i < grades.size(); ++i) {
            if (grades.at(i))
                GravaGrade(*grades.at(i), s, ChaveAltGrd(i), [i](int c) { return ChaveLargGrd(i, c); });
        }
    }
}

} // namespace zov::shell
