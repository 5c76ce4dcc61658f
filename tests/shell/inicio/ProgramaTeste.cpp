#include "ProgramaTeste.h"

#include "core/base/Ini.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace zov::teste {

void GaranteAplicacao() {
    static int argc = 1;
    static char nome[] = "test_shell_inicio";
    static char* argv[] = {nome, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
}

namespace {

// The built program folder keeps a ZOV.INI that a later build never replaces; the source's copy
// has every key the program needs.
QString OrigemIni() {
    const QString doPrograma = QStringLiteral(ZOV_PROGRAM_DIR "/ZOV.INI");
    if (!core::LeIni(QStringLiteral("Chaves"), QStringLiteral("SenhaInicial"), doPrograma).isEmpty())
        return doPrograma;
    return QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI");
}

} // namespace

ProgramaTemporario::ProgramaTemporario() {
    QDir().mkpath(Pasta());
    QDir().mkpath(PastaTrava());
    QFile(PastaTrava()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* arquivo : {"ZOV.RES", "VEICULO.DEF", "CLIENTES.DEF", "XAL.DEF"})
        QFile::copy(QStringLiteral(ZOV_PROGRAM_DIR "/") + QString::fromLatin1(arquivo),
                    Pasta() + QString::fromLatin1(arquivo));
    QFile::copy(OrigemIni(), Pasta() + QStringLiteral("ZOV.INI"));
}

QString ProgramaTemporario::Raiz() const {
    return m_dir.path() + QLatin1Char('/');
}
QString ProgramaTemporario::Pasta() const {
    return Raiz() + QStringLiteral("programa/");
}
QString ProgramaTemporario::PastaTrava() const {
    return Raiz() + QStringLiteral("run");
}
QString ProgramaTemporario::Chave(const QString& chave) const {
    return core::LeIni(QStringLiteral("Chaves"), chave, Pasta() + QStringLiteral("ZOV.INI"));
}

Mensagens::Mensagens()
    : m_caixa(shell::costuras::CaixaMensagem.EmTeste([this](QMessageBox::Icon icone, const QString&, const QString& texto,
                                                              QMessageBox::StandardButtons botoes, QMessageBox::StandardButton) {
          lista.append({icone, texto});
          if (!(botoes & QMessageBox::Yes)) return QMessageBox::Ok;
          return resposta ? resposta(texto) : QMessageBox::Yes;
      })) {}
QStringList Mensagens::Textos() const {
    QStringList textos;
    for (const Mensagem& m : lista)
        textos << m.texto;
    return textos;
}
int Mensagens::Conta(const QString& texto) const {
    return int(Textos().count(texto));
}

Roteiro::Roteiro() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Verifica(); });
    m_timer.start(20);
}
Roteiro::~Roteiro() {
    m_timer.stop();
}
void Roteiro::Passo(const QString& janela, Acao acao) {
    m_passos.append({janela, std::move(acao)});
}

void Roteiro::Verifica() {
    QWidget* ativa = QApplication::activeModalWidget();
    if (!ativa) return;
    // A window in front again once the one above it closed (the error box over the login) is acted
    // on only when the closed one's event loop has returned and the code after it has run (the
    // message that follows the error box): never from inside that loop, whatever the timer's turn.
    const int nivel = QThread::currentThread()->loopLevel();
    const QVariant visto = ativa->property(kNivelDaJanela);
    if (visto.isValid() && nivel > visto.toInt()) return;
    if (!visto.isValid()) ativa->setProperty(kNivelDaJanela, nivel);
    if (ativa == m_ultima) {
        // A window that its step left open for too long is closed, so a faulty run cannot hang.
        if (m_desde.elapsed() > kParadaMs) {
            Inesperadas << QStringLiteral("parada: ") + ativa->objectName();
            ativa->close();
        }
        return;
    }
    m_ultima = ativa;
    m_desde.start();
    if (m_proximo >= m_passos.size() || ativa->objectName() != m_passos[m_proximo].janela) {
        Inesperadas << (ativa->objectName().isEmpty() ? QString::fromLatin1(ativa->metaObject()->className())
                                                      : ativa->objectName());
        QTimer::singleShot(0, ativa, [ativa] { ativa->close(); });
        return;
    }
    m_passos[m_proximo++].acao(ativa);
}

void ClicaDepois(QWidget* botao) {
    ASSERT_NE(botao, nullptr);
    QTimer::singleShot(0, botao, [botao] { QTest::mouseClick(botao, Qt::LeftButton); });
}

void Clica(QWidget* botao) {
    ASSERT_NE(botao, nullptr);
    QTest::mouseClick(botao, Qt::LeftButton);
}

void Digita(QWidget* janela, const QString& caixa, const QString& texto) {
    auto* edit = Filho<QLineEdit>(janela, caixa);
    ASSERT_NE(edit, nullptr) << caixa.toStdString();
    edit->clear();
    QTest::keyClicks(edit, texto);
}

} // namespace zov::teste
