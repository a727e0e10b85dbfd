#pragma once
// Independent checks of what any bank prints: the barcode's general check digit and the
// digitable line's shape and field digits, computed here from the published FEBRABAN rules
// and not through the engine, so that a fault shared by the engine's routines still shows.
#include <QString>
#include <gtest/gtest.h>

namespace conferencia {

inline bool somenteDigitos(const QString &t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !t.isEmpty();
}

// Modulo 11, weights 2..9 from the right over the 43 digits without position 5; 0, 10 and 11
// become 1.
inline int digitoGeral(const QString &codigo44)
{
    const QString sem5 = codigo44.left(4) + codigo44.mid(5);
    int soma = 0, peso = 2;
    for (qsizetype i = sem5.size() - 1; i >= 0; --i) {
        soma += sem5[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

// Modulo 10, weights 2, 1, 2... from the right, products above 9 summed digit by digit.
inline int digitoModulo10(const QString &digitos)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

inline ::testing::AssertionResult codigoValido(const QString &codigo)
{
    if (codigo.size() != 44 || !somenteDigitos(codigo))
        return ::testing::AssertionFailure() << "código de barras não tem 44 dígitos: " << codigo.toStdString();
    if (codigo[4].digitValue() != digitoGeral(codigo))
        return ::testing::AssertionFailure() << "dígito geral " << codigo[4].toLatin1() << " em " << codigo.toStdString()
                                             << ", esperado " << digitoGeral(codigo);
    return ::testing::AssertionSuccess();
}

// The line of a barcode: "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV".
inline ::testing::AssertionResult linhaDoCodigo(const QString &linha, const QString &codigo)
{
    if (linha.size() != 54)
        return ::testing::AssertionFailure() << "linha digitável com " << linha.size() << " caracteres: " << linha.toStdString();
    const QString campo1 = codigo.left(4) + codigo.mid(19, 5);
    const QString campo2 = codigo.mid(24, 10);
    const QString campo3 = codigo.mid(34, 10);
    const QString c1 = campo1 + QString::number(digitoModulo10(campo1));
    const QString c2 = campo2 + QString::number(digitoModulo10(campo2));
    const QString c3 = campo3 + QString::number(digitoModulo10(campo3));
    const QString esperada = c1.left(5) + u'.' + c1.mid(5) + u' ' + c2.left(5) + u'.' + c2.mid(5) + u' '
                             + c3.left(5) + u'.' + c3.mid(5) + u' ' + codigo[4] + u' ' + codigo.mid(5, 14);
    if (linha != esperada)
        return ::testing::AssertionFailure() << "linha " << linha.toStdString() << " difere de " << esperada.toStdString()
                                             << " (campos e dígitos de módulo 10 do código " << codigo.toStdString() << ")";
    return ::testing::AssertionSuccess();
}

} // namespace conferencia
