#pragma once

#include "shell/tela/GradeConfiguravel.h"
#include "shell/tela/TelaRegistros.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace zov::shell::teste {

// The one QApplication of the test program.
inline QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_shell_tela";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Builds the QApplication before the widget part of a test window.
struct ComAplicacao {
    ComAplicacao() { Aplicacao(); }
};

// A grid that only keeps its sizes.
class GradeFalsa : public GradeConfiguravel {
public:
    explicit GradeFalsa(int colunas, QString marca = QStringLiteral("1"))
        : larguras(colunas, 1000), tag(std::move(marca)) {}
    int RowHeight() const override { return altura; }
    void setRowHeight(int twips) override { altura = twips; }
    int ColumnCount() const override { return static_cast<int>(larguras.size()); }
    int ColumnWidth(int c) const override { return larguras.at(c); }
    void setColumnWidth(int c, int twips) override { larguras[c] = twips; }
    QString Tag() const override { return tag; }

    int altura = 240;
    QList<int> larguras;
    QString tag;
};

// A window of the screen contract that records what the framework asks of it.
class JanelaFalsa : private ComAplicacao, public QWidget, public TelaRegistros {
public:
    QString Executar(int vgOq) override {
        codigos.append(vgOq);
        return {};
    }
    void Reposition() override { ++reposicoes; }
    SituacaoRegistros Registros() const override { return registros; }
    bool LigaDesligaBotoes() override {
        ++ligaDesliga;
        return true;
    }
    GradeConfiguravel* dbgBrowseConfiguravel() override { return browse; }
    QList<GradeConfiguravel*> GridConfiguraveis() override { return grades; }

    SituacaoRegistros registros;
    QList<int> codigos;
    int reposicoes = 0;
    int ligaDesliga = 0;
    GradeConfiguravel* browse = nullptr;
    QList<GradeConfiguravel*> grades;
};

// A dialog that keeps only the common members and offers nothing optional.
class DialogoFalso : private ComAplicacao, public QWidget, public Tela {};

} // namespace zov::shell::teste
