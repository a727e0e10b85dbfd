// Itaú (341): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Itaú's layout
// (tests/fixtures/itau) and from published boletos (tests/fixtures/vetores).
#include "ArquivoTeste.h"
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "bancos/Itau.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "base/Texto1252.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Tests Itaú (bank 341) across the collection engine: the nosso-número check digit and printed
// fields, barcode and digitable line, CNAB400 remittance records, the return reader, the bank's
// code tables and the Pix additions. Most tests build a fresh Cobranca, whose constructor fixes
// the beneficiary and the run date. They add one title through titulo(), change a single input,
// then call the TCobBanco methods directly. Remittance checks cut a record by 1-based inclusive
// positions with posicoes and also check the sequence number in 395-400. Return checks take the
// hand-written fixture under PASTA, damage or edit its lines with trocar, join them again and read
// them through LerRetorno.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/itau/");

// Turns an error's message into std::string so it can be streamed into a gtest failure.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Itaú's modulo 10 written apart from the engine: weights 2,1,2,1... from the right, a
// product above 9 counts the sum of its digits, 10 - remainder (0 for remainder 0).
int modulo10Itau(const QString &digitos)
{
    // Worked example with 005712345: from the right, 5×2=10 counts 1, then 4, 3×2=6, 2, 1×2=2, 7,
    // 5×2=10 counts 1, and the two zeros add nothing. The sum is 23, so the digit is 10 − 3 = 7,
    // the account digit set in Cobranca.
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos[i].digitValue() * peso;
        // A product is at most 9×2=18, so p / 10 + p % 10 is its digit sum: 18 counts 9 and 10
        // counts 1.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // A remainder of 0 gives 0 rather than 10, so the result always fits one digit.
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// An Itaú collection: agency 0057, account 12345 with its real digit 7 (modulo 10 of
// 005712345), its run fixed on 16/03/2026.
struct Cobranca {
    // The collection under test; every test builds its own Cobranca, so no title, beneficiary or
    // list state carries from one case to the next.
    TCobBoleto cob;
    Cobranca()
    {
        // A fixed run date keeps any output that depends on the current date the same on every
        // run.
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobItau);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        // Stored as 57; Agencia() returns it padded to Itaú's four digits, 0057, as
        // ConstantesDoBanco checks, and that padded form is what enters the digit document.
        c.setAgencia(QStringLiteral("57"));
        c.setConta(QStringLiteral("12345"));
        // Must agree with modulo10Itau("005712345"), which gives 7; the same digit is printed in
        // the beneficiary code and carried in the barcode's free field.
        c.ContaDigito = QStringLiteral("7");
    }

    // A plain title: carteira 109, nosso número 123, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // Each call adds a title to cob's list and returns a reference to it; the return tests
        // rely on this when they expect one title before reading.
        TCobTitulo &t = tituloDeExemplo(cob, QStringLiteral("109"), QStringLiteral("123"), QStringLiteral("NF0123"), QStringLiteral("0123-1"));
        // Payer address fields feed the remittance detail; an over-long CEP here is one of the
        // errors TituloComValorQueNaoCabeEErroENaoDeixaRegistro expects.
        t.Sacado.Bairro = QStringLiteral("Centro");
        t.Sacado.Cidade = QStringLiteral("Sao Paulo");
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CEP = QStringLiteral("01310-100");
        return t;
    }

    // The header and the records of one title.
    TLinhasRemessa registros(TCobTitulo &t)
    {
        TLinhasRemessa r;
        // The header goes first with file number 1, so in the result index 0 is the header, index
        // 1 the title's first record, and sequence numbers start at 000001.
        cob.Banco().GerarRegistroHeader400(1, r);
        cob.Banco().GerarRegistroTransacao400(t, r);
        return r;
    }
};

// ---- Constants and printed fields ----

