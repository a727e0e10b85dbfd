// Bradesco (237): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Bradesco's
// layout (tests/fixtures/bradesco) and from published boletos (tests/fixtures/vetores).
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
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Folder of the hand-written Bradesco fixtures; the remittance comparison, retorno.ret and
// retorno_pix.ret are all read from here.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/bradesco/");

// Turns an error's message into std::string so it can be streamed into a gtest failure text.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// A Bradesco collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    // The collection under test; each test or case builds its own Cobranca, so no beneficiary or
    // title state carries from one case to the next.
    TCobBoleto cob;
    Cobranca()
    {
        // A fixed clock: the header date 160326 at positions 95-100 comes from this value, so
        // generated records are the same on every run.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // Selects the Bradesco layout; every later call through Banco() uses Bradesco's widths,
        // tables and record positions.
        cob.Banco().setTipoCobranca(cobBradesco);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        // Written zero-padded to 20 digits in the header (positions 27-46), and compared with the
        // company code of a return file.
        c.CodigoCedente = QStringLiteral("4567890");
        // Four digits, the bank's agency width; a longer agency makes MontarCodigoBarras throw, as
        // DadosQueNaoCabemSaoErro checks.
        c.setAgencia(QStringLiteral("1234"));
        c.AgenciaDigito = QStringLiteral("5");
        // Stored zero-padded to the bank's seven-digit account width, so Conta() reads back
        // 0012345.
        c.setConta(QStringLiteral("12345"));
        c.ContaDigito = QStringLiteral("6");
    }

    // A plain title: portfolio 09, nosso número 101, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // The title lands in cob's list: ArquivoDanificadoNaoLeNenhumTitulo adds one this way
        // before a failing read and then expects the list to be empty.
        TCobTitulo &t = tituloDeExemplo(cob, QStringLiteral("09"), QStringLiteral("101"), QStringLiteral("NF0101"), QStringLiteral("0101-1"));
        return t;
    }

    // The records of one title (detail and, when there is one, the message record).
    TLinhasRemessa registros(TCobTitulo &t)
    {
        // The header goes first so the detail gets sequence 000002; no trailer is written, so a
        // plain title gives two lines and the checks read the detail at index 1.
        TLinhasRemessa r;
        cob.Banco().GerarRegistroHeader400(1, r);
        cob.Banco().GerarRegistroTransacao400(t, r);
        return r;
    }
};

// ---- Constants and printed fields ----

TEST(BradescoLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // 237 is the bank number that opens every barcode below, and 2 is its check digit.
    EXPECT_EQ(237, b.Numero());
    EXPECT_EQ(2, b.Digito());
    EXPECT_EQ(QStringLiteral("Bradesco"), b.Nome());
    // Eleven digits of nosso número, which is why the detail writes it as 00000000101 plus its
    // digit.
    EXPECT_EQ(11, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(7, b.TamanhoConta());
    EXPECT_EQ(2, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do Bradesco"), b.LocalPagamento());
    // The beneficiary's numbers take the bank's widths.
    EXPECT_EQ(QStringLiteral("1234"), c.cob.Cedente().Agencia());
    // setConta("12345") reads back padded to the seven digits of TamanhoConta.
    EXPECT_EQ(QStringLiteral("0012345"), c.cob.Cedente().Conta());
}

TEST(BradescoLayout, DigitoDoNossoNumeroECamposImpressos)
{
    struct Caso {
        // Portfolio, nosso número as typed, and the expected check digit, which can be the letter
        // P.
        const char *carteira, *nosso, digito;
    };
    // 09 + 00000000001: remainder 10 -> 1; 09/100 remainder 1 -> P; 09/105 remainder 0 -> 0.
    const Caso casos[] = {
        {"09", "1", '1'},          {"09", "100", 'P'},       {"09", "105", '0'},
        {"09", "101", '8'},        {"09", "114", 'P'},       {"19", "1", 'P'},
        {"06", "75896452", '5'},   {"03", "777700168", '5'},
    };
    // A fresh collection per case keeps one case's portfolio or number from leaking into the next.
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        // The digit depends on both portfolio and number: 09/1 gives 1 but 19/1 gives P, so the
        // portfolio is part of the calculation.
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        EXPECT_EQ(QString(QLatin1Char(k.digito)), digito) << k.carteira << "/" << k.nosso;
        // The printed field joins portfolio, '/', the number as setNossoNumero stored it, '-', and
        // the digit; 09/101 gives digit 8, which also ends the detail's positions 71-82
        // (000000001018).
        EXPECT_EQ(QString::fromLatin1(k.carteira) + u'/' + t.NossoNumero() + u'-' + digito,
                  c.cob.Banco().MontarCampoNossoNumero(t));
    }
    Cobranca c;
    // Agency and its digit, then the account at its seven-digit width and its digit.
    EXPECT_EQ(QStringLiteral("1234-5/0012345-6"), c.cob.Banco().MontarCampoCodigoCedente(c.titulo()));
    EXPECT_EQ(QStringLiteral("09"), c.cob.Banco().MontarCampoCarteira(c.titulo()));
}

// ---- Barcode and digitable line ----

TEST(BradescoCodigoBarras, VetoresPublicados)
{
    // Runs the published boletos listed in bradesco.json through the shared vector checker.
    entrada_teste::conferirVetores(QStringLiteral("bradesco.json"), 5);
}

TEST(BradescoCodigoBarras, FatorDeVencimentoReiniciaEm2025)
{
    struct Caso {
        // Each case sets only the due date; agency, portfolio, number, account and value stay
        // those of the plain title.
        QDate vencimento;
        const char *codigo, *linha;
    };
    // Agency 1234, portfolio 09, nosso número 101, account 0012345, 150.00.
    const Caso casos[] = {
        {QDate(2025, 2, 21), "23791999900000150001234090000000010100123450",
         "23791.23405 90000.000019 01001.234507 1 99990000015000"},
        {QDate(2025, 2, 22), "23797100000000150001234090000000010100123450",
         "23791.23405 90000.000019 01001.234507 7 10000000015000"},
        {QDate(2026, 4, 10), "23797141200000150001234090000000010100123450",
         "23791.23405 90000.000019 01001.234507 7 14120000015000"},
    };
    // The dates straddle the factor restart: 21/02/2025 takes 9999 and 22/02/2025 starts over at
    // 1000; 10/04/2026 is 412 days after it (365 to 22/02/2026, 28 to 22/03, 19 to 10/04), so its
    // factor is 1412.
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setVencimento(DataHora::deData(k.vencimento));
        // The barcode reads 2379 (bank and currency), the general check digit, the four-digit
        // factor, ten digits of value (0000015000), then the 25-character free field 1234 09
        // 00000000101 0012345 0.
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        EXPECT_EQ(QString::fromLatin1(k.codigo), codigo) << k.vencimento.toString(Qt::ISODate).toStdString();
        // The first three fields of the line hold only the bank code and the free field, so they
        // are the same for all three dates; only the general digit and the final factor-plus-value
        // group change.
        EXPECT_EQ(QString::fromLatin1(k.linha), c.cob.Banco().MontarLinhaDigitavel(codigo, t));
        // A second, independent check of the barcode's general digit through the shared checker.
        EXPECT_TRUE(conferencia::codigoValido(codigo));
    }
}

