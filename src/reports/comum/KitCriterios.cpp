/*
 * Builds, checks and reads the criteria boxes of a report's form. For each kind of criterion,
 * MontaCriterio lays its widgets on the grid from a given row and returns the next row to use,
 * ConfereCriterio answers with a refusal (a box and its words) or an empty one, and CopiaCriterio
 * writes the values through the pointers its definition carries. CriterioDe ties these overloads
 * to the class by casting itself to the concrete type. The widgets hold the state and are read
 * again at each call, so Monta must run before anything else is asked. The fuel list and the free
 * field have a Monta of their own instead.
 */
#include "reports/comum/KitCriterios.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/LinhaDaLetra.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "registries/Consultas.h"
#include "reports/comum/CampoMes.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace zov::reports {

namespace {

struct DadosCadastro {
    // Handed to CampoCodigo as the size of the code box.
    int tamanho;
    shell::ConsultaCampo lista; // the description, then the code; its refusal of a code that names none
};

// The registry's own list (its refusal's words) offering sql's rows (its own when none is given):
// the description, then the code.
shell::ConsultaCampo ListaDe(shell::ConsultaCampo registro, const char* sql = nullptr) {
    // The registry's list came by value, so replacing its statement here changes this copy alone.
    if (sql)
        registro.sql = QString::fromUtf8(sql);
    // The titles follow the order of the columns, so a statement given in sql must select the
    // description first and the code second.
    registro.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código")};
    return registro;
}

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// registry is added without its size and list.
DadosCadastro DoCadastro(Cadastro cadastro) {
    switch (cadastro) {
    case Cadastro::Veiculo:
        // The first column joins plate and description: plate ABC1234 and description GOL are
        // offered as "ABC1234 - GOL", in the order of the description alone.
        return {3, ListaDe(registries::consultas::Veiculos(),
                           "SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v")};
    case Cadastro::Secretaria:
        return {2, ListaDe(registries::consultas::Secretarias(),
                           "SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao")};
    case Cadastro::Motorista:
        return {4, ListaDe(registries::consultas::Motoristas(), "SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome")};
    case Cadastro::Contrato:
        // Ordered by the contract number, which is the code itself, where the lists above go by
        // description or name.
        return {15, ListaDe(registries::consultas::Contratos(),
                            "SELECT Contratado, Numero_contrato FROM Contrato ORDER BY Numero_contrato")};
    case Cadastro::CombustivelOuFlex:
        // A fill-up counts the items of fuels and of flex fuels, so either may be chosen.
        return {3, ListaDe(registries::consultas::SoCombustiveis(),
                           "SELECT Descricao, Codigo_c FROM Combustivel WHERE "
                           "LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3' "
                           "ORDER BY [Tipo combustivel], Descricao")};
    case Cadastro::CombustivelOuFlexPorNome:
        // Without a statement of its own, this case keeps the one the registry brings and changes
        // only the titles.
        return {3, ListaDe(registries::consultas::SoCombustiveis())};
    }
    // Reached only by a value that none of the cases names; it gives size 0 and an empty list.
    return {0, {}};
}

// A code typed that names no record of its registry: a report on it would come out empty, so the
// box is refused with the registry's words ("Não existe secretaria com o código 99!").
output::RecusaCriterio RecusaSemCadastro(const CampoCodigo& campo, Cadastro cadastro) {
    try {
        // The lookup may throw, which is why it stands inside the try. A code that has its record
        // leaves with an empty refusal, which the callers read as "go on".
        if (!campo.SemCadastro())
            return {};
    } catch (const engine::DbError& e) {
        return {campo.caixa, e.descricao()}; // the registry could not be read: nothing is run on it
    }
    return {campo.caixa, DoCadastro(cadastro).lista.SemCadastro(campo.Codigo(), QStringLiteral("registro"))};
}

} // namespace

// A positive recurso is looked up by TextoDoRecurso, with the literal text passed along; zero or
// less takes the literal as UTF-8. The captions of CriterioVeiculoPeriodo use 0, so "Período
// Inicial" appears as written.
QString TextoDoRotulo(const Rotulo& rotulo) {
    return rotulo.recurso > 0 ? TextoDoRecurso(rotulo.recurso, rotulo.texto) : QString::fromUtf8(rotulo.texto);
}

QLabel* FazRotulo(QWidget* pai, const Rotulo& rotulo) {
    return RotuloCriterio(pai, rotulo.nome, TextoDoRotulo(rotulo));
}

// What a kind of criterion does not check it refuses nothing; what it does not write into the body
// it leaves.
template <class C, class D>
output::RecusaCriterio ConfereCriterio(const C&, const D&) {
    // Kinds with no overload of their own, such as CriterioCodigoNaLista and CriterioOpcoes,
    // resolve to this template. An overload has to be declared before its class is instantiated,
    // or this empty answer could be taken in its place with no compile error.
    return {};
}

// CriterioOpcoes and CriterioModo end here: they copy nothing, and their choice is had from
// Escolhida.
template <class C, class D>
void CopiaCriterio(const C&, const D&) {}

// The cast holds because Proprio derives from this very CriterioDe. The argument types then choose
// the MontaCriterio to call, which is found when the class is instantiated.
template <class Proprio, class DefT>
int CriterioDe<Proprio, DefT>::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    return MontaCriterio(static_cast<Proprio&>(*this), m_def, quadro, grade, linha);
}

