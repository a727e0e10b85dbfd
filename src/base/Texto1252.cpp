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
    // Text of Latin-1 letters only (the usual case) has the same bytes in Latin-1, which the
    // library converts many characters at a time: only 0x80..0x9F and what lies above 0xFF
    // differ in Windows-1252.
    bool latin1 = true;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        latin1 &= !(u >= 0x80 && (u < 0xA0 || u > 0xFF));
    }
    if (latin1)
        return texto.toLatin1();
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
    if (bytes.isEmpty())
        return QString(qsizetype(0), Qt::Uninitialized);
    // Read as Latin-1 (converted by the library many bytes at a time), then the bytes where
    // Windows-1252 differs from it.
    QString r = QString::fromLatin1(bytes);
    char16_t *p = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0, n = r.size(); i < n; ++i) {
        const char16_t u = p[i];
        if (u >= 0x80 && u <= 0x9F && ALTOS[u - 0x80] != 0)
            p[i] = ALTOS[u - 0x80];
    }
    return r;
}

QString representavel(QStringView texto)
{
    return decodificar(codificar(texto));
}

}
