// The collection model: setters and their side effects, bank kinds, enumerations.
#include "../nucleo/BancoFicticio.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/TiposCobranca.h"

#include "../nucleo/Impressao.h"

#include <gtest/gtest.h>

namespace {

// Builds a QString from UTF-8 so the accented literals in expected messages compare as written.
QString u(const char *s) { return QString::fromUtf8(s); }

// Runs the callable and returns the message of the ErroCobranca it throws, or the marker text when
// nothing is thrown; any other exception type leaves the helper and fails the test.
template <class F> QString mensagemDe(F &&f)
{
    try {
        f();
    } catch (const ErroCobranca &e) {
        return e.mensagem();
    }
    return QStringLiteral("(sem erro)");
}

// Configures a fresh TCobBoleto with the fictitious bank before each test, so the widths checked
// below (2 for the carteira, 4 for the agência, 7 for the conta, 11 for the nosso número) come
// from that bank.
class Modelo : public ::testing::Test {
protected:
    void SetUp() override { ficticio::configurar(cob); }
    TCobBoleto cob;
};

TEST(Enumeracoes, OrdinaisENomes)
{
    // The ordinals are pinned: inserting an enumerator before one of these would shift its value
    // and fail here.
    EXPECT_EQ(int(toRemessaRegistrar), 0);
    EXPECT_EQ(int(toRemessaExcluirNegativacaoManterEmCarteira), 73);
    EXPECT_EQ(int(toRetornoAbatimentoCancelado), 74);
    EXPECT_EQ(int(toRetornoLiquidado), 188);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 229);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 201);
    EXPECT_EQ(int(toTipoOcorrenciaNenhum), 285);
    EXPECT_EQ(int(toRemessaRecusaAlegacaoSacado), 299);
    EXPECT_EQ(int(cobBradesco), 5);
    EXPECT_EQ(int(cobBancoCECRED), 19);
    EXPECT_EQ(int(cobUnicredSC), 34);
    EXPECT_EQ(int(lTermica80mm), 7);
    EXPECT_EQ(nomeEnum(toRetornoLiquidado), QLatin1String("toRetornoLiquidado"));
    // 300 is one past the highest ordinal checked above (299), so an out-of-range value yields an
    // empty name instead of a lookup failure.
    EXPECT_EQ(nomeEnum(static_cast<TCobTipoOcorrencia>(300)), QLatin1String(""));
    EXPECT_EQ(enumDeNome<TCobPessoa>(u("pJuridica")), pJuridica);
    // Name lookup is case-sensitive: a lower-case letter where the enumerator has an upper one
    // gives no value.
    EXPECT_EQ(enumDeNome<TCobPessoa>(u("pjuridica")), std::nullopt);
    // every name reads back to its own ordinal
    for (int i = 0; i < QUANTIDADE_TCobTipoOcorrencia; ++i) {
        // Round trip over every ordinal below QUANTIDADE_TCobTipoOcorrencia; a missing or
        // duplicated name would map back to another ordinal and report its index.
        const auto tipo = static_cast<TCobTipoOcorrencia>(i);
        EXPECT_EQ(enumDeNome<TCobTipoOcorrencia>(QString(nomeEnum(tipo))), tipo) << i;
    }
}

