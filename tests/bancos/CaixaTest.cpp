// Caixa Econômica Federal (104): check digits, barcode and digitable line, remittance records,
// return reader and code tables. Expected files and values were written by hand from Caixa's
// layout (tests/fixtures/caixa) and from published boletos (tests/fixtures/vetores).
#include "ArquivoTeste.h"
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "bancos/Caixa.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "base/Texto1252.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Exercises the Caixa bank class through a TCobBoleto collection, with PASTA as the folder of
// expected files (the trailing slash lets file names be appended directly). Most tests build a
// fresh Cobranca, add one title, call the bank's check-digit, barcode, digitable line, 400-column
// remittance or return methods, and compare the output with digits recomputed by digitoCaixa, with
// column slices or with fixture files. The error tests expect an ErroCobranca and also check that
// nothing is left behind: no remittance records and no titles. Beneficiary changes are made before
// titulo() or LerRetorno, so they apply to the output being checked.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/caixa/");

// Turns an ErroCobranca's message into std::string so it can be streamed into gtest failure
// output.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Caixa's modulo 11 as the bank prints it, computed here on its own: weights 9, 8 ... 2 from
// the rightmost digit, the digit is the remainder, 10 gives 0.
int digitoCaixa(const QString &digitos)
{
    // Worked example for "123": 3x9 + 2x8 + 1x7 = 50, and 50 % 11 = 6, so the digit is 6.
    int soma = 0, peso = 9;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        // The weights cycle through eight values, so the ninth digit from the right gets 9 again.
        // A 17-digit field therefore sees the cycle 9..2, 9..2, 9.
        peso = peso == 2 ? 9 : peso - 1;
    }
    // The remainder lies in 0..10, and only 10 is folded to 0. Only digit strings are passed in,
    // so digitValue never returns -1 here.
    const int resto = soma % 11;
    return resto == 10 ? 0 : resto;
}

// Fixture holding one collection with Caixa selected and a fixed beneficiary. Titles are added
// only through titulo(), so each test decides when the title exists relative to its own
// beneficiary changes.
struct Cobranca {
    TCobBoleto cob;
    Cobranca()
    {
        // Fixing the clock keeps any output that depends on the current date repeatable between
        // runs.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // The bank is chosen before the beneficiary is filled in. The agency "1234" set below is
        // read back as "01234", five digits, which matches TamanhoAgencia.
        cob.Banco().setTipoCobranca(cobCaixaEconomica);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        c.CodigoCedente = QStringLiteral("654321");
        c.setAgencia(QStringLiteral("1234"));
        c.setConta(QStringLiteral("123456"));
        c.ContaDigito = QStringLiteral("7");
    }

    // RG delivered by the beneficiary, nosso número 123, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // Each call appends another title to the list and returns a reference to it. The tests
        // call it once per Cobranca, except where a title is added only to check that reading a
        // return empties the list.
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("RG"));
        t.setNossoNumero(QStringLiteral("123"));
        t.SeuNumero = QStringLiteral("0301");
        t.NumeroDocumento = QStringLiteral("0301-1");
        t.setVencimento(DataHora::deData(2026, 4, 10));
        t.DataDocumento = DataHora::deData(2026, 3, 15);
        // 150.00 is the base for the percentage cases: a 2% fine gives 3.00, and 2.5% gives 3.75.
        t.setValorDocumento(Dinheiro::deReais(150));
        t.Sacado.Pessoa = pFisica;
        t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
        t.Sacado.CNPJCPF = QStringLiteral("52998224725");
        t.Sacado.CEP = QStringLiteral("01310100");
        return t;
    }
};

// ---- Constants, check digits, printed fields ----

