#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace zov::platform {

// A print queue that takes raw bytes: the printer's own language reaches it unchanged.
class FilaImpressao {
public:
    virtual ~FilaImpressao() = default;
    // Opens the queue by name; false when it does not exist or cannot be reached.
    virtual bool Abre(const QString& nome) = 0;
    // Starts a job; false when the queue refused it.
    virtual bool IniciaTarefa(const QString& titulo) = 0;
    // Bytes taken (fewer than sent is a failure).
    virtual qint64 Escreve(const QByteArray& dados) = 0;
    virtual bool TerminaTarefa() = 0;
    virtual void CancelaTarefa() = 0;
    // Description of the last failure.
    virtual QString Erro() const = 0;
};

// The CUPS queue of the printer, jobs sent as raw data (libcups).
std::unique_ptr<FilaImpressao> FilaCups();
// A file in place of the queue: every job appended to it, one after another.
std::unique_ptr<FilaImpressao> FilaArquivo(const QString& caminho);
// The name of the system's default printer ("" when none).
QString ImpressoraDoSistema();
// Why the CUPS queue nome takes no job now: it is not accepting jobs (cupsreject) or does not
// exist; empty when it takes them. A queue only paused (cupsdisable) takes jobs and keeps them.
QString RecusaDaImpressora(const QString& nome);

} // namespace zov::platform
