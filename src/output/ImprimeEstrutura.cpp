#include "output/ImprimeEstrutura.h"

#include "core/dialogos/LeitorTextos.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/CursorEspera.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>

namespace zov::output {

FonteEstrutura::~FonteEstrutura() = default;

namespace {

// The printer's pen over the page: a current line, print columns in the current font's average
// character width, and the page break at nine tenths of the height, each new page headed again.
class PenaEstrutura {
public:
    PenaEstrutura(SuperficiePagina& superficie, QString nomeBanco)
        : m_sup(superficie), m_nomeBanco(std::move(nomeBanco)) {}

    void Cabecalho() {
        m_y = 0;
        Fonte(16, true);
        const QString titulo = core::TextoRecursoOu(110, "ESTRUTURA DO BANCO DE DADOS");
        Escreve((Largura() - Metricas().horizontalAdvance(titulo)) / 2, titulo);
        NovaLinha(false);
        Fonte(14, true);
        Escreve(0, core::TextoRecursoOu(115, "Banco de dados: ") + m_nomeBanco);
        Fonte(14, false);
        NovaLinha(false);
        // A bar 60 twips high across the page.
        const double altura = 60.0 / 1440.0 * m_sup.Dispositivo().logicalDpiY();
        m_sup.Pintor().setPen(QPen(Qt::black, 1));
        m_sup.Pintor().drawRect(QRectF(0, m_y, Largura() - 1, altura));
        NovaLinha(false);
        Fonte(9.5, false);
    }

    void Fonte(double pontos, bool negrito) {
        QFont f = m_sup.fonte;
        f.setPointSizeF(pontos);
        f.setBold(negrito);
        m_sup.fonte = f;
        m_sup.Pintor().setFont(f);
    }
    bool Negrito() const { return m_sup.fonte.bold(); }

    // Writes at print column coluna (1 = the left edge) on the current line.
    void NaColuna(int coluna, const QString& texto) {
        Escreve((coluna - 1) * Metricas().averageCharWidth(), texto);
    }
    // The current line ends; the page breaks when it has passed nine tenths of its height.
    void NovaLinha(bool quebra = true) {
        m_y += Metricas().lineSpacing();
        if (quebra && m_y > Altura() * 0.9) {
            const QFont corpo = m_sup.fonte;
            m_sup.NovaPagina();
            Cabecalho();
            m_sup.fonte = corpo;
            m_sup.Pintor().setFont(corpo);
        }
    }
    void Regua() {
        m_sup.Pintor().setPen(QPen(Qt::black, 0));
        const double meio = m_y + Metricas().lineSpacing() / 2;
        m_sup.Pintor().drawLine(QPointF(0, meio), QPointF(Largura(), meio));
    }

private:
    QFontMetricsF Metricas() const { return QFontMetricsF(m_sup.fonte, &m_sup.Dispositivo()); }
    double Largura() const { return m_sup.Dispositivo().width(); }
    double Altura() const { return m_sup.Dispositivo().height(); }
    void Escreve(double x, const QString& texto) {
        m_sup.Pintor().setPen(m_sup.cor);
        m_sup.Pintor().drawText(QPointF(x, m_y + Metricas().ascent()), texto);
    }

    SuperficiePagina& m_sup;
    QString m_nomeBanco;
    double m_y = 0; // top of the current line, in device pixels
};

// A label, then the items from their column, the first on the label's line.
void Lista(PenaEstrutura& pena, int colunaRotulo, const QString& rotulo, int colunaItens, const QStringList& itens) {
    pena.NaColuna(colunaRotulo, rotulo);
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (i > 0) pena.NovaLinha();
        pena.NaColuna(colunaItens, itens[i]);
    }
    pena.NovaLinha();
}

} // namespace

bool ImprimeEstrutura(FonteEstrutura& fonte, SuperficiePagina& superficie, ProgressoRelatorio* progresso) {
    platform::CursorEspera cursor;
    const QFont fonteAntes = superficie.fonte;
    PenaEstrutura pena(superficie, fonte.NomeBanco());
    const QStringList tabelas = fonte.Tabelas();
    if (progresso) progresso->Inicia(fonte.NomeBanco());
    bool cancelada = false;
    pena.Cabecalho();
    for (qsizetype t = 0; t < tabelas.size() && !cancelada; ++t) {
        const QString& tabela = tabelas[t];
        fonte.EncheListas(tabela);
        pena.Fonte(9.5, true);
        pena.NaColuna(1, core::TextoRecursoOu(95, "Tabela: ") + tabela);
        pena.Fonte(9.5, false);
        pena.NovaLinha();
        Lista(pena, 1, core::TextoRecursoOu(100, "Índices:"), 12, fonte.Indices());
        Lista(pena, 12, core::TextoRecursoOu(105, "Campos:"), 20, fonte.Campos());
        pena.Regua();
        pena.NovaLinha();
        if (progresso) {
            progresso->Avanca(int((t + 1) * 100 / tabelas.size()), QString());
            cancelada = progresso->QuerCancelar();
        }
    }
    superficie.fonte = fonteAntes;
    bool enviada = false;
    if (cancelada) superficie.Aborta();
    else enviada = superficie.Termina();
    if (progresso) progresso->Termina();
    cursor.Desliga();
    const int escolhida = fonte.TabelaEscolhida();
    if (escolhida >= 0 && escolhida < tabelas.size()) fonte.EncheListas(tabelas[escolhida]);
    return enviada;
}

} // namespace zov::output
