#include "base/Dinheiro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

int64_t dividirMeioParaPar(int64_t num, int64_t den)
{
    if (den < 0) { num = -num; den = -den; }
    int64_t q = num / den;
    int64_t r = num % den;
    if (r == 0)
        return q;
    // q is truncated toward zero; compare the remainder's double with the divisor.
    const int64_t r2 = 2 * std::llabs(r);
    const int sinal = num < 0 ? -1 : 1;
    if (r2 > den || (r2 == den && (q % 2 != 0)))
        q += sinal;
    return q;
}

Dinheiro Dinheiro::deDouble(double valor)
{
    // The decimal text of the double, not its binary expansion, is what the user typed.
    // A value past what 64 bits hold (or not a number) cannot be converted: it becomes the
    // nearest end of the range (NaN: zero), so a field that receives it reports "does not fit"
    // instead of holding whatever an out-of-range conversion would give.
    constexpr double LIMITE = 9.2e14;   // just inside INT64_MAX / ESCALA
    if (std::isnan(valor)) return Dinheiro();
    if (valor >= LIMITE) return deBruto(std::numeric_limits<int64_t>::max());
    if (valor <= -LIMITE) return deBruto(-std::numeric_limits<int64_t>::max());
    const double escalado = valor * double(ESCALA);
    double inteiro = std::nearbyint(escalado);
    // Treat values within a hair of .5 as the typed half and round it to even.
    const double resto = escalado - std::trunc(escalado);
    if (std::fabs(std::fabs(resto) - 0.5) < 1e-7) {
        const double t = std::trunc(escalado);
        const double longe = t + (escalado < 0 ? -1.0 : 1.0);
        inteiro = (std::fmod(t, 2.0) == 0.0) ? t : longe;
    }
    return deBruto(int64_t(inteiro));
}

std::optional<Dinheiro> Dinheiro::deTexto(QStringView texto)
{
    QString s = texto.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (s.startsWith(QLatin1Char('-'))) { negativo = true; s.remove(0, 1); }
    else if (s.startsWith(QLatin1Char('+'))) { s.remove(0, 1); }
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    QStringView inteira = ponto < 0 ? QStringView(s) : QStringView(s).left(ponto);
    QStringView frac = ponto < 0 ? QStringView() : QStringView(s).mid(ponto + 1);
    if (inteira.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (frac.size() > 4 || inteira.size() > 14)
        return std::nullopt;
    int64_t v = 0;
    for (QChar c : inteira) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    int64_t f = 0;
    int n = 0;
    for (QChar c : frac) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        f = f * 10 + (c.unicode() - '0');
        ++n;
    }
    for (; n < 4; ++n) f *= 10;
    const int64_t bruto = v * ESCALA + f;
    return deBruto(negativo ? -bruto : bruto);
}

int64_t Dinheiro::centavos() const
{
    return dividirMeioParaPar(m_v, 100);
}

Dinheiro Dinheiro::arredondado(int casas) const
{
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    int64_t passo = 1;
    for (int i = casas; i < 4; ++i) passo *= 10;
    return deBruto(dividirMeioParaPar(m_v, passo) * passo);
}

Dinheiro Dinheiro::arredondadoABNT() const
{
    const int64_t mag = std::llabs(m_v);
    int64_t cent = mag / 100;
    const int64_t resto = mag % 100; // in ten-thousandths of a unit, i.e. hundredths of a cent
    if (resto > 50 || (resto == 50 && (cent % 2 != 0)))
        ++cent;
    const int64_t r = cent * 100;
    return deBruto(m_v < 0 ? -r : r);
}

Dinheiro Dinheiro::vezes(Dinheiro fator) const
{
    // (a/10^4)*(b/10^4) = a*b/10^8 -> in ten-thousandths: a*b/10^4
    const __int128 p = static_cast<__int128>(m_v) * fator.m_v;
    __int128 q = p / ESCALA;
    __int128 r = p % ESCALA;
    if (r != 0) {
        __int128 r2 = (r < 0 ? -r : r) * 2;
        const int sinal = p < 0 ? -1 : 1;
        if (r2 > ESCALA || (r2 == ESCALA && (q % 2 != 0)))
            q += sinal;
    }
    return deBruto(int64_t(q));
}

Dinheiro Dinheiro::divididoPor(int64_t n) const
{
    return deBruto(dividirMeioParaPar(m_v, n));
}

