// Santander (033): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Santander's
// layout (tests/fixtures/santander) and from published boletos (tests/fixtures/vetores).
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

// Checks the bank-033 collection from end to end against hand-built expectations: the nosso-número
// check digit, the barcode and digitable line, the 400-position remittance records, the return
// reader, the code tables and the Pix additions. Most tests build a Cobranca, whose constructor
// fills the beneficiary and pins the clock. They add a title with titulo(), change one input, and
// compare fixed positions of the generated record through posicoes. digitoSantander recomputes the
// check digit by itself, so the bank's result is compared against a second implementation. Return
// tests load the fixture lines from PASTA, patch bytes with trocar and pass the joined lines to
// LerRetorno; damaged input must throw ErroCobranca and leave the title list empty.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/santander/");

// Turns the error text into a std::string so it can be streamed into gtest failure messages.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Santander's nosso-número digit computed here on its own: modulo 11, weights 2..9 from the
// right; remainders 0 and 1 give 0.
int digitoSantander(const QString &nosso12)
{
    // The weight starts at 2 on the rightmost digit and grows leftwards.
    int soma = 0, peso = 2;
    // Leading zeros add nothing to the sum, so the padded twelve-digit nosso número gives the same
    // digit as the short one.
    for (qsizetype i = nosso12.size() - 1; i >= 0; --i) {
        soma += nosso12[i].digitValue() * peso;
        // After 9 the weight wraps back to 2, so a twelve-digit number uses weights 2..9 once and
        // then 2, 3, 4, 5 again.
        peso = peso == 9 ? 2 : peso + 1;
    }
    // For 1234567 the sum is 7x2 + 6x3 + 5x4 + 4x5 + 3x6 + 2x7 + 1x8 = 112, and 112 mod 11 = 2.
    const int resto = soma % 11;
    // Remainders 2..10 map to digits 9..1, so the result is always a single decimal digit; the
    // remainder 2 above gives 9, which the detail test expects as 12345679.
    return resto <= 1 ? 0 : 11 - resto;
}

// A Santander collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    // The collection under test; every bank call goes through cob.Banco(), so the bank type set in
    // the constructor decides which layout each test exercises.
    TCobBoleto cob;
    Cobranca()
    {
        // Pinning the clock to a fixed day makes any result that depends on the current date
        // reproducible.
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobSantander);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        c.CodigoCedente = QStringLiteral("1234567");
        // Twenty digits, the full width of positions 18–37 of the detail record; a shorter code is
        // filled with zeros on the right there.
        c.CodigoTransmissao = QStringLiteral("34560123456701300456");
        c.Modalidade = QStringLiteral("101");
        // Agency 3456 with digit 1 also forms the collecting agency 03334561 at positions 140–147
        // for carteira 101.
        c.setAgencia(QStringLiteral("3456"));
        c.AgenciaDigito = QStringLiteral("1");
        // Stored padded to the bank's eleven-digit account size, so Conta() returns 00013000456.
        c.setConta(QStringLiteral("13000456"));
        c.ContaDigito = QStringLiteral("7");
    }

    // A plain title: portfolio 101, nosso número 123, 100.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // Each call appends a new title to the collection's list and returns it; tests that need
        // two titles call titulo() twice.
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("101"));
        // Stored zero-padded to twelve digits, so NossoNumero() returns 000000000123.
        t.setNossoNumero(QStringLiteral("123"));
        t.SeuNumero = QStringLiteral("NF0201");
        t.NumeroDocumento = QStringLiteral("0201-1");
        t.setVencimento(DataHora::deData(2026, 4, 10));
        t.DataDocumento = DataHora::deData(2026, 3, 15);
        // 10000 centavos, which also shows up in the remittance trailer total of 15050 when a
        // 50.50 title is added.
        t.setValorDocumento(Dinheiro::deReais(100));
        t.Sacado.Pessoa = pFisica;
        t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
        // The punctuation is dropped when a payer's registration number is written, as the CNPJ
        // case at positions 219–234 shows.
        t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
        t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
        t.Sacado.Numero = QStringLiteral("100");
        // Written without the hyphen, as 01310100 at positions 327–334.
        t.Sacado.CEP = QStringLiteral("01310-100");
        return t;
    }
};

// ---- Constants and printed fields ----