TEST(CaixaLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(104, b.Numero());
    EXPECT_EQ(0, b.Digito());
    EXPECT_EQ(QStringLiteral("Caixa Economica Federal"), b.Nome());
    EXPECT_EQ(5, b.TamanhoAgencia());
    EXPECT_EQ(15, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(2, b.TamanhoCarteira());
    EXPECT_EQ(50, b.LayoutVersaoArquivo());
    EXPECT_EQ(30, b.LayoutVersaoLote());
    EXPECT_EQ(QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"), b.LocalPagamento());
    ASSERT_EQ(1, b.OrientacoesBanco().size());
    EXPECT_TRUE(b.OrientacoesBanco().first().startsWith(QStringLiteral("SAC CAIXA: 0800 726 0101")));
    EXPECT_EQ(3, b.OrientacoesBanco().first().split(u'\n').size());
    EXPECT_EQ(QStringLiteral("01234"), c.cob.Cedente().Agencia());
}

// The printed nosso número field is a two-digit prefix followed by the nosso número zero-padded to
// 15 digits. The prefix is 14 for RG delivered by the beneficiary, 11 for RG delivered by the
// bank, 24 for SR by the beneficiary and 21 for SR by the bank. The 15-digit and one-digit cases
// check that there is no truncation and that padding happens.
TEST(CaixaLayout, DigitosECamposImpressos)
{
    struct Caso {
        const char *carteira;
        TCobCarteiraEnvio envio;
        const char *nosso, *campo;
    };
    const Caso casos[] = {
        {"RG", tceCedente, "123", "14000000000000123"},
        {"RG", tceBanco, "123", "11000000000000123"},
        {"SR", tceCedente, "900000000000132", "24900000000000132"},
        {"SR", tceBanco, "5000000061", "21000005000000061"},
        {"SR", tceCedente, "1", "24000000000000001"},
        {"RG", tceCedente, "999999999999999", "14999999999999999"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.CarteiraEnvio = k.envio;
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        const QString campo = QString::fromLatin1(k.campo);
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        // Worked digit for "14000000000000123": 3x9 + 2x8 + 1x7 + 4x2 + 1x9 = 67, and 67 % 11 = 1.
        // The printed field is therefore "14000000000000123-1".
        EXPECT_EQ(QString::number(digitoCaixa(campo)), digito) << k.campo;
        EXPECT_EQ(campo + u'-' + digito, c.cob.Banco().MontarCampoNossoNumero(t));
    }
    // Beneficiary codes: 290274 -> 5 (published); 49: 9x9 + 4x8 = 113, remainder 3;
    // 27: 7x9 + 2x8 = 79, remainder 2; 000000 -> 0.
    const std::pair<const char *, const char *> cedentes[] = {
        {"290274", "5"}, {"654321", nullptr}, {"1", nullptr}, {"49", "3"}, {"0", "0"}, {"27", "2"},
    };
    // Entries with nullptr are checked only against the local modulo 11. The others also have a
    // known expected digit.
    for (const auto &[codigo, esperado] : cedentes) {
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(codigo);
        TCobTitulo &t = c.titulo();
        // The cast is valid only because the Cobranca constructor selected cobCaixaEconomica. With
        // another bank type the downcast would not refer to a Caixa object.
        auto &caixa = static_cast<TCobCaixaEconomica &>(c.cob.Banco().BancoClass());
        const QString dv = caixa.CalcularDVCedente(t);
        EXPECT_EQ(QString::number(digitoCaixa(QString::fromLatin1(codigo))), dv) << codigo;
        if (esperado) {
            EXPECT_EQ(QString::fromLatin1(esperado), dv) << codigo;
        }
        // The printed beneficiary field shows the agency as four digits, even though Agencia()
        // holds "01234". It shows the code exactly as given, unpadded ("1", "49"), followed by its
        // digit.
        EXPECT_EQ(QStringLiteral("1234/") + QString::fromLatin1(codigo) + u'-' + dv,
                  c.cob.Banco().MontarCampoCodigoCedente(t));
    }
}

TEST(CaixaLayout, CarteiraDiferenteDeRGeSREErro)
{
    // Only the exact uppercase strings RG and SR are accepted. Lowercase, another code, empty,
    // digits and a leading blank must all fail.
    for (const char *carteira : {"rg", "CR", "", "01", " RG"}) {
        // Stored as std::function so the same try/catch loop applies every operation to a fresh
        // Cobranca and expects the same message from each one.
        const std::function<void(Cobranca &, TCobTitulo &)> operacoes[] = {
            [](Cobranca &c, TCobTitulo &t) { c.cob.Banco().CalcularDigitoVerificador(t); },
            [](Cobranca &c, TCobTitulo &t) { c.cob.Banco().MontarCampoNossoNumero(t); },
            [](Cobranca &c, TCobTitulo &t) { c.cob.Banco().MontarCodigoBarras(t); },
            [](Cobranca &c, TCobTitulo &t) {
                TLinhasRemessa r;
                c.cob.Banco().GerarRegistroTransacao400(t, r);
                EXPECT_EQ(0, r.Count());
            },
        };
        for (const auto &op : operacoes) {
            Cobranca c;
            TCobTitulo &t = c.titulo();
            t.setCarteira(QString::fromLatin1(carteira));
            try {
                op(c, t);
                ADD_FAILURE() << "carteira \"" << carteira << "\" aceita";
            } catch (const ErroCobranca &e) {
                EXPECT_EQ(QStringLiteral("Carteira Inválida.\nUtilize \"RG\" ou \"SR\""), e.mensagem());
            }
        }
    }
}

// ---- Barcode and digitable line ----

TEST(CaixaCodigoBarras, VetoresPublicados)
{
    entrada_teste::conferirVetores(QStringLiteral("caixa.json"), 3);
}

// The barcode's last 25 digits (from index 19) form the free field: 24 digits plus a modulo 11
// digit over them. Its layout is the beneficiary code with its digit, then the 17-digit nosso
// número field split as N3-5, N1, N6-8, N2, N9-17, where N1 and N2 are the two prefix digits.
TEST(CaixaCodigoBarras, CalculadosAMao)
{
    struct Caso {
        const char *nome, *codigoCedente, *carteira;
        TCobCarteiraEnvio envio;
        const char *nosso;
        const char *semDigito;   // the 24 digits before the free field's check digit
    };
    // Trace of the second case: the field "14" + "123456789012345" gives N1=1, N2=4, N3-5=123,
    // N6-8=456, N9-17=789012345. That yields "1231" "4564" "789012345" after "6543219".
    const Caso casos[] = {
        // Code, its digit, N3-5, N1, N6-8, N2, N9-17. 654321: 1x9 + 2x8 + 3x7 + 4x6 + 5x5 + 6x4 =
        // 119, remainder 9.
        {"RG, entrega do banco", "654321", "RG", tceBanco, "123", "654321" "9" "000" "1" "000" "1" "000000123"},
        {"RG, entrega do beneficiário", "654321", "RG", tceCedente, "123456789012345", "654321" "9" "123" "1" "456" "4" "789012345"},
        {"SR, entrega do beneficiário", "290274", "SR", tceCedente, "900000000000132", "290274" "5" "900" "2" "000" "4" "000000132"},
        {"SR, entrega do banco", "290274", "SR", tceBanco, "7", "290274" "5" "000" "2" "000" "1" "000000007"},
        // Seven digits where the six and their digit go, as Caixa's own form does.
        {"código de sete dígitos", "1234567", "RG", tceCedente, "123", "1234567" "000" "1" "000" "4" "000000123"},
        {"código de sete dígitos com zeros", "001000000", "SR", tceBanco, "55", "1000000" "000" "2" "000" "1" "000000055"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(k.codigoCedente);
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.CarteiraEnvio = k.envio;
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        const QString semDigito = QString::fromLatin1(k.semDigito);
        // Guards the hand-written table itself: a miscounted expected string would otherwise fail
        // as if the bank were wrong.
        ASSERT_EQ(24, semDigito.size()) << k.nome;
        EXPECT_TRUE(conferencia::codigoValido(codigo)) << k.nome;
        // The first 19 digits (bank, currency, general digit, due factor, value) precede the free
        // field, so mid(19) is exactly the 25-digit free field.
        EXPECT_EQ(semDigito + QString::number(digitoCaixa(semDigito)), codigo.mid(19)) << k.nome;
        // For six-digit codes, index 25 is 19 + 6, the seventh digit of the free field, where the
        // code's own check digit sits.
        if (QByteArray(k.codigoCedente).size() == 6) {
            EXPECT_EQ(QString::number(digitoCaixa(QString::fromLatin1(k.codigoCedente))), codigo.mid(25, 1)) << k.nome;
        }
        // The digitable line built from this barcode must be a faithful rearrangement of it.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo)) << k.nome;
    }
    // Eight digits, a non-digit and an empty code must all be refused. The code is set before
    // titulo() runs inside the throw check.
    for (const char *codigo : {"12345678", "12A456", ""}) {
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(codigo);
        EXPECT_THROW(c.cob.Banco().MontarCodigoBarras(c.titulo()), ErroCobranca) << codigo;
    }
}

// ---- Remittance ----

TEST(CaixaRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    entrada_teste::conferirRemessaDaPasta(PASTA, cob);
    // The instructions the records wrote stay on the titles.
    EXPECT_EQ(QStringLiteral("01"), cob.ListadeBoletos()[0].Instrucao1);
    EXPECT_EQ(QStringLiteral("02"), cob.ListadeBoletos()[1].Instrucao1);
    EXPECT_EQ(QStringLiteral("00"), cob.ListadeBoletos()[1].Instrucao2);
}

TEST(CaixaRemessa, DetalheCampoACampo)
{
    const DataHora venc = DataHora::deData(2026, 4, 10);
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        int primeira, ultima;
        const char *esperado;
    };
    // Several cases trace values. A 2% fine on 150.00 is written as "1", the juros date as DDMMYY
    // "100524", then "000000300". The 2.5% fine uses its own date and 375. A fee-free title writes
    // "00991" at 390-394.
    const Caso casos[] = {
        {"RG entrega do beneficiário", nullptr, 57, 73, "14000000000000123"},
        {"RG entrega do banco: nosso número zerado", [](Cobranca &, TCobTitulo &t) { t.CarteiraEnvio = tceBanco; }, 57, 73, "11000000000000000"},
        {"convênio de 7 caracteres: registro 7", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Convenio = QStringLiteral(" 1234567 "); }, 1, 1, "7"},
        {"convênio de 6 caracteres: registro 1", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Convenio = QStringLiteral("123456"); }, 1, 1, "1"},
        {"banco emite", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ResponEmissao = tbBancoEmite; }, 28, 29, "11"},
        {"desconto de 5,00 em 01/01/2000", [](Cobranca &, TCobTitulo &t) {
             t.ValorDesconto = Dinheiro::deReais(5);
             t.DataDesconto = DataHora::deData(2000, 1, 1);
         }, 174, 192, "7777770000000000500"},
        {"desconto percentual até 05/04/2026", [](Cobranca &, TCobTitulo &t) {
             t.ValorDesconto = Dinheiro::deReais(5);
             t.DataDesconto = DataHora::deData(2026, 4, 5);
             t.TipoDesconto = tdPercentualAteDataInformada;
         }, 174, 179, "050426"},
        {"código do desconto percentual", [](Cobranca &, TCobTitulo &t) {
             t.ValorDesconto = Dinheiro::deReais(5);
             t.TipoDesconto = tdPercentualSobreValorNominalDiaUtil;
         }, 84, 84, "6"},
        {"sem desconto", nullptr, 84, 84, "0"},
        {"multa 2% de 150,00 na data dos juros", [](Cobranca &, TCobTitulo &t) {
             t.PercentualMulta = 2;
             t.ValorMoraJuros = Dinheiro::deCentavos(5);
             t.DataMoraJuros = DataHora::deData(2024, 5, 10);
         }, 352, 367, "1005240000000300"},
        {"multa com data própria", [](Cobranca &, TCobTitulo &t) {
             t.PercentualMulta = 2.5;
             t.DataMulta = DataHora::deData(2026, 4, 11);
         }, 352, 367, "1104260000000375"},
        {"juros sem data", [](Cobranca &, TCobTitulo &t) { t.ValorMoraJuros = Dinheiro::deCentavos(5); }, 78, 83, "000000"},
        {"sem protesto nem baixa: 99", nullptr, 390, 394, "00991"},
        {"protesto 5 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 157, 160, "0100"},
        {"dias de protesto", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 392, 393, "05"},
        {"baixa 45 dias", [venc](Cobranca &, TCobTitulo &t) { t.DataBaixa = venc.maisDias(45); }, 392, 393, "45"},
        {"sem protesto: instrução 02", [](Cobranca &, TCobTitulo &t) { t.Instrucao1 = QStringLiteral("09"); }, 157, 160, "0200"},
        {"espécie DS", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("DS"); }, 148, 150, "03N"},
        {"espécie com brancos não é reconhecida", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" DM"); }, 148, 149, "00"},
        {"espécie OU, aceite", [](Cobranca &, TCobTitulo &t) {
             t.EspecieDoc = QStringLiteral("OU");
             t.Aceite = atSim;
         }, 148, 150, "09A"},
        {"pagador outros é 02", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "02"},
        {"endereço", [](Cobranca &, TCobTitulo &t) {
             t.Sacado.Logradouro = QStringLiteral(" Rua A ");
             t.Sacado.Numero = QStringLiteral(" 7 ");
         }, 275, 284, "RUA A, 7  "},
        {"seu número só com dígitos, à direita", [](Cobranca &, TCobTitulo &t) { t.SeuNumero = QStringLiteral("NF-12/3"); }, 32, 56, "                      123"},
        {"baixar", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 109, 110, "02"},
        {"conceder abatimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento; }, 109, 110, "03"},
        {"alterar devolução para protesto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarDevolucaoProtesto; }, 109, 110, "12"},
        {"protestar usa 01 no registro", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaProtestar; }, 107, 110, "0101"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // A null adjustment means the base title from titulo() is written unchanged.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroHeader400(1, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            // Reporting and continuing lets one failing case be diagnosed without hiding the
            // results of the rest of the table.
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
    }
    // Writing the detail replaces Instrucao2 "07" on the title with "00". The lambda runs
    // immediately and needs no header, because only the title's field is checked.
    EXPECT_EQ(QStringLiteral("00"), [] {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.Instrucao2 = QStringLiteral("07");
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroTransacao400(t, r);
        return t.Instrucao2;
    }());
}

