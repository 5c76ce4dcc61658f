// Another station writing fill-up items and generating distributions, on the unit whose folder is
// the first argument:
//   itens_estacao <pasta>
// It opens the databases, says "pronto", then answers each line of its input with one line:
//   trava <numero> <codigo_c>          takes the lock of that item of fill-up <numero>, as a clerk
//                                      editing the row holds it, and keeps it: "ok"
//   total <numero> <codigo_c> <valor>  writes the item's total (a decimal with a point) and moves the
//                                      header's total by the difference, in one unit of work, as an
//                                      item grid does; through the lock taken by trava, which the
//                                      write then gives up: "ok"
//   exclui <numero>                    deletes the fill-up with its items: "ok"
//   f2 <numero>                        takes the lock of fill-up <numero> as a clerk's F2 in its window
//                                      holds it (a table record set on the header, in edit) and keeps
//                                      it: "ok"
//   solta <numero>                     lets that lock go: "ok"
//   excluiitem <numero> <codigo_c>     deletes the item and takes its total off the header's, in one
//                                      unit of work, without the header's lock (a writer that does not
//                                      ask for it): "ok"
//   redata <numero> <aaaa-mm-dd>       gives the fill-up another date, its items following it, in one
//                                      unit of work, as the window's save does: "ok"
//   gera <mes> <secretaria> <combustivel> <exercicio>
//                                      generates the distribution's fill-ups: "criados <n>", or
//                                      "ja <n>" when it had n fill-ups already
// A database error is answered "erro <numero>".
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ItensLancamento.h"
#include "postings/combustivel/PlanoDistribuicao.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>
#include <map>
#include <memory>
#include <string>

using namespace zov;
using namespace zov::lancamentos;

namespace {

engine::Database& Banco() {
    return *core::gBD[0];
}

// The header key (date, number, vehicle) of fill-up `numero`.
engine::Parametros Chave(const QString& numero) {
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT [Data abastece], [Veiculo] FROM [Abastecimento] WHERE [Numero abastece] = ?"), {numero});
    if (rs->Eof()) throw engine::DbError(engine::Erro::SemRegistroAtual, QStringLiteral("Sem o abastecimento ") + numero);
    return {rs->Fields(0).Value(), numero, rs->Fields(1).Value()};
}

std::unique_ptr<engine::Recordset> Item(const QString& numero, const QString& combustivel) {
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT * FROM [Item abastece] WHERE [Numero abastece] = ? AND [Codigo_c] = ?"), {numero, combustivel});
    if (rs->Eof()) throw engine::DbError(engine::Erro::SemRegistroAtual, QStringLiteral("Sem o item ") + combustivel);
    return rs;
}

// The fill-up's header in a table record set, as the window's F2 opens it, standing on its row.
std::unique_ptr<engine::Recordset> Cabecalho(const QString& numero) {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT * FROM [Abastecimento] WHERE [Numero abastece] = ?"), {numero});
    if (rs->Eof()) throw engine::DbError(engine::Erro::SemRegistroAtual, QStringLiteral("Sem o abastecimento ") + numero);
    auto tabela = Banco().OpenRecordset(QStringLiteral("Abastecimento"), engine::dbOpenTable);
    tabela->setBookmark(rs->Bookmark());
    return tabela;
}

class Estacao {
public:
    QString Executa(const QStringList& p) {
        const QString& comando = p.value(0);
        if (comando == QStringLiteral("f2")) {
            auto rs = Cabecalho(p.value(1));
            rs->Edit();
            m_travados[p.value(1)] = std::move(rs);
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("solta")) {
            m_travados.erase(p.value(1));
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("excluiitem")) {
            engine::UnidadeTrabalho unidade(Banco().workspace());
            auto rs = Item(p.value(1), p.value(2));
            const Decimal antigo = ValorDecimal(rs->Fields(QStringLiteral("Total")).Value());
            rs->Delete();
            AjustaTotalCabecalho(Banco(), LigacaoAbastecimento(), Chave(p.value(1)), antigo, Decimal());
            unidade.commit();
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("redata")) {
            const QDate data = QDate::fromString(p.value(2), Qt::ISODate);
            engine::UnidadeTrabalho unidade(Banco().workspace());
            for (const char* tabela : {"Abastecimento", "Item abastece"})
                Banco().Execute(QStringLiteral("UPDATE [%1] SET [Data abastece] = ? WHERE [Numero abastece] = ?")
                                    .arg(QString::fromUtf8(tabela)),
                                {data, p.value(1)});
            unidade.commit();
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("trava")) {
            auto rs = Item(p.value(1), p.value(2));
            rs->Edit();
            m_travados[p.value(1) + u'|' + p.value(2)] = std::move(rs);
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("total")) {
            const QString chaveItem = p.value(1) + u'|' + p.value(2);
            std::unique_ptr<engine::Recordset> rs =
                m_travados.count(chaveItem) ? std::move(m_travados[chaveItem]) : Item(p.value(1), p.value(2));
            m_travados.erase(chaveItem);
            const Decimal novo = *Decimal::parse(p.value(3), u'.', QChar());
            engine::UnidadeTrabalho unidade(Banco().workspace());
            if (rs->EditMode() == 0) rs->Edit();
            const Decimal antigo = ValorDecimal(rs->Fields(QStringLiteral("Total")).Value());
            rs->Fields(QStringLiteral("Total")).setValue(QVariant::fromValue(novo));
            rs->Update();
            AjustaTotalCabecalho(Banco(), LigacaoAbastecimento(), Chave(p.value(1)), antigo, novo);
            unidade.commit();
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("exclui")) {
            ExcluiLancamento(Banco(), LigacaoAbastecimento(), Chave(p.value(1)));
            return QStringLiteral("ok");
        }
        if (comando == QStringLiteral("gera")) {
            Distribuicao d;
            d.mes = p.value(1);
            d.secretaria = p.value(2);
            d.combustivel = p.value(3);
            const PlanoDistribuicao::ResultadoGeracao r = PlanoDistribuicao::CriaLancamentosDistribuicao(d, p.value(4).toInt());
            return r.jaGerados > 0 ? QStringLiteral("ja %1").arg(r.jaGerados) : QStringLiteral("criados %1").arg(r.criados);
        }
        return QStringLiteral("comando desconhecido");
    }

private:
    std::map<QString, std::unique_ptr<engine::Recordset>> m_travados;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    core::teste::EntraComoEstacao(args[1] + u'/');
    core::Ganchos().AguardaSequencial = [](int) { return true; };
    if (!core::AbreBancos(true)) return 3;
    std::cout << "pronto" << std::endl;
    Estacao estacao;
    for (std::string linha; std::getline(std::cin, linha);) {
        QString resposta;
        try {
            resposta = estacao.Executa(QString::fromStdString(linha).split(u' ', Qt::SkipEmptyParts));
        } catch (const engine::DbError& e) {
            std::cerr << e.what() << std::endl;
            resposta = QStringLiteral("erro %1").arg(e.numero());
        }
        std::cout << resposta.toStdString() << std::endl;
    }
    core::FechaBancos();
    return 0;
}
