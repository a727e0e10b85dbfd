// HSBC (399): nosso-número size and digits, barcodes of registered (CSB) and unregistered (CNR)
// collection, remittance records, CSB and CNR return readers and code tables. Expected files
// and values were written by hand from HSBC's layout (tests/fixtures/hsbc) and from published
// boletos (tests/fixtures/vetores).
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

// Folder of the HSBC fixtures, ending in a slash so that a file name can be appended to it
// directly.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/hsbc/");

// Turns the error's message into a std::string so that it can be streamed into a gtest failure.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Modulo 11 from the right with weights 2..maior; remainders 0 and 1 give 0. Computed here on
// its own, not through the engine.
int modulo11(const QString &digitos, int maior)
{
    // Example with maior 7 over "1234500101": the digits from the right times 2,3,4,5,6,7,2,3,4,5
    // sum to 71, and 71 % 11 = 5 gives 6. Over "1716057195" the sum is 154, remainder 0, so the
    // digit is 0.
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == maior ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 would give 11 or 10, which is not one digit, so both map to 0.
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// An HSBC collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    // Each test builds its own Cobranca, so no state passes between cases.
    TCobBoleto cob;
    Cobranca()
    {
        // Agora is fixed so that date fields written from the run's clock, such as the remittance
        // header date, are the same on every run.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // The bank is chosen before the beneficiary is filled, since HSBC's sizes and rules apply
        // from here on.
        cob.Banco().setTipoCobranca(cobHSBC);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        // TipoInscricao is set on the line above before setCNPJCPF, the order EntradaTeste also
        // keeps when filling a beneficiary.
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        c.CodigoCedente = QStringLiteral("123456");
        c.Convenio = QStringLiteral("12345");
        c.setAgencia(QStringLiteral("0123"));
        c.setConta(QStringLiteral("12345"));
        c.ContaDigito = QStringLiteral("6");
    }

    // Adds a new title to the collection's list and returns a reference to it. The carteira is set
    // before the nosso número because the nosso número setter needs the carteira to know its size.
    TCobTitulo &titulo(const char *carteira = "CSB", const char *nosso = "101")
    {
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(carteira));
        t.setNossoNumero(QString::fromLatin1(nosso));
        t.SeuNumero = QStringLiteral("NF0101");
        t.NumeroDocumento = QStringLiteral("0101-1");
        // The due date 10/04/2026 is the base that the CNR digit and the Julian date in the tests
        // below are worked from.
        t.setVencimento(DataHora::deData(2026, 4, 10));
        t.DataDocumento = DataHora::deData(2026, 3, 15);
        // 150 reais is 15000 centavos, which shows up as "0000015000" in barcode positions 10 to
        // 19.
        t.setValorDocumento(Dinheiro::deReais(150));
        t.EspecieDoc = QStringLiteral("DP");
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.NomeSacado = QStringLiteral("Comercial Alfa Ltda");
        t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
        t.Sacado.Numero = QStringLiteral("100");
        t.Sacado.CEP = QStringLiteral("01310100");
        return t;
    }
};

// ---- Constants, sizes and check digits ----

TEST(HSBCLayout, ConstantesETamanhoDoNossoNumeroPorCarteira)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(399, b.Numero());
    EXPECT_EQ(9, b.Digito());
    EXPECT_EQ(QStringLiteral("HSBC"), b.Nome());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(5, b.TamanhoConta());
    EXPECT_EQ(3, b.TamanhoCarteira());
    EXPECT_EQ(13, b.TamanhoMaximoNossoNum());

    // Pairs a carteira as typed with the nosso-número size the bank must report for it.
    struct Caso {
        const char *carteira;
        int tamanho;
    };
    // The carteira setter keeps 1 as 001: still registered collection.
    const Caso casos[] = {{"CNR", 13}, {"2", 13}, {"csb", 13}, {"CSB", 5}, {"CSB ", 5}, {"1", 5}, {"001", 5}};
    // A fresh collection per case, so an earlier title cannot affect the size reported for this
    // one.
    for (const Caso &k : casos) {
        Cobranca c2;
        TCobTitulo &t = c2.cob.CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(k.carteira));
        // Only the carteira is passed; the two empty strings leave the other inputs out, so the
        // size depends on the carteira alone.
        EXPECT_EQ(k.tamanho, c2.cob.Banco().CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString())) << k.carteira;
    }
    // Carteira "1" takes five digits; a sixth is refused.
    Cobranca c3;
    // The setter stores carteira "1" as "001", and five digits are the most a CSB-type number can
    // take.
    TCobTitulo &t = c3.titulo("1", "12345");
    EXPECT_EQ(QStringLiteral("001"), t.Carteira());
    EXPECT_EQ(QStringLiteral("12345"), t.NossoNumero());
    EXPECT_THROW(t.setNossoNumero(QStringLiteral("123456")), ErroCobranca);
    // A CNR title after a CSB one keeps its thirteen digits.
    TCobTitulo &cnr = c3.titulo("CNR", "1234567890123");
    EXPECT_EQ(QStringLiteral("1234567890123"), cnr.NossoNumero());
    // No carteira: the size cannot be known.
    Cobranca c4;
    TCobTitulo &sem = c4.cob.CriarTituloNaLista();
    // The exact message is checked, which is why a bare EXPECT_THROW is not enough here.
    try {
        sem.setNossoNumero(QStringLiteral("1"));
        ADD_FAILURE() << "nosso número aceito sem carteira";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."), e.mensagem());
    }
}

