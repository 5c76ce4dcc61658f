/*
 * Builds the DbError for a failed SQLite call, choosing the sentence by the primary result code.
 * For a failed length check it works backwards: the rule quoted in SQLite's message gives the
 * field and its limit, the schema gives the table, and the statement's text compared with its
 * expanded text gives the refused value. A step that finds nothing makes the sentence less
 * specific instead of failing. The connection's code and message are read before anything else,
 * because the schema query runs on the same connection and replaces them.
 */
#include "engine/ErroDoSqlite.h"

#include "engine/Conexao.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

#include <optional>

namespace zov::engine {

namespace {

constexpr qsizetype kValorMostrado = 60; // characters of a value quoted in a message

// QString::size counts UTF-16 units, so a character outside the basic plane would count as two and
// the size told to the user would differ from the one SQLite checked.
qsizetype Caracteres(const QString& s) {
    return s.toUcs4().size(); // as SQLite's length() counts them
}

QString Citado(const QString& valor) {
    if (Caracteres(valor) <= kValorMostrado) return u'"' + valor + u'"';
    // Cut by code points, so that the cut cannot leave half of a surrogate pair.
    return u'"' + QString::fromUcs4(reinterpret_cast<const char32_t*>(valor.toUcs4().constData()), kValorMostrado) + QStringLiteral("…\"");
}

// The end of a quoted name or literal starting at i (the quote repeated inside stands for itself).
qsizetype FimCitacao(const QString& s, qsizetype i) {
    const QChar fecha = s[i] == u'[' ? QChar(u']') : s[i];
    for (qsizetype k = i + 1; k < s.size(); ++k) {
        if (s[k] != fecha) continue;
        // Only quotes that close with themselves can be doubled; a ] ends the name at once. The
        // result is the index just after the closing mark, or the end of the text when nothing
        // closes it.
        if (fecha != u']' && k + 1 < s.size() && s[k + 1] == fecha) {
            ++k;
            continue;
        }
        return k + 1;
    }
    return s.size();
}

// One literal of sqlite3_expanded_sql at j: NULL, a number, a text or a blob. The text comes
// back unquoted; a blob as its size.
std::optional<QString> Literal(const QString& e, qsizetype& j) {
    // On return j stands after the literal, which the walk in ValoresLigados depends on. NULL
    // comes back as nullopt, so that it stays distinct from a text.
    if (e.mid(j, 4).compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        j += 4;
        return std::nullopt;
    }
    if (e[j] == u'\'') {
        const qsizetype fim = FimCitacao(e, j);
        QString texto = e.mid(j + 1, fim - j - 2);
        texto.replace(QStringLiteral("''"), QStringLiteral("'"));
        j = fim;
        return texto;
    }
    if ((e[j] == u'x' || e[j] == u'X') && j + 1 < e.size() && e[j + 1] == u'\'') {
        const qsizetype fim = FimCitacao(e, j + 1);
        // Takes off the x and the two quotes, then counts two hex digits to a byte: x'0AFF' is 7
        // characters long, and (7 - 3) / 2 = 2 bytes.
        const qsizetype bytes = (fim - j - 3) / 2;
        j = fim;
        return QStringLiteral("(dado binário de %1 bytes)").arg(bytes);
    }
    const qsizetype inicio = j;
    while (j < e.size() && (e[j].isDigit() || QStringLiteral("+-.eE").contains(e[j])))
        ++j;
    return e.mid(inicio, j - inicio);
}

// The values bound to the statement, by parameter number, read from its text with its values in
// place: the statement's own text and that one are walked side by side.
QHash<int, std::optional<QString>> ValoresLigados(sqlite3_stmt* st) {
    QHash<int, std::optional<QString>> valores;
    // The text is allocated by SQLite and belongs to the caller, hence the sqlite3_free once it is
    // copied. A null result, as when memory runs out, leaves the map empty and the message without
    // a value.
    char* expandido = sqlite3_expanded_sql(st);
    if (!expandido) return valores;
    const QString e = QString::fromUtf8(expandido);
    sqlite3_free(expandido);
    const QString o = QString::fromUtf8(sqlite3_sql(st));
    qsizetype i = 0, j = 0;
    int anterior = 0;
    // i walks the text with marks and j the one with values. For "a = ?1, b = ?2" and "a = 'x', b
    // = 7" both advance together up to the mark; then i passes ?1, Literal moves j past 'x', and
    // they agree again at the comma.
    while (i < o.size() && j < e.size()) {
        const QChar c = o[i];
        // Quoted stretches are the same in both texts and are passed whole, so that a ? inside a
        // name or literal is not taken for a mark.
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const qsizetype n = FimCitacao(o, i) - i;
            i += n, j += n;
        } else if (c == u'?') {
            qsizetype k = i + 1;
            while (k < o.size() && o[k].isDigit())
                ++k;
            // A mark without digits takes the number after the previous mark: "?5, ?" reads as 5
            // and 6.
            const int numero = k > i + 1 ? o.mid(i + 1, k - i - 1).toInt() : anterior + 1;
            anterior = numero;
            i = k;
            valores.insert(numero, Literal(e, j));
        } else {
            if (e[j] != c) break; // the texts no longer agree: what was read stands
            ++i, ++j;
        }
    }
    return valores;
}

// Names and marks of a statement, for finding which parameter a field's value came through.
QStringList Pecas(const QString& s) {
    QStringList pecas;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'[' || c == u'"' || c == u'`') {
            const qsizetype fim = FimCitacao(s, i);
            // Names come out in brackets whichever quotes they had, so a column quoted as "values"
            // cannot be mistaken for the keyword VALUES.
            pecas << u'[' + s.mid(i + 1, fim - i - 2) + u']';
            i = fim;
        } else if (c == u'\'') {
            const qsizetype fim = FimCitacao(s, i);
            pecas << s.mid(i, fim - i);
            i = fim;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'?') {
            // A mark keeps its digits in the same piece, as ?12, because ParametroDoCampo reads
            // the number from there.
            qsizetype k = i + 1;
            while (k < s.size() && (s[k].isLetterOrNumber() || s[k] == u'_'))
                ++k;
            pecas << s.mid(i, k - i);
            i = k;
        } else {
            pecas << QString(c);
            ++i;
        }
    }
    return pecas;
}

