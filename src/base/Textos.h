#pragma once
// Small text and number helpers shared by the engine and the module: digits only, zero fill,
// and the modulo-11 check digits of CNPJ and CPF numbers. Pure functions, QtCore only.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace Textos {
// The text without the blanks and control characters (anything up to U+0020) at either end,
// as the host trims the texts it reads and logs.
QString aparar(QStringView texto);
// The lines of a memo as the host's string lists read them: CR LF, LF or a lone CR ends a line;
// a break at the very end adds no empty line; an empty text has no lines.
QStringList linhas(QStringView texto);
// The characters '0'..'9' of the text, in order; everything else is dropped.
QString somenteDigitos(QStringView texto);
// Decimal digits of |valor|, left-filled with '0' up to `largura`; a longer number is kept whole.
QString zerosEsquerda(int64_t valor, int largura);
// The two check digits ("dd") of a CNPJ whose first 12 digits are given. Empty text when the
// argument is not exactly 12 ASCII digits.
QString digitosCNPJ(QStringView dozeDigitos);
// The two check digits ("dd") of a CPF whose first 9 digits are given. Empty text when the
// argument is not exactly 9 ASCII digits.
QString digitosCPF(QStringView noveDigitos);
}
