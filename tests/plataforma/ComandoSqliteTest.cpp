// The runs' statements go to SQLite directly on the driver's own connection: what they read,
// what they write and the errors they report must be exactly what the driver gives.
#include "plataforma/BancoHost.h"
#include "plataforma/ComandoSqlite.h"
#include "plataforma/Consulta.h"

#include <gtest/gtest.h>
#include "../nucleo/Impressao.h"
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

class ComandoSqliteTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder with its own BancoHost and three tables: T and U
    // with an untyped column V, and Unico, whose UNIQUE key lets the error test provoke a
    // constraint failure on demand.
    void SetUp() override
    {
        banco = std::make_unique<BancoHost>(temp.path(), true);
        // Every test compares direct statements with the driver, so an ASSERT here stops the test
        // before any table is made if the BancoHost offers no direct commands.
        ASSERT_TRUE(banco->temComandosDiretos());
        banco->criarTabela("T", {"Id INTEGER PRIMARY KEY", "V"});
        banco->criarTabela("U", {"Id INTEGER PRIMARY KEY", "V"});
        banco->criarTabela("Unico", {"Id INTEGER PRIMARY KEY", "Chave TEXT UNIQUE"});
    }

    // Direct statements are prepared on the raw sqlite3 pointer that ComandoSqlite::handleDe
    // derives from the QSqlDatabase driver handle and the database path, so they and every
    // QSqlQuery in these tests work on one connection.
    sqlite3 *handle() { return ComandoSqlite::handleDe(banco->conexao().driver()->handle(), banco->caminho()); }

    // Each row as the driver reads it and as the library read does, side by side.
    void conferirLeitura(const QString &sql)
    {
        // The driver runs the statement first and is read row by row below, while the direct
        // statement collects every row into linhas in one executar call.
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
        QString erro;
        auto direto = ComandoSqlite::preparar(handle(), sql, erro);
        ASSERT_TRUE(direto) << qPrintable(erro);
        std::vector<QList<QVariant>> linhas;
        ASSERT_TRUE(direto->executar(&linhas)) << qPrintable(direto->erro());
        std::size_t n = 0;
        while (q.next()) {
            // Guards the index before linhas[n] is used, so a direct result with fewer rows fails
            // here instead of reading past the vector.
            ASSERT_LT(n, linhas.size());
            for (int c = 0; c < q.record().count(); ++c) {
                SCOPED_TRACE(QStringLiteral("linha %1, coluna %2").arg(n).arg(c).toStdString());
                const QVariant a = q.value(c), b = linhas[n].at(c);
                // QVariant equality can hold between different numeric types, so the type id and
                // the null flag are compared on their own before the values.
                EXPECT_EQ(a.typeId(), b.typeId());
                EXPECT_EQ(a.isNull(), b.isNull());
                EXPECT_EQ(a, b);
            }
            ++n;
        }
        // After the driver's rows run out, equal counts catch any extra rows the direct statement
        // produced.
        EXPECT_EQ(n, linhas.size());
        QStringList nomes;
        for (int c = 0; c < q.record().count(); ++c)
            nomes << q.record().fieldName(c);
        // Names are compared as the driver reports them, so aliases such as tipo and Apelido must
        // come back exactly.
        EXPECT_EQ(nomes, direto->nomesColunas());
    }

    QTemporaryDir temp;
    std::unique_ptr<BancoHost> banco;
};

TEST_F(ComandoSqliteTest, LeCadaTipoDeValorComoODriver)
{
    QSqlQuery q(banco->conexao());
    // The values cover the lowest 64-bit integer, a small and a huge real, non-ASCII text, empty
    // text, NULL, a blob and an empty blob, and text with leading and trailing spaces, all written
    // by the driver.
    for (const char *valor : {"1", "-9223372036854775808", "2.5", "1e300", "'texto'", "'ação – €'", "''", "NULL",
                              "x'00ff10'", "x''", "'2026-12-13'", "'  espaços  '"})
        ASSERT_TRUE(q.exec(QStringLiteral("insert into T (V) values (%1)").arg(QLatin1String(valor))));
    // typeof(V) returns SQLite's storage class as a column, so a value read back with the right Qt
    // value but the wrong storage class would still differ.
    conferirLeitura(QStringLiteral("select Id, V, typeof(V) as tipo, V as \"Apelido\" from T order by Id"));
}

