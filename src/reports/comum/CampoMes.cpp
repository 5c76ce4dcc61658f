/*
 * Builds a two-digit month box and reads the month back from it. The validator admits digits alone
 * and a focus filter pads a single one, but the range is not checked while typing: "13" or "00"
 * can stand in the box, and MesDoCampo turns either into 0.
 */
#include "reports/comum/CampoMes.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zov::reports {

namespace {

// Fills a single digit with "0" on the left when the box loses the focus.
class CompletaMes : public QObject {
public:
    explicit CompletaMes(QLineEdit* caixa) : QObject(caixa), m_caixa(caixa) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // An empty box stays empty, and two digits are left as typed.
        if (evento->type() == QEvent::FocusOut && m_caixa->text().size() == 1)
            m_caixa->setText(m_caixa->text().rightJustified(2, u'0'));
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLineEdit* m_caixa;
};

} // namespace

QLineEdit* CampoMes(QWidget* pai, const QString& nome) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setMaxLength(2);
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), caixa));
    caixa->installEventFilter(new CompletaMes(caixa));
    return caixa;
}

int MesDoCampo(const QLineEdit* campo) {
    bool ok = false;
    const int mes = campo->text().trimmed().toInt(&ok);
    return ok && mes >= 1 && mes <= 12 ? mes : 0;
}

} // namespace zov::reports