bool EhNome(const QString& peca, const QString& campo) {
    const QString nome = peca.startsWith(u'[') ? peca.mid(1, peca.size() - 2) : peca;
    return nome.compare(campo, Qt::CaseInsensitive) == 0;
}

// The number of the parameter whose value the statement writes into the field: "SET [campo] = ?n"
// of an UPDATE, or the place of the field in an INSERT's column list and a lone mark at that place
// of its VALUES. 0 when the value comes otherwise (an expression, a trigger).
int ParametroDoCampo(const QString& sql, const QString& campo) {
    const QStringList p = Pecas(sql);
    int marcas = 0;
    // Gives the number written in the mark, or for a bare ? its position among the marks passed so
    // far. The searches below call it before testing whether the mark belongs to the field, since
    // a skipped call would shift the numbers of later bare marks.
    auto numero = [&](const QString& peca) {
        ++marcas;
        return peca.size() > 1 ? peca.mid(1).toInt() : marcas;
    };
    if (!p.isEmpty() && p[0].compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0) {
        for (qsizetype k = 0; k < p.size(); ++k) {
            if (!p[k].startsWith(u'?')) continue;
            const int n = numero(p[k]);
            // The mark has to be the whole value. In "SET [a] = ?1, [b] = ?2 || 'x'" field a gives
            // 1, but b gives 0: what is stored there is not the bound text itself, and quoting it
            // would mislead.
            if (k >= 2 && p[k - 1] == u'=' && EhNome(p[k - 2], campo) &&
                (k + 1 == p.size() || p[k + 1] == u',' || p[k + 1].compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0))
                return n;
        }
        return 0;
    }
    const qsizetype abre = p.indexOf(QStringLiteral("("));
    qsizetype valores = -1;
    for (qsizetype k = 0; k < p.size(); ++k)
        if (p[k].compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0) valores = k;
    // The field's place can be told only from a column list that comes before VALUES. In "INSERT
    // INTO T VALUES (?1)" the first parenthesis comes after the keyword, so the answer is 0.
    if (abre < 0 || valores < abre || valores + 1 >= p.size() || p[valores + 1] != u'(') return 0;
    int coluna = -1, n = 0;
    for (qsizetype k = abre + 1; k < valores && p[k] != u')'; ++k) {
        if (p[k] == u',') ++n;
        else if (EhNome(p[k], campo)) coluna = n;
    }
    if (coluna < 0) return 0;
    // Commas count only outside inner parentheses. For "([a], [b]) VALUES (f(?1, 2), ?2)" and
    // field b, coluna is 1; the comma inside f is at depth 1 and is passed over, so ?2 is item 1
    // and the result is 2. The parenthesis that closes the first row ends the search.
    int item = 0, profundidade = 0;
    for (qsizetype k = valores + 2; k < p.size(); ++k) {
        if (p[k] == u'(') ++profundidade;
        else if (p[k] == u')' && profundidade-- == 0) break;
        else if (p[k] == u',' && profundidade == 0) ++item;
        else if (p[k].startsWith(u'?')) {
            const int num = numero(p[k]);
            const bool sozinho = p[k - 1] == u'(' || p[k - 1] == u',';
            const bool fim = k + 1 < p.size() && (p[k + 1] == u',' || p[k + 1] == u')');
            if (item == coluna && sozinho && fim) return num;
        }
    }
    return 0;
}

