/*
 * Keeps the list of managing units in a database file of its own and prepares the settings file of
 * a new unit. Each method that works on the table opens the database and closes it again, so only
 * the folder, the workspace and the optional builder are kept between calls. CriaSeAusente comes
 * first, since the reading and writing methods open the file without checking that it exists. The
 * two free functions at the end vet a unit's name and write its settings, without touching the
 * database.
 */
#include "shell/inicio/ListaUnidades.h"

#include "core/base/Bancos.h"
#include "core/base/Ini.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QFileInfo>

namespace zov::shell {

namespace {

constexpr int kIndiceClientes = 1;
constexpr int kTamanhoNome = 70;
constexpr int kTamanhoDiretorio = 255;

QString Clientes() {
    return QString::fromLatin1(core::kBancos[kIndiceClientes]);
}

} // namespace

ListaUnidades::ListaUnidades(QString dirAplicacao, engine::Workspace& ws, CriaBancoArquivo cria)
    : m_dirAplicacao(std::move(dirAplicacao)), m_ws(ws), m_cria(std::move(cria)) {}

QString ListaUnidades::Arquivo() const {
    return m_dirAplicacao + Clientes();
}

bool ListaUnidades::CriaSeAusente() {
    if (QFileInfo::exists(Arquivo())) return true;
    if (m_cria) {
        QString def = Clientes();
        // Cuts the extension but keeps the dot: CLIENTES.MDB becomes "CLIENTES." and then
        // CLIENTES.DEF, looked for in the same folder.
        def.chop(3);
        return m_cria(Arquivo(), m_dirAplicacao + def + QStringLiteral("DEF"));
    }
    auto db = m_ws.CreateDatabase(Arquivo(), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    db->Close();
    db = m_ws.OpenDatabase(Arquivo());
    engine::TableDef firma = db->CreateTableDef(QStringLiteral("Firma"));
    firma.Fields.Append(firma.CreateField(QStringLiteral("Firma_nome"), engine::dbText, kTamanhoNome));
    firma.Fields.Append(
        firma.CreateField(QStringLiteral("Firma_diretorio"), engine::dbText, kTamanhoDiretorio));
    db->TableDefs().Append(firma);
    db->Close();
    return true;
}

QList<Unidade> ListaUnidades::Le() {
    auto db = m_ws.OpenDatabase(Arquivo());
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM FIRMA ORDER BY FIRMA_NOME"));
    QList<Unidade> unidades;
    for (; !rs->Eof(); rs->MoveNext())
        unidades.append({rs->Fields(QStringLiteral("Firma_nome")).Value().toString(),
                         rs->Fields(QStringLiteral("Firma_diretorio")).Value().toString()});
    // The recordset is released before its database is closed; Adiciona and MudaPasta keep the
    // same order.
    rs.reset();
    db->Close();
    return unidades;
}

bool ListaUnidades::Existe(const QString& nome) {
    // Compared here rather than in SQL text: the name is typed by the user.
    const QString procurado = nome.trimmed();
    for (const Unidade& u : Le())
        if (u.nome.trimmed().compare(procurado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Does not look for an existing row of the same name; a caller that wants names to be unique asks
// Existe first. The name is stored as given, untrimmed, which is why the comparisons trim both
// sides.
void ListaUnidades::Adiciona(const Unidade& unidade) {
    auto db = m_ws.OpenDatabase(Arquivo());
    auto rs = db->OpenRecordset(QStringLiteral("Firma"), engine::dbOpenDynaset);
    rs->AddNew();
    rs->Fields(QStringLiteral("Firma_nome")).setValue(unidade.nome);
    rs->Fields(QStringLiteral("Firma_diretorio")).setValue(unidade.diretorio);
    rs->Update();
    rs.reset();
    db->Close();
}

// The scan goes on after a match, so every row whose name matches gets the new folder. When none
// matches, the table stays as it was and the caller is not told.
void ListaUnidades::MudaPasta(const QString& nome, const QString& pasta) {
    const QString procurado = nome.trimmed();
    auto db = m_ws.OpenDatabase(Arquivo());
    auto rs = db->OpenRecordset(QStringLiteral("Firma"), engine::dbOpenDynaset);
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->Fields(QStringLiteral("Firma_nome")).Value().toString().trimmed().compare(procurado, Qt::CaseInsensitive) != 0)
            continue;
        rs->Edit();
        rs->Fields(QStringLiteral("Firma_diretorio")).setValue(pasta);
        rs->Update();
    }
    rs.reset();
    db->Close();
}

QString ValidaNomeUnidade(const QString& nome) {
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    const QString aparado = nome.trimmed();
    // A lone "." is refused whole, while ".." is refused anywhere: "A.B" passes, "A..B" does not.
    // Only the trimmed text is checked, so a tab at either end is dropped rather than refused.
    bool invalido = aparado == QLatin1String(".") || aparado.contains(QLatin1String(".."));
    for (const QChar c : aparado)
        invalido = invalido || c.category() == QChar::Other_Control || proibidos.contains(c);
    if (!invalido) return {};
    return QStringLiteral("Nome de Unidade Gestora inválido! O nome não pode conter \"..\" nem os caracteres "
                          "/ \\ : * ? \" < > |");
}

QString GravaIniUnidade(const QString& dirAplicacao, const QString& estacao, const QString& nome,
                        const QString& pasta) {
    const QString arquivo = dirAplicacao + nome.trimmed() + QStringLiteral(".ini");
    // Nothing is put between the two parts, so estacao has to bring its own separator: "PC1 - "
    // gives "PC1 - Geral", the form PastaDeOutraEstacao searches for.
    const QString secao = estacao + QStringLiteral("Geral");
    const auto chave = [](int i) {
        return QStringLiteral("Diretorio de ") + QString::fromLatin1(core::kBancos[i]);
    };
    // The first failed write skips the rest, and keys already written stay in the file.
    const bool ok = core::GravaIni(secao, chave(0), pasta.trimmed() + QLatin1Char('/'), arquivo) &&
                    core::GravaIni(secao, chave(1), dirAplicacao, arquivo) &&
                    core::GravaIni(secao, chave(2), dirAplicacao, arquivo);
    return ok ? arquivo : QString();
}

} // namespace zov::shell
