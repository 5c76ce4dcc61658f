#include "core/bancos/Sequencial.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/FilaSequencial.h"
#include "core/bancos/GanchosBancos.h"
#include "core/base/Bloqueios.h"
#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/Textos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"

#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cmath>
#include <functional>
#include <memory>

namespace zov::core {

using engine::DbError;
using engine::Recordset;
namespace Erro = engine::Erro;

namespace {

// The engine's "operation cancelled by the user": not a lock error, so no caller retries it.
constexpr int kOperacaoCancelada = 3059;
constexpr int kTamanhoIdentificacao = 20; // size of the field Identificacao
constexpr double kPausaSegundos = 0.02;   // between two tries on a row held outside the queue
const QString kOrigem = QStringLiteral("ZOV.Sequencial");

// The hourglass while a number is drawn, when the program has a screen.
class CursorEspera {
public:
    CursorEspera() : m_ativo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_ativo) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() {
        if (m_ativo) QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool m_ativo;
};

QString TextoIdentificacao() {
    return QString::number(gIdentificacao, 'g', 15).left(kTamanhoIdentificacao);
}

QString TextoNumero(double numero) {
    if (std::fabs(numero) < 1e15 && numero == std::floor(numero)) return QString::number(qint64(numero));
    return QString::number(numero, 'g', 15);
}

// A value as the sequence table keeps it (text): dates day first, numbers with "." as the point.
QString TextoSequencial(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoNumero(valor.toDouble());
    default:
        return valor.toString();
    }
}

// Errors that another station's work explains and that a later try may not meet.
bool Transitorio(int numero) {
    return EhErroDeBloqueio(numero) || numero == Erro::AlteradoPorOutro || numero == Erro::RegistroExcluido ||
           numero == Erro::ChaveDuplicada;
}

Recordset& TabelaSequencial() {
    if (!gTbSequencial)
        throw DbError(Erro::TabelaNaoEncontrada,
                      QStringLiteral("A tabela de numeração SYS~Sequencial não está aberta."), kOrigem);
    return *gTbSequencial;
}

void DescartaEdicao(Recordset& rs) {
    try {
        if (rs.EditMode() != engine::dbEditNone) rs.CancelUpdate();
    } catch (const DbError& e) {
        // The pending edit dies with the record set's next move anyway; the error that led here
        // is the one the caller gets.
        qWarning().noquote() << kOrigem << e.numero() << e.descricao();
    }
}

void ConfereBanco(int bd) {
    if (bd < 0 || bd >= kNumBancos)
        throw DbError(Erro::Generico, QStringLiteral("Banco de dados %1 inexistente.").arg(bd), kOrigem);
}

bool ProcuraLinha(Recordset& rs, int bd, const QString& tabela, const QString& campo) {
    rs.Seek(QStringLiteral("="), {gBancos[bd], tabela, campo});
    return !rs.NoMatch();
}

// The waiting of one draw: the AguardaSequencial hook is asked every half second of waiting (the
// queue's and the retries' alike), and told 0 at the end when it was asked at all.
class EsperaSequencial {
public:
    explicit EsperaSequencial(QString par) : m_par(std::move(par)) {}
    ~EsperaSequencial() {
        if (m_pedidos > 0) AguardaSequencialBancos(0);
    }
    EsperaSequencial(const EsperaSequencial&) = delete;
    EsperaSequencial& operator=(const EsperaSequencial&) = delete;

    bool Continua() { return AguardaSequencialBancos(++m_pedidos); }

    // Waits a little after an error that another station explains; throws 3059 when the hook gives up.
    void Pausa() {
        if (!m_retentando.isValid()) m_retentando.start();
        if (m_retentando.elapsed() >= qint64((m_pedidosRetentando + 1) * FilaSequencial::kIntervaloPedidos * 1000)) {
            ++m_pedidosRetentando;
            if (!Continua()) Desiste();
        }
        Espera(kPausaSegundos);
    }