TEST(SantanderLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(33, b.Numero());
    EXPECT_EQ(7, b.Digito());
    EXPECT_EQ(QStringLiteral("Santander"), b.Nome());
    // A second bank code, accepted by the return reader for this bank alongside 033.
    EXPECT_EQ(353, b.NumeroCorrespondente());
    // Twelve digits at most; the barcode carries them with their check digit in thirteen
    // positions.
    EXPECT_EQ(12, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(11, b.TamanhoConta());
    EXPECT_EQ(3, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do Santander"), b.LocalPagamento());
    // setConta padded 13000456 on the left to the eleven-digit account size.
    EXPECT_EQ(QStringLiteral("00013000456"), c.cob.Cedente().Conta());
}

TEST(SantanderLayout, DigitoDoNossoNumeroECamposImpressos)
{
    // 123: sum 16, remainder 5 -> 6. 9000026: remainder 2 -> 9. 105613749501: remainder 7 -> 4.
    // 9: sum 18, remainder 7 -> 4. 6: 12, remainder 1 -> 0. 11: 5, remainder 5 -> 6.
    // 1000000: 8, remainder 8 -> 3. 60: 18 -> 4. 57: 29, remainder 7 -> 4.
    // 100000001: 2 + 2 = 4 -> 7. 999999999999: 58 x 9 = 522, remainder 5 -> 6. 000000000000: remainder 0 -> 0. 5: 10 -> 1. 28: 22, remainder 0 -> 0.
    const char *casos[] = {"123", "9000026", "105613749501", "9", "6", "11", "1000000", "60", "57",
                           "100000001", "999999999999", "0", "5", "28"};
    // Each case builds a fresh collection so titles from earlier cases cannot affect the result.
    for (const char *nosso : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setNossoNumero(QString::fromLatin1(nosso));
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        // The bank and the independent helper must agree on the padded number for every case.
        EXPECT_EQ(QString::number(digitoSantander(t.NossoNumero())), digito) << nosso;
        // The printed field is the twelve-digit nosso número, a space and the digit.
        EXPECT_EQ(t.NossoNumero() + u' ' + digito, c.cob.Banco().MontarCampoNossoNumero(t)) << nosso;
    }
    Cobranca c;
    TCobTitulo &t = c.titulo();
    EXPECT_EQ(QStringLiteral("000000000123 6"), c.cob.Banco().MontarCampoNossoNumero(t));
    // Agency with its digit, a slash, then the beneficiary code.
    EXPECT_EQ(QStringLiteral("3456-1/1234567"), c.cob.Banco().MontarCampoCodigoCedente(t));
}

TEST(SantanderLayout, CampoNossoNumeroDevolveACarteiraDoCodigoLidoNoRetorno)
{
    // The one-digit codes 4, 5 and 6 come from the return file and map to portfolios; three-digit
    // portfolios pass through, and 7 is only left-padded to 007.
    const std::pair<const char *, const char *> casos[] = {
        {"4", "102"}, {"5", "101"}, {"6", "201"}, {"101", "101"}, {"7", "007"},
    };
    for (const auto &[codigo, carteira] : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(codigo));
        // Called for its side effect: building the printed field rewrites the title's carteira,
        // which the next two lines check.
        c.cob.Banco().MontarCampoNossoNumero(t);
        EXPECT_EQ(QString::fromLatin1(carteira), t.Carteira()) << codigo;
        EXPECT_EQ(QString::fromLatin1(carteira), c.cob.Banco().MontarCampoCarteira(t)) << codigo;
    }
}

// ---- Barcode and digitable line ----

TEST(SantanderCodigoBarras, VetoresPublicados)
{
    // Runs the published-boleto vectors from santander.json through the shared checker.
    entrada_teste::conferirVetores(QStringLiteral("santander.json"), 3);
}

TEST(SantanderCodigoBarras, CalculadosAMaoParaAsCarteiras101E102)
{
    // Inputs for one barcode and its expected 25-character free field at positions 20–44.
    struct Caso {
        const char *carteira, *modalidade, *codigoCedente, *nosso;
        int centavos;
        const char *campoLivre;
    };
    // The cases cover a short beneficiary code that is trimmed and zero-filled to 0004567, the
    // largest twelve-digit nosso número, a one-digit modality padded to 002, and 999999999
    // centavos, the largest value that fits ten digits.
    const Caso casos[] = {
        // 9, beneficiary code (7), nosso número + digit (13), 0, modality (3).
        {"101", "101", "1234567", "123", 10000, "9" "1234567" "0000000001236" "0" "101"},
        {"102", "102", "1899775", "9000026", 2500, "9" "1899775" "0000090000269" "0" "102"},
        {"101", "101", "  4567", "999999999999", 1, "9" "0004567" "9999999999996" "0" "101"},
        {"102", "2", "1234567", "57", 999999999, "9" "1234567" "0000000000574" "0" "002"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().Modalidade = QString::fromLatin1(k.modalidade);
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(k.codigoCedente);
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        t.setValorDocumento(Dinheiro::deCentavos(k.centavos));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        // A shared check on the whole 44-digit code, run before the field comparisons.
        EXPECT_TRUE(conferencia::codigoValido(codigo)) << k.nosso;
        // Bank 033 followed by currency code 9.
        EXPECT_EQ(QStringLiteral("0339"), codigo.left(4));
        // mid(19) is everything from position 20 on, which is the free field.
        EXPECT_EQ(QString::fromLatin1(k.campoLivre), codigo.mid(19)) << k.nosso;
        // The digit inside the free field, checked on its own.
        EXPECT_EQ(QString::number(digitoSantander(t.NossoNumero())), codigo.mid(39, 1)) << k.nosso;
        // The digitable line built from this barcode must encode the same code.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo));
    }
}

TEST(SantanderCodigoBarras, NumerosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        // Changes one input so that it no longer fits its barcode field.
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // A beneficiary code over 7 digits or with letters, a modality over 3 digits, and
    // 100,000,000.00, which is 10,000,000,000 centavos: eleven digits against a ten-digit value
    // field.
    const Caso casos[] = {
        {"código do beneficiário de 8 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("12345678"); }, "código do beneficiário"},
        {"código do beneficiário com letras", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("12A4"); }, "código do beneficiário"},
        {"modalidade de 4 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Modalidade = QStringLiteral("1010"); }, "modalidade"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, ""},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        // The barcode call must throw, and its message must contain the given fragment.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
    // The leading zeros of a code do not count.
    Cobranca c;
    c.cob.Cedente().CodigoCedente = QStringLiteral("0001234567");
    // Positions 21–27: 0001234567 loses its leading zeros and fits in the seven digits.
    EXPECT_EQ(QStringLiteral("1234567"), c.cob.Banco().MontarCodigoBarras(c.titulo()).mid(20, 7));
}

// ---- Remittance ----

TEST(SantanderRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // Builds the remittance from the fixture folder and compares it with the hand-written expected
    // file; cob keeps its titles afterwards.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob);
    // The protest changed the titles' instructions, and they keep them.
    EXPECT_EQ(QStringLiteral("06"), cob.ListadeBoletos()[0].Instrucao1);
    // With 02 already in the first instruction, the protest code 06 goes into the second, as in
    // the detail cases below.
    EXPECT_EQ(QStringLiteral("02"), cob.ListadeBoletos()[1].Instrucao1);
    EXPECT_EQ(QStringLiteral("06"), cob.ListadeBoletos()[1].Instrucao2);
}

// One remittance-detail check: an optional change to the collection or the title, then the text
// expected between two positions.
struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    // Positions are 1-based and inclusive, so 395 to 400 is the six-digit record sequence.
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(SantanderRemessa, DetalheCampoACampo)
{
    const DataHora venc = DataHora::deData(2026, 4, 10);
    // Each case changes one input from the defaults, and nullptr cases check the plain title.
    // Worked values: the collecting agency is 033 + 3456 + 1, while carteira 102 writes 033 and
    // zeros. A 2.5% fine appears as 0250 after a leading 4. The account complement " I67 " holds
    // the last account digit 6 and the account digit 7, and an empty digit leaves a space.
    const CasoDetalhe casos[] = {
        {"transmissão curta: zeros à direita no detalhe", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoTransmissao = QStringLiteral(" 345601234 "); },
         18, 37, "34560123400000000000"},
        {"nosso número de sete dígitos", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("9000026")); }, 63, 70, "90000269"},
        {"nosso número com zeros à esquerda", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("000001234567")); }, 63, 70, "12345679"},
        {"carteira 101: código 5 e agência com dígito", nullptr, 108, 108, "5"},
        {"agência cobradora", nullptr, 140, 147, "03334561"},
        {"carteira 102: código 4 sem agência", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("102")); }, 140, 147, "03300000"},
        {"carteira 102 na posição 108", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("102")); }, 108, 108, "4"},
        {"carteira 201: código 6", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("201")); }, 108, 108, "6"},
        {"abatimento antes de 2000", [](Cobranca &, TCobTitulo &t) { t.DataAbatimento = DataHora::deData(1999, 12, 31); }, 71, 76, "000000"},
        {"multa 2,5%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2.5; }, 78, 82, "40250"},
        {"sem multa", nullptr, 78, 82, "00000"},
        {"protesto 5 dias sem instruções", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 157, 160, "0600"},
        {"dias de protesto", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 392, 394, "05 "},
        {"protesto com instrução 02", [venc](Cobranca &, TCobTitulo &t) {
             // 02 stays in the first instruction, so the protest code 06 is placed in the second,
             // giving 0206 at 157–160.
             t.Instrucao1 = QStringLiteral("02");
             t.setDataProtesto(venc.maisDias(5));
         }, 157, 160, "0206"},
        {"protesto com 06 já dado", [venc](Cobranca &, TCobTitulo &t) {
             // 06 is already in the second instruction, so nothing is added and the first stays
             // 00, giving 0006.
             t.Instrucao2 = QStringLiteral("06");
             // Thirty days after the due date still fits the two-digit protest-days field; 100
             // days is an error in the next test.
             t.setDataProtesto(venc.maisDias(30));
         }, 157, 160, "0006"},
        {"sem protesto", nullptr, 392, 393, "00"},
        {"baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 109, 110, "02"},
        {"sustar protesto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto; }, 109, 110, "18"},
        {"não protestar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaNaoProtestar; }, 109, 110, "98"},
        {"sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto; }, 109, 110, "01"},
        {"espécie RC", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("RC"); }, 148, 150, "05N"},
        {"espécie BCC", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" BCC "); }, 148, 149, "19"},
        {"espécie sem código, alinhada à direita", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("X"); }, 148, 149, " X"},
        {"desconto antes de 2000", [](Cobranca &, TCobTitulo &t) {
             // A 1999 discount date is written as zeros at 174–179, while the 1.50 value keeps its
             // thirteen digits at 180–192.
             t.DataDesconto = DataHora::deData(1999, 1, 1);
             t.ValorDesconto = Dinheiro::deCentavos(150);
         }, 174, 192, "0000000000000000150"},
        {"pagador pessoa jurídica", [](Cobranca &, TCobTitulo &t) {
             // Legal-person payer: type 02, then the 14 CNPJ digits without punctuation.
             t.Sacado.Pessoa = pJuridica;
             t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
         }, 219, 234, "0211444777000161"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "99"},
        {"CEP", nullptr, 327, 334, "01310100"},
        {"CEP curto à esquerda", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("1310-1"); }, 327, 334, "13101   "},
        {"complemento da conta", nullptr, 382, 386, " I67 "},
        {"dígito da conta vazio", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QString(); }, 384, 385, "6 "},
        {"beneficiário pessoa física", [](Cobranca &c, TCobTitulo &) {
             // A natural-person beneficiary gets type 01 and the 11-digit CPF zero-padded to 14
             // positions.
             c.cob.Cedente().TipoInscricao = pFisica;
             c.cob.Cedente().setCNPJCPF(QStringLiteral("52998224725"));
         }, 2, 17, "0100052998224725"},
    };
    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // ajuste may be null; those cases check what the defaults produce.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroHeader400(1, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            // A throw here is reported as a failure of this case, and the loop moves on instead of
            // stopping.
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        // A count other than two ends the whole test, since ASSERT returns from the test body.
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        // Every record is exactly 400 characters.
        EXPECT_EQ(400, d.size()) << k.nome;
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(SantanderRemessa, MensagensETotalDoTrailer)
{
    // One title with two message lines: detail 2, messages 3 and 4, trailer 5.
    Cobranca c;
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    TCobTitulo &t = c.titulo();
    // Two message lines produce two extra records after the detail, uppercased in positions 50–99.
    t.Mensagem = {QStringLiteral("primeira linha"), QStringLiteral("segunda linha")};
    c.cob.Banco().GerarRegistroTransacao400(t, r);
    c.cob.Banco().GerarRegistroTrailler400(r);
    ASSERT_EQ(5, r.Count());
    EXPECT_EQ(QStringLiteral("PRIMEIRA LINHA"), posicoes(r.linhaTexto(2), 50, 99).trimmed());
    EXPECT_EQ(QStringLiteral("SEGUNDA LINHA"), posicoes(r.linhaTexto(3), 50, 99).trimmed());
    EXPECT_EQ(QStringLiteral("000004"), posicoes(r.linhaTexto(3), 395, 400));
    const QString trailer = r.linhaTexto(4);
    // Record type 9, then 000005.
    EXPECT_EQ(QStringLiteral("9000005"), posicoes(trailer, 1, 7));
    EXPECT_EQ(QStringLiteral("000005"), posicoes(trailer, 395, 400));

    // Two titles of 100.00 and 50.50; the header starts the total afresh.
    TLinhasRemessa r2;
    // A new header on a fresh list: the 100.00 of the title already written to r must not appear
    // in this total.
    c.cob.Banco().GerarRegistroHeader400(2, r2);
    TCobTitulo &a = c.titulo();
    // Both titles go into the same collection; b is changed to 50.50.
    TCobTitulo &b = c.titulo();
    b.setValorDocumento(Dinheiro::deCentavos(5050));
    c.cob.Banco().GerarRegistroTransacao400(a, r2);
    c.cob.Banco().GerarRegistroTransacao400(b, r2);
    c.cob.Banco().GerarRegistroTrailler400(r2);
    ASSERT_EQ(4, r2.Count());
    // Positions 8–20 hold the sum in centavos: 10000 + 5050 = 15050, zero-padded to thirteen
    // digits.
    EXPECT_EQ(QStringLiteral("0000000015050"), posicoes(r2.linhaTexto(3), 8, 20));
    // Every position between the total and the sequence is zero.
    EXPECT_EQ(QString(374, u'0'), posicoes(r2.linhaTexto(3), 21, 394));
}

