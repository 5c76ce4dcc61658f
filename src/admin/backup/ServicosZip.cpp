#include "admin/backup/ServicosZip.h"

#include "admin/backup/EspacoEmDisco.h"
#include "admin/backup/PastaTrabalho.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLocale>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace zov::admin {

namespace {

// What a libzip error means for the user, in Portuguese, with the library's own words (English) at
// the end for whoever looks into it: "a soma de verificação (CRC) não confere (libzip: CRC error)".
QString DescricaoErro(const zip_error_t* erro) {
    QString texto;
    switch (zip_error_code_zip(erro)) {
    case ZIP_ER_CRC: texto = QStringLiteral("a soma de verificação (CRC) do conteúdo não confere"); break;
    case ZIP_ER_NOZIP: texto = QStringLiteral("não é um arquivo compactado (zip)"); break;
    case ZIP_ER_INCONS: texto = QStringLiteral("as informações internas do arquivo compactado não conferem"); break;
    case ZIP_ER_EOF: texto = QStringLiteral("o arquivo termina antes do esperado"); break;
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB: texto = QStringLiteral("os dados compactados estão corrompidos"); break;
    case ZIP_ER_COMPNOTSUPP: texto = QStringLiteral("o método de compactação não é aceito"); break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: texto = QStringLiteral("o arquivo compactado está protegido por senha"); break;
    case ZIP_ER_EXISTS: texto = QStringLiteral("há mais de uma entrada com o mesmo nome"); break;
    case ZIP_ER_MULTIDISK: texto = QStringLiteral("arquivos compactados em vários volumes não são aceitos"); break;
    case ZIP_ER_NOENT: texto = QStringLiteral("o arquivo não existe"); break;
    case ZIP_ER_OPEN: texto = QStringLiteral("não foi possível abrir o arquivo"); break;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: texto = QStringLiteral("erro de leitura do disco"); break;
    case ZIP_ER_WRITE: texto = QStringLiteral("erro de gravação no disco"); break;
    case ZIP_ER_TMPOPEN: texto = QStringLiteral("não foi possível criar o arquivo temporário"); break;
    case ZIP_ER_RENAME: texto = QStringLiteral("não foi possível renomear o arquivo temporário"); break;
    case ZIP_ER_CLOSE: texto = QStringLiteral("não foi possível concluir a gravação do arquivo"); break;
    case ZIP_ER_REMOVE: texto = QStringLiteral("não foi possível excluir o arquivo"); break;
    case ZIP_ER_MEMORY: texto = QStringLiteral("memória insuficiente"); break;
    case ZIP_ER_CANCELLED: texto = QStringLiteral("operação cancelada"); break;
    case ZIP_ER_OPNOTSUPP: texto = QStringLiteral("a operação não é possível nesse tipo de arquivo"); break;
    default: texto = QStringLiteral("erro da biblioteca de compactação"); break;
    }
    // The system's cause, when libzip met one ("Write error: No space left on device"); a read or a
    // write of the disk is told by that cause alone ("não há espaço livre no disco").
    if (zip_error_system_type(erro) == ZIP_ET_SYS && zip_error_code_system(erro) != 0) {
        const QString causa = engine::MotivoDoErrno(zip_error_code_system(erro));
        const int codigo = zip_error_code_zip(erro);
        const bool doDisco = codigo == ZIP_ER_WRITE || codigo == ZIP_ER_READ || codigo == ZIP_ER_SEEK || codigo == ZIP_ER_TELL;
        texto = doDisco ? causa : texto + QStringLiteral(": ") + causa;
    }
    return texto + QStringLiteral(" (libzip: ") + QString::fromLocal8Bit(zip_error_strerror(const_cast<zip_error_t*>(erro))) +
           u')';
}

QString TextoErroZip(zip_t* z) {
    return DescricaoErro(zip_get_error(z));
}

QString TextoErroArquivoZip(zip_file_t* f) {
    return DescricaoErro(zip_file_get_error(f));
}

QString TextoCodigoZip(int codigo) {
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString texto = DescricaoErro(&e);
    zip_error_fini(&e);
    return texto;
}

struct EstadoProgresso {
    const ProgressoZip* progresso;
    int acao;
    QString arquivo;
    int ultimo = -1;
    bool cancelado = false;
};

bool Avisa(EstadoProgresso& estado, int percentual) {
    if (!*estado.progresso || estado.cancelado) return !estado.cancelado;
    if (percentual == estado.ultimo) return true;
    estado.ultimo = percentual;
    if (!(*estado.progresso)(MensagemZip(estado.acao, estado.arquivo, percentual))) estado.cancelado = true;
    return !estado.cancelado;
}

void AoProgredir(zip_t*, double fracao, void* dados) {
    auto* estado = static_cast<EstadoProgresso*>(dados);
    Avisa(*estado, int(fracao * 100.0));
}

int AoCancelar(zip_t*, void* dados) {
    return static_cast<EstadoProgresso*>(dados)->cancelado ? 1 : 0;
}

// "*.*" and "*.MDB" style patterns, case ignored, matched against the entry's own name.
bool CasaPadrao(const QString& nome, const QString& padrao) {
    if (padrao.isEmpty() || padrao == QStringLiteral("*.*") || padrao == QStringLiteral("*")) return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(padrao),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FechaArquivoZip {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

QString MensagemZip(int acao, const QString& arquivo, int percentual) {
    // Fields 2 (action), 4 (file) and 7 (percentage) carry meaning; the others are empty.
    return QStringLiteral("ZOV|%1||%2|||%3").arg(acao).arg(arquivo).arg(percentual);
}

QString ServicosZip::Compacta(const QString& arquivo, const QString& origem, const QString& nomeNoArquivo,
                              const ProgressoZip& progresso) {
    const QString nome = nomeNoArquivo.isEmpty() ? QFileInfo(origem).fileName() : nomeNoArquivo;
    if (!QFileInfo(origem).isFile()) return QStringLiteral("O arquivo '%1' não foi encontrado.").arg(origem);
    // libzip writes the archive to a temporary file beside it and renames it at zip_close: an old
    // archive of the same name stays whole until the new one is complete.
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) return QStringLiteral("Não foi possível criar '%1': %2").arg(arquivo, TextoCodigoZip(codigo));
    std::unique_ptr<zip_t, FechaZip> guarda(z);
    zip_source_t* fonte = zip_source_file(z, QFile::encodeName(origem).constData(), 0, -1);
    if (!fonte) return QStringLiteral("Não foi possível ler '%1': %2").arg(origem, TextoErroZip(z));
    const zip_int64_t indice = zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        zip_source_free(fonte);
        return QStringLiteral("Não foi possível incluir '%1': %2").arg(origem, TextoErroZip(z));
    }
    // Level 3 of deflate: the database packs well without the slow top levels.
    if (zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_DEFLATE, 3) < 0)
        return QStringLiteral("Não foi possível preparar a compactação: %1").arg(TextoErroZip(z));
    EstadoProgresso estado{&progresso, AcaoZipCodigo::Zipando, nome};
    Avisa(estado, 0);
    if (zip_register_progress_callback_with_state(z, 0.01, AoProgredir, nullptr, &estado) < 0 ||
        zip_register_cancel_callback_with_state(z, AoCancelar, nullptr, &estado) < 0)
        return QStringLiteral("Não foi possível preparar a compactação: %1").arg(TextoErroZip(z));
    if (zip_close(z) < 0) {
        const QString erro = estado.cancelado ? QStringLiteral("Compactação cancelada pelo usuário.")
                                              : QStringLiteral("Não foi possível gravar '%1': %2.").arg(arquivo, TextoErroZip(z));
        return erro; // the guard discards the archive; the old file of that name, if any, stays
    }
    guarda.release();
    estado.acao = AcaoZipCodigo::Zipado;
    estado.ultimo = -1;
    Avisa(estado, 100);
    return {};
}

