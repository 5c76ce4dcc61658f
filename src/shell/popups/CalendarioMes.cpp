/*
 * Shows one month as a grid and turns clicks and keys into a chosen day or a cancel, both sent out
 * as signals. The month, its last day, the highlighted day and the pressed arrow are the state:
 * methods that change it store the new values and call update(), and paintEvent redraws the widget
 * from them. CelulaDoDia and mousePressEvent hold the same day-to-cell arithmetic in opposite
 * directions, so a change to one needs the other changed too.
 */
#include "core/base/Relogio.h"
#include "shell/popups/CalendarioMes.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace zov::shell {

namespace {
constexpr int kColunas = 7;
constexpr int kLinhas = 8;
const QColor kAzul(0, 0, 192);
} // namespace

CalendarioMes::CalendarioMes(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    const QFontMetrics medida(font());
    alturaCelula_ = medida.height() + 4;
    // The cell size is taken once from the widget's font and must be set before sizeHint() is used
    // below, since that multiplies it by the columns and rows.
    larguraCelula_ = medida.horizontalAdvance(QStringLiteral("MM")) + 6;
    setFixedSize(sizeHint());
    Mostra(core::Hoje());
}

QSize CalendarioMes::sizeHint() const {
    // The extra pixel each way holds the closing black lines that paintEvent draws at x = largura
    // and y = altura.
    return {kColunas * larguraCelula_ + 1, kLinhas * alturaCelula_ + 1};
}

void CalendarioMes::Mostra(const QDate& pedido) {
    const QDate dia = pedido.isValid() ? pedido : core::Hoje();
    // PintaCalendario puts the highlight on day 1, so the wanted day is stored after it.
    PintaCalendario(dia.month(), dia.year());
    marcado_ = dia;
    update();
}

void CalendarioMes::PintaCalendario(int qMes, int qAno) {
    mesAtual_ = qMes;
    anoAtual_ = qAno;
    const QDate primeiro(qAno, qMes, 1);
    // Counting back from the next month's first day covers every month length: for February 2024,
    // 1 March less a day gives the 29th.
    ultimoDiaMes_ = primeiro.addMonths(1).addDays(-1);
    marcado_ = primeiro;
    update();
}

// Records one pressed arrow at a time. Any state but 1 clears it, whichever arrow bQual names, so
// mouseReleaseEvent can pass 0 without knowing which one was pressed.
void CalendarioMes::DesenhaBotao(int bQual, int bEstado) {
    setaApertada_ = bEstado == 1 ? bQual : -1;
    update();
}

int CalendarioMes::PrimeiraSemana() const {
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 1 and Monday into 2.
    return QDate(anoAtual_, mesAtual_, 1).dayOfWeek() % 7 + 1;
}

QRect CalendarioMes::CelulaDoDia(int dia) const {
    // In a month that begins on a Wednesday PrimeiraSemana() is 4, so day 1 has position 3: row 2,
    // column 3 counted from 0. Day 31 has position 33: row 6, column 5. The largest position, 31 +
    // 7 - 2 = 36, still falls in row 7, the last one.
    const int posicao = dia + PrimeiraSemana() - 2; // cells from the first of row 3
    const int linha = 2 + posicao / kColunas;
    const int coluna = posicao % kColunas;
    return {coluna * larguraCelula_, linha * alturaCelula_, larguraCelula_, alturaCelula_};
}

void CalendarioMes::PintaSeta(QPainter& p, int qual) const {
    const QRect cel(qual == 0 ? 0 : (kColunas - 1) * larguraCelula_, 0, larguraCelula_, alturaCelula_);
    const int meio = cel.center().y();
    const int ponta = qual == 0 ? cel.left() + 5 : cel.right() - 5;
    const int base = qual == 0 ? cel.right() - 6 : cel.left() + 6;
    const bool apertada = setaApertada_ == qual;
    const int altura = alturaCelula_ / 2 - 3;
    // Raised: the upper side white and the lower side black; pressed: the colours exchanged.
    p.setPen(apertada ? Qt::black : Qt::white);
    p.drawLine(ponta, meio, base, meio - altura);
    p.setPen(apertada ? Qt::white : Qt::black);
    p.drawLine(ponta, meio, base, meio + altura);
    p.drawLine(base, meio - altura, base, meio + altura);
    // The pen stays black on return, and paintEvent draws the weekday initials with it.
    p.setPen(Qt::black);
    const int separador = qual == 0 ? cel.right() : cel.left();
    p.drawLine(separador, 0, separador, alturaCelula_);
}

