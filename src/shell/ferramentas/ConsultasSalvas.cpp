#include "shell/ferramentas/ConsultasSalvas.h"

#include "core/base/Arquivos.h"
#include "core/base/Ini.h"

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

QString Pedaco(const QString& chave, int numero, int pedaco) {
    return chave + QString::number(numero) + u'.' + QString::number(pedaco);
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
        core::ApagaIni(kSecao, Pedaco(chave, numero, m), m_arquivo);
}

void ConsultasSalvas::MovePedacos(const QString& chave, int de, int para) const {
    ApagaPedacos(chave, para);
    for (int m = 1;; ++m) {
        const QString pedaco = Le(Pedaco(chave, de, m));
        const bool ultimo = pedaco.isEmpty();
        // An empty clause is kept as an empty piece 1.
        if (!ultimo || m == 1) core::GravaIni(kSecao, Pedaco(chave, para, m), pedaco, m_arquivo);
        core::ApagaIni(kSecao, Pedaco(chave, de, m), m_arquivo);
        if (ultimo) break;
    }
}

void ConsultasSalvas::Apaga(const QString& nome) const {
    const int alvo = Numero(nome);
    if (alvo == 0) return;
    for (const QString& chave : {kSql, kFiltro, kOrdem}) ApagaPedacos(chave, alvo);
    int n = alvo + 1;
    for (; !Le(kNome + QString::number(n)).isEmpty(); ++n) {
        for (const QString& chave : {kNome, kDono, kBanco, kEdicao})
            core::GravaIni(kSecao, chave + QString::number(n - 1), Le(chave + QString::number(n)), m_arquivo);
        for (const QString& chave : {kSql, kFiltro, kOrdem}) MovePedacos(chave, n, n - 1);
    }
    for (const QString& chave : {kNome, kDono, kBanco, kEdicao})
        core::ApagaIni(kSecao, chave + QString::number(n - 1), m_arquivo);
}

QString ConsultasSalvas::PrimeiraTabela(const QString& sql) {
    const qsizetype de = sql.indexOf(QStringLiteral("FROM "));
    if (de < 0) return {};
    QString resto = sql.mid(de + 5).trimmed();
    for (const char* fim : {"WHERE ", "GROUP BY ", "ORDER BY "}) {
        const qsizetype onde = resto.indexOf(QLatin1String(fim));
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