template <class Proprio, class DefT>
output::RecusaCriterio CriterioDe<Proprio, DefT>::Confere() const {
    return ConfereCriterio(static_cast<const Proprio&>(*this), m_def);
}

// Const for the criterion itself, though it changes variables outside it: the definition holds
// pointers to them, and the overloads skip the null ones.
template <class Proprio, class DefT>
void CriterioDe<Proprio, DefT>::Copia() const {
    CopiaCriterio(static_cast<const Proprio&>(*this), m_def);
}

// Places the two dates in one of four ways: through controllers, with captions above, on one line,
// or on two lines. Starting at row 4, the one-line form returns 5 and the other three return 6.
int MontaCriterio(CriterioPeriodo& c, const DefPeriodo& def, QWidget& quadro, QGridLayout& grade, int linha) {
    // A date without a name of its own is named by its index: index 3 gives "txtCp(3)".
    const auto nome = [](const QString& dado, int indice) {
        return dado.isEmpty() ? QStringLiteral("txtCp(%1)").arg(indice) : dado;
    };
    // On this path NovoCampo receives the row and does the placing, so the grid is not touched
    // here. The calendar, the end-of-month offer and the column settings are read only after this
    // branch.
    if (def.controlador) {
        const auto campo = [&](const QString& caixa, const Rotulo& rotulo, int l) {
            CampoCriterio novo =
                NovoCampo(&quadro, l, caixa, TextoDoRotulo(rotulo), shell::kData, QStringLiteral("99/99/9999"));
            novo.rotulo->setObjectName(rotulo.nome);
            return novo;
        };
        c.campoInicio = campo(nome(def.nomeInicio, def.inicio), def.rotuloInicio, linha);
        c.campoFim = campo(nome(def.nomeFim, def.fim), def.rotuloFim, linha + 1);
        // The boxes and captions are also kept in the plain members, so the check can point at
        // txtInicio and txtFim whichever way they were built.
        c.txtInicio = c.campoInicio.caixa;
        c.txtFim = c.campoFim.caixa;
        c.rotuloInicio = c.campoInicio.rotulo;
        c.rotuloFim = c.campoFim.rotulo;
        return linha + 2;
    }
    c.txtInicio = CampoData(&quadro, nome(def.nomeInicio, def.inicio));
    c.txtFim = CampoData(&quadro, nome(def.nomeFim, def.fim));
    c.rotuloInicio = FazRotulo(&quadro, def.rotuloInicio);
    c.rotuloFim = FazRotulo(&quadro, def.rotuloFim);
    c.rotuloInicio->setBuddy(c.txtInicio);
    c.rotuloFim->setBuddy(c.txtFim);
    // The start date is read when the offer asks for it, not now. The lambda holds c by reference,
    // so the criterion must stay at its address while the box can still call it.
    if (def.ofereceFimDoMes)
        OfereceFimDoMes(c.txtFim, [&c] { return c.Inicio(); });
    // Each date: its caption, its box and its calendar button at (row, column) of the caption and
    // (row, column) of the box.
    const auto poe = [&](QLabel* rotulo, QLineEdit* caixa, int indice, int linhaRotulo, int colunaRotulo,
                         int linhaCaixa, int colunaCaixa) {
        grade.addWidget(rotulo, linhaRotulo, colunaRotulo);
        grade.addWidget(caixa, linhaCaixa, colunaCaixa);
        if (def.calendario)
            grade.addWidget(BotaoCalendario(caixa, indice), linhaCaixa, colunaCaixa + 1);
    };
    if (def.rotulosAcima) {
        // The end date begins two columns further on because the column between them belongs to
        // the first calendar button. With coluna 0 the start box is at 0 and its button at 1, the
        // end box at 2 and its button at 3.
        const int coluna = def.coluna;
        poe(c.rotuloInicio, c.txtInicio, def.inicio, linha, coluna, linha + 1, coluna);
        poe(c.rotuloFim, c.txtFim, def.fim, linha, coluna + 2, linha + 1, coluna + 2);
        return linha + 2;
    }
    poe(c.rotuloInicio, c.txtInicio, def.inicio, linha, 0, linha, 1);
    if (!def.umaLinha)
        ++linha;
    // On one line the start date takes columns 0 to 2 (caption, box, button), so the end date
    // takes 3 to 5. On two lines it goes back to column 0 of the next row.
    const int colunaFim = def.umaLinha ? 3 : 0;
    poe(c.rotuloFim, c.txtFim, def.fim, linha, colunaFim, linha, colunaFim + 1);
    return linha + 1;
}

// Works on a copy of the messages: an empty box swaps in its own words when the definition has
// them, so a blank date can be refused differently from a wrong one. The decision itself is left
// to ChecaPeriodo.
output::RecusaCriterio ConfereCriterio(const CriterioPeriodo& c, const DefPeriodo& def) {
    MensagensPeriodo mensagens = def.mensagens;
    if (!def.inicioVazio.isEmpty() && CampoVazio(c.txtInicio))
        mensagens.inicio = def.inicioVazio;
    if (!def.fimVazio.isEmpty() && CampoVazio(c.txtFim))
        mensagens.fim = def.fimVazio;
    return ChecaPeriodo(c.Inicio(), c.txtInicio, c.Fim(), c.txtFim, mensagens);
}

void CopiaCriterio(const CriterioPeriodo& c, const DefPeriodo& def) {
    if (def.inicioEm)
        *def.inicioEm = c.Inicio();
    if (def.fimEm)
        *def.fimEm = c.Fim();
}

