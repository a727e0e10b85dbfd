// The boleto page: its texts, the PDF as a reader extracts it, the bars as a scanner reads
// them, output file names, and the printing flow (preview and print dialog replaced).
#include "base/NomePasta.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "../nucleo/Impressao.h"
#include "../nucleo/BancoFicticio.h"
#include "ComparaPagina.h"
#include "LeitorI25.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The PDF's text as pdftotext lays it out, with runs of blanks made one.
QString textoDoPdf(const QString &pdf)
{
    // saidaDe runs pdftotext with -layout and "-", so the text comes back on standard output. Only
    // spaces and tabs are collapsed, which keeps newlines and the form feeds between pages that
    // later tests split on.
    return saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

QString infoDoPdf(const QString &pdf, const QString &campo)
{
    const QString info = saidaDe(QStringLiteral("pdfinfo"), {pdf});
    // MultilineOption lets ^ and $ match each line of pdfinfo's output. For example, campo "Pages"
    // matches the line "Pages: 2" and returns "2". The field name goes into the pattern unescaped.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(campo), QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// Page n of the PDF as a picture, as a scanner would see the printed sheet; from `deMm` down
// to `ateMm` only when given (a page at 600 dpi is large).
QImage paginaDoPdf(const QString &pdf, int pagina, int dpi, const QString &pasta, double deMm = 0, double ateMm = 0)
{
    // -singlefile makes pdftoppm write base.png with no page-number suffix, which is the name read
    // back below.
    const QString base = pasta + QStringLiteral("/pagina");
    QStringList args{QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                     QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile")};
    // The page is cropped only when ateMm > deMm. The defaults 0 and 0 render the whole page. For
    // 200 to 240 mm at 600 dpi, the width is 210/25.4*600 → 4961, y is 200/25.4*600 → 4724, and
    // the height is 40/25.4*600 → 945 pixels.
    if (ateMm > deMm)
        args << QStringLiteral("-x") << QStringLiteral("0") << QStringLiteral("-W") << QString::number(qRound(210 / 25.4 * dpi))
             << QStringLiteral("-y") << QString::number(qRound(deMm / 25.4 * dpi)) << QStringLiteral("-H")
             << QString::number(qRound((ateMm - deMm) / 25.4 * dpi));
    saidaDe(QStringLiteral("pdftoppm"), args << pdf << base);
    QImageReader leitor(base + QStringLiteral(".png"));
    // The limit is static and given in megabytes, and it applies to the read that follows.
    QImageReader::setAllocationLimit(1024); // an A4 page at 600 dpi is above Qt's default limit
    return leitor.read();
}

// A collection of the stand-in bank with a beneficiary address and two titles.
struct Colecao {
    TCobBoleto cob;
    TCobBoletoFCRelatorio impressora;

    // Titles are numbered from 1, and each one carries "Referente ao pedido i", which later tests
    // search for. Passing 0 leaves the list empty for the error test.
    explicit Colecao(int titulos = 2)
    {
        ficticio::configurar(cob);
        TCobCedente &c = cob.Cedente();
        c.Logradouro = QStringLiteral("Av. Paulista");
        c.NumeroRes = QStringLiteral("1000");
        c.Complemento = QStringLiteral("cj 12");
        c.Bairro = QStringLiteral("Bela Vista");
        c.Cidade = QStringLiteral("São Paulo");
        c.UF = QStringLiteral("SP");
        c.CEP = QStringLiteral("01310-100");
        c.Telefone = QStringLiteral("(11) 3333-4444");
        for (int i = 1; i <= titulos; ++i) {
            TCobTitulo &t = ficticio::novoTitulo(cob, i);
            t.Mensagem << QStringLiteral("Referente ao pedido %1").arg(i);
            t.Sacado.Bairro = QStringLiteral("Centro");
            t.Sacado.Cidade = QStringLiteral("Campinas");
            t.Sacado.UF = QStringLiteral("SP");
        }
        impressora.setCobBoleto(&cob);
        impressora.MostrarProgresso = false;
    }
    // The index is zero-based: titulo(0) is the title created with number 1, whose document number
    // is DOC1.
    TCobTitulo &titulo(int i) { return cob.ListadeBoletos()[i]; }
};

// Returns the message of an ErroCobranca thrown by f, or an empty string when f returns normally.
// Any other exception propagates. An empty result therefore means success.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroCobranca &e) {
        return e.mensagem();
    }
    return {};
}

TEST(PaginaBoleto, TextosDaPaginaVemDoTituloDoCedenteEDoBanco)
{
    Colecao col(1);
    TCobTitulo &t = col.titulo(0);
    t.Aceite = atSim;
    t.EspecieMod = QStringLiteral("  ");
    t.Sacado.Complemento = QStringLiteral("ap 3");
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Fiadora Ltda");
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t.Sacado.SacadoAvalista.Logradouro = QStringLiteral("Rua B");
    t.Sacado.SacadoAvalista.Numero = QStringLiteral("2");
    t.Sacado.SacadoAvalista.Bairro = QStringLiteral("Centro");
    t.Sacado.SacadoAvalista.Cidade = QStringLiteral("Santos");
    t.Sacado.SacadoAvalista.UF = QStringLiteral("SP");
    t.Sacado.SacadoAvalista.CEP = QStringLiteral("11010-000");
    // With a processing date set, that date is printed (02/12/2025) instead of the collection's
    // current time.
    t.DataProcessamento = DataHora::deData(2025, 12, 2);
    col.cob.Banco().setOrientacoesBanco({QStringLiteral("Orientação do banco")});

    const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
    ASSERT_EQ(1, paginas.size());
    const PaginaBoleto &pg = paginas[0];
    TCobBanco &b = col.cob.Banco();
    EXPECT_EQ(QStringLiteral("999-9"), pg.codigoBanco);
    EXPECT_EQ(b.MontarCodigoBarras(t), pg.codigoBarras);
    EXPECT_EQ(b.MontarLinhaDigitavel(pg.codigoBarras, t), pg.linhaDigitavel);
    EXPECT_EQ(t.LocalPagamento, pg.localPagamento);
    EXPECT_EQ(QStringLiteral("15/01/2026"), pg.vencimento);
    EXPECT_EQ(QStringLiteral("Beneficiário Ação Ltda - CNPJ: 11.222.333/0001-81"), pg.beneficiario);
    EXPECT_EQ(QStringLiteral("Av. Paulista,1000 cj 12 Bela Vista, São Paulo/SP 01310-100 Fone: (11) 3333-4444"),
              pg.enderecoBeneficiario);
    EXPECT_EQ(QStringLiteral("1172-0/0403005-0"), pg.agenciaCodigo);
    EXPECT_EQ(QStringLiteral("01/12/2025"), pg.dataDocumento);
    EXPECT_EQ(QStringLiteral("DOC1"), pg.numeroDocumento);
    EXPECT_EQ(QStringLiteral("DM"), pg.especieDoc);
    EXPECT_EQ(QStringLiteral("S"), pg.aceite);
    EXPECT_EQ(QStringLiteral("02/12/2025"), pg.dataProcessamento);
    EXPECT_EQ(b.MontarCampoNossoNumero(t), pg.nossoNumero);
    EXPECT_EQ(b.MontarCampoCarteira(t), pg.carteira);
    EXPECT_EQ(QStringLiteral("R$"), pg.especie);
    EXPECT_EQ(QStringLiteral("123,46"), pg.valorDocumento);
    // The title's own message comes first, followed by the standard interest line. The standard
    // line appears because ImprimirMensagemPadrao is not turned off here.
    EXPECT_EQ(QStringList({QStringLiteral("Referente ao pedido 1"),
                           QStringLiteral("Cobrar juros de R$ 0,12 por dia de atraso")}),
              pg.instrucoes);
    EXPECT_EQ(QStringLiteral("José da Conceição"), pg.pagador);
    EXPECT_EQ(QStringLiteral("Rua São João 100 ap 3 - Centro, Campinas / SP - 01001-000"), pg.enderecoPagador);
    EXPECT_EQ(QStringLiteral("529.982.247-25"), pg.documentoPagador);
    // The two blanks after "CNPJ:" and the double blank in the guarantor's address below are
    // pinned exactly as the page builds them.
    EXPECT_EQ(QStringLiteral("Fiadora Ltda - CNPJ:  11.222.333/0001-81"), pg.avalista);
    EXPECT_EQ(QStringLiteral("Rua B 2  - Centro, Santos / SP - 11010-000"), pg.enderecoAvalista);
    EXPECT_EQ(QStringList({QStringLiteral("Orientação do banco")}), pg.orientacoes);
}

// The payer's CPF or CNPJ is shown with its mask however the host stored it; an alphanumeric
// CNPJ of payer or beneficiary as 12.ABC.345/01DE-35.
TEST(PaginaBoleto, DocumentosComMascara)
{
    struct Caso { const char *cadastro, *mostrado; };
    // The cases are a lowercase alphanumeric CNPJ that gets uppercased and masked, one already
    // masked, a numeric CNPJ, an 11-digit CPF, and an empty document that stays empty.
    const Caso casos[] = {
        {"12abc34501de35", "12.ABC.345/01DE-35"},
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"11444777000161", "11.444.777/0001-61"},
        {"52998224725", "529.982.247-25"},
        {"", ""},
    };
    for (const Caso &c : casos) {
        Colecao col(1);
        col.cob.Cedente().TipoInscricao = pJuridica;
        // The beneficiary always has the lowercase alphanumeric CNPJ, so every case also checks
        // its masked form.
        col.cob.Cedente().setCNPJCPF(QStringLiteral("12abc34501de35"));
        col.titulo(0).Sacado.CNPJCPF = QString::fromUtf8(c.cadastro);
        const QList<PaginaBoleto> paginas = col.impressora.MontarPaginas();
        ASSERT_EQ(1, paginas.size());
        EXPECT_EQ(QString::fromUtf8(c.mostrado), paginas[0].documentoPagador) << c.cadastro;
        EXPECT_TRUE(paginas[0].beneficiario.endsWith(QStringLiteral(" - CNPJ: 12.ABC.345/01DE-35")))
            << paginas[0].beneficiario.toStdString();
    }
}

