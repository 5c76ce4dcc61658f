/*
 * Runs the start-up dialog for a database folder, a station name or a login, and writes what was
 * confirmed into the session globals. The constructor builds every control once; Iniciaform then
 * picks the mode, shows the matching boxes and stores the mode in vgParaQue, which the later steps
 * read. OK goes through EntradaAceita and then to the branch for the mode, which closes the dialog
 * on success or leaves it open for another try. Tag must be set before Iniciaform(0), because the
 * database's name and folder are looked up with it there.
 */
#include "shell/inicio/frmControle.h"

#include "core/base/Arquivos.h"
#include "core/base/Recursos.h"
#include "core/ui/FiguraRecurso.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "platform/ui/MaiusculasAoDigitar.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/PastaDados.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace zov::shell {

namespace {

constexpr QChar kEspacoDuro(0x00A0);
// The outline's points run from 0 to 300 in x and from 0 to 314 in y, both ends included, so the
// box is one pixel larger each way: 301 by 315. Moving an outermost point means changing these
// too.
constexpr int kLargura = 301; // pixels of the outline's box
constexpr int kAltura = 315;
constexpr int kMaximoPasta = 250;  // characters
constexpr int kMaximoEstacao = 15; // characters

// The round outline, clockwise from the top, through these points: it touches the top edge between
// x 134 and 166, the right edge between y 160 and 187, the bottom edge between x 117 and 149 and
// the left edge between y 147 and 187.
const QPolygon& PontosDoContorno() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QPolygon pontos({{134, 0},
                                  {166, 0},
                                  {220, 21},
                                  {279, 111},
                                  {300, 160},
                                  {300, 187},
                                  {285, 218},
                                  {194, 298},
                                  {149, 314},
                                  {117, 314},
                                  {72, 299},
                                  {19, 242},
                                  {0, 187},
                                  {0, 147},
                                  {7, 116},
                                  {56, 38}});
    return pontos;
}

// The outline smoothed through its points (a closed Catmull-Rom curve, 16 steps a segment, about
// 260 vertices), kept inside the outline's box so the edge contacts stay where they are.
QPolygon Contorno() {
    constexpr int kPassos = 16;
    const QPolygon& p = PontosDoContorno();
    const qsizetype n = p.size();
    QPolygon curva;
    for (qsizetype i = 0; i < n; ++i) {
        // The indexes wrap round, which closes the curve. For i = 0 the four points are p[15]
        // (56,38), p[0] (134,0), p[1] (166,0) and p[2] (220,21), and the segment drawn runs from
        // p[0] to p[1]. Adding n before taking the remainder keeps i - 1 from going negative.
        const QPointF p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        // At t = 0 the formula gives exactly p1, so the curve passes through each listed point. t
        // = 1 would give p2, which is where the next segment starts, so the loop stops one step
        // short and no vertex is doubled. 16 points of 16 steps make 256 vertices.
        for (int passo = 0; passo < kPassos; ++passo) {
            const double t = double(passo) / kPassos, t2 = t * t, t3 = t2 * t;
            const QPointF ponto = 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                         (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
            // The smoothing swings past the points where the outline turns. Halfway along the top
            // segment (i = 0, t = 0.5) it gives about (151.5, -3.7), which rounds to (152, -4) and
            // is brought back to (152, 0).
            curva << QPoint(std::clamp(qRound(ponto.x()), 0, kLargura - 1),
                            std::clamp(qRound(ponto.y()), 0, kAltura - 1));
        }
    }
    return curva;
}

QPixmap Figura(int numero) {
    return core::FiguraRecurso(numero);
}

QString Texto(int numero) {
    return core::TextoRecurso(numero);
}


} // namespace

const QString frmControle::kTerceiraRecusa =
    QStringLiteral("Usuário ou senha incorretos pela terceira vez. Por segurança, o programa será encerrado.");

