#include "core/base/Ini.h"

#include "core/base/Trava.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStringList>

#include <limits>

#include <functional>

namespace zov::core {

namespace {

// The profile functions read values into a 200-character buffer ending in a NUL.
constexpr qsizetype kMaxValor = 199;
const QByteArray kBom("\xEF\xBB\xBF");

// The lines of an INI file and how to write them back unchanged.
struct TextoIni {
    QStringList linhas;
    QString fimLinha = QStringLiteral("\n");
    bool bom = false;

    static TextoIni De(QByteArray bytes) {
        TextoIni texto;
        if (bytes.startsWith(kBom)) {
            texto.bom = true;
            bytes.remove(0, kBom.size());
        }
        if (bytes.contains("\r\n")) texto.fimLinha = QStringLiteral("\r\n");
        const QString conteudo = QString::fromUtf8(bytes);
        if (conteudo.isEmpty()) return texto;
        texto.linhas = conteudo.split(QLatin1Char('\n'));
        if (conteudo.endsWith(QLatin1Char('\n'))) texto.linhas.removeLast();
        for (QString& linha : texto.linhas)
            if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        return texto;
    }

    QByteArray Bytes() const {
        QByteArray bytes = bom ? kBom : QByteArray();
        for (const QString& linha : linhas)
            bytes += (linha + fimLinha).toUtf8();
        return bytes;
    }

