// Banco Safra (422): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Safra's layout
// (tests/fixtures/safra) and from published boletos (tests/fixtures/vetores).
#include "ArquivoTeste.h"
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "base/Texto1252.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture folder of this bank, with a trailing slash so a file name appends directly; the
// concatenation needs QUITANOR_FIXTURES to expand to a string literal.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/safra/");

// Turns an ErroCobranca message into std::string so it can be streamed into a gtest failure
// message.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Safra's digit, computed here on its own: modulo 11, weights 2..9 from the right;
// remainder 0 gives 1 and remainder 1 gives 0.
char digitoSafra(const QString &oitoDigitos)
{
    // The sum runs from the rightmost digit, which takes weight 2.
    int soma = 0, peso = 2;
    for (qsizetype i = oitoDigitos.size() - 1; i >= 0; --i) {
        soma += oitoDigitos[i].digitValue() * peso;
        // After 9 the weight goes back to 2; for the eight digits used here the weights are 2 to 9
        // once each, so only longer input reaches the wrap.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Example: "26173001" gives 1·2+0·3+0·4+3·5+7·6+1·7+6·8+2·9 = 132, remainder 0, digit '1';
    // "453", padded to "00000453", gives 37, remainder 4, digit 11−4 = 7.
    return r == 0 ? '1' : r == 1 ? '0' : char('0' + 11 - r);
}

// A Safra collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    TCobBoleto cob;
    // Each test builds its own Cobranca, so beneficiary data changed by one case never reaches
    // another. The agency "0040" and account "27824" set here are read back as "00040" and
    // "00027824", the widths 5 and 8 that the bank reports.
    Cobranca()
    {
        // Fixed clock: the remittance header carries the run date, expected below as "160326".
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobBancoSafra);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        c.CodigoCedente = QStringLiteral("4567890");
        c.setAgencia(QStringLiteral("0040"));
        c.AgenciaDigito = QStringLiteral("0");
        c.setConta(QStringLiteral("27824"));
        c.ContaDigito = QStringLiteral("7");
    }

    // A plain title: carteira 1, nosso número 26173001, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // 261730011 is the nosso número 26173001 followed by its digit 1, the same field the digit
        // test expects for this title.
        TCobTitulo &t = tituloDeExemplo(cob, QStringLiteral("1"), QStringLiteral("26173001"), QStringLiteral("NF0101"), QStringLiteral("261730011"));
        // Espécie DM; the detail cases for espécie replace it.
        t.EspecieDoc = QStringLiteral("DM");
        return t;
    }
};

// ---- Constants, check digit and printed fields ----

