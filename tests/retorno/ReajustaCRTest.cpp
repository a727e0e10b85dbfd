// The amount due of a receivable on a payment date, the host's two-place comparison rounding,
// and the work record's document number and reason texts.
#include "AmbienteRetorno.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "retorno/DadosRetorno.h"
#include "retorno/ReajustaCR.h"
#include <gtest/gtest.h>

namespace {

// Dereferences the result of Dinheiro::deTexto without a check, so every money literal in these
// tables must be text that deTexto parses.
Dinheiro D(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

DataHora dia(int a, int m, int d)
{
    return DataHora::deData(a, m, d);
}

// One table row. The money fields are texts read through D. The juros field is a percent per day,
// so 0.033 on 100.00 adds 0.033 for each day charged.
struct CasoReajuste {
    const char *nome;
    const char *valor;
    double juros;
    DataHora vencimento;
    DataHora pagamento;
    const char *multa;
    const char *taxa;
    const char *parciais;
    bool dispJur;
    bool descTx;
    const char *esperado;
};

// Worked row: 200.00 at 0.2 % is 0.40 a day. Thursday 5 March to 13 March is 8 days, which adds
// 3.20. Then 200 + 3.20 + 4.00 fine - 30.00 partials = 177.20.
TEST(ReajustaCR, TabelaDeCasos)
{
    // 04/03/2026 is a Wednesday, 07/03/2026 a Saturday, 01/02/2026 a Sunday.
    const CasoReajuste casos[] = {
        {"dois dias de juros", "100.00", 0.033, dia(2026, 3, 4), dia(2026, 3, 6), "0", "0", "0", false, false, "100.0660"},
        {"pago no vencimento", "100.00", 0.033, dia(2026, 3, 4), dia(2026, 3, 4), "0", "0", "0", false, false, "100.00"},
        {"pago antes", "100.00", 0.033, dia(2026, 3, 4), dia(2026, 3, 1), "0", "0", "0", false, false, "100.00"},
        {"sábado pago na segunda", "100.00", 0.033, dia(2026, 3, 7), dia(2026, 3, 9), "0", "0", "0", false, false, "100.00"},
        {"sábado pago no domingo", "100.00", 0.033, dia(2026, 3, 7), dia(2026, 3, 8), "0", "0", "0", false, false, "100.00"},
        {"sábado pago na terça", "100.00", 0.033, dia(2026, 3, 7), dia(2026, 3, 10), "0", "0", "0", false, false, "100.0330"},
        {"sábado pago 8 dias depois", "100.00", 0.033, dia(2026, 3, 7), dia(2026, 3, 15), "0", "0", "0", false, false, "100.2640"},
        {"domingo pago na segunda", "100.00", 0.033, dia(2026, 2, 1), dia(2026, 2, 2), "0", "0", "0", false, false, "100.00"},
        {"domingo pago na terça", "100.00", 0.033, dia(2026, 2, 1), dia(2026, 2, 3), "0", "0", "0", false, false, "100.0330"},
        {"juros zero", "100.00", 0.0, dia(2026, 3, 4), dia(2026, 4, 4), "0", "0", "0", false, false, "100.00"},
        {"juros negativos", "100.00", -0.5, dia(2026, 3, 4), dia(2026, 4, 4), "0", "0", "0", false, false, "100.00"},
        {"juros dispensados", "100.00", 0.033, dia(2026, 3, 4), dia(2026, 4, 4), "0", "0", "0", true, false, "100.00"},
        {"multa e parciais", "100.00", 0.033, dia(2026, 3, 4), dia(2026, 3, 4), "2.00", "0", "50.00", false, false, "52.00"},
        {"taxa descontada", "100.00", 0.0, dia(2026, 3, 4), dia(2026, 3, 4), "0", "3.50", "0", false, true, "96.50"},
        {"taxa sem pedido", "100.00", 0.0, dia(2026, 3, 4), dia(2026, 3, 4), "0", "3.50", "0", false, false, "100.00"},
        {"juros, multa e parciais", "200.00", 0.2, dia(2026, 3, 5), dia(2026, 3, 13), "4.00", "0", "30.00", false, false,
         "177.20"},
        // 333.33 x 0.1 % = 0.333333 -> 0.3333 a day; 10 days -> 3.3330.
        {"arredondamento diário", "333.33", 0.1, dia(2026, 3, 4), dia(2026, 3, 14), "0", "0", "0", false, false,
         "336.6630"},
        // A payment at noon counts half a day.
        {"fração de dia", "100.00", 1.0, dia(2026, 3, 4), DataHora::deDias(dia(2026, 3, 6).dias() + 0.5), "0", "0", "0",
         false, false, "102.50"},
    };
    // Each row gets a fresh ValoresReceber, so no field carries over from the row before it.
    for (const CasoReajuste &c : casos) {
        ValoresReceber v;
        v.Controle = 1;
        v.Valor = D(c.valor);
        v.Juros = c.juros;
        v.Vencimento = c.vencimento;
        v.CobRegMulta = D(c.multa);
        v.Taxa = D(c.taxa);
        // The comparison is on paraTextoSimples text, so the expected strings also pin the places
        // the result keeps. For example, two days late gives 100.0660, not 100.07. A failure is
        // labelled with the row's nome.
        EXPECT_EQ(D(c.esperado).paraTextoSimples(),
                  ReajustaCR(v, D(c.parciais), c.pagamento, c.dispJur, c.descTx).paraTextoSimples())
            << c.nome;
    }
}

TEST(ReajustaCR, LeORegistroEOsPagamentosParciaisDoBanco)
{
    AmbienteRetorno amb;
    // Receivable 9001 falls due on the same day used by the first ReajustaCR call below, so that
    // call charges no interest and only the 2.00 fine applies.
    const qint64 id = amb.receber(QStringLiteral("9001"), QStringLiteral("100.00"), QDate(2026, 3, 4),
                                  {{QStringLiteral("CobRegMulta"), QStringLiteral("2.00")},
                                   {QStringLiteral("Juros"), 0.033}});
    // This second receivable exists only so that its 5.00 partial payment can prove
    // PagamentosParciais filters by LkCr.
    const qint64 outro = amb.receber(QStringLiteral("9002"), QStringLiteral("80.00"), QDate(2026, 3, 4));
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), id}, {QStringLiteral("Valor"), QStringLiteral("30.00")}});
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), id}, {QStringLiteral("Valor"), QStringLiteral("20.00")}});
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), outro}, {QStringLiteral("Valor"), QStringLiteral("5.00")}});

    // 30.00 + 20.00 for id; the 5.00 linked to outro is left out.
    EXPECT_EQ(D("50.00"), PagamentosParciais(amb.banco(), id));
    // A control number with no TabCr3 rows yields a default-constructed Dinheiro.
    EXPECT_EQ(Dinheiro(), PagamentosParciais(amb.banco(), 999));

    Consulta q(amb.banco());
    // The :pC parameter must be bound before abrir runs the select that loads the receivable's
    // row.
    q.adicionar(QStringLiteral("select * from tabcr1 where controle=:pC"));
    q.setInteiro(QStringLiteral("pC"), id);
    q.abrir();
    // Paid on the due date: 100.00 + 2.00 fine - 50.00 partials = 52.00. The partials come from
    // the database, not from a caller.
    EXPECT_EQ(D("52.00"), ReajustaCR(amb.banco(), q, dia(2026, 3, 4), false, false));
    // Two days late: 100 + 2 x 0.033 + 2.00 - 50.00.
    EXPECT_EQ(D("52.0660"), ReajustaCR(amb.banco(), q, dia(2026, 3, 6), false, false));
}

