#include "shell/entrada/OperacoesRegistro.h"

#include "core/auditoria/Auditoria.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/ChecagensNaUnidade.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/RepeteEmBloqueio.h"
#include "engine/UnidadeTrabalho.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/DonoDaMensagem.h"
#include "shell/tela/TelaRegistros.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <optional>

namespace zov::shell {

namespace {

constexpr int kTextoSelecaoInvalida = 39;
constexpr int kTextoConfirmaExclusao = 50;
// The same texts when the program folder's resource file lacks them: a question box is never empty.
const QString kSelecaoInvalidaPadrao = QStringLiteral("Selecione um único registro para excluir.");
const QString kConfirmaExclusaoPadrao = QStringLiteral("Confirma a exclusão do registro atual?");
const QString kConfirmaCancelamento = QStringLiteral("Descartar as alterações feitas neste registro?");
constexpr int kErroExcluido = 3167;

// A hook answered with a text: the write stops and the answer is reported.
struct Recusa {
    QString texto;
};

bool Fatal(int numero) {
    return numero == kErroExcluido || numero == 3197 || numero == 3601;
}

RespostaExecutar::Erro ErroDe(const engine::DbError& e) {
    return {e.origem(), e.numero(), e.descricao()};
}

void Exige(const QString& resposta) {
    if (!resposta.isEmpty()) throw Recusa{resposta};
}

core::OrigemAlteracao Origem(TelaRegistros& janela) {
    return {janela.vgDbAtual, janela.vgIdentTab, janela.vgTb.get(), janela.vgIndDefault};
}

platform::TarvoGrid* GradeDe(TelaRegistros& janela) {
    auto* entrada = dynamic_cast<TelaEntrada*>(&janela);
    return entrada ? entrada->dbgBrowse() : nullptr;
}

// The words of a duplicate-key refusal; empty when the window cannot tell the record (the engine's then).
QString ChaveRepetida(TelaRegistros& janela) {
    auto* entrada = dynamic_cast<TelaEntrada*>(&janela);
    if (!entrada) return {};
    try {
        return entrada->MensagemChaveRepetida();
    } catch (const engine::DbError& e) {
        qWarning("Chave repetida não descrita: %s", e.what());
        return {};
    }
}

void Foca(TelaRegistros& janela) {
    DevolveFoco(janela.Janela());
}

// After a message the focus stands in the box the message is about (the window put it there):
// its text is selected, so that what is typed next replaces it.
void SelecionaCaixaDoFoco(QWidget* janela) {
    if (auto* caixa = qobject_cast<QLineEdit*>(janela ? janela->focusWidget() : nullptr)) caixa->selectAll();
}

bool NoRegistro(engine::Recordset& rs) {
    return !rs.Bof() && !rs.Eof() && !rs.NoMatch();
}

} // namespace

void AvisaGravacaoNaoConfirmada(engine::Workspace& ws) {
    const QString aviso = ws.TomaAvisoDeGravacao();
    if (!aviso.isEmpty()) Avisos().aviso(aviso);
}

bool ErroCalado(int numero) {
    const core::DBox& caixa = core::DBox::Compartilhado();
    return caixa.Calado && caixa.Calado(numero);
}

AvisosOperacoes Avisos() {
    AvisosOperacoes a;
    a.erro = [](const RespostaExecutar::Erro& e) {
        if (costuras::ErroDaOperacao) return costuras::ErroDaOperacao(e);
        core::DBox& caixa = core::DBox::Compartilhado();
        caixa.NumErro(e.numero);
        caixa.Pendente = {e.origem, e.numero, e.descricao};
        caixa.Show();
    };
    a.mensagem = [](const QString& texto) {
        if (costuras::MensagemDaOperacao) return costuras::MensagemDaOperacao(texto);
        QApplication::beep();
        QWidget* janela = DonoDaMensagem();
        QMessageBox::critical(janela, core::gTituloMsg, texto);
        SelecionaCaixaDoFoco(janela);
    };
    a.aviso = [](const QString& texto) {
        if (costuras::AvisoDaOperacao) return costuras::AvisoDaOperacao(texto);
        QWidget* janela = DonoDaMensagem();
        QMessageBox::warning(janela, core::gTituloMsg, texto);
        SelecionaCaixaDoFoco(janela);
    };
    a.confirma = [](const QString& texto) {
        if (costuras::ConfirmaDaOperacao) return costuras::ConfirmaDaOperacao(texto);
        QApplication::beep();
        return QMessageBox::question(DonoDaMensagem(), core::gTituloMsg, texto,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    a.informa = [](const QString& texto) {
        if (costuras::InformaDaOperacao) return costuras::InformaDaOperacao(texto);
        QWidget* janela = DonoDaMensagem();
        QMessageBox::information(janela, core::gTituloMsg, texto);
        SelecionaCaixaDoFoco(janela);
    };
    return a;
}

OperacoesRegistro::OperacoesRegistro(ControleBotoes& botoes, engine::Workspace& ws, AvisosOperacoes avisos)
    : m_botoes(botoes), m_ws(ws), m_avisos(std::move(avisos)) {}

TelaRegistros* OperacoesRegistro::Ativa() const {
    return m_botoes.telaAtiva ? dynamic_cast<TelaRegistros*>(m_botoes.telaAtiva()) : nullptr;
}

void OperacoesRegistro::Termina() {
    if (!Ativa()) m_botoes.AtualizaBotoes(m_botoes.Principal(), SituacaoTela::Navegando);
    core::gDBEngine().Idle();
}

// --- Insert --------------------------------------------------------------------------------------

void OperacoesRegistro::IncluiRegistro() {
    TelaRegistros* janela = Ativa();
    if (!janela) {
        Termina();
        return;
    }
    gTelaPronta = false;
    m_botoes.AtualizaBotoes(*janela, SituacaoTela::Incluindo);
    const QString resposta = janela->Executar(OperacaoTela::Limpa);
    if (RespostaExecutar::EhTextoErro(resposta)) {
        const RespostaExecutar::Erro erro = RespostaExecutar::Interpreta(resposta);
        // The numbering has no code left for the new record: a warning, not an unexpected error;
        // none is begun, and the window shows the record it showed.
        if (erro.numero != engine::Erro::EstouroNumerico) {
            m_avisos.erro(erro);
        } else {
            m_avisos.aviso(erro.descricao);
            janela->vgSituacao = SituacaoTela::Navegando;
            janela->Reposition();
            m_botoes.AtualizaBotoes(*janela, SituacaoTela::Navegando);
            core::gDBEngine().Idle();
            Foca(*janela);
            return;
        }
    }
    janela->Reposition();
    core::gDBEngine().Idle();
    FocaPrimeiroCampo(*janela);
}

// --- Save ----------------------------------------------------------------------------------------

void OperacoesRegistro::SalvaDados() {
    TelaRegistros* janela = Ativa();
    if (!janela) return;
    // A cell still being typed is part of what is saved (Ctrl+S, the tool bar, the menu, the close
    // all come here); a cell the rows refused stops the save, its reason already told.
    if (!platform::TarvoGrid::ConfirmaEdicoes(janela->Janela())) return;
    if (janela->vgSituacao == SituacaoTela::Navegando || EstadoDeLinha(janela->vgSituacao)) {
        QWidget* foco = QApplication::focusWidget();
        janela->Grid_LostFocus(foco ? foco->property("Index").toInt() : 0);
        return;
    }
    // The box still being typed is left first, as Tab leaves it, so that what the window works out
    // on leaving it (a recompute, a default) is saved too.
    const QPointer<QWidget> deixada = SaiDaCaixa(janela->Janela());
    if (janela->vgSituacao == SituacaoTela::Navegando) return; // the leaving gave the record up
    platform::CursorEspera cursor;
    gTelaPronta = false;
    engine::Recordset* rs = janela->vgTb.get();
    QByteArray mantida;
    QString validacao;
    try {
        // A wait given up here is the save's: told as nothing written.
        const engine::LeiturasDeGravacao leiturasDaGravacao;
        mantida = rs && rs->RecordCount() > 0 && NoRegistro(*rs) ? rs->Bookmark() : QByteArray();
        validacao = janela->Executar(OperacaoTela::Valida);
    } catch (const engine::DbError& e) {
        // A read before the unit of work failed (another station kept the file and the clerk gave
        // the wait up, say): nothing was written, and the window keeps what was typed.
        cursor.Desliga();
        m_avisos.erro(ErroDe(e));
        SelecionaCaixaDoFoco(janela->Janela());
        return;
    }
    if (!validacao.isEmpty()) {
        cursor.Desliga();
        if (RespostaExecutar::EhTextoErro(validacao))
            m_avisos.erro(RespostaExecutar::Interpreta(validacao));
        else
            m_avisos.mensagem(validacao);
        SelecionaCaixaDoFoco(janela->Janela());
        return;
    }
    if (rs && Grava(*janela, mantida)) {
        AposGravar(*janela);
        cursor.Desliga();
        AvisaGravacaoNaoConfirmada(m_ws);
        // The cursor back in the box the clerk saved from, where the record shown still has it.
        if (Ativa() == janela) DevolveFoco(janela->Janela(), deixada);
    }
    cursor.Desliga();
    Termina();
}

// One unit of work around the write; false when it did not go through (already reported).
bool OperacoesRegistro::Grava(TelaRegistros& janela, const QByteArray& mantida) {
    engine::Recordset& rs = *janela.vgTb;
    const int estado = janela.vgSituacao;
    RespostaExecutar::Erro erro;
    QString repetida;
    // The window's checks that read other stations' rows, made again in the unit (none declared:
    // nothing to make); the clerk's answers to their questions belong to this save alone.
    auto* entrada = dynamic_cast<TelaEntrada*>(&janela);
    ChecagensNaUnidade* checagens = entrada ? &entrada->ChecagensDoRegistro() : nullptr;
    const auto esquece = qScopeGuard([checagens] {
        if (checagens) checagens->Esquece();
    });
    std::optional<Achado> parada; // what a check in the unit found, told once the unit rolled back
    ChamaAntesDaUnidade();
    try {
        for (;;) {
            RepeteEmBloqueio(
                [&] {
                    parada.reset();
                    engine::UnidadeTrabalho unidade(m_ws);
                    if (estado == SituacaoTela::Alterando) Exige(janela.Executar(OperacaoTela::Concorrencia));
                    // Under the write lock, before anything is written: the unit rolls back on a stop.
                    if (checagens && (parada = checagens->Confere({}, {}))) return;
                    if (estado == SituacaoTela::Alterando) {
                        rs.Edit();
                        Exige(janela.Executar(OperacaoTela::RecarregaVariaveis));
                    } else {
                        rs.AddNew();
                    }
                    core::RegistraAlteracao(Origem(janela), estado, true);
                    Exige(janela.Executar(OperacaoTela::CopiaCampos));
                    Exige(janela.Executar(OperacaoTela::AntesDeGravar));
                    rs.Update();
                    rs.setBookmark(rs.LastModified());
                    Exige(janela.Executar(OperacaoTela::DepoisDeGravar));
                    unidade.commit();
                },
                esperaBloqueio);
            if (!parada) break;
            // Told or asked now that the unit has rolled back; a Yes saves again, checked again.
            if (!checagens->Resolve(*parada)) {
                Volta(janela, mantida);
                return false;
            }
        }
        core::RegistraAlteracao(Origem(janela), estado, false);
        return true;
    } catch (const Recusa& r) {
        erro = RespostaExecutar::Interpreta(r.texto);
    } catch (const engine::DbError& e) {
        erro = ErroDe(e);
        // A repeated key is the user's slip: told by the record that holds it, not by the engine.
        if (e.numero() == engine::Erro::ChaveDuplicada) repetida = ChaveRepetida(janela);
    }
    Volta(janela, mantida);
    if (!repetida.isEmpty())
        m_avisos.mensagem(repetida);
    else
        m_avisos.erro(erro);
    if (Fatal(erro.numero)) CancelaAlteracoes();
    Foca(janela);
    return false;
}

void OperacoesRegistro::AposGravar(TelaRegistros& janela) {
    try {
        janela.Executar(OperacaoTela::DepoisDoCommit);
        RemontaForm();
        janela.vgSituacao = SituacaoTela::Navegando;
        Tela& principal = m_botoes.Principal();
        principal.vgPriVez = true;
        janela.Reposition();
        principal.vgPriVez = false;
        if (platform::TarvoGrid* grade = GradeDe(janela)) {
            if (janela.vgEmBrowse)
                grade->DataChanged = false;
            else
                grade->EstabStatus = 2;
        }
        m_botoes.AtualizaBotoes(janela, SituacaoTela::Navegando);
    } catch (const engine::DbError& e) {
        // The record is written; a failed refresh only leaves the window showing less.
        qWarning("Depois de gravar: %s", e.what());
    }
}

// The record set back where it stood before the write (before the first record when none).
void OperacoesRegistro::Volta(TelaRegistros& janela, const QByteArray& mantida) {
    engine::Recordset* rs = janela.vgTb.get();
    if (!rs) return;
    try {
        if (rs->EditMode() != 0) rs->CancelUpdate();
        if (!mantida.isEmpty()) {
            rs->setBookmark(mantida);
        } else if (rs->RecordCount() > 0) {
            rs->MoveFirst();
            rs->MovePrevious();
        }
    } catch (const engine::DbError& e) {
        qWarning("Posição não restaurada: %s", e.what());
    }
}

// --- Cancel --------------------------------------------------------------------------------------

namespace {

// What Cancelar would drop: a header being typed, or an item row pending in a grid (new or changed,
// or marked for dropping by the tool bar's press).
bool TemEdicaoPendente(int situacao) {
    return situacao == SituacaoTela::Incluindo || situacao == SituacaoTela::Alterando || EstadoDeLinha(situacao);
}

// "Não" to the question keeps the pending row in edit: a row the tool bar's press marked for dropping
// goes back to its own state, so that the next save stores it.
void MantemLinhaPendente(TelaRegistros& janela) {
    if (janela.vgSituacao != SituacaoTela::CancelaLinha) return;
    const auto* entrada = dynamic_cast<TelaEntrada*>(&janela);
    const GradeDetalhe* detalhe = entrada ? entrada->Detalhe() : nullptr;
    janela.vgSituacao = SituacaoDaLinha(detalhe ? detalhe->EstadoLinha() : LinhaPendente::Nenhuma);
}

} // namespace

void OperacoesRegistro::CancelaPedido() {
    TelaRegistros* janela = Ativa();
    // An item row pending stands on a record already stored: Cancel drops the row alone, and says
    // so; it speaks of the header's changes only when entering the grid saved them.
    const auto* entrada = dynamic_cast<const TelaEntrada*>(janela);
    const QString pergunta = janela && EstadoDeLinha(janela->vgSituacao)
                                 ? TextoConfirmaCancelamentoItem(entrada && entrada->CabecalhoGravadoParaItens())
                                 : kConfirmaCancelamento;
    if (janela && TemEdicaoPendente(janela->vgSituacao)) {
        bool descarta = false;
        {
            const platform::TarvoGrid::EdicoesRetidas retidas(janela->Janela());
            descarta = m_avisos.confirma(pergunta);
        }
        if (!descarta) {
            MantemLinhaPendente(*janela);
            return;
        }
    }
    // What a cell editor still holds is dropped with the rest, never handed to the rows first.
    if (janela) platform::TarvoGrid::DescartaEdicoes(janela->Janela());
    CancelaAlteracoes();
}

void OperacoesRegistro::CancelaAlteracoes() {
    TelaRegistros* janela = Ativa();
    if (!janela) {
        Termina();
        return;
    }
    if (janela->vgSituacao == SituacaoTela::Navegando || EstadoDeLinha(janela->vgSituacao)) {
        if (EstadoDeLinha(janela->vgSituacao)) janela->vgSituacao = SituacaoTela::CancelaLinha;
        QWidget* foco = QApplication::focusWidget();
        janela->Grid_LostFocus(foco ? foco->property("Index").toInt() : 0);
        return;
    }
    try {
        janela->Executar(OperacaoTela::DevolveSequencia);
        janela->vgSituacao = SituacaoTela::Navegando;
        janela->Reposition();
        if (platform::TarvoGrid* grade = GradeDe(*janela)) {
            if (janela->vgEmBrowse && janela->vgTb && NoRegistro(*janela->vgTb))
                grade->Bookmark(janela->vgTb->Bookmark());
            else
                grade->EstabStatus = 2;
        }
        m_botoes.BloqueiaAlteracao();
        m_botoes.AtualizaBotoes(*janela, SituacaoTela::Navegando);
        core::gDBEngine().Idle();
        Foca(*janela);
    } catch (const engine::DbError&) {
        Navega(*janela, CodigoNavega::AposExclusao);
    }
}

// --- Delete --------------------------------------------------------------------------------------

void OperacoesRegistro::ExcluiRegistro() {
    TelaRegistros* janela = Ativa();
    if (!janela || !janela->vgTemExclusao) return;
    auto* grade = qobject_cast<platform::TarvoGrid*>(QApplication::focusWidget());
    if (grade && grade->objectName().toUpper() == QStringLiteral("DBGBROWSE") && grade->SelBookmarks().size() != 1) {
        m_avisos.aviso(core::TextoRecursoOu(kTextoSelecaoInvalida, kSelecaoInvalidaPadrao));
        return;
    }
    if (janela->vgTb && NoRegistro(*janela->vgTb) && m_avisos.confirma(core::TextoRecursoOu(kTextoConfirmaExclusao, kConfirmaExclusaoPadrao)))
        Exclui(*janela);
    RemontaForm();
    Foca(*janela);
    m_botoes.AtualizaBotoes(*janela, SituacaoTela::Navegando);
    core::gDBEngine().Idle();
}

void OperacoesRegistro::Exclui(TelaRegistros& janela) {
    gTelaPronta = false;
    engine::Recordset& rs = *janela.vgTb;
    const QByteArray mantida = rs.Bookmark();
    RespostaExecutar::Erro erro;
    try {
        RepeteEmBloqueio(
            [&] {
                engine::UnidadeTrabalho unidade(m_ws);
                rs.Edit(); // takes the record's lock; a record another station removed fails here
                rs.Update();
                rs.setBookmark(rs.LastModified());
                janela.vgSituacao = SituacaoTela::Excluindo;
                Exige(janela.Executar(OperacaoTela::AntesDeExcluir));
                core::RegistraAlteracao(Origem(janela), SituacaoTela::Excluindo, true);
                rs.Delete();
                unidade.commit();
            },
            esperaBloqueio);
        core::RegistraAlteracao(Origem(janela), SituacaoTela::Excluindo, false);
        janela.vgSituacao = SituacaoTela::Navegando;
        Navega(janela, CodigoNavega::AposExclusao);
        if (platform::TarvoGrid* g = GradeDe(janela)) {
            g->EstabStatus = 2;
            if (janela.vgEmBrowse) janela.Reposition();
        }
        AvisaGravacaoNaoConfirmada(m_ws);
        return;
    } catch (const Recusa& r) {
        erro = RespostaExecutar::Interpreta(r.texto);
    } catch (const engine::DbError& e) {
        erro = ErroDe(e);
    }
    janela.vgSituacao = SituacaoTela::Navegando;
    if (erro.numero == kErroExcluido)
        Navega(janela, CodigoNavega::AposExclusao);
    else
        Volta(janela, mantida);
    m_avisos.erro(erro);
}

// --- Re-read of the open windows -----------------------------------------------------------------

namespace {

// Reads the current record again; false when the set has no record left to stand on.
void Rele(TelaRegistros& janela) {
    engine::Recordset& rs = *janela.vgTb;
    if (platform::TarvoGrid* grade = GradeDe(janela)) grade->EstabStatus = 2;
    for (int volta = 0; volta < 2; ++volta) {
        if (rs.RecordCount() == 0) break;
        if (rs.Bof() || rs.Eof()) rs.MoveFirst();
        try {
            rs.setBookmark(rs.Bookmark());
            if (janela.vgCaracteristica == CaracteristicaTela::Entrada) janela.Remonta();
            return;
        } catch (const engine::DbError& e) {
            if (e.numero() != kErroExcluido) throw;
            try {
                rs.MovePrevious();
                if (rs.Bof()) rs.MoveFirst();
            } catch (const engine::DbError&) {
                rs.MoveFirst();
            }
        }
    }
    rs.Requery();
    janela.Remonta();
}

} // namespace

void OperacoesRegistro::RemontaForm() {
    std::optional<engine::DbError> falha; // the first window's that was not read again
    {
        const TelaOcupada ocupada;
        for (Tela* t : TelasCarregadas()) {
            auto* janela = dynamic_cast<TelaRegistros*>(t);
            if (!janela || janela->vgCaracteristica == CaracteristicaTela::Outra) continue;
            if (janela->vgCaracteristica == CaracteristicaTela::Grafico || janela->vgSituacao != SituacaoTela::Navegando ||
                !janela->vgTb)
                continue;
            try {
                Rele(*janela);
            } catch (const engine::DbError& e) {
                qWarning("Janela não relida: %s", e.what());
                if (!falha) falha = e;
            }
        }
    }
    // A window not read again (its wait for another station given up, say) shows what may no longer
    // be stored: the user is told once, in the error's words.
    if (falha) Avisos().erro(ErroDe(*falha));
}

} // namespace zov::shell
