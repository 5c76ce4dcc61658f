#include "postings/manutencao/JanelaManutencao.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Parametros.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "postings/manutencao/NumeroDiario.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace zov::lancamentos {

namespace {

using shell::SituacaoTela::Alterando;
using shell::SituacaoTela::Incluindo;
using shell::SituacaoTela::Navegando;

// A field of the entity's single record, as the file holds it now.
QString CampoUsuario(const char* campo) {
    if (!core::gBD[0]) return {};
    auto usuario = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT TOP 1 ") + QString::fromUtf8(campo) +
                                                QStringLiteral(" FROM Usuario"),
                                            engine::Parametros{});
    return usuario->Eof() ? QString() : usuario->Fields(0).Value().toString().trimmed();
}

} // namespace

Decimal ComoDecimal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return Decimal::fromDouble(v.toDouble());
    const QString texto = v.toString().trimmed();
    return Decimal::parse(texto, texto.contains(u',') ? u',' : u'.', QChar()).value_or(Decimal());
}

QChar ModoNumeracao() {
    const QString modo = CampoUsuario("Numeracao").toUpper();
    return modo.isEmpty() ? QChar(u'A') : modo.at(0);
}

QVariant ItemDaLista(const QString& lista, const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    if (texto.size() != 1) return valor;
    for (const QString& item : lista.split(u'|'))
        if (item.startsWith(texto)) return item;
    return valor;
}

QString Exercicio() {
    return CampoUsuario("Exercicio");
}

JanelaManutencao::JanelaManutencao(DefinicaoManutencao definicao, QWidget* parent)
    : shell::TelaEntrada(parent), m_def(std::move(definicao)) {
    vgFormID = m_def.formId;
    vgIdentTab = m_def.tabela;
    vgIndDefault = m_def.indice;
    vgDbAtual = 0;
    vgUltimoTabIndex = static_cast<int>(m_def.campos.size()) - 1;
    shell::OpcoesEntrada opcoes;
    opcoes.colunasFormulario = 2;
    Carrega(m_def.textoTitulo, m_def.titulo, m_def.campos, opcoes);
    ConfiguraItens();
    CriaBotoes();
    for (int i = 0; i < Campos(); ++i)
        if (txtCp(i)) txtCp(i)->installEventFilter(this);
    pedeTexto = [this](const QString& pergunta, const QString& titulo) {
        return QInputDialog::getText(this, titulo, pergunta);
    };
    HabilitaNumeracao();
}

void JanelaManutencao::ConfiguraItens() {
    const ItensCabecalho& itens = m_def.itens;
    shell::GradeDetalhe* grade =
        DefineDetalhe(itens.tabelaItens, m_def.indiceItens, itens.chaveItens.value(0), itens.chave.value(0), m_def.colunas);
    grade->DefineChaves(itens.chaveItens, itens.chave);
    grade->valida = [this](const QVariantList& linha) {
        const QString resposta = ValidaItem(linha);
        if (!resposta.isEmpty()) QApplication::beep();
        return resposta;
    };
    grade->naUnidade = [this](engine::Recordset& rs, const QVariantList* antes, const QVariantList* novos) {
        NaUnidadeDoItem(rs, antes, novos);
    };
    grade->depois = [this] {
        if (m_itemNovo && vgSituacao == shell::SituacaoTela::LinhaNova) DepoisDeItemNovo(m_ultimoItem);
        m_itemNovo = false;
    };
    grade->Segue();
}

void JanelaManutencao::CriaBotoes() {
    auto* linha = new QHBoxLayout;
    // The requisition report opened pre-filled does not exist yet: its button stays disabled.
    QStringList legendas{QStringLiteral("Imprimir")};
    for (const auto& p : m_def.pesquisas) legendas << p.legenda;
    for (int i = 0; i < legendas.size(); ++i) {
        auto* botao = new QPushButton(legendas[i], Painel());
        botao->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        if (i > 0) connect(botao, &QPushButton::clicked, this, [this, i] { Pesquisa(i); });
        m_botoes << botao;
        linha->addWidget(botao);
    }
    linha->addStretch(1);
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    grade->addLayout(linha, grade->rowCount(), 0, 1, grade->columnCount());
}

bool JanelaManutencao::Automatica() const {
    return ModoNumeracao() != u'M';
}

