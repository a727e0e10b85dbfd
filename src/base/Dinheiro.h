#pragma once
// Money as a fixed-point number with four decimal places, as the host stores currency.
// All arithmetic is exact on 64-bit integers; where a result needs rounding, the rounding
// is named at the call (half to even at the fourth place, or ABNT to cents).
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Dinheiro {
public:
    static constexpr int64_t ESCALA = 10000;

    constexpr Dinheiro() = default;
    // Raw value in ten-thousandths.
    static constexpr Dinheiro deBruto(int64_t dezMilesimos) { Dinheiro d; d.m_v = dezMilesimos; return d; }
    static constexpr Dinheiro deCentavos(int64_t centavos) { return deBruto(centavos * 100); }
    static constexpr Dinheiro deReais(int64_t reais) { return deBruto(reais * ESCALA); }
    // From a binary double (the database driver, JSON): rounded to the nearest 0.0001, half to even.
    // Beyond ±9.2e14 it is the end of the range; NaN is zero.
    static Dinheiro deDouble(double valor);
    // Parses "1234.5", "1234,56", "-0,0001", "1.234,56" (dot as thousands separator when a comma
    // follows). More than four decimals, letters or an empty text give nullopt.
    static std::optional<Dinheiro> deTexto(QStringView texto);

    constexpr int64_t bruto() const { return m_v; }
    double paraDouble() const { return double(m_v) / double(ESCALA); }
    constexpr bool ehZero() const { return m_v == 0; }

    // Whole cents; the value must already be rounded to cents (callers round first by the rule
    // that applies). Any remainder is rounded half to even so no value is silently truncated.
    int64_t centavos() const;

    // Rounding to `casas` decimal places (0..4): half to even.
    Dinheiro arredondado(int casas = 2) const;
    // Rounding to cents by ABNT NBR 5891: below half drops, above half rounds up, an exact half
    // rounds up only when the last kept digit is odd. The sign is kept.
    Dinheiro arredondadoABNT() const;

    // Product with a rate or quantity given as money-like fixed point (e.g. percentage), the
    // result rounded to 0.0001 half to even.
    Dinheiro vezes(Dinheiro fator) const;
    Dinheiro vezes(int64_t n) const { return deBruto(m_v * n); }
    // Division by an integer, rounded to 0.0001 half to even.
    Dinheiro divididoPor(int64_t n) const;
    // Division by another fixed-point value, rounded to 0.0001 half to even.
    Dinheiro divididoPor(Dinheiro d) const;

    constexpr Dinheiro operator-() const { return deBruto(-m_v); }
    constexpr Dinheiro operator+(Dinheiro o) const { return deBruto(m_v + o.m_v); }
    constexpr Dinheiro operator-(Dinheiro o) const { return deBruto(m_v - o.m_v); }
    Dinheiro &operator+=(Dinheiro o) { m_v += o.m_v; return *this; }
    Dinheiro &operator-=(Dinheiro o) { m_v -= o.m_v; return *this; }
    constexpr auto operator<=>(const Dinheiro &) const = default;
    constexpr bool operator==(const Dinheiro &) const = default;

    // Plain text with a point, only the decimals needed: "1234.5", "0", "-3.0001".
    QString paraTextoSimples() const;
    // The same with a decimal comma, the system's plain currency text: "1096,89", "1234,5", "0".
    QString paraTextoSimplesBR() const;
    // Fixed decimals with a point: paraTexto(2) = "1234.50".
    QString paraTexto(int casas = 2) const;
    // Brazilian format: thousands with '.', decimal comma, fixed decimals: "1.234,50".
    QString paraTextoBR(int casas = 2) const;
    // The system's currency format: "R$ 1.234,50", "-R$ 0,75" (two decimals).
    QString paraTextoMoeda() const;

private:
    int64_t m_v = 0;
};

// Integer division rounded half to even; exposed for the few places that divide raw integers.
int64_t dividirMeioParaPar(int64_t numerador, int64_t denominador);
