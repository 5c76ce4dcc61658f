/*
 * Keeps one numbered mark per month in a row of the counters' table and reads it back. The select,
 * its values and the conversion of its row are separate functions, so that a caller can run the
 * select inside its own read transaction; MarcaVerificacaoAtual chains the three for a direct
 * read. NovaMarcaVerificacao reads the present mark before it inserts or updates the row.
 */
#include "audit_export/arquivos/MarcaVerificacaoTCE.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Valores.h"

#include <QFileInfo>

#include <algorithm>

namespace zov::audit_export {

namespace {

const QString kTabela = QStringLiteral("Tabela_sim");

QString Campo(const MesEnvio& mes) { return QStringLiteral("Verificacao ") + mes.anoMes(); }

// The name the stations are known by: gEstacao without the " - " of the settings' sections.
QString EstaEstacao() {
    // "CAIXA - " is trimmed to "CAIXA -", loses its dash and is trimmed again to "CAIXA"; one dash
    // at most is removed.
    QString nome = core::gEstacao.trimmed();
    if (nome.endsWith(u'-'))
        nome.chop(1);
    return nome.trimmed();
}

} // namespace

QString SqlMarcaVerificacao() {
    return QStringLiteral("SELECT Valor, Estacao FROM [SYS~Sequencial] WHERE Tabela = ? AND Campo = ?");
}

engine::Parametros ValoresMarcaVerificacao(const MesEnvio& mes) { return {kTabela, Campo(mes)}; }

MarcaVerificacaoTCE MarcaDaLinha(const LinhaTCE& linha) {
    if (linha.vazia())
        return {};
    return {linha[QStringLiteral("Valor")].toString(), linha[QStringLiteral("Estacao")].toString()};
}

MarcaVerificacaoTCE MarcaVerificacaoAtual(engine::Database& db, const MesEnvio& mes) {
    return MarcaDaLinha(PrimeiraLinha(db, SqlMarcaVerificacao(), ValoresMarcaVerificacao(mes)));
}

MarcaVerificacaoTCE NovaMarcaVerificacao(engine::Database& db, const MesEnvio& mes) {
    // Without an earlier mark the empty text converts to 0 and the clock gives the number. With
    // the clock set back the old number wins: 5000 stored and 4000 on the clock give 5001.
    const MarcaVerificacaoTCE anterior = MarcaVerificacaoAtual(db, mes);
    // The caller's unit of work holds the file's write lock: no other check numbers meanwhile.
    const qint64 numero = std::max(anterior.numero.toLongLong() + 1, engine::Agora().toMSecsSinceEpoch());
    const MarcaVerificacaoTCE nova{QString::number(numero), EstaEstacao()};
    if (anterior.numero.isEmpty()) {
        db.Execute(QStringLiteral("INSERT INTO [SYS~Sequencial] (Bd, Tabela, Campo, Valor, Estacao) VALUES (?, ?, ?, ?, ?)"),
                   {QFileInfo(db.Name()).fileName(), kTabela, Campo(mes), nova.numero, nova.estacao});
    } else {
        // The row is found by the same two columns the select uses, and the replaced number stays
        // in [Valor Anterior].
        db.Execute(QStringLiteral("UPDATE [SYS~Sequencial] SET Valor = ?, [Valor Anterior] = ?, Estacao = ? "
                                  "WHERE Tabela = ? AND Campo = ?"),
                   {nova.numero, anterior.numero, nova.estacao, kTabela, Campo(mes)});
    }
    return nova;
}

namespace {

QString Mensagem(const MesEnvio& mes, const MarcaVerificacaoTCE& atual) {
    const QString onde = atual.estacao.isEmpty() ? QString() : QStringLiteral(" (estação %1)").arg(atual.estacao);
    return QStringLiteral("O mês %1 foi verificado de novo depois da verificação desta janela%2: as tabelas de "
                          "exportação podem ser de outra verificação. Nenhum arquivo foi gerado. Clique em "
                          "\"Verificar Informações\" e gere os arquivos de novo.")
        .arg(mes.barra(), onde);
}

} // namespace

// toStdString encodes in UTF-8, so what() has to be decoded as UTF-8 to keep the accents.
MesVerificadoDeNovo::MesVerificadoDeNovo(const MesEnvio& mes, const MarcaVerificacaoTCE& atual)
    : std::runtime_error(Mensagem(mes, atual).toStdString()) {}

} // namespace zov::audit_export
