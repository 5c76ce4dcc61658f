#include "admin/correcoes/ExportaTexto.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Cp1252.h"
#include "core/base/Textos.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>

namespace zov::admin {

namespace {

using Linha = std::function<QString(engine::Recordset&)>;

// A text as the file writes it, so that a row is one line and every field keeps its column: a line
// break is the blank a box of one line shows in its place (a record never splits in two), and a
// character beyond the basic plane (an emoji) the one "?" the code page writes for it, counted as
// one position, not as the two halves it takes in memory.
QString ComoEscrito(const QString& texto) {
    QString escrito = core::NumaLinha(texto);
    for (qsizetype i = 0; i + 1 < escrito.size(); ++i)
        if (escrito[i].isHighSurrogate() && escrito[i + 1].isLowSurrogate()) escrito.replace(i, 2, u'?');
    return escrito;
}

// A field's value; a text as the file writes it (ComoEscrito).
QVariant V(engine::Recordset& rs, const char* campo) {
    const QVariant v = rs.Fields(QString::fromUtf8(campo)).Value();
    return v.typeId() == QMetaType::QString ? QVariant(ComoEscrito(v.toString())) : v;
}
QString T(engine::Recordset& rs, const char* campo) {
    return V(rs, campo).toString();
}
QString E(const QVariant& v, int n, const QString& fill = QStringLiteral(" ")) {
    return core::AlinhaEsquerda(v.toString(), n, fill);
}

// A value that cannot be written whole in its field: which field, and the value as it would be
// written, or as stored when it is no number. The run stops before any file takes its name
// (GeraArquivosTexto names the table and row).
struct NaoCabe {
    QString campo;
    QString valor;
    int largura;
    bool numero = true; // false: a text kept in a number's field
};

// A number or code right-aligned in `largura` positions with zeros on its left, after its sign,
// so that "-000005.50" reads back as -5,5. A value wider than its field is never cut.
QString ADireita(const char* campo, const QString& valor, int largura) {
    QString texto = valor;
    while (texto.startsWith(u' ')) texto.remove(0, 1);
    if (texto.size() > largura) throw NaoCabe{QString::fromUtf8(campo), texto, largura};
    const bool negativo = texto.startsWith(u'-');
    const QString zeros(largura - texto.size(), u'0');
    return negativo ? u'-' + zeros + texto.mid(1) : zeros + texto;
}
// A number's field as the file holds it, read before it is made the field's type (which fails on
// a currency beyond its range without naming the row): a number, or Null for zero. A text that
// another program kept there ("12,5") is no number this file can carry, and is refused rather than
// written as zero; an empty one is no value, as Null.
QVariant NumeroGuardado(engine::Recordset& r, const char* campo, int largura) {
    const QVariant v = r.Fields(QString::fromUtf8(campo)).StoredValue();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString texto = v.toString();
        if (texto.trimmed().isEmpty()) return {};
        throw NaoCabe{QString::fromUtf8(campo), texto, largura, false};
    }
    default:
        return v;
    }
}
// Money, "1234.50"; a value beyond the currency's range cannot be written as one.
QString Dinheiro(engine::Recordset& r, const char* campo, int largura) {
    const QVariant valor = NumeroGuardado(r, campo, largura);
    QString texto;
    try {
        texto = DuasDecimais(valor);
    } catch (const std::overflow_error&) {
        throw NaoCabe{QString::fromUtf8(campo), NumeroSimples(valor), largura};
    }
    return ADireita(campo, texto, largura);
}
QString Numero(engine::Recordset& r, const char* campo, int largura) {
    return ADireita(campo, NumeroSimples(NumeroGuardado(r, campo, largura)), largura);
}
QString Codigo(engine::Recordset& r, const char* campo, int largura) {
    return ADireita(campo, T(r, campo), largura);
}
// Left n, n blanks when empty (the fields whose emptiness has a rule of its own, and the others alike).
QString EouBrancos(const QVariant& v, int n) {
    return v.toString().trimmed().isEmpty() ? QString(n, u' ') : E(v, n);
}
// A postal code, CPF or CNPJ as its digits: the mask's characters taken out of what is stored, so
// that one stored bare (as the dBASE import stores it) comes out as whole as a masked one. Taking
// characters at the mask's places instead would cut a bare number into another person's.
QString SemMascara(const QVariant& v) {
    QString c = v.toString().trimmed();
    c.remove(u'.').remove(u'-').remove(u'/');
    return c;
}
QString Chave(const QVariant& data, const QVariant& numero) {
    return QString::number(data.toDate().year()) + u'.' + numero.toString();
}
QString Junta(const QStringList& campos) {
    return campos.join(u' ');
}

