// What every bank layout must keep, checked the same way for each bank from one table: field
// tables contiguous over 400 columns, remittance lines of 400 characters with CR LF numbered
// from 000001, barcodes with a correct general digit, digitable lines with correct field
// digits, and return details read back into the titles they describe.
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct DetalheRetornoEsperado {
    const char *nossoNumero;
    const char *numeroDocumento;   // without trailing blanks
    int64_t centavos;
    const char *codigo;            // occurrence code as written in the file
};

struct BancoContrato {
    TCobTipoCobranca tipo;
    int numero;
    const char *remessa;   // collection in the command line's JSON (fixtures folder)
    const char *retorno;   // a good return file (fixtures folder)
    DetalheRetornoEsperado primeiroDetalhe;
    // Return codes the bank files under another code's kind (not read back as themselves).
    std::vector<int> codigosSinonimos = {};
};

const BancoContrato BANCOS[] = {
    {cobBancoDoBrasil, 1, "brasil/remessa7.json", "brasil/retorno7.ret", {"0000000042", "0042", 15000, "02"}},
    {cobBradesco, 237, "bradesco/remessa.json", "bradesco/retorno.ret", {"00000000101", "0101-1", 15000, "02"}},
    {cobItau, 341, "itau/remessa.json", "itau/retorno.ret", {"00000123", "0123-1", 15000, "02"}},
    {cobCaixaEconomica, 104, "caixa/remessa.json", "caixa/retorno.ret", {"000000000000123", "0301-1", 15000, "01"}},
    {cobSantander, 33, "santander/remessa.json", "santander/retorno.ret", {"000000000123", "0201-1", 10000, "02"}, {19, 20}},
    {cobBancoSafra, 422, "safra/remessa.json", "safra/retorno.ret", {"261730011", "261730011", 15000, "02"}},
    {cobHSBC, 399, "hsbc/remessa.json", "hsbc/retorno_csb.ret", {"12345001016", "0101-1", 15000, "02"}, {16, 33, 99}},
    {cobBancoob, 756, "sicoob/remessa.json", "sicoob/retorno.ret", {"0000002", "0002-1", 15000, "02"}, {21, 42, 43, 99}},
    {cobBancoCECRED, 85, "cecred/remessa.json", "cecred/retorno.ret", {"01234567000000001", "0001-1", 15000, "02"}},
};

QString fixture(const char *nome)
{
    return QStringLiteral(QUITANOR_FIXTURES "/") + QString::fromUtf8(nome);
}

std::string nomeBanco(const BancoContrato &b)
{
    return std::to_string(b.numero);
}

// A collection of the bank's sample titles, its run fixed on a known day.
void preparar(TCobBoleto &cob, const BancoContrato &b)
{
    entrada_teste::preencher(cob, entrada_teste::lerJson(fixture(b.remessa)).object());
    cob.Agora = DataHora::deData(2026, 3, 16);
}

TEST(ContratoBancos, TabelasContiguasDe400Colunas)
{
    for (const BancoContrato &b : BANCOS) {
        TCobBoleto cob;
        cob.Banco().setTipoCobranca(b.tipo);
        EXPECT_EQ(b.numero, cob.Banco().Numero());
        const auto tabelas = cob.Banco().BancoClass().TabelasCnab();
        EXPECT_GE(tabelas.size(), 3u) << nomeBanco(b) << ": header, detalhe e trailer";
        for (const DescricaoTabelaCnab &t : tabelas)
            EXPECT_EQ(QString(), verificarCoberturaTabela(t)) << nomeBanco(b) << " " << t.nome.toStdString();
    }
}

