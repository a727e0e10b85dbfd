/*
 * Turns text into QR modules through libqrencode and splits the dark modules into horizontal runs
 * for drawing. codificar copies the library's one-byte-per-module output into a Matriz, and
 * trechos scans it row by row so that DocumentoPdf::codigoQr can fill each run as one rectangle.
 */
#include "boleto/impressao/CodigoQr.h"

#include "boleto/ErroCobranca.h"

#include <memory>
#include <qrencode.h>

namespace CodigoQr {

Matriz codificar(const QString &texto)
{
    if (texto.isEmpty()) throw ErroCobranca(QStringLiteral("QR Code sem texto."));
    const QByteArray bytes = texto.toUtf8();
    // Version 0: the smallest that holds the text; byte mode keeps the letters' case.
    const std::unique_ptr<QRcode, void (*)(QRcode *)> qr(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_M),
        QRcode_free);
    // The encoder returns null when the bytes fit no version at level M.
    if (!qr) throw ErroCobranca(QStringLiteral("O texto não cabe num QR Code (%1 caracteres).").arg(texto.size()));
    Matriz m;
    m.lado = qr->width;
    m.modulos.resize(std::size_t(m.lado) * std::size_t(m.lado));
    // Only the low bit of each byte marks a dark module; libqrencode keeps other information in
    // the higher bits.
    for (std::size_t i = 0; i < m.modulos.size(); ++i) m.modulos[i] = (qr->data[i] & 1) != 0;
    return m;
}

std::vector<Trecho> trechos(const Matriz &m)
{
    std::vector<Trecho> r;
    for (int y = 0; y < m.lado; ++y) {
        int x = 0;
        while (x < m.lado) {
            if (!m.escuro(x, y)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < m.lado && m.escuro(x, y)) ++x;
            r.push_back({y, inicio, x - inicio});
        }
    }
    return r;
}

} // namespace CodigoQr
