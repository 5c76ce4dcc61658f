#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zov::engine {
class Workspace;
}

namespace zov::shell {

// A managing unit as table Firma of the program folder's CLIENTES.MDB lists it.
struct Unidade {
    QString nome;      // Firma_nome, at most 70 characters
    QString diretorio; // Firma_diretorio, the data folder as typed
};

// The list of managing units: table Firma of CLIENTES.MDB in the program folder. The database is
// opened for the moment of each call and closed again. Engine failures are thrown as DbError.
class ListaUnidades {
public:
    // Builds an empty CLIENTES.MDB (arquivoBanco) from its schema text (arquivoDef); true on success.
    using CriaBancoArquivo = std::function<bool(const QString& arquivoBanco, const QString& arquivoDef)>;

    // dirAplicacao ends in "/". Without cria, a missing database is built by the engine directly
    // with table Firma alone, which is all that its schema text holds.
    ListaUnidades(QString dirAplicacao, engine::Workspace& ws, CriaBancoArquivo cria = {});

    QString Arquivo() const; // full path of CLIENTES.MDB

    // Creates the database when it does not exist. False when it could not be created (already
    // reported by cria); throws DbError when the engine refuses the direct build.
    bool CriaSeAusente();

    // Every unit, ordered by name.
    QList<Unidade> Le();

    // True when a unit of that name exists; names compare without leading and trailing blanks and
    // ignoring case, as the engine compares text.
    bool Existe(const QString& nome);

    // Appends a row. Throws DbError 3163 for a name or folder longer than its field.
    void Adiciona(const Unidade& unidade);

    // The unit's folder becomes `pasta` (the unit pointed at a new folder). Names compare as in
    // Existe. Throws DbError 3163 for a folder longer than its field.
    void MudaPasta(const QString& nome, const QString& pasta);

private:
    QString m_dirAplicacao;
    engine::Workspace& m_ws;
    CriaBancoArquivo m_cria;
};

// The message that refuses nome as the name of a unit, or the empty text when it may be used. The
// name becomes the name of the unit's settings file in the program folder, so it may hold no
// folder separator, no "..", no control character and none of the characters that file names of
// the shared folders cannot carry.
QString ValidaNomeUnidade(const QString& nome);

// Writes the settings file of a new unit: dirAplicacao + nome (trimmed) + ".ini", section
// estacao + "Geral", the keys "Diretorio de VEICULO.MDB" = pasta (trimmed) + "/", "Diretorio de
// CLIENTES.MDB" and "Diretorio de XAL.MDB" = dirAplicacao. Returns the file's path, or the empty
// text when it could not be written.
QString GravaIniUnidade(const QString& dirAplicacao, const QString& estacao, const QString& nome,
                        const QString& pasta);

} // namespace zov::shell
