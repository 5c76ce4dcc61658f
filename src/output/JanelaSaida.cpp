#include "output/JanelaSaida.h"

#include "core/sessao/Sessao.h"
#include "output/EstadoSaida.h"
#include "output/JanelaProgresso.h"
#include "output/SelecaoImpressora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace zov::output {

JanelaSaida::JanelaSaida(QWidget* parent) : QWidget(parent) {
    mensagem = [this](bool critico, const QString& texto) {
        if (critico) {
            QApplication::beep();
            QMessageBox::critical(this, core::gTituloMsg, texto);
        } else {
            QMessageBox::warning(this, core::gTituloMsg, texto);
        }
    };
    criaImpressora = [] { return std::make_unique<SuperficieImpressora>(ImpressoraDoPrograma()); };
    vgFP = new frmPreview;
    vgFP->vgFormRel = this;
}

JanelaSaida::~JanelaSaida() {
    vgFP->vgFormRel = nullptr;
    delete vgFP;
}

void JanelaSaida::MostraCriterios() {
    vgVisivel = true;
    show();
    raise();
    activateWindow();
}

QString JanelaSaida::Executa(MolduraPagina& moldura, SuperficiePagina& saida, int vgNumPg, int vgExporta,
                             const QString& arquivo, bool email) {
    if (vgNumPg == Navega::RelatorioInteiro && (saida.EhImpressora() || vgExporta != Exporta::Nenhum)) {
        if (!m_progresso)
            m_progresso = std::make_unique<JanelaProgresso>(this);
        moldura.progresso = m_progresso.get();
    } else {
        moldura.progresso = nullptr;
    }
    m_executando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString r = moldura.ProssegueExecucao(saida, vgNumPg, vgExporta, arquivo, email);
    QApplication::restoreOverrideCursor();
    m_executando = false;
    if (m_progresso)
        m_progresso->Termina();
    vgNenhumaPagina = moldura.vgNenhumaPagina;
    vgCancelou = moldura.vgCancelou;
    vgArqExportados.clear();
    for (const QString& a : moldura.vgArqExportados)
        vgArqExportados += a + u'|';
    return r;
}

void JanelaSaida::MostraPrevia() {
    vgFP->show();
    vgFP->ShowPreview(0);
    hide();
    vgVisivel = false;
}

void JanelaSaida::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void JanelaSaida::closeEvent(QCloseEvent* evento) {
    if (m_executando) {
        evento->ignore();
        return;
    }
    AoFechar();
    vgFP->hide();
    QWidget::closeEvent(evento);
}

} // namespace zov::output
