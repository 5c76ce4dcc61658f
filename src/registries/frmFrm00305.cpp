/*
 * Shows the entity's own data in a form without a browse grid, with three option groups over the
 * last numeric fields. The definition supplies boxes and rules, the constructor lays the groups
 * over boxes 19 to 21, and Reposition keeps their marks in step with the record. A save passes
 * through Valida, which asks before a stored CNPJ is changed, and after the commit Executar
 * refreshes the entity data the session holds.
 */
#include "registries/frmFrm00305.h"

#include "core/bancos/AbreBancos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "registries/GrupoOpcoes.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/CodigosTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace zov::registries {

namespace {

using namespace campos;

// Position of the Cgc field in the list below, used by its rule and by Valida; it must move if a
// field is inserted before it.
constexpr int kCgc = 8;

// The text is put in capitals before the look-up, so "sp" is judged as "SP".
bool UfValida(const QVariant&, const QString& texto) {
    return core::PalavraReservada(texto.toUpper());
}

bool CnpjVazioOuValido(const QVariant&, const QString& texto) {
    return core::ValidaCnpj(texto);
}

DefinicaoCatalogo Entidade() {
    shell::OpcoesEntrada o;
    o.browse = false;
    o.filtroLinha = false;
    o.colunasFormulario = 2;
    o.figuraFundo = 11999;
    // A one-digit field, wide enough for the option numbers 0 to 2. The field name stands in for a
    // caption, which the constructor hides.
    auto opcao = [](const char* campo) {
        shell::CampoEntrada c = Numero(campo, 0, campo, "9");
        c.filtro = false;
        return c;
    };
    // Boxes 0 to 18 each have a rule, but not in screen order: 18 is checked before 15, 16 and 17,
    // so an empty Sigla is reported ahead of an empty Logomarca. The closing 18 is the last
    // ordinary box; the three option fields after it have no rule.
    return {305,
            QStringLiteral("Usuario"),
            QString(),
            12000,
            QStringLiteral("Dados da Prefeitura"),
            {Texto("Nome", 12005, "Nome", "@!", 420), Texto("Endereco", 12007, "Endereço", "@!", 360),
             Texto("Bairro", 12009, "Bairro", "@!", 200), Texto("Municipio", 12011, "Município", "@!", 240),
             Lista("Uf", 12013, "Uf", kEstados), Texto("Cep", 12015, "Cep", "99999-999"),
             Texto("Fone", 12017, "Fone", "(999)#999-9999"), Texto("Fax", 12019, "Fax", "(999)#999-9999"),
             Texto("Cgc", 12021, "CNPJ", "99.999.999/9999-99"), Texto("Gestor", 12023, "Gestor", "@!", 320),
             Texto("Responsavel", 12025, "Responsável", "@!", 320), Texto("Lei", 12027, "Lei", "@!", 320),
             Codigo("Exercicio", 12029, "Exercício", "9999"),
             Lista("Numeracao", 12031, "Numeração", "AUTOMÁTICA|MANUAL"),
             Texto("Escritorio", 12033, "Escritório", "@!", 320), Texto("Logomarca", 12035, "Logomarca", "@!", 320),
             Lista("Orgao", 12037, "Órgão Municipal", "1 - PREFEITURA|2 - CAMARA|3 - FUNDO|4 - AUTARQUIA"),
             consultas::ComConsulta(Codigo("Codigo_municipio", 12039, "Código Município", "999"), consultas::Municipios()), Texto("Sigla", 12055, "Sigla", "@!", 120),
             opcao("Trel"), opcao("Pesquisa"), opcao("Imp_data")},
            o,
            // The rules name the boxes by their captions.
            {{0, {}},
             {1, {}},
             {2, {}},
             {3, {}},
             {4, {}, UfValida},
             {5, {}},
             {6, {}},
             {7, {}},
             {kCgc, {}, CnpjVazioOuValido},
             {9, {}},
             {10, {}},
             {11, {}},
             {12, {}},
             {13, {}},
             {14, {}},
             {18, {}},
             // The logo text is typed here: the message says so.
             {15, QStringLiteral("Logomarca não pode ser vazia! Digite no campo Logomarca o texto que identifica a "
                                 "prefeitura nos relatórios (o nome ou o lema da gestão).")},
             {16, {}},
             // A new unit has no municipality yet: the message tells where to register it first.
             {17, QStringLiteral("Código Município inválido! Cadastre o município em Informações > Município e "
                                 "escolha aqui o seu código (F4 abre a lista).")}},
            18};
}

} // namespace

