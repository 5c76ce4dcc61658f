#include "output/grade/GradeDaTela.h"

#include "engine/Recordset.h"
#include "output/frmGrafico.h"
#include "output/frmImpCons.h"
#include "output/ImprimeEstrutura.h"
#include "output/JanelaProgresso.h"
#include "output/SelecaoImpressora.h"
#include "output/SuperficiePagina.h"
#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "core/dialogos/LeitorTextos.h"
#include "output/mail/EMailRelatorio.h"
#include "platform/ui/FonteGrade.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace zov::output {

namespace {

// Twips per screen pixel at the 96 dpi the grid widths are kept in.
constexpr int TwipsPorPixel = 15;

// The record-set field named by a grid column, for its type and size.
const engine::Field* CampoDe(engine::Recordset* rs, const QString& nome) {
    if (rs == nullptr || nome.isEmpty()) return nullptr;
    auto& campos = rs->Fields();
    for (int i = 0; i < campos.Count(); ++i)
        if (campos[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return &campos[i];
    return nullptr;
}

// A grid kind when the record set does not name the column: 1 number, 2 date, 5 yes/no.
int TipoDoKind(int kind) {
    switch (kind) {
    case 1: return TipoCampo::Duplo;
    case 2: return TipoCampo::Data;
    case 5: return TipoCampo::SimNao;
    default: return TipoCampo::Texto;
    }
}

QList<int> ColunasSelecionadas(const platform::TarvoGrid& grade) {
    QList<int> colunas;
    if (const auto* sel = grade.selectionModel())
        for (const QModelIndex& i : sel->selectedIndexes())
            if (!colunas.contains(i.column())) colunas << i.column();
    std::sort(colunas.begin(), colunas.end());
    return colunas;
}

} // namespace

QString FonteGradeTela::Titulo() const { return m_tela.windowTitle(); }

QList<ColunaGrade> FonteGradeTela::Colunas() const {
    QList<ColunaGrade> colunas;
    const platform::TarvoGrid* grade = m_tela.dbgBrowse();
    const auto& origem = grade->Colunas();
    for (int i = 0; i < origem.size(); ++i) {
        const auto& c = origem[i];
        ColunaGrade coluna;
        coluna.titulo = c.Caption;
        coluna.campo = c.DataField;
        coluna.larguraTwips = c.Largura * TwipsPorPixel;
        coluna.visivel = c.Visible && !grade->isColumnHidden(i);
        if (const engine::Field* campo = CampoDe(m_tela.vgTb.get(), c.DataField)) {
            coluna.tipo = campo->Type;
            coluna.tamanho = campo->Size;
        } else {
            coluna.tipo = TipoDoKind(c.Tipo);
        }
        colunas << coluna;
    }
    return colunas;
}

int FonteGradeTela::Linhas() const {
    const platform::FonteGrade* fonte = m_tela.dbgBrowse()->DataSource();
    return fonte ? fonte->Linhas() : 0;
}

QVariant FonteGradeTela::Valor(int linha, int coluna) const {
    const platform::FonteGrade* fonte = m_tela.dbgBrowse()->DataSource();
    return fonte ? fonte->Valor(linha, coluna) : QVariant();
}

int FonteGradeTela::SelInicioColuna() const {
    const QList<int> c = ColunasSelecionadas(*m_tela.dbgBrowse());
    return c.isEmpty() ? -1 : c.first();
}

int FonteGradeTela::SelFimColuna() const {
    const QList<int> c = ColunasSelecionadas(*m_tela.dbgBrowse());
    return c.isEmpty() ? -1 : c.last();
}

QList<int> FonteGradeTela::LinhasSelecionadas() const {
    QList<int> linhas;
    if (const auto* sel = m_tela.dbgBrowse()->selectionModel())
        for (const QModelIndex& i : sel->selectedRows()) linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

int FonteGradeTela::LinhaAtual() const { return std::max(0, m_tela.dbgBrowse()->currentIndex().row()); }

void FonteGradeTela::DefineLinhaAtual(int linha) { m_tela.dbgBrowse()->selectRow(linha); }

namespace {

} // namespace

// The database information window's print: the audit line first, then the whole structure on the
// program's printer; a refused printer is reported.
void ImprimeEstruturaNaImpressora(shell::mdiZOV& principal, FonteEstrutura& estrutura) {
    auto* janela = dynamic_cast<QWidget*>(&estrutura);
    const auto* tela = dynamic_cast<shell::Tela*>(&estrutura);
    core::RegistraLog(tela ? tela->vgDbAtual : 0,
                      core::TextoRecursoOu(290, "Impressão") + u' ' + (janela ? janela->windowTitle() : QString()));
    SuperficieImpressora impressora(ImpressoraDoPrograma());
    impressora.DefineTitulo(janela ? janela->windowTitle() : QString());
    JanelaProgresso progresso(&principal);
    if (!ImprimeEstrutura(estrutura, impressora, &progresso) && !progresso.QuerCancelar()) {
        QApplication::beep();
        QMessageBox::warning(&principal, core::gTituloMsg, core::TextoRecursoOu(90, "Não foi possível imprimir."));
    }
}

void LigaSaidaGrade(shell::ServicosPrincipal& servicos, std::function<shell::mdiZOV*()> principal) {
    // One grid print window per entry window, made on first use and brought forward after.
    auto abertas = std::make_shared<QHash<shell::TelaEntrada*, QPointer<frmImpCons>>>();
    servicos.imprimeForm = [principal, abertas] {
        shell::mdiZOV* p = principal();
        if (auto* estrutura = p ? dynamic_cast<FonteEstrutura*>(p->TelaAtiva()) : nullptr) {
            ImprimeEstruturaNaImpressora(*p, *estrutura);
            return;
        }
        auto* tela = p ? dynamic_cast<shell::TelaEntrada*>(p->TelaAtiva()) : nullptr;
        if (tela == nullptr) return;
        QPointer<frmImpCons>& janela = (*abertas)[tela];
        if (janela.isNull()) {
            auto* fonte = new FonteGradeTela(*tela);
            janela = new frmImpCons(*fonte, p);
            janela->setWindowFlag(Qt::Window);
            janela->setAttribute(Qt::WA_DeleteOnClose);
            InstalaEMail(*janela);
            QObject::connect(janela.data(), &QObject::destroyed, [fonte] { delete fonte; });
            // The grid print reads the window's grid: it goes when the window goes.
            QObject::connect(tela, &QObject::destroyed, janela.data(), &QWidget::close);
        }
        janela->show();
        janela->raise();
        janela->activateWindow();
    };
    servicos.graficoTela = [principal](shell::Tela& janela) {
        auto* tela = dynamic_cast<shell::TelaEntrada*>(&janela);
        shell::mdiZOV* p = principal();
        if (tela == nullptr) return;
        FonteGradeTela fonte(*tela);
        frmGrafico* grafico = frmGrafico::GraficoTela(fonte, false, p, [p](const QString& texto) {
            QMessageBox::warning(p, QString(), texto);
        });
        if (grafico == nullptr) return;
        grafico->setWindowFlag(Qt::Window);
        grafico->setAttribute(Qt::WA_DeleteOnClose);
        grafico->show();
    };
}

} // namespace zov::output
