#include "engine/Conexao.h"

#include "engine/AguardaArquivo.h"
#include "engine/Costuras.h"
#include "engine/DbError.h"
#include "engine/ErroDoSqlite.h"
#include "engine/EsperaRepassada.h"
#include "engine/VfsConjunto.h"
#include "engine/dialect/Dialeto.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

#include <algorithm>

namespace zov::engine {

namespace {

// Case-insensitive key of a text with its accents removed, for the fallback collation.
QString semAcento(const QString& s) {
    QString r = s.normalized(QString::NormalizationForm_D);
    r.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return r.toCaseFolded();
}

int comparaAscii(const unsigned char* a, int na, const unsigned char* b, int nb, bool* soAscii) {
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80) {
            *soAscii = false;
            return 0;
        }
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb) return ca - cb;
    }
    for (int i = n; i < na; ++i)
        if (a[i] >= 0x80) *soAscii = false;
    for (int i = n; i < nb; ++i)
        if (b[i] >= 0x80) *soAscii = false;
    return na - nb;
}

// The collation used in place of the dialect's while a connection lacks it: case-insensitive,
// accented letters right after their base letter.
int colacaoReserva(void*, int na, const void* pa, int nb, const void* pb) {
    auto a = static_cast<const unsigned char*>(pa);
    auto b = static_cast<const unsigned char*>(pb);
    bool soAscii = true;
    const int r = comparaAscii(a, na, b, nb, &soAscii);
    if (soAscii) return r;
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a), na);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b), nb);
    if (int p = semAcento(sa).compare(semAcento(sb))) return p;
    return sa.toCaseFolded().compare(sb.toCaseFolded());
}

void colacaoFaltando(void*, sqlite3* db, int, const char* nome) {
    if (QByteArray(nome).compare(dialect::kColacao, Qt::CaseInsensitive) == 0)
        sqlite3_create_collation(db, dialect::kColacao, SQLITE_UTF8, nullptr, colacaoReserva);
}

constexpr qsizetype kComandosGuardados = 256;

// A write that waits this long inside SQLite shows the station's note; the others never notice.
constexpr int kMomentoMs = 700;
// Once the note shows, how long each try waits inside SQLite before the note's events are seen
// again: a click on "Desistir" is answered within this.
constexpr int kFatiaMs = 100;

bool ocupado(int rc) {
    return (rc & 0xff) == SQLITE_BUSY;
}

// One wait shown to the station: the note ends and the busy timeout comes back whatever way the
// wait ends (the lock had, the user's giving up, an error of the try).
class EsperaMostrada {
public:
    EsperaMostrada(sqlite3* db, AguardaArquivo& aguarda, int esperaMs)
        : db_(db), aguarda_(aguarda), esperaMs_(esperaMs) {}
    ~EsperaMostrada() {
        if (avisada_) aguarda_.Terminou();
        sqlite3_busy_timeout(db_, esperaMs_);
    }
    EsperaMostrada(const EsperaMostrada&) = delete;
    EsperaMostrada& operator=(const EsperaMostrada&) = delete;
    bool continua(const QString& arquivo) {
        avisada_ = true;
        return aguarda_.Continua(arquivo);
    }
    QString desistiu(bool leitura, const QString& arquivo) { return aguarda_.Desistiu(leitura, arquivo); }

private:
    EsperaEmCurso emCurso_; // a wait never nests
    sqlite3* db_;
    AguardaArquivo& aguarda_;
    int esperaMs_;
    bool avisada_ = false;
};

} // namespace

int numeroDoErro(int rc, const QString& msg) {
    const int zov = msg.indexOf(QStringLiteral("zov:"));
    if (zov >= 0) return msg.mid(zov + 4, 4).toInt();
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return Erro::ChaveDuplicada;
    case SQLITE_CONSTRAINT_NOTNULL:
        return Erro::CampoObrigatorio;
    case SQLITE_CONSTRAINT_CHECK:
        return Erro::CampoPequeno;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return Erro::FaltaRelacionado;
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return Erro::ErroLeituraDisco;
    }
    switch (rc & 0xff) {
    case SQLITE_INTERRUPT:
        return Erro::OperacaoCancelada;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Erro::TravaTabela;
    case SQLITE_READONLY:
        return Erro::NaoAtualizavel;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Erro::FormatoNaoReconhecido;
    case SQLITE_CANTOPEN:
        return Erro::ArquivoNaoEncontrado;
    case SQLITE_FULL:
        return Erro::SemEspacoEmDisco;
    case SQLITE_IOERR:
        return Erro::ErroDeDisco;
    case SQLITE_CONSTRAINT:
        return Erro::Generico;
    }
    if (msg.startsWith(QStringLiteral("no such table"))) return Erro::TabelaNaoEncontrada;
    if (msg.startsWith(QStringLiteral("no such column"))) return Erro::PoucosParametros;
    if (msg.startsWith(QStringLiteral("no such function"))) return Erro::FuncaoIndefinida;
    return Erro::SintaxeConsulta;
}

