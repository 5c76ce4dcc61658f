#include "platform/planilha/Planilha.h"

#include <xlsxwriter.h>

#include <QFile>

#include <algorithm>

namespace zov::platform {

namespace {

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

} // namespace

QString GravaPlanilha(const QString& arquivo, const FolhaPlanilha& folha) {
    // libxlsxwriter writes nothing until workbook_close; an existing file is replaced then.
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new(caminho.constData());
    if (!livro)
        return QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(arquivo);
    const QByteArray nome = folha.nome.toUtf8();
    lxw_worksheet* planilha = workbook_add_worksheet(livro, nome.constData());
    std::vector<int> largura(size_t(folha.cabecalho.size()), 8);
    const auto mede = [&](size_t coluna, int caracteres) {
        if (coluna >= largura.size())
            largura.resize(coluna + 1, 8);
        largura[coluna] = std::max(largura[coluna], std::min(caracteres + 2, 80));
    };
    lxw_error erro = LXW_NO_ERROR;
    for (int c = 0; c < folha.cabecalho.size() && erro == LXW_NO_ERROR; ++c) {
        erro = worksheet_write_string(planilha, 0, lxw_col_t(c), folha.cabecalho[c].toUtf8().constData(), nullptr);
        mede(size_t(c), int(folha.cabecalho[c].size()));
    }
    for (size_t l = 0; l < folha.linhas.size() && erro == LXW_NO_ERROR; ++l) {
        const auto& linha = folha.linhas[l];
        for (size_t c = 0; c < linha.size() && erro == LXW_NO_ERROR; ++c) {
            const QVariant& v = linha[c];
            const lxw_row_t r = lxw_row_t(l + 1);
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
    for (size_t c = 0; c < largura.size() && erro == LXW_NO_ERROR; ++c)
        erro = worksheet_set_column(planilha, lxw_col_t(c), lxw_col_t(c), largura[c], nullptr);
    const lxw_error fecha = workbook_close(livro);
    if (erro == LXW_NO_ERROR)
        erro = fecha;
    if (erro != LXW_NO_ERROR)
        return QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.")
            .arg(arquivo, QString::fromUtf8(lxw_strerror(erro)));
    return {};
}

} // namespace zov::platform
