#pragma once

#include <QString>

#include <optional>

namespace zov::audit_export {

// The month of sending of the audit court's export. The user types it, and the registries, the
// postings and the export window's own table keep it, month first: "MMYYYY" ("032024"). The six
// export tables, their selections and the file names use it year first: "YYYYMM" ("202403"), so
// that the files sort by date. Both forms are made here and nowhere else.
class MesEnvio {
public:
    // The month as typed: exactly six digits, month first. No value for anything else (blank,
    // shorter, letters); the month's number itself is not examined, as the court's files take it.
    static std::optional<MesEnvio> DoDigitado(const QString& mmyyyy);

    // "MMYYYY", as typed and as the source tables' `Envio` fields hold it.
    QString digitado() const { return m_digitado; }
    // "YYYYMM": the typed text's last four characters followed by its first two.
    QString anoMes() const;
    // "MM/YYYY", as the messages name the month.
    QString barra() const { return m_digitado.left(2) + u'/' + m_digitado.mid(2); }

private:
    explicit MesEnvio(QString digitado) : m_digitado(std::move(digitado)) {}
    QString m_digitado;
};

} // namespace zov::audit_export