// servicos is kept by reference and used again at login, so it must outlive the dialog.
// MontaControles has to come first: the pictures and tips below need the buttons it creates. No
// mode is chosen here; the caller does that with Iniciaform.
frmControle::frmControle(const ServicosSessao& servicos, std::function<void()> aplicaDireitos,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_servicos(servicos),
      m_aplicaDireitos(std::move(aplicaDireitos)) {
    setObjectName(QStringLiteral("frmControle"));
    setWindowTitle(core::gNomeAplicacao + kEspacoDuro);
    MontaControles();
    m_botOk->Picture(Figura(235));
    m_botCancela->Picture(Figura(240));
    // The buttons show pictures only: their tips say what they do.
    m_dicas.Create();
    m_dicas.AddTool(m_botOk, 0, QStringLiteral("Confirmar"));
    m_dicas.AddTool(m_botCancela, 0, QStringLiteral("Cancelar"));
    m_dicas.AddTool(m_botDir, 0, QStringLiteral("Procurar ou criar a pasta"));
    CortaContorno();
    // Without a screen the dialog keeps its default place. Otherwise its middle is laid on the
    // middle of the area left free by task bars and the like.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void frmControle::MontaControles() {
    setFixedSize(kLargura, kAltura);
    // Each box goes into slot i of m_txtCampo, and the rest of the class tells the boxes apart by
    // that slot: 0 is the folder or station, 1 the user's name, 2 the password. The event filter
    // sends their focus and key events through eventFilter.
    auto caixa = [this](int i, QRect onde) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtCampo(%1)").arg(i));
        t->setGeometry(onde);
        t->installEventFilter(this);
        m_txtCampo[i] = t;
    };
    auto rotulo = [this](const QString& nome, QRect onde) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setGeometry(onde);
        return l;
    };
    auto botao = [this](const QString& nome, QRect onde) {
        auto* b = new platform::TarvoBotao(this);
        b->setObjectName(nome);
        b->setGeometry(onde);
        return b;
    };
    m_icone = rotulo(QStringLiteral("picIcone"), {130, 28, 40, 40});
    m_icone->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        m_labInfo[i] = rotulo(QStringLiteral("labInfo(%1)").arg(i), {40, 72, 221, 66});
        m_labInfo[i]->setWordWrap(true);
        m_labInfo[i]->setAlignment(Qt::AlignCenter);
    }
    // This box and the login boxes below lie over the same area (y 150 to 174 against 142 to 196),
    // so Iniciaform must show only one of the two sets.
    caixa(0, {30, 150, 210, 24});
    m_botDir = botao(QStringLiteral("botDir"), {244, 150, 28, 24});
    m_botDir->setText(QStringLiteral("..."));
    m_labSenha[0] = rotulo(QStringLiteral("labSenha(0)"), {40, 142, 74, 24});
    caixa(1, {116, 142, 140, 24});
    m_labSenha[1] = rotulo(QStringLiteral("labSenha(1)"), {40, 172, 74, 24});
    caixa(2, {116, 172, 140, 24});
    m_txtCampo[2]->setEchoMode(QLineEdit::Password);
    platform::MaiusculasAoDigitar(*m_txtCampo[1]);
    platform::MaiusculasAoDigitar(*m_txtCampo[2]);
    m_botOk = botao(QStringLiteral("botOk"), {92, 218, 54, 44});
    m_botCancela = botao(QStringLiteral("botCancela"), {156, 218, 54, 44});
    connect(m_botDir, &platform::TarvoBotao::Click, this, &frmControle::ClicaDir);
    connect(m_botOk, &platform::TarvoBotao::Click, this, &frmControle::ClicaOk);
    connect(m_botCancela, &platform::TarvoBotao::Click, this, &frmControle::ClicaCancela);
}

void frmControle::CortaContorno() {
    // The mask takes the corners outside the curve out of the window: they are neither painted nor
    // do they catch the mouse.
    setMask(QRegion(Contorno(), Qt::OddEvenFill));
}

void frmControle::Iniciaform(int modo) {
    // A refused value leaves vgParaQue as it was, as well as the controls.
    if (modo < 0 || modo > 2) return;
    vgParaQue = modo;
    const bool login = modo == 2;
    for (int i = 0; i < 2; ++i)
        m_labSenha[i]->setVisible(login);
    m_txtCampo[0]->setVisible(!login);
    m_txtCampo[1]->setVisible(login);
    m_txtCampo[2]->setVisible(login);
    // The login is complete at this return; the icon and the information text below belong to
    // modes 0 and 1.
    if (login) {
        m_botDir->hide();
        m_labSenha[0]->setText(Texto(5050));
        m_labSenha[1]->setText(Texto(5060));
        m_txtCampo[1]->setFocus();
        return;
    }
    m_icone->setPixmap(Figura(232));
    QString info;
    if (modo == 0) {
        const QString banco = core::gBancos[Tag];
        info = Texto(5020) + QStringLiteral(" (") + banco + QStringLiteral("). ") + Texto(5030);
        m_txtCampo[0]->setMaxLength(kMaximoPasta);
        // The unit's own folder when the road knows one, else the program folder.
        m_txtCampo[0]->setText(core::gDirBancos[Tag].isEmpty() ? core::gDirAplicacao : core::gDirBancos[Tag]);
        m_txtCampo[0]->selectAll();
        m_botDir->show();
    } else {
        info = Texto(5040);
        m_txtCampo[0]->setMaxLength(kMaximoEstacao);
        platform::MaiusculasAoDigitar(*m_txtCampo[0]);
    }
    for (QLabel* l : m_labInfo)
        l->setText(info);
    m_txtCampo[0]->setFocus();
}

