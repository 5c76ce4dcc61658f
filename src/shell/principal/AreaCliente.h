#pragma once

#include <QMdiArea>
#include <QPixmap>

namespace zov::shell {

// The main window's client area: the windows of the program open here, over a picture that fills
// the area (scaled to fit, keeping its proportions, centred on the system's window-background
// colour). The picture is painted again at every resize.
class AreaCliente : public QMdiArea {
    Q_OBJECT

public:
    explicit AreaCliente(QWidget* parent = nullptr);

    QPixmap Figura() const { return m_figura; }
    void Figura(const QPixmap& figura);

    // The background as painted now, of the viewport's size.
    QPixmap Fundo() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Repinta();

    QPixmap m_figura;
};

} // namespace zov::shell
