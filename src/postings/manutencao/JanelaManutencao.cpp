#include "postings/manutencao/JanelaManutencao.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Parametros.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "postings/base/Exercicio.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/TituloInteiro.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace zov::lancamentos {

namespace {

const QString kChaveComItens = QStringLiteral("Lançamento com itens: data, número e veículo não podem ser alterados!");

using shell::SituacaoTela::Alterando;
using shell::SituacaoTela::Incluindo;
using shell::SituacaoTela::Navegando;

} // namespace

Decimal ComoDecimal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return Decimal::fromDouble(v.toDouble());
    const QString texto = v.toString().trimmed();
    return Decimal::parse(texto, texto.contains(u',') ? u',' : u'.', QChar()).value_or(Decimal());
}

JanelaManutencao::JanelaManutencao(DefinicaoManutencao definicao, QWidget* parent)
    : shell::TelaEntrada(parent), m_def(std::move(definicao)),
      m_numeracao(*this, m_def.contador, m_def.caixaData, m_def.caixaNumero),
      m_envio(*this, m_def.caixaData, m_def.caixaEnvio) {
    vgFormID = m_def.formId;
    vgIdentTab = m_def.tabela;
    vgIndDefault = m_def.indice;
    vgDbAtual = 0;
    vgUltimoTabIndex = static_cast<int>(m_def.campos.size()) - 1;
    shell::OpcoesEntrada opcoes;
    opcoes.colunasFormulario = 2;
    opcoes.larguraFixa = m_def.larguraFixa;
    opcoes.alturaFixa = m_def.alturaFixa;
    opcoes.logoLateral = QStringLiteral("VORTAN");
    opcoes.figuraFundo = m_def.figuraFundo;
    opcoes.travaAbertaAposInclusao = true; // a new posting stays open for its items to be typed at once
    Carrega(m_def.textoTitulo, m_def.titulo, m_def.campos, opcoes);
    ConfiguraItens();
    ChecagensDoRegistro().Declara(QStringLiteral("lançamento com itens mantém a chave"),
                                  [this](const QVariantList&, const QVariantList&) {
                                      shell::Achado achado;
                                      if (const int caixa = ChaveMudadaComItens(); caixa >= 0) {
                                          achado.recusas << kChaveComItens;
                                          achado.foco = Caixa(caixa);
                                      }
                                      return achado;
                                  });
    CriaBotoes();
    Campo(m_def.caixaTotal).Enabled(false); // the sum of the items, kept by their writes
    for (int i = 0; i < Campos(); ++i)
        if (txtCp(i)) txtCp(i)->installEventFilter(this);
    HabilitaNumeracao();
    connect(&Campo(m_def.caixaData), &shell::FormataCampos::Alterado, this, [this] { m_envio.Segue(); });
}

void JanelaManutencao::ConfiguraItens() {
    const LigacaoItens& itens = m_def.itens;
    shell::GradeDetalhe* grade =
        DefineDetalhe(itens.tabelaItens, m_def.indiceItens, itens.camposChave.value(0), itens.camposChave.value(0),
                      m_def.colunas);
    grade->DefineChaves(itens.camposChave, itens.camposChave);
    grade->valida = [this](const QVariantList& linha) {
        const QString resposta = ValidaItem(linha);
        if (!resposta.isEmpty()) QApplication::beep();
        return resposta;
    };
    grade->naUnidade = [this](engine::Database& banco, const QVariantList& lidos, const QVariantList& valores) {
        NaUnidadeDoItem(banco, lidos, valores);
    };
    // An item's expense belongs to the vehicle's secretariat.
    grade->completaLinha = [this](engine::Recordset& rs) {
        rs.Fields(QStringLiteral("Codigo secretaria")).setValue(VeiculoCampo(QStringLiteral("Codigo secretaria")));
    };
    grade->depois = [this] {
        if (m_itemNovo && vgSituacao == shell::SituacaoTela::LinhaNova) DepoisDeItemNovo(m_ultimoItem);
        m_itemNovo = false;
    };
    grade->Segue();
}

