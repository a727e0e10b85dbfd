// Banco do Brasil (001): nosso-número size and digit by convênio length, barcode and digitable
// line, remittance records, both return readers and the code tables. Expected files and values
// were written by hand from the bank's layout (tests/fixtures/brasil) and from published
// boletos (tests/fixtures/vetores); check digits are recomputed here independently.
#include "ArquivoTeste.h"
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "bancos/BancoBrasil.h"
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

// The fixtures folder comes from the build as a string literal. The trailing slash lets a file
// name be appended directly.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/brasil/");

std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Modulo 11 with weights 9, 8, ... 2 from the right, repeating; the remainder is the digit and
// 10 is X. Written here apart from the engine's calculator.
QString digitoBB(const QString &numero)
{
    // The weight goes 9, 8, ..., 2 from the rightmost digit and returns to 9 after 2. Worked
    // example: 12345600005 from the right gives 5·9 + 6·4 + 5·3 + 4·2 + 3·9 + 2·8 + 1·7 = 142; 142
    // mod 11 is 10, so the digit is X. 12345600013 gives 132, remainder 0, so the digit is 0.
    int soma = 0, peso = 9;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += numero[i].digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    // The remainder lies in 0 to 10, and only 10 becomes a letter.
    const int resto = soma % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// A Banco do Brasil collection: agency 1234-3, account 45678-9, the run fixed on 16/03/2026.
struct Cobranca {
    TCobBoleto cob;
    explicit Cobranca(const char *convenio = "2345678")
    {
        // The run date is fixed, so that anything derived from the current date is the same on
        // every run.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // The collection type is set first: it picks the bank class that layout() below casts to.
        cob.Banco().setTipoCobranca(cobBancoDoBrasil);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        // An empty convênio is accepted here; titulo() then throws, and one test relies on that.
        c.Convenio = QString::fromLatin1(convenio);
        c.Modalidade = QStringLiteral("019");
        c.setAgencia(QStringLiteral("1234"));
        c.AgenciaDigito = QStringLiteral("3");
        c.setConta(QStringLiteral("45678"));
        c.ContaDigito = QStringLiteral("9");
    }

    // A plain title: 150.00 due 10/04/2026.
    TCobTitulo &titulo(const char *carteira = "17", const char *nosso = "42")
    {
        // The portfolio is set before the nosso número, because that setter checks the number's
        // size against the portfolio and refuses a number given without one.
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(carteira));
        t.setNossoNumero(QString::fromLatin1(nosso));
        t.SeuNumero = QStringLiteral("NF0042");
        t.NumeroDocumento = QStringLiteral("0042");
        t.setVencimento(DataHora::deData(2026, 4, 10));
        t.DataDocumento = DataHora::deData(2026, 3, 15);
        // 150.00 due 10/04/2026. The barcode tests read this as factor 1412 and value 0000015000.
        t.setValorDocumento(Dinheiro::deReais(150));
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.NomeSacado = QStringLiteral("Comercial Alfa Ltda");
        t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
        t.Sacado.Numero = QStringLiteral("100");
        t.Sacado.Bairro = QStringLiteral("Centro");
        t.Sacado.Cidade = QStringLiteral("Blumenau");
        t.Sacado.UF = QStringLiteral("SC");
        t.Sacado.CEP = QStringLiteral("89010-000");
        return t;
    }

    // The cast holds only because the constructor chose this bank's collection type.
    TCobBancoBrasil &layout() { return static_cast<TCobBancoBrasil &>(cob.Banco().BancoClass()); }
};

// ---- Constants, nosso-número size, full number and check digit ----

TEST(BancoBrasilLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(1, b.Numero());
    EXPECT_EQ(9, b.Digito());
    EXPECT_EQ(QStringLiteral("Banco do Brasil"), b.Nome());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(12, b.TamanhoConta());
    EXPECT_EQ(2, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("123"), b.CodigosMoraAceitos());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do Banco do Brasil"), b.LocalPagamento());
    // The account, set as 45678, is kept zero-filled to the bank's twelve digits.
    EXPECT_EQ(QStringLiteral("000000045678"), c.cob.Cedente().Conta());
}

TEST(BancoBrasilLayout, TamanhoDoNossoNumeroPorConvenioECarteira)
{
    // Each case gives convênio, portfolio, number and the size allowed for them. The calculation's
    // third argument is left empty.
    struct Caso {
        const char *convenio, *carteira, *nosso;
        int tamanho;
    };
    // By convênio length: four digits allow 7. Five digits, and six in portfolios 12, 15, 17 and
    // 18, allow 5. Six in 11, 16 and 31 allow 11, and 17 when portfolio 16 or 18 comes with a
    // number of 11 or more digits. Seven allow 10, and 17 only in portfolio 18 with such a number.
    // Eight in 18 with 11 digits allow 10.
    const Caso casos[] = {
        {"1234", "17", "1", 7},          {"1234", "11", "1", 7},
        {"12345", "17", "1", 5},
        {"123456", "17", "1", 5},        {"123456", "12", "1", 5},    {"123456", "15", "1", 5},
        {"123456", "18", "1", 5},        {"123456", "11", "1", 11},   {"123456", "31", "1", 11},
        {"123456", "16", "1", 11},       {"123456", "18", "123456789012", 17},
        {"123456", "16", "12345678901", 17},
        {"1234567", "17", "1", 10},      {"1234567", "18", "12345678901", 17},
        {"1234567", "17", "12345678901", 10},
        {"12345678", "18", "12345678901", 10},
    };
    for (const Caso &k : casos) {
        Cobranca c(k.convenio);
        EXPECT_EQ(k.tamanho, c.cob.Banco().CalcularTamMaximoNossoNumero(QString::fromLatin1(k.carteira),
                                                                       QString::fromLatin1(k.nosso), {}))
            << k.convenio << " " << k.carteira << " " << k.nosso;
    }

    // The setter refuses a number longer than the size: 17 digits only with portfolio 18.
    Cobranca c("1234567");
    // A 17-digit number in portfolio 17 under a seven-digit convênio: the title's setter itself
    // throws and names the size, 10.
    try {
        c.titulo("17", "12345670000000042");
        ADD_FAILURE() << "nosso número de 17 dígitos aceito na carteira 17";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Tamanho Máximo do Nosso Número é: 10"), e.mensagem());
    }
}

TEST(BancoBrasilLayout, ConvenioECarteiraSaoObrigatorios)
{
    Cobranca semConvenio("");
    // Without a convênio, creating the title throws the convênio message.
    try {
        semConvenio.titulo();
        ADD_FAILURE() << "título sem convênio";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."), e.mensagem());
    }
    Cobranca semCarteira;
    // Without a portfolio, the number is refused before it is stored.
    try {
        semCarteira.titulo("", "42");
        ADD_FAILURE() << "título sem carteira";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."),
                  e.mensagem());
    }
}