TEST(SafraLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(422, b.Numero());
    EXPECT_EQ(7, b.Digito());
    EXPECT_EQ(QStringLiteral("Banco Safra"), b.Nome());
    EXPECT_EQ(9, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(5, b.TamanhoAgencia());
    EXPECT_EQ(8, b.TamanhoConta());
    EXPECT_EQ(1, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("00040"), c.cob.Cedente().Agencia());
    EXPECT_EQ(QStringLiteral("00027824"), c.cob.Cedente().Conta());
}

TEST(SafraLayout, DigitoDoNossoNumeroImpressoECodigoDoBeneficiario)
{
    struct Caso {
        const char *nosso, *campo;
    };
    // Each case pairs a nosso número with the nine-character field printed for it; short numbers
    // are zero-padded to eight digits before the digit is added, so "6" becomes "00000006" and
    // then "000000060".
    const Caso casos[] = {
        {"26173001", "261730011"},   // weighted sum 132, remainder 0 -> 1
        {"6", "000000060"},          // sum 12, remainder 1 -> 0
        {"5", "000000051"},          // sum 10, remainder 10 -> 1
        {"50153004", "501530045"},   // remainder 6 -> 5
        {"453", "000004537"},        // remainder 4 -> 7
        {"1", "000000019"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        const QString oito = QString::fromLatin1(k.nosso).rightJustified(8, u'0');
        const QString esperado = QString::fromLatin1(k.campo);
        // The case is first checked against the separate digitoSafra, so a mistyped expectation
        // fails as "caso mal escrito" rather than blaming the bank code.
        EXPECT_EQ(oito + QLatin1Char(digitoSafra(oito)), esperado) << "caso mal escrito: " << k.nosso;
        EXPECT_EQ(esperado, c.cob.Banco().MontarCampoNossoNumero(t)) << k.nosso;
        // CalcularDigitoVerificador yields only the digit, the last character of the printed
        // field.
        EXPECT_EQ(QString(esperado.back()), c.cob.Banco().CalcularDigitoVerificador(t)) << k.nosso;
    }
    Cobranca c;
    // Beneficiary field: agency in five digits, a slash, then the account in eight digits followed
    // by its digit 7.
    EXPECT_EQ(QStringLiteral("00400 / 000278247"), c.cob.Banco().MontarCampoCodigoCedente(c.titulo()));
}

// ---- Barcode and digitable line ----

TEST(SafraCodigoBarras, VetoresPublicados)
{
    // The callback gets each published barcode; the nosso número with digit starts at index 34: 19
    // characters of bank, currency, general digit, factor and value, then 15 of the free field
    // (carteira 1, agency 4, agency digit 1, account 8, account digit 1).
    entrada_teste::conferirVetores(QStringLiteral("safra.json"), 3, [](TCobBoleto &, TCobTitulo &, const QString &codigo) {
        // The nosso número in the barcode is followed by its own check digit.
        const QString nosso = codigo.mid(34, 9);
        EXPECT_EQ(nosso.back().toLatin1(), digitoSafra(nosso.left(8))) << nosso.toStdString();
    });
}

TEST(SafraCodigoBarras, CampoLivreCalculadoAMao)
{
    // Agency 0040-0, account 00027824-7, nosso número 26173001-1, 150.00 due 10/04/2026
    // (factor 1412): free field 7 0040 0 00027824 7 261730011 2.
    Cobranca c;
    TCobTitulo &t = c.titulo();
    const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
    // The 25-character free field follows 4229 (bank 422, currency 9), factor 1412 and the value
    // 150.00 as ten digits of cents.
    const QString semDigito = QStringLiteral("4229") + QStringLiteral("1412") + QStringLiteral("0000015000")
                              + QStringLiteral("7004000002782472617300112");
    // The general digit is computed over 44 characters with '0' held at index 4, its own place,
    // and then inserted there in the expected barcode.
    EXPECT_EQ(semDigito.left(4) + QString::number(conferencia::digitoGeral(semDigito.left(4) + u'0' + semDigito.mid(4)))
                  + semDigito.mid(4),
              codigo);
    EXPECT_TRUE(conferencia::codigoValido(codigo));
    // The digitable line built from the barcode must carry that same barcode back.
    EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo));
}

TEST(SafraCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Each case overflows one field of the barcode: nine digits against eight for the nosso
    // número, a five-digit agency where the free field holds four, and 100,000,000.00 reais, which
    // is 10,000,000,000 cents, eleven digits against ten.
    const Caso casos[] = {
        {"nosso número de 9 dígitos", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("123456789")); }, "mais de 8 dígitos"},
        {"agência de 5 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setAgencia(QStringLiteral("12345")); }, "agência"},
        {"dígito da agência de 2 caracteres", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().AgenciaDigito = QStringLiteral("12"); }, "dígito da agência"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, ""},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        // A fresh Cobranca per case means only that case's adjustment is in force when the barcode
        // is built.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
}

// ---- Remittance ----

TEST(SafraRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // The whole remittance is compared with the file written by hand in PASTA; the callback only
    // fixes the clock, on which the header date depends.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        c.Agora = DataHora::deData(2026, 3, 16);
    });
}

