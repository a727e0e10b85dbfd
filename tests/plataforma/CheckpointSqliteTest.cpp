// After a large commit the log's pages reach the database file itself, copied aside while the
// connection goes on, and the file is left without a log when the connection closes.
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Rows of T in the database file alone, as a copy of it without its log reads them (-1: no T).
int linhasSoNoArquivo(const QTemporaryDir &temp, const QString &pasta)
{
    const QString copia = temp.filePath(QStringLiteral("copia"));
    QDir().mkpath(copia);
    QFile::remove(copia + QStringLiteral("/qel.sqlite"));
    if (!QFile::copy(pasta + QStringLiteral("/qel.sqlite"), copia + QStringLiteral("/qel.sqlite")))
        return -2;
    BancoHost leitor(copia);
    if (!leitor.tabelaExiste(QStringLiteral("T")))
        return -1;
    Consulta q(leitor);
    q.adicionar(QStringLiteral("select count(*) as n from T"));
    q.abrir();
    return int(q.campo(QStringLiteral("n")).paraInteiro());
}

void inserir(BancoHost &banco, int linhas)
{
    banco.iniciarTransacao();
    Consulta q(banco);
    q.adicionar(QStringLiteral("insert into T(V) select randomblob(4000) from "
                               "(with recursive n(i) as (select 1 union all select i + 1 from n where i < :pN) "
                               "select i from n)"));
    q.setInteiro(QStringLiteral("pN"), linhas);
    q.executar();
    banco.confirmarTransacao();
}

} // namespace

TEST(CheckpointSqlite, CommitGrandeChegaAoArquivoEOFechamentoNaoDeixaLog)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString pasta = temp.filePath(QStringLiteral("dados"));
    QDir().mkpath(pasta);
    {
        BancoHost banco(pasta, true);
        banco.criarTabela(QStringLiteral("T"), {QStringLiteral("Id INTEGER PRIMARY KEY"), QStringLiteral("V")});
        banco.aguardarCheckpoint();
        // A small commit stays in the log, as SQLite leaves it.
        inserir(banco, 10);
        banco.aguardarCheckpoint();
        EXPECT_GE(0, linhasSoNoArquivo(temp, pasta));
        // Past 1,000 pages of log (about 4 MB) the copy is made.
        inserir(banco, 2000);
        banco.aguardarCheckpoint();
        EXPECT_EQ(2010, linhasSoNoArquivo(temp, pasta));
        // A copy asked for and not waited for does not hold the closing up.
        inserir(banco, 2000);
    }
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/qel.sqlite-wal")));
    EXPECT_EQ(4010, linhasSoNoArquivo(temp, pasta));
}