TEST(BancoBrasilLayout, NossoNumeroCompletoDigitoECampoImpresso)
{
    // completo is the bank's full nosso número: the convênio followed by the title's number,
    // zero-filled to the size left. For example, 1234 and 42 give 1234 followed by 0000042.
    struct Caso {
        const char *convenio, *carteira, *nosso;
        const char *completo;
        bool comDigito;   // printed with "-" and the digit
    };
    // Full numbers of 11 digits print with a dash and the check digit; those of 17 print without
    // them. Worked example for 1234/42: 12340000042 sums to 108 under digitoBB, and 108 mod 11 is
    // 9.
    const Caso casos[] = {
        {"1234", "17", "42", "12340000042", true},
        {"123456", "17", "42", "12345600042", true},
        {"123456", "18", "5", "12345600005", true},      // digit X
        {"123456", "18", "13", "12345600013", true},     // digit 0
        // Portfolio of an 11-digit size: the title's own last five digits.
        {"123456", "11", "42", "12345600042", true},
        {"123456", "11", "99999", "12345699999", true},
        {"123456", "16", "12345678901234567", "12345678901234567", false},
        {"1234567", "17", "42", "12345670000000042", false},
        {"1234567", "18", "12345670000000123", "12345670000000123", false},
        {"12345678", "17", "42", "12345678000000042", false},
        {"12345678", "18", "777700168", "12345678777700168", false},
    };
    for (const Caso &k : casos) {
        Cobranca c(k.convenio);
        TCobTitulo &t = c.titulo(k.carteira, k.nosso);
        const QString completo = QString::fromLatin1(k.completo);
        EXPECT_EQ(completo, c.layout().NossoNumeroBrasil(t)) << k.convenio << " " << k.nosso;
        // The engine's digit must match the one recomputed here, even where the printed field
        // leaves it out.
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        EXPECT_EQ(digitoBB(completo), digito) << k.completo;
        EXPECT_EQ(k.comDigito ? completo + u'-' + digito : completo, c.cob.Banco().MontarCampoNossoNumero(t));
    }
}

TEST(BancoBrasilLayout, NumeroQueNaoCabeNoConvenioEErroDoTitulo)
{
    // Two titles must never share a nosso número by cutting: a number too long for the
    // convênio's form is refused.
    struct Caso {
        const char *convenio, *carteira, *nosso;
    };
    // Portfolio 11 is numbered by the bank in the remittance (twenty zeros), so only its
    // boleto is refused.
    const Caso casos[] = {
        {"123456", "11", "100042"},          // six significant digits where five fit
        {"123456", "11", "12345678901"},
        {"12345678", "17", "1234567890"},    // ten where nine fit
        {"1234567", "18", "99999990000000123"},   // 17 digits of another convênio
    };
    // Each refused number is tried through every operation that prints it, and each must throw an
    // error naming the nosso número.
    for (const Caso &k : casos) {
        Cobranca c(k.convenio);
        TCobTitulo &t = c.titulo(k.carteira, k.nosso);
        std::vector<std::function<QString()>> operacoes{
            [&] { return c.cob.Banco().MontarCodigoBarras(t); },
            [&] { return c.cob.Banco().MontarCampoNossoNumero(t); }};
        // Portfolio 11 is left out of the remittance check, because its detail carries zeros
        // instead of the number.
        if (t.Carteira() != QLatin1StringView("11"))
            operacoes.push_back([&] { TLinhasRemessa r; c.cob.Banco().GerarRegistroTransacao400(t, r); return r.linhaTexto(0); });
        for (const auto &operacao : operacoes) {
            try {
                const QString r = operacao();
                ADD_FAILURE() << k.convenio << "/" << k.nosso << ": aceito " << r.toStdString();
            } catch (const ErroCobranca &e) {
                EXPECT_TRUE(e.mensagem().contains(QStringLiteral("nosso número"))) << msg(e);
            }
        }
    }
}

TEST(BancoBrasilLayout, CamposDoBeneficiarioEDaCarteira)
{
    Cobranca c;
    TCobTitulo &t = c.titulo();
    // Agency and account with their digits, the account without its zero fill. The portfolio field
    // appends the modality only when one is set.
    EXPECT_EQ(QStringLiteral("1234-3/45678-9"), c.cob.Banco().MontarCampoCodigoCedente(t));
    EXPECT_EQ(QStringLiteral("17/019"), c.cob.Banco().MontarCampoCarteira(t));
    c.cob.Cedente().Modalidade.clear();
    EXPECT_EQ(QStringLiteral("17"), c.cob.Banco().MontarCampoCarteira(t));
}

// ---- Barcode and digitable line ----

TEST(BancoBrasilCodigoBarras, VetoresPublicados)
{
    // Barcodes and digitable lines of published boletos, read from brasil.json.
    entrada_teste::conferirVetores(QStringLiteral("brasil.json"), 4);
}

TEST(BancoBrasilCodigoBarras, CadaTamanhoDeConvenio)
{
    // Agency 1234, account 45678, 150.00 due 10/04/2026 (factor 1412). The free fields were
    // composed by hand from the bank's three forms.
    struct Caso {
        // campoLivre is the barcode from position 20 on, which mid(19) cuts out.
        const char *convenio, *carteira, *nosso, *campoLivre, *codigo, *linha;
    };
    // First case worked: the free field is convênio 1234, number 0000042, agency 1234, account
    // 00045678 and portfolio 18. The code is 001, 9, check digit 4, factor 1412, value 0000015000,
    // then that field. The line's first group is 0019 plus 12340 with digit 5, the second the next
    // ten digits with 6, the third the last ten with 2, then the code's digit and factor with
    // value. Seven-digit convênios lead with six zeros, then the 17-digit number and the
    // portfolio.
    const Caso casos[] = {
        {"1234", "18", "42", "1234000004212340004567818", "00194141200000150001234000004212340004567818",
         "00191.23405 00004.212346 00045.678182 4 14120000015000"},
        {"123456", "18", "42", "1234560004212340004567818", "00191141200000150001234560004212340004567818",
         "00191.23454 60004.212340 00045.678182 1 14120000015000"},
        {"123456", "11", "42", "1234560004212340004567811", "00192141200000150001234560004212340004567811",
         "00191.23454 60004.212340 00045.678117 2 14120000015000"},
        {"123456", "16", "12345678901234567", "1234561234567890123456721",
         "00192141200000150001234561234567890123456721", "00191.23454 61234.567891 01234.567210 2 14120000015000"},
        {"1234567", "17", "42", "0000001234567000000004217", "00193141200000150000000001234567000000004217",
         "00190.00009 01234.567004 00000.042176 3 14120000015000"},
        {"12345678", "17", "42", "0000001234567800000004217", "00197141200000150000000001234567800000004217",
         "00190.00009 01234.567806 00000.042176 7 14120000015000"},
    };
    // Each case is also checked by the independent barcode and digitable-line checks of
    // ConferenciaBoleto.
    for (const Caso &k : casos) {
        Cobranca c(k.convenio);
        TCobTitulo &t = c.titulo(k.carteira, k.nosso);
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        EXPECT_EQ(QString::fromLatin1(k.campoLivre), codigo.mid(19)) << k.convenio << "/" << k.carteira;
        EXPECT_EQ(QString::fromLatin1(k.codigo), codigo);
        EXPECT_TRUE(conferencia::codigoValido(codigo));
        const QString linha = c.cob.Banco().MontarLinhaDigitavel(codigo, t);
        EXPECT_EQ(QString::fromLatin1(k.linha), linha);
        EXPECT_TRUE(conferencia::linhaDoCodigo(linha, codigo));
    }
}

