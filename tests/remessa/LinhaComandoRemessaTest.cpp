// quitanor remessa on a demo data folder: the start-up, login and account choice of the screen,
// the run, and the exit status.
#include "../comum/AmbienteLinhaRemessa.h"
#include "../comum/NoTerminal.h"
#include "../comum/PastaDemo.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "app/LinhaComando.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "plataforma/Sistema.h"
#include "remessa/LinhaComandoRemessa.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace RLC = RemessaLinhaComando;

struct AmbienteLinha : AmbienteLinhaRemessa {
    AmbienteLinha() : AmbienteLinhaRemessa(QStringLiteral("quitanor-teste-remessa")) {}

    int executar(QStringList args)
    {
        return RLC::executar(args, interacao, relogio, entrada);
    }

    QStringList base() const
    {
        return {QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"), QStringLiteral("operador"),
                QStringLiteral("--senha"), QStringLiteral("123456")};
    }

    int enviadosHoje()
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"));
        q.setData(QStringLiteral("pHoje"), DataHora::deData(2026, 3, 2));
        q.abrir();
        return q.quantidade();
    }
};

TEST(RemessaLinhaComando, ArgumentosRuinsDao2)
{
    AmbienteLinha a;
    const QList<QStringList> casos = {
        {},
        {QStringLiteral("--dados"), a.demo.pasta()},
        {QStringLiteral("--dados"), a.demo.pasta(), QStringLiteral("--usuario"), QStringLiteral("X"), QStringLiteral("--senha")},
        a.base() + QStringList{QStringLiteral("--desconhecido")},
        a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("cinco")},
    };
    for (const QStringList &c : casos) EXPECT_EQ(RLC::ARGUMENTOS, a.executar(c)) << c.join(' ').toStdString();
    EXPECT_TRUE(a.interacao.textos().isEmpty());
}

TEST(RemessaLinhaComando, ContaEscolhidaPorArgumento)
{
    AmbienteLinha a;
    // Several active accounts and no --conta: the accounts are listed.
    EXPECT_EQ(RLC::ARGUMENTOS, a.executar(a.base()));
    EXPECT_TRUE(a.interacao.textos().last().startsWith(QStringLiteral("Há 9 contas bancárias ativas; indique uma com --conta:")))
        << a.interacao.textos().last().toStdString();
    // An inactive account (the old Bradesco, 10) is refused.
    a.interacao.limpar();
    EXPECT_EQ(RLC::ARGUMENTOS, a.executar(a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("10")}));
    EXPECT_TRUE(a.interacao.textos().last().startsWith(QStringLiteral("A conta bancária 10 não existe ou está inativa.")));
    EXPECT_EQ(0, a.enviadosHoje());
}

TEST(RemessaLinhaComando, SemSimNadaEGeradoComSimOArquivoSai)
{
    AmbienteLinha a;
    const QStringList args = a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("5"), QStringLiteral("--pasta"), a.saida};
    // Every question answered No: the run ends early.
    a.interacao.definirRespostaPadrao(Resposta::Nao);
    EXPECT_EQ(RLC::FALHOU, a.executar(args));
    EXPECT_TRUE(QDir(a.saida).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(0, a.enviadosHoje());

    a.interacao.limpar();
    a.interacao.definirRespostaPadrao(Resposta::Sim);
    EXPECT_EQ(RLC::OK, a.executar(args));
    EXPECT_EQ(QStringList{QStringLiteral("03020815.rem")}, QDir(a.saida).entryList(QDir::Files));
    EXPECT_TRUE(a.interacao.textos().last().startsWith(QStringLiteral("Arquivo de remessa \"") + a.saida
                                                       + QStringLiteral("/03020815.rem\" gerado com sucesso.")));
    EXPECT_GT(a.enviadosHoje(), 0);

    // The folder of the last run is used when --pasta is left out: the run gets past the folder
    // check to the question about today's files.
    a.interacao.limpar();
    a.relogio.definir(QDateTime(QDate(2026, 3, 2), QTime(8, 16)));
    a.executar(a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("5")});
    EXPECT_FALSE(a.interacao.textos().contains(QStringLiteral("Selecione a pasta para salvar o arquivo.")));
    bool perguntou = false;
    for (const QString &t : a.interacao.textos())
        perguntou = perguntou || t.startsWith(QStringLiteral("Já foram gerados hoje arquivos de remessa, totalizando "));
    EXPECT_TRUE(perguntou) << a.interacao.textos().join('|').toStdString();
}

