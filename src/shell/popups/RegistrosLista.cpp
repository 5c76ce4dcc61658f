/*
 * Walks the record set behind a field's list within its filter range, finds rows by bound value,
 * bookmark or typed text, and turns them into cell texts. The record set belongs to the field, so
 * its current row and index are shared state that nearly every search moves. Pesquisa steps and
 * leaves the record set off any row when the range ends; RegistroOk tells whether the current row
 * belongs to the range. Searches that change the index keep the row found as a bookmark, put the
 * former index back and then go to the row. Consulta describes the same rows as one SQL statement.
 */
#include "shell/popups/RegistrosLista.h"

#include "core/base/Condicoes.h"
#include "core/base/Numeros.h"
#include "core/base/SqlTexto.h"
#include "core/schema/RegrasValores.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/popups/Acentos.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

namespace zov::shell {

namespace {

// Numbers and Booleans compare by value.
bool EhNumero(const QVariant& v) {
    return EhValorNumerico(v) || v.typeId() == QMetaType::Bool;
}

double NumeroDe(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::QString) return core::ValorNumerico(v.toString());
    return v.toDouble();
}

QString Chave(const QString& texto) {
    return DobraAcentos(texto).toUpper();
}

// Orders two values of one field as the list's index would: numbers, dates, then texts folded.
bool Antes(const QVariant& a, const QVariant& b) {
    if (EhNumero(a) && EhNumero(b)) return NumeroDe(a) < NumeroDe(b);
    if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    return Chave(a.toString()) < Chave(b.toString());
}

} // namespace

// Used by ModeloLista for paged values and by CelulasDe for buffered ones, so a cell reads the
// same either way.
QString TextoDaCelula(const QVariant& valor) {
    return TextoSimplesDoValor(valor);
}

