// Another station posting fill-ups, on the unit whose folder is the first argument:
//   abastece_estacao <pasta> <estacao> <n>
// opens the databases, says "pronto", waits for a line, then posts n fill-ups of vehicle 001 under
// contract CT1, alternating between 15/03/2024 and 16/03/2024, each with one item of fuel 001
// (1 to 3 litres at 5,00), and adds one item of its own fuel code to the shared posting
// 14/03/2024 03.14.001 after every tenth fill-up. Each fill-up: its number drawn first, then the
// header and item in one unit of work. Writes "numero litros" per fill-up. A database error ends
// it with code 1.
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ContadorDiario.h"
#include "postings/base/ItensLancamento.h"
#include "postings/combustivel/GravacaoAbastecimento.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>
#include <string>
#include <unistd.h>

using namespace zov::core;
using namespace zov::lancamentos;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 2;
    const QString pasta = args[1] + u'/';
    zov::core::teste::EntraComoEstacao(pasta);
    Ganchos().AguardaSequencial = [](int) { return true; };
    const int estacao = args[2].toInt();
    try {
        if (!AbreBancos(true)) return 3;
        zov::core::teste::AguardaLargada();
        zov::engine::Database& banco = *gBD[0];
        for (int k = 0; k < args[3].toInt(); ++k) {
            const QDate data(2024, 3, 15 + k % 2);
            CabecalhoAbastecimento c;
            c.data = data;
            c.numero = GeraNumeroLancamento(Contador::Abastece, data);
            c.veiculo = QStringLiteral("001");
            c.km = 1000 + k;
            c.contrato = QStringLiteral("CT1");
            c.secretaria = QStringLiteral("01");
            c.tipoPagamento = QStringLiteral("1-Autorização para Faturamento Mensal");
            const int litros = 1 + k % 3;
            const ItemAbastecimento item{QStringLiteral("1 - COMBUSTÍVEL"), QStringLiteral("001"), zov::Decimal(litros),
                                         zov::Decimal(5), zov::Decimal(litros * 5), {}};
            for (int tentativa = 0;; ++tentativa) {
                try {
                    zov::engine::UnidadeTrabalho unidade(banco.workspace());
                    InsereAbastecimento(banco, c, {item});
                    if (k % 10 == 9) {
                        // One more item on the posting every station shares: its total must count them all.
                        const QString codigo = QStringLiteral("%1").arg(100 + estacao * 30 + k / 10, 3, 10, QChar(u'0'));
                        banco.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], "
                                                     "[Veiculo], [Tipo combustivel], [Codigo_c], [Qtd_posta], [Total]) "
                                                     "VALUES (?, '03.14.001', '001', '2 - LUBRIFICANTE', ?, 1, 3)"),
                                      {QDate(2024, 3, 14), codigo});
                        AjustaTotalCabecalho(banco, LigacaoAbastecimento(),
                                             {QDate(2024, 3, 14), QStringLiteral("03.14.001"), QStringLiteral("001")}, {},
                                             zov::Decimal(3));
                    }
                    unidade.commit();
                    break;
                } catch (const zov::engine::DbError& e) {
                    // Another station's write kept the file past the busy timeout: the unit was undone, try again.
                    if (e.numero() != 3218 || tentativa >= 20) throw;
                }
            }
            std::cout << c.numero.toStdString() << ' ' << litros << '\n';
        }
        std::cout.flush();
        FechaBancos();
        return 0;
    } catch (const zov::engine::DbError& e) {
        std::cerr << e.numero() << " " << e.what() << std::endl;
        return 1;
    }
}
