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

// A report criterion's code box and its list: F4 or Alt+Down in the box, or its button, drops the
// list of the records (consulta) under it, the code chosen is written into the box, and the label
// shows the record the code typed names, read from the fleet database.
class ListaDoCampo : public QObject {
public:
    ListaDoCampo(QLineEdit* caixa, QToolButton* botao, QLabel* descricao, shell::ConsultaCampo consulta);

    // While it answers true the list does not open (the window is loading or running).
    std::function<bool()> ocupada;
    // A failure to read the list, for the window to show.
    std::function<void(const QString&)> erro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Abre();
    void MostraDescricao();

    QLineEdit* m_caixa;
    QLabel* m_descricao;
    shell::ListaConsulta* m_lista;
};

} // namespace zov::reports