TEST(BancoBrasilCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome, *convenio;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    };
    // Three things that do not fit the barcode: a nine-digit account in the eight-digit account
    // field, a nine-digit convênio, and 100,000,000.00, which is 10,000,000,000 centavos, eleven
    // digits for a ten-digit value field.
    const Caso casos[] = {
        {"conta de 9 dígitos", "123456", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("123456789")); }},
        {"convênio de 9 dígitos", "123456789", nullptr},
        {"valor acima de dez dígitos", "1234567", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }},
    };
    for (const Caso &k : casos) {
        Cobranca c(k.convenio);
        TCobTitulo &t = c.titulo();
        // The convênio case needs no adjustment, since the constructor already takes the convênio.
        if (k.ajuste) k.ajuste(c, t);
        try {
            const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
            ADD_FAILURE() << k.nome << ": código montado " << codigo.toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_FALSE(e.mensagem().isEmpty()) << k.nome;
        }
    }
}

// ---- Remittance ----

TEST(BancoBrasilRemessa, ArquivosIguaisAosEscritosAMao)
{
    // Convênio of six digits (detail type 1) and of seven (detail type 7), each with a fine
    // record after every detail.
    for (const char *nome : {"remessa6", "remessa7"}) {
        SCOPED_TRACE(nome);
        TCobBoleto cob;
        // Each fixture pairs a JSON input with the file written by hand from the layout.
        const QJsonObject entrada = entrada_teste::lerJson(PASTA + QString::fromLatin1(nome) + QStringLiteral(".json")).object();
        entrada_teste::preencher(cob, entrada);
        // Set after filling, so the run date is the same whatever the input sets.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // The remittance number comes from the input file.
        const QByteArray gerado = cob.MontarRemessa(entrada.value(u"NumeroRemessa").toInt());
        const QByteArray esperado = lerArquivo(PASTA + QString::fromLatin1(nome) + QStringLiteral("_esperada.rem"));
        conferirComEscritoAMao(gerado, esperado);
        // Titles sent without protest keep the instruction they went with.
        EXPECT_EQ(QStringLiteral("07"), cob.ListadeBoletos()[0].Instrucao1);
    }
}

