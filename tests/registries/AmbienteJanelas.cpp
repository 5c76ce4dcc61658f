/*
 * Builds a main window over a test unit and drives it as a clerk would. The constructor opens the
 * databases, sets the session's globals and wires the services, then shows the window; the
 * destructor withdraws what points back to this object. Boxes raised by the record operations end
 * in Erro, Mensagem, Confirma and Informa, which fill the public lists a test reads. The globals
 * and shell::Ambiente() belong to the whole process, so two environments alive at once would
 * overwrite each other's settings.
 */
#include "registries/AmbienteJanelas.h"

#include "AplicacaoTeste.h"
#include "apoio/Espera.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "registries/Catalogos.h"
#include "shell/campos/PopupsCampo.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/LigacaoEntrada.h"
#include "shell/ferramentas/LigacaoFerramentas.h"
#include "shell/tela/ControleBotoes.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QEventLoop>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace zov::teste {

AmbienteJanelas::AmbienteJanelas(const shell::ListaJanelas& mais, const LigaServicos& liga,
                                 const std::function<void(core::teste::UnidadeDeTeste&)>& prepara) {
    if (prepara) prepara(unidade);
    EXPECT_TRUE(core::AbreBancos(false));
    core::gBarraFerramentas = -1;
    core::gSincronizandoMenus = false;
    core::gUsuario = QStringLiteral("TESTE");
    shell::gAlteracaoLiberada = false;
    shell::ServicosPrincipal servicos;
    // The lambdas read principal only when called: it is still null here and is built from these
    // services further down.
    servicos.janelas = registries::JanelasCadastros() + mais + shell::JanelasFerramentas([this] { return principal.get(); });
    servicos.figura = [](int) { return QPixmap(); };
    shell::LigaEntrada(servicos, [this] { return principal.get(); });
    shell::LigaFerramentas(servicos, [this] { return principal.get(); });
    if (liga) liga(servicos, [this] { return principal.get(); });
    shell::Ambiente().permissao = [](int, const QString&, int) { return 30; };
    // respostaSaida is read at each question, so a test can change the answer between two closes.
    shell::Ambiente().pergunta = [this](QWidget*, const QString&, const QString&) { return respostaSaida; };
    popups = std::make_unique<shell::PopupsCampos>();
    shell::PopupsCampo::DefineAtual(popups.get());
    principal = std::make_unique<shell::mdiZOV>(servicos);
    principal->resize(1100, 700);
    MostraAtiva(*principal);
}

AmbienteJanelas::~AmbienteJanelas() {
    // The main window goes while its popups and callbacks still stand; then the pointer to popups
    // and the lambdas holding this are cleared, before the members they use are destroyed.
    principal.reset();
    shell::PopupsCampo::DefineAtual(nullptr);
    shell::Ambiente() = {};
}

namespace {

// What a modal box does while it is shown: the events posted before it ran, then it is closed.
void LacoDeCaixaModal() {
    QEventLoop caixa;
    // Queued, because a quit() called before exec() is lost and the loop would not end.
    QMetaObject::invokeMethod(&caixa, &QEventLoop::quit, Qt::QueuedConnection);
    caixa.exec();
}

} // namespace

void AmbienteJanelas::MensagensModais() {
    m_mensagensModais = true;
}

void AmbienteJanelas::PerguntasModais() {
    m_perguntasModais = true;
}

void AmbienteJanelas::Erro(const shell::RespostaExecutar::Erro& e) {
    // As the program's error box: what it passes over is not shown.
    if (shell::ErroCalado(e.numero)) return;
    erros.push_back(e.numero);
    descricoesErros << e.descricao;
}

void AmbienteJanelas::Mensagem(const QString& texto) {
    mensagens << texto;
    // The text is recorded first, so an event run inside the loop already finds it.
    if (m_mensagensModais) LacoDeCaixaModal();
}

bool AmbienteJanelas::Confirma(const QString& texto) {
    perguntas << texto;
    if (m_perguntasModais) {
        QWidget caixa;
        caixa.setFocusPolicy(Qt::StrongFocus);
        MostraAtiva(caixa);
        caixa.setFocus();
        // The focus may change only after some events, so the loop starts once the cell's editor
        // has lost it.
        EXPECT_TRUE(EsperaQue([&] { return QApplication::focusWidget() == &caixa; })) << "the question took no focus";
        LacoDeCaixaModal();
        caixa.close();
        MostraAtiva(*principal);
    }
    // Read after the loop: an event run in it can still change the answer.
    return confirma;
}

void AmbienteJanelas::Informa(const QString& texto) {
    mensagens << texto;
    informacoes << texto;
}

shell::TelaEntrada* AmbienteJanelas::Abre(const QString& classe) {
    auto* janela = dynamic_cast<shell::TelaEntrada*>(principal->AbreJanela(classe, shell::AcaoMenu::Entrada));
    QApplication::processEvents();
    return janela;
}

void AmbienteJanelas::Fecha(QWidget* janela) {
    // Turns null when the widget is destroyed, so a window merely hidden counts as not closed.
    const QPointer<QWidget> aberta(janela);
    if (!aberta) return;
    aberta->close();
    if (!EsperaQue([&] { return aberta.isNull(); })) ADD_FAILURE() << "a janela não fechou: " << qPrintable(aberta->objectName());
}

namespace {

// Notes the widgets painted while it is installed on the application.
class VigiaPintura : public QObject {
public:
    VigiaPintura() { qApp->installEventFilter(this); }
    ~VigiaPintura() override { qApp->removeEventFilter(this); }
    // Whether `janela` or a widget inside it has been painted.
    bool Pintou(const QWidget& janela) const {
        // Widgets destroyed since their painting are null here and are skipped.
        for (const QPointer<QWidget>& w : pintados_)
            if (w && (w == &janela || janela.isAncestorOf(w))) return true;
        return false;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType())
            pintados_.push_back(static_cast<QWidget*>(objeto));
        // False lets the paint event go on to its widget.
        return false;
    }

private:
    std::vector<QPointer<QWidget>> pintados_;
};

} // namespace

shell::TelaEntrada* AmbienteJanelas::AbrePintada(const QString& classe) {
    // Installed before the opening, so that paintings during AbreJanela count too.
    VigiaPintura vigia;
    auto* janela = dynamic_cast<shell::TelaEntrada*>(principal->AbreJanela(classe, shell::AcaoMenu::Entrada));
    if (!janela) return nullptr;
    QWidget& moldura = janela->parentWidget() ? *janela->parentWidget() : *janela;
    QDeadlineTimer prazo(10000);
    // Each pass returns at once when nothing is pending: no sleep adds to the time measured.
    while (!vigia.Pintou(moldura) && !prazo.hasExpired()) QApplication::processEvents();
    // After ten seconds unpainted, the window is still returned, with only a line on stderr.
    if (!vigia.Pintou(moldura)) std::fprintf(stderr, "janela %s não foi pintada\n", qPrintable(classe));
    return janela;
}

void AmbienteJanelas::Menu(const QString& nome) {
    QAction* item = principal->Item(nome);
    EXPECT_NE(item, nullptr) << nome.toStdString();
    if (!item) return;
    // A disabled item records a failure, but trigger() is still called.
    EXPECT_TRUE(item->isEnabled()) << nome.toStdString();
    item->trigger();
    QApplication::processEvents();
}

} // namespace zov::teste