TEST(ContratoBancos, RemessaEmLinhasDe400NumeradasComCRLF)
{
    for (const BancoContrato &b : BANCOS) {
        TCobBoleto cob;
        preparar(cob, b);
        const QByteArray arquivo = cob.MontarRemessa(1);
        ASSERT_FALSE(arquivo.isEmpty()) << nomeBanco(b);
        // Every line is 400 bytes and CR LF; no CR or LF anywhere else.
        ASSERT_EQ(0, arquivo.size() % 402) << nomeBanco(b);
        const int linhas = int(arquivo.size() / 402);
        EXPECT_GE(linhas, cob.ListadeBoletos().Count() + 2) << nomeBanco(b);
        for (int i = 0; i < linhas; ++i) {
            const QByteArray linha = arquivo.mid(qsizetype(i) * 402, 402);
            SCOPED_TRACE(nomeBanco(b) + ", linha " + std::to_string(i + 1));
            EXPECT_EQ(QByteArray("\r\n"), linha.right(2));
            EXPECT_FALSE(linha.left(400).contains('\r'));
            EXPECT_FALSE(linha.left(400).contains('\n'));
            EXPECT_EQ(QByteArray::number(i + 1).rightJustified(6, '0'), linha.mid(394, 6));
        }
        EXPECT_TRUE(arquivo.startsWith("01REMESSA")) << nomeBanco(b);
        EXPECT_EQ('9', arquivo.at(qsizetype(linhas - 1) * 402)) << nomeBanco(b);
        EXPECT_EQ(QByteArray::number(b.numero).rightJustified(3, '0'), arquivo.mid(76, 3)) << nomeBanco(b);
    }
}

// A beneficiary with an alphanumeric CNPJ: wherever a bank writes the numeric CNPJ of the
// fixtures (11.222.333/0001-81), it writes the 14 characters of the new one, and nothing else
// in the file changes.
TEST(ContratoBancos, CedenteComCNPJAlfanumerico)
{
    for (const BancoContrato &b : BANCOS) {
        TCobBoleto numerico;
        preparar(numerico, b);
        ASSERT_EQ(QStringLiteral("11.222.333/0001-81"), numerico.Cedente().CNPJCPF()) << nomeBanco(b);
        TCobBoleto alfanumerico;
        preparar(alfanumerico, b);
        alfanumerico.Cedente().setCNPJCPF(QStringLiteral("12.abc.345/01de-35"));
        EXPECT_EQ(numerico.MontarRemessa(1).replace("11222333000181", "12ABC34501DE35"), alfanumerico.MontarRemessa(1))
            << nomeBanco(b);
    }
}

TEST(ContratoBancos, CodigoDeBarrasELinhaDigitavel)
{
    for (const BancoContrato &b : BANCOS) {
        TCobBoleto cob;
        preparar(cob, b);
        ASSERT_GT(cob.ListadeBoletos().Count(), 0) << nomeBanco(b);
        for (const auto &t : cob.ListadeBoletos()) {
            const QString codigo = cob.Banco().MontarCodigoBarras(*t);
            EXPECT_TRUE(conferencia::codigoValido(codigo)) << nomeBanco(b);
            EXPECT_EQ(QString::number(b.numero).rightJustified(3, u'0') + u'9', codigo.left(4));
            EXPECT_EQ(QString::number(t->ValorDocumento().centavos()).rightJustified(10, u'0'), codigo.mid(9, 10));
            EXPECT_TRUE(conferencia::linhaDoCodigo(cob.Banco().MontarLinhaDigitavel(codigo, *t), codigo)) << nomeBanco(b);
        }
    }
}

TEST(ContratoBancos, RetornoLidoDeVoltaEmTitulos)
{
    for (const BancoContrato &b : BANCOS) {
        QFile f(fixture(b.retorno));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.retorno;
        const QByteArray bytes = f.readAll();

        TCobBoleto cob;
        preparar(cob, b);
        cob.LerRetorno(bytes, QString::fromUtf8(b.retorno));
        const int titulos = cob.ListadeBoletos().Count();
        ASSERT_GT(titulos, 0) << nomeBanco(b);
        const TCobTitulo &t = cob.ListadeBoletos()[0];
        const DetalheRetornoEsperado &e = b.primeiroDetalhe;
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero()) << nomeBanco(b);
        EXPECT_EQ(QString::fromLatin1(e.numeroDocumento), t.NumeroDocumento.trimmed()) << nomeBanco(b);
        EXPECT_EQ(Dinheiro::deCentavos(e.centavos), t.ValorDocumento()) << nomeBanco(b);
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno) << nomeBanco(b);
        EXPECT_EQ(QString::fromLatin1(e.codigo), cob.Banco().TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo)) << nomeBanco(b);

        // A second read leaves only the titles of the second file.
        cob.LerRetorno(bytes, QString::fromUtf8(b.retorno));
        EXPECT_EQ(titulos, cob.ListadeBoletos().Count()) << nomeBanco(b);
    }
}

