#include "core/bancos/Sequencial.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/Textos.h"
#include "core/dialogos/DBox.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>

#include <cmath>
#include <functional>

namespace zov::core {

using engine::DbError;
using engine::Recordset;
namespace Erro = engine::Erro;

namespace {

constexpr double kEsperaSegundos = 0.5;
// The engine's "operation cancelled by the user": not a lock error, so no caller retries it.
constexpr int kOperacaoCancelada = 3059;
constexpr int kTamanhoIdentificacao = 20; // size of the field Identificacao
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
    return DBox::EhBloqueio(numero) || numero == Erro::AlteradoPorOutro || numero == Erro::RegistroExcluido ||
           numero == Erro::ChaveDuplicada;
}

Recordset& TabelaSequencial() {
    if (!gTbSequencial)
        throw DbError(Erro::TabelaNaoEncontrada,
                      QStringLiteral("A tabela de numeração SYS~Sequencial não está aberta."), kOrigem);
    return *gTbSequencial;
}

void DescartaEdicao() {
    try {
        if (gTbSequencial && gTbSequencial->EditMode() != engine::dbEditNone) gTbSequencial->CancelUpdate();
    } catch (const DbError&) {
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

// Runs `passo` until it succeeds, waiting 0.5 s after every error that another station explains.
template <class Passo> auto ComRetentativas(const QString& tabela, const QString& campo, Passo passo) {
    int esperas = 0;
    struct FimDaEspera {
        int& esperas;
        ~FimDaEspera() {
            if (esperas > 0) AguardaSequencialBancos(0);
        }
    } fim{esperas};
    for (;;) {
        try {
            return passo();
        } catch (const DbError& e) {
            DescartaEdicao();
            const QString par = tabela + u'.' + campo;
            if (!Transitorio(e.numero()))
                throw DbError(e.numero(),
                              QStringLiteral("A numeração de %1 não pôde ser lida na tabela SYS~Sequencial, "
                                             "ausente ou danificada: %2")
                                  .arg(par, e.descricao()),
                              kOrigem);
            if (!AguardaSequencialBancos(++esperas))
                throw DbError(kOperacaoCancelada,
                              QStringLiteral("A numeração de %1 está em uso por outra estação; a espera foi "
                                             "interrompida.")
                                  .arg(par),
                              kOrigem);
            Espera(kEsperaSegundos);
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

QVariant ReservaNumero(int bd, const QString& tabela, const QString& campo, const QVariant& valor,
                       int incremento, const QString& tipo) {
    Recordset& rs = TabelaSequencial();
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
    rs.Edit();
    const QVariant anterior = rs.Fields(QStringLiteral("Valor")).Value();
    const QVariant novo = Seguinte(anterior, tipo, incremento);
    rs.Fields(QStringLiteral("Valor Anterior")).setValue(anterior);
    rs.Fields(QStringLiteral("Valor")).setValue(TextoSequencial(novo));
    rs.Fields(QStringLiteral("Estacao")).setValue(gEstacao);
    rs.Fields(QStringLiteral("Identificacao")).setValue(TextoIdentificacao());
    rs.Update();
    return novo;
}

void DevolveNumero(int bd, const QString& tabela, const QString& campo) {
    Recordset& rs = TabelaSequencial();
    if (!ProcuraLinha(rs, bd, tabela, campo)) return;
    rs.Edit();
    if (rs.Fields(QStringLiteral("Estacao")).Value().toString() == gEstacao &&
        rs.Fields(QStringLiteral("Identificacao")).Value().toString() == TextoIdentificacao()) {
        rs.Fields(QStringLiteral("Valor")).setValue(rs.Fields(QStringLiteral("Valor Anterior")).Value());
        rs.Fields(QStringLiteral("Identificacao")).setValue(QString());
    }
    rs.Update();
}

bool MaiorQue(const QVariant& a, const QVariant& b) {
    return QVariant::compare(a, b) == QPartialOrdering::Greater;
}

} // namespace

QVariant ProximoSequencial(int bd, const QString& tabela, const QString& campo, const QVariant& valor,
                           int incremento) {
    ConfereBanco(bd);
    CursorEspera cursor;
    const QString tipo = DicionarioCampo(campo, kItemTipo);
    QVariant resultado = ComRetentativas(
        tabela, campo, [&] { return ReservaNumero(bd, tabela, campo, valor, incremento, tipo); });
    if (tipo == u'C') resultado = AlinhaNaMascara(resultado, campo);
    try {
        gTbSequencial->MoveFirst(); // the number is saved already: a failure here must not draw another
    } catch (const DbError&) {
    }
    return resultado;
}

void DesfazSequencial(int bd, const QString& tabela, const QString& campo) {
    ConfereBanco(bd);
    CursorEspera cursor;
    ComRetentativas(tabela, campo, [&] { DevolveNumero(bd, tabela, campo); });
}

void AcertaSequencial(int bd, const QString& tabela, const QString& campo) {
    ConfereBanco(bd);
    auto dados = gBD[bd]->OpenRecordset(tabela, engine::dbOpenTable);
    if (dados->RecordCount() == 0) return;
    QVariant maior;
    for (dados->MoveFirst(); !dados->Eof(); dados->MoveNext()) {
        const QVariant v = dados->Fields(campo).Value();
        if (!v.isNull() && (maior.isNull() || MaiorQue(v, maior))) maior = v;
    }
    Recordset& rs = TabelaSequencial();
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
        DescartaEdicao();
        throw;
    }
}

} // namespace zov::core
