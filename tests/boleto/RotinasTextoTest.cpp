// Text routines of the bank layouts.
#include "base/Texto1252.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RotinasTexto.h"

#include "../nucleo/Impressao.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// FillRight and FillLeft pad or cut to the width, FillLeft keeping the left part ("12345" to 3
// gives "123"); widths count characters, so "ção" gets one blank; ZeroFill trims blanks first, so
// "  42 " becomes "00042".
TEST(RotinasTexto, PreenchimentoECorte)
{
    struct Caso { QString obtido; const char *esperado; };
    // ZeroFillInt pads the text sign included (-5 at width 4 is "00-5") and cuts from the right
    // (-123456 gives "-123"); DigitsOnly and LettersDigitsOnly drop non-ASCII characters;
    // MaiusculasAscii leaves "çã" as they are.
    const Caso casos[] = {
        {FillRight(u("ABC"), 5), "ABC  "},
        {FillRight(u("ABCDEF"), 4), "ABCD"},
        {FillRight(u("A"), 3, QLatin1Char('*')), "A**"},
        {FillRight(u(""), 2), "  "},
        {FillRight(u("ABC"), 0), ""},
        {FillLeft(u("12"), 5, QLatin1Char('0')), "00012"},
        {FillLeft(u("12345"), 3, QLatin1Char('0')), "123"},
        {FillLeft(u("ção"), 4), " ção"},
        {ZeroFill(u("  42 "), 5), "00042"},
        {ZeroFill(u("123456"), 4), "1234"},
        {ZeroFillInt(7, 3), "007"},
        {ZeroFillInt(-5, 4), "00-5"},
        {ZeroFillInt(9876543210LL, 12), "009876543210"},
        {ZeroFillInt(123456, 4), "1234"},   // the left part is kept
        {ZeroFillInt(0, 3), "000"},
        {ZeroFillInt(5, 0), ""},
        {ZeroFillInt(-123456, 4), "-123"},
        {DigitsOnly(u("12.345-6/7a ٣")), "1234567"},
        {LettersDigitsOnly(u("Ação 12-b!")), "Ao12b"},
        {Blanks(3), "   "},
        {Blanks(0), ""},
        {TrimLeadingZeros(u("000120")), "120"},
        {TrimLeadingZeros(u("0000")), "0"},
        {TrimLeadingZeros(u("0")), "0"},
        {TrimLeadingZeros(u("")), ""},
        {TrimLeadingZeros(u("A0")), "A0"},
        {MaiusculasAscii(u("ação rua b")), "AçãO RUA B"},
    };
    for (const Caso &c : casos) EXPECT_EQ(c.obtido, u(c.esperado));
}

TEST(RotinasTexto, SomenteDigitos)
{
    // Empty text, a minus sign and a non-ASCII digit all make the answer false.
    const struct { const char *texto; bool digitos; } casos[] = {
        {"0123", true}, {"", false}, {"12 3", false}, {"12a", false}, {"-1", false}, {"٣", false},
    };
    for (const auto &c : casos) EXPECT_EQ(IsDigitsOnly(u(c.texto)), c.digitos) << c.texto;
}

// The same number, leading zeros and surrounding blanks aside; what is not a number matches
// nothing, not even itself.
TEST(RotinasTexto, MesmoNumero)
{
    const struct { const char *a, *b; bool mesmo; } casos[] = {
        {"2345678", "2345678", true}, {"02345678", "2345678", true}, {" 180515 ", "0180515", true},
        {"0", "000", true}, {"123456", "1234567", false}, {"1234567", "2345678", false},
        {"", "", false}, {"", "0", false}, {"12a", "12a", false}, {"12 3", "123", false},
    };
    // Both orders are checked; "12 3" differs from "123" because only surrounding blanks are
    // ignored.
    for (const auto &c : casos) {
        EXPECT_EQ(MesmoNumero(u(c.a), u(c.b)), c.mesmo) << c.a << " / " << c.b;
        EXPECT_EQ(MesmoNumero(u(c.b), u(c.a)), c.mesmo) << c.b << " / " << c.a;
    }
}

TEST(RotinasTexto, DiasInteirosEntreDatas)
{
    const DataHora a = DataHora::deData(2026, 3, 1);
    EXPECT_EQ(WholeDaysBetween(a, DataHora::deData(2026, 3, 11)), 10);
    EXPECT_EQ(WholeDaysBetween(DataHora::deData(2026, 3, 11), a), 10);
    // A fraction of a day is dropped, so 2.9 days count as 2.
    EXPECT_EQ(WholeDaysBetween(a, a.maisDias(2.9)), 2);
    EXPECT_EQ(WholeDaysBetween(a, a), 0);
}