// The tables whose field holds this check, the statement's own table first when it is one.
QStringList TabelasDaRegra(sqlite3* db, const QString& regra) {
    QStringList tabelas;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND instr(sql, ?1) > 0", -1, &q,
                           nullptr) != SQLITE_OK)
        return tabelas;
    // The match is on exact text, so the tables must be created with the check spelled just this
    // way, with the same case and spacing. A different spelling in the schema would leave the
    // table unknown in the message.
    const QByteArray texto = (QStringLiteral("CHECK(") + regra + u')').toUtf8();
    sqlite3_bind_text(q, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        tabelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
    return tabelas;
}

// Four pieces are enough to reach INTO in "INSERT OR REPLACE INTO [T]". A command with neither
// INTO there nor a leading UPDATE gives an empty name.
QString TabelaDoComando(const QString& sql) {
    const QStringList p = Pecas(sql);
    for (qsizetype k = 0; k + 1 < p.size() && k < 4; ++k)
        if (p[k].compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0 ||
            (k == 0 && p[k].compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0))
            return p[k + 1].startsWith(u'[') ? p[k + 1].mid(1, p[k + 1].size() - 2) : p[k + 1];
    return {};
}

// "CHECK constraint failed: length([Placa])<=9": the check the catalogue gives every text field.
std::optional<QString> TextoDaRegra(sqlite3* db, sqlite3_stmt* st, const QString& mensagem) {
    // For "length([Placa])<=9" the groups are the whole rule, which is then looked up in the
    // schema, the field Placa and the limit 9.
    static const QRegularExpression kRegra(QStringLiteral(R"(:\s*(length\(\[([^\]]+)\]\)<=(\d+))\s*$)"));
    const QRegularExpressionMatch m = kRegra.match(mensagem);
    if (!m.hasMatch()) {
        // SQLite before 3.33 names the table only ("CHECK constraint failed: Veiculo").
        static const QRegularExpression kTabela(QStringLiteral(R"(:\s*([^\s()<>=]+)\s*$)"));
        const QRegularExpressionMatch t = kTabela.match(mensagem);
        // A check of another form, with parentheses or comparison signs at its end, is not matched
        // here either; nullopt makes ErroDoSqlite fall back on SQLite's own message.
        if (!t.hasMatch()) return std::nullopt;
        return QStringLiteral("Um valor não cabe no seu campo da tabela %1: o texto é mais longo do que o campo "
                              "guarda. Nada foi gravado.")
            .arg(t.captured(1));
    }
    const QString campo = m.captured(2);
    const int maximo = m.captured(3).toInt();
    const QString sql = st ? QString::fromUtf8(sqlite3_sql(st)) : QString();
    const QStringList tabelas = TabelasDaRegra(db, m.captured(1));
    const QString doComando = TabelaDoComando(sql);
    QString tabela;
    // Several tables may have a field with the same name and size, and so the same rule. The table
    // the command writes to is preferred; failing that, a single candidate decides, which covers a
    // row written by a trigger. Otherwise the name stays empty and the message lists the
    // candidates.
    if (tabelas.contains(doComando, Qt::CaseInsensitive)) tabela = doComando;
    else if (tabelas.size() == 1) tabela = tabelas.first();
    QString valor;
    // The bound values are searched only when the refused field is in the command's own table; a
    // field of the same name in another table may have been filled from something else.
    if (st && tabela == doComando && !tabela.isEmpty()) {
        const int n = ParametroDoCampo(sql, campo);
        const auto valores = ValoresLigados(st);
        if (n > 0 && valores.contains(n) && valores.value(n)) valor = *valores.value(n);
    }
    if (tabela.isEmpty())
        return QStringLiteral("Um valor não cabe no campo %1%2: o campo guarda no máximo %3 caracteres. Nada foi gravado.")
            .arg(campo,
                 tabelas.isEmpty() ? QString()
                                   : QStringLiteral(" (de uma das tabelas %1)").arg(tabelas.join(QStringLiteral(", "))))
            .arg(maximo);
    // A null string means that the value was not found, or that the parameter was bound to NULL.
    if (valor.isNull())
        return QStringLiteral("Um valor não cabe no campo %1 da tabela %2: o campo guarda no máximo %3 caracteres. "
                              "Nada foi gravado.")
            .arg(campo, tabela)
            .arg(maximo);
    return TextoNaoCabe(tabela, campo, maximo, valor) + QStringLiteral(" Nada foi gravado.");
}

