#include "audit_export/arquivos/GeradorArquivosSIM.h"

#include "audit_export/arquivos/ConversoesTCE.h"

#include "core/base/Cp1252.h"
#include "engine/Database.h"
#include "engine/LeituraEmEtapas.h"
#include "engine/Recordset.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSet>

#include <cmath>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>

namespace zov::audit_export {
namespace {

using namespace Qt::StringLiterals;

// How a column goes into the file.
enum class Forma {
    Aspas,     // text in double quotes
    Nua,       // text or number, bare
    Documento, // CPF or CNPJ in double quotes, digits only
    Codigo,    // a document kind in double quotes, its first character
};

struct Coluna {
    const char* nome;
    Forma forma;
};

struct Layout {
    const char* prefixo;
    const char* tabela;
    const char* registro; // the record code of field 1, written as a constant
    const char* ordem;    // ORDER BY of the month's rows; empty for the order the build wrote them
    std::vector<Coluna> colunas;
};

constexpr Forma Q = Forma::Aspas;
constexpr Forma B = Forma::Nua;
constexpr Forma D = Forma::Documento;
constexpr Forma C = Forma::Codigo;

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {"VM", "Tabela_989", "989", "Placa",
         {{"Codigomunicipio_989", Q}, {"Renavam", Q}, {"Placa", Q}, {"Chassi", Q}, {"Tipodocproprietario", C},
          {"Cnpjproprietario", D}, {"Nome", Q}, {"Cidade_emplacamento", Q}, {"Uf_emplacamento", Q}, {"Anofab", B},
          {"Anomodelo", B}, {"Marca", Q}, {"Descricao_989", Q}, {"Cor", Q}, {"Tipocombustivel", Q},
          {"Tipoveiculo", Q}, {"Tipovinculo", Q}, {"Tombo", Q}, {"Situacaoveiculo", B}, {"Odometro989", B},
          {"Envio", B}}},
        {"VL", "Tabela_990", "990", "",
         {{"Codigomunicipio990", Q}, {"Cpf_gestor", D}, {"Numero_contrato", Q}, {"Data990", B}, {"Renavam", Q},
          {"Tipoproprietario", C}, {"Cnpj990", D}, {"Nome990", Q}, {"Remuneracao990", B}, {"Valor990", B},
          {"Locacaomanutencao", B}, {"Locacaomotorista", B}, {"Locacaocombustivel", B}, {"Envio", B}}},
        {"VC", "Tabela_991", "991", "",
         {{"Codigomunicipio991", Q}, {"Termo_cessao", Q}, {"Datacessao", B}, {"Renavam", Q}, {"Municipio_cedente", Q},
          {"Datainicio", B}, {"Datafinal", B}, {"Cpfresponsavel", D}, {"Nome", Q}, {"Objetivo", Q}, {"Envio", B}}},
        {"DV", "Tabela_992", "992", "",
         {{"Codigomunicipio992", Q}, {"Exercicioorcamento", B}, {"Codigo_orgao", Q}, {"Codigo_unidade", Q},
          {"Dataunidade", B}, {"Renavam", Q}, {"Odometro", B}, {"Finalidadeveiculo", B}, {"Envio", B}}},
        {"CV", "Tabela_994", "994", "",
         {{"Codigomunicipio994", Q}, {"Exercicioorcamento", B}, {"Codigo_orgao", Q}, {"Codigo_unidade", Q},
          {"Dataunidade", B}, {"Renavam", Q}, {"Dataabastecimento", B}, {"Odometro", B}, {"Tipocombustivel", Q},
          {"Unidademedica", B}, {"Qtdposta", B}, {"Valorlitro", B}, {"Totalpago", B}, {"Tipopagamento", B},
          {"Tipodoc", C}, {"Doc2", D}, {"Nome", Q}, {"Cpf", D}, {"Nomeabastece", Q}, {"Envio", B}}},
        {"CM", "Tabela_995", "995", "",
         {{"Codigomunicipio995", Q}, {"Exercicioorcamento", B}, {"Codigo_orgao", Q}, {"Codigo_unidade", Q},
          {"Dataunidade", B}, {"Renavam", Q}, {"Ordemservico", Q}, {"Datamanutencao", B}, {"Odometro", B},
          {"Tipo_doc", C}, {"Doc2", D}, {"Nome", Q}, {"Totalservico", B}, {"Serviconome", Q}, {"Dataempenho", B},
          {"Numero_empenho", Q}, {"Cpf", D}, {"Nresponsavel", Q}, {"Envio", B}}},
    };
    return layouts;
}

