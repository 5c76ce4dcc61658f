#pragma once

#include "engine/Parametros.h"
#include "shell/entrada/CampoEntrada.h"

#include <QFrame>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

// The drop-down of a ConsultaCampo: a pop-up grid of the query's rows under a box. Up, Down, Page
// Up/Down, Home and End move; typing looks for the first row whose first column begins with the text
// typed (accents and case ignored; the text is never SQL); Enter or a click chooses; Esc closes.
class ListaConsulta : public QFrame {
    Q_OBJECT

public:
    ListaConsulta(ConsultaCampo consulta, QWidget* parent);

    // Reads the rows from banco (the whole query, once per call). Throws the engine's DbError.
    void Carrega(engine::Database& banco);
    // The same with the value of the query's `?` (a list narrowed by another field).
    void Carrega(engine::Database& banco, const QVariant& filtro);
    // The same with the values of the query's `?` marks, in their order (always bound, never SQL).
    void CarregaComValores(engine::Database& banco, const engine::Parametros& valores);
    // A fixed list in place of a query: one column titled titulo, each item its own code.
    void CarregaItens(const QString& titulo, const QStringList& itens);
    bool Carregada() const { return m_carregada; }
    // The rows are read again at the next opening, the descriptions at their next asking.
    void Invalida() {
        m_carregada = false;
        m_descricoes.clear();
    }
    // Drops the list under caixa, on the row of codigo when it is there.
    void Abre(QWidget* caixa, const QString& codigo);
    // The same under the area (in base's coordinates) of a grid's cell, at least as wide as it.
    void Abre(QWidget* base, const QRect& area, const QString& codigo);
    // The other columns of the row of codigo, joined by " - "; empty when it is not there.
    QString Descricao(const QString& codigo) const;
    // The same read from banco for that one row, without reading the list (valores: the values of
    // the query's own `?` marks); kept until the list is invalidated. Throws the engine's DbError.
    QString DescricaoNoBanco(engine::Database& banco, const QString& codigo, engine::Parametros valores = {}) const;
    // Whether codigo names a row of the list (valores as for DescricaoNoBanco), read from banco now,
    // never from what was kept. Throws the engine's DbError.
    bool ExisteNoBanco(engine::Database& banco, const QString& codigo, engine::Parametros valores = {}) const;
    // The code of the list a typed one names, read from banco now (valores as for DescricaoNoBanco):
    // the typed code when a row holds it; for a list whose codes may be typed without their marks
    // (ConsultaCampo::semMarcas), the one code with the same letters and digits ("0012026" names
    // "001/2026"); empty when none does. Throws the engine's DbError.
    QString CodigoNoBanco(engine::Database& banco, const QString& digitado, engine::Parametros valores = {}) const;
    int Linhas() const;
    // The grid of the rows, made at the first asking.
    QTableView* Grade() const { return const_cast<ListaConsulta*>(this)->Vista(); }

    // The code of the row chosen.
    std::function<void(const QString& codigo)> escolhe;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTableView* Vista();
    void AjustaColunas();
    void Preenche(std::unique_ptr<engine::Recordset> rs);
    std::unique_ptr<engine::Recordset> LinhaNoBanco(engine::Database& banco, const QString& codigo,
                                                    engine::Parametros valores) const;
    void Escolhe();
    void Procura(const QString& texto);
    int LinhaDoCodigo(const QString& codigo) const;

    ConsultaCampo m_consulta;
    QTableView* m_grade = nullptr; // made when first needed (Vista)
    QStandardItemModel* m_modelo;
    QStringList m_codigos;
    int m_colunaCodigo = -1;
    QString m_procura;
    bool m_carregada = false;
    mutable QHash<QString, QString> m_descricoes; // by code and the `?` values

};

} // namespace zov::shell