TEST(CaixaRemessa, MensagensAteSeisLinhas)
{
    Cobranca c;
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    TCobTitulo &t = c.titulo();
    for (int i = 1; i <= 7; ++i) t.Mensagem.append(QStringLiteral("linha %1").arg(i));
    c.cob.Banco().GerarRegistroTransacao400(t, r);
    c.cob.Banco().GerarRegistroTrailler400(r);
    ASSERT_EQ(4, r.Count());
    const QString m = r.linhaTexto(2);
    EXPECT_EQ(QStringLiteral("2"), posicoes(m, 1, 1));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QStringLiteral("LINHA %1").arg(i + 1).leftJustified(40, u' '), posicoes(m, 143 + 40 * i, 182 + 40 * i));
    EXPECT_FALSE(m.contains(QStringLiteral("LINHA 7")));
    EXPECT_EQ(QStringLiteral("000003"), posicoes(m, 395, 400));
    // The trailer is "9", then 393 blanks, then sequence 000004, which adds up to exactly 400
    // characters.
    EXPECT_EQ(QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000004"), r.linhaTexto(3));
}

// Each overflowing or invalid value must raise an error naming the field and leave the record list
// empty. No partial detail may be appended before the failure.
TEST(CaixaRemessa, NumeroQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *campo;
    };
    const Caso casos[] = {
        // Caixa's codes have at most seven digits: eight are refused, never cut.
        {"código de oito dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("12345678"); }, "Código do beneficiário"},
        {"agência de cinco dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setAgencia(QStringLiteral("12345")); }, "Código da agência"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor nominal"},
        {"protesto a 100 dias", [](Cobranca &, TCobTitulo &t) { t.setDataProtesto(t.Vencimento().maisDias(100)); }, "dias para protesto"},
        {"CEP de nove dígitos", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("013101001"); }, "CEP"},
        {"mensagem com IOF negativo", [](Cobranca &, TCobTitulo &t) {
             t.Mensagem = {QStringLiteral("a")};
             t.ValorIOF = Dinheiro::deReais(-1);
         }, "IOF"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            ADD_FAILURE() << k.nome << ": registro gerado";
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << k.nome << ": " << msg(e);
        }
        EXPECT_EQ(0, r.Count()) << k.nome;
    }
}

