/*
 * Decides from a database's own bytes and structure whether it may be restored. Cabecalho needs
 * just the first bytes and the declared size, so it can run before anything is unpacked. Estrutura
 * needs the unpacked file: it builds an empty reference database from the schema text, compares
 * the two and turns the differences into one refusal. Neither keeps state between calls, but
 * Estrutura replaces the reporter of creation failures while it builds the reference.
 */
#include "admin/gestao/ConfereBackup.h"

#include "admin/gestao/PastaTrabalho.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/schema/ConfereEstrutura.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

namespace zov::admin {

namespace {

// The SQLite file header (100 bytes): the format string, the page size at byte 16 (big-endian, 1
// for 65,536), the change counter at 24, the page count at 28, valid when the number at 92 equals
// the change counter.
constexpr qsizetype kTamanhoCabecalho = 100;
// The explicit length 16 takes in the closing zero byte, which is part of the signature compared.
const QByteArray kFormato("SQLite format 3\0", 16);

// Does not check bounds: `bytes` must reach posicao + 4, which Cabecalho ensures by refusing short
// input first.
quint32 Inteiro32(const QByteArray& bytes, qsizetype posicao) {
    return qFromBigEndian<quint32>(bytes.constData() + posicao);
}

constexpr int kDiferencasMostradas = 5;

// Keeps the message short: seven differences give the first five and " e mais 2 diferença(s)",
// while exactly five get no suffix.
QString Lista(const QStringList& itens) {
    QString texto = itens.mid(0, kDiferencasMostradas).join(QStringLiteral("; "));
    if (itens.size() > kDiferencasMostradas)
        texto += QStringLiteral(" e mais %1 diferença(s)").arg(itens.size() - kDiferencasMostradas);
    return texto;
}

} // namespace

QString ConfereBackup::Cabecalho(const QString& arquivoZip, const QString& entrada, quint64 tamanho,
                                 const QByteArray& inicio) {
    // Both names go in with one arg call, and the later arg calls act on the appended literal
    // alone, so a "%1" inside a file name stays as it is.
    const QString naoBanco = QStringLiteral("O arquivo '%1' não contém um banco de dados deste sistema: %2 ").arg(arquivoZip, entrada);
    if (inicio.size() < kTamanhoCabecalho || !inicio.startsWith(kFormato))
        return naoBanco + QStringLiteral("não é um banco de dados.");
    const quint32 pagina = qFromBigEndian<quint16>(inicio.constData() + 16) == 1
                               ? 65536u
                               : qFromBigEndian<quint16>(inicio.constData() + 16);
    // A page size is a power of two from 512 up. This also refuses 0, which would otherwise be the
    // divisor of the remainder below.
    if (pagina < 512 || (pagina & (pagina - 1)) != 0)
        return naoBanco + QStringLiteral("tem um cabeçalho danificado.");
    const quint32 paginas = Inteiro32(inicio, 28);
    const bool contagemValida = paginas > 0 && Inteiro32(inicio, 92) == Inteiro32(inicio, 24);
    // Widened before multiplying, since pages times page size can pass 32 bits.
    const quint64 esperado = quint64(paginas) * pagina;
    // With a valid count the size must match exactly: 25 pages of 4096 need 102400 bytes.
    // Otherwise whole pages are enough: 10000 bytes leave 1808 over, so the message names 8192.
    if (contagemValida ? tamanho != esperado : tamanho % pagina != 0)
        return naoBanco + QStringLiteral("tem %1 bytes, e o seu cabeçalho descreve um banco de dados de %2 bytes.")
                              .arg(tamanho)
                              .arg(contagemValida ? esperado : tamanho - tamanho % pagina);
    return {};
}

QString ConfereBackup::Estrutura(const QString& arquivoZip, const QString& banco, const QString& conexao,
                                 const PastaTrabalho& trabalho) {
    const QString nome = QFileInfo(banco).fileName();
    const QString def = QDir(core::gDirAplicacao).filePath(core::TrocaCompactacao::Companheiro(nome, QStringLiteral("DEF")));
    // The prefix keeps the reference from taking the name of the database under check.
    const QString referencia = trabalho.filePath(QStringLiteral("estrutura-") + nome);
    // The reference is built quietly: a failure is told in the restore's own message.
    core::FalhaCriaBanco falha;
    // The handler writes to the local `falha`, so the former one must be back in place before this
    // function returns.
    const core::RelatoCriaBanco anterior = core::DefineRelatoCriaBanco([&falha](const core::FalhaCriaBanco& f) { falha = f; });
    engine::Workspace ws(core::gDBEngine());
    const bool criada = core::CriaBanco(referencia, def, QString(), ws);
    core::DefineRelatoCriaBanco(anterior);
    if (!criada)
        return QStringLiteral("Não foi possível montar a estrutura do banco de dados a partir de '%1' (linha %2): %3")
            .arg(def)
            .arg(falha.linha)
            .arg(falha.descricao);
    QList<core::DiferencaEstrutura> diferencas;
    try {
        // The reference was created without a password, so only the archive's database is opened
        // with `conexao`.
        auto daReferencia = ws.OpenDatabase(referencia, false, true, QString());
        auto doArquivo = ws.OpenDatabase(banco, false, true, conexao);
        diferencas = core::DiferencasDeEstrutura(*doArquivo, *daReferencia);
    } catch (const engine::DbError& e) {
        return QStringLiteral("Não foi possível ler a estrutura do banco de dados do arquivo '%1': %2").arg(arquivoZip, e.descricao());
    }
    if (diferencas.isEmpty()) return {};
    // Definitions of another version come first: ADAPTA mends them. Otherwise the file's objects
    // are not the ones the system made.
    const bool outraVersao = diferencas.first().nivel == core::DiferencaEstrutura::Nivel::Definicao;
    QStringList itens;
    // For another version only the definition differences are listed, the ones ADAPTA can mend;
    // otherwise every difference is.
    for (const core::DiferencaEstrutura& d : diferencas)
        if (!outraVersao || d.nivel == core::DiferencaEstrutura::Nivel::Definicao) itens << d.descricao;
    if (outraVersao)
        return QStringLiteral("O banco de dados do arquivo '%1' tem a estrutura de outra versão do sistema (%2). Se for o "
                              "backup de uma versão anterior, atualize a estrutura do banco de dados com o ADAPTA antes "
                              "de restaurá-lo.")
            .arg(arquivoZip, Lista(itens));
    return QStringLiteral("O banco de dados do arquivo '%1' foi alterado fora do sistema (%2).").arg(arquivoZip, Lista(itens));
}

} // namespace zov::admin