// The flag tested is the one that chose the path in MontaCriterio, so the field read is the one
// built there; campoInicio.controle is not set on the other path.
QDate CriterioPeriodo::Inicio() const {
    return m_def.controlador ? campoInicio.controle->Value().toDate() : DataDoCampo(txtInicio);
}

QDate CriterioPeriodo::Fim() const {
    return m_def.controlador ? campoFim.controle->Value().toDate() : DataDoCampo(txtFim);
}

// The bodies of CriterioDe's members are in this source file, so they must be instantiated here
// for other files to link to them. A new kind needs such a line of its own, after its overloads.
template class CriterioDe<CriterioPeriodo, DefPeriodo>;

int MontaCriterio(CriterioCodigo& c, const DefCodigo& def, QWidget& quadro, QGridLayout& grade, int linha) {
    const DadosCadastro dados = DoCadastro(def.cadastro);
    c.campo = new CampoCodigo(&quadro, def.indice, dados.tamanho, dados.lista);
    // c.mudou is looked at when the code changes, not now, so a handler set after Monta is still
    // called and an unset one is skipped.
    c.campo->mudou = [&c] {
        if (c.mudou)
            c.mudou();
    };
    grade.addWidget(FazRotulo(&quadro, def.rotulo), linha, 0);
    grade.addWidget(c.campo->caixa, linha, 1);
    grade.addWidget(c.campo->botao, linha, 2);
    // Beside the box, the description shares its row and the criterion takes one row. Otherwise it
    // goes below, under columns 1 and 2, with an optional note in column 0. From row 2 these
    // return 3 and 4.
    if (def.descricao == DescricaoCodigo::AoLado) {
        grade.addWidget(c.campo->descricao, linha, 3, 1, def.colunasDescricao);
        return linha + 1;
    }
    ++linha;
    if (def.notaDescricao)
        grade.addWidget(FazRotulo(&quadro, *def.notaDescricao), linha, 0);
    grade.addWidget(c.campo->descricao, linha, 1, 1, 2);
    return linha + 1;
}

// Shorthand for the one-row layout. The members not named here keep their defaults. An empty
// exigido makes the code optional, and the variable behind codigoEm must live as long as the
// criterion may copy to it.
CriterioCodigo::Def CodigoAoLado(Cadastro cadastro, int indice, Rotulo rotulo, QString* codigoEm, QString exigido) {
    return {.cadastro = cadastro,
            .indice = indice,
            .rotulo = std::move(rotulo),
            .exigido = std::move(exigido),
            .descricao = CriterioCodigo::Descricao::AoLado,
            .codigoEm = codigoEm};
}

// dispensado is asked at each check, and only when a required code is blank, so the requirement
// may depend on other boxes. It excuses only a blank: a code that was typed must name a record in
// any case.
output::RecusaCriterio ConfereCriterio(const CriterioCodigo& c, const DefCodigo& def) {
    if (c.Codigo().isEmpty()) {
        if (def.exigido.isEmpty() || (def.dispensado && def.dispensado()))
            return {};
        return {c.campo->caixa, def.exigido};
    }
    return RecusaSemCadastro(*c.campo, def.cadastro);
}

void CopiaCriterio(const CriterioCodigo& c, const DefCodigo& def) {
    if (def.codigoEm)
        *def.codigoEm = c.Codigo();
    // The name is not read from the registry again; it is the text the description label shows at
    // this moment.
    if (def.descricaoEm)
        *def.descricaoEm = c.campo->descricao->text();
}

QString CriterioCodigo::Codigo() const {
    return campo->Codigo();
}

template class CriterioDe<CriterioCodigo, DefCodigo>;

int MontaCriterio(CriterioCodigoNaLista& c, const DefCodigoNaLista& def,
                  QWidget& quadro, QGridLayout& grade, int linha) {
    c.caixa = new QLineEdit(&quadro);
    c.caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(def.indice));
    c.caixa->setMaxLength(def.tamanho);
    auto* botao = new QToolButton(&quadro);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(def.indice));
    botao->setArrowType(Qt::DownArrow);
    botao->setFocusPolicy(Qt::NoFocus);
    auto* descricao = new NomeDoRegistro(&quadro);
    descricao->setObjectName(QStringLiteral("labFdo%1").arg(def.indice));
    // This CampoCodigo is built around widgets made here instead of making its own. The criterion
    // keeps only the box, which is all that Codigo reads.
    auto* lista = new CampoCodigo(c.caixa, botao, descricao, def.consulta);
    lista->ocupada = def.ocupada;
    lista->erro = def.erro;
    // Contexto() is the receiver, so Qt drops the connection when that object is destroyed and the
    // lambda no longer reaches c through its reference.
    QObject::connect(c.caixa, &QLineEdit::textChanged, c.Contexto(), [&c] {
        if (c.mudou)
            c.mudou();
    });
    // Box, button and description share one cell over columns 1 and 2. The stretch of 1 gives the
    // spare width to the description, so the button stays next to the box.
    auto* fila = new QHBoxLayout;
    fila->addWidget(c.caixa);
    fila->addWidget(botao);
    fila->addWidget(descricao, 1);
    grade.addWidget(FazRotulo(&quadro, def.rotulo), linha, 0);
    grade.addLayout(fila, linha, 1, 1, 2);
    return linha + 1;
}