TEST(ItauLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(341, b.Numero());
    EXPECT_EQ(7, b.Digito());
    EXPECT_EQ(QStringLiteral("Banco Itau"), b.Nome());
    // These sizes bound stored values: a five-digit agency, a six-digit account and a nine-digit
    // nosso número are refused by their setters (see DadosQueNaoCabemSaoErro).
    EXPECT_EQ(8, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(5, b.TamanhoConta());
    EXPECT_EQ(3, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do Banco Itau"), b.LocalPagamento());
    EXPECT_EQ(QStringLiteral("0057"), c.cob.Cedente().Agencia());
    EXPECT_EQ(QStringLiteral("12345"), c.cob.Cedente().Conta());
    // The demo account's digit follows the same rule.
    EXPECT_EQ(7, modulo10Itau(QStringLiteral("005712345")));
}

TEST(ItauLayout, DigitoDoNossoNumeroECamposImpressos)
{
    // The digit is compared both with the independent modulo10Itau and with the digit Itaú prints.
    // A wrong document and a wrong weighting rule therefore fail differently.
    struct Caso {
        const char *carteira, *nosso;
        bool comConta;   // agency and account in the digit's document
        char digito;     // as Itaú prints it
    };
    // Agency 0057, account 12345. 112 takes agency and account (2; carteira + number alone
    // would give 3); 126 and 146 are among the five that leave them out.
    const Caso casos[] = {
        {"109", "123", true, '8'},       {"112", "123", true, '2'},      {"126", "123", false, '3'},
        {"175", "12345678", true, '1'},  {"146", "1", false, '9'},       {"131", "123", false, '3'},
        {"150", "99999999", false, '1'}, {"168", "45", false, '0'},      {"104", "123", true, '9'},
        {"157", "10", true, '6'},        {"198", "5", true, '0'},        {"110", "77777777", true, '8'},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        // The document for the digit: for comConta carteiras, agency and account 005712345 come
        // first, then the carteira and the number as NossoNumero() returns it, padded to eight
        // digits. For 109/123 that is 00571234510900000123, whose weighted digit sum is 52, so the
        // digit is 10 − 2 = 8.
        const QString documento = (k.comConta ? QStringLiteral("005712345") : QString())
                                  + QString::fromLatin1(k.carteira) + t.NossoNumero();
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        EXPECT_EQ(QString::number(modulo10Itau(documento)), digito) << k.carteira << "/" << k.nosso;
        EXPECT_EQ(QString(QLatin1Char(k.digito)), digito) << k.carteira << "/" << k.nosso;
        // The printed field is carteira/number-digit and must use the same padded number and the
        // same digit as the check above.
        EXPECT_EQ(QString::fromLatin1(k.carteira) + u'/' + t.NossoNumero() + u'-' + digito,
                  c.cob.Banco().MontarCampoNossoNumero(t));
    }
    Cobranca c;
    // The default title, traced above: carteira 109, number padded to 00000123, digit 8.
    EXPECT_EQ(QStringLiteral("109/00000123-8"), c.cob.Banco().MontarCampoNossoNumero(c.titulo()));
    // The beneficiary code joins the padded agency with the account and its digit: 0057/12345-7.
    EXPECT_EQ(QStringLiteral("0057/12345-7"), c.cob.Banco().MontarCampoCodigoCedente(c.titulo()));
    EXPECT_EQ(QStringLiteral("109"), c.cob.Banco().MontarCampoCarteira(c.titulo()));
}

// ---- Barcode and digitable line ----

TEST(ItauCodigoBarras, VetoresPublicados)
{
    entrada_teste::conferirVetores(QStringLiteral("itau.json"), 3);
}

TEST(ItauCodigoBarras, CarteirasCalculadasAMao)
{
    // Each case gives the full 44-character barcode and the digitable line, both worked out by
    // hand.
    struct Caso {
        const char *carteira, *nosso;
        QDate vencimento;
        int64_t centavos;
        const char *codigo, *linha;
    };
    // Agency 0057, account 12345-7. Free field: carteira, nosso número, its digit, agency,
    // account, account digit, 000.
    const Caso casos[] = {
        {"109", "123", QDate(2026, 4, 10), 15000, "34192141200000150001090000012380057123457000",
         "34191.09008 00012.380051 71234.570001 2 14120000015000"},
        {"112", "123", QDate(2026, 4, 10), 15000, "34193141200000150001120000012320057123457000",
         "34191.12002 00012.320057 71234.570001 3 14120000015000"},
        {"126", "123", QDate(2026, 4, 10), 15000, "34191141200000150001260000012330057123457000",
         "34191.26002 00012.330056 71234.570001 1 14120000015000"},
        {"175", "12345678", QDate(2026, 5, 20), 987654, "34194145200009876541751234567810057123457000",
         "34191.75124 34567.810055 71234.570001 4 14520000987654"},
        {"146", "1", QDate(2026, 4, 10), 1, "34199141200000000011460000000190057123457000",
         "34191.46000 00000.190058 71234.570001 9 14120000000001"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        // Eight digits is the most the setter accepts; 12345678 fills the field with no padding,
        // while 1 becomes 00000001 in the free field.
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        t.setVencimento(DataHora::deData(k.vencimento));
        // The value is in cents and fills ten digits: 15000 becomes 0000015000, 987654 becomes
        // 0000987654, and 1 cent becomes 0000000001.
        t.setValorDocumento(Dinheiro::deCentavos(k.centavos));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        // The fifth character of the barcode is its general check digit. It reappears alone as the
        // fourth group of the line: 2 for carteira 109, 3 for 112, 9 for 146.
        EXPECT_EQ(QString::fromLatin1(k.codigo), codigo) << k.carteira;
        EXPECT_TRUE(conferencia::codigoValido(codigo)) << k.carteira;
        const QString linha = c.cob.Banco().MontarLinhaDigitavel(codigo, t);
        EXPECT_EQ(QString::fromLatin1(k.linha), linha) << k.carteira;
        EXPECT_TRUE(conferencia::linhaDoCodigo(linha, codigo)) << k.carteira;
    }
}

TEST(ItauCodigoBarras, CarteiraDeCampoLivreEspecialERecusada)
{
    // These carteiras carry seu número and a client code in the barcode: no boleto is built.
    for (const char *carteira : {"106", "107", "122", "142", "143", "195", "196", "198"}) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(carteira));
        try {
            const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
            // Reaching this line means a barcode was built for a carteira that must be refused;
            // the code built is printed with the failure.
            ADD_FAILURE() << carteira << ": código montado " << codigo.toStdString();
        } catch (const ErroCobranca &e) {
            // The error must name the carteira and the title's document number 0123-1, so the user
            // can tell which boleto failed.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("carteira ") + QString::fromLatin1(carteira))) << msg(e);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("0123-1"))) << msg(e);
        }
    }
}

TEST(ItauCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        // ajuste changes one input of the fresh collection or of its title before the barcode is
        // built.
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    const Caso casos[] = {
        {"conta não numérica", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("12A45")); }, "a conta"},
        {"dígito da conta vazio", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito.clear(); }, "dígito da conta"},
        {"dígito da conta com dois caracteres", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QStringLiteral("71"); }, "dígito da conta"},
        {"carteira com letras", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("SR")); }, "a carteira"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, "não cabe"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // Only one change per case, so any error raised belongs to that change.
        k.ajuste(c, t);
        // The value case uses 100,000,000 reais, that is 10,000,000,000 cents: eleven digits for
        // the barcode's ten-digit value field.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
    // An agency or account longer than Itaú's is refused when it is stored.
    Cobranca c;
    // Limits follow the bank's sizes of 4, 5 and 8 digits; one digit more throws already in the
    // setter, before any barcode is built.
    EXPECT_THROW(c.cob.Cedente().setAgencia(QStringLiteral("12345")), ErroCobranca);
    EXPECT_THROW(c.cob.Cedente().setConta(QStringLiteral("123456")), ErroCobranca);
    EXPECT_THROW(c.titulo().setNossoNumero(QStringLiteral("123456789")), ErroCobranca);
}

// ---- Remittance ----

// The extras of the golden file's second title that the JSON input does not carry.
void completarSegundoTitulo(TCobTitulo &t)
{
    // Fills the second title's fields that the golden file needs but the JSON input lacks; both
    // the plain and the Pix remittance tests apply it to index 1.
    t.Aceite = atSim;
    t.ValorMoraJuros = Dinheiro::deCentavos(41);
    t.DataMoraJuros = DataHora::deData(2026, 4, 21);
    t.PercentualMulta = 5;
    t.MultaValorFixo = true;
    t.DataMulta = DataHora::deData(2026, 4, 21);
    // A guarantor with an e-mail, so this title also yields the guarantor record (type 5), which
    // RegistrosDeCadaTitulo shows is written only when an e-mail is present.
    TCobSacadoAvalista &a = t.Sacado.SacadoAvalista;
    a.Pessoa = pJuridica;
    a.NomeAvalista = QStringLiteral("Garantidora Beta S.A.");
    a.CNPJCPF = QStringLiteral("60.701.190/0001-04");
    a.Email = QStringLiteral("cobranca@beta.com.br");
    a.Logradouro = QStringLiteral("Rua Augusta");
    a.Numero = QStringLiteral("500");
    a.Bairro = QStringLiteral("Consolação");
    a.Cidade = QStringLiteral("São Paulo");
    a.UF = QStringLiteral("SP");
    a.CEP = QStringLiteral("01305-000");
}

TEST(ItauRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // The callback requires the four titles of the input and completes the second, so the
    // generated file can match the hand-written one.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        ASSERT_EQ(4, c.ListadeBoletos().Count());
        completarSegundoTitulo(c.ListadeBoletos()[1]);
    });
}

