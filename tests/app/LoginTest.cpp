// Login against TabUser: matching, refusals, the attempt counter and unsafe input.
#include "AmbienteApp.h"
#include "app/Login.h"

namespace {
// Checks FazerLogin and LoginTela against a TabUser built by AmbienteLogin. AmbienteLogin opens
// the logs and Configuracoes.ini and inserts six users: an active admin, accented name and
// password, inactive, a 0 in mncontasr, a NULL there, and a NULL level. In multi-store mode it
// adds a TabLoja with one store, then opens the app's database. Matching ignores letter case,
// accented letters included, but not the accents themselves. Typed quotes and SQL match nobody and
// leave all six rows. LoginTela::confirmar counts attempts: TentarDeNovo after each of the first
// four failures, Cancelar on the fifth, and Cancelar at once when TabUser cannot be read.
struct AmbienteLogin : AmbienteApp {
    explicit AmbienteLogin(bool multiLoja = false)
    {
        abrirLogs();
        ctx.IniPrograma = std::make_unique<ArquivoIni>(ctx.PastaPrograma + "/Configuracoes.ini");
        QList<std::pair<QString, QStringList>> tabelas{{QStringLiteral("TabUser"), colunasTabUser()}};
        if (multiLoja)
            tabelas.append({QStringLiteral("TabLoja"), {QStringLiteral("Controle INTEGER"), QStringLiteral("Nome VARCHAR(30)")}});
        auto banco = criarBanco(ctx.PastaDados, tabelas);
        //                                       Controle Nome Senha Nivel Inativo mncontasr crQuitar LkLoja
        executar(*banco, "insert into TabUser values (1, 'ADMIN', '123456', 3, 0, 1, 1, 1)");
        executar(*banco, QStringLiteral("insert into TabUser values (2, 'JOSÉ ÇÃO', 'ÁBCDÉF', 2, NULL, 1, 0, 2)"));
        executar(*banco, "insert into TabUser values (3, 'INATIVO', '123456', 1, 1, 1, 0, 1)");
        executar(*banco, "insert into TabUser values (4, 'SEMCR', '123456', 1, 0, 0, 0, 1)");
        executar(*banco, "insert into TabUser values (5, 'NULOCR', '123456', 1, 0, NULL, 0, 1)");
        executar(*banco, "insert into TabUser values (6, 'ZERO', '123456', NULL, 0, 1, 0, 1)");
        if (multiLoja)
            executar(*banco, "insert into TabLoja values (1, 'Loja Centro')");
        // Closes the setup connection before abrirBancoDados opens the one the code under test
        // uses.
        banco.reset();
        ctx.abrirBancoDados();
        ctx.MultiLoja = multiLoja;
    }
    // Counts the rows so each case can prove that the typed SQL deleted nothing.
    int usuarios()
    {
        Consulta q(*ctx.BancoDados);
        q.adicionar("select count(*) as n from TabUser");
        q.abrir();
        return int(q.campo("n").paraInteiro());
    }
};
// The same text is shown for an unknown name and for a wrong password.
const QString INCORRETOS = QStringLiteral("Usuário ou senha incorretos.");
}

