#pragma once

#include "admin/correcoes/DialogoCorrecao.h"

#include <QDate>

class QComboBox;

namespace zov::admin {

// "Apagar todos os abastecimentos": deletes the fill-ups (headers and items) of one month or all
// ("00" or empty) and one vehicle or all (CBO empty). The group's delete right on Abastecimento is
// checked first; then the fill-ups and items of the choice are counted: none is said and nothing is
// asked; otherwise the question names how many go, then the access code of the day. A day's number
// counter goes only when none of its fill-ups is left. Closes after a completed run, saying how
// many were deleted.
class frmFrm00405 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00405(QWidget* parent = nullptr);

    QComboBox* CBO() const { return m_cbo; }
    QLineEdit* XMES() const { return m_xmes; }

    static QString PerguntaApagar();
    // "N abastecimento(s) e M item(ns)": what a run will delete or has deleted.
    static QString Quantidades(int abastecimentos, int itens);

protected:
    void Executa() override;
    bool TemValoresDigitados() const override;

private:
    void CarregaVeiculos();

    QComboBox* m_cbo = nullptr;
    QLineEdit* m_xmes = nullptr;
};

} // namespace zov::admin