// One field check: which record of the title, which positions, and the UTF-8 text expected there.
struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int linha;   // record of the title: 0 the first, 1 the next...
    // Positions are 1-based and inclusive: 1 to 37 covers 37 characters, and 395 to 400 the
    // six-digit sequence number.
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(ItauRemessa, DetalheCampoACampo)
{
    // Due date of the example title. Protest dates are set relative to it, so the day count
    // written is the difference: venc itself writes 00 and venc + 99 writes 99.
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const CasoDetalhe casos[] = {
        {"plano", nullptr, 0, 1, 37, "10211222333000181005700123457    0000"},
        {"nosso número sem dígito e carteira", nullptr, 0, 63, 108, "00000123" "0000000000000" "109" "                     " "I"},
        {"protesto no vencimento não conta", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc); }, 0, 392, 393, "00"},
        {"protesto a 99 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(99)); }, 0, 392, 393, "99"},
        {"espécie em minúsculas não tem código", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("dm"); }, 0, 148, 149, "00"},
        {"espécie com brancos", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" DV "); }, 0, 148, 149, "99"},
        {"desconto sem data", [](Cobranca &, TCobTitulo &t) { t.ValorDesconto = Dinheiro::deCentavos(250); }, 0, 174, 192, "0000000000000000250"},
        {"data de desconto sem valor", [](Cobranca &, TCobTitulo &t) { t.DataDesconto = DataHora::deData(2026, 4, 1); }, 0, 174, 192, "0000000000000000000"},
        {"data de mora sem mora", [](Cobranca &, TCobTitulo &t) { t.DataMoraJuros = DataHora::deData(2026, 4, 11); }, 0, 386, 391, "000000"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 0, 219, 220, "99"},
        {"beneficiário pessoa física",
         [](Cobranca &c, TCobTitulo &) {
             // A person as beneficiary: the record writes type 01, then the CPF's 11 digits
             // right-aligned with zeros in 14, 00052998224725, at positions 2-17.
             c.cob.Cedente().TipoInscricao = pFisica;
             c.cob.Cedente().setCNPJCPF(QStringLiteral("529.982.247-25"));
         },
         0, 2, 17, "0100052998224725"},
        {"nome longo com acentos é cortado, não desloca",
         [](Cobranca &, TCobTitulo &t) { t.Sacado.NomeSacado = QStringLiteral("José Antônio da Conceição Gonçalves"); },
         0, 235, 265, "JOSé ANTôNIO DA CONCEIçãO GONç "},
        {"instruções", [](Cobranca &, TCobTitulo &t) {
             // Each instruction is a two-digit field: " 9" is written 09 and "94" as it is, so
             // 157-160 reads 0994.
             t.Instrucao1 = QStringLiteral(" 9");
             t.Instrucao2 = QStringLiteral("94");
         }, 0, 157, 160, "0994"},
        {"alterar vencimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento; }, 0, 109, 110, "06"},
        {"sustar protesto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto; }, 0, 109, 110, "18"},
        {"dispensa de juros", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCedenteSolicitaDispensaJuros; }, 0, 109, 110, "47"},
        {"sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo; }, 0, 109, 110, "01"},

        // Fine record.
        {"multa de 2%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2; }, 1, 1, 23, "22" "00000000" "0000000000200"},
        {"multa de 2,5% a partir de 11/04/2026", [](Cobranca &, TCobTitulo &t) {
             // In the fine record 2.5% is written as 250 in 13 digits and 11/04/2026 as 11042026;
             // without a date those eight positions stay zero.
             t.PercentualMulta = 2.5;
             t.DataMulta = DataHora::deData(2026, 4, 11);
         }, 1, 1, 23, "2211042026" "0000000000250"},

        // Guarantor record: an e-mail is enough, the name is not needed.
        {"avalista só com e-mail", [](Cobranca &, TCobTitulo &t) {
             // Only an e-mail and a CPF: the guarantor record is still written, with the e-mail
             // upper-cased and blank-padded from position 2, and 01 plus the CPF in 14 digits
             // ending at 137.
             t.Sacado.SacadoAvalista.Email = QStringLiteral("a@b.com");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
         }, 1, 1, 137, "5A@B.COM                                                                                                                 0100052998224725"},

        // Direct collection: the carteira is compared without blanks.
        {"cobrança direta", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("102 ")); }, 0, 1, 31, "6100570012345" "7" "102" "00000123" "3" "0" "R$  "},
        {"cobrança direta com avalista",
         [](Cobranca &, TCobTitulo &t) {
             // Carteira 173 is also direct collection; in its 61 record the guarantor's CPF goes
             // at 347-363 as 01 followed by 15 digits.
             t.setCarteira(QStringLiteral("173"));
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
         },
         0, 347, 363, "01" "000052998224725"},
    };

    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // A null ajuste leaves the plain title as titulo() made it.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            // An error here is reported as a failure for this case only; continue lets the
            // remaining cases still run.
            r = c.registros(t);
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        // Index 0 is the header, so record k.linha of the title is at 1 + k.linha; asserting the
        // count first keeps linhaTexto from reading past the end.
        ASSERT_GT(r.Count(), 1 + k.linha) << k.nome;
        const QString d = r.linhaTexto(1 + k.linha);
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        // The header is 000001, so the title's first record is 000002 and its fine or guarantor
        // record 000003.
        EXPECT_EQ(QStringLiteral("%1").arg(2 + k.linha, 6, 10, QLatin1Char('0')), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(ItauRemessa, RegistrosDeCadaTitulo)
{
    // Which records a title produces, in order (their first characters).
    struct Caso {
        const char *nome;
        // ajuste may be null; tipos lists the leading characters of each record the title must
        // produce, the header left out.
        std::function<void(TCobTitulo &)> ajuste;
        std::vector<const char *> tipos;
    };
    // The cases show the rules: a fine record only for a positive percentage, and a guarantor
    // record only with an e-mail. In direct collection a 62 record comes only with a message, and
    // no fine record even when a fine is set.
    const Caso casos[] = {
        {"simples", nullptr, {"1"}},
        {"com multa", [](TCobTitulo &t) { t.PercentualMulta = 1; }, {"1", "2"}},
        {"multa negativa não vai", [](TCobTitulo &t) { t.PercentualMulta = -1; }, {"1"}},
        {"avalista sem e-mail", [](TCobTitulo &t) { t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Beta"); }, {"1"}},
        {"multa e avalista com e-mail", [](TCobTitulo &t) {
             t.PercentualMulta = 1;
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
         }, {"1", "2", "5"}},
        {"cobrança direta sem mensagem", [](TCobTitulo &t) { t.setCarteira(QStringLiteral("103")); }, {"61"}},
        {"cobrança direta com mensagem e multa", [](TCobTitulo &t) {
             t.setCarteira(QStringLiteral("172"));
             t.PercentualMulta = 1;
             t.Mensagem = {QStringLiteral("um")};
         }, {"61", "62"}},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        if (k.ajuste) k.ajuste(t);
        TLinhasRemessa r = c.registros(t);
        // Header plus one line per expected record; an extra or missing record fails before any
        // line is read by index.
        ASSERT_EQ(int(k.tipos.size()) + 1, r.Count()) << k.nome;
        for (int i = 0; i < int(k.tipos.size()); ++i) {
            const QString linha = r.linhaTexto(i + 1);
            EXPECT_TRUE(linha.startsWith(QString::fromLatin1(k.tipos[std::size_t(i)]))) << k.nome << " " << i;
            // Every record's sequence number is its index plus one, so records after a skipped one
            // are still numbered without gaps.
            EXPECT_EQ(QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0')), posicoes(linha, 395, 400)) << k.nome;
        }
    }

    // Message record: five lines at most; missing ones are blanks.
    Cobranca c;
    TCobTitulo &t = c.titulo();
    // Direct collection with a three-line message: header, the 61 record, then the 62 record at
    // index 2.
    t.setCarteira(QStringLiteral("102"));
    t.Mensagem = {QStringLiteral("linha 1"), QStringLiteral("linha 2"), QStringLiteral("linha 3")};
    QString m = c.registros(t).linhaTexto(2);
    // Each message line takes 69 positions from position 3: 3-71, 72-140, 141-209, 210-278 and
    // 279-347, then 47 blanks to 394. With three lines, 210-394 holds 69 × 2 + 47 = 185 blanks.
    EXPECT_EQ(QStringLiteral("LINHA 3").leftJustified(69, u' '), posicoes(m, 141, 209));
    EXPECT_EQ(QString(69 * 2 + 47, u' '), posicoes(m, 210, 394));
    // Six lines given: the fifth is the last one that fits, at 279-347, and the sixth is dropped.
    t.Mensagem << QStringLiteral("linha 4") << QStringLiteral("linha 5") << QStringLiteral("linha 6 não vai");
    m = c.registros(t).linhaTexto(2);
    EXPECT_EQ(QStringLiteral("LINHA 5").leftJustified(69, u' '), posicoes(m, 279, 347));
    EXPECT_FALSE(m.contains(QStringLiteral("LINHA 6")));
}

TEST(ItauRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(TCobTitulo &)> ajuste;
        const char *campo;
    };
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const Caso casos[] = {
        // Two digits of protest days: 120 must not go out as 12.
        {"protesto a 120 dias", [venc](TCobTitulo &t) { t.setDataProtesto(venc.maisDias(120)); }, "dias para protesto"},
        {"protesto a 120 dias com multa e avalista", [venc](TCobTitulo &t) {
             // A fine and a guarantor would add records 2 and 5 after the detail; even so the
             // error must leave none of them behind.
             t.PercentualMulta = 2;
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
             t.setDataProtesto(venc.maisDias(120));
         }, "dias para protesto"},
        {"valor acima de 13 dígitos", [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor nominal"},
        {"abatimento negativo", [](TCobTitulo &t) { t.ValorAbatimento = Dinheiro::deReais(-1); }, "abatimento"},
        {"sem vencimento", [](TCobTitulo &t) { t.setVencimento(DataHora()); }, "vencimento"},
        {"instrução com letras", [](TCobTitulo &t) { t.Instrucao1 = QStringLiteral("A1"); }, "1ª instrução"},
        {"instrução de três dígitos", [](TCobTitulo &t) { t.Instrucao2 = QStringLiteral("123"); }, "2ª instrução"},
        {"CPF/CNPJ com mais de 14 dígitos", [](TCobTitulo &t) { t.Sacado.CNPJCPF = QStringLiteral("123456789012345"); }, "inscrição do pagador"},
        {"CEP de 9 dígitos", [](TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("013101000"); }, "CEP"},
        {"multa que não cabe no registro 2", [](TCobTitulo &t) { t.PercentualMulta = 1e12; }, "Multa"},
        {"CNPJ do avalista longo", [](TCobTitulo &t) {
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("123456789012345");
         }, "inscrição do sacador"},
        {"cobrança direta sem emissão", [](TCobTitulo &t) {
             t.setCarteira(QStringLiteral("102"));
             t.Mensagem = {QStringLiteral("m")};
             t.DataDocumento = DataHora();
         }, "Data de emissão"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        // The header goes in first, so a count of 1 afterwards proves the failing title added no
        // record, not even a partial detail.
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(t);
        try {
            // For the value case, 100,000,000,000 reais are 10^13 cents, fourteen digits for a
            // thirteen-digit field; for protest, 120 days needs three digits where the record has
            // two.
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            // The message must name both the field that failed and the bank.
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << k.nome << ": " << msg(e);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Banco Itau"))) << msg(e);
        }
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
    }
}

// ---- Return ----

struct TituloEsperado {
    // Line of the fixture, used only to label failures through SCOPED_TRACE.
    int linha;   // line of the fixture
    const char *nossoNumero, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    // Motive codes as read and their texts, in the same order.
    QStringList motivos, descricoes;
    // A null QDate marks a date the fixture leaves empty; each date is compared after
    // DataHora::deData.
    QDate ocorrencia, vencimento, credito, baixa;
    // Amounts in cents: document value, bank fee, abatement, amount paid and interest.
    int64_t valor, tarifa, abatimento, pago, juros;
    const char *especie, *carteira, *liquidacao, *canal;
    int bancoLiquidacao;
    const char *agenciaLiquidacao;
};

TEST(ItauRetorno, ArquivoLidoEmTitulos)
{
    Cobranca c;
    // The collection's reader checks the file's bank, agency, account and inscription against
    // Cobranca's beneficiary before any title is filled (see ArquivoDanificadoNaoLeNenhumTitulo).
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));

    // File number and dates come from the header line.
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 16), c.cob.DataArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 17), c.cob.DataCreditoLanc);
    EXPECT_EQ(pJuridica, c.cob.Cedente().TipoInscricao);
    EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), c.cob.Cedente().Nome);

    const QDate d1403(2026, 3, 14), d1603(2026, 3, 16), d1004(2026, 4, 10), d1703(2026, 3, 17);
    // Texts expected for the payment channels B1 and cp that appear in the fixture.
    const char *b1 = "OUTROS BANCOS – PELO CÓDIGO DE BARRAS";
    const char *cp = "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO";
    const TituloEsperado esperados[] = {
        {2, "00000123", "NF0123", "0123-1", "02", toRetornoRegistroConfirmado, "02-Entrada Confirmada",
         {}, {}, d1403, d1004, {}, d1403, 15000, 195, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {3, "00000124", "NF0124", "0124-1", "03", toRetornoRegistroRecusado, "03-Entrada Rejeitada",
         {"05", "12"},
         {"DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO",
          "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
         d1403, QDate(2026, 4, 20), {}, d1403, 9990, 0, 0, 0, 0, "NP", "109", "  ", "", 341, "0057"},
        {4, "00000125", "NF0125", "0125-1", "06", toRetornoLiquidado, "06-Liquidação Normal",
         {}, {}, d1603, QDate(2026, 3, 5), d1703, d1603, 20000, 245, 1000, 19320, 320, "DM", "109", "B1", b1, 237, "1234"},
        {5, "00000126", "NF0126", "0126-1", "09", toRetornoBaixaSimples, "09-Baixa Simples",
         {}, {}, d1403, d1004, {}, d1403, 4500, 0, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {6, "00000000", "", "", "28", toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações",
         {}, {}, QDate(2026, 3, 15), {}, {}, QDate(2026, 3, 15), 0, 500, 0, 0, 0, "99", "   ", "  ", "", 341, "0057"},
        {7, "00000127", "NF0127", "0127-1", "99", toRetornoOutrasOcorrencias, nullptr,
         {}, {}, d1403, d1004, {}, d1403, 100, 0, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {8, "00000128", "NF0128", "0128-1", "25", toRetornoAlegacaoDoSacado, "25-Alegações do Pagador",
         {"1339"}, {"NÃO RECEBEU A MERCADORIA"}, d1403, d1004, {}, d1403, 7500, 0, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {9, "00000129", "NF0129", "0129-1", "57", toRetornoInstrucaoCancelada, "57-Instrução Cancelada",
         {"1156"}, {"NÃO PROTESTAR"}, d1403, d1004, {}, d1403, 7500, 0, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {10, "00000130", "NF0130", "0130-1", "24", toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "24-Instrução de Protesto Rejeitada / Sustada / Pendente", {"3103"},
         {"INSTRUÇÃO DE PROTESTO REJEITADA, SUSTADA OU PENDENTE PELO CARTÓRIO"}, d1403, d1004, {}, d1403,
         7500, 0, 0, 0, 0, "DM", "109", "  ", "", 341, "0057"},
        {11, "00000131", "NF0131", "0131-1", "06", toRetornoLiquidado, "06-Liquidação Normal",
         {}, {}, QDate(2026, 3, 13), d1004, d1603, QDate(2026, 3, 13), 5000, 0, 0, 5000, 0, "DM", "109", "cp", cp, 341, "0057"},
    };

    // The sizes must match before the loop indexes both the list and esperados with the same i.
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[i];
        // Every expectation below is labelled with the fixture line, so a failure points straight
        // to its record.
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        EXPECT_EQ(QString::fromLatin1(e.carteira), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        // Text fields come back padded with blanks to their width in the record: 25 for seu número
        // and 10 for the document.
        EXPECT_EQ(QString::fromLatin1(e.seuNumero).leftJustified(25, u' '), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        // Comparing enum names makes a failure print the kind's name instead of a bare number.
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        // nullptr marks code 99, which has no published description.
        if (e.descricao) {
            EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        } else {
            // A code Itaú has not published keeps its own number in the description.
            EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QStringLiteral("99")))
                << t.OcorrenciaOriginal.Descricao().toStdString();
            // The fallback text must not borrow the text of the table's first entry.
            EXPECT_FALSE(t.OcorrenciaOriginal.Descricao().contains(QStringLiteral("Entrada Confirmada")));
        }
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.baixa), t.DataBaixa);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        // The fixture carries no discount, IOF or other credits, so these stay zero for every
        // title.
        EXPECT_EQ(Dinheiro(), t.ValorDesconto);
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
        EXPECT_EQ(Dinheiro(), t.ValorOutrosCreditos);
        EXPECT_EQ(QString::fromLatin1(e.especie), t.EspecieDoc);
        EXPECT_EQ(QString::fromLatin1(e.liquidacao), t.CodigoLiquidacao);
        EXPECT_EQ(QString::fromUtf8(e.canal), t.CodigoLiquidacaoDescricao);
        EXPECT_EQ(e.bancoLiquidacao, t.Liquidacao.Banco);
        EXPECT_EQ(QString::fromLatin1(e.agenciaLiquidacao), t.Liquidacao.Agencia);
        EXPECT_EQ(QString(), t.Liquidacao.Origem);
    }
    // The payer's name is kept as read, padded to its 30 positions.
    EXPECT_EQ(QStringLiteral("COMERCIAL ALFA LTDA").leftJustified(30, u' '), c.cob.ListadeBoletos()[0].Sacado.NomeSacado);
}

// The good fixture's lines, to be damaged one way at a time.
QList<QByteArray> linhasDoRetorno()
{
    // Each call rereads the file, so a test can damage its own copy freely.
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

TEST(ItauRetorno, ArquivoDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        // cedente changes the beneficiary instead of the file; either hook may be null.
        std::function<void(Cobranca &)> cedente;
        std::vector<const char *> trechos;   // all must be in the message
    };
    const Caso casos[] = {
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, {"linha 4", "300"}},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001932X0"); }, nullptr, {"linha 4", "Valor lançado"}},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, {"linha 3", "Data de ocorrência"}},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, {"trailer"}},
        {"último detalhe cortado e sem trailer",
         [](QList<QByteArray> &l) {
             l.removeLast();
             l.last().truncate(200);
         },
         nullptr, {"linha 11"}},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "237"); }, nullptr,
         {"Arquivo de retorno de banco diferente do Cedente"}},
        {"conta de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("99999")); },
         {"Agencia: 0057 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!"}},
        {"agência de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("4321")); },
         {"Agencia: 0057 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!"}},
        {"CNPJ de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setCNPJCPF(QStringLiteral("11444777000161")); },
         {"CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"}},
        {"remessa no lugar do retorno", [](QList<QByteArray> &l) { trocar(l[0], 1, "01REMESSA"); }, nullptr,
         {"Não é um arquivo de Retorno de cobrança com layout CNAB400"}},
    };
    for (const Caso &k : casos) {
        // A fresh copy per case, damaged in one way only.
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        // One title is added before reading; after the failed read the list must be empty, so
        // neither it nor any title from the damaged file stays.
        c.titulo();
        try {
            c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret"));
            ADD_FAILURE() << k.nome << ": arquivo aceito";
        } catch (const ErroCobranca &e) {
            for (const char *t : k.trechos)
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(t))) << k.nome << ": " << msg(e);
        }
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }
}

