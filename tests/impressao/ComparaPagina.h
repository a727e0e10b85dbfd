#pragma once
// PDFs as a reader sees them: what poppler's tools print of a file, a page rasterised, and the
// count of pixels that differ beyond the smoothing of an edge.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>

// What a program prints on its standard output.
inline QString saidaDe(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page of a PDF as a grey picture at `dpi`.
inline QImage paginaCinza(const QString &pdf, int dpi, const QString &pasta, int pagina = 1)
{
    const QString base = pasta + QStringLiteral("/pagina");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels of `a` with no pixel of `b` of about the same grey within one pixel around: a moved,
// missing or extra stroke or letter counts, the smoothing of an edge does not.
inline int pixelsDiferentes(const QImage &a, const QImage &b)
{
    int diferentes = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int v = a.constScanLine(y)[x];
            bool achou = false;
            for (int dy = -1; dy <= 1 && !achou; ++dy)
                for (int dx = -1; dx <= 1 && !achou; ++dx) {
                    const int yy = y + dy, xx = x + dx;
                    if (yy >= 0 && yy < b.height() && xx >= 0 && xx < b.width())
                        achou = std::abs(int(b.constScanLine(yy)[xx]) - v) <= 96;
                }
            if (!achou) ++diferentes;
        }
    }
    return diferentes;
}
