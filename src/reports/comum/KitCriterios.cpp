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
    int tamanho;
    shell::ConsultaCampo lista; // the description, then the code; its refusal of a code that names none
};

// The registry's own list (its refusal's words) offering sql's rows (its own when none is given):
// the description, then the code.
shell::ConsultaCampo ListaDe(shell::ConsultaCampo registro, const char* sql = nullptr) {
    if (sql)
        registro.sql = QString::fromUtf8(sql);
    registro.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código")};
    return registro;
}

DadosCadastro DoCadastro(Cadastro cadastro) {
    switch (cadastro) {
    case Cadastro::Veiculo:
        return {3, ListaDe(registries::consultas::Veiculos(),
                           "SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v")};
    case Cadastro::Secretaria:
        return {2, ListaDe(registries::consultas::Secretarias(),
                           "SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao")};
    case Cadastro::Motorista:
        return {4, ListaDe(registries::consultas::Motoristas(), "SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome")};
    case Cadastro::Contrato:
        return {15, ListaDe(registries::consultas::Contratos(),
                            "SELECT Contratado, Numero_contrato FROM Contrato ORDER BY Numero_contrato")};
    case Cadastro::CombustivelOuFlex:
        // A fill-up counts the items of fuels and of flex fuels, so either may be chosen.
        return {3, ListaDe(registries::consultas::SoCombustiveis(),
                           "SELECT Descricao, Codigo_c FROM Combustivel WHERE "
                           "LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3' "
                           "ORDER BY [Tipo combustivel], Descricao")};
    case Cadastro::CombustivelOuFlexPorNome:
        return {3, ListaDe(registries::consultas::SoCombustiveis())};
    }
    return {0, {}};
}

// A code typed that names no record of its registry: a report on it would come out empty, so the
// box is refused with the registry's words ("Não existe secretaria com o código 99!").
output::RecusaCriterio RecusaSemCadastro(const CampoCodigo& campo, Cadastro cadastro) {
    try {
        if (!campo.SemCadastro())
            return {};
    } catch (const engine::DbError& e) {
        return {campo.caixa, e.descricao()}; // the registry could not be read: nothing is run on it
    }
    return {campo.caixa, DoCadastro(cadastro).lista.SemCadastro(campo.Codigo(), QStringLiteral("registro"))};
}

} // namespace

QString TextoDoRotulo(const Rotulo& rotulo) {
    return rotulo.recurso > 0 ? TextoDoRecurso(rotulo.recurso, rotulo.texto) : QString::fromUtf8(rotulo.texto);
}

QLabel* FazRotulo(QWidget* pai, const Rotulo& rotulo) {
    return RotuloCriterio(pai, rotulo.nome, TextoDoRotulo(rotulo));
}

int CriterioPeriodo::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    const auto nome = [](const QString& dado, int indice) {
        return dado.isEmpty() ? QStringLiteral("txtCp(%1)").arg(indice) : dado;
    };
    if (m_def.controlador) {
        const auto campo = [&](const QString& caixa, const Rotulo& rotulo, int l) {
            CampoCriterio c = NovoCampo(&quadro, l, caixa, TextoDoRotulo(rotulo), shell::kData, QStringLiteral("99/99/9999"));
            c.rotulo->setObjectName(rotulo.nome);
            return c;
        };
        campoInicio = campo(nome(m_def.nomeInicio, m_def.inicio), m_def.rotuloInicio, linha);
        campoFim = campo(nome(m_def.nomeFim, m_def.fim), m_def.rotuloFim, linha + 1);
        txtInicio = campoInicio.caixa;
        txtFim = campoFim.caixa;
        rotuloInicio = campoInicio.rotulo;
        rotuloFim = campoFim.rotulo;
        return linha + 2;
    }
    txtInicio = CampoData(&quadro, nome(m_def.nomeInicio, m_def.inicio));
    txtFim = CampoData(&quadro, nome(m_def.nomeFim, m_def.fim));
    rotuloInicio = FazRotulo(&quadro, m_def.rotuloInicio);
    rotuloFim = FazRotulo(&quadro, m_def.rotuloFim);
    rotuloInicio->setBuddy(txtInicio);
    rotuloFim->setBuddy(txtFim);
    if (m_def.ofereceFimDoMes)
        OfereceFimDoMes(txtFim, [this] { return Inicio(); });
    // Each date: its caption, its box and its calendar button at (row, column) of the caption and
    // (row, column) of the box.
    const auto poe = [&](QLabel* rotulo, QLineEdit* caixa, int indice, int linhaRotulo, int colunaRotulo,
                         int linhaCaixa, int colunaCaixa) {
        grade.addWidget(rotulo, linhaRotulo, colunaRotulo);
        grade.addWidget(caixa, linhaCaixa, colunaCaixa);
        if (m_def.calendario)
            grade.addWidget(BotaoCalendario(caixa, indice), linhaCaixa, colunaCaixa + 1);
    };
    if (m_def.rotulosAcima) {
        const int c = m_def.coluna;
        poe(rotuloInicio, txtInicio, m_def.inicio, linha, c, linha + 1, c);
        poe(rotuloFim, txtFim, m_def.fim, linha, c + 2, linha + 1, c + 2);
        return linha + 2;
    }
    poe(rotuloInicio, txtInicio, m_def.inicio, linha, 0, linha, 1);
    if (!m_def.umaLinha)
        ++linha;
    const int colunaFim = m_def.umaLinha ? 3 : 0;
    poe(rotuloFim, txtFim, m_def.fim, linha, colunaFim, linha, colunaFim + 1);
    return linha + 1;
}