// One field of the detail record: columns primeira to ultima, 1-based and inclusive, of the
// 400-column line, as the header check below shows with 291 blanks for 101 to 391. A null ajuste
// keeps the plain title.
struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(SafraRemessa, DetalheCampoACampo)
{
    // First case: record type 1, inscription type 02, CNPJ in 14 digits, agency in four digits
    // 0040 and its digit 0, account 00027824 and its digit 7, then six blanks: 1+2+14+5+9+6 = 37
    // columns.
    const CasoDetalhe casos[] = {
        {"beneficiário, agência de 4 dígitos, conta", nullptr, 1, 37, "1021122233300018100400000278247      "},
        {"nosso número com dígito", nullptr, 63, 71, "261730011"},
        {"número do arquivo no detalhe", nullptr, 389, 394, "422012"},
        {"beneficiário pessoa física", [](Cobranca &c, TCobTitulo &) {
             c.cob.Cedente().TipoInscricao = pFisica;
             // The CPF loses its punctuation and is zero-padded to 14 digits after type 01, giving
             // "01" followed by "00052998224725".
             c.cob.Cedente().setCNPJCPF(QStringLiteral("529.982.247-25"));
         }, 2, 17, "0100052998224725"},
        // Fine in place of the abatement: date, percentage with two decimals, "000".
        {"multa 2% em 10/05/2024 com instrução 16",
         [](Cobranca &, TCobTitulo &t) {
             // Expected at 206–218: date 100524, 2% written as "0200", then "000"; the abatement
             // of 9.00 does not appear.
             t.PercentualMulta = 2;
             t.DataMulta = DataHora::deData(2024, 5, 10);
             t.Instrucao1 = QStringLiteral("16");
             t.ValorAbatimento = Dinheiro::deReais(9);
         },
         206, 218, "1005240200000"},
        {"multa pela segunda instrução",
         [](Cobranca &, TCobTitulo &t) {
             // 2.5% is written "0250"; instruction 16 in the second slot is enough to send the
             // fine.
             t.PercentualMulta = 2.5;
             t.DataMulta = DataHora::deData(2026, 4, 11);
             t.Instrucao2 = QStringLiteral("16");
         },
         206, 218, "1104260250000"},
        {"sem instrução 16 vai o abatimento",
         [](Cobranca &, TCobTitulo &t) {
             t.PercentualMulta = 2;
             // Without instruction 16 the same columns hold the abatement, 12.34 as thirteen
             // digits of cents.
             t.ValorAbatimento = Dinheiro::deCentavos(1234);
         },
         206, 218, "0000000001234"},
        {"multa não vai em pedido de baixa",
         [](Cobranca &, TCobTitulo &t) {
             // A baixa writes zeros here even with a fine and instruction 16.
             t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
             t.PercentualMulta = 2;
             t.Instrucao1 = QStringLiteral("16");
         },
         206, 218, "0000000000000"},
        // Third instruction: its code at 106-107 and 10 in the second.
        {"terceira instrução 5", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao2 = QStringLiteral("03");
             // The one-digit "5" is written as "05" at 106–107.
             t.Instrucao3 = QStringLiteral("5");
         }, 106, 107, "05"},
        {"terceira instrução faz a segunda 10", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao2 = QStringLiteral("03");
             // At 157–160 the last two digits read 10, not the 03 given in Instrucao2.
             t.Instrucao3 = QStringLiteral("5");
         }, 157, 160, "0010"},
        {"terceira instrução não numérica", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao2 = QStringLiteral("3");
             // With a non-numeric third instruction the second keeps its own value, "3" written as
             // "03".
             t.Instrucao3 = QStringLiteral("x");
         }, 157, 160, "0003"},
        {"aceite", [](Cobranca &, TCobTitulo &t) { t.Aceite = atSim; }, 150, 150, "A"},
        {"espécie NS", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("NS"); }, 148, 149, "03"},
        {"espécie RC", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" RC "); }, 148, 149, "05"},
        {"espécie sem código", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("ME"); }, 148, 149, "ME"},
        {"desconto", [](Cobranca &, TCobTitulo &t) {
             // Discount: date 010426, then 2.50 as thirteen digits of cents.
             t.DataDesconto = DataHora::deData(2026, 4, 1);
             t.ValorDesconto = Dinheiro::deCentavos(250);
         }, 174, 192, "0104260000000000250"},
        {"movimento alterar vencimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento; }, 109, 110, "06"},
        {"movimento não protestar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaNaoProtestar; }, 109, 110, "10"},
        {"movimento alterar valor", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo; }, 109, 110, "31"},
        {"movimento sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto; }, 109, 110, "01"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "03"},
        // The bank reads eight digits of CEP: the hyphen typed by the user does not go.
        {"CEP com hífen", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("89010-000"); }, 325, 334, "  89010000"},
        {"nome em minúsculas fica como digitado", [](Cobranca &, TCobTitulo &t) {
             // The name keeps its case and accents; in the 18 columns checked it is followed by
             // one blank.
             t.Sacado.NomeSacado = QStringLiteral("José da Conceição");
         }, 235, 252, "José da Conceição "},
        {"endereço, bairro cortado, cidade, UF",
         [](Cobranca &, TCobTitulo &t) {
             // Address at 275–351: street in 40 columns, bairro cut to its first ten characters,
             // two blanks, the example's CEP 01310100, city in 15, UF in 2: 40+10+2+8+15+2 = 77
             // columns.
             t.Sacado.Bairro = QStringLiteral("Jardim América do Sul");
             t.Sacado.Cidade = QStringLiteral("Itajaí");
             t.Sacado.UF = QStringLiteral("SC");
         },
         275, 351, "Rua das Flores 100                      Jardim Amé  01310100Itajaí         SC"},
        {"sacador/avalista", [](Cobranca &, TCobTitulo &t) { t.Sacado.setAvalista(QStringLiteral("Financeira Gama")); }, 352, 388, "Financeira Gama                      "},
    };
    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroHeader400(12, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(400, d.size()) << k.nome;
        // The UTF-8 expectation is decoded first, so accented names are compared as text.
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(SafraRemessa, HeaderMaiusculoETrailerComTotais)
{
    Cobranca c;
    TLinhasRemessa r;
    // File number 7 appears in every line at 392–394, and in the header at 392–400 together with
    // its sequence 000001.
    c.cob.Banco().GerarRegistroHeader400(7, r);
    TCobTitulo &a = c.titulo();
    a.setValorDocumento(Dinheiro::deReais(100));
    TCobTitulo &b = c.titulo();
    b.setValorDocumento(Dinheiro::deCentavos(5025));
    c.cob.Banco().GerarRegistroTransacao400(a, r);
    c.cob.Banco().GerarRegistroTransacao400(b, r);
    c.cob.Banco().GerarRegistroTrailler400(r);
    ASSERT_EQ(4, r.Count());
    const QString h = r.linhaTexto(0);
    // The header writes the name in capitals while the detail keeps it as typed; the company code
    // 4567890 is zero-padded to 14 digits.
    EXPECT_EQ(QStringLiteral("01REMESSA01COBRANCA       00000004567890      EMPRESA TESTE LTDA            422BANCO SAFRA    160326"),
              posicoes(h, 1, 100));
    EXPECT_EQ(QString(291, u' '), posicoes(h, 101, 391));
    EXPECT_EQ(QStringLiteral("007000001"), posicoes(h, 392, 400));
    EXPECT_EQ(QStringLiteral("007"), posicoes(r.linhaTexto(1), 392, 394));
    EXPECT_EQ(QStringLiteral("007"), posicoes(r.linhaTexto(2), 392, 394));
    const QString t = r.linhaTexto(3);
    EXPECT_EQ(QStringLiteral("9"), posicoes(t, 1, 1));
    EXPECT_EQ(QString(367, u' '), posicoes(t, 2, 368));
    // Trailer totals: 2 titles in 8 digits; 100.00 + 50.25 = 150.25, so 15025 cents in 15 digits;
    // then file number 007 and sequence 000004 of the fourth line.
    EXPECT_EQ(QStringLiteral("00000002") + QStringLiteral("000000000015025") + QStringLiteral("007") + QStringLiteral("000004"),
              posicoes(t, 369, 400));

    // A new remittance on the same layout starts its totals again.
    TLinhasRemessa r2;
    c.cob.Banco().GerarRegistroHeader400(8, r2);
    c.cob.Banco().GerarRegistroTrailler400(r2);
    // Header 8 with no detail: count and sum zero, file number 008, and the trailer is the second
    // line, sequence 000002.
    EXPECT_EQ(QStringLiteral("00000000") + QStringLiteral("000000000000000") + QStringLiteral("008") + QStringLiteral("000002"),
              posicoes(r2.linhaTexto(1), 369, 400));
}

TEST(SafraRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistroNemSoma)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Each case breaks one field: 100,000,000,000 reais is 10^13 cents, fourteen digits against
    // thirteen; "123" is three digits for a two-digit instruction; a fine of 100% is refused where
    // 2% is written in four digits as "0200".
    const Caso casos[] = {
        {"nosso número de 9 dígitos", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("100000000")); }, "nosso número"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
        {"agência de 5 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setAgencia(QStringLiteral("12345")); }, "agência"},
        {"CEP de 9 dígitos", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("890100001"); }, "CEP"},
        {"instrução com três dígitos", [](Cobranca &, TCobTitulo &t) { t.Instrucao1 = QStringLiteral("123"); }, "Primeira instrução"},
        {"multa de 100%", [](Cobranca &, TCobTitulo &t) {
             t.PercentualMulta = 100;
             t.Instrucao1 = QStringLiteral("16");
         }, "multa"},
        {"carteira com letras", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("A")); }, "Carteira"},
        {"sem vencimento", [](Cobranca &, TCobTitulo &t) { t.setVencimento(DataHora()); }, "vencimento"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        // The header is written first, so the list holds one line before the failing detail and
        // must still hold only that line after it.
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            // Reached only when no exception was thrown; the failure shows the record that was
            // produced.
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.trecho))) << k.nome << ": " << msg(e);
            // Every message must also name the bank.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Safra"))) << msg(e);
        }
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
        // Nor count in the trailer.
        c.cob.Banco().GerarRegistroTrailler400(r);
        // Columns 369–391 hold the count (8 digits) and the sum (15 digits), all 23 zero, so the
        // refused title was not counted.
        EXPECT_EQ(QStringLiteral("00000000000000000000000"), posicoes(r.linhaTexto(1), 369, 391)) << k.nome;
    }
}

