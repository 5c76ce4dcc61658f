#include "apoio/FeitoUmaVez.h"

#include "apoio/ReceitasDoApoio.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

namespace zov::teste {

namespace {

// How long a process waits for another to make a kept folder: a whole municipality on a loaded
// machine, inside the limit of the long cases that ask for one (ZOV_PRAZO_LONGO).
constexpr int kGuardaFeitoMs = 480000;

// Inside each kept folder: a line "<digest> <size> <name>" for every file it was made with.
const QString kConteudo = QStringLiteral(".conteudo");

// The code the kept files come from: the digest of the test support's sources as this program was
// built from them (the recipes), and the path, size and time of every library the test support
// links and of its own, as built (ZOV_BIBLIOTECAS_APOIO, separated by '|').
const QByteArray& IdentidadeDoCodigo() {
    static const QByteArray identidade = [] {
        QByteArray texto = QByteArrayLiteral("receitas " ZOV_RECEITAS_APOIO "\n");
        for (const QString& biblioteca :
             QStringLiteral(ZOV_BIBLIOTECAS_APOIO).split(u'|', Qt::SkipEmptyParts)) {
            const QFileInfo fi(biblioteca);
            texto += biblioteca.toUtf8() + ' ' + QByteArray::number(fi.size()) + ' ' +
                     QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + '\n';
        }
        return texto;
    }();
    return identidade;
}

// Every entry of pasta but the record of its contents, hidden ones too (a journal left by a
// connection opened for writing).
QStringList Entradas(const QString& pasta) {
    QStringList nomes = QDir(pasta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    nomes.removeAll(kConteudo);
    return nomes;
}

QByteArray LinhaDoArquivo(const QString& pasta, const QString& nome) {
    const QString caminho = QDir(pasta).filePath(nome);
    return ResumoDoArquivo(caminho) + ' ' + QByteArray::number(QFileInfo(caminho).size()) + ' ' +
           nome.toUtf8();
}

// Records what pasta holds, for MudancaNoFeito.
bool RegistraConteudo(const QString& pasta) {
    QByteArray texto;
    for (const QString& nome : Entradas(pasta))
        texto += LinhaDoArquivo(pasta, nome) + '\n';
    QFile f(QDir(pasta).filePath(kConteudo));
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) {
        ADD_FAILURE() << "registro do conteúdo não gravado: " << f.fileName().toStdString() << ": "
                      << f.errorString().toStdString();
        return false;
    }
    return true;
}

// Every file of pasta read-only: without root, a test that opened one for writing by mistake fails
// at once instead of changing what every later process copies.
void SoLeitura(const QString& pasta) {
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::setPermissions(dir.filePath(nome),
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// The kept folders this process used under the build's root, checked when its tests have ended.
QStringList& Usados() {
    static QStringList usados;
    return usados;
}

class VigiaDosFeitos : public ::testing::Environment {
public:
    void TearDown() override {
        for (const QString& pasta : Usados()) {
            const QString mudanca = MudancaNoFeito(pasta);
            EXPECT_TRUE(mudanca.isEmpty())
                << "os arquivos feitos uma vez em " << pasta.toStdString()
                << " mudaram enquanto este processo os usava (" << mudanca.toStdString()
                << "): um teste escreveu neles; copie-os antes de abri-los";
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kVigia =
    ::testing::AddGlobalTestEnvironment(new VigiaDosFeitos);

} // namespace

QByteArray ResumoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    resumo.addData(&f);
    return resumo.result().toHex();
}

QString MudancaNoFeito(const QString& pasta) {
    QFile f(QDir(pasta).filePath(kConteudo));
    if (!f.open(QIODevice::ReadOnly)) return kConteudo + QStringLiteral(" ausente");
    QMap<QString, QByteArray> registradas;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const qsizetype fimDoResumo = linha.indexOf(' ');
        const qsizetype fimDoTamanho = linha.indexOf(' ', fimDoResumo + 1);
        if (fimDoResumo > 0 && fimDoTamanho > fimDoResumo)
            registradas.insert(QString::fromUtf8(linha.mid(fimDoTamanho + 1)), linha);
    }
    QStringList mudancas;
    const QStringList presentes = Entradas(pasta);
    for (const QString& nome : presentes) {
        if (!registradas.contains(nome))
            mudancas << nome + QStringLiteral(" a mais");
        else if (LinhaDoArquivo(pasta, nome) != registradas.value(nome))
            mudancas << nome + QStringLiteral(" mudou");
    }
    for (auto r = registradas.cbegin(); r != registradas.cend(); ++r)
        if (!presentes.contains(r.key())) mudancas << r.key() + QStringLiteral(" faltando");
    return mudancas.join(QStringLiteral(", "));
}

QString FeitoUmaVez(const QString& nome, const QByteArray& chave,
                    const std::function<bool(const QString&)>& faz) {
    const QString pasta = FeitoUmaVezEm(QStringLiteral(ZOV_TEST_BIN_DIR "/feitos"), nome, chave, faz);
    if (!pasta.isEmpty() && !Usados().contains(pasta)) Usados() << pasta;
    return pasta;
}

QString FeitoUmaVezEm(const QString& raizDosFeitos, const QString& nome, const QByteArray& chave,
                      const std::function<bool(const QString&)>& faz) {
    const QByteArray resumo =
        QCryptographicHash::hash(chave + '\n' + IdentidadeDoCodigo(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QDir raiz(raizDosFeitos);
    if (!raiz.mkpath(QStringLiteral("."))) {
        ADD_FAILURE() << "pasta não criada: " << raiz.path().toStdString();
        return {};
    }
    const QString base = nome + u'-' + QString::fromLatin1(resumo);
    const QString pronto = raiz.filePath(base);
    // Renamed into place whole: there, it is complete; unchanged, it is what the recipe made.
    if (QFileInfo(pronto).isDir()) {
        const QString mudanca = MudancaNoFeito(pronto);
        if (mudanca.isEmpty()) return pronto;
        ADD_FAILURE() << "os arquivos feitos uma vez em " << pronto.toStdString()
                      << " mudaram depois de feitos (" << mudanca.toStdString()
                      << "): um teste escreveu neles; são feitos de novo";
    }

    QLockFile trava(pronto + QStringLiteral(".trava"));
    trava.setStaleLockTime(0); // stale only when the process that holds it has ended
    if (!trava.tryLock(kGuardaFeitoMs)) {
        ADD_FAILURE() << "outro processo não terminou de fazer " << pronto.toStdString() << " (trava "
                      << trava.error() << ")";
        return {};
    }
    // Made, or made anew, while this process waited.
    if (QFileInfo(pronto).isDir() && MudancaNoFeito(pronto).isEmpty()) return pronto;
    // What a process that ended half-way left, what older code or keys of the same name made, and
    // a folder a test wrote into.
    for (const QString& velho :
         raiz.entryList({nome + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(raiz.filePath(velho)).removeRecursively();

    QTemporaryDir fazendo(pronto + QStringLiteral(".fazendo-XXXXXX"));
    if (!fazendo.isValid()) {
        ADD_FAILURE() << "pasta temporária não criada em " << raiz.path().toStdString();
        return {};
    }
    if (!faz(fazendo.path()) || !RegistraConteudo(fazendo.path())) return {};
    SoLeitura(fazendo.path());
    if (!QDir().rename(fazendo.path(), pronto)) {
        ADD_FAILURE() << "não foi possível renomear " << fazendo.path().toStdString() << " para "
                      << pronto.toStdString();
        return {};
    }
    fazendo.setAutoRemove(false);
    return pronto;
}

} // namespace zov::teste