TEST(SantanderRemessa, TituloQueNaoCabeEErroNaoDeixaRegistroNemEntraNoTotal)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        // A fragment the error message must contain, naming the field that failed.
        const char *campo;
    };
    const DataHora venc = DataHora::deData(2026, 4, 10);
    // The field widths behind these cases: nosso número 7 digits plus its check digit;
    // transmission code 20 digits; protest days 2; agency with digit 5. The value has 13 digits,
    // and 100,000,000,000.00 is 10^13 centavos, fourteen digits. A 100% fine is 10000 in
    // hundredths, over the field's four digits.
    const Caso casos[] = {
        // Seven digits of the nosso número fit the record; the eighth would be cut away.
        {"nosso número de oito dígitos", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("12345678")); }, "Nosso número"},
        {"nosso número de doze dígitos", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("105613749501")); }, "Nosso número"},
        {"carteira sem código de um dígito", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("104")); }, "Código da carteira"},
        {"transmissão de 21 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoTransmissao = QStringLiteral("123456789012345678901"); }, "Código de transmissão"},
        {"transmissão com letras", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoTransmissao = QStringLiteral("3456A"); }, "Código de transmissão"},
        {"protesto a 100 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(100)); }, "dias para protesto"},
        {"agência e dígito em seis dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().AgenciaDigito = QStringLiteral("12"); }, "agência cobradora"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
        {"multa de 100%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 100; }, "Percentual de multa"},
        {"sem vencimento", [](Cobranca &, TCobTitulo &t) { t.setVencimento(DataHora()); }, "vencimento"},
        {"instrução com letras", [](Cobranca &, TCobTitulo &t) { t.Instrucao1 = QStringLiteral("A1"); }, "Primeira instrução"},
        {"mensagem com IOF negativo", [](Cobranca &, TCobTitulo &t) {
             t.Mensagem = {QStringLiteral("a"), QStringLiteral("b")};
             t.ValorIOF = Dinheiro::deReais(-1);
         }, "IOF"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        try {
            // Must throw before appending anything; if it does not, the failure message shows the
            // record that was written.
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << k.nome << ": " << msg(e);
            // Every message must also name the bank.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Santander"))) << msg(e);
        }
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
        // The trailer counts only what was written.
        if (k.nome == std::string("carteira sem código de um dígito")) continue;
        // The total at positions 8–20 of the trailer must stay zero: the rejected title's value is
        // not counted.
        c.cob.Banco().GerarRegistroTrailler400(r);
        EXPECT_EQ(QStringLiteral("0000000000000"), posicoes(r.linhaTexto(1), 8, 20)) << k.nome;
    }
}

// ---- Return ----

QList<QByteArray> linhasDoRetorno()
{
    // Reads the hand-written return fixture as raw lines, so tests can patch single bytes before
    // parsing.
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

// Expected fields of one title read from the return; money fields are in centavos, and linha is
// the file line used in trace messages.
struct TituloEsperado {
    int linha;
    const char *nossoNumero, *carteira, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    QStringList motivos, descricoes;
    QDate ocorrencia, vencimento, credito;
    const char *especie;
    TCobAceiteTitulo aceite;
    int64_t valor, tarifa, juros, desconto, pago, outrosCreditos;
};

TEST(SantanderRetorno, ArquivoLidoEmTitulosComBanco033Ou353)
{
    // The same file must read the same way whether its header names bank 033 or 353.
    for (const char *banco : {"033", "353"}) {
        SCOPED_TRACE(std::string("banco ") + banco);
        QList<QByteArray> l = linhasDoRetorno();
        // Overwrites the header's bank code starting at position 77.
        trocar(l[0], 77, banco);
        Cobranca c;
        // A different name in the collection shows that reading replaces it with the name in the
        // file.
        c.cob.Cedente().Nome = QStringLiteral("Outro nome");
        c.cob.LerRetorno(juntar(l), QStringLiteral("retorno.ret"));

        EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
        EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataCreditoLanc);
        // The beneficiary as the file names it.
        const TCobCedente &ced = c.cob.Cedente();
        EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), ced.Nome);
        EXPECT_EQ(QStringLiteral("00013000456"), ced.Conta());
        EXPECT_EQ(QStringLiteral("7"), ced.ContaDigito);
        // The agency digit 0 comes from the file and replaces the 1 set by the fixture.
        EXPECT_EQ(QStringLiteral("0"), ced.AgenciaDigito);
        EXPECT_EQ(pJuridica, ced.TipoInscricao);

        const QDate d1403(2026, 3, 14), d1004(2026, 4, 10);
        const TituloEsperado esperados[] = {
            {2, "000000000123", "005", "NF0201", "0201-1", "02", toRetornoRegistroConfirmado, "02-Entrada Tít.Confirmada",
             {}, {}, d1403, d1004, {}, "DM", atNao, 10000, 250, 0, 0, 0, 0},
            {3, "000000000124", "005", "NF0202", "0202-1", "03", toRetornoRegistroRecusado, "03-Entrada Tít.Rejeitada",
             {"022", "092"}, {"022-CODIGO OCORRENCIA INVALIDO", "092-NOSSO NUMERO JA CADASTRADO"}, d1403, d1004, {},
             "NP", atNao, 9990, 0, 0, 0, 0, 0},
            {4, "000000000125", "004", "NF0203", "0203-1", "06", toRetornoLiquidado, "06-Liquidação",
             {}, {}, QDate(2026, 3, 13), QDate(2026, 3, 5), QDate(2026, 3, 16), "DM", atSim, 20000, 245, 175, 1000, 19575, 400},
            {5, "000000000126", "005", "NF0204", "0204-1", "10", toRetornoBaixadoInstAgencia, "10-Tít.Baix.Conf.Instrução",
             {}, {}, d1403, d1004, {}, "LS", atNao, 4500, 0, 0, 0, 0, 0},
            {6, "000000000127", "006", "NF0205", "0205-1", "28", toRetornoDebitoTarifas, "28-Débito de tarifas e custas",
             {}, {}, d1403, {}, {}, "", atNao, 0, 500, 0, 0, 0, 0},
            {7, "000000000128", "005", "NF0206", "0206-1", "99", toRetornoOutrasOcorrencias, nullptr,
             {}, {}, d1403, d1004, {}, "DM", atNao, 100, 0, 0, 0, 0, 0},
            {8, "000000000129", "005", "NF0207", "0207-1", "19", toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título",
             {}, {}, d1403, d1004, {}, "BCC", atNao, 12345, 0, 0, 0, 0, 0},
        };
        // ASSERT stops the test before any indexing if the count differs.
        ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
        for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
            const TCobTitulo &t = c.cob.ListadeBoletos()[i];
            const TituloEsperado &e = esperados[i];
            SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
            EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
            EXPECT_EQ(QString::fromLatin1(e.carteira), t.Carteira());
            // Text fields keep the trailing spaces of their fixed-width fields: 25 positions for
            // seu número and 10 for the document number.
            EXPECT_EQ(QString::fromLatin1(e.seuNumero).leftJustified(25, u' '), t.SeuNumero);
            EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
            EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
            EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
            // The 99 line has no description of its own, so only its 99- prefix is checked.
            if (e.descricao) EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
            else EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QStringLiteral("99-"))) << t.OcorrenciaOriginal.Descricao().toStdString();
            EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
            EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
            EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
            EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
            EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
            EXPECT_EQ(QString::fromLatin1(e.especie), t.EspecieDoc);
            EXPECT_EQ(e.aceite, t.Aceite);
            EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
            EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
            EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
            EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
            EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
            EXPECT_EQ(Dinheiro::deCentavos(e.outrosCreditos), t.ValorOutrosCreditos);
            EXPECT_EQ(Dinheiro(), t.ValorAbatimento);
            EXPECT_EQ(Dinheiro(), t.ValorIOF);
            EXPECT_EQ(Dinheiro(), t.ValorOutrasDespesas);
        }
        // The payer name is read in upper case and padded to 36 positions.
        EXPECT_EQ(QStringLiteral("JOSE DA SILVA").leftJustified(36, u' '), c.cob.ListadeBoletos()[0].Sacado.NomeSacado);
    }
}

