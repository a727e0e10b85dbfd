// The main screen's work: ChamaForm and the account choice, the buttons' access rules, F10.
#include "AmbienteApp.h"
#include "app/Principal.h"
#include "app/Telas.h"
#include <stdexcept>

namespace {
// Tests Principal's screen launching. The environment builds a TabBanco from the given rows and
// swaps the four main screens for lambdas that record each name and the qryBancos row they saw.
// The account choice is replaced by a lambda that counts calls and either picks escolha or
// cancels. Principal is built last, with a callback that appends each mode to estados; a ChamaForm
// run records 2 then 1. ChamaForm counts active accounts: none opens Configurações after a notice,
// one opens the screen directly, and several go through the choice first. qryBancos is closed
// again when the screen returns, even when it throws.
struct AmbientePrincipal : AmbienteApp {
    QList<int> estados;
    QStringList abertas;
    QString contaVista;      // qryBancos' Controle while the requested screen showed
    bool consultaAberta = false;
    // Number of times the account choice was called.
    int selecoes = 0;
    // When false, the choice returns false, as a cancelled choice does.
    bool escolher = true;
    QString escolha;         // Controle chosen by the stand-in selection screen
    std::unique_ptr<Principal> principal;

    explicit AmbientePrincipal(const QStringList &insercoes)
    {
        abrirLogs();
        ctx.IniQEL = std::make_unique<ArquivoIni>(ctx.PastaDados + "/qel.ini");
        auto banco = criarBanco(ctx.PastaDados, {{QStringLiteral("TabBanco"), colunasTabBanco()}});
        for (const QString &valores : insercoes)
            executar(*banco, "insert into TabBanco values (" + valores + ")");
        banco.reset();
        ctx.abrirBancoDados();
        ctx.telas = telasPadrao();
        ctx.NivelAcesso = 1;
        // Each screen records its name and whether qryBancos was open while it ran. If it was
        // open, the screen also records the Controle of the current row.
        auto tela = [this](const QString &nome) {
            return Tela{nome, [this, nome](Contexto &c, QWidget *) {
                            abertas.append(nome);
                            consultaAberta = c.qryBancos->aberta();
                            if (consultaAberta)
                                contaVista = c.qryBancos->campo("Controle").paraTexto();
                        }};
        };
        ctx.telas.remessa = tela(QStringLiteral("Geração do Arquivo Remessa"));
        ctx.telas.retorno = tela(QStringLiteral("Retorno"));
        ctx.telas.listagem = tela(QStringLiteral("Listagem"));
        ctx.telas.configuracoes = tela(QStringLiteral("Configurações"));
        // Sets BancoSelecionado and moves qryBancos to that Controle, so the requested screen then
        // sees the chosen row.
        ctx.telas.selecionarBanco = [this](Contexto &c, QWidget *) {
            ++selecoes;
            if (!escolher)
                return false;
            c.BancoSelecionado = escolha;
            c.qryBancos->localizar("Controle", escolha.toLongLong());
            return true;
        };
        // Principal gets the context, no parent widget and the mode callback.
        principal = std::make_unique<Principal>(ctx, nullptr, [this](int modo) { estados.append(modo); });
    }
};
}

TEST(ChamaForm, UmaContaAtivaAbreDireto)
{
    // An inactive account (1) is left out; a null Inativo (2) counts as active.
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 1", "2, 'Itaú', 341, '222', NULL"});
    // With one active account there is no choice. The log records the query on TabBanco.db and its
    // count, "Registros: 1".
    ASSERT_TRUE(a.principal->gerarRemessa());
    EXPECT_EQ(QStringList{QStringLiteral("Geração do Arquivo Remessa")}, a.abertas);
    EXPECT_EQ(QStringLiteral("2"), a.ctx.BancoSelecionado);
    EXPECT_EQ(QStringLiteral("2"), a.contaVista);
    EXPECT_TRUE(a.consultaAberta);
    EXPECT_FALSE(a.ctx.qryBancos->aberta()) << "closed when the screen closes";
    EXPECT_EQ(0, a.selecoes);
    EXPECT_EQ(QList<int>({2, 1}), a.estados);
    const QByteArray log = lerBytes(a.ctx.LogPrincipal.caminho());
    EXPECT_TRUE(log.contains(b1252(QStringLiteral("Chamando tela \"Geração do Arquivo Remessa\""))));
    EXPECT_TRUE(log.contains("Consultando TabBanco.db"));
    EXPECT_TRUE(log.contains("Registros: 1"));
}

// Level 1, yet the configuration screen opens. It runs with qryBancos closed.
TEST(ChamaForm, NenhumaContaLevaAConfiguracaoMesmoSemNivel)
{
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 1"});
    a.ctx.NivelAcesso = 1;
    ASSERT_TRUE(a.principal->listagem());
    EXPECT_EQ(QStringList{QStringLiteral("Será necessário configurar os dados bancários.")}, a.interacao.textos());
    EXPECT_EQ(QStringList{QStringLiteral("Configurações")}, a.abertas);
    EXPECT_FALSE(a.consultaAberta);
    EXPECT_EQ(QList<int>({2, 1}), a.estados);
}

