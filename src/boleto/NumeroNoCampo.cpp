/*
 * Places the beneficiary's digits in a zero-filled field of fixed width, and refuses numbers that
 * do not fit.
 */
#include "boleto/NumeroNoCampo.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RotinasTexto.h"

QString NumeroNoCampo(const QString &texto, int largura, const QString &descricao, const QString &banco)
{
    const QString digitos = DigitsOnly(texto);
    // Leading zeros do not count toward the width, so "000123" fits 3 digits.
    const QString valor = digitos.isEmpty() ? QStringLiteral("0") : TrimLeadingZeros(digitos);
    if (valor.size() > largura)
        throw ErroCobranca(QStringLiteral("%1: %2 \"%3\" tem mais de %4 dígitos.")
                               .arg(banco, descricao, texto)
                               .arg(largura));
    return FillLeft(valor, largura, QLatin1Char('0'));
}
