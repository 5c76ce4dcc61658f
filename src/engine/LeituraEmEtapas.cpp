/*
 * Runs groups of statements on a second thread and hands their rows over group by group. The
 * constructor turns each Instrucao into a Lida, with its record set and what is needed to run it,
 * then starts le. That thread fills each Lida's rows through leUma or lePorLinha, both ending in
 * leCom, and raises prontas_ under mutex_ to publish a stage. The rows themselves have no lock, so
 * a caller must return from Espera for a stage before it calls Resultado on it.
 */
#include "engine/LeituraEmEtapas.h"

#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/Database.h"
#include "engine/Colecao.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

#include <sqlite3.h>

#include <algorithm>

namespace zov::engine {

namespace {

// SQLite's virtual-machine steps between two looks at the stop request: a few microseconds.
constexpr int kPassosEntreConsultas = 1000;

// The place of field nome among rs's fields; throws 3265 when it has none (or must not be looked for).
int Coluna(Recordset& rs, const QString& nome, bool procura = true) {
    Colecao<Field>& campos = rs.Fields();
    for (int c = 0; procura && c < campos.Count(); ++c)
        if (campos[c].Name.compare(nome, Qt::CaseInsensitive) == 0) return c;
    throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Item não encontrado nesta coleção: %1.").arg(nome));
}

// A stored value that counts as true: present and not zero.
bool Verdadeiro(const QVariant& v) {
    // A text that is no number converts to 0 and so counts as false.
    return v.isValid() && !v.isNull() && v.toDouble() != 0;
}

} // namespace

LeituraEmEtapas::LeituraEmEtapas(Database& db, std::vector<std::vector<Instrucao>> etapas,
                                 std::function<void(int)> aposEtapa)
    : aposEtapa_(std::move(aposEtapa)),
      espera_([this] { return parar_.load(std::memory_order_relaxed); },
              [this](bool) {
                  // Notifying under the mutex keeps Espera from missing the change between testing
                  // its condition and going to sleep.
                  std::lock_guard trava(mutex_);
                  pronta_.notify_all();
              }) {
    {
        LeituraUnica leitura(db.conexao());
        for (const auto& etapa : etapas) {
            std::vector<Lida> lidas(etapa.size());
            for (size_t i = 0; i < etapa.size(); ++i) {
                const Instrucao& ins = etapa[i];
                Parametros todos = ins.valores;
                // The Nulls hold the places of values known only during the reading, so that the
                // description gets one value per mark: two own values, linhasDaPrimeira 3 and one
                // linked field make six.
                for (int k = 0; !ins.campoDaPrimeira.isEmpty() && k < std::max(1, ins.linhasDaPrimeira); ++k) todos << QVariant();
                for (qsizetype k = 0; k < ins.camposLigados.size(); ++k) todos << QVariant();
                Lida& l = lidas[i];
                l.registros.reset(new Recordset(db, ins.sql, dbOpenSnapshot, 0, Recordset::LeituraAParte{}, todos));
                l.sql = l.registros->sqlLido();
                l.valores = ins.valores;
                l.comRowid = l.registros->lidoComRowid();
                l.colunas = l.registros->colunasLidas();
                l.linhas.limpa(l.registros->Fields().Count());
                // The first statement has no first row before it: nothing to bind there.
                if (!ins.campoDaPrimeira.isEmpty())
                    l.colunaDaPrimeira = Coluna(*lidas[0].registros, ins.campoDaPrimeira, i > 0);
                l.linhasDaPrimeira = l.colunaDaPrimeira >= 0 ? std::max(1, ins.linhasDaPrimeira) : 0;
                if (ins.porLinhaDe >= 0) {
                    Q_ASSERT(size_t(ins.porLinhaDe) < i); // an earlier statement of the stage
                    Recordset& origem = *lidas[size_t(ins.porLinhaDe)].registros;
                    l.porLinhaDe = ins.porLinhaDe;
                    // Column places are looked up here, on the caller's thread, so that the
                    // reading thread works from numbers and leaves the record sets alone.
                    l.colunaCondicao = Coluna(origem, ins.campoCondicao);
                    for (const QString& campo : ins.camposLigados)
                        l.colunasLigadas.push_back(Coluna(origem, campo));
                }
            }
            etapas_.push_back(std::move(lidas));
        }
    }
    // Started last, when etapas_ is complete: the reading thread keeps references into it, and it
    // must not grow afterwards.
    fio_ = std::thread(&LeituraEmEtapas::le, this, ConexaoSeparada(db));
}

LeituraEmEtapas::~LeituraEmEtapas() {
    // The flag is seen by the progress handler, by leCom before each run and by espera_ during a
    // wait. The join must finish before the members go, since the thread uses them.
    parar_.store(true, std::memory_order_relaxed);
    if (fio_.joinable()) fio_.join();
}

int LeituraEmEtapas::PararSePedido(void* leitura) {
    // A result other than zero makes SQLite interrupt the running statement.
    return static_cast<LeituraEmEtapas*>(leitura)->parar_.load(std::memory_order_relaxed) ? 1 : 0;
}

void LeituraEmEtapas::Espera(int etapa) {
    std::unique_lock trava(mutex_);
    espera_.EsperaMostrando(trava, pronta_, [&] { return prontas_ > etapa || terminada_; });
    // A stage published before a later failure is still handed out; only one that was never
    // published throws.
    if (prontas_ > etapa) return;
    if (erro_) throw *erro_;
    throw DbError(Erro::Generico, QStringLiteral("Leitura terminada antes da etapa %1.").arg(etapa + 1));
}

// Moves the rows and the record set out, so a second call for the same statement finds no record
// set and throws.
std::unique_ptr<Recordset> LeituraEmEtapas::Resultado(int etapa, int i) {
    Lida& l = etapas_[size_t(etapa)][size_t(i)];
    if (!l.registros || !l.registros->aberto())
        throw DbError(Erro::Generico, QStringLiteral("O banco de dados foi fechado durante a leitura."));
    l.registros->adotaLinhas(std::move(l.linhas));
    return std::move(l.registros);
}

// The reading thread. Its connection is its own and ends with it; the read transaction ends
// before the last stage is published.
void LeituraEmEtapas::le(const ConexaoSeparada& origem) {
    const auto publica = [this](int etapas) {
        {
            std::lock_guard trava(mutex_);
            prontas_ = etapas;
        }
        pronta_.notify_all();
    };
    try {
        // In place before the connection is opened, so that waits during the opening go through
        // espera_ too.
        const EsperaRepassada::NaThread esperaDaThread(espera_);
        const std::unique_ptr<Conexao> conexao = origem.Abre();
        sqlite3_progress_handler(conexao->handle(), kPassosEntreConsultas, &LeituraEmEtapas::PararSePedido, this);
        // Declared after conexao and so destroyed before it: the reading ends first, then the
        // connection closes.
        LeituraUnica leitura(*conexao);
        const int n = int(etapas_.size());
        for (int k = 0; k < n; ++k) {
            auto& etapa = etapas_[size_t(k)];
            for (Lida& l : etapa) {
                if (l.porLinhaDe >= 0)
                    lePorLinha(*conexao, l, etapa[size_t(l.porLinhaDe)].linhas, &etapa[0].linhas);
                else
                    leUma(*conexao, l, &etapa[0].linhas);
            }
            // The last stage is published after the try block instead, once these objects are
            // gone. With three stages, k = 0 publishes 1, which satisfies Espera(0), and k = 1
            // publishes 2.
            if (k + 1 < n) {
                publica(k + 1);
                if (aposEtapa_) aposEtapa_(k);
            }
        }
    } catch (const DbError& e) {
        // An exception leaving the thread's function would end the program, so it is kept here for
        // Espera to throw on the caller's thread.
        erro_ = e;
    } catch (const std::exception& e) {
        erro_ = DbError(Erro::Generico, QString::fromLocal8Bit(e.what()));
    }
    {
        std::lock_guard trava(mutex_);
        if (!erro_) prontas_ = int(etapas_.size());
        // Set after a failure as well, or Espera would wait forever for a stage that will not
        // come. erro_ is written before this, so whoever sees terminada_ under the mutex may read
        // it.
        terminada_ = true;
    }
    pronta_.notify_all();
    if (aposEtapa_ && !erro_) aposEtapa_(int(etapas_.size()) - 1);
}

Parametros LeituraEmEtapas::Lida::comPrimeira(const Linhas* primeira) const {
    Parametros todos = valores;
    // The number of values stays fixed whatever the first statement gave: with linhasDaPrimeira 3
    // and two rows read, two values and one Null are added.
    for (int r = 0; colunaDaPrimeira >= 0 && r < linhasDaPrimeira; ++r)
        todos << (primeira && r < primeira->tamanho() ? primeira->valor(r, colunaDaPrimeira) : QVariant());
    return todos;
}

void LeituraEmEtapas::leUma(Conexao& conexao, Lida& l, const Linhas* primeira) {
    leCom(conexao, l, l.comPrimeira(primeira));
}

void LeituraEmEtapas::lePorLinha(Conexao& conexao, Lida& l, const Linhas& origem, const Linhas* primeira) {
    const Parametros comuns = l.comPrimeira(primeira);
    // Conditions 1, 0, 1 in three rows run the statement for the first and third, and both runs'
    // rows are appended to l.linhas in that order.
    for (int r = 0, n = origem.tamanho(); r < n; ++r) {
        if (!Verdadeiro(origem.valor(r, l.colunaCondicao)))
            continue;
        Parametros valores = comuns;
        for (int coluna : l.colunasLigadas)
            valores << origem.valor(r, coluna);
        leCom(conexao, l, valores);
        // Without linked columns each run would bind the same values and only repeat the rows.
        if (l.colunasLigadas.empty())
            return; // read once
    }
}

void LeituraEmEtapas::leCom(Conexao& conexao, Lida& l, const Parametros& valores) {
    // A short statement may finish before SQLite first calls the progress handler, so the stop
    // request is also looked at before each run.
    if (parar_.load(std::memory_order_relaxed))
        throw DbError(Erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário."));
    Comando c = conexao.comando(l.sql);
    // Another station may have changed the table since the description: its rows would not fit
    // the record set's fields.
    if (c.colunas() != l.colunas)
        throw DbError(Erro::Generico, QStringLiteral("A estrutura do banco de dados mudou durante a consulta; "
                                                     "execute-a de novo."));
    c.ligaValores(valores);
    while (c.passo())
        l.linhas.acrescenta(c, l.comRowid);
}

} // namespace zov::engine
