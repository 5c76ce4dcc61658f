#pragma once

#include "postings/base/ImpressaoDaPostagem.h"
#include "engine/Costura.h"
#include "engine/Decimal.h"
#include "postings/base/ContadorDiario.h"
#include "postings/base/ItensLancamento.h"
#include "postings/base/EnvioDaData.h"
#include "postings/base/NumeracaoDaData.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/TelaEntrada.h"

#include <QVariantList>

#include <functional>

class QLabel;
class QPushButton;

namespace zov::lancamentos {

// What a maintenance posting window (parts replacement, other services) declares: its header table
// and fields, the boxes the shared rules look at, its daily counter, its item grid and searches.
struct DefinicaoManutencao {
    int formId = 0;
    int textoTitulo = 0;
    QString titulo;
    QString tabela;
    QString indice;
    Contador contador = Contador::Reposicao; // daily counter of the posting numbers
    QList<shell::CampoEntrada> campos;
    int caixaData = 0, caixaNumero = 1, caixaVeiculo = 2, caixaTotal = 3, caixaKm = 4, caixaFornecedor = 5;
    int caixaRetorno = 7, caixaDataEmpenho = 9, caixaNumeroEmpenho = 10, caixaEnvio = 11;
    bool fornecedorObrigatorio = true;
    int larguraFixa = 0, alturaFixa = 0; // the window's size after its load, in twips
    int figuraFundo = 0;                 // resource picture behind the form's panel
    // The requisition report the print button opens with the posting number in its criterion box
    // 5; the button stays disabled while the report opener does not know it.
    QString relatorio;
    LigacaoItens itens;
    QString indiceItens;
    QList<shell::ColunaDetalhe> colunas;
    // Searches by an index of the header: button caption, prompt, title, index, not-found message;
    // numero rewrites MMDDNNN as MM.DD.NNN.
    struct Pesquisa {
        QString legenda, pergunta, titulo, indice, naoEncontrado;
        bool numero = false;
    };
    QList<Pesquisa> pesquisas;
};

// The base of the maintenance posting windows: a header numbered per day, with its item rows in a
// detail grid tied by (date, number, vehicle). The header total is the sum of the items, kept by each
// item's write or delete in its own unit of work; deleting a header deletes its items with it.
// The number is drawn only for a posting being inserted (a saved posting is never renumbered); the
// fields take their defaults only while the posting is being typed.
class JanelaManutencao : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit JanelaManutencao(DefinicaoManutencao definicao, QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    void Reposition() override;

    // Button 0 prints the requisition (its report is not there yet: disabled), then the searches.
    QPushButton* Botao(int i) const { return m_botoes.value(i); }
    // The answer to a search's prompt (prompt, title; empty: the user gave up): a test answers in the
    // user's place. Empty, an input box.
    Costura<QString(const QString& pergunta, const QString& titulo)> pedeTexto;
    // Runs search i (1, 2, ... as the buttons).
    void Pesquisa(int i);

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void AposLimpar() override;
    void CarregaVariaveis(int origem) override;

    // The item row's check (an answer refuses it), its default value of a column, the work after a
    // new row was committed.
    virtual QString ValidaItem(const QVariantList& linha) = 0;
    virtual QVariant PadraoItem(int /*coluna*/, const QVariantList& /*linha*/) { return {}; }
    virtual void DepoisDeItemNovo(const QVariantList& /*linha*/) {}
    // Numbers of the header and item fields.
    Decimal NumeroDe(int caixa);
    QVariant VeiculoCampo(const QString& campo) const;
    const DefinicaoManutencao& Lancamento() const { return m_def; }

    // Index of the item value column (the one the header total sums).
    static constexpr int kColunaValor = 3;

private:
    void CriaBotoes();
    void ConfiguraItens();
    void HabilitaNumeracao();
    // Enter in the date box; false when the date or its year was refused (the key stops there).
    bool GeraNumeroLancamento();
    void PadraoAoEntrar(int caixa);
    void PoePadroes();
    bool Automatica() const;
    QVariantList ChaveDoCabecalho() const;
    QVariantList OriginaisDaChave();
    bool TemItens();
    // An edited posting with items keeps its date, number and vehicle (its items carry them): the
    // box changed that must not be, -1 when none. Made before the save and again inside its unit
    // of work, since another station may add the first item meanwhile.
    int ChaveMudadaComItens();
    void NaUnidadeDoItem(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores);

    DefinicaoManutencao m_def;
    QList<QPushButton*> m_botoes;
    ImpressaoDaPostagem* m_impressao = nullptr; // button 0, the requisition
    NumeracaoDaData m_numeracao;
    EnvioDaData m_envio;
    QVariantList m_ultimoItem;
    bool m_itemNovo = false;
    bool m_padroesPostos = false; // the posting being typed has its defaults in their boxes
};

// A value of a number column or field as a Decimal (a double as stored, a text with "," or "."),
// 0 when empty.
Decimal ComoDecimal(const QVariant& valor);


} // namespace zov::lancamentos
