#pragma once

#include <QDialog>

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace zov::core {

class DBox;

// The modal window of the error box. Built afresh for every DBox::Show: on construction it reads
// the box (number, Mensagem, Tipo, Titulo, pending error), sets DBox::Fatal, empties
// DBox::Mensagem and puts the normal mouse pointer in force until it is destroyed.
// Controls (object names): picIcon, labMsg, Line1, botDetalhes, botOk, txtDetalhes.
// Enter (or botOk) and Esc close it.
class frmMsgErros : public QDialog {
    Q_OBJECT
public:
    static constexpr int vgFormID = 25;
    static constexpr int vgTipo = 0;
    static constexpr int vgSituacao = 1;
    static constexpr int vgCaracteristica = 0;

    // Window sizes in twips: with and without the technical details.
    static constexpr int kLarguraTwips = 4140;
    static constexpr int kAlturaComDetalhesTwips = 4380;
    static constexpr int kAlturaSemDetalhesTwips = 2000;
    // The widest a long message makes the box, in pixels (as wide as a message box grows for its
    // text).
    static constexpr int kLarguraLongaMaxima = 500;

    // Resource texts of the details button.
    static constexpr int kTextoMostraDetalhes = 11300;
    static constexpr int kTextoEscondeDetalhes = 11301;

    struct MensagemMapeada {
        QString texto;
        bool fatal = false;
    };
    // The resource message for an engine error number and whether the error leaves the edited
    // record unusable. The errors whose description the engine words for the user (a missing
    // file, a value too long for its field, a damaged file) show that description; other numbers
    // without a message of their own give text 120.
    static MensagemMapeada MapeiaErro(int numero, const QString& descricao = {});

    // The text of the details: source in capitals, number and description of the error.
    static QString TextoDetalhes(const QString& origem, int numero, const QString& descricao);

    explicit frmMsgErros(DBox& caixa, QWidget* pai = nullptr);
    ~frmMsgErros() override;

    bool DetalhesVisiveis() const { return m_detalhesVisiveis; }

public slots:
    // Folds the details away when they are shown, unfolds them otherwise; the focus goes to the
    // icon.
    void AlternaDetalhes();

private:
    void MontaControles();
    void MostraIcone(int tipo);
    void AjustaLargura();
    void AjustaAltura();
    void Centraliza();

    DBox& m_caixa;
    bool m_detalhesVisiveis = true;
    QLabel* m_picIcon = nullptr;
    QLabel* m_labMsg = nullptr;
    QFrame* m_line1 = nullptr;
    QPushButton* m_botDetalhes = nullptr;
    QPushButton* m_botOk = nullptr;
    QPlainTextEdit* m_txtDetalhes = nullptr;
};

} // namespace zov::core
