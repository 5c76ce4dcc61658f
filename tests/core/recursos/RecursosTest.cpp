#include "CompiladorRecursos.h"
#include "core/base/Embaralha.h"
#include "core/base/Recursos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using zov::core::Recursos;
using zov::core::TextoParaLong;
using zov::rescomp::CompiladorRecursos;

namespace {

const QString kChave = QStringLiteral("K3y");

// Collects what the reader reports to the user.
class AvisosCapturados {
public:
    AvisosCapturados()
        : m_anterior(Recursos::DefineAviso(
              [this](const QString& t, const QString& m) { avisos.push_back(t + u'|' + m); })) {}
    ~AvisosCapturados() { Recursos::DefineAviso(m_anterior); }
    std::vector<QString> avisos;

private:
    Recursos::Aviso m_anterior;
};

// A program folder in a temporary directory with a resource file built from a few entries; the
// reader keeps its picture file there too.
class ArquivoRecursos : public testing::Test {
protected:
    QString Caminho() const { return m_pasta.filePath(QStringLiteral("ZOV.RES")); }

    void Grava(const CompiladorRecursos& compilador, qint32 totalSlots = 0) {
        compilador.Grava(Caminho(), totalSlots);
    }

    // A file written slot by slot, for layouts the compiler refuses to produce.
    // restoCabecalho: the eight bytes of slot 1 after N, which the reader must never look at.
    void GravaBruto(qint32 n, const std::vector<std::array<qint32, 3>>& tabela, const QByteArray& dados,
                    std::array<qint32, 2> restoCabecalho = {0, 0}) {
        QByteArray bytes;
        auto inteiro = [&bytes](qint32 v) {
            char b[4];
            qToLittleEndian<qint32>(v, b);
            bytes.append(b, 4);
        };
        inteiro(n);
        for (const qint32 v : restoCabecalho)
            inteiro(v);
        for (const auto& s : tabela) {
            for (const qint32 v : s)
                inteiro(v);
        }
        bytes.append(dados);
        QFile arquivo(Caminho());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
    }

    Recursos& Abre() {
        EXPECT_TRUE(m_recursos.AbreRecursos(m_pasta.path()));
        m_recursos.DefineChave(kChave);
        return m_recursos;
    }

    // The identifier stored in slot s of the file.
    qint32 Identificador(qint32 s) const {
        QFile arquivo(Caminho());
        arquivo.open(QIODevice::ReadOnly);
        arquivo.seek(12 * (s - 1) + 8);
        return qFromLittleEndian<qint32>(arquivo.read(4).constData());
    }