TEST(HSBCLayout, CamposImpressosCSBECNR)
{
    // Carteira, nosso número and convenio as input, and the printed nosso-número field expected
    // from them.
    struct Caso {
        const char *carteira, *nosso, *convenio, *campo;
    };
    // The field is convenio (5), the number padded to 5 and a modulo-11 digit: "12345" + "00101" +
    // "6". With an empty convenio the first five digits are zeros, as in "00000571954".
    const Caso casos[] = {
        {"CSB", "101", "12345", "12345001016"},
        {"1", "102", "12345", "12345001024"},
        {"CSB", "57195", "17160", "17160571950"},
        {"CSB", "57195", "", "00000571954"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        // The convenio is changed before the title is made, and only this value varies from the
        // fixture beneficiary.
        c.cob.Cedente().Convenio = QString::fromLatin1(k.convenio);
        TCobTitulo &t = c.titulo(k.carteira, k.nosso);
        const QString campo = c.cob.Banco().MontarCampoNossoNumero(t);
        EXPECT_EQ(QString::fromLatin1(k.campo), campo) << k.carteira << "/" << k.nosso;
        // Checks the last digit with the local modulo11 and weights up to 7, independently of the
        // engine. For "0000057195" the sum is 106, remainder 7, giving the trailing 4.
        EXPECT_EQ(modulo11(campo.left(10), 7), campo.right(1).toInt()) << "dígito conferido: " << k.nosso;
        // The beneficiary-code field is the agency and CodigoCedente joined by a hyphen, the same
        // for every case.
        EXPECT_EQ(QStringLiteral("0123-123456"), c.cob.Banco().MontarCampoCodigoCedente(t));
    }

    // CNR: the number, "-", its digit, 4 and the digit of number + code + due date.
    Cobranca c;
    c.cob.Cedente().CodigoCedente = QStringLiteral("1234567");
    TCobTitulo &t = c.titulo("CNR", "12345");
    // The CNR number is left-padded to the thirteen digits allowed for that carteira.
    EXPECT_EQ(QStringLiteral("0000000012345"), t.NossoNumero());
    // Over "0000000012345" with weights 2..9 the sum is 50, remainder 6, so the first digit is 5.
    const QString d1 = QString::number(modulo11(QStringLiteral("0000000012345"), 9));
    // The 15 digits of number, first digit and 4 become 1234554. Adding the code 1234567 and
    // 100426, which is 10/04/2026 written ddMMyy, gives 2569547.
    const qint64 soma = (QStringLiteral("0000000012345") + d1 + u'4').toLongLong() + 1234567 + 100426;
    // Over "2569547" the weighted sum is 178, remainder 2, so the second digit is 9, which is what
    // makes "549".
    const QString d2 = QString::number(modulo11(QString::number(soma), 9));
    EXPECT_EQ(QStringLiteral("549"), d1 + u'4' + d2);
    EXPECT_EQ(QStringLiteral("0000000012345-549"), c.cob.Banco().MontarCampoNossoNumero(t));
    EXPECT_EQ(QStringLiteral("1234567"), c.cob.Banco().MontarCampoCodigoCedente(t));

    // A beneficiary code that is not a number cannot make the CNR digit.
    c.cob.Cedente().CodigoCedente = QStringLiteral("12A");
    // The CNR digit adds the code as a number, so a letter in it must raise ErroCobranca rather
    // than be read as something else.
    EXPECT_THROW(c.cob.Banco().CalcularDigitoVerificador(t), ErroCobranca);
}

// ---- Barcode and digitable line ----

TEST(HSBCCodigoBarras, VetoresPublicadosECarteira1)
{
    const QJsonDocument doc = entrada_teste::lerJson(QStringLiteral(QUITANOR_VETORES "/hsbc.json"));
    const QJsonArray casos = doc.object().value(u"casos").toArray();
    // At least one published case is needed, or the loop would pass without checking anything.
    ASSERT_GE(casos.size(), 1);
    for (const QJsonValue &caso : casos) {
        // As published ("CSB"), and with the product code "1" in its place.
        for (const char *carteira : {"", "1"}) {
            // A copy of the case's input, so the rewrite for carteira "1" never reaches the
            // published data that the next pass reads.
            QJsonObject entrada = caso.toObject().value(u"entrada").toObject();
            if (*carteira) {
                QJsonArray titulos = entrada.value(u"Titulos").toArray();
                for (qsizetype i = 0; i < titulos.size(); ++i) {
                    // QJsonArray::at returns a copy, so the changed object has to be put back with
                    // replace, and the array put back into the input.
                    QJsonObject o = titulos.at(i).toObject();
                    o.insert(u"Carteira", QString::fromLatin1(carteira));
                    titulos.replace(i, o);
                }
                entrada.insert(u"Titulos", titulos);
            }
            TCobBoleto cob;
            entrada_teste::preencher(cob, entrada);
            const QJsonArray esperado = caso.toObject().value(u"esperado").toArray();
            // The count is asserted first so that esperado.at(i) below always has an element for
            // each title.
            ASSERT_EQ(esperado.size(), cob.ListadeBoletos().Count());
            for (int i = 0; i < cob.ListadeBoletos().Count(); ++i) {
                TCobTitulo &t = cob.ListadeBoletos()[i];
                const QJsonObject e = esperado.at(i).toObject();
                const QString codigo = cob.Banco().MontarCodigoBarras(t);
                // The stream shows the carteira as stored, "001" on the second pass, so a failure
                // tells which pass it came from.
                EXPECT_EQ(e.value(u"CodigoBarras").toString(), codigo) << "carteira " << t.Carteira().toStdString();
                EXPECT_EQ(e.value(u"LinhaDigitavel").toString(), cob.Banco().MontarLinhaDigitavel(codigo, t));
                EXPECT_TRUE(conferencia::codigoValido(codigo));
            }
        }
    }
}

TEST(HSBCCodigoBarras, CasosCalculadosAMao)
{
    // Name, inputs, due date and the expected free field, meaning barcode positions 20 to 44.
    struct Caso {
        const char *nome, *carteira, *nosso, *codigoCedente;
        QDate vencimento;
        const char *campoLivre;
    };
    // The Julian date is the three-digit day of the year followed by the year's last digit. 5
    // February 2009 is day 036 of 2009, giving "0369", and 31 December 2020 is day 366 of a leap
    // year, giving "3660".
    const Caso casos[] = {
        // CSB: nosso número with digit (11), agency, account, account digit (2), 00, product 1.
        {"CSB", "CSB", "101", "123456", QDate(2026, 4, 10), "12345001016" "0123" "12345" "06" "00" "1"},
        {"CSB carteira 1", "1", "101", "123456", QDate(2026, 4, 10), "12345001016" "0123" "12345" "06" "00" "1"},
        // CNR: code (7), nosso número (13), Julian date (day 100 of 2026 -> 1006), product 2.
        {"CNR", "CNR", "12345", "1234567", QDate(2026, 4, 10), "1234567" "0000000012345" "1006" "2"},
        {"CNR carteira 2", "2", "12345", "1234567", QDate(2026, 4, 10), "1234567" "0000000012345" "1006" "2"},
        {"CNR 5 de fevereiro de 2009", "CNR", "1", "42", QDate(2009, 2, 5), "0000042" "0000000000001" "0369" "2"},
        {"CNR 31 de dezembro de 2020", "CNR", "1", "42", QDate(2020, 12, 31), "0000042" "0000000000001" "3660" "2"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        // The code goes into the CNR free field padded to seven digits, as "0000042" from "42".
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(k.codigoCedente);
        TCobTitulo &t = c.titulo(k.carteira, k.nosso);
        t.setVencimento(DataHora::deData(k.vencimento));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        EXPECT_TRUE(conferencia::codigoValido(codigo)) << k.nome;
        // 399 is the bank and the 9 after it is the currency, ahead of the general digit at
        // position 5.
        EXPECT_EQ(QStringLiteral("3999"), codigo.left(4)) << k.nome;
        EXPECT_EQ(QStringLiteral("0000015000"), codigo.mid(9, 10)) << k.nome;
        // Everything after the value is compared as one block, so any digit moving between
        // subfields also fails here.
        EXPECT_EQ(QString::fromLatin1(k.campoLivre), codigo.mid(19)) << k.nome;
        // The digitable line is rebuilt from the barcode by ConferenciaBoleto, not taken from the
        // engine, so a fault shared by both engine routines still shows.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo)) << k.nome;
    }
    // The whole CNR barcode of the first CNR case, with its general digit.
    Cobranca c;
    c.cob.Cedente().CodigoCedente = QStringLiteral("1234567");
    TCobTitulo &t = c.titulo("CNR", "12345");
    // The full code adds the general digit 1 and the due-date factor at positions 6 to 9 to the
    // free field of the CNR case above.
    EXPECT_EQ(QStringLiteral("39991141200000150001234567000000001234510062"), c.cob.Banco().MontarCodigoBarras(t));
}

TEST(HSBCCodigoBarras, CarteiraInvalidaEDadosQueNaoCabem)
{
    Cobranca c;
    TCobTitulo &t = c.titulo("CNR", "1");
    // setCarteira accepts "3", and the refusal comes only when the barcode is built.
    t.setCarteira(QStringLiteral("3"));
    try {
        c.cob.Banco().MontarCodigoBarras(t);
        ADD_FAILURE() << "carteira 3 aceita";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""), e.mensagem());
    }
    Cobranca c2;
    // An eight-digit code does not fit the seven-digit field of the CNR free field.
    c2.cob.Cedente().CodigoCedente = QStringLiteral("12345678");
    EXPECT_THROW(c2.cob.Banco().MontarCodigoBarras(c2.titulo("CNR", "1")), ErroCobranca);
    Cobranca c3;
    // A six-digit convenio does not fit the five digits it takes at the start of the CSB
    // nosso-número field.
    c3.cob.Cedente().Convenio = QStringLiteral("123456");
    EXPECT_THROW(c3.cob.Banco().MontarCodigoBarras(c3.titulo("CSB", "1")), ErroCobranca);
}

