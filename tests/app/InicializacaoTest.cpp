// Start-up up to the login: one instance, data folder, host database, logs, flags; and the
// beneficiary check after the login.
#include "AmbienteApp.h"
#include "app/Funcoes.h"
#include "app/Inicializacao.h"
#include "app/Log.h"
#include "plataforma/Sistema.h"
#include <QCoreApplication>

namespace {
// Writes UninstallString under Sistema::CHAVE_UNINSTALL_QEL into the file named by
// raizes.arquivoRegistro(), which LocalizarPastaDados reads to find the installation.
void registrarDesinstalador(const AmbienteApp &a, const QString &valor)
{
    // The folder holding that file is made first, so the write has somewhere to go.
    QDir().mkpath(a.caminho("etc/ORVANE"));
    ArquivoIni(a.entrada().raizes.arquivoRegistro())
        .gravarTexto(QString::fromLatin1(Sistema::CHAVE_UNINSTALL_QEL), QStringLiteral("UninstallString"), valor);
}
}

TEST(PastaDados, LocalizacaoPelaInstalacao)
{
    // registry: value of UninstallString (null = no key); qel.dll: the default installation
    // folder holds it; rotas: content of ROTAS.INI in the installation (null = no file).
    struct Caso {
        const char *nome;
        const char *registro;      // relative to the tree; "" = empty value
        bool qelDllPadrao;
        const char *rotas;
        const char *instalacao;    // expected, relative ("" = empty)
        const char *dados;
    };
    // With no key, or with an empty value, the default root counts as the installation only when
    // it holds qel.dll. With a value, the installation is the folder of UninstallString. Rota in
    // that folder's ROTAS.INI, when present and not empty, gives the data folder with its trailing
    // separator dropped. Otherwise the data folder is the installation folder.
    const Caso casos[] = {
        {"nada instalado", nullptr, false, nullptr, "", ""},
        {"so a pasta padrao sem qel.dll", nullptr, false, nullptr, "", ""},
        {"pasta padrao com qel.dll", nullptr, true, nullptr, "zeziri", "zeziri"},
        {"registro sem ROTAS", "qel/unins000.exe", false, nullptr, "qel", "qel"},
        {"registro e Rota com barra final", "qel/unins000.exe", true, "[Geral]\r\nRota=@/dados/\r\n", "qel", "dados"},
        {"ROTAS sem Rota", "qel/unins000.exe", false, "[Geral]\r\nOutra=1\r\n", "qel", "qel"},
        {"Rota vazia", "qel/unins000.exe", false, "[Geral]\r\nRota=\r\n", "qel", "qel"},
        {"chave sem valor usa a pasta padrao", "", true, nullptr, "zeziri", "zeziri"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteApp a;
        const auto e = a.entrada();
        if (c.registro)
            registrarDesinstalador(a, *c.registro ? a.caminho(c.registro) : QString());
        if (c.qelDllPadrao)
            gravarBytes(a.caminho("zeziri/qel.dll"), "x");
        if (c.rotas) {
            QByteArray conteudo(c.rotas);
            // @ becomes the tree's root, so Rota holds an absolute path inside it.
            conteudo.replace("@", a.raiz.path().toUtf8());
            gravarBytes(a.caminho("qel/ROTAS.INI"), conteudo);
        }
        // Preset to a non-empty marker, so the test proves both outputs are written even when they
        // come back empty.
        QString inst = QStringLiteral("?"), dados = QStringLiteral("?");
        LocalizarPastaDados(e.raizes, inst, dados);
        EXPECT_EQ(*c.instalacao ? a.caminho(c.instalacao) : QString(), inst);
        EXPECT_EQ(*c.dados ? a.caminho(c.dados) : QString(), dados);
    }
}

TEST(PastaDados, RotasComNomeEmOutraCaixa)
{
    AmbienteApp a;
    registrarDesinstalador(a, a.caminho("qel/unins000.exe"));
    // Lower-case file, section and key names are still found.
    gravarBytes(a.caminho("qel/rotas.ini"), "[geral]\r\nrota=" + a.caminho("outra").toUtf8() + "\r\n");
    QString inst, dados;
    LocalizarPastaDados(a.entrada().raizes, inst, dados);
    EXPECT_EQ(a.caminho("outra"), dados);
}

TEST(PastaDados, LinhaDeComandoVenceEGuardaOSeparadorFinal)
{
    AmbienteApp a;
    const QString host = a.pastaHost("host");
    registrarDesinstalador(a, a.caminho("qel/unins000.exe"));
    gravarBytes(a.caminho("qel/ROTAS.INI"), "[Geral]\r\nRota=" + a.caminho("outra").toUtf8() + "\r\n");

    // The command-line folder, given with leading spaces and a trailing slash and space, beats
    // Rota for the data folder. The blanks are trimmed but the final separator is kept, and the
    // installation still comes from the registry entry.
    ASSERT_TRUE(IniciarAteLogin(a.ctx, a.entrada(QStringLiteral("  ") + host + QStringLiteral("/ "))))
        << a.interacao.textos().join(" | ").toStdString();
    EXPECT_EQ(host + u'/', a.ctx.PastaDados);
    EXPECT_EQ(a.caminho("qel"), a.ctx.PastaInstalacao);
    // The log and qel.ini sit in the data folder with a single separator, though PastaDados ends
    // in a slash.
    EXPECT_EQ(host + QStringLiteral("/Quitanor_erros.log"), a.ctx.LogErros.caminho());
    EXPECT_EQ(host + QStringLiteral("/qel.ini"), a.ctx.IniQEL->caminho());
}

TEST(Inicio, MensagensQueEncerram)
{
    struct Caso { const char *nome; int pasta; QString esperado; };
    // pasta: 0 none found; 1 folder without a database; 2 database without TabEst1
    const Caso casos[] = {
        {"sem instalacao", 0,
         QStringLiteral("Não será possível executar este módulo porque o software QEL não está instalado neste computador.")},
        {"pasta sem banco", 1,
         QStringLiteral("Não será possível executar este módulo porque não existe um banco de dados na pasta ")},
        {"banco sem TabEst1", 2,
         QStringLiteral("Não será possível executar este módulo porque não existe um banco de dados na pasta ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteApp a;
        // Case 0 leaves the argument empty, and the empty tree holds no installation.
        QString pasta;
        if (c.pasta == 1) {
            pasta = a.caminho("vazia");
            QDir().mkpath(pasta);
        } else if (c.pasta == 2) {
            pasta = a.caminho("outro");
            criarBanco(pasta, {{QStringLiteral("TabUser"), colunasTabUser()}});
        }
        // The folder is appended to the message, so the empty folder of the first case leaves its
        // message as it stands.
        EXPECT_FALSE(IniciarAteLogin(a.ctx, a.entrada(pasta)));
        ASSERT_EQ(1, a.interacao.mensagens().size());
        EXPECT_EQ(c.esperado + pasta, a.interacao.mensagens()[0].texto);
        EXPECT_EQ(QStringLiteral("Atenção"), a.interacao.mensagens()[0].titulo);
        EXPECT_FALSE(QFile::exists(QDir(a.caminho("vazia")).filePath(BancoHost::NOME_ARQUIVO)))
            << "nothing is created in a folder without a database";
    }
}

// A data folder whose database is on a server that refuses the connection: the start-up's
// message with the server's own words, and the password in neither the message nor the logs.
TEST(Inicio, ServidorPostgreSQLQueRecusaAConexao)
{
    AmbienteApp a;
    const QString pasta = a.caminho("servidor");
    QDir().mkpath(pasta);
    // The configuration written to the folder points at port 1 on the local address, where the
    // test expects the connection to be refused.
    ConfiguracaoBanco{MotorBanco::PostgreSQL, QStringLiteral("host=127.0.0.1 port=1 dbname=qel user=qel password=segredo")}
        .gravar(pasta);
    EXPECT_FALSE(IniciarAteLogin(a.ctx, a.entrada(pasta)));
    ASSERT_EQ(1, a.interacao.mensagens().size());
    const QString texto = a.interacao.mensagens()[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não será possível executar este módulo porque não existe um banco de "
                                                "dados na pasta ") + pasta)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Connection refused"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo"))) << texto.toStdString();
    // Either log may not exist yet; only the ones that open are checked.
    for (const QString &log : {a.ctx.LogErros.caminho(), a.ctx.LogPrincipal.caminho()}) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            EXPECT_FALSE(f.readAll().contains("segredo")) << log.toStdString();
    }
    // A server configuration must not lead to a local database file in the folder.
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(BancoHost::NOME_ARQUIVO)));
}

