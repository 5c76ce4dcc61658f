#pragma once

#include "registries/JanelaCatalogo.h"

#include <QList>

class QScrollArea;

namespace zov::audit_export::revisao {

// An amount box: its field and the decimals its form carries (3 for a quantity, 2 for money).
struct CampoValor {
    int campo;
    int casas;
};

// What makes one review window of the audit court's tables: the field table with its rules, the
// generation-date box and the boxes holding a CPF or a CNPJ.
struct DefinicaoRevisao {
    registries::DefinicaoCatalogo catalogo;
    int campoData = -1;         // Data_geracao: today's date when entered empty while inserting or editing
    QList<int> documentos = {}; // CPF and CNPJ boxes: stored as their digits
    QList<CampoValor> valores = {}; // amount boxes: stored in the form the build writes ("32.500")
    // The critique: its last column holds the findings, sentences the clerk must read whole.
    bool mensagens = false;
};

// A review window over one of the tables the month's export is written from (or over the critique
// of the last check). Every field may be changed at once, within the group's rights: there is no
// edit lock, since these rows are corrections made before the files are written and nobody else
// posts into them. The rules look only at the row being saved.
class JanelaRevisao : public registries::JanelaCatalogo {
    Q_OBJECT

public:
    explicit JanelaRevisao(const DefinicaoRevisao& definicao, QWidget* parent = nullptr);

protected:
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The findings' column takes the grid's width left by the others, which keep the width of their
    // values; a finding still longer than its cell is read in the cell's tip.
    void AbreColunaMensagens();
    void FormularioRolavel();
    void PreencheData();
    bool Inalterado(int campo);
    void MantemCamposInalterados();
    void GravaDocumentosComoDigitos();
    void GravaValoresNaFormaDaConstrucao();

    int m_campoData;
    QList<int> m_documentos;
    QList<CampoValor> m_valores;
    QScrollArea* m_rolagem = nullptr;
};

// A CPF or CNPJ as the files carry it: the mask's points, slash, dash and blanks taken out, any other
// character kept (so a value that is no document stays visible to its rule and to the reader).
QString SoDigitosDocumento(const QString& texto);

} // namespace zov::audit_export::revisao