    QTemporaryDir m_pasta;
    Recursos m_recursos{m_pasta.path()};
};

TEST(PosicaoInicial, NuncaOSlot1) {
    struct Caso {
        qint64 numero;
        qint32 totalSlots;
        qint32 esperado;
    };
    for (const Caso& c :
         {Caso{1, 7, 5}, Caso{8, 7, 5}, Caso{4, 7, 6}, Caso{6, 7, 2}, Caso{0, 7, 2}, Caso{3, 7, 2},
          Caso{7, 7, 2}, Caso{1000232, 137, (1000232 * 5) % 137}, Caso{1, 1, 2}, Caso{5, 0, 2}}) {
        EXPECT_EQ(Recursos::PosicaoInicial(c.numero, c.totalSlots), c.esperado)
            << c.numero << " mod " << c.totalSlots;
    }
}

// With N = 7 the numbers 1, 8, 15 and 22 all start at slot 5: they fill 5, 6 and 7 and the fourth
// wraps to slot 2. 0 and 3 map to 0 and 1 and start at slot 2 as well.
TEST_F(ArquivoRecursos, ColisoesEVoltaAoSlot2) {
    CompiladorRecursos compilador(kChave);
    for (const qint32 n : {1, 8, 15, 22, 3})
        compilador.AdicionaTexto(n, QStringLiteral("texto %1").arg(n));
    Grava(compilador, 7);
    EXPECT_EQ(Identificador(5), 1);
    EXPECT_EQ(Identificador(6), 8);
    EXPECT_EQ(Identificador(7), 15);
    EXPECT_EQ(Identificador(2), 3);
    EXPECT_EQ(Identificador(3), 22);

    Recursos& r = Abre();
    EXPECT_EQ(r.NumEntradasRecursos(), 7);
    for (const qint32 n : {1, 8, 15, 22, 3})
        EXPECT_EQ(r.LeRecurso(n), QStringLiteral("texto %1").arg(n));
    // absent: start slot 4 empty; start slot 2 running through 2 and 3 to the empty 4; start slot 5
    // running through 5, 6, 7, 2, 3 to 4
    for (const qint32 n : {5, 0, 29})
        EXPECT_EQ(r.LeRecurso(n), QString()) << n;
}

// 7 starts at slot 3 of N = 4 and is found only after wrapping to slot 2; slot 1 carries a decoy
// entry for 7 in the bytes that are never read.
TEST_F(ArquivoRecursos, VoltaNuncaLeOCabecalho) {
    const QByteArray certo = zov::core::Embaralha(QByteArray("certo"), kChave.toLatin1());
    const QByteArray errado = zov::core::Embaralha(QByteArray("errado"), kChave.toLatin1());
    const qint32 dados = 12 * 4 + 1;
    GravaBruto(4, {{5, dados, 7}, {1, dados, 50}, {1, dados, 51}}, certo + errado, {dados + 5, 7});
    EXPECT_EQ(Abre().LeRecurso(7), QStringLiteral("certo"));
}

TEST_F(ArquivoRecursos, TabelaSemSlotVazioNaoTravaNaBusca) {
    const QByteArray a = zov::core::Embaralha(QByteArray("um"), kChave.toLatin1());
    const QByteArray b = zov::core::Embaralha(QByteArray("dois"), kChave.toLatin1());
    const qint32 dados = 12 * 3 + 1;
    GravaBruto(3, {{2, dados, 10}, {4, dados + 2, 11}}, a + b);
    Recursos& r = Abre();
    EXPECT_EQ(r.LeRecurso(11), QStringLiteral("dois"));
    EXPECT_EQ(r.LeRecurso(10), QStringLiteral("um"));
    EXPECT_EQ(r.LeRecurso(12), QString());
    EXPECT_EQ(r.ExtraiImagem(12), QString());
}

TEST_F(ArquivoRecursos, CabecalhoSemTabela) {
    for (const qint32 n : {0, 1}) {
        GravaBruto(n, {}, {});
        AvisosCapturados capturados;
        Recursos& r = Abre();
        EXPECT_EQ(r.NumEntradasRecursos(), n);
        EXPECT_EQ(r.LeRecurso(2), QString());
        EXPECT_TRUE(capturados.avisos.empty());
    }
}

// A damaged slot count whose table cannot fit in the file: the file reads as corrupt (N = 0, no
// text) instead of every look-up walking the file slot by slot; the counts that fit still read.
TEST_F(ArquivoRecursos, ContagemDeSlotsAlemDoArquivoEhDano) {
    CompiladorRecursos compilador(kChave);
    for (qint32 n = 1; n <= 40; ++n)
        compilador.AdicionaTexto(n, QStringLiteral("texto %1").arg(n));
    Grava(compilador);
    const qint32 certo = Abre().NumEntradasRecursos();
    const qint64 tamanho = QFileInfo(Caminho()).size();
    const auto cabecalho = [this](qint32 n) {
        QFile f(Caminho());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        char b[4];
        qToLittleEndian<qint32>(n, b);
        f.write(b, 4);
    };
    for (const qint32 n : {std::numeric_limits<qint32>::max(), qint32(tamanho / 12 + 1)}) {
        cabecalho(n);
        AvisosCapturados capturados;
        Recursos& r = Abre();
        EXPECT_EQ(r.NumEntradasRecursos(), 0) << n;
        EXPECT_EQ(r.LeRecurso(7), QString()) << n;
        EXPECT_TRUE(capturados.avisos.empty()) << n;
    }
    cabecalho(certo);
    EXPECT_EQ(Abre().LeRecurso(7), QStringLiteral("texto 7"));
}

TEST_F(ArquivoRecursos, ArquivoAusenteOuCurto) {
    EXPECT_FALSE(m_recursos.AbreRecursos(m_pasta.path()));
    GravaBruto(7, {}, {});
    QFile arquivo(Caminho());
    arquivo.resize(3);
    EXPECT_FALSE(m_recursos.AbreRecursos(m_pasta.path()));
    EXPECT_FALSE(m_recursos.Aberto());
}

TEST_F(ArquivoRecursos, FalhasDeLeituraSaoAvisadas) {
    // slot 2 points past the end of the file
    GravaBruto(3, {{10, 1000, 6}, {-1, 0, 0}}, {});
    AvisosCapturados capturados;
    Recursos& r = Abre();
    EXPECT_EQ(r.LeRecurso(6), QString());
    ASSERT_EQ(capturados.avisos.size(), 1u);
    EXPECT_EQ(capturados.avisos[0],
              QStringLiteral("Erro|Ocorreu um erro inesperado ao carregar o resource 6!"));
    EXPECT_EQ(r.ExtraiImagem(6 - Recursos::kDeslocamentoImagem), QString());
    EXPECT_EQ(capturados.avisos.size(), 1u); // pictures fail silently
}

// Damaged lengths and offsets: the text comes back empty with the one warning, the picture empty
// without one, and nothing is sized from the damaged length (a 2 GiB read would abort the program).
TEST_F(ArquivoRecursos, ComprimentoDanificadoNaoPassaDoArquivo) {
    constexpr qint32 kMaximo = std::numeric_limits<qint32>::max();
    const QByteArray dados(40, 'x');
    const qint32 inicioDados = 12 * 3 + 1;
    const std::array<qint32, 2> casos[] = {
        {kMaximo, inicioDados},       // length far beyond the file
        {41, inicioDados},            // one byte beyond the end
        {10, kMaximo},                // offset beyond the file
        {kMaximo, kMaximo},           // both, whose sum overflows 32 bits
        {-7, inicioDados},            // negative length other than the empty slot's -1
        {10, std::numeric_limits<qint32>::min()},
    };
    for (const auto& [tamanho, posicao] : casos) {
        GravaBruto(3, {{tamanho, posicao, 6}, {tamanho, posicao, 6 + Recursos::kDeslocamentoImagem}}, dados);
        AvisosCapturados capturados;
        Recursos& r = Abre();
        EXPECT_EQ(r.LeRecurso(6), QString()) << tamanho << " @ " << posicao;
        EXPECT_EQ(r.ExtraiImagem(6), QString()) << tamanho << " @ " << posicao;
        EXPECT_FALSE(QFile::exists(r.ArquivoImagem()));
        const size_t avisos = tamanho == -7 ? 0u : 1u; // a negative length reads as "no such text"
        EXPECT_EQ(capturados.avisos.size(), avisos) << tamanho << " @ " << posicao;
    }
    GravaBruto(3, {{40, inicioDados, 6}, {-1, 0, 0}}, dados); // the whole data: still read
    Recursos& r = Abre();
    EXPECT_EQ(r.LeRecurso(6).size(), 40);
}

TEST_F(ArquivoRecursos, ArquivoFechadoEReabertoOuAvisado) {
    CompiladorRecursos compilador(kChave);
    compilador.AdicionaTexto(1020, QStringLiteral("ZOV"));
    compilador.AdicionaImagem(6, QByteArray("imagem"));
    Grava(compilador);
    AvisosCapturados capturados;
    Recursos& r = Abre();
    r.FechaRecursos();
    EXPECT_EQ(r.LeRecurso(1020), QStringLiteral("ZOV"));
    r.FechaRecursos();
    EXPECT_FALSE(r.ExtraiImagem(6).isEmpty());
    r.FechaRecursos();
    ASSERT_TRUE(QFile::remove(Caminho()));
    EXPECT_EQ(r.ExtraiImagem(6), QString());
    EXPECT_TRUE(capturados.avisos.empty());
    EXPECT_EQ(r.LeRecurso(1020), QString());
    EXPECT_EQ(capturados.avisos.size(), 1u);
}

class ImagemEmBlocos : public ArquivoRecursos, public testing::WithParamInterface<int> {};

TEST_P(ImagemEmBlocos, VoltaIntegra) {
    QByteArray imagem(GetParam(), Qt::Uninitialized);
    for (char& c : imagem)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    CompiladorRecursos compilador(kChave);
    compilador.AdicionaTexto(5, QStringLiteral("antes"));
    compilador.AdicionaImagem(5, imagem);
    compilador.AdicionaTexto(7, QStringLiteral("depois"));
    Grava(compilador);
    Recursos& r = Abre();
    const QString caminho = r.ExtraiImagem(5);
    ASSERT_EQ(caminho, r.ArquivoImagem());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll() == imagem);
    EXPECT_EQ(r.LeRecurso(7), QStringLiteral("depois"));
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, ImagemEmBlocos,
                         testing::Values(0, 1, 31999, 32000, 32001, 64000, 64001, 100000));

