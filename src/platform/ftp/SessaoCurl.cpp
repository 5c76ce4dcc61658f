/*
 * Runs FTP requests over one libcurl handle, kept for the life of the object so that an open
 * connection can serve the next request. Prepara comes first for each request, since it wipes the
 * options of the one before; ComandosAntes and other settings follow, then Executa. The reply
 * code, the entry folder and m_ultimaResposta are read afterwards. The handle holds plain pointers
 * to this object, to m_erro and to m_antes, so these must outlive its use of them.
 */
#include "platform/ftp/SessaoCurl.h"

#include <QUrl>

#include <mutex>

namespace zov::platform {

namespace {

void IniciaCurl() {
    // The global set-up must run once before the first handle is made, even when sessions are
    // created on several threads.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QStringList PartesCaminho(const QString& caminho) {
    QString c = caminho;
    if (c.startsWith(QLatin1Char('/'))) c.remove(0, 1);
    return c.split(QLatin1Char('/'));
}

// libcurl copies each string, so the temporary UTF-8 text may go at once. No commands gives a null
// list, which CURLOPT_QUOTE takes as nothing to send.
curl_slist* Lista(const QStringList& comandos) {
    curl_slist* lista = nullptr;
    for (const QString& c : comandos)
        lista = curl_slist_append(lista, c.toUtf8().constData());
    return lista;
}

} // namespace

SessaoCurl::SessaoCurl() {
    IniciaCurl();
    m_curl = curl_easy_init();
}

SessaoCurl::~SessaoCurl() {
    // The handle goes before the list it may still point to.
    if (m_curl) curl_easy_cleanup(m_curl);
    LiberaListas();
}

void SessaoCurl::LiberaListas() {
    curl_slist_free_all(m_antes);
    // Null lets the next Prepara or the destructor call this again without freeing the list twice.
    m_antes = nullptr;
}

QByteArray SessaoCurl::Url(const QString& servidor, const QString& caminho) {
    QString host = servidor.trimmed();
    if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) host.remove(0, 6);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QByteArray url = "ftp://" + host.toUtf8() + "/";
    // "%2F" first: an absolute path is taken from the server's root, not from the login folder.
    if (caminho.startsWith(QLatin1Char('/'))) url += "%2F";
    const QStringList partes = PartesCaminho(caminho);
    for (int i = 0; i < partes.size(); ++i) {
        if (i > 0) url += '/';
        url += QUrl::toPercentEncoding(partes[i]);
    }
    return url;
}

void SessaoCurl::Prepara(const OpcoesSessao& opcoes, const QString& caminho) {
    // The reset also makes the handle forget m_antes, so it must come before the list is freed.
    curl_easy_reset(m_curl); // keeps the open connection
    LiberaListas();
    m_erro[0] = '\0';
    m_url = Url(opcoes.servidor, caminho);
    m_usuario = opcoes.usuario.toUtf8();
    m_senha = opcoes.senha.toUtf8();
    m_autoridades = opcoes.autoridades.toLocal8Bit();
    curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_usuario.constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_senha.constData());
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // TLS whenever the server offers it; certificate and host name always verified.
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_autoridades.isEmpty()) curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_autoridades.constData());
    // Sends one CWD with the whole folder path instead of one for each level.
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    // Null keeps passive mode; "-" asks for active mode on the address of the control connection.
    curl_easy_setopt(m_curl, CURLOPT_FTPPORT, opcoes.passivo ? nullptr : "-");
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, opcoes.ascii ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_erro);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &SessaoCurl::Resposta);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, 30L);     // seconds
    curl_easy_setopt(m_curl, CURLOPT_ACCEPTTIMEOUT_MS, 30000L); // active mode: server's data call
    // A transfer that moves less than 1 byte/s for 60 s has lost its server.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "Dorvex FTP Client");
    // Requests without a body of their own still hand libcurl's header lines to the writer.
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SessaoCurl::Descarta);
}

void SessaoCurl::ComandosAntes(const QStringList& comandos) {
    // libcurl keeps the pointer without copying the list, so the new one stays in m_antes until
    // the request is over. Call this after Prepara, which would drop it.
    curl_slist_free_all(m_antes);
    m_antes = Lista(comandos);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, m_antes);
}

CURLcode SessaoCurl::Executa() {
    return curl_easy_perform(m_curl);
}

int SessaoCurl::CodigoResposta() const {
    // Stays 0 when no reply has arrived.
    long codigo = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &codigo);
    return static_cast<int>(codigo);
}

QString SessaoCurl::PastaEntrada() const {
    char* pasta = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &pasta);
    // The text belongs to libcurl, hence the copy; it is null when the server reported no entry
    // folder.
    return pasta ? QString::fromUtf8(pasta) : QString();
}

size_t SessaoCurl::Descarta(char*, size_t tamanho, size_t n, void*) {
    // Any other count would make libcurl abort the transfer.
    return tamanho * n;
}

size_t SessaoCurl::Resposta(char* dados, size_t tamanho, size_t n, void* eu) {
    auto* sessao = static_cast<SessaoCurl*>(eu);
    // The data has no closing zero, so its length is passed along. Blank lines are skipped below
    // to keep the last reply that has text.
    const QString linha = QString::fromUtf8(dados, static_cast<qsizetype>(tamanho * n)).trimmed();
    if (!linha.isEmpty()) sessao->m_ultimaResposta = linha;
    return tamanho * n;
}

} // namespace zov::platform
