#pragma once

#include "audit_export/arquivos/MarcaVerificacaoTCE.h"
#include "audit_export/arquivos/MesEnvio.h"
#include "shell/entrada/TelaEntrada.h"

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zov::engine {
class DbError;
}

namespace zov::audit_export {

// The window from which the staff produce a month's export for the audit court: its records are
// months of sending (typed MMYYYY) with their generation date; the check button checks the month
// shown and, when nothing is found, builds its six export tables; the write button writes the
// month's six files into the folder of the main database. The write button is enabled only for
// the month whose check came out clean, while that month is in the month box: typing another month
// disables it, so the files written are always those of the month checked and built. When another
// station checked the same month after this window's check, the write button writes nothing and
// asks for a new check (its tables hold that other check's build, or none).
class frmFrm00453 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00453(QWidget* parent = nullptr);

    // 0 the check button, 1 the write button.
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    QLabel* Label1() const { return m_rotulo; }
    QProgressBar* Bar1() const { return m_barra; }

    // The two buttons' work, on the texts shown in the boxes (saved or not).
    void VerificaInformacoes();
    void GeraArquivosSIM();

protected:
    QString Valida() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaBotoesEProgresso();
    void MostraProgresso(const QString& rotulo, int percentual);
    void EscondeProgresso();
    void AtualizaBotaoGerar();
    std::optional<MesEnvio> MesDigitado();

    QPushButton* m_botoes[2] = {nullptr, nullptr};
    QLabel* m_rotulo = nullptr;
    QProgressBar* m_barra = nullptr;
    std::optional<MesEnvio> m_mesVerificado; // the month of the last clean check
    MarcaVerificacaoTCE m_marca;             // and the mark that check left
};

} // namespace zov::audit_export
