#pragma once
// Interleaved 2 of 5 as the boleto's barcode: the 44 digits, start and stop patterns, wide
// elements three times the narrow ones, no check character and no human-readable text.
// 44 digits take 405 narrow modules; drawn 103 mm long that is a narrow module of about
// 0.254 mm, the size the banks' scanners are made for.
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

namespace CodigoBarrasI25 {

// Boleto barcode size in millimetres (without the quiet zones, which the layout keeps clear).
constexpr double COMPRIMENTO_MM = 103.0;
constexpr double ALTURA_MM = 13.0;
// Quiet zone on each side: at least ten narrow modules; the layout leaves this much white.
constexpr double ZONA_SILENCIO_MM = 5.0;
constexpr int RAZAO_LARGA = 3;

// Widths of the elements in narrow modules (1 or 3), alternating bar, space, bar, ... and
// starting with the start pattern's first bar. Throws ErroImpressao when the text is empty, has
// an odd number of characters or anything other than digits.
QList<int> elementos(const QString &digitos);
// Total width in narrow modules.
int modulos(const QString &digitos);

// Draws the bars of `digitos` with their left edge at `origem` (top-left), in the painter's
// units, `comprimento` long and `altura` high. On a raster device the module width is rounded
// to whole device pixels so that every narrow bar has the same width (a blurred edge would make
// wide and narrow harder to tell apart); on PDF and printers the bars keep exact sizes.
void desenhar(QPainter &p, const QString &digitos, const QPointF &origem,
              double comprimento = COMPRIMENTO_MM, double altura = ALTURA_MM);

} // namespace CodigoBarrasI25
