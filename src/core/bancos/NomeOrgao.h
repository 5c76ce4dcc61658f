#pragma once

#include <QString>

namespace zov::core {

// The entity's heading text for the main window's caption and the report headings: its official
// name, " - " and its tax number, read from the entity's own row (gTbUsuario); empty while that row
// has no name. The municipality code is accepted for the callers that name it.
QString NomeOrgao(const QString& codigo = {});

} // namespace zov::core
