/*
 * Turns a picture file into the bytes stored in the resource file, choosing by extension: PNG
 * content passes through undecoded, SVG content is drawn and encoded as PNG.
 */
#include "ImagemRecurso.h"

#include "CompiladorRecursos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace zov::rescomp {

// Takes the name up to its last dot, so "6.svg" gives 6 while "6.1.svg" is refused.
qint32 ImagemRecurso::Numero(const QString& caminho) {
    bool ok = false;
    const qint32 numero = QFileInfo(caminho).completeBaseName().toInt(&ok);
    if (!ok) throw ErroRecurso(caminho + QStringLiteral(": o nome da imagem deve ser o seu número."));
    return numero;
}

QByteArray ImagemRecurso::RenderizaSvg(const QByteArray& svg, const QString& nome) {
    QSvgRenderer renderizador(svg);
    if (!renderizador.isValid() || renderizador.defaultSize().isEmpty()) {
        throw ErroRecurso(nome + QStringLiteral(": desenho SVG inválido."));
    }
    QImage imagem(renderizador.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before drawing.
    imagem.fill(Qt::transparent);
    {
        // The inner block destroys the painter, ending its work on the image before save reads it.
        QPainter pintor(&imagem);
        renderizador.render(&pintor);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, "PNG")) throw ErroRecurso(nome + QStringLiteral(": falha ao gerar o PNG."));
    return png;
}

QByteArray ImagemRecurso::Prepara(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroRecurso(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    }
    const QByteArray conteudo = arquivo.readAll();
    // Lower-cased so that "232.PNG" is accepted too.
    const QString extensao = QFileInfo(caminho).suffix().toLower();
    if (extensao == u"png") return conteudo;
    if (extensao == u"svg") return RenderizaSvg(conteudo, caminho);
    throw ErroRecurso(caminho + QStringLiteral(": use imagens .png ou .svg."));
}

} // namespace zov::rescomp
