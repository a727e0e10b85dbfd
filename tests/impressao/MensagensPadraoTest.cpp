// The standard instruction lines added under the title's own messages.
#include "boleto/CobBoleto.h"
#include "boleto/MensagensPadrao.h"
#include "../nucleo/Impressao.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A Monday. A function, not a global: a date must not be computed before the program starts.
DataHora vencimento() { return DataHora::deData(2026, 5, 4); }

// One table row: a label printed when the row fails, a setup that changes only the fields under
// test, and the exact lines expected.
struct Caso {
    const char *nome;
    std::function<void(TCobTitulo &)> preparar;
    QStringList esperado;
};

// Builds a fresh boleto with one title due on vencimento(), worth 10000 cents (R$ 100,00), and
// lets preparar adjust it. It then asks AdicionarMensagensPadroes to append to a list already
// holding one line and returns only what was added. imprimirPadrao feeds ImprimirMensagemPadrao so
// the switched-off case can be run on the same setup.
QStringList linhasDe(const std::function<void(TCobTitulo &)> &preparar, bool imprimirPadrao = true)
{
    TCobBoleto cob;
    cob.ImprimirMensagemPadrao = imprimirPadrao;
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.setVencimento(vencimento());
    // The R$ 100,00 base is what turns a 2% fine into the R$ 2,00 of the expected lines.
    t.setValorDocumento(Dinheiro::deCentavos(10000));
    preparar(t);
    // The list starts with a line of its own to check that the standard lines are appended after
    // existing ones. If they were put in front, removeFirst would drop a real line and the
    // comparison would fail.
    QStringList linhas{QStringLiteral("linha do título")};
    AdicionarMensagensPadroes(cob, t, linhas);
    linhas.removeFirst();
    return linhas;
}

TEST(MensagensPadrao, UmaLinhaPorConfiguracao)
{
    // Wording depends on whether a date equals the due date: "após o vencimento" versus "a partir
    // de dd/mm/aaaa". A missing date gives a shorter phrase. With 3333 cents at 2% the fine is
    // 66.66 cents, shown as 0,66. With MultaValorFixo the 5.5 is R$ 5,50, not a percentage.
    // Negativação and limit dates of 03/06/2026 are 30 days after 04/05/2026, since 27 days remain
    // in May plus 3 in June. Business-day protest with zero or one day both read "1º dia útil".
    const Caso casos[] = {
        {"nada configurado", [](TCobTitulo &) {}, {}},
        {"multa 2% no vencimento",
         [](TCobTitulo &t) { t.PercentualMulta = 2; t.DataMulta = vencimento(); },
         {QStringLiteral("Cobrar multa de R$ 2,00 para pagamento após o vencimento.")}},
        {"multa truncada, sem data",
         [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deCentavos(3333)); t.PercentualMulta = 2; },
         {QStringLiteral("Multa de R$ 0,66 após o vencimento.")}},
        {"multa de valor fixo a partir de outra data",
         [](TCobTitulo &t) { t.PercentualMulta = 5.5; t.MultaValorFixo = true; t.DataMulta = DataHora::deData(2026, 5, 11); },
         {QStringLiteral("Cobrar multa de R$ 5,50 para pagamento a partir de 11/05/2026")}},
        {"multa sobre valor com milhar",
         [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deCentavos(12345678)); t.PercentualMulta = 2; },
         {QStringLiteral("Multa de R$ 2.469,13 após o vencimento.")}},
        {"juros por dia sem data",
         [](TCobTitulo &t) { t.setCodigoMora(QStringLiteral("1")); t.ValorMoraJuros = Dinheiro::deCentavos(50); },
         {QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso")}},
        {"juros ao mês a partir do vencimento",
         [](TCobTitulo &t) { t.setCodigoMora(QStringLiteral("2")); t.ValorMoraJuros = Dinheiro::deBruto(25000); t.DataMoraJuros = vencimento(); },
         {QStringLiteral("Cobrar juros de 2,5% ao mês de atraso para pagamento após o vencimento.")}},
        {"juros por dia a partir de outra data",
         [](TCobTitulo &t) { t.ValorMoraJuros = Dinheiro::deCentavos(123456); t.DataMoraJuros = DataHora::deData(2026, 5, 6); },
         {QStringLiteral("Cobrar juros de R$ 1.234,56 por dia de atraso para pagamento a partir de 06/05/2026")}},
        {"protesto em dias úteis com zero dias",
         [](TCobTitulo &t) { t.setTipoDiasProtesto(diUteis); t.setDataProtesto(vencimento()); },
         {QStringLiteral("Protestar no 1º dia útil após o vencimento")}},
        {"protesto em dias úteis com um dia",
         [](TCobTitulo &t) { t.setTipoDiasProtesto(diUteis); t.setDiasDeProtesto(1); },
         {QStringLiteral("Protestar no 1º dia útil após o vencimento")}},
        {"protesto em cinco dias úteis",
         [](TCobTitulo &t) { t.setTipoDiasProtesto(diUteis); t.setDiasDeProtesto(5); },
         {QStringLiteral("Protestar no 5º dia útil após o vencimento")}},
        {"protesto em dias corridos",
         [](TCobTitulo &t) { t.setDiasDeProtesto(10); },
         {QStringLiteral("Protestar em 10 dias corridos após o vencimento")}},
        {"negativação em dias corridos",
         [](TCobTitulo &t) { t.setDataNegativacao(DataHora::deData(2026, 6, 3)); },
         {QStringLiteral("Negativar em 30 dias corridos após o vencimento")}},
        {"negativação em dias úteis",
         [](TCobTitulo &t) { t.setTipoDiasNegativacao(diUteis); t.setDiasDeNegativacao(3); },
         {QStringLiteral("Negativar no 3º dia útil após o vencimento")}},
        {"abatimento com data",
         [](TCobTitulo &t) { t.ValorAbatimento = Dinheiro::deCentavos(123450); t.DataAbatimento = DataHora::deData(2026, 5, 1); },
         {QStringLiteral("Conceder abatimento de R$ 1.234,50 para pagamento ate 01/05/2026")}},
        {"abatimento sem data",
         [](TCobTitulo &t) { t.ValorAbatimento = Dinheiro::deCentavos(1000); },
         {QStringLiteral("Conceder abatimento de R$ 10,00")}},
        {"desconto com data",
         [](TCobTitulo &t) { t.ValorDesconto = Dinheiro::deCentavos(500); t.DataDesconto = DataHora::deData(2026, 4, 30); },
         {QStringLiteral("Conceder desconto de R$ 5,00 para pagamento até 30/04/2026")}},
        {"desconto por dia de antecipação",
         [](TCobTitulo &t) { t.ValorDesconto = Dinheiro::deCentavos(10); },
         {QStringLiteral("Conceder desconto de R$ 0,10 por dia de antecipaçao")}},
        {"segundo desconto",
         [](TCobTitulo &t) { t.ValorDesconto2 = Dinheiro::deCentavos(300); t.DataDesconto2 = DataHora::deData(2026, 5, 2); },
         {QStringLiteral("Conceder desconto de R$ 3,00 para pagamento até 02/05/2026")}},
        {"limite depois do vencimento",
         [](TCobTitulo &t) { t.DataLimitePagto = DataHora::deData(2026, 6, 3); },
         {QStringLiteral("Não Receber após 30 dias")}},
        {"limite no vencimento",
         [](TCobTitulo &t) { t.DataLimitePagto = vencimento(); },
         {QStringLiteral("Não Receber após o Vencimento")}},
    };
    // EXPECT_EQ lets every row run, and the row's nome is printed with any failure.
    for (const Caso &c : casos)
        EXPECT_EQ(c.esperado, linhasDe(c.preparar)) << c.nome;
}

