#include "output/CriterioRelatorio.h"

#include <QWidget>

namespace zov::output {

QString RecusaCriterio::Recusa() const {
    if (campo)
        campo->setFocus();
    return mensagem;
}

} // namespace zov::output
