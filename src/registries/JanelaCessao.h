#pragma once

#include "registries/JanelaCatalogo.h"

namespace zov::registries {

// The boxes of a leased- or ceded-vehicle window that its rules read.
struct CaixasCessao {
    int tipoDoc; // kind of document: "1-CNPJ" or "2-CPF"
    int cpf;     // Doc1
    int cnpj;    // Doc2
    int data;    // contract or cession date
    int envio;   // month of sending to the audit court, MMYYYY
};

// A leased- or ceded-vehicle window: the CPF box is open only for a document of kind "2", the CNPJ
// box only for kind "1"; the month of sending, entered empty, takes the month and year of the
// contract or cession date (nothing when that date is not typed yet: no date is made up).
class JanelaCessao : public JanelaCatalogo {
    Q_OBJECT

public:
    JanelaCessao(const DefinicaoCatalogo& definicao, CaixasCessao caixas, QWidget* parent = nullptr);

    void Reposition() override;
    void HabilitaDocumentos();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PreencheEnvio();

    CaixasCessao m_caixas;
};

} // namespace zov::registries
