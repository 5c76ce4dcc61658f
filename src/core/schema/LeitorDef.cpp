/*
 * Turns a schema text into an Esquema, or into one fault with a line number. LinhasDef hands out
 * trimmed, significant lines; Analisador takes them one by one, dispatches on the first word and
 * lets a reader method consume the block up to its "}". Tables and relations are checked when
 * their block closes and then appended to the schema, so later blocks can refer to what came
 * before. A fault is thrown as Erro from whatever depth it is found, and LeitorDef::Le turns it
 * into a FalhaDef. The same table of type words serves reading and, in PalavraDoTipo, writing a
 * type back.
 */
#include "core/schema/LeitorDef.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace zov::core {

namespace {

// Carries just the reason; the line number is added where it is caught, from the reader's counter.
struct Erro {
    QString motivo;
};

// Strips blanks and tabs and nothing else, so a carriage return has to be gone before a line gets
// here.
QString SemBrancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && (texto.at(inicio) == u' ' || texto.at(inicio) == u'\t'))
        ++inicio;
    while (fim > inicio && (texto.at(fim - 1) == u' ' || texto.at(fim - 1) == u'\t'))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString SemBrancosIniciais(const QString& texto) {
    qsizetype inicio = 0;
    while (inicio < texto.size() && (texto.at(inicio) == u' ' || texto.at(inicio) == u'\t'))
        ++inicio;
    return texto.mid(inicio);
}

// Leading blanks stay, unlike in SemBrancos.
QString SemBrancosFinais(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && (texto.at(fim - 1) == u' ' || texto.at(fim - 1) == u'\t'))
        --fim;
    return texto.left(fim);
}

// The word ends at a blank, not at a tab: "TABELA" followed by a tab and a name is one single word
// and matches no keyword.
QString PrimeiraPalavra(const QString& linha) {
    const qsizetype branco = linha.indexOf(u' ');
    return branco < 0 ? linha : linha.left(branco);
}

// Everything after the keyword and its blank.
QString Resto(const QString& linha) {
    // One blank is dropped, so a second one stays in front of the result: "TABELA  X" with two
    // blanks gives " X", which ValidaNome refuses.
    const qsizetype branco = linha.indexOf(u' ');
    return branco < 0 ? QString() : linha.mid(branco + 1);
}

// The leading number of a text, as the size after a type word is read; 0 when there is none.
int ValorInicial(const QString& texto) {
    const QString t = SemBrancosIniciais(texto);
    int valor = 0;
    for (const QChar c : t) {
        // Stopping once the value passes 100000 keeps the int from overflowing on a long run of
        // digits; such a value is still far above the text limit, so the caller rejects it. " 40
        // }" gives 40.
        if (!c.isDigit() || valor > 100000) break;
        valor = valor * 10 + c.digitValue();
    }
    return valor;
}

// Object names the engine refuses: empty, starting with a blank, or holding . ! ` [ ] or a
// control character.
void ValidaNome(const QString& nome, const QString& oque) {
    // The empty test must come first, because the next one reads character 0.
    if (nome.isEmpty()) throw Erro{QStringLiteral("Nome de %1 vazio.").arg(oque)};
    if (nome.at(0) == u' ')
        throw Erro{QStringLiteral("Nome de %1 começa com branco: \"%2\".").arg(oque, nome)};
    for (const QChar c : nome) {
        if (c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']' || c.unicode() < 32) {
            throw Erro{QStringLiteral("Nome de %1 com caractere não permitido: \"%2\".").arg(oque, nome)};
        }
    }
}

// One row per type word: what a field declared with that word gets.
struct TipoPalavra {
    const char* palavra;
    TipoCampo tipo;
    int tamanho; // -1: the number after the type word
    int atributos;
    const char* padrao; // nullptr: no default value
};

