/*
 * Writes a header and rows of variants to an .xlsx file through libxlsxwriter, measuring the
 * column widths on the way. The first error stops the cell writing, but the workbook is still
 * closed, because workbook_close is also what releases it. The result goes through ArquivoAoLado,
 * which gives the file its final name only when neither the writer nor the closing step failed.
 */
#include "platform/planilha/Planilha.h"

#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <xlsxwriter.h>

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace zov::platform {

namespace {

// The type decides, not the content: a QString "007" stays text and keeps its zeros, and a bool is
// written as text too.
bool EhNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Why the writer failed, in Portuguese. The file errors are the system's (the writer opens the
// file and its temporary parts only when the workbook is closed): errno still holds their cause.
QString MotivoDoEscritor(lxw_error erro, int erroDoSistema) {
    switch (erro) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // Without a system cause the message falls back to what the writer's own code tells.
        if (erroDoSistema)
            return engine::MotivoDoErrno(erroDoSistema);
        return erro == LXW_ERROR_CREATING_XLSX_FILE ? QStringLiteral("o arquivo não pôde ser criado")
                                                   : QStringLiteral("erro ao gravar as partes da planilha no disco");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("faltou memória");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("o nome da folha não é aceito pelo formato");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("um texto é longo demais para uma célula");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("a planilha tem linhas ou colunas demais para o formato");
    default:
        return QStringLiteral("erro %1 do gravador de planilhas").arg(int(erro));
    }
}

} // namespace

QString GravaPlanilha(const QString& arquivo, const FolhaPlanilha& folha) {
    // libxlsxwriter writes nothing until workbook_close, and then writes the temporary beside the
    // name, which takes the name only once the workbook is whole and on the disk.
    ArquivoAoLado saida(arquivo);
    if (!saida.Abre())
        return QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.").arg(arquivo, saida.Motivo());
    const QByteArray caminho = QFile::encodeName(saida.Temporario());
    lxw_workbook* livro = workbook_new(caminho.constData());
    if (!livro)
        return QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(arquivo);
    const QByteArray nome = folha.nome.toUtf8();
    lxw_worksheet* planilha = workbook_add_worksheet(livro, nome.constData());
    // Widths start at 8 characters, one entry per header cell. A row longer than the header makes
    // the vector grow in mede.
    std::vector<int> largura(size_t(folha.cabecalho.size()), 8);
    const auto mede = [&](size_t coluna, int caracteres) {
        if (coluna >= largura.size())
            largura.resize(coluna + 1, 8);
        // Two characters of margin, with the result held between 8 and 80: a text of 3 characters
        // leaves 8, one of 20 gives 22, one of 200 gives 80.
        largura[coluna] = std::max(largura[coluna], std::min(caracteres + 2, 80));
    };
    lxw_error erro = LXW_NO_ERROR;
    // The loop conditions carry the error check, so erro keeps the first failure and no later cell
    // overwrites it.
    for (int c = 0; c < folha.cabecalho.size() && erro == LXW_NO_ERROR; ++c) {
        erro = worksheet_write_string(planilha, 0, lxw_col_t(c), folha.cabecalho[c].toUtf8().constData(), nullptr);
        mede(size_t(c), int(folha.cabecalho[c].size()));
    }
    for (size_t l = 0; l < folha.linhas.size() && erro == LXW_NO_ERROR; ++l) {
        const auto& linha = folha.linhas[l];
        for (size_t c = 0; c < linha.size() && erro == LXW_NO_ERROR; ++c) {
            const QVariant& v = linha[c];
            // Sheet rows count from 0 and the header has row 0, so folha.linhas[0] goes to row 1,
            // which a spreadsheet shows as 2.
            const lxw_row_t r = lxw_row_t(l + 1);
            // The column index still advances, so the values after an empty one stay under their
            // own headers.
            if (!v.isValid() || v.isNull())
                continue;
            if (EhNumero(v)) {
                erro = worksheet_write_number(planilha, r, lxw_col_t(c), v.toDouble(), nullptr);
                mede(c, int(QString::number(v.toDouble()).size()));
            } else {
                const QString texto = v.toString();
                if (texto.isEmpty())
                    continue;
                erro = worksheet_write_string(planilha, r, lxw_col_t(c), texto.toUtf8().constData(), nullptr);
                mede(c, int(texto.size()));
            }
        }
    }
    // Widths are final only after every row has been measured, and they have to be set before the
    // workbook is closed.
    for (size_t c = 0; c < largura.size() && erro == LXW_NO_ERROR; ++c)
        erro = worksheet_set_column(planilha, lxw_col_t(c), lxw_col_t(c), largura[c], nullptr);
    // Cleared so that a value left by some earlier call is not taken for the cause of a failure in
    // workbook_close.
    errno = 0;
    const lxw_error fecha = workbook_close(livro);
    // Saved at once, before another call can change errno.
    const int erroDoSistema = errno;
    // An error from the cells came first and takes precedence over the result of closing.
    if (erro == LXW_NO_ERROR)
        erro = fecha;
    // errno was taken around workbook_close, so it goes along only when the error matches what
    // closing returned. For an earlier error 0 is passed instead.
    if (erro != LXW_NO_ERROR)
        saida.Falha(MotivoDoEscritor(erro, erro == fecha ? erroDoSistema : 0));
    // Conclui runs only when no failure was recorded, so a broken workbook never takes the final
    // name.
    if (saida.Falhou() || !saida.Conclui())
        return QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.").arg(arquivo, saida.Motivo());
    return {};
}

} // namespace zov::platform