namespace {

constexpr zip_uint64_t kBlocoZip = 1 << 20; // bytes read from an entry at a time

// Reads up to `limite` bytes of an entry (fewer only at its end); -1 on a read error.
zip_int64_t LeAte(zip_file_t* entrada, QByteArray& bloco, zip_uint64_t limite) {
    bloco.resize(qsizetype(limite));
    zip_uint64_t lidos = 0;
    while (lidos < limite) {
        const zip_int64_t n = zip_fread(entrada, bloco.data() + lidos, limite - lidos);
        if (n < 0) return -1;
        if (n == 0) break;
        lidos += zip_uint64_t(n);
    }
    bloco.resize(qsizetype(lidos));
    return zip_int64_t(lidos);
}

// A write that failed: a disk that filled meanwhile (another station took the room) told as such,
// with what was still to be written; any other failure with the system's words.
QString FalhaDeGravacao(const platform::ArquivoAoLado& saida, const QString& pasta, quint64 faltam) {
    const QString semEspaco = EspacoEmDisco::Confere(pasta, std::max<quint64>(faltam, 1));
    if (!semEspaco.isEmpty()) return semEspaco;
    // A file of a hidden work folder is told by the user's folder.
    return QStringLiteral("Não foi possível gravar na pasta '%1': %2.")
        .arg(PastaTrabalho::Conhecida(pasta), saida.Motivo());
}

} // namespace