// Every attempt shows exactly one box titled Login and logs the name as typed. A failure leaves
// NivelAcesso at 0 and LoginFalhaBanco false. "JOSE CAO"/"ABCDEF" fails because the accents differ
// from the stored row.
TEST(Login, CombinacaoDeNomeESenha)
{
    struct Caso { QString usuario, senha; bool entra; QString mensagem; int nivel; };
    const Caso casos[] = {
        {"ADMIN", "123456", true, {}, 3},
        {"admin", "123456", true, {}, 3},
        {QStringLiteral("josé ção"), QStringLiteral("ábcdéf"), true, {}, 2},
        {QStringLiteral("José Ção"), QStringLiteral("ÁbCdÉf"), true, {}, 2},
        {QStringLiteral("JOSE CAO"), QStringLiteral("ABCDEF"), false, INCORRETOS, 0},
        {"ADMIN", "654321", false, INCORRETOS, 0},
        {"ADMI", "123456", false, INCORRETOS, 0},
        {"INATIVO", "123456", false, QStringLiteral("Este usuário está inativo, portanto não pode acessar este módulo."), 0},
        {"semcr", "123456", false, QStringLiteral("Este usuário não tem permissão para acessar este módulo."), 0},
        {"NULOCR", "123456", false, QStringLiteral("Este usuário não tem permissão para acessar este módulo."), 0},
        // Quotes and SQL in the typed texts are just characters that match nobody.
        {"' or '1'='1", "' or '1'='1", false, INCORRETOS, 0},
        {"ADMIN' --", "123456", false, INCORRETOS, 0},
        {"x'; delete from TabUser; --", "\"; --", false, INCORRETOS, 0},
        {"%", "%", false, INCORRETOS, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.usuario + " / " + c.senha).toStdString());
        AmbienteLogin a;
        EXPECT_EQ(c.entra, FazerLogin(a.ctx, c.usuario, c.senha));
        EXPECT_EQ(c.nivel, a.ctx.NivelAcesso);
        EXPECT_FALSE(a.ctx.LoginFalhaBanco);
        EXPECT_EQ(6, a.usuarios());
        const auto m = a.interacao.mensagens();
        ASSERT_EQ(1, m.size());
        EXPECT_EQ(QStringLiteral("Login"), m[0].titulo);
        if (!c.entra)
            EXPECT_EQ(c.mensagem, m[0].texto);
        const QByteArray log = lerBytes(a.ctx.LogPrincipal.caminho());
        EXPECT_TRUE(log.contains(b1252(QStringLiteral("Usuário \"") + c.usuario
                                       + QStringLiteral("\" está solicitando acesso ao sistema."))));
    }
}

// The typed "josé ção" is saved to the ini and proposed next time. UsuarioNome takes the stored
// "JOSÉ ÇÃO". The box joins the lines with "\n\r". crQuitar 0 gives PodeQuitar false.
TEST(Login, SucessoPreencheOUsuarioEGuardaONome)
{
    AmbienteLogin a;
    ASSERT_TRUE(FazerLogin(a.ctx, QStringLiteral("josé ção"), QStringLiteral("ÁBCDÉF")));
    EXPECT_EQ(2, a.ctx.UsuarioId);
    EXPECT_EQ(QStringLiteral("JOSÉ ÇÃO"), a.ctx.UsuarioNome);
    EXPECT_EQ(2, a.ctx.NivelAcesso);
    EXPECT_FALSE(a.ctx.PodeQuitar);
    EXPECT_EQ(0, a.ctx.LojaId) << "the store is read in multi-store mode only";
    EXPECT_EQ(QStringList{QStringLiteral("Usuário: JOSÉ ÇÃO\n\rNível de acesso: 2")}, a.interacao.textos());
    EXPECT_EQ(QStringLiteral("josé ção"), a.ctx.IniPrograma->lerTexto("Login", "Usuario"));
    EXPECT_EQ(QStringLiteral("josé ção"), LoginTela::usuarioProposto(a.ctx));
    EXPECT_TRUE(lerBytes(a.ctx.LogPrincipal.caminho()).contains(b1252(QStringLiteral("Login OK, nível 2"))));
}

// In multi-store mode LkLoja becomes LojaId, the name comes from TabLoja, and a third line is
// added to the box.
TEST(Login, MultiLojaTrazALoja)
{
    AmbienteLogin a(true);
    ASSERT_TRUE(FazerLogin(a.ctx, "admin", "123456"));
    EXPECT_EQ(1, a.ctx.LojaId);
    EXPECT_EQ(QStringLiteral("Loja Centro"), a.ctx.LojaNome);
    EXPECT_TRUE(a.ctx.PodeQuitar);
    EXPECT_EQ(QStringList{QStringLiteral("Usuário: ADMIN\n\rNível de acesso: 3\n\rLoja: Loja Centro")},
              a.interacao.textos());
    // A user whose store row is missing still logs in, with no store name.
    AmbienteLogin b(true);
    // LkLoja 2 has no TabLoja row: login still succeeds, with LojaId 2 and an empty LojaNome.
    ASSERT_TRUE(FazerLogin(b.ctx, QStringLiteral("JOSÉ ÇÃO"), QStringLiteral("ÁBCDÉF")));
    EXPECT_EQ(2, b.ctx.LojaId);
    EXPECT_EQ(QString(), b.ctx.LojaNome);
}