// One field of one generated record. linha picks the detail or the fine record after it, primeira
// and ultima are 1-based inclusive columns, and a null esperado means the detail must be refused.
struct CasoDetalhe {
    const char *nome;
    const char *convenio;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int linha;   // 0 the detail, 1 the fine record
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(BancoBrasilRemessa, DetalheEMultaCampoACampo)
{
    const DataHora venc = DataHora::deData(2026, 4, 10);
    // Builds an adjustment that sets both instructions and a protest date that many days after the
    // due date.
    const auto protesto = [venc](int dias, const char *i1, const char *i2) {
        return [=](Cobranca &, TCobTitulo &t) {
            t.Instrucao1 = QString::fromLatin1(i1);
            t.Instrucao2 = QString::fromLatin1(i2);
            t.setDataProtesto(venc.maisDias(dias));
        };
    };
    // For protests: 4 days give 04 in 157-158 and blank days in 392-393, while 10 days give 06
    // with 10 there. Instructions the title already has are written as they are, and a
    // one-character second instruction is zero-filled. No protest gives 0700, and an instruction
    // of three characters is refused.
    const CasoDetalhe casos[] = {
        // Instructions and protest days.
        {"protesto em 4 dias", "2345678", protesto(4, "", ""), 0, 157, 160, "0400"},
        {"protesto em 4 dias sem dias", "2345678", protesto(4, "", ""), 0, 392, 393, "  "},
        {"protesto em 4 dias com outra instrução", "2345678", protesto(4, "09", "02"), 0, 157, 160, "0902"},
        {"protesto em 10 dias", "2345678", protesto(10, "", ""), 0, 157, 160, "0600"},
        {"protesto em 10 dias, dias", "2345678", protesto(10, "", ""), 0, 392, 393, "10"},
        {"protesto com instrução 88", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral("88");
             t.Instrucao2 = QStringLiteral("2");
             // Days given directly instead of a date, with instruction 88 kept and 2 written as
             // 02.
             t.setDiasDeProtesto(15);
         },
         0, 157, 160, "8802"},
        {"sem protesto", "2345678", nullptr, 0, 157, 160, "0700"},
        {"instrução que não cabe", "2345678", [](Cobranca &, TCobTitulo &t) { t.Instrucao2 = QStringLiteral("123"); }, 0, 0, 0, nullptr},
        // Discount date.
        {"desconto sem data", "2345678", [](Cobranca &, TCobTitulo &t) { t.ValorDesconto = Dinheiro::deReais(5); }, 0, 174, 179, "777777"},
        {"desconto com data", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             t.ValorDesconto = Dinheiro::deReais(5);
             // A dated discount writes its date as ddmmyy, 010426. Without a date the field holds
             // 777777, and a date without a discount writes zeros.
             t.DataDesconto = DataHora::deData(2026, 4, 1);
         },
         0, 174, 179, "010426"},
        {"data sem desconto", "2345678", [](Cobranca &, TCobTitulo &t) { t.DataDesconto = DataHora::deData(2026, 4, 1); }, 0, 174, 179, "000000"},
        // Portfolios the bank numbers: twenty zeros cut to the field, no digit.
        {"carteira 11 convênio 6", "123456", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("11")); }, 0, 63, 74, "00000000000 "},
        {"carteira 17, banco emite", "2345678",
         [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ResponEmissao = tbBancoEmite; }, 0, 64, 80, "00000000000000000"},
        {"carteira 31", "2345678", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("31")); }, 0, 64, 80, "00000000000000000"},
        // Title characteristic for portfolios 11 and 17 only.
        {"vinculada na 17", "2345678", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CaracTitulo = tcVinculada; }, 0, 102, 108, "02VIN17"},
        {"descontada na 17", "2345678", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CaracTitulo = tcDescontada; }, 0, 102, 106, "04DSC"},
        {"vendor na 18", "2345678",
         [](Cobranca &c, TCobTitulo &t) {
             // Vendor in portfolio 18 leaves the characteristic blank, with only the portfolio at
             // 107-108. Vinculada and descontada in portfolio 17 write 02VIN17 and 04DSC.
             c.cob.Cedente().CaracTitulo = tcVendor;
             t.setCarteira(QStringLiteral("18"));
         },
         0, 102, 108, "     18"},
        {"carteira que não é número", "2345678", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("CR")); }, 0, 0, 0, nullptr},
        // Guarantor and message.
        {"avalista pessoa jurídica", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             // A company guarantor: the name is upper-cased and cut, so that CNPJ and its 14
             // digits end the 40 columns.
             t.Sacado.SacadoAvalista.Pessoa = pJuridica;
             t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Garantidora Nacional de Creditos SA");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
         },
         0, 352, 391, "GARANTIDORA NACIONAL  CNPJ11444777000161"},
        {"avalista indicado", "2345678",
         [](Cobranca &, TCobTitulo &t) { t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("52998224725"); }, 0, 88, 88, "A"},
        {"avalista pessoa física", "123456",
         [](Cobranca &, TCobTitulo &t) {
             // A person guarantor under a six-digit convênio: the name, CPF and its digits,
             // blank-filled to 40 columns.
             t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria da Silva");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("52998224725");
         },
         0, 352, 391, "MARIA DA SILVA CPF52998224725           "},
        {"mensagem vence avalista", "123456",
         [](Cobranca &, TCobTitulo &t) {
             // A message takes the field in place of the guarantor. The guarantor mark itself sits
             // at column 88 in type 7 and at 82 in type 1.
             t.Mensagem = QStringList{QStringLiteral("Pagar até o vencimento")};
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("52998224725");
         },
         0, 352, 391, "PAGAR ATé O VENCIMENTO                  "},
        {"avalista indicado no tipo 1", "123456",
         [](Cobranca &, TCobTitulo &t) { t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("52998224725"); }, 0, 82, 82, "A"},
        // Species, acceptance, command.
        {"espécie RC, aceite", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             // Species RC writes 05 with acceptance A at column 150. An unknown species writes 00.
             t.EspecieDoc = QStringLiteral("RC");
             t.Aceite = atSim;
         },
         0, 148, 150, "05A"},
        {"espécie desconhecida", "2345678", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("XX"); }, 0, 148, 149, "00"},
        {"pedido de baixa", "2345678", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 0, 109, 110, "02"},
        {"sustar protesto", "2345678",
         [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto; }, 0, 109, 110, "10"},
        {"alterar modalidade", "2345678", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarModalidade; }, 0, 109, 110, "40"},
        // Beneficiary and payer kinds.
        {"beneficiário pessoa física", "2345678",
         [](Cobranca &c, TCobTitulo &) {
             // A person beneficiary: kind 01, then the CPF zero-filled to 14 digits, in columns
             // 2-17.
             c.cob.Cedente().TipoInscricao = pFisica;
             c.cob.Cedente().setCNPJCPF(QStringLiteral("52998224725"));
         },
         0, 2, 17, "0100052998224725"},
        {"pagador de outro tipo", "2345678", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 0, 219, 220, "00"},
        {"convênio de 4 dígitos", "1234", nullptr, 0, 32, 37, "  1234"},
        {"nosso número com convênio de 4", "1234", nullptr, 0, 63, 74, "123400000429"},
        // Fine record.
        {"multa 2%", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             // In the fine record, column 4 is 2 for a percentage, 1 for a fixed value and 9 for
             // none. Then come the date as ddmmyy and the amount in 12 digits with two decimals,
             // so 2% dated 10/03/2024 gives 100324 and 000000000200.
             t.PercentualMulta = 2;
             t.DataMulta = DataHora::deData(2024, 3, 10);
         },
         1, 1, 22, "5992100324000000000200"},
        {"multa fixa 12,34", "2345678",
         [](Cobranca &, TCobTitulo &t) {
             // 12.34 as a fixed value dated 11/04/2026 gives 110426 and 000000001234. A date
             // without a fine still writes zeros, and a fine without a date writes 2 followed by a
             // zero date.
             t.PercentualMulta = 12.34;
             t.MultaValorFixo = true;
             t.DataMulta = DataHora::deData(2026, 4, 11);
         },
         1, 1, 22, "5991110426000000001234"},
        {"sem multa", "2345678", [](Cobranca &, TCobTitulo &t) { t.DataMulta = DataHora::deData(2026, 4, 11); }, 1, 1, 22, "5999000000000000000000"},
        {"multa sem data", "2345678", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2; }, 1, 4, 10, "2000000"},
        {"sequência da multa", "2345678", nullptr, 1, 395, 400, "000003"},
    };
    for (const CasoDetalhe &k : casos) {
        Cobranca c(k.convenio);
        TCobTitulo &t = c.titulo();
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(1, r);
        if (!k.esperado) {
            try {
                c.cob.Banco().GerarRegistroTransacao400(t, r);
                ADD_FAILURE() << k.nome << ": registro montado";
            } catch (const ErroCobranca &e) {
                EXPECT_FALSE(e.mensagem().isEmpty());
            }
            // Nothing of the failed title is left behind.
            EXPECT_EQ(1, r.Count()) << k.nome;
            continue;
        }
        c.cob.Banco().GerarRegistroTransacao400(t, r);
        // Header, detail, and the fine record that follows every detail, even for a title with no
        // fine.
        ASSERT_EQ(3, r.Count()) << k.nome;
        const QString linha = r.linhaTexto(1 + k.linha);
        // Every record is 400 columns.
        ASSERT_EQ(400, linha.size()) << k.nome;
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(linha, k.primeira, k.ultima)) << k.nome;
    }
}

