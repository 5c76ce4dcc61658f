#pragma once

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QString>

namespace zov::platform {

// The picture control of the entry windows: holds one picture of a record (a long binary field),
// shows it scaled to the control with its proportions kept, and offers the four operations a
// window calls: Load (the user picks a picture file), Clear, Refresh (from the record's value)
// and Save (the bytes to write into the record). The picture is kept as PNG bytes, its longer
// side at most LadoMaximo pixels, so a photo from a camera does not swell the shared data file.
class TarvoCpMM4 : public QFrame {
    Q_OBJECT

public:
    static constexpr int LadoMaximo = 1024; // pixels

    explicit TarvoCpMM4(QWidget* parent = nullptr);

    // Load: asks for a file (state 1 while asking) and takes its picture. False when the user gave
    // up or the file holds no picture (then Erro() says why and the picture shown stays).
    bool Load();
    // Takes the picture of a file; false (Erro() says why) when it holds none.
    bool CarregaArquivo(const QString& caminho);
    // Clear: no picture.
    void Clear();
    // Refresh from the record: a Null or empty value is no picture; bytes that hold no picture are
    // shown as none, but kept, so a save without a change writes back what was there.
    void Refresh(const QByteArray& dados);
    // Save: the bytes to write into the record (empty for no picture); the control is unchanged
    // from here on.
    QByteArray Save();

    QByteArray Dados() const { return dados_; }
    QImage Imagem() const { return imagem_; }
    bool DataChanged() const { return alterado_; }
    QString Erro() const { return erro_; }
    // 1 while the control waits for the user's choice of file, 0 otherwise.
    int Estado() const { return estado_; }

    bool ReadOnly() const { return somenteLeitura_; }
    void ReadOnly(bool valor) { somenteLeitura_ = valor; }

    QSize sizeHint() const override { return {240, 180}; }

signals:
    // The picture was changed by the user (Load or Clear).
    void Change();
    // The control's state changed (1: waiting for the user's choice; 0: at rest).
    void EstadoMudou(int estado);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Muda(const QByteArray& dados, const QImage& imagem);
    void DefineEstado(int estado);

    QByteArray dados_;
    QImage imagem_;
    QString erro_;
    bool alterado_ = false;
    bool somenteLeitura_ = false;
    int estado_ = 0;
};

} // namespace zov::platform
