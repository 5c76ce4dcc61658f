#pragma once

#include "apoio/Espera.h"
#include "core/base/Separadores.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "shell/campos/AmbienteCampos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/PopupsCampo.h"
#include "shell/popups/PopupsCampos.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace zov::shell::teste {

// A window with a field (line edit and its look-up button) between two other boxes, the program's
// pop-ups installed, and the field given the focus as a user would.
class CampoComPopup : public testing::Test {
protected:
    void SetUp() override {
        Aplicacao();
        core::DefineSepDecimal(QStringLiteral(","));
        PopupsCampo::DefineAtual(&popups);
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        anterior = new QLineEdit(janela.get());
        campo = new QLineEdit(janela.get());
        botao = new QPushButton(QStringLiteral("..."), janela.get());
        botao->setFocusPolicy(Qt::NoFocus);
        proximo = new QLineEdit(janela.get());
        for (QWidget* w : {static_cast<QWidget*>(anterior), static_cast<QWidget*>(campo),
                           static_cast<QWidget*>(botao), static_cast<QWidget*>(proximo)})
            layout->addWidget(w);
        janela->resize(320, 160);
        janela->move(100, 100);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
    }
    void TearDown() override {
        f.reset();
        janela.reset();
        PopupsCampo::DefineAtual(nullptr);
    }

    FormataCampos& Liga(int tipo, const QString& mascara) {
        f = std::make_unique<FormataCampos>();
        f->CtPri(campo);
        f->DataType(tipo);
        f->Mask(mascara);
        f->CtBot(botao);
        return *f;
    }
    void Entra() {
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return f->TemFoco(); }));
    }
    // The focus comes back to the field once a pop-up closes (the window is active again).
    bool FocoNoCampo() const {
        return zov::teste::EsperaQue([&] { return QApplication::focusWidget() == campo; });
    }
    // A click of the mouse on a widget of the field's window, as the window system delivers it (an
    // open pop-up sees it first).
    static void ClicaEm(QWidget* alvo) {
        QTest::mouseClick(alvo->window()->windowHandle(), Qt::LeftButton, {},
                          alvo->mapTo(alvo->window(), alvo->rect().center()));
    }
    // The widget that receives the keys the user types now.
    static QWidget* Foco() { return QApplication::focusWidget(); }
    static void Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        ASSERT_NE(Foco(), nullptr);
        QTest::keyClick(Foco(), static_cast<Qt::Key>(tecla), mod);
    }
    static void Digita(const QString& texto) {
        ASSERT_NE(Foco(), nullptr);
        QTest::keyClicks(Foco(), texto);
    }

    PopupsCampos popups;
    std::unique_ptr<QWidget> janela;
    QLineEdit* anterior = nullptr;
    QLineEdit* campo = nullptr;
    QPushButton* botao = nullptr;
    QLineEdit* proximo = nullptr;
    std::unique_ptr<FormataCampos> f;
};

// A database with the vehicles the record-set lists look up: Placa (text), Codigo_v (number),
// Secretaria (number); indexes on the plate, the code and (Secretaria, Placa).
struct BancoVeiculos {
    QTemporaryDir pasta;
    engine::DBEngine motor;
    std::unique_ptr<engine::Database> db;

    BancoVeiculos() {
        db = motor.Workspaces(0).CreateDatabase(pasta.filePath(QStringLiteral("VEICULO.MDB")));
        engine::TableDef t(QStringLiteral("Veiculo"));
        t.Fields.Append(engine::Field(QStringLiteral("Codigo_v"), engine::dbLong, 4));
        engine::Field placa(QStringLiteral("Placa"), engine::dbText, 8);
        placa.AllowZeroLength = true;
        t.Fields.Append(placa);
        engine::Field descricao(QStringLiteral("Descricao"), engine::dbText, 20);
        descricao.AllowZeroLength = true;
        t.Fields.Append(descricao);
        t.Fields.Append(engine::Field(QStringLiteral("Secretaria"), engine::dbLong, 4));
        engine::Index chave(QStringLiteral("Codigo"), QStringLiteral("Codigo_v"));
        chave.Primary = true;
        chave.Unique = true;
        t.Indexes.Append(chave);
        t.Indexes.Append(engine::Index(QStringLiteral("Placa"), QStringLiteral("Placa")));
        t.Indexes.Append(engine::Index(QStringLiteral("SecPlaca"), QStringLiteral("Secretaria;Placa")));
        db->TableDefs().Append(t);
    }

    void Insere(int codigo, const QString& placa, const QString& descricao, int secretaria) {
        auto rs = db->OpenRecordset(QStringLiteral("Veiculo"), engine::dbOpenTable);
        rs->AddNew();
        rs->Fields(QStringLiteral("Codigo_v")).setValue(codigo);
        rs->Fields(QStringLiteral("Placa")).setValue(placa);
        rs->Fields(QStringLiteral("Descricao")).setValue(descricao);
        rs->Fields(QStringLiteral("Secretaria")).setValue(secretaria);
        rs->Update();
    }

    // The table-type record set with `indice` current and the table definition, handed to a field
    // in the order a window binds them.
    void LigaTabela(FormataCampos& f, const QString& listFields, const QString& indice) {
        f.BoundColumn(QStringLiteral("Codigo_v"));
        f.ListFields(listFields);
        auto rs = db->OpenRecordset(QStringLiteral("Veiculo"), engine::dbOpenTable);
        rs->setIndex(indice);
        f.RecordSource(rs);
        auto tabela = std::make_unique<engine::TableDef>(db->TableDefs()[QStringLiteral("Veiculo")]);
        f.TableDef(tabela);
    }
};

} // namespace zov::shell::teste