// ---- Return ----

struct TituloEsperado {
    // Line of the title in the return file, used only in the trace. The amounts below are in
    // cents, and an empty QDate marks a field with no date.
    int linha;
    const char *nossoNumero, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    QStringList motivos, descricoes;
    QDate ocorrencia, vencimento, credito;
    int64_t valor, tarifa, outrasDespesas, iof, abatimento, desconto, pago, juros, outrosCreditos;
};

TEST(SafraRetorno, ArquivoLidoEmTitulos)
{
    // The beneficiary keeps its agency as 00040; Safra writes 0040: the same agency.
    Cobranca c;
    ASSERT_EQ(QStringLiteral("00040"), c.cob.Cedente().Agencia());
    // The header gives file number 42 and date 15/03/2026, checked next; the titles follow in file
    // order.
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));

    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    EXPECT_EQ(pJuridica, c.cob.Cedente().TipoInscricao);

    const QDate d1403(2026, 3, 14), d1004(2026, 4, 10);
    const TituloEsperado esperados[] = {
        {2, "261730011", "NF0101", "261730011", "02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA",
         {}, {}, d1403, d1004, {}, 15000, 250, 0, 0, 0, 0, 0, 0, 0},
        {3, "000004537", "NF0102", "0102-1", "03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA",
         {"024"}, {"024 - DIGITO VERIFICADOR C1 INVÁLIDO"}, d1403, QDate(2026, 4, 20), {}, 123456, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, "501530045", "NF0103", "0103-1", "06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL",
         {}, {}, QDate(2026, 3, 13), QDate(2026, 3, 5), QDate(2026, 3, 16), 20000, 245, 0, 7, 1000, 500, 18820, 320, 12},
        {5, "000000019", "NF0104", "0104-1", "10", toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES",
         {}, {}, d1403, d1004, {}, 4500, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, "000000027", "NF0105", "0105-1", "43", toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO",
         {}, {}, d1403, d1004, {}, 9900, 0, 1530, 0, 0, 0, 0, 0, 0},
        {7, "000000035", "NF0106", "0106-1", "99", toRetornoOutrasOcorrencias, nullptr,
         {}, {}, d1403, {}, {}, 100, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[i];
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        EXPECT_EQ(QStringLiteral("1"), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        // Seu número comes back padded with blanks to 25 characters, and the document number to
        // 10.
        EXPECT_EQ(QString::fromLatin1(e.seuNumero).leftJustified(25, u' '), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        if (e.descricao) {
            EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        } else {
            // Code 99 has no expected description, so only its leading code is checked.
            EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QStringLiteral("99")))
                << t.OcorrenciaOriginal.Descricao().toStdString();
        }
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.outrasDespesas), t.ValorOutrasDespesas);
        EXPECT_EQ(Dinheiro::deCentavos(e.iof), t.ValorIOF);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        EXPECT_EQ(Dinheiro::deCentavos(e.outrosCreditos), t.ValorOutrosCreditos);
    }
    EXPECT_EQ(QStringLiteral("02"), c.cob.ListadeBoletos()[1].EspecieDoc);
}