// LONGO and CONTADOR share the engine type Longo and differ by the auto-increment bit, which
// PalavraDoTipo uses to tell them apart. A new row needs its own combination of type and that bit,
// or the backward lookup will stop at the earlier row.
constexpr TipoPalavra kTipos[] = {
    {"LONGO", TipoCampo::Longo, 4, kAtributoAtualizavel, "0"},
    {"LOGICO", TipoCampo::Logico, 1, kAtributoAtualizavel, "False"},
    {"BYTE", TipoCampo::Byte, 1, kAtributoAtualizavel, "0"},
    {"INTEIRO", TipoCampo::Inteiro, 2, kAtributoAtualizavel, "0"},
    {"CONTADOR", TipoCampo::Longo, 4, kAtributoAtualizavel | kAtributoAutoIncremento, "0"},
    {"DINHEIRO", TipoCampo::Dinheiro, 8, kAtributoAtualizavel, "0"},
    {"SIMPLES", TipoCampo::Simples, 4, kAtributoAtualizavel, "0"},
    {"DUPLA", TipoCampo::Dupla, 8, kAtributoAtualizavel, "0"},
    {"DATA", TipoCampo::Data, 8, kAtributoAtualizavel, nullptr},
    {"TEXTO", TipoCampo::Texto, -1, kAtributoAtualizavel, "\"\""},
    {"MEMO", TipoCampo::Memo, 0, kAtributoAtualizavel, "\"\""},
    {"IMAGEM", TipoCampo::Binario, 0, kAtributoAtualizavel | kAtributoVariavel, nullptr},
};

// The engine's limit for a text field, in characters.
constexpr int kTamanhoMaximoTexto = 255;

struct AtributoPalavra {
    const char* palavra;
    int valor;
};

// Some entries hold a blank inside, which is why an attribute line is split at "+" and not at
// blanks. Matching is done on the upper-cased word, so entries must be in upper case.
constexpr AtributoPalavra kAtributosRelacao[] = {
    {"UNICO", kRelacaoUnica},
    {"SEM INTEGRIDADE", kRelacaoSemIntegridade},
    {"INHERITED", kRelacaoHerdada},
    {"ATUALIZA CASCATA", kRelacaoAtualizaCascata},
    {"EXCLUI CASCATA", kRelacaoExcluiCascata},
    {"ESQUERDA", kRelacaoEsquerda},
    {"DIREITA", kRelacaoDireita},
};

// A counter is a long integer to the engine, so a counter key matches a long foreign field.
bool TiposCasam(TipoCampo a, TipoCampo b) {
    // Sizes are not compared: a TEXTO 10 field can be linked to a TEXTO 40 field.
    return a == b;
}

// Holds the state of one parse: the line source and the schema built so far. The schema is moved
// out at the end, so an instance serves for one call of Analisa.
class Analisador {
public:
    explicit Analisador(const QString& texto) : m_linhas(texto) {}

    // Still valid after a throw; it then gives the line on which reading stopped.
    int linha() const { return m_linhas.linhaDef(); }

    // Reads the opening "{" and then one block per turn. Each block reader consumes its own
    // closing "}", so a "}" seen in this loop closes the schema, and text after it is not read.
    // Keywords are accepted in upper or lower case.
    Esquema Analisa() {
        if (Proxima() != QStringLiteral("{")) {
            throw Erro{QStringLiteral("O esquema deve começar por uma linha \"{\".")};
        }
        for (;;) {
            const QString linha = Proxima();
            const QString palavra = PrimeiraPalavra(linha);
            const QString chave = palavra.toUpper();
            if (palavra == QStringLiteral("}")) return std::move(m_esquema);
            if (chave == QStringLiteral("TABELA")) {
                LeTabela(Resto(linha));
            } else if (chave == QStringLiteral("RELACAO")) {
                LeRelacao(Resto(linha));
            } else if (chave == QStringLiteral("QUERY")) {
                LeConsulta(Resto(linha));
            } else {
                throw Erro{QStringLiteral("Linha não reconhecida: \"%1\".").arg(linha)};
            }
        }
    }

private:
    // Running out of text is a fault here, so the loops that call this need no end test: they
    // finish at "}" or by the throw.
    QString Proxima() {
        QString linha;
        if (!m_linhas.LeLinhaDef(linha)) {
            throw Erro{QStringLiteral("Fim do arquivo antes do fechamento do esquema.")};
        }
        return linha;
    }

