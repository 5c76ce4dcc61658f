#include "UnidadeDireitos.h"

#include "core/base/Recursos.h"
#include "core/direitos/Costuras.h"
#include "core/direitos/Login.h"
#include "core/direitos/SenhaProtegida.h"

#include <QElapsedTimer>

#include <iostream>
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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
    UnidadeDireitos unidade; // the unit's keys, whatever ran before in this process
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
    const auto custo = costuras::CustoDaSenha.EmTeste([] { return CustoSenha::DeTeste(); });
    const QString a = SenhaProtegida::Gera("SENHA");
    const QString b = SenhaProtegida::Gera("SENHA");
    EXPECT_NE(a, b);
    EXPECT_TRUE(SenhaProtegida::Confere("SENHA", a));
    EXPECT_TRUE(SenhaProtegida::Confere("SENHA", b));
    EXPECT_FALSE(SenhaProtegida::Confere("senha", a));
    // A damaged hash is refused, not trusted: a changed character, a cut end, an absurd cost.
    for (const QString& danificada : {QString(a).replace(a.size() - 3, 1, a.at(a.size() - 3) == u'A' ? "B" : "A"),
                                      a.left(a.size() - 10), QString(a).replace("m=8,", "m=99999999999,"),
                                      QString(a).replace("$argon2id$", "$argon2i$")})
        EXPECT_FALSE(SenhaProtegida::Confere("SENHA", danificada)) << danificada.toStdString();
}

// The recommended work factor is written in the hash and reaches OWASP's least for Argon2id. How
// long a check takes at it is printed (the fastest of three), not judged: on a loaded machine the
// figure says more about the machine than about the factor.
TEST(SenhaProtegida, CustoRecomendadoGravadoNoHash) {
    QString guardada;
    {
        const auto custo = costuras::CustoDaSenha.EmTeste([] { return CustoSenha::Recomendado(); });
        guardada = SenhaProtegida::Gera("SENHA DO SUPERVISOR");
    }
    EXPECT_TRUE(guardada.startsWith("$argon2id$v=19$m=19456,t=2,p=2$")) << guardada.toStdString();
    EXPECT_LE(guardada.size(), 128) << "fits PW~Usuarios.Senha";
    EXPECT_TRUE(CustoSenha::Recomendado().Alcanca({19456, 2, 1})) << "OWASP's least for Argon2id";
    qint64 melhor = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(SenhaProtegida::Confere("SENHA DO SUPERVISOR", guardada));
        melhor = std::min(melhor, relogio.elapsed());
    }
    std::cout << "[ medida  ] conferência da senha ao custo recomendado: " << melhor << " ms" << std::endl;
}

// A hash of the earlier PBKDF2 form, or one weaker than today's work factor, is accepted at the
// next login and rewritten in the current Argon2id form; a current one is left as it is.
TEST(Login, HashAntigoOuFracoReescritoNoLogin) {
    UnidadeDireitos unidade;
    ASSERT_TRUE(AtualizaPermissoes(0, -1, {}));
    const QByteArray sal = "sal-de-teste-16b";
    // The earlier form: PBKDF2-HMAC-SHA256, here with 1000 iterations.
    auto pbkdf2 = [&](const QString& senha) {
        QByteArray derivada(32, '\0');
        PKCS5_PBKDF2_HMAC(senha.toUtf8().constData(), int(senha.toUtf8().size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()), int(sal.size()), 1000,
                          EVP_sha256(), 32, reinterpret_cast<unsigned char*>(derivada.data()));
        return QString("pbkdf2-sha256$1000$%1$%2")
            .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(derivada.toBase64()));
    };
    const QString atual = SenhaProtegida::Gera("XYZ");
    const auto maisForte = costuras::CustoDaSenha.EmTeste([] { return CustoSenha{16, 1, 1}; });
    const struct {
        const char* nome;
        QString guardada;
        bool reescrita;
    } casos[] = {{"PBKDF2", pbkdf2("XYZ"), true}, {"FRACA", atual, true}};
    for (const auto& c : casos) {
        auto rs = direitos::AbreTabela(direitos::kUsuarios);
        rs->AddNew();
        rs->Fields("Nome").setValue(Cifra(c.nome));
        rs->Fields("Senha").setValue(c.guardada);
        rs->Fields("Grupo").setValue(Cifra("OPERADOR"));
        rs->Fields("Obs").setValue(Cifra(""));
        rs->Update();
        EXPECT_FALSE(VerificaLogin(c.nome, "XY").has_value()) << c.nome;
        EXPECT_EQ(SenhaGuardada(c.nome), c.guardada) << "a wrong password changes nothing: " << c.nome;
        EXPECT_TRUE(VerificaLogin(c.nome, "XYZ").has_value()) << c.nome;
        const QString depois = SenhaGuardada(c.nome);
        EXPECT_TRUE(depois.startsWith("$argon2id$v=19$m=16,t=1,p=1$")) << c.nome << " " << depois.toStdString();
        EXPECT_TRUE(SenhaProtegida::Confere("XYZ", depois));
        EXPECT_FALSE(SenhaProtegida::PrecisaRefazer(depois));
    }
}

} // namespace
} // namespace zov::core