TEST(BancoBrasilRemessa, ConvenioDeOitoDigitosSaiComoSeteSeCouber)
{
    // A convênio of eight digits numbers its titles in the bank's 17-digit form and is written
    // as type 7; one with eight significant digits does not fit the seven columns of the
    // convênio and is refused instead of being sent as another convênio.
    {
        // The leading zero is dropped. Header columns 130-136 and the detail's 32-38 hold 2345678
        // after a type 7 mark in column 1, while the nosso número at 64-80 keeps all eight digits
        // followed by the nine-digit number.
        Cobranca c("02345678");
        TCobTitulo &t = c.titulo();
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(1, r);
        c.cob.Banco().GerarRegistroTransacao400(t, r);
        EXPECT_EQ(QStringLiteral("2345678"), posicoes(r.linhaTexto(0), 130, 136));
        EXPECT_EQ(QStringLiteral("72345678"), posicoes(r.linhaTexto(1), 1, 1) + posicoes(r.linhaTexto(1), 32, 38));
        EXPECT_EQ(QStringLiteral("02345678000000042"), posicoes(r.linhaTexto(1), 64, 80));
    }
    {
        // Eight significant digits: the header itself throws, and nothing is added.
        Cobranca c("12345678");
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroHeader400(1, r);
            ADD_FAILURE() << "header com convênio cortado";
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("convênio"))) << msg(e);
        }
        EXPECT_EQ(0, r.Count());
    }
}

TEST(BancoBrasilRemessa, AgenciaEContaQueNaoCabemSaoErro)
{
    Cobranca c;
    c.cob.Cedente().setConta(QStringLiteral("123456789"));   // nine digits in an 8-digit field
    TLinhasRemessa r;
    // Header and detail both refuse the account, and r stays empty since neither record is added.
    EXPECT_THROW(c.cob.Banco().GerarRegistroHeader400(1, r), ErroCobranca);
    EXPECT_THROW(c.cob.Banco().GerarRegistroTransacao400(c.titulo(), r), ErroCobranca);
    EXPECT_EQ(0, r.Count());
}

// ---- Return readers ----

struct TituloEsperado {
    // Amounts are in centavos. An invalid credito means no credit date, and an empty
    // codigoLiquidacao means none is expected.
    std::string seuNumero;
    const char *nossoNumero;
    std::string documento;
    const char *codigo;
    TCobTipoOcorrencia tipo;
    QDate ocorrencia, vencimento, credito;
    int64_t valor, recebido, juros, abatimento, desconto, tarifa, outrasDespesas, iof, outrosCreditos;
    QStringList motivos, descricoes;
    const char *codigoLiquidacao;
};

void conferirTitulos(const TCobBoleto &cob, const std::vector<TituloEsperado> &esperados)
{
    ASSERT_EQ(int(esperados.size()), cob.ListadeBoletos().Count());
    for (int i = 0; i < int(esperados.size()); ++i) {
        const TituloEsperado &e = esperados[std::size_t(i)];
        const TCobTitulo &t = cob.ListadeBoletos()[i];
        SCOPED_TRACE(std::string("título ") + e.seuNumero);
        // The reader keeps fields at their widths, so the expected texts are blank-filled to 25
        // and 10.
        EXPECT_EQ(QString::fromStdString(e.seuNumero).leftJustified(25), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        EXPECT_EQ(QString::fromStdString(e.documento).leftJustified(10), t.NumeroDocumento);
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(e.credito.isValid() ? DataHora::deData(e.credito) : DataHora(), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.recebido), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.outrasDespesas), t.ValorOutrasDespesas);
        EXPECT_EQ(Dinheiro::deCentavos(e.iof), t.ValorIOF);
        EXPECT_EQ(Dinheiro::deCentavos(e.outrosCreditos), t.ValorOutrosCreditos);
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(QString::fromLatin1(e.codigoLiquidacao), t.CodigoLiquidacao);
        // Any non-empty liquidation code, 06 or 6, is expected with the same description.
        EXPECT_EQ(*e.codigoLiquidacao ? QStringLiteral("06-Liquidação Normal") : QString(), t.CodigoLiquidacaoDescricao);
    }
}

// The default occurrence and due dates of the fixtures' titles.
const QDate OC(2026, 3, 17), VENC(2026, 4, 10);

// Title n as the fixtures write it: NF00n, document 00n, 150.00, nothing received.
TituloEsperado simples(const char *n, const char *nosso, const char *codigo, TCobTipoOcorrencia tipo,
                       QStringList motivos = {}, QStringList descricoes = {})
{
    const std::string doc = std::string("00") + n;
    return {"NF" + doc, nosso, doc, codigo, tipo, OC, VENC, QDate(), 15000, 0, 0, 0, 0, 0, 0, 0, 0,
            motivos, descricoes, ""};
}

TEST(BancoBrasilRetorno, ConvenioDeSeteDigitos)
{
    Cobranca c("2345678");
    // The header gives file number 42 and date 17/03/2026, and after the read the maximum
    // nosso-número size is 10 for this convênio.
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno7.ret")), QStringLiteral("retorno7.ret"));
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 17), c.cob.DataArquivo);
    EXPECT_EQ(10, c.cob.Banco().TamanhoMaximoNossoNum());
    // The paid title's figures agree: 1,234.56 plus 12.34 interest, less 15.00 rebate and 10.00
    // discount, is 1,221.90, the amount received. The fee, IOF and other credits are outside that
    // sum.
    TituloEsperado pago = simples("44", "0000000044", "06", toRetornoLiquidado, {"01"}, {"01-Liquidação normal"});
    pago.ocorrencia = QDate(2026, 3, 18);
    pago.vencimento = QDate(2026, 4, 20);
    pago.credito = QDate(2026, 3, 19);
    pago.valor = 123456;
    pago.recebido = 122190;
    pago.juros = 1234;
    pago.abatimento = 1500;
    pago.desconto = 1000;
    pago.tarifa = 350;
    pago.iof = 12;
    pago.outrosCreditos = 5;
    pago.codigoLiquidacao = "06";
    TituloEsperado despesa = simples("46", "0000000046", "96", toRetornoDespesasProtesto);
    despesa.outrasDespesas = 520;
    conferirTitulos(c.cob, {
        simples("42", "0000000042", "02", toRetornoRegistroConfirmado, {"00"}, {"00 - Outros Motivos"}),
        simples("43", "0000000043", "03", toRetornoComandoRecusado, {"63"}, {"63-DV do nosso número inválido"}),
        pago,
        simples("45", "0000000045", "09", toRetornoBaixaAutomatica, {"00"}, {"00 - Outros Motivos"}),
        despesa,
        simples("47", "0000000047", "19", toRetornoRecebimentoInstrucaoProtestar),
        simples("48", "0000000048", "23", toRetornoEntradaEmCartorio),
        simples("49", "0000000049", "99", toRetornoOutrasOcorrencias),
        // A type 1 line is read like a type 7; the type 5 line is skipped.
        simples("50", "0000000050", "02", toRetornoRegistroConfirmado, {"00"}, {"00 - Outros Motivos"}),
    });
    // Only the first 21 characters of code 99's description are compared.
    EXPECT_EQ(QStringLiteral("99-Outras ocorrências"), c.cob.ListadeBoletos()[7].OcorrenciaOriginal.Descricao().left(21));
}