void CopiaCriterio(const CriterioCodigoNaLista& c, const DefCodigoNaLista& def) {
    if (def.codigoEm)
        *def.codigoEm = c.Codigo();
}

QString CriterioCodigoNaLista::Codigo() const {
    return caixa->text().trimmed();
}

template class CriterioDe<CriterioCodigoNaLista, DefCodigoNaLista>;

namespace {

// Shows the code followed by every field of the first row found: code 12 with a row of GOL and
// 2010 becomes "12 - GOL - 2010". Without a row or an open database the code stands alone, and an
// error is added after it in parentheses, so the label never hides which code was received.
void MostraDescricao(CriterioCodigoEntregue& c) {
    const auto& def = c.Definicao();
    const QString codigo = c.Codigo();
    if (codigo.isEmpty()) {
        c.descricao->setText(def.semCodigo);
        return;
    }
    QString texto = codigo;
    // The first open database is used; with none open the pointer is null and the query is
    // skipped.
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    try {
        if (bd) {
            auto rs = bd->OpenRecordset(def.sqlDescricao, {codigo}, engine::dbOpenSnapshot);
            if (!rs->Eof())
                for (int i = 0; i < rs->Fields().Count(); ++i)
                    texto += QStringLiteral(" - ") + rs->Fields(i).Value().toString();
        }
    } catch (const engine::DbError& e) {
        texto += QStringLiteral(" (%1)").arg(e.descricao());
    }
    c.descricao->setText(texto);
}

} // namespace

int MontaCriterio(CriterioCodigoEntregue& c, const DefCodigoEntregue& def,
                  QWidget& quadro, QGridLayout& grade, int linha) {
    // The hidden box holds the criterion's value. Setting its text is what delivers the code, and
    // the textChanged connection below then refreshes the label and tells the handler.
    c.caixa = new QLineEdit(&quadro);
    c.caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(def.indice));
    c.caixa->hide();
    c.descricao = new QLabel(&quadro);
    c.descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens its column
    c.descricao->setObjectName(def.nomeDescricao);
    c.descricao->setWordWrap(true);
    grade.addWidget(c.descricao, linha, 0, 1, 3);
    QObject::connect(c.caixa, &QLineEdit::textChanged, c.Contexto(), [&c] {
        // The label is refreshed before the handler runs, so the handler finds it already showing
        // the new code.
        MostraDescricao(c);
        if (c.mudou)
            c.mudou();
    });
    // The box is still blank and has sent no signal, so this first call is what puts the semCodigo
    // words on the label.
    MostraDescricao(c);
    return linha + 1;
}

// Only the absence of a code is refused, with the same words the label shows for it; a code
// received is not looked up here.
output::RecusaCriterio ConfereCriterio(const CriterioCodigoEntregue& c, const DefCodigoEntregue& def) {
    if (!c.Codigo().isEmpty())
        return {};
    return {c.caixa, def.semCodigo};
}

void CopiaCriterio(const CriterioCodigoEntregue& c, const DefCodigoEntregue& def) {
    if (def.codigoEm)
        *def.codigoEm = c.Codigo();
}

QString CriterioCodigoEntregue::Codigo() const {
    return caixa->text().trimmed();
}

template class CriterioDe<CriterioCodigoEntregue, DefCodigoEntregue>;

// The three fields appear in the order of their indices, not in a fixed one. They take four rows
// in all, because the vehicle's description has a row of its own.
int MontaCriterio(CriterioVeiculoPeriodo& c, const DefVeiculoPeriodo& def,
                  QWidget& quadro, QGridLayout& grade, int linha) {
    c.txtInicio = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(def.inicio));
    c.txtFim = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(def.fim));
    const DadosCadastro dados = DoCadastro(Cadastro::Veiculo);
    c.veiculo = new CampoCodigo(&quadro, def.veiculo, dados.tamanho, dados.lista);
    c.veiculo->caixa->setToolTip(
        QStringLiteral("Código do veículo (F4 ou o botão abre a lista de placas e descrições)"));
    c.veiculo->mudou = [&c] {
        if (c.mudou)
            c.mudou();
    };
    struct Linha {
        int indice;
        QWidget* campo;
        QWidget* botao;
        const char* texto;
    };
    Linha linhas[] = {
        {def.veiculo, c.veiculo->caixa, c.veiculo->botao, "Selecione o Veículo"},
        {def.inicio, c.txtInicio, BotaoCalendario(c.txtInicio, def.inicio), "Período Inicial"},
        {def.fim, c.txtFim, BotaoCalendario(c.txtFim, def.fim), "Período Final"},
    };
    // With veiculo 2, inicio 0 and fim 1, the two dates come first and the vehicle last; the rows
    // and the Tab order below both follow this sort.
    std::sort(std::begin(linhas), std::end(linhas), [](const Linha& a, const Linha& b) { return a.indice < b.indice; });
    for (const Linha& l : linhas) {
        grade.addWidget(FazRotulo(&quadro, {QStringLiteral("Label(%1)").arg(l.indice), 0, l.texto}), linha, 0);
        grade.addWidget(l.campo, linha, 1);
        grade.addWidget(l.botao, linha, 2);
        // The description goes right under the vehicle's box, wherever the sort put it. The row is
        // advanced here once more, or the next field would land on top of it.
        if (l.campo == c.veiculo->caixa)
            grade.addWidget(c.veiculo->descricao, ++linha, 1, 1, 2);
        ++linha;
    }
    // Qt's default Tab order is the order of creation, here the dates and then the vehicle, which
    // may differ from the rows. Linking neighbours from first to last makes Tab follow the screen.
    for (size_t i = 1; i < std::size(linhas); ++i)
        QWidget::setTabOrder(linhas[i - 1].campo, linhas[i].campo);
    return linha;
}

