// The boleto PDF as written by our own writer: what every page shares is stored once, the text
// reads back exactly as it was given, and the PDF looks like the same page drawn by a QPainter.
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "../nucleo/BancoFicticio.h"
#include "../nucleo/Impressao.h"
#include "ComparaPagina.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Colecao {
    TCobBoleto cob;
    TCobBoletoFCRelatorio impressora;

    explicit Colecao(int titulos)
    {
        ficticio::configurar(cob);
        for (int i = 1; i <= titulos; ++i) {
            TCobTitulo &t = ficticio::novoTitulo(cob, i);
            t.Mensagem << QStringLiteral("Referente ao pedido %1").arg(i);
        }
        impressora.setCobBoleto(&cob);
        impressora.MostrarProgresso = false;
    }
};

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document of many pages keeps one copy of the layout and of each font, and each page has its
// own title's numbers as text.
TEST(DocumentoPdf, LayoutEFontesUmaVezParaTodasAsPaginas)
{
    Colecao col(25);
    const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lote.pdf"));
    TCobBoletoFCRelatorio::GravarPDF(paginas, pdf, QStringLiteral("Boletos de teste"));

    const QByteArray bytes = lerArquivo(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(bytes.endsWith("%%EOF\n"));
    EXPECT_EQ(25, bytes.count("/Type /Page "));
    EXPECT_EQ(1, bytes.count("/Subtype /Form"));
    EXPECT_EQ(3, bytes.count("/Subtype /Type0"));
    // Every face embedded once, as a subset, with its characters for searching.
    const QStringList fontes = saidaDe(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(3, fontes.size()) << fontes.join(QLatin1Char('\n')).toStdString();
    for (const QString &f : fontes)
        EXPECT_TRUE(f.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"))))
            << f.toStdString();

    const QStringList textos = saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                   .split(QLatin1Char('\f'));
    ASSERT_GE(textos.size(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_TRUE(textos[i].contains(paginas[i].linhaDigitavel)) << i;
        EXPECT_TRUE(textos[i].contains(QStringLiteral("Referente ao pedido %1\n").arg(i + 1))) << i;
        EXPECT_EQ(2, textos[i].count(QStringLiteral("Local de Pagamento"))) << i;
    }
    EXPECT_EQ(QStringLiteral("Boletos de teste"),
              saidaDe(QStringLiteral("pdfinfo"), {pdf}).section(QStringLiteral("Title:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed());
}

// The bank's logo is stored once for all pages and drawn upright where the head puts it.
TEST(DocumentoPdf, LogoUmaVezEEmPe)
{
    Colecao col(3);
    // 60 x 20: a black band across the top, then black on the left and white on the right.
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (y < 5 || x < 30)
                logo.setPixel(x, y, qRgb(0, 0, 0));
    col.impressora.OnObterLogo = [&logo](QImage &l, int) { l = logo; };
    const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
    TCobBoletoFCRelatorio::GravarPDF(paginas, pdf, QStringLiteral("Logo"));
    EXPECT_EQ(1, lerArquivo(pdf).count("/Subtype /Image"));

    // The head's logo box starts 9 mm from the left and 5.5 mm from the top; a 3:1 logo fills
    // its 7.5 mm height and 22.5 mm of its width.
    const QImage pagina = paginaCinza(pdf, 200, dir.path(), 2);
    const auto cinza = [&pagina](double xMm, double yMm) {
        return int(pagina.constScanLine(qRound(yMm / 25.4 * 200))[qRound(xMm / 25.4 * 200)]);
    };
    EXPECT_LT(cinza(9 + 17, 5.5 + 0.8), 64) << "faixa de cima";
    EXPECT_LT(cinza(9 + 5, 5.5 + 6), 64) << "embaixo à esquerda";
    EXPECT_GT(cinza(9 + 17, 5.5 + 6), 192) << "embaixo à direita";
}

// Whatever characters the host's data has come back from the PDF as they were: the glyph numbers
// that fall on a bracket, a backslash or a line break are escaped, letters that are built of
// others (accents) keep their parts, a tab is a blank, and letters the font lacks (drawn as
// its missing-glyph box) still read back as themselves.
TEST(DocumentoPdf, TodosOsCaracteresVoltamComoForamEscritos)
{
    Colecao col(1);
    QStringList linhas;
    QString todos;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        todos += QChar(c);
    todos += QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûüºª°§£€");
    for (qsizetype i = 0; i < todos.size(); i += 32)
        linhas << todos.mid(i, 32);
    TCobTitulo &t = col.cob.ListadeBoletos()[0];
    t.Mensagem = linhas;
    t.Sacado.NomeSacado = QStringLiteral("(Ação) \\ Ñandú\t& Filhos 中文");
    const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("texto.pdf"));
    TCobBoletoFCRelatorio::GravarPDF(paginas, pdf, QStringLiteral("Texto"));

    const QString texto = saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    for (const QString &linha : linhas)
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(2, texto.count(QStringLiteral("(Ação) \\ Ñandú & Filhos 中文"))) << texto.toStdString();
}

// One description of the page: the PDF and the page drawn by a QPainter (preview, printer,
// pictures) show the same strokes and letters at the same places.
TEST(DocumentoPdf, PdfEPinturaDaMesmaPaginaCoincidem)
{
    Colecao col(1);
    TCobTitulo &t = col.cob.ListadeBoletos()[0];
    t.Sacado.NomeSacado = QStringLiteral("Nome de pagador longo demais para caber na linha do boleto sem ser reduzido ") +
                          QStringLiteral("e que por isso sai com letras menores e no fim cortado com reticências, porque nem com letras de 60 % do tamanho ele cabe na largura da caixa do pagador");
    col.cob.Banco().setOrientacoesBanco({QStringLiteral("SAC 0800 000 0000")});
    col.impressora.SoftwareHouse = QStringLiteral("Emitido pelo Quitanor");
    const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    TCobBoletoFCRelatorio::GravarPDF(paginas, pdf, QStringLiteral("P"));

    // The two round the page's height in pixels each their own way: the part both have is compared.
    QImage doPdf = paginaCinza(pdf, 200, dir.path());
    QImage pintada = TCobBoletoFCRelatorio::RenderizarPagina(paginas[0], 200).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_LE(std::abs(pintada.height() - doPdf.height()), 1);
    ASSERT_EQ(pintada.width(), doPdf.width());
    // Above the bars: on a picture their modules are whole pixels (for the scanner), in the PDF exact.
    const int altura = qRound(205 / 25.4 * 200);
    doPdf = doPdf.copy(0, 0, doPdf.width(), altura);
    pintada = pintada.copy(0, 0, pintada.width(), altura);
    const int limite = pintada.width() * pintada.height() / 1000;   // 0.1 %: the rasterisers smooth differently
    EXPECT_LE(pixelsDiferentes(doPdf, pintada), limite);
    EXPECT_LE(pixelsDiferentes(pintada, doPdf), limite);
    const QString texto = saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(QString(texto).remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("EmitidopeloQuitanor")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SAC 0800 000 0000")));
    EXPECT_TRUE(texto.contains(QChar(0x2026))) << "nome cortado com reticências";
}

} // namespace