TEST(BradescoCodigoBarras, CamposDaLinhaTrazemSeusDigitos)
{
    // Varying each part of the free field moves the digit of the field that holds it.
    struct Caso {
        const char *agencia, *carteira, *nosso, *conta;
        // 999999999 centavos (9,999,999.99) fills all ten value digits, and 1 centavo tests the
        // low end.
        int centavos;
    };
    const Caso casos[] = {
        {"1234", "09", "101", "12345", 15000},
        {"9999", "09", "101", "12345", 15000},
        {"1234", "06", "99999999999", "12345", 1},
        {"0001", "19", "1", "9999999", 999999999},
        {"1172", "06", "75896452", "403005", 295295},
    };
    // Each row changes one part of the free field or the value, so a check digit computed over the
    // wrong slice would show up in that row.
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().setAgencia(QString::fromLatin1(k.agencia));
        c.cob.Cedente().setConta(QString::fromLatin1(k.conta));
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        t.setValorDocumento(Dinheiro::deCentavos(k.centavos));
        // The account 403005 in the last row is stored as 0403005, so the free field uses the
        // padded form.
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        // The free field starts at the 20th character (mid(19)) and is built from the stored,
        // padded fields, with a trailing zero.
        EXPECT_TRUE(conferencia::codigoValido(codigo));
        // Free field: agency, portfolio, nosso número, account, zero.
        EXPECT_EQ(c.cob.Cedente().Agencia() + t.Carteira() + t.NossoNumero() + c.cob.Cedente().Conta() + u'0',
                  codigo.mid(19));
        // linhaDoCodigo confirms the digitable line turns back into this barcode, including each
        // field's recalculated digit.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo));
    }
}

TEST(BradescoCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        // Receives the collection and the title, so a case can spoil either the beneficiary or the
        // title already created.
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        // The text looked for in the error message.
        const char *trecho;
    };
    const Caso casos[] = {
        {"agência de 5 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setAgencia(QStringLiteral("12345-6")); }, "agência"},
        {"carteira com letras", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("CR")); }, ""},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, ""},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // The adjustment runs after titulo(), so it changes the title already in the collection.
        k.ajuste(c, t);
        // Each case runs its own expectation of a throw, named by k.nome, so one case that passes
        // cannot hide another.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
}

// ---- Remittance ----

TEST(BradescoRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // The lambda only fixes the clock; every other input of the remittance comes from what
    // conferirRemessaDaPasta finds in PASTA.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        c.Agora = DataHora::deData(2026, 3, 16);
    });
}

TEST(BradescoRemessa, HeaderCampoACampo)
{
    Cobranca c;
    // The name is cut to the 30 characters of positions 47-76, and only ASCII letters are
    // upper-cased.
    c.cob.Cedente().Nome = QStringLiteral("Indústria de Móveis Três Irmãos e Filhos Ltda");   // 45 characters
    TLinhasRemessa r;
    // 1234567 is the file number passed to the header, written at 111-117.
    c.cob.Banco().GerarRegistroHeader400(1234567, r);
    ASSERT_EQ(1, r.Count());
    const QString h = r.linhaTexto(0);
    // Every CNAB 400 record is exactly 400 characters wide.
    ASSERT_EQ(400, h.size());
    struct Campo {
        // 1-based, inclusive positions, as the bank's layout lists them.
        int primeira, ultima;
        const char *valor;
    };
    const Campo campos[] = {
        {1, 11, "01REMESSA01"},
        {12, 26, "COBRANCA       "},
        {27, 46, "00000000000004567890"},
        {47, 76, "INDúSTRIA DE MóVEIS TRêS IRMãO"},   // cut at 30; only ASCII letters upper-cased
        {77, 79, "237"},
        {80, 94, "BRADESCO       "},
        {95, 100, "160326"},
        {101, 108, "        "},
        {109, 110, "MX"},
        {111, 117, "1234567"},
        {395, 400, "000001"},
    };
    for (const Campo &k : campos)
        EXPECT_EQ(QString::fromUtf8(k.valor), posicoes(h, k.primeira, k.ultima)) << k.primeira << "-" << k.ultima;
    // Positions 118-394 are all blank, 277 characters.
    EXPECT_EQ(QString(277, u' '), posicoes(h, 118, 394));
    // One byte per character on disk.
    EXPECT_EQ(402, r.conteudo().size());
}

TEST(BradescoRemessa, TrailerCampoACampo)
{
    Cobranca c;
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    c.cob.Banco().GerarRegistroTransacao400(c.titulo(), r);
    c.cob.Banco().GerarRegistroTrailler400(r);
    ASSERT_EQ(3, r.Count());
    // Index 2 is the third record, after the header and the one detail.
    const QString t = r.linhaTexto(2);
    EXPECT_EQ(QStringLiteral("9"), posicoes(t, 1, 1));
    // Between the record type and the sequence only blanks, 393 of them.
    EXPECT_EQ(QString(393, u' '), posicoes(t, 2, 394));
    // The trailer's sequence 000003 counts the header, the detail and the trailer itself.
    EXPECT_EQ(QStringLiteral("000003"), posicoes(t, 395, 400));
}

