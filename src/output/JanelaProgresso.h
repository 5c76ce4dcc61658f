#pragma once

#include "output/MolduraPagina.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zov::output {

// The progress window of a long run: non-modal, a bar from 0 to 100 and a cancel button (also
// Esc) that the frame polls after every row.
class JanelaProgresso : public QDialog, public ProgressoRelatorio {
    Q_OBJECT
public:
    explicit JanelaProgresso(QWidget* parent = nullptr);

    void Inicia(const QString& titulo) override;
    void Avanca(int percent, const QString& marca) override;
    bool QuerCancelar() override { return m_cancelar; }
    void Termina() override;

    QProgressBar* pgb1 = nullptr;

protected:
    void reject() override { m_cancelar = true; }

private:
    QLabel* m_texto = nullptr;
    QPushButton* m_cancela = nullptr;
    bool m_cancelar = false;
};

} // namespace zov::output
