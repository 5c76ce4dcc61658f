#include "adapter/CopiaTabela.h"

#include "adapter/ConverteValor.h"
#include "adapter/DescricaoTipo.h"
#include "adapter/LogAdapta.h"
#include "adapter/PerguntasAdapta.h"
#include "core/schema/ConfereEstrutura.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Workspace.h"

#include <QApplication>
#include <QCursor>

namespace zov::adapter {

namespace {

using engine::DbError;

bool EhSistema(const engine::TableDef& t) {
    return (t.Attributes & engine::dbSystemObject) == engine::dbSystemObject;
}

const engine::Field* CampoPorNome(engine::Colecao<engine::Field>& campos, const QString& nome) {
    for (int i = 0; i < campos.Count(); ++i)
        if (campos[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return &campos[i];
    return nullptr;
}

QString Colchetes(const QString& nome) {
    return QLatin1Char('[') + nome + QLatin1Char(']');
}

// The pointer is normal while a dialog waits for the user.
template <typename F> RespostaMapa ComPonteiroNormal(F pergunta) {
    const bool ocupado = QApplication::overrideCursor() != nullptr;
    if (ocupado) QApplication::restoreOverrideCursor();
    const RespostaMapa r = pergunta();
    if (ocupado) QApplication::setOverrideCursor(Qt::WaitCursor);
    return r;
}

} // namespace

CopiaTabela::CopiaTabela(engine::Workspace& ws, engine::Database& anterior, engine::Database& nova,
                         PerguntasAdapta& perguntas, LogAdapta& log, int& estado)
    : m_ws(ws), m_anterior(anterior), m_nova(nova), m_perguntas(perguntas), m_log(log), m_estado(estado) {}

QString CopiaTabela::TabelaCorrespondente(const QString& tabela) {
    auto tabelas = m_anterior.TableDefs();
    for (int i = 0; i < tabelas.Count(); ++i)
        if (tabelas[i].Name == tabela) return tabela; // same letters in the same case
    QStringList nomes;
    for (int i = 0; i < tabelas.Count(); ++i)
        if (!EhSistema(tabelas[i])) nomes << tabelas[i].Name;
    QString escolhida;
    const QString mensagem = QStringLiteral("A tabela abaixo não foi encontrada! Se desejar, escolha uma tabela "
                                            "para servir de base para a nova tabela. (") +
                             tabela.toUpper() + QLatin1Char(')');
    const RespostaMapa r = ComPonteiroNormal([&] { return m_perguntas.EscolheTabela(mensagem, nomes, escolhida); });
    if (r == RespostaMapa::Cancela) m_estado = -1;
    return r == RespostaMapa::Prossegue ? escolhida : QString();
}

bool CopiaTabela::MesmaEstrutura(const engine::TableDef& anterior, const engine::TableDef& nova) const {
    return m_estado == 0 && core::MesmosCampos(anterior, nova);
}

bool CopiaTabela::Copia(const QString& tabela) {
    const QString anterior = TabelaCorrespondente(tabela);
    if (m_estado != 0) return false;
    m_perguntas.ProcessaEventos();
    if (anterior.isEmpty()) return true;

    engine::TableDef defAnterior = m_anterior.TableDefs()[anterior];
    engine::TableDef defNova = m_nova.TableDefs()[tabela];
    // Rows numbered by Int~lan are copied in that order, so that their numbering survives.
    const bool porIntLan = CampoPorNome(defAnterior.Fields, QStringLiteral("INT~LAN")) != nullptr;
    const QString nomeOrigem = porIntLan ? QStringLiteral("Select * from %1 order by [int~lan]").arg(Colchetes(anterior))
                                         : anterior;
    std::unique_ptr<engine::Recordset> origem =
        porIntLan ? m_anterior.OpenRecordset(nomeOrigem, engine::dbOpenDynaset)
                  : m_anterior.OpenRecordset(anterior, engine::dbOpenTable);
    // Counted rather than read from Eof: a table opened empty is not yet at its end for the engine.
    if (origem->RecordCount() == 0) return true; // an empty table stays empty

    const bool mesma = MesmaEstrutura(defAnterior, defNova);
    if (m_estado != 0) return false;
    MapeamentoCampos mapa;
    for (int i = 0; i < defNova.Fields.Count(); ++i) {
        const QString nome = defNova.Fields[i].Name;
        mapa.append({nome, CampoPorNome(defAnterior.Fields, nome) ? nome : QString(), false,
                     DescreveTipo(defNova.Fields[i])});
    }
    if (!mesma) {
        CamposAnteriores campos;
        for (int i = 0; i < defAnterior.Fields.Count(); ++i)
            campos.append({defAnterior.Fields[i].Name, DescreveTipo(defAnterior.Fields[i])});
        const QString mensagem = QStringLiteral("Conversão da Tabela ") + tabela.toUpper() +
                                 QStringLiteral(". Relacione os campos da tabela anterior.");
        const RespostaMapa r =
            ComPonteiroNormal([&] { return m_perguntas.RelacionaCampos(mensagem, anterior, campos, mapa); });
        if (r == RespostaMapa::Cancela) {
            m_estado = -1;
            return false;
        }
        m_perguntas.ProcessaEventos();
        if (r == RespostaMapa::Ignora) return true;
    }
    bool algum = false;
    for (LinhaMapa& linha : mapa) {
        linha.ehCampo = !linha.origem.isEmpty() && CampoPorNome(origem->Fields(), linha.origem) != nullptr;
        algum = algum || !linha.origem.isEmpty();
    }
    if (!algum) return true;
    return CopiaLinhas(tabela, *origem, nomeOrigem, mapa);
}

namespace {

// The old value to carry over. A number or yes/no field may hold a text another tool wrote into
// the file ("R$ 5,99"); its typed value would be a silent 0, so the text itself is taken, to be
// read as texts are and logged when it does not carry over exactly.
QVariant ValorDeOrigem(const engine::Field& campo) {
    if (campo.Type >= engine::dbBoolean && campo.Type <= engine::dbDouble) {
        const QVariant guardado = campo.StoredValue();
        if (guardado.typeId() == QMetaType::QString) return guardado;
    }
    return campo.Value();
}

} // namespace

bool CopiaTabela::CopiaLinhas(const QString& tabela, engine::Recordset& origem, const QString& nomeOrigem,
                              MapeamentoCampos& mapa) {
    std::unique_ptr<engine::Recordset> destino = m_nova.OpenRecordset(tabela, engine::dbOpenTable);
    const auto registra = [&](qint64 registro, const DbError& erro) {
        m_log.Registra(registro, nomeOrigem, tabela, erro.numero(), erro.descricao());
    };
    m_ws.BeginTrans(); // the new file is thrown away whole if the run does not finish
    qint64 registro = 0;
    origem.MoveFirst();
    for (; !origem.Eof(); origem.MoveNext()) {
        ++registro;
        destino->AddNew();
        m_perguntas.ProcessaEventos();
        for (const LinhaMapa& linha : mapa) {
            if (linha.origem.isEmpty()) continue;
            if (m_estado != 0) {
                if (destino->EditMode() != 0) destino->CancelUpdate();
                m_ws.Rollback();
                return false;
            }
            try {
                engine::Field& campo = destino->Fields(linha.destino);
                const QVariant valor = linha.ehCampo ? ValorDeOrigem(origem.Fields(linha.origem)) : QVariant(linha.origem);
                const int tipo = linha.ehCampo ? origem.Fields(linha.origem).Type : engine::dbText;
                const ValorConvertido convertido = ConverteValor::Converte(valor, tipo, !linha.ehCampo, campo);
                campo.setValue(convertido.valor);
                // A value not carried over exactly is told, so that nobody loses data unaware.
                if (convertido.erro != 0)
                    m_log.Registra(registro, nomeOrigem, tabela, convertido.erro, convertido.motivo);
            } catch (const DbError& erro) {
                registra(registro, erro); // the field keeps its default
            }
        }
        try {
            destino->Update();
        } catch (const DbError& erro) {
            registra(registro, erro); // the row is dropped
            if (destino->EditMode() != 0) destino->CancelUpdate();
        }
    }
    m_ws.CommitTrans();
    return true;
}

} // namespace zov::adapter
