#pragma once

// A window of the fuel postings or the registries over the records the item grids name, driven as a
// clerk drives it: the edit lock opened by F2, cells typed with their editor left open, and every way
// of saving.

#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "GradesDeItens.h"
#include "postings/Gravacao.h"

#include "core/bancos/AbreBancos.h"

#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zov::teste {

// The main window's status line as the clerk reads it.
inline QString LinhaDeEstado(const AmbienteJanelas& a) {
    auto* rotulo = a.principal->findChild<QLabel*>(QStringLiteral("labEstado"));
    return rotulo ? rotulo->text() : QString();
}

// A window of the fuel postings or the registries over the records the item grids name.
class JanelaDeItens {
public:
    explicit JanelaDeItens(const GradeItens& g) : grade(g) {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
        a = std::make_unique<AmbienteJanelas>(lancamentos::JanelasCombustivel());
        for (const char* sql : kCadastros) a->Executa(QString::fromUtf8(sql));
        for (const char* sql : g.cabecalho) a->Executa(QString::fromUtf8(sql));
        core::gTbUsuario->MoveFirst(); // the entity's row as the statements left it
        janela = a->Abre(QString::fromUtf8(g.janela));
    }
    ~JanelaDeItens() { a.reset(); }

    platform::TarvoGrid& Grade() const { return *janela->Detalhe()->Grid(); }
    int LinhaNova() const { return janela->Detalhe()->Linhas() - 1; }
    QStringList Linhas() const { return a->Consulta(QString::fromUtf8(grade.linhas)); }
    void AbreTrava() {
        QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
        QApplication::processEvents();
    }
    // Types a cell and leaves its editor open (no Enter, no Tab): the text is still being typed.
    QLineEdit* DigitaSemConfirmar(int linha, int coluna, const QString& texto) {
        platform::TarvoGrid& g = Grade();
        g.setFocus();
        g.setCurrentIndex(g.model()->index(linha, coluna));
        QTest::keyClick(&g, texto.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) QTest::keyClicks(editor, texto.mid(1));
        return editor;
    }
    void Grava(Gravacao g, QWidget* foco) {
        if (zov::teste::Grava(*a, janela, g, foco)) janela = nullptr;
        else if (g == Gravacao::Fechamento) ADD_FAILURE() << "the window stayed open";
    }

    const GradeItens& grade;
    std::unique_ptr<AmbienteJanelas> a;
    shell::TelaEntrada* janela = nullptr;
};


} // namespace zov::teste
