// The registry lists keep their pages: each list on a fixed fixture, rendered to PDF, must give the
// same pdftotext -layout text and place the same items (value, x, y, format, mask) as the reference
// files under tests/fixtures/relatorios. ZOV_GRAVA_REFERENCIA=1 writes the files instead.
#include "UnidadeRelatorios.h"

#include "core/bancos/AbreBancos.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "output/TelaRelatorioBase.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/frmRel00328.h"

#include <QDate>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;

namespace {

// The items of a run, one line each, sorted (the order of drawing does not show on the page).
class ItensDaCorrida {
public:
    ItensDaCorrida() {
        SaidaRelatorio::Observador() = [this](const QVariant& v, double x, double y, const QString& f,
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
        };
    }
    ~ItensDaCorrida() { SaidaRelatorio::Observador() = nullptr; }
    QString Texto() {
        linhas.sort();
        return linhas.join(u'\n') + u'\n';
    }
    QStringList linhas;
};

QString Referencia(const QString& nome) {
    return QStringLiteral(ZOV_SOURCE_DIR "/tests/fixtures/relatorios/") + nome;
}

// Compares texto with the reference file (or writes it when asked to).
void ConfereReferencia(const QString& nome, const QString& texto) {
    QFile f(Referencia(nome));
    if (qEnvironmentVariableIsSet("ZOV_GRAVA_REFERENCIA")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
        f.write(texto.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), texto.toStdString()) << nome.toStdString();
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
    QString Pdf(long tela, ItensDaCorrida& itens) {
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
        return texto.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("##/##/####"));
    }
};

TEST_F(ListasReferencia, EachListKeepsItsPageTextAndItems) {
    for (long tela : {328L, 331L, 332L, 333L, 334L}) {
        SCOPED_TRACE(tela);
        ItensDaCorrida itens;
        const QString texto = Pdf(tela, itens);
        ASSERT_FALSE(texto.isEmpty());
        const QString nome = QStringLiteral("frmRel%1").arg(tela, 5, 10, QChar(u'0'));
        ConfereReferencia(nome + QStringLiteral(".pdf.txt"), texto);
        ConfereReferencia(nome + QStringLiteral(".itens.txt"), itens.Texto());
    }
}

} // namespace