TEST(TipoCobranca, PeloNumeroDoBanco)
{
    // Each bank number maps to one collection kind; 8, 33 and 353 all give Santander, and 643
    // splits by portfolio: "9" and " 09 " (blanks and a leading zero ignored) give the Bradesco
    // variant, while "1" or an empty portfolio give plain Pine.
    const struct { int numero; const char *carteira; TCobTipoCobranca tipo; } casos[] = {
        {1, "", cobBancoDoBrasil},   {3, "", cobBancoDaAmazonia}, {4, "", cobBancoDoNordeste},
        {8, "", cobSantander},       {33, "", cobSantander},      {353, "", cobSantander},
        {21, "", cobBanestes},       {41, "", cobBanrisul},       {47, "", cobBanese},
        {70, "", cobBRB},            {84, "", cobUniprimeNortePR}, {85, "", cobBancoCECRED},
        {91, "", cobUnicredRS},      {97, "", cobCrediSIS},       {99, "", cobUniprime},
        {104, "", cobCaixaEconomica}, {136, "", cobUnicredES},    {237, "", cobBradesco},
        {246, "", cobBancoABCBrasil}, {341, "", cobItau},         {389, "", cobBancoMercantil},
        {399, "", cobHSBC},          {422, "", cobBancoSafra},    {643, "9", cobBancoPineBradesco},
        {643, " 09 ", cobBancoPineBradesco}, {643, "1", cobBancoPine}, {643, "", cobBancoPine},
        {707, "", cobDaycoval},      {745, "", cobCitiBank},      {748, "", cobSicred},
        {756, "", cobBancoob},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TCobBoleto::GetTipoCobranca(c.numero, u(c.carteira)), c.tipo) << c.numero;
    // A number with no entry, such as 2, throws with the number appended to the message.
    EXPECT_EQ(mensagemDe([] { TCobBoleto::GetTipoCobranca(2); }),
              u("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 2"));
}

TEST_F(Modelo, NossoNumeroNoTamanhoDoBanco)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    // Non-digits are dropped and the rest left-padded with zeros to 11: "12-3" becomes "123", then
    // "00000000123".
    t.setNossoNumero(u("12-3"));
    EXPECT_EQ(t.NossoNumero(), u("00000000123"));
    t.setNossoNumero(u("12345678901"));
    EXPECT_EQ(t.NossoNumero(), u("12345678901"));
    // Twelve digits exceed the width of 11 and are refused instead of truncated.
    EXPECT_EQ(mensagemDe([&] { t.setNossoNumero(u("123456789012")); }), u("Tamanho Máximo do Nosso Número é: 11"));
    EXPECT_EQ(t.NossoNumero(), u("12345678901"));   // unchanged on failure
    // An empty value is padded to all zeros rather than left empty.
    t.setNossoNumero(u(""));
    EXPECT_EQ(t.NossoNumero(), u("00000000000"));
}

TEST_F(Modelo, CarteiraNoTamanhoDoBanco)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    // Numeric portfolios are trimmed and left-padded to 2 digits ("9" and " 9 " become "09"); text
    // such as "CR", a sign as in "-3" or mixed "1a" is kept as given, and "0" stays a single
    // character.
    const struct { const char *dado; const char *guardado; } casos[] = {
        {"9", "09"}, {" 9 ", "09"}, {"09", "09"}, {"CR", "CR"}, {"0", "0"}, {"-3", "-3"}, {"1a", "1a"}, {"12", "12"},
    };
    for (const auto &c : casos) {
        t.setCarteira(u(c.dado));
        EXPECT_EQ(t.Carteira(), u(c.guardado)) << c.dado;
    }
    // A portfolio longer than the bank's width is refused, never cut to another portfolio.
    EXPECT_EQ(mensagemDe([&] { t.setCarteira(u("109")); }),
              u("A carteira 109 tem mais dígitos que os 2 aceitos pelo banco Ficticio."));
    // The refused "109" leaves the last value accepted in the loop in place.
    EXPECT_EQ(t.Carteira(), u("12"));
}