// The box that gets the focus back when ClicaOk refuses the input. In the login that is the name
// box, even when only the password is empty.
QLineEdit* frmControle::CampoPrincipal() const {
    return vgParaQue == 2 ? m_txtCampo[1] : m_txtCampo[0];
}

bool frmControle::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    // The selection waits for the event loop: done at once, it would be undone by the mouse press
    // that gave the focus, which places the cursor afterwards. With the box as context, the call
    // is dropped if the box is destroyed first.
    if (caixa && evento->type() == QEvent::FocusIn) QTimer::singleShot(0, caixa, &QLineEdit::selectAll);
    if (caixa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter walks from the name to the password and from there logs in. In the folder or
        // station box it only moves the focus to botOk, so nothing is confirmed yet. Returning
        // true keeps the key from QDialog, which could otherwise press a default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (caixa == m_txtCampo[1])
                m_txtCampo[2]->setFocus();
            else if (caixa == m_txtCampo[2])
                ClicaOk(); // the password typed, Enter logs in at once
            else
                m_botOk->setFocus();
            return true;
        }
        if (tecla == Qt::Key_F1) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmControle::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1) return;
    if (evento->key() == Qt::Key_Escape) {
        reject(); // closes without clearing anything, unlike botCancela
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmControle::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return QDialog::mousePressEvent(evento);
    m_arrasto = evento->position().toPoint();
    // When the system takes over the move, the negative x tells mouseMoveEvent to stay out of it.
    // Otherwise the offset stays: pressed at (40, 60) in the window, with the mouse now at (500,
    // 400) on the screen, the window goes to (460, 340).
    if (windowHandle() && windowHandle()->startSystemMove()) m_arrasto = QPoint(-1, -1);
}

void frmControle::mouseMoveEvent(QMouseEvent* evento) {
    // Platforms without a system move: follow the mouse by hand.
    if ((evento->buttons() & Qt::LeftButton) && m_arrasto.x() >= 0)
        move(evento->globalPosition().toPoint() - m_arrasto);
}

void frmControle::ClicaDir() {
    const QString titulo = Texto(5021) + QStringLiteral(" (") + core::gBancos[Tag] + QStringLiteral(").");
    const QString pasta = EscolhePasta(this, titulo, m_txtCampo[0]->text(), core::gDirAplicacao);
    // An empty result leaves the typed folder alone. The choice only fills the box; the session
    // gets it from GravaPasta after OK.
    if (!pasta.isEmpty()) m_txtCampo[0]->setText(pasta);
    m_txtCampo[0]->setFocus();
}

// The login needs both boxes filled and asks nothing more. The other modes also ask for a
// confirmation, and a No there returns false just like an empty box, so ClicaOk treats both alike.
bool frmControle::EntradaAceita() {
    if (vgParaQue == 2) return !m_txtCampo[1]->text().isEmpty() && !m_txtCampo[2]->text().isEmpty();
    if (m_txtCampo[0]->text().isEmpty()) return false;
    QApplication::beep();
    return PerguntaSimNao(QMessageBox::Warning, core::gTituloMsg, Texto(5000));
}

// texto is the number of a resource text, not the text itself. The dialog stays open, and the
// focus is set after the message, ready for another try.
void frmControle::Recusa(QLineEdit* foco, int texto, QMessageBox::Icon icone) {
    QApplication::beep();
    MostraMensagem(icone, core::gTituloMsg, Texto(texto));
    foco->setFocus();
}