TEST_F(ComandoSqliteTest, GravaCadaTipoDeParametroComoODriver)
{
    // The list pairs look-alike values the binding must keep apart: an empty QString against a
    // null typed QString against an invalid QVariant, an empty against a non-empty QByteArray,
    // both bools, and a uint above the 32-bit signed range.
    const QList<QVariant> valores{
        QVariant(QStringLiteral("ação – €")), QVariant(QString(QLatin1String(""))), QVariant(QMetaType::fromType<QString>()),
        QVariant(), QVariant(qint64(-5)), QVariant(int(7)), QVariant(2.25), QVariant(true), QVariant(false),
        QVariant(QByteArray("\x00\x01", 2)), QVariant(QByteArray()), QVariant(QDate(2026, 12, 13)),
        QVariant(QDateTime(QDate(2026, 12, 13), QTime(9, 8, 7, 6))), QVariant(uint(4000000000u))};
    QString erro;
    // Prepared once and rebound on every pass, so this also checks that one statement can be run
    // repeatedly.
    auto direto = ComandoSqlite::preparar(handle(), QStringLiteral("insert into U (Id, V) values (?, ?)"), erro);
    ASSERT_TRUE(direto) << qPrintable(erro);
    QSqlQuery q(banco->conexao());
    // T receives the driver's rows and U the direct ones, each row under the same Id i, so the two
    // can be joined afterwards.
    ASSERT_TRUE(q.prepare(QStringLiteral("insert into T (Id, V) values (?, ?)")));
    for (int i = 0; i < valores.size(); ++i) {
        q.bindValue(0, i);
        q.bindValue(1, valores.at(i));
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        ASSERT_TRUE(direto->ligar(0, i));
        ASSERT_TRUE(direto->ligar(1, valores.at(i)));
        ASSERT_TRUE(direto->executar()) << qPrintable(direto->erro());
        EXPECT_EQ(1, direto->alteradas());
    }
    QSqlQuery c(banco->conexao());
    // "is" treats two NULLs as equal, so the null values are counted too; with one pass per value,
    // the count must equal the list size, 14.
    ASSERT_TRUE(c.exec(QStringLiteral("select count(*) from T join U using (Id) "
                                      "where typeof(T.V) = typeof(U.V) and T.V is U.V")));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(valores.size(), c.value(0).toInt());
}

TEST_F(ComandoSqliteTest, TextoLigadoValeAteOProximoValorDoMesmoParametro)
{
    // The library reads a bound text where it was left: a text bound once serves every run
    // until that parameter gets another value, whatever happened to the caller's copy.
    QString erro;
    auto direto = ComandoSqlite::preparar(handle(), QStringLiteral("insert into U (Id, V) values (?, ?)"), erro);
    ASSERT_TRUE(direto) << qPrintable(erro);
    {
        QString texto = QStringLiteral("primeiro – ") + QString::number(1);
        ASSERT_TRUE(direto->ligar(1, texto));
        // The caller's string is overwritten and then destroyed when the block ends, before any
        // run, so rows 1 and 2 prove the statement keeps its own copy of the bound text.
        texto.fill(QLatin1Char('x'));
    }
    for (int id = 1; id <= 3; ++id) {
        // Only the third pass rebinds parameter 1; passes 1 and 2 reuse the text bound before the
        // loop.
        if (id == 3)
            ASSERT_TRUE(direto->ligar(1, QStringLiteral("terceiro")));
        ASSERT_TRUE(direto->ligar(0, id));
        ASSERT_TRUE(direto->executar()) << qPrintable(direto->erro());
    }
    // Values of other lengths and alphabets, one after the other, in the same parameter.
    const QStringList seguintes{QStringLiteral("abc"), QString(QLatin1String("")), QStringLiteral("ação"),
                                QStringLiteral("um texto mais longo que os outros"), QStringLiteral("x")};
    // A shorter value follows a longer one and an empty one follows text, so any bytes left over
    // from the previous binding would show in the stored values.
    for (int i = 0; i < seguintes.size(); ++i) {
        ASSERT_TRUE(direto->ligar(1, seguintes.at(i)));
        ASSERT_TRUE(direto->ligar(0, 4 + i));
        ASSERT_TRUE(direto->executar()) << qPrintable(direto->erro());
    }
    auto leitura = ComandoSqlite::preparar(handle(), QStringLiteral("select V, typeof(V) from U order by Id"), erro);
    ASSERT_TRUE(leitura) << qPrintable(erro);
    std::vector<QList<QVariant>> linhas;
    ASSERT_TRUE(leitura->executar(&linhas));
    // 3 rows from the first loop plus 5 from the second gives 8.
    ASSERT_EQ(std::size_t(3 + seguintes.size()), linhas.size());
    EXPECT_EQ(QStringLiteral("primeiro – 1"), linhas[0].at(0).toString());
    EXPECT_EQ(QStringLiteral("primeiro – 1"), linhas[1].at(0).toString());
    EXPECT_EQ(QStringLiteral("terceiro"), linhas[2].at(0).toString());
    for (int i = 0; i < seguintes.size(); ++i) {
        EXPECT_EQ(seguintes.at(i), linhas[std::size_t(3 + i)].at(0).toString());
        // The empty string must be stored as text, not as NULL.
        EXPECT_EQ(QStringLiteral("text"), linhas[std::size_t(3 + i)].at(1).toString());
    }
}