void JanelaManutencao::CriaBotoes() {
    QList<BotaoJanela> botoes{{0, QStringLiteral("Imprimir")}};
    for (const auto& p : m_def.pesquisas) botoes.append({0, p.legenda});
    m_botoes = AcrescentaBotoes(botoes);
    // The requisition of the posting shown, opened pre-filled and aimed at the printer.
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        if (!vgPriVez)
            shell::AbreRelatorioPreenchido(
                m_def.relatorio, {.caixas = {{QStringLiteral("txtCp(5)"), Texto(m_def.caixaNumero)}}, .naImpressora = true});
    });
    for (int i = 1; i < m_botoes.size(); ++i)
        connect(m_botoes[i], &QPushButton::clicked, this, [this, i] { Pesquisa(i); });
    m_impressao = new ImpressaoDaPostagem(*this);
    m_impressao->Acrescenta(m_botoes[0], m_def.relatorio);
}

bool JanelaManutencao::Automatica() const {
    return LeModoNumeracao() == ModoNumeracao::Automatica;
}

void JanelaManutencao::HabilitaNumeracao() {
    const bool antes = vgPriVez;
    vgPriVez = true;
    Campo(m_def.caixaNumero).Enabled(LeModoNumeracao() == ModoNumeracao::Manual);
    // The searches act on a saved posting; so does print, which also needs its report.
    for (int i = 1; i < m_botoes.size(); ++i)
        m_botoes[i]->setEnabled(vgSituacao == Navegando);
    if (m_impressao) m_impressao->Atualiza();
    vgPriVez = antes;
}

void JanelaManutencao::AposLimpar() {
    if (m_impressao) m_impressao->Desabilita();
    m_envio.Esquece();
    PoePadroes();
}

// The commitment date and the month of sending take their defaults as soon as the posting is being
// typed (a new one, or a stored one whose edit began), so that the clerk sees them before the save
// and no rule refuses an emptiness the program fills itself; the rules only read them.
void JanelaManutencao::PoePadroes() {
    m_padroesPostos = true;
    // The box the clerk is emptying to type anew is left to the clerk.
    for (int caixa : {m_def.caixaDataEmpenho, m_def.caixaEnvio})
        if (QApplication::focusWidget() != txtCp(caixa)) PadraoAoEntrar(caixa);
}

void JanelaManutencao::CarregaVariaveis(int origem) {
    if (origem == 1 && !vgPriVez && vgSituacao == Alterando && !m_padroesPostos) PoePadroes();
}

void JanelaManutencao::Reposition() {
    shell::TelaEntrada::Reposition();
    if (!vgPriVez) HabilitaNumeracao();
}

QString JanelaManutencao::Executar(int vgOq) {
    // A posting saved, abandoned or begun anew: the next one draws its own number.
    if (vgOq == shell::OperacaoTela::DepoisDoCommit || vgOq == shell::OperacaoTela::DevolveSequencia ||
        vgOq == shell::OperacaoTela::Limpa)
        m_numeracao.Encerra();
    // A stored posting shown: its defaults are put when its edit begins.
    if (vgOq == shell::OperacaoTela::MostraRegistro) {
        m_padroesPostos = false;
        m_envio.Esquece();
    }
    // The items are tied to the number: a new posting gets the number of its date's day before the
    // save's checks, and is never stored without it.
    if (vgOq == shell::OperacaoTela::Valida) {
        const QString recusa = m_numeracao.AoGravar();
        if (!recusa.isEmpty()) return recusa;
    }
    // The posting's expense belongs to its vehicle's secretariat, as its items' do: the reports by
    // secretariat read the header's (its invoice, its discount), so a header saved without it
    // would be left out of them.
    if (vgOq == shell::OperacaoTela::AntesDeGravar && vgTb)
        vgTb->Fields(QStringLiteral("Codigo secretaria")).setValue(VeiculoCampo(QStringLiteral("Codigo secretaria")));
    return shell::TelaEntrada::Executar(vgOq);
}

