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
    EXPECT_EQ(QString(), Textos::digitosCNPJ(u"11222333000a"));
    EXPECT_EQ(QString(), Textos::digitosCPF(u"1234567890"));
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