// The caller's path comes first; without one, the connection is asked for the file of its main
// database. The result is empty when there is neither.
QString Arquivo(sqlite3* db, const QString& arquivo) {
    if (!arquivo.isEmpty()) return QFileInfo(arquivo).absoluteFilePath();
    const char* nome = db ? sqlite3_db_filename(db, "main") : nullptr;
    return nome ? QString::fromUtf8(nome) : QString();
}

// The failures whose SQLite text is only the system's cause in English ("disk I/O error",
// "attempt to write a readonly database").
bool FalhaDoSistema(int rc) {
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
        return true;
    }
    return false;
}

QString TextoFalhaDoSistema(sqlite3* db, int codigo, const QString& arquivo) {
    return QStringLiteral("Erro no arquivo de dados '%1': %2.")
        .arg(Arquivo(db, arquivo), MotivoDoSqlite(codigo, db ? sqlite3_system_errno(db) : 0));
}

} // namespace

QString TextoNaoCabe(const QString& tabela, const QString& campo, int maximo, const QString& valor) {
    return QStringLiteral("O valor %1 não cabe no campo %2 da tabela %3: o campo guarda no máximo %4 caracteres e o "
                          "valor tem %5.")
        .arg(Citado(valor), campo, tabela)
        .arg(maximo)
        .arg(Caracteres(valor));
}

QString TextoArquivoDanificado(const QString& arquivo) {
    return QStringLiteral("O arquivo de dados '%1' está danificado: uma parte dele não pode ser lida como banco de "
                          "dados. Restaure o último backup (Configurações, Backup / Restauração) com as outras "
                          "estações fora do sistema; o que foi lançado depois desse backup terá de ser lançado de "
                          "novo.")
        .arg(arquivo);
}

