/*
 * Builds a criterion field, with its caption, masked box and optional look-up button, and tidies a
 * typed posting number.
 */
#include "reports/trips/CamposCriterio.h"

#include "shell/campos/FormataCampos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

CampoCriterio NovoCampo(QGroupBox* quadro, int linha, const QString& nome, const QString& rotulo, int tipo,
                        const QString& mascara, bool comBotao) {
    // The frame must already have a QGridLayout as its layout: the cast does not check it.
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    CampoCriterio c;
    c.caixa = new QLineEdit(quadro);
    c.caixa->setObjectName(nome);
    c.rotulo = new QLabel(rotulo, quadro);
    c.rotulo->setBuddy(c.caixa);
    c.controle = new shell::FormataCampos(c.caixa);
    c.controle->CtPri(c.caixa);
    c.controle->DataType(tipo);
    if (!mascara.isEmpty())
        c.controle->Mask(mascara);
    grade->addWidget(c.rotulo, linha, 0);
    auto* caixa = new QHBoxLayout;
    caixa->setSpacing(2);
    caixa->addWidget(c.caixa);
    if (comBotao) {
        c.botao = new QToolButton(quadro);
        // Keeps what follows the parenthesis, less the last character: "txtCp(5)" gives "5)", then
        // "5", and the button becomes "bottxtCampo5".
        c.botao->setObjectName(QStringLiteral("bottxtCampo") + nome.mid(nome.indexOf(u'(') + 1).chopped(1));
        c.botao->setArrowType(Qt::DownArrow);
        // Clicking the button leaves the keyboard focus where it was.
        c.botao->setFocusPolicy(Qt::NoFocus);
        caixa->addWidget(c.botao);
        c.controle->CtBot(c.botao);
    }
    caixa->addStretch(1);
    grade->addLayout(caixa, linha, 1);
    return c;
}

QString NumeroDigitado(const QString& texto) {
    // Every trailing point goes, not just one: "04.15." gives "04.15", and a text of points alone
    // ends up empty.
    QString numero = texto.trimmed();
    while (numero.endsWith(u'.'))
        numero.chop(1);
    return numero;
}

} // namespace zov::reports