// A return file of a beneficiary with an alphanumeric CNPJ: read like the numeric one when the
// beneficiary is that CNPJ; the readers that compare the file's inscription refuse it for the
// numeric beneficiary, and none takes it for its digits alone.
TEST(ContratoBancos, RetornoDeCedenteComCNPJAlfanumerico)
{
    for (const BancoContrato &b : BANCOS) {
        QFile f(fixture(b.retorno));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.retorno;
        const QByteArray numerico = f.readAll();
        const QByteArray alfanumerico = QByteArray(numerico).replace("11222333000181", "12ABC34501DE35");

        TCobBoleto original;
        preparar(original, b);
        original.LerRetorno(numerico, QString::fromUtf8(b.retorno));

        TCobBoleto cob;
        preparar(cob, b);
        cob.Cedente().setCNPJCPF(QStringLiteral("12.ABC.345/01DE-35"));
        cob.LerRetorno(alfanumerico, QString::fromUtf8(b.retorno));
        EXPECT_EQ(original.ListadeBoletos().Count(), cob.ListadeBoletos().Count()) << nomeBanco(b);
        EXPECT_EQ(QStringLiteral("12.ABC.345/01DE-35"), cob.Cedente().CNPJCPF()) << nomeBanco(b);

        // The digits of the alphanumeric CNPJ are another company's number.
        TCobBoleto outro;
        preparar(outro, b);
        outro.Cedente().setCNPJCPF(QStringLiteral("12.ABC.345/01DE-35"));
        const QByteArray soDigitos = QByteArray(numerico).replace("11222333000181", "00000123450135");
        bool recusado = false;
        try {
            outro.LerRetorno(soDigitos, QString::fromUtf8(b.retorno));
        } catch (const ErroCobranca &) {
            recusado = true;
        }
        EXPECT_TRUE(recusado || outro.Cedente().CNPJCPF() == QStringLiteral("12.ABC.345/01DE-35")) << nomeBanco(b);
    }
}

TEST(ContratoBancos, CodigosDeOcorrenciaIdaEVolta)
{
    for (const BancoContrato &b : BANCOS) {
        TCobBoleto cob;
        cob.Banco().setTipoCobranca(b.tipo);
        int conhecidos = 0;
        for (int codigo = 0; codigo <= 99; ++codigo) {
            const TCobTipoOcorrencia tipo = cob.Banco().CodOcorrenciaToTipo(codigo);
            if (tipo == toRetornoOutrasOcorrencias) continue;
            ++conhecidos;
            if (std::find(b.codigosSinonimos.begin(), b.codigosSinonimos.end(), codigo) != b.codigosSinonimos.end()) {
                // Its kind still has a code of its own, which reads back as that kind.
                EXPECT_EQ(tipo, cob.Banco().CodOcorrenciaToTipo(cob.Banco().TipoOCorrenciaToCod(tipo).toInt()))
                    << nomeBanco(b) << " código " << codigo;
                continue;
            }
            EXPECT_EQ(codigo, cob.Banco().TipoOCorrenciaToCod(tipo).toInt()) << nomeBanco(b) << " código " << codigo;
            EXPECT_FALSE(cob.Banco().TipoOcorrenciaToDescricao(tipo).isEmpty()) << nomeBanco(b) << " código " << codigo;
        }
        EXPECT_GT(conhecidos, 0) << nomeBanco(b);
    }
}

} // namespace
