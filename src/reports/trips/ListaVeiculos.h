#pragma once

#include "shell/entrada/CampoEntrada.h"

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace zov::shell {
class ListaConsulta;
}

namespace zov::reports {

// A report criterion's vehicle box and its list: F4 in the box or its button opens the list of the
// vehicles (consulta), the code chosen is written into the box, and the label shows the vehicle the
// code typed names, read from the fleet database.
class ListaVeiculos : public QObject {
public:
    ListaVeiculos(QLineEdit* caixa, QToolButton* botao, QLabel* descricao, shell::ConsultaCampo consulta);

    // While it answers true the list does not open (the window is loading or running).
    std::function<bool()> ocupada;
    // A failure to read the list, for the window to show.
    std::function<void(const QString&)> erro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Abre();
    void MostraVeiculo();

    QLineEdit* m_caixa;
    QLabel* m_descricao;
    shell::ListaConsulta* m_lista;
};

} // namespace zov::reports