TEST_F(ArquivoRecursos, DuasExtracoesDividemOArquivo) {
    CompiladorRecursos compilador(kChave);
    compilador.AdicionaImagem(10, QByteArray(40000, 'a'));
    compilador.AdicionaImagem(11, QByteArray("segunda"));
    Grava(compilador);
    Recursos& r = Abre();
    const QString primeira = r.ExtraiImagem(10);
    const QString segunda = r.ExtraiImagem(11);
    EXPECT_EQ(primeira, segunda);
    QFile arquivo(segunda);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("segunda"));
    arquivo.close();
    EXPECT_EQ(r.ExtraiImagem(12), QString());
    EXPECT_EQ(r.LeRecurso(10), QString()); // a picture is not text 10
    r.FechaRecursos();
    EXPECT_FALSE(QFile::exists(segunda));
}

TEST_F(ArquivoRecursos, DestinoBloqueadoDesiste) {
    CompiladorRecursos compilador(kChave);
    compilador.AdicionaImagem(10, QByteArray("x"));
    Grava(compilador);
    Recursos& r = Abre();
    ASSERT_TRUE(QDir().mkpath(r.ArquivoImagem() + QStringLiteral("/ocupado")));
    EXPECT_EQ(r.ExtraiImagem(10), QString());
}

