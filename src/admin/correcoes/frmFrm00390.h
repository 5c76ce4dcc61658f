#pragma once

#include "admin/correcoes/DialogoCorrecao.h"
#include "engine/Costura.h"

class QListWidget;

namespace zov::admin {

// "Importar Dados": imports one file of the older dBASE version at a time from the folder chosen
// (the file list shows its ".DBF" files), and writes the fixed-width text export into a folder the
// user chooses ("GERAR ARQUIVO SCRIPTCASE"). Each run shows its progress and can be cancelled;
// a cancel or an error leaves the tables (and the export folder) as they were.
class frmFrm00390 : public DialogoCorrecao {
    Q_OBJECT

public:
    explicit frmFrm00390(QWidget* parent = nullptr);

    QLineEdit* Dir1() const { return m_dir1; }
    QListWidget* File1() const { return m_file1; }
    platform::TarvoBotao* TarvoBotao1() const { return m_tarvoBotao1; }

    // Shows the ".DBF" files of pasta (any letter case).
    void MostraPasta(const QString& pasta);

    // The folders a test chooses in place of the dialogs: the folder of the files to import, and
    // the folder the export writes to; both get the folder to start from and answer empty to give up.
    Costura<QString(const QString& inicio)> escolhePastaImportacao;
    Costura<QString(const QString& inicio)> escolhePastaExportacao;
    // The export's own chooser, which creates a folder typed that does not exist yet.
    QString PastaExportacaoPeloDialogo(const QString& inicio);

    static QString PastaExportacaoPadrao();

    // The question asked before an import replaces a table.
    // alemDaConta: whole records the file holds past its header's count, which are not imported.
    static QString PerguntaSubstituicao(const QString& tabela, int existentes, int registros, qint64 alemDaConta = 0);
    // "O arquivo tem mais 10 registro(s) além dos que o seu cabeçalho conta: …"; empty for none.
    static QString AvisoAlemDaConta(qint64 alemDaConta, bool importados);

protected:
    void Executa() override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void ClicaPasta();
    void GeraArquivosTexto();

    QLineEdit* m_dir1 = nullptr;
    QListWidget* m_file1 = nullptr;
    platform::TarvoBotao* m_tarvoBotao1 = nullptr;
};

} // namespace zov::admin