TEST(SantanderRetorno, Banco353SoParaOSantander)
{
    QList<QByteArray> l = linhasDoRetorno();
    trocar(l[0], 77, "353");
    TCobBoleto cob;
    cob.Agora = DataHora::deData(2026, 3, 16);
    // Another bank type must reject a header naming 353, so that code is accepted only for this
    // bank.
    cob.Banco().setTipoCobranca(cobBradesco);
    try {
        cob.LerRetorno(juntar(l), QStringLiteral("353.ret"));
        ADD_FAILURE() << "retorno 353 aceito para o Bradesco";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"), e.mensagem());
    }
    // The rejected file leaves no titles behind.
    EXPECT_EQ(0, cob.ListadeBoletos().Count());
}

TEST(SantanderRetorno, ArquivoDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        // Damage applied to the raw lines; null when only the beneficiary data change.
        std::function<void(QList<QByteArray> &)> dano;
        // A change that makes the beneficiary differ from the file; null when the file itself is
        // damaged.
        std::function<void(Cobranca &)> cedente;
        // Every fragment here must appear in the error message.
        std::vector<const char *> trechos;
    };
    const Caso casos[] = {
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, {"linha 4"}},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001957X5"); }, nullptr, {"linha 4", "Valor total recebido"}},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, {"linha 3", "Data da ocorrência"}},
        {"data do arquivo impossível", [](QList<QByteArray> &l) { trocar(l[0], 95, "320326"); }, nullptr, {"linha 1"}},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, {"trailer"}},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "341"); }, nullptr,
         {"Arquivo de retorno de banco diferente do Cedente"}},
        {"conta de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("13000457")); },
         {"Agencia: 3456 \\ Conta: 00013000456 do arquivo não correspondem aos dados do Cedente!"}},
        {"agência de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("3457")); },
         {"Agencia: 3456 \\ Conta: 00013000456"}},
        {"CNPJ de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setCNPJCPF(QStringLiteral("11444777000161")); },
         {"CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"}},
        {"remessa no lugar do retorno", [](QList<QByteArray> &l) { trocar(l[0], 1, "01REMESSA"); }, nullptr,
         {"Não é um arquivo de Retorno de cobrança com layout CNAB400"}},
    };
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        // A title added before reading must also be gone after the failed read, as the count check
        // at the end requires.
        c.titulo();
        try {
            c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret"));
            ADD_FAILURE() << k.nome << ": arquivo aceito";
        } catch (const ErroCobranca &e) {
            for (const char *t : k.trechos)
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(t))) << k.nome << ": " << msg(e);
        }
        // A failure anywhere in the file leaves the list empty, with no partial result.
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }
}

