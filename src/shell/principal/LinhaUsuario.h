#pragma once

#include <QLabel>
#include <QString>

namespace zov::shell {

// The user's part of the status line: unit, data folder, user and version, parts joined by " | ".
// A text wider than the label gives up the middle of its longest part (the folder) and keeps the
// others whole, the version above all; the whole text is then its tool tip.
class LinhaUsuario : public QLabel {
    Q_OBJECT

public:
    explicit LinhaUsuario(QWidget* pai = nullptr) : QLabel(pai) {}

    void Mostra(const QString& texto);
    QString TextoInteiro() const { return m_inteiro; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Encaixa();

    QString m_inteiro;
};

// The text shown in `largura` pixels: the whole text when it fits, else its longest " | " part
// elided in the middle as far as the rest needs.
QString TextoQueCabe(const QString& texto, const QFontMetrics& fm, int largura);

} // namespace zov::shell