TEST(ChamaForm, VariasContasPassamPelaEscolha)
{
    // Three active accounts. BancoPadrao comes from the LkBanco key in qel.ini, while the choice
    // picks account 3.
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 0", "2, 'Itaú', 341, '222', 0", "3, 'Caixa', 104, '333', NULL"});
    a.ctx.IniQEL->gravarTexto("Contas a Receber", "LkBanco", "2");
    a.escolha = QStringLiteral("3");
    ASSERT_TRUE(a.principal->gerarRemessa());
    EXPECT_EQ(1, a.selecoes);
    EXPECT_EQ(QStringLiteral("2"), a.ctx.BancoPadrao);
    EXPECT_EQ(QStringLiteral("3"), a.contaVista);
    EXPECT_EQ(QStringList{QStringLiteral("Geração do Arquivo Remessa")}, a.abertas);

    // Cancelled choice: the requested screen is not shown.
    a.escolher = false;
    a.abertas.clear();
    ASSERT_TRUE(a.principal->listagem());
    EXPECT_EQ(2, a.selecoes);
    EXPECT_TRUE(a.abertas.isEmpty());
    EXPECT_EQ(QList<int>({2, 1, 2, 1}), a.estados);
}

TEST(ChamaForm, ErroDaTelaNaoDeixaATelaPrincipalTravada)
{
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 0"});
    a.ctx.telas.remessa.abrir = [](Contexto &, QWidget *) { throw std::runtime_error("falhou"); };
    // The screen's exception passes through, yet the modes and the query are restored first.
    EXPECT_THROW(a.principal->gerarRemessa(), std::runtime_error);
    EXPECT_EQ(QList<int>({2, 1}), a.estados);
    EXPECT_FALSE(a.ctx.qryBancos->aberta());
}

// Without TabBanco, ChamaForm returns false and shows an ERRO box that also goes to the error log.
// Only mode 2 is recorded.
TEST(ChamaForm, TabBancoIlegivelEncerra)
{
    AmbienteApp a;
    a.abrirLogs();
    criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabEst1"), {QStringLiteral("Controle INTEGER")}}});
    a.ctx.abrirBancoDados();
    a.ctx.telas = telasPadrao();
    QList<int> estados;
    Principal p(a.ctx, nullptr, [&](int m) { estados.append(m); });
    EXPECT_FALSE(p.gerarRemessa());
    ASSERT_EQ(1, a.interacao.mensagens().size());
    EXPECT_TRUE(a.interacao.mensagens()[0].texto.startsWith(QStringLiteral("Ocorreu erro ao acessar o banco de dados: ")));
    EXPECT_EQ(QStringLiteral("ERRO"), a.interacao.mensagens()[0].titulo);
    EXPECT_TRUE(lerBytes(a.ctx.LogErros.caminho()).contains("Ocorreu erro ao acessar o banco de dados: "));
    EXPECT_EQ(QList<int>({2}), estados) << "the program ends: the screen stays locked";
}

TEST(BotoesPrincipais, AcessoPorNivelEPermissao)
{
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 0"});
    a.ctx.PodeQuitar = false;
    // Without PodeQuitar the Retorno button is refused with a notice and opens nothing, but still
    // returns true. Level 2 cannot open Configurações.
    EXPECT_TRUE(a.principal->processarRetorno());
    a.ctx.NivelAcesso = 2;
    a.principal->configuracoes();
    EXPECT_EQ(QStringList({QStringLiteral("Você não tem acesso a quitar contas a receber, por isso não pode processar "
                                          "arquivo de retorno."),
                           QStringLiteral("Seu nível de acesso não permite configurar o software.")}),
              a.interacao.textos());
    EXPECT_TRUE(a.abertas.isEmpty());

    a.ctx.PodeQuitar = true;
    a.ctx.NivelAcesso = 3;
    EXPECT_TRUE(a.principal->processarRetorno());
    a.principal->configuracoes();
    EXPECT_EQ(QStringList({QStringLiteral("Retorno"), QStringLiteral("Configurações")}), a.abertas);
}

TEST(BotoesPrincipais, FuncaoAusenteAvisa)
{
    AmbientePrincipal a({"1, 'Bradesco', 237, '111', 0"});
    // FuncaoIndisponivel shows the same notice whether it is called from a plain action or from a
    // screen opened through ChamaForm.
    a.ctx.telas.enviarBoletos = [](Contexto &c, QWidget *) { FuncaoIndisponivel(c); };
    a.ctx.telas.remessa.abrir = [](Contexto &c, QWidget *) { FuncaoIndisponivel(c); };
    a.principal->enviarBoletos();
    EXPECT_TRUE(a.principal->gerarRemessa());
    EXPECT_EQ(QStringList(2, QStringLiteral("Esta função ainda não está disponível nesta versão.")), a.interacao.textos());
}

TEST(BotoesPrincipais, VersaoNoF10)
{
    struct Caso { QString versao; QString texto; };
    const Caso casos[] = {{QStringLiteral("1.0.0.0"), QStringLiteral("Versão deste software: 1.0.0.0")},
                          {QString(), QStringLiteral("Versão deste software: ")}};
    for (const auto &c : casos) {
        AmbientePrincipal a({});
        a.ctx.VersaoPrograma = c.versao;
        a.principal->mostrarVersao();
        ASSERT_EQ(1, a.interacao.mensagens().size());
        EXPECT_EQ(c.texto, a.interacao.mensagens()[0].texto);
        EXPECT_EQ(QStringLiteral("Informações"), a.interacao.mensagens()[0].titulo);
    }
}