// A --pasta that does not exist: with --sim it is created, the run says so and goes on to write
// the file there; without --sim nothing is created and the run ends with status 1.
TEST(RemessaLinhaComando, PastaQueNaoExisteCriadaComSimEAExecucaoSegue)
{
    AmbienteLinha a;
    const QString nova = a.temp.path() + QStringLiteral("/nova/remessas");
    const QStringList args = a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("5"), QStringLiteral("--pasta"), nova};
    a.interacao.definirRespostaPadrao(Resposta::Nao);
    EXPECT_EQ(RLC::FALHOU, a.executar(args));
    EXPECT_FALSE(QFileInfo::exists(nova));
    EXPECT_TRUE(a.interacao.textos().last().contains(QStringLiteral("para salvar o arquivo não existe")))
        << a.interacao.textos().join('|').toStdString();

    a.interacao.limpar();
    a.interacao.definirRespostaPadrao(Resposta::Sim);
    EXPECT_EQ(RLC::OK, a.executar(args)) << a.interacao.textos().join('|').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("03020815.rem")}, QDir(nova).entryList(QDir::Files));
    EXPECT_TRUE(a.interacao.textos().contains(QStringLiteral("A pasta \"") + nova + QStringLiteral("\" foi criada.")))
        << a.interacao.textos().join('|').toStdString();
    EXPECT_GT(a.enviadosHoje(), 0);
}

// A nightly run beside the operator's open window: the screen program's lock does not stop it,
// another remittance run on the same data folder (however the folder is written) does, before
// anything is read or written; a run of another kind or on another folder does not.
TEST(RemessaLinhaComando, TravaDaExecucaoPorTipoEPastaDeDados)
{
    AmbienteLinha a;
    a.interacao.definirRespostaPadrao(Resposta::Sim);
    const QStringList args = a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("5"), QStringLiteral("--pasta"), a.saida};
    const InstanciaUnica tela(a.entrada.nomePrograma, a.entrada.pastaTrava);
    ASSERT_FALSE(tela.outraEmExecucao());
    const QString nome = a.entrada.nomePrograma, pasta = a.entrada.pastaTrava;
    {
        const auto outra = LinhaComando::travaExecucao(nome, pasta, QStringLiteral("remessa"), a.demo.pasta() + QStringLiteral("/./"));
        ASSERT_FALSE(outra->outraEmExecucao());
        EXPECT_EQ(RLC::FALHOU, a.executar(args));
        ASSERT_EQ(1, a.interacao.mensagens().size()) << a.interacao.textos().join('|').toStdString();
        EXPECT_EQ(QStringLiteral("ERRO"), a.interacao.mensagens()[0].titulo);
        EXPECT_TRUE(a.interacao.textos()[0].startsWith(QStringLiteral("Outra execução de \"quitanor remessa\" já está em andamento")))
            << a.interacao.textos()[0].toStdString();
        EXPECT_TRUE(QDir(a.saida).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(0, a.enviadosHoje());
        EXPECT_FALSE(QFileInfo::exists(a.temp.path() + QStringLiteral("/xdg/ORVANE/Quitanor.exe/Quitanor.log")));
    }
    {
        const auto retorno = LinhaComando::travaExecucao(nome, pasta, QStringLiteral("retorno"), a.demo.pasta());
        const auto outraPasta = LinhaComando::travaExecucao(nome, pasta, QStringLiteral("remessa"), a.temp.path());
        ASSERT_FALSE(retorno->outraEmExecucao());
        ASSERT_FALSE(outraPasta->outraEmExecucao());
        a.interacao.limpar();
        EXPECT_EQ(RLC::OK, a.executar(args)) << a.interacao.textos().join('|').toStdString();
        EXPECT_EQ(1, QDir(a.saida).entryList(QDir::Files).size());
        EXPECT_GT(a.enviadosHoje(), 0);
    }
    // The run's lock is freed when it ends.
    EXPECT_FALSE(LinhaComando::travaExecucao(nome, pasta, QStringLiteral("remessa"), a.demo.pasta())->outraEmExecucao());
}

