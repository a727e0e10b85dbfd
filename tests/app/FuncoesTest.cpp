// General routines: numbers, CNPJ, e-mail, overdue customers, text files.
#include "AmbienteApp.h"
#include "app/Funcoes.h"
#include "plataforma/Sistema.h"

using namespace Funcoes;

TEST(Funcoes, ZerosEsquerda)
{
    struct Caso { int64_t valor; int largura; const char *esperado; };
    // The sign is dropped before padding, so -5 at width 3 gives 005. A width of 0, or one below
    // the digit count, leaves the number uncut.
    const Caso casos[] = {{7, 3, "007"}, {1234, 3, "1234"}, {-5, 3, "005"}, {0, 1, "0"}, {42, 0, "42"}, {-120, 6, "000120"}};
    for (const auto &c : casos)
        EXPECT_EQ(QString(c.esperado), ZerosEsquerda(c.valor, c.largura)) << c.valor << "," << c.largura;
}

TEST(Funcoes, FormatarCNPJ)
{
    struct Caso { const char *entrada; const char *esperado; };
    // Only letters and digits are kept, upper-cased, placed into the 2.3.3/4-2 mask and cut after
    // fourteen. A short input still prints every separator, so 1122233 gives 11.222.33/-.
    const Caso casos[] = {
        {"", ""},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"1122233", "11.222.33/-"},
        {"abc", "AB.C./-"},
        {"-- ", "../-"},
        {"12abc34501de35", "12.ABC.345/01DE-35"},
        {"112223330001819999", "11.222.333/0001-81"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QString(c.esperado), FormatarCNPJ(c.entrada)) << c.entrada;
}

TEST(Funcoes, CNPJValido)
{
    struct Caso { const char *cnpj; bool valido; };
    // Spaces and punctuation are ignored and characters past the fourteenth are dropped. Letters
    // are accepted in either case, and a number of zeros fails.
    const Caso casos[] = {
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {" 11 222 333 0001 81 ", true},
        {"47.512.369/0001-47", true},
        {"11222333000180", false},      // last digit changed
        {"11222333000191", false},      // first check digit changed
        {"00000000000000", false},
        {"00.000.000/0000-00", false},
        {"1122233300018", false},       // 13 digits
        {"", false},
        {"abcdefghijklmn", false},
        {"11222333000181999", true},    // digits after the 14th are dropped
        {"11111111111111", false},      // repeated digits, wrong check digits
        {"12.ABC.345/01DE-35", true},   // alphanumeric
        {"12abc34501de35", true},
        {"12.ABC.345/01DE-36", false},
        {"12.ABC.345/01DE", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valido, CNPJValido(c.cnpj)) << c.cnpj;
}

TEST(Funcoes, EmailValido)
{
    struct Caso { const char *email; bool valido; };
    // The cases fix a floor of six characters, an at sign, a point somewhere (before the at sign
    // is enough, as x.y@zz shows) and no leading point.
    const Caso casos[] = {
        {"a@b.com", true},
        {"fulano@empresa.com.br", true},
        {".a@b.com", false},     // starts with a point
        {"ab.com.br", false},    // no at sign
        {"a@b.c", false},        // 5 characters
        {"a@bcde", false},       // no point
        {"x.y@zz", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valido, EmailValido(c.email)) << c.email;
}

TEST(Funcoes, ClienteDevedorPeloDiaDaSemana)
{
    // Due dates in March 2026: Friday 6, Saturday 7, Sunday 8, Monday 9.
    struct Caso { QDate vencimento; QDate hoje; bool devedor; };
    // The customer turns overdue two days after a Friday or Monday due date, four days after a
    // Saturday one and five after a Sunday one. A due date not yet reached never counts.
    const Caso casos[] = {
        {QDate(2026, 3, 6), QDate(2026, 3, 7), false},   // Friday due, Saturday
        {QDate(2026, 3, 6), QDate(2026, 3, 8), true},    // ... true from Sunday on
        {QDate(2026, 3, 7), QDate(2026, 3, 10), false},  // Saturday due, Tuesday
        {QDate(2026, 3, 7), QDate(2026, 3, 11), true},   // ... true from the Wednesday after
        {QDate(2026, 3, 8), QDate(2026, 3, 12), false},  // Sunday due: 4 days
        {QDate(2026, 3, 8), QDate(2026, 3, 13), true},
        {QDate(2026, 3, 9), QDate(2026, 3, 10), false},  // Monday due: 1 day
        {QDate(2026, 3, 9), QDate(2026, 3, 11), true},
        {QDate(2026, 3, 9), QDate(2026, 3, 1), false},   // not yet due
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vencimento.toString("ddd dd/MM").toStdString() + " hoje " + c.hoje.toString("ddd dd/MM").toStdString());
        AmbienteApp a;
        a.abrirLogs();
        auto banco = criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabCr1"),
                                                   {QStringLiteral("Controle INTEGER"), QStringLiteral("LkCliente INTEGER"),
                                                    QStringLiteral("Vencimento DATE")}}});
        // Row 2, with no due date, and row 3, long overdue but of customer 8, are expected not to
        // make customer 7 a debtor.
        executar(*banco, "insert into TabCr1 values (1, 7, '" + c.vencimento.toString("yyyy-MM-dd") + "')");
        executar(*banco, "insert into TabCr1 values (2, 7, NULL)");
        executar(*banco, "insert into TabCr1 values (3, 8, '2000-01-01')");
        // The test's handle is closed before the context opens the same folder.
        banco.reset();
        a.ctx.abrirBancoDados();
        a.relogio.definir(QDateTime(c.hoje, QTime(23, 59)));
        EXPECT_EQ(c.devedor, ClienteDevedor(a.ctx, "7"));
        // Each call is logged with the customer key as given, in Windows-1252 like the log file
        // itself.
        EXPECT_TRUE(lerBytes(a.ctx.LogPrincipal.caminho()).contains(b1252(QStringLiteral("Verificando se lkcli=7 está devedor"))));
        EXPECT_TRUE(a.ctx.ErrosExecucao.isEmpty());
    }
}