    [[noreturn]] void Desiste() const {
        throw DbError(kOperacaoCancelada,
                      QStringLiteral("A numeração de %1 está em uso por outra estação, que ainda não a "
                                     "liberou; a espera foi interrompida. Aguarde alguns instantes e "
                                     "tente de novo.")
                          .arg(m_par),
                      kOrigem);
    }

    [[noreturn]] void Danificada(const DbError& e) const {
        throw DbError(e.numero(),
                      QStringLiteral("A numeração de %1 não pôde ser lida na tabela SYS~Sequencial, "
                                     "ausente ou danificada: %2")
                          .arg(m_par, e.descricao()),
                      kOrigem);
    }

private:
    QString m_par;
    int m_pedidos = 0;
    int m_pedidosRetentando = 0;
    QElapsedTimer m_retentando;
};

// This station's turn at the sequence table, for as long as it lives.
class VezSequencial {
public:
    explicit VezSequencial(EsperaSequencial& espera) : m_fila(CaminhoBanco(0)) {
        if (!m_fila.Entra([&espera](int) { return espera.Continua(); })) espera.Desiste();
    }

private:
    FilaSequencial m_fila;
};

// The record set the reservation is written through. Normally the sequence table of the
// numbering's own connection, whose write commits at once, outside any transaction the caller has
// open. While the caller's transaction holds database 0's file, that connection would wait for
// this very station; the reservation then goes into the caller's transaction, kept or undone with it.
class TabelaDaReserva {
public:
    TabelaDaReserva() {
        Recordset& global = TabelaSequencial();
        if (!gBD[0] || !gBD[0]->seguraArquivo()) {
            m_rs = &global;
            return;
        }
        m_propria = gBD[0]->OpenRecordset(QStringLiteral("SYS~Sequencial"), engine::dbOpenTable);
        m_propria->setLockEdits(true);
        m_propria->setIndex(global.Index());
        m_rs = m_propria.get();
    }
    Recordset& operator*() const { return *m_rs; }

private:
    std::unique_ptr<Recordset> m_propria;
    Recordset* m_rs = nullptr;
};

// In this station's turn, runs `passo` until it succeeds, trying again (without limit, as long as
// the hook agrees) after every error that another station explains: a row locked or changed by a
// station outside the queue, a file kept busy by another station's write.
template <class Passo> auto NaVez(const QString& tabela, const QString& campo, Passo passo) {
    TabelaSequencial();
    EsperaSequencial espera(tabela + u'.' + campo);
    VezSequencial vez(espera);
    for (;;) {
        TabelaDaReserva rs;
        try {
            return passo(*rs);
        } catch (const DbError& e) {
            DescartaEdicao(*rs);
            if (e.numero() == Erro::EstouroNumerico) throw; // no code left: the table is sound
            if (!Transitorio(e.numero())) espera.Danificada(e);
            espera.Pausa();
        }
    }
}

// The number after `anterior` (a stored text, possibly empty or Null) for a field of type `tipo`.
QVariant Seguinte(const QVariant& anterior, const QString& tipo, int incremento) {
    const QString texto = anterior.toString();
    if (texto.isEmpty()) {
        if (tipo == u'C') return QString::number(incremento);
        return double(incremento);
    }
    if (tipo == u'C') return TextoNumero(NumeroInicial(texto) + incremento);
    if (tipo == u'D') {
        const QVariant data = TextoParaData(texto);
        if (data.typeId() == QMetaType::QDate) return data.toDate().addDays(incremento);
        if (data.typeId() == QMetaType::QDateTime) return data.toDateTime().addDays(incremento);
        throw DbError(Erro::ConversaoDeTipo, QStringLiteral("'%1' não é uma data.").arg(texto), kOrigem);
    }
    return NumeroInicial(texto) + incremento;
}

QVariant AlinhaNaMascara(const QVariant& resultado, const QString& campo) {
    const QString mascara = DicionarioCampo(campo, kItemMascara);
    if (mascara.isEmpty()) return resultado;
    if (mascara.count(u'9') == mascara.size())
        return AlinhaDireita(resultado, int(mascara.size()), QStringLiteral("0"));
    if (mascara.count(u'#') == mascara.size())
        return AlinhaDireita(resultado, int(mascara.size()), QStringLiteral(" "));
    return resultado;
}

// A code wider than its mask would lose its leading digits and hand out a code given before (the
// 1,000th vehicle of a three-digit code would be "000", the next one "001", a vehicle's already):
// nothing is drawn, and the clerk is told why.
void ConfereLargura(const QVariant& numero, const QString& tabela, const QString& campo) {
    const QString mascara = DicionarioCampo(campo, kItemMascara);
    const bool alinhada = !mascara.isEmpty() && (mascara.count(u'9') == mascara.size() || mascara.count(u'#') == mascara.size());
    if (!alinhada || numero.toString().size() <= mascara.size()) return;
    throw DbError(Erro::EstouroNumerico,
                  QStringLiteral("Não há mais códigos para um novo registro em %1: a numeração chegou a %2, o maior "
                                 "código de %3 dígitos.")
                      .arg(tabela, QString(mascara.size(), u'9'))
                      .arg(mascara.size()),
                  kOrigem);
}

QVariant ReservaNumero(Recordset& rs, int bd, const QString& tabela, const QString& campo, const QVariant& valor,
                       int incremento, const QString& tipo) {
    if (!ProcuraLinha(rs, bd, tabela, campo)) {
        rs.AddNew();
        rs.Fields(QStringLiteral("Bd")).setValue(gBancos[bd]);
        rs.Fields(QStringLiteral("Tabela")).setValue(tabela);
        rs.Fields(QStringLiteral("Campo")).setValue(campo);
        rs.Fields(QStringLiteral("Valor")).setValue(TextoSequencial(valor));
        rs.Update();
        rs.setBookmark(rs.LastModified());
        if (!Vazio(valor)) return valor;
    }
    const QVariant anterior = rs.Fields(QStringLiteral("Valor")).Value();
    const QVariant novo = Seguinte(anterior, tipo, incremento);
    if (tipo == u'C') ConfereLargura(novo, tabela, campo);
    rs.Edit();
    rs.Fields(QStringLiteral("Valor Anterior")).setValue(anterior);
    rs.Fields(QStringLiteral("Valor")).setValue(TextoSequencial(novo));
    rs.Fields(QStringLiteral("Estacao")).setValue(gEstacao);
    rs.Fields(QStringLiteral("Identificacao")).setValue(TextoIdentificacao());
    rs.Update();
    return novo;
}

void DevolveNumero(Recordset& rs, int bd, const QString& tabela, const QString& campo) {
    if (!ProcuraLinha(rs, bd, tabela, campo)) return;
    rs.Edit();
    if (rs.Fields(QStringLiteral("Estacao")).Value().toString() == gEstacao &&
        rs.Fields(QStringLiteral("Identificacao")).Value().toString() == TextoIdentificacao()) {
        rs.Fields(QStringLiteral("Valor")).setValue(rs.Fields(QStringLiteral("Valor Anterior")).Value());
        rs.Fields(QStringLiteral("Identificacao")).setValue(QString());
    }
    rs.Update();
}

// Still in the turn, so that this read never meets the next station's write.
void DeixaNoInicio(Recordset& rs) {
    try {
        rs.MoveFirst();
    } catch (const DbError& e) {
        // The number is saved already: a failure to move must not draw another.
        qWarning().noquote() << kOrigem << e.numero() << e.descricao();
    }
}

bool MaiorQue(const QVariant& a, const QVariant& b) {
    return QVariant::compare(a, b) == QPartialOrdering::Greater;
}

void AcertaLinha(Recordset& rs, int bd, const QString& tabela, const QString& campo) {
    auto dados = gBD[bd]->OpenRecordset(tabela, engine::dbOpenTable);
    if (dados->RecordCount() == 0) return;
    QVariant maior;
    for (dados->MoveFirst(); !dados->Eof(); dados->MoveNext()) {
        const QVariant v = dados->Fields(campo).Value();
        if (!v.isNull() && (maior.isNull() || MaiorQue(v, maior))) maior = v;
    }
    try {
        if (ProcuraLinha(rs, bd, tabela, campo)) {
            rs.Edit();
        } else {
            rs.AddNew();
            rs.Fields(QStringLiteral("Bd")).setValue(gBancos[bd]);
            rs.Fields(QStringLiteral("Tabela")).setValue(tabela);
            rs.Fields(QStringLiteral("Campo")).setValue(campo);
        }
        rs.Fields(QStringLiteral("Valor"))
            .setValue(maior.isNull() ? QVariant() : QVariant(TextoSequencial(maior)));
        rs.Update();
    } catch (const DbError&) {
        DescartaEdicao(rs);
        throw;
    }
}

} // namespace

