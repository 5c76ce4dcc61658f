#include "output/grade/GradeDaTela.h"

#include "engine/Recordset.h"
#include "output/grade/Costuras.h"
#include "output/frmConfGraf.h"
#include "output/frmGrafico.h"
#include "output/frmImpCons.h"
#include "output/ImprimeEstrutura.h"
#include "output/JanelaProgresso.h"
#include "output/SelecaoImpressora.h"
#include "output/SuperficiePagina.h"
#include "core/auditoria/Auditoria.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "core/dialogos/LeitorTextos.h"
#include "output/mail/EMailRelatorio.h"
#include "platform/ui/FonteGrade.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/ferramentas/FechoFerramenta.h"
#include "shell/ferramentas/frmBrowse.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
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

// The opening size of a graph in a work area of that size: at least 640 × 480 pixels, where titles,
// legend and labels read, or two thirds of the area when that is larger; never beyond the area.
QSize TamanhoLegivel(const QSize& espaco) {
    return QSize(640, 480).expandedTo(espaco * 2 / 3).boundedTo(espaco);
}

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

} // namespace

FonteGradeTela::FonteGradeTela(shell::TelaEntrada& tela)
    : FonteGradeTela(static_cast<QWidget&>(tela), static_cast<shell::TelaRegistros&>(tela), *tela.dbgBrowse()) {}

QString FonteGradeTela::Titulo() const { return m_janela.windowTitle(); }