// Draws the day's number for the posting being inserted. A posting already saved keeps its number:
// its items carry it. A number already drawn for this date is kept too. A refused date (no date, or
// outside the working year) keeps the posting on screen with the focus in the date box for the
// correction; false then, and the Enter stops there.
bool JanelaManutencao::GeraNumeroLancamento() {
    return vgPriVez || m_numeracao.AoConfirmar();
}

void JanelaManutencao::PadraoAoEntrar(int caixa) {
    if (vgSituacao != Incluindo && vgSituacao != Alterando) return;
    if ((caixa == m_def.caixaData || caixa == m_def.caixaDataEmpenho) && !Campo(caixa).Value().toDate().isValid() &&
        Texto(caixa).remove(u'/').trimmed().isEmpty()) {
        Campo(caixa).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (caixa == m_def.caixaEnvio && Texto(caixa).toInt() == 0) {
        m_envio.Segue();
    }
}

bool JanelaManutencao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto == txtCp(m_def.caixaData)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !GeraNumeroLancamento()) return true;
    }
    if (evento->type() == QEvent::FocusOut && objeto == txtCp(m_def.caixaData) && !vgPriVez)
        m_numeracao.AoSair(*static_cast<QFocusEvent*>(evento));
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
    // The defaults are in their boxes since the posting began to be typed (PoePadroes): the rules
    // only read, and a refused save leaves the window as the clerk sees it.
    auto vazio = [this](int caixa) { return shell::Vazio(Campo(caixa).Value()) || Texto(caixa).isEmpty(); };
    // Each rule names its box by its label.
    if (!Campo(m_def.caixaData).Value().toDate().isValid()) return FalhaVazio(m_def.caixaData);
    if (!Automatica() && vazio(m_def.caixaNumero)) return FalhaVazio(m_def.caixaNumero);
    if (vazio(m_def.caixaVeiculo)) return FalhaVazio(m_def.caixaVeiculo);
    if (NumeroDe(m_def.caixaKm) <= Decimal()) return FalhaInvalido(m_def.caixaKm);
    if (m_def.fornecedorObrigatorio && vazio(m_def.caixaFornecedor)) return FalhaVazio(m_def.caixaFornecedor);
    if (!Campo(m_def.caixaDataEmpenho).Value().toDate().isValid()) return FalhaVazio(m_def.caixaDataEmpenho);
    if (vazio(m_def.caixaNumeroEmpenho)) return FalhaVazio(m_def.caixaNumeroEmpenho);
    if (Texto(m_def.caixaEnvio).toInt() <= 0) return FalhaVazio(m_def.caixaEnvio);
    if (!shell::MesDeEnvioValido(Texto(m_def.caixaEnvio)))
        return Falha(m_def.caixaEnvio, shell::MensagemEnvioInvalido());
    if (vazio(m_def.caixaNumero)) return FalhaVazio(m_def.caixaNumero);
    if (const int caixa = ChaveMudadaComItens(); caixa >= 0) return Falha(caixa, kChaveComItens);
    QApplication::processEvents();
    return {};
}

QVariantList JanelaManutencao::ChaveDoCabecalho() const {
    QVariantList chave;
    for (const QString& campo : m_def.itens.camposChave) chave << vgTb->Fields(campo).Value();
    return chave;
}

int JanelaManutencao::ChaveMudadaComItens() {
    if (vgSituacao != Alterando) return -1;
    for (int caixa : {m_def.caixaData, m_def.caixaNumero, m_def.caixaVeiculo})
        if (shell::ValoresDiferem(Campo(caixa).OriginalValue(), Campo(caixa).Value()) && TemItens()) return caixa;
    return -1;
}