// One detail-record check: a null ajuste keeps the plain title, and primeira/ultima are 1-based
// inclusive positions in the detail.
struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(BradescoRemessa, DetalheCampoACampo)
{
    // Due date of the plain title; the protest and write-off cases count their days from it.
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const CasoDetalhe casos[] = {
        // The plain title, field by field.
        {"identificação", nullptr, 1, 21, "100000000000000000000"},
        {"carteira, agência, conta e dígito", nullptr, 22, 37, "0090123400123456"},
        {"controle do participante", nullptr, 38, 62, "NF0101                   "},
        {"banco a debitar", nullptr, 63, 65, "000"},
        {"sem multa", nullptr, 66, 70, "00000"},
        {"nosso número e dígito", nullptr, 71, 82, "000000001018"},
        {"desconto por dia", nullptr, 83, 92, "0000000000"},
        {"beneficiário emite", nullptr, 93, 93, "2"},
        {"brancos e aviso", nullptr, 94, 108, "            2  "},
        {"registrar", nullptr, 109, 110, "01"},
        {"documento", nullptr, 111, 120, "0101-1    "},
        {"vencimento e valor", nullptr, 121, 139, "1004260000000015000"},
        {"banco cobrador", nullptr, 140, 147, "00000000"},
        {"espécie DM, aceite, emissão", nullptr, 148, 156, "01N150326"},
        {"instruções vazias", nullptr, 157, 160, "0000"},
        {"sem desconto", nullptr, 174, 179, "000000"},
        {"pagador pessoa jurídica", nullptr, 219, 234, "0211444777000161"},
        {"endereço", nullptr, 275, 314, "RUA DAS FLORES 100                      "},
        {"brancos e CEP", nullptr, 315, 334, "            01310100"},
        {"sem mensagem", nullptr, 335, 394, "                                                            "},
        {"sequência", nullptr, 395, 400, "000002"},

        // Fine: a percentage, or a fixed amount turned into its percentage of the value.
        {"multa 2%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2; }, 66, 70, "20200"},
        {"multa 2,5%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2.5; }, 66, 70, "20250"},
        {"multa fixa 5,00 sobre 250,00",
         [](Cobranca &, TCobTitulo &t) {
             // A fixed 5.00 on 250.00 is 2%, so the field is the flag 2 followed by 0200, the same
             // 20200 as the 2% case.
             t.setValorDocumento(Dinheiro::deReais(250));
             t.MultaValorFixo = true;
             t.PercentualMulta = 5;
         },
         66, 70, "20200"},
        {"multa fixa sem valor do documento",
         [](Cobranca &, TCobTitulo &t) {
             // With zero document value the fixed fine has no base to turn into a percentage, so
             // the flag 2 is followed by 0000.
             t.setValorDocumento(Dinheiro());
             t.MultaValorFixo = true;
             t.PercentualMulta = 5;
         },
         66, 70, "20000"},

        // Instructions.
        {"protesto 10 dias, instrução vazia", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(10)); }, 157, 160, "0610"},
        {"protesto 10 dias, instrução 05",
         [venc](Cobranca &, TCobTitulo &t) {
             // An explicit 05 stays at 157-158, and the 10 days after the due date go to 159-160.
             t.Instrucao1 = QStringLiteral("05");
             t.setDataProtesto(venc.maisDias(10));
         },
         157, 160, "0510"},
        {"protesto com instrução 00 vira 06",
         [venc](Cobranca &, TCobTitulo &t) {
             // Instruction 00 is replaced by 06, and the 5 days are written as 05.
             t.Instrucao1 = QStringLiteral("00");
             t.setDataProtesto(venc.maisDias(5));
         },
         157, 160, "0605"},
        {"outros dados (31)",
         [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias; }, 109, 160,
         "31" "0101-1    " "100426" "0000000015000" "00000000" "01" "N" "150326" "9999"},
        {"baixa 15 dias após o vencimento",
         [venc](Cobranca &, TCobTitulo &t) {
             // The write-off days (15 after the due date) fill 159-160, and 157-158 hold 03, the
             // given 3 padded to two digits.
             t.Instrucao2 = QStringLiteral("3");
             t.DataBaixa = venc.maisDias(15);
         },
         157, 160, "0315"},
        {"instruções informadas", [](Cobranca &, TCobTitulo &t) {
             // " 8" becomes 08 at 157-158, and 18 is kept at 159-160.
             t.Instrucao1 = QStringLiteral(" 8");
             t.Instrucao2 = QStringLiteral("18");
         }, 157, 160, "0818"},

        // Remittance instructions.
        {"baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 109, 110, "02"},
        {"alterar vencimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento; }, 109, 110, "06"},
        {"sustar protesto e baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtestoBaixa; }, 109, 110, "18"},
        {"alterar valor", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo; }, 109, 110, "20"},
        {"sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto; }, 109, 110, "01"},

        // Discount date: zeros when none or before 2000.
        {"desconto até 15/04/2026",
         [](Cobranca &, TCobTitulo &t) {
             // 15/04/2026 goes to 174-179 as 150426, then 10.50 as the thirteen digits
             // 0000000001050 at 180-192.
             t.DataDesconto = DataHora::deData(2026, 4, 15);
             t.ValorDesconto = Dinheiro::deCentavos(1050);
         },
         174, 192, "1504260000000001050"},
        {"desconto antes de 2000", [](Cobranca &, TCobTitulo &t) { t.DataDesconto = DataHora::deData(1999, 12, 31); }, 174, 179, "000000"},
        {"valores", [](Cobranca &, TCobTitulo &t) {
             // The 58 characters are daily interest 0000000000007 (161-173), no discount date
             // 000000 (174-179), no discount (180-192), IOF 0000000000038 (193-205) and abatement
             // 0000000001500 (206-218).
             t.ValorDescontoAntDia = Dinheiro::deCentavos(50);
             // The 0.50 per-day discount set above does not appear in 161-218; it is written at
             // 83-92, as the next row shows.
             t.ValorMoraJuros = Dinheiro::deCentavos(7);
             t.ValorIOF = Dinheiro::deCentavos(38);
             t.ValorAbatimento = Dinheiro::deCentavos(1500);
         }, 161, 218, "0000000000007000000000000000000000000000000380000000001500"},
        {"desconto por dia", [](Cobranca &, TCobTitulo &t) { t.ValorDescontoAntDia = Dinheiro::deCentavos(50); }, 83, 92, "0000000050"},

        // Species.
        {"espécie NP", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("NP"); }, 148, 149, "02"},
        {"espécie NS", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("NS"); }, 148, 149, "03"},
        {"espécie CS", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("CS"); }, 148, 149, "04"},
        {"espécie ND", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("ND"); }, 148, 149, "11"},
        {"espécie DS com brancos", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" DS "); }, 148, 149, "12"},
        {"espécie OU", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("OU"); }, 148, 149, "99"},
        {"espécie sem código", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("RC"); }, 148, 149, "RC"},
        {"espécie longa cortada", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("ABC"); }, 148, 150, "ABN"},

        // Payer.
        {"pagador pessoa física",
         [](Cobranca &, TCobTitulo &t) {
             // The CPF's punctuation is dropped and it is padded to 14 digits after the type 01:
             // 0100052998224725.
             t.Sacado.Pessoa = pFisica;
             t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
         },
         219, 234, "0100052998224725"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "99"},
        {"nome longo com acentos é cortado, não desloca",
         [](Cobranca &, TCobTitulo &t) { t.Sacado.NomeSacado = QStringLiteral("José Antônio da Conceição Gonçalves Magalhães Filho"); },
         235, 275, "JOSé ANTôNIO DA CONCEIçãO GONçALVES MAGAR"},
        {"endereço longo é cortado, não desloca",
         [](Cobranca &, TCobTitulo &t) {
             // Street, number and complement are joined with single spaces and cut to the 40
             // characters of 275-314; the name field before them is also 40 wide (235-274), which
             // is why the long-name row ends with the R of the address.
             t.Sacado.Logradouro = QStringLiteral("Avenida Brigadeiro Faria Lima");
             t.Sacado.Numero = QStringLiteral("1234");
             t.Sacado.Complemento = QStringLiteral("Conjunto 56 Bloco B");
         },
         275, 334, "AVENIDA BRIGADEIRO FARIA LIMA 1234 CONJU            01310100"},
        {"caractere fora do Windows-1252 vira ?", [](Cobranca &, TCobTitulo &t) { t.Sacado.NomeSacado = QStringLiteral("Ana \u0141ukasz"); }, 235, 245, "ANA ?UKASZ "},
        {"mensagem de uma linha", [](Cobranca &, TCobTitulo &t) { t.Mensagem = {QStringLiteral("Não receber após o vencimento")}; }, 335, 365, "NãO RECEBER APóS O VENCIMENTO  "},

        // Who issues and who numbers.
        {"banco emite", [](Cobranca &, TCobTitulo &t) { t.CarteiraEnvio = tceBanco; }, 93, 93, "1"},
        {"banco numera",
         [](Cobranca &c, TCobTitulo &t) {
             // With the bank numbering the title, the nosso número and its digit go out as twelve
             // zeros.
             c.cob.Cedente().ResponEmissao = tbBancoEmite;
             t.setNossoNumero(QStringLiteral("0"));
         },
         71, 82, "000000000000"},
        {"nosso número com dígito P", [](Cobranca &, TCobTitulo &t) { t.setNossoNumero(QStringLiteral("114")); }, 71, 82, "00000000114P"},
        {"dígito da conta vazio", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QString(); }, 37, 37, "0"},
        {"dígito da conta X", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QStringLiteral(" x "); }, 37, 37, "X"},
        {"carteira não numérica", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("CR")); }, 22, 24, "000"},
    };

    // Each case gets a fresh collection and title, so adjustments never add up.
    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // A null ajuste means the row checks the plain title.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            // An unexpected ErroCobranca fails only this case; continue lets the remaining cases
            // run.
            r = c.registros(t);
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        // ASSERT stops the whole test at the first case with a wrong record count, because the
        // index 1 used below depends on it.
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(400, d.size()) << k.nome;
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        // Every row also checks the sequence and the blanks at 315-326, so a field that grew and
        // shifted the rest fails even if its own slice looks right.
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
        EXPECT_EQ(QString(12, u' '), posicoes(d, 315, 326)) << k.nome;
    }
}

