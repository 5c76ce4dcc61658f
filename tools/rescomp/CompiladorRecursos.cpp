/*
 * Gathers texts and pictures into one map keyed by identifier, then lays them out as a hash table
 * followed by the data blocks. Both kinds pass through Adiciona, which guards the range and
 * uniqueness of identifiers. Because the map is sorted, the order of the calls that add entries
 * does not affect the bytes. Building leaves the entries unchanged, so more can be added and the
 * file built again.
 */
#include "CompiladorRecursos.h"

#include "core/base/Cp1252.h"
#include "core/base/Embaralha.h"
#include "core/base/Recursos.h"

#include <QSaveFile>
#include <QtEndian>

#include <limits>
#include <vector>

namespace zov::rescomp {

using core::Recursos;

namespace {

bool Primo(qint64 n) {
    if (n < 2) return false;
    for (qint64 d = 2; d * d <= n; ++d) {
        if (n % d == 0) return false;
    }
    return true;
}

// Tells whether a byte survives scrambling and unscrambling: "Ç" (199) does, a line break (10)
// does not.
bool Devolvido(unsigned char codigo) {
    return (codigo >= 31 && codigo <= 127) || codigo >= 159;
}

// Little-endian on every host; the -1 of an empty slot becomes four FF bytes.
void AcrescentaInteiro(QByteArray& saida, qint32 valor) {
    char bytes[4];
    qToLittleEndian<qint32>(valor, bytes);
    saida.append(bytes, 4);
}

} // namespace

CompiladorRecursos::CompiladorRecursos(const QString& chave) : m_chave(core::Cp1252::Codifica(chave)) {
    core::Embaralha(QByteArray(), m_chave); // refuses a key that would loop
}

// Takes 64 bits so that a picture number plus its offset is checked before narrowing: 2147483647 +
// 1000000 is refused instead of wrapping. Text 1000006 and picture 6 would claim the same
// identifier.
void CompiladorRecursos::Adiciona(qint64 identificador, const QByteArray& bloco, const QString& descricao) {
    if (identificador < std::numeric_limits<qint32>::min() ||
        identificador > std::numeric_limits<qint32>::max()) {
        throw ErroRecurso(descricao + QStringLiteral(": número fora da faixa."));
    }
    if (!m_blocos.emplace(static_cast<qint32>(identificador), bloco).second) {
        throw ErroRecurso(descricao + QStringLiteral(": número repetido."));
    }
}

void CompiladorRecursos::AdicionaTexto(qint32 numero, const QString& texto) {
    const QString descricao = QStringLiteral("Texto %1").arg(numero);
    const QByteArray bytes = core::Cp1252::Codifica(texto);
    if (core::Cp1252::Decodifica(bytes) != texto) {
        throw ErroRecurso(descricao + QStringLiteral(": caractere fora da página de código Windows-1252."));
    }
    for (const char c : bytes) {
        const auto codigo = static_cast<unsigned char>(c);
        if (!Devolvido(codigo)) {
            throw ErroRecurso(
                descricao +
                QStringLiteral(": o caractere de código %1 não volta do embaralhamento.").arg(codigo));
        }
    }
    Adiciona(numero, core::Embaralha(bytes, m_chave), descricao);
}

void CompiladorRecursos::AdicionaImagem(qint32 numero, const QByteArray& arquivo) {
    Adiciona(qint64(numero) + Recursos::kDeslocamentoImagem, arquivo,
             QStringLiteral("Imagem %1").arg(numero));
}

// With 3 entries the search starts at 8 and stops at 11; with 1 entry it goes from 4 past the
// excluded 5 to 7.
qint32 CompiladorRecursos::SlotsPadrao() const {
    qint64 n = 2 * Entradas() + 2;
    while (!Primo(n) || n == 5)
        ++n;
    return static_cast<qint32>(n);
}

QByteArray CompiladorRecursos::Monta(qint32 totalSlots) const {
    const qint32 n = totalSlots == 0 ? SlotsPadrao() : totalSlots;
    // Slot 1 is the header and one more stays empty, because a linear probe for an absent number
    // ends only at an empty slot.
    if (n < Entradas() + 2) {
        throw ErroRecurso(
            QStringLiteral("%1 slots não bastam para %2 entradas e um slot vazio.").arg(n).arg(Entradas()));
    }
    struct Slot {
        qint32 tamanho = -1;
        qint32 posicao = 0;
        qint32 identificador = 0;
    };
    std::vector<Slot> tabela(static_cast<std::size_t>(n) + 1); // indexed by slot number; 0 unused
    // Positions count from 1, right after the slots. kTamanhoSlot must match the 12 bytes written
    // per slot below.
    qint64 posicao = Recursos::kTamanhoSlot * n + 1;
    for (const auto& [identificador, bloco] : m_blocos) {
        qint32 s = Recursos::PosicaoInicial(identificador, n);
        // A size of -1 marks a free slot, so an empty block (size 0) still occupies one. With 11
        // slots, a collision at 11 continues at 2, skipping the header.
        while (tabela[s].tamanho != -1)
            s = s == n ? 2 : s + 1;
        tabela[s] = {static_cast<qint32>(bloco.size()), static_cast<qint32>(posicao), identificador};
        posicao += bloco.size();
        if (posicao > std::numeric_limits<qint32>::max()) {
            throw ErroRecurso(QStringLiteral("O arquivo de recursos passaria de 2 GB."));
        }
    }
    QByteArray saida;
    saida.reserve(posicao - 1);
    AcrescentaInteiro(saida, n);
    // Pads the header to the size of a slot, so slot 2 starts where its number says.
    saida.append(8, '\0');
    for (qint32 s = 2; s <= n; ++s) {
        AcrescentaInteiro(saida, tabela[s].tamanho);
        AcrescentaInteiro(saida, tabela[s].posicao);
        AcrescentaInteiro(saida, tabela[s].identificador);
    }
    // Must follow the same map order in which the positions were assigned above.
    for (const auto& entrada : m_blocos)
        saida.append(entrada.second);
    return saida;
}

// Monta runs before the file is opened, so a failed build leaves an existing file untouched.
void CompiladorRecursos::Grava(const QString& caminho, qint32 totalSlots) const {
    const QByteArray bytes = Monta(totalSlots);
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit()) {
        throw ErroRecurso(
            QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    }
}

} // namespace zov::rescomp