TEST(CaixaRemessa, CodigoDeSeteDigitosNoLeiaute007)
{
    // The titles of remessa.json for the code 1234567: header 31-37 and the version 007 at
    // 101-103; detail and message records 18-20 blank and the code at 21-27 (the file written by
    // hand, see montar_remessa.py).
    {
        TCobBoleto cob;
        entrada_teste::conferirRemessaDaPasta(
            PASTA, cob, [](TCobBoleto &c) { c.Cedente().CodigoCedente = QStringLiteral("1234567"); },
            QStringLiteral("remessa_codigo7_esperada.rem"));
    }
    // Header, detail and message record of one title.
    const auto registros = [](const char *codigo) {
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(codigo);
        TCobTitulo &t = c.titulo();
        t.Mensagem = {QStringLiteral("mensagem")};
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(7, r);
        c.cob.Banco().GerarRegistroTransacao400(t, r);
        return QStringList{r.linhaTexto(0), r.linhaTexto(1), r.linhaTexto(2)};
    };
    // Six significant digits keep the records of six, whatever zeros or blanks surround them.
    const QStringList seis = registros("654321");
    // A six-digit code sits at header columns 31-36, and columns 101-389 stay blank. The detail
    // and message records carry agency 1234 and then the code at 18-27.
    EXPECT_EQ(QStringLiteral("654321"), posicoes(seis[0], 31, 36));
    EXPECT_EQ(QString(289, u' '), posicoes(seis[0], 101, 389));
    EXPECT_EQ(QStringLiteral("1234654321"), posicoes(seis[1], 18, 27));
    EXPECT_EQ(QStringLiteral("1234654321"), posicoes(seis[2], 18, 27));
    // Leading zeros and surrounding blanks are ignored, so the records must be identical to those
    // for plain "654321".
    EXPECT_EQ(seis, registros("0654321"));
    EXPECT_EQ(seis, registros(" 654321 "));
    // Seven: the bank's form, the same for a code written with a leading zero.
    const QStringList sete = registros("1100000");
    // A seven-digit code widens the header code area to 31-46 and writes 007 at 101-103. Detail
    // and message records leave 18-20 blank and put the code at 21-27.
    EXPECT_EQ(QStringLiteral("1100000") + QString(9, u' '), posicoes(sete[0], 31, 46));
    EXPECT_EQ(QStringLiteral("007") + QString(286, u' '), posicoes(sete[0], 101, 389));
    for (int i : {1, 2}) EXPECT_EQ(QStringLiteral("   1100000"), posicoes(sete[i], 18, 27)) << i;
    // An eight-character code whose first digit is zero has seven significant digits. It is
    // accepted and treated like "1100000", unlike "12345678".
    EXPECT_EQ(sete, registros("01100000"));
    // Only those columns differ.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seis[i].left(17), sete[i].left(17)) << i;
        // left(17) covers columns 1-17. mid(103) and mid(27) are 0-based, so they compare columns
        // 104 or 28 onwards, after the code area of each record.
        EXPECT_EQ(seis[i].mid(i == 0 ? 103 : 27), sete[i].mid(i == 0 ? 103 : 27)) << i;
    }
}

