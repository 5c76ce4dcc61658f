#pragma once

#include <QList>
#include <QString>

namespace zov::audit_export {

// One finding of the month's checks, as a row of `Tabela_erro`: what it is about ("VEICULO",
// "SECRETARIA", ...), the vehicle's plate, the field found wanting and the finding. A null text
// is a column without a value.
struct CriticaTCE {
    QString tabela;
    QString placa;
    QString campo;
    QString critica;

    friend bool operator==(const CriticaTCE&, const CriticaTCE&) = default;
};

using CriticasTCE = QList<CriticaTCE>;

} // namespace zov::audit_export
