#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <curl/curl.h>

namespace zov::platform {

// What every request of a connection shares.
struct OpcoesSessao {
    QString servidor; // "host" or "host:port"
    QString usuario;
    QString senha;
    QString autoridades; // PEM file of extra certificate authorities; empty for the system's
    bool passivo = false;
    bool ascii = false;
};

// One libcurl easy handle: libcurl keeps the control connection open between requests made on it,
// so a connection lives as long as this object. Each request starts from the shared options.
class SessaoCurl {
public:
    SessaoCurl();
    ~SessaoCurl();
    SessaoCurl(const SessaoCurl&) = delete;
    SessaoCurl& operator=(const SessaoCurl&) = delete;

    bool Valida() const { return m_curl != nullptr; }
    CURL* Handle() const { return m_curl; }

    // Clears the previous request's options and sets the shared ones for a request on caminho, a
    // remote path, absolute or relative to the login folder (a trailing "/" for a folder; empty
    // for the login folder itself).
    void Prepara(const OpcoesSessao& opcoes, const QString& caminho);
    // FTP commands sent before the transfer (QUOTE).
    void ComandosAntes(const QStringList& comandos);
    CURLcode Executa();

    // The server's last reply ("530 Login incorrect."), without its line end.
    QString UltimaResposta() const { return m_ultimaResposta; }
    int CodigoResposta() const;
    // libcurl's own detail of the last failure.
    QString Detalhe() const { return QString::fromUtf8(m_erro); }
    // The folder the server put the user in after login.
    QString PastaEntrada() const;

    // The URL of a remote path on servidor, each part percent-encoded.
    static QByteArray Url(const QString& servidor, const QString& caminho);

private:
    static size_t Resposta(char* dados, size_t tamanho, size_t n, void* eu);
    static size_t Descarta(char* dados, size_t tamanho, size_t n, void* eu);
    void LiberaListas();

    CURL* m_curl = nullptr;
    curl_slist* m_antes = nullptr;
    QByteArray m_url;
    QByteArray m_usuario;
    QByteArray m_senha;
    QByteArray m_autoridades;
    QString m_ultimaResposta;
    char m_erro[CURL_ERROR_SIZE] = {};
};

} // namespace zov::platform