// ---- Remittance ----

TEST(HSBCRemessa, ArquivoIgualAoEscritoAMao)
{
    // The collection is kept here so that the run's effects on its titles could be checked after
    // the comparison.
    TCobBoleto cob;
    // Runs after the JSON has been read, because the JSON carries no clock and the file's dates
    // depend on it.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        c.Agora = DataHora::deData(2026, 3, 16);
    });
}

TEST(HSBCRemessa, DetalheCampoACampo)
{
    // A name, a change to the default title or beneficiary, and the expected text between columns
    // primeira and ultima of the detail line.
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        int primeira, ultima;
        const char *esperado;
    };
    // Worked values: instruction 16 writes the fine date 11/04/2026 as 110426, 2.5% as 0250, then
    // three blanks. Instruction 73 writes 0200 for 2% and ends in 003, the three days from the
    // 10/04 due date to 13/04.
    const Caso casos[] = {
        {"carteira 1 grava o nosso número impresso", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("1")); }, 63, 73, "12345001016"},
        {"abatimento concedido", [](Cobranca &, TCobTitulo &t) {
             t.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
             t.ValorAbatimento = Dinheiro::deCentavos(1234);
         }, 206, 218, "0000000001234"},
        {"multa instrução 16", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral("16");
             t.PercentualMulta = 2.5;
             t.DataMoraJuros = DataHora::deData(2026, 4, 11);
         }, 206, 218, "1104260250   "},
        {"multa instrução 22", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral("22");
             t.PercentualMulta = 2;
             t.DataMoraJuros = DataHora::deData(2026, 4, 15);
         }, 206, 218, "0000000300005"},
        {"multa instrução 73", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral("73");
             t.PercentualMulta = 2;
             t.DataMoraJuros = DataHora::deData(2026, 4, 13);
         }, 206, 218, "      0200003"},
        {"sem multa, zeros", [](Cobranca &, TCobTitulo &t) { t.Instrucao1 = QStringLiteral("16"); }, 206, 218, "0000000000000"},
        {"banco emite", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ResponEmissao = tbBancoEmite; }, 391, 394, "S  9"},
        {"protesto 5 dias", [](Cobranca &, TCobTitulo &t) { t.setDataProtesto(DataHora::deData(2026, 4, 15)); }, 391, 394, " 059"},
        {"espécie DS", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("DS"); }, 148, 150, "10N"},
        {"espécie DM sem código", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("DM"); }, 148, 150, "DMN"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "99"},
        {"CEP com hífen", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("89010-000"); }, 327, 334, "89010000"},
        {"CEP sem o zero inicial", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("1310100"); }, 327, 334, "01310100"},
        {"desconto antes de 2000", [](Cobranca &, TCobTitulo &t) { t.DataDesconto = DataHora::deData(1999, 12, 31); }, 74, 79, "000000"},
        {"baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 108, 110, "102"},
        {"sustar protesto e baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtestoBaixa; }, 109, 110, "18"},
        {"outros dados", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias; }, 109, 110, "31"},
        {"avalista", [](Cobranca &, TCobTitulo &t) { t.Sacado.setAvalista(QStringLiteral("Financeira Gama")); }, 352, 366, "FINANCEIRA GAMA"},
    };
    // A fresh collection and default title for each case, so one case's change cannot reach
    // another.
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // The change is made after the title is created and before any record is generated, so it
        // counts for the detail line.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            // The header goes first, so the detail is the second line, at index 1.
            c.cob.Banco().GerarRegistroHeader400(1, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        // Exactly header plus one detail; an extra or missing line would shift the index checked
        // below.
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
    }
}

