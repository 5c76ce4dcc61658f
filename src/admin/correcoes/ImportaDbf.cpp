#include "admin/correcoes/ImportaDbf.h"

#include "admin/correcoes/LeitorDbf.h"
#include "core/auditoria/Auditoria.h"
#include "core/base/Textos.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"

#include <QFileInfo>
#include <QHash>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zov::admin {

namespace {

// The value a target field takes from record i; std::nullopt leaves the table's default.
using Origem = std::function<std::optional<QVariant>(const LeitorDbf&, qsizetype)>;

struct Mapeamento {
    QString arquivo;
    QString tabela;
    QString contador;      // the day counters of a header table; empty for the others
    QString campoNumero;   // the posting number of a header or item table
    std::vector<std::pair<QString, Origem>> campos;
};

Origem De(const QString& campo) {
    return [campo](const LeitorDbf& f, qsizetype i) -> std::optional<QVariant> {
        const QVariant v = f.Valor(i, campo);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v;
    };
}
// A code letter of the file chosen among fixed texts; a letter without a text leaves the field unset.
Origem Escolha(const QString& campo, const QList<std::pair<QString, QString>>& textos, const QString& outro = {}) {
    return [=](const LeitorDbf& f, qsizetype i) -> std::optional<QVariant> {
        const QString v = f.Valor(i, campo).toString().trimmed();
        for (const auto& [letra, texto] : textos)
            if (v == letra) return texto;
        if (outro.isEmpty()) return std::nullopt;
        return outro;
    };
}
// A driver code of three characters becomes four, "0" in front; other widths stay.
Origem Motorista(const QString& campo) {
    return [campo](const LeitorDbf& f, qsizetype i) -> std::optional<QVariant> {
        const QVariant v = f.Valor(i, campo);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        const QString codigo = v.toString();
        return codigo.size() == 3 ? core::AlinhaDireita(codigo, 4, QStringLiteral("0")) : codigo;
    };
}

const QList<std::pair<QString, QString>> kCombustivel{{"C", "1 - COMBUSTÍVEL"}};
const QList<std::pair<QString, QString>> kPecas{{"P", "1 - PNEUS E CAMARAS"}};
const QList<std::pair<QString, QString>> kServicos{
    {"C", "1 - CONSERTOS DE CAMARAS E PNEUS"}, {"L", "2 - LAVAGEM E LUBRIFICAÇÃO"}, {"S", "3 - SERVIÇOS MECÂNICOS"}};

std::vector<Mapeamento> Mapeamentos() {
    return {
        {"ABASTECI.DBF", "Abastecimento", "Contador_abastece", "Numero abastece",
         {{"Data abastece", De("Data")}, {"Numero abastece", De("NUM_ABAS")}, {"Autorizacao", De("N_AUTORIZA")},
          {"Veiculo", De("Veiculo")}, {"Kmrodados", De("Km_rodados")}, {"Kmmes", De("KM_MES")}}},
        {"I_ABASTE.DBF", "Item abastece", {}, "Numero abastece",
         {{"Data abastece", De("Data")}, {"Numero abastece", De("NUM_ABAS")}, {"Veiculo", De("Veiculo")},
          {"Tipo combustivel", Escolha("Tipo", kCombustivel, "2 - LUBRIFICANTE")}, {"Codigo_c", De("Codigo")},
          {"Qtd_posta", De("Qtd_posta")}, {"Total", De("Total")}, {"Codigo secretaria", De("Secretaria")}}},
        {"COMBUSTI.DBF", "Combustivel", {}, {},
         {{"Codigo_c", De("Codigo")}, {"Tipo combustivel", Escolha("Tipo", kCombustivel, "2 - LUBRIFICANTE")},
          {"Descricao", De("Descricao")}}},
        {"MOTORIST.DBF", "Motorista", {}, {},
         {{"Codigo_m", Motorista("Codigo")}, {"Nome", De("Nome")}, {"Apelido", De("Apelido")},
          {"Endereco", De("Endereco")}, {"Bairro", De("Bairro")}, {"Dt_nasci", De("Dt_nasci")}, {"Rg", De("identi")},
          {"Cpf", De("Cpf")}, {"Habilitacao", De("habilita")}, {"Categoria", De("Categoria")},
          {"Registro da habilitacao", De("registro")}, {"Dthabilita", De("Dthabilita")},
          {"Dt_expedi", De("Dt_expedi")}, {"Dtexsaude", De("Dtexsaude")}, {"Observacao", De("observ")}}},
        {"MUNICIPI.DBF", "Municipio", {}, {}, {{"Codigo_municipio", De("Codigo")}, {"Descricao", De("Descricao")}}},
        {"NATUREZA.DBF", "Natureza", {}, {}, {{"Codigo_n", De("Codigo")}, {"Descricao", De("Descricao")}}},
        {"PECAS.DBF", "Pecas", {}, {},
         {{"Codigo_p", De("Codigo")}, {"Tipo pecas", Escolha("Tipo", kPecas, "2 - REPOSIÇÃO DE PEÇAS")},
          {"Descricao", De("Descricao")}}},
        {"REPOSICA.DBF", "Reposicao", "Contador_reposicao", "Numero reposicao",
         {{"Data reposicao", De("Data")}, {"Numero reposicao", De("NUM_REPO")}, {"Veiculo", De("Veiculo")}}},
        {"I_REPOSI.DBF", "Item reposicao", {}, "Numero reposicao",
         {{"Data reposicao", De("Data")}, {"Numero reposicao", De("NUM_REPO")}, {"Veiculo", De("Veiculo")},
          {"Tipo reposicao", Escolha("Tipo", kPecas, "2 - REPOSIÇÃO DE PEÇAS")}, {"Codigo_p", De("Codigo")},
          {"Qtd_peca", De("Qtd_peca")}, {"Total", De("Total")}, {"Codigo secretaria", De("Secretaria")}}},
        {"RETORNO.DBF", "Retorno", {}, {},
         {{"Dt_retorno", De("Data_retorno")}, {"Numero retorno", De("NUM_MOV")}, {"Veiculo", De("Veiculo")},
          {"Kmretorno", De("Kmretorno")}}},
        {"SECRETAR.DBF", "Secretaria", {}, {},
         {{"Codigo secretaria", De("Codigo")}, {"Descricao", De("Descricao")}, {"Responsavel", De("RESPONSA")},
          {"Matricula", De("Matricula")}}},
        {"SERVICOS.DBF", "Servicos", "Contador_servico", "Numero servico",
         {{"Data servico", De("Data")}, {"Numero servico", De("NUM_SERV")}, {"Veiculo", De("Veiculo")}}},
        {"I_SERVIC.DBF", "Item servico", {}, "Numero servico",
         {{"Data servico", De("Data")}, {"Numero servico", De("NUM_SERV")}, {"Veiculo", De("Veiculo")},
          {"Tipo_servico", Escolha("Tipo", kServicos)}, {"Codigo servico", De("Codigo")}, {"Total", De("Total")},
          {"Codigo secretaria", De("Secretaria")}}},
        {"T_SERVIC.DBF", "Tipo_servico", {}, {},
         {{"Codigo servico", De("Codigo")}, {"Tipo_servico", Escolha("Tipo", kServicos)}, {"Descricao", De("Descricao")}}},
        {"USUARIOP.DBF", "Usuario", {}, {},
         {{"Nome", De("NOME_USU")}, {"Endereco", De("ENDE_USU")}, {"Bairro", De("BAIRRO_USU")},
          {"Municipio", De("MUNICI_USU")}, {"Uf", De("UF_USU")},
          {"Cep",
           [](const LeitorDbf& f, qsizetype i) -> std::optional<QVariant> {
               const QString c = f.Valor(i, "Cep_usu").toString();
               return c.left(5) + u'-' + c.right(3);
           }},
          {"Fone", De("FONE_USU")}, {"Fax", De("FAX_USU")}, {"Cgc", De("CGC_USU")}, {"Gestor", De("RESPON_USU")},
          {"Responsavel", De("RESPON_CON")}, {"Lei", De("Lei")}, {"Exercicio", De("Exercicio")},
          {"Numeracao", Escolha("Numeracao", {{"A", "AUTOMÁTICA"}}, "MANUAL")}, {"Escritorio", De("Escritorio")},
          {"Logomarca", De("Logomarca")},
          {"Orgao", Escolha("ORGAO_USU", {{"1", "1 - PREFEITURA"}, {"2", "2 - CAMARA"}, {"3", "3 - FUNDO"}, {"4", "4 - AUTARQUIA"}})},
          {"Codigo_municipio", De("codigo_usu")}}},
        {"VEICULO.DBF", "Veiculo", {}, {},
         {{"Codigo_v", De("Codigo")}, {"Descricao_v", De("Descricao")}, {"Proprietario", De("PROPRIETA")},
          {"Placa", De("Placa")}, {"Chassi", De("Chassi")}, {"Marca", De("Marca")},
          {"Tipo", Escolha("Tipo", {{"1", "1 - PASSEIO"}}, "2 - EQUIPAMENTO")}, {"Codigo_c", De("COMBUSTIVO")},
          {"Anofab", De("Anofab")}, {"Anomodelo", De("Anomodelo")}, {"Capacidade", De("Capacidade")}, {"Cor", De("Cor")},
          {"Dtseguro", De("Dtseguro")}, {"Odometro", De("Odometro")}, {"Km_rodados", De("Km_rodados")},
          {"Codigo secretaria", De("Secretaria")}, {"Cadastro", De("Cadastro")}}},
        {"VIAGENS.DBF", "Viagem", "Contador_saida", "Numero saida",
         {{"Dt_saida", De("Dt_saida")}, {"Numero saida", De("NUM_MOV")}, {"Veiculo", De("Veiculo")},
          {"Motorista", Motorista("Motorista")}, {"Natureza", De("Natureza")}, {"Kmsaida", De("Kmsaida")},
          {"Percuso", De("Percuso")}}},
    };
}

QString Colchetes(const QString& nome) {
    return u'[' + nome + u']';
}

// One counter row per day that has postings: the day's highest number in text order.
void RefazContadores(engine::Database& bd, const Mapeamento& m) {
    bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.contador));
    bd.Execute(QStringLiteral("INSERT INTO %1 ([Mes contador], [NUMERO CONTADOR]) SELECT Left(%2, 5), Max(%2) FROM %3 "
                              "WHERE %2 IS NOT NULL AND Len(%2) >= 5 GROUP BY Left(%2, 5)")
                   .arg(Colchetes(m.contador), Colchetes(m.campoNumero), Colchetes(m.tabela)));
}

