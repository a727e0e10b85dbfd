// Check digits, due-date factor, barcode and digitable line of the bank base.
#include "boleto/CobBanco.h"
#include "boleto/CobCalcDigito.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"

#include <QFile>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "../nucleo/Impressao.h"

#include <gtest/gtest.h>

namespace {

// inicial, final_ and atual are the weights given to the calculator; soma, modulo and digito are
// the expected results.
struct CasoCalculo {
    const char *documento;
    TCobCalcDigFormula formula;
    int inicial, final_, atual;
    int soma, modulo, digito;
};

TEST(CalcDigito, SomasModulosEDigitos)
{
    // First case: weights 2..9 from the right give 202, 202 % 11 = 4 and 11 - 4 = 7. With 5
    // replaced by A, the sum loses 5 * 6 = 30, so 172 % 11 = 7 and the digit is 4. Descending
    // weights 9..2 over eight 1s give 44, remainder 0, digit 0. A ninth 1 wraps back to weight 9:
    // 53 % 11 = 9, digit 2. With atual 5, "11" weighs 5 and 6: 11, remainder 0, digit 0.
    const CasoCalculo casos[] = {
        // weights 2..9 from the right: 9*2+8*3+7*4+6*5+5*6+4*7+3*8+2*9+1*2+0*3 = 202
        {"0123456789", frModulo11, 2, 9, 0, 202, 4, 7},
        // modulo 10, weights 2,1,2,1 from the right: 9*2 = 18 -> 9, 1*1: sum 10
        {"0019", frModulo10, 1, 2, 2, 10, 0, 0},
        // a letter counts as 0 and still moves the weight: same sum as 0123456789
        {"0123456789", frModulo11, 2, 9, 0, 202, 4, 7},
        {"01234A6789", frModulo11, 2, 9, 0, 202 - 5 * 6, (202 - 30) % 11, 11 - (202 - 30) % 11},
        // remainder 0 and 1 give 0 under modulo 11
        {"0", frModulo11, 2, 9, 0, 0, 0, 0},
        {"6", frModulo11, 2, 9, 0, 12, 1, 0},
        // modulo 10 PIS: 11 - remainder, 0 when 10 or more
        {"6", frModulo10PIS, 2, 9, 0, 12, 1, 0},
        {"5", frModulo10PIS, 2, 9, 0, 10, 10, 1},
        {"0", frModulo10PIS, 2, 9, 0, 0, 0, 0},
        {"4", frModulo10PIS, 2, 9, 0, 8, 8, 3},
        // descending weights (final below initial): 9, 8, ... wrapping back to 9 below 2
        {"11111111", frModulo11, 9, 2, 0, 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2, 44 % 11, 0},
        {"111111111", frModulo11, 9, 2, 0, 44 + 9, 53 % 11, 11 - 53 % 11},
        // starting weight from MultiplicadorAtual when inside the range
        {"11", frModulo11, 2, 9, 5, 5 + 6, 0, 0},
    };
    for (const CasoCalculo &c : casos) {
        TCobCalcDigito calc;
        // CalculoPadrao resets the weights and the formula, as the next test shows, so it has to
        // run before the case's own settings, or it would overwrite them.
        calc.CalculoPadrao();
        calc.FormulaDigito = c.formula;
        calc.MultiplicadorInicial = c.inicial;
        calc.MultiplicadorFinal = c.final_;
        calc.MultiplicadorAtual = c.atual;
        calc.Documento = QString::fromLatin1(c.documento);
        calc.Calcular();
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(calc.SomaDigitos(), c.soma);
        EXPECT_EQ(calc.ModuloFinal(), c.modulo);
        EXPECT_EQ(calc.DigitoFinal(), c.digito);
    }
}

TEST(CalcDigito, CalculoPadraoRepoeOsPesos)
{
    // All four fields are changed first, so the check proves that CalculoPadrao resets each one of
    // them.
    TCobCalcDigito calc;
    calc.FormulaDigito = frModulo10;
    calc.MultiplicadorInicial = 1;
    calc.MultiplicadorFinal = 2;
    calc.MultiplicadorAtual = 2;
    calc.CalculoPadrao();
    EXPECT_EQ(calc.MultiplicadorInicial, 2);
    EXPECT_EQ(calc.MultiplicadorFinal, 9);
    EXPECT_EQ(calc.MultiplicadorAtual, 0);
    EXPECT_EQ(calc.FormulaDigito, frModulo11);
}

// Each test gets a fresh TCobBoleto; base() reaches the class of its default bank, which is named
// "Não definido".
class BaseBanco : public ::testing::Test {
protected:
    TCobBoleto cob;
    TCobBancoClass &base() { return cob.Banco().BancoClass(); }
};

TEST_F(BaseBanco, FatorDeVencimento)
{
    struct Caso { int a, m, d; const char *fator; };
    // The factor is 1000 on 03/07/2000 and rises one per day. Dates up to 07/10/1997 give "0000".
    // 2009-04-30 is 3223 days later, giving 4223. After 9999 on 21/02/2025 it restarts at 1000, a
    // 9000-day cycle that repeats on 14/10/2049.
    const Caso casos[] = {
        {2000, 7, 3, "1000"},  {2000, 7, 2, "0999"},  {1997, 10, 7, "0000"}, {1997, 1, 1, "0000"},
        {2025, 2, 21, "9999"}, {2025, 2, 22, "1000"}, {2025, 2, 23, "1001"}, {2009, 4, 30, "4223"},
        {2049, 10, 13, "9999"}, // restarts every 9000 days
        {2049, 10, 14, "1000"},
    };
    // A zero date gives the factor "0000".
    EXPECT_EQ(base().ObterFatorVencimento(DataHora()), QStringLiteral("0000"));
    for (const Caso &c : casos)
        EXPECT_EQ(base().ObterFatorVencimento(DataHora::deData(c.a, c.m, c.d)), QLatin1String(c.fator))
            << c.d << "/" << c.m << "/" << c.a;
    // the time of day does not count
    EXPECT_EQ(base().ObterFatorVencimento(DataHora::deData(2000, 7, 3).maisDias(0.9)), QStringLiteral("1000"));
}

TEST_F(BaseBanco, DigitoGeralDoCodigoDeBarras)
{
    // 43 digits whose weighted sum leaves remainders 0 and 1 get the digit 1.
    QString resto0(43, QLatin1Char('0'));
    // For 43 zeros the weighted sum is 0, remainder 0, and the digit 1 is used instead of 11 - 0.
    EXPECT_EQ(base().ObterDigitoCodigoBarras(resto0), QStringLiteral("1"));
    QString resto1(43, QLatin1Char('0'));
    resto1[42] = QLatin1Char('6');   // 6 * 2 = 12, remainder 1
    EXPECT_EQ(base().ObterDigitoCodigoBarras(resto1), QStringLiteral("1"));
    QString resto10(43, QLatin1Char('0'));
    resto10[42] = QLatin1Char('5');   // 5 * 2 = 10, remainder 10 -> digit 1
    EXPECT_EQ(base().ObterDigitoCodigoBarras(resto10), QStringLiteral("1"));
    QString resto8(43, QLatin1Char('0'));
    resto8[42] = QLatin1Char('4');   // 8, digit 3
    // A remainder of 8 gives 11 - 8 = 3.
    EXPECT_EQ(base().ObterDigitoCodigoBarras(resto8), QStringLiteral("3"));
}

TEST_F(BaseBanco, LinhaDigitavelTemOFormatoDoBanco)
{
    const QString cb = QStringLiteral("23795422300002952951172060007589645204030050");
    const QString linha = base().MontarLinhaDigitavel(cb, cob.CriarTituloNaLista());
    // From the barcode, 2379 is bank and currency, 5 is the general digit, 4223 the factor,
    // 0000295295 the amount and the other 25 digits the free field. Group one is 2379 plus the
    // first five free digits 11720 plus its own digit; the single 5 and the factor followed by the
    // amount close the line.
    EXPECT_EQ(linha, QStringLiteral("23791.17209 60007.589645 52040.300502 5 42230000295295"));
    ASSERT_EQ(linha.size(), 54);
    for (int pos : {5, 17, 30})
        EXPECT_EQ(linha[pos], QLatin1Char('.')) << pos;
    for (int pos : {11, 24, 37, 39})
        EXPECT_EQ(linha[pos], QLatin1Char(' ')) << pos;
}

TEST_F(BaseBanco, LinhaDigitavelRecusaCodigoQueNaoTem44Digitos)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    for (const char *cb : {"", "2379542230000295295117206000758964520403005", "237954223000029529511720600075896452040300500",
                           "2379542230000295295117206000758964520403005X"}) {
        // ADD_FAILURE records a failure but lets the loop go on to the other bad codes.
        try {
            base().MontarLinhaDigitavel(QString::fromLatin1(cb), t);
            ADD_FAILURE() << "aceitou " << cb;
        } catch (const ErroCobranca &e) {
            // Codes that are empty, 43 long, 45 long or hold a letter are all refused with the
            // same message.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("44 dígitos"))) << e.mensagem().toStdString();
        }
    }
}