QString TextoArquivoOcupado(const QString& arquivo) {
    return QStringLiteral("Outra estação manteve o arquivo de dados '%1' ocupado (lendo ou gravando nele) por mais "
                          "tempo do que esta estação pode esperar: nada foi gravado. Tente de novo em seguida.")
        .arg(arquivo);
}

QString TextoLeituraOcupada(const QString& arquivo) {
    return QStringLiteral("Outra estação manteve o arquivo de dados '%1' ocupado (gravando nele) por mais tempo do que "
                          "esta estação pode esperar para lê-lo: nada foi lido agora. Tente de novo em seguida.")
        .arg(arquivo);
}

// Each code listed has its own case in ErroDoSqlite with a text that names the file, so a code
// added here needs one there too.
bool ErroDescrito(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        return true;
    }
    return false;
}

DbError ErroDoSqlite(sqlite3* db, int rc, sqlite3_stmt* st, const QString& arquivo, bool leitura) {
    // Without a connection there is no extended code or specific message, and rc with its generic
    // text stands in for them.
    const int estendido = db ? sqlite3_extended_errcode(db) : rc;
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Has to run before the tag is removed from msg below. An extended code of 0 means the
    // connection recorded no error, so rc is used instead.
    const int numero = numeroDoErro(estendido ? estendido : rc, msg);
    // The number's tag ("zov:0006 ") is for numeroDoErro, not for the user.
    static const QRegularExpression kEtiqueta(QStringLiteral("zov:\\d{4} ?"));
    msg.remove(kEtiqueta);
    switch (rc & 0xff) {
    case SQLITE_INTERRUPT:
        return DbError(numero, QStringLiteral("Operação cancelada pelo usuário."));
    case SQLITE_NOMEM:
        return DbError(Erro::Generico, QStringLiteral("Faltou memória para concluir a operação no banco de dados."));
    case SQLITE_CORRUPT:
        return DbError(numero, TextoArquivoDanificado(Arquivo(db, arquivo)));
    case SQLITE_NOTADB:
        return DbError(numero, QStringLiteral("O arquivo de dados '%1' está danificado no seu início, ou não é um banco "
                                              "de dados deste sistema. Restaure o último backup (Configurações, Backup "
                                              "/ Restauração) com as outras estações fora do sistema.")
                                   .arg(Arquivo(db, arquivo)));
    case SQLITE_CANTOPEN:
        return DbError(numero, QStringLiteral("Não foi possível abrir o arquivo de dados '%1': ele não existe, é uma "
                                              "pasta, ou o sistema não tem permissão para lê-lo e gravá-lo na sua pasta.")
                                   .arg(Arquivo(db, arquivo)));
    case SQLITE_BUSY:
        // A reading statement is recognised by SQLite itself; the leitura flag serves callers that
        // have no statement to show.
        if (leitura || (st && sqlite3_stmt_readonly(st))) return DbError(numero, TextoLeituraOcupada(Arquivo(db, arquivo)));
        return DbError(numero, TextoArquivoOcupado(Arquivo(db, arquivo)));
    case SQLITE_FULL:
        return DbError(numero, QStringLiteral("O disco do arquivo '%1' está cheio: nada foi gravado. Libere espaço no "
                                              "disco e tente de novo.")
                                   .arg(Arquivo(db, arquivo)));
    }
    // When the rule is not recognised, control goes on to the last return, which gives SQLite's
    // message without its tag.
    if (estendido == SQLITE_CONSTRAINT_CHECK)
        if (const auto texto = TextoDaRegra(db, st, msg)) return DbError(numero, *texto);
    if (FalhaDoSistema(rc)) return DbError(numero, TextoFalhaDoSistema(db, estendido ? estendido : rc, arquivo));
    return DbError(numero, msg);
}

} // namespace zov::engine