// The first failure is the one told: a blank vehicle, then one without a record, then the period.
// This order is fixed, whatever the order of the rows.
output::RecusaCriterio ConfereCriterio(const CriterioVeiculoPeriodo& c, const DefVeiculoPeriodo& def) {
    if (c.veiculo->Codigo().isEmpty())
        return {c.veiculo->caixa, def.exigido};
    if (const output::RecusaCriterio recusa = RecusaSemCadastro(*c.veiculo, Cadastro::Veiculo))
        return recusa;
    return ChecaPeriodo(DataDoCampo(c.txtInicio), c.txtInicio, DataDoCampo(c.txtFim), c.txtFim,
                        def.mensagens);
}

void CopiaCriterio(const CriterioVeiculoPeriodo& c, const DefVeiculoPeriodo& def) {
    if (def.veiculoEm)
        *def.veiculoEm = c.veiculo->Codigo();
    if (def.inicioEm)
        *def.inicioEm = DataDoCampo(c.txtInicio);
    if (def.fimEm)
        *def.fimEm = DataDoCampo(c.txtFim);
}

template class CriterioDe<CriterioVeiculoPeriodo, DefVeiculoPeriodo>;

int MontaCriterio(CriterioInteiro& c, const DefInteiro& def, QWidget& quadro, QGridLayout& grade, int linha) {
    c.caixa = new QLineEdit(&quadro);
    c.caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(def.indice));
    // One character more than the maximum needs, so a number over the limit reaches the check
    // whole. With maximo 999 the box takes four: 1000 is refused, where a box of three would cut
    // it to a valid 100.
    c.caixa->setMaxLength(int(QString::number(def.maximo).size()) + 1);
    grade.addWidget(FazRotulo(&quadro, def.rotulo), linha, 0);
    grade.addWidget(c.caixa, linha, 1);
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioInteiro& c, const DefInteiro& def) {
    // Tests whether there is a number, not whether it differs from zero: a 0 within the range is
    // accepted.
    if (c.Numero())
        return {};
    return {c.caixa, def.mensagem};
}

void CopiaCriterio(const CriterioInteiro& c, const DefInteiro& def) {
    // A rejected entry is copied as vazio, just like a blank one. Only Confere tells the two
    // apart, so it has to come before the copy.
    if (def.numeroEm)
        *def.numeroEm = c.Numero().value_or(def.vazio);
}

std::optional<int> CriterioInteiro::Numero() const {
    const QString texto = caixa->text().trimmed();
    // A blank box counts as a valid answer, and vazio is returned without passing through the
    // range test.
    if (texto.isEmpty())
        return m_def.vazio;
    // Only the digits 0 to 9: no sign, no space, no digit of another script.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int numero = texto.toInt();
    // Both limits are included: with minimo 1 and maximo 12, "0" and "13" give no number, while
    // "012" gives 12.
    if (numero < m_def.minimo || numero > m_def.maximo)
        return std::nullopt;
    return numero;
}

template class CriterioDe<CriterioInteiro, DefInteiro>;

int MontaCriterio(CriterioMes& c, const DefMes& def, QWidget& quadro, QGridLayout& grade, int linha) {
    c.txtMes = CampoMes(&quadro, QStringLiteral("txtCp(%1)").arg(def.indice));
    if (!def.dica.isEmpty())
        c.txtMes->setToolTip(def.dica);
    grade.addWidget(FazRotulo(&quadro, def.rotulo), linha, 0);
    grade.addWidget(c.txtMes, linha, 1);
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioMes& c, const DefMes& def) {
    // Month 0 stands for "no valid month". Only then is a blank box told apart from a wrong entry,
    // and a blank one without words of its own gets the general message.
    if (c.Mes() != 0)
        return {};
    if (!def.vazio.isEmpty() && c.txtMes->text().trimmed().isEmpty())
        return {c.txtMes, def.vazio};
    return {c.txtMes, def.mensagem};
}

void CopiaCriterio(const CriterioMes& c, const DefMes& def) {
    if (def.mesEm)
        *def.mesEm = c.Mes();
}

int CriterioMes::Mes() const {
    return MesDoCampo(txtMes);
}

template class CriterioDe<CriterioMes, DefMes>;

int MontaCriterio(CriterioMesAno& c, const DefMesAno& def, QWidget& quadro, QGridLayout& grade, int linha) {
    c.rotulo = FazRotulo(&quadro, def.rotulo);
    c.txtMes = new QLineEdit(&quadro);
    c.txtMes->setObjectName(QStringLiteral("txtCp(%1)").arg(def.indice));
    c.txtMes->setInputMask(QStringLiteral("99/9999"));
    ZeroAntesDoSeparadorNaMascara(c.txtMes);
    c.exemplo = new QLabel(def.exemplo, &quadro);
    // The example's label takes the index after the box's: index 4 gives "txtCp(4)" and
    // "Label(5)".
    c.exemplo->setObjectName(QStringLiteral("Label(%1)").arg(def.indice + 1));
    grade.addWidget(c.rotulo, linha, 0);
    grade.addWidget(c.txtMes, linha, 1);
    grade.addWidget(c.exemplo, linha, 2);
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioMesAno& c, const DefMesAno& def) {
    // The mask keeps its slash in the text even when nothing was typed, so a plain isEmpty would
    // not recognise a blank box.
    if (CampoVazio(c.txtMes))
        return {c.txtMes, def.vazio};
    // A month outside 01-12 would select nothing and end in "nothing to print": say why.
    if (c.Mes() < 1 || c.Mes() > 12)
        return {c.txtMes, def.mensagem};
    return {};
}