// ---- Return ----

QList<QByteArray> linhasDoRetorno()
{
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

TEST(CaixaRetorno, ArquivoLidoEmTitulos)
{
    Cobranca c;
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    // Reading the return leaves the nosso número size at the bank's 15.
    EXPECT_EQ(15, c.cob.Banco().TamanhoMaximoNossoNum());

    struct Esperado {
        const char *nosso, *carteira, *documento, *codigo;
        TCobTipoOcorrencia tipo;
        const char *descricao;
        QStringList motivos, descricoes;
        QDate ocorrencia, vencimento, credito;
        int64_t valor, tarifa, juros, multa, desconto, pago;
    };
    const QDate d1403(2026, 3, 14), d1004(2026, 4, 10);
    const Esperado esperados[] = {
        {"000000000000123", "14", "0301-1", "01", toRetornoRegistroConfirmado, "01-Entrada Confirmada", {}, {}, d1403, d1004, {}, 15000, 250, 0, 0, 0, 0},
        {"000000000000124", "14", "0302-1", "99", toRetornoRegistroRecusado, "99-Rejeição do Título", {"25"}, {"Dígito do Nosso Número não confere"}, d1403, d1004, {}, 9990, 0, 0, 0, 0, 0},
        {"000000000000125", "24", "0303-1", "21", toRetornoLiquidado, "21-Liquidação", {}, {}, QDate(2026, 3, 13), QDate(2026, 3, 5), QDate(2026, 3, 16), 20000, 245, 150, 400, 1000, 19550},
        {"000000000000126", "14", "0304-1", "02", toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada", {}, {}, d1403, d1004, {}, 4500, 0, 0, 0, 0, 0},
        {"000000000000127", "14", "0305-1", "34", toRetornoDebitoTarifas, "34-Tarifas Diversas", {}, {}, d1403, {}, {}, 0, 500, 0, 0, 0, 0},
        {"000000000000128", "14", "0306-1", "55", toRetornoOutrasOcorrencias, nullptr, {}, {}, d1403, d1004, {}, 100, 0, 0, 0, 0, 0},
        {"000000000000129", "14", "0307-1", "99", toRetornoRegistroRecusado, "99-Rejeição do Título", {"80"}, {""}, d1403, d1004, {}, 12345, 0, 0, 0, 0, 0},
    };
    // The list must hold exactly the seven detail titles. The header, trailer and other record
    // types produce no titles.
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const Esperado &e = esperados[i];
        SCOPED_TRACE("linha " + std::to_string(i + 2) + " do retorno");
        EXPECT_EQ(QString::fromLatin1(e.nosso), t.NossoNumero());
        EXPECT_EQ(QString::fromLatin1(e.nosso), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.carteira), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        // Code 55 has no table entry: it falls back to toRetornoOutrasOcorrencias, and its
        // description only has to start with the code.
        if (e.descricao) EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        else EXPECT_TRUE(t.OcorrenciaOriginal.Descricao().startsWith(QStringLiteral("55-"))) << t.OcorrenciaOriginal.Descricao().toStdString();
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        // The fine amount from the return is stored in ValorOutrosCreditos.
        EXPECT_EQ(Dinheiro::deCentavos(e.multa), t.ValorOutrosCreditos);
        EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro(), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
    }
}

// With LeCedenteRetorno set, the beneficiary is filled from the file's header: its name as
// written, agency padded to five digits, and the code. Without it, the header is only compared and
// the local name is kept.
TEST(CaixaRetorno, BeneficiarioDoArquivoOuConferido)
{
    {
        TCobBoleto cob;
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobCaixaEconomica);
        cob.LeCedenteRetorno = true;
        cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
        EXPECT_EQ(QStringLiteral("EMPRESA TESTE LTDA"), cob.Cedente().Nome);
        EXPECT_EQ(QStringLiteral("01234"), cob.Cedente().Agencia());
        EXPECT_EQ(QStringLiteral("654321"), cob.Cedente().CodigoCedente);
        EXPECT_EQ(7, cob.ListadeBoletos().Count());
    }
    // Without it the beneficiary is checked and kept as it is.
    Cobranca c;
    c.cob.Cedente().Nome = QStringLiteral("Nome Próprio");
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    EXPECT_EQ(QStringLiteral("Nome Próprio"), c.cob.Cedente().Nome);
}