Dinheiro Dinheiro::divididoPor(Dinheiro d) const
{
    const __int128 num = static_cast<__int128>(m_v) * ESCALA;
    __int128 den = d.m_v;
    __int128 n = num;
    if (den < 0) { n = -n; den = -den; }
    __int128 q = n / den;
    __int128 r = n % den;
    if (r != 0) {
        __int128 r2 = (r < 0 ? -r : r) * 2;
        const int sinal = n < 0 ? -1 : 1;
        if (r2 > den || (r2 == den && (q % 2 != 0)))
            q += sinal;
    }
    return deBruto(int64_t(q));
}

namespace {

// The magnitude of a value in ten-thousandths, already rounded to `casas` (0 to 4) decimals,
// written at `p`: the whole part with `milhar` between groups of three digits (none when 0),
// then `decimal` and the decimals; with `semZeros` the decimals lose their trailing zeros, and
// the separator goes when none is left. Returns the end; `p` has room for 32.
char *escreverMagnitude(char *p, uint64_t mag, int casas, char decimal, char milhar, bool semZeros)
{
    uint64_t inteira = mag / uint64_t(Dinheiro::ESCALA);
    uint64_t fracao = mag % uint64_t(Dinheiro::ESCALA);
    for (int i = casas; i < 4; ++i)
        fracao /= 10;
    char decimais[4];
    for (int i = casas - 1; i >= 0; --i) {
        decimais[i] = char('0' + fracao % 10);
        fracao /= 10;
    }
    int nDecimais = casas;
    while (semZeros && nDecimais > 0 && decimais[nDecimais - 1] == '0')
        --nDecimais;
    char invertido[32];
    int n = 0;
    for (int grupo = 0;; ++grupo) {
        if (milhar && grupo > 0 && grupo % 3 == 0)
            invertido[n++] = milhar;
        invertido[n++] = char('0' + inteira % 10);
        inteira /= 10;
        if (inteira == 0)
            break;
    }
    while (n > 0)
        *p++ = invertido[--n];
    if (nDecimais > 0) {
        *p++ = decimal;
        for (int i = 0; i < nDecimais; ++i)
            *p++ = decimais[i];
    }
    return p;
}

// The same with a minus sign when negative, and `prefixo` after the sign ("-R$ 0,75").
QString textoDoValor(int64_t bruto, int casas, char decimal, char milhar, bool semZeros, const char *prefixo = "")
{
    char texto[48];
    char *p = texto;
    if (bruto < 0)
        *p++ = '-';
    while (*prefixo)
        *p++ = *prefixo++;
    const uint64_t mag = bruto < 0 ? uint64_t(0) - uint64_t(bruto) : uint64_t(bruto);
    p = escreverMagnitude(p, mag, casas, decimal, milhar, semZeros);
    return QString::fromLatin1(texto, p - texto);
}

} // namespace

QString Dinheiro::paraTexto(int casas) const
{
    const Dinheiro r = arredondado(casas);
    if (casas >= 0 && casas <= 4)
        return textoDoValor(r.m_v, casas, '.', 0, false);
    const int64_t mag = std::llabs(r.m_v);
    QString s = QString::number(mag / ESCALA);
    if (casas > 0) {
        int64_t frac = mag % ESCALA;
        for (int i = casas; i < 4; ++i) frac /= 10;
        s += QLatin1Char('.') + QString::number(frac).rightJustified(casas, QLatin1Char('0'));
    }
    if (r.m_v < 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString Dinheiro::paraTextoSimples() const
{
    return textoDoValor(m_v, 4, '.', 0, true);
}

QString Dinheiro::paraTextoSimplesBR() const
{
    return textoDoValor(m_v, 4, ',', 0, true);
}

QString Dinheiro::paraTextoBR(int casas) const
{
    if (casas >= 0 && casas <= 4)
        return textoDoValor(arredondado(casas).m_v, casas, ',', '.', false);
    QString s = arredondado(casas).paraTexto(casas);
    bool neg = s.startsWith(QLatin1Char('-'));
    if (neg) s.remove(0, 1);
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? s : s.left(ponto);
    QString frac = ponto < 0 ? QString() : s.mid(ponto + 1);
    QString comMilhar;
    for (qsizetype i = 0; i < inteira.size(); ++i) {
        if (i > 0 && (inteira.size() - i) % 3 == 0) comMilhar += QLatin1Char('.');
        comMilhar += inteira[i];
    }
    QString r = comMilhar;
    if (!frac.isEmpty()) r += QLatin1Char(',') + frac;
    if (neg) r.prepend(QLatin1Char('-'));
    return r;
}

QString Dinheiro::paraTextoMoeda() const
{
    return textoDoValor(arredondado(2).m_v, 2, ',', '.', false, "R$ ");
}