// Every byte of Windows-1252 through StripAccents: what stays, what becomes a base letter,
// what becomes a blank.
TEST(RotinasTexto, StripAccentsEmTodoOWindows1252)
{
    // One expected character for each byte from 0xC0 to 0xFF, 64 in all, indexed by b - 0xC0.
    const char *semAcento = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
    for (int b = 0; b < 256; ++b) {
        const QString c = Texto1252::decodificar(QByteArray(1, char(b)));
        const QString r = StripAccents(c);
        ASSERT_EQ(r.size(), 1) << b;
        QChar esperado;
        // Below 0xC0 only printable ASCII, backspace, line feed and carriage return are kept;
        // other controls, 127 and 0x80–0xBF become a blank.
        if (b >= 0xC0) esperado = QLatin1Char(semAcento[b - 0xC0]);
        else if ((b >= 32 && b <= 126) || b == 8 || b == 10 || b == 13) esperado = QLatin1Char(char(b));
        else esperado = QLatin1Char(' ');
        EXPECT_EQ(r[0], esperado) << "byte " << b;
    }
    // Outside the code page: '?', as any Windows-1252 conversion writes it.
    EXPECT_EQ(StripAccents(u("a€b✓ľ😀")), u("a b???"));
    // º lies in 0x80–0xBF, so it becomes a blank beside the existing one after N.
    EXPECT_EQ(StripAccents(u("São Paulo - Ação Nº 5")), u("Sao Paulo - Acao N  5"));
}

TEST(RotinasTexto, TextoParaData)
{
    const DataHora padrao = DataHora::deData(1999, 1, 1);
    const QDate ref(2026, 6, 1);
    struct Caso { const char *texto; const char *padraoTexto; DataHora esperado; };
    // With reference 01/06/2026, year 26 reads as 2026 and 99 as 1999; "0" gives an empty
    // DataHora, while blank or invalid text (day 32, zeros, letters, wrong length) gives the
    // default.
    const Caso casos[] = {
        {"0", "DD/MM/YY", DataHora()},
        {"", "DD/MM/YY", padrao},
        {"   ", "DD/MM/YY", padrao},
        {"15/01/26", "DD/MM/YY", DataHora::deData(2026, 1, 15)},
        {"15-01-26", "DD/MM/YY", DataHora::deData(2026, 1, 15)},
        {"150126", "DD/MM/YY", DataHora::deData(2026, 1, 15)},
        {"150199", "DD/MM/YY", DataHora::deData(1999, 1, 15)},
        {"15/01/2026", "DD/MM/YYYY", DataHora::deData(2026, 1, 15)},
        {"15012026", "DDMMYYYY", DataHora::deData(2026, 1, 15)},
        {"320126", "DD/MM/YY", padrao},
        {"000000", "DD/MM/YY", padrao},
        {"15/01-2", "DD/MM/YY", padrao},
        {"AB0126", "DD/MM/YY", padrao},
        {"1501260", "DD/MM/YY", padrao},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextToDateDef(u(c.texto), u(c.padraoTexto), padrao, ref), c.esperado) << c.texto;
}

TEST(RotinasTexto, ArredondamentoABNT)
{
    // deBruto holds four decimals, so 101250 is 10.1250: an exact half goes to the even cent,
    // anything past half goes up, and negatives round like their absolute value.
    const struct { int64_t bruto; int64_t centavos; } casos[] = {
        {101250, 1012},   // 10.125 -> 10.12 (2 even)
        {101350, 1014},   // 10.135 -> 10.14 (3 odd)
        {101251, 1013},   // 10.1251 -> 10.13
        {101249, 1012},
        {-101350, -1014}, // sign kept
        {-101250, -1012},
        {100000, 1000},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RoundABNT(Dinheiro::deBruto(c.bruto)), Dinheiro::deCentavos(c.centavos)) << c.bruto;
}

TEST(RotinasTexto, CpfECnpj)
{
    EXPECT_EQ(FormatarCPF(u("52998224725")), u("529.982.247-25"));
    EXPECT_EQ(FormatarCNPJ(u("11222333000181")), u("11.222.333/0001-81"));
    EXPECT_NO_THROW(ValidarCPF(u("52998224725")));
    EXPECT_NO_THROW(ValidarCNPJ(u("11222333000181")));
    EXPECT_NO_THROW(ValidarCNPJ(u("12ABC34501DE35")));
    EXPECT_EQ(FormatarCNPJ(u("12ABC34501DE35")), u("12.ABC.345/01DE-35"));
    struct Caso { bool cpf; const char *digitos; const char *mensagem; };
    // A CPF of one repeated digit says "CPF inválido !", a wrong check digit "CPF inválido."; a
    // letter in a CNPJ's last two characters is a format error.
    const Caso casos[] = {
        {true, "5299822472", "CPF deve ter 11 dígitos. (Apenas números)"},
        {true, "11111111111", "CPF inválido !"},
        {true, "00000000000", "CPF inválido !"},
        {true, "52998224724", "CPF inválido."},
        {false, "1122233300018", "CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."},
        {false, "12ABC34501D3E5", "CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."},
        {false, "12ABC34501DE36", "CNPJ inválido."},
        {false, "00000000000000", "CNPJ inválido."},
        {false, "11222333000182", "CNPJ inválido."},
    };
    for (const Caso &c : casos) {
        try {
            c.cpf ? ValidarCPF(u(c.digitos)) : ValidarCNPJ(u(c.digitos));
            ADD_FAILURE() << c.digitos;
        } catch (const ErroCobranca &e) {
            EXPECT_EQ(e.mensagem(), u(c.mensagem)) << c.digitos;
        }
    }
}

}
