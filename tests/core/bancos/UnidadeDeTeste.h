#pragma once

#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace zov::core::teste {

// The three databases of a fresh unit in a temporary folder (copied from databases built once from
// the schema texts), the session globals pointing at them, and the database hooks recording what
// the user would have seen.
class UnidadeDeTeste {
public:
    UnidadeDeTeste();
    ~UnidadeDeTeste();

    QString pasta() const { return m_pasta.path(); }
    // Database i's file, or its companion with the extension given ("PAK", "BAK").
    QString arquivo(int i, const QString& extensao = QStringLiteral("MDB")) const;
    // Runs SQL of the system's dialect on database i through an opening of its own.
    void executa(int i, const QString& sql) const;
    // The first column of a query's rows, as text, through an opening of its own.
    QStringList consulta(int i, const QString& sql) const;

    std::vector<int> avisos; // resource numbers of the warnings shown
    QStringList textosAvisos;
    std::vector<int> perguntas; // resource numbers of the questions asked
    bool resposta = false;      // answer to every question
    std::vector<int> erros;     // engine numbers shown in the error box
    int encerramentos = 0;
    std::vector<std::pair<int, int>> permissoes;
    std::vector<int> tentativas; // arguments of every AguardaSequencial call
    int limiteTentativas = 3;

private:
    QTemporaryDir m_pasta;
};

// A second station: the helper program bancos_estacao in a process of its own, on the same unit.
class OutraEstacao {
public:
    // Starts it with the arguments and waits for its "pronto". False when it did not get ready.
    bool inicia(const QString& pasta, const QStringList& argumentos);
    // Sends one line to its standard input.
    void envia(const QByteArray& linha);
    // Closes its input, waits for its end and returns the lines it wrote after "pronto".
    QStringList termina();
    ~OutraEstacao();

private:
    QProcess m_processo;
};

} // namespace zov::core::teste