void CalendarioMes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const int largura = kColunas * larguraCelula_;
    const int altura = kLinhas * alturaCelula_;
    // Raised cells of rows 2 to 8: white top and left edges; black lines between them.
    for (int linha = 1; linha < kLinhas; ++linha)
        for (int coluna = 0; coluna < kColunas; ++coluna) {
            const QRect cel(coluna * larguraCelula_, linha * alturaCelula_, larguraCelula_, alturaCelula_);
            p.setPen(Qt::white);
            p.drawLine(cel.left() + 1, cel.top() + 1, cel.right(), cel.top() + 1);
            p.drawLine(cel.left() + 1, cel.top() + 1, cel.left() + 1, cel.bottom());
            p.setPen(Qt::black);
            p.drawLine(cel.left(), cel.top(), cel.right() + 1, cel.top());
            p.drawLine(cel.left(), cel.top(), cel.left(), cel.bottom() + 1);
        }
    // The frame comes after the cells so that its white left side covers the black lines of column
    // 0.
    p.setPen(Qt::white);
    p.drawLine(0, 0, largura, 0);
    p.drawLine(0, 0, 0, altura);
    p.setPen(Qt::black);
    p.drawLine(0, altura, largura, altura);
    p.drawLine(largura, 0, largura, altura);

    QFont negrito = font();
    negrito.setBold(true);
    p.setFont(negrito);
    p.drawText(QRect(0, 0, largura, alturaCelula_), Qt::AlignCenter, TituloMes(mesAtual_, anoAtual_));
    PintaSeta(p, 0);
    PintaSeta(p, 1);
    for (int coluna = 0; coluna < kColunas; ++coluna) {
        const int diaDaSemana = coluna == 0 ? 7 : coluna; // Sunday first
        p.drawText(QRect(coluna * larguraCelula_, alturaCelula_, larguraCelula_, alturaCelula_), Qt::AlignCenter,
                   IniciaisSemana(diaDaSemana));
    }
    p.setFont(font());
    for (int dia = 1; dia <= ultimoDiaMes_.day(); ++dia) {
        const QRect cel = CelulaDoDia(dia);
        const bool marcado = marcado_ == QDate(anoAtual_, mesAtual_, dia);
        // The inset keeps the cell's black lines and white edges visible around the highlight.
        if (marcado) p.fillRect(cel.adjusted(2, 2, -1, -1), palette().color(QPalette::Highlight));
        p.setPen(marcado ? palette().color(QPalette::HighlightedText) : kAzul);
        p.drawText(cel, Qt::AlignCenter, QString::number(dia));
    }
}

void CalendarioMes::mousePressEvent(QMouseEvent* evento) {
    const int r = static_cast<int>(evento->position().y()) / alturaCelula_;
    const int c = static_cast<int>(evento->position().x()) / larguraCelula_;
    if (r == 0 && (c == 0 || c == kColunas - 1)) {
        const int qual = c == 0 ? 0 : 1;
        // Stepping from day 1 lets addMonths carry the year: January 2024 back by one is December
        // 2023.
        const QDate outro = QDate(anoAtual_, mesAtual_, 1).addMonths(qual == 0 ? -1 : 1);
        PintaCalendario(outro.month(), outro.year());
        DesenhaBotao(qual, 1);
        return;
    }
    // The inverse of CelulaDoDia: with PrimeiraSemana() 4, row 2 and column 3 give 14 + 3 - 4 - 12
    // = 1. Blank cells before day 1 give 0 or less and those after the month more than its last
    // day, so the range test below drops them.
    const int dia = 7 * r + c - PrimeiraSemana() - 12;
    if (r >= 2 && dia >= 1 && dia <= ultimoDiaMes_.day()) emit DiaEscolhido(QDate(anoAtual_, mesAtual_, dia));
}

void CalendarioMes::mouseReleaseEvent(QMouseEvent*) {
    DesenhaBotao(0, 0);
}

void CalendarioMes::Marca(const QDate& dia) {
    if (!dia.isValid()) return;
    // The month is turned before the highlight is stored, because PintaCalendario resets it to day
    // 1.
    if (dia.month() != mesAtual_ || dia.year() != anoAtual_) PintaCalendario(dia.month(), dia.year());
    marcado_ = dia;
    update();
}

void CalendarioMes::keyPressEvent(QKeyEvent* evento) {
    const bool ctrl = evento->modifiers() & Qt::ControlModifier;
    switch (evento->key()) {
    case Qt::Key_Left:
        Marca(marcado_.addDays(-1));
        break;
    case Qt::Key_Right:
        Marca(marcado_.addDays(1));
        break;
    case Qt::Key_Up:
        Marca(marcado_.addDays(-7));
        break;
    case Qt::Key_Down:
        Marca(marcado_.addDays(7));
        break;
    case Qt::Key_PageUp:
        // Qt shortens a day the target month lacks: 31 January 2024 plus a month is 29 February,
        // and a further month gives 29 March, since the shortened day is what was kept.
        Marca(ctrl ? marcado_.addYears(-1) : marcado_.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        Marca(ctrl ? marcado_.addYears(1) : marcado_.addMonths(1));
        break;
    case Qt::Key_Home:
        Marca(QDate(anoAtual_, mesAtual_, 1));
        break;
    case Qt::Key_End:
        Marca(ultimoDiaMes_);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit DiaEscolhido(marcado_);
        break;
    case Qt::Key_Escape:
        emit Desistiu();
        break;
    default:
        // The base class ignores the key, which lets it go on to the parent widget.
        QWidget::keyPressEvent(evento);
    }
}

QString CalendarioMes::TituloMes(int mes, int ano) {
    // The screens speak Portuguese on any station; the short name loses its abbreviation dot.
    QString nome = QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(mes, QLocale::ShortFormat);
    nome.remove(QLatin1Char('.'));
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    return nome + QLatin1Char('/') + QString::number(ano);
}

QString CalendarioMes::IniciaisSemana(int diaDaSemana) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(diaDaSemana, QLocale::ShortFormat).left(1).toUpper();
}

} // namespace zov::shell
