/*
 * Shows the saved queries that pass the visibility filter, and runs, deletes or builds queries
 * from that one list. Running and deleting hand the row's name to the query store, since the rows
 * may be older than its contents. A deletion, a visit to the builder or a query found missing ends
 * in EncheLista, which rebuilds the rows and sets the buttons to match. The return button, Esc and
 * a successful run all close the window through closeEvent, which does the tool's closing work
 * once.
 */
#include "shell/ferramentas/frmSeleQueries.h"

#include "core/dialogos/LeitorTextos.h"
#include "core/auditoria/Auditoria.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/CursorEspera.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"
#include "shell/ferramentas/ConsultasVisiveis.h"
#include "shell/ferramentas/FechoFerramenta.h"
#include "shell/ferramentas/frmBrowse.h"
#include "shell/ferramentas/frmMontaSQL.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zov::shell {


frmSeleQueries::frmSeleQueries(QString arquivo, AbreGrade abre, Direito direito, QWidget* parent)
    : QWidget(parent), m_consultas(std::move(arquivo)), m_abre(std::move(abre)), m_direito(std::move(direito)) {
    setObjectName(QStringLiteral("frmSeleQueries"));
    setWindowTitle(QStringLiteral("CONSULTAS - Apresentação e criação"));
    vgTipo = TipoTela::ListaConsultas;
    vgCaracteristica = CaracteristicaTela::Outra;
    vgFormID = NumeroTela::frmSeleQueries;
    vgSituacao = SituacaoTela::Navegando;

    auto* grade = new QGridLayout(this);
    auto* titulo = new QLabel(core::TextoRecursoOu(7000, "Consultas existentes"), this);
    titulo->setObjectName(QStringLiteral("labTitMenu"));
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("lstConsultas"));
    m_lista->setToolTip(core::TextoRecurso(7050));
    titulo->setBuddy(m_lista);
    grade->addWidget(titulo, 0, 0);
    grade->addWidget(m_lista, 1, 0, 5, 1);
    // The button comes in by reference to the member pointer, so the call itself fills that
    // member. The window, as parent, owns the button.
    auto botao = [&](QPushButton*& b, const char* nome, const char* legenda, int dica, int linha) {
        b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(core::TextoRecurso(dica));
        grade->addWidget(b, linha, 1);
    };
    botao(m_botOk, "botOk", "&Executar", 7010, 1);
    botao(m_botConstroi, "botConstroi", "&Construir", 7030, 2);
    botao(m_botDel, "botDel", "&Apagar", 7040, 3);
    botao(m_botRetorna, "botRetorna", "&Retornar", 7020, 5);
    // The buttons take rows 1, 2, 3 and 5. Empty row 4 absorbs the spare height, which keeps the
    // return button at the bottom, apart from the others.
    grade->setRowStretch(4, 1);
    connect(m_botOk, &QPushButton::clicked, this, &frmSeleQueries::Executa);
    connect(m_lista, &QListWidget::itemActivated, this, &frmSeleQueries::Executa);
    connect(m_botDel, &QPushButton::clicked, this, &frmSeleQueries::Apaga);
    connect(m_botConstroi, &QPushButton::clicked, this, &frmSeleQueries::Constroi);
    connect(m_botRetorna, &QPushButton::clicked, this, &QWidget::close);

    LeConfiguracaoTela(*this, LocalFerramentas());
    EncheLista();
    resize(420, 300);
}

void frmSeleQueries::EncheLista() {
    // This deletes the items, so a caller must copy what it needs from a row before refilling the
    // list.
    m_lista->clear();
    const QList<ConsultaSalva> todas = m_consultas.Todas();
    ConsultasVisiveis visiveis(m_direito);
    // The most recent first.
    for (auto c = todas.crbegin(); c != todas.crend(); ++c) {
        if (!visiveis.Visivel(*c)) continue;
        // Naming the list as parent appends the row and gives the list its ownership.
        auto* item = new QListWidgetItem(c->nome, m_lista);
        item->setData(Qt::UserRole, c->banco);
    }
    // With no visible query there is no current row, and Executa and Apaga return at once.
    if (m_lista->count() > 0) m_lista->setCurrentRow(0);
    HabilitaBotoesLista();
}

