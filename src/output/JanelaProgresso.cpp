/*
 * Shows the progress of a long job in a non-modal window. Inicia, Avanca and Termina show, update
 * and hide it, while the cancel button merely sets a flag and stops nothing itself.
 */
#include "output/JanelaProgresso.h"

#include "core/base/Recursos.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov::output {

JanelaProgresso::JanelaProgresso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGauge"));
    setModal(false);
    m_texto = new QLabel(this);
    pgb1 = new QProgressBar(this);
    pgb1->setObjectName(QStringLiteral("pgb1"));
    pgb1->setRange(0, 100);
    m_cancela = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_texto);
    l->addWidget(pgb1);
    l->addWidget(m_cancela, 0, Qt::AlignRight);
    connect(m_cancela, &QPushButton::clicked, this, [this] { m_cancelar = true; });
    resize(360, 110);
}

void JanelaProgresso::Inicia(const QString& titulo) {
    // The window is hidden, not destroyed, between jobs, so a cancel from the previous one must be
    // cleared.
    m_cancelar = false;
    const QString prefixo = core::LeRecurso(10040);
    setWindowTitle((prefixo.isEmpty() ? QStringLiteral("Processando ") : prefixo) + titulo);
    m_texto->setText(titulo);
    pgb1->setValue(0);
    show();
    QCoreApplication::processEvents();
}

void JanelaProgresso::Avanca(int percent, const QString& marca) {
    pgb1->setValue(percent);
    setProperty("Tag", marca);
    // Lets the window repaint and a click on the cancel button arrive while the caller's loop
    // keeps the thread busy.
    QCoreApplication::processEvents();
}

void JanelaProgresso::Termina() {
    hide();
}

} // namespace zov::output
