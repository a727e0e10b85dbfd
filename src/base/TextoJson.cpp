/*
 * Writes UTF-16 text as a quoted JSON string in UTF-8: escrever encodes into a buffer the caller
 * sized, while texto and acrescentar size one with maximo, let escrever fill it and cut it back to
 * the bytes written.
 */
#include "base/TextoJson.h"

namespace TextoJson {

char *escrever(char *p, QStringView texto)
{
    static constexpr char HEX[] = "0123456789abcdef";
    *p++ = '"';
    const char16_t *u = texto.utf16();
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\b': *p++ = 'b'; break;
            case '\f': *p++ = 'f'; break;
            case '\n': *p++ = 'n'; break;
            case '\r': *p++ = 'r'; break;
            case '\t': *p++ = 't'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = HEX[c >> 4];
                *p++ = HEX[c & 0xF];
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one forms one code point: D83D DE00 gives
            // 0x1F600, four bytes for two units; a lone surrogate falls to '?'.
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(u[i + 1]) - 0xDC00);
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
            ++i;
        } else {
            *p++ = '?';
        }
    }
    *p++ = '"';
    return p;
}

QByteArray texto(QStringView t)
{
    QByteArray r(qsizetype(maximo(std::size_t(t.size()))), Qt::Uninitialized);
    r.truncate(escrever(r.data(), t) - r.constData());
    return r;
}

void acrescentar(QByteArray &saida, QStringView t)
{
    const qsizetype antes = saida.size();
    saida.resize(antes + qsizetype(maximo(std::size_t(t.size()))));
    // The pointer difference is measured from the start of saida, so the cut keeps what was there
    // before.
    saida.truncate(escrever(saida.data() + antes, t) - saida.constData());
}

} // namespace TextoJson