TEST(PaginaBoleto, CamposVaziosDigitoXEMensagensPadraoDesligadas)
{
    Colecao col(1);
    TCobTitulo &t = col.titulo(0);
    // An empty due date and an empty value must print as empty strings. With no processing date,
    // the page takes cob.Agora, here 09/03/2026.
    t.setVencimento(DataHora());
    t.setValorDocumento(Dinheiro());
    t.DataProcessamento = DataHora();
    t.EspecieMod = QStringLiteral("US$");
    // A message holding CRLF becomes two instruction lines.
    t.Mensagem = QStringList{QStringLiteral("linha 1\r\nlinha 2")};
    col.cob.ImprimirMensagemPadrao = false;
    col.cob.Agora = DataHora::deData(2026, 3, 9);
    // A bank check digit of 10 is printed as X, giving "999-X".
    col.cob.Banco().BancoClass().Digito = 10;

    const PaginaBoleto pg = col.impressora.MontarPaginas().at(0);
    EXPECT_EQ(QStringLiteral("999-X"), pg.codigoBanco);
    EXPECT_EQ(QString(), pg.vencimento);
    EXPECT_EQ(QString(), pg.valorDocumento);
    EXPECT_EQ(QStringLiteral("09/03/2026"), pg.dataProcessamento);
    EXPECT_EQ(QStringLiteral("US$"), pg.especie);
    EXPECT_EQ(QStringLiteral("N"), pg.aceite);
    EXPECT_EQ(QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}), pg.instrucoes);
    EXPECT_EQ(QString(), pg.avalista);
    EXPECT_EQ(QString(), pg.enderecoAvalista);

    // A guarantor without address: the name line only, no line of separators below it.
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");
    const PaginaBoleto comAvalista = col.impressora.MontarPaginas().at(0);
    // With only the name set, the label is CPF and the document is empty, so the text ends in two
    // blanks.
    EXPECT_EQ(QStringLiteral("Fiador - CPF:  "), comAvalista.avalista);
    EXPECT_EQ(QString(), comAvalista.enderecoAvalista);
    // Nor for a beneficiary without address.
    TCobBoleto semEndereco;
    ficticio::configurar(semEndereco);
    // A collection with no beneficiary address yields an empty address line, not one of bare
    // separators.
    EXPECT_EQ(QString(), paginaBoleto::enderecoCedente(semEndereco));
}

