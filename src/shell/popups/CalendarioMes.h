#pragma once

#include <QDate>
#include <QWidget>

namespace zov::shell {

// A painted month: 7 columns by 8 rows of cells. Row 1 holds the title "mmm/yyyy" between the
// previous-month and next-month arrows, row 2 the weekday initials (Sunday first), rows 3 to 8 the
// days in blue, day 1 in the column of its weekday. A click on a day chooses it; a click on an
// arrow pages the month. The keys move a highlighted day (arrows by a day or a week, Page Up/Down
// by a month, Ctrl+Page Up/Down by a year, Home/End to the month's first and last day), Enter
// chooses it and Esc gives up.
class CalendarioMes : public QWidget {
    Q_OBJECT

public:
    explicit CalendarioMes(QWidget* parent = nullptr);

    // Shows the month of `data` with that day highlighted.
    void Mostra(const QDate& data);
    // Draws the given month (1-12) of the year.
    void PintaCalendario(int qMes, int qAno);
    // Previous (0) or next (1) arrow, raised (0) or pressed (1).
    void DesenhaBotao(int bQual, int bEstado);

    int MesAtual() const { return mesAtual_; }
    int AnoAtual() const { return anoAtual_; }
    QDate UltimoDiaMes() const { return ultimoDiaMes_; }
    // The day the keys highlight.
    QDate DiaMarcado() const { return marcado_; }
    // The cell (row and column from 0) where a day is drawn; for tests and the keyboard highlight.
    QRect CelulaDoDia(int dia) const;
    QSize sizeHint() const override;
    // The heading of a month in Portuguese, whatever the station's locale: "Dez/2024".
    static QString TituloMes(int mes, int ano);
    // The column heading of a weekday (1 Monday .. 7 Sunday): its Portuguese initial, "D" for Sunday.
    static QString IniciaisSemana(int diaDaSemana);

signals:
    void DiaEscolhido(QDate data);
    void Desistiu();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Marca(const QDate& data);
    int PrimeiraSemana() const; // weekday of day 1, Sunday 1 to Saturday 7
    void PintaSeta(class QPainter& p, int qual) const;

    int mesAtual_ = 1;
    int anoAtual_ = 2000;
    int alturaCelula_ = 0;
    int larguraCelula_ = 0;
    QDate ultimoDiaMes_;
    QDate marcado_;
    int setaApertada_ = -1;
};

} // namespace zov::shell
