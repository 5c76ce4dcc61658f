#pragma once

#include "adapter/PerguntasAdapta.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zov::engine {
class Workspace;
}

// A database built from an older schema text, filled with good and bad rows, beside the current
// schema text, in one folder that is both the program folder and the data folder.
namespace cenario {

inline const QString kSenha = QStringLiteral("Zv7#kQ2m");
inline const QString kChave = QStringLiteral("PYQ");
// A remark of 55 characters, for a field that shrinks to 40.
inline const QString kObservacao55 = QStringLiteral("Veículo cedido pela secretaria de saúde ao conselho tut");

// A fingerprint of a file's bytes (empty when it cannot be read).
QByteArray Resumo(const QString& arquivo);

// Writes VEICULO.DEF (current) and builds VEICULO.MDB from the older text, with its rows.
// False (with the reason in falha) when the fixture could not be made.
bool Cria(const QString& pasta, zov::engine::Workspace& ws, QString* falha);

// The run's questions answered as a user would: Veiculo's new Secretaria field gets the constant
// "07", Motorista's Nome comes from Nome_mot, everything else as pre-filled.
class Respostas : public zov::adapter::PerguntasAdapta {
public:
    zov::adapter::RespostaMapa EscolheTabela(const QString& mensagem, const QStringList& tabelas,
                                             QString& escolhida) override;
    zov::adapter::RespostaMapa RelacionaCampos(const QString& mensagem, const QString& tabelaAnterior,
                                               const zov::adapter::CamposAnteriores& campos,
                                               zov::adapter::MapeamentoCampos& mapa) override;
    void AvisaLog(const QString& texto) override { avisos << texto; }
    bool ApagaConsultas(const QString& texto) override {
        avisos << texto;
        return apagaConsultas;
    }
    void Erro(const QString& texto) override { erros << texto; }
    void Terminou(const QString& texto) override { avisos << texto; }
    void VerLog(const QString& texto, const QString&) override { avisos << texto; }
    void Progresso(int percentual) override { progresso << percentual; }
    void ProcessaEventos() override {
        ++eventos;
        if (aoProcessar) aoProcessar(eventos);
    }

    QStringList avisos;
    QStringList erros;
    QStringList perguntas; // the mapping questions asked
    QList<int> progresso;
    int eventos = 0;
    bool apagaConsultas = false;
    bool cancelaMapa = false;
    std::function<void(int eventos)> aoProcessar;
};

} // namespace cenario