// A layout whose barcode comes out short: nothing may be printed from it.
class BancoCodigoCurto : public ficticio::TCobBancoFicticio {
public:
    using TCobBancoFicticio::TCobBancoFicticio;
    // Drops the last character of the barcode, leaving 43 digits where the Bradesco case below
    // expects 44.
    QString MontarCodigoBarras(const TCobTitulo &t) override { return TCobBancoFicticio::MontarCodigoBarras(t).left(43); }
};

// Every error is raised before any file is written: no collection attached, an empty list, a short
// barcode, and a folder that does not exist.
TEST(BoletoImpresso, ErrosAntesDeQualquerArquivo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));

    TCobBoletoFCRelatorio solta;
    solta.setNomeArquivo(pdf);
    EXPECT_EQ(QStringLiteral("Componente não está associado a CobBoleto"), erroDe([&] { solta.GerarPDF(); }));
    EXPECT_EQ(QStringLiteral("Componente não está associado a CobBoleto"), erroDe([&] { solta.Imprimir(); }));

    Colecao vazia(0);
    vazia.impressora.setNomeArquivo(pdf);
    EXPECT_EQ(QStringLiteral("Lista de Boletos está vazia"), erroDe([&] { vazia.impressora.GerarPDF(); }));
    EXPECT_EQ(QStringLiteral("Lista de Boletos está vazia"), erroDe([&] { vazia.impressora.Imprimir(); }));

    Colecao curta(2);
    curta.cob.Banco().instalarLayout(std::make_unique<BancoCodigoCurto>(curta.cob.Banco()));
    curta.impressora.setNomeArquivo(pdf);
    // The short barcode makes GerarPDF fail and MontarPaginas fail too. Hidden files are listed as
    // well, so no partial or temporary file may remain.
    EXPECT_FALSE(erroDe([&] { curta.impressora.GerarPDF(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(erroDe([&] { curta.impressora.MontarPaginas(); }).isEmpty());
    EXPECT_EQ(QStringList(), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));

    // A folder that does not exist: a clear message, nothing written.
    Colecao semPasta(1);
    const QString destino = dir.filePath(QStringLiteral("nao-existe/b.pdf"));
    semPasta.impressora.setNomeArquivo(destino);
    const QString erro = erroDe([&] { semPasta.impressora.GerarPDF(); });
    // GerarPDF does not create missing folders. The message starts with the full target path.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo %1").arg(destino))) << erro.toStdString();
}

TEST(BoletoImpresso, PdfComUmaPaginaPorTituloETextoPesquisavel)
{
    QTemporaryDir dir;
    Colecao col(2);
    col.cob.Banco().setOrientacoesBanco({QStringLiteral("Não receber após 30 dias do vencimento")});
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("lote.pdf")));
    const QString arquivo = col.impressora.GerarPDF();
    EXPECT_EQ(dir.filePath(QStringLiteral("lote.pdf")), arquivo);
    // Written whole under its name: no temporary file left beside it.
    EXPECT_EQ(QStringList({QStringLiteral("lote.pdf")}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));

    EXPECT_EQ(QStringLiteral("2"), infoDoPdf(arquivo, QStringLiteral("Pages")));
    EXPECT_EQ(col.impressora.TituloRelatorio(), infoDoPdf(arquivo, QStringLiteral("Title")));
    // The report title combines the bank name with the agency and account shown on the page.
    EXPECT_EQ(QStringLiteral("Boleto - Ficticio Ag:1172-0 Conta:0403005-0"), col.impressora.TituloRelatorio());
    EXPECT_TRUE(infoDoPdf(arquivo, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << infoDoPdf(arquivo, QStringLiteral("Page size")).toStdString();

    const QString texto = textoDoPdf(arquivo);
    // pdftotext ends each page with a form feed, which leaves a piece after the last page. That is
    // why at least 2 pieces are required rather than exactly 2.
    const QStringList paginas = texto.split(QLatin1Char('\f'));
    ASSERT_GE(paginas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        TCobTitulo &t = col.titulo(i);
        const QString &pg = paginas[i];
        const QString linha = col.cob.Banco().MontarLinhaDigitavel(col.cob.Banco().MontarCodigoBarras(t), t);
        EXPECT_TRUE(pg.contains(linha)) << i << " " << linha.toStdString();
        EXPECT_TRUE(pg.contains(col.cob.Banco().MontarCampoNossoNumero(t))) << i;
        EXPECT_TRUE(pg.contains(t.NumeroDocumento)) << i;
        EXPECT_TRUE(pg.contains(QStringLiteral("Referente ao pedido %1").arg(i + 1))) << i;
        // Both blocks carry the payer and the beneficiary.
        EXPECT_EQ(2, pg.count(QStringLiteral("José da Conceição"))) << i;
        EXPECT_EQ(2, pg.count(QStringLiteral("Beneficiário Ação Ltda - CNPJ: 11.222.333/0001-81"))) << i;
        EXPECT_EQ(2, pg.count(QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)"))) << i;
        for (const char *legenda : {"Recibo do Pagador", "Autenticação Mecânica", "Autenticação - Ficha de Compensação",
                                    "Local de Pagamento", "Vencimento", "Agência / Código Beneficiário",
                                    "Número do Documento", "Espécie Doc.", "Espécie Moeda", "Nosso Número",
                                    "( = ) Valor do Documento", "( - ) Desconto / Abatimento", "( = ) Valor Cobrado",
                                    "Não receber após 30 dias do vencimento", "15/01/2026"})
            EXPECT_TRUE(pg.contains(QString::fromUtf8(legenda))) << i << " " << legenda;
    }
}

TEST(BoletoImpresso, InstrucoesAlemDeSeisLinhasOuLongasNaoSePerdem)
{
    QTemporaryDir dir;
    Colecao col(1);
    col.cob.ImprimirMensagemPadrao = false;
    QStringList linhas;
    for (int i = 1; i <= 10; ++i)
        linhas << QStringLiteral("Instrução %1: ").arg(i, 2, 10, QLatin1Char('0')) + QString(100, QLatin1Char('x'));
    col.titulo(0).Mensagem = linhas;
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("longo.pdf")));
    const QString texto = textoDoPdf(col.impressora.GerarPDF());
    // Each line must appear whole exactly twice, once on the receipt and once on the ficha. This
    // proves no line was cut or dropped past the sixth.
    for (const QString &l : linhas)
        EXPECT_EQ(2, texto.count(l)) << l.toStdString();
}

TEST(BoletoImpresso, BarrasDoPdfLidasComoPorUmLeitor)
{
    QTemporaryDir dir;
    Colecao col(2);
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("lote.pdf")));
    const QString arquivo = col.impressora.GerarPDF();
    for (int i = 0; i < 2; ++i) {
        // The whole page is rendered at 300 dpi. lerImagem also reports how many pixel rows
        // decoded and the narrow bar width in pixels.
        const QImage img = paginaDoPdf(arquivo, i + 1, 300, dir.path());
        ASSERT_FALSE(img.isNull());
        int linhas = 0;
        double estreita = 0;
        EXPECT_EQ(col.cob.Banco().MontarCodigoBarras(col.titulo(i)), leitor::lerImagem(img, &linhas, &estreita)) << i;
        // 13 mm of readable height, narrow bars of about a quarter millimetre.
        EXPECT_NEAR(13.0, linhas * 25.4 / 300, 0.3) << i;
        EXPECT_NEAR(103.0 / 405, estreita * 25.4 / 300, 0.06) << i;
    }
}