TEST_F(BaseBanco, CodigoDeBarrasSemLayoutEhFuncaoNaoImplementada)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    try {
        cob.Banco().MontarCodigoBarras(t);
        FAIL();
    } catch (const ErroCobranca &e) {
        // The match is exact, including the double space before "para".
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Função MontarCodigoBarras não implementada  para o banco Não definido\n")))
            << e.mensagem().toStdString();
    }
}

// The published Bradesco boletos: the generic parts of each barcode (factor, value, general
// check digit) and the digitable line come out of the base routines.
TEST_F(BaseBanco, VetoresPublicadosConferemComAsRotinasGerais)
{
    QFile f(QStringLiteral(QUITANOR_VETORES "/bradesco.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each case pairs its input titles with an expected array, in the same order by index.
    const QJsonArray casos = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("casos")).toArray();
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &caso : casos) {
        const QJsonArray titulos = caso[QStringLiteral("entrada")][QStringLiteral("Titulos")].toArray();
        const QJsonArray esperados = caso[QStringLiteral("esperado")].toArray();
        for (int i = 0; i < titulos.size(); ++i) {
            const QJsonObject t = titulos[i].toObject();
            const QString cb = esperados[i][QStringLiteral("CodigoBarras")].toString();
            SCOPED_TRACE(cb.toStdString());
            ASSERT_EQ(cb.size(), 44);
            const auto venc = DataHora::deTexto(t[QStringLiteral("Vencimento")].toString());
            ASSERT_TRUE(venc.has_value());
            // Positions 5..8 of the barcode hold the due-date factor and 9..18 the amount in
            // cents. Position 4 holds the general digit, computed over the other 43 digits.
            EXPECT_EQ(cb.mid(5, 4), base().ObterFatorVencimento(*venc));
            // The amount is read from a JSON double and converted to exact cents through deDouble.
            const int64_t centavos = Dinheiro::deDouble(t[QStringLiteral("ValorDocumento")].toDouble()).centavos();
            EXPECT_EQ(cb.mid(9, 10).toLongLong(), centavos);
            EXPECT_EQ(cb.mid(4, 1), base().ObterDigitoCodigoBarras(cb.left(4) + cb.mid(5)));
            EXPECT_EQ(base().MontarLinhaDigitavel(cb, cob.CriarTituloNaLista()),
                      esperados[i][QStringLiteral("LinhaDigitavel")].toString());
        }
    }
}