output::RecusaCriterio CriterioPeriodo::Confere() const {
    MensagensPeriodo mensagens = m_def.mensagens;
    if (!m_def.inicioVazio.isEmpty() && CampoVazio(txtInicio))
        mensagens.inicio = m_def.inicioVazio;
    if (!m_def.fimVazio.isEmpty() && CampoVazio(txtFim))
        mensagens.fim = m_def.fimVazio;
    return ChecaPeriodo(Inicio(), txtInicio, Fim(), txtFim, mensagens);
}

void CriterioPeriodo::Copia() const {
    if (m_def.inicioEm)
        *m_def.inicioEm = Inicio();
    if (m_def.fimEm)
        *m_def.fimEm = Fim();
}

QDate CriterioPeriodo::Inicio() const {
    return m_def.controlador ? campoInicio.controle->Value().toDate() : DataDoCampo(txtInicio);
}

QDate CriterioPeriodo::Fim() const {
    return m_def.controlador ? campoFim.controle->Value().toDate() : DataDoCampo(txtFim);
}

int CriterioCodigo::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    const DadosCadastro dados = DoCadastro(m_def.cadastro);
    campo = new CampoCodigo(&quadro, m_def.indice, dados.tamanho, dados.lista);
    campo->mudou = [this] {
        if (mudou)
            mudou();
    };
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addWidget(campo->caixa, linha, 1);
    grade.addWidget(campo->botao, linha, 2);
    if (m_def.descricao == Descricao::AoLado) {
        grade.addWidget(campo->descricao, linha, 3, 1, m_def.colunasDescricao);
        return linha + 1;
    }
    ++linha;
    if (m_def.notaDescricao)
        grade.addWidget(FazRotulo(&quadro, *m_def.notaDescricao), linha, 0);
    grade.addWidget(campo->descricao, linha, 1, 1, 2);
    return linha + 1;
}

CriterioCodigo::Def CodigoAoLado(Cadastro cadastro, int indice, Rotulo rotulo, QString* codigoEm, QString exigido) {
    return {.cadastro = cadastro,
            .indice = indice,
            .rotulo = std::move(rotulo),
            .exigido = std::move(exigido),
            .descricao = CriterioCodigo::Descricao::AoLado,
            .codigoEm = codigoEm};
}

output::RecusaCriterio CriterioCodigo::Confere() const {
    if (Codigo().isEmpty()) {
        if (m_def.exigido.isEmpty() || (m_def.dispensado && m_def.dispensado()))
            return {};
        return {campo->caixa, m_def.exigido};
    }
    return RecusaSemCadastro(*campo, m_def.cadastro);
}

void CriterioCodigo::Copia() const {
    if (m_def.codigoEm)
        *m_def.codigoEm = Codigo();
    if (m_def.descricaoEm)
        *m_def.descricaoEm = campo->descricao->text();
}

QString CriterioCodigo::Codigo() const {
    return campo->Codigo();
}