// A NULL Nivel reads as 0, yet FazerLogin still returns true.
TEST(Login, NivelZeroEntraMasNaoTemAcesso)
{
    AmbienteLogin a;
    EXPECT_TRUE(FazerLogin(a.ctx, "ZERO", "123456"));
    EXPECT_EQ(0, a.ctx.NivelAcesso);
}

// A failed attempt after a success clears the id, name and level left by the earlier login.
TEST(Login, FalhaAnteriorLimpaOUsuario)
{
    AmbienteLogin a;
    ASSERT_TRUE(FazerLogin(a.ctx, "ADMIN", "123456"));
    EXPECT_FALSE(FazerLogin(a.ctx, "ADMIN", "000000"));
    EXPECT_EQ(0, a.ctx.NivelAcesso);
    EXPECT_EQ(0, a.ctx.UsuarioId);
    EXPECT_EQ(QString(), a.ctx.UsuarioNome);
}

// Attempts are counted from 1. The log notes only attempts 2 to 5, and each of the five failures
// shows one box.
TEST(Login, CincoTentativas)
{
    AmbienteLogin a;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(LoginTela::Resultado::TentarDeNovo, LoginTela::confirmar(a.ctx, "ADMIN", "000000")) << i;
    EXPECT_EQ(LoginTela::Resultado::Cancelar, LoginTela::confirmar(a.ctx, "ADMIN", "000000"));
    const QByteArray log = lerBytes(a.ctx.LogPrincipal.caminho());
    for (int n = 2; n <= 5; ++n)
        EXPECT_TRUE(log.contains("Tentativa de login " + QByteArray::number(n))) << n;
    EXPECT_FALSE(log.contains("Tentativa de login 1"));
    EXPECT_FALSE(log.contains("Tentativa de login 6"));
    EXPECT_EQ(5, a.interacao.mensagens().size());
}

// The counter does not block a correct password on the fifth attempt.
TEST(Login, AcertoNaQuintaTentativa)
{
    AmbienteLogin a;
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(LoginTela::Resultado::TentarDeNovo, LoginTela::confirmar(a.ctx, "ADMIN", "000000"));
    EXPECT_EQ(LoginTela::Resultado::Entrou, LoginTela::confirmar(a.ctx, "ADMIN", "123456"));
}

// The database has no TabUser. The first attempt ends the login at once and sets LoginFalhaBanco.
// TentativaLogin stays 1, one box is shown, and the log names the ErroBanco type.
TEST(Login, TabelaDeUsuariosIlegivelEncerra)
{
    AmbienteApp a;
    a.abrirLogs();
    criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabEst1"), {QStringLiteral("Controle INTEGER")}}});
    a.ctx.abrirBancoDados();
    EXPECT_EQ(LoginTela::Resultado::Cancelar, LoginTela::confirmar(a.ctx, "ADMIN", "123456"));
    EXPECT_TRUE(a.ctx.LoginFalhaBanco);
    EXPECT_EQ(1, a.ctx.TentativaLogin);
    ASSERT_EQ(1, a.interacao.textos().size());
    EXPECT_TRUE(a.interacao.textos()[0].startsWith(
        QStringLiteral("Erro ao consultar a tabela de usuários, mensagem de erro: ")));
    EXPECT_TRUE(lerBytes(a.ctx.LogPrincipal.caminho()).contains("Ocorreu um erro do tipo ErroBanco na procedure FazerLogin: "));
}

// OK is refused for an empty name, for the exact word "Usuário" (lowercase "usuário" passes) and
// for a five-character password. Six blanks are accepted.
TEST(Login, QuandoOKPodeSerPressionado)
{
    struct Caso { QString usuario, senha; bool pode; };
    const Caso casos[] = {
        {"ADMIN", "123456", true},
        {"ADMIN", "12345", false},
        {"", "123456", false},
        {QStringLiteral("Usuário"), "123456", false},
        {QStringLiteral("usuário"), "123456", true},
        {"a", "      ", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.pode, LoginTela::podeConfirmar(c.usuario, c.senha)) << c.usuario.toStdString() << "/" << c.senha.toStdString();
}

TEST(Login, CancelarAvisa)
{
    AmbienteApp a;
    LoginTela::cancelar(a.ctx);
    EXPECT_EQ(QStringList{QStringLiteral("Acesso ao sistema cancelado.")}, a.interacao.textos());
}
