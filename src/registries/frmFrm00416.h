#pragma once

#include "registries/JanelaCatalogo.h"

#include <QByteArray>

namespace zov::platform {
class TarvoBotao;
class TarvoCpMM4;
}

namespace zov::registries {

// The transport coordinator printed on the service orders: the one row of Coordenador, the name
// in txtCp(0) and the picture in the picture control mmCampo(0), which Botao(0) loads from a file.
class frmFrm00416 : public JanelaCatalogo {
    Q_OBJECT

public:
    explicit frmFrm00416(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;

    platform::TarvoCpMM4* mmCampo(int i) const { return i == 0 ? m_foto : nullptr; }
    platform::TarvoBotao* Botao(int i) const { return i == 0 ? m_botao : nullptr; }

private:
    void MontaFoto();
    void CarregaFoto();
    QString FotoDoRegistro();
    QString GravaFoto();
    QString ConcorrenciaFoto(const QString& resposta);

    platform::TarvoCpMM4* m_foto = nullptr;
    platform::TarvoBotao* m_botao = nullptr;
    QByteArray m_fotoLida; // the picture as the record held it when shown
};

} // namespace zov::registries