int CriterioCodigoNaLista::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    m_caixa = new QLineEdit(&quadro);
    m_caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(m_def.indice));
    m_caixa->setMaxLength(m_def.tamanho);
    auto* botao = new QToolButton(&quadro);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(m_def.indice));
    botao->setArrowType(Qt::DownArrow);
    botao->setFocusPolicy(Qt::NoFocus);
    auto* descricao = new DescricaoCodigo(&quadro);
    descricao->setObjectName(QStringLiteral("labFdo%1").arg(m_def.indice));
    auto* lista = new CampoCodigo(m_caixa, botao, descricao, m_def.consulta);
    lista->ocupada = m_def.ocupada;
    lista->erro = m_def.erro;
    QObject::connect(m_caixa, &QLineEdit::textChanged, Contexto(), [this] {
        if (mudou)
            mudou();
    });
    auto* fila = new QHBoxLayout;
    fila->addWidget(m_caixa);
    fila->addWidget(botao);
    fila->addWidget(descricao, 1);
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addLayout(fila, linha, 1, 1, 2);
    return linha + 1;
}

void CriterioCodigoNaLista::Copia() const {
    if (m_def.codigoEm)
        *m_def.codigoEm = Codigo();
}

QString CriterioCodigoNaLista::Codigo() const {
    return m_caixa->text().trimmed();
}

int CriterioCodigoEntregue::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    m_caixa = new QLineEdit(&quadro);
    m_caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(m_def.indice));
    m_caixa->hide();
    m_descricao = new QLabel(&quadro);
    m_descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens its column
    m_descricao->setObjectName(m_def.nomeDescricao);
    m_descricao->setWordWrap(true);
    grade.addWidget(m_descricao, linha, 0, 1, 3);
    QObject::connect(m_caixa, &QLineEdit::textChanged, Contexto(), [this] {
        MostraDescricao();
        if (mudou)
            mudou();
    });
    MostraDescricao();
    return linha + 1;
}

void CriterioCodigoEntregue::MostraDescricao() {
    const QString codigo = Codigo();
    if (codigo.isEmpty()) {
        m_descricao->setText(m_def.semCodigo);
        return;
    }
    QString texto = codigo;
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    try {
        if (bd) {
            auto rs = bd->OpenRecordset(m_def.sqlDescricao, {codigo}, engine::dbOpenSnapshot);
            if (!rs->Eof())
                for (int i = 0; i < rs->Fields().Count(); ++i)
                    texto += QStringLiteral(" - ") + rs->Fields(i).Value().toString();
        }
    } catch (const engine::DbError& e) {
        texto += QStringLiteral(" (%1)").arg(e.descricao());
    }
    m_descricao->setText(texto);
}

output::RecusaCriterio CriterioCodigoEntregue::Confere() const {
    if (!Codigo().isEmpty())
        return {};
    return {m_caixa, m_def.semCodigo};
}

void CriterioCodigoEntregue::Copia() const {
    if (m_def.codigoEm)
        *m_def.codigoEm = Codigo();
}

QString CriterioCodigoEntregue::Codigo() const {
    return m_caixa->text().trimmed();
}

int CriterioVeiculoPeriodo::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    txtInicio = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.inicio));
    txtFim = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.fim));
    const DadosCadastro dados = DoCadastro(Cadastro::Veiculo);
    veiculo = new CampoCodigo(&quadro, m_def.veiculo, dados.tamanho, dados.lista);
    veiculo->caixa->setToolTip(QStringLiteral("Código do veículo (F4 ou o botão abre a lista de placas e descrições)"));
    veiculo->mudou = [this] {
        if (mudou)
            mudou();
    };
    struct Linha {
        int indice;
        QWidget* campo;
        QWidget* botao;
        const char* texto;
    };
    Linha linhas[] = {
        {m_def.veiculo, veiculo->caixa, veiculo->botao, "Selecione o Veículo"},
        {m_def.inicio, txtInicio, BotaoCalendario(txtInicio, m_def.inicio), "Período Inicial"},
        {m_def.fim, txtFim, BotaoCalendario(txtFim, m_def.fim), "Período Final"},
    };
    std::sort(std::begin(linhas), std::end(linhas), [](const Linha& a, const Linha& b) { return a.indice < b.indice; });
    for (const Linha& l : linhas) {
        grade.addWidget(FazRotulo(&quadro, {QStringLiteral("Label(%1)").arg(l.indice), 0, l.texto}), linha, 0);
        grade.addWidget(l.campo, linha, 1);
        grade.addWidget(l.botao, linha, 2);
        if (l.campo == veiculo->caixa)
            grade.addWidget(veiculo->descricao, ++linha, 1, 1, 2);
        ++linha;
    }
    for (size_t i = 1; i < std::size(linhas); ++i)
        QWidget::setTabOrder(linhas[i - 1].campo, linhas[i].campo);
    return linha;
}

