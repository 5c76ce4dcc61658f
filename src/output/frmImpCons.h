#pragma once

#include "engine/Decimal.h"
#include "output/CorpoRelatorio.h"
#include "output/FonteGrade.h"
#include "output/MolduraPagina.h"
#include "output/JanelaSaida.h"
#include "shell/tela/Tela.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zov::output {

class JanelaProgresso;

// The grid print and export window: prints or exports what a data window shows in its browse
// grid — the rows of its record set, the visible columns at the grid's widths, optional totals of
// chosen numeric columns per page — and writes the two text files of a grid (fixed-width SDF and
// delimited text).
class frmImpCons : public JanelaSaida, public shell::Tela, public CorpoRelatorio {
    Q_OBJECT
public:
    explicit frmImpCons(FonteGrade& origem, QWidget* parent = nullptr);
    ~frmImpCons() override;

    // Criteria: destination 0 window, 1 printer, 2 file, 3 mail; TXT 0 plain, 1 SDF, 2 delimited.
    int vgDestino = 0;
    int vgFormatoTxt = 0;
    int vgExporta = -1;
    QString vgArqSaida;
    QString vgSeparador = QStringLiteral(",");
    QString vgDelimitador = QStringLiteral("\"");
    // The chosen printer's printable area (mm): the page the grid is laid out on.
    double vgLarguraMm = 0;
    double vgAlturaMm = 0;

    QString Executar(int vgOq) override;
    void AtualizaVariaveis(int modo);
    void HabilitaOpcoes();
    void botOk_Click();
    QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int vgExporta, const QString& arquivo, bool email);
    // The run to the e-mail: the export written into pasta, named with the format's extension.
    QString EnviaEMailRel(const QString& pasta);
    // Opens the e-mail window for this window (set by the program; without it the mail
    // destination stays disabled).
    std::function<void(frmImpCons&)> abreEmail;

    // RelatorioDaPrevia
    QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg) override;
    const EstadoPreview& EstadoDaPrevia() const override { return m_moldura.preview; }

    // CorpoRelatorio
    QString TituloLog() const override;
    Papel PapelRelatorio() const override;
    int AbreConsulta() override;
    // The grid's rows are read in one state by the window's source (FonteGrade::LinhasDeUmEstado)
    // when the run opens; the pages are laid out from that copy alone.
    std::vector<engine::Database*> BancosDaCorrida() const override { return {}; }
    void Cabecalho(SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(SaidaRelatorio& saida, int i) override;
    void Fechamento(SaidaRelatorio& saida) override;
    // The total lines fit under the last row, else they go on a page of their own.
    bool CabeFechamento() const override;
    QVariant ValorPagina() const override;
    void DefineValorPagina(const QVariant& valor) override;

    MolduraPagina& Moldura() { return m_moldura; }
    // The running totals at the end of the last page laid out, by grid column.
    const std::map<int, Decimal>& Totais() const { return m_totais; }

    QRadioButton* opcFrame0Cp[4] = {};
    QRadioButton* opcFrame2Cp[3] = {};
    QComboBox* txtFormato = nullptr;  // txtCp(0)
    QLineEdit* txtArquivo = nullptr;  // txtCp(1)
    QLineEdit* txtSeparador = nullptr; // txtCp(2)
    QLineEdit* txtDelimitador = nullptr; // txtCp(3)
    QListWidget* lstTotal = nullptr;
    QPushButton* botOk = nullptr;
    QPushButton* botCancela = nullptr;
    QPushButton* botConfImp = nullptr;

private:
    struct Posicao {
        int coluna;
        double x;     // left edge, mm
        double largura;
        int linha;    // 0 = the row's first line
    };
    void MontaTela();
    // The page geometry of the program's printer (at load and after the printer set-up).
    void MedePagina();
    void Posiciona(SaidaRelatorio& saida);
    void ColocaValor(SaidaRelatorio& saida, const Posicao& p, const QVariant& valor, double y);
    double AlturaX(SaidaRelatorio& saida) const;
    int LinhasDoTotal() const;

    FonteGrade& m_origem;
    std::unique_ptr<FonteGradeLida> m_lidas; // the rows of the last run, one state of them
    QList<ColunaGrade> m_colunas;
    std::vector<Posicao> m_posicoes;
    QList<int> m_colunasTotal;
    std::map<int, Decimal> m_totais;
    double m_alturaX = 4;
    MolduraPagina m_moldura;
    QGroupBox* m_frames[3] = {};
    QLabel* m_rotulos[6] = {};
};

} // namespace zov::output