TEST(BoletoImpresso, NomesDosArquivosGerados)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    const QString exe = QCoreApplication::applicationDirPath();
    const struct {
        const char *caso;
        QString nome;
        int indice;
        QString numeroDocumento;
        QString esperado;
    } casos[] = {
        {"nome completo .pdf", d + QStringLiteral("/Boleto 000123.pdf"), -1, {}, d + QStringLiteral("/Boleto 000123.pdf")},
        {"sem extensão", d + QStringLiteral("/remessa"), -1, {}, d + QStringLiteral("/remessa.pdf")},
        {"outra extensão", d + QStringLiteral("/remessa.txt"), -1, {}, d + QStringLiteral("/remessa.pdf")},
        {"brancos em volta", QStringLiteral("  ") + d + QStringLiteral("/x.pdf  "), -1, {}, d + QStringLiteral("/x.pdf")},
        {"só a pasta", d + QStringLiteral("/"), -1, {}, d + QStringLiteral("/boleto.pdf")},
        {"um título", d + QStringLiteral("/Boleto.pdf"), 1, QStringLiteral("000123"), d + QStringLiteral("/Boleto_000123.pdf")},
        {"número com barras", d + QStringLiteral("/Boleto.pdf"), 0, QStringLiteral("../../etc/x"), d + QStringLiteral("/Boleto_") + NomePastaSegura(u"../../etc/x") + QStringLiteral(".pdf")},
        {"número com ponto", d + QStringLiteral("/Boleto.pdf"), 0, QStringLiteral("12.5"), d + QStringLiteral("/Boleto_12.5.pdf")},
        {"número com dois-pontos", d + QStringLiteral("/b"), 0, QStringLiteral("C:\\x*?"), d + QStringLiteral("/b_") + NomePastaSegura(u"C:\\x*?") + QStringLiteral(".pdf")},
    };
    for (const auto &c : casos) {
        Colecao col(2);
        col.impressora.setNomeArquivo(c.nome);
        if (c.indice >= 0)
            col.titulo(c.indice).NumeroDocumento = c.numeroDocumento;
        // Printing one title gives a 1-page PDF, while the whole collection gives 2 pages.
        const QString gerado = c.indice >= 0 ? col.titulo(c.indice).GerarPDF() : col.cob.GerarPDF();
        EXPECT_EQ(c.esperado, gerado) << c.caso;
        EXPECT_TRUE(QFile::exists(c.esperado)) << c.caso;
        // Even document numbers such as "../../etc/x" must leave the file in d itself.
        EXPECT_EQ(QFileInfo(c.esperado).absolutePath(), QFileInfo(d).absoluteFilePath()) << c.caso;
        EXPECT_EQ(c.indice >= 0 ? QStringLiteral("1") : QStringLiteral("2"), infoDoPdf(c.esperado, QStringLiteral("Pages")))
            << c.caso;
        if (c.indice >= 0) {
            // The printer's own name comes back after printing one title.
            EXPECT_EQ(QDir::cleanPath(c.nome.trimmed()), QDir::cleanPath(col.impressora.NomeArquivo())) << c.caso;
            EXPECT_EQ(-1, col.impressora.IndiceImprimirIndividual) << c.caso;
        }
        QFile::remove(c.esperado);
    }

    // No folder: the program's folder; no name at all and one title: the document number there.
    Colecao col(1);
    // Without a folder, names resolve against the program's folder. The default name has no
    // extension.
    EXPECT_EQ(exe + QStringLiteral("/boleto"), col.impressora.NomeArquivo());
    col.impressora.setNomeArquivo(QStringLiteral("avulso.pdf"));
    EXPECT_EQ(exe + QStringLiteral("/avulso.pdf"), col.impressora.NomeArquivo());
    col.impressora.setNomeArquivo(QString());
    // With no name at all, a single title is written as its document number, DOC1.pdf.
    const QString umTitulo = col.titulo(0).GerarPDF();
    EXPECT_EQ(exe + QStringLiteral("/DOC1.pdf"), umTitulo);
    // Removed here because the file lands outside the temporary folder.
    EXPECT_TRUE(QFile::remove(umTitulo));
}