void JanelaManutencao::HabilitaNumeracao() {
    const bool antes = vgPriVez;
    vgPriVez = true;
    Campo(m_def.caixaNumero).Enabled(!Automatica());
    for (int i = 0; i < m_botoes.size(); ++i) m_botoes[i]->setEnabled(i > 0 && vgSituacao == Navegando);
    vgPriVez = antes;
}

void JanelaManutencao::Reposition() {
    shell::TelaEntrada::Reposition();
    if (!vgPriVez) HabilitaNumeracao();
}

QString JanelaManutencao::Executar(int vgOq) {
    const bool inclusao = vgOq == shell::OperacaoTela::DepoisDoCommit && std::abs(vgSituacao) == Incluindo;
    const QString resposta = shell::TelaEntrada::Executar(vgOq);
    // A new posting stays open for its items to be typed at once.
    if (inclusao && resposta.isEmpty()) {
        shell::gAlteracaoLiberada = true;
        Reposition();
    }
    return resposta;
}

// Draws the day's number for the posting being inserted. A posting already saved keeps its number:
// its items carry it. A number already drawn for this date is kept too.
void JanelaManutencao::GeraNumeroLancamento() {
    if (vgSituacao != Incluindo || vgPriVez) return;
    const QDate data = Campo(m_def.caixaData).Value().toDate();
    if (!data.isValid()) {
        shell::Avisos().mensagem(QStringLiteral("Favor informar uma data válida!"));
        if (shell::Ambiente().cancelaAlteracoes) shell::Ambiente().cancelaAlteracoes();
        return;
    }
    const QString exercicio = Exercicio();
    if (!exercicio.isEmpty() && QString::number(data.year()) != exercicio) {
        shell::Avisos().mensagem(QStringLiteral("Ano incompatível com o exercício no cadastro do Usuário"));
        if (shell::Ambiente().cancelaAlteracoes) shell::Ambiente().cancelaAlteracoes();
        return;
    }
    if (!Automatica()) return;
    QString atual = Texto(m_def.caixaNumero);
    if (atual.remove(u'.').size() == 7 && atual.left(4) == data.toString(QStringLiteral("MMdd"))) return;
    try {
        Campo(m_def.caixaNumero).Text(SorteiaNumeroDiario(m_def.contador, data));
    } catch (const engine::DbError& e) {
        shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void JanelaManutencao::PadraoAoEntrar(int caixa) {
    if (vgSituacao != Incluindo && vgSituacao != Alterando) return;
    if ((caixa == m_def.caixaData || caixa == m_def.caixaDataEmpenho) && !Campo(caixa).Value().toDate().isValid() &&
        Texto(caixa).remove(u'/').trimmed().isEmpty()) {
        Campo(caixa).Text(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (caixa == m_def.caixaEnvio && Texto(caixa).toInt() == 0) {
        const QDate data = Campo(m_def.caixaData).Value().toDate();
        if (data.isValid()) Campo(caixa).Text(data.toString(QStringLiteral("MMyyyy")));
    }
}

bool JanelaManutencao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto == txtCp(m_def.caixaData)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) GeraNumeroLancamento();
    }
    if (evento->type() == QEvent::FocusIn && !vgPriVez) {
        for (int caixa : {m_def.caixaData, m_def.caixaDataEmpenho, m_def.caixaEnvio})
            if (objeto == txtCp(caixa)) PadraoAoEntrar(caixa);
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

Decimal JanelaManutencao::NumeroDe(int caixa) {
    return ComoDecimal(Campo(caixa).Value());
}

QVariant JanelaManutencao::VeiculoCampo(const QString& campo) const {
    const QString veiculo = Texto(m_def.caixaVeiculo);
    if (veiculo.isEmpty()) return {};
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [") + campo +
                                              QStringLiteral("] FROM Veiculo WHERE Codigo_v = ?"),
                                          {veiculo});
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

QString JanelaManutencao::Valida() {
    auto vazio = [this](int caixa) { return shell::Vazio(Campo(caixa).Value()) || Texto(caixa).isEmpty(); };
    auto mensagem = [this](int caixa) { return Definicao(caixa).campo + QStringLiteral(" não pode ser vazio!"); };
    if (!Campo(m_def.caixaData).Value().toDate().isValid()) return Falha(m_def.caixaData, mensagem(m_def.caixaData));
    if (!Automatica() && vazio(m_def.caixaNumero)) return Falha(m_def.caixaNumero, mensagem(m_def.caixaNumero));
    if (vazio(m_def.caixaVeiculo)) return Falha(m_def.caixaVeiculo, mensagem(m_def.caixaVeiculo));
    if (NumeroDe(m_def.caixaKm) <= Decimal())
        return Falha(m_def.caixaKm, Definicao(m_def.caixaKm).campo + QStringLiteral(" inválido!"));
    if (m_def.fornecedorObrigatorio && vazio(m_def.caixaFornecedor))
        return Falha(m_def.caixaFornecedor, mensagem(m_def.caixaFornecedor));
    if (!Campo(m_def.caixaDataEmpenho).Value().toDate().isValid())
        return Falha(m_def.caixaDataEmpenho, mensagem(m_def.caixaDataEmpenho));
    if (vazio(m_def.caixaNumeroEmpenho)) return Falha(m_def.caixaNumeroEmpenho, mensagem(m_def.caixaNumeroEmpenho));
    if (Texto(m_def.caixaEnvio).toInt() <= 0) return Falha(m_def.caixaEnvio, mensagem(m_def.caixaEnvio));
    // The items are tied to the number: a posting is never saved without one.
    if (vgSituacao == Incluindo && Automatica() && Texto(m_def.caixaNumero).remove(u'.').isEmpty())
        GeraNumeroLancamento();
    if (vazio(m_def.caixaNumero)) return Falha(m_def.caixaNumero, mensagem(m_def.caixaNumero));
    QApplication::processEvents();
    return {};
}

QVariantList JanelaManutencao::ChaveDoCabecalho() const {
    QVariantList chave;
    for (const QString& campo : m_def.itens.chave) chave << vgTb->Fields(campo).Value();
    return chave;
}

// Inside the unit of work of an item's write or delete: the header total moves by the item's new
// value less its old one, and a written item takes the vehicle's secretariat.
void JanelaManutencao::NaUnidadeDoItem(engine::Recordset& rs, const QVariantList* antes, const QVariantList* novos) {
    Decimal antigo = antes ? ComoDecimal(antes->value(kColunaValor)) : Decimal();
    Decimal novo;
    if (novos) {
        novo = ComoDecimal(novos->value(kColunaValor));
        rs.Edit();
        rs.Fields(QStringLiteral("Codigo secretaria")).setValue(VeiculoCampo(QStringLiteral("Codigo secretaria")));
        rs.Update();
        rs.setBookmark(rs.LastModified());
        m_ultimoItem = *novos;
        m_itemNovo = antes == nullptr;
    } else {
        antigo = ComoDecimal(rs.Fields(QStringLiteral("Total")).Value()); // as the file holds it
    }
    m_def.itens.SomaAoTotal(*core::gBD[0], ChaveDoCabecalho(), novo - antigo);
}

QString JanelaManutencao::Gancho(int codigo) {
    // A posting goes with its items, in the delete's own unit of work.
    if (codigo == shell::OperacaoTela::AntesDeExcluir) m_def.itens.ExcluiItens(*core::gBD[0], ChaveDoCabecalho());
    // The total saved with an edited header is the sum of its items as the file holds them, whatever
    // the box showed (another station may have added an item meanwhile).
    if (codigo == shell::OperacaoTela::AntesDeGravar && vgSituacao == Alterando) {
        const Decimal soma = m_def.itens.SomaItens(*core::gBD[0], ChaveDoCabecalho(), QString::fromUtf8(kCampoValorItem));
        vgTb->Fields(m_def.itens.campoTotal).setValue(QVariant::fromValue(soma));
    }
    return {};
}

void JanelaManutencao::Pesquisa(int i) {
    if (vgPriVez || i < 1 || i > m_def.pesquisas.size() || !vgTb) return;
    const DefinicaoManutencao::Pesquisa& p = m_def.pesquisas[i - 1];
    QString texto = pedeTexto(p.pergunta, p.titulo).trimmed();
    if (texto.isEmpty()) return;
    if (p.numero && texto.size() >= 7 && texto.at(2) != u'.')
        texto = texto.left(2) + u'.' + texto.mid(2, 2) + u'.' + texto.right(3);
    const QByteArray marca = vgTb->Bookmark();
    const QString indice = vgTb->Index();
    vgTb->setIndex(p.indice);
    vgTb->Seek(QStringLiteral("="), QVariantList{texto});
    const bool achou = !vgTb->NoMatch();
    const QByteArray achado = achou ? vgTb->Bookmark() : marca;
    vgTb->setIndex(indice);
    vgTb->setBookmark(achado);
    if (!achou) shell::Avisos().mensagem(p.naoEncontrado);
    Reposition();
}

} // namespace zov::lancamentos
