// Times the maintenance posting windows on a unit with 20,000 parts replacements and 10,000 other
// services (two items each) and 3,000 service orders (two items each), and prints each action's
// median in milliseconds (target: under 50 ms): opening the window, saving a new posting's header,
// saving one of its items.
#include "apoio/Medicao.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zov;
using teste::Mede;

namespace {


QString Num(int n, int casas) {
    return QStringLiteral("%1").arg(n, casas, 10, QChar(u'0'));
}

void Preenche() {
    engine::Database& banco = *core::gBD[0];
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    banco.Execute(QStringLiteral("DELETE FROM Usuario"), {});
    banco.Execute(QStringLiteral("INSERT INTO Usuario (Nome, Exercicio, Numeracao) VALUES ('P', '2025', 'AUTOMATICA')"), {});
    for (int i = 0; i < 300; ++i)
        banco.Execute(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Km_oleo) "
                                     "VALUES (?, ?, ?, '01', 5000)"),
                      {Num(i, 3), QStringLiteral("VEICULO %1").arg(i), QStringLiteral("ABC%1").arg(Num(i, 4))});
    const QDate inicio(2025, 1, 2);
    for (int i = 0; i < 20000; ++i) {
        const QDate data = inicio.addDays(i / 100);
        const QString numero = data.toString(QStringLiteral("MM.dd.")) + Num(i % 100 + 1, 3);
        const QString veiculo = Num(i % 300, 3);
        banco.Execute(QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, "
                                     "[Total reposicao], Kmveiculo, Codigo) VALUES (?, ?, ?, 30, 1000, '00001')"),
                      {data, numero, veiculo});
        for (int k = 0; k < 2; ++k)
            banco.Execute(QStringLiteral("INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, "
                                         "[Tipo reposicao], Codigo_p, Qtd_peca, Total) VALUES (?, ?, ?, ?, '0001', 1, 15)"),
                          {data, numero, veiculo, QStringLiteral("2 - REPOSIÇÃO DE PEÇAS")});
        if (i < 10000) {
            banco.Execute(QStringLiteral("INSERT INTO Servicos ([Data servico], [Numero servico], Veiculo, "
                                         "[Total servico], Kmveiculo) VALUES (?, ?, ?, 80, 1000)"),
                          {data, numero, veiculo});
            for (int k = 0; k < 2; ++k)
                banco.Execute(QStringLiteral("INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, "
                                             "Tipo_servico, [Codigo servico], Qtd_hora, Total) "
                                             "VALUES (?, ?, ?, '3 - SERVIÇOS MECÂNICOS', '0001', 1, 40)"),
                              {data, numero, veiculo});
        }
        if (i < 3000) {
            const QString ordem = Num(i + 1, 4) + QStringLiteral("/2025");
            banco.Execute(QStringLiteral("INSERT INTO Orcamento (Data, Numero_orcamento, Codigo_v, Codigo) "
                                         "VALUES (?, ?, ?, '00001')"),
                          {data, ordem, veiculo});
            for (int k = 0; k < 2; ++k)
                banco.Execute(QStringLiteral("INSERT INTO Orcamento_item (Numero_orcamento, N_item, Codigo_p, "
                                             "Quantidade, Valor) VALUES (?, ?, '0001', 1, 10)"),
                              {ordem, Num(k + 1, 3)});
        }
    }
    unidade.commit();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    teste::AmbienteJanelas a(lancamentos::RegistraJanelasManutencao);
    Preenche();
    core::gTbUsuario->Requery();
    struct Janela {
        const char* classe;
        std::vector<std::pair<int, const char*>> campos; // typed after the date
        QStringList item;
    };
    const Janela janelas[] = {
        {"frmFrm00324", {{2, "7"}, {4, "12000"}, {5, "1"}, {9, "20122025"}, {10, "5"}, {11, "122025"}},
         {"2", "1", "1", "9,90"}},
        {"frmFrm00326", {{2, "7"}, {7, "20122025"}, {8, "5"}, {9, "122025"}, {10, "9000"}}, {"3", "1", "1", "9,90"}},
        {"frmFrm00417", {{2, "7"}, {3, "01"}, {4, "1"}, {6, "ana"}, {7, "1"}}, {"1", "1", "1", "9,90"}},
    };
    for (const Janela& j : janelas) {
        const QString classe = QString::fromUtf8(j.classe);
        shell::TelaEntrada* janela = a.Abre(classe);
        int dia = 1;
        const double salva = Mede(
            10,
            [&] {
                a.Menu(QStringLiteral("Menu_Salva"));
                if (janela->vgSituacao != shell::SituacaoTela::Navegando)
                    std::fprintf(stderr, "não salvo: %s\n", qPrintable(a.mensagens.join(u'/')));
            },
            [&] {
                a.mensagens.clear();
                a.Menu(QStringLiteral("Menu_Inclui"));
                // Enter in the date draws the day's number; the service order draws its own on leaving it.
                const bool ordem = classe == QStringLiteral("frmFrm00417");
                teste::DigitaCampo(*janela, 0, Num(dia++, 2) + QStringLiteral("122025"), ordem);
                if (!ordem) QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
                // A Tab out of the last box would enter the item grid, which saves the header.
                for (const auto& [caixa, texto] : j.campos)
                    teste::DigitaCampo(*janela, caixa, QString::fromUtf8(texto), caixa != janela->vgUltimoTabIndex);
            });
        const double item = Mede(
            10, [&] { a.Menu(QStringLiteral("Menu_Salva")); },
            [&] {
                platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
                const int linha = janela->Detalhe()->Linhas() - 1;
                QStringList celulas = j.item;
                if (classe == QStringLiteral("frmFrm00417")) celulas[0] = QString::number(linha + 1);
                for (int c = 0; c < celulas.size(); ++c) teste::DigitaNaCelula(grade, linha, c, celulas[c]);
            });
        QPointer<QWidget> aberta = janela;
        janela->close();
        QTest::qWaitFor([&] { return aberta.isNull(); }, 5000);
        // Opening and closing: the close is deferred one timer tick, so each round waits for it.
        const double abre = Mede(5, [&] {
            QPointer<QWidget> outra = a.Abre(classe);
            outra->close();
            QTest::qWaitFor([&] { return outra.isNull(); }, 5000);
        });
        std::printf("%s: abrir %.1f ms, salvar lançamento %.1f ms, salvar item %.1f ms\n", j.classe, abre, salva, item);
    }
    return 0;
}
