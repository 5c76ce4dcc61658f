#include "reports/lists/RelatoriosListas.h"

#include "output/frmPreview.h"
#include "output/mail/EMailRelatorio.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/frmRel00328.h"

namespace zov::reports {

namespace {

QWidget* ComEMail(output::TelaRelatorioBase* janela, const QString& classe) {
    janela->setObjectName(classe);
    output::InstalaEMail(*janela);
    return janela;
}

} // namespace

void RegistraRelatoriosListas(FabricasRelatorios& fabricas) {
    fabricas.insert(QStringLiteral("frmRel00328"),
                    [] { return ComEMail(new frmRel00328(), QStringLiteral("frmRel00328")); });
    for (long tela = 331; tela <= 334; ++tela) {
        const QString classe = QStringLiteral("frmRel%1").arg(tela, 5, 10, QLatin1Char('0'));
        fabricas.insert(classe, [tela, classe] {
            return ComEMail(AbreRelacaoAuxiliar(tela).release(), classe);
        });
    }
}

QWidget* PreviewDoRelatorio(QWidget* relatorio) {
    auto* janela = dynamic_cast<output::JanelaSaida*>(relatorio);
    if (janela == nullptr || janela->vgVisivel) return nullptr;
    return janela->vgFP;
}

} // namespace zov::reports