struct Totais {
    QString cabecalho, itens, numero, total, totalItem;
    bool secretaria; // fill-ups also take their items' secretaria
};

const std::vector<Totais> kTotais{
    {"Abastecimento", "Item abastece", "Numero abastece", "Total abastece", "Total", true},
    {"Reposicao", "Item reposicao", "Numero reposicao", "Total reposicao", "Total", false},
    {"Servicos", "Item servico", "Numero servico", "Total servico", "Total", false},
};

// Every header's total becomes the sum of the items that bear its number (0 without items); a
// fill-up header also takes the secretaria of its last item.
void RefazTotais(engine::Database& bd, const Totais& t) {
    QHash<QString, zov::Decimal> somas;
    QHash<QString, QVariant> secretarias;
    auto itens = bd.OpenRecordset(QStringLiteral("SELECT %1, %2%3 FROM %4")
                                      .arg(Colchetes(t.numero), Colchetes(t.totalItem),
                                           t.secretaria ? QStringLiteral(", [Codigo secretaria]") : QString(),
                                           Colchetes(t.itens)));
    for (; !itens->Eof(); itens->MoveNext()) {
        const QString numero = itens->Fields(0).Value().toString();
        somas[numero] += zov::ValorDecimal(itens->Fields(1).Value());
        if (t.secretaria) secretarias[numero] = itens->Fields(2).Value();
    }
    auto cabecalhos = bd.OpenRecordset(QStringLiteral("SELECT * FROM ") + Colchetes(t.cabecalho));
    for (; !cabecalhos->Eof(); cabecalhos->MoveNext()) {
        const QString numero = cabecalhos->Fields(t.numero).Value().toString();
        cabecalhos->Edit();
        cabecalhos->Fields(t.total).setValue(QVariant::fromValue(somas.value(numero)));
        if (t.secretaria && secretarias.contains(numero))
            cabecalhos->Fields(QStringLiteral("Codigo secretaria")).setValue(secretarias.value(numero));
        cabecalhos->Update();
    }
}

} // namespace

