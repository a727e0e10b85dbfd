#include "base/Textos.h"
#include <gtest/gtest.h>

TEST(Textos, SomenteDigitosGuardaApenasAlgarismosASCII)
{
    struct Caso { const char16_t *entrada; const char16_t *esperado; };
    const Caso casos[] = {
        {u"", u""},
        {u"11.222.333/0001-81", u"11222333000181"},
        {u" a1b2 c3 ", u"123"},
        {u"\u0661\u0662", u""}, // Arabic-Indic digits are not ASCII digits
        {u"sem números", u""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString::fromUtf16(c.esperado), Textos::somenteDigitos(QString::fromUtf16(c.entrada)))
            << QString::fromUtf16(c.entrada).toStdString();
}

TEST(Textos, ZerosEsquerdaPreencheOValorAbsoluto)
{
    struct Caso { int64_t valor; int largura; const char *esperado; };
    const Caso casos[] = {
        {7, 3, "007"},
        {1234, 3, "1234"},
        {-5, 3, "005"},
        {0, 4, "0000"},
        {0, 0, "0"},
        {INT64_MIN, 1, "9223372036854775808"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString(c.esperado), Textos::zerosEsquerda(c.valor, c.largura)) << c.valor;
}

TEST(Textos, DigitosVerificadoresDeCNPJeCPF)
{
    EXPECT_EQ(QString("81"), Textos::digitosCNPJ(u"112223330001"));
    EXPECT_EQ(QString("00"), Textos::digitosCNPJ(u"000000000000"));
    EXPECT_EQ(QString("35"), Textos::digitosCPF(u"111444777"));
    EXPECT_EQ(QString("09"), Textos::digitosCPF(u"123456789"));
    // Wrong size or non-digits give no digits rather than a wrong answer.
    EXPECT_EQ(QString(), Textos::digitosCNPJ(u"11222333000"));
    EXPECT_EQ(QString(), Textos::digitosCNPJ(u"11222333000-"));
    EXPECT_EQ(QString(), Textos::digitosCPF(u"1234567890"));
}

// The CNPJ rule: numeric CNPJs (published ones) and alphanumeric ones (each character worth its
// ASCII code minus 48), masks and lower case accepted, anything else refused.
TEST(Textos, RegraDoCNPJ)
{
    EXPECT_EQ(QString("35"), Textos::digitosCNPJ(u"12ABC34501DE"));
    EXPECT_EQ(QString("35"), Textos::digitosCNPJ(u"12abc34501de"));
    // A = 17 ... L = 28: sum 17*5+18*4+19*3+20*2+21*9+22*8+23*7+24*6+25*5+26*4+27*3+28*2 = 1290,
    // 1290 mod 11 = 3, first digit 11 - 3 = 8; weights 6..3 and twice the 8 give 1408, rest 0,
    // second digit 0.
    EXPECT_EQ(QString("80"), Textos::digitosCNPJ(u"ABCDEFGHIJKL"));

    struct Caso { const char16_t *cnpj; bool valido; };
    const Caso casos[] = {
        {u"11222333000181", true},          // numeric, published
        {u"11.222.333/0001-81", true},
        {u"47.512.369/0001-47", true},
        {u"12ABC34501DE35", true},          // alphanumeric, published
        {u"12.ABC.345/01DE-35", true},
        {u"12.abc.345/01de-35", true},      // lower case reads as upper case
        {u" 12 ABC 345 01DE 35 ", true},
        {u"ABCDEFGHIJKL80", true},          // hand-computed above
        {u"12ABC34501DE36", false},         // wrong second check digit
        {u"12ABC34501DE45", false},         // wrong first check digit
        {u"12ABC34501DF35", false},         // a letter changed
        {u"12ABC34501D3E5", false},         // a letter among the check digits
        {u"11222333000180", false},
        {u"00000000000000", false},
        {u"00.000.000/0000-00", false},
        {u"12ABC34501DE3", false},          // 13 characters
        {u"12ABC34501DE350", false},        // 15 characters
        {u"1122233300018", false},
        {u"52998224725", false},            // a CPF is not a CNPJ
        {u"", false},
        {u"12ÁBC34501DE35", false},         // an accented letter is not a CNPJ character
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.valido, Textos::cnpjValido(c.cnpj)) << QString::fromUtf16(c.cnpj).toStdString();
}

// The characters of a CPF or CNPJ, and its mask, for the bank files, TabCDEDFe and the screens.
TEST(Textos, InscricaoEMascara)
{
    struct Caso { const char16_t *entrada, *caracteres, *formatado; };
    const Caso casos[] = {
        {u"12.abc.345/01de-35", u"12ABC34501DE35", u"12.ABC.345/01DE-35"},
        {u"12ABC34501DE35", u"12ABC34501DE35", u"12.ABC.345/01DE-35"},
        {u"11.222.333/0001-81", u"11222333000181", u"11.222.333/0001-81"},
        {u"529.982.247-25", u"52998224725", u"529.982.247-25"},
        {u"52998224725", u"52998224725", u"529.982.247-25"},
        {u" 5299822 ", u"5299822", u" 5299822 "},   // no mask for a number of another size
        {u"", u"", u""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(QString::fromUtf16(c.caracteres), Textos::inscricao(c.entrada)) << QString::fromUtf16(c.entrada).toStdString();
        EXPECT_EQ(QString::fromUtf16(c.formatado), Textos::formatarInscricao(c.entrada)) << QString::fromUtf16(c.entrada).toStdString();
    }
}

TEST(Textos, AparaBrancosEControlesNasPontas)
{
    struct Caso { const char16_t *entrada; const char16_t *esperado; };
    const Caso casos[] = {
        {u"", u""},
        {u"   ", u""},
        {u" \t texto com  meio \r\n", u"texto com  meio"},
        {u"\u00A0nbsp\u00A0", u"\u00A0nbsp\u00A0"}, // only up to U+0020 is trimmed
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString::fromUtf16(c.esperado), Textos::aparar(QString::fromUtf16(c.entrada)));
}

TEST(Textos, LinhasDeUmMemo)
{
    struct Caso {
        const char *texto;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"", {}},
        {"uma", {"uma"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\n", {"a", ""}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.esperado, Textos::linhas(QString::fromUtf8(c.texto))) << c.texto;
}
