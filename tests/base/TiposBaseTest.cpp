/*
 * Unit tests for three value types of the base layer, each checked through its static factories
 * against constants, with no state shared between tests. Dinheiro is a fixed-point amount held as
 * a signed 64-bit count of ten-thousandths: its tests cover parsing, two rounding rules, exact
 * arithmetic, clamping of doubles and its plain, Brazilian and currency texts. DataHora counts
 * days from 30/12/1899 with the time of day as the fraction: its tests cover construction,
 * weekday, texts and the dd/MM/yyyy and six-digit readers. Texto1252 is checked on one-byte
 * encoding and on byte round trips.
 */
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "base/Texto1252.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

TEST(Dinheiro, LeituraDeTexto)
{
    // Expected raw values are in ten-thousandths: "1234,56" reads as 1234.56 x 10000 = 12345600,
    // and "-0,0001" is -1. A fifth decimal place, letters, empty text and two commas are all
    // refused rather than rounded or truncated.
    struct Caso { const char *texto; std::optional<int64_t> bruto; };
    const Caso casos[] = {
        {"1234.5", 12345000}, {"1234,56", 12345600}, {"1.234,56", 12345600}, {"-0,0001", -1},
        {"0", 0}, {",5", 5000}, {"12.34567", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const auto &c : casos) {
        const auto r = Dinheiro::deTexto(QString::fromLatin1(c.texto));
        // ASSERT stops the test on a mismatch, so when r is set below, c.bruto is known to hold a
        // value and may be dereferenced.
        ASSERT_EQ(r.has_value(), c.bruto.has_value()) << c.texto;
        if (r) {
            EXPECT_EQ(r->bruto(), *c.bruto) << c.texto;
        }
    }
}

TEST(Dinheiro, ArredondamentosMeioParaParEABNT)
{
    // par2 is the result of rounding to two places half to even, and abnt is the ABNT rounding;
    // both are raw ten-thousandths, so 12400 means 1.24.
    struct Caso { int64_t bruto; int64_t par2; int64_t abnt; };
    const Caso casos[] = {
        {12345, 12300, 12300},   // 1.2345: below half of a cent
        {12350, 12400, 12400},   // 1.2350: exact half, kept 3 odd -> up both
        {12250, 12200, 12200},   // 1.2250: exact half, kept 2 even -> down both
        {12251, 12300, 12300},   // above half
        {-12350, -12400, -12400},
        {-12250, -12200, -12200},
        {99999, 100000, 100000},
    };
    for (const auto &c : casos) {
        // 12350 is 1.2350; cutting at the cent leaves exactly half, and the kept digit 3 is odd,
        // so the amount goes up to 1.24 (12400).
        EXPECT_EQ(Dinheiro::deBruto(c.bruto).arredondado(2).bruto(), c.par2) << c.bruto;
        EXPECT_EQ(Dinheiro::deBruto(c.bruto).arredondadoABNT().bruto(), c.abnt) << c.bruto;
    }
}

TEST(Dinheiro, AritmeticaExata)
{
    // 0.1 + 0.2 is exactly 0.3; 1/3 rounded at the fourth place.
    EXPECT_EQ(Dinheiro::deTexto(u"0.1")->operator+(*Dinheiro::deTexto(u"0.2")), *Dinheiro::deTexto(u"0.3"));
    // 1.0000 is 10000 raw; 10000 / 3 = 3333.33..., which rounds to 3333, while 20000 / 3 = 6666.67
    // rounds up to 6667.
    EXPECT_EQ(Dinheiro::deReais(1).divididoPor(3).bruto(), 3333);
    EXPECT_EQ(Dinheiro::deReais(2).divididoPor(3).bruto(), 6667);
    // The division rounds half to even in raw units: 0.5 goes down to 0 and 1.5 goes up to 2.
    EXPECT_EQ(Dinheiro::deBruto(5).divididoPor(10).bruto(), 0);   // 0.5 -> even 0
    EXPECT_EQ(Dinheiro::deBruto(15).divididoPor(10).bruto(), 2);  // 1.5 -> even 2
    // 1000.00 x 0.33% = 3.30
    EXPECT_EQ(Dinheiro::deReais(1000).vezes(*Dinheiro::deTexto(u"0.33")).divididoPor(100).bruto(), 33000);
    // 2952.95 has no exact binary form, yet the conversion still lands on the exact cent, 295295,
    // rather than on one cent less.
    EXPECT_EQ(Dinheiro::deDouble(2952.95).centavos(), 295295);
    EXPECT_EQ(Dinheiro::deDouble(0.29).bruto(), 2900);
    EXPECT_EQ(Dinheiro::deDouble(-19.99).bruto(), -199900);
}

TEST(Dinheiro, DoubleForaDoAlcanceVaiAoLimite)
{
    // A percentage of 1e300 or an infinite amount from outside must not wrap into a small or
    // negative number: it stays huge, and the field that receives it says it does not fit.
    constexpr int64_t MAXIMO = std::numeric_limits<int64_t>::max();
    // Each double is multiplied by 10000, so 9.3e14 gives 9.3e18, which lies beyond the int64
    // maximum of about 9.22e18 and is clamped. 1e14 gives 1e18, which fits. Negative values clamp
    // to minus the maximum, not to the int64 minimum, and NaN becomes zero.
    struct Caso { double valor; int64_t bruto; };
    const Caso casos[] = {
        {1e300, MAXIMO},
        {std::numeric_limits<double>::infinity(), MAXIMO},
        {9.3e14, MAXIMO},
        {-1e300, -MAXIMO},
        {-std::numeric_limits<double>::infinity(), -MAXIMO},
        {std::nan(""), 0},
        {1e14, int64_t(1000000000000000000)},
    };
    for (const Caso &c : casos) EXPECT_EQ(Dinheiro::deDouble(c.valor).bruto(), c.bruto) << c.valor;
    // Even after ABNT rounding, the clamped value stays larger than a billion reais and does not
    // wrap around.
    EXPECT_GT(Dinheiro::deDouble(1e300).arredondadoABNT(), Dinheiro::deReais(1000000000));
}

TEST(Dinheiro, Textos)
{
    // paraTextoSimples drops trailing zeros and uses a dot; paraTexto(n) keeps exactly n decimals;
    // the BR forms group thousands with dots and use a comma for the decimal part.
    EXPECT_EQ(Dinheiro::deBruto(12345000).paraTextoSimples(), QStringLiteral("1234.5"));
    EXPECT_EQ(Dinheiro::deReais(0).paraTextoSimples(), QStringLiteral("0"));
    EXPECT_EQ(Dinheiro::deBruto(-30001).paraTextoSimples(), QStringLiteral("-3.0001"));
    EXPECT_EQ(Dinheiro::deBruto(12345000).paraTexto(2), QStringLiteral("1234.50"));
    EXPECT_EQ(Dinheiro::deBruto(12345678900).paraTextoBR(2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(Dinheiro::deBruto(-5000).paraTextoBR(2), QStringLiteral("-0,50"));
    EXPECT_EQ(Dinheiro::deBruto(12345678950).paraTextoMoeda(), QStringLiteral("R$ 1.234.567,90"));
    EXPECT_EQ(Dinheiro().paraTextoMoeda(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(Dinheiro::deBruto(-7500).paraTextoMoeda(), QStringLiteral("-R$ 0,75"));
    // -40 raw is -0.004, which rounds to zero cents, and the minus sign is dropped along with it.
    EXPECT_EQ(Dinheiro::deBruto(-40).paraTextoMoeda(), QStringLiteral("R$ 0,00"));
    // Groups of thousands at their edges, no decimals, four decimals, the ends of the range.
    EXPECT_EQ(Dinheiro::deReais(999).paraTextoBR(2), QStringLiteral("999,00"));
    EXPECT_EQ(Dinheiro::deReais(1000).paraTextoBR(2), QStringLiteral("1.000,00"));
    EXPECT_EQ(Dinheiro::deReais(-100000).paraTextoMoeda(), QStringLiteral("-R$ 100.000,00"));
    EXPECT_EQ(Dinheiro::deBruto(12345000).paraTextoBR(0), QStringLiteral("1.234"));
    EXPECT_EQ(Dinheiro::deBruto(12355000).paraTexto(0), QStringLiteral("1236"));
    EXPECT_EQ(Dinheiro::deBruto(-12345).paraTextoBR(4), QStringLiteral("-1,2345"));
    EXPECT_EQ(Dinheiro::deBruto(-12300).paraTextoSimplesBR(), QStringLiteral("-1,23"));
    EXPECT_EQ(Dinheiro::deBruto(5).paraTextoSimples(), QStringLiteral("0.0005"));
    // The int64 maximum 9223372036854775807 read as ten-thousandths puts the last four digits
    // after the point.
    EXPECT_EQ(Dinheiro::deBruto(std::numeric_limits<int64_t>::max()).paraTextoSimples(),
              QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Dinheiro::deBruto(std::numeric_limits<int64_t>::max()).paraTextoBR(4),
              QStringLiteral("922.337.203.685.477,5807"));
}

TEST(DataHora, ContagemDesde1899)
{
    // Day zero is 30/12/1899, so 01/01/2000 is day 36526. The value is a double, and its fraction
    // carries the time of day.
    EXPECT_EQ(DataHora::deData(1899, 12, 30).dias(), 0.0);
    EXPECT_EQ(DataHora::deData(2000, 1, 1).dias(), 36526.0);
    EXPECT_EQ(DataHora::deData(2025, 2, 22).paraTexto(), QStringLiteral("22/02/2025"));
    EXPECT_TRUE(DataHora().paraTexto().isEmpty());
    // diaDaSemana numbers the days from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(DataHora::deData(2026, 12, 13).diaDaSemana(), 1); // Sunday
    EXPECT_EQ(DataHora::deData(2026, 12, 12).diaDaSemana(), 7); // Saturday
    const auto dh = DataHora::deDataHora(QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
    // 18:00 is three quarters of a day, so removing the time with semHora lowers the count by
    // 0.75.
    EXPECT_DOUBLE_EQ(dh.dias() - dh.semHora().dias(), 0.75);
    EXPECT_EQ(dh.paraTextoComHora(), QStringLiteral("12/12/2026 18:00:00"));
    // Date and time written as the date-time reads them: times of day, the day's last
    // millisecond, days before 1899 and beyond the four-digit years.
    for (const double dias : {46003.5, 46003.999999, 46003.99999999, 46003.0000001, 1.25, -1.25, -700000.5,
                              2958465.75, 3000000.5, 46003.123456789}) {
        const DataHora d = DataHora::deDias(dias);
        // DataHora's own text must match the text QDateTime formats from paraDataHora, and
        // paraHora must match that time. Fractions a hair below the next midnight test whether
        // both sides round to the same second and the same day.
        EXPECT_EQ(d.paraDataHora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), d.paraTextoComHora()) << dias;
        EXPECT_EQ(d.paraDataHora().time(), d.paraHora()) << dias;
    }
    EXPECT_TRUE(DataHora().paraTextoComHora().isEmpty());
}

TEST(DataHora, LeituraDeTextos)
{
    EXPECT_EQ(DataHora::deTexto(u"05/03/2024")->paraData(), QDate(2024, 3, 5));
    EXPECT_FALSE(DataHora::deTexto(u"31/02/2024"));
    EXPECT_FALSE(DataHora::deTexto(u"05/03/24"));
    EXPECT_FALSE(DataHora::deTexto(u"x"));
    const QDate ref(2026, 12, 12);
    // Two-digit years are placed relative to the reference year 2026: 75 becomes 2075, 49 years
    // ahead, while 76 becomes 1976, 50 years back.
    EXPECT_EQ(DataHora::deDDMMAA(u"150326", ref)->paraData(), QDate(2026, 3, 15));
    EXPECT_EQ(DataHora::deDDMMAA(u"010175", ref)->paraData(), QDate(2075, 1, 1));   // 49 ahead
    EXPECT_EQ(DataHora::deDDMMAA(u"010176", ref)->paraData(), QDate(1976, 1, 1));   // 50 back
    // An all-zero or all-blank date is read as a present but zero DataHora, not as a failure; the
    // dereference relies on that.
    EXPECT_TRUE(DataHora::deDDMMAA(u"000000", ref)->ehZero());
    EXPECT_TRUE(DataHora::deDDMMAA(u"      ", ref)->ehZero());
    EXPECT_FALSE(DataHora::deDDMMAA(u"320126", ref));
    EXPECT_FALSE(DataHora::deDDMMAA(u"01A126", ref));
    EXPECT_FALSE(DataHora::deDDMMAA(u"0101", ref));
    EXPECT_EQ(DataHora::deDDMMAAAA(u"29022024")->paraData(), QDate(2024, 2, 29));
}

// The short ways of reading and writing "dd/MM/yyyy" agree with the long ones for every form.
TEST(DataHora, FormasCurtasELongasDoTextoConcordam)
{
    // Cases where esperada is an invalid QDate are the texts that must be refused; single digits,
    // surrounding spaces and an extra leading zero in the day are accepted.
    struct Caso { const char16_t *texto; QDate esperada; };
    const Caso casos[] = {
        {u"5/3/2024", QDate(2024, 3, 5)},     {u"05/3/2024", QDate(2024, 3, 5)},
        {u"5/03/2024", QDate(2024, 3, 5)},    {u" 05/03/2024 ", QDate(2024, 3, 5)},
        {u"29/02/2024", QDate(2024, 2, 29)},  {u"29/02/2023", QDate()},
        {u"00/03/2024", QDate()},             {u"05/13/2024", QDate()},
        {u"05/03/0000", QDate()},             {u"05/03/20245", QDate()},
        {u"5//2024", QDate()},                {u"05/0a/2024", QDate()},
        {u"1/1/1/2024", QDate()},             {u"005/03/2024", QDate(2024, 3, 5)},
        {u"31/12/9999", QDate(9999, 12, 31)}, {u"01/01/0001", QDate(1, 1, 1)},
    };
    for (const Caso &c : casos) {
        const auto d = DataHora::deTexto(c.texto);
        EXPECT_EQ(d.has_value(), c.esperada.isValid()) << QString::fromUtf16(c.texto).toStdString();
        if (d && c.esperada.isValid()) EXPECT_EQ(d->paraData(), c.esperada);
    }
    for (const QDate &data : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1899, 12, 30), QDate(2026, 1, 9),
                              QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 6, 7)}) {
        const DataHora d = DataHora::deData(data);
        // Dates that deData turns into zero are skipped.
        if (d.ehZero()) continue;
        EXPECT_EQ(d.paraTexto(), data.toString(QStringLiteral("dd/MM/yyyy"))) << data.year();
        // The char-buffer form writes exactly ten characters with no terminator, which is why the
        // view below is built with an explicit length of 10.
        char texto[10];
        // A false return is only accepted for years outside 1..9999.
        if (d.paraTexto(texto)) EXPECT_EQ(QLatin1StringView(texto, 10), data.toString(QStringLiteral("dd/MM/yyyy")));
        else EXPECT_TRUE(data.year() < 1 || data.year() > 9999) << data.year();
    }
}

TEST(Texto1252, CodificacaoDeUmByteCadaCaractere)
{
    // The CJK character and the emoji have no Windows-1252 byte; each becomes a single '?', and
    // the emoji's surrogate pair also yields just one.
    const QString t = QStringLiteral("Ação € “x” ção ñ \u4e2d 😀");
    const QByteArray b = Texto1252::codificar(t);
    EXPECT_EQ(b, QByteArray("A\xe7\xe3o \x80 \x93x\x94 \xe7\xe3o \xf1 ? ?"));
    EXPECT_EQ(Texto1252::decodificar(b), QStringLiteral("Ação € “x” ção ñ ? ?"));
    // Every byte round-trips.
    QByteArray todos;
    for (int i = 0; i < 256; ++i) todos.append(char(i));
    // Decoding and then encoding the 256 bytes must give the same bytes back, including the bytes
    // that Windows-1252 leaves undefined.
    EXPECT_EQ(Texto1252::codificar(Texto1252::decodificar(todos)), todos);

    // Latin-1 letters alone, and the characters where Windows-1252 differs from Latin-1.
    const struct {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QStringLiteral("Pagamento de João, 100%"), QByteArray("Pagamento de Jo\xe3o, 100%")},
        {QString(QChar(0xA0)) + QChar(0xFF) + QChar(0x7F), QByteArray("\xa0\xff\x7f")},
        {QStringLiteral("x") + QChar(0x80), QByteArray("x?")},            // a C1 control 1252 uses for €
        {QStringLiteral("x") + QChar(0x81), QByteArray("x\x81")},         // one of the undefined bytes
        {QStringLiteral("x") + QChar(0x9F), QByteArray("x?")},
        {QStringLiteral("x") + QChar(0x100), QByteArray("x?")},
        {QStringLiteral("éé") + QChar(0x2122), QByteArray("\xe9\xe9\x99")},
        {QString(), QByteArray()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(c.bytes, Texto1252::codificar(c.texto));
    }
    // Decoding maps the undefined byte 0x81 back to U+0081, the inverse of the encoding case
    // above.
    EXPECT_EQ(QString(QChar(0x2122)) + QChar(0x81) + QChar(0xE9), Texto1252::decodificar("\x99\x81\xe9"));
    // An empty input decodes to an empty but non-null QString.
    EXPECT_FALSE(Texto1252::decodificar(QByteArrayView()).isNull());
}
