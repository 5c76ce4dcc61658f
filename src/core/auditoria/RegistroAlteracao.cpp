/*
 * Keeps the texts of one record from before and after a write and turns them into the values part
 * of its audit line. Instantaneo must run before the write and Valores after it, on the same
 * object, since the two share m_antigos and m_novos. Both vectors are indexed by field position,
 * and values are compared and written as the text TextoDoCampo gives, not as raw data.
 */
#include "core/auditoria/RegistroAlteracao.h"

#include "core/auditoria/LinhasLog.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::core {

using namespace linhaslog;

namespace {

constexpr int kInclusao = 2;
constexpr int kAlteracao = 3;
constexpr int kExclusao = 4;
constexpr int kRecuoMemo = 5; // characters shown before the first difference of a long text

// 0-based start of a long text's window: 5 characters before the first difference from the old
// text (compared over the old text's length), 0 when that falls within the first 5.
qsizetype InicioJanela(const QString& antigo, const QString& novo) {
    // Starts at the old text's end, which stands when the new text merely continues the old one:
    // 10 characters extended to 12 give a difference at 10 and a window from 5. An empty old text,
    // as on an insert or deletion, gives 0.
    qsizetype diferenca = antigo.size();
    for (qsizetype i = 0; i < antigo.size(); ++i) {
        if (i >= novo.size() || novo.at(i) != antigo.at(i)) {
            diferenca = i;
            break;
        }
    }
    return diferenca > kRecuoMemo ? diferenca - kRecuoMemo : 0;
}

} // namespace

void RegistroAlteracao::Copia(engine::Recordset& rs, std::vector<QString>& destino) const {
    auto& campos = rs.Fields();
    // Fields that are not logged keep an empty text, so positions still match the record set's.
    destino.assign(size_t(campos.Count()), QString());
    for (int i = 0; i < campos.Count(); ++i)
        if (CampoRegistrado(campos[i])) destino[size_t(i)] = TextoDoCampo(campos[i].Value());
}

void RegistroAlteracao::Instantaneo(engine::Recordset& rs, int estado) {
    const auto n = size_t(rs.Fields().Count());
    // Clearing both sides keeps a previous record's values out of this line; for an insert they
    // stay empty until Valores.
    m_antigos.assign(n, QString());
    m_novos.assign(n, QString());
    if (estado == kAlteracao) Copia(rs, m_antigos);
    if (estado == kExclusao) Copia(rs, m_novos);
}

QString RegistroAlteracao::Valor(int campo, bool memo, bool alterado) const {
    const QString& antigo = m_antigos[size_t(campo)];
    const QString& novo = m_novos[size_t(campo)];
    if (!memo) return alterado ? antigo + kMarcaAlteracao + novo : novo;
    const qsizetype inicio = InicioJanela(antigo, novo);
    // The dots mean that new text remains beyond the window: from position 20, a text of 80
    // characters leaves 60 and gets them, one of 70 leaves exactly 50 and does not.
    const QString continua = novo.size() - inicio > kLarguraMemo ? kReticencias : QString();
    const QString janelaNova = novo.mid(inicio, kLarguraMemo);
    if (!alterado) return janelaNova + continua;
    return (inicio > 0 ? kReticencias : QString()) + antigo.mid(inicio, kLarguraMemo) + kMarcaAlteracao +
           continua + janelaNova + continua;
}

std::optional<QString> RegistroAlteracao::Valores(engine::Recordset& rs, int estado,
                                                  const QStringList& chave) {
    auto& campos = rs.Fields();
    const auto n = size_t(campos.Count());
    m_antigos.resize(n);
    // A deletion skips this copy: its record is gone, and m_novos still holds what Instantaneo
    // saved.
    if (estado == kInclusao || estado == kAlteracao) Copia(rs, m_novos);
    m_novos.resize(n);
    QString valores;
    bool mudou = false;
    for (int i = 0; i < campos.Count(); ++i) {
        const engine::Field& campo = campos[i];
        if (!CampoRegistrado(campo)) continue;
        // Compares texts, so two values that are written alike count as unchanged.
        const bool alterado = estado == kAlteracao && m_antigos[size_t(i)] != m_novos[size_t(i)];
        mudou = mudou || alterado;
        if (estado == kAlteracao && !alterado && !chave.contains(campo.Name.toUpper())) continue;
        if (i != 0) valores += kNbsp;
        valores += Valor(i, campo.Type == engine::dbMemo, alterado);
    }
    // Key fields alone do not make a line; a change needs at least one logged field whose text
    // differs.
    if (estado == kAlteracao && !mudou) return std::nullopt;
    return valores;
}

} // namespace zov::core
