#pragma once
// Text and number routines of the bank layouts. Every layout builds its fields and reads its
// return lines with these; none keeps a private copy. Lengths are counted in characters.
#include "base/DataHora.h"
#include "base/Dinheiro.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// Text followed by copies of `preenchimento` up to `largura`; a longer text keeps its first
// `largura` characters.
QString FillRight(QStringView texto, int largura, QChar preenchimento = QLatin1Char(' '));
// Copies of `preenchimento` followed by the text up to `largura`; a longer text keeps its first
// `largura` characters (the left part).
QString FillLeft(QStringView texto, int largura, QChar preenchimento = QLatin1Char(' '));
// The text without surrounding blanks, then FillLeft with '0'.
QString ZeroFill(QStringView texto, int largura);
// Decimal form of the number (a negative one keeps its '-'), then ZeroFill.
QString ZeroFillInt(int64_t valor, int largura);
// FillLeft and ZeroFillInt written straight into `destino` (room for `largura` units), for the
// barcodes and printed fields built in a fixed buffer. Each returns the end of what it wrote.
char16_t *FillLeftInto(char16_t *destino, QStringView texto, int largura, QChar preenchimento);
char16_t *ZeroFillIntInto(char16_t *destino, int64_t valor, int largura);
// The ASCII digits of the text, in order.
QString DigitsOnly(QStringView texto);
QString DigitsOnly(const QString &texto);
// The ASCII letters and digits of the text, in order.
QString LettersDigitsOnly(QStringView texto);
// True when the text is not empty and every character is an ASCII digit.
bool IsDigitsOnly(QStringView texto);
// n blanks.
QString Blanks(int n);
// The text without its leading '0' characters, never shorter than one character.
QString TrimLeadingZeros(QStringView texto);
QStringView TrimLeadingZerosView(QStringView texto);
// True when both texts, without surrounding blanks, are all digits and the same number (leading
// zeros aside). A text that is not a number never matches, not even another such text.
bool MesmoNumero(QStringView a, QStringView b);
// |a - b| in whole days (truncated).
int WholeDaysBetween(DataHora a, DataHora b);
// The text in Windows-1252 with accented letters replaced by their base letters and every
// other character outside 32..126 (except 8, 10 and 13) made a blank. A character outside the
// code page becomes '?', as in every Windows-1252 conversion.
QString StripAccents(QStringView texto);
// "0" -> 0 (no date); empty -> `padrao`; otherwise the text read with the day/month/year
// pattern (e.g. "DD/MM/YY", "DDMMYYYY"; '-' and '/' both accepted as separators); a text that is
// not a date gives `padrao`. Two-digit years use the century window around `referencia` (today
// when invalid).
DataHora TextToDateDef(QStringView texto, QStringView padrao, DataHora padraoData,
                       const QDate &referencia = QDate());
// Rounding of money to cents by ABNT NBR 5891 (see Dinheiro::arredondadoABNT).
Dinheiro RoundABNT(Dinheiro valor);

// Upper case of the ASCII letters a-z only; accented letters stay as they are.
QString MaiusculasAscii(QStringView texto);

// Tax numbers of beneficiary and payer. Their characters (digits, and the upper-case letters of
// an alphanumeric CNPJ) come from Textos::inscricao; the CNPJ rule is Textos::cnpjValido.
// Formats 11 digits as 000.000.000-00 and 14 characters as 00.000.000/0000-00 (12.ABC.345/01DE-35);
// other texts unchanged.
QString FormatarCPF(QStringView onzeDigitos);
QString FormatarCNPJ(QStringView quatorzeCaracteres);
// Checks the characters (no punctuation) as a CPF or CNPJ; raises ErroCobranca with the
// beneficiary setter's messages ("CPF deve ter 11 dígitos. (Apenas números)", "CPF inválido !",
// "CPF inválido.", "CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos
// verificadores.", "CNPJ inválido.").
void ValidarCPF(QStringView digitos);
void ValidarCNPJ(QStringView digitos);
