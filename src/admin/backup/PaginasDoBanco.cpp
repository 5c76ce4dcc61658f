#include "admin/backup/PaginasDoBanco.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zov::admin {

namespace {

quint32 U32(QByteArrayView b, qsizetype i) {
    return qFromBigEndian<quint32>(b.data() + i);
}
quint16 U16(QByteArrayView b, qsizetype i) {
    return qFromBigEndian<quint16>(b.data() + i);
}

// A SQLite varint at `i` (1 to 9 bytes) into `valor`; its length, 0 when it runs past `fim`.
int Varint(QByteArrayView b, qsizetype i, qsizetype fim, quint64& valor) {
    valor = 0;
    for (int n = 0; n < 9; ++n) {
        if (i + n >= fim) return 0;
        const auto c = quint8(b[i + n]);
        if (n == 8) {
            valor = (valor << 8) | c;
            return 9;
        }
        valor = (valor << 7) | (c & 0x7F);
        if (!(c & 0x80)) return n + 1;
    }
    return 0;
}

// Bytes a value of a record takes by its serial type.
quint64 TamanhoDoTipo(quint64 tipo) {
    static const quint8 fixos[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    return tipo < 12 ? fixos[tipo] : (tipo - 12) / 2;
}

QString Milhares(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(n));
}

bool SoZeros(QByteArrayView p) {
    return std::all_of(p.begin(), p.end(), [](char c) { return c == 0; });
}

using Referencia = std::function<void(quint32 pagina, bool transbordo)>;

// The b-tree page `bytes` (its header at `h0`: 100 on page 1) read as SQLite reads it: a kind of
// page, cells inside the page and not over the header, at most 60 bytes in fragments, every page
// number inside the file. Each page it reaches goes to `ref` (children; the first overflow page of
// a long cell), and the part of each row of a table's leaf kept on the page to `linha`. False
// when it is no b-tree page.
bool LeArvore(QByteArrayView b, qsizetype h0, quint32 util, quint32 paginas, const Referencia& ref,
              const std::function<void(QByteArrayView registro, bool inteiro)>& linha) {
    if (b.size() < qsizetype(util) || h0 + 12 > qsizetype(util)) return false;
    const auto tipo = quint8(b[h0]);
    if (tipo != 2 && tipo != 5 && tipo != 10 && tipo != 13) return false;
    const bool folha = tipo >= 10;
    const qsizetype cabecalho = h0 + (folha ? 8 : 12);
    const quint32 livre = U16(b, h0 + 1);
    const quint32 celulas = U16(b, h0 + 3);
    quint32 conteudo = U16(b, h0 + 5);
    if (conteudo == 0) conteudo = 65536;
    const qsizetype ponteiros = cabecalho + 2 * qsizetype(celulas);
    if (ponteiros > qsizetype(conteudo) || conteudo > util || quint8(b[h0 + 7]) > 60) return false;
    if (livre != 0 && (livre < conteudo || livre > util - 4)) return false;
    const auto numero = [paginas](quint32 n) { return n >= 2 && n <= paginas; };
    if (!folha) {
        const quint32 direita = U32(b, h0 + 8);
        if (!numero(direita)) return false;
        ref(direita, false);
    }
    // Payload kept on the page before the overflow pages (SQLite's rule, by kind of tree).
    const qint64 u = util;
    const qint64 maximo = tipo == 13 ? u - 35 : ((u - 12) * 64 / 255) - 23;
    const qint64 minimo = ((u - 12) * 32 / 255) - 23;
    for (quint32 k = 0; k < celulas; ++k) {
        const quint32 c = U16(b, cabecalho + 2 * k);
        if (c < conteudo || c > util - 4) return false;
        qsizetype i = c;
        if (!folha) {
            const quint32 filho = U32(b, i);
            if (!numero(filho)) return false;
            ref(filho, false);
            i += 4;
        }
        if (tipo == 5) continue; // a table's interior cell holds a key, no payload
        quint64 carga = 0;
        int n = Varint(b, i, util, carga);
        if (n == 0) return false;
        i += n;
        if (tipo == 13) {
            quint64 rowid = 0;
            n = Varint(b, i, util, rowid);
            if (n == 0) return false;
            i += n;
        }
        qint64 local = qint64(std::min<quint64>(carga, quint64(util)));
        const bool transborda = carga > quint64(maximo);
        if (transborda) {
            const qint64 k2 = minimo + qint64((carga - quint64(minimo)) % quint64(u - 4));
            local = k2 <= maximo ? k2 : minimo;
        }
        if (i + local + (transborda ? 4 : 0) > qsizetype(util)) return false;
        if (transborda) {
            const quint32 primeira = U32(b, i + local);
            if (!numero(primeira)) return false;
            ref(primeira, true);
        }
        if (linha && tipo == 13) linha(b.sliced(i, local), !transborda);
    }
    return true;
}

// The values of a record kept on its page, as texts (numbers written out, NULL empty), up to the
// first that lies past the page (in its overflow pages); nothing when its header does not read.
std::optional<QStringList> ValoresDoRegistro(QByteArrayView r) {
    quint64 tamanhoCabecalho = 0;
    int n = Varint(r, 0, r.size(), tamanhoCabecalho);
    if (n == 0 || tamanhoCabecalho > quint64(r.size())) return std::nullopt;
    QStringList valores;
    qsizetype i = n;
    quint64 deslocamento = tamanhoCabecalho;
    while (i < qsizetype(tamanhoCabecalho)) {
        quint64 tipo = 0;
        n = Varint(r, i, qsizetype(tamanhoCabecalho), tipo);
        if (n == 0) return std::nullopt;
        i += n;
        const quint64 tamanho = TamanhoDoTipo(tipo);
        if (deslocamento + tamanho > quint64(r.size())) break;
        const QByteArrayView v = r.sliced(qsizetype(deslocamento), qsizetype(tamanho));
        deslocamento += tamanho;
        if (tipo >= 13 && tipo % 2 == 1) {
            valores << QString::fromUtf8(v);
        } else if (tipo >= 1 && tipo <= 6) {
            qint64 inteiro = (quint8(v[0]) & 0x80) ? -1 : 0; // signed, big-endian
            for (char c : v) inteiro = qint64(quint64(inteiro) << 8) | quint8(c);
            valores << QString::number(inteiro);
        } else if (tipo == 8 || tipo == 9) {
            valores << QString::number(tipo - 8);
        } else {
            valores << QString(); // NULL, a real or a blob: none is a key the entity is told by
        }
    }
    return valores;
}

struct LinhaDoEsquema {
    QString tipo, nome, sql;
    qint64 raiz = 0;
};

// A row of sqlite_schema (type, name, tbl_name, rootpage, sql).
std::optional<LinhaDoEsquema> LeLinhaDoEsquema(QByteArrayView r) {
    const std::optional<QStringList> v = ValoresDoRegistro(r);
    if (!v || v->size() < 4) return std::nullopt;
    bool ok = v->at(3).isEmpty();
    const qint64 raiz = ok ? 0 : v->at(3).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return LinhaDoEsquema{v->at(0), v->at(1), v->value(4), raiz};
}

// The names of the fields of a CREATE TABLE, in their order: "[Nome] TEXT(60), ..." (the system
// writes every name in brackets; a table constraint is no field).
QStringList ColunasDoCreate(const QString& sql) {
    const qsizetype abre = sql.indexOf(u'(');
    if (abre < 0) return {};
    QStringList colunas;
    int nivel = 0;
    qsizetype inicio = abre + 1;
    for (qsizetype i = abre + 1; i <= sql.size(); ++i) {
        const QChar c = i < sql.size() ? sql[i] : QChar(u')');
        if (c == u'[') {
            const qsizetype fecha = sql.indexOf(u']', i);
            if (fecha < 0) return {};
            i = fecha;
            continue;
        }
        if (c == u'(') ++nivel;
        if ((c == u',' && nivel == 0) || (c == u')' && nivel-- == 0)) {
            const QString item = sql.mid(inicio, i - inicio).trimmed();
            if (item.startsWith(u'[')) colunas << item.mid(1, item.indexOf(u']') - 1);
            else if (!item.isEmpty()) {
                const QString palavra = item.section(u' ', 0, 0).toUpper();
                static const QStringList restricoes{"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
                if (!restricoes.contains(palavra)) colunas << item.section(u' ', 0, 0).remove(u'"');
            }
            inicio = i + 1;
            if (c == u')') break;
        }
    }
    return colunas;
}

} // namespace

PaginasDoBanco::PaginasDoBanco(const QByteArray& cabecalho, quint64 limiteEmEspera) : m_limite(limiteEmEspera) {
    const quint16 campo = qFromBigEndian<quint16>(cabecalho.constData() + 16);
    m_pagina = campo == 1 ? 65536u : campo;
    m_util = m_pagina - quint8(cabecalho[20]);
    m_paginas = qFromBigEndian<quint32>(cabecalho.constData() + 28);
    m_livres = qFromBigEndian<quint32>(cabecalho.constData() + 36);
    m_autoVacuum = qFromBigEndian<quint32>(cabecalho.constData() + 52) != 0;
    // The page holding the byte at 1 GiB: SQLite keeps it out of use.
    m_paginaDeTrava = quint32((quint64(1) << 30) / m_pagina + 1);
    const quint32 tronco = qFromBigEndian<quint32>(cabecalho.constData() + 32);
    if (tronco != 0) m_esperadas.emplace(tronco, Papel::Tronco);
}

QString PaginasDoBanco::NaoEPagina(quint32 numero, QByteArrayView bytes) const {
    if (SoZeros(bytes))
        return QStringLiteral("a partir da página %1 só há zeros, que um banco de dados não guarda").arg(Milhares(numero));
    return QStringLiteral("a página %1 não é uma página de banco de dados").arg(Milhares(numero));
}

bool PaginasDoBanco::FormaDeArvore(quint32 numero, QByteArrayView bytes) const {
    return LeArvore(bytes, numero == 1 ? 100 : 0, m_util, m_paginas, [](quint32, bool) {}, {});
}

void PaginasDoBanco::Espera(quint32 numero, Papel papel) {
    m_fila.push_back({numero, papel, m_foraAtual});
}

QString PaginasDoBanco::ForaDoEsquema(quint32 numero, QByteArrayView bytes) {
    m_foraAtual = true;
    m_bytesForaDoEsquema += quint64(bytes.size());
    if (m_bytesEmEspera + m_bytesForaDoEsquema > m_limite) return NaoEPagina(numero, bytes);
    return {};
}

QString PaginasDoBanco::Arvore(quint32 numero, QByteArrayView bytes, Papel papel) {
    const bool esquema = papel == Papel::ArvoreEsquema;
    // The checked row is the first of a table held on its root page alone; below an interior
    // page the first leaf read need not hold the first row.
    const Papel filho = esquema ? Papel::ArvoreEsquema : Papel::Arvore;
    const auto ref = [&](quint32 n, bool transbordo) { Espera(n, transbordo ? Papel::Transbordo : filho); };
    std::function<void(QByteArrayView, bool)> folha;
    QString recusa;
    if (esquema) {
        folha = [&](QByteArrayView registro, bool) {
            const std::optional<LinhaDoEsquema> l = LeLinhaDoEsquema(registro);
            if (!l || l->raiz < 0 || l->raiz > qint64(m_paginas)) {
                m_esquemaInteiro = false; // pages in a b-tree's form are taken as such
                return;
            }
            if (l->raiz < 2) return;
            const bool daLinha = m_confereLinha && l->tipo == QStringLiteral("table") &&
                                 l->nome.compare(m_tabela, Qt::CaseInsensitive) == 0;
            if (daLinha) m_colunas = ColunasDoCreate(l->sql);
            Espera(quint32(l->raiz), daLinha && !m_colunas.isEmpty() ? Papel::ArvoreDaLinha : Papel::Arvore);
        };
    } else if (papel == Papel::ArvoreDaLinha) {
        folha = [&](QByteArrayView registro, bool) {
            if (m_linhaLida) return;
            m_linhaLida = true; // the first row of the table: the first cell of its first leaf
            recusa = Linha(registro);
        };
    }
    if (!LeArvore(bytes, numero == 1 ? 100 : 0, m_util, m_paginas, ref, folha)) return NaoEPagina(numero, bytes);
    return recusa;
}

QString PaginasDoBanco::Linha(QByteArrayView registro) {
    const std::optional<QStringList> valores = ValoresDoRegistro(registro);
    if (!valores) return {}; // not on the page: the whole file's check reads it
    QHash<QString, QString> linha;
    // Only the fields read: a field past the page (or added after the row was written) is not there.
    for (qsizetype i = 0; i < std::min(m_colunas.size(), valores->size()); ++i) linha.insert(m_colunas[i], valores->at(i));
    const QString recusa = m_confereLinha(linha);
    m_recusaDaLinha = !recusa.isEmpty();
    return recusa;
}

void PaginasDoBanco::DefineLinha(const QString& tabela, ConfereLinha confere) {
    m_tabela = tabela;
    m_confereLinha = std::move(confere);
}

QString PaginasDoBanco::Processa(quint32 numero, QByteArrayView bytes, Papel papel) {
    switch (papel) {
    case Papel::Arvore:
    case Papel::ArvoreEsquema:
    case Papel::ArvoreDaLinha: return Arvore(numero, bytes, papel);
    case Papel::Transbordo: {
        const quint32 proxima = U32(bytes, 0);
        if (proxima != 0 && !NumeroDePagina(proxima)) return NaoEPagina(numero, bytes);
        if (proxima != 0) Espera(proxima, Papel::Transbordo);
        return {};
    }
    case Papel::Tronco: return Tronco(numero, bytes, true);
    case Papel::Livre: return ContaLivre(numero, bytes);
    }
    return {};
}

// A free-list trunk: the next trunk (0 at the chain's end), the number of leaves, and as many
// numbers of other pages of the file.
bool PaginasDoBanco::FormaDeTronco(quint32 numero, QByteArrayView bytes) const {
    if (bytes.size() < 8) return false;
    const quint32 proximo = U32(bytes, 0);
    const quint32 folhas = U32(bytes, 4);
    if ((proximo != 0 && !NumeroDePagina(proximo)) || folhas > m_util / 4 - 2 || 8 + 4 * qsizetype(folhas) > bytes.size())
        return false;
    for (quint32 k = 0; k < folhas; ++k) {
        const quint32 folha = U32(bytes, 8 + 4 * k);
        if (!NumeroDePagina(folha) || folha == numero) return false;
    }
    return true;
}

// The trunk `numero`, reached from the header's chain (alcancado: it is counted, and the trunk it
// names is reached in turn) or still waiting for it. Its leaves are taken once, as free pages.
QString PaginasDoBanco::Tronco(quint32 numero, QByteArrayView bytes, bool alcancado) {
    if (!FormaDeTronco(numero, bytes)) return NaoEPagina(numero, bytes);
    if (alcancado) {
        const QString recusa = ContaLivre(numero, bytes);
        if (!recusa.isEmpty()) return recusa;
    }
    if (m_troncosListados.insert(numero).second) {
        const quint32 folhas = U32(bytes, 4);
        for (quint32 k = 0; k < folhas; ++k) Espera(U32(bytes, 8 + 4 * k), Papel::Livre);
    }
    const quint32 proximo = U32(bytes, 0);
    if (alcancado && proximo != 0) Espera(proximo, Papel::Tronco);
    return {};
}

// One more page of the free list, whatever it holds: never more than the header counts.
QString PaginasDoBanco::ContaLivre(quint32 numero, QByteArrayView bytes) {
    if (++m_livresLidas > m_livres) return NaoEPagina(numero, bytes);
    return {};
}

QString PaginasDoBanco::Aguarda(quint32 numero, QByteArrayView bytes, bool apontada) {
    const bool arvore = FormaDeArvore(numero, bytes);
    // Without every root page of the schema, a page in a b-tree's form is taken as one; nothing
    // reaches it, so it counts against the bound as a waiting page does.
    if (arvore && !m_esquemaInteiro) {
        const QString recusa = ForaDoEsquema(numero, bytes);
        return recusa.isEmpty() ? Arvore(numero, bytes, Papel::Arvore) : recusa;
    }
    // A trunk made before the trunk that names it (the header's chain runs newest first): its leaves
    // are free pages at once, and only the trunk waits. SQLite starts a new trunk only when the
    // first one is full, and takes pages back only from the first: every trunk but the header's
    // lists exactly as many leaves as a full one. No page of data lists so many page numbers of the
    // file by chance; a trunk drained otherwise (a file that vacuums itself) waits as any page.
    if (!arvore && m_livres > 0 && U32(bytes, 4) == m_util / 4 - 8 && FormaDeTronco(numero, bytes)) {
        const QString recusa = Tronco(numero, bytes, false);
        if (!recusa.isEmpty()) return recusa;
    }
    const quint32 primeiro = U32(bytes, 0);
    const bool emCadeia = primeiro == 0 || NumeroDePagina(primeiro); // an overflow or trunk page's form
    // Any other page can only be a free one, whose bytes are what it last held.
    if (!arvore && !emCadeia && m_livres == 0) return NaoEPagina(numero, bytes);
    if (!arvore) {
        if (!apontada) m_cabecas.insert(numero);
        if (emCadeia && primeiro != 0) {
            if (primeiro > numero) m_apontadas.insert(primeiro);
            else m_cabecas.erase(primeiro);
        }
        if (m_cabecas.size() > kCadeiasEmEspera + m_livres) return NaoEPagina(numero, bytes);
    }
    m_bytesEmEspera += quint64(bytes.size());
    if (m_bytesEmEspera + m_bytesForaDoEsquema > m_limite) return NaoEPagina(numero, bytes);
    m_emEspera.emplace(numero, bytes.toByteArray());
    return {};
}

QString PaginasDoBanco::Pagina(quint32 numero, QByteArrayView bytes) {
    if (m_pagina == 0 || bytes.size() < 8) return {};
    m_ultima = numero;
    const bool apontada = m_apontadas.erase(numero) > 0; // reached by a waiting page: no new chain
    // The page of the lock byte and, in a file that keeps them, the pointer-map pages are reached
    // by their place in the file.
    if (numero == m_paginaDeTrava) return {};
    if (m_autoVacuum) {
        const quint32 porMapa = m_util / 5 + 1;
        const quint32 mapa = numero == m_paginaDeTrava + 1 ? numero - 1 : numero;
        if (numero >= 2 && (mapa - 2) % porMapa == 0) return {};
    }
    QString recusa;
    m_foraAtual = false;
    if (numero == 1) {
        recusa = Arvore(1, bytes, Papel::ArvoreEsquema);
    } else if (const auto e = m_esperadas.find(numero); e != m_esperadas.end()) {
        const Papel papel = e->second;
        m_esperadas.erase(e);
        if (m_foraDoEsquema.erase(numero)) recusa = ForaDoEsquema(numero, bytes);
        if (recusa.isEmpty()) recusa = Processa(numero, bytes, papel);
    } else {
        recusa = Aguarda(numero, bytes, apontada);
    }
    // The pages reached: a waiting one is taken up now, one still to come is expected; each
    // reached only through pages the schema does not reach is counted as they are.
    while (recusa.isEmpty() && !m_fila.empty()) {
        const Alcancada a = m_fila.back();
        m_fila.pop_back();
        m_foraAtual = a.foraDoEsquema;
        if (const auto w = m_emEspera.find(a.numero); w != m_emEspera.end()) {
            const QByteArray conteudo = std::move(w->second);
            m_emEspera.erase(w);
            m_bytesEmEspera -= quint64(conteudo.size());
            m_cabecas.erase(a.numero);
            if (a.foraDoEsquema) recusa = ForaDoEsquema(a.numero, conteudo);
            if (recusa.isEmpty()) recusa = Processa(a.numero, conteudo, a.papel);
        } else if (a.numero > m_ultima) {
            if (m_esperadas.emplace(a.numero, a.papel).second && a.foraDoEsquema) m_foraDoEsquema.insert(a.numero);
        }
    }
    m_fila.clear();
    return recusa;
}

QString PaginasDoBanco::Fim() const {
    for (const auto& [numero, bytes] : m_emEspera) {
        if (!m_esquemaInteiro && FormaDeArvore(numero, bytes)) continue;
        return QStringLiteral("a página %1 não pertence a nenhuma tabela nem à lista de páginas livres")
            .arg(Milhares(numero));
    }
    return {};
}

} // namespace zov::admin
