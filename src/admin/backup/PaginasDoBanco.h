#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <QString>

#include <functional>

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zov::admin {

// Follows a SQLite database file page by page as it is written, so that a file that is no
// database stops at its first page that cannot be one, not after filling the disk.
//
// Every page of a database but the first is reached from another page as what it is: a b-tree
// page from the schema's row of its table or index or from its parent page, an overflow page
// (the rest of a long value) from its cell or from the overflow page before it, a free-list trunk
// from the header or the trunk before it, a free page from its trunk. A page reached by a page
// already seen is held to the form of its kind (a b-tree page's header and cell pointers inside
// the page, an overflow or trunk page's page numbers inside the file). A page that comes before
// the page that reaches it (a leaf before the parent made when the tree grew, the overflow pages
// of the cells of such a leaf) waits: it must have the form of some kind of page, and what waits
// is bounded: `limiteEmEspera` bytes, and a few chains of overflow pages (the long values of one
// leaf) besides the free pages the header counts. At the end nothing may still wait.
// The free list is read from the header (its first trunk; its count of free pages, trunks and leaves
// together) newest trunk first, and a deletion lays it out the other way round: each trunk is made
// before the pages it lists and before the trunk that will name it, the header's trunk often the last
// page of the file. So a page in a trunk's form that comes before anything reaches it lists its
// leaves at once: they are free pages, whatever they hold, and never wait (a deletion of hundreds of
// megabytes keeps its free pages, old contents or zeros, behind a few trunks): a trunk full as SQLite
// leaves every trunk but the header's. The trunk itself waits, held to the bound, until the header's
// chain reaches it; the free pages taken, by trunks reached or waiting, may not pass the header's
// count.
// When the schema cannot be read whole, a page in a b-tree's form is taken as one without
// waiting; such pages, and every page reached only through them, count against the same bound
// from the first page on, so no page that the schema does not reach passes it.
class PaginasDoBanco {
public:
    // `cabecalho`: the first 100 bytes, already held to ConfereBackup::Cabecalho.
    PaginasDoBanco(const QByteArray& cabecalho, quint64 limiteEmEspera);

    quint32 tamanhoPagina() const { return m_pagina; }

    // The first row of the table `tabela`, by its fields' names, once its page is read (most often
    // among the first pages: a table's root page is made with the schema): empty to go on, else
    // a refusal (a whole sentence: Pagina gives it as it is, and recusaDaLinha() says so).
    using ConfereLinha = std::function<QString(const QHash<QString, QString>& linha)>;
    void DefineLinha(const QString& tabela, ConfereLinha confere);
    bool recusaDaLinha() const { return m_recusaDaLinha; }

    // Page `numero` (from 1), whole (the last may be cut short only in a damaged file). Empty to
    // go on; else why the file is no database, the end of a sentence: "a página 7 não é uma
    // página de banco de dados".
    QString Pagina(quint32 numero, QByteArrayView bytes);
    // After the last page: empty when every page was reached; else why not.
    QString Fim() const;
    // Marks kept of pages still to come that a waiting page names as the next of its chain.
    std::size_t paginasApontadas() const { return m_apontadas.size(); }

    // Pages that wait for the page that reaches them at most (`limiteEmEspera`): the overflow
    // pages of the long values of one leaf page and the leaves of one interior page.
    static constexpr quint64 kLimiteEmEspera = quint64(64) << 20;
    // Chains of overflow pages (one a long value) and free pages that may wait at once, beyond the
    // free pages the header counts: the long values of the cells of one leaf page.
    static constexpr quint64 kCadeiasEmEspera = 64;

private:
    enum class Papel : quint8 { Arvore, ArvoreEsquema, ArvoreDaLinha, Transbordo, Tronco, Livre };

    QString Processa(quint32 numero, QByteArrayView bytes, Papel papel);
    QString Arvore(quint32 numero, QByteArrayView bytes, Papel papel);
    QString Linha(QByteArrayView registro);
    void Espera(quint32 numero, Papel papel);
    QString Aguarda(quint32 numero, QByteArrayView bytes, bool apontada);
    QString ForaDoEsquema(quint32 numero, QByteArrayView bytes);
    bool NumeroDePagina(quint32 n) const { return n >= 2 && n <= m_paginas; }
    bool FormaDeArvore(quint32 numero, QByteArrayView bytes) const;
    QString NaoEPagina(quint32 numero, QByteArrayView bytes) const;
    bool FormaDeTronco(quint32 numero, QByteArrayView bytes) const;
    QString Tronco(quint32 numero, QByteArrayView bytes, bool alcancado);
    QString ContaLivre(quint32 numero, QByteArrayView bytes);

    quint32 m_pagina = 0;
    quint32 m_util = 0; // bytes of a page that hold data (the page less the reserved bytes)
    quint32 m_paginas = 0;
    quint32 m_livres = 0; // free pages the header counts
    quint32 m_livresLidas = 0; // free pages taken so far: trunks reached and the leaves listed
    std::unordered_set<quint32> m_troncosListados; // trunks whose leaves were taken
    quint32 m_paginaDeTrava = 0;
    bool m_autoVacuum = false;
    bool m_esquemaInteiro = true; // every root page of the schema was read
    quint64 m_limite;
    std::unordered_map<quint32, Papel> m_esperadas; // pages reached, not yet seen
    std::map<quint32, QByteArray> m_emEspera;        // pages seen, not yet reached
    std::set<quint32> m_cabecas;                     // waiting, and reached by no waiting page
    std::set<quint32> m_apontadas;                   // reached by the overflow number of a waiting page
    quint64 m_bytesEmEspera = 0;
    std::unordered_set<quint32> m_foraDoEsquema; // pages expected, reached only through pages the schema does not reach
    quint64 m_bytesForaDoEsquema = 0;            // bytes of the pages seen so
    bool m_foraAtual = false;                    // the page being read is one of them
    QString m_tabela;           // the table whose first row is checked
    QStringList m_colunas;      // its fields in their order, from its CREATE TABLE
    ConfereLinha m_confereLinha;
    bool m_linhaLida = false;
    bool m_recusaDaLinha = false;
    quint32 m_ultima = 0;                            // the last page seen
    struct Alcancada {
        quint32 numero;
        Papel papel;
        bool foraDoEsquema;
    };
    std::vector<Alcancada> m_fila; // pages reached by the page being read
};

} // namespace zov::admin
