#include "reports/comum/FimDoMes.h"
#include "shell/campos/RazaoDoFoco.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace zov::reports {

namespace {

class FiltroFimDoMes : public QObject {
public:
    FiltroFimDoMes(QLineEdit* fim, std::function<QDate()> inicio, std::function<void(const QDate&)> escreve)
        : QObject(fim), m_fim(fim), m_inicio(std::move(inicio)), m_escreve(std::move(escreve)) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_fim && evento->type() == QEvent::FocusIn)
            AoEntrar(static_cast<QFocusEvent*>(evento)->reason());
        return QObject::eventFilter(objeto, evento);
    }

private:
    void AoEntrar(Qt::FocusReason razao) {
        if (shell::FocoEmprestado(razao))
            return;
        // The window itself points at the box when it refuses the period: what the user typed
        // stays, selected, so that the corrected date typed next replaces it.
        if (razao == Qt::OtherFocusReason) {
            QMetaObject::invokeMethod(m_fim, &QLineEdit::selectAll, Qt::QueuedConnection);
            return;
        }
        const QDate inicio = m_inicio();
        if (!inicio.isValid())
            return;
        const QDate ultimo(inicio.year(), inicio.month(), inicio.daysInMonth());
        if (m_escreve)
            m_escreve(ultimo);
        else
            m_fim->setText(ultimo.toString(QStringLiteral("dd/MM/yyyy")));
        // Selected once the box has taken the focus in its own way: a masked box entered by Tab
        // moves its cursor to the start, and the entering click places it, both dropping a
        // selection made now.
        QMetaObject::invokeMethod(m_fim, &QLineEdit::selectAll, Qt::QueuedConnection);
    }

    QLineEdit* m_fim;
    std::function<QDate()> m_inicio;
    std::function<void(const QDate&)> m_escreve;
};

} // namespace

void OfereceFimDoMes(QLineEdit* fim, std::function<QDate()> inicio, std::function<void(const QDate&)> escreve) {
    fim->installEventFilter(new FiltroFimDoMes(fim, std::move(inicio), std::move(escreve)));
}

} // namespace zov::reports