TEST(BradescoRemessa, RegistroDeMensagens)
{
    Cobranca c;
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    // The first title has no message, so it gives only a detail record.
    TCobTitulo &sem = c.titulo();
    c.cob.Banco().GerarRegistroTransacao400(sem, r);
    TCobTitulo &t = c.titulo();
    t.setNossoNumero(QStringLiteral("114"));
    // Six lines: the first goes into the detail's message field, the next four fill the message
    // record, and the sixth is dropped.
    t.Mensagem = {QStringLiteral("linha 1"), QStringLiteral("linha 2"), QStringLiteral("linha 3"),
                  QStringLiteral("linha 4"), QStringLiteral("linha 5"), QStringLiteral("linha 6 não vai")};
    c.cob.Banco().GerarRegistroTransacao400(t, r);
    c.cob.Banco().GerarRegistroTrailler400(r);

    // Header, detail without message record, detail + message record, trailer.
    ASSERT_EQ(5, r.Count());
    // Sequences run from 000001 to 000005 without a gap, so the message record takes a number of
    // its own.
    for (int i = 0; i < r.Count(); ++i)
        EXPECT_EQ(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), posicoes(r.linhaTexto(i), 395, 400));
    EXPECT_EQ(QStringLiteral("1"), posicoes(r.linhaTexto(2), 1, 1));
    EXPECT_EQ(QStringLiteral("LINHA 1"), posicoes(r.linhaTexto(2), 335, 394).trimmed());
    const QString m = r.linhaTexto(3);
    auto bloco = [](const char *texto) { return QString::fromUtf8(texto).leftJustified(80, u' '); };
    EXPECT_EQ(QStringLiteral("2"), posicoes(m, 1, 1));
    EXPECT_EQ(bloco("LINHA 2"), posicoes(m, 2, 81));
    EXPECT_EQ(bloco("LINHA 3"), posicoes(m, 82, 161));
    EXPECT_EQ(bloco("LINHA 4"), posicoes(m, 162, 241));
    EXPECT_EQ(bloco("LINHA 5"), posicoes(m, 242, 321));
    // Between the last block and the title's keys: 38 zeros, then 7 blanks (322-366).
    EXPECT_EQ(QString(38, u'0') + QString(7, u' '), posicoes(m, 322, 366));
    // The message record repeats the detail's portfolio, agency and account (22-37) and the nosso
    // número with digit (71-82), here 114 with digit P, which ties it to its title.
    EXPECT_EQ(QStringLiteral("0090123400123456") + QStringLiteral("00000000114P"), posicoes(m, 367, 394));
    EXPECT_FALSE(r.linhaTexto(3).contains(QStringLiteral("LINHA 6")));
}