    // The brace must stand alone on the line after the block's heading; "TABELA X {" would take
    // the brace as part of the name.
    void EsperaAbertura() {
        if (Proxima() != QStringLiteral("{")) throw Erro{QStringLiteral("Esperada uma linha \"{\".")};
    }

    // Tables and stored queries share one set of names, compared without case. Relations have
    // their own, checked in LeRelacao.
    void ValidaNomeLivre(const QString& nome, const QString& oque) {
        ValidaNome(nome, oque);
        if (m_esquema.tabela(nome) || m_esquema.consulta(nome)) {
            throw Erro{QStringLiteral("Já existe uma tabela ou consulta chamada \"%1\".").arg(nome)};
        }
    }

    // Builds the table in a local variable and hands it to FechaTabela at "}", so the schema does
    // not hold a table that failed its checks.
    void LeTabela(const QString& nome) {
        ValidaNomeLivre(nome, QStringLiteral("tabela"));
        EsperaAbertura();
        TabelaDef tabela;
        tabela.nome = nome;
        for (;;) {
            const QString linha = Proxima();
            const QString palavra = PrimeiraPalavra(linha);
            const QString chave = palavra.toUpper();
            if (palavra == QStringLiteral("}")) {
                FechaTabela(std::move(tabela));
                return;
            }
            if (chave == QStringLiteral("CAMPO")) {
                LeCampo(linha, tabela);
            } else if (chave == QStringLiteral("INDICE")) {
                LeIndice(linha, tabela);
            } else {
                throw Erro{
                    QStringLiteral("Linha não reconhecida na tabela %1: \"%2\".").arg(tabela.nome, linha)};
            }
        }
    }

    // The "{" of a field or index line must come after the keyword's blank.
    static qsizetype PosicaoAbertura(const QString& linha) {
        const qsizetype branco = linha.indexOf(u' ');
        const qsizetype chave = linha.indexOf(u'{');
        // Also catches a missing "{", since indexOf then gives -1, which is below the blank's
        // position.
        if (branco < 0 || chave <= branco)
            throw Erro{QStringLiteral("Falta \"{\" na linha: \"%1\".").arg(linha)};
        return chave;
    }

    // Takes what lies between the keyword's blank and the brace, so a name may hold blanks: "CAMPO
    // Data Nasc { DATA }" gives "Data Nasc". `chave` must come from PosicaoAbertura, which
    // guarantees that the brace follows the blank.
    static QString NomeAntesDaAbertura(const QString& linha, qsizetype chave) {
        const qsizetype branco = linha.indexOf(u' ');
        return SemBrancos(linha.mid(branco + 1, chave - branco - 1));
    }

