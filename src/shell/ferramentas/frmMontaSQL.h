#pragma once

#include "shell/ferramentas/ConsultasSalvas.h"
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

// The questions and messages of the query builder; the program shows message boxes, tests record.
struct DialogosMontagem {
    // Yes/No/Cancel: 1, 0 or -1.
    std::function<int(const QString& texto)> pergunta;
    std::function<bool(const QString& texto)> confirma;
    std::function<void(const QString& texto)> aviso;
    std::function<void(const QString& texto)> informa;
};
DialogosMontagem& DialogosDaMontagem();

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
    QString SqlDeTrabalho() const { return m_sql; }

    void AtualizaClausula(int codigo, const QString& texto);
    bool GravaConsulta(bool semPerguntar);
    void LimpaConsulta();
    void AtualizaBotGravacao(bool status);

    QComboBox* cboNomeQuery() const { return m_cboNome; }
    QComboBox* cboDB() const { return m_cboDB; }
    QCheckBox* chkPermitirATodos() const { return m_chkTodos; }
    QCheckBox* chkExpSQL() const { return m_chkExpSQL; }
    QPlainTextEdit* txtCriterio() const { return m_txtCriterio; }
    QPushButton* botGrava() const { return m_botGrava; }
    QPushButton* botLimpa() const { return m_botLimpa; }
    QPushButton* botRetorna() const { return m_botRetorna; }
    QTabWidget* tabMonta() const { return m_tab; }
    QListWidget* lstTabelas() const { return m_lstTabelas; }
    QListWidget* lstCamposMostrar() const { return m_lstCampos; }
    QComboBox* cboFunc() const { return m_cboFunc; }
    QComboBox* cboCampoFunc() const { return m_cboCampoFunc; }
    QLineEdit* txtTitCol() const { return m_txtTitCol; }
    QPushButton* botConcaFunc() const { return m_botConcaFunc; }
    QListWidget* lstCampoOrdem() const { return m_lstOrdem; }
    QListWidget* lstCampoGrupo() const { return m_lstGrupo; }
    QRadioButton* opcOrdem(int i) const { return m_opcOrdem[i]; }
    QLineEdit* txtTop() const { return m_txtTop; }
    QRadioButton* OpcTop(int i) const { return m_opcTop[i]; }
    QRadioButton* opcFiltro(int i) const { return m_opcFiltro[i]; }
    QRadioButton* opcAndOr(int i) const { return m_opcAndOr[i]; }
    QComboBox* cboCampos() const { return m_cboCampos; }
    QComboBox* cboOperador() const { return m_cboOperador; }
    QComboBox* cboValor() const { return m_cboValor; }
    QPushButton* botConcatena() const { return m_botConcatena; }
    QPushButton* botTiraFiltro() const { return m_botTiraFiltro; }

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaControles();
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
    void HabilitaColunaAvulsa();
    void ColunaAvulsa();
    void HabilitaEdicao();
    QString Clausula(int i) const;
    QString ExpressaoItem(QComboBox* caixa) const;
    QString LetraTipo(const QString& expressao) const;
    QList<TabelaDoBanco> TabelasDoBanco() const;
    bool TabelaPermitida(const QString& tabela) const;
    bool TesteDeLeitura(const QString& sql, QString& erro);

    ConsultasSalvas m_consultas;
    Direito m_direito;
    QString m_sql;
    QString m_fromEmUso;
    QStringList m_nomesTabelas;
    bool m_guarda = false;
    bool m_pendente = false;
    int m_edicao = 0;
    QString m_nome;
    QString m_textoColuna;

    QComboBox* m_cboNome = nullptr;
    QCheckBox* m_chkTodos = nullptr;
    QCheckBox* m_chkExpSQL = nullptr;
    QLabel* m_labCriterio = nullptr;
    QPlainTextEdit* m_txtCriterio = nullptr;
    QPushButton* m_botGrava = nullptr;
    QPushButton* m_botLimpa = nullptr;
    QPushButton* m_botRetorna = nullptr;
    QTabWidget* m_tab = nullptr;
    QComboBox* m_cboDB = nullptr;
    QListWidget* m_lstTabelas = nullptr;
    QListWidget* m_lstCampos = nullptr;
    QGroupBox* m_fraFunc = nullptr;
    QComboBox* m_cboFunc = nullptr;
    QComboBox* m_cboCampoFunc = nullptr;
    QLineEdit* m_txtTitCol = nullptr;
    QPushButton* m_botConcaFunc = nullptr;
    QListWidget* m_lstOrdem = nullptr;
    QGroupBox* m_fraOrdem = nullptr;
    QRadioButton* m_opcOrdem[2] = {};
    QListWidget* m_lstGrupo = nullptr;
    QGroupBox* m_fraTop = nullptr;
    QLineEdit* m_txtTop = nullptr;
    QRadioButton* m_opcTop[2] = {};
    QGroupBox* m_fraFiltragem = nullptr;
    QRadioButton* m_opcFiltro[2] = {};
    QComboBox* m_cboCampos = nullptr;
    QComboBox* m_cboOperador = nullptr;
    QComboBox* m_cboValor = nullptr;
    QGroupBox* m_fraAndOr = nullptr;
    QRadioButton* m_opcAndOr[2] = {};
    QPushButton* m_botConcatena = nullptr;
    QPushButton* m_botTiraFiltro = nullptr;
    QList<QLabel*> m_rotulosEdicao;
};

} // namespace zov::shell
