/*
 * Tests how ConfiguraCobBoleto fills the boleto engine object from the chosen account row and the
 * company data. The bank type and the 400-column layout come from the bank number, and the
 * assignor's code, agreement and modality come from the account columns. The address comes from
 * qel.ini, or in multi-store mode from the user's store row. An unsupported bank or an invalid
 * CNPJ makes it return false and report to both the user and the run's error list. A missing store
 * is reported while the run continues.
 */
#include "AmbienteRemessa.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "remessa/ConfiguraCobBoleto.h"

namespace {

// One expected outcome per bank number: the engine type, the assignor code and the modality.
struct CasoBanco {
    int numero;
    TCobTipoCobranca tipo;
    const char *codigoCedente;
    const char *modalidade;
};

// Account row used for every bank: agency 0123-4, account 45678-9, agreement 7654321,
// portfolio 109, variation 019, transmission code 998877.
std::map<QString, QVariant> linhaConta(int numero, const QString &convenio = QStringLiteral("7654321"))
{
    return {{QStringLiteral("Numero"), numero},
            {QStringLiteral("Banco"), QStringLiteral("Banco %1").arg(numero)},
            {QStringLiteral("CedenteAgencia"), QStringLiteral("0123")},
            {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("4")},
            {QStringLiteral("CedenteConta"), QStringLiteral("45678")},
            {QStringLiteral("CedenteContaDV"), QStringLiteral("9")},
            {QStringLiteral("Convenio"), convenio},
            {QStringLiteral("Carteira"), QStringLiteral("109")},
            {QStringLiteral("Variacao"), QStringLiteral("019")},
            {QStringLiteral("CedenteCodTrans"), QStringLiteral("998877")},
            {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA DEMO LTDA")}};
}

TEST(ConfiguraCobBoleto, CadaBancoSuportadoRecebeSeuTipoCodigoEModalidade)
{
    // Read against linhaConta: 456789 is the account plus its digit, 0123456789 joins agency,
    // account and digit, and 7654321 is the agreement. Modality 019 is the variation and 109 the
    // portfolio.
    const CasoBanco casos[] = {
        {1, cobBancoDoBrasil, "456789", "019"},
        {33, cobSantander, "7654321", "109"},
        {85, cobBancoCECRED, "456789", "019"},
        {104, cobCaixaEconomica, "7654321", "019"},
        {237, cobBradesco, "7654321", "019"},
        {341, cobItau, "0123456789", "019"},
        {399, cobHSBC, "456789", "019"},
        {422, cobBancoSafra, "456789", "019"},
        {756, cobBancoob, "7654321", "109"},
    };
    for (const CasoBanco &c : casos) {
        SCOPED_TRACE(c.numero);
        AmbienteRemessa amb;
        // A fresh environment for each bank, so the chosen account is the only row in TabBanco.
        amb.escolherConta(amb.inserir(QStringLiteral("TabBanco"), linhaConta(c.numero)));
        TCobBoleto cob;
        ASSERT_TRUE(ConfiguraCobBoleto(amb.ctx, cob));
        EXPECT_EQ(c.tipo, cob.Banco().TipoCobranca());
        EXPECT_EQ(c400, cob.LayoutRemessa);
        const TCobCedente &ced = cob.Cedente();
        EXPECT_EQ(QString::fromLatin1(c.codigoCedente), ced.CodigoCedente);
        EXPECT_EQ(QStringLiteral("7654321"), ced.Convenio);
        EXPECT_EQ(QString::fromLatin1(c.modalidade), ced.Modalidade);
        // Only bank 33 receives the transmission code; every other bank leaves it empty.
        EXPECT_EQ(c.numero == 33 ? QStringLiteral("998877") : QString(), ced.CodigoTransmissao);
        EXPECT_EQ(QStringLiteral("4"), ced.AgenciaDigito);
        EXPECT_EQ(QStringLiteral("9"), ced.ContaDigito);
        EXPECT_EQ(QStringLiteral("EMPRESA DEMO LTDA"), ced.Nome);
        EXPECT_EQ(tcSimples, ced.CaracTitulo);
        EXPECT_EQ(tbCliEmite, ced.ResponEmissao);
        EXPECT_EQ(tctRegistrada, ced.TipoCarteira);
        EXPECT_EQ(pJuridica, ced.TipoInscricao);
        // Company data from qel.ini [Geral].
        EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), ced.CNPJCPF());
        EXPECT_EQ(QStringLiteral("Rua das Flores"), ced.Logradouro);
        EXPECT_EQ(QStringLiteral("100"), ced.NumeroRes);
        EXPECT_EQ(QStringLiteral("Sala 2"), ced.Complemento);
        EXPECT_EQ(QStringLiteral("Centro"), ced.Bairro);
        EXPECT_EQ(QStringLiteral("01001-000"), ced.CEP);
        EXPECT_EQ(QStringLiteral("São Paulo"), ced.Cidade);
        EXPECT_EQ(QStringLiteral("SP"), ced.UF);
        // A successful configuration shows the user nothing.
        EXPECT_TRUE(amb.interacao.textos().isEmpty());
    }
}

TEST(ConfiguraCobBoleto, ConvenioVazioUsaAContaNoCodigoENoConvenio)
{
    AmbienteRemessa amb;
    // With an empty agreement, the account number 12345 fills both the assignor code and the
    // agreement.
    auto linha = linhaConta(237, QString());
    linha[QStringLiteral("CedenteConta")] = QStringLiteral("12345");
    amb.escolherConta(amb.inserir(QStringLiteral("TabBanco"), linha));
    TCobBoleto cob;
    ASSERT_TRUE(ConfiguraCobBoleto(amb.ctx, cob));
    EXPECT_EQ(QStringLiteral("12345"), cob.Cedente().CodigoCedente);
    EXPECT_EQ(QStringLiteral("12345"), cob.Cedente().Convenio);
}

TEST(ConfiguraCobBoleto, BancoNaoSuportadoAvisaEmAmbosOsLogs)
{
    struct Caso {
        int numero;
        const char *texto;
    };
    // The message writes the bank number with three digits, so 7 appears as 007.
    for (const Caso &c : {Caso{748, "O banco 748 não é suportado."}, Caso{7, "O banco 007 não é suportado."}}) {
        AmbienteRemessa amb;
        amb.escolherConta(amb.inserir(QStringLiteral("TabBanco"), linhaConta(c.numero)));
        TCobBoleto cob;
        EXPECT_FALSE(ConfiguraCobBoleto(amb.ctx, cob));
        // On refusal the engine object is left with no bank type.
        EXPECT_EQ(cobNenhum, cob.Banco().TipoCobranca());
        const auto msgs = amb.interacao.mensagens();
        ASSERT_EQ(1, msgs.size());
        EXPECT_EQ(QString::fromUtf8(c.texto), msgs[0].texto);
        EXPECT_EQ(QStringLiteral("ERRO"), msgs[0].titulo);
        ASSERT_FALSE(amb.ctx.ErrosExecucao.isEmpty());
        // The same text ends the last entry of the run's error list, after whatever prefix that
        // list adds.
        EXPECT_TRUE(amb.ctx.ErrosExecucao.last().endsWith(QString::fromUtf8(c.texto)));
    }
}

TEST(ConfiguraCobBoleto, CNPJInvalidoParaComMensagemECNPJVazioPassa)
{
    AmbienteRemessa amb;
    amb.escolherConta(amb.inserir(QStringLiteral("TabBanco"), linhaConta(237)));
    // The last check digit differs from the valid CNPJ used elsewhere, so this one fails
    // validation.
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Geral"), QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-82"));
    {
        TCobBoleto cob;
        EXPECT_FALSE(ConfiguraCobBoleto(amb.ctx, cob));
        const auto msgs = amb.interacao.mensagens();
        ASSERT_EQ(1, msgs.size());
        EXPECT_EQ(QStringLiteral("ERRO"), msgs[0].titulo);
        EXPECT_TRUE(msgs[0].texto.startsWith(QStringLiteral("Ocorreu um erro no sistema: "))) << msgs[0].texto.toStdString();
        EXPECT_TRUE(msgs[0].texto.contains(QStringLiteral("CNPJ inválido"))) << msgs[0].texto.toStdString();
        ASSERT_FALSE(amb.ctx.ErrosExecucao.isEmpty());
        // The user sees the generic system error prefix, while the error list names the routine.
        EXPECT_TRUE(amb.ctx.ErrosExecucao.last().contains(QStringLiteral("Erro na rotina ConfiguraCobBoleto: ")));
    }
    // Clears the recorded calls so the second run's messages are checked alone.
    amb.interacao.limpar();
    // An empty CNPJ is not validated: the run succeeds and CNPJCPF stays empty.
    amb.ctx.IniQEL->gravarTexto(QStringLiteral("Geral"), QStringLiteral("CNPJ"), QString());
    TCobBoleto cob;
    EXPECT_TRUE(ConfiguraCobBoleto(amb.ctx, cob));
    EXPECT_EQ(QString(), cob.Cedente().CNPJCPF());
    EXPECT_TRUE(amb.interacao.textos().isEmpty());
}

