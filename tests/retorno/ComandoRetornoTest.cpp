// `quitanor retorno` on a demo data folder: exit status, login and access, the Bradesco return
// fixture applied once and refused the second time, another bank's file.
#include "AmbienteRetorno.h"
#include "ComandoRetornoTeste.h"
#include "../comum/NoTerminal.h"
#include "../comum/PastaDemo.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Sistema.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString FIXTURE = QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret");

// The demo folder's Bradesco account (5) takes the account of the fixture's titles.
void contaDaFixture(const QString &pasta)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(QStringLiteral("update tabbanco set cedenteconta='0012345', cedentecontadv='6' where controle=5"));
    q.executar();
}

TEST(ComandoRetorno, ArgumentosIncompletosOuDesconhecidosSaoStatus2)
{
    QTemporaryDir temp;
    const QStringList casos[] = {
        {},
        {QStringLiteral("--dados"), temp.path(), QStringLiteral("--usuario"), QStringLiteral("ADMIN")},
        {QStringLiteral("--dados"), temp.path(), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
         QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--turbo"), FIXTURE},
        {QStringLiteral("--dados"), temp.path(), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
         QStringLiteral("--senha"), QStringLiteral("123456"), FIXTURE, FIXTURE},
        {QStringLiteral("--dados"), temp.path(), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
         QStringLiteral("--senha")},
    };
    for (const QStringList &args : casos) {
        Comando c(temp.path());
        EXPECT_EQ(2, c.executarCom(args)) << args.join(u' ').toStdString();
        EXPECT_TRUE(c.saida.contains("Uso: quitanor retorno")) << c.saida.toStdString();
    }
}

TEST(ComandoRetorno, FixtureNaPastaDeDemonstracao)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 50});
    QTemporaryDir temp;
    // The demo's Bradesco account takes the fixture's account, and two of its receivables the
    // fixture's document numbers.
    contaDaFixture(demo.pasta());
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,valor,"
                                   "divida,juros,cobstatus) values(90001,1,0,5,'0103-1','2026-02-01','2026-03-05',193.2,"
                                   "193.2,0,40)"));
        q.executar();
        q.limpar();
        q.adicionar(QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,valor,"
                                   "divida,juros) values(90002,1,0,5,'0101-1','2026-02-01','2026-04-10',150,150,0)"));
        q.executar();
    }

    // A user who may not settle receivables is refused with the main screen's message.
    {
        Comando c(temp.path());
        EXPECT_EQ(1, c.executarCom({QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"),
                                    QStringLiteral("OPERADOR"), QStringLiteral("--senha"), QStringLiteral("123456"),
                                    QStringLiteral("--conta"), QStringLiteral("5"), FIXTURE}));
        EXPECT_TRUE(c.saida.contains("Você não tem acesso a quitar contas a receber")) << c.saida.toStdString();
    }
    // A wrong password.
    {
        Comando c(temp.path());
        EXPECT_EQ(1, c.executarCom({QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"),
                                    QStringLiteral("ADMIN"), QStringLiteral("--senha"), QStringLiteral("654321"),
                                    QStringLiteral("--conta"), QStringLiteral("5"), FIXTURE}));
    }
    // Another bank's account: the file is refused.
    {
        Comando c(temp.path());
        EXPECT_EQ(1, c.executarCom({QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"),
                                    QStringLiteral("ADMIN"), QStringLiteral("--senha"), QStringLiteral("123456"),
                                    QStringLiteral("--conta"), QStringLiteral("1"), FIXTURE}));
        EXPECT_TRUE(c.saida.contains("banco diferente")) << c.saida.toStdString();
    }
    {
        BancoHost banco(demo.pasta());
        EXPECT_FALSE(banco.tabelaExiste(QStringLiteral("TabCobRet")) && [&] {
            Consulta q(banco);
            q.adicionar(QStringLiteral("select * from tabcobret"));
            q.abrir();
            return q.quantidade() > 0;
        }());
    }

    // The run, with the screen program open on the workstation (its lock in the temporary folder).
    {
        const InstanciaUnica tela(QStringLiteral("quitanor"), temp.path() + QStringLiteral("/tmp"));
        ASSERT_FALSE(tela.outraEmExecucao());
        Comando c(temp.path());
        ASSERT_EQ(0, c.executar(demo.pasta(), FIXTURE)) << c.saida.toStdString();
        EXPECT_TRUE(c.saida.contains("Atenção: Nº de registros que serão processados: 8")) << c.saida.toStdString();
        // The host's CR line breaks are lines on the console: a bare CR overwrites the line on a terminal.
        EXPECT_TRUE(c.saida.contains("Arquivo de retorno processado.\nRegistros atualizados: ")) << c.saida.toStdString();
        EXPECT_TRUE(c.saida.contains("\nQuitados: 1")) << c.saida.toStdString();
        EXPECT_FALSE(c.saida.contains('\r')) << c.saida.toStdString();
        // Piped, the progress line is not written at all.
        EXPECT_FALSE(c.saida.contains(" de 8 (")) << c.saida.toStdString();
    }
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("select totalpago, lkcx1 from tabcr2 where controle=90001"));
        q.abrir();
        ASSERT_EQ(1, q.quantidade());
        EXPECT_EQ(Dinheiro::deCentavos(19320), q.campo(QStringLiteral("totalpago")).paraDinheiro());
        EXPECT_GT(q.campo(QStringLiteral("lkcx1")).paraInteiro(), 0);
        q.limpar();
        q.adicionar(QStringLiteral("select cobdatareg from tabcr1 where controle=90002"));
        q.abrir();
        EXPECT_EQ(QStringLiteral("14/03/2026"), q.campo(QStringLiteral("cobdatareg")).paraDataHora().paraTexto());
        q.limpar();
        q.adicionar(QStringLiteral("select quantreg, lkuser from tabcobret"));
        q.abrir();
        ASSERT_EQ(1, q.quantidade());
        EXPECT_EQ(8, q.campo(QStringLiteral("quantreg")).paraInteiro());
        EXPECT_EQ(1, q.campo(QStringLiteral("lkuser")).paraInteiro());
    }
    // The second time: refused, status 1.
    {
        Comando c(temp.path());
        EXPECT_EQ(1, c.executar(demo.pasta(), FIXTURE));
        EXPECT_TRUE(c.saida.contains("já foi processado em")) << c.saida.toStdString();
    }
}

