#pragma once
// What a boleto page is drawn on: lines, frames, placed text, a picture and the bars, in
// millimetres from the top-left corner of an A4 page. The page is described once
// (paginaBoleto::descrever) and drawn by a QPainter (preview, printer, pictures) or written
// straight as PDF (DocumentoPdf).
#include "boleto/impressao/CodigoQr.h"
#include "boleto/impressao/FonteBoleto.h"

#include <QImage>
#include <QRectF>
#include <QString>

class TelaBoleto {
public:
    virtual ~TelaBoleto() = default;

    // What is drawn while `fixo` is on does not depend on the title (frames, captions, the bank's
    // head): a surface may keep it once and show it on every page.
    void setFixo(bool fixo) { m_fixo = fixo; }
    bool fixo() const { return m_fixo; }

    // A straight stroke; dashed strokes have square ends, solid ones end at their points.
    virtual void linha(double x1, double y1, double x2, double y2, double espessura, bool tracejada = false) = 0;
    // The outline of a box, 0.2 mm strokes unless told otherwise.
    virtual void moldura(double x, double y, double largura, double altura, double espessura = 0.2) = 0;
    // Text whose baseline starts at (x, y).
    virtual void texto(double x, double y, const QString &texto, const FonteBoleto &fonte) = 0;
    // Text running upwards, its baseline starting at (x, y).
    virtual void textoVertical(double x, double y, const QString &texto, const FonteBoleto &fonte) = 0;
    virtual void imagem(const QRectF &area, const QImage &imagem) = 0;
    // The Interleaved 2 of 5 bars of `digitos`, left edge at (x, y), `comprimento` long.
    virtual void codigoBarras(double x, double y, const QString &digitos, double comprimento, double altura) = 0;
    // The dark modules of a QR, its top-left corner at (x, y), the symbol `lado` wide (the quiet
    // zone is the layout's to keep clear).
    virtual void codigoQr(double x, double y, const CodigoQr::Matriz &qr, double lado) = 0;

private:
    bool m_fixo = false;
};