QVariant ProximoSequencial(int bd, const QString& tabela, const QString& campo, const QVariant& valor,
                           int incremento) {
    ConfereBanco(bd);
    CursorEspera cursor;
    const QString tipo = DicionarioCampo(campo, kItemTipo);
    QVariant resultado = NaVez(tabela, campo, [&](Recordset& rs) {
        QVariant numero = ReservaNumero(rs, bd, tabela, campo, valor, incremento, tipo);
        DeixaNoInicio(rs);
        return numero;
    });
    if (tipo == u'C') resultado = AlinhaNaMascara(resultado, campo);
    return resultado;
}

void DesfazSequencial(int bd, const QString& tabela, const QString& campo) {
    ConfereBanco(bd);
    CursorEspera cursor;
    NaVez(tabela, campo, [&](Recordset& rs) { DevolveNumero(rs, bd, tabela, campo); });
}

void AcertaSequencial(int bd, const QString& tabela, const QString& campo) {
    ConfereBanco(bd);
    Recordset& rs = TabelaSequencial();
    EsperaSequencial espera(tabela + u'.' + campo);
    VezSequencial vez(espera);
    AcertaLinha(rs, bd, tabela, campo);
}

void EscreveNaVezDaNumeracao(const QString& descricao, const std::function<void(engine::Database&)>& escrita) {
    if (!BancoNumeracao() || !WorkspaceNumeracao())
        throw DbError(Erro::TabelaNaoEncontrada, QStringLiteral("Os bancos de dados não estão abertos."), kOrigem);
    EsperaSequencial espera(descricao);
    VezSequencial vez(espera);
    for (;;) {
        try {
            const bool naTransacaoDoChamador = gBD[0] && gBD[0]->seguraArquivo();
            engine::Database& banco = naTransacaoDoChamador ? *gBD[0] : *BancoNumeracao();
            engine::UnidadeTrabalho unidade(banco.workspace());
            escrita(banco);
            unidade.commit();
            return;
        } catch (const DbError& e) {
            if (!Transitorio(e.numero())) throw;
            espera.Pausa();
        }
    }
}

void RefazSequencias(const std::vector<std::pair<QString, QString>>& pares) {
    Recordset& rs = TabelaSequencial();
    EsperaSequencial espera(QStringLiteral("SYS~Sequencial"));
    VezSequencial vez(espera);
    engine::UnidadeTrabalho unidade(*WorkspaceNumeracao());
    BancoNumeracao()->Execute(QStringLiteral("DELETE * FROM [SYS~Sequencial]"));
    for (const auto& [tabela, campo] : pares)
        AcertaLinha(rs, 0, tabela, campo);
    unidade.commit();
    // Databases whose numbered tables are all empty (a new unit) leave no row to stand on.
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

} // namespace zov::core