struct Arquivo {
    QString nome;
    QString tabela;
    QString sql;
    Linha linha;
};

QList<Arquivo> Layouts(engine::Database& bd, int& sequencia) {
    return {
        {"combustivel.txt", "Combustivel", "SELECT * FROM Combustivel ORDER BY Codigo_c",
         [](engine::Recordset& r) {
             return Junta({T(r, "Codigo_c"), E(V(r, "Tipo combustivel"), 20),
                           E(V(r, "Descricao"), 200) + Dinheiro(r, "Valor", 12)});
         }},
        {"secretaria.txt", "Secretaria", "SELECT * FROM Secretaria ORDER BY [Codigo secretaria]",
         [](engine::Recordset& r) {
             return Junta({T(r, "Codigo secretaria"), E(SemAcentos(T(r, "Descricao")), 200),
                           E(SemAcentos(T(r, "Responsavel")), 50), E(V(r, "Matricula"), 10)});
         }},
        {"contrato1.txt", "Contrato", "SELECT * FROM Contrato ORDER BY Numero_contrato",
         [](engine::Recordset& r) {
             return Junta({E(V(r, "Numero_contrato"), 15), DataTexto(V(r, "Data_inicio")), DataTexto(V(r, "Data_final")),
                           E(SemAcentos(T(r, "Contratado")), 50), E(SemAcentos(T(r, "Contato")), 20),
                           E(SemAcentos(T(r, "Endereco")), 50), E(V(r, "Bairro"), 20), E(SemMascara(V(r, "Cep")), 8, "0"),
                           E(V(r, "Cidade"), 30), E(SemMascara(V(r, "Cnpj")), 14), E(V(r, "Fone"), 14), DataTexto(V(r, "Data_cadastro"))});
         }},
        {"contrato2.txt", "Item contrato", "SELECT * FROM [Item contrato] ORDER BY Numero_contrato",
         [](engine::Recordset& r) {
             return Junta({E(V(r, "Numero_contrato"), 15), T(r, "Codigo_c"), Dinheiro(r, "Litros", 12)});
         }},
        {"motorista.txt", "Motorista", "SELECT * FROM Motorista ORDER BY Codigo_m",
         [](engine::Recordset& r) {
             return Junta({T(r, "Codigo_m"), E(SemAcentos(T(r, "Nome")), 70), E(SemAcentos(T(r, "Apelido")), 20),
                           E(V(r, "Celular"), 10, "0"), E(SemAcentos(T(r, "Endereco")), 50),
                           E(SemAcentos(T(r, "Bairro")), 20), E(DataTexto(V(r, "Dt_nasci")), 10), EouBrancos(V(r, "Rg"), 15),
                           E(SemMascara(V(r, "Cpf")), 11, "0"), E(V(r, "Habilitacao"), 15), E(V(r, "Categoria"), 3),
                           E(V(r, "Registro da habilitacao"), 15), E(DataTexto(V(r, "Dthabilita")), 10),
                           E(DataTexto(V(r, "Dt_expedi")), 10), E(DataTexto(V(r, "Dtexsaude")), 10),
                           E(V(r, "Moto_tipo"), 10), SemAcentos(T(r, "Observacao"))});
         }},
        {"veiculo.txt", "Veiculo", "SELECT * FROM Veiculo ORDER BY Codigo_v",
         [](engine::Recordset& r) {
             return Junta({T(r, "Codigo_v"), E(SemAcentos(T(r, "Descricao_v")), 40), E(SemAcentos(T(r, "Proprietario")), 40),
                           E(V(r, "Placa"), 9), E(V(r, "Chassi"), 20), E(V(r, "Marca"), 20), E(V(r, "Tipo"), 16),
                           Codigo(r, "Codigo_c", 3), Codigo(r, "Anofab", 4), Codigo(r, "Anomodelo", 4),
                           Numero(r, "Capacidade", 4), E(V(r, "Cor"), 20), E(DataTexto(V(r, "Dtseguro")), 10),
                           Numero(r, "Odometro", 12), E(V(r, "Virou"), 3), Codigo(r, "Codigo secretaria", 2),
                           E(DataTexto(V(r, "Cadastro")), 10), E(V(r, "Contrato_proprietario"), 3),
                           EouBrancos(V(r, "Numero_contrato_proprietario"), 15), E(DataTexto(V(r, "Data_incio")), 10),
                           E(DataTexto(V(r, "Data_final")), 10), E(V(r, "Tipo_carro"), 13), Codigo(r, "Codigo_m", 4),
                           EouBrancos(V(r, "Conservacao"), 15), Numero(r, "Tanque", 3), E(V(r, "Renavam"), 15),
                           Numero(r, "Km_oleo", 10), Numero(r, "Odometro_troca", 10),
                           Numero(r, "Km_pneu", 10), Numero(r, "Odometro_troca_pneu", 10),
                           E(V(r, "Ativo"), 3), T(r, "Observacao")});
         }},
        {"servico.txt", "Tipo_servico", "SELECT * FROM Tipo_servico ORDER BY [Codigo servico]",
         [&sequencia](engine::Recordset& r) {
             return Junta({ADireita("sequência", QString::number(sequencia++), 4), Codigo(r, "Codigo servico", 4), QStringLiteral("1 - SERVIÇO"),
                           E(SemAcentos(T(r, "Descricao")), 200), Dinheiro(r, "Valor_hora", 10)});
         }},
        {"peca.txt", "Pecas", "SELECT * FROM Pecas ORDER BY Codigo_p",
         [&sequencia](engine::Recordset& r) {
             return Junta({ADireita("sequência", QString::number(sequencia++), 4), Codigo(r, "Codigo_p", 4), QStringLiteral("2 - PEÇA"),
                           E(SemAcentos(T(r, "Descricao")), 200)});
         }},
        {"fornecedor.txt", "Fornecedor", "SELECT * FROM Fornecedor ORDER BY Codigo",
         [](engine::Recordset& r) {
             return Junta({Codigo(r, "Codigo", 5), E(SemAcentos(T(r, "Nome")), 70), E(SemAcentos(T(r, "Atividade")), 70),
                           E(SemAcentos(T(r, "Endereco")), 50), E(SemAcentos(T(r, "Bairro")), 20), E(SemMascara(V(r, "Cep")), 8),
                           E(SemAcentos(T(r, "Cidade")), 30), E(V(r, "Fone"), 14), E(SemMascara(V(r, "Cpf")), 11),
                           E(SemMascara(V(r, "Cnpj")), 14)});
         }},
        {"veicu_contra.txt", "Veiculo_contrato", "SELECT DISTINCT Codigo_v, Numero_contrato FROM Veiculo_contrato ORDER BY Codigo_v, Numero_contrato",
         [](engine::Recordset& r) {
             // Each of the pair from its own column: the vehicle's code in its three positions
             // whatever its length, never the first three characters of the two run together.
             return Junta({Codigo(r, "Codigo_v", 3), E(V(r, "Numero_contrato"), 15)});
         }},
        {"abastece_1.txt", "Abastecimento", "SELECT * FROM Abastecimento WHERE [Total abastece] > 0 ORDER BY [Data abastece]",
         [&bd](engine::Recordset& r) {
             // The driver by name as stored, the value bound: a name with an apostrophe is looked up
             // like any other.
             auto motorista = bd.OpenRecordset(QStringLiteral("SELECT Codigo_m FROM Motorista WHERE Nome = ?"),
                                               {r.Fields(QStringLiteral("Nome")).Value()});
             const QString codigo = motorista->Eof() ? QStringLiteral("0000") : motorista->Fields(0).Value().toString();
             return Junta({DataTexto(V(r, "Data abastece")), Chave(V(r, "Data abastece"), V(r, "Numero abastece")),
                           T(r, "Autorizacao"), T(r, "Veiculo"), Numero(r, "Kmrodados", 10),
                           Dinheiro(r, "Total abastece", 10), E(V(r, "Numero_contrato"), 15),
                           Codigo(r, "Codigo secretaria", 2), codigo});
         }},
        {"abastece_2.txt", "Item abastece", "SELECT * FROM [Item abastece] ORDER BY [Data abastece]",
         [](engine::Recordset& r) {
             return Junta({DataTexto(V(r, "Data abastece")), Chave(V(r, "Data abastece"), V(r, "Numero abastece")),
                           T(r, "Veiculo"), E(V(r, "Tipo combustivel"), 18), T(r, "Codigo_c"),
                           Numero(r, "Qtd_posta", 10), Dinheiro(r, "Total", 10),
                           Codigo(r, "Codigo secretaria", 2), E(V(r, "Numero_contrato"), 15)});
         }},
        {"reposicao_1.txt", "Reposicao", "SELECT * FROM Reposicao ORDER BY [Data reposicao]",
         [](engine::Recordset& r) {
             return Junta({DataTexto(V(r, "Data reposicao")), Chave(V(r, "Data reposicao"), V(r, "Numero reposicao")),
                           T(r, "Veiculo"), Dinheiro(r, "Total reposicao", 10),
                           Numero(r, "Kmveiculo", 10), Codigo(r, "Codigo", 5), E(V(r, "Nota_fiscal"), 10),
                           Dinheiro(r, "Desconto_valor", 10), Codigo(r, "Codigo secretaria", 2)});
         }},
        {"reposicao_2.txt", "Item reposicao", "SELECT * FROM [Item reposicao] ORDER BY [Data reposicao]",
         [](engine::Recordset& r) {
             return Junta({DataTexto(V(r, "Data reposicao")), Chave(V(r, "Data reposicao"), V(r, "Numero reposicao")),
                           T(r, "Veiculo"), QStringLiteral("2 - PEÇA"), T(r, "Codigo_p"),
                           Numero(r, "Qtd_peca", 10), Dinheiro(r, "Total", 10),
                           Codigo(r, "Codigo secretaria", 2)});
         }},
        {"servico_1.txt", "Servicos", "SELECT * FROM Servicos ORDER BY [Data servico]",
         [](engine::Recordset& r) {
             return Junta({DataTexto(V(r, "Data servico")), Chave(V(r, "Data servico"), Codigo(r, "Numero servico", 9)),
                           T(r, "Veiculo"), Dinheiro(r, "Total servico", 10), Codigo(r, "Codigo", 5),
                           E(V(r, "Nota_fiscal"), 10)});
         }},
        {"servico_2.txt", "Item servico", "SELECT * FROM [Item servico] ORDER BY [Data servico]",
         [](engine::Recordset& r) {
             return Junta({DataTexto(V(r, "Data servico")), Chave(V(r, "Data servico"), Codigo(r, "Numero servico", 9)),
                           T(r, "Veiculo"), QStringLiteral("1 - SERVIÇO"), Codigo(r, "Codigo servico", 4),
                           Dinheiro(r, "Qtd_hora", 10), Dinheiro(r, "Total", 10),
                           Codigo(r, "Codigo secretaria", 2)});
         }},
    };
}

