// A run that does not reach its end changes nothing: a database failure half-way, a process
// killed in the middle of a run. Reading the file again then gives what one whole run gives.
// Failures the run is meant to survive are logged and the run still completes.
#include "AmbienteRetorno.h"
#include "RetornoBradesco.h"
#include "../comum/PastaDemo.h"
#include "ComandoRetornoTeste.h"
#include "plataforma/BancoHost.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

namespace rb = retorno_bradesco;

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString fixture()
{
    return QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret");
}

void receberFixture(AmbienteRetorno &amb)
{
    const std::map<QString, QVariant> semRegistro{{QStringLiteral("CobDataReg"), QVariant()},
                                                  {QStringLiteral("CobStatus"), QVariant()}};
    amb.receber(QStringLiteral("0101-1"), QStringLiteral("150.00"), QDate(2026, 4, 10), semRegistro);
    amb.receber(QStringLiteral("0102-1"), QStringLiteral("99.90"), QDate(2026, 4, 10), semRegistro);
    amb.receber(QStringLiteral("0103-1"), QStringLiteral("193.20"), QDate(2026, 3, 5));
    amb.receber(QStringLiteral("0104-1"), QStringLiteral("80.00"), QDate(2026, 2, 1));
    amb.receber(QStringLiteral("0105-1"), QStringLiteral("45.00"), QDate(2026, 4, 10));
    amb.receber(QStringLiteral("0107-1"), QStringLiteral("123.45"), QDate(2026, 4, 10));
}

TEST(InterrupcaoRetorno, FalhaDoBancoNoMeioNaoDeixaNadaEARelidaDaOMesmoResultado)
{
    // The same run without a failure, for comparison.
    AmbienteRetorno inteira;
    receberFixture(inteira);
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              inteira.processar(inteira.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()))));

    AmbienteRetorno amb;
    receberFixture(amb);
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()));
    const QString antes = amb.foto();
    // The second payment fails after the first was moved and other titles were updated.
    MotorTeste::criarFalha(amb.banco(), QStringLiteral("falha"), QStringLiteral("before insert"), QStringLiteral("tabcr2"),
                           QStringLiteral("new.numdoc='0104-1'"), QStringLiteral("falha injetada"));
    try {
        amb.processar(caminho);
        ADD_FAILURE() << "a falha não chegou a quem chamou";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.textoMotor().contains(QStringLiteral("falha injetada"))) << e.textoMotor().toStdString();
    }
    EXPECT_FALSE(amb.banco().emTransacao());
    EXPECT_EQ(antes, amb.foto());
    EXPECT_EQ(QString(), amb.ctx.IniQEL->lerTexto(QStringLiteral("Quitanor.exe"), QStringLiteral("UltimaLeituraRetorno237")));

    amb.executarSql(amb.banco().ehPostgreSQL() ? QStringLiteral("drop trigger falha on tabcr2")
                                               : QStringLiteral("drop trigger falha"));
    amb.interacao.limpar();
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(inteira.foto(), amb.foto());
    EXPECT_EQ(inteira.interacao.textos(), amb.interacao.textos());
}

TEST(InterrupcaoRetorno, FalhaNoLancamentoDeTarifasMantemOCreditoEConcluiORetorno)
{
    AmbienteRetorno amb;
    receberFixture(amb);
    MotorTeste::criarFalha(amb.banco(), QStringLiteral("falha"), QStringLiteral("before insert"), QStringLiteral("tabcx1"),
                           QStringLiteral("new.operacao='D'"), QStringLiteral("caixa fechado"));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()))));
    const auto mensagens = amb.interacao.mensagens();
    bool achou = false;
    for (const auto &m : mensagens)
        if (m.texto.startsWith(QStringLiteral("Erro ao lançar tarifas no caixa: ")) && m.titulo == QStringLiteral("ERRO"))
            achou = m.texto.contains(QStringLiteral("caixa fechado"));
    EXPECT_TRUE(achou) << amb.interacao.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='C' and lkest3a=0")));
    EXPECT_EQ(0, amb.contar("TabCx1", QStringLiteral("operacao='D'")));
    EXPECT_EQ(2, amb.contar("TabCr2", QStringLiteral("lkcx1>0")));
    EXPECT_EQ(1, amb.contar("TabCobRet"));
}