Conexao::Conexao(const QString& arquivo, bool somenteLeitura, bool criar, int esperaMs)
    : arquivo_(arquivo), esperaMs_(esperaMs), somenteLeitura_(somenteLeitura) {
    if (!criar && !QFileInfo::exists(arquivo))
        throw DbError(Erro::ArquivoNaoEncontrado,
                      QStringLiteral("Arquivo '%1' não encontrado.").arg(arquivo));
    vfs::registra();
    int modo = somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (criar) modo |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, modo | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const DbError erro = ErroDoSqlite(db_, rc, nullptr, arquivo);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (ErroDescrito(rc)) throw erro;
        throw DbError(erro.numero(), QStringLiteral("Não foi possível abrir '%1': %2").arg(arquivo, erro.descricao()));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, esperaMs);
    sqlite3_collation_needed(db_, nullptr, colacaoFaltando);
    try {
        dialect::registra(db_);
        // Reading the schema here makes a file that is not a database fail at once with 3343.
        // A 16 MiB page cache (SQLite's default is 2 MiB) holds the pages a whole municipality's
        // list reads: opened again while no one wrote the file, it is answered from memory instead
        // of re-reading about a thousand pages. Memory is taken only as pages are read.
        // The schema's reading takes the file's shared lock: it waits for another station as every
        // read does (a reading thread's connection is opened while another station may write).
        const int lido = tentaLeitura([this] {
            return sqlite3_exec(db_, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-16384; "
                                     "PRAGMA schema_version", nullptr, nullptr, nullptr);
        });
        if (lido != SQLITE_OK) falha(lido, nullptr, true);
        if (costuras::EsquemaLidoNaAbertura) costuras::EsquemaLidoNaAbertura(arquivo);
        if (!criar) confereCodificacao();
        if (!somenteLeitura) voltaAoDiarioApagado();
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

// The system writes its texts in UTF-8. A file another tool made in UTF-16 holds the same texts
// but answers them as UTF-16 to every reader that asks for its stored bytes, where each letter
// carries a zero byte: refused at opening with its cause, not later as a text with NUL characters.
void Conexao::confereCodificacao() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &st, nullptr);
    QString codificacao;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        codificacao = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) falha(rc);
    if (codificacao.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        throw DbError(Erro::FormatoNaoReconhecido,
                      QStringLiteral("O arquivo de dados '%1' guarda os seus textos na codificação %2, e não na deste "
                                     "sistema (UTF-8): ele foi feito ou convertido por outro programa, e o sistema não "
                                     "o usa.")
                          .arg(QFileInfo(arquivo_).absoluteFilePath(), codificacao));
}

// The files keep a rollback journal, deleted at each commit: SQLite's own mode for every connection,
// never kept in the file, so there is nothing to set at an opening. Only a write-ahead log is kept
// in the file (another tool may have switched it so): it is put back, which needs the file to
// itself for a moment. That change is the opening's read of the file, waited for as a read and
// told as one when given up (nothing was being saved).
void Conexao::voltaAoDiarioApagado() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &st, nullptr);
    QByteArray modo;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        modo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) falha(rc, nullptr, true);
    if (modo.compare("delete", Qt::CaseInsensitive) == 0) return;
    rc = tentaLeitura([this] { return sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) falha(rc, nullptr, true);
}

Conexao::~Conexao() {
    for (sqlite3_stmt* st : std::as_const(cache_))
        sqlite3_finalize(st);
    for (sqlite3_stmt* st : std::as_const(obsoletos_))
        sqlite3_finalize(st);
    if (db_) sqlite3_close_v2(db_);
}

void Conexao::executa(const QString& sql) {
    confereLeitura();
    char* erro = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    if (erro) sqlite3_free(erro);
    if (rc != SQLITE_OK) falha(rc);
}

void Conexao::executaEscrita(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = tentaEscrita([&] { return sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) falha(rc);
}

int Conexao::tentaEscrita(const std::function<int()>& tentativa) {
    return tentaAteLiberar(tentativa, QStringLiteral("A gravação foi cancelada enquanto aguardava outra estação liberar o "
                                                     "arquivo \"%1\": nada foi gravado."),
                           false);
}

// A read inside a transaction of the caller's is the unit's owner's to decide (nothing waits inside
// a unit of work); the read transaction the layer begins for a record set's opening is no unit, and
// its first statement holds no lock yet, so it may be tried again.
int Conexao::tentaLeitura(const std::function<int()>& tentativa) {
    if (!sqlite3_get_autocommit(db_) && !leituraPropria_) return tentativa();
    // The reads a save makes before its unit are the save's: given up, it is the save that was.
    if (LeiturasDeGravacao::Ativas()) return tentaEscrita(tentativa);
    if (LeiturasSemEspera::Ativas()) return tentaSemEsperar(tentativa);
    return tentaAteLiberar(tentativa, QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação liberar o "
                                                     "arquivo \"%1\": nada foi gravado."),
                           true);
}

// One try with no busy wait inside SQLite: a held file answers busy at once.
int Conexao::tentaSemEsperar(const std::function<int()>& tentativa) {
    sqlite3_busy_timeout(db_, 0);
    const auto volta = qScopeGuard([this] { sqlite3_busy_timeout(db_, esperaMs_); });
    return tentativa();
}

