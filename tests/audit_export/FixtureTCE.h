#pragma once

#include "apoio/UnidadeDeTeste.h"
#include "audit_export/Costuras.h"

#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace zov::audit_export::teste {

// A small managing unit whose March 2024 ("032024") is clean: the entity, the two responsible
// persons, two secretariats, an own, a leased and a ceded vehicle sent in March with their lease
// and cession, a vehicle sent in February (never built), one marked "999999" full of faults, two
// fill-ups (one of two fuels, one without a known contract) and one of the February vehicle, a
// parts replacement of two items and a service, and one February row of Tabela_989.
void PreencheMarco2024(const core::teste::UnidadeDeTeste& u);

// Another station (tce_estacao) checks and builds the month (MMYYYY) of the unit in `pasta`, to its
// end, waiting for no lock. Its exit code: 0 when its check was committed, 5 when the engine
// refused it (another station held the file); -1 when it did not end within the guard.
int OutraEstacaoVerifica(const QString& pasta, const QString& mes);

// The vehicle fields of a clean registry row, with `muda` laid over them.
QVariantMap VeiculoLimpo(const QString& codigo, const QVariantMap& muda);

// The export window's three seams, held for a window test's case: each box's text, or the error's
// number, is added to the list given.
struct AvisosDaExportacao {
    AvisosDaExportacao(QStringList& informacoes, QStringList& criticas, std::vector<int>& erros);

    decltype(costuras::InformacaoDaExportacao)::Troca informacao;
    decltype(costuras::CriticaDaExportacao)::Troca critica;
    decltype(costuras::ErroDaExportacao)::Troca erro;
};

} // namespace zov::audit_export::teste
