#pragma once

#include <optional>

#include "engine/Decimal.h"
#include "postings/base/ImpressaoDaPostagem.h"
#include "postings/base/EnvioDaData.h"
#include "postings/base/NumeracaoDaData.h"
#include "postings/combustivel/frmFrm00394.h"
#include "shell/entrada/TelaEntrada.h"

#include <QDate>
#include <QPointer>

class QFocusEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zov::engine {
class Database;
} // namespace zov::engine

namespace zov::lancamentos {

struct ItemEmChecagem;


// The fill-up postings: the header (date, daily number, block number, vehicle, odometer, contract,
// secretariat, driver, route, payment type, month of sending to the audit court) with its items in
// the detail grid. Beyond the base: the number drawn on Enter in the date field after the
// working-year check, the defaults on entering the fields, the contract, tank and monthly-limit
// checks of each item, the contract balance, last odometer and monthly balance displays, the
// searches by number and by block, the vehicle's running odometer kept by the latest fill-up, and
// a header delete that takes its items.
class frmFrm00322 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00322(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;

    // The display fields: 8 contract quantity, 9 filled, 10 balance, 13 last odometer, 14 monthly balance.
    QLineEdit* Exibicao(int campo) const;
    QLabel* RotuloExibicao(int campo) const;
    // Buttons 0 to 4: requisition, search by number, search by block, plate look-up, voucher.
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    // The plate look-up opened by button 3; nullptr while closed.
    frmFrm00394* ConsultaPlaca() const { return m_consultaPlaca; }

    // The searches with the user's answer: false (and the message) when nothing was found.
    bool PesquisaNumero(const QString& resposta);
    bool PesquisaBloco(const QString& resposta);
    // Shows the contract quantity, filled and balance for the vehicle's fuel (Enter in the contract).
    void MostraSaldoContrato();
    // The item checks of contract quantity, tank capacity and monthly limit, made as the row is
    // saved, before its unit of work: their messages told, the question asked; true when it may be
    // saved. The row's save makes them again inside its unit (AchadoDosLimites).
    bool ChecaLimitesAbastecimento(const ItemEmChecagem& item);
    // What the checks of contract quantity, tank capacity and monthly limit find for the item in the
    // rows as stored now (its refusals, the limit's question); throws engine::DbError.
    shell::Achado AchadoDosLimites(const ItemEmChecagem& item);

    void Reposition() override;

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void AposLimpar() override;
    bool DataDitaPelaJanela(int campo) const override;
    void CarregaVariaveis(int origem) override;

private:
    void MontaExibicoes();
    void MontaBotoes();
    void MontaItens();
    // Enter in the date box; false when the date or its year was refused (the key stops there).
    bool GeraNumeroLancamento();
    void SaiDaData(const QFocusEvent& evento);
    bool m_dataEmRecusa = false; // the date left by Tab or a click is being refused
    // The contract box left: a contract typed without its marks becomes the vehicle's contract it
    // names; one the vehicle does not have is told at once.
    void ConfereContrato();
    void RetiraAvisoContrato();
    QString m_avisoContrato;   // the status line's "not found" of a contract typed; empty none...
    QString m_contratoAvisado; // ... and that contract's text
    void AoEntrar(int campo);
    void PoePadrao(int campo);
    void PoePadroes();
    bool m_padroesPostos = false; // the posting being typed has its defaults in their boxes
    void TrazDadosDoVeiculo();
    // A block number already posted, checked on every key in the vehicle box of a new posting.
    void ChecaVeiculoAbastecimento();
    // The number of another fill-up with the block number; empty when none. `chave` names the
    // fill-up itself as stored (date, number, vehicle), left out; empty for a new one.
    QString LancamentoDoBloco(const QString& bloco, const QVariantList& chave);
    // The save's check of the block number, made inside its unit of work: a new block number, or
    // one changed in an edit, that another fill-up holds is refused.
    shell::Achado BlocoRepetido();
    ItemEmChecagem ItemDaLinha(const QVariantList& linha, const QVariantList& guardada);
    void CalculaKmUltimoAbastecimento();
    void MostraSaldoMensal(const QDate& dia);
    void AtualizaSaldoMensal();
    void ChecaOdometroTrocas();
    void AtualizaSaldoContrato();
    void MostraSaldo(const QString& contrato, const QString& combustivel, bool cores);
    bool Pesquisa(const QString& campo, const QString& indice, const QString& valor, const QString& naoAchou);
    QString ValidaItem(const QVariantList& linha);
    void GravaNaUnidade(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores);
    QVariant PadraoItem(int coluna);
    void AoEditarItem(int coluna, QVariantList& valores);
    void PoePrecoDoCadastro(int coluna, QVariantList& valores);
    std::optional<Decimal> TotalDaLinha(const QVariantList& valores);
    QDate DataCabecalho();
    QString Veiculo() const;
    void Mensagem(const QString& texto);
    void Cancela();
    // The posting on screen (date, number and vehicle as shown) and the displays' clearing.
    QStringList ChaveNaTela() const;
    void LimpaExibicoes();
    // The displays a new posting clears, kept with the posting they showed, and given back when
    // giving up the new posting shows that posting again (its balances read afresh).
    void GuardaExibicoes();
    void DevolveExibicoes();
    struct ExibicoesGuardadas {
        QStringList chave;
        QString textos[15];
        bool mensal = false;
    };
    std::optional<ExibicoesGuardadas> m_exibicoesGuardadas;

    NumeracaoDaData m_numeracao{*this, Contador::Abastece, 0, 1}; // the date and number boxes
    EnvioDaData m_envio{*this, 0, 16};                             // the date and month-of-sending boxes
    QLineEdit* m_exibicoes[15] = {};
    QLabel* m_rotulos[15] = {};
    QPushButton* m_botoes[5] = {};
    QPointer<frmFrm00394> m_consultaPlaca;
    QVariantList m_chaveGuardada; // the header's key as stored, while an edit is saved
    QStringList m_chaveExibida;   // the posting whose figures the displays show; empty: none
    bool m_totalDigitado = false; // the pending row's total was typed by hand...
    QVariantList m_linhaDoTotal;  // ... in the row stored as this (empty: a new row)
    bool m_precoDoCadastro = false; // the pending row's price is the fuel's registered one, put by the window
    ImpressaoDaPostagem* m_impressao = nullptr; // the requisition and voucher buttons
};

} // namespace zov::lancamentos
