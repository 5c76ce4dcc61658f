/*
 * Links a contract to the vehicles of a secretaria, and can list those vehicles beforehand.
 * MostraVeiculos and Executa both take their choice from Secretaria() and Combustivel(), so the
 * list and the update start from the same values, but the list does not look at the contract and
 * need not be shown before a run. Executa checks the contract, counts with ContaVinculos, asks,
 * and then writes with VinculaContrato inside Roda. Both calls return a ResultadoContrato, so
 * NadaAFazer can explain an empty result before the question or after the run.
 */
#include "admin/correcoes/frmFrm00438.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zov::admin {

frmFrm00438::frmFrm00438(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00438"), 438, 31950, parent) {
    NovaCaixa(0, QStringLiteral("Novo Contrato"), shell::kTexto, QStringLiteral("@!"), 0)->MaxLength(15);
    NovaCaixa(1, core::TextoRecurso(31960), shell::kTexto, QString(), 1)->MaxLength(2);
    auto* rotulo = new QLabel(QStringLiteral("Escolha o Combustível ou vazio para Lubrificante"), this);
    rotulo->setObjectName(QStringLiteral("Label3"));
    m_xcombus = new QComboBox(this);
    m_xcombus->setObjectName(QStringLiteral("XCOMBUS"));
    Grade()->addWidget(rotulo, 2, 0);
    Grade()->addWidget(m_xcombus, 2, 1);
    m_command1 = new QPushButton(QStringLiteral("Mostrar Veículos da Secretaria"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    Grade()->addWidget(m_command1, 3, 0, 1, 2);
    auto* titulo = new QLabel(QStringLiteral("Veículos da Secretaria - Ordem de Placa"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    Grade()->addWidget(titulo, 4, 0, 1, 2);
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("ListView1"));
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Placa"), QStringLiteral("Descrição do Veículo")});
    // 800, 1100 and 5500 twips.
    m_lista->header()->resizeSection(0, 53);
    // At 15 twips to the pixel, 1100 / 15 gives 73 and 5500 / 15 gives 367 after rounding.
    m_lista->header()->resizeSection(1, 73);
    m_lista->header()->resizeSection(2, 367);
    Grade()->addWidget(m_lista, 5, 0, 1, 2);
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    Grade()->addWidget(m_label2, 6, 0, 1, 2);
    connect(m_command1, &QPushButton::clicked, this, &frmFrm00438::MostraVeiculos);
    TextosBotoes(31955, 31956, 31957, 31958);
    resize(540, 420);
    TerminaCarga();
    CarregaCombustiveis();
}

QString frmFrm00438::MensagemJaLigados() {
    return QStringLiteral("Todos os veículos da Secretaria informada já estão ligados a este contrato!");
}

// Lists just the fuels whose type begins with "1". The blank entry comes first and carries no
// data; with it chosen, MostraVeiculos adds no fuel condition.
void frmFrm00438::CarregaCombustiveis() {
    m_xcombus->clear();
    m_xcombus->addItem(QString());
    try {
        auto rs = core::gBD[0]->OpenRecordset(QStringLiteral(
            "SELECT Codigo_c, Descricao FROM Combustivel WHERE Left([Tipo combustivel], 1) = '1' ORDER BY Descricao"));
        for (; !rs->Eof(); rs->MoveNext())
            m_xcombus->addItem(rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString(),
                               rs->Fields(0).Value());
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
    }
}

QString frmFrm00438::Combustivel() const {
    return m_xcombus->currentData().toString();
}

// Trimmed here once, so the list, the count and the update compare the same text with no stray
// spaces at its ends.
QString frmFrm00438::Secretaria() const {
    return Campo(1)->Value().toString().trimmed();
}

bool frmFrm00438::TemValoresDigitados() const {
    return DialogoCorrecao::TemValoresDigitados() || m_xcombus->currentIndex() > 0;
}

// Reads only. The old rows go first, so the list and its count belong to the current choice; after
// a failed query the count covers the rows read before the failure.
void frmFrm00438::MostraVeiculos() {
    m_lista->clear();
    QString sql = QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo WHERE [Codigo secretaria] = ?");
    engine::Parametros valores{Secretaria()};
    // Values must be appended in the order of their question marks. With secretaria "05" and fuel
    // "3" the filter becomes [Codigo secretaria] = ? AND Codigo_c = ? with the values "05" and
    // "3"; without a fuel, just the first pair is used.
    if (!Combustivel().isEmpty()) {
        sql += QStringLiteral(" AND Codigo_c = ?");
        valores << Combustivel();
    }
    sql += QStringLiteral(" ORDER BY Placa");
    try {
        auto rs = core::gBD[0]->OpenRecordset(sql, valores);
        // Each item is built with the list as its parent, which adds it as a row and makes the
        // list its owner, so nothing here deletes it.
        for (; !rs->Eof(); rs->MoveNext())
            new QTreeWidgetItem(m_lista, {rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(),
                                          rs->Fields(2).Value().toString()});
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
    }
    m_label2->setText(QString::number(m_lista->topLevelItemCount()) + QStringLiteral("  Veículo(s)"));
}

void frmFrm00438::Executa() {
    const QString contrato = Campo(0)->Value().toString().trimmed();
    if (contrato.isEmpty()) {
        MensagemCorrecao(QMessageBox::Critical, QStringLiteral("Favor informar o número do Novo Contrato!"));
        txtCp(0)->setFocus();
        return;
    }
    const QString secretaria = Secretaria();
    const QString combustivel = Combustivel();
    try {
        // Keeps a mistyped number from being linked to vehicles: it must already exist in
        // Contrato.
        auto existe = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT Numero_contrato FROM Contrato WHERE Numero_contrato = ?"), {contrato});
        if (existe->Eof()) {
            MensagemCorrecao(
                QMessageBox::Critical,
                QStringLiteral("O Novo Contrato informado ainda não foi cadastrado no sistema!"));
            txtCp(0)->setFocus();
            return;
        }
        // Nothing to link: said at once, with no question about an operation that would do nothing.
        const ResultadoContrato previa = ContaVinculos(*core::gBD[0], contrato, secretaria, combustivel);
        // In the forecast, ligados is the number of vehicles that would be linked; nothing has
        // been written yet.
        if (previa.ligados == 0) {
            NadaAFazer(previa);
            return;
        }
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
        return;
    }
    if (!PerguntaCorrecao(QStringLiteral("confirma a operação?"))) return;
    ResultadoContrato r;
    const bool feito = Roda([&](const Progresso&) {
        r = VinculaContrato(*core::gBD[0], core::gDBEngine().Workspaces(0), contrato, secretaria, combustivel);
    });
    // On false, r may not have been filled, so its counts are not shown.
    if (!feito) return;
    if (r.ligados > 0)
        MensagemCorrecao(QMessageBox::Information,
                         QString::number(r.ligados) + QStringLiteral("  Veículos foram atualizados!"));
    else
        NadaAFazer(r); // another station linked them meanwhile
}

// Called with ligados at 0, so veiculos tells the two cases apart: with 12 vehicles found, all 12
// already have the contract; with 0, the choice matched none.
void frmFrm00438::NadaAFazer(const ResultadoContrato& r) {
    MensagemCorrecao(QMessageBox::Information,
                     r.veiculos > 0
                         ? MensagemJaLigados()
                         : QStringLiteral("Nenhum veículo encontrado para a Secretaria informada!"));
    txtCp(1)->setFocus();
}

} // namespace zov::admin
