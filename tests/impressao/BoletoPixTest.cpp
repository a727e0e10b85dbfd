// The boleto híbrido: the Pix QR on the page, read back from the PDF as a payer's phone and a
// cashier's scanner would read the printed sheet, and every other field where it always was.
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "boleto/impressao/PaginaBoleto.h"
#include "../nucleo/BancoFicticio.h"
#include "../nucleo/Impressao.h"
#include "ComparaPagina.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString copiaECola()
{
    return BrCode::montarDinamico(u"qrpix.bradesco.com.br/qr/v2/cobv/ad6726a-aaaaa-b48ff27ecc382c758e025ba6cccc",
                                  u"Comércio Ávila Ltda", u"São Paulo");
}

struct Colecao {
    TCobBoleto cob;
    TCobBoletoFCRelatorio impressora;
    Colecao()
    {
        ficticio::configurar(cob);
        cob.Cedente().Cidade = QStringLiteral("São Paulo");
        for (int i = 1; i <= 2; ++i) ficticio::novoTitulo(cob, i).Mensagem << QStringLiteral("Referente ao pedido %1").arg(i);
        cob.ListadeBoletos()[0].PixCopiaECola = copiaECola();
        impressora.setCobBoleto(&cob);
        impressora.MostrarProgresso = false;
    }
};

// What zbarimg reads on a picture: "QR-Code:..." and "I2/5:..." lines, in order.
QStringList lerComZbar(const QString &png)
{
    QStringList r;
    for (const QString &l : saidaDe(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}).split(QLatin1Char('\n')))
        if (!l.isEmpty()) r << l;
    r.sort();
    return r;
}

// Width in millimetres of what is drawn right of the bars' quiet zone and left of the right
// column, below the slip's grid: the QR (its caption is narrower).
double larguraAoLadoDasBarras(const QImage &img, int dpi)
{
    const double pxPorMm = dpi / 25.4;
    int esquerda = img.width(), direita = -1;
    const int x0 = int(122 * pxPorMm), x1 = int(158 * pxPorMm);
    for (int y = int(200 * pxPorMm); y < img.height(); ++y) {
        int escuros = 0, primeiro = x1, ultimo = -1;
        for (int x = x0; x < x1; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ++escuros;
                primeiro = std::min(primeiro, x);
                ultimo = std::max(ultimo, x);
            }
        if (escuros == x1 - x0) continue;   // the slip's bottom line
        esquerda = std::min(esquerda, primeiro);
        direita = std::max(direita, ultimo);
    }
    return direita < esquerda ? 0 : (direita - esquerda + 1) / pxPorMm;
}

TEST(BoletoPix, PdfA300DpiLidoPeloZbarDaOCopiaEColaEAsBarras)
{
    const QString COPIA_E_COLA = copiaECola();
    if (saidaDe(QStringLiteral("zbarimg"), {QStringLiteral("--version")}).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) não instalado";
    QTemporaryDir dir;
    Colecao col;
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("pix.pdf")));
    const QString pdf = col.impressora.GerarPDF();
    for (int pagina = 1; pagina <= 2; ++pagina) {
        SCOPED_TRACE(pagina);
        const QString base = dir.filePath(QStringLiteral("p%1").arg(pagina));
        saidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                             QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                             QStringLiteral("-singlefile"), pdf, base});
        const QStringList lidos = lerComZbar(base + QStringLiteral(".png"));
        const QString barras = col.cob.Banco().MontarCodigoBarras(col.cob.ListadeBoletos()[pagina - 1]);
        const double largura = larguraAoLadoDasBarras(QImage(base + QStringLiteral(".png")), 300);
        if (pagina == 1) {
            // Exactly the copia e cola and the 44 digits, nothing else.
            EXPECT_EQ((QStringList{QStringLiteral("I2/5:") + barras, QStringLiteral("QR-Code:") + COPIA_E_COLA}), lidos);
            // At least 25 mm on the sheet.
            EXPECT_NEAR(25.0, largura, 0.3);
        } else {
            // A title without Pix has no QR, and nothing stands beside its bars.
            EXPECT_EQ(QStringList{QStringLiteral("I2/5:") + barras}, lidos);
            EXPECT_EQ(0, largura);
        }
    }
    // The modules are vector rectangles, the caption is text.
    const QString texto = saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Pague com Pix")));
    const QString imagens = saidaDe(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(2, imagens.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) << imagens.toStdString();   // header lines only
}