TEST(HSBCRemessa, TituloQueNaoCabeEErroENaoDeixaRegistro)
{
    // A name, a change that no longer fits the record, and a piece of text the error message must
    // contain.
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Worked limits: 08/08/2026 is 120 days after the 10/04/2026 due date. Account 12345 plus
    // digit "123" makes eight digits. 100000000000 reais is 10^13 centavos, fourteen digits.
    const Caso casos[] = {
        {"protesto a 120 dias", [](Cobranca &, TCobTitulo &t) { t.setDataProtesto(DataHora::deData(2026, 8, 8)); }, "prazo de protesto"},
        {"CEP de 9 dígitos", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("890100001"); }, "CEP"},
        {"conta e dígito com 8 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QStringLiteral("123"); }, "Conta"},
        {"multa de 100%", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral("16");
             t.PercentualMulta = 100;
         }, "percentual de multa"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        // The header is written before the title is changed, so the only line expected afterwards
        // is this one.
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        esperarErro(k.nome, [&] { c.cob.Banco().GerarRegistroTransacao400(t, r); }, k.trecho);
        // Still one line: the refused title must leave no partial detail in the list.
        EXPECT_EQ(1, r.Count()) << k.nome;
    }

    // The printed CNR number has 16 digits: it has no place in the 11 of the record.
    Cobranca c;
    c.cob.Cedente().CodigoCedente = QStringLiteral("1234567");
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    TCobTitulo &cnr = c.titulo("CNR", "12345");
    EXPECT_THROW(c.cob.Banco().GerarRegistroTransacao400(cnr, r), ErroCobranca);
    EXPECT_EQ(1, r.Count());
}

