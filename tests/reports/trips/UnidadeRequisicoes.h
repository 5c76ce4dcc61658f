#pragma once

#include "output/UnidadeRelatorios.h"

#include <QString>
#include <QStringList>

namespace zov::output {
class CorpoRelatorio;
}

namespace zov::reports::teste {

// A unit with the registries the requisitions look up (two vehicles, a fuel and a lubricant, two
// parts, a supplier, two service types) and helpers that write postings and read a run's PDF back.
class UnidadeRequisicoes : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override;

    // A fill-up (date dd/mm/yyyy; its block "B" and the number's digits), with items "code|litres|value" (values as SQL numbers).
    void Abastecimento(const QString& data, const QString& numero, const QString& veiculo,
                       const QStringList& itens = {});
    // A parts replacement with items "code|quantity|total" and its discount.
    void Reposicao(const QString& data, const QString& numero, const QString& veiculo,
                   const QStringList& itens = {}, const QString& desconto = QStringLiteral("0"));
    // An other-services posting with items "code|hours|total".
    void Servico(const QString& data, const QString& numero, const QString& veiculo, const QStringList& itens = {});

    // The body run alone into a PDF: its text page by page.
    struct Pdf {
        QString erro;
        bool semDados = false;
        QStringList paginas;
        QString Texto() const { return paginas.join(u'\f'); }
    };
    Pdf Roda(output::CorpoRelatorio& corpo);
    // The numbers printed after "PAG:" on a page, in the order they stand.
    static QList<int> NumerosPag(const QString& pagina);
};

// A SQL date literal from dd/mm/yyyy.
QString DataSql(const QString& data);

} // namespace zov::reports::teste
