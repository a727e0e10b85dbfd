/*
 * Fixed-width text, digit filtering, date reading, accent removal and tax-number checks used when
 * building and reading bank records. The padding helpers come in two forms. The QString forms size
 * their result once and hand the raw buffer to the matching Into routine. That routine writes
 * exactly `largura` units and returns the end, so callers can chain fields in one buffer. Dates go
 * through lerDataPadrao, which turns a pattern into runs of digits. Tax numbers are checked by
 * character rules here and by the check-digit routines in Textos.
 */
#include "boleto/RotinasTexto.h"

#include "base/Texto1252.h"
#include "base/Textos.h"
#include "boleto/CobCalcDigito.h"
#include "boleto/ErroCobranca.h"

#include <algorithm>
#include <cmath>

QString FillRight(QStringView texto, int largura, QChar preenchimento)
{
    // Zero or negative width always gives an empty text, whatever the input.
    if (largura <= 0) return QString();
    // Truncation keeps the left part: "ABCDEF" at width 4 gives "ABCD".
    if (texto.size() >= largura) return texto.left(largura).toString();
    QString r;
    r.reserve(largura);
    r.append(texto);
    r.append(QString(largura - texto.size(), preenchimento));
    return r;
}

QString FillLeft(QStringView texto, int largura, QChar preenchimento)
{
    if (largura <= 0) return QString();
    if (texto.size() >= largura) return texto.left(largura).toString();
    // Left uninitialized because FillLeftInto writes every one of the `largura` units.
    QString r(largura, Qt::Uninitialized);
    FillLeftInto(reinterpret_cast<char16_t *>(r.data()), texto, largura, preenchimento);
    return r;
}

char16_t *FillLeftInto(char16_t *destino, QStringView texto, int largura, QChar preenchimento)
{
    if (largura <= 0) return destino;
    // Example: "12" at width 5 with '0' gives n = 2 and brancos = 3, so the result is "00012".
    // With "1234567" at width 5, n = 5 and nothing is filled.
    const qsizetype n = std::min<qsizetype>(texto.size(), largura);
    const qsizetype brancos = largura - n;
    std::fill_n(destino, brancos, preenchimento.unicode());
    // A longer text keeps its first `largura` units.
    std::copy_n(texto.utf16(), n, destino + brancos);
    return destino + largura;
}

QString ZeroFill(QStringView texto, int largura)
{
    // Blanks around the text are dropped first, so " 12 " at width 4 gives "0012".
    return FillLeft(texto.trimmed(), largura, QLatin1Char('0'));
}

QString ZeroFillInt(int64_t valor, int largura)
{
    // Negative values and non-positive widths go through the text form of the number rather than
    // the digit loop.
    if (valor < 0 || largura <= 0) return ZeroFill(QString::number(valor), largura);
    // Straight into the result: this is in every barcode and record.
    QString r(largura, Qt::Uninitialized);
    ZeroFillIntInto(reinterpret_cast<char16_t *>(r.data()), valor, largura);
    return r;
}

char16_t *ZeroFillIntInto(char16_t *destino, int64_t valor, int largura)
{
    if (largura <= 0) return destino;
    if (valor < 0) {
        // ZeroFillInt sends negatives down its text path and never back here, so this call cannot
        // loop. Its result is exactly `largura` long, which is what the copy takes.
        const QString r = ZeroFillInt(valor, largura);
        return std::copy_n(r.utf16(), largura, destino);
    }
    // A non-negative int64_t has at most 19 decimal digits, so 20 slots suffice. Digits are
    // collected least significant first.
    char digitos[20];
    int n = 0;
    uint64_t v = uint64_t(valor);
    // A do/while is used so that zero still writes one digit, "0".
    do {
        digitos[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    // Example: 42 at width 5 collects "24" with n = 2. Three zeros are written, then destino[4] =
    // '2' and destino[3] = '4', giving "00042".
    if (n <= largura) {
        std::fill_n(destino, largura - n, u'0');
        for (int i = 0; i < n; ++i) destino[largura - 1 - i] = char16_t(digitos[i]);
    } else {
        // A longer number keeps its leftmost digits, as FillLeft does.
        for (int i = 0; i < largura; ++i) destino[i] = char16_t(digitos[n - 1 - i]);
    }
    return destino + largura;
}

QString DigitsOnly(QStringView texto)
{
    return Textos::somenteDigitos(texto);
}

QString DigitsOnly(const QString &texto)
{
    // Most texts are digits already: share them instead of copying.
    if (IsDigitsOnly(texto) || texto.isEmpty()) return texto;
    return DigitsOnly(QStringView(texto));
}

QString LettersDigitsOnly(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass; accented letters and all punctuation are dropped.
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) r.append(c);
    }
    return r;
}

