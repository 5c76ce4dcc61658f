// The registry lists keep their pages: each list on a fixed fixture, rendered to PDF, must give the
// same pdftotext -layout text and place the same items (value, x, y, format, mask) as the reference
// files under tests/fixtures/relatorios (apoio/Referencia.h: ZOV_GRAVA_REFERENCIA=1 writes them
// anew and fails), and show the lines checked by hand below.
#include "UnidadeRelatorios.h"

#include "apoio/DiaDoTeste.h"
#include "apoio/Referencia.h"

#include "core/bancos/AbreBancos.h"
#include "output/Costuras.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/frmRel00328.h"

#include <QDate>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace {

// The items of a run, one line each, sorted (the order of drawing does not show on the page).
class ItensDaCorrida {
public:
    ItensDaCorrida()
        : m_vigia(costuras::ItemImpresso.EmTeste([this](const QVariant& v, double x, double y, const QString& f,
                                              const QString& m) {
            if (f.startsWith(QStringLiteral("EXPORTA="), Qt::CaseInsensitive))
                return;
            QString valor;
            if (EhNulo(v))
                valor = QStringLiteral("<nulo>");
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                valor = QStringLiteral("<data>");
            else
                valor = v.toString();
            linhas << QStringLiteral("%1|%2|%3|%4|%5").arg(y, 0, 'f', 3).arg(x, 0, 'f', 3).arg(f, m, valor);
        })) {}
    QString Texto() {
        linhas.sort();
        return linhas.join(u'\n') + u'\n';
    }
    QStringList linhas;

private:
    decltype(costuras::ItemImpresso)::Troca m_vigia;
};

QString Referencia(const QString& nome) {
    return QStringLiteral(ZOV_SOURCE_DIR "/tests/fixtures/relatorios/") + nome;
}

// The page text's lines with their blanks run together, as they are checked by hand.
QStringList LinhasSimples(const QString& texto) {
    QStringList linhas;
    for (const QString& linha : texto.split(u'\n'))
        if (!linha.trimmed().isEmpty()) linhas << linha.simplified();
    return linhas;
}

// Lines of each list checked by hand against the fixture below; each must be on the pages, in
// this order.
struct LinhasConferidas {
    long tela;
    QStringList linhas;
};
const LinhasConferidas kConferidas[] = {
    {328,
     {"EMISSÃO: ##/##/#### RELAÇÃO DE SECRETARIAS PAG: 1", "Código Descrição Responsável Portaria",
      "01 SECRETARIA NÚMERO 001 RESPONSÁVEL 001 PORT-001", "EMISSÃO: ##/##/#### RELAÇÃO DE SECRETARIAS PAG: 2",
      "1o SECRETARIA NÚMERO 060 RESPONSÁVEL 060 PORT-060"}},
    {331,
     {"EMISSÃO: ##/##/#### RELAÇÃO DAS NATUREZAS DE VIAGENS PAG: 1", "NATUREZA 001",
      "EMISSÃO: ##/##/#### RELAÇÃO DAS NATUREZAS DE VIAGENS PAG: 2", "NATUREZA 050"}},
    {332, {"EMISSÃO: ##/##/#### RELAÇÃO DE TIPOS DE SERVIÇOS PAG: 1", "Tipo de Serviço Descrição do Serviço", "CONSERTOS CAMARA", "ELETRICA FAROL"}},
    {333, {"EMISSÃO: ##/##/#### RELAÇÃO DE PEÇAS DE REPOSIÇÃO PAG: 1", "Tipo de Peça Descrição da Peça", "MOTOR PISTAO", "FREIO DISCO"}},
    {334,
     {"EMISSÃO: ##/##/#### RELAÇÃO DE COMBUSTÍVEL E LUBRIFICANTES PAG: 1", "Tipo Descrição", "COMBUSTIVEL 03 - GASOLINA COMUM",
      "LUBRIFICANTE 01 -", "LUBRIFICANTE 02 - OLEO 40"}},
};