TEST_F(Modelo, AgenciaEContaNoTamanhoDoBanco)
{
    TCobCedente &c = cob.Cedente();
    // Plain numbers are padded to 4 for the agência and 7 for the conta; values with a dash, a
    // lone "0" or a number too big for 32 bits keep their text.
    const struct { const char *dado; const char *agencia; const char *conta; } casos[] = {
        {"123", "0123", "0000123"},
        {"12345-6", "12345-6", "12345-6"},
        {" 42 ", "0042", "0000042"},
        {"0", "0", "0"},
        {"99999999999", "99999999999", "99999999999"},   // beyond 32 bits: kept as given
    };
    for (const auto &k : casos) {
        c.setAgencia(u(k.dado));
        c.setConta(u(k.dado));
        EXPECT_EQ(c.Agencia(), u(k.agencia)) << k.dado;
        EXPECT_EQ(c.Conta(), u(k.conta)) << k.dado;
    }
    // Six digits pad to the 7 of the conta; eight exceed it and are refused, leaving "0123456".
    c.setConta(u("123456"));
    EXPECT_EQ(c.Conta(), u("0123456"));
    EXPECT_EQ(mensagemDe([&] { c.setConta(u("12345678")); }),
              u("A conta 12345678 tem mais dígitos que os 7 aceitos pelo banco Ficticio."));
    EXPECT_EQ(c.Conta(), u("0123456"));
    // The agência has its own limit of 4, checked the same way.
    EXPECT_EQ(mensagemDe([&] { c.setAgencia(u("12345")); }),
              u("A agência 12345 tem mais dígitos que os 4 aceitos pelo banco Ficticio."));
}

TEST_F(Modelo, CpfECnpjDoBeneficiario)
{
    TCobCedente &c = cob.Cedente();
    // The inscription kind set before the setter decides whether the value is validated as CNPJ or
    // CPF, and digits-only input gets the punctuation of that kind.
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF(u("11.222.333/0001-81"));
    EXPECT_EQ(c.CNPJCPF(), u("11.222.333/0001-81"));
    c.setCNPJCPF(u("11222333000181"));
    EXPECT_EQ(c.CNPJCPF(), u("11.222.333/0001-81"));
    c.TipoInscricao = pFisica;
    // A CNPJ given while the kind is pFisica is refused as a CPF; either CPF message is accepted,
    // and the previous value is kept.
    const QString m = mensagemDe([&] { c.setCNPJCPF(u("11.222.333/0001-81")); });
    EXPECT_TRUE(m == u("CPF inválido.") || m == u("CPF inválido !")) << m.toStdString();
    EXPECT_EQ(c.CNPJCPF(), u("11.222.333/0001-81"));
    c.setCNPJCPF(u("529.982.247-25"));
    EXPECT_EQ(c.CNPJCPF(), u("529.982.247-25"));
    // Seven digits fail the length check before any check digit is computed; eleven equal digits
    // pass the length but fail the check-digit rule.
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("5299822")); }), u("CPF deve ter 11 dígitos. (Apenas números)"));
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("111.111.111-11")); }), u("CPF inválido !"));
    c.TipoInscricao = pJuridica;
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("11.222.333/0001")); }), u("CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."));
    // Alphanumeric CNPJ: letters are upper-cased and punctuation inserted; changing the last check
    // digit from 5 to 6, an all-zero CNPJ, or a numeric CNPJ with a wrong check digit are all
    // refused.
    c.setCNPJCPF(u("12abc34501de35"));
    EXPECT_EQ(c.CNPJCPF(), u("12.ABC.345/01DE-35"));
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("12.ABC.345/01DE-36")); }), u("CNPJ inválido."));
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("00.000.000/0000-00")); }), u("CNPJ inválido."));
    EXPECT_EQ(mensagemDe([&] { c.setCNPJCPF(u("11.222.333/0001-80")); }), u("CNPJ inválido."));
    // Input with only punctuation and blanks clears the field instead of raising an error.
    c.setCNPJCPF(u(" - "));
    EXPECT_EQ(c.CNPJCPF(), u(""));
}

TEST_F(Modelo, ValorDoDocumentoArredondadoPelaABNT)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    // Rounding to cents: below 5 drops, above 5 rises, and an exact 5 rises only after an odd
    // digit; 10.125 keeps the even 2 and gives 10.12, 10.135 gives 10.14, 10.1251 is above half
    // and gives 10.13, 0.005 gives 0 and 0.015 gives 0.02; the negative case mirrors the positive
    // one.
    const struct { const char *valor; const char *esperado; } casos[] = {
        {"10.125", "10.12"}, {"10.135", "10.14"}, {"10.1251", "10.13"}, {"-10.135", "-10.14"}, {"0.005", "0"},
        {"0.015", "0.02"},
    };
    for (const auto &c : casos) {
        t.setValorDocumento(*Dinheiro::deTexto(u(c.valor)));
        EXPECT_EQ(t.ValorDocumento(), *Dinheiro::deTexto(u(c.esperado))) << c.valor;
    }
}