output::RecusaCriterio CriterioVeiculoPeriodo::Confere() const {
    if (veiculo->Codigo().isEmpty())
        return {veiculo->caixa, m_def.exigido};
    if (const output::RecusaCriterio recusa = RecusaSemCadastro(*veiculo, Cadastro::Veiculo))
        return recusa;
    return ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim, m_def.mensagens);
}

void CriterioVeiculoPeriodo::Copia() const {
    if (m_def.veiculoEm)
        *m_def.veiculoEm = veiculo->Codigo();
    if (m_def.inicioEm)
        *m_def.inicioEm = DataDoCampo(txtInicio);
    if (m_def.fimEm)
        *m_def.fimEm = DataDoCampo(txtFim);
}

int CriterioInteiro::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    m_caixa = new QLineEdit(&quadro);
    m_caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(m_def.indice));
    m_caixa->setMaxLength(int(QString::number(m_def.maximo).size()) + 1);
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addWidget(m_caixa, linha, 1);
    return linha + 1;
}

output::RecusaCriterio CriterioInteiro::Confere() const {
    if (Numero())
        return {};
    return {m_caixa, m_def.mensagem};
}

void CriterioInteiro::Copia() const {
    if (m_def.numeroEm)
        *m_def.numeroEm = Numero().value_or(m_def.vazio);
}

std::optional<int> CriterioInteiro::Numero() const {
    const QString texto = m_caixa->text().trimmed();
    if (texto.isEmpty())
        return m_def.vazio;
    // Only the digits 0 to 9: no sign, no space, no digit of another script.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int numero = texto.toInt();
    if (numero < m_def.minimo || numero > m_def.maximo)
        return std::nullopt;
    return numero;
}

int CriterioMes::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    txtMes = CampoMes(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.indice));
    if (!m_def.dica.isEmpty())
        txtMes->setToolTip(m_def.dica);
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addWidget(txtMes, linha, 1);
    return linha + 1;
}

output::RecusaCriterio CriterioMes::Confere() const {
    if (Mes() != 0)
        return {};
    if (!m_def.vazio.isEmpty() && txtMes->text().trimmed().isEmpty())
        return {txtMes, m_def.vazio};
    return {txtMes, m_def.mensagem};
}

void CriterioMes::Copia() const {
    if (m_def.mesEm)
        *m_def.mesEm = Mes();
}

int CriterioMes::Mes() const {
    return MesDoCampo(txtMes);
}

int CriterioMesAno::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    rotulo = FazRotulo(&quadro, m_def.rotulo);
    txtMes = new QLineEdit(&quadro);
    txtMes->setObjectName(QStringLiteral("txtCp(%1)").arg(m_def.indice));
    txtMes->setInputMask(QStringLiteral("99/9999"));
    exemplo = new QLabel(m_def.exemplo, &quadro);
    exemplo->setObjectName(QStringLiteral("Label(%1)").arg(m_def.indice + 1));
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(txtMes, linha, 1);
    grade.addWidget(exemplo, linha, 2);
    return linha + 1;
}

output::RecusaCriterio CriterioMesAno::Confere() const {
    if (CampoVazio(txtMes))
        return {txtMes, m_def.vazio};
    // A month outside 01-12 would select nothing and end in "nothing to print": say why.
    if (Mes() < 1 || Mes() > 12)
        return {txtMes, m_def.mensagem};
    return {};
}

void CriterioMesAno::Copia() const {
    if (m_def.mesEm)
        *m_def.mesEm = Mes();
}

int CriterioMesAno::Mes() const {
    return txtMes->text().left(2).toInt();
}

