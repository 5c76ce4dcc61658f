/*
 * Builds a throwaway SQLite database for the dialect tests and turns query results into one string
 * that a test can compare. The constructor opens the file, registers the dialect and loads the
 * schema, in that order. Dialect statements pass through traduz first and direct ones skip it, but
 * row-returning calls of both kinds end in linhas, which fixes the row format. SQL that does not
 * compile fails the test at once, while an error during a query comes back as text in the result.
 */
#include "BaseDialeto.h"

namespace zov::engine::dialect::teste {

namespace {

// DATETIME TEXT gives Data text affinity, where DATETIME alone would be numeric. V3 and V4 have no
// row in Abastecimento, so an outer join from Veiculo leaves them unmatched.
const char* kEsquema = R"(
CREATE TABLE [PW~Grupos] (Nome TEXT COLLATE PTBR);
CREATE TABLE [PW~Tabelas] (Grupo TEXT COLLATE PTBR, BD TEXT COLLATE PTBR, Nome TEXT COLLATE PTBR,
                           Permissoes TEXT COLLATE PTBR);
CREATE TABLE Veiculo (Codigo_v TEXT COLLATE PTBR, Placa TEXT COLLATE PTBR, Descricao_v TEXT COLLATE PTBR,
                      [Codigo secretaria] TEXT COLLATE PTBR, Ativo TEXT COLLATE PTBR, Reserva INTEGER,
                      Odometro_troca INTEGER, Valor REAL, Data DATETIME TEXT);
CREATE TABLE Combustivel (Codigo_c TEXT COLLATE PTBR, Descricao TEXT COLLATE PTBR,
                          [Tipo combustivel] TEXT COLLATE PTBR);
CREATE TABLE Abastecimento (Veiculo TEXT COLLATE PTBR, Combustivel TEXT COLLATE PTBR, Litros REAL);
CREATE TABLE Escala_item (Numero_escala TEXT COLLATE PTBR, Codigo_v TEXT COLLATE PTBR, Escala_ordem INTEGER);
INSERT INTO [PW~Grupos] VALUES ('Admin'), ('Operador'), ('Consulta');
INSERT INTO [PW~Tabelas] VALUES ('Admin', 'BD1', 'Veiculo', 'RW'), ('Operador', 'BD1', 'Veiculo', 'R');
INSERT INTO Veiculo VALUES
  ('V1', 'ABC1234', 'Ônibus escolar', '01', 'SIM', 0, 1000, 10.5, '2003-01-02'),
  ('V2', 'XYZ9876', 'ambulância', '02', 'SIM', -1, 0, 3, '2003-02-15 10:30:00'),
  ('V3', 'abc1111', 'Caminhão', '01', '', 0, 500, NULL, NULL),
  ('V4', 'DEF2222', 'carro', '01', 'NÃO', 0, 0, 100, '2002-12-31');
INSERT INTO Combustivel VALUES ('C1', 'Gasolina', '1 - COMBUSTÍVEL'), ('C2', 'Álcool', '1 - COMBUSTÍVEL'),
  ('C3', 'Óleo', '2 - LUBRIFICANTE'), ('C4', 'Flex', '3 - FLEX');
INSERT INTO Abastecimento VALUES ('V1', 'C1', 50), ('V1', 'C2', 20), ('V2', 'C1', 30);
INSERT INTO Escala_item VALUES ('01', 'V1', 1), ('01', 'V1', 2), ('01', 'V1', 3), ('02', 'V2', 1);
)";

// Runs only the first statement in sql, as prepare gets no tail pointer. No rows gives an empty
// string.
QString linhas(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << u.constData();
        return QStringLiteral("<erro>");
    }
    QStringList todas;
    int passo;
    while ((passo = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList campos;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_NULL:
                campos << QStringLiteral("Nulo");
                break;
            case SQLITE_FLOAT:
                // Whole reals print without a point: V2's Valor, stored as 3.0, reads "3", just
                // like an integer.
                campos << QString::number(sqlite3_column_double(s, i), 'g', 15);
                break;
            default:
                campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            }
        }
        todas << campos.join(u'|');
    }
    // Rows read before the error stay in front of it, so a failure on the second row gives
    // "a;<erro: ...>".
    if (passo != SQLITE_DONE) {
        todas << QStringLiteral("<erro: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_finalize(s);
    return todas.join(u';');
}

} // namespace

BaseDialeto::BaseDialeto() {
    const QByteArray caminho = pasta_.filePath(QStringLiteral("TESTE.MDB")).toUtf8();
    if (sqlite3_open(caminho.constData(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    // Must precede the schema, because SQLite refuses CREATE TABLE with a collation it does not
    // know.
    registra(db_);
    executaDireto(kEsquema);
}

BaseDialeto::~BaseDialeto() {
    // The destructor body runs before pasta_ is destroyed, so the file is closed before its folder
    // is removed.
    sqlite3_close(db_);
}

void BaseDialeto::executaDireto(const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        ADD_FAILURE() << erro << " in " << sql;
        sqlite3_free(erro);
    }
}

QString BaseDialeto::consulta(const QString& sqlDoDialeto) {
    return linhas(db_, traduz(sqlDoDialeto));
}

QString BaseDialeto::consultaDireta(const QString& sql) {
    return linhas(db_, sql);
}

void BaseDialeto::executa(const QString& sqlDoDialeto) {
    // A run-time error also arrives as non-empty text, so it fails the check below.
    const QString r = linhas(db_, traduz(sqlDoDialeto));
    EXPECT_TRUE(r.isEmpty()) << r.toStdString();
}

} // namespace zov::engine::dialect::teste
