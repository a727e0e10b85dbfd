/*
 * Checks that NomePastaSegura turns any name into one folder name that stays inside its parent
 * folder. The parameterized test pairs each input with its expected folder and also asserts no
 * slash, backslash or "..", and never an empty result. Two plain tests cover truncation and
 * repeatability.
 */
#include "base/NomePasta.h"
#include <gtest/gtest.h>

namespace {
// Cases use UTF-16 literals so accented names reach the function unchanged.
struct CasoNome {
    const char16_t *nome;
    const char16_t *pasta;
};

class NomePastaSeguraTest : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomePastaSeguraTest, FicaUmaPastaDentroDaPastaMae)
{
    const CasoNome &c = GetParam();
    const QString pasta = NomePastaSegura(QString::fromUtf16(c.nome));
    // Comparing as std::string lets gtest print readable values when a case fails.
    EXPECT_EQ(QString::fromUtf16(c.pasta).toStdString(), pasta.toStdString());
    EXPECT_FALSE(pasta.contains(u'/'));
    EXPECT_FALSE(pasta.contains(u'\\'));
    EXPECT_FALSE(pasta.contains(u".."));
    EXPECT_FALSE(pasta.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, NomePastaSeguraTest, ::testing::Values(
    CasoNome{u"Bradesco", u"Bradesco"},
    CasoNome{u"Itaú 2 - Matriz", u"Itaú 2 - Matriz"},
    CasoNome{u"Caixa Econômica (obras)", u"Caixa Econômica (obras)"},
    CasoNome{u"Banco/Filial", u"Banco_Filial"},
    CasoNome{u"..\\..\\Windows", u"____Windows"},
    CasoNome{u"../../etc", u"____etc"},
    CasoNome{u"..", u"_"},
    CasoNome{u".", u"_"},
    CasoNome{u"", u"_"},
    CasoNome{u"   ", u"_"},
    CasoNome{u".oculto", u"_oculto"},
    CasoNome{u"Safra.", u"Safra"},
    CasoNome{u"  Santander  ", u"Santander"},
    CasoNome{u"C:Banco", u"C_Banco"},
    CasoNome{u"a*b?c\"d<e>f|g", u"a_b_c_d_e_f_g"},
    CasoNome{u"linha\nnova\ttab", u"linha_nova_tab"},
    CasoNome{u"x'; drop table tabbanco; --", u"x'; drop table tabbanco; --"}));

TEST(NomePastaSegura, NomeLongoECortadoSemDeixarPontoNoFim)
{
    // The expected result is the 99 letters alone, so neither the dot nor anything after it
    // survives the cut.
    const QString longo = QString(99, u'a') + QStringLiteral(".bbbb");
    const QString pasta = NomePastaSegura(longo);
    EXPECT_EQ(QString(99, u'a').toStdString(), pasta.toStdString());
}

TEST(NomePastaSegura, MesmoNomeDaSempreAMesmaPasta)
{
    EXPECT_EQ(NomePastaSegura(u"Banco/../x").toStdString(), NomePastaSegura(u"Banco/../x").toStdString());
    // Traced from the cases above, each "/" becomes "_" and ".." becomes a single "_", so "/../"
    // gives three underscores.
    EXPECT_EQ(std::string("Banco___x"), NomePastaSegura(u"Banco/../x").toStdString());
}
}
