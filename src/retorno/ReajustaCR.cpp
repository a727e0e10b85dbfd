/*
 * Computes what a receivable is due on a payment date. The row's columns are copied into
 * ValoresReceber, the partial payments are summed with a parameterised query, and the pure
 * overload does the arithmetic. Interest is charged per day late on a daily amount that is rounded
 * to a ten-thousandth before it is multiplied, and the total interest is then rounded again; both
 * roundings go through arredondarBruto.
 */
#include "retorno/ReajustaCR.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include <cmath>

namespace {

// A product held in ten-thousandths, rounded to a whole ten-thousandth half to even.
Dinheiro arredondarBruto(long double dezMilesimos)
{
    const long double inteiro = std::floor(dezMilesimos);
    const long double resto = dezMilesimos - inteiro;
    qint64 r = qint64(inteiro);
    // Binary noise around an exact half (0.033 is not exact in a double) must not decide.
    constexpr long double TOLERANCIA = 1e-9L;
    // A remainder above the half rounds up. On the half, only an odd floor goes up, so 2.5 gives 2
    // and 3.5 gives 4.
    if (resto > 0.5L + TOLERANCIA || (std::fabs(resto - 0.5L) <= TOLERANCIA && (r % 2 != 0)))
        ++r;
    return Dinheiro::deBruto(r);
}

} // namespace

Dinheiro ReajustaCR(const ValoresReceber &cr, Dinheiro pagoParcialmente, DataHora DataPagamento,
                    bool DispJur, bool DescTX)
{
    Dinheiro resultado = cr.Valor;
    // DispJur zeroes the rate, which skips the whole interest branch.
    const double taxa = DispJur ? 0.0 : cr.Juros;
    if (taxa > 0 && DataPagamento > cr.Vencimento) {
        DataHora vence = cr.Vencimento;
        // A title due on a weekend may be paid on the next Monday without interest.
        if (DataPagamento - cr.Vencimento < 7) {
            // Days are then counted from the shifted date. Due on a Saturday (7) and paid the
            // Tuesday after, vence becomes Monday and one day is charged; paid on that Monday,
            // none is charged.
            const int dia = cr.Vencimento.diaDaSemana();
            if (dia == 1)
                vence = cr.Vencimento.maisDias(1);
            else if (dia == 7)
                vence = cr.Vencimento.maisDias(2);
        }
        if (DataPagamento > vence) {
            // Example: a Valor of 100.0000 is 1,000,000 ten-thousandths. At 0.033 percent that is
            // 330, so 0.0330 a day, and three days late add 0.0990.
            const Dinheiro jurosDia = arredondarBruto((long double)cr.Valor.bruto() * (long double)taxa / 100.0L);
            const long double dias = (long double)(DataPagamento - vence);
            resultado = cr.Valor + arredondarBruto(dias * (long double)jurosDia.bruto());
        }
    }
    // The fine is added whenever it is positive, also when no interest applies.
    if (cr.CobRegMulta > Dinheiro())
        resultado += cr.CobRegMulta;
    if (DescTX && cr.Taxa > Dinheiro())
        resultado -= cr.Taxa;
    if (pagoParcialmente > Dinheiro())
        resultado -= pagoParcialmente;
    return resultado;
}

ValoresReceber ValoresDoReceber(const Consulta &q)
{
    ValoresReceber v;
    v.Controle = q.campo(QStringLiteral("Controle")).paraInteiro();
    v.Valor = q.campo(QStringLiteral("Valor")).paraDinheiro();
    v.Vencimento = q.campo(QStringLiteral("Vencimento")).paraDataHora();
    v.Juros = q.campo(QStringLiteral("Juros")).paraDouble();
    v.CobRegMulta = q.campo(QStringLiteral("CobRegMulta")).paraDinheiro();
    v.Taxa = q.campo(QStringLiteral("Taxa")).paraDinheiro();
    return v;
}

Dinheiro PagamentosParciais(BancoHost &banco, qint64 controleCr1)
{
    Consulta q(banco);
    q.adicionar(QStringLiteral("select sum(valor) as soma from tabcr3 where lkcr=:pLkCr"));
    q.setInteiro(QStringLiteral("pLkCr"), controleCr1);
    q.abrir();
    return q.campo(QStringLiteral("soma")).paraDinheiro();
}

Dinheiro ReajustaCR(BancoHost &banco, const Consulta &qryCr1, DataHora DataPagamento, bool DispJur, bool DescTX)
{
    const ValoresReceber v = ValoresDoReceber(qryCr1);
    return ReajustaCR(v, PagamentosParciais(banco, v.Controle), DataPagamento, DispJur, DescTX);
}