// The page as the program's pictures are made (200 dpi).
QImage desenhada(const PaginaBoleto &pg)
{
    QImage img(qRound(paginaBoleto::LARGURA_MM / 25.4 * 200), qRound(paginaBoleto::ALTURA_MM / 25.4 * 200), QImage::Format_Grayscale8);
    img.setDotsPerMeterX(qRound(200 / 0.0254));
    img.setDotsPerMeterY(qRound(200 / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    paginaBoleto::desenhar(p, pg);
    return img;
}

TEST(BoletoPix, NenhumCampoSaiDoLugarEOQrTemZonaDeSilencio)
{
    const QString COPIA_E_COLA = copiaECola();
    Colecao col;
    TCobTitulo &t = col.cob.ListadeBoletos()[0];
    const PaginaBoleto comPix = paginaBoleto::montar(col.cob, t, {});
    ASSERT_GT(comPix.qrPix.lado, 0);
    PaginaBoleto semPix = comPix;
    semPix.qrPix = {};
    const QImage a = desenhada(comPix), b = desenhada(semPix);

    // Where the two pages differ: only a square beside the bars, with its caption under it.
    QRect diferenca;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.constScanLine(y)[x] != b.constScanLine(y)[x]) diferenca |= QRect(x, y, 1, 1);
    ASSERT_FALSE(diferenca.isEmpty());
    const double mmPorPx = 25.4 / 200;
    EXPECT_NEAR(25.0, diferenca.width() * mmPorPx, 1.0);
    EXPECT_GT(diferenca.left() * mmPorPx, 9.0 + 5 + 103 + 5);   // after the bars and their quiet zone
    EXPECT_LT(diferenca.right() * mmPorPx, 9.0 + 198 - 48);      // left of the right column
    // Four modules of white around the symbol: nothing of the other page's drawing in there.
    const int zona = qCeil(4 * 25.0 / comPix.qrPix.lado / mmPorPx);
    const QRect simbolo(diferenca.left(), diferenca.top(), diferenca.width(), diferenca.width());
    const QRect comZona = simbolo.adjusted(-zona, -zona, zona, zona);
    for (int y = comZona.top(); y <= comZona.bottom(); ++y)
        for (int x = comZona.left(); x <= comZona.right(); ++x)
            if (!simbolo.contains(x, y) && y < simbolo.bottom())
                ASSERT_EQ(255, a.constScanLine(y)[x]) << "marca na zona de silêncio em " << x << "," << y;

    // A string that fails its check stops the page, naming the document.
    t.PixCopiaECola = COPIA_E_COLA.left(COPIA_E_COLA.size() - 1) + QLatin1Char(COPIA_E_COLA.endsWith(QLatin1Char('0')) ? '1' : '0');
    try {
        paginaBoleto::montar(col.cob, t, {});
        ADD_FAILURE() << "copia e cola inválido aceito";
    } catch (const ErroCobranca &e) {
        EXPECT_TRUE(e.mensagem().contains(t.NumeroDocumento)) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("CRC"))) << e.mensagem().toStdString();
    }
}

// The e-mail of a boleto híbrido: its copia e cola in the text, for the payer's phone, and the
// PDF with the QR attached.
class CorreioGravado : public TCobEmailClass {
public:
    QString html, texto;
    QStringList anexos;
    void Limpar() override { html.clear(), texto.clear(), anexos.clear(); }
    void AdicionarDestinatario(const QString &) override {}
    void AdicionarCopia(const QString &) override {}
    void DefinirAssunto(const QString &) override {}
    void DefinirCorpo(const QString &h, const QString &t) override { html = h, texto = t; }
    void AdicionarAnexo(const QString &arquivo, const QString &, bool) override { anexos << arquivo; }
    void Enviar() override {}
};

TEST(BoletoPix, EmailTrazALinhaDoCopiaEColaSoDoBoletoComPix)
{
    QTemporaryDir dir;
    Colecao col;
    CorreioGravado correio;
    col.cob.MAIL = &correio;
    const QString linha = QStringLiteral("Pix copia e cola: ") + copiaECola();

    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("um.pdf")));
    col.cob.ListadeBoletos()[0].EnviarEmail(QStringLiteral("pagador@example.com"), QStringLiteral("Boleto"),
                                            {QStringLiteral("Boleto para pagamento em anexo.")}, true);
    EXPECT_EQ(QStringLiteral("Boleto para pagamento em anexo.\n") + linha, correio.texto);
    EXPECT_TRUE(correio.html.contains(QStringLiteral("<p>") + linha + QStringLiteral("</p>"))) << correio.html.toStdString();
    ASSERT_EQ(1, correio.anexos.size());
    const QString base = dir.filePath(QStringLiteral("email"));
    saidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                                         correio.anexos[0], base});
    EXPECT_TRUE(lerComZbar(base + QStringLiteral(".png")).contains(QStringLiteral("QR-Code:") + copiaECola()));

    // The boleto without Pix: no such line.
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("dois.pdf")));
    col.cob.ListadeBoletos()[1].EnviarEmail(QStringLiteral("pagador@example.com"), QStringLiteral("Boleto"),
                                            {QStringLiteral("Boleto para pagamento em anexo.")}, true);
    EXPECT_EQ(QStringLiteral("Boleto para pagamento em anexo."), correio.texto);
    col.cob.MAIL = nullptr;
}

} // namespace