void ConfereLinhasAMao(long tela, const QString& texto) {
    const QStringList paginas = LinhasSimples(texto);
    for (const LinhasConferidas& conferidas : kConferidas) {
        if (conferidas.tela != tela) continue;
        qsizetype depois = 0;
        for (const QString& linha : conferidas.linhas) {
            const qsizetype onde = paginas.indexOf(linha, depois);
            EXPECT_GE(onde, 0) << "linha ausente ou fora de ordem: " << linha.toStdString();
            if (onde >= 0) depois = onde + 1;
        }
        return;
    }
    ADD_FAILURE() << "lista sem linhas conferidas à mão: " << tela;
}

class ListasReferencia : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
        Secretarias(60);
        QStringList sqls;
        for (int i = 1; i <= 50; ++i)
            sqls << QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('%1', 'NATUREZA %1')").arg(i, 3, 10, QChar(u'0'));
        sqls << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('02', '2 - LUBRIFICANTE', 'OLEO 40')")
             << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('01', '2 - LUBRIFICANTE', NULL)")
             << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('03', '1 - COMBUSTIVEL', 'GASOLINA COMUM')")
             << QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0001', '1 - MOTOR', 'PISTAO')")
             << QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0002', '2 - FREIO', 'DISCO')")
             << QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0003', 'X', NULL)")
             << QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao) VALUES ('0001', '1 - CONSERTOS', 'CAMARA')")
             << QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao) VALUES ('0002', '2 - ELETRICA', 'FAROL')");
        Executa(sqls);
    }

    // The list of screen tela rendered to a PDF; returns its text with the issue date blanked.
    QString Pdf(long tela, [[maybe_unused]] ItensDaCorrida& itens) { // itens observes the run
        EXPECT_TRUE(core::AbreBancos(true));
        std::unique_ptr<TelaRelatorioBase> j;
        if (tela == 328)
            j = std::make_unique<reports::frmRel00328>();
        else
            j = std::make_unique<reports::RelacaoAuxiliar>(tela);
        const QString pdf = pasta.filePath(QStringLiteral("lista%1.pdf").arg(tela));
        j->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
        j->mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
        j->opcFrame0Cp[Destino::Impressora]->click();
        j->AtualizaVariaveis(1);
        j->botOk_Click();
        j->close();
        j.reset();
        core::FechaBancos();
        return SemData(TextoPdf(pdf));
    }
    static QString SemData(QString texto) {
        return texto.replace(zov::core::Hoje().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("##/##/####"));
    }
};

TEST_F(ListasReferencia, EachListKeepsItsPageTextAndItems) {
    for (long tela : {328L, 331L, 332L, 333L, 334L}) {
        SCOPED_TRACE(tela);
        ItensDaCorrida itens;
        const QString texto = Pdf(tela, itens);
        ASSERT_FALSE(texto.isEmpty());
        const QString nome = QStringLiteral("frmRel%1").arg(tela, 5, 10, QChar(u'0'));
        ConfereLinhasAMao(tela, texto);
        zov::teste::ConfereReferencia(Referencia(nome + QStringLiteral(".pdf.txt")), texto);
        zov::teste::ConfereReferencia(Referencia(nome + QStringLiteral(".itens.txt")), itens.Texto());
    }
}

// A run asked to write the references anew fails, naming the file it wrote, so that it never
// passes; without the request a difference is told by its line.
TEST(Referencia, GravarFalhaDizendoOArquivoEUmaDiferencaDizALinha) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lista.txt"));
    qputenv("ZOV_GRAVA_REFERENCIA", "1");
    EXPECT_NONFATAL_FAILURE(zov::teste::ConfereReferencia(arquivo, QStringLiteral("PAG: 1\nNATUREZA 001\n")),
                            "referência regravada");
    qunsetenv("ZOV_GRAVA_REFERENCIA");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("PAG: 1\nNATUREZA 001\n"));
    zov::teste::ConfereReferencia(arquivo, QStringLiteral("PAG: 1\nNATUREZA 001\n"));
    EXPECT_NONFATAL_FAILURE(zov::teste::ConfereReferencia(arquivo, QStringLiteral("PAG: 1\nNATUREZA 002\n")),
                            "linha 2:\n  esperada: NATUREZA 001\n  obtida:   NATUREZA 002");
}

} // namespace