// Building needs no chosen row, so its button stays enabled on an empty list.
void frmSeleQueries::HabilitaBotoesLista() {
    const bool tem = m_lista->count() > 0;
    m_botOk->setEnabled(tem);
    m_botDel->setEnabled(tem);
}

void frmSeleQueries::Executa() {
    QListWidgetItem* item = m_lista->currentItem();
    if (!item) return;
    // Read again: another station may have changed or deleted the query meanwhile.
    for (const ConsultaSalva& c : m_consultas.Todas()) {
        // The name is the key: the first stored query with the row's text is run, with its
        // contents as just read.
        if (c.nome != item->text()) continue;
        // The lambda limits the wait cursor to the opening call, so it is gone before the window
        // closes. Without an opening function the query counts as opened.
        const bool aberta = [&] {
            const platform::CursorEspera cursor;
            return !m_abre || m_abre(c);
        }();
        // A refused query (its reason is shown by the grid) leaves the list as it was, so the user
        // can build or delete it.
        if (aberta) close();
        // Leaves on the first match, opened or refused, so the message below appears just when no
        // stored name matched.
        return;
    }
    Avisos().aviso(QStringLiteral("A consulta \"%1\" não existe mais.").arg(item->text()));
    EncheLista();
}

void frmSeleQueries::Apaga() {
    QListWidgetItem* item = m_lista->currentItem();
    if (!item) return;
    QApplication::beep();
    if (!Avisos().confirma(core::TextoRecursoOu(7060, "Confirma a exclusão da consulta escolhida?"))) return;
    // Copied because the name is still needed after the store has changed and the refill destroys
    // the item.
    const QString nome = item->text();
    core::RegistraLog(0, core::TextoRecursoOu(7070, "Exclusão da consulta") + u' ' + nome);
    // NaoReposto separates the two failures: empty means the file is unchanged, otherwise part of
    // the deletion remains in it. The grid's settings are touched only on the success branch, so a
    // query that could not be deleted keeps them.
    if (!m_consultas.Apaga(nome))
        Avisos().aviso(m_consultas.NaoReposto().isEmpty()
                           ? QStringLiteral("Não foi possível apagar a consulta \"%1\"%2; o arquivo de consultas ficou "
                                            "como estava.")
                                 .arg(nome, m_consultas.MotivoAposDoisPontos())
                           : QStringLiteral("Não foi possível apagar a consulta \"%1\", e o arquivo de consultas "
                                            "guarda parte da exclusão. %2")
                                 .arg(nome, m_consultas.NaoReposto()));
    // This station's settings of the query's grid (position, size, widths, last filter) go with it,
    // so a new query of the same name starts afresh. A failure leaves only stale settings behind.
    else if (!core::gArqIni.isEmpty() && !core::ApagaSecaoIni(frmBrowse::SecaoConfiguracao(nome), core::gArqIni))
        qWarning("Configurações da grade da consulta apagada não removidas de %s", qPrintable(core::gArqIni));
    // Runs after success and failure alike, so the list shows what the store now holds, with the
    // first row chosen.
    EncheLista();
}

void frmSeleQueries::Constroi() {
    QString nome;
    {
        // The block destroys the builder before the list is refilled; the name is taken out first.
        // The result of exec is not consulted, because the builder may be closed in more than one
        // way after naming a query.
        frmMontaSQL montagem(m_consultas.Arquivo(), m_direito, this);
        montagem.exec();
        nome = montagem.NomeConsulta();
    }
    EncheLista();
    const QList<QListWidgetItem*> achados = m_lista->findItems(nome, Qt::MatchExactly);
    // The named query may be absent from the list, for example when the filter hides it. The first
    // row, chosen by the refill, then stays current.
    if (!nome.isEmpty() && !achados.isEmpty()) m_lista->setCurrentItem(achados.first());
    HabilitaBotoesLista();
}

void frmSeleQueries::keyPressEvent(QKeyEvent* evento) {
    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void frmSeleQueries::closeEvent(QCloseEvent* evento) {
    if (m_fechada) {
        evento->accept();
        return;
    }
    // Set before the closing work, so that another close event arriving during or after it is
    // accepted without repeating it.
    m_fechada = true;
    evento->accept();
    FechaFerramenta(*this, *this);
}

} // namespace zov::shell