QString ServicosZip::Descompacta(const QString& arquivo, const QString& padrao, const QString& pasta,
                                 bool manterPastas, const ProgressoZip& progresso, QStringList* extraidos,
                                 const ConfereEntradaZip& confere, const ConfereBlocoZip& confereBloco) {
    // A folder or a device (/dev/full) chosen as the archive is told as what it is; libzip would
    // only say it cannot do the operation on it.
    const QFileInfo info(arquivo);
    if (info.isDir())
        return QStringLiteral("Não foi possível abrir o arquivo '%1': %2.").arg(arquivo, engine::MotivoDoErrno(EISDIR));
    if (info.exists() && !info.isFile())
        return QStringLiteral("Não foi possível abrir o arquivo '%1': não é um arquivo comum, e sim um dispositivo ou "
                              "canal do sistema.")
            .arg(arquivo);
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    // A file that does not open as an archive is most often one cut short on its way (a copy or a
    // disk that stopped): the user is told it is damaged.
    if (!z && (codigo == ZIP_ER_NOENT || codigo == ZIP_ER_OPEN))
        return QStringLiteral("Não foi possível abrir o arquivo '%1': %2.").arg(arquivo, TextoCodigoZip(codigo));
    if (!z)
        return QStringLiteral("O arquivo '%1' está danificado ou não é um arquivo compactado: %2.").arg(arquivo, TextoCodigoZip(codigo));
    std::unique_ptr<zip_t, FechaZip> guarda(z);
    const zip_int64_t total = zip_get_num_entries(z, 0);
    if (total < 0) return QStringLiteral("Não foi possível ler '%1': %2").arg(arquivo, TextoErroZip(z));
    const QDir destino(pasta);
    QStringList escritos;
    for (zip_int64_t i = 0; i < total; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return QStringLiteral("Não foi possível ler '%1': %2").arg(arquivo, TextoErroZip(z));
        const QString nomeEntrada = QString::fromUtf8(st.name);
        if (nomeEntrada.endsWith(u'/')) continue; // a folder entry
        const QString proprio = QFileInfo(nomeEntrada).fileName();
        if (!CasaPadrao(proprio, padrao)) continue;
        QString relativo = proprio;
        if (manterPastas) {
            relativo = QDir::cleanPath(nomeEntrada);
            // An entry naming a place outside the folder is never followed.
            if (relativo.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relativo))
                return QStringLiteral("O arquivo '%1' contém um caminho inválido: %2").arg(arquivo, nomeEntrada);
        } else if (nomeEntrada != proprio) {
            continue; // in a folder of the archive: not the root's file of that name
        }
        const QString alvo = destino.filePath(relativo);
        if (escritos.contains(alvo, Qt::CaseInsensitive))
            return QStringLiteral("O arquivo '%1' contém mais de uma entrada %2.").arg(arquivo, relativo);
        // The declared size is known before anything is written: an entry the disk cannot hold is
        // refused at once, not after filling the folder every station shares.
        const QString semEspaco = EspacoEmDisco::Confere(pasta, st.size);
        if (!semEspaco.isEmpty()) return semEspaco;
        std::unique_ptr<zip_file_t, FechaArquivoZip> entrada(zip_fopen_index(z, zip_uint64_t(i), 0));
        if (!entrada) return QStringLiteral("Não foi possível ler '%1' em '%2': %3").arg(nomeEntrada, arquivo, TextoErroZip(z));
        const auto danificada = [&] {
            return QStringLiteral("O arquivo '%1' está danificado: em %2, %3.")
                .arg(arquivo, nomeEntrada, TextoErroArquivoZip(entrada.get()));
        };
        QByteArray bloco;
        // A damaged entry fails its read (its checksum is checked when its end is read).
        zip_int64_t n = LeAte(entrada.get(), bloco, std::min<zip_uint64_t>(kBlocoZip, st.size + 1));
        if (n < 0) return danificada();
        if (confere) {
            const quint64 compactado = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
            const QString recusa = confere(nomeEntrada, st.size, compactado, bloco.left(qsizetype(std::min<zip_uint64_t>(st.size, kBlocoZip))));
            if (!recusa.isEmpty()) return recusa;
        }
        if (manterPastas) destino.mkpath(QFileInfo(relativo).path());
        platform::ArquivoAoLado saida(alvo);
        if (!saida.Abre())
            return QStringLiteral("Não foi possível gravar na pasta '%1': %2.")
                .arg(PastaTrabalho::Conhecida(pasta),
                     QFileInfo(alvo).isDir() ? QStringLiteral("há uma pasta com o nome do arquivo %1").arg(relativo)
                                             : saida.Motivo());
        EstadoProgresso estado{&progresso, AcaoZipCodigo::Deszipando, proprio};
        Avisa(estado, 0);
        zip_uint64_t lidos = 0;
        while (n > 0) {
            // More data than declared: the entry's headers lie, and the disk is not filled on their word.
            if (lidos + zip_uint64_t(n) > st.size)
                return QStringLiteral("O arquivo '%1' está danificado: %2 é maior do que o tamanho declarado.")
                    .arg(arquivo, nomeEntrada);
            if (confereBloco) {
                const QString recusa = confereBloco(lidos, bloco.left(qsizetype(n)));
                if (!recusa.isEmpty()) return recusa;
            }
            if (!saida.Escreve(QByteArrayView(bloco.constData(), qsizetype(n))))
                return FalhaDeGravacao(saida, pasta, st.size - lidos);
            lidos += zip_uint64_t(n);
            if (!Avisa(estado, st.size ? int(lidos * 100 / st.size) : 100))
                return QStringLiteral("Descompactação cancelada pelo usuário.");
            n = LeAte(entrada.get(), bloco, kBlocoZip);
            if (n < 0) return danificada();
        }
        if (lidos != st.size) return QStringLiteral("O arquivo '%1' está danificado: %2 está incompleto.").arg(arquivo, nomeEntrada);
        if (confereBloco) {
            const QString recusa = confereBloco(lidos, QByteArray()); // the entry's end
            if (!recusa.isEmpty()) return recusa;
        }
        if (!saida.Conclui()) return FalhaDeGravacao(saida, pasta, st.size);
        escritos << alvo;
        if (extraidos) *extraidos << alvo;
        estado.acao = AcaoZipCodigo::Deszipado;
        estado.ultimo = -1;
        Avisa(estado, 100);
    }
    return {};
}

