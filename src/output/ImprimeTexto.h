#pragma once

#include "platform/saida/FilaImpressao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace zov::output {

using platform::FilaImpressao;

// A failure of the raw text printer: number and description.
class ErroImpressao : public std::runtime_error {
public:
    ErroImpressao(qint64 numero, const QString& descricao)
        : std::runtime_error(descricao.toStdString()), m_numero(numero), m_descricao(descricao) {}
    qint64 numero() const { return m_numero; }
    QString descricao() const { return m_descricao; }

private:
    qint64 m_numero;
    QString m_descricao;
};

// Sends plain text straight to a printer queue, past the printer driver: each job starts with an
// ESC/P reset (page length MaxLinhas), accented letters go as the plain letter, a backspace and the
// mark, so that character printers without those letters overstrike them; text in Windows-1252.
class ImprimeTexto {
public:
    static constexpr qint64 kErroAbrir = 0x80040001;
    static constexpr qint64 kErroImprimir = 0x80040002;

    // Opens the queue (the system's default printer when nome is empty). Throws kErroAbrir.
    ImprimeTexto(std::unique_ptr<FilaImpressao> fila, const QString& nome,
                 const QString& tituloAplicacao);
    ~ImprimeTexto();

    QString TituloTarefa;
    QString ResetCode; // replaces the default reset when not empty

    QString NomeDevice() const { return m_nome; }
    int MaxLinhas() const { return m_maxLinhas; }
    void setMaxLinhas(int linhas);
    int LargLinha() const { return m_largLinha; }
    void setLargLinha(int largura) { m_largLinha = largura; }

    // Sends the texts in order (a job is started first when none is open). Throws kErroImprimir
    // when the queue takes fewer bytes than sent.
    void Imprime(const QStringList& textos);
    void Imprime(const QString& texto) { Imprime(QStringList{texto}); }
    void EndDoc();
    void KillDoc();
    // Writes texto into the page buffer from (linha, coluna), both 0-based and clamped to 0.
    void Say(int& linha, int& coluna, const QString& texto);
    // The page buffer: rows right-trimmed with CR LF, trailing empty rows dropped, then a form feed.
    QString MontaInfo() const;

    QByteArray ResetPadrao() const { return m_resetPadrao; }
    // The text with its accented letters overstruck.
    static QString ConverteAcentos(const QString& texto);

private:
    void LimpaPagina();
    std::unique_ptr<FilaImpressao> m_fila;
    QString m_nome;
    bool m_tarefa = false;
    bool m_resetPendente = true;
    QByteArray m_resetPadrao;
    int m_maxLinhas = 66;
    int m_largLinha = 80;
    QStringList m_pagina;
};

} // namespace zov::output
