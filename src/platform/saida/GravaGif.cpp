/*
 * Encodes a QImage as a single-image GIF with a 256-entry palette and writes it to a file. An
 * Indexed8 image keeps its own colours and indices, while any other is reduced to a fixed cube of
 * 125 colours. Codifica builds the whole file in memory: header and palette first, then pixels
 * that pass from the string table to the bit packer. Codes stay 9 bits wide because the table is
 * cleared at each row and again whenever it fills up.
 */
#include "platform/saida/GravaGif.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <array>
#include <unordered_map>

namespace zov::platform {

namespace {

constexpr int kClear = 256;
constexpr int kFim = 257;
constexpr int kPrimeiroCodigo = 258;
constexpr int kMaxCadeias = 253; // 258 + 253 = 511: the code width never has to grow past 9 bits
constexpr std::array<int, 5> kNiveis = {0, 64, 128, 192, 255};

// Packs 9-bit codes LSB first and cuts them into sub-blocks of at most 255 bytes.
class Empacotador {
public:
    explicit Empacotador(QByteArray& saida) : m_saida(saida) {}
    // At most 7 bits wait from the previous call, so 16 bits are the most ever held. Code 256
    // followed by 5 gives byte 0x00 with one bit left over, then 0x0B with two bits left over.
    void Codigo(int codigo) {
        m_acumulado |= quint32(codigo) << m_bits;
        m_bits += 9;
        while (m_bits >= 8) {
            Byte(char(m_acumulado & 0xFF));
            m_acumulado >>= 8;
            m_bits -= 8;
        }
    }
    // Pads the last partial byte with zero bits and adds the empty block that ends the image data.
    // Call it once, after the last code.
    void Termina() {
        if (m_bits > 0)
            Byte(char(m_acumulado & 0xFF));
        m_bits = 0;
        DescarregaBloco();
        m_saida.append(char(0));
    }

private:
    void Byte(char b) {
        m_bloco.append(b);
        // A block's length goes in one byte ahead of its data, so 255 is the most it can hold.
        if (m_bloco.size() == 255)
            DescarregaBloco();
    }
    void DescarregaBloco() {
        if (m_bloco.isEmpty())
            return;
        m_saida.append(char(m_bloco.size()));
        m_saida.append(m_bloco);
        m_bloco.clear();
    }
    // The caller's buffer: it must outlive the packer, and nothing else may be appended to it
    // until Termina has run.
    QByteArray& m_saida;
    QByteArray m_bloco;
    quint32 m_acumulado = 0;
    int m_bits = 0;
};

// The string table of one run between clear codes: (prefix code, next byte) → code.
class TabelaLzw {
public:
    void Limpa() { m_cadeias.clear(); }
    int Procura(int prefixo, int byte) const {
        const auto it = m_cadeias.find(Chave(prefixo, byte));
        return it == m_cadeias.end() ? -1 : it->second;
    }
    bool Cheia() const { return int(m_cadeias.size()) >= kMaxCadeias; }
    void Acrescenta(int prefixo, int byte) {
        // Codes follow the order of insertion: the first string gets 258 and the 253rd, the last
        // one allowed, gets 510.
        m_cadeias.emplace(Chave(prefixo, byte), kPrimeiroCodigo + int(m_cadeias.size()));
    }

private:
    // The byte fills the low 8 bits and the prefix sits above it, so no two pairs share a key:
    // (65, 66) gives 16706.
    static quint32 Chave(int prefixo, int byte) { return (quint32(prefixo) << 8) | quint32(byte); }
    std::unordered_map<quint32, int> m_cadeias;
};

// GIF stores 16-bit numbers low byte first: 300 becomes 0x2C, 0x01.
void Palavra(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// True while SaveGIF is encoding, so a second SaveGIF called from the progress callback is
// refused.
bool gOcupado = false;

} // namespace

// Red varies fastest, then green, then blue: (255, 128, 0) is at 5 * 2 + 4 = 14. Entries from 125
// on stay black. IndiceFixo computes the same index, so the two must change together.
const QVector<QRgb>& GravaGif::PaletaFixa() {
    static const QVector<QRgb> paleta = [] {
        QVector<QRgb> p(256, qRgb(0, 0, 0));
        for (int b = 0; b < 5; ++b)
            for (int g = 0; g < 5; ++g)
                for (int r = 0; r < 5; ++r)
                    p[25 * b + 5 * g + r] = qRgb(kNiveis[r], kNiveis[g], kNiveis[b]);
        return p;
    }();
    return paleta;
}

// Takes the nearest level of each channel. The strict comparison gives a tie to the lower level:
// 32 goes to 0 and 33 to 64.
int GravaGif::IndiceFixo(QRgb cor) {
    const auto nivel = [](int v) {
        int melhor = 0;
        for (int i = 1; i < 5; ++i)
            if (std::abs(kNiveis[i] - v) < std::abs(kNiveis[melhor] - v))
                melhor = i;
        return melhor;
    };
    return 25 * nivel(qBlue(cor)) + 5 * nivel(qGreen(cor)) + nivel(qRed(cor));
}

QByteArray GravaGif::Codifica(const QImage& imagem, const Opcoes& opcoes, bool* cancelado) {
    if (cancelado)
        *cancelado = false;
    const bool proprio = imagem.format() == QImage::Format_Indexed8;
    const QImage fonte = proprio ? imagem : imagem.convertToFormat(QImage::Format_RGB32);
    QVector<QRgb> paleta = proprio ? fonte.colorTable() : PaletaFixa();
    // A colour table may have fewer entries, but the palette written below always has 256.
    paleta.resize(256, qRgb(0, 0, 0));
    const int w = fonte.width();
    const int h = fonte.height();

    int transparente = 0;
    // Alpha is ignored and the first match wins, so black in the fixed palette gives 0 and not one
    // of the unused entries.
    for (int i = 0; i < 256; ++i)
        if ((paleta[i] & 0xFFFFFF) == (opcoes.corTransparente & 0xFFFFFF)) {
            transparente = i;
            break;
        }

    QByteArray b;
    b.reserve(w * h / 2 + 1024);
    // The transparency block below exists only in the 89a form of the format.
    b.append(opcoes.transparente ? "GIF89a" : "GIF87a");
    Palavra(b, w);
    Palavra(b, h);
    b.append(char(247));
    b.append(char(0));
    b.append(char(0));
    for (QRgb c : paleta) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    if (opcoes.transparente) {
        b.append(char(33));
        b.append(char(249));
        b.append(char(4));
        b.append(char(9));
        Palavra(b, 0);
        b.append(char(transparente));
        b.append(char(0));
    }
    b.append(char(44));
    Palavra(b, 0);
    Palavra(b, 0);
    Palavra(b, w);
    Palavra(b, h);
    b.append(char(7));
    b.append(char(8)); // LZW minimum code size

    Empacotador pacote(b);
    TabelaLzw tabela;
    // Spares the nearest-level search for colours already met. Indexed images do not use it.
    std::unordered_map<QRgb, int> cache;
    const auto indice = [&](int x, int y) -> int {
        if (proprio)
            return fonte.pixelIndex(x, y);
        const QRgb c = fonte.pixel(x, y) & 0xFFFFFF;
        const auto it = cache.find(c);
        if (it != cache.end())
            return it->second;
        const int i = IndiceFixo(c);
        cache.emplace(c, i);
        return i;
    };
    for (int y = 0; y < h; ++y) {
        // Every row starts a fresh table: rows are coded independently.
        pacote.Codigo(kClear);
        tabela.Limpa();
        // atual is the code of the longest known string ending at the current pixel. A row 7 7 7 7
        // sends 256, 7, 258, 7: the first pair is stored as 258 and then matched by the second and
        // third pixels.
        int atual = indice(0, y);
        for (int x = 1; x < w; ++x) {
            const int k = indice(x, y);
            const int achado = tabela.Procura(atual, k);
            if (achado >= 0) {
                atual = achado;
                continue;
            }
            pacote.Codigo(atual);
            // With a full table the new string is not stored. The clear code makes the decoder
            // empty its table at the same point, and k, a plain colour index, is valid right after
            // it.
            if (tabela.Cheia()) {
                pacote.Codigo(kClear);
                tabela.Limpa();
            } else {
                tabela.Acrescenta(atual, k);
            }
            atual = k;
        }
        pacote.Codigo(atual);
        // Asked every tenth row and never after the last. A false answer ends the rows early, yet
        // the closing codes below are still written.
        if (opcoes.progresso && (y + 1) % 10 == 0 && y + 1 < h && !opcoes.progresso(y + 1, h)) {
            if (cancelado)
                *cancelado = true;
            break;
        }
    }
    pacote.Codigo(kFim);
    pacote.Termina();
    b.append(char(59));
    return b;
}

bool GravaGif::SaveGIF(const QImage& imagem, const QString& arquivo, const Opcoes& opcoes,
                       QString* erro) {
    if (gOcupado) {
        if (erro)
            *erro = QStringLiteral("Outra figura GIF está sendo gravada.");
        return false;
    }
    // Width and height are stored in 16 bits, hence the limit of 65535.
    if (imagem.isNull() || imagem.width() > 65535 || imagem.height() > 65535) {
        if (erro)
            *erro = QStringLiteral("Figura vazia ou grande demais para GIF.");
        return false;
    }
    gOcupado = true;
    const QByteArray dados = Codifica(imagem, opcoes);
    // Released before the file is written, so only the encoding is covered.
    gOcupado = false;
    const QString falha = GravaArquivo(arquivo, dados);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    return true;
}

} // namespace zov::platform