// ---- Return ----

struct TituloEsperado {
    // The 1-based line of the detail in the return file, used only to name the failure.
    int linha;
    const char *nossoNumero, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    // nullptr means only the code prefix of the description is checked, for codes whose kind has
    // no fixed text.
    const char *descricao;
    QStringList motivos, descricoes;
    QDate ocorrencia, vencimento, credito;
    // Money in centavos: face value, fee, rebate, discount, amount paid and interest.
    int64_t valor, tarifa, abatimento, desconto, pago, juros;
};

void conferir(const TCobBoleto &cob, std::span<const TituloEsperado> esperados, const char *carteira)
{
    // Asserted before the loop, so the expected array is never indexed past its end.
    ASSERT_EQ(int(esperados.size()), cob.ListadeBoletos().Count());
    for (int i = 0; i < cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[std::size_t(i)];
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        // Every title must come back with the given carteira: "001" from the CSB file, "002" from
        // the CNR one.
        EXPECT_EQ(QString::fromLatin1(carteira), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        EXPECT_EQ(QString::fromLatin1(e.seuNumero), t.SeuNumero.trimmed());
        EXPECT_EQ(QString::fromLatin1(e.documento), t.NumeroDocumento.trimmed());
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        if (e.descricao) {
            EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        } else {
            // For the generic kind, the description need only begin with the code as written in
            // the file.
            EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QString::fromLatin1(e.codigo)))
                << t.OcorrenciaOriginal.Descricao().toStdString();
        }
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        // HSBC's reader fills none of these three values, so each title must keep them at zero.
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
        EXPECT_EQ(Dinheiro(), t.ValorOutrasDespesas);
        EXPECT_EQ(Dinheiro(), t.ValorOutrosCreditos);
    }
}

