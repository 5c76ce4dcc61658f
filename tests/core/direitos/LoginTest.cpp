#include "UnidadeDireitos.h"

#include "core/base/Recursos.h"
#include "core/direitos/Login.h"
#include "core/direitos/SenhaProtegida.h"

#include <gtest/gtest.h>

namespace zov::core {
namespace {

using namespace teste;
using direitos::Cifra;

// A user kept as before passwords were protected: the password scrambled like every other value.
void AcrescentaUsuarioAntigo(const QString& nome, const QString& senha, const QString& grupo) {
    auto rs = direitos::AbreTabela(direitos::kUsuarios);
    rs->AddNew();
    rs->Fields("Nome").setValue(Cifra(nome));
    rs->Fields("Senha").setValue(Cifra(senha));
    rs->Fields("Grupo").setValue(Cifra(grupo));
    rs->Fields("Obs").setValue(Cifra("Turno da noite"));
    rs->Update();
}

QString SenhaGuardada(const QString& nome) {
    auto rs = direitos::AbreTabela(direitos::kUsuarios, direitos::kIndiceUsuarios);
    rs->Seek("=", {Cifra(nome)});
    return rs->NoMatch() ? QString() : rs->Fields("Senha").Value().toString();
}

TEST(Login, AceitaSoONomeEASenhaCertos) {
    UnidadeDireitos unidade;
    ASSERT_TRUE(AtualizaPermissoes(0, -1, {}));
    const QString grupo = LeRecurso(11166).toUpper();
    AcrescentaUsuarioAntigo("ANTIGO", "XYZ", "OPERADOR");

    // The first user's password comes from the settings; the cases derive from it.
    const QString senha = gSenhaInicial;
    struct Caso {
        QString usuario;
        QString senha;
        std::optional<QString> grupo;
    };
    const Caso casos[] = {
        {"SUPERVISOR", senha, grupo},
        {"supervisor", senha.toLower(), grupo}, // typed in any case, checked in upper case
        {"SUPERVISOR", senha + "X", std::nullopt},
        {"SUPERVISOR", "", std::nullopt},
        {"SUPERVISO", senha, std::nullopt},
        {"NINGUEM", senha, std::nullopt},
        {"", "", std::nullopt},
        {"ANTIGO", "ERRADA", std::nullopt},
        {"ANTIGO", "xyz", QString("OPERADOR")}, // the older form, protected from now on
        {"ANTIGO", "XYZ", QString("OPERADOR")},
    };
    for (const Caso& c : casos) {
        const auto aceito = VerificaLogin(c.usuario, c.senha);
        ASSERT_EQ(aceito.has_value(), c.grupo.has_value()) << qPrintable(c.usuario + " / " + c.senha);
        if (aceito) {
            EXPECT_EQ(aceito->grupo, *c.grupo) << qPrintable(c.usuario);
        }
    }
    EXPECT_EQ(VerificaLogin("ANTIGO", "XYZ")->obs, "Turno da noite");
    const QString guardada = SenhaGuardada("ANTIGO");
    EXPECT_TRUE(SenhaProtegida::EhProtegida(guardada));
    EXPECT_NE(guardada, Cifra("XYZ"));
}

TEST(Login, BancoFechadoELancaErro) {
    for (auto& bd : gBD)
        bd.reset();
    EXPECT_THROW(VerificaLogin("SUPERVISOR", gSenhaInicial), engine::DbError);
}

TEST(SenhaProtegida, DerivacaoConfereComOsVetoresPublicados) {
    // PBKDF2-HMAC-SHA256 test vectors (RFC 7914, section 11): 64-byte keys, two blocks each.
    const QByteArray chave1 =
        QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    const QByteArray chave2 =
        QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    auto forma = [](int iteracoes, const QByteArray& sal, const QByteArray& chave) {
        return QString("pbkdf2-sha256$%1$%2$%3")
            .arg(iteracoes)
            .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(chave.toBase64()));
    };
    struct Caso {
        QString senha, guardada;
        bool confere;
    };
    const Caso casos[] = {
        {"passwd", forma(1, "salt", chave1), true},
        {"Password", forma(80000, "NaCl", chave2), true},
        {"passwd", forma(2, "salt", chave1), false},
        {"passwe", forma(1, "salt", chave1), false},
        {"passwd", forma(1, "salu", chave1), false},
        {"passwd", forma(1, "salt", chave1.left(32)), true},
        {"passwd", "pbkdf2-sha256$x$c2FsdA==$" + QString::fromLatin1(chave1.toBase64()), false},
        {"passwd", "pbkdf2-sha256$0$c2FsdA==$" + QString::fromLatin1(chave1.toBase64()), false},
        {"passwd", "pbkdf2-sha256$1$c2F*dA==$" + QString::fromLatin1(chave1.toBase64()), false},
        {"passwd", "pbkdf2-sha256$1$$", false},
        {"passwd", "passwd", false},
        {"", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SenhaProtegida::Confere(c.senha, c.guardada), c.confere) << c.guardada.toStdString();
}

TEST(SenhaProtegida, CadaSenhaGanhaSeuSal) {
    const QString a = SenhaProtegida::Gera("SENHA", 1000);
    const QString b = SenhaProtegida::Gera("SENHA", 1000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(SenhaProtegida::Confere("SENHA", a));
    EXPECT_TRUE(SenhaProtegida::Confere("SENHA", b));
    EXPECT_FALSE(SenhaProtegida::Confere("senha", a));
    EXPECT_LE(SenhaProtegida::Gera("SENHA").size(), 128) << "fits PW~Usuarios.Senha";
}

} // namespace
} // namespace zov::core