// Every try but the first waits a short slice inside SQLite, so that the note's events are seen
// between them. Nothing waits for the user here: the note only lets the user give up, and a COMMIT
// that waits keeps SQLite's pending lock, which lets no new reader in, so the readers the commit
// waits for end by themselves.
int Conexao::tentaAteLiberar(const std::function<int()>& tentativa, const QString& desistencia, bool leitura) {
    AguardaArquivo* aguarda = AguardaDestaThread();
    if (!aguarda) return tentativa();
    EsperaMostrada espera(db_, *aguarda, esperaMs_);
    sqlite3_busy_timeout(db_, aguarda->Recusa() ? 0 : std::min(esperaMs_, kMomentoMs));
    int rc = tentativa();
    if (!ocupado(rc)) return rc;
    // Holding the file's shared lock, a try that needs more is told busy at once, without SQLite's
    // wait: the station that keeps it out may be waiting for this very read to end, and a wait here
    // would outlast it, or end only when the user gives it up. The lock error goes to the caller,
    // whose unit rolls back (the read with it) and is begun again, waiting outside it.
    if (sqlite3_txn_state(db_, "main") == SQLITE_TXN_READ) return rc;
    sqlite3_busy_timeout(db_, kFatiaMs);
    while (ocupado(rc)) {
        if (!espera.continua(arquivo_)) {
            // The station's words for this giving up travel with the error, wherever it is shown.
            const QString nome = QFileInfo(arquivo_).fileName();
            const QString palavras = espera.desistiu(leitura, nome);
            throw DbError(Erro::OperacaoCancelada, palavras.isEmpty() ? desistencia.arg(nome) : palavras);
        }
        rc = tentativa();
    }
    return rc;
}

Comando Conexao::comando(const QString& sql) {
    confereLeitura();
    auto it = cache_.constFind(sql);
    if (it != cache_.constEnd() && !sqlite3_stmt_busy(*it) && !emUso_.contains(*it))
        return Comando(*this, *it, false);
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) falha(rc);
    if (!st) throw DbError(Erro::SintaxeConsulta, QStringLiteral("Comando SQL vazio."));
    if (it != cache_.constEnd()) return Comando(*this, st, true);
    if (cache_.size() >= kComandosGuardados) esvaziaCache(false);
    cache_.insert(sql, st);
    return Comando(*this, st, false);
}

Comando Conexao::comandoDoEsquemaAtual(const QString& sql) {
    versaoEsquema();
    return comando(sql);
}

qint64 Conexao::versaoEsquema() {
    const quint64 leitura = leituraAtual();
    if (leitura != 0 && leitura == esquemaLidoNaLeitura_) return versaoEsquema_;
    qint64 versao = 0;
    {
        Comando c = comando(QStringLiteral("PRAGMA schema_version"));
        if (c.passo()) versao = c.inteiro(0);
    }
    if (versao != versaoEsquema_) {
        if (versaoEsquema_ >= 0) {
            esvaziaCache(true);
            // SQLite notices the new schema only when a statement that reads a table runs; until
            // then a statement prepared now would still be prepared under the old one.
            comando(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1")).passo();
        }
        versaoEsquema_ = versao;
    }
    esquemaLidoNaLeitura_ = leitura;
    return versao;
}

// Criteria typed by users make new statements without end; the cache starts again when full.
void Conexao::esvaziaCache(bool porEsquema) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (sqlite3_stmt_busy(*it) || emUso_.contains(*it)) {
            if (porEsquema) {
                obsoletos_.insert(*it);
                it = cache_.erase(it);
            } else {
                ++it;
            }
            continue;
        }
        sqlite3_finalize(*it);
        it = cache_.erase(it);
    }
}

void Conexao::solta(sqlite3_stmt* st) {
    emUso_.remove(st);
    if (obsoletos_.remove(st)) sqlite3_finalize(st);
}

void Conexao::reiniciaComandos() {
    for (sqlite3_stmt* st : std::as_const(cache_))
        sqlite3_reset(st);
}

bool Conexao::iniciaLeitura() {
    if (leituraPropria_ || !sqlite3_get_autocommit(db_)) return false;
    comando(QStringLiteral("BEGIN")).executa();
    leituraPropria_ = true;
    ++leituraId_;
    return true;
}

// Nothing was written inside it, so ending it cannot fail for want of a lock; should it fail all
// the same, it is rolled back rather than left open.
void Conexao::encerraLeitura() {
    if (!leituraPropria_) return;
    leituraPropria_ = false;
    if (sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int64_t Conexao::ultimoRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int Conexao::mudancas() const {
    return sqlite3_changes(db_);
}

void Conexao::falha(int rc, sqlite3_stmt* st, bool leitura) const {
    throw ErroDoSqlite(db_, rc, st, arquivo_, leitura);
}

void Conexao::recusaLeitura() const {
    Q_ASSERT_X(false, "Conexao", qPrintable(proibicao_));
    throw DbError(Erro::Generico, proibicao_);
}

void Conexao::interrompe() {
    sqlite3_interrupt(db_);
}

} // namespace zov::engine