// The line of row `registro` (from 1, in the file's order); a value that does not fit its field
// stops the run, naming the table, the row and the field.
QString LinhaDoRegistro(const Arquivo& a, engine::Recordset& rs, int registro) {
    try {
        return a.linha(rs);
    } catch (const NaoCabe& f) {
        if (!f.numero)
            throw engine::DbError(
                engine::Erro::ConversaoDeTipo,
                QStringLiteral("Tabela %1, registro %2, campo %3: o valor \"%4\" não é um número e não pode ser "
                               "gravado como número no arquivo %5. Os arquivos da pasta ficaram como estavam; "
                               "corrija o valor e gere os arquivos de novo.")
                    .arg(a.tabela)
                    .arg(registro)
                    .arg(f.campo, f.valor, a.nome));
        throw engine::DbError(
            engine::Erro::EstouroNumerico,
            QStringLiteral("Tabela %1, registro %2, campo %3: o valor %4 não cabe nas %5 posições do seu campo no "
                           "arquivo %6, e não será cortado. Os arquivos da pasta ficaram como estavam; corrija o valor e gere os "
                           "arquivos de novo.")
                .arg(a.tabela)
                .arg(registro)
                .arg(f.campo, f.valor)
                .arg(f.largura)
                .arg(a.nome));
    }
}

