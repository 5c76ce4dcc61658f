/*
 * Builds the window shared by the oil and tyre change reports from one DefinicaoTroca. The same
 * definition makes the body handed to the base, and the secretariat criterion gets the address of
 * that body's secretaria field, so the body has to exist before the criteria are defined.
 */
#include "reports/lists/TelaTroca.h"

#include "registries/Consultas.h"
#include "reports/comum/KitCriterios.h"

#include <QPushButton>

namespace zov::reports {

TelaTroca::TelaTroca(const DefinicaoTroca& definicao, QWidget* parent)
    : TelaRelatorioBase(definicao.tela, definicao.textoBase, QString::fromUtf8(definicao.legenda),
                        std::make_unique<CorpoTroca>(definicao), parent) {
    setObjectName(QString::fromUtf8(definicao.classe));
    const int texto = definicao.textoBase;
    output::DefinicaoCriterios criterios{.logotipo = false, .posicao = output::PosicaoCriterios::NaLinhaDoFiltro};
    // The criterion keeps lambdas over this window and a pointer into its body, so neither may go
    // away while the criterion is in use.
    Acrescenta<CriterioCodigoNaLista>(
        criterios,
        CriterioCodigoNaLista::Def{.consulta = registries::consultas::Secretarias(),
                                   .indice = 4,
                                   .tamanho = 2,
                                   .rotulo = {QStringLiteral("Label(4)"), texto + 23,
                                              "Selecione a Secretaria ou vazio para todas"},
                                   .ocupada = [this] { return vgPriVez; },
                                   .erro = [this](const QString& erro) { mensagem(true, erro); },
                                   .codigoEm = &CorpoDaTroca().secretaria});
    DefineCriterios(std::move(criterios));
    Carrega();
}

} // namespace zov::reports
