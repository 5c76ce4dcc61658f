/*
 * Holds a record's picture twice, as the bytes to be stored and as the decoded image that is
 * painted. Loading a file and clearing go through Muda, which marks the control changed and emits
 * Change; Refresh fills it from the record without either. Save hands back the bytes and drops the
 * mark, so a window calls it when it writes the record.
 */
#include "platform/ui/TarvoCpMM4.h"

#include "platform/ui/Costuras.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>

namespace zov::platform {

namespace {

QString EscolhaPorDialogo(QWidget* pai) {
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Escolha a figura"), QString(),
                                        QStringLiteral("Figuras (*.png *.jpg *.jpeg *.bmp *.gif);;Todos os arquivos (*)"));
}

QByteArray ComoPng(const QImage& imagem) {
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    return bytes;
}

} // namespace

TarvoCpMM4::TarvoCpMM4(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(80, 60);
}

bool TarvoCpMM4::Load() {
    erro_.clear();
    // A read-only control refuses before the state changes, so no signal is emitted and Erro()
    // stays empty.
    if (somenteLeitura_) return false;
    DefineEstado(1);
    const QString caminho =
        costuras::EscolhaDeFigura ? costuras::EscolhaDeFigura(this) : EscolhaPorDialogo(this);
    // Back to rest before the file is read, so a Change handler already finds Estado() at 0.
    DefineEstado(0);
    if (caminho.isEmpty()) return false;
    return CarregaArquivo(caminho);
}

bool TarvoCpMM4::CarregaArquivo(const QString& caminho) {
    erro_.clear();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro_ = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho);
        return false;
    }
    // Read from the file itself: a huge file that holds no picture is never loaded whole.
    QImageReader leitor(&arquivo);
    // Applies the orientation stored in the file, since the PNG made from the image holds the
    // pixels already turned.
    leitor.setAutoTransform(true);
    // Decoding a huge picture would take the station's memory: the reader scales it while reading.
    const QSize tamanho = leitor.size();
    // The limit is a square, so a quarter turn cannot break it: 4000x3000 is read as 1024x768,
    // while 800x600 keeps its size.
    if (tamanho.isValid() && std::max(tamanho.width(), tamanho.height()) > LadoMaximo)
        leitor.setScaledSize(tamanho.scaled(LadoMaximo, LadoMaximo, Qt::KeepAspectRatio));
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        erro_ = QStringLiteral("O arquivo %1 não contém uma figura.").arg(caminho);
        return false;
    }
    // Reached only after a successful decode, so a failed load leaves the former picture and its
    // changed mark alone.
    Muda(ComoPng(imagem), imagem);
    return true;
}

void TarvoCpMM4::Clear() {
    // Both are tested because Refresh may keep bytes that decode to no image; clearing those is
    // still a change.
    if (dados_.isEmpty() && imagem_.isNull()) return;
    Muda({}, {});
}

void TarvoCpMM4::Refresh(const QByteArray& dados) {
    // The bytes are kept as given, not encoded again, so saving an untouched record returns them
    // identical.
    dados_ = dados;
    imagem_ = QImage::fromData(dados);
    alterado_ = false;
    erro_.clear();
    update();
}

QByteArray TarvoCpMM4::Save() {
    alterado_ = false;
    return dados_;
}

void TarvoCpMM4::Muda(const QByteArray& dados, const QImage& imagem) {
    dados_ = dados;
    imagem_ = imagem;
    alterado_ = true;
    update();
    emit Change();
}

void TarvoCpMM4::DefineEstado(int estado) {
    // Setting the same state again emits nothing.
    if (estado_ == estado) return;
    estado_ = estado;
    emit EstadoMudou(estado);
}

void TarvoCpMM4::paintEvent(QPaintEvent* evento) {
    QFrame::paintEvent(evento);
    if (imagem_.isNull()) return;
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    QSize tamanho = imagem_.size();
    // A small picture is not blown up; a large one shrinks to the control.
    if (tamanho.width() > area.width() || tamanho.height() > area.height())
        tamanho.scale(area.size(), Qt::KeepAspectRatio);
    // Sized at the origin first, then moved, so a picture smaller than the area is centred.
    QRect destino(QPoint(), tamanho);
    destino.moveCenter(area.center());
    pintor.drawImage(destino, imagem_);
}

} // namespace zov::platform