void CopiaCriterio(const CriterioMesAno& c, const DefMesAno& def) {
    if (def.mesEm)
        *def.mesEm = c.Mes();
}

// Reads the two characters before the slash: "03/2024" gives 3. Characters that do not form a
// number give 0, which the check refuses as outside 1 to 12.
int CriterioMesAno::Mes() const {
    return txtMes->text().left(2).toInt();
}

template class CriterioDe<CriterioMesAno, DefMesAno>;

namespace {

// Adds the first column of each row after the entries already in the list. Without an open
// database, the list keeps only those.
void LeCadastro(CriterioEscolha& c) {
    const auto& def = c.Definicao();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(def.sqlItens, engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            c.lista->addItem(rs->Fields(0).Value().toString());
    } catch (const engine::DbError& e) {
        // Rows added before the failure stay in the list. The error goes to the definition's
        // handler or, without one, to the log under the list's name, and the form goes on being
        // built.
        const QString falha = QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
        if (def.erro)
            def.erro(falha);
        else
            qWarning("%s: %s", qUtf8Printable(c.lista->objectName()), qUtf8Printable(falha));
    }
}

} // namespace

int MontaCriterio(CriterioEscolha& c, const DefEscolha& def, QWidget& quadro, QGridLayout& grade, int linha) {
    c.lista = new QComboBox(&quadro);
    c.lista->setObjectName(def.nome.isEmpty() ? QStringLiteral("txtCp(%1)").arg(def.indice) : def.nome);
    // A list that cannot be typed in gets a blank first entry, so it opens with nothing chosen and
    // its text is empty, which is what the check looks for. An editable one needs none, since its
    // text can be cleared.
    if (def.digitavel) {
        c.lista->setEditable(true);
        c.lista->setInsertPolicy(QComboBox::NoInsert);
        c.lista->setCompleter(nullptr); // a typed text stays as typed
    } else {
        c.lista->addItem(QString());
    }
    c.lista->addItems(def.itens);
    if (!def.sqlItens.isEmpty())
        LeCadastro(c);
    // Qt selects the first item added to an empty list, so the selection is cleared after filling;
    // otherwise the box would open with an entry nobody chose.
    if (def.digitavel)
        c.lista->setCurrentIndex(-1);
    // Connected only after the list is filled and its selection cleared, so neither of those steps
    // calls the handler.
    QObject::connect(c.lista, &QComboBox::currentIndexChanged, c.Contexto(), [&c] {
        if (c.mudou)
            c.mudou();
    });
    QLabel* rotulo = FazRotulo(&quadro, def.rotulo);
    rotulo->setBuddy(c.lista);
    // The caption goes above the list. From row 3 they take rows 3 and 4 and the next criterion
    // starts at 5. With juntoAoSeguinte it starts at 3 again, beside this one, so the two must use
    // different columns.
    if (def.rotuloAcima || def.juntoAoSeguinte) {
        grade.addWidget(rotulo, linha, def.coluna, 1, def.colunas);
        grade.addWidget(c.lista, linha + 1, def.coluna, 1, def.colunas);
        return def.juntoAoSeguinte ? linha : linha + 2;
    }
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(c.lista, linha, 1, 1, 2);
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioEscolha& c, const DefEscolha& def) {
    if (def.exigido.isEmpty() || !c.lista->currentText().isEmpty())
        return {};
    return {c.lista, def.exigido};
}

// A second check, apart from Confere: the definition's function receives the chosen text and
// answers with the words of the refusal, or with an empty text to accept.
output::RecusaCriterio CriterioEscolha::ConfereDados() const {
    if (!m_def.confereDados)
        return {};
    if (const QString recusa = m_def.confereDados(lista->currentText()); !recusa.isEmpty())
        return {lista, recusa};
    return {};
}

void CopiaCriterio(const CriterioEscolha& c, const DefEscolha& def) {
    if (def.escolhaEm)
        *def.escolhaEm = c.lista->currentText();
}

template class CriterioDe<CriterioEscolha, DefEscolha>;

// The grid is left unnamed because NovoCampo is given the row and places the field. Its last
// argument says whether the field has a list, and ListFields is called only in that case.
int MontaCriterio(CriterioTexto& c, const DefTexto& def, QWidget& quadro, QGridLayout&, int linha) {
    c.campo = NovoCampo(&quadro, linha, QStringLiteral("txtCp(%1)").arg(def.indice),
                        TextoDoRotulo(def.rotulo), def.tipo, def.mascara, !def.lista.isEmpty());
    c.campo.rotulo->setObjectName(def.rotulo.nome);
    if (!def.lista.isEmpty())
        c.campo.controle->ListFields(def.lista);
    QObject::connect(c.campo.caixa, &QLineEdit::textChanged, c.Contexto(), [&c] {
        if (c.mudou)
            c.mudou();
    });
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioTexto& c, const DefTexto& def) {
    if (def.exigido.isEmpty() || !c.Texto().isEmpty())
        return {};
    return {c.campo.caixa, def.exigido};
}