TEST(MensagensPadrao, OrdemDasLinhasComTudoConfigurado)
{
    // Fields are set roughly in reverse of the expected output, so the order checked comes from
    // AdicionarMensagensPadroes and not from the setup. No CodigoMora is set, and the interest
    // line still reads "por dia".
    const auto tudo = [](TCobTitulo &t) {
        t.DataLimitePagto = vencimento();
        t.PercentualMulta = 2;
        t.ValorMoraJuros = Dinheiro::deCentavos(50);
        t.ValorDesconto2 = Dinheiro::deCentavos(200);
        t.ValorDesconto = Dinheiro::deCentavos(100);
        t.ValorAbatimento = Dinheiro::deCentavos(1000);
        t.setDiasDeNegativacao(30);
        t.setDiasDeProtesto(5);
    };
    EXPECT_EQ(QStringList({QStringLiteral("Protestar em 5 dias corridos após o vencimento"),
                           QStringLiteral("Negativar em 30 dias corridos após o vencimento"),
                           QStringLiteral("Conceder abatimento de R$ 10,00"),
                           QStringLiteral("Conceder desconto de R$ 1,00 por dia de antecipaçao"),
                           QStringLiteral("Conceder desconto de R$ 2,00 por dia de antecipaçao"),
                           QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso"),
                           QStringLiteral("Multa de R$ 2,00 após o vencimento."),
                           QStringLiteral("Não Receber após o Vencimento")}),
              linhasDe(tudo));
    // Switched off, the same title gets no line.
    EXPECT_EQ(QStringList(), linhasDe(tudo, false));
}

// ValorMultaTitulo drops fractions of a cent instead of rounding. For example, 123456789 cents at
// 1.5% is 1851851.835 cents and gives 1851851.
TEST(MensagensPadrao, MultaTruncadaNaoArredondada)
{
    const struct {
        int64_t centavos;
        double percentual;
        int64_t esperado;
    } casos[] = {
        {3333, 2, 66},       // 0,6666 -> 0,66
        {10000, 2, 200},     // exact
        {999, 10, 99},       // 0,999 -> 0,99
        {11, 33.33, 3},      // 0,036663 -> 0,03
        {123456789, 1.5, 1851851}, // 18.518,51835 -> 18.518,51
        {2995, 0.1, 2},      // 0,02995 -> 0,02
    };
    // A fresh boleto is made for each row with no due date set, since only the value and
    // percentage matter to ValorMultaTitulo.
    for (const auto &c : casos) {
        TCobBoleto cob;
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setValorDocumento(Dinheiro::deCentavos(c.centavos));
        t.PercentualMulta = c.percentual;
        EXPECT_EQ(Dinheiro::deCentavos(c.esperado), ValorMultaTitulo(t)) << c.centavos << " x " << c.percentual;
    }
}

} // namespace
