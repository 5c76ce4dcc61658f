#pragma once

#include <QPixmap>
#include <QPushButton>

namespace zov::platform {

// The command button of the tool bars and windows: a push button with a click event and two pictures, the first shown
// while the button is enabled and the second (when given) while it is disabled.
class TarvoBotao : public QPushButton {
    Q_OBJECT

public:
    explicit TarvoBotao(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void Picture(const QPixmap& figura);
    QPixmap Picture2() const { return picture2_; }
    void Picture2(const QPixmap& figura);

    // Caption under the picture, as on the main window's tool-bar buttons (default: beside it).
    bool LegendaAbaixo() const { return legendaAbaixo_; }
    void LegendaAbaixo(bool abaixo);

    // The caption may be hidden while the picture stays (a tool bar too narrow for its captions).
    bool LegendaVisivel() const { return legendaVisivel_; }
    void LegendaVisivel(bool visivel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

signals:
    // The button was pressed (mouse, Space or Enter on the focused button, or by code).
    void Click();

private:
    void AtualizaIcone();

    QPixmap picture_;
    QPixmap picture2_;
    bool legendaAbaixo_ = false;
    bool legendaVisivel_ = true;
};

} // namespace zov::platform