int CriterioEscolha::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    lista = new QComboBox(&quadro);
    lista->setObjectName(m_def.nome.isEmpty() ? QStringLiteral("txtCp(%1)").arg(m_def.indice) : m_def.nome);
    if (m_def.digitavel) {
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setCompleter(nullptr); // a typed text stays as typed
    } else {
        lista->addItem(QString());
    }
    lista->addItems(m_def.itens);
    if (!m_def.sqlItens.isEmpty())
        LeCadastro();
    if (m_def.digitavel)
        lista->setCurrentIndex(-1);
    QObject::connect(lista, &QComboBox::currentIndexChanged, Contexto(), [this] {
        if (mudou)
            mudou();
    });
    QLabel* rotulo = FazRotulo(&quadro, m_def.rotulo);
    rotulo->setBuddy(lista);
    if (m_def.rotuloAcima || m_def.juntoAoSeguinte) {
        grade.addWidget(rotulo, linha, m_def.coluna, 1, m_def.colunas);
        grade.addWidget(lista, linha + 1, m_def.coluna, 1, m_def.colunas);
        return m_def.juntoAoSeguinte ? linha : linha + 2;
    }
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(lista, linha, 1, 1, 2);
    return linha + 1;
}

void CriterioEscolha::LeCadastro() {
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(m_def.sqlItens, engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            lista->addItem(rs->Fields(0).Value().toString());
    } catch (const engine::DbError& e) {
        const QString falha = QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
        if (m_def.erro)
            m_def.erro(falha);
        else
            qWarning("%s: %s", qUtf8Printable(lista->objectName()), qUtf8Printable(falha));
    }
}

output::RecusaCriterio CriterioEscolha::Confere() const {
    if (m_def.exigido.isEmpty() || !lista->currentText().isEmpty())
        return {};
    return {lista, m_def.exigido};
}

output::RecusaCriterio CriterioEscolha::ConfereDados() const {
    if (!m_def.confereDados)
        return {};
    if (const QString recusa = m_def.confereDados(lista->currentText()); !recusa.isEmpty())
        return {lista, recusa};
    return {};
}

void CriterioEscolha::Copia() const {
    if (m_def.escolhaEm)
        *m_def.escolhaEm = lista->currentText();
}

int CriterioTexto::Monta(QWidget& quadro, QGridLayout&, int linha) {
    campo = NovoCampo(&quadro, linha, QStringLiteral("txtCp(%1)").arg(m_def.indice), TextoDoRotulo(m_def.rotulo),
                      m_def.tipo, m_def.mascara, !m_def.lista.isEmpty());
    campo.rotulo->setObjectName(m_def.rotulo.nome);
    if (!m_def.lista.isEmpty())
        campo.controle->ListFields(m_def.lista);
    QObject::connect(campo.caixa, &QLineEdit::textChanged, Contexto(), [this] {
        if (mudou)
            mudou();
    });
    return linha + 1;
}

output::RecusaCriterio CriterioTexto::Confere() const {
    if (m_def.exigido.isEmpty() || !Texto().isEmpty())
        return {};
    return {campo.caixa, m_def.exigido};
}

void CriterioTexto::Copia() const {
    if (m_def.textoEm)
        *m_def.textoEm = Texto();
}

QString CriterioTexto::Texto() const {
    return campo.caixa->text().trimmed();
}

int CriterioNumeroMovimento::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    const QString nome = QStringLiteral("txtCp(%1)").arg(m_def.indice);
    if (m_def.soMascara) {
        campo.caixa = new QLineEdit(&quadro);
        campo.caixa->setObjectName(nome);
        campo.caixa->setInputMask(m_def.mascara);
        LarguraParaValores(campo.caixa, {QString(m_def.mascara).replace(u'9', u'8')});
        campo.rotulo = FazRotulo(&quadro, m_def.rotulo);
        campo.rotulo->setBuddy(campo.caixa);
        grade.addWidget(campo.rotulo, linha, 0);
        grade.addWidget(campo.caixa, linha, 1);
    } else if (m_def.ocupaColuna) {
        campo.caixa = new QLineEdit(&quadro);
        campo.caixa->setObjectName(nome);
        campo.rotulo = FazRotulo(&quadro, m_def.rotulo);
        campo.controle = new shell::FormataCampos(campo.caixa);
        campo.controle->CtPri(campo.caixa);
        campo.controle->DataType(shell::kTexto);
        campo.controle->Mask(m_def.mascara);
        grade.addWidget(campo.rotulo, linha, 0);
        grade.addWidget(campo.caixa, linha, 1);
    } else {
        campo = NovoCampo(&quadro, linha, nome, TextoDoRotulo(m_def.rotulo), shell::kTexto, m_def.mascara);
        campo.rotulo->setObjectName(m_def.rotulo.nome);
    }
    // The month, or the month and day, selects too: what the report refuses, OK tells.
    if (campo.controle)
        campo.controle->AceitaParcial(true);
    campo.caixa->setToolTip(m_def.dica);
    return linha + 1;
}

