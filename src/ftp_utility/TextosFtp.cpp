/*
 * Turns sizes, attribute flags and dates into the listing's text, without keeping state.
 */
#include "ftp_utility/TextosFtp.h"

#include <QLocale>

namespace zov::ftp {

QString TextosFtp::Bytes(qint64 bytes) {
    if (bytes == 0) return {};
    // The Brazilian form ("1.159.847") the rest of the system shows, whatever the station's locale.
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Clearing this option makes sure the grouping dots are written.
    local.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    return local.toString(bytes);
}

QString TextosFtp::Atributos(const platform::cDirItem& item) {
    const std::pair<bool, char> marcas[] = {
        {item.Archive, 'A'}, {item.Compressed, 'C'}, {item.Directory, 'D'},
        {item.Hidden, 'H'},  {item.Normal, 'N'},     {item.Offline, 'O'},
        {item.ReadOnly, 'R'}, {item.System, 'S'},     {item.Temporary, 'T'},
    };
    QString texto;
    // Each mark takes three characters, so the text is 27 long whatever is set; a read-only file
    // shows " R " in seventh place.
    for (const auto& [ligado, letra] : marcas)
        texto += ligado ? QStringLiteral(" %1 ").arg(QLatin1Char(letra)) : QStringLiteral(" - ");
    return texto;
}

QString TextosFtp::Data(const QDateTime& quando) {
    // An invalid time gives an empty text.
    return quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace zov::ftp