TEST(BoletoImpresso, ConfiguracoesVoltamDepoisDoPdf)
{
    QTemporaryDir dir;
    // The second pass makes the PDF fail with the short barcode. On success and on error alike,
    // every setting must read back as it was set.
    for (bool falhar : {false, true}) {
        Colecao col(2);
        if (falhar)
            col.cob.Banco().instalarLayout(std::make_unique<BancoCodigoCurto>(col.cob.Banco()));
        col.impressora.Filtro = fiHTML;
        col.impressora.MostrarPreview = true;
        col.impressora.MostrarSetup = true;
        col.impressora.PrinterName = QStringLiteral("Balcao");
        col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("um.pdf")));
        const QString erro = erroDe([&] { col.titulo(1).GerarPDF(); });
        EXPECT_EQ(falhar, !erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(fiHTML, col.impressora.Filtro);
        EXPECT_TRUE(col.impressora.MostrarPreview);
        EXPECT_TRUE(col.impressora.MostrarSetup);
        EXPECT_EQ(QStringLiteral("Balcao"), col.impressora.PrinterName);
        EXPECT_EQ(dir.filePath(QStringLiteral("um.pdf")), col.impressora.NomeArquivo());
        EXPECT_EQ(-1, col.impressora.IndiceImprimirIndividual);
    }
}

