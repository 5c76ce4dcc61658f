#pragma once

#include "output/MolduraPagina.h"
#include "output/frmPreview.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zov::output {

class JanelaProgresso;

// What the report windows and the grid print window share around a run: their preview, the
// progress window of long runs, the run's results, the messages, the printer, Esc to close and the
// refusal to close while a run is in progress.
class JanelaSaida : public QWidget, public RelatorioDaPrevia {
    Q_OBJECT
public:
    explicit JanelaSaida(QWidget* parent = nullptr);
    ~JanelaSaida() override;

    frmPreview* vgFP = nullptr;
    bool vgVisivel = true;       // false while the preview stands in for the window
    int vgNenhumaPagina = 0;
    bool vgCancelou = false;
    QString vgArqExportados;     // each path followed by "|"

    // Hooks set by the program (defaults: message boxes, the program's printer or nullptr when
    // there is none).
    std::function<void(bool critico, const QString& texto)> mensagem;
    std::function<void(const QString& texto)> informa;
    std::function<std::unique_ptr<SuperficieImpressora>()> criaImpressora;

    std::unique_ptr<SuperficieImpressora> NovaImpressora() override { return criaImpressora(); }
    void MostraCriterios() override;
    // Said only of an output that ran to its end (not of a cancelled one).
    void InformaSaida(const QString& texto) override;
    void AvisaSemImpressora() override;
    // Closes the window and the frame that holds it in the main window's work area.
    void FechaJanela();
    // A window of its own (the grid print window), once shown: placed at the top left of the work
    // area of the main window it was opened over, where its preview opens too, so that neither
    // covers the main window's menus and tool bar. Nothing for a window without a main window.
    void ColocaNaAreaDeTrabalho();

    // What the user is told at the end of an export: the files written.
    static QString TextoArquivos(const QString& arquivosExportados);
    // What the user is told of a run that found no row (resource text 92), whatever its destination.
    static QString TextoSemDados();

protected:
    // Runs the frame with a progress window for whole runs to the printer and exports, and takes
    // its results.
    QString Executa(MolduraPagina& moldura, SuperficiePagina& saida, int vgNumPg, int vgExporta,
                    const QString& arquivo, bool email);
    // After a run to the preview: shows it in place of the window.
    void MostraPrevia();
    // While the e-mail window stands in for it: hides the window and, in the main window's work
    // area, its frame, which would otherwise stay on screen empty. MostraCriterios shows both.
    void EscondeParaEMail();
    // Called when the window closes (not while a run is in progress).
    virtual void AoFechar() {}
    bool Executando() const { return m_executando; }

    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // The window the report's messages stand over: the preview while it shows, else this one.
    QWidget* DonoDasMensagens();
    // Hides this window and its frame in the work area.
    void Esconde();
    // Places the preview over the main window's work area the first time it shows.
    void ColocaPrevia();

    std::unique_ptr<JanelaProgresso> m_progresso;
    bool m_executando = false;
    bool m_previaColocada = false;
};

} // namespace zov::output
