#pragma once

#include "output/MemoFixo.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace zov::output {

// What the preview asks of the report window it stands in for.
class RelatorioDaPrevia {
public:
    virtual ~RelatorioDaPrevia() = default;
    // The report's page routine: to the preview's page picture or a printer, with a Navega code.
    virtual QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg) = 0;
    virtual const EstadoPreview& EstadoDaPrevia() const = 0;
    // A printer surface on the program's printer; nullptr when there is no printer.
    virtual std::unique_ptr<SuperficieImpressora> NovaImpressora() = 0;
    // Tells the user where a finished output went (its files or its printer).
    virtual void InformaSaida(const QString& texto) = 0;
    // Tells the user that there is no printer to print on.
    virtual void AvisaSemImpressora() = 0;
    // The preview closes: the report window is shown again.
    virtual void MostraCriterios() = 0;
};

// The preview window: shows the report's page picture at a zoom (typed or chosen, 5 % to 500 %),
// fitted to the width or the whole page; goes to the first, previous, next, last or a typed page;
// prints the page shown or the whole report; Esc hides it and brings the report window back.
class frmPreview : public QWidget {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    RelatorioDaPrevia* vgFormRel = nullptr;
    SuperficieImagem picAux; // the page picture the report draws on
    std::vector<MemoFixo> txtFixa = std::vector<MemoFixo>(1);

    // Asks a yes/no question (print page / print report); a message box by default.
    std::function<bool(const QString&)> pergunta;

    // 0 zoom from the list, 1 fit to width, 2 whole page.
    void ShowPreview(int vgOqFazer = 0);
    // Zoom in percent of the list box's text: a number is capped at 500, anything else counts as 5.
    static int LeZoom(const QString& texto);
    // The next zoom of the list above (acima) or below the given one.
    static int ZoomVizinho(int atual, bool acima);
    int ZoomAtual() const { return m_zoom; }

    // Buttons, also reachable by keys.
    void Navega(int codigo);
    void VaiParaPagina();
    void ImprimePagina();
    void ImprimeRelatorio();
    void Fecha();

    QComboBox* cboEscala = nullptr;
    QLineEdit* txtPag = nullptr;
    QToolButton* botPrimeiro = nullptr;
    QToolButton* botVolta = nullptr;
    QToolButton* botPara = nullptr;
    QToolButton* botMais = nullptr;
    QToolButton* botUltimo = nullptr;
    QToolButton* botPag = nullptr;
    QToolButton* botImpFolha = nullptr;
    QToolButton* botImprime = nullptr;
    QToolButton* botFecha = nullptr;
    QToolButton* botTamaPg[3] = {nullptr, nullptr, nullptr};

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AtualizaBotoes();
    // The zoom list's next (mais) or previous item, within the list.
    void Aproxima(bool mais);
    // Prints (the page shown or the whole report) after the question and says where it went;
    // without a printer it says so before asking.
    void Imprime(int codigo, const QString& textoPergunta);
    // Brings the preview back in front after a message of the report window.
    void VoltaAFrente();
    void Pinta();
    void MostraErro(const QString& erro);
    QLabel* m_pagina = nullptr;
    QScrollArea* m_area = nullptr;
    QLabel* labPag = nullptr;
    int m_zoom = 100;
};

} // namespace zov::output