    // For "CAMPO Nome { TEXTO 40 }" the part after the brace is "TEXTO 40 }": the blank is at 5
    // and the "}" at 9, so the word is "TEXTO" and the size is read from " 40 }".
    static void LeCampo(const QString& linha, TabelaDef& tabela) {
        const qsizetype chave = PosicaoAbertura(linha);
        CampoDef campo;
        campo.nome = NomeAntesDaAbertura(linha, chave);
        ValidaNome(campo.nome, QStringLiteral("campo"));
        if (tabela.campo(campo.nome)) {
            throw Erro{QStringLiteral("Campo \"%1\" repetido na tabela %2.").arg(campo.nome, tabela.nome)};
        }
        const QString resto = SemBrancosIniciais(linha.mid(chave + 1));
        // The type word ends at the first blank or "}"; a line with neither is not a field line.
        const qsizetype branco = resto.indexOf(u' ');
        const qsizetype fecha = resto.indexOf(u'}');
        if (branco < 0 && fecha < 0)
            throw Erro{QStringLiteral("Tipo de campo sem fim na linha: \"%1\".").arg(linha)};
        // The nearer of the two marks ends the word, and a mark that is absent (-1) must not win
        // the minimum. "LONGO}" has no blank, so the "}" at 5 is taken.
        const qsizetype fim = branco < 0 ? fecha : (fecha < 0 ? branco : std::min(branco, fecha));
        const QString palavra = resto.left(fim).toUpper();
        const TipoPalavra* tipo = nullptr;
        for (const auto& t : kTipos) {
            if (palavra == QLatin1String(t.palavra)) tipo = &t;
        }
        if (!tipo) throw Erro{QStringLiteral("Tipo de campo desconhecido: \"%1\".").arg(resto.left(fim))};
        campo.tipo = tipo->tipo;
        campo.atributos = tipo->atributos;
        // Fixed sizes come from the table, and a number written after such a word is ignored. The
        // -1 of TEXTO sends the reader to the text; "TEXTO }" gives 0 and is refused by the next
        // test.
        campo.tamanho = tipo->tamanho >= 0 ? tipo->tamanho : ValorInicial(resto.mid(fim));
        if (tipo->tipo == TipoCampo::Texto && (campo.tamanho < 1 || campo.tamanho > kTamanhoMaximoTexto)) {
            throw Erro{QStringLiteral("Tamanho inválido (%1) do campo texto \"%2\".")
                           .arg(campo.tamanho)
                           .arg(campo.nome)};
        }
        campo.permiteVazio = tipo->tipo == TipoCampo::Texto || tipo->tipo == TipoCampo::Memo;
        // This one field name is compared with case, as the text gives it.
        if (tipo->padrao && campo.nome != QStringLiteral("Cod~lan")) {
            campo.temPadrao = true;
            campo.valorPadrao = QString::fromLatin1(tipo->padrao);
        }
        tabela.campos.append(campo);
    }

    // For "INDICE Chave { Codigo; -Data PRIMARIO }" the list becomes "Codigo;-Data" and the key
    // fields are Codigo ascending and Data descending, with primario and unico both set. Whether
    // the fields exist is left to FechaTabela, so an index line may come before the fields it
    // names.
    static void LeIndice(const QString& linha, TabelaDef& tabela) {
        const qsizetype chave = PosicaoAbertura(linha);
        IndiceDef indice;
        indice.nome = NomeAntesDaAbertura(linha, chave);
        ValidaNome(indice.nome, QStringLiteral("índice"));
        if (tabela.indice(indice.nome)) {
            throw Erro{QStringLiteral("Índice \"%1\" repetido na tabela %2.").arg(indice.nome, tabela.nome)};
        }
        QString resto = SemBrancosIniciais(linha.mid(chave + 1));
        const QString maiusculo = resto.toUpper();
        // The search runs on an upper-cased copy so the word matches in either case, while the
        // list is cut from the original to keep the field names as written. PRIMARIO is tried
        // first and implies unique.
        if (const qsizetype p = maiusculo.indexOf(QStringLiteral("PRIMARIO")); p >= 0) {
            indice.primario = indice.unico = true;
            resto = resto.left(p);
        } else if (const qsizetype u = maiusculo.indexOf(QStringLiteral("UNICO")); u >= 0) {
            indice.unico = true;
            resto = resto.left(u);
        }
        if (const qsizetype fecha = resto.indexOf(u'}'); fecha >= 0) resto = resto.left(fecha);
        // Repeats because one pass removes one blank after each ";": with two blanks, a "; " is
        // still there after the first pass.
        while (resto.contains(QStringLiteral("; ")))
            resto.replace(QStringLiteral("; "), QStringLiteral(";"));
        // Signs stay in this joined list; the split entries below carry the direction as a flag
        // and the bare name.
        indice.listaCampos = SemBrancosFinais(resto);
        for (const QString& parte : indice.listaCampos.split(u';')) {
            CampoIndice campo;
            campo.nome = parte;
            if (campo.nome.startsWith(u'-') || campo.nome.startsWith(u'+')) {
                campo.descendente = campo.nome.startsWith(u'-');
                campo.nome = campo.nome.mid(1);
            }
            // Catches an empty list, a doubled or trailing ";" and a sign with no name after it,
            // since split keeps empty parts.
            if (campo.nome.isEmpty()) {
                throw Erro{QStringLiteral("Índice \"%1\" com nome de campo vazio.").arg(indice.nome)};
            }
            indice.campos.append(campo);
        }
        tabela.indices.append(indice);
    }

