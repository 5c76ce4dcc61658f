#pragma once

#include "apoio/UnidadeDeTeste.h"
#include "core/base/Recursos.h"
#include "core/direitos/Costuras.h"
#include "core/direitos/Permissoes.h"
#include "core/direitos/SenhaProtegida.h"
#include "core/direitos/TabelasDireitos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

#include <ostream>
#include <tuple>

#include <gtest/gtest.h>

namespace zov::core::teste {

// The shared test unit with its three databases opened in gBD (and nothing else: the rights tables
// start empty and the global record sets stay closed). Passwords are hashed at the test work factor.
class UnidadeDireitos {
public:
    UnidadeDireitos() {
        for (int i = 0; i < kNumBancos; ++i)
            gBD[i] = gDBEngine().Workspaces(0).OpenDatabase(CaminhoBanco(i), false, false, ConexaoBanco(i));
    }
    ~UnidadeDireitos() {
        for (auto& bd : gBD)
            bd.reset();
        DefineMenusPrincipal({});
    }

private:
    decltype(costuras::CustoDaSenha)::Troca m_custo =
        costuras::CustoDaSenha.EmTeste([] { return CustoSenha::DeTeste(); });
    UnidadeDeTeste m_unidade;
};

// One row of PW~Tabelas, unscrambled.
struct LinhaDireito {
    QString grupo, bd, nome, permissoes;
    bool operator==(const LinhaDireito&) const = default;
    bool operator<(const LinhaDireito& o) const {
        return std::tie(grupo, bd, nome, permissoes) < std::tie(o.grupo, o.bd, o.nome, o.permissoes);
    }
};

inline void PrintTo(const LinhaDireito& l, std::ostream* os) {
    *os << qPrintable(l.grupo + "|" + l.bd + "|" + l.nome + "|" + l.permissoes);
}

inline QList<LinhaDireito> LinhasDireitos() {
    QList<LinhaDireito> linhas;
    auto rs = direitos::AbreTabela(direitos::kTabelas);
    direitos::Percorre(*rs, [&] {
        auto campo = [&](const char* nome) {
            return direitos::Cifra(rs->Fields(QLatin1String(nome)).Value().toString());
        };
        linhas.push_back({campo("Grupo"), campo("BD"), campo("Nome"), campo("Permissoes")});
    });
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Every value of one column of a rights table, as stored.
inline QStringList Coluna(const QString& tabela, const QString& campo) {
    QStringList valores;
    auto rs = direitos::AbreTabela(tabela);
    direitos::Percorre(*rs, [&] { valores << rs->Fields(campo).Value().toString(); });
    return valores;
}

// Sets the right of (grupo, bd, nome); adds the row when missing.
inline void DefineDireito(const QString& grupo, const QString& bd, const QString& nome,
                          const QString& digitos) {
    using direitos::Cifra;
    auto rs = direitos::AbreTabela(direitos::kTabelas, direitos::kIndiceTabelas);
    rs->Seek(QStringLiteral("="), {Cifra(grupo), Cifra(bd), Cifra(nome)});
    if (rs->NoMatch()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Grupo")).setValue(Cifra(grupo));
        rs->Fields(QStringLiteral("BD")).setValue(Cifra(bd));
        rs->Fields(QStringLiteral("Nome")).setValue(Cifra(nome));
    } else {
        rs->Edit();
    }
    rs->Fields(QStringLiteral("Permissoes")).setValue(Cifra(digitos));
    rs->Update();
}

inline void AcrescentaGrupo(const QString& grupo) {
    auto rs = direitos::AbreTabela(direitos::kGrupos);
    rs->AddNew();
    rs->Fields(QStringLiteral("Nome")).setValue(direitos::Cifra(grupo));
    rs->Update();
}

} // namespace zov::core::teste