TEST(HSBCRetorno, ArquivoCSBLidoEmTitulosCreditadosNaDataDoHeader)
{
    Cobranca c;
    // The Cobranca beneficiary matches the fixture's CNPJ, agency, account and code, so the file's
    // identity checks pass.
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_csb.ret")), QStringLiteral("retorno_csb.ret"));
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    // The credit date for the cash book comes from the header. The expected table below repeats it
    // on every title.
    EXPECT_EQ(DataHora::deData(2026, 3, 16), c.cob.DataCreditoLanc);
    // The account digit is overwritten from the file, so the fixture's "6" comes back as "06".
    EXPECT_EQ(QStringLiteral("06"), c.cob.Cedente().ContaDigito);

    // Every CSB title carries the header's credit date: the cash book is dated by it.
    const QDate d1403(2026, 3, 14), d1303(2026, 3, 13), d1004(2026, 4, 10), credito(2026, 3, 16);
    const TituloEsperado esperados[] = {
        {2, "12345001016", "NF0101", "0101-1", "02", toRetornoRegistroConfirmado, "02-Entrada Confirmada",
         {"00"}, {"00-Ocorrencia aceita"}, d1403, d1004, credito, 15000, 195, 0, 0, 0, 0},
        {3, "12345001024", "NF0102", "0102-1", "03", toRetornoRegistroRecusado, "03-Entrada Rejeitada",
         {"08", "48"}, {"Nosso número inválido", "CEP inválido"}, d1403, d1004, credito, 123456, 0, 0, 0, 0, 0},
        {4, "12345001032", "NF0103", "0103-1", "06", toRetornoLiquidado, "06-Liquidação normal",
         {"00"}, {"00-Titulo pago com dinheiro"}, d1303, QDate(2026, 3, 5), credito, 20000, 245, 1000, 500, 18820, 320},
        {5, "12345001040", "NF0104", "0104-1", "17", toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após baixa ou Título não registrado", {"00"}, {"00-Pago com dinheiro"}, d1303, QDate(2026, 2, 1),
         credito, 8000, 245, 0, 0, 8000, 0},
        {6, "12345001059", "NF0105", "0105-1", "28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas",
         {"02", "03"}, {"02-Tarifa de permanência título cadastrado", "03-Tarifa de sustação"}, d1403, {}, credito, 0, 500, 0, 0, 0, 0},
        {7, "12345001067", "NF0106", "0106-1", "19", toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação Recebimento Instrução de Protesto", {"A"}, {"A - Aceito"}, d1403, d1004, credito, 12345, 0, 0, 0, 0, 0},
        {8, "12345001075", "NF0107", "0107-1", "47", toRetornoOutrasOcorrencias, nullptr,
         {"00"}, {"Sem Motivo"}, d1403, d1004, credito, 100, 0, 0, 0, 0, 0},
        {9, "12345001083", "NF0108", "0108-1", "09", toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo",
         {"00"}, {"00-Ocorrencia aceita"}, d1403, d1004, credito, 4500, 0, 0, 0, 0, 0},
    };
    conferir(c.cob, esperados, "001");
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), c.cob.Cedente().CNPJCPF());
    EXPECT_EQ(pJuridica, c.cob.Cedente().TipoInscricao);
}

TEST(HSBCRetorno, ArquivoCNRLidoEmTitulos)
{
    Cobranca c;
    // Cleared before reading; it stays empty afterwards, so the CNR reader takes no credit date
    // from its header.
    c.cob.DataCreditoLanc = DataHora();
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_cnr.ret")), QStringLiteral("retorno_cnr.ret"));
    EXPECT_EQ(DataHora(), c.cob.DataCreditoLanc);
    const QDate d1603(2026, 3, 16), d1403(2026, 3, 14), d1004(2026, 4, 10);
    // Codes with no kind of their own (16, 99) keep CodigoRetorno as written, while the kind and
    // description follow the code they are filed under.
    const TituloEsperado esperados[] = {
        {2, "0000000012345", "201001", "201001", "06", toRetornoLiquidado, "06-Liquidação normal",
         {"00"}, {"00-Titulo pago com dinheiro"}, d1603, d1004, QDate(2026, 3, 17), 15000, 150, 0, 0, 15000, 0},
        // 16, paid by cheque, is a payment.
        {3, "0000000012346", "201002", "201002", "16", toRetornoLiquidado, "06-Liquidação normal",
         {"15"}, {"15-Titulo pago com cheque"}, d1603, d1004, QDate(2026, 3, 18), 9000, 0, 0, 0, 9100, 100},
        {4, "0000000012347", "201003", "201003", "99", toRetornoRegistroRecusado, "03-Entrada Rejeitada",
         {"20"}, {"Valor do título inválido"}, d1403, d1004, {}, 5000, 0, 0, 0, 0, 0},
        {5, "0000000012348", "201004", "201004", "55", toRetornoOutrasOcorrencias, nullptr,
         {"00"}, {"Sem Motivo"}, d1403, d1004, {}, 700, 0, 0, 0, 0, 0},
    };
    conferir(c.cob, esperados, "002");
}

// The fixture split into lines, so a test can damage one line and join them again with juntar.
QList<QByteArray> linhasDe(const char *arquivo)
{
    return linhasDoArquivo(PASTA + QString::fromLatin1(arquivo));
}

