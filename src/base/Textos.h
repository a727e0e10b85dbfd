#pragma once
// Small text and number helpers shared by the engine and the module: digits only, zero fill,
// and the CNPJ and CPF numbers (their characters, check digits, validity and masks). Pure
// functions, QtCore only.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace Textos {
// The text without the blanks and control characters (anything up to U+0020) at either end,
// as the host trims the texts it reads and logs.
QString aparar(QStringView texto);
// The same for a whole string: one with nothing to cut is given back as it is (no copy).
QString aparar(const QString &texto);
// The lines of a memo as the host's string lists read them: CR LF, LF or a lone CR ends a line;
// a break at the very end adds no empty line; an empty text has no lines.
QStringList linhas(QStringView texto);
// The characters '0'..'9' of the text, in order; everything else is dropped.
QString somenteDigitos(QStringView texto);
// Decimal digits of |valor|, left-filled with '0' up to `largura`; a longer number is kept whole.
QString zerosEsquerda(int64_t valor, int largura);
// The two check digits ("dd") of a CNPJ whose first 12 characters are given: digits, or for an
// alphanumeric CNPJ upper-case letters too (a letter in lower case counts as upper case). Each
// character is worth its ASCII code minus 48 ('0' is 0, 'A' is 17, 'Z' is 42), so a numeric
// CNPJ keeps the digits it always had. Empty text when the argument is not 12 such characters.
QString digitosCNPJ(QStringView dozeCaracteres);
// The two check digits ("dd") of a CPF whose first 9 digits are given. Empty text when the
// argument is not exactly 9 ASCII digits.
QString digitosCPF(QStringView noveDigitos);

// The characters of a CPF or CNPJ as the banks and the host's tables key them: its digits and,
// for an alphanumeric CNPJ, its letters in upper case; masks, blanks and everything else are
// dropped. "12.abc.345/01de-35" gives "12ABC34501DE35", "529.982.247-25" gives "52998224725".
// Texts that are not an inscription (a CEP, an amount) keep the digits-only rule.
QString inscricao(QStringView texto);
// True when `inscricao` of the text is a CNPJ: 14 characters, the first 12 digits or letters,
// the last two the right check digits, and not all zeros. Masks and lower case are accepted.
bool cnpjValido(QStringView texto);
// An inscription with its mask: 14 characters as 12.ABC.345/01DE-35, 11 as 529.982.247-25;
// any other text as it was given (nothing is invented for a number the program cannot tell).
QString formatarInscricao(QStringView texto);
}