    // Makes the checks that need the whole table, then stores it. Faults found here carry the line
    // of the closing "}", not that of the index at fault.
    void FechaTabela(TabelaDef tabela) {
        if (tabela.campos.isEmpty()) throw Erro{QStringLiteral("Tabela %1 sem campos.").arg(tabela.nome)};
        int primarios = 0;
        for (const IndiceDef& indice : std::as_const(tabela.indices)) {
            if (indice.primario) ++primarios;
            for (const CampoIndice& campo : indice.campos) {
                if (!tabela.campo(campo.nome)) {
                    throw Erro{
                        QStringLiteral("O índice \"%1\" cita o campo \"%2\", que não existe na tabela %3.")
                            .arg(indice.nome, campo.nome, tabela.nome)};
                }
            }
        }
        if (primarios > 1)
            throw Erro{QStringLiteral("Tabela %1 com mais de uma chave primária.").arg(tabela.nome)};
        // The position is the list's size before the append, that is, the index the table is about
        // to get. Recording it after the append would point one past it.
        m_esquema.ordem.append({Esquema::Tipo::Tabela, static_cast<int>(m_esquema.tabelas.size())});
        m_esquema.tabelas.append(std::move(tabela));
    }

    // The lines inside the block may come in any order, because nothing is checked until
    // FechaRelacao. CAMPO lines add up, one pair per line, while a repeated BASE, ESTRANGEIRA or
    // ATRIBUTO replaces the earlier value.
    void LeRelacao(const QString& nome) {
        ValidaNome(nome, QStringLiteral("relação"));
        if (m_esquema.relacao(nome)) throw Erro{QStringLiteral("Relação \"%1\" repetida.").arg(nome)};
        EsperaAbertura();
        RelacaoDef relacao;
        relacao.nome = nome;
        for (;;) {
            const QString linha = Proxima();
            const QString palavra = PrimeiraPalavra(linha);
            const QString chave = palavra.toUpper();
            if (palavra == QStringLiteral("}")) {
                FechaRelacao(std::move(relacao));
                return;
            }
            if (chave == QStringLiteral("BASE")) {
                relacao.tabelaBase = SemBrancos(Resto(linha));
            } else if (chave == QStringLiteral("ESTRANGEIRA")) {
                relacao.tabelaEstrangeira = SemBrancos(Resto(linha));
            } else if (chave == QStringLiteral("CAMPO")) {
                const qsizetype branco = linha.indexOf(u' ');
                const qsizetype pv = linha.indexOf(u';');
                // The field of the base table comes before the ";" and the foreign one after it:
                // "CAMPO Codigo;CodCliente" pairs Codigo with CodCliente.
                if (branco < 0 || pv <= branco)
                    throw Erro{QStringLiteral("Falta \";\" na linha: \"%1\".").arg(linha)};
                relacao.campos.append(
                    {SemBrancos(linha.mid(branco + 1, pv - branco - 1)), SemBrancos(linha.mid(pv + 1))});
            } else if (chave == QStringLiteral("ATRIBUTO")) {
                relacao.atributos = SomaAtributos(Resto(linha));
            } else {
                throw Erro{
                    QStringLiteral("Linha não reconhecida na relação %1: \"%2\".").arg(relacao.nome, linha)};
            }
        }
    }