TEST(SantanderRetorno, LeitorDoBancoRecusaOutroBanco)
{
    QList<QByteArray> l = linhasDoRetorno();
    trocar(l[0], 77, "341");
    Cobranca c;
    try {
        // Calls the bank's own reader directly, without the collection, on a header naming another
        // bank.
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("itau.ret")));
        ADD_FAILURE() << "retorno de outro banco aceito";
    } catch (const ErroCobranca &e) {
        // The message is the file name followed directly by the text.
        EXPECT_EQ(QStringLiteral("itau.retnão é um arquivo de retorno do Santander"), e.mensagem());
    }
}

TEST(SantanderRetorno, CodigosDeErro)
{
    struct Caso {
        // indicador is written at positions 135–136 and erros at 137–145, as three three-digit
        // codes.
        const char *indicador, *erros;
        QStringList codigos, descricoes;
    };
    // 01 makes the codes count, while 00 or blanks drop them all. Blank slots are skipped, and an
    // unlisted code such as 023 gets the " - Outros Motivos" text. A non-numeric code keeps its
    // own text but is described as 000.
    const Caso casos[] = {
        {"01", "022   092", {"022", "092"}, {"022-CODIGO OCORRENCIA INVALIDO", "092-NOSSO NUMERO JA CADASTRADO"}},
        {"00", "022   092", {}, {}},
        {"  ", "022   092", {}, {}},
        {"01", "023      ", {"023"}, {"023 - Outros Motivos"}},
        {"01", "001006261", {"001", "006", "261"}, {"001-NOSSO NUMERO NAO NUMERICO", "006-CODIGO DA CARTEIRA INVALIDO", "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"}},
        {"01", "ABC      ", {"ABC"}, {"000 - Outros Motivos"}},
    };
    const QList<QByteArray> base = linhasDoRetorno();
    for (const Caso &k : casos) {
        QList<QByteArray> l{base.first(), base[2], base.last()};
        trocar(l[1], 135, k.indicador);
        trocar(l[1], 137, k.erros);
        Cobranca c;
        c.cob.LerRetorno(juntar(l), QStringLiteral("m.ret"));
        ASSERT_EQ(1, c.cob.ListadeBoletos().Count());
        const TCobTitulo &t = c.cob.ListadeBoletos()[0];
        EXPECT_EQ(k.codigos, t.MotivoRejeicaoComando) << k.indicador << " " << k.erros;
        EXPECT_EQ(k.descricoes, t.DescricaoMotivoRejeicaoComando) << k.indicador << " " << k.erros;
    }
}

