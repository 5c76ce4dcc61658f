#pragma once

#include <QString>

namespace zov::core {

// The entity's heading text for the main window's caption and the report headings: its official
// name, " - " and its tax number, read from the entity's own row (gTbUsuario); empty while that row
// has no name. The municipality code is accepted for the callers that name it.
QString NomeOrgao(const QString& codigo = {});

// The entity's working year ("2026") from its own row, for the examples the messages give of a
// date or a month; empty while the row holds no year of four digits.
QString AnoDeTrabalho();

} // namespace zov::core