TEST(BancoBrasilRetorno, ConvenioDeSeisDigitos)
{
    // The same titles in the six-digit layout: five-digit numbers and a one-character liquidation
    // code, plus three more titles at the end.
    Cobranca c("123456");
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno6.ret")), QStringLiteral("retorno6.ret"));
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    TituloEsperado pago = simples("44", "00044", "06", toRetornoLiquidado, {"01"}, {"01-Liquidação normal"});
    pago.ocorrencia = QDate(2026, 3, 18);
    pago.vencimento = QDate(2026, 4, 20);
    pago.credito = QDate(2026, 3, 19);
    pago.valor = 123456;
    pago.recebido = 122190;
    pago.juros = 1234;
    pago.abatimento = 1500;
    pago.desconto = 1000;
    pago.tarifa = 350;
    pago.iof = 12;
    pago.outrosCreditos = 5;
    pago.codigoLiquidacao = "6";
    // The six-digit reader also takes the reason of occurrences from 85 on.
    TituloEsperado despesa = simples("46", "00046", "96", toRetornoDespesasProtesto, {"00"}, {"00 - Outros Motivos"});
    despesa.outrasDespesas = 520;
    // A liquidated title with reason 00 has an empty description, while reason 01 is described.
    TituloEsperado semMotivo = simples("51", "00051", "06", toRetornoLiquidado, {"00"}, {""});
    semMotivo.recebido = 15000;
    semMotivo.codigoLiquidacao = "6";
    conferirTitulos(c.cob, {
        simples("42", "00042", "02", toRetornoRegistroConfirmado, {"00"}, {"00 - Outros Motivos"}),
        simples("43", "00043", "03", toRetornoComandoRecusado, {"63"}, {"63-DV do nosso número inválido"}),
        pago,
        simples("45", "00045", "09", toRetornoBaixaAutomatica, {"00"}, {"00 - Outros Motivos"}),
        despesa,
        simples("47", "00047", "19", toRetornoRecebimentoInstrucaoProtestar),
        simples("48", "00048", "23", toRetornoEntradaEmCartorio),
        simples("49", "00049", "99", toRetornoOutrasOcorrencias, {"00"}, {"00 - Outros Motivos"}),
        simples("50", "00050", "03", toRetornoComandoRecusado, {"99"}, {"99-Outros motivos"}),
        semMotivo,
        simples("52", "00052", "85", toRetornoInclusaoNegativacao, {"02"}, {"02-Negativação aceita no agente negativador"}),
    });
}

QList<QByteArray> linhasDe(const QString &arquivo)
{
    return linhasDoArquivo(PASTA + arquivo);
}

TEST(BancoBrasilRetorno, ArquivosDefeituososNaoDeixamTitulos)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *trecho;
    };
    const Caso casos[] = {
        {"linha curta", [](QList<QByteArray> &l) { l[3].truncate(200); }, nullptr, "linha 4"},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[2], 153, "00000001X0000"); }, nullptr, "linha 3"},
        {"outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "237"); }, nullptr, "banco diferente"},
        {"outra agência", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("4321")); },
         "Agencia: 1234 \\ Conta: 00045678 do arquivo não correspondem aos dados do Cedente!"},
        {"outra conta", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("45679")); },
         "Agencia: 1234 \\ Conta: 00045678 do arquivo não correspondem aos dados do Cedente!"},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, ""},
    };
    for (const char *arquivo : {"retorno6.ret", "retorno7.ret"}) {
        // Character 7 of the name is the 6 or 7 after retorno, and it picks the convênio the
        // fixture was written for.
        const char *convenio = arquivo[7] == '6' ? "123456" : "2345678";
        for (const Caso &k : casos) {
            SCOPED_TRACE(std::string(arquivo) + ": " + k.nome);
            QList<QByteArray> l = linhasDe(QString::fromLatin1(arquivo));
            if (k.dano) k.dano(l);
            Cobranca c(convenio);
            if (k.cedente) k.cedente(c);
            c.titulo();   // titles of an earlier read must not survive
            try {
                c.cob.LerRetorno(juntar(l), QStringLiteral("retorno.ret"));
                ADD_FAILURE() << "arquivo aceito";
            } catch (const ErroCobranca &e) {
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.trecho))) << msg(e);
            }
            // Every failure leaves the list empty, including the title created before the read.
            EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
        }
    }
}

TEST(BancoBrasilRetorno, LeitorDoBancoRecusaOutroBancoEMotivoNaoNumerico)
{
    {
        Cobranca c("2345678");
        QList<QByteArray> l = linhasDe(QStringLiteral("retorno7.ret"));
        trocar(l[0], 77, "341");
        try {
            // The bank's reader is called directly, without the general LerRetorno. Its message
            // begins with the name given to deBytes.
            c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("itau.ret")));
            ADD_FAILURE() << "retorno de outro banco aceito";
        } catch (const ErroCobranca &e) {
            EXPECT_EQ(QStringLiteral("itau.retnão é um arquivo de retorno do Banco do Brasil"), e.mensagem());
        }
    }
    {
        // Six digits: a reason that is not a number refuses the whole file before any title.
        Cobranca c("123456");
        QList<QByteArray> l = linhasDe(QStringLiteral("retorno6.ret"));
        trocar(l[2], 81, "6X");
        EXPECT_THROW(c.cob.LerRetorno(juntar(l), QStringLiteral("r.ret")), ErroCobranca);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    }
    {
        // Seven digits: such a reason reads as 0.
        Cobranca c("2345678");
        QList<QByteArray> l = linhasDe(QStringLiteral("retorno7.ret"));
        // Column 87 holds it in the seven-digit layout. The title keeps the text as read and gets
        // no description.
        trocar(l[2], 87, "6X");
        c.cob.LerRetorno(juntar(l), QStringLiteral("r.ret"));
        EXPECT_EQ(QStringList{QStringLiteral("6X")}, c.cob.ListadeBoletos()[1].MotivoRejeicaoComando);
        EXPECT_EQ(QStringList{QString()}, c.cob.ListadeBoletos()[1].DescricaoMotivoRejeicaoComando);
    }
    {
        // Header and trailer only: nothing to read, and the account is still checked.
        Cobranca c("2345678");
        const QList<QByteArray> l = linhasDe(QStringLiteral("retorno7.ret"));
        // Only the first and last lines are joined.
        c.cob.LerRetorno(juntar({l.first(), l.last()}), QStringLiteral("vazio.ret"));
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    }
}

