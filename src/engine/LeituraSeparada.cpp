#include "engine/LeituraSeparada.h"

#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

#include <sqlite3.h>

#include <chrono>

namespace zov::engine {

namespace {

// SQLite's virtual-machine steps between two looks at the stop request: a few microseconds.
constexpr int kPassosEntreConsultas = 1000;

} // namespace

LeituraSeparada::LeituraSeparada(Database& db, const QString& sql, int tipo, std::function<void()> aoTerminar)
    : aoTerminar_(std::move(aoTerminar)) {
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

bool LeituraSeparada::Terminada() const {
    std::lock_guard trava(mutex_);
    return terminada_;
}

bool LeituraSeparada::Espera(int ms) {
    std::unique_lock trava(mutex_);
    return fim_.wait_for(trava, std::chrono::milliseconds(ms), [this] { return terminada_; });
}

int LeituraSeparada::PararSePedido(void* leitura) {
    return static_cast<LeituraSeparada*>(leitura)->parar_.load(std::memory_order_relaxed) ? 1 : 0;
}

// The reading thread. Its connection is its own and ends with it.
void LeituraSeparada::le(const ConexaoSeparada& origem, const QString& sql, bool comRowid, int colunas) {
    try {
        const std::unique_ptr<Conexao> aberta = origem.Abre();
        Conexao& conexao = *aberta;
        sqlite3_progress_handler(conexao.handle(), kPassosEntreConsultas, &LeituraSeparada::PararSePedido, this);
        LeituraUnica leitura(conexao);
        Comando c = conexao.comando(sql);
        // Another station may have changed the table since the description: its rows would not
        // fit the record set's fields.
        if (c.colunas() != colunas)
            throw DbError(Erro::Generico, QStringLiteral("A estrutura do banco de dados mudou durante a consulta; "
                                                         "execute-a de novo."));
        if (parar_.load(std::memory_order_relaxed))
            throw DbError(Erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário."));
        while (c.passo()) {
            linhas_.acrescenta(c, comRowid);
            lidas_.store(linhas_.tamanho(), std::memory_order_relaxed);
        }
    } catch (const DbError& e) {
        erro_ = e;
    } catch (const std::exception& e) {
        erro_ = DbError(Erro::Generico, QString::fromLocal8Bit(e.what()));
    }
    {
        std::lock_guard trava(mutex_);
        terminada_ = true;
    }
    fim_.notify_all();
    if (aoTerminar_) aoTerminar_();
}

std::unique_ptr<Recordset> LeituraSeparada::Resultado() {
    if (fio_.joinable()) fio_.join();
    if (erro_) {
        if (erro_->numero() != Erro::OperacaoCancelada) throw *erro_;
        const qint64 lidas = LinhasLidas();
        throw DbError(Erro::OperacaoCancelada,
                      QStringLiteral("Consulta interrompida a pedido do usuário, com %1 linha(s) do resultado lida(s).")
                          .arg(lidas));
    }
    if (!registros_ || !registros_->aberto())
        throw DbError(Erro::Generico, QStringLiteral("O banco de dados foi fechado durante a consulta."));
    registros_->adotaLinhas(std::move(linhas_));
    return std::move(registros_);
}

} // namespace zov::engine
