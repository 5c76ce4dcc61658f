#pragma once

#include "output/CorpoConsulta.h"
#include "output/CriterioRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/JanelaSaida.h"
#include "shell/tela/TelaRegistros.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace zov::core {
class LogoLateral;
}

namespace zov::output {

class JanelaProgresso;

// Destinations of a report ("Destino do relatório").
namespace Destino {
inline constexpr int Video = 0;
inline constexpr int Impressora = 1;
inline constexpr int Arquivo = 2;
inline constexpr int Correio = 3;
} // namespace Destino

// The report-screen base: the criteria panel every report window shares (destination, page range,
// copies, print type, export format and file, default printer, the filter in force), its rules,
// its run sequence and its preview. The window owns its page body (a CorpoConsulta), which runs
// without it: the window only gathers the criteria, copies them into the body and runs it.
class TelaRelatorioBase : public JanelaSaida, public shell::TelaRelatorio {
    Q_OBJECT
public:
    // formId: the screen number; textoBase: resource number of the caption (the captions and tool
    // tips follow at fixed offsets); titulo: the caption when the resource has none; corpo: the
    // page body the window runs.
    TelaRelatorioBase(long formId, int textoBase, const QString& titulo, std::unique_ptr<CorpoConsulta> corpo,
                      QWidget* parent = nullptr);
    ~TelaRelatorioBase() override;

    // The common part of the load; the report calls it at the end of its constructor.
    void Carrega();

    CorpoConsulta& Corpo() { return *m_corpo; }

    // The criteria copied from the controls by AtualizaVariaveis.
    int vgDestino = Destino::Video;
    int vgModoPaginas = 0;   // 0 every page, 1 the page list
    int vgCopias = 1;
    int vgTipoImpressao = 0; // 0 graphic, 1 text
    int vgFormato = -1;      // Exporta kind of the format list
    QString vgArqSaida;
    QString vgCriterio;
    QList<int> vgPaginas;

    void setVgIntervalPag(const QString& texto);
    QString Executar(int vgOq) override;
    // Aims the report at the printer for a posting's print button (shell::Preenchimento): "Impressora"
    // when the station has a printer (or the printer set-up chose a PDF file), else "Vídeo" stays.
    Q_INVOKABLE void MiraImpressora();
    void AtualizaVariaveis(int modo);
    void HabilitaOpcoes();
    // The run to the e-mail: the export written into pasta (the e-mail window's own folder for
    // the message), named after the output file with the format's extension.
    QString EnviaEMailRel(const QString& pasta);
    // The page routine of the report: the criteria copied into the body, then the page frame.
    QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int vgExporta,
                              const QString& arquivo, bool email);
    // OK: checks, then runs to the chosen destination.
    void botOk_Click();
    // The filter button: the filter dialog on the report's record set, then DefineFiltro with its
    // answer.
    void FiltraRelatorio();
    // The filter dialog's answer: the filter and the order (and their captioned forms); the body
    // reads its query again at the next run when they changed.
    void DefineFiltro(const QString& filtro, const QString& ordem, const QString& filtroComTit = {},
                      const QString& ordemComTit = {});