TEST(Inicio, SegundaInstanciaRecusada)
{
    AmbienteApp a;
    const auto e = a.entrada(a.pastaHost("host"));
    // Holds the lock under the same name and lock folder the start-up will use.
    InstanciaUnica primeira(e.nomePrograma, e.pastaTrava);
    ASSERT_FALSE(primeira.outraEmExecucao());

    EXPECT_FALSE(IniciarAteLogin(a.ctx, e));
    ASSERT_EQ(1, a.interacao.mensagens().size());
    EXPECT_EQ(QStringLiteral("Este módulo já está sendo executado. Tecle ALT + TAB para acessá-lo."),
              a.interacao.mensagens()[0].texto);
    // The instance check comes before anything else: no data folder is set and no log is opened.
    EXPECT_TRUE(a.ctx.PastaDados.isEmpty());
    EXPECT_FALSE(a.ctx.LogPrincipal.aberto());
}

TEST(Inicio, EstadoPreparadoParaOLogin)
{
    AmbienteApp a;
    // TabReq sets TemTabReq; TabLoja together with MultiLoja.ini sets MultiLoja.
    const QString host = a.pastaHost("host", {{QStringLiteral("TabReq"), {QStringLiteral("Controle INTEGER")}},
                                              {QStringLiteral("TabLoja"), {QStringLiteral("Controle INTEGER")}}});
    gravarBytes(host + "/MultiLoja.ini", "");
    bool instalado = false;
    auto e = a.entrada(host);
    // The start-up is expected to call the error-handler installer it is given.
    e.instalarTrataErro = [&] { instalado = true; };

    ASSERT_TRUE(IniciarAteLogin(a.ctx, e)) << a.interacao.textos().join(" | ").toStdString();
    EXPECT_TRUE(instalado);
    EXPECT_TRUE(a.ctx.TemTabReq);
    EXPECT_TRUE(a.ctx.MultiLoja);
    // The program folder comes from XDG_DATA_HOME and the temporary folder from TMPDIR, both
    // pointed into the tree by AmbienteApp. Only the temporary one keeps a final separator.
    EXPECT_EQ(a.caminho("xdg/ORVANE/Quitanor.exe"), a.ctx.PastaPrograma);
    EXPECT_TRUE(QFileInfo(a.ctx.PastaPrograma).isDir());
    EXPECT_EQ(a.caminho("tmp/ORVANE/quitanor.exe/"), a.ctx.PastaTemp);
    EXPECT_TRUE(QFileInfo(a.ctx.PastaTemp).isDir());
    EXPECT_EQ(a.ctx.PastaPrograma + "/Configuracoes.ini", a.ctx.IniPrograma->caminho());
    EXPECT_TRUE(a.ctx.BancoDados && a.ctx.qryBancos && a.ctx.qryLojas && a.ctx.qryTmp);
    // The start line waits for the first line logged (here the multi-store notice).
    EXPECT_EQ(QByteArray("02/03/2026 09:05:31 - Iniciando /usr/bin/quitanor - Vers\xE3o \r\n"
                         "02/03/2026 09:05:31 - Banco de dados MULTILOJA\r\n"),
              lerBytes(a.ctx.LogPrincipal.caminho()));
    EXPECT_TRUE(a.interacao.mensagens().isEmpty());
}

