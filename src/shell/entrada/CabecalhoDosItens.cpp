/*
 * Checks, for a row about to be written or deleted, that its header record is still the one the
 * rows were read under. Confere finds the header by bookmark, optionally locks it, then compares
 * its key with the values remembered; each mismatch leaves as a CabecalhoMudou, whose Texto words
 * it for the user.
 */
#include "shell/entrada/CabecalhoDosItens.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/entrada/ValoresCampo.h"

#include <utility>

namespace zov::shell {

QString CabecalhoMudou::Texto(const QString& acao) const {
    switch (motivo) {
    case Motivo::EmEdicao:
        return QStringLiteral("Outra estação está alterando este registro: o item não foi %1. "
                              "Tente de novo depois que ela gravar ou cancelar a alteração.")
            .arg(acao);
    case Motivo::Excluido:
        return QStringLiteral("Outra estação excluiu este registro: o item não foi %1. "
                              "A janela passa a mostrar um registro gravado.")
            .arg(acao);
    case Motivo::Movido:
        // The two-argument arg fills both places in one pass: %1 is the action and %2 the changed
        // fields, though %2 stands first in the sentence.
        return QStringLiteral("Outra estação alterou este registro (%2) depois que ele foi lido aqui: o item não foi %1. "
                              "A janela mostra agora o registro como está gravado.")
            .arg(acao, campos.join(QStringLiteral(", ")));
    }
    return {};
}

CabecalhoDosItens::CabecalhoDosItens(engine::Database& banco, QString tabela, QByteArray marca, QStringList campos,
                                     QVariantList chave)
    : m_banco(banco), m_tabela(std::move(tabela)), m_marca(std::move(marca)), m_campos(std::move(campos)),
      m_chave(std::move(chave)) {
    Q_ASSERT(m_campos.size() == m_chave.size() || m_chave.isEmpty());
}

// Defined here, where Recordset is a complete type, as the unique_ptr member needs to delete it.
CabecalhoDosItens::~CabecalhoDosItens() = default;

void CabecalhoDosItens::Confere(bool trava) {
    if (m_marca.isEmpty()) return;
    // Kept in the member, not a local, so that the lock outlives this call.
    m_rs = m_banco.OpenRecordset(m_tabela, engine::dbOpenTable);
    try {
        m_rs->setBookmark(m_marca); // reads the row again from the file
        if (trava) m_rs->Edit();    // the lock F2 takes; another station's is not taken from it
    } catch (const engine::DbError& e) {
        if (e.numero() == engine::Erro::RegistroExcluido) throw CabecalhoMudou{CabecalhoMudou::Motivo::Excluido, {}};
        if (e.numero() == engine::Erro::TravaRegistro) throw CabecalhoMudou{CabecalhoMudou::Motivo::EmEdicao, {}};
        throw;
    }
    // Compared after the lock is taken, so with trava the key cannot change between this check and
    // the row's write. An empty m_chave compares nothing.
    QStringList mudados;
    for (int k = 0; k < m_campos.size() && k < m_chave.size(); ++k)
        if (ValoresDiferem(m_chave[k], m_rs->Fields(m_campos[k]).Value())) mudados.append(m_campos[k]);
    if (!mudados.isEmpty()) throw CabecalhoMudou{CabecalhoMudou::Motivo::Movido, mudados};
}

} // namespace zov::shell