void frmControle::ClicaOk() {
    if (!EntradaAceita()) return Recusa(CampoPrincipal(), 5070, QMessageBox::Warning);
    switch (vgParaQue) {
    case 0:
        return GravaPasta();
    case 1:
        // The station name applies to this session; nothing is written into the system's start-up
        // files and the computer is never restarted.
        core::gEstacao = m_txtCampo[0]->text();
        return accept();
    case 2:
        return Entra();
    default:
        return;
    }
}

void frmControle::GravaPasta() {
    // A relative folder is kept whole, so that a start from another working folder finds it.
    const QString pasta = ComBarraFinal(QDir::current().absoluteFilePath(m_txtCampo[0]->text()));
    // A folder mistyped for a unit that has its data elsewhere would start an empty database: a
    // folder that is not there is created only when the user says so.
    if (!QFileInfo(pasta).isDir() &&
        !PerguntaSimNao(QMessageBox::Question, core::gTituloMsg,
                        QStringLiteral("A pasta %1 não existe.\n\nCriar esta pasta? O banco de dados %2 "
                                       "será criado vazio nela.")
                            .arg(QDir::toNativeSeparators(pasta), core::gBancos[Tag]),
                        QMessageBox::No)) {
        // After a No the dialog stays open with the typed folder, and gDirBancos has not been
        // touched yet.
        m_txtCampo[0]->setFocus();
        return;
    }
    core::gDirBancos[Tag] = pasta;
    const QString motivo = core::CriaPastas(core::gDirBancos[Tag]);
    // CriaPastas answers with the reason for a failure, so an empty text means success. Any other
    // text ends the message below, and the dialog stays open for another folder.
    if (motivo.isEmpty()) return accept();
    QApplication::beep();
    MostraMensagem(QMessageBox::Critical, core::gTituloMsg,
                   Texto(5010) + QDir::toNativeSeparators(pasta) + QStringLiteral(": ") + motivo + u'.');
    m_txtCampo[0]->setFocus();
}

void frmControle::Entra() {
    // The databases must be open before the login can be checked. Failing to open them, or having
    // no service for it, returns before the counter, so it does not use up one of the three
    // attempts.
    if (!m_servicos.abreBancos || !m_servicos.abreBancos(false))
        return Recusa(m_txtCampo[1], 1130, QMessageBox::Critical);
    const QString usuario = m_txtCampo[1]->text();
    const QString senha = m_txtCampo[2]->text();
    // Without a verification service the result is empty and counts as a refused login.
    const std::optional<DadosUsuario> dados =
        m_servicos.verificaLogin ? m_servicos.verificaLogin(usuario, senha) : std::nullopt;
    if (dados) {
        // The session globals are filled before the callback runs, so that it finds the new user's
        // values in them.
        core::gUsuario = usuario;
        core::gGrupoUsuario = dados->grupo;
        core::gObsUsuario = dados->obs;
        if (m_aplicaDireitos) m_aplicaDireitos();
        return accept(); // the databases stay open for the session
    }
    ++m_tentativas;
    // Closed before any message is shown, so the databases are not held open while the user reads
    // or retypes; the next attempt opens them again.
    if (m_servicos.fechaBancos) m_servicos.fechaBancos();
    m_txtCampo[2]->clear();
    // The first and second failures fall through to Recusa and leave the dialog open; the third
    // makes the counter 3 and closes it. Iniciaform does not reset the counter. The dialog itself
    // only rejects, and the caller can read the count from Tentativas().
    if (m_tentativas > 2) {
        QApplication::beep();
        MostraMensagem(QMessageBox::Critical, core::gTituloMsg, kTerceiraRecusa);
        return reject();
    }
    // The password box, emptied, takes the focus: a clerk retypes the password at once, and typed
    // into the name box it would show in the clear. A mistyped name is one Shift+Tab away.
    Recusa(m_txtCampo[2], 5080, QMessageBox::Critical);
}

void frmControle::ClicaCancela() {
    // Clears the entry even if it held a folder when the dialog opened, since an empty one is how
    // the caller learns that the user gave up.
    if (vgParaQue == 0) core::gDirBancos[Tag].clear();
    if (vgParaQue == 2) {
        core::gUsuario.clear();
        core::gGrupoUsuario.clear();
        core::gObsUsuario.clear();
        // The boxes are emptied as well, because the dialog object can outlive its closing and
        // would keep the typed password.
        m_txtCampo[1]->clear();
        m_txtCampo[2]->clear();
    }
    reject();
}

} // namespace zov::shell
