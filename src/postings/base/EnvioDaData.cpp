/*
 * Writes the date's month into the sending box and remembers that text, so the next call can tell
 * it from one typed by the clerk.
 */
#include "postings/base/EnvioDaData.h"

#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>

namespace zov::lancamentos {

void EnvioDaData::Segue() {
    namespace Sit = shell::SituacaoTela;
    if (m_janela.vgPriVez || (m_janela.vgSituacao != Sit::Incluindo && m_janela.vgSituacao != Sit::Alterando)) return;
    const QDate data = m_janela.Campo(m_caixaData).Value().toDate();
    const QString envio = m_janela.Campo(m_caixaEnvio).Text().trimmed();
    // After the program wrote 032024, a date moved to April gives 042024, but a typed 052024
    // differs from m_doPrograma and stays.
    if (!data.isValid() || (envio.toInt() > 0 && envio != m_doPrograma)) return;
    m_janela.Campo(m_caixaEnvio).Text(data.toString(QStringLiteral("MMyyyy")));
    m_doPrograma = m_janela.Campo(m_caixaEnvio).Text().trimmed();
}

} // namespace zov::lancamentos
