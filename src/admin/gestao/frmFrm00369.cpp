/*
 * Shows a dialog that takes a name and a data folder for a new managing unit and has NovaUnidade
 * create it. OK first runs Executar(0), which answers with the text of a problem or an empty
 * string, and creation starts only on an empty answer. The creation runs on the window's own
 * thread and reports its stages through a callback that updates the label. The dialog is accepted
 * only after success, so a refused attempt leaves the typed values in place for another try.
 */
#include "admin/gestao/frmFrm00369.h"

#include "admin/gestao/NovaUnidade.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/MaiusculasAoDigitar.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/PastaDados.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::admin {

frmFrm00369::frmFrm00369(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmFrm00369"));
    setWindowTitle(QStringLiteral("Novo Exercício"));
    vgFormID = 369;
    m_nome = new QLineEdit;
    m_nome->setObjectName(QStringLiteral("txtCp(0)"));
    m_nome->setMaxLength(70);
    m_nome->setToolTip(QStringLiteral("Nome da nova Unidade Gestora"));
    m_pasta = new QLineEdit;
    m_pasta->setObjectName(QStringLiteral("txtCp(1)"));
    m_pasta->setMaxLength(255);
    m_pasta->setToolTip(QStringLiteral("Pasta onde ficará o banco de dados da nova Unidade Gestora"));
    // Unit names are upper case; folder names are kept as typed (Linux names are case-sensitive).
    platform::MaiusculasAoDigitar(*m_nome);
    auto* escolhe = new QPushButton(QStringLiteral("..."));
    escolhe->setObjectName(QStringLiteral("botPasta"));
    escolhe->setToolTip(QStringLiteral("Escolher a pasta"));
    connect(escolhe, &QPushButton::clicked, this, [this] {
        // The chooser of every data-folder box: it opens at the folder typed (or its nearest parent).
        const QString p = shell::EscolhePasta(this, QStringLiteral("Pasta do Banco de Dados"), m_pasta->text(),
                                              core::gDirBancos[0]);
        if (!p.isEmpty()) m_pasta->setText(p);
    });
    m_etapa = new QLabel;
    m_etapa->setObjectName(QStringLiteral("lblEtapa"));
    m_botOk = new QPushButton(QStringLiteral("&OK"));
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->setToolTip(QStringLiteral("Cria a nova Unidade Gestora"));
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"));
    cancela->setObjectName(QStringLiteral("botCancela"));
    cancela->setToolTip(QStringLiteral("Fecha sem criar"));
    auto* g = new QGridLayout(this);
    auto* l0 = new QLabel(QStringLiteral("Descrição da Nova Unidade Gestora"));
    l0->setObjectName(QStringLiteral("Label(0)"));
    auto* l1 = new QLabel(QStringLiteral("Pasta do Banco de Dados"));
    l1->setObjectName(QStringLiteral("Label(1)"));
    g->addWidget(l0, 0, 0, 1, 2);
    g->addWidget(m_nome, 1, 0, 1, 2);
    g->addWidget(l1, 2, 0, 1, 2);
    g->addWidget(m_pasta, 3, 0);
    g->addWidget(escolhe, 3, 1);
    g->addWidget(m_etapa, 4, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_botOk);
    botoes->addWidget(cancela);
    g->addLayout(botoes, 5, 0, 1, 2);
    // Enter in either box presses OK; the folder chooser opens only by its own button.
    m_botOk->setDefault(true);
    escolhe->setAutoDefault(false);
    connect(m_botOk, &QPushButton::clicked, this, &frmFrm00369::Ok);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // Proposes the folder that holds the current unit's data folder. cleanPath drops a trailing
    // slash first, or absolutePath would return the data folder itself: /dados/saude/ becomes
    // /dados/saude, and the box shows /dados/.
    m_pasta->setText(QFileInfo(QDir::cleanPath(core::gDirBancos[0])).absolutePath() + u'/');
    resize(520, 200);
}

// Operation 0 validates the two boxes; other values do nothing and return an empty string, which
// Ok reads as no objection.
QString frmFrm00369::Executar(int vgOq) {
    if (vgOq == 0) return NovaUnidade::Valida(m_nome->text(), m_pasta->text());
    return {};
}

void frmFrm00369::Ok() {
    if (vgPriVez) return; // a second press while the first is handled
    const QString resposta = Executar(0);
    // The focus goes to the box concerned, chosen by the wording: a message containing Pasta, with
    // its capital, points to the folder box, and others to the name. Rewording the messages of
    // Valida can change where the focus lands.
    if (!resposta.isEmpty()) {
        QApplication::beep();
        shell::MostraMensagem(QMessageBox::Critical, core::gTituloMsg, resposta);
        (resposta.contains(QStringLiteral("Pasta")) ? m_pasta : m_nome)->setFocus();
        return;
    }
    vgPriVez = true;
    platform::CursorEspera cursor;
    QString falha;
    try {
        NovaUnidade::Cria(m_nome->text(), m_pasta->text(), [this](const QString& etapa) {
            m_etapa->setText(etapa == QLatin1String("copiando")    ? QStringLiteral("Copiando o banco de dados...")
                             : etapa == QLatin1String("virando") ? QStringLiteral("Preparando o novo exercício...")
                                                                 : QStringLiteral("Registrando a unidade..."));
            // Cria keeps this thread busy, so events are processed here to let the label repaint.
            // User input is held back, so no button press is handled in the middle of the
            // creation.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const ErroUnidade& e) {
        falha = e.mensagem();
    }
    // The wait cursor goes off before the message boxes below, which wait for the user.
    cursor.Desliga();
    m_etapa->clear();
    vgPriVez = false;
    if (!falha.isEmpty()) {
        shell::MostraMensagem(QMessageBox::Critical, core::gTituloMsg, falha);
        return;
    }
    shell::MostraMensagem(QMessageBox::Information, core::gTituloMsg, QStringLiteral("Unidade Gestora criada com sucesso!"));
    accept();
}

} // namespace zov::admin
