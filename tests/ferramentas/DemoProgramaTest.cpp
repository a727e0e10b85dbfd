// The quitanor-demo program as a user runs it: exit codes, messages and repeatable output.
#include "../nucleo/Impressao.h"
#include "../comum/PastaDemo.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao executar(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUITANOR_BIN "/quitanor-demo"), args);
    Execucao e;
    if (!p.waitForFinished(90000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

TEST(DemoPrograma, ArgumentosErradosSaemComCodigo2EUso)
{
    QTemporaryDir temp;
    const QString pasta = temp.filePath("dados");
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
        EXPECT_FALSE(QFile::exists(QDir(pasta).filePath("qel.sqlite"))) << args.join(' ').toStdString();
    }
}

TEST(DemoPrograma, CriaAPastaERecusaRepetirSemTocarNosDados)
{
    QTemporaryDir temp;
    const QString pasta = temp.filePath("nova/dados");
    const Execucao ok = executar({pasta, "--titulos", "50", "--semente", "3"});
    ASSERT_EQ(ok.codigo, 0) << ok.erros.toStdString();
    EXPECT_TRUE(ok.saida.contains("50 títulos em aberto")) << ok.saida.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("qel.sqlite")));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("qel.ini")));
    const QStringList antes = conteudoTabelas(pasta);

    const Execucao repetida = executar({pasta, "--titulos", "10"});
    EXPECT_EQ(repetida.codigo, 1);
    EXPECT_TRUE(repetida.erros.contains("já contém um banco de dados (qel.sqlite)")) << repetida.erros.toStdString();
    EXPECT_EQ(conteudoTabelas(pasta), antes);
}

TEST(DemoPrograma, MesmaSementeDaPastasIguais)
{
    QTemporaryDir temp;
    const QString a = temp.filePath("a"), b = temp.filePath("b");
    const QDate dia = QDate::currentDate();
    ASSERT_EQ(executar({a, "--titulos", "150", "--semente", "99", "--multiloja"}).codigo, 0);
    ASSERT_EQ(executar({b, "--titulos", "150", "--semente", "99", "--multiloja"}).codigo, 0);
    if (QDate::currentDate() != dia)
        GTEST_SKIP() << "the date changed between the two runs";
    EXPECT_EQ(conteudoTabelas(a), conteudoTabelas(b));
    EXPECT_TRUE(QFile::exists(QDir(b).filePath("MultiLoja.ini")));
}

} // namespace
