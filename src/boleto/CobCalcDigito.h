#pragma once
// The check-digit calculator shared by every bank: modulo 10 and 11 with configurable weights.
// Use: CalculoPadrao(), adjust weights or formula, set Documento, Calcular(), read DigitoFinal
// (or ModuloFinal where a bank maps remainders itself). It keeps its settings between calls.
#include "boleto/TiposCobranca.h"

#include <QString>
#include <QStringView>

class TCobCalcDigito {
public:
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    TCobCalcDigFormula FormulaDigito = frModulo11;
    QString Documento;

    // Weights 2..9 from the right, modulo 11.
    void CalculoPadrao();
    // Fills SomaDigitos, ModuloFinal and DigitoFinal from Documento. A character that is not a
    // digit counts as 0 and still moves the weight.
    void Calcular();
    // The same over `documento` instead of Documento (which is left as it was): for callers that
    // build the digits in a buffer of their own.
    void Calcular(QStringView documento);

    int DigitoFinal() const { return m_digitoFinal; }
    int SomaDigitos() const { return m_somaDigitos; }
    int ModuloFinal() const { return m_moduloFinal; }

private:
    int m_digitoFinal = 0;
    int m_somaDigitos = 0;
    int m_moduloFinal = 0;
};