TEST(InterrupcaoRetorno, FalhaAoMarcarOPedidoPagoSoVaiParaOLog)
{
    AmbienteRetorno amb(QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30)), true);
    const qint64 pedido = amb.inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), amb.clienteId}});
    const qint64 id = amb.receber(QStringLiteral("0103-1"), QStringLiteral("193.20"), QDate(2026, 3, 5),
                                  {{QStringLiteral("LkEst3a"), pedido}});
    MotorTeste::criarFalha(amb.banco(), QStringLiteral("falha"), QStringLiteral("before update"), QStringLiteral("tabest3a"),
                           {}, QStringLiteral("pedido travado"));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()))));
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1").arg(id)));
    bool achou = false;
    for (const QString &l : amb.ctx.ErrosExecucao)
        achou = achou || (l.contains(QStringLiteral("Erro na instrução \"update TabEst3a set StatusPagamento=1"))
                          && l.contains(QStringLiteral("pedido travado")));
    EXPECT_TRUE(achou) << amb.ctx.ErrosExecucao.join(QStringLiteral("\n")).toStdString();
}

// ---- A killed process ---------------------------------------------------------------------

// Columns holding the clock of the run (the command line runs on the real clock).
const QStringList COLUNAS_DO_RELOGIO{QStringLiteral("CobStatusDH"), QStringLiteral("DataHora"), QStringLiteral("Obs")};

QString fotoDaPasta(const QString &pasta)
{
    BancoHost banco(pasta);
    return FotoTabelas(banco, COLUNAS_DO_RELOGIO);
}

// Demo folders made alike from one seed, each with its own database (on a server a copied
// folder would name the same database).
const PastaDemo::Opcoes DEMO_LONGA{.titulos = 4000, .hoje = QDate(2026, 3, 2)};

// A return file that lasts a while: payments of every open receivable of the demo's Bradesco
// account (5), then many confirmations of documents the host does not have.
QString gravarRetornoLongo(const PastaDemo &demo, const QString &pasta)
{
    std::vector<rb::Detalhe> detalhes;
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("select numdoc, valor from tabcr1 where lkbanco=5 order by controle"));
        q.abrir();
        for (q.primeiro(); !q.fim(); q.proximo()) {
            rb::Detalhe d{.ocorrencia = "06", .documento = q.campo(QStringLiteral("numdoc")).paraTexto().toStdString(),
                          .dataOcorrencia = "130326", .valor = q.campo(QStringLiteral("valor")).paraDinheiro().centavos(),
                          .credito = "160326", .conta = "1234567", .digitoConta = "8"};
            d.nossoNumero = std::stoll(d.documento);
            d.pago = d.valor;
            detalhes.push_back(d);
        }
        EXPECT_GT(detalhes.size(), 100u);
    }
    for (int i = 0; detalhes.size() < 3000; ++i)
        detalhes.push_back({.ocorrencia = "02", .documento = std::string("N").append(std::to_string(i)), .nossoNumero = 900000 + i,
                            .valor = 1000, .conta = "1234567", .digitoConta = "8"});
    const QString arquivo = pasta + QStringLiteral("/CN160301.ret");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rb::arquivo(detalhes));
    return arquivo;
}