bool MesmoValor(const QVariant& a, const QVariant& b) {
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    // Two nulls are equal; a null never equals a value, not even zero or an empty text.
    if (nuloA || nuloB) return nuloA == nuloB;
    // One numeric side is enough, so the text "7" matches the number 7.
    if (EhNumero(a) || EhNumero(b)) return NumeroDe(a) == NumeroDe(b);
    const bool dataA = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool dataB = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    // A plain date counts as its midnight, so it equals a date-time of that day only at 00:00.
    if (dataA && dataB) return a.toDateTime() == b.toDateTime();
    // Case is ignored but accents still tell texts apart, unlike the comparisons made through
    // Chave.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

RegistrosLista::RegistrosLista(FormataCampos& campo) : campo_(campo) {}

// Asked of the field at each call rather than stored, so a record set replaced in the field is
// seen at once. It may be null.
engine::Recordset* RegistrosLista::Rs() const {
    return campo_.vgRsLista.get();
}

bool RegistrosLista::TemRegistros() const {
    return Rs() && Rs()->RecordCount() > 0;
}

bool RegistrosLista::NaLinha() const {
    return Rs() && !Rs()->Bof() && !Rs()->Eof();
}

bool RegistrosLista::Filtrada() const {
    // UltimoFiltro is the last index of the filter arrays, not a count: 0 means one filter field
    // and a negative value none.
    return campo_.vgTpTabela && campo_.UltimoFiltro >= 0;
}

// False when there is no current row. Without filter fields the loop does not run and any row
// passes.
bool RegistrosLista::RegistroOk() const {
    if (!NaLinha()) return false;
    for (int i = 0; i <= campo_.UltimoFiltro; ++i)
        if (!MesmoValor(Rs()->Fields(campo_.CamposFiltro[i]).Value(), campo_.ValoresFiltro[i])) return false;
    return true;
}

// Leaves the record set past its last row or before its first, where NaLinha() and RegistroOk()
// are false; the loops over Pesquisa end on that.
void RegistrosLista::ParaFora(bool depois) {
    engine::Recordset* rs = Rs();
    if (rs->RecordCount() == 0) return;
    if (depois) {
        rs->MoveLast();
        rs->MoveNext();
    } else {
        rs->MoveFirst();
        rs->MovePrevious();
    }
}

// Moves to the first (1), previous (2), next (3) or last (4) row of the range. With a filter, the
// range is a run of neighbouring rows in the current index, whose leading fields must be the
// filter fields in the same order; the first row that fails RegistroOk therefore ends it.
void RegistrosLista::Pesquisa(int oq) {
    engine::Recordset* rs = Rs();
    if (!rs || rs->RecordCount() == 0) return;
    if (!Filtrada()) {
        if (oq == 1) rs->MoveFirst();
        if (oq == 4) rs->MoveLast();
        if (oq == 2 && !rs->Bof()) rs->MovePrevious();
        if (oq == 3 && !rs->Eof()) rs->MoveNext();
        return;
    }
    QVariantList chaves;
    for (int i = 0; i <= campo_.UltimoFiltro; ++i)
        chaves << campo_.ValoresFiltro[i];
    switch (oq) {
    case 1:
        // The seek can stop on a row of another range: with filter value 5 and keys 3 and 7 it
        // lands on 7, RegistroOk refuses it and the range counts as empty.
        rs->Seek(QStringLiteral(">="), chaves);
        if (rs->NoMatch() || !RegistroOk()) ParaFora(true);
        break;
    case 4:
        // The last row whose leading key fields are at most the filter values is the range's last
        // row when the range has rows (no successor key needed, so texts ending in any character
        // work).
        rs->Seek(QStringLiteral("<="), chaves);
        if (rs->NoMatch() || !RegistroOk()) ParaFora(false);
        break;
    case 3:
        if (!rs->Eof()) rs->MoveNext();
        if (!RegistroOk()) ParaFora(true);
        break;
    case 2:
        if (!rs->Bof()) rs->MovePrevious();
        if (!RegistroOk()) ParaFora(false);
        break;
    default:
        break;
    }
}

// The limit applies to a filtered list, where rows are counted one by one and the current row
// moves: 100 rows with a limit of 5 give 5. Without a filter the full RecordCount comes back at no
// cost, even above the limit.
int RegistrosLista::ContaLinhas(int limite) {
    if (!TemRegistros()) return 0;
    if (!Filtrada()) return Rs()->RecordCount();
    int linhas = 0;
    for (Pesquisa(1); RegistroOk() && linhas < limite; Pesquisa(3))
        ++linhas;
    return linhas;
}

std::optional<ConsultaDaLista> RegistrosLista::Consulta() const {
    engine::Recordset* rs = Rs();
    if (!rs || !campo_.BancoDaConsulta()) return std::nullopt;
    ConsultaDaLista consulta;
    // The lambda keeps a pointer to the field, so the field must outlive the query made from it.
    consulta.banco = [campo = &campo_] { return campo->BancoDaConsulta(); };
    if (!campo_.vgTpTabela) {
        consulta.rowids = rs->Rowids();
        // The statement is passed on without values, so one holding a question mark cannot be used
        // here.
        if (!consulta.rowids || rs->Name().contains(QLatin1Char('?'))) return std::nullopt;
        consulta.sql = rs->Name();
        return consulta;
    }
    // The table's rows in the order of its current index, ties by insertion (as the record set
    // walks them), narrowed to the filter range.
    QStringList ordem;
    if (!rs->Index().isEmpty()) {
        engine::TableDef* tabela = campo_.TableDef();
        if (!tabela) return std::nullopt;
        const engine::Index* indice = nullptr;
        for (const engine::Index& i : tabela->Indexes)
            if (i.Name.compare(rs->Index(), Qt::CaseInsensitive) == 0) indice = &i;
        // Without the index's definition its order cannot be written in SQL, so the caller is left
        // to read the record set itself.
        if (!indice) return std::nullopt;
        for (const engine::Index::Chave& chave : indice->chaves())
            ordem << core::ColchetaNome(chave.campo, true) +
                         (chave.descendente ? QStringLiteral(" DESC") : QString());
    }
    ordem << QStringLiteral("rowid");
    QStringList condicoes;
    if (Filtrada())
        for (int i = 0; i <= campo_.UltimoFiltro; ++i) {
            // Conditions and values are added in step, because each question mark takes the value
            // at the same position.
            condicoes << core::ColchetaNome(campo_.CamposFiltro[i], true) + QStringLiteral(" = ?");
            consulta.valores << campo_.ValoresFiltro[i];
        }
    consulta.sql = QStringLiteral("SELECT * FROM ") + core::ColchetaNome(rs->Name(), true);
    if (!condicoes.isEmpty())
        consulta.sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    consulta.sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    return consulta;
}

QStringList RegistrosLista::Colunas() const {
    QStringList colunas;
    // Empty parts are kept, so column numbers follow the positions in ListFields; an empty
    // ListFields gives one column without a name.
    for (const QString& nome : campo_.ListFields().split(QLatin1Char('|')))
        colunas << nome.trimmed();
    return colunas;
}

QStringList RegistrosLista::Celulas() const {
    return CelulasDe(*Rs());
}

// Takes the record set as a parameter so that TextoPorConsulta can read a row of its own query. A
// cell is added even for a column that is not there, which keeps cells and captions aligned.
QStringList RegistrosLista::CelulasDe(engine::Recordset& rs) const {
    QStringList celulas;
    for (const QString& nome : Colunas()) {
        QVariant valor;
        try {
            valor = rs.Fields(nome).Value();
        } catch (const engine::DbError& erro) {
            if (erro.numero() != 3265) throw; // a column the record set lacks shows nothing
        }
        celulas << TextoDaCelula(valor);
    }
    return celulas;
}

namespace {
// Empty cells are left out before joining, so they leave no doubled separator.
QString Junta(const QStringList& celulas) {
    QStringList partes;
    for (const QString& celula : celulas)
        if (!celula.isEmpty()) partes << celula;
    return partes.join(gEspacos);
}
} // namespace

QString RegistrosLista::TextoExibido() const {
    return Junta(Celulas());
}

QString RegistrosLista::TextoDoValor(const QVariant& valor, bool* naLista) {
    if (naLista) *naLista = false;
    try {
        // Finding the value also moves the list to its row, and naLista turns true only in that
        // case. A text from TextoPorConsulta leaves it false, and an error gives an empty text.
        if (!Localiza(valor)) return TextoPorConsulta(valor);
        if (naLista) *naLista = true;
        return TextoExibido();
    } catch (const engine::DbError& erro) {
        qWarning("Lista de consulta: %d - %s", erro.numero(), erro.what());
    } catch (const std::runtime_error& erro) {
        qWarning("Lista de consulta: %s", erro.what()); // no database to look the value up in
    }
    return {};
}

// Looks up a value that a dynaset list does not hold. The list's own WHERE is cut off and replaced
// by the field's Filter() joined with a test on the bound column, so a value outside the list's
// condition can still show its text.
QString RegistrosLista::TextoPorConsulta(const QVariant& valor) const {
    if (!Rs() || campo_.vgTpTabela || !valor.isValid() || valor.toString().isEmpty()) return {};
    const QString consulta = Rs()->Name();
    int fim = core::PosicaoPalavra(consulta, QStringLiteral("WHERE"), true);
    if (fim == 0) fim = core::PosicaoPalavra(consulta, QStringLiteral("ORDER BY"), true);
    // The position counts from 1, with 0 for not found: in "SELECT * FROM C WHERE A=1" WHERE is at
    // 17, and the 16 characters before it are kept. Cutting at WHERE drops an ORDER BY after it as
    // well.
    const QString base = fim > 0 ? consulta.left(fim - 1) : consulta;
    const QString condicao =
        core::JuntaCondicoes(campo_.Filter(), core::ColchetaNome(campo_.BoundColumn(), true) + QStringLiteral(" = ?"));
    auto avulsa = campo_.OpenRecordSet(base.trimmed() + QStringLiteral(" WHERE ") + condicao, {valor});
    if (avulsa->Eof()) return {};
    return Junta(CelulasDe(*avulsa));
}

QVariant RegistrosLista::ValorLigado() const {
    return Rs()->Fields(campo_.BoundColumn()).Value();
}

QByteArray RegistrosLista::Marca() const {
    return NaLinha() ? Rs()->Bookmark() : QByteArray();
}

bool RegistrosLista::VaiPara(const QByteArray& marca) {
    // The searches pass an empty bookmark when they found nothing, and it becomes their false
    // result here.
    if (marca.isEmpty() || !Rs()) return false;
    try {
        Rs()->setBookmark(marca);
        return true;
    } catch (const engine::DbError& erro) {
        if (erro.numero() != 3167 && erro.numero() != 3001) throw;
        return false; // the row was deleted meanwhile
    }
}

bool RegistrosLista::Localiza(const QVariant& valor) {
    if (!TemRegistros() || !valor.isValid() || valor.isNull() ||
        (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        return false;
    engine::Recordset* rs = Rs();
    if (campo_.vgTpTabela && !campo_.IndexBound().isEmpty()) {
        const QString anterior = rs->Index();
        rs->setIndex(campo_.IndexBound());
        rs->Seek(QStringLiteral(">="), {valor});
        QByteArray achado;
        // Several rows may share the bound value, and this index covers the whole table: if 7
        // occurs in groups 1 and 2 and the filter asks for group 2, the first is skipped and the
        // second taken.
        for (; !rs->NoMatch() && NaLinha() && MesmoValor(ValorLigado(), valor); rs->MoveNext())
            if (RegistroOk()) {
                achado = rs->Bookmark();
                break;
            }
        if (!anterior.isEmpty()) rs->setIndex(anterior);
        return VaiPara(achado);
    }
    // Without an index for the bound column the rows are compared one by one. RegistroOk is tested
    // too, because Pesquisa does not apply the filter to a dynaset.
    for (Pesquisa(1); NaLinha(); Pesquisa(3))
        if (MesmoValor(ValorLigado(), valor) && RegistroOk()) return true;
    return false;
}

// Compares the text shown in the first column, so a number matches by its digits: 70 and 705 both
// begin with 7. There must be a current row.
bool RegistrosLista::ComecaCom(const QString& texto) const {
    const QString primeiro = Colunas().value(0);
    return Chave(TextoDaCelula(Rs()->Fields(primeiro).Value())).startsWith(Chave(texto));
}

bool RegistrosLista::Procura(const QString& texto, bool doGrid) {
    if (!TemRegistros() || texto.isEmpty()) return false;
    if (campo_.vgTpTabela && !campo_.IndexField().isEmpty()) return ProcuraNaTabela(texto);
    return ProcuraNoDynaset(texto, doGrid);
}

bool RegistrosLista::ProcuraNaTabela(const QString& texto) {
    engine::Recordset* rs = Rs();
    const QString primeiro = Colunas().value(0);
    const int tipo = rs->Fields(primeiro).Type;
    const bool numerico = core::TipoNumerico(tipo);
    bool descendente = false;
    if (engine::TableDef* tabela = campo_.TableDef())
        for (const engine::Index& indice : tabela->Indexes)
            if (indice.Name.compare(campo_.IndexField(), Qt::CaseInsensitive) == 0)
                descendente = indice.Fields.trimmed().startsWith(QLatin1Char('-'));
    const QString anterior = rs->Index();
    rs->setIndex(campo_.IndexField());
    QByteArray achado;
    // A number typed 7 is sought as 7, 70, 700...: the first key whose rows begin with the text.
    const int tentativas = numerico ? 11 : 1;
    QString chave = texto;
    // With keys 5, 12, 71 and 705 and the text 7, the seek for 7 lands on 12, which does not begin
    // with 7; the next one, for 70, lands on 71 and finds it. Up to ten zeros are added.
    for (int tentativa = 0; tentativa < tentativas && achado.isEmpty(); ++tentativa, chave += QLatin1Char('0')) {
        QVariant valor = chave;
        if (numerico) {
            valor = core::ValorNumerico(chave);
        } else if (tipo == engine::dbDate) {
            break;
        }
        rs->Seek(descendente ? QStringLiteral("<=") : QStringLiteral(">="), {valor});
        if (rs->NoMatch()) continue;
        // This index is not the list's own, so rows outside the filter range are passed over while
        // they still begin with the text.
        for (; NaLinha(); rs->MoveNext()) {
            if (!ComecaCom(texto)) break;
            if (RegistroOk()) {
                achado = rs->Bookmark();
                break;
            }
        }
    }
    if (!anterior.isEmpty()) rs->setIndex(anterior);
    return VaiPara(achado);
}

// For the grid, stops at the first fitting row in the list's order. Otherwise it reads the whole
// list and takes the smallest fitting value, since a dynaset need not be sorted by its first
// column.
bool RegistrosLista::ProcuraNoDynaset(const QString& texto, bool doGrid) {
    engine::Recordset* rs = Rs();
    const QString primeiro = Colunas().value(0);
    const bool numerico = core::TipoNumerico(rs->Fields(primeiro).Type);
    QByteArray achado;
    QVariant menor;
    // An exact number goes before a longer one: with 70 listed ahead of 7, typing 7 selects 7,
    // where the pass by leading digits would stop at 70.
    if (doGrid && numerico) {
        const double numero = core::ValorNumerico(texto);
        for (Pesquisa(1); NaLinha(); Pesquisa(3))
            if (NumeroDe(rs->Fields(primeiro).Value()) == numero) return true;
    }
    for (Pesquisa(1); NaLinha(); Pesquisa(3)) {
        if (!ComecaCom(texto)) continue;
        if (doGrid) return true;
        const QVariant valor = rs->Fields(primeiro).Value();
        // Antes is strict, so among equal values the row met first is kept.
        if (achado.isEmpty() || Antes(valor, menor)) {
            achado = rs->Bookmark();
            menor = valor;
        }
    }
    return VaiPara(achado);
}

} // namespace zov::shell
