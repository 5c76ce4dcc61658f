#pragma once

#include <QString>
#include <exception>
#include <string>

namespace zov::engine {

// Numbers of the engine errors the system reacts to. The numbers are the ones the rest of the
// program tests, so they stay as they are.
namespace Erro {
inline constexpr int Generico = 3001;          // invalid argument
inline constexpr int SemRegistroAtual = 3021;  // no current record
inline constexpr int ChaveDuplicada = 3022;    // duplicate key
inline constexpr int SemTransacao = 3034;      // commit or rollback without BeginTrans
inline constexpr int SenhaInvalida = 3031;     // not a valid password
inline constexpr int ArquivoNaoEncontrado = 3024;
inline constexpr int ErroDeDisco = 3043;
inline constexpr int ArquivoTravado = 3045;    // could not use; file already in use
inline constexpr int TravaSalvar = 3046;       // could not save; currently locked by another user
inline constexpr int CampoNaoEncontrado = 3265; // item not found in this collection
inline constexpr int TabelaNaoEncontrada = 3078;
inline constexpr int RegistroTravado = 3158;   // could not save; record locked
inline constexpr int CampoPequeno = 3163;      // field too small for the data
inline constexpr int RegistroExcluido = 3167;  // record is deleted
inline constexpr int TravaAtualizar = 3186;
inline constexpr int TravaLer = 3187;
inline constexpr int TravaOutraSessao = 3188;
inline constexpr int TabelaTravada = 3189;
inline constexpr int BancoEmUso = 3196;         // database in use (exclusive)
inline constexpr int AlteradoPorOutro = 3197;   // data changed by another user
inline constexpr int TravaTabela = 3218;
inline constexpr int SintaxeConsulta = 3075;    // syntax error in query expression
inline constexpr int FuncaoIndefinida = 3085;
inline constexpr int PoucosParametros = 3061;
inline constexpr int TravaRegistro = 3260;      // record locked by another user
inline constexpr int FormatoNaoReconhecido = 3343;
inline constexpr int AbertoExclusivo = 3356;    // opened exclusively by another user
inline constexpr int NaoAtualizavel = 3027;     // database or object is read-only
inline constexpr int SemSuporte = 3251;         // operation not supported for this type of object
inline constexpr int EstouroNumerico = 3349;    // numeric field overflow
inline constexpr int TransacoesDemais = 3003;   // too many nested transactions
inline constexpr int NomeDuplicado = 3010;      // object already exists
inline constexpr int SemIndiceAtual = 3019;     // operation invalid without a current index
inline constexpr int UpdateSemEdit = 3020;      // Update or CancelUpdate without AddNew or Edit
inline constexpr int SemEspacoEmDisco = 3026;
inline constexpr int ErroLeituraDisco = 3040;
inline constexpr int ChaveNula = 3058;          // index or primary key cannot contain a Null value
inline constexpr int OperacaoCancelada = 3059;  // operation canceled by user
inline constexpr int ConsultaSelecao = 3065;    // cannot execute a select query
inline constexpr int ExcluiRelacionados = 3200; // record has related records in another table
inline constexpr int FaltaRelacionado = 3201;   // a related record is required in another table
inline constexpr int BancoJaExiste = 3204;
inline constexpr int CampoObrigatorio = 3314;   // required field is Null
inline constexpr int ConversaoDeTipo = 3421;    // data type conversion error
inline constexpr int BancoFechado = 3420;       // object no longer set: a database that is not open
} // namespace Erro

// The one error type of the database layer: an engine error number, the place that raised it
// and a Portuguese description fit to show to the user.
class DbError : public std::exception {
public:
    DbError(int numero, QString descricao, QString origem = QStringLiteral("ZOV.Banco"))
        : numero_(numero), descricao_(std::move(descricao)), origem_(std::move(origem)),
          texto_(descricao_.toStdString()) {}

    int numero() const noexcept { return numero_; }
    const QString& descricao() const noexcept { return descricao_; }
    const QString& origem() const noexcept { return origem_; }
    const char* what() const noexcept override { return texto_.c_str(); }

private:
    int numero_;
    QString descricao_;
    QString origem_;
    std::string texto_;
};

} // namespace zov::engine
