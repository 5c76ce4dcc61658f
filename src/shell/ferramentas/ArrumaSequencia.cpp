#include "shell/ferramentas/ArrumaSequencia.h"

#include "core/bancos/Sequencial.h"

namespace zov::shell {

void ArrumaSequencia(int vgNDb, const QString& vgTabela, const QString& vgCp) {
    // The numbering's own turn keeps a draw at another station from interleaving with the reseed.
    core::AcertaSequencial(vgNDb, vgTabela, vgCp);
}

} // namespace zov::shell
