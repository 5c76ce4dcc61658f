#include "shell/inicio/IniciaSessao.h"

#include "core/base/Arquivos.h"
#include "core/base/Ini.h"
#include "core/base/PastasTemporarias.h"
#include "core/base/Recursos.h"
#include "core/base/Separadores.h"
#include "core/bancos/GanchosBancos.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "core/ui/Janelas.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/inicio/PastaDados.h"
#include "shell/inicio/ProgressoCriacao.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>

namespace zov::shell {

namespace {

constexpr QChar kEspacoDuro(0x00A0);

QString Texto(int numero) {
    return core::LeRecurso(numero);
}

// The pointer as the road sets it: the hourglass while it works, the normal one around dialogs.
void Ampulheta(bool ligada) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (ligada) QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString SecaoGeral() {
    return core::gEstacao + QStringLiteral("Geral");
}

QString ChavePasta(int i) {
    return QStringLiteral("Diretorio de ") + core::gBancos[i];
}

// While the start opens the databases, the opening's error box waits until the start knows whether
// it ends: one box then says what failed and that the program ends (a second box saying only that
// the databases did not open would add nothing). An error the opening goes on after (a repair that
// reopened them) is shown as it came, never dropped.
class ErroDaAbertura {
public:
    ErroDaAbertura() : m_mostra(core::Ganchos().MostraErro) {
        if (!m_mostra) return; // no error box to hold: the default writes to the log
        core::Ganchos().MostraErro = [this](const engine::DbError& erro) {
            Mostra(QString());
            m_erro.emplace(erro);
        };
    }
    ~ErroDaAbertura() {
        if (m_mostra) core::Ganchos().MostraErro = m_mostra;
        Mostra(QString());
    }
    ErroDaAbertura(const ErroDaAbertura&) = delete;
    ErroDaAbertura& operator=(const ErroDaAbertura&) = delete;

    // The start ends: the held error's box, led by `fim` (no lead for a wait given up, whose words
    // say already that the program ends). False when no error was held.
    bool Encerra(const QString& fim) {
        if (!m_erro) return false;
        const bool desistiu = m_erro->numero() == engine::Erro::OperacaoCancelada;
        Mostra(desistiu ? QString() : fim);
        return true;
    }

private:
    void Mostra(const QString& antes) {
        if (!m_erro) return;
        const engine::DbError erro = *m_erro;
        m_erro.reset();
        if (!antes.isEmpty()) core::DBox::Compartilhado().Mensagem = antes;
        m_mostra(erro);
    }