// A number column as its decimal digits: whole numbers without a point, others with "." and the
// decimals they hold; never through the locale.
QString TextoNumero(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// The month's rows of one table: VM in the order of the plates, the others as the build wrote them.
QString SqlDoMes(const Layout& layout) {
    QString sql = QStringLiteral("SELECT * FROM [%1] WHERE Envio = ?").arg(QLatin1String(layout.tabela));
    if (*layout.ordem)
        sql += QStringLiteral(" ORDER BY [%1]").arg(QLatin1String(layout.ordem));
    return sql;
}

// Appends a value's text to a line. A value of text never breaks its line: a line break of a memo
// (CR LF, CR or LF) becomes a blank. The files escape nothing: in a quoted field a double quote
// would end the field, so it is dropped; in a bare field a comma would end it, so a decimal comma a
// hand edit left becomes the point the build writes. Either way the line keeps its field count.
void AnexaEmUmaLinha(QString& linha, const QString& texto, bool aspas) {
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r') {
            linha += u' ';
            if (i + 1 < n && texto[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            linha += u' ';
        } else if (aspas && c == u'"') {
            continue;
        } else if (!aspas && c == u',') {
            linha += u'.';
        } else {
            linha += c;
        }
    }
}

// Appends one column's field to a line.
void AnexaCampo(QString& linha, const QVariant& valor, Forma forma) {
    if (SemValor(valor)) {
        if (forma != Forma::Nua)
            linha += u"\"\""_s;
        return;
    }
    if (forma == Forma::Nua) {
        AnexaEmUmaLinha(linha, TextoNumero(valor), false);
        return;
    }
    linha += u'"';
    switch (forma) {
    case Forma::Documento: linha += DigitosTCE(valor).toString(); break;
    case Forma::Codigo: {
        const QString codigo = valor.toString().left(1);
        if (codigo != u"\""_s)
            linha += codigo;
        break;
    }
    case Forma::Aspas: AnexaEmUmaLinha(linha, valor.toString(), true); break;
    case Forma::Nua: break;
    }
    linha += u'"';
}

// The month's rows of one table as the lines of its file, each ended by CR LF.
QString Linhas(const Layout& layout, const std::vector<LinhaTCE>& linhas, ContagemTCE& contagem) {
    std::vector<int> posicoes;
    for (const Coluna& coluna : layout.colunas)
        posicoes.push_back(linhas.front().colunas()->posicao(QLatin1String(coluna.nome)));
    const QString registro = u'"' + QLatin1String(layout.registro) + u'"';
    QString texto;
    for (const LinhaTCE& linha : linhas) {
        texto += registro;
        for (size_t i = 0; i < posicoes.size(); ++i) {
            texto += u',';
            AnexaCampo(texto, linha.valor(posicoes[i]), layout.colunas[i].forma);
        }
        texto += u"\r\n"_s;
        contagem.avanca();
    }
    return texto;
}

// A month's files that could not all be written: none took its name, so the folder holds the
// earlier month's files as they were; the cause names the file that failed.
[[noreturn]] void FalhaNaPasta(const MesEnvio& mes, const QString& pasta, const QString& causa) {
    throw std::runtime_error(QStringLiteral("Os arquivos do mês %1 não foram gravados na pasta %2, que ficou como estava.\n%3")
                                 .arg(mes.barra(), QDir::toNativeSeparators(pasta), causa)
                                 .toStdString());
}

// The file a name holds (followed through a link), to tell after a refused set whether each name
// holds again the file it held before: a put-back rename can fail too.
struct Identidade {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool operator==(const Identidade&) const = default;
};

Identidade IdentidadeDe(const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino};
}

// The names of the folder that no longer hold the file they held before (`antes`, in their order).
QStringList NomesMudados(const QString& pasta, const QStringList& nomes, const std::vector<Identidade>& antes) {
    QStringList mudados;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (IdentidadeDe(QDir(pasta).filePath(nomes[i])) != antes[size_t(i)])
            mudados << nomes[i];
    return mudados;
}

// The set was refused and its undo did not put every earlier file back (a rename that failed
// twice): the folder is told as it is, never as it was.
[[noreturn]] void FalhaSemVolta(const MesEnvio& mes, const QString& pasta, const QStringList& mudados,
                                const QString& causa) {
    throw std::runtime_error(QStringLiteral("Os arquivos do mês %1 não foram gravados na pasta %2, e ela não pôde voltar "
                                            "a ser como estava: %3 não %4 mais o que havia antes. Gere os arquivos do "
                                            "mês de novo.\n%5")
                                 .arg(mes.barra(), QDir::toNativeSeparators(pasta), mudados.join(QStringLiteral(", ")),
                                      mudados.size() == 1 ? QStringLiteral("é") : QStringLiteral("são"), causa)
                                 .toStdString());
}

