// Timing of the look-up list over 10,000 vehicles: run by hand, not a test. Prints the median of
// each action in milliseconds, beside its aim where it has one.
#include "apoio/AjudaBench.h"
#include "AmbientePopups.h"

#include "shell/campos/TipoCampo.h"
#include "shell/popups/frmGMCale.h"

#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace zov::shell {
namespace {

// Times each run separately and takes the element at size / 2 of the sorted times: the third of 5,
// or the 101st of 200, the upper of the two middle ones. vezes must be at least 1, since an empty
// vector has no such element.
double Mediana(int vezes, const std::function<void()>& acao) {
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        acao();
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// Borrows the test fixture's window and key helpers outside the test runner. The empty TestBody
// only makes the class concrete, so Mede calls SetUp and TearDown itself.
class Medicao : public teste::CampoComPopup {
public:
    void TestBody() override {}
    void Mede() {
        SetUp();
        teste::BancoVeiculos banco;
        // One transaction holds all the inserts, so the rows are not committed one by one.
        banco.motor.Workspaces(0).BeginTrans();
        // 7919 shares no factor with 10,000, so every plate is different and they arrive out of
        // order: i = 1 gives P07919, i = 2 gives P05838.
        for (int i = 0; i < 10000; ++i)
            banco.Insere(i + 1, QStringLiteral("P%1").arg(i * 7919 % 10000, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Veículo %1").arg(i), i % 20);
        banco.motor.Workspaces(0).CommitTrans();
        FormataCampos::DefineBancos([&](int) { return banco.db.get(); });

        FormataCampos& tabela = Liga(kTexto, QString());
        banco.LigaTabela(tabela, QStringLiteral("Placa|Descricao"), QStringLiteral("Placa"));
        // Runs on through both Value measurements, so no code repeats: 1 gives 38, 2 gives 75, and
        // the result stays within 1 to 10,000.
        int codigo = 0;
        std::printf("Value of a table list (show a record): %.3f ms\n",
                    Mediana(200, [&] { tabela.Value(++codigo * 37 % 10000 + 1); }));
        Entra();
        frmGMCale& lista = popups.JanelaLista(tabela);
        // The time includes waiting for the focus to return to the field, which the next F4 needs.
        std::printf("Open the table list (F4) and close it (Esc): %.3f ms\n", Mediana(50, [&] {
                        Tecla(Qt::Key_F4);
                        Tecla(Qt::Key_Escape);
                        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 2000);
                    }));
        Tecla(Qt::Key_F4);
        // The list stays open between runs; Home, timed too, takes each search back to the start.
        std::printf("Typed search in the grid (3 keys): %.3f ms\n", Mediana(50, [&] {
                        Tecla(Qt::Key_Home);
                        Digita(QStringLiteral("P49"));
                    }));
        std::printf(
            "Open a 10,000-row list and go to its end (End): %.3f ms (aim: under 50 ms; median of 5)\n",
            Mediana(5, [&] {
                lista.AbreLista(QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size()));
                Tecla(Qt::Key_End);
            }));
        std::printf("  (row %d of %d after End)\n", lista.grdLst()->currentIndex().row() + 1,
                    lista.grdLst()->model()->rowCount());
        Tecla(Qt::Key_Escape);
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == campo; }, 2000);
        std::printf("Down in the field (next row chosen): %.3f ms\n", Mediana(200, [&] { Tecla(Qt::Key_Down); }));

        anterior->setFocus(Qt::TabFocusReason);
        FormataCampos& dynaset = Liga(kTexto, QString());
        dynaset.BoundColumn(QStringLiteral("Codigo_v"));
        dynaset.ListFields(QStringLiteral("Placa|Descricao"));
        auto rs = banco.db->OpenRecordset(
            QStringLiteral("SELECT Codigo_v, Placa, Descricao FROM Veiculo WHERE Secretaria = 3 ORDER BY Placa"),
            engine::dbOpenDynaset);
        dynaset.RecordSource(rs);
        std::printf("Value of a dynaset list, value outside its rows (one-off query): %.3f ms\n",
                    Mediana(200, [&] { dynaset.Value(++codigo * 37 % 10000 + 1); }));
        // The function set above captures the local banco by reference, so it is replaced before
        // banco is destroyed.
        FormataCampos::DefineBancos({});
        TearDown();
    }
};

} // namespace
} // namespace zov::shell

// What --help prints.
const char* const kAjuda =
    "Uso: bench_popups\n"
    "Mede a lista de consulta sobre 10.000 veículos e imprime a mediana de cada ação em ms, ao lado da\n"
    "meta quando há uma. Sem opções.\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    // Qt needs the application object before the fixture creates any widget.
    zov::shell::teste::Aplicacao();
    zov::shell::Medicao medicao;
    medicao.Mede();
    return 0;
}
