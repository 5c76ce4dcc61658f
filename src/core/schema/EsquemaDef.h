#pragma once

// Parsed form of a schema text (the ".DEF" file a database is built from). Plain data: building the
// database from it is the engine's job; these structures only say what the text asked for.

#include <QList>
#include <QString>
#include <QStringList>

namespace zov::core {

// Engine type codes of a field, as the database engine's object interface numbers them.
enum class TipoCampo : int {
    Logico = 1,
    Byte = 2,
    Inteiro = 3,
    Longo = 4,
    Dinheiro = 5,
    Simples = 6,
    Dupla = 7,
    Data = 8,
    Texto = 10,
    Binario = 11,
    Memo = 12,
};

// Field attribute bits of the engine.
inline constexpr int kAtributoVariavel = 2;
inline constexpr int kAtributoAutoIncremento = 16;
inline constexpr int kAtributoAtualizavel = 32;

// Relation attribute bits of the engine.
inline constexpr int kRelacaoUnica = 1;
inline constexpr int kRelacaoSemIntegridade = 2;
inline constexpr int kRelacaoHerdada = 4;
inline constexpr int kRelacaoAtualizaCascata = 256;
inline constexpr int kRelacaoExcluiCascata = 4096;
inline constexpr int kRelacaoEsquerda = 16777216;
inline constexpr int kRelacaoDireita = 33554432;

struct CampoDef {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0; // bytes for numbers, characters for text; 0 for memo and picture
    int atributos = kAtributoAtualizavel;
    bool temPadrao = false;    // false: the field has no default value at all
    QString valorPadrao;       // an engine expression: "0", "False" or "\"\"" (the empty text)
    bool permiteVazio = false; // accepts zero-length text
    bool obrigatorio = false;  // the language never asks for it
};

struct CampoIndice {
    QString nome;
    bool descendente = false; // written with a leading "-"
};

struct IndiceDef {
    QString nome;
    QString listaCampos;       // names joined by ";", as the engine's index takes them
    QList<CampoIndice> campos; // the same list, split, with the direction of each key field
    bool primario = false;
    bool unico = false; // always true for a primary index
};

struct TabelaDef {
    QString nome;
    QList<CampoDef> campos; // in the order of the text
    QList<IndiceDef> indices;

    const CampoDef* campo(const QString& nomeCampo) const; // case-insensitive; nullptr when absent
    const IndiceDef* indice(const QString& nomeIndice) const;
};

struct ParCampos {
    QString campo;       // in the base (referenced) table
    QString estrangeiro; // in the foreign (referencing) table
};

struct RelacaoDef {
    QString nome;
    QString tabelaBase;
    QString tabelaEstrangeira;
    QList<ParCampos> campos;
    int atributos = 0;
};

struct ConsultaDef {
    QString nome;
    QString sql; // every line of the text followed by one blank
};

// The objects of a schema in the order the text creates them: a relation may only name tables
// that come before it.
struct Esquema {
    enum class Tipo { Tabela, Relacao, Consulta };
    struct Objeto {
        Tipo tipo;
        int posicao; // into the list of its kind
    };

    QList<TabelaDef> tabelas;
    QList<RelacaoDef> relacoes;
    QList<ConsultaDef> consultas;
    QList<Objeto> ordem;

    const TabelaDef* tabela(const QString& nome) const; // case-insensitive; nullptr when absent
    const RelacaoDef* relacao(const QString& nome) const;
    const ConsultaDef* consulta(const QString& nome) const;
};

} // namespace zov::core