    // "ATUALIZA CASCATA + EXCLUI CASCATA" gives 256 + 4096 = 4352. An empty text still yields one
    // empty part, which is reported as an unknown attribute.
    static int SomaAtributos(const QString& texto) {
        int soma = 0;
        for (const QString& parte : texto.split(u'+')) {
            const QString palavra = SemBrancos(parte).toUpper();
            const AtributoPalavra* achado = nullptr;
            for (const auto& a : kAtributosRelacao) {
                if (palavra == QLatin1String(a.palavra)) achado = &a;
            }
            if (!achado)
                throw Erro{
                    QStringLiteral("Atributo de relação desconhecido: \"%1\".").arg(SemBrancos(parte))};
            soma += achado->valor;
        }
        return soma;
    }

    // The index must cover exactly the relation's base fields, but their order is free: pairs on B
    // and A accept a unique index on A;B. An index with an extra field does not count, since its
    // uniqueness says nothing about the shorter set.
    static const IndiceDef* IndiceUnicoSobre(const TabelaDef& tabela, const QList<ParCampos>& pares) {
        for (const IndiceDef& indice : tabela.indices) {
            if (!indice.unico || indice.campos.size() != pares.size()) continue;
            bool todos = true;
            for (const ParCampos& par : pares) {
                bool achou = false;
                for (const CampoIndice& c : indice.campos)
                    achou = achou || c.nome.compare(par.campo, Qt::CaseInsensitive) == 0;
                todos = todos && achou;
            }
            if (todos) return &indice;
        }
        return nullptr;
    }

    // The engine checks a relation when it is appended: both tables already there, matching field
    // types, and (unless integrity is off) a unique index on the base table's fields.
    void FechaRelacao(RelacaoDef relacao) {
        // Both pointers lead into m_esquema.tabelas. They stay good to the end of the method
        // because just the order and relation lists grow here. A missing BASE or ESTRANGEIRA line
        // leaves an empty name, which matches no table and is reported below.
        const TabelaDef* base = m_esquema.tabela(relacao.tabelaBase);
        const TabelaDef* estrangeira = m_esquema.tabela(relacao.tabelaEstrangeira);
        if (!base || !estrangeira) {
            throw Erro{QStringLiteral("A relação %1 cita uma tabela ainda não definida: \"%2\".")
                           .arg(relacao.nome, base ? relacao.tabelaEstrangeira : relacao.tabelaBase)};
        }
        if (relacao.campos.isEmpty()) throw Erro{QStringLiteral("Relação %1 sem campos.").arg(relacao.nome)};
        for (const ParCampos& par : std::as_const(relacao.campos)) {
            const CampoDef* a = base->campo(par.campo);
            const CampoDef* b = estrangeira->campo(par.estrangeiro);
            if (!a || !b) {
                throw Erro{QStringLiteral("A relação %1 cita um campo que não existe: \"%2\".")
                               .arg(relacao.nome, a ? par.estrangeiro : par.campo)};
            }
            if (!TiposCasam(a->tipo, b->tipo)) {
                throw Erro{QStringLiteral("A relação %1 liga campos de tipos diferentes: \"%2\" e \"%3\".")
                               .arg(relacao.nome, par.campo, par.estrangeiro)};
            }
        }
        // SEM INTEGRIDADE lifts the index requirement; the field and type checks above still
        // apply.
        if (!(relacao.atributos & kRelacaoSemIntegridade) && !IndiceUnicoSobre(*base, relacao.campos)) {
            throw Erro{QStringLiteral("A relação %1 exige um índice único sobre os campos da tabela %2.")
                           .arg(relacao.nome, base->nome)};
        }
        m_esquema.ordem.append({Esquema::Tipo::Relacao, static_cast<int>(m_esquema.relacoes.size())});
        m_esquema.relacoes.append(std::move(relacao));
    }