// Makes the folder and the folders above it; the errno of the failure, or 0.
int CriaPasta(const QString& pasta) {
    const QString absoluta = QDir::cleanPath(QDir(pasta).absolutePath());
    const QStringList partes = absoluta.split(u'/', Qt::SkipEmptyParts);
    QString caminho;
    for (const QString& parte : partes) {
        caminho += u'/' + parte;
        if (::mkdir(QFile::encodeName(caminho).constData(), 0777) == 0 || errno == EEXIST) {
            if (!QFileInfo(caminho).isDir())
                return ENOTDIR;
            continue;
        }
        // The mkdir's errno, kept before the look at the path can change it.
        const int erro = errno;
        if (erro != EACCES || !QFileInfo(caminho).isDir())
            return erro;
    }
    return 0;
}

// A file of the export that cannot be written: the export's folder is named first, since the
// run is about it (never the data folder), then the file with the system's cause.
[[noreturn]] void FalhaNaPasta(const QString& pasta, const QString& causa) {
    throw ErroDoArquivo(QStringLiteral("Os arquivos texto não foram gravados na pasta \"%1\", que ficou como estava.\n%2")
                            .arg(QDir::toNativeSeparators(pasta), causa));
}

} // namespace

QStringList ArquivosTexto() {
    return {"combustivel.txt", "secretaria.txt", "contrato1.txt", "contrato2.txt", "motorista.txt", "veiculo.txt",
            "servico.txt", "peca.txt", "fornecedor.txt", "veicu_contra.txt", "abastece_1.txt", "abastece_2.txt",
            "reposicao_1.txt", "reposicao_2.txt", "servico_1.txt", "servico_2.txt"};
}

