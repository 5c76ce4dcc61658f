/*
 * Takes the month and the secretariat of the monthly consumption statement and, besides the base
 * window's report, writes the same criteria's result to a spreadsheet. The spreadsheet button
 * follows its own path: it checks the month, passes the criteria to the body, asks for a file
 * name, generates the sheet and tries to open it. The flag vgPriVez keeps the button from acting
 * while a sheet is being written. Two replaceable functions stand in for the file dialog and the
 * opening of the sheet when they are set.
 */
#include "reports/consumption/frmRel00393.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "output/CorpoConsulta.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/PlanilhaConsumoMes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace zov::reports {

frmRel00393::frmRel00393(QWidget* parent)
    : TelaRelatorioBase(393, 25690, QStringLiteral("Demonstrativo de Consumo do Mês"), std::make_unique<CorpoConsumoMes>(),
                        parent) {
    CorpoConsumoMes& c = ConsumoMes();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    m_mes = Acrescenta<CriterioMes>(criterios,
                                    CriterioMes::Def{.indice = 4,
                                                     .rotulo = {QStringLiteral("Label(4)"), 25713, "Informe o Mês:"},
                                                     .mensagem = QStringLiteral("Informe o Mês correto!"),
                                                     .mesEm = &c.vgMes});
    auto* criterioSecretaria = Acrescenta<CriterioCodigo>(
        criterios, CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                                       .indice = 5,
                                       .rotulo = {QStringLiteral("Label(5)"), 25714,
                                                  "Selecione a Secretaria ou vázio para todas"},
                                       .codigoEm = &c.vgSecretaria});
    auto* planilha = Acrescenta<CriterioLivre>(criterios, std::nullopt, [](QWidget* quadro) {
        auto* botao = new QPushButton(QStringLiteral("GERAR EM PLANILHA"), quadro);
        botao->setObjectName(QStringLiteral("TarvoBotao1"));
        return botao;
    });
    // The bar starts hidden and is shown only while a sheet is being written; its range of 0 to
    // 100 is the scale of the progress values it receives.
    auto* barra = Acrescenta<CriterioLivre>(criterios, std::nullopt, [](QWidget* quadro) {
        auto* progresso = new QProgressBar(quadro);
        progresso->setObjectName(QStringLiteral("Bar1"));
        progresso->setRange(0, 100);
        progresso->hide();
        return progresso;
    });
    DefineCriterios(std::move(criterios));
    secretaria = criterioSecretaria->campo;
    txtMes = m_mes->txtMes;
    TarvoBotao1 = static_cast<QPushButton*>(planilha->campo);
    Bar1 = static_cast<QProgressBar*>(barra->campo);
    // The flag is tested here and not in TarvoBotao1_Click, so a direct call to that method skips
    // the test.
    connect(TarvoBotao1, &QPushButton::clicked, this, [this] {
        if (!vgPriVez)
            TarvoBotao1_Click();
    });
    Carrega();
}

CorpoConsumoMes& frmRel00393::ConsumoMes() {
    return static_cast<CorpoConsumoMes&>(Corpo());
}

void frmRel00393::TarvoBotao1_Click() {
    // A bad month is refused before anything is chosen or written.
    if (const output::RecusaCriterio recusa = m_mes->Confere()) {
        mensagem(true, recusa.Recusa());
        return;
    }
    // The list is tested before it is indexed, as it may hold no connection. The pointer is
    // borrowed: gBD keeps the ownership. With no database the click ends without a message.
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[size_t(vgDbAtual)].get();
    if (!bd)
        return;
    // Must come before vgMes is read below and before the sheet is generated, as both take the
    // criteria from the body.
    PassaCriterios();
    const int mes = ConsumoMes().vgMes;
    const QString ano = output::CampoEntidade(QStringLiteral("Exercicio")).toString();
    // The documents location can come back empty, in which case the home folder is offered.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    // The month is padded to two digits: month 3 of 2024 suggests "Consumo do Mês 03-2024.xlsx".
    const QString sugerido =
        QDir(pasta).filePath(QStringLiteral("Consumo do Mês %1-%2.xlsx").arg(mes, 2, 10, QChar(u'0')).arg(ano));
    QString arquivo = escolhePlanilha ? escolhePlanilha(sugerido)
                                      : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar planilha"), sugerido,
                                                                     QStringLiteral("Planilha do Excel (*.xlsx)"));
    // An empty name means the user gave up; nothing has been written and the flag is untouched.
    if (arquivo.isEmpty())
        return;
    // "consumo" becomes "consumo.xlsx", "CONSUMO.XLSX" stays as it is, and "consumo.xls" becomes
    // "consumo.xls.xlsx".
    if (!arquivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");
    // From here until the flag is lowered, a click on the button is ignored, so a second sheet
    // cannot be started over the first.
    vgPriVez = true;
    Bar1->setValue(0);
    Bar1->show();
    const QString erro = GeraPlanilhaConsumoMes(*bd, ConsumoMes(), arquivo, [this](int p) { Bar1->setValue(p); });
    // The bar and the flag are restored before the result is examined, so the button works again
    // after a failure as well as after a success.
    Bar1->hide();
    vgPriVez = false;
    if (!erro.isEmpty()) {
        mensagem(true, erro);
        return;
    }
    // The sheet is written whether or not the station has a program that opens it: the user is told
    // where it is when none opened it.
    const QString criada = QStringLiteral("Planilha criada com sucesso!");
    const bool aberta =
        abrePlanilha ? abrePlanilha(arquivo) : QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    if (aberta)
        informa(criada);
    else
        informa(criada + QStringLiteral("\n\nNenhum programa desta estação abriu a planilha: abra o arquivo \"%1\" "
                                        "com um programa de planilhas.")
                             .arg(QDir::toNativeSeparators(arquivo)));
}

} // namespace zov::reports