TEST(Funcoes, ClienteDevedorComErroRegistraEDevolveFalso)
{
    AmbienteApp a;
    a.abrirLogs();
    criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabEst1"), {QStringLiteral("Controle INTEGER")}}});
    a.ctx.abrirBancoDados();
    EXPECT_FALSE(ClienteDevedor(a.ctx, "7"));   // no TabCr1
    EXPECT_FALSE(ClienteDevedor(a.ctx, "7 or 1=1"));
    // Both calls fail on the missing table. Each adds one entry to ErrosExecucao and one line to
    // the error log, and the function answers false instead of throwing.
    ASSERT_EQ(2, a.ctx.ErrosExecucao.size());
    EXPECT_TRUE(a.ctx.ErrosExecucao[0].contains(QStringLiteral("Erro na função ClienteDevedor: ")));
    EXPECT_TRUE(lerBytes(a.ctx.LogErros.caminho()).contains(b1252(QStringLiteral("Erro na função ClienteDevedor: "))));
}

TEST(Funcoes, ArquivoTextoEmWindows1252ComCRLF)
{
    AmbienteApp a;
    const QString caminho = a.caminho("saida.txt");
    GravarArquivoTexto(caminho, {QStringLiteral("Atenção"), QString(), QStringLiteral("fim")});
    // Each line ends in CR LF, the empty one and the last included, and each accented letter takes
    // one byte.
    EXPECT_EQ(QByteArray("Aten\xE7\xE3o\r\n\r\nfim\r\n"), lerBytes(caminho));
    // The folder is not created, so writing into a missing path throws ErroSistema.
    EXPECT_THROW(GravarArquivoTexto(a.caminho("nao/existe/x.txt"), {"a"}), ErroSistema);
}

TEST(Funcoes, CaminhosNaPasta)
{
    EXPECT_EQ(QStringLiteral("/d/x.ini"), NaPasta("/d", "x.ini"));
    // A trailing separator on the folder is not doubled.
    EXPECT_EQ(QStringLiteral("/d/x.ini"), NaPasta("/d/", "x.ini"));
    AmbienteApp a;
    gravarBytes(a.caminho("p/MultiLoja.INI"), "");
    // The lookup ignores letter case and returns the name as it is on disk. An absent file or
    // folder gives an empty string.
    EXPECT_EQ(a.caminho("p/MultiLoja.INI"), ArquivoNaPasta(a.caminho("p"), "multiloja.ini"));
    EXPECT_EQ(QString(), ArquivoNaPasta(a.caminho("p"), "outro.ini"));
    EXPECT_EQ(QString(), ArquivoNaPasta(a.caminho("nao-existe"), "outro.ini"));
}

TEST(Funcoes, SelecionarPastaPelaInteracao)
{
    AmbienteApp a;
    a.interacao.responderTexto(QStringLiteral("/escolhida"));
    EXPECT_EQ(QStringLiteral("/escolhida"), SelecionarPasta(a.ctx, QStringLiteral("Pasta"), 0, QStringLiteral("/inicio")));
    // Only one answer was scripted; the second call, with the default start folder, gets the empty
    // string.
    EXPECT_EQ(QString(), SelecionarPasta(a.ctx, QStringLiteral("Pasta")));
    ASSERT_EQ(2, a.interacao.chamadas().size());
    EXPECT_EQ(QStringLiteral("Pasta"), a.interacao.chamadas()[0].titulo);
    // The start folder reaches the interaction as the call's texto.
    EXPECT_EQ(QStringLiteral("/inicio"), a.interacao.chamadas()[0].texto);
}