QString SemAcentos(const QString& texto) {
    static const QString de = QStringLiteral("ÁÉÍÓÚÊÔÃÇÕéçíãõáê");
    static const QString para = QStringLiteral("AEIOUEOACOeciaoae");
    QString t = texto;
    for (QChar& c : t)
        if (const auto i = de.indexOf(c); i >= 0) c = para[i];
    QString saida;
    const qsizetype n = t.size();
    for (qsizetype p = 0; p < n; ++p) {
        QChar c = t[p];
        bool tem = true;
        if (c == u'-') {
            ++p;
            tem = p < n;
            if (tem) c = t[p];
        }
        const bool temProximo = p + 1 < n;
        const QChar prox = temProximo ? t[p + 1] : QChar();
        if (tem && ((c == u' ' && temProximo && prox == u' ') || c == u'-')) {
            c = prox;
            tem = temProximo;
            ++p;
        }
        if (tem && c != u'"' && c != u'.') saida += c;
    }
    return saida;
}

QString DuasDecimais(const QVariant& valor) {
    return zov::ValorDecimal(valor).roundHalfEven(2).format(2, u'.');
}

QString NumeroSimples(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QStringLiteral("0");
    const double numero = valor.toDouble();
    if (!std::isfinite(numero)) return QString::number(numero);
    // Fifteen significant digits, as the station shows a number, always written out in full:
    // a reader of the file takes digits and one comma, never an exponent ("1e+15").
    QString texto = QString::number(numero, 'g', 15);
    if (const qsizetype e = texto.indexOf(u'e'); e >= 0) {
        const int expoente = texto.mid(e + 1).toInt();
        texto = QString::number(numero, 'f', std::max(0, 14 - expoente));
        if (texto.contains(u'.')) {
            while (texto.endsWith(u'0')) texto.chop(1);
            if (texto.endsWith(u'.')) texto.chop(1);
        }
    }
    return texto.replace(u'.', u',');
}

QString DataTexto(const QVariant& valor) {
    const QDate d = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(10, u' ');
}

QList<int> GeraArquivosTexto(engine::Database& bd, const QString& pasta, const Progresso& progresso) {
    if (const int erro = CriaPasta(pasta))
        throw ErroDoArquivo(QStringLiteral("Não foi possível criar a pasta \"%1\" dos arquivos texto: %2.")
                                .arg(QDir::toNativeSeparators(pasta), engine::MotivoDoErrno(erro)));
    int sequencia = 1;
    const auto layouts = Layouts(bd, sequencia);
    QList<int> linhas;
    const QDir dir(pasta);
    // The sixteen files take their names together once all are written, and a file whose table
    // is now empty goes with them: a cancel or a failure leaves the folder as it was. A device or
    // a pipe under a file's name is refused (these files are read back as files).
    platform::ArquivosAoLado arquivos(platform::Dispositivo::Recusa);
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const auto& a = layouts[i];
        auto rs = bd.OpenRecordset(a.sql);
        int n = 0;
        if (rs->Eof()) {
            arquivos.Remove(dir.filePath(a.nome));
        } else {
            platform::ArquivoAoLado* arquivo = arquivos.Novo(dir.filePath(a.nome));
            for (; !arquivo->Falhou() && !rs->Eof(); rs->MoveNext(), ++n)
                arquivo->Escreve(core::Cp1252::Codifica(LinhaDoRegistro(a, *rs, n + 1) + QStringLiteral("\r\n")));
            if (arquivo->Falhou()) FalhaNaPasta(pasta, arquivo->Erro());
        }
        linhas << n;
        if (progresso && !progresso(static_cast<int>((i + 1) * 100 / layouts.size()))) Interrompe();
    }
    if (!arquivos.Conclui()) FalhaNaPasta(pasta, arquivos.Erro());
    QStringList resumo;
    for (qsizetype i = 0; i < layouts.size(); ++i) resumo << layouts[i].nome + u'=' + QString::number(linhas[i]);
    core::RegistraLog(0, QStringLiteral("Gerar arquivos texto em %1: %2").arg(pasta, resumo.join(QStringLiteral(", "))));
    return linhas;
}

} // namespace zov::admin
