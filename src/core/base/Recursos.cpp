#include "core/base/Recursos.h"

#include "core/base/Costuras.h"

#include "core/base/Cp1252.h"
#include "core/base/Embaralha.h"

#include <QtEndian>
#include <QtGlobal>

#include <unistd.h>

namespace zov::core {

namespace {

constexpr qint32 kNumeroEstados = 1160;
constexpr int kTentativasArquivoFechado = 3;
constexpr int kTentativasDestino = 10;

Recursos::Aviso& AvisoAtual() {
    static Recursos::Aviso aviso = [](const QString& titulo, const QString& texto) {
        qWarning().noquote() << titulo + ": " + texto;
    };
    return aviso;
}

qint32 Inteiro(const char* bytes) {
    return qFromLittleEndian<qint32>(bytes);
}

} // namespace

Recursos::Recursos(QString pastaTemporaria) : m_pastaTemporaria(std::move(pastaTemporaria)) {}

Recursos::~Recursos() {
    FechaRecursos();
}

Recursos::Aviso Recursos::DefineAviso(Aviso aviso) {
    Aviso anterior = AvisoAtual();
    AvisoAtual() = std::move(aviso);
    return anterior;
}

qint32 Recursos::PosicaoInicial(qint64 numero, qint32 totalSlots) {
    if (totalSlots <= 1) return 2;
    const qint64 s = (numero * 5) % totalSlots;
    return (s < 2 || s > totalSlots) ? 2 : static_cast<qint32>(s);
}

// One file for the whole process: the user id keeps users who share the temporary folder apart and
// the process id keeps apart the programs one user runs at once (ZOV, FTP, ADAPTA), which would
// otherwise remove and rewrite the file while another reads it.
QString Recursos::ArquivoImagem() const {
    return QDir(m_pastaTemporaria).filePath(QStringLiteral("img~JUX%1-%2.xxx").arg(::getuid()).arg(::getpid()));
}

bool Recursos::AbreRecursos(const QString& dirAplicacao) {
    m_dirAplicacao = dirAplicacao;
    if (m_arquivo.isOpen()) m_arquivo.close();
    m_numEntradas = 0;
    m_arquivo.setFileName(QDir(dirAplicacao).filePath(QString::fromLatin1(kArquivo)));
    if (!m_arquivo.exists()) return false;
    if (!m_arquivo.open(QIODevice::ReadOnly)) return false;
    char cabecalho[4];
    if (m_arquivo.read(cabecalho, sizeof cabecalho) != sizeof cabecalho) {
        m_arquivo.close();
        return false;
    }
    m_numEntradas = Inteiro(cabecalho);
    // A slot count whose table would not fit in the file is damage: every look-up would walk the
    // whole file slot by slot. Read as N = 0, which the start-up reports as a corrupt file.
    if (kTamanhoSlot * m_numEntradas > m_arquivo.size()) m_numEntradas = 0;
    return true;
}

void Recursos::DefineChave(const QString& chave) {
    const QByteArray bytes = Cp1252::Codifica(chave);
    Embaralha(QByteArray(), bytes); // refuses a key that would loop
    m_chave = bytes;
}

void Recursos::FechaRecursos() {
    if (m_arquivo.isOpen()) m_arquivo.close();
    const QString imagem = ArquivoImagem();
    if (QFile::exists(imagem)) QFile::remove(imagem);
}

Recursos::Resultado Recursos::LeSlot(qint64 posicao, Slot& slot) {
    if (!m_arquivo.isOpen()) return Resultado::Fechado;
    char bytes[kTamanhoSlot];
    if (!m_arquivo.seek(posicao - 1) || m_arquivo.read(bytes, kTamanhoSlot) != kTamanhoSlot) {
        return Resultado::Falha;
    }
    slot.tamanho = Inteiro(bytes);
    slot.posicao = Inteiro(bytes + 4);
    slot.identificador = Inteiro(bytes + 8);
    return Resultado::Achou;
}

// Linear probing from the start slot, wrapping from slot N to slot 2. A table without an empty slot
// that lacks the identifier ends after every slot was visited once.
Recursos::Resultado Recursos::Procura(qint32 identificador, Slot& slot) {
    if (!m_arquivo.isOpen()) return Resultado::Fechado;
    if (m_numEntradas <= 1) return Resultado::Ausente;
    const qint64 fimTabela = kTamanhoSlot * m_numEntradas;
    qint64 p = kTamanhoSlot * PosicaoRecurso(identificador) - 11;
    for (qint32 visitados = 0; visitados < m_numEntradas - 1; ++visitados) {
        const Resultado r = LeSlot(p, slot);
        if (r != Resultado::Achou) return r;
        if (slot.identificador == identificador) return Resultado::Achou;
        if (slot.tamanho == -1) return Resultado::Ausente;
        p += kTamanhoSlot;
        if (p >= fimTabela) p = kTamanhoSlot + 1;
    }
    return Resultado::Ausente;
}

// A slot whose block does not lie whole inside the file is damaged: its length is never used to
// size a buffer, so a damaged length costs nothing but the warning.
bool Recursos::BlocoDentroDoArquivo(const Slot& slot) const {
    return slot.posicao >= 1 && slot.tamanho >= 0 && qint64(slot.posicao) - 1 + slot.tamanho <= m_arquivo.size();
}

Recursos::Resultado Recursos::LeBloco(const Slot& slot, QByteArray& bloco) {
    if (!m_arquivo.isOpen()) return Resultado::Fechado;
    if (!BlocoDentroDoArquivo(slot) || !m_arquivo.seek(qint64(slot.posicao) - 1)) return Resultado::Falha;
    bloco = m_arquivo.read(slot.tamanho);
    return bloco.size() == slot.tamanho ? Resultado::Achou : Resultado::Falha;
}

Recursos::Resultado Recursos::LeTexto(qint32 numero, QString& texto) {
    Slot slot;
    Resultado r = Procura(numero, slot);
    if (r != Resultado::Achou) return r;
    if (slot.tamanho <= 0) return slot.tamanho == 0 ? Resultado::Achou : Resultado::Ausente;
    QByteArray bloco;
    r = LeBloco(slot, bloco);
    if (r != Resultado::Achou) return r;
    try {
        texto = Cp1252::Decodifica(Embaralha(bloco, m_chave));
    } catch (const ChaveInvalida&) {
        return Resultado::Falha;
    }
    return Resultado::Achou;
}

QString Recursos::LeRecurso(qint32 numero) {
    for (int fechado = 0;;) {
        QString texto;
        const Resultado r = LeTexto(numero, texto);
        if (r == Resultado::Achou) return texto;
        if (r == Resultado::Ausente) {
            costuras::AusenciaDeTexto.SeDefinida(numero);
            return {};
        }
        if (r == Resultado::Fechado && ++fechado < kTentativasArquivoFechado) {
            AbreRecursos(m_dirAplicacao);
            continue;
        }
        AvisoAtual()(QStringLiteral("Erro"),
                     QStringLiteral("Ocorreu um erro inesperado ao carregar o resource %1!").arg(numero));
        return {};
    }
}

Recursos::Resultado Recursos::CopiaUmBloco(qint64 tamanho, QFile& destino) {
    if (!m_arquivo.isOpen()) return Resultado::Fechado;
    const QByteArray bytes = m_arquivo.read(tamanho);
    if (bytes.size() != tamanho) return Resultado::Falha;
    return destino.write(bytes) == tamanho ? Resultado::Achou : Resultado::Falha;
}

// A block of up to 32,000 bytes in one step; a longer one in whole 32,000-byte chunks and then the
// rest, so that no picture needs a buffer of its full size.
Recursos::Resultado Recursos::CopiaBlocos(const Slot& slot, QFile& destino) {
    if (!m_arquivo.isOpen()) return Resultado::Fechado;
    if (!BlocoDentroDoArquivo(slot) || !m_arquivo.seek(qint64(slot.posicao) - 1)) return Resultado::Falha;
    if (slot.tamanho <= kTamanhoBloco) return CopiaUmBloco(slot.tamanho, destino);
    for (qint64 i = 0; i < slot.tamanho / kTamanhoBloco; ++i) {
        const Resultado r = CopiaUmBloco(kTamanhoBloco, destino);
        if (r != Resultado::Achou) return r;
    }
    const qint64 resto = slot.tamanho % kTamanhoBloco;
    return resto == 0 ? Resultado::Achou : CopiaUmBloco(resto, destino);
}

Recursos::Resultado Recursos::CopiaImagem(qint32 numero) {
    Slot slot;
    const Resultado r = Procura(numero + kDeslocamentoImagem, slot);
    if (r != Resultado::Achou) return r;
    if (slot.tamanho < 0) return Resultado::Ausente;
    const QString caminho = ArquivoImagem();
    if (QFile::exists(caminho) && !QFile::remove(caminho)) return Resultado::DestinoInacessivel;
    // NewOnly: a file or link that someone else slipped in after the removal is never written through.
    QFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Resultado::DestinoInacessivel;
    const Resultado copia = CopiaBlocos(slot, destino);
    destino.close();
    if (copia != Resultado::Achou || destino.error() != QFileDevice::NoError) {
        QFile::remove(caminho);
        return copia == Resultado::Achou ? Resultado::Falha : copia;
    }
    return Resultado::Achou;
}

QString Recursos::ExtraiImagem(qint32 numero) {
    for (int falhas = 0;;) {
        switch (CopiaImagem(numero)) {
        case Resultado::Achou:
            return ArquivoImagem();
        case Resultado::DestinoInacessivel:
            QFile::remove(ArquivoImagem());
            if (++falhas >= kTentativasDestino) return {};
            continue;
        case Resultado::Fechado:
            if (++falhas > 2) return {};
            AbreRecursos(m_dirAplicacao);
            continue;
        default:
            return {};
        }
    }
}

bool Recursos::PalavraReservada(const QString& palavra) {
    if (palavra.isEmpty() || palavra.contains(u'|')) return false;
    const QString lista = u'|' + LeRecurso(kNumeroEstados) + u'|';
    return lista.contains(u'|' + palavra.toUpper() + u'|');
}

Recursos& RecursosDoPrograma() {
    static Recursos recursos;
    return recursos;
}

QString LeRecurso(qint32 numero) {
    return RecursosDoPrograma().LeRecurso(numero);
}

QString ExtraiImagem(qint32 numero) {
    return RecursosDoPrograma().ExtraiImagem(numero);
}

bool PalavraReservada(const QString& palavra) {
    return RecursosDoPrograma().PalavraReservada(palavra);
}

qint32 TextoParaLong(const QString& texto) {
    if (texto.size() != 4) return 0;
    const QByteArray bytes = Cp1252::Codifica(texto);
    return bytes.size() == 4 ? Inteiro(bytes.constData()) : 0;
}

} // namespace zov::core
