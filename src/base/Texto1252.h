#pragma once
// Windows-1252 ("ANSI") text: bank files, logs and INI files are stored in it.
// A character outside the code page is written as '?'.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Texto1252 {
// Byte of `c` in Windows-1252, or 0 when it has none.
unsigned char byteDe(char32_t c);
// QString -> Windows-1252 bytes; every character becomes exactly one byte.
QByteArray codificar(QStringView texto);
// Windows-1252 bytes -> QString; every byte becomes exactly one character
// (the five undefined bytes map to the C1 control of the same value).
QString decodificar(QByteArrayView bytes);
// The text as it will be on disk: characters outside the code page become '?'.
QString representavel(QStringView texto);
}
