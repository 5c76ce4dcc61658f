#include "shell/ferramentas/ConsultasSalvas.h"

#include "core/base/Arquivos.h"
#include "core/base/Condicoes.h"
#include "core/base/Ini.h"
#include "core/base/SqlTexto.h"
#include "core/base/Trava.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

namespace zov::shell {

namespace {

const QString kSecao = QStringLiteral("CONSULTAS");
const QString kNome = QStringLiteral("Nome da consulta ");
const QString kDono = QStringLiteral("Usuário ");
const QString kBanco = QStringLiteral("Banco de dados ");
const QString kEdicao = QStringLiteral("Edicao ");
const QString kSql = QStringLiteral("SQL ");
const QString kFiltro = QStringLiteral("SQL Filtro Inicial ");
const QString kOrdem = QStringLiteral("SQL Ordem Inicial ");
constexpr int kTamanhoPedaco = 120;

QString Pedaco(const QString& chave, int numero, int pedaco) {
    return chave + QString::number(numero) + u'.' + QString::number(pedaco);
}

// The stored SQL with the filter put in its WHERE clause: after the FROM clause and before a
// GROUP BY or HAVING (appended there it would make a grouped query unreadable), joined
// (core::JuntaCondicoes) to a WHERE the text already has.
QString ComFiltro(const QString& sql, const QString& filtro) {
    const bool depoisDoFrom = core::ExtraiClausula(sql, core::ClausulaGroupBy).isEmpty() &&
                              core::ExtraiClausula(sql, core::ClausulaHaving).isEmpty() &&
                              core::ExtraiClausula(sql, core::ClausulaOrderBy).isEmpty() &&
                              core::ExtraiClausula(sql, core::ClausulaWhere).isEmpty();
    if (depoisDoFrom) return sql + QStringLiteral(" WHERE ") + filtro;
    QString junto = core::AplicaFiltro(sql, filtro);
    return junto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
}

// The query's text from its three stored texts: the SQL, the filter in its WHERE clause, " ORDER BY "
// and the order; right-trimmed, a final ";" dropped.
QString Junta(QString sql, const QString& filtro, const QString& ordem) {
    if (!filtro.trimmed().isEmpty()) sql = ComFiltro(sql, filtro.trimmed());
    if (!ordem.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordem.trimmed();
    while (sql.endsWith(u' ')) sql.chop(1);
    if (sql.endsWith(u';')) sql.chop(1);
    return sql;
}

} // namespace

QString ConsultasSalvas::Le(const QString& chave) const { return core::LeIni(kSecao, chave, m_arquivo); }

QString ConsultasSalvas::LePedacos(const QString& chave, int numero) const {
    QString texto;
    for (int m = 1;; ++m) {
        const QString pedaco = Le(Pedaco(chave, numero, m));
        if (pedaco.isEmpty()) break;
        texto += pedaco + u' ';
    }
    while (texto.endsWith(u' ')) texto.chop(1);
    return texto;
}

QList<ConsultaSalva> ConsultasSalvas::Todas() const {
    QList<ConsultaSalva> consultas;
    for (int n = 1;; ++n) {
        ConsultaSalva c;
        c.nome = Le(kNome + QString::number(n));
        if (c.nome.isEmpty()) break;
        c.numero = n;
        c.dono = Le(kDono + QString::number(n));
        c.banco = std::max(0, core::IndiceBanco(Le(kBanco + QString::number(n))));
        c.sql = LePedacos(kSql, n);
        c.filtro = LePedacos(kFiltro, n);
        c.ordem = LePedacos(kOrdem, n);
        consultas.append(c);
    }
    return consultas;
}

int ConsultasSalvas::Numero(const QString& nome) const {
    for (int n = 1;; ++n) {
        const QString lido = Le(kNome + QString::number(n));
        if (lido.isEmpty()) return 0;
        if (lido == nome) return n;
    }
}

void ConsultasSalvas::ApagaPedacos(const QString& chave, int numero) const {
    for (int m = 1; !Le(Pedaco(chave, numero, m)).isEmpty() || m == 1; ++m)
        ApagaChave(Pedaco(chave, numero, m));
}

void ConsultasSalvas::MovePedacos(const QString& chave, int de, int para) const {
    ApagaPedacos(chave, para);
    for (int m = 1;; ++m) {
        const QString pedaco = Le(Pedaco(chave, de, m));
        const bool ultimo = pedaco.isEmpty();
        // An empty clause is kept as an empty piece 1.
        if (!ultimo || m == 1) GravaChave(Pedaco(chave, para, m), pedaco);
        ApagaChave(Pedaco(chave, de, m));
        if (ultimo) break;
    }
}

bool ConsultasSalvas::GravaChave(const QString& chave, const QString& valor) const {
    QString motivo;
    if (core::GravaIni(kSecao, chave, valor, m_arquivo, &motivo)) return true;
    if (m_motivo.isEmpty()) m_motivo = motivo;
    return false;
}

bool ConsultasSalvas::ApagaChave(const QString& chave) const {
    QString motivo;
    if (core::ApagaIni(kSecao, chave, m_arquivo, &motivo)) return true;
    if (m_motivo.isEmpty()) m_motivo = motivo;
    return false;
}

bool ConsultasSalvas::SobTrava(const std::function<bool()>& passos) const {
    // A lock of its own beside the file: GravaIni takes the file's ".lock" for each key, while this
    // one spans the whole save or delete (finding the number, then every key).
    m_naoReposto.clear();
    m_motivo.clear();
    QLockFile trava(m_arquivo + QStringLiteral(".consultas.lock"));
    m_motivo = core::TomaTrava(trava);
    if (!m_motivo.isEmpty()) return false;
    QFile antes(m_arquivo);
    const bool existia = antes.exists();
    QByteArray conteudo;
    if (existia) {
        if (!antes.open(QIODevice::ReadOnly)) {
            m_motivo = engine::MotivoDoArquivo(antes);
            return false;
        }
        conteudo = antes.readAll();
        antes.close();
    }
    // A key whose write failed fails the whole, also where passos goes on past it.
    if (passos() && m_motivo.isEmpty()) return true;
    // Put the file back whole: half a save or half a renumbering would mix queries.
    if (!existia) {
        QFile novo(m_arquivo);
        if (novo.exists() && !novo.remove())
            m_naoReposto = QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(m_arquivo), engine::MotivoDoArquivo(novo));
        return false;
    }
    // A failure before the first key changed leaves nothing to put back.
    QFile depois(m_arquivo);
    if (!depois.open(QIODevice::ReadOnly) || depois.readAll() != conteudo)
        m_naoReposto = platform::GravaArquivo(m_arquivo, conteudo);
    return false;
}

bool ConsultasSalvas::Apaga(const QString& nome) const {
    return SobTrava([&] {
        const int alvo = Numero(nome);
        if (alvo == 0) return true;
        bool ok = true;
        for (const QString& chave : {kSql, kFiltro, kOrdem}) ApagaPedacos(chave, alvo);
        int n = alvo + 1;
        for (; !Le(kNome + QString::number(n)).isEmpty(); ++n) {
            for (const QString& chave : {kNome, kDono, kBanco, kEdicao})
                ok = GravaChave(chave + QString::number(n - 1), Le(chave + QString::number(n))) && ok;
            for (const QString& chave : {kSql, kFiltro, kOrdem}) MovePedacos(chave, n, n - 1);
        }
        for (const QString& chave : {kNome, kDono, kBanco, kEdicao})
            ok = ApagaChave(chave + QString::number(n - 1)) && ok;
        return ok;
    });
}

std::optional<ConsultasSalvas::ParaMontar> ConsultasSalvas::LeParaMontar(const QString& nome) const {
    const int n = Numero(nome);
    if (n == 0) return std::nullopt;
    ParaMontar c;
    c.edicao = Le(kEdicao + QString::number(n)).trimmed().toInt();
    c.todos = Le(kDono + QString::number(n)) == QLatin1String(kTodos);
    c.banco = std::max(0, core::IndiceBanco(Le(kBanco + QString::number(n))));
    c.sql = Junta(LePedacos(kSql, n), LePedacos(kFiltro, n), LePedacos(kOrdem, n));
    return c;
}

QString ConsultasSalvas::TextoCompleto(const ConsultaSalva& c) { return Junta(c.sql, c.filtro, c.ordem); }

QString ConsultasSalvas::TextoLido(const Gravacao& g) {
    QString sql = g.sql;
    sql.replace(u'\r', u' ').replace(u'\n', u' ');
    return Junta(sql.trimmed(), g.filtro, g.ordem);
}

QStringList ConsultasSalvas::Pedacos(const QString& texto) {
    QStringList pedacos;
    QString resto = texto;
    while (!resto.trimmed().isEmpty()) {
        qsizetype corte = resto.size();
        if (resto.size() > kTamanhoPedaco) {
            corte = resto.left(kTamanhoPedaco).lastIndexOf(u' ');
            // No blank to cut at (or only a leading one): cut at the limit, so that no piece
            // is longer than the file's reader reads back.
            if (corte <= 0) corte = kTamanhoPedaco;
        }
        pedacos.append(resto.left(corte).trimmed());
        resto = resto.mid(corte);
    }
    if (pedacos.isEmpty()) pedacos.append(QString());
    return pedacos;
}

bool ConsultasSalvas::GravaPedacos(const QString& chave, int numero, const QString& texto) const {
    bool ok = true;
    const QStringList pedacos = Pedacos(texto);
    for (int m = 1; m <= pedacos.size(); ++m) {
        QString valor = pedacos[m - 1];
        // The reader drops one pair of surrounding quotes: a piece such as 'A' AND X = 'B' keeps
        // its own quotes inside a pair that the reader takes off.
        if (!valor.isEmpty() && (valor.front() == u'\'' || valor.front() == u'"') && valor.back() == valor.front())
            valor = u'"' + valor + u'"';
        ok = GravaChave(Pedaco(chave, numero, m), valor) && ok;
    }
    for (int m = int(pedacos.size()) + 1; !Le(Pedaco(chave, numero, m)).isEmpty(); ++m)
        ok = ApagaChave(Pedaco(chave, numero, m)) && ok;
    return ok;
}

bool ConsultasSalvas::Grava(const Gravacao& g, bool* novaConsulta) const {
    return SobTrava([&] {
        int n = 1;
        for (;; ++n) {
            const QString lido = Le(kNome + QString::number(n));
            if (lido.isEmpty() || lido == g.nome) break;
        }
        if (novaConsulta) *novaConsulta = Le(kNome + QString::number(n)).isEmpty();
        const QString num = QString::number(n);
        QString sql = g.sql;
        sql.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        bool ok = GravaChave(kNome + num, g.nome);
        ok = GravaChave(kEdicao + num, QString::number(g.edicao)) && ok;
        ok = GravaPedacos(kFiltro, n, g.filtro) && ok;
        ok = GravaPedacos(kOrdem, n, g.ordem) && ok;
        ok = GravaPedacos(kSql, n, sql) && ok;
        ok = GravaChave(kDono + num, g.dono) && ok;
        ok = GravaChave(kBanco + num, g.arquivoBanco) && ok;
        return ok;
    });
}

QString ConsultasSalvas::PrimeiraTabela(const QString& sql) {
    // Keywords in any case, followed by any blank: a query typed in free edit or kept by hand in
    // the file is listed as written.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch achado = from.match(sql);
    if (!achado.hasMatch()) return {};
    QString resto = sql.mid(achado.capturedEnd()).trimmed();
    for (const char* fim : {"WHERE\\s", "GROUP\\s+BY\\s", "ORDER\\s+BY\\s"}) {
        const QRegularExpression palavra(QStringLiteral("\\b") + QLatin1String(fim), QRegularExpression::CaseInsensitiveOption);
        const qsizetype onde = resto.indexOf(palavra);
        if (onde >= 0) {
            resto = resto.left(onde);
            break;
        }
    }
    resto = resto.trimmed();
    qsizetype corte = resto.size();
    for (QChar c : {QChar(u','), QChar(u';'), QChar(u'\r'), QChar(u'\n')}) {
        const qsizetype onde = resto.indexOf(c);
        if (onde >= 0) corte = std::min(corte, onde);
    }
    return resto.left(corte).remove(u'[').remove(u']').trimmed();
}

} // namespace zov::shell
