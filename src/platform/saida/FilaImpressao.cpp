/*
 * Sends raw print data either to a CUPS queue or to a file behind the same interface, and answers
 * two questions about the system's printers. The calls go in order: Abre, IniciaTarefa, Escreve as
 * often as needed, then TerminaTarefa or CancelaTarefa. In the CUPS version a positive m_tarefa
 * means a job is open, and Escreve and TerminaTarefa fail without one. The file version keeps no
 * job state beyond the open file.
 */
#include "platform/saida/FilaImpressao.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QFile>

#include <cups/cups.h>

namespace zov::platform {

namespace {

class FilaCupsImpl : public FilaImpressao {
public:
    // A job neither finished nor cancelled is cancelled here, so a half-sent one is not left in
    // the queue.
    ~FilaCupsImpl() override {
        if (m_tarefa > 0)
            CancelaTarefa();
    }
    bool Abre(const QString& nome) override {
        m_nome = nome;
        cups_dest_t* destinos = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
        // cupsGetDest points into the list, so only the yes or no is kept once the list is freed.
        const bool achou = cupsGetDest(nome.toUtf8().constData(), nullptr, n, destinos) != nullptr;
        cupsFreeDests(n, destinos);
        if (!achou)
            m_erro = QStringLiteral("Impressora não encontrada: %1").arg(nome);
        return achou;
    }
    bool IniciaTarefa(const QString& titulo) override {
        // Creates an empty job, its id being 0 on failure. The data follow as a document started
        // below.
        m_tarefa = cupsCreateJob(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(),
                                 titulo.toUtf8().constData(), 0, nullptr);
        if (m_tarefa <= 0) {
            m_erro = QString::fromUtf8(cupsLastErrorString());
            return false;
        }
        // CUPS_FORMAT_RAW asks CUPS to pass the bytes on without filtering, and the final 1 marks
        // this as the job's last document.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(), m_tarefa,
                              titulo.toUtf8().constData(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
            // The text is taken before the cancel, a further CUPS request that could replace the
            // last error. The job already exists at this point and would otherwise stay in the
            // queue with no data.
            m_erro = QString::fromUtf8(cupsLastErrorString());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(), m_tarefa, 0);
            m_tarefa = 0;
            return false;
        }
        return true;
    }
    qint64 Escreve(const QByteArray& dados) override {
        if (m_tarefa <= 0)
            return 0;
        // HTTP_STATUS_CONTINUE means the server is ready for more. The answer is all or nothing:
        // the full size or 0.
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) !=
            HTTP_STATUS_CONTINUE) {
            m_erro = QString::fromUtf8(cupsLastErrorString());
            return 0;
        }
        return dados.size();
    }
    bool TerminaTarefa() override {
        if (m_tarefa <= 0)
            return false;
        const ipp_status_t st = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData());
        // Cleared before the status is checked, so the destructor does not cancel a job that has
        // already been sent.
        m_tarefa = 0;
        // The IPP success codes run up to IPP_STATUS_OK_CONFLICTING, and anything above is a
        // failure.
        if (st > IPP_STATUS_OK_CONFLICTING) {
            m_erro = QString::fromUtf8(cupsLastErrorString());
            return false;
        }
        return true;
    }
    void CancelaTarefa() override {
        if (m_tarefa > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(), m_tarefa, 0);
        m_tarefa = 0;
    }
    QString Erro() const override { return m_erro; }

private:
    QString m_nome;
    int m_tarefa = 0;
    QString m_erro;
};

// The queue name and job title are ignored. The file is opened by the first job and stays open for
// the next ones, and Append keeps what it held before.
class FilaArquivoImpl : public FilaImpressao {
public:
    explicit FilaArquivoImpl(const QString& caminho) : m_arquivo(caminho) {}
    bool Abre(const QString&) override { return true; }
    bool IniciaTarefa(const QString&) override {
        if (!m_arquivo.isOpen() && !m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_erro = engine::MotivoDoArquivo(m_arquivo);
            return false;
        }
        return true;
    }
    qint64 Escreve(const QByteArray& dados) override {
        const qint64 n = m_arquivo.write(dados);
        if (n != dados.size())
            m_erro = engine::MotivoDoArquivo(m_arquivo);
        // QFile::write returns -1 on error. It becomes 0, so the caller's comparison with the size
        // sent still shows the failure.
        return n < 0 ? 0 : n;
    }
    // QFile buffers its writes, so an error may show only when the buffer is flushed.
    bool TerminaTarefa() override { return m_arquivo.flush(); }
    void CancelaTarefa() override {}
    QString Erro() const override { return m_erro; }

private:
    QFile m_arquivo;
    QString m_erro;
};

} // namespace

std::unique_ptr<FilaImpressao> FilaCups() {
    return std::make_unique<FilaCupsImpl>();
}

std::unique_ptr<FilaImpressao> FilaArquivo(const QString& caminho) {
    return std::make_unique<FilaArquivoImpl>(caminho);
}

QString RecusaDaImpressora(const QString& nome) {
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString recusa;
    if (const cups_dest_t* d = cupsGetDest(nome.toUtf8().constData(), nullptr, n, destinos)) {
        const char* aceita = cupsGetOption("printer-is-accepting-jobs", d->num_options, d->options);
        // Only an explicit "false" is a refusal. A queue that does not report the option counts as
        // accepting.
        if (aceita && QByteArray(aceita) == "false") {
            const char* motivo = cupsGetOption("printer-state-message", d->num_options, d->options);
            // Both values go in one arg call, so a "%2" inside the printer's name is not taken for
            // a placeholder.
            recusa = QStringLiteral("A impressora \"%1\" não está aceitando trabalhos%2; nada foi impresso.")
                         .arg(nome, motivo && *motivo ? QStringLiteral(" (%1)").arg(QString::fromUtf8(motivo)) : QString());
        }
    } else {
        recusa = QStringLiteral("A impressora \"%1\" não foi encontrada; nada foi impresso.").arg(nome);
    }
    cupsFreeDests(n, destinos);
    return recusa;
}

QString ImpressoraDoSistema() {
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString nome;
    // A null name asks for the default destination. Its name is copied before the list that owns
    // it is freed.
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, destinos))
        nome = QString::fromUtf8(d->name);
    cupsFreeDests(n, destinos);
    return nome;
}

} // namespace zov::platform