TEST(Inicio, SemTabReqESemMultiLoja)
{
    // TabLoja without MultiLoja.ini is not multi-store; no TabReq, no extras.
    AmbienteApp a;
    const QString host = a.pastaHost("host", {{QStringLiteral("TabLoja"), {QStringLiteral("Controle INTEGER")}}});
    ASSERT_TRUE(IniciarAteLogin(a.ctx, a.entrada(host)));
    EXPECT_FALSE(a.ctx.TemTabReq);
    EXPECT_FALSE(a.ctx.MultiLoja);
    // With nothing logged, the main log file is not even created.
    EXPECT_FALSE(QFile::exists(a.ctx.LogPrincipal.caminho())) << "nothing logged yet";
}

TEST(Inicio, TravasAntigasDoMotorSaoRemovidas)
{
    AmbienteApp a;
    // The temporary folder the start-up will use, with old lock files placed in it beforehand.
    const QString temp = a.caminho("tmp/ORVANE/quitanor.exe/");
    gravarBytes(temp + "paradox.lck", "x");
    gravarBytes(temp + "pdoxusrs.lck", "x");
    ASSERT_TRUE(IniciarAteLogin(a.ctx, a.entrada(a.pastaHost("host"))));
    EXPECT_FALSE(QFile::exists(temp + "paradox.lck"));
    EXPECT_FALSE(QFile::exists(temp + "pdoxusrs.lck"));
}