TEST(SantanderRetorno, ArquivoSemDetalhes)
{
    const QList<QByteArray> l = linhasDoRetorno();
    Cobranca c;
    // The account differs, yet the file reads, because it holds no detail lines.
    c.cob.Cedente().setConta(QStringLiteral("99999"));
    c.cob.LerRetorno(juntar({l.first(), l.last()}), QStringLiteral("vazio.ret"));
    EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    // The header's date is still taken.
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
}

// ---- Code tables ----

TEST(SantanderTabelas, OcorrenciasDeRetorno)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // Codes that must round-trip: code to type and back to the same two-digit text, with the
    // description starting with that text.
    const int publicados[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                              21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 38, 51, 52, 53};
    for (int codigo : publicados) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        // Zero-padded to two digits, so 1 becomes 01.
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << codigo;
    }
    struct Caso {
        int codigo;
        TCobTipoOcorrencia tipo;
        const char *descricao;
    };
    // Codes whose mapping is not a plain round trip: 19 and 20 map to protest-instruction types
    // described as 25 and 26, and the unknown codes 99 and 0 fall back to the generic type.
    const Caso casos[] = {
        {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido Pelo Sacado"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "26-Sustar Protesto"},
        {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {99, toRetornoOutrasOcorrencias, "02-Entrada Tít.Confirmada"},
        {0, toRetornoOutrasOcorrencias, "02-Entrada Tít.Confirmada"},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(nomeEnum(k.tipo), nomeEnum(b.CodOcorrenciaToTipo(k.codigo))) << k.codigo;
        EXPECT_EQ(QString::fromUtf8(k.descricao), b.TipoOcorrenciaToDescricao(k.tipo)) << k.codigo;
    }
    // The reverse mapping gives 25, not the 19 read from the file.
    EXPECT_EQ(QStringLiteral("25"), b.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar));
}

