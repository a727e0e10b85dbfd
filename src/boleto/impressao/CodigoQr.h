#pragma once
// The Pix QR of a boleto híbrido: the modules of a QR Code (error correction M, byte mode, the
// smallest version that holds the text) made by libqrencode, and how big the page draws them.
#include <QString>
#include <vector>

namespace CodigoQr {

// The side of the symbol on the page, without its quiet zone; the banks ask for at least 2 cm.
constexpr double LADO_MM = 25.0;
// White modules kept around the symbol on every side.
constexpr int ZONA_SILENCIO_MODULOS = 4;

// The square of modules, row by row from the top-left, true for a dark module.
struct Matriz {
    int lado = 0;
    std::vector<bool> modulos;
    bool escuro(int x, int y) const { return modulos[std::size_t(y) * std::size_t(lado) + std::size_t(x)]; }
};

// The QR of `texto` (its UTF-8 bytes). Throws ErroCobranca when the text is empty or does not
// fit a QR Code.
Matriz codificar(const QString &texto);

// The dark modules of each row joined into runs: {row, first column, length}. Drawn as one
// rectangle each, the surface has no seams between neighbouring modules.
struct Trecho {
    int linha, coluna, comprimento;
};
std::vector<Trecho> trechos(const Matriz &m);

} // namespace CodigoQr
