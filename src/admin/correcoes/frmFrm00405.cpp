/*
 * Lets the user choose a vehicle and a month and erases the fill-ups that match. The constructor
 * builds the fields and fills the vehicle list; Executa turns them into two strings, where an
 * empty one means no restriction, and gives the same pair first to ContaAbastecimentos and then to
 * ApagaAbastecimentos. The question and the access code come between the two, so nothing is
 * deleted before both are passed. Failures while listing or counting go to ErroCorrecao, while the
 * deletion runs inside Roda, and a false result ends Executa before accept().
 */
#include "admin/correcoes/frmFrm00405.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "admin/correcoes/Correcoes.h"
#include "core/base/Relogio.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "shell/campos/TipoCampo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zov::admin {

frmFrm00405::frmFrm00405(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00405"), 405, 27670, parent) {
    auto* rotulo = new QLabel(QStringLiteral("Selecione o Veículo ou vazio para todos"), this);
    rotulo->setObjectName(QStringLiteral("Label3"));
    m_cbo = new QComboBox(this);
    m_cbo->setObjectName(QStringLiteral("CBO"));
    Grade()->addWidget(rotulo, 0, 0, 1, 2);
    Grade()->addWidget(m_cbo, 1, 0, 1, 2);
    auto* mes = new QLabel(QStringLiteral("Informe o Mês:"), this);
    mes->setObjectName(QStringLiteral("Label1"));
    m_xmes = new QLineEdit(this);
    m_xmes->setObjectName(QStringLiteral("XMES"));
    m_xmes->setMaxLength(2);
    // Lets the field stay empty but also lets 13 to 99 through, so Executa still has to check the
    // range.
    m_xmes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), m_xmes));
    auto* todos = new QLabel(QStringLiteral("ou 00 para todos"), this);
    todos->setObjectName(QStringLiteral("Label2"));
    Grade()->addWidget(mes, 2, 0);
    Grade()->addWidget(m_xmes, 2, 1);
    Grade()->addWidget(todos, 3, 1);
    NovaCaixa(0, core::TextoRecurso(27678), shell::kTexto, QString(), 4);
    TextosBotoes(27675, 27676, 27677, 0);
    resize(460, 210); // 3150 twips high
    TerminaCarga();
    CarregaVeiculos();
}

QString frmFrm00405::PerguntaApagar() {
    return QStringLiteral("Deseja realmente apagar os lançamentos...");
}

QString frmFrm00405::Quantidades(int abastecimentos, int itens) {
    return QStringLiteral("%1 abastecimento(s) e %2 item(ns)").arg(abastecimentos).arg(itens);
}

// The blank first entry has no data, so choosing it gives an empty vehicle code, which stands for
// all vehicles. It is added before the query and so is there even when the query fails.
void frmFrm00405::CarregaVeiculos() {
    m_cbo->clear();
    m_cbo->addItem(QString());
    try {
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo ORDER BY Descricao_v"));
        for (; !rs->Eof(); rs->MoveNext())
            m_cbo->addItem(rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString() +
                               QStringLiteral(" - ") + rs->Fields(2).Value().toString(),
                           rs->Fields(0).Value());
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
    }
}

// The month and the vehicle are not boxes made by NovaCaixa, so they are tested here besides the
// base's check. Index 0 is the blank entry and does not count as a typed value.
bool frmFrm00405::TemValoresDigitados() const {
    return DialogoCorrecao::TemValoresDigitados() || !m_xmes->text().isEmpty() || m_cbo->currentIndex() > 0;
}

void frmFrm00405::Executa() {
    if (!PermissaoCorrecao(0, QStringLiteral("Abastecimento"), 4)) {
        MensagemCorrecao(QMessageBox::Critical,
                         QStringLiteral("Usuário sem permissão para apagar abastecimentos!"));
        return;
    }
    const QString digitado = m_xmes->text().trimmed();
    // toInt gives 0 for an empty text, so "", "0" and "00" all end as an empty month; "7" gives 7
    // and then "07", and "13" is refused below.
    const int numeroMes = digitado.toInt();
    if (numeroMes < 0 || numeroMes > 12) {
        MensagemCorrecao(QMessageBox::Critical,
                         QStringLiteral("Informe o Mês de 01 a 12, ou 00 para todos!"));
        m_xmes->setFocus();
        return;
    }
    // A single digit is the month it names ("3" is March): the counters' keys need two.
    const QString mes = numeroMes == 0 ? QString() : QStringLiteral("%1").arg(numeroMes, 2, 10, QLatin1Char('0'));
    const QString veiculo = m_cbo->currentData().toString();
    // The user sees how much goes before agreeing to it; a choice that holds nothing asks nothing.
    ResultadoExclusao previsto;
    try {
        previsto = ContaAbastecimentos(*core::gBD[0], mes, veiculo);
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
        return;
    }
    // Items count on their own: 0 headers with 2 items still goes on to the question.
    if (previsto.cabecalhos + previsto.itens == 0) {
        MensagemCorrecao(QMessageBox::Information,
                         QStringLiteral("Não há abastecimentos a apagar no mês e no veículo escolhidos."));
        return;
    }
    if (!PerguntaCorrecao(QStringLiteral("Serão apagados ") +
                          Quantidades(previsto.cabecalhos, previsto.itens) + QStringLiteral(".\n\n") +
                          PerguntaApagar()))
        return;
    // The text must match exactly, with no trimming. A wrong code stops here, before any deletion,
    // and keeps the dialog open for another try.
    if (txtCp(0)->text() != CodigoLiberacao(core::Hoje())) {
        MensagemCorrecao(QMessageBox::Critical, QStringLiteral("Código de Liberação inválido!"));
        txtCp(0)->setFocus();
        return;
    }
    ResultadoExclusao apagado;
    // The final message uses the counts this call returns, not the forecast, as the records may
    // have changed while the question was open.
    const bool feito = Roda([&](const Progresso&) {
        apagado = ApagaAbastecimentos(*core::gBD[0], core::gDBEngine().Workspaces(0), mes, veiculo);
    });
    if (!feito) return;
    MensagemCorrecao(QMessageBox::Information, QStringLiteral("Operação executada com sucesso! ") +
                                                   Quantidades(apagado.cabecalhos, apagado.itens) +
                                                   QStringLiteral(" apagados."));
    accept();
}

} // namespace zov::admin
