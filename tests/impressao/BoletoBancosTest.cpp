// The boleto page of one published title of every registered bank: the page carries the bank's
// barcode (also as a scanner reads the printed bars) and digitable line, the bank number with its
// digit, and the nosso-número field the bank prints. A bank without a layout yet is skipped.
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "../bancos/EntradaTeste.h"
#include "LeitorI25.h"

#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct BancoPagina {
    const char *vetores;       // file of published boletos; its first title is drawn
    const char *codigoBanco;   // as every boleto of the bank prints it
    const char *nossoNumero;   // the printed field, check digit worked out by hand; null: not drawn yet
};

const BancoPagina BANCOS[] = {
    {"brasil.json", "001-9", "12387987777700168"},       // seven-digit convênio + ten digits, no digit
    {"santander.json", "033-7", "000009000026 9"},
    {"cecred.json", "085-1", "11111119000000001"},       // account with digit + nine digits, no digit
    {"caixa.json", "104-0", "24900000000000132-3"},
    {"bradesco.json", "237-2", "06/00075896452-5"},
    {"itau.json", "341-7", "175/12345678-4"},
    {"hsbc.json", "399-9", "17160571950"},              // CSB: agreement, number, digit
    {"safra.json", "422-7", "261730011"},               // eight digits and their digit
    {"sicoob.json", "756-0", "0000002-4"},               // weights 3197 over agency, client and number
};

void PrintTo(const BancoPagina &b, std::ostream *os)
{
    *os << b.vetores;
}

bool bancoRegistrado(TCobTipoCobranca tipo)
{
    if (tipo == cobNenhum)
        return false;
    for (const LayoutBancoRegistrado &r : layoutsBancoRegistrados())
        if (r.tipo == tipo)
            return true;
    return false;
}

QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BoletoDosBancos : public testing::TestWithParam<BancoPagina> {};

TEST_P(BoletoDosBancos, PaginaComOsNumerosDoBanco)
{
    const BancoPagina &b = GetParam();
    const QJsonObject caso = entrada_teste::lerJson(QStringLiteral(QUITANOR_VETORES "/") + QString::fromLatin1(b.vetores))
                                 .object()
                                 .value(u"casos")
                                 .toArray()
                                 .first()
                                 .toObject();
    const QJsonObject entrada = caso.value(u"entrada").toObject();
    const int numero = entrada.value(u"Banco").toInt();
    if (!bancoRegistrado(TCobBoleto::GetTipoCobranca(numero)))
        GTEST_SKIP() << "banco " << numero << " ainda sem layout registrado";
    const QJsonObject esperado = caso.value(u"esperado").toArray().first().toObject();
    const QString barras = esperado.value(u"CodigoBarras").toString();
    const QString linha = esperado.value(u"LinhaDigitavel").toString();

    TCobBoleto cob;
    entrada_teste::preencher(cob, entrada);
    cob.Cedente().Logradouro = QStringLiteral("Rua Quinze de Novembro");
    cob.Cedente().NumeroRes = QStringLiteral("1500");
    cob.Cedente().Bairro = QStringLiteral("Centro");
    cob.Cedente().Cidade = QStringLiteral("Blumenau");
    cob.Cedente().UF = QStringLiteral("SC");
    cob.Cedente().CEP = QStringLiteral("89010-000");
    TCobBoletoFCRelatorio impressora;
    impressora.setCobBoleto(&cob);
    impressora.MostrarProgresso = false;

    const QList<PaginaBoleto> paginas = impressora.MontarPaginas();
    ASSERT_EQ(1, paginas.size());
    const PaginaBoleto &pg = paginas[0];
    EXPECT_EQ(QString::fromLatin1(b.codigoBanco), pg.codigoBanco);
    EXPECT_EQ(barras, pg.codigoBarras);
    EXPECT_EQ(linha, pg.linhaDigitavel);
    if (b.nossoNumero)
        EXPECT_EQ(QString::fromLatin1(b.nossoNumero), pg.nossoNumero);
    EXPECT_FALSE(pg.nossoNumero.trimmed().isEmpty());
    EXPECT_FALSE(pg.agenciaCodigo.trimmed().isEmpty());

    // The printed page: its text as a reader extracts it, its bars as a scanner reads them.
    QTemporaryDir dir;
    impressora.setNomeArquivo(dir.filePath(QStringLiteral("boleto.pdf")));
    const QString pdf = impressora.GerarPDF();
    const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                              .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    EXPECT_TRUE(texto.contains(linha)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(b.codigoBanco)));
    // Receipt and ficha (Safra's sample uses the nosso número as document number too).
    EXPECT_GE(texto.count(pg.nossoNumero), 2) << pg.nossoNumero.toStdString();
    EXPECT_EQ(2, texto.count(pg.agenciaCodigo)) << pg.agenciaCodigo.toStdString();
    // Without a logo file the bank is named in both heads.
    EXPECT_EQ(cob.Banco().Nome(), pg.nomeBanco);
    EXPECT_GE(texto.count(pg.nomeBanco), 2) << texto.toStdString();
    // The bank's orientation, one printed line per line of its text, none cut.
    for (const QString &orientacao : cob.Banco().OrientacoesBanco())
        for (const QString &l : orientacao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            EXPECT_TRUE(texto.contains(l.simplified())) << l.toStdString();

    // The ficha's foot, from 195 to 235 mm, at 300 dpi.
    executar(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
                                          QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-W"), QStringLiteral("2480"),
                                          QStringLiteral("-y"), QStringLiteral("2303"), QStringLiteral("-H"), QStringLiteral("472"),
                                          QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("pagina"))});
    QImageReader::setAllocationLimit(1024);
    const QImage img = QImageReader(dir.filePath(QStringLiteral("pagina.png"))).read();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(barras, leitor::lerImagem(img));
}

INSTANTIATE_TEST_SUITE_P(TodosOsBancos, BoletoDosBancos, testing::ValuesIn(BANCOS),
                         [](const testing::TestParamInfo<BancoPagina> &info) {
                             return QString::fromLatin1(info.param.vetores).section(u'.', 0, 0).toStdString();
                         });

} // namespace