TEST(InterrupcaoRetorno, ProcessoMortoNoMeioNaoDeixaNadaEARelidaDaOMesmoResultado)
{
    PastaDemo demoInteira(DEMO_LONGA);
    PastaDemo demoMorta(DEMO_LONGA);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString arquivo = gravarRetornoLongo(demoInteira, temp.path());
    const QString inteira = demoInteira.pasta();
    const QString morta = demoMorta.pasta();

    // One whole run.
    {
        Comando c(temp.path());
        ASSERT_EQ(0, c.executar(inteira, arquivo)) << c.saida.toStdString();
        EXPECT_TRUE(c.saida.contains("Arquivo de retorno processado.")) << c.saida.toStdString();
    }
    const QString esperado = fotoDaPasta(inteira);

    // A run killed once it is applying titles.
    const QString antes = fotoDaPasta(morta);
    {
        // The main log shows when the run is applying titles (its output is a pipe: no progress).
        const QString log = temp.path() + QStringLiteral("/xdg/ORVANE/Quitanor.exe/Quitanor.log");
        const qsizetype antesDoLog = lerArquivo(log).size();
        const auto aplicando = [&] { return lerArquivo(log).mid(antesDoLog).contains("Atualizou TabCr1.NumDoc="); };
        Comando c(temp.path());
        c.iniciar(morta, arquivo);
        QElapsedTimer espera;
        espera.start();
        while (!aplicando() && c.processo.state() == QProcess::Running && espera.elapsed() < 60000)
            c.processo.waitForFinished(20);
        ASSERT_TRUE(aplicando()) << c.processo.readAllStandardOutput().toStdString();
        ASSERT_EQ(QProcess::Running, c.processo.state()) << "the run ended before it could be killed";
        ::kill(pid_t(c.processo.processId()), SIGKILL);
        ASSERT_TRUE(c.processo.waitForFinished(20000));
        EXPECT_EQ(QProcess::CrashExit, c.processo.exitStatus());
        EXPECT_FALSE(c.processo.readAllStandardOutput().contains("Arquivo de retorno processado."));
    }
    EXPECT_EQ(antes, fotoDaPasta(morta));

    // Read again: the same tables as the whole run.
    {
        Comando c(temp.path());
        ASSERT_EQ(0, c.executar(morta, arquivo)) << c.saida.toStdString();
    }
    EXPECT_EQ(esperado, fotoDaPasta(morta));

    // And a third time: refused as already processed.
    {
        Comando c(temp.path());
        EXPECT_EQ(1, c.executar(morta, arquivo));
        EXPECT_TRUE(c.saida.contains("já foi processado em")) << c.saida.toStdString();
    }
    EXPECT_EQ(esperado, fotoDaPasta(morta));
}

// Two workstations take in the same file at the same moment: it is applied once. One run ends
// processed, the other with the "already processed" message, and the tables are those of one run.
TEST(InterrupcaoRetorno, MesmoArquivoEmDuasEstacoesAoMesmoTempoEAplicadoUmaVez)
{
    PastaDemo demoUma(DEMO_LONGA);
    PastaDemo demoDuas(DEMO_LONGA);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString arquivo = gravarRetornoLongo(demoUma, temp.path());
    {
        Comando c(temp.path());
        ASSERT_EQ(0, c.executar(demoUma.pasta(), arquivo)) << c.saida.toStdString();
    }
    // A key a losing run drew from the server's sequence may leave the winner's TabCobRet row
    // with another number: keys are left out.
    const auto foto = [](const QString &pasta) {
        BancoHost banco(pasta);
        return FotoTabelas(banco, COLUNAS_DO_RELOGIO + QStringList{QStringLiteral("Controle")});
    };
    const QString umaVez = foto(demoUma.pasta());

    QTemporaryDir estacao1, estacao2;
    Comando a(estacao1.path()), b(estacao2.path());
    a.iniciar(demoDuas.pasta(), arquivo);
    b.iniciar(demoDuas.pasta(), arquivo);
    const int fimA = a.esperarFim();
    const int fimB = b.esperarFim();
    const QByteArray processou = "Arquivo de retorno processado.";
    const QByteArray recusou = "já foi processado em";
    EXPECT_EQ(1, int(a.saida.contains(processou)) + int(b.saida.contains(processou)))
        << a.saida.toStdString() << "\n----\n" << b.saida.toStdString();
    EXPECT_EQ(1, int(a.saida.contains(recusou)) + int(b.saida.contains(recusou)))
        << a.saida.toStdString() << "\n----\n" << b.saida.toStdString();
    EXPECT_EQ(1, fimA + fimB);
    EXPECT_EQ(umaVez, foto(demoDuas.pasta()));
}

} // namespace
