/*
 * Joins a code box, its button and its label to one look-up list. Opening keys and the button lead
 * to Abre, which reads the list on first use and drops it at the typed code. Each change of the
 * box's text, typed or chosen, leads to MostraDescricao, which queries the record again. Both work
 * on the first open database and do without it when there is none.
 */
#include "reports/comum/ListaDoCampo.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/entrada/ListaConsulta.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zov::reports {

namespace {

// Null while no database is open; both callers test for it.
engine::Database* Frota() {
    return core::gBD.empty() ? nullptr : core::gBD[0].get();
}

QString TextoDoErro(const engine::DbError& e) {
    return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
}

} // namespace

// Being a child of the box, this object is destroyed with it.
ListaDoCampo::ListaDoCampo(QLineEdit* caixa, QToolButton* botao, QLabel* descricao, shell::ConsultaCampo consulta)
    : QObject(caixa), m_caixa(caixa), m_descricao(descricao),
      m_lista(new shell::ListaConsulta(std::move(consulta), caixa->window())) {
    // setText emits textChanged, so a choice refreshes the label with no call here.
    m_lista->escolhe = [this](const QString& codigo) {
        m_caixa->setText(codigo);
        m_caixa->setFocus();
    };
    connect(botao, &QToolButton::clicked, this, [this] { Abre(); });
    connect(caixa, &QLineEdit::textChanged, this, [this] { MostraDescricao(); });
    caixa->installEventFilter(this);
}

bool ListaDoCampo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_caixa && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier))) {
            Abre();
            // Consumes the key, so the box does not handle it too.
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void ListaDoCampo::Abre() {
    engine::Database* banco = Frota();
    if ((ocupada && ocupada()) || !banco)
        return;
    try {
        // Later openings reuse the rows already read.
        if (!m_lista->Carregada())
            m_lista->Carrega(*banco);
        m_lista->Abre(m_caixa, m_caixa->text().trimmed());
    } catch (const engine::DbError& e) {
        if (erro)
            erro(TextoDoErro(e));
    }
}

void ListaDoCampo::MostraDescricao() {
    const QString codigo = m_caixa->text().trimmed();
    engine::Database* banco = Frota();
    if (codigo.isEmpty() || !banco) {
        // Clears the previous record's description.
        m_descricao->clear();
        return;
    }
    try {
        m_descricao->setText(m_lista->DescricaoNoBanco(*banco, codigo));
    } catch (const engine::DbError& e) {
        // The label says why no record is shown.
        m_descricao->setText(TextoDoErro(e));
    }
}

} // namespace zov::reports