// Each damaged file must fail with a message naming the line, field or cause. The title created by
// c.titulo() before reading must be gone afterwards, so a failed read leaves the list empty rather
// than partly filled.
TEST(CaixaRetorno, ArquivoDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *trecho;
    };
    const Caso casos[] = {
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, "linha 4"},
        {"tipo 7 curto", [](QList<QByteArray> &l) { l[4].truncate(200); }, nullptr, "linha 5"},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001955X0"); }, nullptr, "Valor pago"},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, "Data da ocorrência"},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, "trailer"},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "237"); }, nullptr, "Arquivo de retorno de banco diferente do Cedente"},
        {"outro código de beneficiário", nullptr, [](Cobranca &c) { c.cob.Cedente().CodigoCedente = QStringLiteral("654322"); },
         "Agencia: 1234 \\ Conta: 654321 do arquivo não correspondem aos dados do Cedente!"},
        {"outra agência", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("4321")); }, "Agencia: 1234"},
    };
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        c.titulo();
        esperarErro(k.nome, [&] { c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret")); }, k.trecho);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }
    // Straight to the bank's reader.
    QList<QByteArray> l = linhasDoRetorno();
    trocar(l[0], 77, "237");
    Cobranca c;
    try {
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("b.ret")));
        ADD_FAILURE() << "retorno de outro banco aceito";
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(QStringLiteral("b.retnão é um arquivo de retorno do Caixa Economica Federal"), e.mensagem());
    }
}

