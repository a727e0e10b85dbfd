/*
 * Turns a title's protest, credit-bureau, rebate, discount, interest, fine and payment-limit
 * settings into printed instruction lines, and computes the fine in money.
 * AdicionarMensagensPadroes appends one line for each setting that is set, through small
 * formatters for amounts, dates and day counts, and its fine line prints what ValorMultaTitulo
 * returns.
 */
#include "boleto/MensagensPadrao.h"

#include "boleto/CobBoleto.h"
#include "boleto/RotinasTexto.h"

#include <cmath>

namespace {

QString valor(Dinheiro v) { return v.paraTextoMoeda(); }

QString data(DataHora d) { return d.paraTexto(); }

// A rate as the user typed it: plain number, decimal comma, no trailing zeros.
QString numeroSimples(Dinheiro v) { return v.paraTextoSimplesBR(); }

// "Protestar no 3º dia útil ..." / "Negativar em 10 dias corridos ...".
QString linhaDias(const QString &verbo, TCobTipoDiasIntrucao tipo, int dias, DataHora dataAcao, DataHora vencimento)
{
    // Business days print the count as given, with at least 1, so 0 or 1 prints "1º". Calendar
    // days print the whole days between the action date and the due date, not the stored day
    // count.
    if (tipo == diUteis)
        return QStringLiteral("%1 no %2º dia útil após o vencimento").arg(verbo).arg(dias < 2 ? 1 : dias);
    return QStringLiteral("%1 em %2 dias corridos após o vencimento")
        .arg(verbo)
        .arg(WholeDaysBetween(dataAcao, vencimento));
}

void desconto(QStringList &linhas, Dinheiro valorDesconto, DataHora dataDesconto)
{
    // A zero discount prints nothing, even when it has a date.
    if (valorDesconto.ehZero())
        return;
    if (!dataDesconto.ehZero())
        linhas << QStringLiteral("Conceder desconto de %1 para pagamento até %2").arg(valor(valorDesconto), data(dataDesconto));
    else
        linhas << QStringLiteral("Conceder desconto de %1 por dia de antecipaçao").arg(valor(valorDesconto));
}

} // namespace

Dinheiro ValorMultaTitulo(const TCobTitulo &titulo)
{
    // A fixed fine is the amount itself, rounded to two places.
    if (titulo.MultaValorFixo)
        return Dinheiro::deDouble(titulo.PercentualMulta).arredondado(2);
    // Exact decimal arithmetic, so that 2% of 33,33 is 0,66 and not 0,67 nor 0,65 by a binary
    // slip: the value to four places times the percentage to six places is the fine in units of
    // 1e-12 reais, truncated to cents.
    const __int128 percentual = std::llround(titulo.PercentualMulta * 1e6);
    const __int128 multa = __int128(titulo.ValorDocumento().bruto()) * percentual;
    // Example: 2% of 33,33 gives 333300 × 2000000 = 666600000000, and dividing by 1e10 gives 66
    // cents, that is 0,66. The integer division cuts toward zero.
    const __int128 centavos = multa / __int128(10000000000LL);
    return Dinheiro::deCentavos(int64_t(centavos));
}

void AdicionarMensagensPadroes(const TCobBoleto &cobBoleto, const TCobTitulo &t, QStringList &linhas)
{
    if (!cobBoleto.ImprimirMensagemPadrao)
        return;
    const DataHora vencimento = t.Vencimento();

    // A zero protest date means no protest line, whatever DiasDeProtesto holds.
    if (!t.DataProtesto().ehZero())
        linhas << linhaDias(QStringLiteral("Protestar"), t.TipoDiasProtesto(), t.DiasDeProtesto(), t.DataProtesto(), vencimento);

    if (!t.DataNegativacao().ehZero())
        linhas << linhaDias(QStringLiteral("Negativar"), t.TipoDiasNegativacao(), t.DiasDeNegativacao(),
                            t.DataNegativacao(), vencimento);

    if (!t.ValorAbatimento.ehZero()) {
        if (!t.DataAbatimento.ehZero())
            linhas << QStringLiteral("Conceder abatimento de %1 para pagamento ate %2")
                          .arg(valor(t.ValorAbatimento), data(t.DataAbatimento));
        else
            linhas << QStringLiteral("Conceder abatimento de %1").arg(valor(t.ValorAbatimento));
    }

    desconto(linhas, t.ValorDesconto, t.DataDesconto);
    desconto(linhas, t.ValorDesconto2, t.DataDesconto2);

    if (!t.ValorMoraJuros.ehZero()) {
        // Codes 2 and B read ValorMoraJuros as a monthly percentage, so 2 prints "2% ao mês". Any
        // other code reads it as money per day.
        const QString taxa = (t.CodigoMora() == QLatin1String("2") || t.CodigoMora() == QLatin1String("B"))
                                 ? numeroSimples(t.ValorMoraJuros) + QStringLiteral("% ao mês")
                                 : valor(t.ValorMoraJuros) + QStringLiteral(" por dia");
        if (!t.DataMoraJuros.ehZero())
            linhas << QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2")
                          .arg(taxa, t.DataMoraJuros == vencimento ? QStringLiteral("após o vencimento.")
                                                                   : QStringLiteral("a partir de ") + data(t.DataMoraJuros));
        else
            linhas << QStringLiteral("Cobrar juros de %1 de atraso").arg(taxa);
    }

    // Any non-zero PercentualMulta adds a line, whether it is a percentage or a fixed amount.
    if (t.PercentualMulta != 0) {
        const QString multa = valor(ValorMultaTitulo(t));
        if (!t.DataMulta.ehZero())
            linhas << QStringLiteral("Cobrar multa de %1 para pagamento%2")
                          .arg(multa, t.DataMulta == vencimento ? QStringLiteral(" após o vencimento.")
                                                                : QStringLiteral(" a partir de ") + data(t.DataMulta));
        else
            linhas << QStringLiteral("Multa de %1 após o vencimento.").arg(multa);
    }

    if (!t.DataLimitePagto.ehZero()) {
        // A limit later than the due date prints the whole days between the two. A limit on or
        // before the due date forbids any payment after the due date.
        if (t.DataLimitePagto > vencimento)
            linhas << QStringLiteral("Não Receber após %1 dias").arg(WholeDaysBetween(t.DataLimitePagto, vencimento));
        else
            linhas << QStringLiteral("Não Receber após o Vencimento");
    }
}
