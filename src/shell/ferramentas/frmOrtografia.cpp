/*
 * Walks a copy of the text word by word and lets the user settle the words the dictionary rejects.
 * Inicia has to run before the dialog is shown, since it looks for the first word to stop at. From
 * then on the buttons lead to Ignora or Altera, which move m_posicao past the word and hand over
 * to Avanca; that either puts the next word on screen or ends the dialog. m_atual marks the
 * current word by start and length in m_texto, so it is valid only until the text changes.
 */
#include "shell/ferramentas/frmOrtografia.h"

#include "platform/ortografia/Ortografia.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

// How many characters of the text around the word the dialog shows on each side.
constexpr qsizetype kContexto = 40;

} // namespace

// The Ortografia object is held by reference and must outlive the dialog. The text is a copy, so
// the caller has to fetch the result with Texto().
frmOrtografia::frmOrtografia(const QString& texto, platform::Ortografia& ortografia, QWidget* parent)
    : QDialog(parent), m_ortografia(ortografia), m_texto(texto) {
    setObjectName(QStringLiteral("frmOrtografia"));
    setWindowTitle(QStringLiteral("Verificação ortográfica"));
    MontaTela();
}

void frmOrtografia::MontaTela() {
    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Não consta do dicionário:"), this), 0, 0);
    m_txtPalavra = new QLineEdit(this);
    m_txtPalavra->setObjectName(QStringLiteral("txtPalavra"));
    m_txtPalavra->setReadOnly(true);
    grade->addWidget(m_txtPalavra, 1, 0);
    m_labContexto = new QLabel(this);
    m_labContexto->setObjectName(QStringLiteral("labContexto"));
    m_labContexto->setTextFormat(Qt::RichText);
    m_labContexto->setWordWrap(true);
    m_labContexto->setMinimumWidth(320);
    grade->addWidget(m_labContexto, 2, 0);
    auto* labAlterar = new QLabel(QStringLiteral("Alterar &para:"), this);
    m_txtAlterarPara = new QLineEdit(this);
    m_txtAlterarPara->setObjectName(QStringLiteral("txtAlterarPara"));
    labAlterar->setBuddy(m_txtAlterarPara);
    grade->addWidget(labAlterar, 3, 0);
    grade->addWidget(m_txtAlterarPara, 4, 0);
    auto* labSugestoes = new QLabel(QStringLiteral("&Sugestões:"), this);
    m_lstSugestoes = new QListWidget(this);
    m_lstSugestoes->setObjectName(QStringLiteral("lstSugestoes"));
    labSugestoes->setBuddy(m_lstSugestoes);
    grade->addWidget(labSugestoes, 5, 0);
    grade->addWidget(m_lstSugestoes, 6, 0);

    auto* botoes = new QVBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* titulo) {
        b = new QPushButton(QString::fromUtf8(titulo), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(m_botIgnorar, "botIgnorar", "&Ignorar");
    botao(m_botIgnorarTodas, "botIgnorarTodas", "Ignorar &todas");
    botao(m_botAlterar, "botAlterar", "&Alterar");
    botao(m_botAlterarTodas, "botAlterarTodas", "Alterar t&odas");
    botoes->addStretch(1);
    botao(m_botCancelar, "botCancelar", "Cancelar");
    grade->addLayout(botoes, 0, 1, 7, 1);
    // With automatic default off on every button, this stays the only default one, so Enter in the
    // change box means Alterar.
    m_botAlterar->setDefault(true);

    // MostraPalavra relies on this connection: selecting a suggestion there is what fills the
    // change box.
    connect(m_lstSugestoes, &QListWidget::currentTextChanged, m_txtAlterarPara, &QLineEdit::setText);
    connect(m_lstSugestoes, &QListWidget::itemActivated, this, [this] { Altera(false); });
    connect(m_botIgnorar, &QPushButton::clicked, this, [this] { Ignora(false); });
    connect(m_botIgnorarTodas, &QPushButton::clicked, this, [this] { Ignora(true); });
    connect(m_botAlterar, &QPushButton::clicked, this, [this] { Altera(false); });
    connect(m_botAlterarTodas, &QPushButton::clicked, this, [this] { Altera(true); });
    connect(m_botCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmOrtografia::Inicia() {
    m_posicao = 0;
    m_concluida = false;
    Avanca();
    return !m_concluida;
}

// Each pass splits m_texto anew and skips the words that start before m_posicao. Troca leaves
// m_posicao behind the inserted text, so a replacement that contains the replaced word is not
// replaced again and the loop ends.
void frmOrtografia::Avanca() {
    for (bool trocou = true; trocou;) {
        trocou = false;
        for (const platform::PalavraTexto& p : platform::PalavrasTexto(m_texto)) {
            if (p.inicio < m_posicao) continue;
            m_atual = p;
            const QString palavra = PalavraAtual();
            // Looked up before the dictionary is asked. The key is compared exactly, so a change
            // of "casa" everywhere does not touch "Casa".
            if (const auto troca = m_trocasTodas.constFind(palavra); troca != m_trocasTodas.cend()) {
                // Replacing shifts the later words: the list is made again from the new text.
                Troca(*troca);
                trocou = true;
                break;
            }
            if (!m_ortografia.Correta(palavra)) {
                MostraPalavra();
                return;
            }
        }
    }
    m_concluida = true;
    // While Inicia runs the dialog is not yet visible; the end of the text is then reported by its
    // return value alone.
    if (isVisible()) accept();
}

void frmOrtografia::MostraPalavra() {
    const QString palavra = PalavraAtual();
    m_txtPalavra->setText(palavra);
    // The context is cut at the ends of the text. A word at 10 with length 5 in a text of 100
    // gives de = 0 and ate = 55, so 10 characters stand before it and 40 after.
    const qsizetype de = std::max<qsizetype>(0, m_atual.inicio - kContexto);
    const qsizetype ate = std::min(m_texto.size(), m_atual.inicio + m_atual.tamanho + kContexto);
    // The label takes rich text, so the user's text is escaped, or a "<" in it would be read as
    // markup.
    auto limpo = [](const QString& s) { return s.toHtmlEscaped().replace(u'\n', u' ').replace(u'\r', u' '); };
    m_labContexto->setText(limpo(m_texto.mid(de, m_atual.inicio - de)) + QStringLiteral("<b><u>") +
                           limpo(palavra) + QStringLiteral("</u></b>") +
                           limpo(m_texto.mid(m_atual.inicio + m_atual.tamanho, ate - m_atual.inicio - m_atual.tamanho)));
    m_lstSugestoes->clear();
    m_lstSugestoes->addItems(m_ortografia.Sugestoes(palavra));
    if (m_lstSugestoes->count() > 0) m_lstSugestoes->setCurrentRow(0);
    else m_txtAlterarPara->setText(palavra);
    m_txtAlterarPara->setFocus();
    m_txtAlterarPara->selectAll();
}

void frmOrtografia::Ignora(bool todas) {
    if (todas) m_ortografia.Ignora(PalavraAtual());
    m_posicao = m_atual.inicio + m_atual.tamanho;
    Avanca();
}

void frmOrtografia::Altera(bool todas) {
    const QString nova = m_txtAlterarPara->text();
    // Stored before Troca: PalavraAtual reads the word out of m_texto and would no longer find the
    // old one afterwards.
    if (todas) m_trocasTodas.insert(PalavraAtual(), nova);
    Troca(nova);
    Avanca();
}

// The word becomes nova; the check goes on after it, so a change to an unknown word is not
// asked again.
void frmOrtografia::Troca(const QString& nova) {
    // A word of 4 characters at 10 replaced by one of 6 leaves m_posicao at 16. m_atual keeps the
    // old length until Avanca sets it again.
    m_texto.replace(m_atual.inicio, m_atual.tamanho, nova);
    m_posicao = m_atual.inicio + nova.size();
}

QString frmOrtografia::PalavraAtual() const { return m_texto.mid(m_atual.inicio, m_atual.tamanho); }

} // namespace zov::shell