QList<ColunaGrade> FonteGradeTela::Colunas() const {
    QList<ColunaGrade> colunas;
    const auto& origem = m_grade.Colunas();
    for (int i = 0; i < origem.size(); ++i) {
        const auto& c = origem[i];
        ColunaGrade coluna;
        coluna.titulo = c.Caption;
        coluna.campo = c.DataField;
        coluna.larguraTwips = c.Largura * TwipsPorPixel;
        coluna.visivel = c.Visible && !m_grade.isColumnHidden(i);
        // Printed and exported as the field shows it everywhere: through its dictionary mask.
        coluna.mascara = core::DicionarioCampo(c.DataField, core::kItemMascara);
        if (const engine::Field* campo = CampoDe(m_registros.vgTb.get(), c.DataField)) {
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
    const platform::FonteGrade* fonte = m_grade.DataSource();
    return fonte ? fonte->Linhas() : 0;
}

QVariant FonteGradeTela::Valor(int linha, int coluna) const {
    const platform::FonteGrade* fonte = m_grade.DataSource();
    return fonte ? fonte->Valor(linha, coluna) : QVariant();
}

std::vector<std::vector<QVariant>> FonteGradeTela::LinhasDeUmEstado() const {
    const platform::FonteGrade* fonte = m_grade.DataSource();
    return fonte ? fonte->LinhasDeUmEstado(int(m_grade.Colunas().size())) : std::vector<std::vector<QVariant>>{};
}

std::vector<std::vector<QVariant>> FonteGradeTela::ValoresDeUmEstado(const QList<int>& linhas) const {
    const platform::FonteGrade* fonte = m_grade.DataSource();
    return fonte ? fonte->ValoresDeUmEstado(int(m_grade.Colunas().size()), std::vector<int>(linhas.begin(), linhas.end()))
                 : std::vector<std::vector<QVariant>>{};
}

// The columns chosen by their titles (a selected row is no choice of columns).
int FonteGradeTela::SelInicioColuna() const { return m_grade.SelStartCol(); }

int FonteGradeTela::SelFimColuna() const { return m_grade.SelEndCol(); }

QList<int> FonteGradeTela::LinhasSelecionadas() const {
    QList<int> linhas;
    if (const auto* sel = m_grade.selectionModel())
        for (const QModelIndex& i : sel->selectedRows()) linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

int FonteGradeTela::LinhaAtual() const { return std::max(0, m_grade.currentIndex().row()); }

// Back on the row it stood on; the rows the user selected stay selected.
void FonteGradeTela::DefineLinhaAtual(int linha) {
    if (m_grade.currentIndex().row() != linha) m_grade.selectRow(linha);
}

namespace {

bool Pergunta(QWidget* janela, const QString& texto) {
    if (costuras::PerguntaDaImpressao) return costuras::PerguntaDaImpressao(janela, texto);
    QApplication::beep();
    return QMessageBox::question(janela, core::gTituloMsg, texto, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void Aviso(QWidget* janela, const QString& texto) {
    if (costuras::AvisoDaImpressao) return costuras::AvisoDaImpressao(janela, texto);
    QApplication::beep();
    QMessageBox::warning(janela, core::gTituloMsg, texto);
}

void Informa(QWidget* janela, const QString& texto) {
    if (costuras::InformaDaImpressao) return costuras::InformaDaImpressao(janela, texto);
    QMessageBox::information(janela, core::gTituloMsg, texto);
}

void RegistraLinha(int bd, const QString& linha) {
    if (costuras::RegistroDaImpressao) return costuras::RegistroDaImpressao(bd, linha);
    core::RegistraLog(bd, linha);
}

// The picture file of a graph; a name typed without an extension takes that of the chosen type.
QString ArquivoFigura(QWidget* janela) {
    if (costuras::ArquivoDaFigura) return costuras::ArquivoDaFigura(janela);
    const QStringList tipos = {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Figuras PNG (*.png)"),
                               QStringLiteral("Figuras JPEG (*.jpg)"), QStringLiteral("Figuras vetoriais (*.svg)")};
    QString tipo = tipos.first();
    QString arquivo = QFileDialog::getSaveFileName(janela, core::TextoRecursoOu(60, "Salvar o gráfico"), QString(),
                                                   tipos.join(QStringLiteral(";;")), &tipo);
    if (!arquivo.isEmpty() && QFileInfo(arquivo).suffix().isEmpty())
        arquivo += u'.' + tipo.section(QStringLiteral("*."), 1).chopped(1);
    return arquivo;
}

// The save command on a graph: its picture in the format the file's extension names.
void SalvaGrafico(frmGrafico& grafico) {
    QString arquivo = ArquivoFigura(&grafico);
    if (arquivo.isEmpty()) return;
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".bmp");
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (frmGrafico::FormatoFigura(arquivo).isEmpty())
        Aviso(&grafico, QStringLiteral("O gráfico é gravado como figura BMP, PNG, JPEG ou SVG: dê ao arquivo \"%1\" a "
                                       "extensão .bmp, .png, .jpg ou .svg.")
                            .arg(nome));
    else if (QString erro; grafico.SalvaFigura(arquivo, &erro))
        Informa(&grafico, QStringLiteral("Gráfico gravado no arquivo \"%1\".").arg(nome));
    else
        Aviso(&grafico, erro);
}

QString ArquivoPdf(QWidget* janela) {
    if (costuras::ArquivoDoPdf) return costuras::ArquivoDoPdf(janela);
    return QFileDialog::getSaveFileName(janela, core::TextoRecursoOu(8650, "Arquivo de saída"), QString(),
                                        QStringLiteral("PDF (*.pdf)"));
}

// Why a print was not made: the PDF file's failure with its cause, else the printer's refusal.
QString NaoImprimiu(const SuperficieImpressora& impressora) {
    const QString falha = impressora.FalhaDoArquivo();
    return falha.isEmpty() ? core::TextoRecursoOu(90, "Não foi possível imprimir.") : falha;
}

// The printer of a print, or on a station without one a PDF file the user chooses after the
// question; nullptr when the user declined or cancelled.
std::unique_ptr<SuperficieImpressora> ImpressoraOuPdf(QWidget* janela) {
    if (std::unique_ptr<SuperficieImpressora> impressora = NovaImpressoraDoPrograma()) return impressora;
    if (!Pergunta(janela, QStringLiteral("Não há impressora configurada nesta estação. Gravar a impressão em "
                                         "um arquivo PDF?")))
        return nullptr;
    QString arquivo = ArquivoPdf(janela);
    if (arquivo.isEmpty()) return nullptr;
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".pdf");
    return std::make_unique<SuperficieImpressora>(QString(), arquivo);
}

// "Imprimir <CAPTION>?": the question before a window's image or a graph goes to the printer.
QString PerguntaImpressao(const QWidget& janela) {
    return core::TextoRecursoOu(85, "Imprimir ") + janela.windowTitle().toUpper() + u'?';
}

// Draws across the page of the program's printer, or on a station without one into a PDF file the
// user names, and says where what was printed (documento: "Relatório", "Gráfico") went. False
// when nothing was printed: the user declined the PDF file, or the print failed (said).
bool ImprimeDesenho(QWidget* janela, const QString& documento,
                    const std::function<void(QPainter& pintor, const QRect& area)>& desenha) {
    std::unique_ptr<SuperficieImpressora> impressora = ImpressoraOuPdf(janela);
    if (!impressora) return false;
    impressora->DefineTitulo(janela->windowTitle());
    QPainter& p = impressora->Pintor();
    desenha(p, p.viewport());
    if (!p.isActive() || !impressora->Termina()) {
        Aviso(janela, NaoImprimiu(*impressora));
        return false;
    }
    Informa(janela, TextoImpresso(*impressora, documento));
    return true;
}

// An entry window in form view prints its image, after the question; the audit line records a
// print that was made.
void ImprimeFormulario(shell::TelaEntrada& tela) {
    if (!Pergunta(&tela, PerguntaImpressao(tela))) return;
    const QImage figura = tela.grab().toImage();
    const auto desenha = [&figura](QPainter& p, const QRect& area) {
        p.drawImage(QRect(area.topLeft(), figura.size().scaled(area.size(), Qt::KeepAspectRatio)), figura);
    };
    if (ImprimeDesenho(&tela, QStringLiteral("Relatório"), desenha))
        RegistraLinha(tela.vgDbAtual, core::TextoRecursoOu(290, "Impressão") + u' ' + tela.windowTitle());
}

// A graph is printed as drawn in a window of 1000 × 750 pixels, across the page.
void ImprimeGrafico(frmGrafico& grafico) {
    if (!Pergunta(&grafico, PerguntaImpressao(grafico))) return;
    const auto desenha = [&grafico](QPainter& p, const QRect& area) {
        grafico.Desenha(p, area, QSize(1000, 750));
    };
    if (ImprimeDesenho(&grafico, QStringLiteral("Gráfico"), desenha))
        RegistraLinha(grafico.vgDbAtual,
                      core::TextoRecursoOu(291, "Impressão do gráfico") + u' ' + grafico.windowTitle());
}

shell::LocalConfiguracao Local() {
    return {core::gArqIni, core::gEstacao};
}

// The grid print and export window of a window's grid: one per window, made on first use and
// brought forward after; it goes when the window goes.
void AbreImpressaoGrade(QHash<QObject*, QPointer<frmImpCons>>& abertas, QWidget& janela, shell::TelaRegistros& registros,
                        platform::TarvoGrid& grade, QWidget* dono) {
    QPointer<frmImpCons>& impressao = abertas[&janela];
    const bool nova = impressao.isNull();
    if (nova) {
        auto* fonte = new FonteGradeTela(janela, registros, grade);
        impressao = new frmImpCons(*fonte, dono);
        impressao->setWindowFlag(Qt::Window);
        impressao->setAttribute(Qt::WA_DeleteOnClose);
        InstalaEMail(*impressao);
        QObject::connect(impressao.data(), &QObject::destroyed, [fonte] { delete fonte; });
        QObject::connect(&janela, &QObject::destroyed, impressao.data(), &QWidget::close);
    }
    impressao->show();
    if (nova) impressao->ColocaNaAreaDeTrabalho(); // brought forward later, it stays where the user left it
    impressao->raise();
    impressao->activateWindow();
}

// Opens a graph window in the work area at a size that reads (its kept size when that is larger),
// within the area; its settings are kept when it closes. The tool bar and the menus follow it
// whenever it is the active window: save (its picture), print and "Co&nfigurar".
void MostraGrafico(frmGrafico* grafico, shell::mdiZOV* principal) {
    grafico->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = principal ? principal->AreaTelas() : nullptr;
    grafico->aoFechar = [grafico, fechado = false]() mutable {
        if (fechado) return;
        fechado = true;
        shell::FechaFerramenta(*grafico, *grafico);
    };
    // The right button on a graph makes it the active window and opens its settings, as
    // "Co&nfigurar" does (with that item's rights and state).
    grafico->aoBotaoDireito = [grafico, principal] {
        if (!principal) return;
        if (auto* moldura = qobject_cast<QMdiSubWindow*>(grafico->parentWidget()); moldura && principal->AreaTelas())
            principal->AreaTelas()->setActiveSubWindow(moldura);
        QAction* configurar = principal->Item(QStringLiteral("Menu_ConfGraf"));
        if (principal->TelaAtiva() == grafico && configurar && configurar->isEnabled() && configurar->isVisible())
            configurar->trigger();
    };
    if (!area) {
        grafico->setParent(principal, Qt::Window);
        shell::LeConfiguracaoTela(*grafico, Local());
        grafico->show();
        return;
    }
    QMdiSubWindow* moldura = area->addSubWindow(grafico);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    const QSize espaco = area->viewport()->size();
    moldura->resize(TamanhoLegivel(espaco));
    moldura->move((espaco.width() - moldura->width()) / 2, (espaco.height() - moldura->height()) / 2);
    shell::LeConfiguracaoTela(*grafico, Local());
    moldura->resize(moldura->size().expandedTo(TamanhoLegivel(espaco)).boundedTo(espaco));
    grafico->show();
    area->setActiveSubWindow(moldura);
    grafico->setFocus(Qt::ActiveWindowFocusReason);
    shell::SegueAtivacaoFerramenta(*grafico, *grafico);
}

} // namespace

// The database information window's print: the audit line first, then the whole structure on the
// program's printer; a refused printer is reported.
void ImprimeEstruturaNaImpressora(shell::mdiZOV& principal, FonteEstrutura& estrutura) {
    auto* janela = dynamic_cast<QWidget*>(&estrutura);
    const auto* tela = dynamic_cast<shell::Tela*>(&estrutura);
    std::unique_ptr<SuperficieImpressora> impressora = ImpressoraOuPdf(&principal);
    if (!impressora) return;
    RegistraLinha(tela ? tela->vgDbAtual : 0,
                  core::TextoRecursoOu(290, "Impressão") + u' ' + (janela ? janela->windowTitle() : QString()));
    impressora->DefineTitulo(janela ? janela->windowTitle() : QString());
    JanelaProgresso progresso(&principal);
    if (!ImprimeEstrutura(estrutura, *impressora, &progresso)) {
        if (!progresso.QuerCancelar()) Aviso(&principal, NaoImprimiu(*impressora));
        return;
    }
    Informa(&principal, TextoImpresso(*impressora));
}

void LigaSaidaGrade(shell::ServicosPrincipal& servicos, std::function<shell::mdiZOV*()> principal) {
    auto abertas = std::make_shared<QHash<QObject*, QPointer<frmImpCons>>>();
    servicos.imprimeForm = [principal, abertas] {
        shell::mdiZOV* p = principal();
        shell::Tela* ativa = p ? p->TelaAtiva() : nullptr;
        if (auto* estrutura = dynamic_cast<FonteEstrutura*>(ativa)) {
            ImprimeEstruturaNaImpressora(*p, *estrutura);
        } else if (auto* grafico = dynamic_cast<frmGrafico*>(ativa)) {
            ImprimeGrafico(*grafico);
        } else if (auto* tela = dynamic_cast<shell::TelaEntrada*>(ativa)) {
            if (tela->vgEmBrowse && tela->dbgBrowse())
                AbreImpressaoGrade(*abertas, *tela, *tela, *tela->dbgBrowse(), p);
            else
                ImprimeFormulario(*tela);
        } else if (auto* consulta = dynamic_cast<shell::frmBrowse*>(ativa); consulta && consulta->dbgBrowse()) {
            AbreImpressaoGrade(*abertas, *consulta, *consulta, *consulta->dbgBrowse(), p);
        }
    };
    servicos.graficoTela = [principal](shell::Tela& janela) {
        shell::mdiZOV* p = principal();
        std::unique_ptr<FonteGradeTela> fonte;
        if (auto* tela = dynamic_cast<shell::TelaEntrada*>(&janela); tela && tela->dbgBrowse())
            fonte = std::make_unique<FonteGradeTela>(*tela);
        else if (auto* consulta = dynamic_cast<shell::frmBrowse*>(&janela); consulta && consulta->dbgBrowse())
            fonte = std::make_unique<FonteGradeTela>(*consulta, *consulta, *consulta->dbgBrowse());
        if (!fonte) return;
        const bool ehConsulta = dynamic_cast<shell::frmBrowse*>(&janela) != nullptr;
        frmGrafico* grafico = frmGrafico::GraficoTela(*fonte, ehConsulta, p, [p](const QString& texto) {
            Aviso(p, texto);
        });
        if (grafico != nullptr) MostraGrafico(grafico, p);
    };
    // The save command on a graph saves its picture; on any other window it saves the record.
    servicos.salvaDados = [principal, salva = servicos.salvaDados] {
        shell::mdiZOV* p = principal();
        if (auto* grafico = p ? dynamic_cast<frmGrafico*>(p->TelaAtiva()) : nullptr) return SalvaGrafico(*grafico);
        if (salva) salva();
    };
    // "Configurar Impressora" and the tool bar's printer button: the set-up of the report windows.
    servicos.configuraImpressora = [principal] { ConfiguraImpressora(principal()); };
}

shell::ListaJanelas JanelasSaida(std::function<shell::mdiZOV*()> principal) {
    // "Co&nfigurar": the settings dialog of the active graph.
    return {{QStringLiteral("frmConfGraf"), shell::NumeroTela::frmConfGraf, QStringLiteral("Menu_ConfGraf"),
             QStringLiteral("Configurar gráfico"), shell::TipoJanela::Modal, {},
             [principal = std::move(principal)]() -> QWidget* {
                 shell::mdiZOV* p = principal();
                 auto* grafico = p ? dynamic_cast<frmGrafico*>(p->TelaAtiva()) : nullptr;
                 return grafico ? new frmConfGraf(*grafico, p) : nullptr;
             }}};
}

} // namespace zov::output
