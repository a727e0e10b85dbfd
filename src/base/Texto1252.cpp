#include "base/Texto1252.h"

#include <algorithm>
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
    // Text of Latin-1 letters only (the usual case) has the same bytes in Latin-1: each
    // character narrowed. Only 0x80..0x9F and what lies above 0xFF differ in Windows-1252.
    const char16_t *__restrict in = texto.utf16();
    const qsizetype tamanho = texto.size();
    unsigned diferentes = 0;
    for (qsizetype i = 0; i < tamanho; ++i)
        diferentes |= unsigned(char16_t(in[i] - 0x80u) < 0x20u) | unsigned(in[i] > 0xFFu);
    const bool latin1 = diferentes == 0;
    QByteArray r(tamanho, Qt::Uninitialized);
    char *__restrict out = r.data();
    if (latin1) {
        for (qsizetype i = 0; i < tamanho; ++i)
            out[i] = char(in[i]);
        return r;
    }
    qsizetype n = 0;
    for (qsizetype i = 0; i < tamanho; ++i) {
        char16_t u = in[i];
        if (u < 0x80) { out[n++] = char(u); continue; }
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < tamanho && QChar::isLowSurrogate(in[i + 1])) {
            c = QChar::surrogateToUcs4(u, in[i + 1]);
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
    // Read as Latin-1 (each byte widened), then the bytes where Windows-1252 differs from it,
    // looked for a block at a time.
    const qsizetype tamanho = bytes.size();
    QString r(tamanho, Qt::Uninitialized);
    char16_t *__restrict out = reinterpret_cast<char16_t *>(r.data());
    const unsigned char *__restrict in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < tamanho; ++i)
        out[i] = in[i];
    constexpr qsizetype BLOCO = 256;
    for (qsizetype inicio = 0; inicio < tamanho; inicio += BLOCO) {
        const qsizetype fim = std::min(tamanho, inicio + BLOCO);
        unsigned char diferentes = 0;
        for (qsizetype i = inicio; i < fim; ++i)
            diferentes |= (unsigned char)(in[i] - 0x80u) < 0x20u;
        if (diferentes)
            for (qsizetype i = inicio; i < fim; ++i)
                if (in[i] >= 0x80 && in[i] <= 0x9F && ALTOS[in[i] - 0x80] != 0)
                    out[i] = ALTOS[in[i] - 0x80];
    }
    return r;
}

QString representavel(QStringView texto)
{
    return decodificar(codificar(texto));
}

}