    // RelatorioDaPrevia
    QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg) override;
    const EstadoPreview& EstadoDaPrevia() const override { return m_moldura.preview; }

    // For a report whose rows the user's filter does not choose: hides the filter button and the
    // criterion box that shows the filter, and frees the names txtCp(4) and Label(4) for the
    // window's own fields.
    void SemFiltro();
    // For a report whose one criterion is typed in the criterion box (its caption given): the box
    // takes keys, no filter button, and the box never shows a kept filter.
    void CriterioNaCaixa(const QString& rotulo);
    // For a window whose criteria take the side logo's room: the logo is hidden.
    void EscondeLogotipo();

    MolduraPagina& Moldura() { return m_moldura; }
    // The extension of the format kind after the output file's name (a name without "." gets one).
    static QString SegueExtensao(const QString& arquivo, int formato);
    // The name of a report mailed in that format: the output file's name with the format's
    // extension (a name without one gets it); when no file was named, the report's title (with no
    // path separators), else "Relatorio", with the extension.
    static QString NomeAnexo(const QString& arquivoSaida, int formato, const QString& titulo = {});

    // Hook set by the program (default: no e-mail window).
    std::function<void(TelaRelatorioBase&)> abreEmail;

    // Controls (names as the screens know them).
    QRadioButton* opcFrame0Cp[4] = {};
    QRadioButton* opcFrame1Cp[2] = {};
    QRadioButton* opcFrame3Cp[2] = {};
    QLineEdit* txtPaginas = nullptr;   // txtCp(0)
    QSpinBox* txtCopias = nullptr;     // txtCp(1)
    QComboBox* txtFormato = nullptr;   // txtCp(2)
    QLineEdit* txtArquivo = nullptr;   // txtCp(3)
    QLineEdit* txtCriterio = nullptr;  // txtCp(4)
    QLabel* labImpressora = nullptr;   // Label(3)
    QPushButton* botOk = nullptr;
    QPushButton* botCancela = nullptr;
    QPushButton* botFiltra = nullptr;
    QPushButton* botConfImp = nullptr;
    QToolButton* bottxtCampo3 = nullptr;

protected:
    // The entity's Trel = 1 preselects the printer and the text print type.
    virtual bool UsaTrel() const { return false; }
    // Keeps captioned copies of the filter (the criteria box shows the captioned filter).
    virtual bool FiltroComTitulo() const { return false; }
    // A window with criteria of its own copies them into its body here, before every run.
    virtual void CopiaCriterios() {}

    QWidget* Painel = nullptr;
    // Places the report's own criteria (a frame of its fields) above the buttons.
    void AcrescentaCriterios(QWidget* criterios);
    // Builds the report's own criteria as its definition declares them: their frame ("Frame(4)") with
    // each criterion's fields in the order declared, placed in the panel; the filter button hidden when
    // the user's filter does not choose the report's rows, the side logo when the criteria take its
    // room. OK then checks the criteria in that order (Executar(0)) before the destination's checks,
    // and their checks against the unit's data after them. Returns the frame; none for criteria in
    // the filter's row or in a plain box (moldura false).
    QGroupBox* DefineCriterios(DefinicaoCriterios definicao);
    // The first of the declared criteria that refuses what the user left, focused, as its message;
    // empty when every one passes.
    QString ConfereCriterios();
    // Writes the criteria into the body: the declared ones, then the window's own (CopiaCriterios).
    void PassaCriterios();

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void AoFechar() override;
    void resizeEvent(QResizeEvent* evento) override;
    // The first show places the window whole inside its area (PoeNaArea).
    void showEvent(QShowEvent* evento) override;

private:
    // The first criterion in use whose check confere refuses, focused, as its message; empty: none.
    QString PrimeiraRecusa(RecusaCriterio (CriterioRelatorio::*confere)() const);
    // The destination's own checks (the page list, the copies, the e-mail's format, the file).
    QString ConfereDestino();
    // The kept filter (with its titles where the window shows them) in the criterion box.
    void MostraFiltroNaCaixa();
    // The focus in the first criterion box (a window with criteria of its own).
    bool EmCriterio(const QWidget* w) const;
    void FocaPrimeiroCriterio();
    // Where it was left last, else in the middle of its area; whole inside the area either way (the
    // work area would place a new window where it overlaps the others least, often against its
    // bottom right corner, where a window that grows is cut).
    void PoeNaArea();
    bool m_posta = false;
    bool m_criterioNaCaixa = false; // the criterion box holds the report's typed criterion
    void MontaTela();
    void FocoFormato();
    void FocoArquivo();
    void EscolheArquivoSaida();
    QString TextoRecurso(int deslocamento, const QString& padrao) const;

    int m_textoBase;
    QString m_titulo;
    std::unique_ptr<CorpoConsulta> m_corpo;
    MolduraPagina m_moldura;
    std::unique_ptr<core::LogoLateral> m_logo;
    QLabel* m_picLogotipo = nullptr;
    QGroupBox* m_frames[4] = {};
    QLabel* m_rotulos[5] = {};
    std::vector<std::unique_ptr<CriterioRelatorio>> m_criterios;
};

} // namespace zov::output