// Each call reads the file again, so the damage done by one case never reaches the next.
QList<QByteArray> linhasDoRetorno()
{
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

TEST(SafraRetorno, ArquivoDanificadoOuDeOutroBeneficiarioNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *trecho;
    };
    // Damages: the fourth line cut to 300 columns, a letter inside the paid value 188.20, day 31
    // in February, no trailer, bank code 341 in the header; the last three cases keep the file
    // whole and change the beneficiary instead.
    const Caso casos[] = {
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, "linha 4"},
        {"valor pago não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001882X0"); }, nullptr, "Valor pago"},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, "Data da ocorrência"},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, "trailer"},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "341"); }, nullptr,
         "Arquivo de retorno de banco diferente do Cedente"},
        {"agência de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("41")); },
         "Agencia: 0040 \\ Conta: 00027824 do arquivo não correspondem aos dados do Cedente!"},
        {"conta de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("27825")); },
         "Conta: 00027824 do arquivo não correspondem"},
        {"código de empresa de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().CodigoCedente = QStringLiteral("4567891"); },
         "Código da Empresa do arquivo inválido"},
    };
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        // A title is added before reading, and the list must be empty afterwards: a refused file
        // leaves no title, not even one that was there before the read.
        c.titulo();
        esperarErro(k.nome, [&] { c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret")); }, k.trecho);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }

    // Straight to the bank's reader: another bank's file names the file and Safra.
    QList<QByteArray> outro = linhasDoRetorno();
    trocar(outro[0], 77, "341");
    Cobranca c;
    try {
        // The layout reader is called directly; the file name handed to deBytes is where the
        // expected message begins.
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(outro), QStringLiteral("itau.ret")));
        ADD_FAILURE() << "retorno de outro banco aceito";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("itau.retnão é um arquivo de retorno do Banco Safra"), e.mensagem());
    }
}