TEST_F(Modelo, CodigosAceitosPeloBanco)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    // The fictitious bank accepts mora codes "1", "2", "12" and empty, and refuses "3".
    for (const char *ok : {"1", "2", "12", ""}) EXPECT_NO_THROW(t.setCodigoMora(u(ok))) << ok;
    EXPECT_EQ(mensagemDe([&] { t.setCodigoMora(u("3")); }),
              u("Código de Mora/Juros informado não é permitido para este banco!"));
    // A new title starts with CodigoGeracao "2"; a digit replaces it and a letter is refused.
    EXPECT_EQ(t.CodigoGeracao(), u("2"));
    t.setCodigoGeracao(u("7"));
    EXPECT_EQ(t.CodigoGeracao(), u("7"));
    EXPECT_EQ(mensagemDe([&] { t.setCodigoGeracao(u("A")); }), u("Código de Geração Inválido!"));
}

TEST_F(Modelo, ParcelasDeCarneSoComImpressoraDeCarne)
{
    // Printer subclass with empty output methods, so only its LayOut and its link to the
    // collection matter.
    struct Impressora : TCobBoletoFCClass {
        void Imprimir() override {}
        QString GerarPDF() override { return {}; }
        QString GerarHTML() override { return {}; }
        void GerarJPG() override {}
    } impressora;
    TCobTitulo &t = cob.CriarTituloNaLista();
    // While no printer is attached the parcel number is not checked against the total.
    t.setParcela(5);   // no printer: anything goes
    EXPECT_EQ(t.Parcela(), 5);
    // Reset to 0 before attaching the carnê printer, since a parcel of 5 would make
    // setTotalParcelas(3) below fail.
    t.setParcela(0);
    impressora.setCobBoleto(&cob);
    EXPECT_EQ(cob.CobBoletoFC(), &impressora);
    impressora.LayOut = lCarne;
    t.setTotalParcelas(3);
    t.setParcela(3);
    // With a carnê layout the parcel must not exceed the total: 3 of 3 passes, 4 of 3 fails, and
    // lowering the total to 2 below the current parcel 3 fails too, leaving both values unchanged.
    EXPECT_EQ(mensagemDe([&] { t.setParcela(4); }),
              u("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    EXPECT_EQ(mensagemDe([&] { t.setTotalParcelas(2); }),
              u("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    EXPECT_EQ(t.Parcela(), 3);
    EXPECT_EQ(t.TotalParcelas(), 3);
}

TEST_F(Modelo, ImpressoraEColecaoSeEsquecemAoSerDestruidas)
{
    struct Impressora : TCobBoletoFCClass {
        void Imprimir() override {}
        QString GerarPDF() override { return {}; }
        QString GerarHTML() override { return {}; }
        void GerarJPG() override {}
    };
    {
        Impressora impressora;
        // The link is two-way: setting the printer on the collection also sets the collection on
        // the printer.
        cob.setCobBoletoFC(&impressora);
        EXPECT_EQ(impressora.CobBoleto(), &cob);
    }
    // Destroying the printer clears the collection's pointer to it.
    EXPECT_EQ(cob.CobBoletoFC(), nullptr);
    Impressora outra;
    {
        TCobBoleto temporaria;
        outra.setCobBoleto(&temporaria);
    }
    // Destroying the collection likewise clears the printer's pointer.
    EXPECT_EQ(outra.CobBoleto(), nullptr);
}

TEST_F(Modelo, ProtestoEmDiasUteisECorridos)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    const DataHora quinta = DataHora::deData(2026, 3, 5);   // a Thursday
    t.setVencimento(quinta);
    // Working days skip the weekend: five from Thursday the 5th are Friday 6 and Monday 9 through
    // Thursday 12.
    t.setTipoDiasProtesto(diUteis);
    t.setDiasDeProtesto(5);
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 12));   // Thursday of the next week
    EXPECT_EQ(t.DiasDeProtesto(), 5);

    // A protest date on a weekend moves to the next working day, and the count is recomputed from
    // it: Friday 6 and Monday 9 through Monday 16 are 7 working days.
    t.setDataProtesto(DataHora::deData(2026, 3, 14));   // a Saturday
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 16));   // the Monday after
    EXPECT_EQ(t.DiasDeProtesto(), 7);

    // changing the kind keeps the day count and recomputes the date
    t.setTipoDiasProtesto(diCorridos);
    // With calendar days, 7 days after the 5th is the 12th; then 10 days give the 15th.
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 12));
    EXPECT_EQ(t.DiasDeProtesto(), 7);

    t.setDiasDeProtesto(10);
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 15));

    // moving the due date keeps the date and recounts the days
    t.setVencimento(DataHora::deData(2026, 3, 10));
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 15));
    // From the new due date of the 10th to the kept protest date of the 15th are 5 calendar days.
    EXPECT_EQ(t.DiasDeProtesto(), 5);
}