TEST(ItauRetorno, LeitorDoBancoRecusaOutroBancoSemTocarNoBeneficiario)
{
    QList<QByteArray> l = linhasDoRetorno();
    trocar(l[0], 77, "237");
    Cobranca c;
    c.titulo();
    try {
        // The bank-level reader is called directly with a header whose bank field is 237; the file
        // name given is the one the message begins with.
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("bradesco.ret")));
        ADD_FAILURE() << "retorno de outro banco aceito";
    } catch (const ErroCobranca &e) {
        // The exact text is compared: the file name directly followed by the rest of the sentence.
        EXPECT_EQ(QStringLiteral("bradesco.retnão é um arquivo de retorno do Banco Itau"), e.mensagem());
    }
    // The bank reader leaves the title added before and the beneficiary's name untouched on this
    // error.
    EXPECT_EQ(1, c.cob.ListadeBoletos().Count());
    EXPECT_EQ(QStringLiteral("Empresa Teste Ltda"), c.cob.Cedente().Nome);
}

TEST(ItauRetorno, BeneficiarioDoArquivo)
{
    // A person as beneficiary: the CPF comes from positions 7-17 of the first detail.
    QList<QByteArray> l = linhasDoRetorno();
    // Every detail line, skipping the header at index 0 and the trailer at the end, gets type 01
    // and the CPF in 14 digits from position 2.
    for (int i = 1; i < l.size() - 1; ++i) trocar(l[i], 2, "0100052998224725");
    Cobranca c;
    c.cob.Cedente().TipoInscricao = pFisica;
    // The beneficiary is given the same CPF first, so the file's inscription matches and all ten
    // titles are read.
    c.cob.Cedente().setCNPJCPF(QStringLiteral("52998224725"));
    c.cob.LerRetorno(juntar(l), QStringLiteral("cpf.ret"));
    EXPECT_EQ(pFisica, c.cob.Cedente().TipoInscricao);
    // The CPF is read back formatted with dots and a dash.
    EXPECT_EQ(QStringLiteral("529.982.247-25"), c.cob.Cedente().CNPJCPF());
    EXPECT_EQ(10, c.cob.ListadeBoletos().Count());

    // Taken from the file without a check.
    TCobBoleto cob;
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.Banco().setTipoCobranca(cobItau);
    // This collection has no beneficiary data of its own: inscription, name, agency 0057 with
    // digit 0 and account 12345 with digit 7 all come from the file.
    cob.LeCedenteRetorno = true;
    cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    const TCobCedente &b = cob.Cedente();
    EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), b.Nome);
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), b.CNPJCPF());
    EXPECT_EQ(QStringLiteral("0057"), b.Agencia());
    EXPECT_EQ(QStringLiteral("0"), b.AgenciaDigito);
    EXPECT_EQ(QStringLiteral("12345"), b.Conta());
    EXPECT_EQ(QStringLiteral("7"), b.ContaDigito);

    // A file with header and trailer only: nothing to read, the beneficiary's number stays.
    Cobranca vazio;
    // Header and trailer alone: no detail carries an inscription, so the CNPJ set in the
    // constructor stays, shown formatted.
    vazio.cob.LerRetorno(juntar({l.first(), l.last()}), QStringLiteral("vazio.ret"));
    EXPECT_EQ(0, vazio.cob.ListadeBoletos().Count());
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), vazio.cob.Cedente().CNPJCPF());
}