TEST(SantanderTabelas, CodigosDeRemessaLidosEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // 3 has no type of its own and reads as registration, like 1.
    const std::pair<int, TCobTipoOcorrencia> remessa[] = {
        {1, toRemessaRegistrar}, {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante}, {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar}, {10, toRemessaConcederDesconto}, {11, toRemessaCancelarDesconto},
        {18, toRemessaCancelarInstrucaoProtesto}, {31, toRemessaAlterarOutrosDados},
        {98, toRemessaNaoProtestar}, {3, toRemessaRegistrar},
    };
    for (const auto &[codigo, tipo] : remessa)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;

    // Every listed reason has its own text starting with its three-digit code.
    std::vector<int> listados;
    // The ranges hold 179 codes in all, which the next check confirms, so a mistyped range is
    // caught.
    const std::pair<int, int> faixas[] = {{1, 22}, {24, 30}, {39, 39}, {41, 49}, {51, 82}, {84, 87},
                                          {89, 124}, {126, 136}, {138, 138}, {140, 142}, {144, 152},
                                          {154, 158}, {160, 170}, {199, 202}, {218, 226}, {228, 229},
                                          {246, 254}, {258, 261}};
    for (const auto &[de, ate] : faixas)
        for (int i = de; i <= ate; ++i) listados.push_back(i);
    EXPECT_EQ(179u, listados.size());
    // For every code 0–300, listed ones start with the three-digit code and a hyphen, and the rest
    // get the generic text with spaces around the hyphen.
    for (int codigo = 0; codigo <= 300; ++codigo) {
        const QString texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
        const QString prefixo = QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
        const bool listado = std::find(listados.begin(), listados.end(), codigo) != listados.end();
        if (listado) EXPECT_TRUE(texto.startsWith(prefixo + u'-')) << codigo << ": " << texto.toStdString();
        else EXPECT_EQ(prefixo + QStringLiteral(" - Outros Motivos"), texto) << codigo;
    }
    // The same reason table also answers for a paid title.
    EXPECT_EQ(QStringLiteral("099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"), b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 99));
    EXPECT_EQ(QStringLiteral("218-BCO COMPENSACAO NAO NUMERICO (D3Q)"), b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 218));
}

