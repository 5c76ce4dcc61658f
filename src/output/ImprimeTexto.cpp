/*
 * Sends raw text jobs to a printer queue and keeps a separate page buffer for text placed by row
 * and column. The first Imprime starts a job and puts the reset in front of the data; later calls
 * add to that job until EndDoc or KillDoc closes it and arms the reset again. Say fills the buffer
 * and MontaInfo turns it into text, which the caller passes to Imprime. A successful Imprime
 * blanks the buffer, so MontaInfo has to come first.
 */
#include "output/ImprimeTexto.h"

#include "core/base/Cp1252.h"
#include "core/base/Textos.h"

#include <QHash>

namespace zov::output {

namespace {

constexpr char kEsc = 27;

} // namespace

ImprimeTexto::ImprimeTexto(std::unique_ptr<FilaImpressao> fila, const QString& nome,
                           const QString& tituloAplicacao)
    : TituloTarefa(QStringLiteral("Imprimindo de ") + tituloAplicacao), m_fila(std::move(fila)),
      m_nome(nome.isEmpty() ? platform::ImpressoraDoSistema() : nome) {
    if (!m_fila->Abre(m_nome))
        throw ErroImpressao(kErroAbrir, QStringLiteral("Erro ao abrir impressora: ") + m_nome);
    setMaxLinhas(66);
}

ImprimeTexto::~ImprimeTexto() {
    if (m_tarefa)
        m_fila->TerminaTarefa();
}

// Rebuilds the default reset and blanks the page buffer, losing what Say has written. A job
// already begun keeps its old page length, as the reset goes out only at the start of a job.
void ImprimeTexto::setMaxLinhas(int linhas) {
    m_maxLinhas = linhas;
    m_resetPadrao.clear();
    // Stands first because it initialises the printer and would undo the settings after it.
    m_resetPadrao.append(kEsc).append('@');
    m_resetPadrao.append(kEsc).append('2');
    // The length counts lines at the spacing in force, so it follows the line spacing command. It
    // is a single byte: 256 would go out as 0.
    m_resetPadrao.append(kEsc).append('C').append(char(linhas & 0xFF));
    m_resetPadrao.append(char(18));
    m_resetPadrao.append(kEsc).append('k').append(char(1));
    m_resetPadrao.append(kEsc).append('x').append(char(0));
    m_resetPadrao.append(kEsc).append('P');
    LimpaPagina();
}

QString ImprimeTexto::ConverteAcentos(const QString& texto) {
    static const QHash<QChar, QString> kTabela = [] {
        QHash<QChar, QString> t;
        // Pairs letras and simples by index, so both strings must have the same length.
        const auto poe = [&](const QString& letras, const QString& simples, QChar marca) {
            for (qsizetype i = 0; i < letras.size(); ++i)
                t.insert(letras[i], QString(simples[i]) + QChar(8) + marca);
        };
        poe(QStringLiteral("ÀÈàè"), QStringLiteral("AEae"), u'`');
        poe(QStringLiteral("ÁÉÍÓÚáéíóú"), QStringLiteral("AEIOUaeiou"), u'\'');
        poe(QStringLiteral("Çç"), QStringLiteral("Cc"), u',');
        poe(QStringLiteral("ÂÊÔâêô"), QStringLiteral("AEOaeo"), u'^');
        poe(QStringLiteral("ÃÑÕãñõ"), QStringLiteral("ANOano"), u'~');
        poe(QStringLiteral("Üü"), QStringLiteral("Uu"), u'"');
        return t;
    }();
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const auto it = kTabela.constFind(c);
        r += it == kTabela.cend() ? QString(c) : *it;
    }
    return r;
}

void ImprimeTexto::Imprime(const QStringList& textos) {
    QByteArray dados;
    if (!m_tarefa) {
        m_tarefa = m_fila->IniciaTarefa(TituloTarefa);
        if (m_resetPendente) {
            dados = ResetCode.isEmpty() ? m_resetPadrao : core::Cp1252::Codifica(ResetCode);
            m_resetPendente = false;
        }
    }
    const QByteArray espaco8 = QByteArray(1, kEsc) + '0';
    for (const QString& t : textos) {
        const QByteArray parte = core::Cp1252::Codifica(ConverteAcentos(t));
        // A line spacing of 1/8 inch asked by the caller replaces the reset's 1/6 inch: only that
        // control sequence changes, never a digit "2" of the text.
        if (parte.contains(espaco8))
            dados.replace(QByteArray(1, kEsc) + '2', espaco8);
        // Added after the replacement, so an ESC 2 inside this same text is left alone.
        dados += parte;
    }
    // Without a job the test stops before writing. When this throws, the page buffer keeps its
    // rows.
    if (!m_tarefa || m_fila->Escreve(dados) < dados.size())
        throw ErroImpressao(kErroImprimir, QStringLiteral("Erro ao imprimir dados..."));
    LimpaPagina();
}

void ImprimeTexto::EndDoc() {
    if (m_tarefa)
        m_fila->TerminaTarefa();
    m_tarefa = false;
    m_resetPendente = true;
}

void ImprimeTexto::KillDoc() {
    if (m_tarefa)
        m_fila->CancelaTarefa();
    m_tarefa = false;
    m_resetPendente = true;
}

// With MaxLinhas at 0 or below the page has no rows, which Say checks for.
void ImprimeTexto::LimpaPagina() {
    m_pagina = QStringList();
    for (int i = 0; i < m_maxLinhas; ++i)
        m_pagina << QString(m_largLinha, u' ');
}

// An out-of-range position goes to 0, not to the nearest edge: row 66 of a 66-line page becomes
// row 0. Both arguments are references, so the caller sees the corrected values.
void ImprimeTexto::Say(int& linha, int& coluna, const QString& texto) {
    if (linha < 0 || linha > m_maxLinhas - 1)
        linha = 0;
    if (coluna < 0 || coluna > m_largLinha - 1)
        coluna = 0;
    if (m_pagina.isEmpty())
        return;
    QString& l = m_pagina[linha];
    // setLargLinha does not touch existing rows, so the row is padded or cut to the current width
    // before writing.
    l = l.leftJustified(m_largLinha, u' ', true);
    // Clipped at the right edge without wrapping: at column 75 of 80, ten characters leave five.
    const QString parte = texto.left(m_largLinha - coluna);
    l.replace(coluna, parte.size(), parte);
}

QString ImprimeTexto::MontaInfo() const {
    QString r;
    for (const QString& l : m_pagina)
        r += ConverteAcentos(core::SemBrancosFinais(l)) + QStringLiteral("\r\n");
    while (r.endsWith(QStringLiteral("\r\n")))
        r.chop(2);
    return r + QChar(12);
}

} // namespace zov::output
