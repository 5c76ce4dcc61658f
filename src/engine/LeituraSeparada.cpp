#include "engine/LeituraSeparada.h"

#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/CopiaPrivada.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

#include <QLocale>
#include <sqlite3.h>

#include <algorithm>
#include <new>

namespace zov::engine {

namespace {

// SQLite's virtual-machine steps between two looks at the stop request: a few microseconds.
constexpr int kPassosEntreConsultas = 1000;

QString Inteiro(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

// What a row takes kept: its values' bytes and about a dozen more for the row and each value.
std::size_t bytesDaLinha(const Comando& c) {
    std::size_t n = 16;
    for (int i = 0; i < c.colunas(); ++i) {
        // Asked of texts and blobs alone: of a number it would make a text.
        const int tipo = sqlite3_column_type(c.handle(), i);
        n += 2 + (tipo == SQLITE_TEXT || tipo == SQLITE_BLOB ? std::size_t(sqlite3_column_bytes(c.handle(), i)) : 8);
    }
    return n;
}

DbError cancelada() {
    return DbError(Erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário."));
}

} // namespace

LeituraSeparada::LeituraSeparada(Database& db, const QString& sql, int tipo, std::function<void()> aoTerminar,
                                 LimitesLeitura limites, std::function<void()> aoAguardar)
    : aoTerminar_(std::move(aoTerminar)), limites_(limites), aoAguardar_(std::move(aoAguardar)),
      espera_([this] { return parar_.load(std::memory_order_relaxed); },
              [this](bool comecou) {
                  {
                      std::lock_guard trava(mutex_);
                      fim_.notify_all();
                  }
                  if (comecou) {
                      if (aoAguardar_) aoAguardar_();
                  } else if (fimNoArquivo_ != std::chrono::steady_clock::time_point::max()) {
                      // The time the reading may hold the file counts from when it has it.
                      fimNoArquivo_ = std::chrono::steady_clock::now() + limites_.prazoNoArquivo;
                  }
              }) {
    {
        LeituraUnica leitura(db.conexao());
        registros_ = std::unique_ptr<Recordset>(new Recordset(db, sql, tipo, 0, Recordset::LeituraAParte{}));
    }
    linhas_.limpa(registros_->Fields().Count());
    fio_ = std::thread(&LeituraSeparada::le, this, ConexaoSeparada(db),
                       registros_->sqlLido(), registros_->lidoComRowid(), registros_->colunasLidas());
}

LeituraSeparada::~LeituraSeparada() {
    Interrompe();
    if (fio_.joinable()) fio_.join();
}

void LeituraSeparada::Interrompe() {
    parar_.store(true, std::memory_order_relaxed);
}

void LeituraSeparada::MostraEspera() {
    std::unique_lock trava(mutex_);
    espera_.EsperaMostrando(trava, fim_, [this] { return terminada_ || !espera_.Aguardando(); });
}

bool LeituraSeparada::Terminada() const {
    std::lock_guard trava(mutex_);
    return terminada_;
}

bool LeituraSeparada::Espera(int ms) {
    std::unique_lock trava(mutex_);
    return fim_.wait_for(trava, std::chrono::milliseconds(ms), [this] { return terminada_; });
}

// On the reading thread, every few thousand of SQLite's steps: the user's stop, and the end of the
// time the reading may hold the shared file.
int LeituraSeparada::PararSePedido(void* p) {
    auto* leitura = static_cast<LeituraSeparada*>(p);
    if (leitura->parar_.load(std::memory_order_relaxed)) return 1;
    if (std::chrono::steady_clock::now() < leitura->fimNoArquivo_) return 0;
    leitura->prazoVencido_ = true;
    return 1;
}

// The reading thread. Its connections are its own and end with it. The statement runs on the
// shared file while it answers within the time bound (most do); one that takes longer is stopped
// there, a private copy of the state it was reading is made under the same read lock, the file is
// let go, and the rows are read again from the copy for as long as they take.
void LeituraSeparada::le(const ConexaoSeparada& origem, const QString& sql, bool comRowid, int colunas) {
    const auto parar = [this] { return parar_.load(std::memory_order_relaxed); };
    try {
        const EsperaRepassada::NaThread esperaDaThread(espera_);
        std::unique_ptr<CopiaPrivada> copia;
        {
            const std::unique_ptr<Conexao> arquivo = origem.Abre();
            sqlite3_progress_handler(arquivo->handle(), kPassosEntreConsultas, &LeituraSeparada::PararSePedido, this);
            LeituraUnica leitura(*arquivo);
            fimNoArquivo_ = std::chrono::steady_clock::now() + limites_.prazoNoArquivo;
            if (!leDe(*arquivo, sql, comRowid, colunas)) {
                fimNoArquivo_ = std::chrono::steady_clock::time_point::max();
                copia = std::make_unique<CopiaPrivada>(*arquivo, parar);
            }
        }
        if (copia) {
            naCopia_.store(true, std::memory_order_relaxed);
            Conexao& conexao = copia->conexao();
            sqlite3_progress_handler(conexao.handle(), kPassosEntreConsultas, &LeituraSeparada::PararSePedido, this);
            linhas_.limpa(colunas - (comRowid ? 1 : 0));
            leDe(conexao, sql, comRowid, colunas);
        }
    } catch (const DbError& e) {
        erro_ = e;
    } catch (const std::bad_alloc&) {
        linhas_.limpa(0);
        erro_ = DbError(Erro::Generico,
                        QStringLiteral("Faltou memória para guardar o resultado da consulta depois de %1 linha(s) "
                                       "lida(s). Acrescente uma condição que diminua o resultado.")
                            .arg(Inteiro(LinhasLidas())));
    } catch (const std::exception& e) {
        erro_ = DbError(Erro::Generico,
                        QStringLiteral("A consulta falhou: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    {
        std::lock_guard trava(mutex_);
        terminada_ = true;
    }
    fim_.notify_all();
    if (aoTerminar_) aoTerminar_();
}

// The statement's rows on conexao, into linhas_, up to the limits; false when the time bound on the
// shared file stopped it (the read transaction stays: SQLite rolls back no reading it stops).
bool LeituraSeparada::leDe(Conexao& conexao, const QString& sql, bool comRowid, int colunas) {
    Comando c = conexao.comando(sql);
    // Another station may have changed the table since the description: its rows would not fit
    // the record set's fields.
    if (c.colunas() != colunas)
        throw DbError(Erro::Generico, QStringLiteral("A estrutura do banco de dados mudou durante a consulta; "
                                                     "execute-a de novo."));
    if (parar_.load(std::memory_order_relaxed)) throw cancelada();
    try {
        std::size_t bytes = 0;
        while (c.passo()) {
            if (linhas_.tamanho() >= limites_.linhas || bytes >= limites_.bytes) {
                cortada_ = true;
                break;
            }
            bytes += bytesDaLinha(c);
            linhas_.acrescenta(c, comRowid);
            if (linhas_.tamanho() > lidas_.load(std::memory_order_relaxed))
                lidas_.store(linhas_.tamanho(), std::memory_order_relaxed);
        }
    } catch (const DbError& e) {
        if (e.numero() == Erro::OperacaoCancelada && prazoVencido_ && !parar_.load(std::memory_order_relaxed))
            return false;
        throw;
    }
    return true;
}

QString LeituraSeparada::AvisoDoCorte() const {
    if (!cortada_) return {};
    return QStringLiteral("São mostradas só as primeiras %1 linhas do resultado: uma consulta guarda no máximo "
                          "%2 linhas (ou %3 MB) na memória. Acrescente uma condição para ver as outras.")
        .arg(Inteiro(LinhasLidas()), Inteiro(limites_.linhas),
             Inteiro(qint64(limites_.bytes >> 20)));
}

std::unique_ptr<Recordset> LeituraSeparada::Resultado() {
    {
        std::unique_lock trava(mutex_);
        espera_.EsperaMostrando(trava, fim_, [this] { return terminada_; });
    }
    if (fio_.joinable()) fio_.join();
    if (erro_) {
        if (erro_->numero() != Erro::OperacaoCancelada || espera_.Desistiu()) throw *erro_;
        const qint64 lidas = LinhasLidas();
        throw DbError(Erro::OperacaoCancelada,
                      QStringLiteral("Consulta interrompida a pedido do usuário, com %1 linha(s) do resultado lida(s).")
                          .arg(Inteiro(lidas)));
    }
    if (!registros_ || !registros_->aberto())
        throw DbError(Erro::Generico, QStringLiteral("O banco de dados foi fechado durante a consulta."));
    registros_->adotaLinhas(std::move(linhas_));
    return std::move(registros_);
}

} // namespace zov::engine