TEST_F(BaseBanco, ValorDeMoraComCasasDecimais)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.ValorMoraJuros = Dinheiro::deBruto(12345);   // 1.2345
    // 1.2345 at two places rounds half to even to 123 and is padded with zeros to 15 digits.
    EXPECT_EQ(base().FormatarValorMoraJuros(15, t), QStringLiteral("000000000000123"));   // half to even
    base().CasasDecimaisMoraJuros = 4;
    EXPECT_EQ(base().FormatarValorMoraJuros(15, t), QStringLiteral("000000000012345"));
    t.ValorMoraJuros = Dinheiro::deBruto(12350);
    // CasasDecimaisMoraJuros is a field of the bank class and persists across calls, so it must be
    // set back to 2 here. 1.2350 then gives 124.
    base().CasasDecimaisMoraJuros = 2;
    EXPECT_EQ(base().FormatarValorMoraJuros(5, t), QStringLiteral("00124"));
}

TEST_F(BaseBanco, PadroesDaBase)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    EXPECT_EQ(base().Nome, QStringLiteral("Não definido"));
    EXPECT_EQ(cob.Banco().LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Não definido"));
    EXPECT_EQ(base().TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("01"));
    EXPECT_EQ(base().CodOcorrenciaToTipo(6), toRemessaRegistrar);
    EXPECT_EQ(base().TipoDescontoToString(tdCancelamentoDesconto), QStringLiteral("7"));
    EXPECT_EQ(base().TipoDescontoToString(tdNaoConcederDesconto), QStringLiteral("0"));
    EXPECT_EQ(base().CalcularDigitoVerificador(t), QString());
    // The default maximum size is 10 until setTamanhoMaximoNossoNum changes it, here to 12.
    EXPECT_EQ(base().CalcularTamMaximoNossoNumero({}, {}, {}), 10);
    cob.Banco().setTamanhoMaximoNossoNum(12);
    EXPECT_EQ(base().CalcularTamMaximoNossoNumero({}, {}, {}), 12);
}

TEST_F(BaseBanco, OperacoesNaoImplementadasPelaBase)
{
    TLinhasRemessa remessa;
    const TLinhasRetorno linhas = TLinhasRetorno::deBytes("x");
    struct Caso { const char *operacao; std::function<void()> chamar; };
    // The lambdas capture remessa, linhas and cob by reference, which outlive the loop. Each one
    // calls an operation the base class does not provide.
    const Caso casos[] = {
        {"GerarRemessa400", [&] { cob.Banco().GerarRegistroHeader400(1, remessa); }},
        {"GerarRemessa240", [&] { cob.Banco().GerarRegistroHeader240(1); }},
        {"LerRetorno400", [&] { cob.Banco().LerRetorno400(linhas); }},
        {"LerRetorno240", [&] { cob.Banco().LerRetorno240(linhas); }},
    };
    for (const Caso &c : casos) {
        try {
            c.chamar();
            ADD_FAILURE() << c.operacao;
        } catch (const ErroCobranca &e) {
            // The message has exactly two lines: the fixed "not implemented" text naming the
            // operation, then a line that mentions "suporte".
            const QStringList linhasMsg = e.mensagem().split(QLatin1Char('\n'));
            ASSERT_EQ(linhasMsg.size(), 2);
            EXPECT_EQ(linhasMsg[0], QStringLiteral("Função %1 não implementada  para o banco Não definido")
                                        .arg(QLatin1String(c.operacao)));
            EXPECT_TRUE(linhasMsg[1].contains(QStringLiteral("suporte")));
        }
    }
}

}