    std::function<void(const engine::DbError&)> m_mostra;
    std::optional<engine::DbError> m_erro;
};

void AvisoRecurso(QMessageBox::Icon icone, const QString& texto) {
    MostraMensagem(icone, QStringLiteral("ZOV"), texto);
}

} // namespace

IniciaSessao::IniciaSessao(ServicosSessao servicos, std::unique_ptr<DialogosInicio> dialogos,
                           QString dirAplicacao)
    : m_servicos(std::move(servicos)), m_dialogos(std::move(dialogos)),
      m_dirAplicacao(std::move(dirAplicacao)), m_instancia(m_servicos.pastaTrava) {
    m_instancia.aoSerChamada = [this] { MostraNaFrente(); };
}

IniciaSessao::~IniciaSessao() {
    Ampulheta(false);
}

bool IniciaSessao::Main() {
    core::gDirAplicacao = m_dirAplicacao.isEmpty() ? QCoreApplication::applicationDirPath() : m_dirAplicacao;
    if (!core::gDirAplicacao.endsWith(QLatin1Char('/'))) core::gDirAplicacao += QLatin1Char('/');
    if (!AbreRecursos() || !CarregaChavesDoPrograma()) return false;
    core::gNomeAplicacao = Texto(1020);
    if (!InstanciaLivre()) return false;
    // Export and e-mail folders older than a day: whatever the mail program was to read is read.
    core::VarrePastasTemporarias();
    LeSeparadores();
    if (!DefineEstacao() || !EscolheUnidade()) return false;
    gAlteracaoLiberada = false;
    if (!DefinePastas() || !PastasAlcancaveis()) return false;
    core::gArqIniView = core::gDirBancos[0] + QStringLiteral("ZOV VIEW.INI");
    Ampulheta(true);
    LeOpcoes();
    if (!CriaBancosAusentes()) return false;
    core::gPermiteReparo = true;
    if (!PreparaBancos()) return false;
    CarregaJanela();
    TestaImpressora();
    if (!Entra()) return false;
    RegistraInicio();
    return true;
}

bool IniciaSessao::AbreRecursos() {
    const QString nome = QString::fromLatin1(core::Recursos::kArquivo);
    const QString inicio = QStringLiteral("Arquivo de recursos ") + nome;
    const QString reinstale = QStringLiteral(" Reinstale o programa para correção do problema.");
    core::Recursos& recursos = core::RecursosDoPrograma();
    recursos.FechaRecursos();
    if (core::ExisteArquivo(core::gDirAplicacao + nome) == 0) {
        AvisoRecurso(QMessageBox::Warning,
                     inicio + QStringLiteral(" não encontrado no diretório do aplicativo!") + reinstale);
        return false;
    }
    if (!recursos.AbreRecursos(core::gDirAplicacao) || recursos.NumEntradasRecursos() == 0) {
        recursos.FechaRecursos();
        AvisoRecurso(QMessageBox::Warning, inicio + QStringLiteral(" está corrompido!") + reinstale);
        return false;
    }
    core::Recursos::DefineAviso([](const QString& titulo, const QString& texto) {
        MostraMensagem(QMessageBox::Critical, titulo, texto);
    });
    core::DefineLeitorTextos([](int numero) { return core::LeRecurso(numero); });
    return true;
}

// The scrambler's keys, the databases' password, the audit-log key and the first user's password
// live in the program folder's ZOV.INI, section "Chaves"; the database table is filled with them.
bool IniciaSessao::CarregaChavesDoPrograma() {
    const QStringList faltando = core::CarregaChaves(core::gDirAplicacao + QStringLiteral("ZOV.INI"));
    if (!faltando.isEmpty()) {
        MostraMensagem(
            QMessageBox::Critical, QStringLiteral("ZOV"),
            QStringLiteral("Faltam as chaves %1 na seção [Chaves] do arquivo ZOV.INI do diretório do "
                           "aplicativo! Reinstale o programa para correção do problema.")
                .arg(faltando.join(QStringLiteral(", "))));
        return false;
    }
    try {
        core::RecursosDoPrograma().DefineChave(core::gChaveRecursos);
    } catch (const std::exception&) {
        AvisoRecurso(QMessageBox::Warning,
                     QStringLiteral("Arquivo de recursos ZOV.RES está corrompido! Reinstale o "
                                    "programa para correção do problema."));
        return false;
    }
    return true;
}

bool IniciaSessao::InstanciaLivre() {
    if (!m_instancia.Adquire()) {
        m_instancia.Chama(); // the running one comes to the front
        return false;
    }
    return core::ProcuraJanela(core::gNomeAplicacao + kEspacoDuro) == nullptr;
}

void IniciaSessao::MostraNaFrente() {
    if (m_janela && m_janela->isVisible() && m_janela->isMinimized())
        m_janela->setWindowState(m_janela->windowState() & ~Qt::WindowMinimized);
    // A dialog of the road (or a question over the main window) answers first.
    QWidget* frente = QApplication::activeModalWidget();
    if (!frente && m_janela && m_janela->isVisible()) frente = m_janela.get();
    if (!frente) return;
    if (frente->isMinimized()) frente->setWindowState(frente->windowState() & ~Qt::WindowMinimized);
    frente->raise();
    frente->activateWindow();
}

void IniciaSessao::LeSeparadores() {
    core::DefineSepDecimal(SeparadorDecimalDoLocal(QLocale::system()));
    core::gSincronizandoMenus = false;
    core::gEspacos = QString(3, kEspacoDuro);
    core::gTituloMsg = Texto(1040);
    core::gArqIni = core::gDirAplicacao + QStringLiteral("ZOV.INI");
}

bool IniciaSessao::DefineEstacao() {
    QString nome = m_servicos.nomeComputador ? m_servicos.nomeComputador() : QSysInfo::machineHostName();
    nome = nome.section(QChar(0), 0, 0);
    if (nome.isEmpty()) nome = qEnvironmentVariable(Texto(1137).toLocal8Bit().constData());
    if (nome.isEmpty()) {
        core::gEstacao.clear();
        m_dialogos->PerguntaEstacao(m_servicos);
        nome = core::gEstacao;
    }
    if (nome.isEmpty()) return false;
    core::gEstacao = nome + QStringLiteral(" - ");
    return true;
}

bool IniciaSessao::EscolheUnidade() {
    core::gFirmaNome.clear();
    m_dialogos->EscolheUnidade(m_servicos);
    if (core::gFirmaNome.isEmpty()) return false;
    core::gArqIni = core::gDirAplicacao + core::gFirmaNome + QStringLiteral(".ini");
    return true;
}

bool IniciaSessao::DefinePastas() {
    QList<int> faltam;
    for (int i = 0; i < core::kNumBancos; ++i) {
        const QString pasta = core::LeIni(SecaoGeral(), ChavePasta(i), core::gArqIni);
        core::gDirBancos[i] = QString(pasta).remove(QRegularExpression(QStringLiteral("^\\s+")));
        if (core::gDirBancos[i].isEmpty()) faltam << i;
    }
    AdotaPastasDaUnidade(faltam);
    for (int i : std::as_const(faltam)) {
        // The box starts at the unit's own folder when another station has one.
        m_dialogos->PerguntaPasta(m_servicos, i);
        if (core::gDirBancos[i].isEmpty()) return false;
        core::GravaIni(SecaoGeral(), ChavePasta(i), core::gDirBancos[i], core::gArqIni);
    }
    return true;
}

// A station joining a unit that other stations already use is offered the unit's folders in one
// question, instead of typing each one. Only folders that are there are offered; Yes writes them for
// this station and leaves nothing to ask, No leaves them as the starting text of each question.
void IniciaSessao::AdotaPastasDaUnidade(QList<int>& faltam) {
    QList<int> oferecidas;
    QString lista;
    for (int i : std::as_const(faltam)) {
        const QString pasta = ComBarraFinal(PastaDeOutraEstacao(core::gArqIni, SecaoGeral(), ChavePasta(i)));
        core::gDirBancos[i] = pasta;
        if (pasta.isEmpty() || !PastaAlcancavel(pasta)) continue;
        oferecidas << i;
        lista += QStringLiteral("\n%1: %2").arg(core::gBancos[i], QDir::toNativeSeparators(pasta));
    }
    if (oferecidas.isEmpty()) return;
    Ampulheta(false);
    const QString texto = QStringLiteral("Esta estação ainda não tem as pastas de dados da unidade %1. "
                                         "A unidade já usa estas pastas:\n%2\n\nUsar as mesmas pastas "
                                         "nesta estação?")
                              .arg(core::gFirmaNome, lista);
    if (!PerguntaSimNao(QMessageBox::Question, core::gTituloMsg, texto)) return;
    for (int i : std::as_const(oferecidas)) {
        core::GravaIni(SecaoGeral(), ChavePasta(i), core::gDirBancos[i], core::gArqIni);
        faltam.removeOne(i);
    }
}

void IniciaSessao::LeOpcoes() {
    core::gBarraFerramentas = qint16(
        core::LeIniNumero(SecaoGeral(), QStringLiteral("Barra ferramentas"), -1, core::gArqIni).toInt());
    core::gAjudaAtiva =
        qint16(core::LeIniNumero(SecaoGeral(), QStringLiteral("Ajuda ativa"), -1, core::gArqIni).toInt());
}

bool IniciaSessao::PastasAlcancaveis() {
    for (int i = 0; i < core::kNumBancos; ++i) {
        QString motivo = core::MotivoPastaInutilizavel(core::gDirBancos[i]);
        if (motivo.isEmpty()) continue;
        // Asked again, with the cause, for as long as the folder given cannot hold the database: a
        // folder the program cannot write would only fail at the database's creation.
        for (bool primeira = true; !motivo.isEmpty(); primeira = false) {
            Ampulheta(false);
            const QString texto =
                QStringLiteral("A pasta de dados de %1 %2: %3.\n%4\n\n%5 Sem ela o programa será encerrado.")
                    .arg(core::gBancos[i],
                         primeira ? QStringLiteral("não foi encontrada ou não pode ser aberta")
                                  : QStringLiteral("indicada não pode ser usada"),
                         motivo, QDir::toNativeSeparators(core::gDirBancos[i]),
                         primeira ? QStringLiteral("Deseja indicar agora onde ela está?")
                                  : QStringLiteral("Deseja indicar outra pasta?"));
            if (!PerguntaSimNao(QMessageBox::Warning, core::gTituloMsg, texto)) return false;
            m_dialogos->PerguntaPasta(m_servicos, i);
            if (core::gDirBancos[i].isEmpty()) return false;
            motivo = core::MotivoPastaInutilizavel(core::gDirBancos[i]);
        }
        // The unit's settings change only once the folder holds the database.
        if (core::ExisteArquivo(core::CaminhoBanco(i)) == 0) {
            ProgressoCriacao progresso(1);
            if (!CriaBancoAusente(i, progresso)) return false;
        }
        core::GravaIni(SecaoGeral(), ChavePasta(i), core::gDirBancos[i], core::gArqIni);
        if (i == 0) AnotaPastaNaLista();
    }
    return true;
}

// The unit list shows the unit's folder as the program folder's CLIENTES.MDB keeps it: a unit pointed
// at a new folder has it there too. A failure to write it is told; the session goes on, since the
// unit's settings already hold the folder.
void IniciaSessao::AnotaPastaNaLista() {
    try {
        ListaUnidades lista(core::gDirAplicacao, core::gDBEngine().Workspaces(0), m_servicos.criaBancoArquivo);
        lista.MudaPasta(core::gFirmaNome, core::gDirBancos[0]);
    } catch (const engine::DbError& e) {
        Ampulheta(false);
        MostraMensagem(QMessageBox::Warning, core::gTituloMsg,
                       QStringLiteral("A nova pasta da unidade %1 não pôde ser anotada na lista de unidades: %2")
                           .arg(core::gFirmaNome, e.descricao()));
    }
}

bool IniciaSessao::CriaBancosAusentes() {
    QList<int> ausentes;
    for (int i = 0; i < core::kNumBancos; ++i) {
        if (core::ExisteArquivo(core::gDirBancos[i]) != 0 && core::ExisteArquivo(core::CaminhoBanco(i)) == 0)
            ausentes << i;
    }
    if (ausentes.isEmpty()) return true;
    ProgressoCriacao progresso(int(ausentes.size()));
    for (int i : ausentes) {
        if (!CriaBancoAusente(i, progresso)) return false;
    }
    return true;
}

bool IniciaSessao::CriaBancoAusente(int i, ProgressoCriacao& progresso) {
    if (!m_servicos.criaBanco) return Falta("CriaBanco");
    progresso.Banco(core::gBancos[i]);
    if (m_servicos.criaBanco(i)) return true;
    QString trava = core::CaminhoBanco(i);
    trava.chop(3);
    QFile::remove(trava + QStringLiteral("LDB"));
    // The cause was shown by the creation; the user also reads that the program ends here.
    Ampulheta(false);
    MostraMensagem(QMessageBox::Critical, core::gTituloMsg,
                   QStringLiteral("O banco de dados %1 não pôde ser criado na pasta %2. O programa será encerrado.")
                       .arg(core::gBancos[i], QDir::toNativeSeparators(core::gDirBancos[i])));
    return false;
}

bool IniciaSessao::PreparaBancos() {
    if (!m_servicos.abreBancos) return Falta("AbreBancos");
    if (!m_servicos.fechaBancos) return Falta("FechaBancos");
    if (!m_servicos.atualizaPermissoes) return Falta("AtualizaPermissoes");
    // A wait for another station given up here ends the start: the error's box said so, and why.
    const EsperaArquivo::NoInicio inicio;
    ErroDaAbertura erroDaAbertura;
    const auto encerra = [&inicio, &erroDaAbertura] {
        Ampulheta(false);
        if (erroDaAbertura.Encerra(Texto(1130)) || inicio.Desistido()) return false;
        QApplication::beep();
        MostraMensagem(QMessageBox::Critical, core::gTituloMsg, Texto(1130));
        return false;
    };
    if (!m_servicos.abreBancos(false)) return encerra();
    if (!m_servicos.atualizaPermissoes()) {
        m_servicos.fechaBancos();
        return encerra();
    }
    m_servicos.fechaBancos();
    return true;
}

void IniciaSessao::CarregaJanela() {
    m_janela = std::make_unique<mdiZOV>(m_servicos.principal);
    m_janela->PoeTiraBarra();
}

void IniciaSessao::TestaImpressora() {
    core::gTemImpressora = m_servicos.temImpressora ? m_servicos.temImpressora()
                                                    : !QPrinterInfo::availablePrinterNames().isEmpty();
    if (core::gTemImpressora) return;
    QApplication::beep();
    m_janela->Botoes().AtualizaBotoes(*m_janela, m_janela->vgSituacao);
    Ampulheta(false);
    MostraMensagem(QMessageBox::Warning, core::gTituloMsg, Texto(1085));
    Ampulheta(true);
}

bool IniciaSessao::Entra() {
    if (!m_servicos.verificaLogin) return Falta("VerificaLogin");
    IdentificaUsuario(2);
    if (!core::gUsuario.isEmpty()) return true;
    m_janela.reset();
    return false;
}

void IniciaSessao::IdentificaUsuario(int modo) {
    core::gUsuario.clear();
    core::gGrupoUsuario.clear();
    core::gObsUsuario.clear();
    m_janela->timRefresh()->stop();
    m_janela->hide();
    Ampulheta(false);
    if (modo == 2) m_dialogos->Identifica(m_servicos, [this] { m_janela->AplicaDireitosMenus(); });
    Ampulheta(true);
    if (core::gUsuario.isEmpty()) return;
    // Before the main window shows, under its own progress window: the first click on the main
    // window never waits for a compaction.
    if (m_servicos.manutencaoDoDia) m_servicos.manutencaoDoDia();
    m_janela->MostraJanelaPrincipal();
    Ampulheta(false);
}

void IniciaSessao::RegistraInicio() {
    if (!m_servicos.registraLog) return;
    for (int i = 0; i < core::kNumBancos; ++i)
        m_servicos.registraLog(i, Texto(293));
}

bool IniciaSessao::Falta(const char* servico) {
    Ampulheta(false);
    MostraMensagem(QMessageBox::Critical,
                   core::gTituloMsg.isEmpty() ? QStringLiteral("ZOV") : core::gTituloMsg,
                   QStringLiteral("Serviço indisponível: ") + QString::fromLatin1(servico));
    return false;
}

QString SeparadorDecimalDoLocal(const QLocale& local) {
    const QString decimal = local.decimalPoint();
    if (local.language() == QLocale::C || decimal.isEmpty()) return QStringLiteral(",");
    return decimal.left(1);
}

} // namespace zov::shell
