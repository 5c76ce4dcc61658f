#pragma once

#include "adapter/MapeamentoCampos.h"
#include "adapter/PerguntasAdapta.h"
#include "engine/Costura.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zov::adapter {

// The question of a table copy: in table mode, which old table fills a new table that has no
// namesake; in field mode, which old field (or constant text) fills each field of the new table.
// The grid shows each new field with its type beside its source with the source's type, and marks
// the rows whose value will not pass as it is (another type, or no source at all). The source
// column is edited in place; ".." on the selected row picks an old field.
class frmAdapDif : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Tabela, Campos };

    // Table mode.
    frmAdapDif(const QString& mensagem, const QStringList& tabelasAnteriores, QWidget* parent = nullptr);
    // Field mode: the rows of mapa, the old table's fields offered by "..".
    frmAdapDif(const QString& mensagem, const MapeamentoCampos& mapa, const CamposAnteriores& camposAnteriores,
               QWidget* parent = nullptr);

    // Grid columns.
    static constexpr int kColunaDestino = 0;
    static constexpr int kColunaTipoDestino = 1;
    static constexpr int kColunaOrigem = 2;
    static constexpr int kColunaTipoOrigem = 3;
    static constexpr int kColunaBotao = 4;

    RespostaMapa Resposta() const { return m_resposta; }
    QString TabelaEscolhida() const { return m_tabela; }
    // The mapping as edited.
    MapeamentoCampos Mapa() const { return m_mapa; }

    // The grid row is marked: its value will not pass as it is.
    bool Marcada(int linha) const;

    // The field a test picks for the selected row in place of the dialog ".." opens.
    Costura<QString(const QStringList& campos)> escolheCampo;

protected:
    // The dialog has no control box: Esc does not leave it (only its buttons do).
    void reject() override {}

private:
    void Monta(const QString& mensagem);
    void SelecionaLinha(int linha);
    void Limpa();
    void PegaCampo();
    void Fecha(RespostaMapa resposta);
    void MostraTipoOrigem(int linha);

    Modo m_modo;
    MapeamentoCampos m_mapa;
    CamposAnteriores m_camposAnteriores;
    RespostaMapa m_resposta = RespostaMapa::Cancela;
    QString m_tabela;
    int m_linhaSel = -1;
    bool m_ocupado = false;

    QLabel* labMsg = nullptr;
    QListWidget* lstTabelas = nullptr;
    QTableWidget* picCp = nullptr;
    QPushButton* botCp = nullptr;
    QPushButton* botLimpa = nullptr;
    QPushButton* botCancela = nullptr;
    QPushButton* botIgnora = nullptr;
    QPushButton* botOk = nullptr;
};

} // namespace zov::adapter