TEST(BradescoRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(TCobTitulo &)> ajuste;
        const char *campo;
    };
    const DataHora venc = DataHora::deData(2026, 4, 10);
    // 100,000,000,000.00 is 10^13 centavos, fourteen digits, one more than the detail's value
    // field holds.
    const Caso casos[] = {
        {"valor acima de 13 dígitos", [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
        {"valor negativo", [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(-1)); }, "Valor do título"},
        {"sem vencimento", [](TCobTitulo &t) { t.setVencimento(DataHora()); }, "Data do vencimento"},
        {"sem data de emissão", [](TCobTitulo &t) { t.DataDocumento = DataHora(); }, "Data da emissão"},
        {"protesto a 120 dias", [venc](TCobTitulo &t) { t.setDataProtesto(venc.maisDias(120)); }, "2ª instrução"},
        {"instrução com letras", [](TCobTitulo &t) { t.Instrucao1 = QStringLiteral("A1"); }, "1ª instrução"},
        {"CPF/CNPJ com mais de 14 dígitos", [](TCobTitulo &t) { t.Sacado.CNPJCPF = QStringLiteral("123456789012345"); }, "inscrição do pagador"},
        {"multa de 100%", [](TCobTitulo &t) { t.PercentualMulta = 100; }, "Percentual de multa"},
        {"IOF negativo com registro de mensagem",
         [](TCobTitulo &t) {
             // The message would add a second record, yet the failure must leave neither the
             // detail nor the message record.
             t.Mensagem = {QStringLiteral("a"), QStringLiteral("b")};
             t.ValorIOF = Dinheiro::deReais(-1);
         },
         "IOF"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        // Only the header is written before the failing title, so the count must stay 1 whatever
        // happens.
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(t);
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            // Reaching this line means a record was written; the failure shows the last line
            // produced.
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            // The message must name the field that failed and the bank.
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << k.nome << ": " << msg(e);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Bradesco"))) << msg(e);
        }
        // Checked after both paths, so a throw that still left a partial record also fails the
        // case.
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
    }
}

// ---- Return ----

struct TituloEsperado {
    // 1-based line in retorno.ret, used only to label failures.
    int linha;   // line of the fixture
    const char *nossoNumero, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    // Reason codes and their texts, in the order they are read from the file.
    QStringList motivos, descricoes;
    QDate ocorrencia, vencimento, credito;
    // All amounts in centavos.
    int64_t valor, tarifa, abatimento, pago, juros;
};

TEST(BradescoRetorno, ArquivoLidoEmTitulos)
{
    Cobranca c;
    // Reads the whole fixture through the collection, which compares the file with the beneficiary
    // and fills ListadeBoletos.
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));

    // The file number 42 and the two dates come from the header.
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 16), c.cob.DataCreditoLanc);
    // The beneficiary's registration type is set from the details; BeneficiarioPessoaFisica turns
    // it to pFisica.
    EXPECT_EQ(pJuridica, c.cob.Cedente().TipoInscricao);

    const QDate d1403(2026, 3, 14), d1303(2026, 3, 13), d1004(2026, 4, 10), d1603(2026, 3, 16);
    const TituloEsperado esperados[] = {
        {2, "00000000101", "NF0101", "0101-1", "02", toRetornoRegistroConfirmado, "02-Entrada Confirmada",
         {"00"}, {"00-Ocorrencia aceita"}, d1403, d1004, {}, 15000, 195, 0, 0, 0},
        {3, "00000000102", "NF0102", "0102-1", "03", toRetornoRegistroRecusado, "03-Entrada Rejeitada",
         {"08", "48"}, {"08-Nosso número inválido", "48-CEP inválido"}, d1403, d1004, {}, 9990, 0, 0, 0, 0},
        {4, "00000000103", "NF0103", "0103-1", "06", toRetornoLiquidado, "06-Liquidação Normal",
         {"15"}, {"15-Titulo pago com cheque"}, d1303, QDate(2026, 3, 5), d1603, 20000, 245, 1000, 19320, 320},
        {6, "00000000104", "NF0104", "0104-1", "17", toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após baixa ou Título não registrado", {"00"}, {"00-Pago com dinheiro"}, d1303,
         QDate(2026, 2, 1), d1603, 8000, 245, 0, 8000, 0},
        {7, "00000000105", "NF0105", "0105-1", "09", toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo",
         {"10"}, {"10=Baixa comandada pelo cliente"}, d1403, d1004, {}, 4500, 0, 0, 0, 0},
        {8, "00000000106", "NF0106", "0106-1", "28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas",
         {"02", "03"}, {"02-Tarifa de permanência título cadastrado", "03-Tarifa de sustação"}, d1403, {}, {}, 0, 500, 0, 0, 0},
        {9, "00000000107", "NF0107", "0107-1", "19", toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação Recebimento Instrução de Protesto", {"A"}, {"A - Aceito"}, d1403, d1004, {}, 12345, 0, 0, 0, 0},
        {10, "00000000108", "NF0108", "0108-1", "99", toRetornoOutrasOcorrencias, nullptr,
         {"00"}, {"Sem Motivo"}, d1403, d1004, {}, 100, 0, 0, 0, 0},
    };

    // Line 5 is a credit-split record (type 3): not a title.
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    // Titles come out in file order, one per title detail, skipping the credit-split record.
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[i];
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        EXPECT_EQ(QStringLiteral("09"), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        // Seu número and documento come back with the blank padding of their 25- and 10-character
        // fields.
        EXPECT_EQ(QString::fromLatin1(e.seuNumero).leftJustified(25, u' '), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        // Enums are compared by name so a mismatch prints readable values.
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        // A null description marks code 99, which the bank's table does not list.
        if (e.descricao) {
            EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        } else {
            // A code Bradesco has not published keeps its own number in the description.
            EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QStringLiteral("99")))
                << t.OcorrenciaOriginal.Descricao().toStdString();
            EXPECT_FALSE(t.OcorrenciaOriginal.Descricao().contains(QStringLiteral("Entrada Confirmada")));
        }
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        // Fields the fixture leaves at zero must stay zero, so a value read from the wrong column
        // would fail here.
        EXPECT_EQ(Dinheiro(), t.ValorDesconto);
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
        EXPECT_EQ(Dinheiro(), t.ValorOutrasDespesas);
        EXPECT_EQ(Dinheiro(), t.ValorOutrosCreditos);
    }
}