// A lock of a station that ended without giving it back (a machine that went down): taken over
// after this long. A month's six files take seconds to write even on a slow share.
constexpr int kTravaAbandonada = 5 * 60 * 1000;

} // namespace

QString GeradorArquivosSIM::NomeDaTrava(const MesEnvio& mes) {
    return QStringLiteral("ZOV-arquivos-%1.lock").arg(mes.anoMes());
}

GeradorArquivosSIM::GeradorArquivosSIM(engine::Database& db, ProgressoTCE progresso)
    : m_db(db), m_progresso(std::move(progresso)) {}

GeradorArquivosSIM::MesLido GeradorArquivosSIM::LeMes(const MesEnvio& mes) {
    using Instrucao = engine::LeituraEmEtapas::Instrucao;
    std::vector<std::vector<Instrucao>> etapas{{Instrucao{SqlMarcaVerificacao(), ValoresMarcaVerificacao(mes), {}}}};
    for (const Layout& layout : Layouts())
        etapas.push_back({Instrucao{SqlDoMes(layout), {mes.anoMes()}, {}}});
    // One read transaction, ended with its last stage: other stations' commits wait only while the
    // rows are read, never while the files are written.
    engine::LeituraEmEtapas leitura(m_db, std::move(etapas), aposLeitura.funcao());
    const int tabelas = int(Layouts().size());
    leitura.Espera(tabelas);
    MesLido lido;
    const std::vector<LinhaTCE> marca = LinhasDe(*leitura.Resultado(0, 0));
    lido.marca = MarcaDaLinha(marca.empty() ? LinhaTCE() : marca.front());
    for (int i = 1; i <= tabelas; ++i)
        lido.tabelas.push_back(LinhasDe(*leitura.Resultado(i, 0)));
    return lido;
}

QStringList GeradorArquivosSIM::Gera(const MesEnvio& mes, const QString& pasta, const MarcaVerificacaoTCE& marca) {
    // One station at a time writes a month's files in a folder, from its reading to its last file:
    // two writers at once (a share where each file takes seconds to be put in place) would leave
    // files of two states side by side, each writer saying it wrote them all. The later one is told
    // and writes nothing; the one that goes on reads under the lock, so it writes the state the
    // tables hold (or is refused when the month was checked again since its own check).
    QLockFile trava(QDir(pasta).filePath(NomeDaTrava(mes)));
    trava.setStaleLockTime(kTravaAbandonada);
    if (!trava.tryLock(0)) {
        if (trava.error() == QLockFile::LockFailedError)
            throw std::runtime_error(QStringLiteral("Outra estação está gerando agora os arquivos do mês %1 na pasta %2. "
                                                    "Nenhum arquivo foi gravado por esta estação; gere os arquivos "
                                                    "de novo quando a outra terminar.")
                                         .arg(mes.barra(), QDir::toNativeSeparators(pasta))
                                         .toStdString());
        throw std::runtime_error(QStringLiteral("Não foi possível gravar na pasta %1 (o arquivo de trava %2 não pôde ser "
                                                "criado). Nenhum arquivo foi gravado.")
                                     .arg(QDir::toNativeSeparators(pasta), NomeDaTrava(mes))
                                     .toStdString());
    }
    const MesLido lido = LeMes(mes);
    if (lido.marca != marca)
        throw MesVerificadoDeNovo(mes, lido.marca);
    // The six files are one month for the court's system, which takes whatever it finds in the
    // folder as a set: each is written beside its name, and only once all six are whole on the disk
    // do they take their names together, a stale file of a table now without rows going with them.
    // Any failure (a folder or a device under a name, a full disk, a rename) leaves the folder's
    // files of the earlier month as they were; should putting one back fail too, the run names the
    // names that no longer hold what they held.
    platform::ArquivosAoLado conjunto(platform::Dispositivo::Recusa);
    QStringList arquivos, nomes;
    std::vector<Identidade> antes;
    for (size_t t = 0; t < Layouts().size(); ++t) {
        const Layout& layout = Layouts()[t];
        const std::vector<LinhaTCE>& linhas = lido.tabelas[t];
        const QString nome = QLatin1String(layout.prefixo) + mes.anoMes() + QStringLiteral(".VCL");
        const QString caminho = QDir(pasta).filePath(nome);
        nomes << nome;
        antes.push_back(IdentidadeDe(caminho));
        if (linhas.empty()) {
            conjunto.Remove(caminho);
            arquivos << QString();
            continue;
        }
        ContagemTCE contagem(m_progresso, QStringLiteral("Gerando arquivo %1...").arg(caminho), linhas.size());
        const QByteArray conteudo = core::Cp1252::Codifica(Linhas(layout, linhas, contagem));
        platform::ArquivoAoLado* arquivo = conjunto.Novo(caminho);
        if (arquivo->Falhou() || !arquivo->Escreve(conteudo))
            FalhaNaPasta(mes, pasta, conjunto.Erro().isEmpty() ? arquivo->Erro() : conjunto.Erro());
        antesDeColocar.SeDefinida(nome);
        arquivos << nome;
    }
    if (!conjunto.Conclui()) {
        if (const QStringList mudados = NomesMudados(pasta, nomes, antes); !mudados.isEmpty())
            FalhaSemVolta(mes, pasta, mudados, conjunto.Erro());
        FalhaNaPasta(mes, pasta, conjunto.Erro());
    }
    return arquivos;
}

