/*
 * Turns a list definition into its window descriptor. Screen 42 gives frmRel00042 and
 * Menu_Rel00042.
 */
#include "reports/comum/DescritorLista.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/comum/TelaLista.h"

namespace zov::reports {

shell::DescritorJanela DescritorLista(const DefinicaoLista& definicao,
                                      std::function<output::TelaRelatorioBase*()> janela) {
    const QString numero = QStringLiteral("%1").arg(definicao.tela, 5, 10, QChar(u'0'));
    // The definition is captured by copy, since the maker may run after the caller's reference is
    // gone.
    if (!janela)
        janela = [definicao] { return new TelaLista(definicao); };
    return {QStringLiteral("frmRel") + numero, definicao.tela, QStringLiteral("Menu_Rel") + numero, definicao.legenda,
            shell::TipoJanela::Relatorio, {definicao.tabela}, [janela = std::move(janela)]() -> QWidget* {
                output::TelaRelatorioBase* tela = janela();
                output::InstalaEMail(*tela);
                return tela;
            }};
}

} // namespace zov::reports