void CopiaCriterio(const CriterioTexto& c, const DefTexto& def) {
    if (def.textoEm)
        *def.textoEm = c.Texto();
}

// Trimmed, so a required text made only of spaces is refused as blank.
QString CriterioTexto::Texto() const {
    return campo.caixa->text().trimmed();
}

template class CriterioDe<CriterioTexto, DefTexto>;

// Builds the number's box in one of three ways: a plain box with a Qt mask and no controller, a
// box with a controller placed on the grid here, or a field left to NovoCampo. Numero must read
// each of them properly, so it tests for the controller too.
int MontaCriterio(CriterioNumeroMovimento& c, const DefNumeroMovimento& def,
                  QWidget& quadro, QGridLayout& grade, int linha) {
    const QString nome = QStringLiteral("txtCp(%1)").arg(def.indice);
    if (def.soMascara) {
        c.campo.caixa = new QLineEdit(&quadro);
        c.campo.caixa->setObjectName(nome);
        c.campo.caixa->setInputMask(def.mascara);
        // The width is measured on a sample value, the mask with its nines turned into eights: a
        // mask "99/99" is measured as "88/88".
        LarguraParaValores(c.campo.caixa, {QString(def.mascara).replace(u'9', u'8')});
        c.campo.rotulo = FazRotulo(&quadro, def.rotulo);
        c.campo.rotulo->setBuddy(c.campo.caixa);
        grade.addWidget(c.campo.rotulo, linha, 0);
        grade.addWidget(c.campo.caixa, linha, 1);
    } else if (def.ocupaColuna) {
        c.campo.caixa = new QLineEdit(&quadro);
        c.campo.caixa->setObjectName(nome);
        c.campo.rotulo = FazRotulo(&quadro, def.rotulo);
        c.campo.controle = new shell::FormataCampos(c.campo.caixa);
        c.campo.controle->CtPri(c.campo.caixa);
        c.campo.controle->DataType(shell::kTexto);
        c.campo.controle->Mask(def.mascara);
        grade.addWidget(c.campo.rotulo, linha, 0);
        grade.addWidget(c.campo.caixa, linha, 1);
    } else {
        c.campo = NovoCampo(&quadro, linha, nome, TextoDoRotulo(def.rotulo), shell::kTexto, def.mascara);
        c.campo.rotulo->setObjectName(def.rotulo.nome);
    }
    // The month, or the month and day, selects too: what the report refuses, OK tells.
    if (c.campo.controle)
        c.campo.controle->AceitaParcial(true);
    c.campo.caixa->setToolTip(def.dica);
    return linha + 1;
}

// A blank number is refused first, with its own words, so aceito never receives an empty text.
// Without an aceito, whatever was typed passes.
output::RecusaCriterio ConfereCriterio(const CriterioNumeroMovimento& c, const DefNumeroMovimento& def) {
    const QString numero = c.Numero();
    if (numero.isEmpty())
        return {c.campo.caixa, def.exigido};
    // A number cut short would select nothing sound, and no condition of an earlier run stands in
    // for it.
    if (def.aceito && !def.aceito(numero))
        return {c.campo.caixa, def.invalido};
    return {};
}

void CopiaCriterio(const CriterioNumeroMovimento& c, const DefNumeroMovimento& def) {
    if (def.numeroEm)
        *def.numeroEm = c.Numero();
}

QString CriterioNumeroMovimento::Numero() const {
    return NumeroDigitado(campo.controle ? campo.controle->Value().toString() : campo.caixa->text());
}

template class CriterioDe<CriterioNumeroMovimento, DefNumeroMovimento>;

int MontaCriterio(CriterioOpcoes& c, const DefOpcoes& def, QWidget& quadro, QGridLayout& grade, int linha) {
    auto* juntas = def.juntas ? new QHBoxLayout : nullptr;
    int coluna = 0;
    for (const OpcaoCriterio& o : def.opcoes) {
        // Radio buttons with the same parent exclude one another in Qt, whatever layout holds
        // them. Every option here is a child of quadro, so any other radio button placed directly
        // in it would join the same choice.
        auto* botao = new QRadioButton(o.texto, &quadro);
        botao->setObjectName(o.nome);
        if (juntas)
            juntas->addWidget(botao);
        else
            grade.addWidget(botao, linha, coluna++);
        c.opcoes << botao;
    }
    // Kept together, the options share one cell over two columns, and the stretch at the end
    // pushes them to the left. Otherwise each one has a grid column of its own.
    if (juntas) {
        juntas->addStretch(1);
        grade.addLayout(juntas, linha, 0, 1, 2);
    }
    // An index outside the options, such as -1, leaves all of them unmarked.
    if (def.marcada >= 0 && def.marcada < c.opcoes.size())
        c.opcoes[def.marcada]->setChecked(true);
    return linha + 1;
}

// Gives the position in the definition's options, since the buttons were added in that order, or
// -1 when none is marked.
int CriterioOpcoes::Escolhida() const {
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return i;
    return -1;
}

template class CriterioDe<CriterioOpcoes, DefOpcoes>;

