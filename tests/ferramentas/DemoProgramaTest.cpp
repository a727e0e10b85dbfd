// The quitanor-demo program as a user runs it: exit codes, messages and repeatable output.
#include "../nucleo/Impressao.h"
#include "../comum/PastaDemo.h"
#include "plataforma/BancoHost.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Outcome of one run of the program: codigo stays -1 when the program did not finish within the
// wait, becomes -2 when it ended abnormally, and otherwise holds its exit code.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs the quitanor-demo binary from the QUITANOR_BIN folder and waits up to 90 seconds. Standard
// output and standard error are read only after the process ends, and both are decoded as UTF-8.
Execucao executar(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUITANOR_BIN "/quitanor-demo"), args);
    Execucao e;
    if (!p.waitForFinished(90000)) {
        // On timeout the process is killed and waited for, so the QProcess is not destroyed while
        // its child still runs. The empty Execucao, with codigo -1, fails every exit-code check.
        p.kill();
        p.waitForFinished();
        return e;
    }
    // A crash maps to -2, so it can never be taken for the 0 or 2 the tests expect.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

TEST(DemoPrograma, ArgumentosErradosSaemComCodigo2EUso)
{
    QTemporaryDir temp;
    const QString pasta = temp.filePath("dados");
    // Each case is a bad command line: no folder, an option without a folder, a missing value, a
    // non-numeric count, a negative count, a count of 500001, a non-numeric seed, an unknown
    // option, and two folders.
    const QList<QStringList> casos = {
        {},
        {"--titulos", "10"},
        {pasta, "--titulos"},
        {pasta, "--titulos", "abc"},
        {pasta, "--titulos", "-5"},
        {pasta, "--titulos", "500001"},
        {pasta, "--semente", "x"},
        {pasta, "--desconhecida"},
        {pasta, temp.filePath("outra")},
    };
    for (const QStringList &args : casos) {
        const Execucao e = executar(args);
        EXPECT_EQ(e.codigo, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(e.erros.contains("Uso: quitanor-demo PASTA")) << e.erros.toStdString();
        // All cases point at the same "dados" folder, so a case that wrongly created the database
        // would show up here and in every case after it.
        EXPECT_FALSE(QFile::exists(QDir(pasta).filePath("qel.sqlite"))) << args.join(' ').toStdString();
    }
}

TEST(DemoPrograma, CriaAPastaERecusaRepetirSemTocarNosDados)
{
    QTemporaryDir temp;
    const QString pasta = temp.filePath("nova/dados");
    std::unique_ptr<MotorTeste::BancoServidor> servidor;
    QStringList motor;
    // With a server engine configured, a fresh BancoServidor is started and its connection is
    // passed through --postgresql. Otherwise the run uses SQLite.
    if (MotorTeste::postgresql()) {
        servidor = std::make_unique<MotorTeste::BancoServidor>();
        motor = QStringList{"--postgresql", servidor->conexao()};
    }
    const Execucao ok = executar(QStringList{pasta, "--titulos", "50", "--semente", "3"} + motor);
    ASSERT_EQ(ok.codigo, 0) << ok.erros.toStdString();
    EXPECT_TRUE(ok.saida.contains("50 títulos em aberto")) << ok.saida.toStdString();
    // The SQLite file must exist exactly when no server is in use.
    EXPECT_EQ(!servidor, QFile::exists(QDir(pasta).filePath("qel.sqlite")));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("qel.ini")));
    const ConfiguracaoBanco config = ConfiguracaoBanco::daPasta(pasta);
    EXPECT_EQ(servidor ? MotorBanco::PostgreSQL : MotorBanco::SQLite, config.motor);
    EXPECT_EQ(servidor ? servidor->conexao() : QString(), config.conexao);
    const QStringList antes = conteudoTabelas(pasta);
    EXPECT_GT(antes.size(), 50);

    // A second run on a folder that already holds data must exit with 1. The message names qel.ini
    // with a server and qel.sqlite otherwise, and the tables must stay as they were.
    const Execucao repetida = executar(QStringList{pasta, "--titulos", "10"} + motor);
    EXPECT_EQ(repetida.codigo, 1);
    EXPECT_TRUE(repetida.erros.contains(servidor ? "já contém configurações (qel.ini)" : "já contém um banco de dados (qel.sqlite)"))
        << repetida.erros.toStdString();
    EXPECT_EQ(conteudoTabelas(pasta), antes);

    if (servidor) {
        // Another folder on the same database: refused before anything is written.
        const QString outra = temp.filePath("outra");
        const Execucao mesmoBanco = executar(QStringList{outra, "--titulos", "10"} + motor);
        EXPECT_EQ(mesmoBanco.codigo, 1);
        EXPECT_TRUE(mesmoBanco.erros.contains("já contém tabelas do QEL")) << mesmoBanco.erros.toStdString();
        // The error text must not contain "password".
        EXPECT_FALSE(mesmoBanco.erros.contains("password")) << mesmoBanco.erros.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(outra).filePath("qel.ini")));
        EXPECT_EQ(conteudoTabelas(pasta), antes);
    }
}

TEST(DemoPrograma, MesmaSementeDaPastasIguais)
{
    QTemporaryDir temp;
    const QString a = temp.filePath("a"), b = temp.filePath("b");
    // The day is captured before the runs because the comparison is skipped when the date changes
    // between them.
    const QDate dia = QDate::currentDate();
    // Each folder gets its own server, since a second folder on a database that already has the
    // tables is refused, as the previous test checks.
    std::unique_ptr<MotorTeste::BancoServidor> sa, sb;
    QStringList motorA, motorB;
    if (MotorTeste::postgresql()) {
        sa = std::make_unique<MotorTeste::BancoServidor>();
        sb = std::make_unique<MotorTeste::BancoServidor>();
        motorA = QStringList{"--postgresql", sa->conexao()};
        motorB = QStringList{"--postgresql", sb->conexao()};
    }
    ASSERT_EQ(executar(QStringList{a, "--titulos", "150", "--semente", "99", "--multiloja"} + motorA).codigo, 0);
    ASSERT_EQ(executar(QStringList{b, "--titulos", "150", "--semente", "99", "--multiloja"} + motorB).codigo, 0);
    if (QDate::currentDate() != dia)
        GTEST_SKIP() << "the date changed between the two runs";
    EXPECT_EQ(conteudoTabelas(a), conteudoTabelas(b));
    // --multiloja also writes MultiLoja.ini into the folder.
    EXPECT_TRUE(QFile::exists(QDir(b).filePath("MultiLoja.ini")));
}

} // namespace