TEST(HSBCRetorno, ArquivosDanificadosOuDeOutroBeneficiarioNaoLeemNenhumTitulo)
{
    // Either a change to the file's lines or a change to the beneficiary, and a piece of text the
    // error must contain.
    struct Caso {
        const char *nome, *arquivo;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *mensagem;   // contained in the error
    };
    // Damage includes a truncated detail, letters in numeric fields and a missing trailer. The
    // others keep the file and make the beneficiary's CNPJ, code, agency or account differ from
    // the file's.
    const Caso casos[] = {
        {"CSB detalhe curto", "retorno_csb.ret", [](QList<QByteArray> &l) { l[2].truncate(300); }, nullptr, "linha 3"},
        {"CNR detalhe curto", "retorno_cnr.ret", [](QList<QByteArray> &l) { l[1].truncate(318); }, nullptr, "linha 2"},
        {"ocorrência não numérica", "retorno_csb.ret", [](QList<QByteArray> &l) { trocar(l[1], 109, "0X"); }, nullptr, "Código de ocorrência"},
        {"motivo não numérico", "retorno_cnr.ret", [](QList<QByteArray> &l) { trocar(l[2], 321, "4X"); }, nullptr, "Motivo da ocorrência 2"},
        {"valor não numérico", "retorno_csb.ret", [](QList<QByteArray> &l) { trocar(l[3], 254, "X"); }, nullptr, "Valor pago"},
        {"sem trailer", "retorno_cnr.ret", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, "trailer"},
        {"CNPJ de outro beneficiário", "retorno_csb.ret", nullptr,
         [](Cobranca &c) { c.cob.Cedente().setCNPJCPF(QStringLiteral("11444777000161")); }, "CNPJ\\CPF do arquivo inválido"},
        {"código de outro beneficiário", "retorno_cnr.ret", nullptr,
         [](Cobranca &c) { c.cob.Cedente().CodigoCedente = QStringLiteral("654321"); },
         "Cedente do arquivo inválido\r\rInformado = 654321\rEsperado = 00000123456"},
        {"agência de outro beneficiário", "retorno_csb.ret", nullptr,
         [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("321")); },
         "Agencia do arquivo inválido\r\rInformado = 0321\rEsperado = 0123"},
        {"conta de outro beneficiário", "retorno_csb.ret", nullptr,
         [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("54321")); },
         "Conta do arquivo inválido\r\rInformado = 54321\rEsperado = 12345"},
    };
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDe(k.arquivo);
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        // A title made before the read: the count of 0 below shows the failed read leaves neither
        // it nor any partial title.
        c.titulo();
        try {
            c.cob.LerRetorno(juntar(linhas), QString::fromLatin1(k.arquivo));
            ADD_FAILURE() << k.nome << ": arquivo aceito";
        } catch (const ErroCobranca &e) {
            // Only part of the message is required, so the wording around it may change without
            // breaking the test.
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.mensagem))) << k.nome << ": " << msg(e);
        }
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }

    QList<QByteArray> outro = linhasDe("retorno_csb.ret");
    // Puts another bank's number into the header's bank field so that the HSBC reader must refuse
    // the whole file.
    trocar(outro[0], 77, "341");
    Cobranca c;
    try {
        // Calls the bank's reader directly with the file name, which appears in the message.
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(outro), QStringLiteral("itau.ret")));
        ADD_FAILURE() << "retorno de outro banco aceito";
    } catch (const ErroCobranca &e) {
        // The message is compared exactly, including the file name running straight into the text
        // with no space.
        EXPECT_EQ(QStringLiteral("itau.retnão é um arquivo de retorno do HSBC"), e.mensagem());
    }
    // After a failed read, titles are sized by their carteira again.
    TCobTitulo &t = c.titulo("CSB", "1");
    // Six digits are refused again for CSB, as in the first layout test.
    EXPECT_THROW(t.setNossoNumero(QStringLiteral("123456")), ErroCobranca);
}

