#pragma once

#include "shell/ferramentas/ConsultaTrabalho.h"
#include "shell/ferramentas/ConsultasSalvas.h"
#include "shell/ferramentas/ControlesMontaSQL.h"
#include "shell/ferramentas/LeituraConsulta.h"
#include "shell/tela/Tela.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zov::shell {

// "MONTAGEM de consulta SQL": a SELECT over one of the databases put together from the tables the
// group may consult: fields to show, computed columns, conditions (filters on typed values, always
// quoted by the engine's helper, and joins between tables), order, grouping and a TOP limit. The
// working SQL has the six clauses SELECT, FROM, WHERE, GROUP BY, HAVING, ORDER BY and is shown as
// SQL or in readable form. A save test-runs it as a read-only statement on tables the group may
// consult and writes it into the saved-query file; a query saved as freely edited reopens with the
// expression box as its only editor.
class frmMontaSQL : public QDialog, public Tela {
    Q_OBJECT

public:
    using Direito = std::function<int(int banco, const QString& tabela)>;
    frmMontaSQL(QString arquivo, Direito direito, QWidget* parent = nullptr);

    // The name last picked, typed or saved in the name box (the list chooses it afterwards).
    QString NomeConsulta() const { return m_nome; }
    QString SqlDeTrabalho() const { return m_consulta.Texto(); }

    void AtualizaClausula(int codigo, const QString& texto);
    bool GravaConsulta(bool semPerguntar);
    void LimpaConsulta();
    void AtualizaBotGravacao(bool status);

    QComboBox* cboNomeQuery() const { return m_c.cboNomeQuery; }
    QComboBox* cboDB() const { return m_c.cboDB; }
    QCheckBox* chkPermitirATodos() const { return m_c.chkPermitirATodos; }
    QCheckBox* chkExpSQL() const { return m_c.chkExpSQL; }
    QPlainTextEdit* txtCriterio() const { return m_c.txtCriterio; }
    QPushButton* botGrava() const { return m_c.botGrava; }
    QPushButton* botLimpa() const { return m_c.botLimpa; }
    QPushButton* botRetorna() const { return m_c.botRetorna; }
    QTabWidget* tabMonta() const { return m_c.tabMonta; }
    QListWidget* lstTabelas() const { return m_c.lstTabelas; }
    QListWidget* lstCamposMostrar() const { return m_c.lstCamposMostrar; }
    QComboBox* cboFunc() const { return m_c.cboFunc; }
    QComboBox* cboCampoFunc() const { return m_c.cboCampoFunc; }
    QLineEdit* txtTitCol() const { return m_c.txtTitCol; }
    QPushButton* botConcaFunc() const { return m_c.botConcaFunc; }
    QListWidget* lstCampoOrdem() const { return m_c.lstCampoOrdem; }
    QListWidget* lstCampoGrupo() const { return m_c.lstCampoGrupo; }
    QRadioButton* opcOrdem(int i) const { return m_c.opcOrdem[i]; }
    QLineEdit* txtTop() const { return m_c.txtTop; }
    QRadioButton* OpcTop(int i) const { return m_c.OpcTop[i]; }
    QRadioButton* opcFiltro(int i) const { return m_c.opcFiltro[i]; }
    QRadioButton* opcAndOr(int i) const { return m_c.opcAndOr[i]; }
    QComboBox* cboCampos() const { return m_c.cboCampos; }
    QComboBox* cboOperador() const { return m_c.cboOperador; }
    QComboBox* cboValor() const { return m_c.cboValor; }
    QPushButton* botConcatena() const { return m_c.botConcatena; }
    QPushButton* botTiraFiltro() const { return m_c.botTiraFiltro; }

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Liga();
    void EncheNomes();
    void EncheTabelas();
    void CarregaConsulta(const QString& nome);
    void MostraExpressao();
    void RefazListas();
    void AcrescentaColunasCalculadas();
    void CamposDaTabela();
    void AlternaCampo(int ordinal);
    void RetiraDoSelect(const QString& expressao, const QString& tabela);
    void RetiraItemClausula(int clausula, const QString& item);
    void EncheValores(QComboBox* alvo, QComboBox* fonte);
    void EscolheCampoCondicao();
    void ModoCondicao();
    void AcrescentaCondicao();
    void TiraFiltro();
    void ClicaOrdem(QListWidget* lista, int linha, bool selecionado);
    void EscolheFuncao();
    bool TemTotalizacao() const;
    void HabilitaColunaAvulsa();
    void ColunaAvulsa();
    void HabilitaEdicao();
    // The TOP part the boxes give ("TOP 10", "TOP 5 PERCENT"), empty without a limit above zero.
    QString Topo() const;
    QString ExpressaoItem(QComboBox* caixa) const;
    QString LetraTipo(const QString& expressao) const;
    bool TabelaPermitida(const QString& tabela) const;
    // False when the name belongs to another saved query and the user does not want it replaced.
    bool PodeGravarComONome(const QString& nome) const;

    ControlesMontaSQL m_c;
    ConsultasSalvas m_consultas;
    Direito m_direito;
    ConsultaTrabalho m_consulta;
    QString m_fromEmUso;
    QStringList m_nomesTabelas;
    bool m_guarda = false;
    bool m_pendente = false;
    int m_edicao = 0;
    QString m_nome;
    // The name the query being edited is stored under (loaded or last saved); a save under another
    // name that the file already holds replaces that query only when the user says so.
    QString m_gravada;
    QString m_textoColuna;
};

} // namespace zov::shell
