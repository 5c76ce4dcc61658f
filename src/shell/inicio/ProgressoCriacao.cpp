#include "shell/inicio/ProgressoCriacao.h"

#include "core/sessao/Sessao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QWindow>

#include <algorithm>

namespace zov::shell {

namespace {
constexpr qint64 kEsperaMapaMs = 1000;
constexpr int kPorBanco = 100; // steps of the maintenance's bar per database

// A size as the user reads it: "126,3 MB".
QString Tamanho(qint64 bytes) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < 1024 * 1024) return brasil.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return brasil.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}
} // namespace

ProgressoInicio::ProgressoInicio(const QString& nome, int maximo)
    : m_janela(std::make_unique<JanelaProgresso>()) {
    m_janela->setObjectName(nome);
    m_janela->setWindowTitle(core::gTituloMsg);
    m_janela->setCancelButton(nullptr);
    m_janela->setRange(0, maximo);
    m_janela->setMinimumDuration(0);
    m_janela->setMinimumWidth(420);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ProgressoInicio::~ProgressoInicio() {
    m_janela->close();
    QApplication::restoreOverrideCursor();
}

void ProgressoInicio::Mostra(const QString& texto, int valor) {
    m_janela->setValue(valor);
    m_janela->setLabelText(texto);
    m_janela->show();
    m_janela->raise();
    // Painted now: the work itself gives the event loop no turn. A window manager maps a new
    // window a moment later, so the first step waits (a second at most) until it is on screen.
    QElapsedTimer espera;
    espera.start();
    while (m_janela->windowHandle() && !m_janela->windowHandle()->isExposed() && espera.elapsed() < kEsperaMapaMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_janela->repaint();
    emit m_janela->textoMostrado(texto);
}

void ProgressoInicio::Avanca(int valor) {
    m_janela->setValue(valor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ProgressoCriacao::ProgressoCriacao(int bancos) : m_janela(QStringLiteral("ProgressoCriacao"), bancos) {}

void ProgressoCriacao::Banco(const QString& nome) {
    m_janela.Mostra(
        QStringLiteral("Criando o banco de dados %1 da unidade %2...").arg(nome, core::gFirmaNome),
        ++m_feitos);
}

ProgressoManutencao::ProgressoManutencao()
    : m_janela(QStringLiteral("ProgressoManutencao"), core::kNumBancos * kPorBanco) {}

core::AcompanhaManutencao ProgressoManutencao::Acompanhamento() {
    core::AcompanhaManutencao acompanha;
    acompanha.compacta = [this](int banco, const QString& arquivo, qint64 tamanho) {
        Compacta(banco, arquivo, tamanho);
    };
    acompanha.andamento = [this](int banco, qint64 gravados) { Andamento(banco, gravados); };
    acompanha.reabre = [this] {
        m_janela.Mostra(QStringLiteral("Manutenção diária: reabrindo os bancos de dados..."),
                        core::kNumBancos * kPorBanco);
    };
    return acompanha;
}

void ProgressoManutencao::Compacta(int banco, const QString& arquivo, qint64 tamanho) {
    m_tamanho = tamanho;
    m_feito = 0;
    m_janela.Mostra(QStringLiteral("Manutenção diária: compactando o banco de dados %1 (%2), %3 de %4...")
                        .arg(QFileInfo(arquivo).fileName(), Tamanho(tamanho))
                        .arg(banco + 1)
                        .arg(core::kNumBancos),
                    banco * kPorBanco);
}

// The compacted copy leaves out the free space, so it ends below the database's size: the bar
// stops short of the next database's start until then. It never goes back (the copy is renamed
// away at the end).
void ProgressoManutencao::Andamento(int banco, qint64 gravados) {
    const qint64 feito =
        m_tamanho > 0 ? std::min<qint64>(kPorBanco - 1, gravados * kPorBanco / m_tamanho) : 0;
    m_feito = std::max(m_feito, int(feito));
    m_janela.Avanca(banco * kPorBanco + m_feito);
}

} // namespace zov::shell
