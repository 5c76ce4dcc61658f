/*
 * Puts the run's questions to the user in modal dialogs and message boxes, and shows its progress
 * on a label. Message boxes go through Caixa and the log viewer through AbreLog, and both hand
 * over to a function in costuras when one is set. The two mapping questions each build a
 * frmAdapDif, run it and read the answer from it afterwards.
 */
#include "adapter/PerguntasJanela.h"

#include "adapter/Costuras.h"
#include "adapter/frmAdapDif.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QLabel>
#include <QUrl>

namespace zov::adapter {

namespace {

const QString kTitulo = QStringLiteral("ATENÇÃO!");

// The dialog 1000 twips (about 67 pixels) right of and below the adapter window's corner.
void Posiciona(QWidget* dialogo, QWidget* pai) {
    if (pai) dialogo->move(pai->frameGeometry().topLeft() + QPoint(67, 67));
}

// Shows the log file with the desktop's text viewer; false when nothing can show it.
bool AbreLog(const QString& arquivo) {
    if (costuras::AbreLog) return costuras::AbreLog(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

} // namespace

// Neither pointer is owned, so both widgets must outlive this object. Without a parent the dialogs
// are not moved; without a label the progress is not shown.
PerguntasJanela::PerguntasJanela(QWidget* pai, QLabel* gauge) : m_pai(pai), m_gauge(gauge) {}

bool PerguntasJanela::Caixa(QWidget* pai, QMessageBox::Icon icone, const QString& titulo,
                            const QString& texto, bool simNao) {
    if (costuras::Caixa) return costuras::Caixa(pai, icone, titulo, texto, simNao);
    QMessageBox m(icone, titulo, texto, simNao ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, pai);
    // The buttons speak Portuguese whether or not Qt's translations are installed.
    if (simNao) {
        m.setDefaultButton(QMessageBox::No);
        m.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        m.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    }
    // A box with only Ok gives false here, so the result means something only when simNao is true.
    return m.exec() == QMessageBox::Yes;
}

RespostaMapa PerguntasJanela::EscolheTabela(const QString& mensagem, const QStringList& tabelasAnteriores,
                                            QString& escolhida) {
    frmAdapDif dialogo(mensagem, tabelasAnteriores, m_pai);
    Posiciona(&dialogo, m_pai);
    dialogo.exec();
    // Filled in whatever the answer was; the caller must check for Prossegue before using it, as
    // TabelaCorrespondente does.
    escolhida = dialogo.TabelaEscolhida();
    return dialogo.Resposta();
}

RespostaMapa PerguntasJanela::RelacionaCampos(const QString& mensagem, const QString&,
                                              const CamposAnteriores& camposAnteriores, MapeamentoCampos& mapa) {
    frmAdapDif dialogo(mensagem, mapa, camposAnteriores, m_pai);
    Posiciona(&dialogo, m_pai);
    dialogo.exec();
    // On Ignora or Cancela the caller's mapping stays as it was passed in.
    if (dialogo.Resposta() == RespostaMapa::Prossegue) mapa = dialogo.Mapa();
    return dialogo.Resposta();
}

void PerguntasJanela::AvisaLog(const QString& texto) {
    Caixa(m_pai, QMessageBox::Information, kTitulo, texto, false);
}

bool PerguntasJanela::ApagaConsultas(const QString& texto) {
    return Caixa(m_pai, QMessageBox::Question, kTitulo, texto, true);
}

void PerguntasJanela::Erro(const QString& texto) {
    Caixa(m_pai, QMessageBox::Critical, kTitulo, texto, false);
}

void PerguntasJanela::Terminou(const QString& texto) {
    Caixa(m_pai, QMessageBox::Information, QStringLiteral("OK!"), texto, false);
}

void PerguntasJanela::VerLog(const QString& texto, const QString& arquivoLog) {
    // Ends here on No, or on Yes once the viewer was started; only a Yes that nothing could serve
    // reaches the second box, which gives the path.
    if (!Caixa(m_pai, QMessageBox::Information, kTitulo, texto, true) || AbreLog(arquivoLog)) return;
    Caixa(m_pai, QMessageBox::Information, kTitulo,
          QStringLiteral("Não há neste computador um programa para mostrar o arquivo de erros. Abra-o com um "
                         "editor de textos; ele está em:\r\n%1")
              .arg(QDir::toNativeSeparators(arquivoLog)),
          false);
}

void PerguntasJanela::Progresso(int percentual) {
    if (!m_gauge) return;
    m_gauge->setText(QString::number(percentual) + QLatin1Char('%'));
    // Painted at once, since a mere update request would wait for the event loop while the copy
    // holds this thread.
    m_gauge->repaint();
}

void PerguntasJanela::ProcessaEventos() {
    // Window handlers run inside this call, in the middle of a copy: CopiaLinhas calls it between
    // a row's AddNew and its Update, then checks the run's state before each mapped field, so a
    // cancel made here rolls the table back.
    QApplication::processEvents();
}

} // namespace zov::adapter
