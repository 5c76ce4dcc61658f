#include "reports/trips/RelatoriosViagens.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/trips/frmRel00338.h"
#include "reports/trips/frmRel00339.h"
#include "reports/trips/frmRel00340.h"
#include "reports/trips/frmRel00341.h"
#include "reports/trips/frmRel00343.h"
#include "reports/trips/frmRel00345.h"
#include "reports/trips/frmRel00347.h"
#include "reports/trips/frmRel00359.h"

namespace zov::reports {

namespace {

// The descriptor of report window T: screen number, menu item, caption and the rights table.
template <class T>
shell::DescritorJanela Relatorio(long tela, const char* menu, const char* titulo, const char* tabela) {
    return {QStringLiteral("frmRel%1").arg(tela, 5, 10, QChar(u'0')), tela, QString::fromUtf8(menu),
            QString::fromUtf8(titulo), shell::TipoJanela::Relatorio, {QString::fromUtf8(tabela)},
            []() -> QWidget* {
                auto* janela = new T();
                output::InstalaEMail(*janela);
                return janela;
            }};
}

} // namespace

shell::ListaJanelas JanelasRelatoriosViagens() {
    return {
        // Trips out and returns.
        Relatorio<frmRel00338>(338, "Menu_338(0)", "Protocolo de Saída", "Viagem"),
        Relatorio<frmRel00339>(339, "Menu_338(1)", "Saída por Período", "Viagem"),
        Relatorio<frmRel00340>(340, "Menu_338(2)", "Protocolo de Retorno", "Retorno"),
        Relatorio<frmRel00341>(341, "Menu_338(3)", "Retorno por Período", "Retorno"),
        // Requisitions and parts by vehicle.
        Relatorio<frmRel00343>(343, "Menu_364(4)", "Requisição de Abastecimento", "Abastecimento"),
        Relatorio<frmRel00345>(345, "Menu_364(5)", "Reposição de Peças", "Reposicao"),
        Relatorio<frmRel00359>(359, "Menu_364(6)", "Reposição de Peças por Veículo", "Reposicao"),
        Relatorio<frmRel00347>(347, "Menu_364(9)", "Requisição de Serviços", "Servicos"),
    };
}

} // namespace zov::reports