bool IsDigitsOnly(QStringView texto)
{
    // An empty text is not a number, so MesmoNumero never matches two blank fields.
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString Blanks(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString TrimLeadingZeros(QStringView texto)
{
    return TrimLeadingZerosView(texto).toString();
}

QStringView TrimLeadingZerosView(QStringView texto)
{
    // The loop stops one before the end, so the last character always stays: "000" gives "0" and
    // "0070" gives "70". An empty text stays empty.
    qsizetype i = 0;
    while (i + 1 < texto.size() && texto[i] == QLatin1Char('0')) ++i;
    return texto.mid(i);
}

bool MesmoNumero(QStringView a, QStringView b)
{
    a = a.trimmed();
    b = b.trimmed();
    // Example: " 007" and "7" match; "" and "" do not, nor do "7a" and "7a".
    return IsDigitsOnly(a) && IsDigitsOnly(b) && TrimLeadingZerosView(a) == TrimLeadingZerosView(b);
}

int WholeDaysBetween(DataHora a, DataHora b)
{
    // The difference of day counts is made absolute and truncated, so 2.9 days gives 2 in either
    // order.
    return int(std::trunc(std::fabs(a.dias() - b.dias())));
}

namespace {
// Replacements of the Windows-1252 bytes 0xC0..0xFF.
constexpr char SEM_ACENTO[65] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
// One replacement for each of the 64 bytes 0xC0..0xFF, plus the terminating NUL.
static_assert(sizeof(SEM_ACENTO) == 65);
}

QString StripAccents(QStringView texto)
{
    // Windows-1252 is one byte per character, so the result has one QChar per encoded byte.
    const QByteArray bytes = Texto1252::codificar(texto);
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *out = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char c;
        // Bytes from 0xC0 up come from the table, and printable ASCII and bytes 8, 10 and 13 pass
        // unchanged. Everything else, including 0x80..0xBF and 127, becomes a blank.
        if (b >= 0xC0) c = SEM_ACENTO[b - 0xC0];
        else if ((b >= 32 && b <= 126) || b == 8 || b == 10 || b == 13) c = char(b);
        else c = ' ';
        out[i] = QLatin1Char(c);
    }
    return r;
}

namespace {
bool ehSeparadorData(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-'); }

// Reads `texto` against a pattern of DD, MM, YY or YYYY and separators. The text may carry the
// separators (either '/' or '-') where the pattern has them, or none at all.
std::optional<QDate> lerDataPadrao(QStringView texto, QStringView padrao, const QDate &referencia)
{
    // Two forms of the pattern are built: one without separators, and one with every separator
    // turned into '/'. For "DD/MM/YY" these are "DDMMYY" and "DD/MM/YY".
    QString semSeparador;
    for (QChar c : padrao)
        if (!ehSeparadorData(c)) semSeparador.append(c.toUpper());
    QString p;
    for (QChar c : padrao) p.append(ehSeparadorData(c) ? QLatin1Char('/') : c.toUpper());

    QString t;
    // A text as long as the pattern must have a separator of either kind at each separator
    // position, so "31-12-24" gives t = "311224". A text as long as the bare pattern is taken
    // whole, and any other length fails.
    if (texto.size() == p.size()) {
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (p[i] == QLatin1Char('/')) {
                if (!ehSeparadorData(texto[i])) return std::nullopt;
            } else {
                t.append(texto[i]);
            }
        }
    } else if (texto.size() == semSeparador.size()) {
        t = texto.toString();
    } else {
        return std::nullopt;
    }
    if (!IsDigitsOnly(t)) return std::nullopt;

    // Each run of one letter reads that many digits: DD gives dia 31, MM gives 12, and YY gives 24
    // mapped through the century window of the reference year (today when that is invalid). 'A'
    // also counts as a year letter; any other letter fails.
    int dia = -1, mes = -1, ano = -1;
    qsizetype i = 0;
    while (i < semSeparador.size()) {
        const QChar c = semSeparador[i];
        qsizetype n = 1;
        while (i + n < semSeparador.size() && semSeparador[i + n] == c) ++n;
        const int v = t.mid(i, n).toInt();
        if (c == QLatin1Char('D')) dia = v;
        else if (c == QLatin1Char('M')) mes = v;
        else if (c == QLatin1Char('Y') || c == QLatin1Char('A'))
            ano = n <= 2 ? DataHora::anoDaJanela(v, (referencia.isValid() ? referencia : QDate::currentDate()).year()) : v;
        else return std::nullopt;
        i += n;
    }
    const QDate d(ano, mes, dia);
    // Out-of-range fields such as 31/02 make an invalid QDate, which gives no date.
    if (!d.isValid()) return std::nullopt;
    return d;
}
}

DataHora TextToDateDef(QStringView texto, QStringView padrao, DataHora padraoData,
                       const QDate &referencia)
{
    const QStringView t = texto.trimmed();
    // This is checked before the empty case because "0" means no date at all, while an empty text
    // takes the default.
    if (t == QLatin1StringView("0")) return DataHora();
    if (t.isEmpty()) return padraoData;
    const auto d = lerDataPadrao(t, padrao, referencia);
    return d ? DataHora::deData(*d) : padraoData;
}

Dinheiro RoundABNT(Dinheiro valor)
{
    return valor.arredondadoABNT();
}

QString MaiusculasAscii(QStringView texto)
{
    QString r = texto.toString();
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

QString FormatarCPF(QStringView d)
{
    if (d.size() != 11) return d.toString();
    // "12345678901" gives "123.456.789-01"; a text of any other length is returned as given.
    return QStringLiteral("%1.%2.%3-%4")
        .arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString FormatarCNPJ(QStringView d)
{
    if (d.size() != 14) return d.toString();
    // The groups are 2-3-3-4-2, so "12345678000195" gives "12.345.678/0001-95".
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

namespace {
// The check digits of a CPF are computed in one place, shared with the module.
bool digitosCPFConferem(QStringView d)
{
    // An empty result from Textos::digitosCPF counts as a mismatch.
    const QString esperados = Textos::digitosCPF(d.left(9));
    return !esperados.isEmpty() && d.mid(9, 2) == esperados;
}

bool caracteresDeCNPJ(QStringView d)
{
    if (d.size() != 14) return false;
    for (qsizetype i = 0; i < 14; ++i) {
        const char16_t u = d[i].unicode();
        const bool digito = u >= '0' && u <= '9';
        // Positions 0 to 11 accept digits or 'A'-'Z'. Positions 12 and 13, the check digits,
        // accept digits only, and lower case is rejected everywhere.
        if (!digito && (i >= 12 || u < 'A' || u > 'Z')) return false;
    }
    return true;
}
}

void ValidarCPF(QStringView d)
{
    if (d.size() != 11 || !IsDigitsOnly(d))
        throw ErroCobranca(QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)"));
    // A text of one repeated digit, such as "11111111111", is refused before the check-digit test,
    // with its own message.
    if (d.count(d[0]) == 11) throw ErroCobranca(QStringLiteral("CPF inválido !"));
    if (!digitosCPFConferem(d)) throw ErroCobranca(QStringLiteral("CPF inválido."));
}

void ValidarCNPJ(QStringView d)
{
    // Since July 2026 a CNPJ may carry upper-case letters in its first 12 characters.
    if (!caracteresDeCNPJ(d))
        throw ErroCobranca(QStringLiteral("CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."));
    // Once the character rules pass, the check digits are left to Textos::cnpjValido.
    if (!Textos::cnpjValido(d))
        throw ErroCobranca(QStringLiteral("CNPJ inválido."));
}