TEST(Inicio, VersaoDoProgramaEmExecucao)
{
    uint32_t mais = 0, menos = 0;
    // The running test binary carries a version equal to Sistema::versaoPrograma, and reading one
    // from /bin/sh fails.
    ASSERT_TRUE(Funcoes::VersaoArquivo(QCoreApplication::applicationFilePath(), mais, menos));
    EXPECT_EQ(Sistema::versaoPrograma(), Funcoes::TextoVersao(mais, menos));
    EXPECT_FALSE(Funcoes::VersaoArquivo(QStringLiteral("/bin/sh"), mais, menos));
    // Each 32-bit value splits into its high and low 16 bits, so 0x00010002 gives 1.2 and
    // 0x00030004 gives 3.4.
    EXPECT_EQ(QStringLiteral("1.2.3.4"), Funcoes::TextoVersao(0x00010002, 0x00030004));
}

namespace {
// The incomplete-beneficiary text. SEM_NIVEL is appended when the user's level may not open the
// configuration.
const QString INCOMPLETO = QStringLiteral("Para utilizar este módulo, é necessário preencher todos os dados da empresa (Cedente)");
const QString SEM_NIVEL = QStringLiteral(", porém seu nível de acesso não permite fazer esta configuração");

// Fills the six beneficiary keys of section Geral; only Bairro varies between cases.
void gravarCedente(ArquivoIni &ini, const QString &bairro)
{
    const QString s = QStringLiteral("Geral");
    ini.gravarTexto(s, "CNPJ", "11222333000181");
    ini.gravarTexto(s, "Logradouro", "Rua A");
    ini.gravarTexto(s, "Bairro", bairro);
    ini.gravarTexto(s, "CEP", "01001000");
    ini.gravarTexto(s, "Cidade", "São Paulo");
    ini.gravarTexto(s, "Estado", "SP");
}
}