// The good fixture's lines, to be damaged one way at a time.
QList<QByteArray> linhasDoRetorno()
{
    // Each call reads the file again, so every case damages its own copy.
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

TEST(BradescoRetorno, ArquivoDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        std::vector<const char *> trechos;   // all must be in the message
    };
    // Indices into l are 0-based while the messages count from 1: l[3] is "linha 4".
    const Caso casos[] = {
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, {"linha 4", "300"}},
        {"detalhe curto antes dos motivos", [](QList<QByteArray> &l) { l[1].truncate(318); }, nullptr, {"linha 2"}},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001932X0"); }, nullptr, {"linha 4", "Valor pago"}},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, {"linha 3", "Data da ocorrência"}},
        {"motivo não numérico", [](QList<QByteArray> &l) { trocar(l[2], 321, "4X"); }, nullptr, {"linha 3", "Motivo da rejeição 2"}},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, {"trailer"}},
        {"último detalhe cortado e sem trailer",
         [](QList<QByteArray> &l) {
             l.removeLast();
             l.last().truncate(200);
         },
         nullptr, {"linha 10"}},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "341"); }, nullptr,
         {"Arquivo de retorno de banco diferente do Cedente"}},
        {"conta de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("99999")); },
         {"Agencia: 1234 \\ Conta: 0012345 do arquivo não correspondem aos dados do Cedente!"}},
        {"agência de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("4321")); },
         {"Agencia: 1234 \\ Conta: 0012345 do arquivo não correspondem aos dados do Cedente!"}},
        {"código de empresa de outro beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().CodigoCedente = QStringLiteral("4567891"); },
         {"Código da Empresa do arquivo inválido"}},
        {"remessa no lugar do retorno", [](QList<QByteArray> &l) { trocar(l[0], 1, "01REMESSA"); }, nullptr,
         {"Não é um arquivo de Retorno de cobrança com layout CNAB400"}},
    };
    for (const Caso &k : casos) {
        // A fresh copy of the good lines, then at most one kind of damage.
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        // The cedente hook changes the beneficiary instead of the file, for the account, agency
        // and company-code mismatches.
        if (k.cedente) k.cedente(c);
        // Titles of an earlier read must not survive a failed one mixed with new ones.
        c.titulo();
        // Only ErroCobranca is caught; a read that returns normally counts as a failure of the
        // case.
        try {
            // juntar rejoins the damaged lines into one byte array.
            c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret"));
            ADD_FAILURE() << k.nome << ": arquivo aceito";
        } catch (const ErroCobranca &e) {
            // Every listed piece of text must appear in the message.
            for (const char *t : k.trechos)
                EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(t))) << k.nome << ": " << msg(e);
        }
        // Neither titles from the damaged file nor the title added before the read may remain.
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }
}

TEST(BradescoRetorno, ArquivoSemDetalhesNaoConfereBeneficiarioNemLeTitulos)
{
    QList<QByteArray> l = linhasDoRetorno();
    // Header and trailer only: the file has no detail.
    const QList<QByteArray> soHeaderETrailer{l.first(), l.last()};
    Cobranca c;
    // The trailer carries no account: a beneficiary with another account is not refused by it.
    c.cob.Cedente().setConta(QStringLiteral("99999"));
    c.cob.Cedente().TipoInscricao = pFisica;
    c.cob.LerRetorno(juntar(soHeaderETrailer), QStringLiteral("vazio.ret"));
    EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    // The registration type comes from the details, so with none it keeps the value set here.
    EXPECT_EQ(pFisica, c.cob.Cedente().TipoInscricao);
    // The file number is still taken from the header.
    EXPECT_EQ(42, c.cob.NumeroArquivo);

    // Only a credit-split record between them: still no detail to check.
    Cobranca c2;
    c2.cob.Cedente().setConta(QStringLiteral("99999"));
    c2.cob.LerRetorno(juntar({l.first(), l[4], l.last()}), QStringLiteral("rateio.ret"));
    EXPECT_EQ(0, c2.cob.ListadeBoletos().Count());
}

TEST(BradescoRetorno, LeitorDoBancoRecusaLinhaCurtaEOutroBanco)
{
    // Straight to the bank's reader, without the general checks of the collection.
    QList<QByteArray> l = linhasDoRetorno();
    {
        Cobranca c;
        QList<QByteArray> curto = l;
        curto[2].truncate(100);
        try {
            // The bank's reader takes the lines built from bytes and the file name, with none of
            // the collection's checks on the beneficiary.
            c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(curto), QStringLiteral("x.ret")));
            ADD_FAILURE() << "linha curta aceita";
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("linha 3"))) << msg(e);
        }
        // The failed read leaves the list empty.
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count());
    }
    {
        Cobranca c;
        QList<QByteArray> outro = l;
        // The bank number at positions 77-79 of the header is changed to 341.
        trocar(outro[0], 77, "341");
        try {
            c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(outro), QStringLiteral("itau.ret")));
            ADD_FAILURE() << "retorno de outro banco aceito";
        } catch (const ErroCobranca &e) {
            // The message begins with the file name given to deBytes, followed directly by the
            // text.
            EXPECT_EQ(QStringLiteral("itau.retnão é um arquivo de retorno do Bradesco"), e.mensagem());
        }
    }
}

TEST(BradescoRetorno, BeneficiarioPessoaFisica)
{
    QList<QByteArray> l = linhasDoRetorno();
    // Each detail (lines starting with '1'; the loop bounds skip header and trailer) gets type 01
    // and a CPF at positions 2-17.
    for (int i = 1; i < l.size() - 1; ++i)
        if (l[i].startsWith('1')) trocar(l[i], 2, "0100052998224725");
    Cobranca c;
    c.cob.LerRetorno(juntar(l), QStringLiteral("cpf.ret"));
    // The read turns the beneficiary's type from the pJuridica set in Cobranca into pFisica.
    EXPECT_EQ(pFisica, c.cob.Cedente().TipoInscricao);
    // All eight titles are still read after the change.
    EXPECT_EQ(8, c.cob.ListadeBoletos().Count());
}