// ---- Pix (boleto híbrido) ----

TEST(SantanderPix, RemessaComRegistro8SoNaEntradaDaCarteira101)
{
    // The e-mail key keeps its lower case; the record 8 follows the record 1 of the entry of
    // carteira 101 and comes before its message records; the others get none.
    TCobBoleto cob;
    // The same folder, with a Pix key set on the beneficiary and a different expected file.
    entrada_teste::conferirRemessaDaPasta(
        PASTA, cob, [](TCobBoleto &c) { c.Cedente().setChavePix(QStringLiteral("Financeiro@EmpresaTeste.com.br")); },
        QStringLiteral("remessa_pix_esperada.rem"));

    // A change of due date of carteira 101, or an account without key: no record 8.
    for (const bool comChave : {true, false}) {
        Cobranca c;
        if (comChave) c.cob.Cedente().setChavePix(QStringLiteral("11222333000181"));
        TCobTitulo &t = c.titulo();
        if (comChave) t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
        TLinhasRemessa r;
        // No header is written here, so the detail alone makes the count 1.
        c.cob.Banco().GerarRegistroTransacao400(t, r);
        EXPECT_EQ(1, r.Count()) << comChave;
    }
    // A CNPJ key is of kind 2.
    Cobranca c;
    c.cob.Cedente().setChavePix(QStringLiteral("11.222.333/0001-81"));
    TLinhasRemessa r;
    // With a CNPJ key, the registration of carteira 101 gets a second record.
    c.cob.Banco().GerarRegistroTransacao400(c.titulo(), r);
    ASSERT_EQ(2, r.Count());
    // Key kind at position 43.
    EXPECT_EQ(QStringLiteral("2"), posicoes(r.linhaTexto(1), 43, 43));
    // The key's digits without punctuation, left-aligned in 44–120.
    EXPECT_EQ(QStringLiteral("11222333000181"), posicoes(r.linhaTexto(1), 44, 120).trimmed());
    EXPECT_EQ(QStringLiteral("000002"), posicoes(r.linhaTexto(1), 395, 400));
}

TEST(SantanderPix, RetornoComRegistro2EPagamentoPorPix)
{
    Cobranca c;
    // The city is accented here and is expected without the accent in the QR data.
    c.cob.Cedente().Cidade = QStringLiteral("São Paulo");
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_pix.ret")), QStringLiteral("retorno_pix.ret"));
    const TListadeBoletos &l = c.cob.ListadeBoletos();
    ASSERT_EQ(5, l.Count());

    // The URL of record 2 gives the dynamic QR, with the file's beneficiary name and our city.
    conferirPixDaUrl(l[0], QStringLiteral("pix.santander.com.br/qr/v2/cobv/aaaaaaaa-3dfa-4321-1234-aa00bb22cc33"),
                     QStringLiteral("XYZ000123455000000006044802099024"), QStringLiteral("EMPRESA TESTE LTDA"),
                     QStringLiteral("Sao Paulo"));

    // A key in record 2: the txid is kept; there is no URL to build a QR from.
    EXPECT_EQ(QStringLiteral("YKP000550547000000000003509062026"), l[1].PixTxId);
    EXPECT_TRUE(l[1].PixCopiaECola.isEmpty());
    EXPECT_TRUE(l[1].PixUrl.isEmpty());

    // 09 with reason 510 is a payment with its amount; a plain 09 stays a write-off.
    EXPECT_EQ(toRetornoLiquidado, l[2].OcorrenciaOriginal.Tipo);
    EXPECT_EQ(QStringLiteral("09"), l[2].OcorrenciaOriginal.CodigoRetorno);
    // The paid amount of 200.00 is kept for the 09 with reason 510.
    EXPECT_EQ(Dinheiro::deReais(200), l[2].ValorRecebido);
    EXPECT_EQ(toRetornoBaixaAutomatica, l[3].OcorrenciaOriginal.Tipo);

    // The Pix reasons with the bank's texts.
    EXPECT_EQ((QStringList{"501", "383", "509"}), l[4].MotivoRejeicaoComando);
    EXPECT_EQ((QStringList{"501-CHAVE PIX INVALIDA", "383-INSTRUCAO EXIGE O REGISTRO TIPO 8",
                           "509-TITULO REGISTRADO SEM QR CODE PIX"}),
              l[4].DescricaoMotivoRejeicaoComando);
    EXPECT_EQ(QStringLiteral("510-BAIXADO POR PAGAMENTO VIA PIX"),
              c.cob.Banco().CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 510));
    EXPECT_EQ(QStringLiteral("511-LIQUIDADO POR PAGAMENTO VIA PIX"),
              c.cob.Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 511));

    // Without the beneficiary's city no QR can be built: the title says why, the file reads on.
    Cobranca semCidade;
    // The same file without a city: the read completes with all five titles.
    semCidade.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_pix.ret")), QStringLiteral("retorno_pix.ret"));
    ASSERT_EQ(5, semCidade.cob.ListadeBoletos().Count());
    EXPECT_TRUE(semCidade.cob.ListadeBoletos()[0].PixCopiaECola.isEmpty());
    EXPECT_TRUE(semCidade.cob.ListadeBoletos()[0].PixErro.contains(QStringLiteral("cidade")));
}

} // namespace
