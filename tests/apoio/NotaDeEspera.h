#pragma once

// The program's wait note ("Aguardando outra estação liberar o arquivo ...", shell::EsperaArquivo)
// as the clerk meets it in a test where another station holds the file.

#include "apoio/LeitorDoArquivo.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zov::teste {

// When the program's wait note shows: what it says, then (from the event loop the wait runs) the
// reader is ended, or "Desistir" is clicked; each showing is counted (one that comes back is given up
// again, so that a test sees it instead of hanging).
class NaNotaDeEspera : public QObject {
public:
    NaNotaDeEspera(LeitorDoArquivo& leitor, bool desiste) : m_leitor(leitor), m_desiste(desiste) {
        qApp->installEventFilter(this);
    }
    ~NaNotaDeEspera() override { qApp->removeEventFilter(this); }
    bool mostrada = false;
    int vezes = 0;
    QString texto;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("EsperaArquivo")) return false;
        ++vezes;
        auto* nota = static_cast<QProgressDialog*>(objeto);
        if (!mostrada)
            if (auto* rotulo = nota->findChild<QLabel*>()) texto = rotulo->text();
        mostrada = true;
        QTimer::singleShot(0, nota, [this, nota] {
            if (!m_desiste) {
                m_leitor.Termina();
                return;
            }
            for (QPushButton* botao : nota->findChildren<QPushButton*>())
                if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
        });
        return false;
    }

private:
    LeitorDoArquivo& m_leitor;
    bool m_desiste;
};

// Calls aoMostrar with the program's wait note each time it shows, from the event loop the wait runs.
class ACadaNota : public QObject {
public:
    explicit ACadaNota(std::function<void(QWidget&)> aoMostrar) : m_aoMostrar(std::move(aoMostrar)) {
        qApp->installEventFilter(this);
    }
    ~ACadaNota() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && objeto->objectName() == QLatin1String("EsperaArquivo")) {
            auto* nota = static_cast<QWidget*>(objeto);
            QTimer::singleShot(0, nota, [this, nota] { m_aoMostrar(*nota); });
        }
        return false;
    }

private:
    std::function<void(QWidget&)> m_aoMostrar;
};

// The window system's part when the wait note closes, which the offscreen platform of the tests
// leaves undone: the window under the note is active again (its focus widget gets the focus back),
// told by an event of the window system that the program's event loop takes in at its next turn.
class AtivacaoAposANota : public QObject {
public:
    explicit AtivacaoAposANota(QWidget& principal) : m_principal(principal) { qApp->installEventFilter(this); }
    ~AtivacaoAposANota() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Hide && objeto->objectName() == QLatin1String("EsperaArquivo"))
            m_principal.activateWindow();
        return false;
    }

private:
    QWidget& m_principal;
};

} // namespace zov::teste