TEST(BradescoRetorno, FinsDeLinhaDeOutrosSistemas)
{
    // The same file saved by other tools: every form reads the same eight titles.
    const QList<QByteArray> l = linhasDoRetorno();
    // juntar gives CRLF-ended lines, the form every other case is derived from.
    const QByteArray crlf = juntar(l);
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"LF", QByteArray(crlf).replace("\r\n", "\n")},
        {"CR", QByteArray(crlf).replace("\r\n", "\r")},
        {"sem quebra no fim", crlf.left(crlf.size() - 2)},
        {"linhas vazias no fim", crlf + "\r\n\r\n"},
        {"com BOM UTF-8", "\xEF\xBB\xBF" + crlf},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        try {
            c.cob.LerRetorno(k.bytes, QStringLiteral("retorno.ret"));
        } catch (const ErroCobranca &e) {
            // A throw fails only this form; the rest are still tried.
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        ASSERT_EQ(8, c.cob.ListadeBoletos().Count()) << k.nome;
        // The third title's paid value, 193.20, lies at 254-266, so it matches only when line
        // splitting leaves every column in place.
        EXPECT_EQ(Dinheiro::deCentavos(19320), c.cob.ListadeBoletos()[2].ValorRecebido) << k.nome;
    }
}

TEST(BradescoRetorno, BeneficiarioTomadoDoArquivo)
{
    // With LeCedenteRetorno the file names the beneficiary instead of being checked against it.
    TCobBoleto cob;
    // The beneficiary is left empty; with LeCedenteRetorno set, the read fills it.
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.Banco().setTipoCobranca(cobBradesco);
    cob.LeCedenteRetorno = true;
    cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    const TCobCedente &c = cob.Cedente();
    // The company code is kept with the 20 digits of header positions 27-46.
    EXPECT_EQ(QStringLiteral("00000000000004567890"), c.CodigoCedente);
    EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), c.Nome);
    // The CNPJ comes back formatted with dots, slash and dash.
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), c.CNPJCPF());
    EXPECT_EQ(QStringLiteral("1234"), c.Agencia());
    // The file gives agency digit 0.
    EXPECT_EQ(QStringLiteral("0"), c.AgenciaDigito);
    EXPECT_EQ(QStringLiteral("0012345"), c.Conta());
    EXPECT_EQ(QStringLiteral("6"), c.ContaDigito);
    EXPECT_EQ(8, cob.ListadeBoletos().Count());
}

TEST(BradescoRetorno, MotivosPorOcorrencia)
{
    struct Caso {
        // Occurrence code for 109-110, ten characters of reasons for 319-328 (five two-digit
        // codes), and one character for 295.
        const char *ocorrencia, *motivos, *posicao295;
        QStringList codigos, descricoes;
    };
    const Caso casos[] = {
        // 02 always records its first reason, even 00.
        {"02", "0000000000", " ", {"00"}, {"00-Ocorrencia aceita"}},
        // Other occurrences: a zero first reason is "Sem Motivo".
        {"03", "0000000000", " ", {"00"}, {"Sem Motivo"}},
        {"03", "0203000000", " ", {"02", "03"}, {"02-Codigo do registro detalhe invalido", "03-Codigo da Ocorrencia Invalida"}},
        // Zeros after the first are skipped; the fifth is read.
        {"03", "0800000048", " ", {"08", "48"}, {"08-Nosso número inválido", "48-CEP inválido"}},
        {"06", "0000000000", " ", {"00"}, {"00-Titulo pago com dinheiro"}},
        {"06", "4200000000", " ", {"42"}, {"42-Rateio nao efetuado"}},
        {"15", "1500000000", " ", {"15"}, {"15-Pago com cheque"}},
        {"10", "0000000000", " ", {"00"}, {"00-Baixado conforme instruções da agência"}},
        {"24", "4800000000", " ", {"48"}, {"48-CEP invalido"}},
        {"35", "8100000000", " ", {"81"}, {"81-Tentativas esgotadas, baixado"}},
        {"29", "7800000000", " ", {"78"}, {"78-Sacado alega que faturamento e indevido"}},
        // A reason the table does not list.
        {"03", "0600000000", " ", {"06"}, {"06 - Outros Motivos"}},
        {"12", "0700000000", " ", {"07"}, {"07 - Outros Motivos"}},
        // Blanks read as zero.
        {"03", "          ", " ", {"00"}, {"Sem Motivo"}},
        // 19: the protest answer, not the reason codes.
        {"19", "0800000000", "A", {"A"}, {"A - Aceito"}},
        {"19", "0000000000", "D", {"D"}, {"D - Desprezado"}},
    };
    // Read once; each case copies only the header, the first detail and the trailer.
    QList<QByteArray> base = linhasDoRetorno();
    for (const Caso &k : casos) {
        QList<QByteArray> l{base.first(), base[1], base.last()};
        // Patch the occurrence code, the character at 295 and the reason codes on the single
        // detail.
        trocar(l[1], 109, k.ocorrencia);
        trocar(l[1], 295, k.posicao295);
        trocar(l[1], 319, k.motivos);
        Cobranca c;
        c.cob.LerRetorno(juntar(l), QStringLiteral("m.ret"));
        // The patched detail must still give exactly one title.
        ASSERT_EQ(1, c.cob.ListadeBoletos().Count());
        const TCobTitulo &t = c.cob.ListadeBoletos()[0];
        EXPECT_EQ(k.codigos, t.MotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
        EXPECT_EQ(k.descricoes, t.DescricaoMotivoRejeicaoComando) << k.ocorrencia << " " << k.motivos;
    }
}

// ---- Code tables ----

TEST(BradescoTabelas, OcorrenciasDeRetornoIdaEVolta)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    const int publicados[] = {2, 3, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                              25, 27, 28, 29, 30, 32, 33, 34, 35, 40, 55, 68, 69, 73, 74};
    // Every code from 0 to 99: unpublished ones must map to OutrasOcorrencias.
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        if (std::find(std::begin(publicados), std::end(publicados), codigo) == std::end(publicados)) {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(tipo)) << codigo;
            continue;
        }
        // Two-digit, zero-padded text: 2 gives "02".
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        // Published codes round-trip: code to kind and back to the same text.
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        // The description starts with that code and a dash, such as "02-".
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << b.TipoOcorrenciaToDescricao(tipo).toStdString();
    }
    // Kinds Bradesco has no code for fall back to 02, as the bank's table does.
    EXPECT_EQ(QStringLiteral("02"), b.TipoOCorrenciaToCod(toRetornoOutrasOcorrencias));
    // OutrasOcorrencias has no code of its own, so it gets 02 and the Entrada Confirmada text.
    EXPECT_EQ(QStringLiteral("02-Entrada Confirmada"), b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias));
    EXPECT_EQ(QStringLiteral("74-Confirmação Pedido de Exclusão de Negatativação"),
              b.TipoOcorrenciaToDescricao(toRetornoConfirmacaoPedidoExclNegativacao));
}

