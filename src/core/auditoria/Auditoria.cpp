/*
 * Writes audit events to one log file per database, either free text or the values of a changed
 * record. A record change takes two calls around the save: the first takes a snapshot of the
 * recordset, the second builds the line from it, and both share one RegistroAlteracao. Failures in
 * either kind of event go to the installed notice handler instead of the caller, so a log that
 * cannot be written does not stop the user's work. CriaLog differs in that it returns the error
 * number.
 */
#include "core/auditoria/Auditoria.h"

#include "core/auditoria/ArquivoAuditoria.h"
#include "core/auditoria/LinhasLog.h"
#include "core/auditoria/RegistroAlteracao.h"
#include "core/base/SqlTexto.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"

#include <QDebug>

namespace zov::core {

namespace {

constexpr int kObjetoInvalido = 3420;
const QString kCodigos = QStringLiteral("IME"); // insert, change, deletion: states 2, 3, 4

AvisoLog& Aviso() {
    static AvisoLog aviso;
    return aviso;
}

void Avisa(int numero, const QString& descricao) {
    if (Aviso()) {
        Aviso()(numero, descricao);
        return;
    }
    qWarning().noquote() << numero << descricao;
}

// The range is tested first, since bd indexes gBD.
bool BancoAberto(int bd) {
    return bd >= 0 && bd < kNumBancos && gBD[bd] && gBD[bd]->aberto();
}

ArquivoAuditoria ArquivoDoBanco(int bd) {
    return ArquivoAuditoria(CaminhoLog(bd), gChaveLog[bd]);
}

// The database is needed only when this function is called, which happens for an empty file; a log
// that already has content takes lines without it.
std::function<QStringList()> CabecalhoDoBanco(int bd) {
    return [bd] {
        if (!BancoAberto(bd))
            throw FalhaLog{kObjetoInvalido,
                           QStringLiteral("O banco de dados %1 não está aberto.").arg(gBancos[bd])};
        return linhaslog::Cabecalho(*gBD[bd], gNomeAplicacao);
    };
}

// Runs one logging step; a failure is reported and ends only this event.
template <class Passo> void Registra(Passo passo) {
    try {
        passo();
    } catch (const FalhaLog& f) {
        Avisa(f.numero, f.descricao);
    } catch (const engine::DbError& e) {
        Avisa(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        Avisa(kObjetoInvalido, QString::fromLocal8Bit(e.what()));
    }
}

// Turns the number CriaLog returns back into an exception, so that Registra reports it and the
// rest of the step is skipped.
void CriaOuFalha(int bd) {
    if (const int erro = CriaLog(bd); erro != 0)
        throw FalhaLog{
            erro, QStringLiteral("Não foi possível criar o registro de auditoria %1.").arg(CaminhoLog(bd))};
}

QStringList CamposDaChave(int bd, const QString& indice) {
    QStringList campos;
    CamposIndice(indice, campos, gBancos[bd]);
    for (QString& campo : campos)
        campo = campo.toUpper();
    return campos;
}

// Lives as long as the program, because the snapshot must survive from the call before the save to
// the one after it.
RegistroAlteracao& RegistroDoPrograma() {
    static RegistroAlteracao registro;
    return registro;
}

} // namespace

// Returns the previous handler so the caller can put it back; an empty one sends notices to
// qWarning.
AvisoLog DefineAvisoLog(AvisoLog aviso) {
    AvisoLog anterior = std::move(Aviso());
    Aviso() = std::move(aviso);
    return anterior;
}

QString CaminhoLog(int bd) {
    const QString& nome = gBancos[bd];
    // Swaps the last three characters, so "Dados.mdb" gives "Dados.Lag"; the folder must already
    // end in its separator, as none is added.
    return gDirBancos[bd] + nome.left(nome.size() - 3) + QStringLiteral("Lag");
}

int CriaLog(int bd) {
    try {
        // With no lines to add, an empty or missing file gets just its header and one with content
        // stays as it is.
        ArquivoDoBanco(bd).Acrescenta({}, CabecalhoDoBanco(bd));
        return 0;
    } catch (const FalhaLog& f) {
        return f.numero;
    } catch (const engine::DbError& e) {
        return e.numero();
    } catch (const std::exception& e) {
        // A fault of the program's own (a key the scrambler refuses): logged, answered as an
        // invalid object so that the caller's message names it.
        qWarning().noquote() << QStringLiteral("CriaLog:") << e.what();
        return kObjetoInvalido;
    }
}

void RegistraLog(int bd, const QString& texto) {
    // Database 0 must be open whichever log is written; otherwise the event is dropped without a
    // notice.
    if (!BancoAberto(0) || bd < 0 || bd >= kNumBancos || !gLogAtivo[bd]) return;
    Registra([&] {
        const QString linha = linhaslog::LinhaEvento(QDateTime::currentDateTime(), gUsuario, texto);
        ArquivoDoBanco(bd).Acrescenta({linha}, CabecalhoDoBanco(bd));
    });
}

void RegistraAlteracao(const OrigemAlteracao& origem, int estado, bool instantaneo) {
    const int bd = origem.bd;
    if (bd < 0 || bd >= kNumBancos || !gLogAtivo[bd] || !origem.rs) return;
    // Keeps the index into kCodigos within 0 to 2: state 3 gives position 1, "M".
    if (estado < 2 || estado > 4) return;
    Registra([&] {
        RegistroAlteracao& registro = RegistroDoPrograma();
        if (instantaneo) {
            // Taken even when the log cannot be reached now, so that the line written after the
            // save never carries the values of an earlier change.
            registro.Instantaneo(*origem.rs, estado);
            CriaOuFalha(bd);
            return;
        }
        CriaOuFalha(bd);
        const auto valores = registro.Valores(*origem.rs, estado, CamposDaChave(bd, origem.indiceDefault));
        // No values means there is nothing to record, so no line is written.
        if (!valores) return;
        // Without a table name from the caller, it is taken from the FROM clause in the
        // recordset's name.
        const QString tabela =
            origem.tabela.isEmpty() ? ExtraiClausula(origem.rs->Name(), ClausulaFrom) : origem.tabela;
        const QString linha = linhaslog::CabecaRegistro(QDateTime::currentDateTime(), tabela, gUsuario,
                                                        kCodigos.at(estado - 2)) +
                              *valores;
        ArquivoDoBanco(bd).Acrescenta({linha}, CabecalhoDoBanco(bd));
    });
}

QStringList LeLog(const QString& arquivo, const QString& chave) {
    return ArquivoAuditoria::Le(arquivo, chave);
}

} // namespace zov::core
