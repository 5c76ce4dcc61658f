#pragma once

#include "shell/entrada/TelaEntrada.h"

#include "registries/RegistroEmUso.h"

#include <QList>

#include <functional>

namespace zov::registries {

class JanelaCatalogo;

// A field that must not be empty before a save, and the message that says so (when it is empty,
// the box's caption: "Data Validade não pode ser vazia!", or "... inválida!" for a text that
// aceita refuses); with aceita, the
// field's value (and its text) must pass that test instead; with seAplica, the rule runs only when
// the window's other fields call for it.
struct Obrigatorio {
    int campo;
    QString mensagem;
    std::function<bool(const QVariant& valor, const QString& texto)> aceita = {};
    std::function<bool(const JanelaCatalogo& janela)> seAplica = {};
};

// A guidance label beside a field's box: its object name, resource text and the text when the
// resource file lacks it.
struct RotuloGuia {
    int campo;
    QString nome;
    int texto;
    QString padrao;
};

// What makes one catalogue window: its screen number, table, default index, caption, fields,
// options and required fields, in the order they are checked.
struct DefinicaoCatalogo {
    long formID = 0;
    QString tabela;
    QString indice;
    int titulo = 0;
    QString tituloPadrao;
    QList<shell::CampoEntrada> campos;
    shell::OpcoesEntrada opcoes;
    QList<Obrigatorio> obrigatorios;
    int ultimoCampo = 0; // vgUltimoTabIndex
    QList<UsoRegistro> usos = {}; // postings that name a record: it is not deleted while they do
    QList<RotuloGuia> guias = {};
};

// A catalogue window: the entry-screen base over one table, with no rule but its required fields.
class JanelaCatalogo : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit JanelaCatalogo(const DefinicaoCatalogo& definicao, QWidget* parent = nullptr);

    // The field's text, trimmed.
    QString TextoCampo(int campo) const { return Texto(campo); }

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;

private:
    QList<Obrigatorio> m_obrigatorios;
    QList<UsoRegistro> m_usos;
};

} // namespace zov::registries