// The same three-title return written for a seven-digit code must be read when the local code
// matches. Reading the beneficiary from it takes all seven digits.
TEST(CaixaRetorno, CodigoDeSeteDigitosNoLeiaute007)
{
    const QString arquivo = PASTA + QStringLiteral("retorno_codigo7.ret");
    {
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QStringLiteral("1234567");
        c.cob.LerRetorno(lerArquivo(arquivo), QStringLiteral("retorno_codigo7.ret"));
        ASSERT_EQ(3, c.cob.ListadeBoletos().Count());
        const TCobTitulo &pago = c.cob.ListadeBoletos()[1];
        EXPECT_EQ(QStringLiteral("000000000000302"), pago.NossoNumero());
        EXPECT_EQ(QStringLiteral("0402-1    "), pago.NumeroDocumento);
        EXPECT_EQ(nomeEnum(toRetornoLiquidado), nomeEnum(pago.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(Dinheiro::deCentavos(8120), pago.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(120), pago.ValorMoraJuros);
        EXPECT_EQ(DataHora::deData(2026, 3, 16), pago.DataCredito);
        EXPECT_EQ(nomeEnum(toRetornoRegistroConfirmado), nomeEnum(c.cob.ListadeBoletos()[0].OcorrenciaOriginal.Tipo));
        EXPECT_EQ(nomeEnum(toRetornoBaixaManualConfirmada), nomeEnum(c.cob.ListadeBoletos()[2].OcorrenciaOriginal.Tipo));
    }
    {
        // Taken from the file, the code is the whole of it.
        TCobBoleto cob;
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobCaixaEconomica);
        cob.LeCedenteRetorno = true;
        cob.LerRetorno(lerArquivo(arquivo), QStringLiteral("retorno_codigo7.ret"));
        EXPECT_EQ(QStringLiteral("1234567"), cob.Cedente().CodigoCedente);
    }
    {
        // A file of six digits whose header says 007 still names its code: column 37 is blank.
        QList<QByteArray> l = linhasDoRetorno();
        // Writing 007 into a six-digit file does not change the code read, because column 37 is
        // blank.
        trocar(l[0], 159, "007");
        Cobranca c;
        c.cob.LerRetorno(juntar(l), QStringLiteral("retorno.ret"));
        EXPECT_EQ(7, c.cob.ListadeBoletos().Count());
    }
    // The whole code is compared; without the version the header's code is read at 31-36.
    struct Caso {
        const char *nome, *codigoDaConta;
        const char *versao;   // written over 159-161
        const char *trecho;
    };
    const Caso casos[] = {
        {"conta de seis dígitos", "123456", "007", "Agencia: 1234 \\ Conta: 1234567 do arquivo não correspondem"},
        {"conta de outro código de sete dígitos", "1234568", "007", "Conta: 1234567 do arquivo"},
        {"código de sete dígitos sem a versão 007", "1234567", "   ", "Conta: 123456 do arquivo"},
    };
    for (const Caso &k : casos) {
        QList<QByteArray> l = linhasDoArquivo(arquivo);
        trocar(l[0], 159, k.versao);
        Cobranca c;
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(k.codigoDaConta);
        c.titulo();
        esperarErro(k.nome, [&] { c.cob.LerRetorno(juntar(l), QStringLiteral("retorno_codigo7.ret")); }, k.trecho);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
    }
}

// ---- Code tables ----

TEST(CaixaTabelas, OcorrenciasRemessaEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    const int publicados[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 99};
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        if (std::find(std::begin(publicados), std::end(publicados), codigo) == std::end(publicados)) {
            EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(tipo)) << codigo;
            continue;
        }
        const QString texto = QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(texto, b.TipoOCorrenciaToCod(tipo)) << codigo;
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(texto + u'-')) << codigo;
    }
    // Types without a Caixa code give an empty code and an empty description instead of an error.
    EXPECT_EQ(QString(), b.TipoOCorrenciaToCod(toRetornoProtestado));
    EXPECT_EQ(QString(), b.TipoOcorrenciaToDescricao(toRetornoProtestado));

    const std::tuple<TCobTipoOcorrencia, const char *, int> remessa[] = {
        {toRemessaBaixar, "02", 2}, {toRemessaConcederAbatimento, "04", 4}, {toRemessaCancelarAbatimento, "05", 5},
        {toRemessaConcederDesconto, "07", 7}, {toRemessaCancelarDesconto, "08", 8}, {toRemessaAlterarVencimento, "06", 6},
        {toRemessaProtestar, "09", 9}, {toRemessaCancelarInstrucaoProtestoBaixa, "10", 10},
        {toRemessaCancelarInstrucaoProtesto, "11", 11}, {toRemessaDispensarJuros, "13", 13},
        {toRemessaAlterarNomeEnderecoSacado, "31", 31}, {toRemessaRegistrar, "01", 1},
    };
    for (const auto &[tipo, codigo, numero] : remessa) {
        EXPECT_EQ(QString::fromLatin1(codigo), b.TipoOcorrenciaToCodRemessa(tipo)) << codigo;
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(numero))) << codigo;
    }
    // Remittance mapping is not symmetric: AlterarOutrosDados is sent as 01, and code 3 is read
    // back as Registrar.
    EXPECT_EQ(QStringLiteral("01"), b.TipoOcorrenciaToCodRemessa(toRemessaAlterarOutrosDados));
    EXPECT_EQ(nomeEnum(toRemessaRegistrar), nomeEnum(b.CodOcorrenciaToTipoRemessa(3)));

    struct Motivo {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    const Motivo motivos[] = {
        {toRetornoRegistroRecusado, 1, "Remessa sem registro tipo 0"},
        {toRetornoRegistroRecusado, 2, "Identificação inválida da Empresa na CAIXA"},
        {toRetornoRegistroRecusado, 17, "Identificação na CAIXA inválida (Nosso Número)"},
        {toRetornoRegistroRecusado, 24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
        {toRetornoRegistroRecusado, 57, "Identificação da emissão do bloqueto inválida"},
        {toRetornoRegistroRecusado, 60, "Identificação da emissão do bloqueto inválida"},
        {toRetornoRegistroRecusado, 71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
        {toRetornoRegistroRecusado, 72, ""},
        {toRetornoLiquidado, 2, "02-Unidade Lotérica"},
        {toRetornoLiquidado, 7, "07-Correspondente CAIXAqui"},
        {toRetornoBaixado, 11, "11-Comandada Cliente On-line"},
        {toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {toRetornoBaixado, 1, "01 - Outros Motivos"},
        {toRetornoTarifaDeManutencaoDeTitulosVencidos, 1, "01-Entrada de Título"},
        {toRetornoTarifaDeManutencaoDeTitulosVencidos, 12, "12-Alteração da opção de Devolução para Protesto"},
        {toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
        {toRetornoVencimentoAlterado, 1, ""},
    };
    // Reason texts depend on the occurrence type as well as the number. Unknown liquidation and
    // write-off reasons get an "NN - Outros Motivos" fallback, while other types return an empty
    // string.
    for (const Motivo &m : motivos)
        EXPECT_EQ(QString::fromUtf8(m.texto), b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo)) << m.codigo;
    // Rejection reasons 1 through 71 must all have text. Reason 72 is listed above as empty, which
    // marks the end of the table.
    for (int i = 1; i <= 71; ++i)
        EXPECT_FALSE(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, i).isEmpty()) << i;
}

} // namespace