// A customer with an alphanumeric CNPJ pays in full: in an installation with TabReq its TabCDEDFe
// row, keyed by the 14 characters, is settled (the digits alone would name another company).
TEST(ComandoRetorno, ClienteComCNPJAlfanumericoQuitadoNaTabCDEDFe)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 50, .tabReq = true});
    QTemporaryDir temp;
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("select controle from tabcli where cgc='12.ABC.345/01DE-35'"));
        q.abrir();
        ASSERT_EQ(1, q.quantidade());
        const qint64 cliente = q.campo(QStringLiteral("controle")).paraInteiro();
        // Its other receivables are left out, so that it owes nothing else on any day the test runs.
        q.limpar();
        q.adicionar(QStringLiteral("delete from tabcr1 where lkcliente=:pCliente"));
        q.setInteiro(QStringLiteral("pCliente"), cliente);
        q.executar();
        q.limpar();
        q.adicionar(QStringLiteral("update tabbanco set cedenteconta='0012345', cedentecontadv='6' where controle=5"));
        q.executar();
        q.limpar();
        q.adicionar(QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,valor,"
                                   "divida,juros,cobstatus) values(90001,:pCliente,0,5,'0103-1','2026-02-01',"
                                   "'2026-03-05',193.2,193.2,0,40)"));
        q.setInteiro(QStringLiteral("pCliente"), cliente);
        q.executar();
    }
    Comando c(temp.path());
    ASSERT_EQ(0, c.executar(demo.pasta(), FIXTURE)) << c.saida.toStdString();
    EXPECT_TRUE(c.saida.contains("Quitados: 1")) << c.saida.toStdString();

    BancoHost banco(demo.pasta());
    Consulta q(banco);
    q.adicionar(QStringLiteral("select cnpj, quitou from tabcdedfe where quitou is not null"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(QStringLiteral("12ABC34501DE35"), q.campo(QStringLiteral("cnpj")).paraTexto());
    EXPECT_TRUE(q.campo(QStringLiteral("quitou")).paraLogico());
}

} // namespace

namespace {


// On a terminal the run shows its progress on one line that it rewrites, from 0 to the whole
// file; piped to a file (FixtureNaPastaDeDemonstracao) its output has no such line.
TEST(ComandoRetorno, ProgressoNumaLinhaSoNoTerminal)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 20});
    QTemporaryDir temp;
    contaDaFixture(demo.pasta());
    Comando c(temp.path());
    const SaidaTerminal t = rodarNoTerminal(
        QStringLiteral(QUITANOR_BIN "/quitanor"),
        {QStringLiteral("retorno"), QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
         QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"), QStringLiteral("5"), FIXTURE},
        c.processo.processEnvironment());
    const QString visto = QString::fromUtf8(t.saida);
    ASSERT_EQ(0, t.status) << visto.toStdString();
    const QString apagar = QStringLiteral("\r\x1b[K");
    EXPECT_TRUE(visto.contains(apagar + QStringLiteral("Processando 0 de 8 (0%)"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(apagar + QStringLiteral("Processando 8 de 8 (100%)\r\n"))) << visto.toStdString();
    // The line ends before the summary, which comes out on lines of its own.
    EXPECT_LT(visto.indexOf(QStringLiteral("Processando 8 de 8 (100%)")), visto.indexOf(QStringLiteral("Arquivo de retorno processado.")));
    EXPECT_TRUE(visto.contains(QStringLiteral("Arquivo de retorno processado.\r\nRegistros atualizados: "))) << visto.toStdString();
}

} // namespace
