// The Interleaved 2 of 5 bars: element widths, and what a reader sees on a rendered image.
#include "boleto/ErroCobranca.h"
#include "boleto/impressao/CodigoBarrasI25.h"
#include "../nucleo/Impressao.h"
#include "LeitorI25.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A published Bradesco barcode.
const QString CODIGO = QStringLiteral("23795422300002952951172060007589645204030050");

TEST(CodigoBarrasI25, ElementosComInicioParesEFim)
{
    // "38": 3 = WWNNN in the bars, 8 = WNNWN in the spaces, interleaved.
    EXPECT_EQ(QList<int>({1, 1, 1, 1, 3, 3, 3, 1, 1, 1, 1, 3, 1, 1, 3, 1, 1}),
              CodigoBarrasI25::elementos(QStringLiteral("38")));
    // 44 digits: 4 + 22 pairs of 18 modules + 5 = 405 modules.
    EXPECT_EQ(405, CodigoBarrasI25::modulos(CODIGO));
    // Every digit has exactly two wide elements.
    const QList<int> e = CodigoBarrasI25::elementos(QStringLiteral("0123456789"));
    for (int par = 0; par < 5; ++par) {
        int largasBarras = 0, largasEspacos = 0;
        for (int k = 0; k < 5; ++k) {
            largasBarras += e[4 + par * 10 + k * 2] == 3;
            largasEspacos += e[4 + par * 10 + k * 2 + 1] == 3;
        }
        EXPECT_EQ(2, largasBarras) << par;
        EXPECT_EQ(2, largasEspacos) << par;
    }
}

TEST(CodigoBarrasI25, TextoQueNaoSaoParesDeDigitosEhErro)
{
    for (const QString &ruim : {QString(), QStringLiteral("123"), QStringLiteral("12a4"),
                                QStringLiteral("2379 5422"), QStringLiteral("１２")}) {
        EXPECT_THROW(CodigoBarrasI25::elementos(ruim), ErroCobranca) << ruim.toStdString();
    }
}

// Draws the symbol in millimetres on a white image of `dpi`, with the quiet zones around it.
QImage renderizar(const QString &codigo, double dpi)
{
    const double pxPorMm = dpi / 25.4;
    const double largura = CodigoBarrasI25::COMPRIMENTO_MM + 2 * CodigoBarrasI25::ZONA_SILENCIO_MM;
    QImage img(int(largura * pxPorMm) + 1, int((CodigoBarrasI25::ALTURA_MM + 4) * pxPorMm) + 1,
               QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(pxPorMm, pxPorMm);
    CodigoBarrasI25::desenhar(p, codigo, QPointF(CodigoBarrasI25::ZONA_SILENCIO_MM, 2));
    p.end();
    return img;
}

TEST(CodigoBarrasI25, ImagemLidaDeVoltaNasResolucoesDeImpressora)
{
    for (double dpi : {203.0, 300.0, 600.0}) {
        const QImage img = renderizar(CODIGO, dpi);
        int linhas = 0;
        double estreita = 0;
        EXPECT_EQ(CODIGO, leitor::lerImagem(img, &linhas, &estreita)) << dpi;
        const double pxPorMm = dpi / 25.4;
        // Every row through the bars reads: 13 mm of height.
        EXPECT_NEAR(CodigoBarrasI25::ALTURA_MM, linhas / pxPorMm, 0.2) << dpi;
        // Narrow module of about 0.25 mm (whole pixels on a raster: 203 dpi gives 2 px).
        EXPECT_NEAR(103.0 / 405.0, estreita / pxPorMm, 0.5 / pxPorMm) << dpi;
    }
}

TEST(CodigoBarrasI25, OutrosCodigosTambemVoltam)
{
    for (const QString &c : {QStringLiteral("00000000000000000000000000000000000000000000"),
                             QStringLiteral("99999999999999999999999999999999999999999999"),
                             QStringLiteral("01234567890123456789012345678901234567890123")}) {
        EXPECT_EQ(c, leitor::lerImagem(renderizar(c, 300)));
    }
}

} // namespace