TEST(BoletoImpresso, ImagensEHtml)
{
    QTemporaryDir dir;
    Colecao col(2);
    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("paginas.jpg")));
    // GerarJPG writes one 32-bit BMP per page, named from the base with a three-digit counter from
    // 001. The two titles therefore give paginas001.bmp and paginas002.bmp and no third file.
    col.cob.GerarJPG();
    for (int i = 0; i < 2; ++i) {
        const QImage img(dir.filePath(QStringLiteral("paginas%1.bmp").arg(i + 1, 3, 10, QLatin1Char('0'))));
        ASSERT_FALSE(img.isNull()) << i;
        EXPECT_EQ(32, img.depth());
        EXPECT_EQ(col.cob.Banco().MontarCodigoBarras(col.titulo(i)), leitor::lerImagem(img)) << i;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("paginas003.bmp"))));

    col.impressora.setNomeArquivo(dir.filePath(QStringLiteral("paginas")));
    // A name without an extension gets .html. The file embeds one PNG data URI per page and
    // carries each title's digitable line as text.
    const QString html = col.cob.GerarHTML();
    EXPECT_EQ(dir.filePath(QStringLiteral("paginas.html")), html);
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString conteudo = QString::fromUtf8(f.readAll());
    EXPECT_EQ(2, conteudo.count(QStringLiteral("data:image/png;base64,")));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(conteudo.contains(col.cob.Banco().MontarLinhaDigitavel(col.cob.Banco().MontarCodigoBarras(col.titulo(i)),
                                                                           col.titulo(i))))
            << i;
}

