#include "municipio/Municipio.h"

#include "municipio/Aleatorio.h"
#include "municipio/Documentos.h"
#include "municipio/Nomes.h"

#include "engine/Database.h"

#include <QVariant>

namespace zov::municipio {

// What the audit court's export of a month needs: every vehicle sent in January of the working
// year, each posting in the month of its date, and the last two vehicles leased and ceded with
// their contract and cession term. Written last, with a random stream of its own, so the rest of
// the municipality is the same as without it.
void GravaEnvioTCE(engine::Database& db, const Municipio& m) {
    Aleatorio a = Aleatorio::derivado(m.opcoes.semente, "enviotce");
    const QString ano = QString::number(m.opcoes.exercicio);
    const QString janeiro = QStringLiteral("01") + ano;
    db.Execute(QStringLiteral("UPDATE Veiculo SET Envio = ?"), {janeiro});
    db.Execute(QStringLiteral("UPDATE Abastecimento SET Envio = Format([Data abastece], 'mmyyyy')"));
    db.Execute(QStringLiteral("UPDATE Reposicao SET Envio = Format([Data reposicao], 'mmyyyy'), "
                              "Data_empenho = [Data reposicao], Numero_empenho = Right([Numero reposicao], 3) & '/' & ?"),
               {ano.right(2)});
    db.Execute(QStringLiteral("UPDATE Servicos SET Envio = Format([Data servico], 'mmyyyy'), "
                              "Data_empenho = [Data servico], Numero_empenho = Right([Numero servico], 3) & '/' & ?"),
               {ano.right(2)});
    if (m.veiculos.size() < 2) return;
    const QString locado = m.veiculos[m.veiculos.size() - 1].codigo;
    const QString cedido = m.veiculos[m.veiculos.size() - 2].codigo;
    const QDate inicio = m.primeiroDia();
    db.Execute(QStringLiteral("UPDATE Veiculo SET Tipo_vinculo = 'L-Locado', Tombo = '' WHERE Codigo_v = ?"), {locado});
    db.Execute(QStringLiteral("UPDATE Veiculo SET Tipo_vinculo = 'C-Cedido por terceiros' WHERE Codigo_v = ?"),
               {cedido});
    db.Execute(QStringLiteral("INSERT INTO Veiculo_locado (Cpf_gestor, Numero_contrato, Data_contrato, Codigo_v, "
                              "Tipo_doc, Doc1, Doc2, Nome_empresa, Tipo_remuneracao, Valor_mensal, "
                              "Locacao_manutencao, Locacao_motorista, Locacao_combustivel, Envio) "
                              "VALUES (?, ?, ?, ?, '1-CNPJ', '', ?, ?, '2-PREÇO FIXO', ?, '1-SIM', '0-NÃO', "
                              "'0-NÃO', ?)"),
               {GeraCpf(a), QStringLiteral("LOC-001/") + ano, inicio.addDays(-20), locado, GeraCnpj(a),
                QStringLiteral("LOCADORA ") + Nomes::pessoa(a) + QStringLiteral(" LTDA."), 4850.5, janeiro});
    db.Execute(QStringLiteral("INSERT INTO Veiculo_cedido (Termo_cessao, Data_cessao, Codigo_v, Municipio_cedente, "
                              "Data_inicio, Data_final, Cpf_responsavel, Nome_responsavel, Objetivo, Envio, "
                              "Tipo_doc, Doc1, Doc2, Nome) "
                              "VALUES (?, ?, ?, '002', ?, ?, ?, ?, 'APOIO À SAÚDE DA FAMÍLIA', ?, '2-CPF', ?, '', ?)"),
               {QStringLiteral("TC-001/") + ano, inicio.addDays(-10), cedido, inicio, QDate(m.opcoes.exercicio, 12, 31),
                GeraCpf(a), Nomes::pessoa(a), janeiro, GeraCpf(a), QStringLiteral("MUNICÍPIO VIZINHO")});
}

} // namespace zov::municipio