TEST_F(Modelo, ValorIgualNaoApagaOPar)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    t.setDiasDeProtesto(5);
    // Setting the date to the value it already has does not zero the paired day count; otherwise
    // the 5 days would be lost here.
    t.setDataProtesto(DataHora());   // the date was already 0: the days stay
    EXPECT_EQ(t.DiasDeProtesto(), 5);
    t.setVencimento(DataHora::deData(2026, 3, 10));
    // The kept 5 days, counted from the due date of the 10th, produce the 15th.
    EXPECT_EQ(t.DataProtesto(), DataHora::deData(2026, 3, 15));
}

TEST_F(Modelo, ProtestoSemVencimentoEsperaOVencimento)
{
    TCobTitulo &t = cob.CriarTituloNaLista();
    // Without a due date the count cannot be derived and stays 0; once the due date is set, the
    // 10th to the 20th gives 10 days.
    t.setDataProtesto(DataHora::deData(2026, 3, 20));
    EXPECT_EQ(t.DiasDeProtesto(), 0);
    t.setVencimento(DataHora::deData(2026, 3, 10));
    EXPECT_EQ(t.DiasDeProtesto(), 10);

    TCobTitulo &n = cob.CriarTituloNaLista();
    n.setTipoDiasNegativacao(diUteis);
    n.setDiasDeNegativacao(1);
    // The negativação date likewise stays empty until a due date exists; one working day after
    // Friday the 6th is Monday the 9th.
    EXPECT_EQ(n.DataNegativacao(), DataHora());
    n.setVencimento(DataHora::deData(2026, 3, 6));   // Friday
    EXPECT_EQ(n.DataNegativacao(), DataHora::deData(2026, 3, 9));   // Monday
}