    // Index of the header line of the first section named secao; -1 when none.
    qsizetype Secao(const QString& secao) const {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (EhSecao(linhas[i]) && NomeSecao(linhas[i]).compare(secao.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Index of the line after the last line of the section whose header is at cabecalho.
    qsizetype FimSecao(qsizetype cabecalho) const {
        qsizetype i = cabecalho + 1;
        while (i < linhas.size() && !EhSecao(linhas[i]))
            ++i;
        return i;
    }

    qsizetype Chave(qsizetype cabecalho, const QString& chave) const {
        const qsizetype fim = FimSecao(cabecalho);
        for (qsizetype i = cabecalho + 1; i < fim; ++i)
            if (EhChave(linhas[i]) && NomeChave(linhas[i]).compare(chave.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    static bool EhSecao(const QString& linha) {
        const QString t = linha.trimmed();
        return t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0;
    }

    static QString NomeSecao(const QString& linha) {
        const QString t = linha.trimmed();
        return t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed();
    }

    static bool EhChave(const QString& linha) {
        const QString t = linha.trimmed();
        return !t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='));
    }

    static QString NomeChave(const QString& linha) { return linha.section(QLatin1Char('='), 0, 0).trimmed(); }

    static QString ValorChave(const QString& linha) {
        QString valor = linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (valor.size() >= 2 && (valor.front() == QLatin1Char('"') || valor.front() == QLatin1Char('\'')) &&
            valor.back() == valor.front())
            valor = valor.mid(1, valor.size() - 2);
        return valor;
    }

    // Removes the key's line; false when the section or the key is missing.
    bool Apaga(const QString& secao, const QString& chave) {
        const qsizetype cabecalho = Secao(secao);
        const qsizetype linha = cabecalho < 0 ? -1 : Chave(cabecalho, chave);
        if (linha < 0) return false;
        linhas.removeAt(linha);
        return true;
    }

    // Removes every section named secao, its header and every line up to the next section; false
    // when there was none. Blank lines left at the end of the file go with it.
    bool ApagaSecao(const QString& secao) {
        bool apagou = false;
        for (qsizetype cabecalho = Secao(secao); cabecalho >= 0; cabecalho = Secao(secao)) {
            linhas.remove(cabecalho, FimSecao(cabecalho) - cabecalho);
            apagou = true;
        }
        while (apagou && !linhas.isEmpty() && linhas.last().trimmed().isEmpty())
            linhas.removeLast();
        return apagou;
    }

    void Grava(const QString& secao, const QString& chave, const QString& valor) {
        const qsizetype cabecalho = Secao(secao);
        if (cabecalho < 0) {
            if (!linhas.isEmpty() && !linhas.last().trimmed().isEmpty()) linhas.append(QString());
            linhas.append(QLatin1Char('[') + secao + QLatin1Char(']'));
            linhas.append(chave + QLatin1Char('=') + valor);
            return;
        }
        const qsizetype linha = Chave(cabecalho, chave);
        if (linha >= 0) {
            linhas[linha] = NomeChave(linhas[linha]) + QLatin1Char('=') + valor;
            return;
        }
        qsizetype depois = FimSecao(cabecalho);
        while (depois - 1 > cabecalho && linhas[depois - 1].trimmed().isEmpty())
            --depois;
        linhas.insert(depois, chave + QLatin1Char('=') + valor);
    }
};

// Returns the raw value or a null text when the file, section or key is missing.
QString LeValor(const QString& secao, const QString& chave, const QString& arquivo) {
    QFile arq(arquivo);
    if (!arq.open(QIODevice::ReadOnly)) return {};
    const TextoIni texto = TextoIni::De(arq.readAll());
    const qsizetype cabecalho = texto.Secao(secao);
    if (cabecalho < 0) return {};
    const qsizetype linha = texto.Chave(cabecalho, chave);
    if (linha < 0) return {};
    return TextoIni::ValorChave(texto.linhas[linha]);
}

QString UmaLinha(QString texto) {
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

bool NomeGravavel(const QString& nome) {
    static const QString kProibidos = QStringLiteral("=;[]\r\n");
    if (nome.trimmed().isEmpty()) return false;
    for (const QChar c : nome)
        if (kProibidos.contains(c)) return false;
    return true;
}

} // namespace

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo) {
    return LeValor(secao, chave, arquivo).left(kMaxValor);
}

QString LeIniNumero(const QString& secao, const QString& chave, int padrao, const QString& arquivo) {
    const QString valor = LeValor(secao, chave, arquivo);
    if (valor.isEmpty()) return QString::number(padrao);
    qsizetype i = 0;
    while (i < valor.size() && valor.at(i).isSpace())
        ++i;
    if (i == valor.size()) return QStringLiteral("0");
    bool negativo = false;
    if (valor.at(i) == QLatin1Char('+') || valor.at(i) == QLatin1Char('-'))
        negativo = valor.at(i++) == QLatin1Char('-');
    // The profile functions answer a 32-bit integer; longer digit runs stop at its limit.
    qint64 numero = 0;
    for (; i < valor.size() && valor.at(i) >= QLatin1Char('0') && valor.at(i) <= QLatin1Char('9'); ++i)
        numero = qMin<qint64>(numero * 10 + valor.at(i).digitValue(), std::numeric_limits<qint32>::max());
    return QString::number(negativo ? -numero : numero);
}

namespace {

// Reads the file under its lock, lets altera change the lines and writes the file atomically.
// True when the change would leave the file byte for byte as it is (a window closed at the size it
// was opened rewrites every setting with its own value). Read without the lock: the file is only ever
// replaced whole, so the read sees one version or the other, and that version already holds the change.
bool JaEstaAssim(const QString& arquivo, const std::function<bool(TextoIni&)>& altera) {
    QFile atual(arquivo);
    if (!atual.open(QIODevice::ReadOnly)) return false;
    const QByteArray lidos = atual.readAll();
    TextoIni texto = TextoIni::De(lidos);
    return !altera(texto) || texto.Bytes() == lidos;
}

// The callers follow the profile functions and go on without the setting: a failure's cause is
// logged, and given in motivo to a caller that tells it.
bool FalhaAoGravar(const QString& arquivo, const QString& causa, QString* motivo) {
    qWarning("%s", qPrintable(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                                  .arg(QDir::toNativeSeparators(arquivo), causa)));
    if (motivo) *motivo = causa;
    return false;
}

bool AlteraIni(const QString& arquivo, const std::function<bool(TextoIni&)>& altera, QString* motivo) {
    if (JaEstaAssim(arquivo, altera)) return true;
    QLockFile lock(arquivo + QStringLiteral(".lock"));
    if (const QString causa = TomaTrava(lock); !causa.isEmpty()) return FalhaAoGravar(arquivo, causa, motivo);
    QFile atual(arquivo);
    TextoIni texto;
    if (atual.exists()) {
        if (!atual.open(QIODevice::ReadOnly)) return FalhaAoGravar(arquivo, engine::MotivoDoArquivo(atual), motivo);
        texto = TextoIni::De(atual.readAll());
        atual.close();
    }
    if (!altera(texto)) return true;
    platform::ArquivoAoLado novo(arquivo);
    if (novo.Abre() && novo.Escreve(texto.Bytes()) && novo.Conclui()) return true;
    return FalhaAoGravar(arquivo, novo.Motivo(), motivo);
}

} // namespace

bool GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo,
              QString* motivo) {
    if (!NomeGravavel(secao) || !NomeGravavel(chave)) return false;
    return AlteraIni(
        arquivo,
        [&](TextoIni& texto) {
            texto.Grava(secao.trimmed(), chave.trimmed(), UmaLinha(valor));
            return true;
        },
        motivo);
}

bool GravaChavesIni(const QString& secao, const QList<std::pair<QString, QString>>& chaves, const QString& arquivo,
                    QString* motivo) {
    if (!NomeGravavel(secao)) return false;
    for (const auto& [chave, valor] : chaves)
        if (!NomeGravavel(chave)) return false;
    return AlteraIni(
        arquivo,
        [&](TextoIni& texto) {
            for (const auto& [chave, valor] : chaves)
                texto.Grava(secao.trimmed(), chave.trimmed(), UmaLinha(valor));
            return true;
        },
        motivo);
}

bool ApagaIni(const QString& secao, const QString& chave, const QString& arquivo, QString* motivo) {
    if (!QFile::exists(arquivo)) return true;
    return AlteraIni(
        arquivo, [&](TextoIni& texto) { return texto.Apaga(secao.trimmed(), chave.trimmed()); }, motivo);
}

bool ApagaSecaoIni(const QString& secao, const QString& arquivo) {
    if (!QFile::exists(arquivo) || secao.trimmed().isEmpty()) return true;
    return AlteraIni(arquivo, [&](TextoIni& texto) { return texto.ApagaSecao(secao.trimmed()); }, nullptr);
}

} // namespace zov::core
