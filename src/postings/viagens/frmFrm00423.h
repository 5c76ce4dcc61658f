#pragma once

#include "shell/entrada/TelaEntrada.h"

namespace zov::lancamentos {

// Traffic fines (screen 423, table Multas). The one window with the repeat-fields mode: while it is
// on, a new fine keeps the fields a series of fines of one infraction share.
class frmFrm00423 : public shell::TelaEntrada {
    Q_OBJECT

public:
    enum Caixa {
        kVeiculo = 0, kMotorista = 1, kLocal = 2, kData = 3, kHora = 4, kInfracao = 5, kNatureza = 6,
        kVencimento = 7, kPagamento = 8, kSecretaria = 9, kDigitador = 10, kPaga = 11, kValor = 12,
    };

    explicit frmFrm00423(QWidget* parent = nullptr);

    bool LigaDesligaRepeticao() override;
    void Reposition() override;
    bool SincronizaTabela() override;

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool ConservaAoLimpar(int campo) const override;
    void AposLimpar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void HabilitaDataPagamento();
    void PreencheDadosVeiculo();
    bool Paga() const;
};

} // namespace zov::lancamentos