TEST(ItauRetorno, MotivosPorOcorrencia)
{
    struct Caso {
        const char *ocorrencia, *motivos, *instrucao;
        QStringList codigos, descricoes;
    };
    const Caso casos[] = {
        {"03", "00050012", "0000", {"05", "12"}, {}},
        {"03", "        ", "0000", {}, {}},
        {"03", "06      ", "0000", {"06"}, {"06 - Outros Motivos"}},
        // A code that is not a number is kept as it came.
        {"03", "0A      ", "0000", {"0A"}, {"0A - Outros Motivos"}},
        {"15", "05000000", "0000", {"05"}, {"SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"}},
        {"16", "01000000", "0000", {"01"}, {"INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"}},
        {"18", "42000000", "0000", {"42"}, {"CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}},
        {"60", "07000000", "0000", {"07"}, {"VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"}},
        // The four-digit field is read only for allegations, cancelled instructions and protest answers.
        {"57", "00000000", "2261", {"2261"}, {"DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"}},
        {"57", "00000000", "0000", {}, {}},
        {"24", "00000000", "1610", {"1610"}, {"DOCUMENTAÇÃO SOLICITADA AO BENEFICIÁRIO"}},
        {"25", "00000000", "9999", {"9999"}, {"9999 - Outros Motivos"}},
        {"06", "00000000", "1339", {}, {}},
    };
    const QList<QByteArray> base = linhasDoRetorno();
    for (const Caso &k : casos) {
        // A minimal file with header, one detail and trailer, so exactly one title results.
        QList<QByteArray> l{base.first(), base[1], base.last()};
        trocar(l[1], 109, k.ocorrencia);
        trocar(l[1], 302, k.instrucao);
        // The occurrence goes to 109-110, the four-digit field to 302 and the motives to 378.
        // Motives are four two-character pairs with 00 and blanks skipped: 00050012 yields 05 and
        // 12. The four-digit field counts only for 24, 25 and 57, so with 06 its 1339 is ignored.
        trocar(l[1], 378, k.motivos);
        Cobranca c;
        c.cob.LerRetorno(juntar(l), QStringLiteral("m.ret"));
        ASSERT_EQ(1, c.cob.ListadeBoletos().Count());
        const TCobTitulo &t = c.cob.ListadeBoletos()[0];
        EXPECT_EQ(k.codigos, t.MotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
        // For the rejected entry with two codes, the texts are compared with the table's own
        // lookup instead of repeating the long texts.
        if (k.ocorrencia == std::string("03") && k.codigos.size() == 2) {
            EXPECT_EQ(c.cob.Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 5),
                      t.DescricaoMotivoRejeicaoComando.value(0));
            EXPECT_EQ(c.cob.Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 12),
                      t.DescricaoMotivoRejeicaoComando.value(1));
        } else {
            EXPECT_EQ(k.descricoes, t.DescricaoMotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
        }
    }
}

TEST(ItauRetorno, CanaisDeLiquidacao)
{
    Cobranca c;
    // dynamic_cast on a reference throws std::bad_cast if the bank object is not a TCobBancoItau,
    // so a wrong setup stops the test.
    auto &itau = dynamic_cast<TCobBancoItau &>(c.cob.Banco().BancoClass());
    const std::pair<const char *, const char *> casos[] = {
        {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
        {"b2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
        {" Q0 ", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
        {"ST", "PAGAMENTO VIA SELTEC"},
        {"ZZ", ""},
        {"", ""},
    };
    // The lookup ignores case and surrounding blanks (b2, " Q0 "); an unknown or empty code gives
    // an empty text.
    for (const auto &[codigo, texto] : casos)
        EXPECT_EQ(QString::fromUtf8(texto), itau.CodigoLiquidacao_Descricao(QString::fromLatin1(codigo))) << codigo;
}

// ---- Code tables ----

TEST(ItauTabelas, OcorrenciasDeRetorno)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // Codes in Itaú's published table; every other code from 0 to 99 must read as
    // toRetornoOutrasOcorrencias.
    const int publicados[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                              23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                              44, 45, 46, 47, 48, 51, 52, 53, 54, 55, 56, 57, 59, 60, 61, 62, 63, 64, 65, 69,
                              71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 82, 83, 85, 86, 87, 88, 89, 90, 91, 92, 93};
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        if (std::find(std::begin(publicados), std::end(publicados), codigo) == std::end(publicados)) {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(tipo)) << codigo;
            continue;
        }
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        // A published code maps both ways: the kind gives back the same two-digit text, such as 7
        // to 07, and a description starting with 07-.
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << b.TipoOcorrenciaToDescricao(tipo).toStdString();
    }
    // A kind without an Itaú code falls back to 02, as the bank's table does.
    EXPECT_EQ(QStringLiteral("02"), b.TipoOCorrenciaToCod(toRetornoBaixado));
    // A kind with no Itaú code gets both the code and the description of 02.
    EXPECT_EQ(QStringLiteral("02-Entrada Confirmada"), b.TipoOcorrenciaToDescricao(toRetornoBaixado));
    EXPECT_EQ(QStringLiteral("65-Pagamento com Cheque – Aguardando Compensação"),
              b.TipoOcorrenciaToDescricao(toRetornoChequePendenteCompensacao));
}

TEST(ItauTabelas, CodigosDeRemessaLidos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    const std::pair<int, TCobTipoOcorrencia> casos[] = {
        {1, toRemessaRegistrar},
        {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarUsoEmpresa},
        {8, toRemessaAlterarSeuNumero},
        {9, toRemessaProtestar},
        {10, toRemessaCancelarInstrucaoProtesto},
        {11, toRemessaProtestoFinsFalimentares},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {30, toRemessaExcluirSacadorAvalista},
        {31, toRemessaOutrasAlteracoes},
        {34, toRemessaBaixaporPagtoDiretoCedente},
        {35, toRemessaCancelarInstrucao},
        {37, toRemessaAlterarVencimentoSustarProtesto},
        {38, toRemessaCedenteDiscordaSacado},
        {47, toRemessaCedenteSolicitaDispensaJuros},
        {3, toRemessaRegistrar},
        {99, toRemessaRegistrar},
    };
    // Codes 3 and 99 are not in the remittance table and read as toRemessaRegistrar.
    for (const auto &[codigo, tipo] : casos)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;
    // Writing uses a separate table: toRemessaBaixar, read from code 2, is written as 01.
    EXPECT_EQ(QStringLiteral("01"), b.TipoOcorrenciaToCodRemessa(toRemessaBaixar));
}

TEST(ItauTabelas, TextosDosMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    struct Caso {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    const Caso casos[] = {
        {toRetornoRegistroRecusado, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
        {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
        {toRetornoEntradaRejeitadaCarne, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
        {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
        {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
        {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3988, "INSTRUÇÃO DE PROTESTO REJEITADA, SUSTADA OU PENDENTE PELO CARTÓRIO"},
        {toRetornoRegistroRecusado, 6, "06 - Outros Motivos"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3104, "3104 - Outros Motivos"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(QString::fromUtf8(k.texto), b.CodMotivoRejeicaoToDescricao(k.tipo, k.codigo)) << k.codigo;
    // Codes 26 and 27 of a rejected instruction give one and the same text.
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 26),
              b.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 27));

    // Every listed pair has an upper-case text of its own, never the fallback.
    struct Lista {
        TCobTipoOcorrencia tipo;
        std::vector<int> codigos;
    };
    const Lista listas[] = {
        {toRetornoRegistroConfirmado, {1, 2, 3}},
        {toRetornoEntradaRejeitadaCarne, {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 21, 22, 26, 27, 29, 30, 31, 35, 36, 37, 42, 52, 53, 54, 55, 56, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 78, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}},
        {toRetornoAlteracaoDadosRejeitados, {2, 4, 5, 6, 8, 9, 11, 12, 13, 16, 20, 21, 23, 41, 42, 43, 53, 54, 55, 56, 57, 60, 61, 66, 67, 72, 73, 74, 75, 76, 81, 87}},
        {toRetornoBaixaRejeitada, {1, 4, 5, 6, 7, 8, 10, 11}},
        {toRetornoInstrucaoRejeitada, {1, 3, 6, 9, 10, 11, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 45, 47, 48, 49, 50, 51}},
        {toRetornoCobrancaContratual, {16, 40, 41, 42}},
        {toRetornoChequeDevolvido, {11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 48, 49}},
        {toRetornoAlegacaoDoSacado, {1313, 1321, 1339, 1347, 1354, 1362, 1370, 1388, 1396, 1404, 1412, 1420, 1438, 1446, 1453, 1461, 1479, 1487, 1495, 1503, 1719, 1727, 1735, 1750, 1768, 1776, 1784, 1792, 1800, 1818, 1826, 1834, 1842}},
        {toRetornoInstrucaoCancelada, {1156, 2261}},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, {1610, 3103, 3111, 3459, 3988}},
        {toRetornoInstrucaoNegativacaoExpressaRejeitada, {6007, 6015, 6023, 6031, 6163, 6171, 6379}},
        {toRetornoNegativacaoExpressaInformacional, {6049, 6056, 6064, 6072, 6080, 6098, 6106, 6114, 6122, 6130, 6148, 6155, 6478, 6486, 6494, 6502, 6510, 6528, 6536, 6544, 6551, 6569, 6577, 6585, 6593, 6601, 6618, 6627, 6635, 6643}},
    };
    // Each listed pair must have its own text, never the fallback, and in upper case, so that
    // toUpper leaves it unchanged.
    for (const Lista &l : listas) {
        for (int codigo : l.codigos) {
            const QString texto = b.CodMotivoRejeicaoToDescricao(l.tipo, codigo);
            EXPECT_FALSE(texto.contains(QStringLiteral("Outros Motivos"))) << nomeEnum(l.tipo).data() << " " << codigo;
            EXPECT_EQ(texto.toUpper(), texto) << nomeEnum(l.tipo).data() << " " << codigo;
        }
    }
}

// ---- Pix (boleto híbrido) ----

TEST(ItauPix, RemessaComOcorrencia71ERegistro3)
{
    // The entry of carteira 109 goes as 71 with the record 3 of an e-mail key (after its fine
    // record); carteira 112, the direct collection and the write-off stay as they were.
    TCobBoleto cob;
    // Same input as the plain remittance plus the beneficiary's Pix key, compared with
    // remessa_pix_esperada.rem.
    entrada_teste::conferirRemessaDaPasta(
        PASTA, cob,
        [](TCobBoleto &c) {
            ASSERT_EQ(4, c.ListadeBoletos().Count());
            completarSegundoTitulo(c.ListadeBoletos()[1]);
            c.Cedente().setChavePix(QStringLiteral("financeiro@empresateste.com.br"));
        },
        QStringLiteral("remessa_pix_esperada.rem"));

    struct Caso {
        const char *nome, *chave;
        QString carteira;
        Dinheiro valor;
        const char *ocorrencia;
        int registros;   // header included
    };
    const Caso casos[] = {
        // The account's own CNPJ: the bank takes the key from the account, no record 3.
        {"chave do CNPJ da conta", "11.222.333/0001-81", QStringLiteral("109"), Dinheiro::deReais(150), "71", 2},
        {"chave aleatória", "123e4567-e12b-12d1-a456-426655440000", QStringLiteral("109"), Dinheiro::deReais(150), "71", 3},
        {"carteira 112", "123e4567-e12b-12d1-a456-426655440000", QStringLiteral("112"), Dinheiro::deReais(150), "01", 2},
        {"acima de dez milhões", "123e4567-e12b-12d1-a456-426655440000", QStringLiteral("109"),
         Dinheiro::deReais(10000000) + Dinheiro::deCentavos(1), "01", 2},
        {"sem chave", "", QStringLiteral("109"), Dinheiro::deReais(150), "01", 2},
    };
    // 71 is written only for carteira 109 with a key and a value up to 10,000,000.00;
    // 10,000,000.01, carteira 112 or no key write 01. A key equal to the account's CNPJ keeps 71
    // but adds no record 3.
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().setChavePix(QString::fromUtf8(k.chave));
        TCobTitulo &t = c.titulo();
        t.setCarteira(k.carteira);
        t.setValorDocumento(k.valor);
        const TLinhasRemessa r = c.registros(t);
        ASSERT_EQ(k.registros, r.Count()) << k.nome;
        EXPECT_EQ(QString::fromLatin1(k.ocorrencia), posicoes(r.linhaTexto(1), 109, 110)) << k.nome;
        if (k.registros == 3) {
            // Record 3 starts with its type and the 36-character random key at 2-37, and positions
            // 79-142 are 64 zeros.
            EXPECT_EQ(QStringLiteral("3123e4567-e12b-12d1-a456-426655440000"), posicoes(r.linhaTexto(2), 1, 37)) << k.nome;
            EXPECT_EQ(QString(64, QLatin1Char('0')), posicoes(r.linhaTexto(2), 79, 142)) << k.nome;
        }
    }
}

TEST(ItauPix, RetornoComRegistro3)
{
    Cobranca c;
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_pix.ret")), QStringLiteral("retorno_pix.ret"));
    const TListadeBoletos &l = c.cob.ListadeBoletos();
    // Four titles: one with a valid Pix string, one with a bank error, one whose string fails the
    // check, and a payment.
    ASSERT_EQ(4, l.Count());
    // The bank's string, checked (its GUI in upper case), with the URL it carries.
    EXPECT_EQ(QStringLiteral("00020101021226770014BR.GOV.BCB.PIX2555api.itau/pix/qr/v2/f50feab7-1273-48c3-a296-"
                             "db458e212dbf5204000053039865802BR5925KABUM COMERCIO ELETRONICO6009SAO PAULO62070503***"
                             "63047469"),
              l[0].PixCopiaECola);
    // PixUrl holds the URL found inside the string, kept apart from the full copy-and-paste text.
    EXPECT_EQ(QStringLiteral("api.itau/pix/qr/v2/f50feab7-1273-48c3-a296-db458e212dbf"), l[0].PixUrl);
    EXPECT_TRUE(l[0].PixErro.isEmpty());
    // The bank's error: the boleto stands (02), without QR.
    EXPECT_EQ(toRetornoRegistroConfirmado, l[1].OcorrenciaOriginal.Tipo);
    EXPECT_TRUE(l[1].PixCopiaECola.isEmpty());
    // The error is the three-digit code, a hyphen and its text.
    EXPECT_EQ(QStringLiteral("003-Chave Pix inválida"), l[1].PixErro);
    // A string that fails the check is no QR, and the title says why.
    EXPECT_TRUE(l[2].PixCopiaECola.isEmpty());
    EXPECT_TRUE(l[2].PixErro.contains(QStringLiteral("CRC"))) << l[2].PixErro.toStdString();
    // The payment through the QR, after a record of an unknown type.
    EXPECT_EQ(QStringLiteral("10"), l[3].OcorrenciaOriginal.CodigoRetorno);
    EXPECT_EQ(Dinheiro::deCentavos(4500), l[3].ValorRecebido);
    EXPECT_TRUE(l[3].PixErro.isEmpty() && l[3].PixCopiaECola.isEmpty());

    // Every error code with its text; one the table does not know is named as itself.
    const QList<QByteArray> base = linhasDoArquivo(PASTA + QStringLiteral("retorno_pix.ret"));
    const std::pair<const char *, const char *> erros[] = {
        {"001", "001-Valor acima do máximo permitido para o Pix"}, {"002", "002-Pix não compatível com o CNPJ do beneficiário"},
        {"004", "004-Chave Pix não cadastrada no DICT"}, {"005", "005-Chave Pix de outro CNPJ"},
        {"006", "006-Emissão de boleto Pix não permitida"}, {"007", "007-Desconto após o vencimento não permitido no Pix"},
        {"008", "008-Location já utilizada"}, {"009", "009-Location do tipo cobv não permitida"},
        {"010", "010-Pagamento parcial não permitido no Pix"}, {"011", "011-Carteira não permitida para o Pix"},
        {"999", "999-Erro na plataforma Pix"}, {"123", "123-Erro Pix não identificado"},
    };
    for (const auto &[codigo, texto] : erros) {
        // Header, the detail at index 3 with the line after it, and the trailer: one title, whose
        // error code is written at 392-394 of the line after the detail.
        QList<QByteArray> linhas{base[0], base[3], base[4], base.last()};
        trocar(linhas[2], 392, codigo);
        Cobranca k;
        k.cob.LerRetorno(juntar(linhas), QStringLiteral("m.ret"));
        ASSERT_EQ(1, k.cob.ListadeBoletos().Count());
        // An unknown code such as 123 still gets a text that starts with its own number.
        EXPECT_EQ(QString::fromUtf8(texto), k.cob.ListadeBoletos()[0].PixErro) << codigo;
    }
}

} // namespace
