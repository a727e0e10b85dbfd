#include "base/Texto1252.h"

#include <array>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> ALTOS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

namespace Texto1252 {

unsigned char byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (ALTOS[i] != 0 && ALTOS[i] == c) return static_cast<unsigned char>(0x80 + i);
    // The undefined bytes read in as their C1 controls: write them back unchanged.
    if (c >= 0x80 && c <= 0x9F && ALTOS[c - 0x80] == 0) return static_cast<unsigned char>(c);
    return 0;
}

QByteArray codificar(QStringView texto)
{
    QByteArray r;
    r.resize(texto.size());
    char *out = r.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char16_t u = texto[i].unicode();
        if (u < 0x80) { out[n++] = char(u); continue; }
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(u, texto[i + 1].unicode());
            ++i;
        }
        const unsigned char b = byteDe(c);
        out[n++] = b ? char(b) : '?';
    }
    r.resize(n);
    return r;
}

QString decodificar(QByteArrayView bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *out = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && ALTOS[b - 0x80] != 0) out[i] = QChar(ALTOS[b - 0x80]);
        else out[i] = QChar(char16_t(b));
    }
    return r;
}

QString representavel(QStringView texto)
{
    return decodificar(codificar(texto));
}

}