QString CampoMensagemZip(const QString& texto, const QString& separador, int n) {
    if (n < 1) return {};
    const QStringList campos = (texto + separador).split(separador);
    // The appended separator leaves one empty piece at the end that is not a field.
    return n < campos.size() ? campos.at(n - 1) : QString();
}

int AcaoZip(const QString& mensagem) {
    return CampoMensagemZip(mensagem, QStringLiteral("|"), 2).trimmed().toInt();
}

QString ArquivoZip(const QString& mensagem) {
    return CampoMensagemZip(mensagem, QStringLiteral("|"), 4);
}

int PercentualZip(const QString& mensagem) {
    return CampoMensagemZip(mensagem, QStringLiteral("|"), 7).trimmed().toInt();
}

QString DescricaoAcaoZip(int codigo) {
    static const char* const textos[] = {"Procurando", "Comentário", "Zipando",     "Zipado",      "Deszipando",
                                         "Deszipado",  "Testando",   "Testado",     "Deletando",   "Deletado",
                                         "Troca Disco", "Visualizar", "Erro",       "Aviso",       "Sobrescrever",
                                         "Copiando",   "Copiado"};
    if (codigo >= 10 && codigo <= 26) return QString::fromUtf8(textos[codigo - 10]);
    if (codigo == 255) return QStringLiteral("Abortando");
    return QStringLiteral("-=Desconhecido=-");
}

} // namespace zov::admin