bool JanelaManutencao::TemItens() {
    QStringList condicoes;
    for (const QString& campo : m_def.itens.camposChave) condicoes << QStringLiteral("[") + campo + QStringLiteral("] = ?");
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM [") + m_def.itens.tabelaItens +
                                              QStringLiteral("] WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                                          OriginaisDaChave());
    return !rs->Eof();
}

// The header's key as it was shown, before the fields were changed.
QVariantList JanelaManutencao::OriginaisDaChave() {
    QVariantList chave;
    for (const QString& campo : m_def.itens.camposChave) {
        for (int i = 0; i < Campos(); ++i)
            if (shell::TelaEntrada::Definicao(i).campo == campo) chave << Campo(i).OriginalValue();
    }
    return chave;
}

// Inside the unit of work of an item's write or delete (valores empty): the header total moves by
// the item's new value less its old one (lidos empty for a new item).
void JanelaManutencao::NaUnidadeDoItem(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores) {
    const Decimal antigo = ComoDecimal(lidos.value(kColunaValor));
    const Decimal novo = ComoDecimal(valores.value(kColunaValor));
    AjustaTotalCabecalho(banco, m_def.itens, ChaveDoCabecalho(), antigo, novo);
    m_itemNovo = !valores.isEmpty() && lidos.isEmpty();
    if (m_itemNovo) m_ultimoItem = valores;
}

QString JanelaManutencao::Gancho(int codigo) {
    // A posting goes with its items, in the delete's own unit of work.
    if (codigo == shell::OperacaoTela::AntesDeExcluir) ExcluiItensDoCabecalho(*core::gBD[0], m_def.itens, ChaveDoCabecalho());
    // The total belongs to the items' writes: saving an edited header keeps the total the file holds
    // (another station may have added an item since the box was filled).
    if (codigo == shell::OperacaoTela::AntesDeGravar && vgSituacao == Alterando) {
        QStringList condicoes;
        for (const QString& campo : m_def.itens.camposChave) condicoes << QStringLiteral("[") + campo + QStringLiteral("] = ?");
        auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [") + m_def.itens.campoTotalCabecalho +
                                                  QStringLiteral("] FROM [") + m_def.itens.tabelaCabecalho +
                                                  QStringLiteral("] WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                                              OriginaisDaChave());
        if (!rs->Eof()) vgTb->Fields(m_def.itens.campoTotalCabecalho).setValue(rs->Fields(0).Value());
    }
    return {};
}

void JanelaManutencao::Pesquisa(int i) {
    if (vgPriVez || i < 1 || i > m_def.pesquisas.size() || !vgTb) return;
    const DefinicaoManutencao::Pesquisa& p = m_def.pesquisas[i - 1];
    QString texto =
        (pedeTexto ? pedeTexto(p.pergunta, p.titulo) : shell::PerguntaTexto(this, p.titulo, p.pergunta)).trimmed();
    if (texto.isEmpty()) return;
    if (p.numero && texto.size() >= 7 && texto.at(2) != u'.')
        texto = texto.left(2) + u'.' + texto.mid(2, 2) + u'.' + texto.right(3);
    // Called from a button: an engine error (an empty table has no current record to come back to,
    // a busy file) is shown in its box, never left to the event loop.
    bool achou = false;
    try {
        const QByteArray marca = vgTb->Eof() || vgTb->Bof() ? QByteArray() : vgTb->Bookmark();
        const QString indice = vgTb->Index();
        vgTb->setIndex(p.indice);
        vgTb->Seek(QStringLiteral("="), QVariantList{texto});
        achou = !vgTb->NoMatch();
        const QByteArray achado = achou ? vgTb->Bookmark() : marca;
        vgTb->setIndex(indice);
        if (!achado.isEmpty()) vgTb->setBookmark(achado);
    } catch (const engine::DbError& e) {
        shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        Reposition();
        return;
    }
    if (!achou) shell::Avisos().mensagem(p.naoEncontrado);
    Reposition();
}

} // namespace zov::lancamentos