TEST_F(ArquivoRecursos, PalavraReservada) {
    CompiladorRecursos compilador(kChave);
    compilador.AdicionaTexto(1160, QStringLiteral("AC|AL|SP|MG"));
    Grava(compilador);
    Recursos& r = Abre();
    struct Caso {
        QString palavra;
        bool esperado;
    };
    for (const Caso& c : {Caso{"SP", true}, Caso{"sp", true}, Caso{"Ac", true}, Caso{"MG", true},
                          Caso{"S", false}, Caso{"A", false}, Caso{"SPX", false}, Caso{"AC|AL", false},
                          Caso{"|SP", false}, Caso{"", false}, Caso{"RJ", false}}) {
        EXPECT_EQ(r.PalavraReservada(c.palavra), c.esperado) << c.palavra.toStdString();
    }
}

TEST(TextoParaLong, QuatroBytesLittleEndian) {
    struct Caso {
        QString texto;
        qint32 esperado;
    };
    for (const Caso& c :
         {Caso{QString(), 0}, Caso{QStringLiteral("abc"), 0}, Caso{QStringLiteral("abcde"), 0},
          Caso{QStringLiteral("ÿÿÿÿ"), -1}, Caso{QStringLiteral("ABCD"), 0x44434241},
          Caso{QStringLiteral("\u20AC") + QString(3, QChar(0)), 0x80}}) {
        EXPECT_EQ(TextoParaLong(c.texto), c.esperado) << c.texto.toStdString();
    }
}

} // namespace
