#pragma once
// A text written as a JSON string: the one way the programs write one (the command line's
// output, the demo tool's batches of rows). QtCore only.
#include <QByteArray>
#include <QStringView>
#include <cstddef>

namespace TextoJson {
// Bytes a text of `n` UTF-16 units can take at most once written: "\u001f" for a control
// character, three bytes of UTF-8 for any other unit (a pair of surrogates takes four for two).
constexpr std::size_t maximo(std::size_t n)
{
    return 6 * n + 2;
}
// Writes the text at `p` as a JSON string, quotes included: UTF-8 as QString::toUtf8 gives it (a
// lone surrogate becomes '?'), with the quotes, the backslash and the control characters
// escaped. `p` has room for maximo(texto.size()) bytes; returns the end of what was written.
char *escrever(char *p, QStringView texto);
// The same as a value of its own.
QByteArray texto(QStringView texto);
// Appends it to `saida`.
void acrescentar(QByteArray &saida, QStringView texto);
}