TEST(Cedente, LojaUnicaPeloQelIni)
{
    struct Caso { const char *nome; QString bairro; int nivel; bool incompleto; QString texto; bool tela; };
    // In single-store mode a Bairro of blanks counts as empty. Levels 1 and 2 get the message with
    // SEM_NIVEL and no screen; level 3 gets the shorter message and then the configuration screen.
    const Caso casos[] = {
        {"completo", "Centro", 1, false, {}, false},
        {"brancos contam como vazio, nivel 1", "   ", 1, true, INCOMPLETO + SEM_NIVEL + ".", false},
        {"vazio, nivel 2", "", 2, true, INCOMPLETO + SEM_NIVEL + ".", false},
        {"vazio, nivel 3 abre a tela", "", 3, true, INCOMPLETO + ".", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteApp a;
        a.ctx.IniQEL = std::make_unique<ArquivoIni>(a.caminho("qel.ini"));
        gravarCedente(*a.ctx.IniQEL, c.bairro);
        a.ctx.NivelAcesso = c.nivel;
        bool abriu = false;
        // Replaces the configuration screen with a flag, so the test sees whether it was opened.
        a.ctx.telas.configCedente = Tela{QStringLiteral("Configurar Cedente"), [&](Contexto &, QWidget *) { abriu = true; }};
        const auto r = VerificarCedente(a.ctx);
        EXPECT_EQ(c.incompleto ? ResultadoCedente::Incompleto : ResultadoCedente::Completo, r);
        EXPECT_EQ(c.incompleto ? QStringList{c.texto} : QStringList{}, a.interacao.textos());
        EXPECT_EQ(c.tela, abriu);
    }
}

TEST(Cedente, MultiLojaPelaLinhaDaLoja)
{
    const QStringList colunas{"Controle INTEGER", "Nome VARCHAR(30)", "CNPJ VARCHAR(14)", "Logradouro VARCHAR(40)",
                              "Bairro VARCHAR(30)", "CEP VARCHAR(8)", "Cidade VARCHAR(30)", "Estado VARCHAR(2)"};
    AmbienteApp a;
    a.abrirLogs();
    auto banco = criarBanco(a.ctx.PastaDados, {{QStringLiteral("TabLoja"), colunas}});
    // Store 1 is fully filled; store 2 has a single blank for Bairro.
    executar(*banco, "insert into TabLoja values (1, 'Matriz', '11222333000181', 'Rua A', 'Centro', '01001000', 'X', 'SP')");
    executar(*banco, "insert into TabLoja values (2, 'Filial', '11222333000181', 'Rua B', ' ', '01001000', 'X', 'SP')");
    banco.reset();
    a.ctx.abrirBancoDados();
    a.ctx.MultiLoja = true;
    a.ctx.NivelAcesso = 1;

    a.ctx.LojaId = 1;
    EXPECT_EQ(ResultadoCedente::Completo, VerificarCedente(a.ctx));
    // In multi-store mode the stored value counts as it is: a blank is not empty.
    a.ctx.LojaId = 2;
    EXPECT_EQ(ResultadoCedente::Completo, VerificarCedente(a.ctx));
    EXPECT_TRUE(a.interacao.textos().isEmpty());

    // With no row for store 9, the check ends the process with an ERRO box and an error-log line
    // naming TabLoja.db.
    a.ctx.LojaId = 9;
    EXPECT_EQ(ResultadoCedente::EncerrarProcesso, VerificarCedente(a.ctx));
    ASSERT_EQ(1, a.interacao.mensagens().size());
    EXPECT_EQ(QStringLiteral("ERRO! Não foram localizadas as informações do cedente em TabLoja.db"),
              a.interacao.mensagens()[0].texto);
    EXPECT_EQ(QStringLiteral("ERRO"), a.interacao.mensagens()[0].titulo);
    EXPECT_TRUE(lerBytes(a.ctx.LogErros.caminho()).contains("TabLoja.db"));
}

// The host writes its files in the letter case it likes: QEL.INI and MULTILOJA.INI are found,
// the beneficiary data are read from QEL.INI and a save goes back into it, never into a new
// qel.ini beside it.
TEST(Inicio, ArquivosDoHostEmQualquerCaixa)
{
    AmbienteApp a;
    const QString host = a.pastaHost("host", {{QStringLiteral("TabLoja"), {QStringLiteral("Controle INTEGER")}}});
    {
        ArquivoIni ini(host + "/QEL.INI");
        gravarCedente(ini, QStringLiteral("Centro"));
    }
    gravarBytes(host + "/MULTILOJA.INI", "");
    // Start-up takes QEL.INI as the context's ini file and MULTILOJA.INI for the multi-store flag,
    // despite the upper case.
    ASSERT_TRUE(IniciarAteLogin(a.ctx, a.entrada(host))) << a.interacao.textos().join(" | ").toStdString();
    EXPECT_EQ(host + "/QEL.INI", a.ctx.IniQEL->caminho());
    EXPECT_TRUE(a.ctx.MultiLoja);
    a.ctx.MultiLoja = false;   // the beneficiary as the single-store check reads it
    a.ctx.NivelAcesso = 3;
    EXPECT_EQ(ResultadoCedente::Completo, VerificarCedente(a.ctx));
    EXPECT_TRUE(a.interacao.textos().isEmpty()) << a.interacao.textos().join(" | ").toStdString();

    // The write goes into the existing QEL.INI and keeps its beneficiary keys; the folder still
    // holds exactly the two upper-case files.
    a.ctx.IniQEL->gravarTexto(QStringLiteral("Contas a Receber"), QStringLiteral("LkBanco"), QStringLiteral("7"));
    QStringList inis = QDir(host).entryList({QStringLiteral("*.ini")}, QDir::Files);
    inis.sort();
    EXPECT_EQ((QStringList{QStringLiteral("MULTILOJA.INI"), QStringLiteral("QEL.INI")}), inis);
    EXPECT_TRUE(lerBytes(host + "/QEL.INI").contains("LkBanco=7"));
    EXPECT_TRUE(lerBytes(host + "/QEL.INI").contains("Bairro=Centro"));
}

TEST(Inicio, DuasExecucoesSeparadasPorLinhaEmBranco)
{
    AmbienteApp a;
    const QString host = a.pastaHost("host");
    ASSERT_TRUE(IniciarAteLogin(a.ctx, a.entrada(host)));
    GravarLog(a.ctx, QStringLiteral("primeira execução"));
    GravarLogErro(a.ctx, QStringLiteral("erro da primeira"));
    const QString principal = a.ctx.LogPrincipal.caminho();
    // The first run's lock stays with a.ctx until Instancia is reset. Without this, the second
    // start-up would be refused as a second instance.
    a.ctx.Instancia.reset();   // the first run ends

    InteracaoRoteirizada interacao;
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 3), QTime(8, 0, 0)));
    Contexto segundo(interacao, relogio);
    // The second run has its own clock and interaction but the same host folder, so both runs
    // write to the same log files.
    ASSERT_TRUE(IniciarAteLogin(segundo, a.entrada(host)));
    GravarLog(segundo, QStringLiteral("segunda"));
    GravarLogErro(segundo, QStringLiteral("erro da segunda"));

    // A blank CR LF line separates the runs in both logs. The main log repeats the start line for
    // each run; the error log does not.
    EXPECT_EQ(QByteArray("02/03/2026 09:05:31 - Iniciando /usr/bin/quitanor - Vers\xE3o \r\n"
                         "02/03/2026 09:05:31 - primeira execu\xE7\xE3o\r\n"
                         "\r\n"
                         "03/03/2026 08:00:00 - Iniciando /usr/bin/quitanor - Vers\xE3o \r\n"
                         "03/03/2026 08:00:00 - segunda\r\n"),
              lerBytes(principal));
    EXPECT_EQ(QByteArray("02/03/2026 09:05:31 - erro da primeira\r\n"
                         "\r\n"
                         "03/03/2026 08:00:00 - erro da segunda\r\n"),
              lerBytes(host + "/Quitanor_erros.log"));
    // ErrosExecucao belongs to each context and keeps only the time of day with the text, not the
    // date.
    EXPECT_EQ(QStringList{QStringLiteral("08:00:00 - erro da segunda")}, segundo.ErrosExecucao);
}