TEST(ConfiguraCobBoleto, MultiLojaTomaOsDadosDaLojaDoUsuario)
{
    AmbienteRemessa amb;
    amb.ctx.MultiLoja = true;
    amb.inserir(QStringLiteral("TabLoja"), {{QStringLiteral("Controle"), 1},
                                            {QStringLiteral("Nome"), QStringLiteral("Matriz")},
                                            {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
                                            {QStringLiteral("Estado"), QStringLiteral("SP")}});
    // Store 2 stores raw digits; the assignor receives them formatted as 11.444.777/0001-61.
    amb.inserir(QStringLiteral("TabLoja"), {{QStringLiteral("Controle"), 2},
                                            {QStringLiteral("Nome"), QStringLiteral("Filial")},
                                            {QStringLiteral("CNPJ"), QStringLiteral("11444777000161")},
                                            {QStringLiteral("Logradouro"), QStringLiteral("Rua da Filial")},
                                            {QStringLiteral("Numero"), QStringLiteral("7")},
                                            {QStringLiteral("Bairro"), QStringLiteral("Vila Nova")},
                                            {QStringLiteral("CEP"), QStringLiteral("80000-000")},
                                            {QStringLiteral("Cidade"), QStringLiteral("Curitiba")},
                                            {QStringLiteral("Estado"), QStringLiteral("PR")}});
    amb.escolherConta(amb.inserir(QStringLiteral("TabBanco"), linhaConta(237)));
    // LojaId picks the store whose row supplies the assignor data.
    amb.ctx.LojaId = 2;
    {
        TCobBoleto cob;
        ASSERT_TRUE(ConfiguraCobBoleto(amb.ctx, cob));
        EXPECT_EQ(QStringLiteral("11.444.777/0001-61"), cob.Cedente().CNPJCPF());
        EXPECT_EQ(QStringLiteral("Rua da Filial"), cob.Cedente().Logradouro);
        EXPECT_EQ(QStringLiteral("7"), cob.Cedente().NumeroRes);
        EXPECT_EQ(QStringLiteral("Curitiba"), cob.Cedente().Cidade);
        EXPECT_EQ(QStringLiteral("PR"), cob.Cedente().UF);
        // The store query is closed again after the data is taken.
        EXPECT_FALSE(amb.ctx.qryLojas->aberta());
    }
    // A store that does not exist: told, and the run goes on without address.
    amb.ctx.LojaId = 9;
    TCobBoleto cob;
    // An unknown store still returns true. The address fields stay empty and one error message
    // names TabLoja.db.
    EXPECT_TRUE(ConfiguraCobBoleto(amb.ctx, cob));
    EXPECT_EQ(QString(), cob.Cedente().CNPJCPF());
    EXPECT_EQ(QString(), cob.Cedente().Logradouro);
    ASSERT_EQ(1, amb.interacao.mensagens().size());
    EXPECT_EQ(QStringLiteral("Não foram localizadas as informações do cedente em TabLoja.db"),
              amb.interacao.mensagens()[0].texto);
    EXPECT_EQ(QStringLiteral("ERRO"), amb.interacao.mensagens()[0].titulo);
}

TEST(ConfiguraCobBoleto, NumeroDoBancoParaTipo)
{
    EXPECT_EQ(cobBradesco, TipoCobrancaDoNumero(237));
    EXPECT_EQ(cobBancoDoBrasil, TipoCobrancaDoNumero(1));
    EXPECT_FALSE(TipoCobrancaDoNumero(748).has_value());   // known to the engine, not to this program
    // Zero is not a bank number and gives no type.
    EXPECT_FALSE(TipoCobrancaDoNumero(0).has_value());
}

} // namespace
