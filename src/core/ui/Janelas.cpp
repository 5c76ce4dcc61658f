/*
 * Finds windows by title, hands documents to the desktop and fills operator lists; the three
 * helpers share no state.
 */
#include "core/ui/Janelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace zov::core {

namespace {

// Window titles are read into a 256-character buffer ending in a NUL.
constexpr qsizetype kMaxTitulo = 255;

QUrl EnderecoDe(const QString& caminho) {
    // "C:/a.doc" parses with the one-letter scheme "c" and "/tmp/a.doc" with none: both go on as
    // local files, while "https:" stays an address.
    const QUrl url(caminho);
    // A scheme of one letter is a drive letter, not an address.
    if (url.isValid() && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(caminho);
}

} // namespace

QWidget* ProcuraJanela(const QString& titulo) {
    const QList<QWidget*> janelas = QApplication::topLevelWidgets();
    for (QWidget* janela : janelas) {
        // Only the window's title is cut, so a titulo above 255 characters matches nothing. Hidden
        // windows are searched too.
        const QString texto = janela->windowTitle().left(kMaxTitulo);
        if (!texto.isEmpty() && texto.compare(titulo, Qt::CaseInsensitive) == 0) return janela;
    }
    return nullptr;
}

bool AbreDocumento(const QString& caminho, QWidget* janelaPrincipal, const QString& tituloMsg,
                   const std::function<QString()>& textoErro) {
    if (QDesktopServices::openUrl(EnderecoDe(caminho))) return true;
    QApplication::beep();
    // textoErro is called only after a failure; an empty function gives a box without text.
    QMessageBox::critical(janelaPrincipal, tituloMsg, textoErro ? textoErro() : QString());
    return false;
}

void PreencheOperadores(QComboBox* combo, bool comLike) {
    combo->clear();
    combo->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="),
                     QStringLiteral("<"), QStringLiteral("<=")});
    // Added last, so the six comparisons keep positions 0 to 5 either way.
    if (comLike) combo->addItem(QStringLiteral("LIKE"));
    combo->setCurrentIndex(0);
}

} // namespace zov::core
