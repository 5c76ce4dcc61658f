#pragma once

#include "apoio/UnidadeDeTeste.h"
#include "output/Costuras.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace zov::output::teste {

// A unit with the entity's row and registries filled, its databases open, and a folder for the
// files the reports write.
class UnidadeRelatorios : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs statements on the fleet database through one opening.
    void Executa(const QStringList& sqls);
    void Secretarias(int n);

    core::teste::UnidadeDeTeste u;
    QTemporaryDir pasta;

private:
    // A format with an unknown key fails the case.
    std::optional<decltype(costuras::ChaveDesconhecida)::Troca> m_chaveDesconhecida;
};

// The one application of a test program, made on first use and never destroyed (its input
// devices outlive main).
void AplicacaoDeTeste();

// Text of a PDF file (pdftotext -layout) and its page count (pdfinfo).
QString TextoPdf(const QString& arquivo, int pagina = 0);
int PaginasPdf(const QString& arquivo);
QString TamanhoPaginaPdf(const QString& arquivo);
// Output of a program (stdout), or empty when it failed.
QString Roda(const QString& programa, const QStringList& argumentos);
// Keeps a picture for the developer to look at when ZOV_IMAGENS names a folder.
void GuardaImagem(const QImage& imagem, const QString& nome);

} // namespace zov::output::teste