    // Lines are taken as they come, without looking for keywords, until one that is exactly "}".
    // "SELECT *" and "FROM X" give "SELECT * FROM X "; the added blank keeps words on neighbouring
    // lines apart. Lines starting with "'" are skipped here too, by LinhasDef.
    void LeConsulta(const QString& nome) {
        ValidaNomeLivre(nome, QStringLiteral("consulta"));
        EsperaAbertura();
        ConsultaDef consulta;
        consulta.nome = nome;
        for (QString linha = Proxima(); linha != QStringLiteral("}"); linha = Proxima()) {
            consulta.sql += linha + u' ';
        }
        if (consulta.sql.isEmpty()) throw Erro{QStringLiteral("Consulta %1 sem texto SQL.").arg(nome)};
        m_esquema.ordem.append({Esquema::Tipo::Consulta, static_cast<int>(m_esquema.consultas.size())});
        m_esquema.consultas.append(std::move(consulta));
    }

    LinhasDef m_linhas;
    Esquema m_esquema;
};

} // namespace

LinhasDef::LinhasDef(const QString& texto) {
    // Splitting at the line feed and dropping a final carriage return handles both kinds of line
    // ending. An empty text splits into one empty string, which is removed, leaving no lines and a
    // count of 0.
    m_linhas = texto.split(u'\n');
    // A final line break ends the last line; it does not start another.
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty()) m_linhas.removeLast();
    for (QString& linha : m_linhas) {
        if (linha.endsWith(u'\r')) linha.chop(1);
    }
}

bool LinhasDef::LeLinhaDef(QString& linha) {
    while (m_linhaDef < m_linhas.size()) {
        // The counter moves before the line is judged, so skipped lines count and the number
        // matches what a text editor shows.
        const QString lida = SemBrancos(m_linhas.at(m_linhaDef++));
        if (lida.isEmpty() || lida.startsWith(u'\'')) continue;
        linha = lida;
        return true;
    }
    return false;
}

// The analyser is built outside the try so that its line counter can still be read in the handler.
// `esquema` is assigned once the whole text has passed, and a half-built schema dies with the
// analyser.
bool LeitorDef::Le(const QString& texto, Esquema& esquema, FalhaDef& falha) {
    Analisador analisador(texto);
    try {
        esquema = analisador.Analisa();
        falha = {};
        return true;
    } catch (const Erro& erro) {
        esquema = {};
        falha = {analisador.linha(), erro.motivo};
        return false;
    }
}

bool LeitorDef::LeArquivo(const QString& caminho, Esquema& esquema, FalhaDef& falha) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        esquema = {};
        falha = {0, QStringLiteral("Não foi possível abrir o arquivo de esquema %1.").arg(caminho)};
        return false;
    }
    // readAll gives raw bytes because the file is opened without text translation; LinhasDef deals
    // with the line endings.
    return Le(QString::fromUtf8(arquivo.readAll()), esquema, falha);
}

// Type and auto-increment bit must both agree: Longo with the bit set gives "CONTADOR", without it
// "LONGO". Other attribute bits are ignored, and `tamanho` matters just for the word that takes a
// number, as in "TEXTO 40".
QString PalavraDoTipo(TipoCampo tipo, int tamanho, int atributos) {
    const bool contador = atributos & kAtributoAutoIncremento;
    for (const TipoPalavra& t : kTipos) {
        if (t.tipo != tipo || bool(t.atributos & kAtributoAutoIncremento) != contador) continue;
        const QString palavra = QString::fromLatin1(t.palavra);
        return t.tamanho < 0 ? palavra + u' ' + QString::number(tamanho) : palavra;
    }
    return {};
}

} // namespace zov::core
