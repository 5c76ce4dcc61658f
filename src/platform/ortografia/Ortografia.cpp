/*
 * Wraps one Hunspell dictionary: the constructor finds the files and notes their encoding, and
 * later queries convert the word to that encoding and the suggestions back. With no dictionary
 * loaded, Correta accepts every word and Sugestoes returns an empty list, so both can be called
 * without asking Valida() first.
 */
#include "platform/ortografia/Ortografia.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

namespace zov::platform {

Ortografia::Ortografia(const QString& idioma, const QStringList& pastas) {
    for (const QString& pasta : pastas) {
        const QString aff = pasta + u'/' + idioma + QStringLiteral(".aff");
        const QString dic = pasta + u'/' + idioma + QStringLiteral(".dic");
        // A folder holding only one of the two files is passed over and the search goes on.
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) continue;
        m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
        // Codifica and Decodifica both depend on this flag. Any declared encoding other than UTF-8
        // is handled as Latin-1.
        m_utf8 = QString::fromStdString(m_hunspell->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
        return;
    }
}

Ortografia::~Ortografia() = default;

QStringList Ortografia::PastasPadrao() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

bool Ortografia::Correta(const QString& palavra) const {
    if (!m_hunspell || palavra.isEmpty() || m_ignoradas.contains(palavra)) return true;
    return m_hunspell->spell(Codifica(palavra));
}

QStringList Ortografia::Sugestoes(const QString& palavra) const {
    QStringList sugestoes;
    if (!m_hunspell) return sugestoes;
    for (const std::string& s : m_hunspell->suggest(Codifica(palavra))) sugestoes << Decodifica(s);
    return sugestoes;
}

std::string Ortografia::Codifica(const QString& texto) const {
    return m_utf8 ? texto.toStdString() : texto.toLatin1().toStdString();
}

QString Ortografia::Decodifica(const std::string& texto) const {
    return m_utf8 ? QString::fromStdString(texto) : QString::fromLatin1(texto.data(), qsizetype(texto.size()));
}

} // namespace zov::platform