QStringList ArquivosImportaveis() {
    QStringList nomes;
    for (const auto& m : Mapeamentos()) nomes << m.arquivo;
    return nomes;
}

namespace {

Mapeamento MapeamentoDe(const QString& nome) {
    const auto mapeamentos = Mapeamentos();
    const auto achado = std::find_if(mapeamentos.begin(), mapeamentos.end(),
                                     [&](const Mapeamento& m) { return m.arquivo == nome.toUpper(); });
    if (achado == mapeamentos.end())
        throw engine::DbError(3011, QStringLiteral("O arquivo %1 não é um dos arquivos da versão anterior.").arg(nome));
    return *achado;
}

// Every field the mapping reads must be in the file (a read of the first record throws 3265 for
// the first one missing).
void ConfereCampos(const Mapeamento& m, const LeitorDbf& dbf) {
    if (dbf.Registros() == 0) return;
    for (const auto& [alvo, origem] : m.campos) origem(dbf, 0);
}

} // namespace

PreviaImportacao PreveImportacao(engine::Database& bd, const QString& arquivo) {
    const Mapeamento m = MapeamentoDe(QFileInfo(arquivo).fileName());
    const LeitorDbf dbf(arquivo);
    ConfereCampos(m, dbf);
    auto conta = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + Colchetes(m.tabela));
    return {m.tabela, conta->Fields(0).Value().toInt(), static_cast<int>(dbf.Registros())};
}

ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const QString& arquivo,
                                      const Progresso& progresso) {
    const QString nome = QFileInfo(arquivo).fileName();
    const Mapeamento m = MapeamentoDe(nome);
    const LeitorDbf dbf(arquivo); // read whole before anything changes
    ResultadoImportacao r{m.tabela, 0};
    if (dbf.Registros() == 0) return r;
    ConfereCampos(m, dbf); // before anything changes

    engine::UnidadeTrabalho unidade(ws);
    bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.tabela));
    if (!m.contador.isEmpty()) bd.Execute(QStringLiteral("DELETE FROM ") + Colchetes(m.contador));
    auto alvo = bd.OpenRecordset(m.tabela);
    for (qsizetype i = 0; i < dbf.Registros(); ++i) {
        alvo->AddNew();
        for (const auto& [campo, origem] : m.campos)
            if (const auto valor = origem(dbf, i)) alvo->Fields(campo).setValue(*valor);
        alvo->Update();
        ++r.registros;
        if (progresso && !progresso(static_cast<int>((i + 1) * 100 / dbf.Registros()))) Interrompe();
    }
    if (!m.contador.isEmpty()) RefazContadores(bd, m);
    for (const auto& t : kTotais)
        if (t.cabecalho == m.tabela || t.itens == m.tabela) RefazTotais(bd, t);
    // Trips imported before the drivers keep pointing at them once the codes are four wide.
    if (m.tabela == QLatin1String("Motorista"))
        bd.Execute(QStringLiteral("UPDATE Viagem SET Motorista = '0' & Motorista WHERE Len(Motorista) = 3"));
    unidade.commit();
    core::RegistraLog(0, QStringLiteral("Importar dados: %1 em %2, %3 registro(s)").arg(nome, m.tabela).arg(r.registros));
    return r;
}

} // namespace zov::admin