// An installed package brings logos in share/quitanor/Logos beside its bin folder: a logo missing
// from DirLogo is taken from there, one in DirLogo wins. Bank 998, which no other test draws.
TEST(BoletoImpresso, LogoDoPacoteInstaladoQuandoFaltaNaPasta)
{
    QTemporaryDir dir;
    // The package folder sits at bin/../share/quitanor/Logos relative to the test binary, and it
    // is created if missing.
    const QString instalada = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quitanor/Logos"));
    ASSERT_TRUE(QDir().mkpath(instalada));
    const QString doPacote = instalada + QStringLiteral("/998.bmp");
    // The destructor removes the package logo when the scope ends, including an early return from
    // a failed ASSERT. The created folder itself is left in place.
    struct Remover {
        QString arquivo;
        ~Remover() { QFile::remove(arquivo); }
    } remover{doPacote};
    QImage imagem(40, 10, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(doPacote, "BMP"));

    Colecao col(1);
    col.impressora.setDirLogo(dir.path());
    QImage logo;
    // DirLogo points at an empty temporary folder, so the 40×10 package logo is taken.
    col.impressora.CarregaLogo(logo, 998);
    EXPECT_EQ(QSize(40, 10), logo.size());

    imagem = QImage(30, 12, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    ASSERT_TRUE(imagem.save(dir.path() + QStringLiteral("/998.bmp"), "BMP"));
    // Once DirLogo holds its own 998.bmp, the 30×12 file wins.
    col.impressora.CarregaLogo(logo, 998);
    EXPECT_EQ(QSize(30, 12), logo.size());
}

TEST(BoletoImpresso, LogoDaPastaOuDoEvento)
{
    QTemporaryDir dir;
    Colecao col(1);
    // The default logo folder is Logos under the program's folder.
    EXPECT_EQ(QCoreApplication::applicationDirPath() + QStringLiteral("/Logos"), col.impressora.DirLogo());
    // Surrounding blanks and the trailing slash are dropped. The logo file is then <DirLogo>/<bank
    // number>.bmp, here 999.bmp.
    col.impressora.setDirLogo(QStringLiteral("  ") + dir.path() + QStringLiteral("/ "));
    EXPECT_EQ(dir.path(), col.impressora.DirLogo());
    EXPECT_EQ(dir.path() + QStringLiteral("/999.bmp"), col.impressora.ArquivoLogo());

    // No file: no logo and no error.
    QImage logo(5, 5, QImage::Format_RGB32);
    col.impressora.CarregaLogo(logo, 999);
    EXPECT_TRUE(logo.isNull());
    EXPECT_TRUE(col.impressora.MontarPaginas().at(0).logo.isNull());

    QImage arquivo(60, 20, QImage::Format_RGB32);
    arquivo.fill(Qt::red);
    ASSERT_TRUE(arquivo.save(col.impressora.ArquivoLogo(), "BMP"));
    col.impressora.CarregaLogo(logo, 999);
    EXPECT_EQ(QSize(60, 20), logo.size());
    EXPECT_EQ(QSize(60, 20), col.impressora.MontarPaginas().at(0).logo.size());

    int pedido = 0;
    // When OnObterLogo is set, its image, 7×3 here, replaces the 60×20 file on the page. The
    // callback receives the bank number 999.
    col.impressora.OnObterLogo = [&](QImage &l, int banco) {
        pedido = banco;
        l = QImage(7, 3, QImage::Format_RGB32);
    };
    EXPECT_EQ(QSize(7, 3), col.impressora.MontarPaginas().at(0).logo.size());
    EXPECT_EQ(999, pedido);
}

// Preview and print dialog replaced: the "printer" is a PDF file.
class ImpressoraDeTeste : public TCobBoletoFCRelatorio {
public:
    // saida is the PDF file that stands in for the printer. The counters record how often the
    // preview and the dialog ran, and the copy count the printer carried at that moment.
    QString saida;
    int previas = 0, dialogos = 0, copias = 0;
    bool aceitarDialogo = true;

protected:
    // Instead of showing a preview, this override prints the pages straight into the saida PDF
    // through imprimirEm.
    void executarPreview(QPrinter &impressora, const QList<PaginaBoleto> &paginas) override
    {
        ++previas;
        copias = impressora.copyCount();
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(saida);
        imprimirEm(impressora, paginas);
    }
    // Points the printer at the PDF without printing anything itself. Returning false simulates a
    // cancelled dialog.
    bool executarDialogoImpressao(QPrinter &impressora) override
    {
        ++dialogos;
        copias = impressora.copyCount();
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(saida);
        return aceitarDialogo;
    }
};

TEST(BoletoImpresso, ImprimirPelaPreviaPeloDialogoOuDireto)
{
    QTemporaryDir dir;
    const struct {
        const char *caso;
        bool preview, setup, aceitar;
        int indice;
        int previas, dialogos, paginas;
    } casos[] = {
        {"prévia", true, true, true, -1, 1, 0, 2},
        {"diálogo aceito", false, true, true, -1, 0, 1, 2},
        {"diálogo cancelado", false, true, false, -1, 0, 1, 0},
        {"um título pela prévia", true, false, true, 1, 1, 0, 1},
    };
    for (const auto &c : casos) {
        TCobBoleto cob;
        ficticio::configurar(cob);
        ficticio::novoTitulo(cob, 1);
        ficticio::novoTitulo(cob, 2);
        ImpressoraDeTeste imp;
        imp.setCobBoleto(&cob);
        imp.MostrarProgresso = false;
        imp.MostrarPreview = c.preview;
        imp.MostrarSetup = c.setup;
        imp.aceitarDialogo = c.aceitar;
        // Every case then checks that the printer saw exactly 1 copy.
        imp.setNumCopias(0); // below 1 becomes 1
        // The case's index in the array gives each run its own output file.
        imp.saida = dir.filePath(QStringLiteral("impresso_%1.pdf").arg(int(&c - casos)));
        if (c.indice >= 0)
            cob.ListadeBoletos()[c.indice].Imprimir();
        else
            cob.Imprimir();
        EXPECT_EQ(c.previas, imp.previas) << c.caso;
        EXPECT_EQ(c.dialogos, imp.dialogos) << c.caso;
        EXPECT_EQ(1, imp.copias) << c.caso;
        if (c.paginas == 0) {
            EXPECT_FALSE(QFile::exists(imp.saida)) << c.caso;
        } else {
            EXPECT_EQ(QString::number(c.paginas), infoDoPdf(imp.saida, QStringLiteral("Pages"))) << c.caso;
            if (c.indice >= 0) {
                // Index 1 is the title created with number 2, so its page must carry DOC2.
                EXPECT_TRUE(textoDoPdf(imp.saida).contains(QStringLiteral("DOC2"))) << c.caso;
            }
        }
    }
}

// --- Bradesco: a published boleto rendered and read back ---

struct Bradesco {
    TCobBoleto cob;
    TCobBoletoFCRelatorio impressora;
    bool registrado = false;

    Bradesco()
    {
        cob.Banco().setTipoCobranca(cobBradesco);
        // registrado is false when selecting Bradesco does not yield bank 237. In that case the
        // fixture is left empty and both tests skip.
        registrado = cob.Banco().Numero() == 237;
        if (!registrado)
            return;
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Beneficiario Teste");
        c.CodigoCedente = QStringLiteral("1213141");
        c.setAgencia(QStringLiteral("1172"));
        c.AgenciaDigito = QStringLiteral("0");
        c.setConta(QStringLiteral("0403005"));
        c.ContaDigito = QStringLiteral("0");
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("06"));
        t.setNossoNumero(QStringLiteral("75896452"));
        t.NumeroDocumento = QStringLiteral("75896452");
        t.setVencimento(DataHora::deData(2009, 4, 30));
        t.DataDocumento = DataHora::deData(2006, 1, 1);
        t.setValorDocumento(Dinheiro::deCentavos(295295));
        t.Sacado.NomeSacado = QStringLiteral("Pagador da Silva");
        t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
        t.Sacado.Logradouro = QStringLiteral("Rua");
        t.Sacado.Numero = QStringLiteral("1");
        t.Sacado.Bairro = QStringLiteral("B");
        t.Sacado.Cidade = QStringLiteral("C");
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CEP = QStringLiteral("01001000");
        impressora.setCobBoleto(&cob);
        impressora.MostrarProgresso = false;
    }
};