// A fixture rewritten for another convênio: the header's field and every detail's, in the
// columns of the file's layout.
void trocarConvenio(QList<QByteArray> &l, const char *convenio, bool sete)
{
    // The convênio is zero-filled to the layout's width. It goes to header column 150 for seven
    // digits or 41 for six, and to column 32 of each detail. The loop stops before the last line,
    // the trailer.
    const QByteArray c = QByteArray(convenio).rightJustified(sete ? 7 : 6, '0');
    trocar(l[0], sete ? 150 : 41, c);
    // Type 1 details are rewritten in both layouts; type 7 details only in the seven-digit one.
    for (qsizetype i = 1; i + 1 < l.size(); ++i)
        if (l[i].startsWith('1') || (sete && l[i].startsWith('7'))) trocar(l[i], 32, c);
}

// The title's number read back is what follows the convênio in the bank's nosso número, for
// every convênio length: a four-digit convênio leaves seven digits, an eight-digit one nine, and
// none of them is taken from the convênio's own digits. Each file names the account's convênio.
TEST(BancoBrasilRetorno, NossoNumeroDoTituloParaCadaTamanhoDeConvenio)
{
    struct Caso {
        const char *convenio, *arquivo;
        const char *convenioDoArquivo;   // as its header and details name it
        int inicio;                  // of the bank's nosso número: 63 (type 1) or 64 (type 7)
        const char *noArquivo;       // convênio + the title's number, as the detail carries it
        const char *esperado;        // NossoNumero of the title read
    };
    // Worked examples: convênio 1234, named 001234 in a six-digit file with 12341234567 at 63,
    // leaves 1234567 after its four digits. 02345678, named 2345678 in a seven-digit file, leaves
    // 000000044, which is read as the ten digits 0000000044.
    const Caso casos[] = {
        {"1234", "retorno6.ret", "001234", 63, "12341234567", "1234567"},
        {"123456", "retorno6.ret", "123456", 63, "12345600044", "00044"},
        {"2345678", "retorno7.ret", "2345678", 64, "23456780000000044", "0000000044"},
        {"02345678", "retorno7.ret", "2345678", 64, "02345678000000044", "0000000044"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.convenio);
        QList<QByteArray> l = linhasDe(QString::fromLatin1(k.arquivo));
        // A start of 64 marks the seven-digit layout.
        trocarConvenio(l, k.convenioDoArquivo, k.inicio == 64);
        // The first detail's full number is replaced.
        trocar(l[1], k.inicio, k.noArquivo);
        Cobranca c(k.convenio);
        c.cob.LerRetorno(juntar(l), QStringLiteral("r.ret"));
        ASSERT_GE(c.cob.ListadeBoletos().Count(), 1);
        TCobTitulo &t = c.cob.ListadeBoletos()[0];
        EXPECT_EQ(QString::fromLatin1(k.esperado), t.NossoNumero());
        // Building the full number back from the title gives exactly what the file carried.
        EXPECT_EQ(QString::fromLatin1(k.noArquivo), c.layout().NossoNumeroBrasil(t));
    }
}