namespace {

// A character typed alone names its entry.
void CompletaEntrada(CriterioModo& c) {
    const auto& def = c.Definicao();
    const int escolhida = c.Escolhida();
    // With entries "1 - Resumo" and "2 - Completo", a lone "2" becomes "2 - Completo"; a longer
    // text is left as typed. Setting the text sends textChanged but not editingFinished, so this
    // does not call itself again.
    if (c.caixa->text().trimmed().size() == 1 && escolhida >= 0)
        c.caixa->setText(def.entradas[escolhida]);
}

} // namespace

int MontaCriterio(CriterioModo& c, const DefModo& def, QWidget& quadro, QGridLayout& grade, int linha) {
    c.caixa = new QLineEdit(&quadro);
    c.caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(def.indice));
    c.botao = new QToolButton(&quadro);
    c.botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(def.indice));
    c.botao->setArrowType(Qt::DownArrow);
    c.botao->setFocusPolicy(Qt::NoFocus);
    // The key clicks the button, so keyboard and mouse open the same menu. The button is captured
    // by value because the lambda outlives this function.
    AbrePorTecla(c.caixa, [b = c.botao] { b->click(); });
    QObject::connect(c.botao, &QToolButton::clicked, c.Contexto(), [&c] {
        // The menu is built from the definition at each click and lives only until exec returns,
        // which happens when it closes.
        QMenu menu(c.caixa);
        for (const QString& entrada : c.Definicao().entradas)
            menu.addAction(entrada, c.caixa, [&c, entrada] { c.caixa->setText(entrada); });
        menu.exec(c.caixa->mapToGlobal(c.caixa->rect().bottomLeft()));
        // The button never takes the focus, so it is given to the box once the menu closes,
        // whether or not an entry was chosen.
        c.caixa->setFocus();
    });
    QObject::connect(c.caixa, &QLineEdit::editingFinished, c.Contexto(), [&c] { CompletaEntrada(c); });
    QObject::connect(c.caixa, &QLineEdit::textChanged, c.Contexto(), [&c] {
        if (c.mudou)
            c.mudou();
    });
    LarguraParaValores(c.caixa, def.entradas);
    QLabel* rotulo = FazRotulo(&quadro, def.rotulo);
    rotulo->setBuddy(c.caixa);
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(c.caixa, linha, 1);
    grade.addWidget(c.botao, linha, 2);
    return linha + 1;
}

output::RecusaCriterio ConfereCriterio(const CriterioModo& c, const DefModo& def) {
    if (c.Escolhida() >= 0)
        return {};
    return {c.caixa, def.exigido};
}

// Only the first character counts, and upper and lower case differ. The first entry that starts
// with it wins, so entries must begin with different characters to be told apart. A blank box or
// an unknown character gives -1, which the check refuses.
int CriterioModo::Escolhida() const {
    const QString inicial = caixa->text().trimmed().left(1);
    if (inicial.isEmpty())
        return -1;
    for (int i = 0; i < m_def.entradas.size(); ++i)
        if (m_def.entradas[i].startsWith(inicial))
            return i;
    return -1;
}

template class CriterioDe<CriterioModo, DefModo>;

// Only creates the empty list; the fuels come with Carrega, which needs the widget made here.
int CriterioListaCombustiveis::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    lista = new QListWidget(&quadro);
    lista->setObjectName(QStringLiteral("List1"));
    lista->setItemDelegate(new platform::LinhaDaLetra(lista));
    grade.addWidget(FazRotulo(&quadro, m_rotulo), linha, 0, 1, 3);
    grade.addWidget(lista, linha + 1, 0, 1, 3);
    return linha + 2;
}

// Returns the error's words, or an empty text when all went well or no database is open. Clearing
// first lets it run again without doubling the entries, but the marks made before are lost.
QString CriterioListaCombustiveis::Carrega() {
    lista->clear();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return {};
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel WHERE "
                                                   "[Tipo combustivel] = '1 - COMBUSTÍVEL' ORDER BY Descricao"),
                                    engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            // Giving the list to the constructor adds the item to it, and the list then owns and
            // deletes it.
            auto* item = new QListWidgetItem(
                rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString(), lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The item needs a check state of its own for its box to be drawn; the flag above only
            // lets the user change it.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const engine::DbError& e) {
        return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
    }
    return {};
}

void CriterioListaCombustiveis::Copia() const {
    if (m_marcadosEm)
        *m_marcadosEm = Marcados();
}

QStringList CriterioListaCombustiveis::Marcados() const {
    // Each entry begins with the fuel's three-digit code.
    QStringList codigos;
    // The codes come in the order of the list, which is by description and not by code. From "012
    // - GASOLINA" the first three characters give "012".
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->text().left(3);
    return codigos;
}

// The widget comes from the function given to the criterion. With a caption it sits to its right,
// over columns 1 and 2. With m_sobRotulos it skips a row, to line up with neighbours whose
// captions are above: from row 3 it goes to row 4 and returns 5. Otherwise it takes row 3 itself
// and returns 4.
int CriterioLivre::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    campo = m_faz(&quadro);
    if (m_rotulo) {
        QLabel* rotulo = FazRotulo(&quadro, *m_rotulo);
        rotulo->setBuddy(campo);
        grade.addWidget(rotulo, linha, 0);
        grade.addWidget(campo, linha, 1, 1, 2);
    } else if (m_sobRotulos) {
        grade.addWidget(campo, linha + 1, m_coluna, 1, m_colunas);
        return linha + 2;
    } else {
        grade.addWidget(campo, linha, m_coluna, 1, m_colunas);
    }
    return linha + 1;
}

} // namespace zov::reports