// The barcode and digitable line expected for this published title. The first test checks the line
// and the second checks the bars.
const QString CODIGO_BRADESCO = QStringLiteral("23795422300002952951172060007589645204030050");
const QString LINHA_BRADESCO = QStringLiteral("23791.17209 60007.589645 52040.300502 5 42230000295295");

TEST(BoletoBradesco, PdfTemLinhaDigitavelNossoNumeroBeneficiarioEPagador)
{
    Bradesco b;
    if (!b.registrado)
        GTEST_SKIP() << "layout Bradesco (237) ainda não registrado no despachante de bancos";
    QTemporaryDir dir;
    b.impressora.setNomeArquivo(dir.filePath(QStringLiteral("Boleto 75896452.pdf")));
    const QString arquivo = b.cob.GerarPDF();
    const QString texto = textoDoPdf(arquivo);
    // The digitable line appears once, while the bank code, nosso número, parties, value and
    // agency appear twice.
    EXPECT_EQ(1, texto.count(LINHA_BRADESCO)) << texto.toStdString();
    EXPECT_EQ(2, texto.count(QStringLiteral("237-2")));
    EXPECT_EQ(2, texto.count(b.cob.Banco().MontarCampoNossoNumero(b.cob.ListadeBoletos()[0])));
    // Only the prefix of the printed nosso número is checked, not its final digit.
    EXPECT_TRUE(texto.contains(QStringLiteral("06/00075896452-"))) << texto.toStdString();
    EXPECT_EQ(2, texto.count(QStringLiteral("Beneficiario Teste - CNPJ: 11.222.333/0001-81")));
    EXPECT_EQ(2, texto.count(QStringLiteral("Pagador da Silva")));
    EXPECT_EQ(2, texto.count(QStringLiteral("2.952,95")));
    EXPECT_EQ(2, texto.count(QStringLiteral("1172-0/0403005-0")));
    EXPECT_EQ(2, texto.count(QStringLiteral("Pagar preferencialmente nas agencias do Bradesco")));
}

TEST(BoletoBradesco, BarrasDaImagemDecodificamParaOs44Digitos)
{
    Bradesco b;
    if (!b.registrado)
        GTEST_SKIP() << "layout Bradesco (237) ainda não registrado no despachante de bancos";
    QTemporaryDir dir;
    EXPECT_EQ(CODIGO_BRADESCO, b.cob.Banco().MontarCodigoBarras(b.cob.ListadeBoletos()[0]));
    // Straight from the page drawing, and through the PDF as a printed sheet.
    const QImage direta = TCobBoletoFCRelatorio::RenderizarPagina(b.impressora.MontarPaginas().at(0), 300);
    EXPECT_EQ(CODIGO_BRADESCO, leitor::lerImagem(direta));
    b.impressora.setNomeArquivo(dir.filePath(QStringLiteral("b.pdf")));
    const QString pdf = b.cob.GerarPDF();
    for (int dpi : {200, 300})
        EXPECT_EQ(CODIGO_BRADESCO, leitor::lerImagem(paginaDoPdf(pdf, 1, dpi, dir.path()))) << dpi;
    // At 600 dpi the lower part of the ficha, where the bars are.
    EXPECT_EQ(CODIGO_BRADESCO, leitor::lerImagem(paginaDoPdf(pdf, 1, 600, dir.path(), 200, 240)));
}

} // namespace
