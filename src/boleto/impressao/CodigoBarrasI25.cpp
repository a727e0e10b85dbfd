/*
 * Encodes a string of digits as Interleaved 2 of 5 element widths and paints them. elementos
 * checks the digits and builds the width list that modulos, desenhar and
 * DocumentoPdf::codigoBarras all sum, so they agree on the total module count. desenhar divides
 * the requested length by that total and fills only the bars, after snapping the module width and
 * left edge to device pixels on raster devices.
 */
#include "boleto/impressao/CodigoBarrasI25.h"

#include "boleto/ErroCobranca.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace CodigoBarrasI25 {

namespace {

// Narrow (0) and wide (1) elements of each digit, in the order they are drawn.
constexpr char PADROES[10][6] = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

} // namespace

QList<int> elementos(const QString &digitos)
{
    // Digits are taken in pairs, the first setting five bars and the second the five spaces
    // between them, so an odd count cannot be encoded.
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        throw ErroCobranca(QStringLiteral("Código de barras deve ter uma quantidade par de dígitos: \"%1\"").arg(digitos));
    for (QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErroCobranca(QStringLiteral("Código de barras deve ter apenas dígitos: \"%1\"").arg(digitos));

    QList<int> e;
    // Start pattern, five elements per digit, then the stop pattern: 44 digits give 4 + 220 + 3 =
    // 227 elements.
    e.reserve(4 + digitos.size() * 5 + 3);
    e << 1 << 1 << 1 << 1; // start: narrow bar, narrow space, narrow bar, narrow space
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char *barras = PADROES[digitos.at(i).unicode() - '0'];
        const char *espacos = PADROES[digitos.at(i + 1).unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            e << (barras[k] == '1' ? RAZAO_LARGA : 1);
            e << (espacos[k] == '1' ? RAZAO_LARGA : 1);
        }
    }
    e << RAZAO_LARGA << 1 << 1; // stop: wide bar, narrow space, narrow bar
    return e;
}

int modulos(const QString &digitos)
{
    int total = 0;
    for (int w : elementos(digitos))
        total += w;
    return total;
}

void desenhar(QPainter &p, const QString &digitos, const QPointF &origem, double comprimento, double altura)
{
    const QList<int> e = elementos(digitos);
    int total = 0;
    for (int w : e)
        total += w;
    double modulo = comprimento / total;
    double x = origem.x();

    const int tipo = p.device() ? p.device()->devType() : 0;
    const bool raster = tipo == QInternal::Image || tipo == QInternal::Pixmap || tipo == QInternal::Widget;
    const QTransform c = p.combinedTransform();
    const double escala = std::abs(c.m11());
    // Snapping is used only when the combined transform is at most a scale plus a translation,
    // because m11 alone gives the pixel width only then.
    if (raster && escala > 0 && c.type() <= QTransform::TxScale) {
        // Whole device pixels per module, and the left edge on a pixel boundary.
        const double px = std::max(1.0, std::round(modulo * escala));
        modulo = px / escala;
        const double dx = c.m11() * x + c.dx();
        // Shifts x so that its device position falls on a whole pixel, then divides by m11 to
        // convert back to painter units.
        x += (std::round(dx) - dx) / c.m11();
    }

    p.save();
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, false);
    bool barra = true;
    // Widths alternate bar, space, starting with a bar, and spaces only advance x.
    for (int w : e) {
        if (barra)
            p.fillRect(QRectF(x, origem.y(), modulo * w, altura), Qt::black);
        x += modulo * w;
        barra = !barra;
    }
    p.restore();
}

} // namespace CodigoBarrasI25