TEST(HSBCRetorno, MotivosEOcorrenciaEmBranco)
{
    // Occurrence code for columns 109-110, ten reason characters for column 319 and one character
    // for column 295, with the reason codes and descriptions expected.
    struct Caso {
        const char *ocorrencia, *motivos, *posicao295;
        QStringList codigos, descricoes;
    };
    // Zero pairs in the reasons are dropped and all zeros read as "00". The same code 00 is
    // described differently per occurrence. For occurrence 19 the reason is the character at 295,
    // not the reasons field.
    const Caso casos[] = {
        {"02", "0000000000", " ", {"00"}, {"00-Ocorrencia aceita"}},
        {"03", "0000000000", " ", {"00"}, {"Sem Motivo"}},
        {"03", "0700000009", " ", {"07", "09"}, {"Agencia\\Conta\\Digito invalido", "Nosso numero duplicado"}},
        {"10", "0000000000", " ", {"00"}, {"00-Baixado conforme instrucoes na agencia"}},
        {"27", "7700000000", " ", {"77"}, {"70-Transferencia para desconto nao permitido para a carteira"}},
        {"12", "0700000000", " ", {"07"}, {"07 - Outros Motivos"}},
        {"19", "0800000000", "a", {"a"}, {"D - Desprezado"}},
        // Two blanks: kind "other occurrences", reasons read as for 00.
        {"  ", "0000000000", " ", {"00"}, {"Sem Motivo"}},
    };
    const QList<QByteArray> base = linhasDe("retorno_csb.ret");
    for (const Caso &k : casos) {
        // A minimal file of header, first detail and trailer, so each case reads back exactly one
        // title.
        QList<QByteArray> l{base.first(), base[1], base.last()};
        trocar(l[1], 109, k.ocorrencia);
        trocar(l[1], 295, k.posicao295);
        trocar(l[1], 319, k.motivos);
        Cobranca c;
        // The file name does not have to match a fixture; the reader takes the content as it is.
        c.cob.LerRetorno(juntar(l), QStringLiteral("m.ret"));
        ASSERT_EQ(1, c.cob.ListadeBoletos().Count());
        const TCobTitulo &t = c.cob.ListadeBoletos()[0];
        EXPECT_EQ(k.codigos, t.MotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
        EXPECT_EQ(k.descricoes, t.DescricaoMotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
        // Two blanks are not a number, yet the file is still read, under the generic kind.
        if (QByteArray(k.ocorrencia) == "  ") {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(t.OcorrenciaOriginal.Tipo));
        }
    }
}

// ---- Code tables ----

TEST(HSBCTabelas, OcorrenciasRemessaEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // Each of these codes must map to a kind whose code is itself and whose description begins
    // with the two digits and a hyphen.
    const int proprios[] = {2, 3, 6, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 27, 28,
                            29, 30, 31, 32, 34, 35, 38};
    for (int codigo : proprios) {
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << codigo;
    }
    // Codes the bank files under another code's kind.
    EXPECT_EQ(nomeEnum(toRetornoLiquidado), nomeEnum(b.CodOcorrenciaToTipo(16)));
    EXPECT_EQ(nomeEnum(toRetornoRecebimentoInstrucaoAlterarDados), nomeEnum(b.CodOcorrenciaToTipo(33)));
    EXPECT_EQ(nomeEnum(toRetornoRegistroRecusado), nomeEnum(b.CodOcorrenciaToTipo(99)));
    // Going the other way, the cheque kind has 16 as its own code, even though 16 read from a file
    // becomes a plain payment.
    EXPECT_EQ(QStringLiteral("16"), b.TipoOCorrenciaToCod(toRetornoTituloPagoEmCheque));
    EXPECT_EQ(QStringLiteral("16-Titulo Pago em Cheque - Vinculado"), b.TipoOcorrenciaToDescricao(toRetornoTituloPagoEmCheque));
    EXPECT_EQ(QStringLiteral("02-Entrada Confirmada"), b.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica));
    EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(b.CodOcorrenciaToTipo(47)));

    // Remittance code to kind; 7 also maps to registration, so more than one code can lead to one
    // kind.
    const std::pair<int, TCobTipoOcorrencia> remessa[] = {
        {1, toRemessaRegistrar}, {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar}, {18, toRemessaCancelarInstrucaoProtestoBaixa}, {19, toRemessaCancelarInstrucaoProtesto},
        {31, toRemessaOutrasOcorrencias}, {7, toRemessaRegistrar},
    };
    for (const auto &[codigo, tipo] : remessa)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;

    struct Motivo {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    // The same reason code means different things under different kinds, as 15 does here. Codes
    // without a text fall back to "NN - Outros Motivos", with the code and spaces around the
    // hyphen.
    const Motivo motivos[] = {
        {toRetornoRegistroConfirmado, 67, "67-Débito automático agendado"},
        {toRetornoRegistroConfirmado, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
        {toRetornoRegistroConfirmado, 76, "76 - Outros Motivos"},
        {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do banco inválido"},
        {toRetornoComandoRecusado, 1, "01-Código do banco inválido"},
        {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
        {toRetornoDebitoTarifas, 107, "107-Tarifa de informação de título pago via arquivo"},
        {toRetornoDebitoTarifas, 108, "108 - Outros Motivos"},
        {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
    };
    for (const Motivo &m : motivos)
        EXPECT_EQ(QString::fromUtf8(m.texto), b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo)) << m.codigo;
}

} // namespace