TEST(BradescoTabelas, CodigosDeRemessaLidos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    // 1, 20 and 99 all read back as Registrar.
    const std::pair<int, TCobTipoOcorrencia> casos[] = {
        {1, toRemessaRegistrar},
        {2, toRemessaBaixar},
        {3, toRemessaProtestoFinsFalimentares},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {19, toRemessaCancelarInstrucaoProtesto},
        {20, toRemessaRegistrar},
        {22, toRemessaTransfCessaoCreditoIDProd10},
        {23, toRemessaTransferenciaCarteira},
        {24, toRemessaDevTransferenciaCarteira},
        {31, toRemessaOutrasOcorrencias},
        {68, toRemessaAcertarRateioCredito},
        {69, toRemessaCancelarRateioCredito},
        {99, toRemessaRegistrar},
    };
    // Each remittance code is checked on its own, labeled with the code.
    for (const auto &[codigo, tipo] : casos)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;
    EXPECT_EQ(QStringLiteral("01"), b.TipoOcorrenciaToCodRemessa(toRemessaBaixar));
}

TEST(BradescoTabelas, TextosDosMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    struct Caso {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    // A code missing from its occurrence's table is written as the code, " - Outros Motivos"; 108
    // keeps all three digits.
    const Caso casos[] = {
        {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {toRetornoRegistroConfirmado, 1, "01-Codigo de banco inválido"},
        {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {toRetornoRegistroRecusado, 3, "03-Codigo da Ocorrencia Invalida"},
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
        {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
        {toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
        {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
        {toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
        // Not listed under its occurrence, or an occurrence without a table.
        {toRetornoLiquidado, 1, "01 - Outros Motivos"},
        {toRetornoDebitoTarifas, 7, "07 - Outros Motivos"},
        {toRetornoDebitoTarifas, 108, "108 - Outros Motivos"},
        {toRetornoVencimentoAlterado, 0, "00 - Outros Motivos"},
    };
    // Each text is compared exactly, so a change in spelling or separator fails here.
    for (const Caso &k : casos)
        EXPECT_EQ(QString::fromUtf8(k.texto), b.CodMotivoRejeicaoToDescricao(k.tipo, k.codigo)) << k.codigo;

    // Every code listed for an occurrence has a text of its own that starts with the code.
    struct Lista {
        TCobTipoOcorrencia tipo;
        std::vector<int> codigos;
    };
    // The tariff codes are 2-6, 8, 12-107 and 110, 103 codes in all.
    std::vector<int> tarifas{2, 3, 4, 5, 6, 8};
    for (int i = 12; i <= 107; ++i) tarifas.push_back(i);
    tarifas.push_back(110);
    const Lista listas[] = {
        {toRetornoRegistroConfirmado, {0, 1, 4, 15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 76, 86, 89, 90}},
        {toRetornoRegistroRecusado, {2, 3, 4, 5, 7, 8, 9, 10, 13, 16, 18, 20, 21, 22, 24, 28, 38, 44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75}},
        {toRetornoLiquidado, {0, 15, 42}},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, {0, 15}},
        {toRetornoLiquidadoEmCartorio, {0, 15}},
        {toRetornoBaixadoViaArquivo, {0, 10}},
        {toRetornoBaixadoInstAgencia, {0, 14, 15, 16, 20}},
        {toRetornoEntradaRejeitaCEPIrregular, {48}},
        {toRetornoDesagendamentoDebitoAutomatico, {81, 82, 83, 84}},
        {toRetornoOcorrenciasDoSacado, {78, 116}},
        {toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
        {toRetornoAlteracaoOutrosDadosRejeitada, {1, 4, 5, 8, 15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91}},
        {toRetornoComandoRecusado, {1, 2, 4, 5, 7, 8, 10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94}},
        {toRetornoDebitoTarifas, tarifas},
    };
    for (const Lista &l : listas) {
        for (int codigo : l.codigos) {
            const QString texto = b.CodMotivoRejeicaoToDescricao(l.tipo, codigo);
            // Padded to at least two digits; 116 stays three.
            const QString prefixo = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
            // Either '-' or '=' may follow the code, since 10 under BaixadoViaArquivo is written
            // "10=".
            EXPECT_TRUE(texto.startsWith(prefixo + u'-') || texto.startsWith(prefixo + u'='))
                << nomeEnum(l.tipo).data() << " " << codigo << ": " << texto.toStdString();
            // A listed code must have its own text, never the Outros Motivos fallback.
            EXPECT_FALSE(texto.contains(QStringLiteral("Outros Motivos"))) << nomeEnum(l.tipo).data() << " " << codigo;
        }
    }
}

// ---- Pix (boleto híbrido) ----

TEST(BradescoPix, RetornoComRegistro4)
{
    // The beneficiary's city goes into the dynamic QR built from the URL, and conferirPixDaUrl is
    // given Osasco as the expected city.
    Cobranca c;
    c.cob.Cedente().Cidade = QStringLiteral("Osasco");
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno_pix.ret")), QStringLiteral("retorno_pix.ret"));
    const TListadeBoletos &l = c.cob.ListadeBoletos();
    // Three titles in retorno_pix.ret, with the record 4 cases and the unknown record type among
    // them.
    ASSERT_EQ(3, l.Count());
    // The URL and txid of record 4, and the dynamic QR built from the URL.
    conferirPixDaUrl(l[0], QStringLiteral("qrpix.bradesco.com.br/qr/v2/cobv/ad6726a-aaaaa-b48ff27ecc382c758e025ba6cccc"),
                     QStringLiteral("20250804237093595554460000000011184"), QStringLiteral("Empresa Teste Ltda"),
                     QStringLiteral("Osasco"));
    // A record 4 of another nosso número gives the title before it no QR.
    EXPECT_TRUE(l[1].PixUrl.isEmpty() && l[1].PixCopiaECola.isEmpty());
    // The payment after a record of an unknown type.
    EXPECT_EQ(toRetornoLiquidado, l[2].OcorrenciaOriginal.Tipo);
    // The payment is still read in full after the unknown record: 200.00 received.
    EXPECT_EQ(Dinheiro::deReais(200), l[2].ValorRecebido);
}

} // namespace