TEST_F(Modelo, TituloNovoHerdaDoBancoEDoBeneficiario)
{
    // A new title takes its defaults from the beneficiary and bank at creation: bank issue maps to
    // tceBanco, client issue to tceCedente, and Agora becomes the processing date.
    cob.Cedente().ResponEmissao = tbBancoEmite;
    cob.Cedente().CaracTitulo = tcDescontada;
    cob.Agora = DataHora::deData(2026, 2, 3);
    TCobTitulo &t = cob.CriarTituloNaLista();
    EXPECT_EQ(t.CarteiraEnvio, tceBanco);
    EXPECT_EQ(t.CaracTitulo, tcDescontada);
    EXPECT_EQ(t.DataProcessamento, DataHora::deData(2026, 2, 3));
    EXPECT_EQ(t.LocalPagamento, u("Pagar preferencialmente nas agencias do Ficticio"));
    EXPECT_EQ(t.EspecieDoc, u("DM"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRemessaRegistrar);
    EXPECT_EQ(t.Aceite, atNao);
    cob.Cedente().ResponEmissao = tbCliEmite;
    EXPECT_EQ(cob.CriarTituloNaLista().CarteiraEnvio, tceCedente);
    // Titles are appended in creation order and indexed from 0, so the second one has Indice 1.
    EXPECT_EQ(cob.ListadeBoletos().Count(), 2);
    EXPECT_EQ(cob.ListadeBoletos()[1].Indice(), 1);
}

TEST(Despachante, LocalDePagamentoPersonalizadoSobreviveATrocaDeBanco)
{
    TCobBoleto cob;
    // Before a bank is configured the payment place uses the base name; configuring the fictitious
    // bank replaces it.
    EXPECT_EQ(cob.Banco().LocalPagamento(), u("Pagar preferencialmente nas agencias do Não definido"));
    ficticio::configurar(cob);
    EXPECT_EQ(cob.Banco().LocalPagamento(), u("Pagar preferencialmente nas agencias do Ficticio"));
    // Trailing blanks are trimmed, and a custom text stays after switching the kind to Itaú
    // instead of being reset to that bank's default.
    cob.Banco().setLocalPagamento(u("Em qualquer banco até o vencimento   "));
    EXPECT_EQ(cob.Banco().LocalPagamento(), u("Em qualquer banco até o vencimento"));
    cob.Banco().setTipoCobranca(cobItau);
    EXPECT_EQ(cob.Banco().LocalPagamento(), u("Em qualquer banco até o vencimento"));
    EXPECT_EQ(cob.Banco().TipoCobranca(), cobItau);
}

TEST(Despachante, TrocaDeTipoTrocaOLayout)
{
    TCobBoleto cob;
    // A fresh collection starts with no kind and bank number 0; returning to cobNenhum after a
    // kind was set is allowed.
    EXPECT_EQ(cob.Banco().TipoCobranca(), cobNenhum);
    EXPECT_EQ(cob.Banco().Numero(), 0);
    cob.Banco().setTipoCobranca(cobBancoMercantil);   // no layout here: the base
    EXPECT_EQ(cob.Banco().Nome(), u("Não definido"));
    cob.Banco().setTipoCobranca(cobNenhum);
    EXPECT_EQ(cob.Banco().TipoCobranca(), cobNenhum);
}

// Every layout in the registry builds for its own kind and has tables that cover 400 columns.
TEST(Despachante, TodoLayoutRegistradoTemTabelasDe400Colunas)
{
    for (const LayoutBancoRegistrado &r : layoutsBancoRegistrados()) {
        // A new collection per layout keeps state from carrying over between kinds; only cobNenhum
        // may have no tables.
        TCobBoleto cob;
        cob.Banco().setTipoCobranca(r.tipo);
        // Names the kind in any failure reported by the checks below.
        SCOPED_TRACE(std::string(nomeEnum(r.tipo).data()));
        const auto tabelas = cob.Banco().BancoClass().TabelasCnab();
        if (r.tipo != cobNenhum) EXPECT_FALSE(tabelas.empty());
        for (const DescricaoTabelaCnab &t : tabelas)
            EXPECT_EQ(verificarCoberturaTabela(t), QString()) << t.nome.toStdString();
    }
}

TEST(Ocorrencia, DescricaoECodigoVemDoBanco)
{
    TCobBoleto cob;
    ficticio::configurar(cob);
    TCobTitulo &t = cob.CriarTituloNaLista();
    // The description is the bank code followed by its text, as in "06-Liquidação Normal".
    t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), u("06-Liquidação Normal"));
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), u("06"));
    // An unknown code keeps its own number in the description.
    t.OcorrenciaOriginal.Tipo = toRetornoOutrasOcorrencias;
    t.OcorrenciaOriginal.CodigoRetorno = u("99");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), u("99-Outras ocorrências"));
    // A known kind ignores CodigoRetorno and uses the bank's own code again.
    t.OcorrenciaOriginal.CodigoRetorno = u("06");
    t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), u("06-Liquidação Normal"));
}

}