frmFrm00305::frmFrm00305(QWidget* parent) : JanelaCatalogo(Entidade(), parent) {
    setObjectName(QStringLiteral("frmFrm00305"));
    auto* linha = new QHBoxLayout;
    // The groups can be made only after the base constructor has created the fields, because
    // GrupoOpcoes hides the box of its field at once. The numbers 19, 20 and 21 are the positions
    // of Trel, Pesquisa and Imp_data.
    m_opcoes[0] = new GrupoOpcoes(*this, 19, core::TextoRecursoOu(12042, "Impressora"),
                                  {core::TextoRecursoOu(12044, "Jato de Tinta"), core::TextoRecursoOu(12046, "Matricial")}, Painel());
    m_opcoes[1] = new GrupoOpcoes(*this, 20, core::TextoRecursoOu(12048, "Pesquisa na Tela"),
                                  {core::TextoRecursoOu(12050, "CODIGO"), core::TextoRecursoOu(12052, "Nome"), core::TextoRecursoOu(12054, "Placa")}, Painel());
    m_opcoes[2] = new GrupoOpcoes(*this, 21, core::TextoRecursoOu(12058, "Data no Relatório"),
                                  {core::TextoRecursoOu(12060, "Sim"), core::TextoRecursoOu(12062, "Não")}, Painel());
    for (GrupoOpcoes* g : m_opcoes) linha->addWidget(g);
    linha->addStretch(1);
    // The cast is unchecked: the panel's layout has to be a QGridLayout.
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    // The option fields' own captions give way to their groups.
    for (int campo = 19; campo <= 21; ++campo)
        if (QWidget* legenda = Painel()->findChild<QWidget*>(QStringLiteral("Label(%1)").arg(campo))) legenda->hide();
    // The groups take a new row below the last one, across the full width of the grid.
    grade->addLayout(linha, grade->rowCount(), 0, 1, grade->columnCount());
    // During the base constructor a virtual call does not reach this class's Reposition, so the
    // groups get their first marks here.
    Reposition();
}

void frmFrm00305::Reposition() {
    // The base goes first: the marks are read from the boxes, which must already hold the new
    // record.
    JanelaCatalogo::Reposition();
    for (GrupoOpcoes* g : m_opcoes)
        if (g) g->Mostra();
}

QString frmFrm00305::Executar(int vgOq) {
    // The base handles each operation first and its answer is returned unchanged, even when the
    // refresh after a commit fails.
    const QString resposta = JanelaCatalogo::Executar(vgOq);
    if (vgOq != shell::OperacaoTela::DepoisDoCommit) return resposta;
    try {
        core::AtualizaEntidade();
    } catch (const engine::DbError& e) {
        // The row is saved; the session goes on with what it read before, and the user is told.
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    return resposta;
}

QString frmFrm00305::Valida() {
    // The ordinary rules come first, so the user is not asked to confirm a CNPJ that they already
    // refuse. Without a current row there is no stored number to compare, and the base's answer
    // stands.
    const QString falha = JanelaCatalogo::Valida();
    if (!falha.isEmpty() || !vgTb || vgTb->Eof() || vgTb->Bof()) return falha;
    const QString gravado = vgTb->Fields(QStringLiteral("Cgc")).Value().toString().trimmed();
    const QString novo = Texto(kCgc);
    // A first CNPJ, typed where none was stored, needs no confirmation. Both sides are compared as
    // trimmed text, so a difference in punctuation alone counts as a change.
    if (gravado.isEmpty() || gravado == novo) return {};
    // The CNPJ names the entity in the audit-court files and the backups: a change is confirmed.
    const QString pergunta =
        QStringLiteral("O CNPJ da entidade será alterado de %1 para %2. Confirma a alteração?").arg(gravado, novo);
    // With no confirmation handler set the change is refused, just as when the user says no.
    if (shell::Avisos().confirma && shell::Avisos().confirma(pergunta)) return {};
    return Falha(kCgc, QStringLiteral("Alteração do CNPJ não confirmada."));
}

} // namespace zov::registries
