#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace zov::platform {

// A spelling dictionary (Hunspell's .aff and .dic pair) that says whether a word is spelt right
// and which words it would offer instead. Words the user chose to ignore count as right for the
// life of the object.
class Ortografia {
public:
    // The dictionary named idioma ("pt_BR") in the first of pastas that holds both of its files;
    // Valida() is false when none does.
    explicit Ortografia(const QString& idioma = QStringLiteral("pt_BR"), const QStringList& pastas = PastasPadrao());
    ~Ortografia();
    Ortografia(const Ortografia&) = delete;
    Ortografia& operator=(const Ortografia&) = delete;

    bool Valida() const { return m_hunspell != nullptr; }
    bool Correta(const QString& palavra) const;
    QStringList Sugestoes(const QString& palavra) const;
    void Ignora(const QString& palavra) { m_ignoradas.insert(palavra); }

    // Where the system's packages put the dictionaries.
    static QStringList PastasPadrao();

private:
    std::string Codifica(const QString& texto) const;
    QString Decodifica(const std::string& texto) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true; // the dictionary's own encoding (its SET line); else Latin-1
    QSet<QString> m_ignoradas;
};

} // namespace zov::platform