TEST_F(ComandoSqliteTest, ErrosTemOTextoDoDriver)
{
    // A failure to run: the same text the driver gives, through the module's query object.
    Consulta ins(*banco);
    ins.adicionar("insert into Unico (Chave) values (:pChave)");
    ins.setTexto("pChave", "a");
    EXPECT_EQ(1, ins.executar());
    QSqlQuery q(banco->conexao());
    // The driver repeats the same duplicate key on the same connection, only to capture its error
    // text for the comparison below.
    ASSERT_TRUE(q.prepare(QStringLiteral("insert into Unico (Chave) values (?)")));
    q.bindValue(0, QStringLiteral("a"));
    ASSERT_FALSE(q.exec());
    try {
        ins.executar();
        FAIL() << "a chave repetida passou";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(q.lastError().text(), e.textoMotor());
        // The message's first line is the module's fixed heading, and textoMotor carries the
        // engine's text unchanged.
        EXPECT_EQ(QStringLiteral("Erro ao executar o comando SQL"), e.mensagem().section(QLatin1Char('\n'), 0, 0));
    }
    // The statement is usable again after its failure.
    ins.setTexto("pChave", "b");
    EXPECT_EQ(1, ins.executar());

    // A statement without parameters (run once, not kept) fails with the same text.
    Consulta fixa(*banco);
    fixa.adicionar("insert into Unico (Chave) values ('a')");
    try {
        fixa.executar();
        FAIL() << "a chave repetida passou";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(q.lastError().text(), e.textoMotor());
    }
    fixa.limpar();
    fixa.adicionar("insert into Unico (Chave) values ('c')");
    // 'a' and 'b' took Ids 1 and 2 and the failed inserts added no row, so 'c' gets 3.
    EXPECT_EQ(1, fixa.executar());
    EXPECT_EQ(3, fixa.ultimoIdInserido());

    // A failure to prepare.
    Consulta sel(*banco);
    sel.adicionar("select Nada from Unico where Id = :p");
    sel.setInteiro("p", 1);
    QSqlQuery p(banco->conexao());
    // The unknown column makes preparation itself fail in the driver.
    ASSERT_FALSE(p.prepare(QStringLiteral("select Nada from Unico where Id = ?")));
    try {
        // The failure comes from abrir, not from adicionar or setInteiro.
        sel.abrir();
        FAIL() << "a coluna inexistente passou";
    } catch (const ErroBanco &e) {
        EXPECT_EQ(p.lastError().text(), e.textoMotor());
    }
}

// The same Consulta is opened again after another query on the connection changes T's columns, and
// its field list must follow the new schema.
TEST_F(ComandoSqliteTest, TabelaAlteradaForaDaConsultaELidaComAsColunasNovas)
{
    Consulta q(*banco);
    q.adicionar("select * from T where Id >= :p");
    q.setInteiro("p", 0);
    q.abrir();
    EXPECT_EQ(QStringList({"Id", "V"}), q.nomesCampos());
    QSqlQuery a(banco->conexao());
    // Adding a column with a default fills every row, and the row inserted next reads 'n' in Nova
    // through q.
    ASSERT_TRUE(a.exec(QStringLiteral("alter table T add column Nova TEXT default 'n'")));
    ASSERT_TRUE(a.exec(QStringLiteral("insert into T (V) values (1)")));
    q.abrir();
    EXPECT_EQ(QStringList({"Id", "V", "Nova"}), q.nomesCampos());
    EXPECT_EQ(QStringLiteral("n"), q.campo("Nova").paraTexto());
}

} // namespace