TEST(SafraRetorno, BeneficiarioTomadoDoArquivo)
{
    TCobBoleto cob;
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.Banco().setTipoCobranca(cobBancoSafra);
    // With LeCedenteRetorno set and no beneficiary given, the beneficiary comes from the file:
    // code in 14 digits, CNPJ formatted with punctuation, and agency 0040 read back as 00040.
    cob.LeCedenteRetorno = true;
    cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    const TCobCedente &c = cob.Cedente();
    EXPECT_EQ(QStringLiteral("00000004567890"), c.CodigoCedente);
    EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), c.Nome);
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), c.CNPJCPF());
    EXPECT_EQ(QStringLiteral("00040"), c.Agencia());
    EXPECT_EQ(QStringLiteral("0"), c.AgenciaDigito);
    EXPECT_EQ(QStringLiteral("00027824"), c.Conta());
    EXPECT_EQ(QStringLiteral("7"), c.ContaDigito);
    EXPECT_EQ(6, cob.ListadeBoletos().Count());
}

// ---- Code tables ----

TEST(SafraTabelas, OcorrenciasRemessaEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // Codes of the bank's return table. Any other code from 0 to 99 must fall to
    // toRetornoOutrasOcorrencias; each listed code must map back to its two-digit text and have a
    // description that opens with it, as in "02-".
    const int publicados[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23,
                              40, 41, 42, 43, 44, 45, 51, 52, 53, 54, 60, 77};
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        if (std::find(std::begin(publicados), std::end(publicados), codigo) == std::end(publicados)) {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(tipo)) << codigo;
            continue;
        }
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << b.TipoOcorrenciaToDescricao(tipo).toStdString();
    }
    EXPECT_EQ(QStringLiteral("02-ENTRADA CONFIRMADA"), b.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta));

    // Remittance codes to types; 99 maps to toRemessaRegistrar, the same type as 1.
    const std::pair<int, TCobTipoOcorrencia> remessa[] = {
        {1, toRemessaRegistrar}, {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {7, toRemessaAlterarExclusivoCliente},
        {8, toRemessaAlterarNumeroControle}, {9, toRemessaProtestar}, {10, toRemessaNaoProtestar},
        {11, toRemessaNaoCobrarJurosMora}, {16, toRemessaCobrarJurosMora}, {31, toRemessaAlterarValorTitulo},
        {99, toRemessaRegistrar},
    };
    for (const auto &[codigo, tipo] : remessa)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;

    struct Motivo {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    // Rejection motives: code 0 and codes past the table, such as 101, get "Outros Motivos" after
    // the code in three digits; a motive under a liquidation gets empty text.
    const Motivo motivos[] = {
        {toRetornoRegistroRecusado, 1, "001-MOEDA INVÁLIDA"},
        {toRetornoRegistroRecusado, 2, "002-MOEDA INVÁLIDA PARA CARTEIRA"},
        {toRetornoRegistroRecusado, 11, "011-NOSSO NÚMERO FORA DA FAIXA"},
        {toRetornoRegistroRecusado, 15, "015 - CEP ZERADO"},
        {toRetornoRegistroRecusado, 19, "019 - PROTESTO IMPRATICÁVEL"},
        {toRetornoRegistroRecusado, 25, "025 - DIGITO VERIFICADOR C2 INVÁLIDO"},
        {toRetornoRegistroRecusado, 26, "026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
        {toRetornoRegistroRecusado, 100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
        {toRetornoRegistroRecusado, 0, "000 - Outros Motivos"},
        {toRetornoRegistroRecusado, 101, "101 - Outros Motivos"},
        {toRetornoLiquidado, 24, ""},
    };
    for (const Motivo &m : motivos)
        EXPECT_EQ(QString::fromUtf8(m.texto), b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo)) << m.codigo;
    // Every code from 1 to 99 has its own text, starting with the code in three digits.
    for (int codigo = 1; codigo <= 99; ++codigo) {
        const QString texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')))) << texto.toStdString();
        // No code from 1 to 99 may fall back to the generic text used for 0 and 101.
        EXPECT_FALSE(texto.contains(QStringLiteral("Outros Motivos"))) << codigo;
    }
}

} // namespace
