/*
 * Edits the one row of Coordenador by adding a picture control to the name field that
 * JanelaCatalogo manages. Executar lets the base handle each operation first and then does the
 * same step for the picture: clearing, showing, copying into the record and checking for a
 * concurrent change. m_fotoLida keeps the bytes last read from the record, and a concurrent change
 * is detected by comparing with it. vgPriVez is raised around refreshes made by the code, so they
 * do not count as the user's edits.
 */
#include "registries/frmFrm00416.h"

#include "core/dialogos/LeitorTextos.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoCpMM4.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/RespostaExecutar.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zov::registries {

namespace {

const QString kFoto = QStringLiteral("Foto");
constexpr int kTextoConcorrencia = 122;
constexpr int kDicaFoto = 28817;
constexpr int kDicaBotao = 28818;
constexpr int kLegendaBotao = 28819;

DefinicaoCatalogo Coordenador() {
    shell::OpcoesEntrada o;
    o.browse = false;
    o.filtroLinha = false;
    // The one row is edited as soon as the window opens: there is no edit lock.
    o.travaF2 = false;
    o.fechoAdiado = false;
    o.figuraFundo = 28809;
    return {416,
            QStringLiteral("Coordenador"),
            QString(),
            28810,
            QStringLiteral("Coordenador de Transporte"),
            {{.campo = QStringLiteral("Nome_coordenador"), .tipo = shell::kTexto, .mascara = QStringLiteral("@!"),
              .legenda = 28815, .legendaPadrao = QStringLiteral("Nome do Coordenador de Transporte para a Ordem de Serviço"),
              .largura = 420}},
            o,
            {{0, {}}},
            1};
}

} // namespace

frmFrm00416::frmFrm00416(QWidget* parent) : JanelaCatalogo(Coordenador(), parent) {
    setObjectName(QStringLiteral("frmFrm00416"));
    MontaFoto();
    // The base showed the row before the picture control existed.
    const bool priVez = vgPriVez;
    // Refresh may fire Change, whose handler skips MarcaAlteracaoJanela while this flag is up;
    // without it, opening the window could mark the row as changed. The former value is restored
    // afterwards, not simply false.
    vgPriVez = true;
    FotoDoRegistro();
    vgPriVez = priVez;
}

void frmFrm00416::MontaFoto() {
    m_foto = new platform::TarvoCpMM4(Painel());
    m_foto->setObjectName(QStringLiteral("mmCampo(0)"));
    m_foto->setFixedSize(240, 200);
    m_foto->setToolTip(core::TextoRecursoOu(kDicaFoto, QStringLiteral("Foto do coordenador")));
    m_botao = new platform::TarvoBotao(Painel());
    m_botao->setObjectName(QStringLiteral("Botao(0)"));
    m_botao->setText(core::TextoRecursoOu(kLegendaBotao, QStringLiteral("Carregar &foto...")));
    m_botao->setToolTip(core::TextoRecursoOu(kDicaBotao, QStringLiteral("Escolhe o arquivo com a foto do coordenador")));
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(6);
    coluna->addWidget(m_foto);
    coluna->addWidget(m_botao, 0, Qt::AlignLeft);
    // The cast is unchecked, so the panel's layout must be a QGridLayout.
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    grade->addLayout(coluna, Campos(), 1, Qt::AlignLeft | Qt::AlignTop);
    setTabOrder(txtCp(0), m_botao);

    connect(m_botao, &platform::TarvoBotao::Click, this, &frmFrm00416::CarregaFoto);
    connect(m_foto, &platform::TarvoCpMM4::Change, this, [this] {
        if (!vgPriVez) MarcaAlteracaoJanela();
    });
    // While the user chooses the file the main window takes no other command.
    connect(m_foto, &platform::TarvoCpMM4::EstadoMudou, this, [this](int estado) {
        // Only state 1 disables the main window; any other state enables it again. A form that is
        // its own top-level window is left alone, or it would disable itself.
        if (QWidget* principal = window(); principal != this) principal->setEnabled(estado != 1);
    });
}

void frmFrm00416::CarregaFoto() {
    if (vgPriVez) return;
    // Set again before each load, because the answer depends on the moment: the picture is
    // writable with a change pending or during an inclusion. A failed Load with an empty Erro ends
    // without a message.
    m_foto->ReadOnly(!vgTemAlteracao && vgSituacao != shell::SituacaoTela::Incluindo);
    if (!m_foto->Load() && !m_foto->Erro().isEmpty()) shell::Avisos().aviso(m_foto->Erro());
}

QString frmFrm00416::Executar(int vgOq) {
    const bool priVez = vgPriVez;
    const QString resposta = JanelaCatalogo::Executar(vgOq);
    if (!m_foto) return resposta;
    try {
        switch (vgOq) {
        case shell::OperacaoTela::Limpa:
            // The flag is the one read before the base ran. A Limpa that arrives while it is up
            // leaves the picture and m_fotoLida untouched.
            if (!priVez) {
                m_foto->Refresh({});
                m_fotoLida.clear();
            }
            return resposta;
        case shell::OperacaoTela::MostraRegistro: return resposta.isEmpty() ? FotoDoRegistro() : resposta;
        case shell::OperacaoTela::CopiaCampos: return resposta.isEmpty() ? GravaFoto() : resposta;
        // Unlike the two cases above, this one runs even when the base has an answer, so that a
        // field conflict does not leave m_fotoLida outdated.
        case shell::OperacaoTela::Concorrencia: return ConcorrenciaFoto(resposta);
        default: return resposta;
        }
    } catch (const engine::DbError& e) {
        vgPriVez = priVez;
        return shell::RespostaExecutar::TextoErro(e.origem(), e.numero(), e.descricao());
    }
}

QString frmFrm00416::FotoDoRegistro() {
    // Without a current row the bytes are empty, and the control is refreshed with nothing.
    m_fotoLida = vgTb && !vgTb->Eof() && !vgTb->Bof() ? vgTb->Fields(kFoto).Value().toByteArray() : QByteArray();
    m_foto->Refresh(m_fotoLida);
    return {};
}

// The picture goes into the record only when it differs from what the record holds, so a save of
// the name alone leaves the stored bytes as they were.
QString frmFrm00416::GravaFoto() {
    const QByteArray dados = m_foto->Dados();
    engine::Field& campo = vgTb->Fields(kFoto);
    // A Null field reads as empty bytes, so an absent picture compares equal and is not written. A
    // removed one is stored as Null, not as zero-length data.
    if (dados != campo.Value().toByteArray()) campo.setValue(dados.isEmpty() ? QVariant() : QVariant(dados));
    return {};
}

// Another station's new picture is never overwritten silently: it is reported like a field's
// change and shown in place of the one chosen here.
QString frmFrm00416::ConcorrenciaFoto(const QString& resposta) {
    if (shell::RespostaExecutar::EhTextoErro(resposta)) return resposta;
    const QByteArray agora = vgTb->Fields(kFoto).Value().toByteArray();
    if (agora == m_fotoLida) return resposta;
    const bool priVez = vgPriVez;
    vgPriVez = true;
    m_foto->Refresh(agora);
    // With the new bytes as the reference, the next save does not report the same change twice.
    m_fotoLida = agora;
    vgPriVez = priVez;
    if (!resposta.isEmpty()) return resposta;
    return shell::RespostaExecutar::TextoConcorrencia(TituloCurto(), vgEmBrowse, core::TextoRecurso(kTextoConcorrencia));
}

} // namespace zov::registries
