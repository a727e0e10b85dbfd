/*
 * Computes a weighted check digit over a text read from the right. CalculoPadrao restores the
 * default weights and formula, and each Calcular resets the three results before filling them.
 */
#include "boleto/CobCalcDigito.h"

void TCobCalcDigito::CalculoPadrao()
{
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = frModulo11;
}

void TCobCalcDigito::Calcular()
{
    Calcular(Documento);
}

void TCobCalcDigito::Calcular(QStringView documento)
{
    m_somaDigitos = 0;
    m_moduloFinal = 0;
    m_digitoFinal = 0;

    const bool crescente = MultiplicadorFinal >= MultiplicadorInicial;
    const int menor = crescente ? MultiplicadorInicial : MultiplicadorFinal;
    const int maior = crescente ? MultiplicadorFinal : MultiplicadorInicial;
    // The first weight is MultiplicadorAtual when it lies inside the weight range, and
    // MultiplicadorInicial otherwise.
    int peso = (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior) ? MultiplicadorAtual
                                                                           : MultiplicadorInicial;
    const char16_t *u = documento.utf16();
    for (qsizetype i = documento.size() - 1; i >= 0; --i) {
        const char16_t c = u[i];
        const int digito = (c >= '0' && c <= '9') ? int(c - '0') : 0;
        int valor = digito * peso;
        // Modulo 10 adds the two digits of a product above 9, so 7 × 2 = 14 counts as 5.
        if (FormulaDigito == frModulo10 && valor > 9) valor = valor / 10 + valor % 10;
        m_somaDigitos += valor;
        if (crescente) {
            if (++peso > MultiplicadorFinal) peso = MultiplicadorInicial;
        } else {
            if (--peso < MultiplicadorFinal) peso = MultiplicadorInicial;
        }
    }

    switch (FormulaDigito) {
    case frModulo11:
        m_moduloFinal = m_somaDigitos % 11;
        // Example: "123" with weights 2, 3, 4 from the right gives 6 + 6 + 4 = 16, remainder 5,
        // digit 6. Remainders 0 and 1 give digit 0.
        m_digitoFinal = m_moduloFinal <= 1 ? 0 : 11 - m_moduloFinal;
        break;
    case frModulo10PIS:
        m_moduloFinal = m_somaDigitos % 11;
        m_digitoFinal = 11 - m_moduloFinal;
        if (m_digitoFinal >= 10) m_digitoFinal = 0;
        break;
    case frModulo10:
        m_moduloFinal = m_somaDigitos % 10;
        m_digitoFinal = m_moduloFinal == 0 ? 0 : 10 - m_moduloFinal;
        break;
    }
}