output::RecusaCriterio CriterioNumeroMovimento::Confere() const {
    const QString numero = Numero();
    if (numero.isEmpty())
        return {campo.caixa, m_def.exigido};
    // A number cut short would select nothing sound, and no condition of an earlier run stands in
    // for it.
    if (m_def.aceito && !m_def.aceito(numero))
        return {campo.caixa, m_def.invalido};
    return {};
}

void CriterioNumeroMovimento::Copia() const {
    if (m_def.numeroEm)
        *m_def.numeroEm = Numero();
}

QString CriterioNumeroMovimento::Numero() const {
    return NumeroDigitado(campo.controle ? campo.controle->Value().toString() : campo.caixa->text());
}

int CriterioOpcoes::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    auto* juntas = m_def.juntas ? new QHBoxLayout : nullptr;
    int coluna = 0;
    for (const Opcao& o : m_def.opcoes) {
        auto* botao = new QRadioButton(o.texto, &quadro);
        botao->setObjectName(o.nome);
        if (juntas)
            juntas->addWidget(botao);
        else
            grade.addWidget(botao, linha, coluna++);
        opcoes << botao;
    }
    if (juntas) {
        juntas->addStretch(1);
        grade.addLayout(juntas, linha, 0, 1, 2);
    }
    if (m_def.marcada >= 0 && m_def.marcada < opcoes.size())
        opcoes[m_def.marcada]->setChecked(true);
    return linha + 1;
}

int CriterioOpcoes::Escolhida() const {
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return i;
    return -1;
}

int CriterioModo::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    caixa = new QLineEdit(&quadro);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(m_def.indice));
    botao = new QToolButton(&quadro);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(m_def.indice));
    botao->setArrowType(Qt::DownArrow);
    botao->setFocusPolicy(Qt::NoFocus);
    AbrePorTecla(caixa, [b = botao] { b->click(); });
    QObject::connect(botao, &QToolButton::clicked, Contexto(), [this] {
        QMenu menu(caixa);
        for (const QString& entrada : m_def.entradas)
            menu.addAction(entrada, caixa, [this, entrada] { caixa->setText(entrada); });
        menu.exec(caixa->mapToGlobal(caixa->rect().bottomLeft()));
        caixa->setFocus();
    });
    QObject::connect(caixa, &QLineEdit::editingFinished, Contexto(), [this] { CompletaEntrada(); });
    QObject::connect(caixa, &QLineEdit::textChanged, Contexto(), [this] {
        if (mudou)
            mudou();
    });
    LarguraParaValores(caixa, m_def.entradas);
    QLabel* rotulo = FazRotulo(&quadro, m_def.rotulo);
    rotulo->setBuddy(caixa);
    grade.addWidget(rotulo, linha, 0);
    grade.addWidget(caixa, linha, 1);
    grade.addWidget(botao, linha, 2);
    return linha + 1;
}

output::RecusaCriterio CriterioModo::Confere() const {
    if (Escolhida() >= 0)
        return {};
    return {caixa, m_def.exigido};
}

int CriterioModo::Escolhida() const {
    const QString inicial = caixa->text().trimmed().left(1);
    if (inicial.isEmpty())
        return -1;
    for (int i = 0; i < m_def.entradas.size(); ++i)
        if (m_def.entradas[i].startsWith(inicial))
            return i;
    return -1;
}

// A character typed alone names its entry.
void CriterioModo::CompletaEntrada() {
    const int escolhida = Escolhida();
    if (caixa->text().trimmed().size() == 1 && escolhida >= 0)
        caixa->setText(m_def.entradas[escolhida]);
}

int CriterioListaCombustiveis::Monta(QWidget& quadro, QGridLayout& grade, int linha) {
    lista = new QListWidget(&quadro);
    lista->setObjectName(QStringLiteral("List1"));
    lista->setItemDelegate(new platform::LinhaDaLetra(lista));
    grade.addWidget(FazRotulo(&quadro, m_rotulo), linha, 0, 1, 3);
    grade.addWidget(lista, linha + 1, 0, 1, 3);
    return linha + 2;
}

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
            auto* item = new QListWidgetItem(
                rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString(), lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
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
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->text().left(3);
    return codigos;
}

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