// The layout is the file's, whatever length the account's convênio is stored with; the file must
// be of the account's convênio and in the bank's layout, or nothing of it is read.
TEST(BancoBrasilRetorno, LeiauteDoArquivoEConvenioDaConta)
{
    {
        // Convênio 123456 stored with seven characters: its file is still read in the layout of
        // six digits (the nosso número at 63-73, the participant's number at 38-62).
        Cobranca c("0123456");
        // Read in the six-digit layout: 11 titles, the third of them the paid one.
        c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno6.ret")), QStringLiteral("retorno6.ret"));
        ASSERT_EQ(11, c.cob.ListadeBoletos().Count());
        const TCobTitulo &pago = c.cob.ListadeBoletos()[2];
        EXPECT_EQ(QStringLiteral("NF0044").leftJustified(25), pago.SeuNumero);
        EXPECT_EQ(44, pago.NossoNumero().toInt());
        EXPECT_EQ(nomeEnum(toRetornoLiquidado), nomeEnum(pago.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(Dinheiro::deCentavos(122190), pago.ValorRecebido);
    }
    // The convênio may be named by the header or by the details alone.
    const std::pair<const char *, std::function<void(QList<QByteArray> &)>> aceitos[] = {
        {"header sem convênio", [](QList<QByteArray> &l) { trocar(l[0], 150, "       "); }},
        {"detalhes sem convênio", [](QList<QByteArray> &l) {
             for (qsizetype i = 1; i + 1 < l.size(); ++i)
                 if (l[i].startsWith('7') || l[i].startsWith('1')) trocar(l[i], 32, "0000000");
         }},
    };
    // With either the header blanked or the details zeroed, the other part still names the
    // convênio, and all 9 titles are read.
    for (const auto &[nome, mudanca] : aceitos) {
        QList<QByteArray> l = linhasDe(QStringLiteral("retorno7.ret"));
        mudanca(l);
        Cobranca c("2345678");
        try {
            c.cob.LerRetorno(juntar(l), QStringLiteral("r.ret"));
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << nome << ": " << msg(e);
        }
        EXPECT_EQ(9, c.cob.ListadeBoletos().Count()) << nome;
    }

    struct Caso {
        const char *nome, *arquivo, *convenio;
        std::function<void(QList<QByteArray> &)> dano;
        std::vector<const char *> trechos;
    };
    // Each refusal names the file's and the account's convênios where both exist. A blank nosso
    // número, or one with a letter, names the line and the columns of its layout.
    const Caso casos[] = {
        {"arquivo de convênio de sete dígitos, conta de seis", "retorno7.ret", "123456", nullptr,
         {"Convênio 2345678 do arquivo não corresponde ao convênio 123456 do Cedente"}},
        {"arquivo de convênio de seis dígitos, conta de sete", "retorno6.ret", "2345678", nullptr,
         {"Convênio 123456 do arquivo não corresponde ao convênio 2345678 do Cedente"}},
        {"outro convênio do mesmo tamanho", "retorno6.ret", "654321", nullptr, {"123456", "654321"}},
        {"convênio de oito dígitos, que o arquivo não comporta", "retorno7.ret", "12345678", nullptr,
         {"2345678", "12345678"}},
        {"conta sem convênio", "retorno6.ret", "", nullptr, {"convênio (não informado) do Cedente"}},
        {"arquivo sem convênio", "retorno7.ret", "2345678",
         [](QList<QByteArray> &l) {
             trocar(l[0], 150, "       ");
             for (qsizetype i = 1; i + 1 < l.size(); ++i)
                 if (l[i].startsWith('7') || l[i].startsWith('1')) trocar(l[i], 32, "0000000");
         },
         {"Convênio (não informado) do arquivo"}},
        {"um detalhe de outro convênio", "retorno7.ret", "2345678",
         [](QList<QByteArray> &l) { trocar(l[3], 32, "2345679"); }, {"linha 4", "2345679", "2345678"}},
        {"nosso número com letra", "retorno6.ret", "123456",
         [](QList<QByteArray> &l) { trocar(l[2], 70, "X"); }, {"linha 3", "Nosso número", "63 a 73"}},
        {"nosso número em branco, tipo 7", "retorno7.ret", "2345678",
         [](QList<QByteArray> &l) { trocar(l[1], 64, QByteArray(17, ' ')); }, {"linha 2", "Nosso número", "64 a 80"}},
        // Another layout with 001 in its header (its own nosso número at 46-62, blanks at 63-73).
        {"arquivo de outro leiaute", "outro_leiaute.txt", "123456", nullptr,
         {"linha 2", "Nosso número", "não está no leiaute deste banco"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QList<QByteArray> l = linhasDe(QString::fromLatin1(k.arquivo));
        if (k.dano) k.dano(l);
        Cobranca c(k.convenio);
        // titulo() throws without a convênio, so the earlier title is added only when there is
        // one.
        if (*k.convenio) c.titulo();   // titles of an earlier read must not survive
        try {
            c.cob.LerRetorno(juntar(l), QString::fromLatin1(k.arquivo));
            ADD_FAILURE() << "arquivo aceito";
        } catch (const ErroCobranca &e) {
            for (const char *trecho : k.trechos)
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(trecho))) << trecho << " em " << msg(e);
        }
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    }
}

// ---- Code tables ----

TEST(BancoBrasilTabelas, OcorrenciasDeRetorno)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // The codes this table maps to types of their own.
    const int publicados[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25,
                              28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 44, 46, 72, 85, 86, 96, 97, 98};
    // Every code from 0 to 99 is checked. One not in the list falls to the catch-all type. One in
    // it converts back to its two-digit text, zero-filled by arg, and its description starts with
    // that text.
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        if (std::find(std::begin(publicados), std::end(publicados), codigo) == std::end(publicados)) {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(tipo)) << codigo;
            continue;
        }
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto)) << b.TipoOcorrenciaToDescricao(tipo).toStdString();
    }
    struct Caso {
        TCobTipoOcorrencia tipo;
        const char *descricao;
    };
    // Descriptions are pinned as the table writes them, some with a plain dash and some with a
    // spaced one. The catch-all and refused-registration types both read 02-Confirmação de Entrada
    // de Título.
    const Caso casos[] = {
        {toRetornoBaixaAutomatica, "09-Baixa de Título"},
        {toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
        {toRetornoProtestoSustado, "24-Sustar Protesto"},
        {toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
        {toRetornoInclusaoNegativacao, "85 – Inclusão de Negativação"},
        {toRetornoExclusaoNegativacao, "86 – Exclusão de Negativação"},
        {toRetornoOutrasOcorrencias, "02-Confirmação de Entrada de Título"},
        {toRetornoRegistroRecusado, "02-Confirmação de Entrada de Título"},
    };
    for (const Caso &k : casos) EXPECT_EQ(QString::fromUtf8(k.descricao), b.TipoOcorrenciaToDescricao(k.tipo));
    EXPECT_EQ(nomeEnum(toRetornoComandoRecusado), nomeEnum(b.CodOcorrenciaToTipo(3)));
}

TEST(BancoBrasilTabelas, CodigosDeRemessaLidos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // Codes 3 and 99 are not in the remittance table and map to registration.
    const std::pair<int, TCobTipoOcorrencia> casos[] = {
        {1, toRemessaRegistrar},          {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},  {7, toRemessaAlterarControleParticipante},
        {8, toRemessaAlterarNumeroControle}, {9, toRemessaProtestar},
        {10, toRemessaCancelarInstrucaoProtestoBaixa}, {11, toRemessaDispensarJuros},
        {12, toRemessaAlterarNomeEnderecoSacado}, {31, toRemessaOutrasOcorrencias},
        {32, toRemessaCancelarDesconto},  {40, toRemessaAlterarModalidade},
        {3, toRemessaRegistrar},          {99, toRemessaRegistrar},
    };
    for (const auto &[codigo, tipo] : casos)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;
}

TEST(BancoBrasilTabelas, TextosDosMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    struct Caso {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    // A reason's text depends on the occurrence type as well as the number. Codes 78 and 79 have
    // no text.
    const Caso casos[] = {
        {toRetornoComandoRecusado, 1, "01-Identificação inválida"},
        {toRetornoComandoRecusado, 2, "02-Variação da carteira inválida"},
        {toRetornoComandoRecusado, 9, "09-Data de vencimento inválida"},
        {toRetornoComandoRecusado, 33, "33-Nosso número já existente"},
        {toRetornoComandoRecusado, 66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
        {toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
        {toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
        {toRetornoComandoRecusado, 78, ""},
        {toRetornoComandoRecusado, 79, ""},
        {toRetornoExclusaoNegativacao, 15, "09-Exclusão negativação recusada - motivos diversos"},
        {toRetornoConfirmacaoPedidoExclNegativacao, 3, "03-Negativação excluída - devolução pelos correios"},
        {toRetornoConfirmacaoRecebPedidoNegativacao, 11, "11-Negativação recusada - cadastro do benef. desatualizado"},
        {toRetornoLiquidadoSemRegistro, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
        {toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório"},
        {toRetornoLiquidado, 0, ""},
        {toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
        {toRetornoTipoCobrancaAlterado, 0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
        {toRetornoVencimentoAlterado, 7, "07 - Outros Motivos"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(QString::fromUtf8(k.texto), b.CodMotivoRejeicaoToDescricao(k.tipo, k.codigo)) << nomeEnum(k.tipo).data() << " " << k.codigo;
    // Every refusal reason the bank lists has its own text starting with its code.
    for (int codigo = 1; codigo <= 99; ++codigo) {
        // 78-79 have an empty text (see above), and 85-98 are left out of this check.
        if ((codigo >= 78 && codigo <= 79) || (codigo >= 85 && codigo <= 98)) continue;
        const QString texto = b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, codigo);
        // Code 67's text starts with 66, as the table above pins it.
        const QString prefixo = codigo == 67 ? QStringLiteral("66") : QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(texto.startsWith(prefixo)) << codigo << ": " << texto.toStdString();
    }
}

} // namespace