// A value exactly at the midpoint rounds toward zero (1.125 to 1.12, -1.125 to -1.12). Anything
// past the midpoint rounds away from zero (1.1251 to 1.13). A carry can reach the integer part, as
// in 0.9999 to 1.
TEST(ArredondaValor, CincoArredondaParaBaixoAcimaDeleParaCima)
{
    const struct {
        const char *valor;
        int casas;
        const char *esperado;
    } casos[] = {
        {"1.125", 2, "1.12"},   {"1.126", 2, "1.13"},   {"1.1251", 2, "1.13"}, {"1.124", 2, "1.12"},
        {"-1.126", 2, "-1.13"}, {"-1.125", 2, "-1.12"}, {"7", 2, "7"},        {"0.0049", 2, "0"},
        {"193.2", 2, "193.2"},  {"2.55", 1, "2.5"},     {"2.56", 1, "2.6"},   {"0.9999", 2, "1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(D(c.esperado), ArredondaValor(c.casas, D(c.valor))) << c.valor << " casas " << c.casas;
}

// A document number that is not blank is returned trimmed. A blank or all-space one is built from
// the tail of the nosso número. In these rows the tail grows with the length of inicial: 1
// character keeps 4 digits, 6 keeps 9, and 8 or more keep all 11.
TEST(DadosRetorno, NumeroDoDocumentoVemDoNossoNumeroQuandoFalta)
{
    const struct {
        const char *documento, *nosso, *inicial, *esperado;
    } casos[] = {
        {" 0101-1 ", "00012345678", "0", "0101-1"},
        {"", "00012345678", "0", "5678"},
        {"   ", "00012345678", "0", "5678"},
        {"", "00012345678", "000001", "012345678"},
        {"", "00012345678", "00000001", "00012345678"},
        {"", "00012345678", "0000000001", "00012345678"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString::fromLatin1(c.esperado),
                  NumeroDocumentoDoTitulo(QString::fromLatin1(c.documento), QString::fromLatin1(c.nosso),
                                          QString::fromLatin1(c.inicial)))
            << c.documento << "/" << c.nosso << "/" << c.inicial;
}

TEST(DadosRetorno, MotivosParamNaPrimeiraEntradaQueNaoENumero)
{
    TCobBoleto cob;
    // The bank is set to Bradesco so that the reason codes are described from that bank's tables.
    cob.Banco().setTipoCobranca(cobBradesco);
    const TCobBanco &banco = cob.Banco();
    const TCobTipoOcorrencia tipo = toRetornoRegistroRecusado;
    // The expected texts use trimmed descriptions, so MotivosDoTitulo must join them trimmed.
    const QString d3 = banco.CodMotivoRejeicaoToDescricao(tipo, 3).trimmed();
    const QString d8 = banco.CodMotivoRejeicaoToDescricao(tipo, 8).trimmed();
    // Stops the test if code 3 has no description. Without this, the empty expectations below
    // could match for the wrong reason.
    ASSERT_FALSE(d3.isEmpty());

    // The blank entry ends the list after 03, yet it leaves a trailing separator. The x5 and 07
    // after it are never read.
    EXPECT_EQ(d3 + QStringLiteral(" | "),
              MotivosDoTitulo({QStringLiteral("03"), QStringLiteral("  "), QStringLiteral("x5"), QStringLiteral("07")},
                              tipo, banco));
    EXPECT_EQ(d3 + QStringLiteral(" | ") + d8, MotivosDoTitulo({QStringLiteral("03"), QStringLiteral("08")}, tipo, banco));
    EXPECT_EQ(QString(), MotivosDoTitulo({}, tipo, banco));
    // A non-number in the first entry yields an empty text, even though a valid code follows it.
    EXPECT_EQ(QString(), MotivosDoTitulo({QStringLiteral("x1"), QStringLiteral("03")}, tipo, banco));
}

} // namespace
