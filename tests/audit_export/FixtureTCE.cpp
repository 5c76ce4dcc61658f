/*
 * Builds the test month that the export tests run against, and gives them the means to observe it.
 * PreencheMarco2024 inserts rows tied together by codes: vehicles point to secretariats and fuels,
 * fill-ups to vehicles and contracts, and items to the number of their fill-up, replacement or
 * service. VeiculoLimpo supplies a vehicle without faults, and the rows state just where they
 * differ from it. OutraEstacaoVerifica runs a check of the same folder from a second process, and
 * AvisosDaExportacao redirects the window's boxes into lists that a test can compare.
 */
#include "FixtureTCE.h"

#include "apoio/Espera.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"

#include <QDate>
#include <QProcess>

namespace zov::audit_export::teste {
namespace {

// The parse result is dereferenced at once, so the text must be one that Decimal::parse accepts.
// The amounts below use a decimal comma, as in "6,19"; "150" and "89,9" show that fewer than two
// decimals will do.
QVariant Dinheiro(const char* texto) { return QVariant::fromValue(*Decimal::parse(QString::fromUtf8(texto))); }

} // namespace

// A separate process is used so that the check comes from a real second station, with its own
// connection and state, and not from another object inside the test.
int OutraEstacaoVerifica(const QString& pasta, const QString& mes) {
    QProcess estacao;
    // The station's output goes straight to the test's own, so what it prints on failing can be
    // read there.
    estacao.setProcessChannelMode(QProcess::ForwardedChannels);
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/tce_estacao"), {pasta, mes, QStringLiteral("seguido")});
    // waitForFinished also returns false when the program could not be started, so a missing
    // tce_estacao gives -1 just as a timeout does.
    if (!estacao.waitForFinished(zov::teste::kGuardaMs)) {
        estacao.kill();
        // The second wait collects the killed process before its QProcess is destroyed. A station
        // that hangs can therefore hold the test for up to twice kGuardaMs.
        estacao.waitForFinished(zov::teste::kGuardaMs);
        return -1;
    }
    // After a crash the exit code means nothing, so a crash becomes -1 and cannot be taken for the
    // 0 of a committed check.
    return estacao.exitStatus() == QProcess::NormalExit ? estacao.exitCode() : -1;
}

// The plate is derived from the code, which keeps the plates of default vehicles apart: code "004"
// gives "XYZ-0040". The chassis and Renavam are the same for every code unless `muda` replaces
// them.
QVariantMap VeiculoLimpo(const QString& codigo, const QVariantMap& muda) {
    QVariantMap v{{"Codigo_v", codigo},
                  {"Descricao_v", "FIAT UNO"},
                  {"Proprietario", "PREFEITURA"},
                  {"Placa", "XYZ-" + codigo + "0"},
                  {"Chassi", "9BD15822AB1234567"},
                  {"Cidade_emplacamento", "PATOS"},
                  {"Codigo_c", "001"},
                  {"Anofab", "2021"},
                  {"Anomodelo", "2021"},
                  {"Cor", "PRATA"},
                  {"Odometro", 1000.0},
                  {"Codigo secretaria", "01"},
                  {"Marca", "FIAT"},
                  {"Uf_emplacamento", "PB"},
                  {"Tipo_veiculo", "A-Automóvel"},
                  {"Tipo_vinculo", "P- Próprio"},
                  {"Tombo", "555"},
                  {"Renavam", "11111111111"},
                  {"Situacao_veiculo", "1-Em uso"},
                  {"Finalidade", "3-Transporte de Servidores"},
                  {"Envio", "032024"}};
    // QVariantMap::insert replaces the value of a key already there, which is what lets `muda` win
    // over the defaults. A key that the defaults lack is added, so a misspelt column name would
    // leave the default standing beside it.
    for (auto it = muda.cbegin(); it != muda.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// Inserts its own Usuario and responsible persons without removing any, so a unit that already has
// blank rows in those tables must be emptied of them first, as the window tests do.
void PreencheMarco2024(const core::teste::UnidadeDeTeste& u) {
    u.insere(0, "Usuario",
             {{"Nome", "PREFEITURA MUNICIPAL DE SÃO JOSÉ"}, {"Cgc", "12.345.678/0001-95"}, {"Exercicio", "2024"},
              {"Codigo_municipio", "041"}});
    u.insere(0, "Responsavel_abastece", {{"Cpf", "123.456.789-09"}, {"Nome", "MARIA DA SILVA"}});
    u.insere(0, "Responsavel_servico", {{"Cpf", "987.654.321-00"}, {"Nome", "JOÃO D'ÁVILA"}});
    u.insere(0, "Secretaria", {{"Codigo secretaria", "01"}, {"Descricao", "SAÚDE"}});
    u.insere(0, "Secretaria", {{"Codigo secretaria", "02"}, {"Descricao", "EDUCAÇÃO"}});
    u.insere(0, "Orgao",
             {{"Codigo secretaria", "01"}, {"Exercicio", "2024"}, {"Codigo_orgao", "02"}, {"Codigo_unidade", "01"},
              {"Data_unidade", QDate(2024, 1, 2)}});
    // Secretariat 02 has its organ for another year only: it passes the checks, and its rows go
    // out without organ and unit.
    u.insere(0, "Orgao",
             {{"Codigo secretaria", "02"}, {"Exercicio", "2023"}, {"Codigo_orgao", "03"}, {"Codigo_unidade", "01"},
              {"Data_unidade", QDate(2023, 1, 2)}});
    // Vehicles and fill-up items refer to these two codes. Fill-up 03.05.001 uses both of them.
    u.insere(0, "Combustivel", {{"Codigo_c", "001"}, {"Descricao", "GASOLINA COMUM"}});
    u.insere(0, "Combustivel", {{"Codigo_c", "002"}, {"Descricao", "DIESEL S10"}});

    // The own vehicle carries the awkward text: quotes, an apostrophe, accents and a double space
    // in the description. Its Renavam starts with a zero, which survives only as text.
    u.insere(0, "Veiculo",
             VeiculoLimpo("001", {{"Descricao_v", "CAMINHÃO-BAÚ \"FORD\"  CARGO COM BAÚ"},
                                  {"Proprietario", "PREFEITURA MUNICIPAL DE SÃO JOSÉ D'ÁGUA"},
                                  {"Placa", "QRS-5678"},
                                  {"Chassi", "9BWZZZ377VT004251"},
                                  {"Cidade_emplacamento", "SÃO JOSÉ"},
                                  {"Codigo_c", "002"},
                                  {"Anofab", "2019"},
                                  {"Anomodelo", "2020"},
                                  {"Cor", "BRANCA"},
                                  {"Odometro", 45210.0},
                                  {"Marca", "FORD"},
                                  {"Tipo_veiculo", "C-Caminhão"},
                                  {"Tombo", "123"},
                                  {"Renavam", "01234567890"},
                                  {"Finalidade", "6-Trabalho Pesado"}}));
    // The leased vehicle has no Tombo and needs the Veiculo_locado row below, which matches it by
    // Codigo_v and Envio. Its plate ABC-1234 is the one a window test expects in the critique.
    u.insere(0, "Veiculo",
             VeiculoLimpo("002", {{"Placa", "ABC-1234"},
                                  {"Cidade_emplacamento", "CAMPINA GRANDE"},
                                  {"Odometro", 20000.0},
                                  {"Tipo_vinculo", "L-Locado"},
                                  {"Tombo", ""},
                                  {"Renavam", "98765432101"}}));
    // The ceded vehicle belongs to secretariat 02, the one without an organ for 2024. The fraction
    // in its odometer and the leading blanks in its Tombo are deliberate variations on the default
    // row, and its cession is the Veiculo_cedido row below.
    u.insere(0, "Veiculo",
             VeiculoLimpo("003", {{"Descricao_v", "AMBULÂNCIA"},
                                  {"Placa", "MNO-9012"},
                                  {"Chassi", "93YBSR7RHCJ123456"},
                                  {"Anofab", "2018"},
                                  {"Anomodelo", "2018"},
                                  {"Cor", "BRANCA"},
                                  {"Odometro", 80500.4},
                                  {"Codigo secretaria", "02"},
                                  {"Marca", "RENAULT"},
                                  {"Tipo_veiculo", "U-Utilitário"},
                                  {"Tipo_vinculo", "C-Cedido por terceiros"},
                                  {"Tombo", "  77"},
                                  {"Renavam", "55566677788"},
                                  {"Situacao_veiculo", "2-Em manutenção"},
                                  {"Finalidade", "2-Transporte de Pacientes"}}));
    // Sent in February, so the March run does not build it, yet it has a March fill-up
    // (03.07.001). That pair makes the window report postings left out until February is exported.
    u.insere(0, "Veiculo", VeiculoLimpo("004", {{"Envio", "022024"}, {"Renavam", "44444444444"}}));
    // Short plate, empty chassis and zero odometer would be faults in a vehicle being sent. The
    // tests still expect a clean March, so the check must pass over a vehicle marked "999999".
    u.insere(0, "Veiculo", VeiculoLimpo("005", {{"Envio", "999999"}, {"Placa", "X"}, {"Chassi", ""}, {"Odometro", 0.0}}));

    // The document type decides which field is filled: a CNPJ stands in Doc2 here, while the
    // cession below has a CPF in Doc1. The other field stays empty in both rows.
    u.insere(0, "Veiculo_locado",
             {{"Codigo_v", "002"}, {"Envio", "032024"}, {"Cpf_gestor", "111.444.777-35"},
              {"Numero_contrato", "12/2024"}, {"Data_contrato", QDate(2024, 1, 15)}, {"Tipo_doc", "1-CNPJ"},
              {"Doc1", ""}, {"Doc2", "11.222.333/0001-81"}, {"Nome_empresa", "LOCADORA ÁGUA  AZUL LTDA."},
              {"Tipo_remuneracao", "2-PREÇO FIXO"}, {"Valor_mensal", 3500.5}, {"Locacao_manutencao", "1-SIM"},
              {"Locacao_motorista", "0-NÃO"}, {"Locacao_combustivel", "0-NÃO"}});
    // The objective holds a CR LF inside the text, the same pair that ends a line in the files, so
    // it must not reach them as it is.
    u.insere(0, "Veiculo_cedido",
             {{"Codigo_v", "003"}, {"Envio", "032024"}, {"Termo_cessao", "7/2024"},
              {"Data_cessao", QDate(2024, 2, 1)}, {"Municipio_cedente", "052"}, {"Data_inicio", QDate(2024, 2, 1)},
              {"Data_final", QDate(2024, 12, 31)}, {"Cpf_responsavel", "529.982.247-25"},
              {"Nome_responsavel", "PEDRO ÁLVARES"}, {"Objetivo", "APOIO À SAÚDE\r\nDA FAMÍLIA"},
              {"Tipo_doc", "2-CPF"}, {"Doc1", "529.982.247-25"}, {"Doc2", ""}, {"Nome", "MUNICÍPIO DE POMBAL"}});

    // The only contract on file. Fill-up 03.06.001 names "99/9999", which has no row, and March is
    // still expected to pass the check.
    u.insere(0, "Contrato",
             {{"Numero_contrato", "05/2024"}, {"Cnpj", "33.000.167/0001-01"}, {"Contratado", "AUTO-POSTO CENTRAL S.A."}});
    // Inserts the head of a fill-up; its fuels are added by `item` under the same number. The
    // secretariat is fixed at 01, which is also that of the vehicles used below (001, 002 and
    // 004).
    auto abastece = [&](const char* numero, const char* veiculo, QDate data, double km, const char* contrato,
                        const char* pagamento, const char* envio) {
        u.insere(0, "Abastecimento",
                 {{"Data abastece", data}, {"Numero abastece", numero}, {"Veiculo", veiculo}, {"Kmrodados", km},
                  {"Numero_contrato", contrato}, {"Codigo secretaria", "01"}, {"Tipo_pagamento", pagamento},
                  {"Envio", envio}});
    };
    // The total is given, not computed, so it must be kept in step with litres times price,
    // rounded to cents: 1.5 x 5,89 = 8,835 is written as 8,84, and 35.25 x 5,89 = 207,6225 as
    // 207,62.
    auto item = [&](const char* numero, const char* combustivel, double litros, const char* preco, const char* total) {
        u.insere(0, "Item abastece",
                 {{"Numero abastece", numero}, {"Codigo_c", combustivel}, {"Qtd_posta", litros},
                  {"Valor_litro", Dinheiro(preco)}, {"Total", Dinheiro(total)}});
    };
    // Odometer readings follow the vehicle's own: 001 stands at 45210, fills up at 45300 in March
    // and had 45000 in February. This fill-up has two items but counts as one CV line in the
    // full-month test.
    abastece("03.05.001", "001", QDate(2024, 3, 5), 45300, "05/2024", "2-Empenho", "032024");
    item("03.05.001", "002", 40, "6,19", "247,60");
    item("03.05.001", "001", 1.5, "5,89", "8,84");
    abastece("03.06.001", "002", QDate(2024, 3, 6), 20150, "99/9999", "1-Dinheiro", "032024");
    item("03.06.001", "001", 35.25, "5,89", "207,62");
    abastece("03.07.001", "004", QDate(2024, 3, 7), 1100, "05/2024", "1-Dinheiro", "032024");
    item("03.07.001", "001", 10, "5,89", "58,90");
    abastece("02.20.001", "001", QDate(2024, 2, 20), 45000, "05/2024", "1-Dinheiro", "022024");
    item("02.20.001", "002", 50, "6,19", "309,50");

    u.insere(0, "Fornecedor",
             {{"Codigo", "00001"}, {"Nome", "PEÇAS & CIA - ME"}, {"Cnpj", "04.252.011/0001-10"}});
    u.insere(0, "Pecas", {{"Codigo_p", "0001"}, {"Descricao", "FILTRO DE ÓLEO"}});
    u.insere(0, "Pecas", {{"Codigo_p", "0002"}, {"Descricao", "PASTILHA DE FREIO"}});
    u.insere(0, "Tipo_servico", {{"Codigo servico", "0001"}, {"Descricao", "ALINHAMENTO E BALANCEAMENTO"}});
    // Unlike the fuels of a fill-up, each part gives a CM line of its own, so this replacement
    // accounts for two lines and the service below for one.
    u.insere(0, "Reposicao",
             {{"Data reposicao", QDate(2024, 3, 15)}, {"Numero reposicao", "03.15.001"}, {"Veiculo", "001"},
              {"Kmveiculo", 45400.0}, {"Codigo", "00001"}, {"Data_empenho", QDate(2024, 3, 10)},
              {"Numero_empenho", "123/24"}, {"Envio", "032024"}});
    u.insere(0, "Item reposicao", {{"Numero reposicao", "03.15.001"}, {"Codigo_p", "0001"}, {"Total", Dinheiro("150")}});
    u.insere(0, "Item reposicao", {{"Numero reposicao", "03.15.001"}, {"Codigo_p", "0002"}, {"Total", Dinheiro("89,9")}});
    // Supplier 00009 has no row in Fornecedor, and the service has no commitment number or date,
    // unlike the replacement above.
    u.insere(0, "Servicos",
             {{"Data servico", QDate(2024, 3, 20)}, {"Numero servico", "03.20.002"}, {"Veiculo", "003"},
              {"Kmveiculo", 80600.0}, {"Codigo", "00009"}, {"Envio", "032024"}});
    u.insere(0, "Item servico", {{"Numero servico", "03.20.002"}, {"Codigo servico", "0001"}, {"Total", Dinheiro("300")}});

    // A February row of vehicle 001, which a March run leaves alone.
    u.insere(0, "Tabela_989", {{"Tipodocumento_989", "989"}, {"Placa", "QRS-5678"}, {"Envio", "202402"},
                               {"Codigo_v", "001"}});
}

// The lambdas keep references to the caller's lists, so the lists must outlive this object. Of an
// engine error only its number is kept, which is enough for a test to tell errors apart without
// depending on their wording.
AvisosDaExportacao::AvisosDaExportacao(QStringList& informacoes, QStringList& criticas, std::vector<int>& erros)
    : informacao(costuras::InformacaoDaExportacao.EmTeste([&informacoes](const QString& t) { informacoes << t; })),
      critica(costuras::CriticaDaExportacao.EmTeste([&criticas](const QString& t) { criticas << t; })),
      erro(costuras::ErroDaExportacao.EmTeste([&erros](const engine::DbError& e) { erros.push_back(e.numero()); })) {}

} // namespace zov::audit_export::teste