QString GeradorArquivosSIM::Mensagem(const QString& pasta, const MesEnvio& mes, const QStringList& arquivos) const {
    QStringList escritos = arquivos;
    escritos.removeAll(QString());
    const QString pendencia = LancamentosForaDosArquivos(mes);
    if (escritos.isEmpty())
        return QStringLiteral("Nenhum arquivo gerado para o mês %1: %2")
            .arg(mes.barra(), pendencia.isEmpty() ? QStringLiteral("o mês não tem linhas nas tabelas de exportação.")
                                                 : QStringLiteral("os lançamentos do mês ") + pendencia);
    // One line per table in the files' order, blank for a table that got no file: the clerk sees
    // at a glance which of the six the court will miss.
    QString texto = QStringLiteral("Arquivos gerados na pasta: ") + pasta + u'\n' + arquivos.join(u'\n');
    if (!pendencia.isEmpty())
        texto += QStringLiteral("\nAlguns lançamentos do mês ficaram fora dos arquivos: ") + pendencia;
    return texto;
}

QString GeradorArquivosSIM::LancamentosForaDosArquivos(const MesEnvio& mes) const {
    // The court's files take a posting only with its vehicle's record, which the month the vehicle
    // was sent in builds: the earlier months of the postings' vehicles that never had theirs built.
    QSet<QString> comLinha;
    for (const LinhaTCE& l : LeLinhas(m_db, QStringLiteral("SELECT DISTINCT Codigo_v FROM Tabela_989")))
        comLinha.insert(l[QStringLiteral("Codigo_v")].toString());
    QSet<QString> veiculos;
    for (const char* tabela : {"Abastecimento", "Reposicao", "Servicos"})
        for (const LinhaTCE& l : LeLinhas(m_db,
                                          QStringLiteral("SELECT DISTINCT Veiculo FROM [%1] WHERE Envio = ?")
                                              .arg(QLatin1String(tabela)),
                                          {mes.digitado()}))
            if (!comLinha.contains(l[QStringLiteral("Veiculo")].toString()))
                veiculos.insert(l[QStringLiteral("Veiculo")].toString());
    if (veiculos.isEmpty())
        return {};
    std::optional<MesEnvio> primeiro;
    bool semEnvio = false;
    for (const LinhaTCE& v : LeLinhas(m_db, QStringLiteral("SELECT Codigo_v, Envio FROM Veiculo"))) {
        if (!veiculos.contains(v[QStringLiteral("Codigo_v")].toString()))
            continue;
        const std::optional<MesEnvio> envio = MesEnvio::DoDigitado(v[QStringLiteral("Envio")].toString());
        if (!envio || envio->digitado() == QStringLiteral("999999") || envio->digitado().toInt() == 0)
            semEnvio = true;
        else if (envio->anoMes() < mes.anoMes() && (!primeiro || envio->anoMes() < primeiro->anoMes()))
            primeiro = envio; // a vehicle of this month is built by this month's own check
    }
    if (primeiro)
        return QStringLiteral("são de veículos enviados em %1, mês ainda não exportado. Verifique e gere antes "
                              "os arquivos de %1.")
            .arg(primeiro->barra());
    if (semEnvio)
        return QStringLiteral("são de veículos sem mês de envio ao TCE. Informe-o no cadastro do veículo e "
                              "verifique o mês de novo.");
    return {};
}

} // namespace zov::audit_export
