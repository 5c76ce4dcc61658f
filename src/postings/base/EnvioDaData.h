#pragma once

#include <QString>

namespace zov::shell {
class TelaEntrada;
}

namespace zov::lancamentos {

// The month of sending to the audit court (MMYYYY) of a posting being typed follows the posting's
// date while its box holds the month the program put there, or none: a month the clerk typed stays.
class EnvioDaData {
public:
    EnvioDaData(shell::TelaEntrada& janela, int caixaData, int caixaEnvio)
        : m_janela(janela), m_caixaData(caixaData), m_caixaEnvio(caixaEnvio) {}

    // The date changed, or the month's box is to take its default.
    void Segue();
    // Another posting shown or a new one begun: no month on screen is the program's yet.
    void Esquece() { m_doPrograma.clear(); }

private:
    shell::TelaEntrada& m_janela;
    int m_caixaData;
    int m_caixaEnvio;
    QString m_doPrograma; // the month the program put in the box last
};

} // namespace zov::lancamentos