TEST(RemessaLinhaComando, LoginRecusadoDa1)
{
    AmbienteLinha a;
    QStringList args = a.base();
    args[5] = QStringLiteral("errada");
    EXPECT_EQ(RLC::FALHOU, a.executar(args + QStringList{QStringLiteral("--conta"), QStringLiteral("5")}));
    EXPECT_TRUE(a.interacao.textos().contains(QStringLiteral("Usuário ou senha incorretos.")));
    EXPECT_EQ(0, a.enviadosHoje());
}

// The built program, as a scheduler calls it.
TEST(RemessaLinhaComando, ProgramaConstruido)
{
    const QString programa = QStringLiteral(QUITANOR_BIN) + QStringLiteral("/quitanor");
    if (!QFileInfo::exists(programa)) GTEST_SKIP() << "programa não construído: " << programa.toStdString();
    AmbienteLinha a;
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("XDG_DATA_HOME"), a.temp.path() + QStringLiteral("/xdg-programa"));
    // As a scheduler runs it: no display and no platform chosen.
    for (const char *nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        amb.remove(QString::fromLatin1(nome));
    amb.insert(QStringLiteral("TMPDIR"), a.temp.path());
    p.setProcessEnvironment(amb);
    auto rodar = [&](const QStringList &args) {
        p.start(programa, QStringList{QStringLiteral("remessa")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    };
    EXPECT_EQ(2, rodar({QStringLiteral("--dados")}));
    EXPECT_TRUE(p.readAllStandardError().contains("Uso: quitanor remessa"));

    const QStringList args = a.base() + QStringList{QStringLiteral("--conta"), QStringLiteral("5"), QStringLiteral("--pasta"), a.saida};
    EXPECT_EQ(1, rodar(args));
    EXPECT_TRUE(QDir(a.saida).entryList(QDir::Files).isEmpty());

    // The screen program is open on this workstation (its lock in the temporary folder).
    const InstanciaUnica tela(QStringLiteral("quitanor"), a.temp.path());
    ASSERT_FALSE(tela.outraEmExecucao());
    // Another remittance run on the folder: this one ends at once, with its message.
    {
        const auto outra = LinhaComando::travaExecucao(QStringLiteral("quitanor"), a.temp.path(), QStringLiteral("remessa"), a.demo.pasta());
        EXPECT_EQ(1, rodar(args + QStringList{QStringLiteral("--sim")}));
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Outra execução de \"quitanor remessa\"")));
        EXPECT_TRUE(QDir(a.saida).entryList(QDir::Files).isEmpty());
    }

    EXPECT_EQ(0, rodar(args + QStringList{QStringLiteral("--sim")}));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(saida.contains(QStringLiteral("gerado com sucesso.\nNº de registros: "))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QLatin1Char('\r')));
    EXPECT_FALSE(saida.contains(QStringLiteral("Gerando registros"))) << "no progress line into a pipe";
    EXPECT_EQ(1, QDir(a.saida).entryList(QDir::Files).size());

    // The same run at a terminal, on a folder of its own: each part on one line that it rewrites,
    // ended before the final message.
    AmbienteLinha b;
    const SaidaTerminal t = rodarNoTerminal(programa, QStringList{QStringLiteral("remessa")} + b.base()
                                                          + QStringList{QStringLiteral("--conta"), QStringLiteral("5"),
                                                                        QStringLiteral("--pasta"), b.saida, QStringLiteral("--sim")},
                                            amb);
    const QString visto = QString::fromUtf8(t.saida);
    EXPECT_EQ(0, t.status) << visto.toStdString();
    const QRegularExpression parte(QStringLiteral("\\r\\x1b\\[KGerando registros (\\d+) de \\1 \\(100%\\)\\r\\n"));
    EXPECT_TRUE(parte.match(visto).hasMatch()) << visto.toStdString();
    EXPECT_TRUE(visto.contains(QStringLiteral("\r\x1b[KAtualizando banco de dados "))) << visto.toStdString();
    EXPECT_LT(visto.lastIndexOf(QStringLiteral("Atualizando banco de dados")), visto.indexOf(QStringLiteral("gerado com sucesso")));
}

} // namespace
