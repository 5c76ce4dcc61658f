/*
 * Builds the answer texts of Executar and takes them apart again. The first bar ends the source
 * and the first dash after it starts the description, so the builders and readers must keep the
 * same separators.
 */
#include "shell/tela/RespostaExecutar.h"

#include "core/base/Numeros.h"

namespace zov::shell {

QString RespostaExecutar::TextoErro(const QString& origem, int numero, const QString& descricao) {
    return origem + u'|' + QString::number(numero) + QStringLiteral(" - ") + descricao;
}

QString RespostaExecutar::TextoConcorrencia(const QString& titulo, int vgEmBrowse, const QString& mensagem) {
    const int numero = vgEmBrowse == 0 ? 3600 : 3601;
    return titulo + u'|' + QString::number(numero) + u'|' + mensagem;
}

bool RespostaExecutar::EhTextoErro(const QString& resposta) {
    const qsizetype barra = resposta.indexOf(u'|');
    const qsizetype traco = resposta.indexOf(u'-');
    return barra >= 0 && traco >= 0 && barra < traco;
}

// "Tela|12 - falha" gives origem "Tela", numero 12 and descricao "falha".
RespostaExecutar::Erro RespostaExecutar::Interpreta(const QString& resposta) {
    Erro erro;
    const qsizetype barra = resposta.indexOf(u'|');
    if (barra < 0) {
        // Without a bar the whole text becomes the description, with no source and number 0.
        erro.descricao = resposta;
        return erro;
    }
    erro.origem = resposta.left(barra);
    const QString resto = resposta.mid(barra + 1);
    erro.numero = static_cast<int>(core::NumeroInicial(resto));
    // Searched in resto, so a dash inside the source does not split the text.
    const qsizetype traco = resto.indexOf(u'-');
    if (traco >= 0) {
        QString descricao = resto.mid(traco + 1);
        qsizetype inicio = 0;
        while (inicio < descricao.size() && descricao.at(inicio).isSpace())
            ++inicio;
        erro.descricao = descricao.mid(inicio);
    }
    return erro;
}

} // namespace zov::shell
