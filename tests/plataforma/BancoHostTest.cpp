/*
 * Checks BancoHost, a SQLite database file in a folder, and Consulta, SQL built from lines with
 * named parameters, on a table with one column of each type the engine uses. The fixture makes a
 * new database in a temporary folder before each test. The tests run SQL through Consulta and
 * compare fields through Campo's conversions. They cover table and column lookup, round trips of
 * every parameter type, NULL and text conversions, how parameter names are matched, error messages
 * that carry the engine's text and the SQL, transactions, and two connections on one file in WAL
 * mode, including one writer waiting for another.
 */
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

#include <gtest/gtest.h>
#include "../nucleo/Impressao.h"
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <thread>

namespace {

class BancoHostTest : public ::testing::Test {
protected:
    // The second argument true is passed here on an empty folder; the one-argument form throws on
    // a folder with no database and creates nothing, as AbrirPastaSemBancoNaoCriaArquivo checks.
    void SetUp() override
    {
        banco = std::make_unique<BancoHost>(temp.path(), true);
        banco->criarTabela("TabCr1", {"Controle INTEGER PRIMARY KEY", "NumDoc VARCHAR(20)", "Vencimento DATE",
                                      "Valor NUMERIC(18,4)", "Juros DOUBLE PRECISION", "CobStatusDH TIMESTAMP",
                                      "Inativo BOOLEAN", "Obs TEXT", "LkBanco INTEGER"});
    }

    // Returns the count of affected rows from executar(), 1 for one insert; parameter names are
    // given without the colon.
    int inserir(int controle, const QString &numDoc, DataHora venc, Dinheiro valor)
    {
        Consulta q(*banco);
        q.adicionar("insert into TabCr1 (Controle, NumDoc, Vencimento, Valor)")
            .adicionar("values (:pControle, :pNumDoc, :pVenc, :pValor)");
        q.setInteiro("pControle", controle);
        q.setTexto("pNumDoc", numDoc);
        q.setData("pVenc", venc);
        q.setDinheiro("pValor", valor);
        return q.executar();
    }

    QTemporaryDir temp;
    std::unique_ptr<BancoHost> banco;
};

TEST_F(BancoHostTest, TabelaExisteEColunasSemDiferencaDeMaiusculas)
{
    EXPECT_TRUE(banco->tabelaExiste("tabcr1"));
    EXPECT_TRUE(banco->tabelaExiste("TABCR1"));
    EXPECT_FALSE(banco->tabelaExiste("TabCr2"));
    // Columns come back in declared order and spelling, whatever case the table name is asked in.
    EXPECT_EQ(banco->colunas("TABCR1").mid(0, 3), QStringList({"Controle", "NumDoc", "Vencimento"}));
    EXPECT_TRUE(banco->colunas("TabNenhuma").isEmpty());
    // Creating an existing table throws, and so does a name containing ";"; after both, TabCr1 is
    // still there.
    EXPECT_THROW(banco->criarTabela("TabCr1", {"x INTEGER"}), ErroBanco);
    EXPECT_THROW(banco->criarTabela("Tab; drop table TabCr1", {"x INTEGER"}), ErroBanco);
    EXPECT_TRUE(banco->tabelaExiste("TabCr1"));
}

TEST_F(BancoHostTest, AbrirPastaSemBancoNaoCriaArquivo)
{
    QTemporaryDir vazia;
    EXPECT_FALSE(BancoHost::existe(vazia.path()));
    EXPECT_THROW(BancoHost b(vazia.path()), ErroBanco);
    // The failed open leaves no database file behind.
    EXPECT_FALSE(QFile::exists(vazia.filePath("qel.sqlite")));
    EXPECT_TRUE(BancoHost::existe(temp.path()));
}

TEST_F(BancoHostTest, ArquivoQueNaoEBancoDeDadosEErroSemAlterarOArquivo)
{
    QTemporaryDir outra;
    QFile f(outra.filePath("qel.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray lixo(4096, 'x');
    f.write(lixo);
    f.close();
    try {
        BancoHost b(outra.path());
        FAIL() << "deveria falhar";
    } catch (const ErroBanco &e) {
        // The engine's own text reaches the message, and the file's 4096 bytes are left as they
        // were.
        EXPECT_TRUE(e.mensagem().contains("not a database")) << e.mensagem().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), lixo);
}

TEST_F(BancoHostTest, ParametrosDeCadaTipoVoltamComoForamGravados)
{
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle, NumDoc, Vencimento, Valor, Juros, CobStatusDH, Inativo, Obs, LkBanco)");
    q.adicionar("values (:pC, :pNumDoc, :pVenc, :pValor, :pJuros, :pAgora, :pInativo, :pObs, :pBanco)");
    const DataHora agora = DataHora::deDataHora(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)));
    // A name with the leading colon works as well as one without it.
    q.setInteiro(":pC", 1);
    q.setTexto("pNumDoc", "000123");
    q.setData("pVenc", DataHora::deData(2026, 4, 10));
    q.setDinheiro("pValor", Dinheiro::deBruto(12345678));   // 1234.5678
    q.setNumero("pJuros", 0.033);
    q.setDataHora("pAgora", agora);
    q.setLogico("pInativo", true);
    q.setTexto("pObs", "linha 1\r\nlinha 2 – ção");
    q.setNulo("pBanco");
    EXPECT_EQ(q.executar(), 1);

    q.limpar();
    q.adicionar("select * from tabcr1");
    q.abrir();
    ASSERT_EQ(q.quantidade(), 1);
    EXPECT_EQ(q.campo("numdoc").paraTexto(), QString("000123"));
    // The same stored text "000123" reads unchanged as text and as 123 as an integer.
    EXPECT_EQ(q.campo("NUMDOC").paraInteiro(), 123);
    EXPECT_EQ(q.campo("Vencimento").paraDataHora(), DataHora::deData(2026, 4, 10));
    // A date is stored as ISO text, year first.
    EXPECT_EQ(q.campo("Vencimento").paraTexto(), QString("2026-04-10"));
    EXPECT_EQ(q.campo("Valor").paraDinheiro(), Dinheiro::deBruto(12345678));
    EXPECT_EQ(q.campo("Juros").paraDouble(), 0.033);
    EXPECT_EQ(q.campo("CobStatusDH").paraDataHora(), agora);
    EXPECT_TRUE(q.campo("Inativo").paraLogico());
    EXPECT_EQ(q.campo("Obs").paraTexto(), QString("linha 1\r\nlinha 2 – ção"));
    // setNulo stores SQL NULL, which ehNulo then reports.
    EXPECT_TRUE(q.campo("LkBanco").ehNulo());
}

TEST_F(BancoHostTest, NuloConverteParaVazioZeroFalsoEDataZero)
{
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle) values (1)");
    q.executar();
    q.limpar();
    q.adicionar("select * from TabCr1");
    q.abrir();
    // Every conversion of a NULL gives an empty, zero, false or zero-date value instead of
    // throwing.
    for (const char *coluna : {"NumDoc", "Vencimento", "Valor", "Juros", "CobStatusDH", "Inativo", "Obs", "LkBanco"}) {
        const Campo c = q.campo(coluna);
        EXPECT_TRUE(c.ehNulo()) << coluna;
        EXPECT_EQ(c.paraTexto(), QString()) << coluna;
        EXPECT_EQ(c.paraInteiro(), 0) << coluna;
        EXPECT_FALSE(c.paraLogico()) << coluna;
        EXPECT_TRUE(c.paraDataHora().ehZero()) << coluna;
        EXPECT_TRUE(c.paraDinheiro().ehZero()) << coluna;
        EXPECT_EQ(c.paraDouble(), 0.0) << coluna;
    }
}

TEST_F(BancoHostTest, ConversoesDeCampo)
{
    struct Caso {
        QVariant valor;
        QString texto;
        qint64 inteiro;
        bool logico;
        double numero;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A text reads as its number
    // for integer and double, but " 17 " is false as a logical while "1" is true.
    const Caso casos[] = {
        {QVariant(qint64(42)), "42", 42, true, 42.0},
        {QVariant(0), "0", 0, false, 0.0},
        {QVariant(2.5), "2.5", 3, true, 2.5},         // rounded to the nearest integer
        {QVariant(-2.5), "-2.5", -3, true, -2.5},
        {QVariant(QString(" 17 ")), " 17 ", 17, false, 17.0},
        {QVariant(QString("1")), "1", 1, true, 1.0},
        {QVariant(QString("")), "", 0, false, 0.0},
        // A server's own logical reads as the 1/0 SQLite stores.
        {QVariant(true), "1", 1, true, 1.0},
    };
    for (const Caso &c : casos) {
        const Campo campo(c.valor);
        EXPECT_EQ(campo.paraTexto(), c.texto) << c.valor.toString().toStdString();
        EXPECT_EQ(campo.paraInteiro(), c.inteiro) << c.valor.toString().toStdString();
        EXPECT_EQ(campo.paraLogico(), c.logico) << c.valor.toString().toStdString();
        EXPECT_EQ(campo.paraDouble(), c.numero) << c.valor.toString().toStdString();
    }
    // Text that is not a number or not a date throws ErroBanco rather than reading as zero.
    EXPECT_THROW(Campo(QVariant(QString("abc"))).paraInteiro(), ErroBanco);
    EXPECT_THROW(Campo(QVariant(QString("abc"))).paraDinheiro(), ErroBanco);
    EXPECT_THROW(Campo(QVariant(QString("32/13/2026"))).paraDataHora(), ErroBanco);
    // Money keeps four decimals: "10.25" is 102500 raw, and the integer 7 is deReais(7).
    EXPECT_EQ(Campo(QVariant(QString("10.25"))).paraDinheiro(), Dinheiro::deBruto(102500));
    EXPECT_EQ(Campo(QVariant(qint64(7))).paraDinheiro(), Dinheiro::deReais(7));
    // 0.1 + 0.2 is not exactly 0.3 as a double, but as money it rounds to 3000 raw, 0.3000.
    EXPECT_EQ(Campo(QVariant(0.1 + 0.2)).paraDinheiro(), Dinheiro::deBruto(3000));
    EXPECT_EQ(Campo(QVariant(QString("2026-03-02T10:11:12"))).paraDataHora(),
              DataHora::deDataHora(QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12))));
    // A server's own date and date-time read as the text SQLite stores.
    EXPECT_EQ(Campo(QVariant(QDate(2026, 3, 2))).paraTexto(), QString("2026-03-02"));
    EXPECT_EQ(Campo(QVariant(QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12)))).paraTexto(), QString("2026-03-02 10:11:12"));
}

TEST_F(BancoHostTest, ComparacoesDeDataComParametros)
{
    inserir(1, "1", DataHora::deData(2026, 2, 27), Dinheiro::deReais(10));
    inserir(2, "2", DataHora::deData(2026, 3, 2), Dinheiro::deReais(20));
    inserir(3, "3", DataHora::deData(2026, 12, 1), Dinheiro::deReais(30));
    inserir(4, "4", DataHora::deData(2027, 1, 1), Dinheiro::deReais(40));

    struct Caso {
        const char *condicao;
        int esperados;
    };
    const Caso casos[] = {
        {"Vencimento < :pHoje", 1},
        {"Vencimento = :pHoje", 1},
        {"Vencimento <= :pHoje", 2},
        {"Vencimento > :pHoje", 2},
        {"Vencimento is null", 0},
    };
    for (const Caso &c : casos) {
        Consulta q(*banco);
        q.adicionar("select Controle from TabCr1").adicionar(QString("where ") + c.condicao);
        if (QString(c.condicao).contains(":pHoje"))
            q.setData("pHoje", DataHora::deData(2026, 3, 2).maisDias(0.75));   // the time is ignored
        q.abrir();
        EXPECT_EQ(q.quantidade(), c.esperados) << c.condicao;
    }

    Consulta soma(*banco);
    soma.adicionar("select sum(Valor) as Total from TabCr1 where Valor > :pMin");
    soma.setDinheiro("pMin", Dinheiro::deBruto(150000));
    soma.abrir();
    // pMin is 150000 raw, 15.0000, so the values 20, 30 and 40 pass and sum to 90.
    EXPECT_EQ(soma.campo("total").paraDinheiro().paraTexto(4), QString("90.0000"));
}

TEST_F(BancoHostTest, LinhasAfetadasContagemELocalizar)
{
    for (int i = 1; i <= 5; ++i)
        inserir(i, QString("00%1").arg(i), DataHora::deData(2026, 3, i), Dinheiro::deReais(i));

    Consulta upd(*banco);
    upd.adicionar("update TabCr1 set Inativo = TRUE where Controle >= :pDe");
    upd.setInteiro("pDe", 3);
    // Rows 3, 4 and 5 match, so executar returns 3; a delete that matches nothing returns 0.
    EXPECT_EQ(upd.executar(), 3);
    upd.limpar();
    upd.adicionar("delete from TabCr1 where Controle = 99");
    EXPECT_EQ(upd.executar(), 0);

    Consulta q(*banco);
    q.adicionar("select * from TabCr1 where Inativo = TRUE order by Controle desc");
    q.abrir();
    EXPECT_EQ(q.quantidade(), 3);
    QList<qint64> ordem;
    for (q.primeiro(); !q.fim(); q.proximo())
        ordem.append(q.campo("Controle").paraInteiro());
    EXPECT_EQ(ordem, QList<qint64>({5, 4, 3}));
    // Past the end the fields are still the last row's.
    EXPECT_EQ(q.campo("Controle").paraInteiro(), 3);

    // localizar moves the current row to the match, even to a row already passed, and fim() is
    // false again.
    EXPECT_TRUE(q.localizar("numdoc", QString("004")));
    EXPECT_FALSE(q.fim());
    EXPECT_EQ(q.campo("Controle").paraInteiro(), 4);
    EXPECT_TRUE(q.localizar("Controle", 5));
    EXPECT_EQ(q.campo("NumDoc").paraTexto(), QString("005"));
    // The text "3" finds the integer 3.
    EXPECT_TRUE(q.localizar("Controle", QString("3")) );
    EXPECT_EQ(q.campo("NumDoc").paraTexto(), QString("003"));
    // With no match the current row does not move.
    EXPECT_FALSE(q.localizar("NumDoc", QString("001")));   // not in this result: stays put
    EXPECT_EQ(q.campo("NumDoc").paraTexto(), QString("003"));
    EXPECT_THROW(q.localizar("Inexistente", 1), ErroBanco);
    EXPECT_THROW(q.campo("Inexistente"), ErroBanco);

    Consulta vazia(*banco);
    vazia.adicionar("select * from TabCr1 where Controle < 0");
    vazia.abrir();
    EXPECT_EQ(vazia.quantidade(), 0);
    EXPECT_TRUE(vazia.fim());
    // An empty result is at its end, and its fields read as NULL rather than throwing.
    EXPECT_TRUE(vazia.campo("NumDoc").ehNulo());
}

TEST_F(BancoHostTest, TextoComAspasESqlVoltaIntactoPorParametro)
{
    const QStringList textos = {
        "O'Brien",
        "'; drop table TabCr1; --",
        "\" or 1=1 --",
        "a:pOutro b",
        "x' or '1'='1",
        "linha\nnova;\t",
        "ÁÉÍÓÚ ç ñ € ü",
    };
    int controle = 0;
    // Each text goes in and is compared only as a parameter value, so quotes, semicolons, comments
    // and ":pOutro" inside it are data, and the table survives.
    for (const QString &t : textos) {
        ++controle;
        Consulta ins(*banco);
        ins.adicionar("insert into TabCr1 (Controle, Obs) values (:pC, :pObs)");
        ins.setInteiro("pC", controle);
        ins.setTexto("pObs", t);
        EXPECT_EQ(ins.executar(), 1) << t.toStdString();

        Consulta sel(*banco);
        sel.adicionar("select Controle, Obs from TabCr1 where Obs = :pObs");
        sel.setTexto("pObs", t);
        sel.abrir();
        ASSERT_EQ(sel.quantidade(), 1) << t.toStdString();
        EXPECT_EQ(sel.campo("Obs").paraTexto(), t);
        EXPECT_EQ(sel.campo("Controle").paraInteiro(), controle);
    }
    EXPECT_TRUE(banco->tabelaExiste("TabCr1"));
}

TEST_F(BancoHostTest, ParametroRepetidoEDoisPontosEmLiteralOuComentario)
{
    inserir(1, "a:b", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    Consulta q(*banco);
    q.adicionar("select Controle from TabCr1 -- :pComentario is not a parameter")
        .adicionar("where (Vencimento = :pData or Vencimento > :pData) and NumDoc = 'a:b'");
    // ":pComentario" in a comment and ":b" in a quoted literal are not parameters, and :pData,
    // used twice, takes one setData.
    q.setData("pData", DataHora::deData(2026, 3, 2));
    q.abrir();
    EXPECT_EQ(q.quantidade(), 1);
}

TEST_F(BancoHostTest, ParametrosDefinidosEmQualquerOrdemEGrafia)
{
    inserir(1, "D1", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    inserir(2, "D2", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    Consulta q(*banco);
    q.adicionar("select Controle from TabCr1 where (NumDoc = :pDoc or NumDoc = :pOutro)")
        .adicionar("and Controle >= :pMin and (Vencimento = :pData or Vencimento > :PDATA) and Controle <= :pDoc2");
    // Names match without regard to case or the leading colon, and they can be set in any order;
    // pDoc2 is a name of its own, not pDoc.
    q.setInteiro("pDoc2", 9);
    q.setData(":pdata", DataHora::deData(2026, 3, 2));
    q.setTexto("pOutro", "D2");
    q.setInteiro("PMIN", 0);
    q.setTexto("pDoc", "D1");
    q.abrir();
    EXPECT_EQ(q.quantidade(), 2);
    // Set again, in another order: the values of the second time.
    q.setTexto("pDoc", "D9");
    q.setInteiro("pMin", 2);
    q.abrir();
    EXPECT_EQ(q.quantidade(), 1);

    // A parameter the SQL does not name is found after others the SQL names twice.
    Consulta r(*banco);
    r.adicionar("select Controle from TabCr1 where Controle = :pA or Controle = :pA or Controle = :pB");
    r.setInteiro("pA", 1);
    r.setInteiro("pSobra", 1);
    r.setInteiro("pB", 2);
    try {
        r.abrir();
        ADD_FAILURE() << "deveria falhar";
    } catch (const ErroBanco &e) {
        // The message names the parameter that the SQL does not use.
        EXPECT_TRUE(e.mensagem().contains(":pSobra")) << e.mensagem().toStdString();
    }
}

TEST_F(BancoHostTest, CampoPorLiteralLeAColunaDeCadaResultado)
{
    inserir(1, "D1", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    inserir(2, "D2", DataHora::deData(2026, 3, 3), Dinheiro::deReais(2));
    // The same literal in results whose columns differ, row after row.
    for (const char *sql : {"select Controle, NumDoc from TabCr1 order by Controle",
                            "select NumDoc, Vencimento, Controle from TabCr1 order by Controle"}) {
        SCOPED_TRACE(sql);
        Consulta q(*banco);
        q.adicionar(QString::fromLatin1(sql));
        q.abrir();
        for (q.primeiro(); !q.fim(); q.proximo()) {
            // campoPorLiteral gives the same values as campo, although the column positions differ
            // between the two queries.
            EXPECT_EQ(q.campo("NumDoc").paraTexto(), q.campoPorLiteral("NumDoc").paraTexto());
            EXPECT_EQ(q.campo("controle").paraInteiro(), q.campoPorLiteral("controle").paraInteiro());
        }
        EXPECT_THROW(q.campoPorLiteral("Inexistente"), ErroBanco);
    }
}

TEST_F(BancoHostTest, ErroTrazTextoDoMotorEOSql)
{
    struct Caso {
        QStringList linhas;
        QString parametro;       // set when not empty
        QString trechoMensagem;
    };
    const Caso casos[] = {
        {{"select * from TabNaoExiste"}, {}, "no such table"},
        {{"update TabCr1 set Coluna = 1"}, {}, "no such column"},
        {{"select * from TabCr1 where Controle = :pFalta"}, {}, ":pFalta"},
        {{"select * from TabCr1"}, "pSobra", ":pSobra"},
        {{"selec * frm TabCr1"}, {}, "syntax error"},
    };
    for (const Caso &c : casos) {
        Consulta q(*banco);
        for (const QString &l : c.linhas)
            q.adicionar(l);
        if (!c.parametro.isEmpty())
            q.setInteiro(c.parametro, 1);
        try {
            // Select statements go through abrir and the others through executar, so the error is
            // raised on the path each kind of statement takes.
            if (c.linhas.first().startsWith("select"))
                q.abrir();
            else
                q.executar();
            ADD_FAILURE() << "deveria falhar: " << c.linhas.join(' ').toStdString();
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().contains(c.trechoMensagem)) << e.mensagem().toStdString();
            // The SQL in the error is the added lines joined with '\n', and what() repeats it
            // after "SQL: ".
            EXPECT_EQ(e.sql(), c.linhas.join('\n'));
            EXPECT_TRUE(QString::fromStdString(e.what()).contains("SQL: " + c.linhas.join('\n')));
        }
    }
}

TEST_F(BancoHostTest, TransacaoDesfeitaNaoDeixaNadaEConfirmadaFica)
{
    banco->iniciarTransacao();
    EXPECT_TRUE(banco->emTransacao());
    inserir(1, "1", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    inserir(2, "2", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    // The rollback removes both inserts.
    banco->desfazerTransacao();
    EXPECT_FALSE(banco->emTransacao());

    Consulta q(*banco);
    q.adicionar("select * from TabCr1");
    q.abrir();
    EXPECT_EQ(q.quantidade(), 0);

    banco->iniciarTransacao();
    // A second begin inside a transaction throws, and so does a commit with no transaction open.
    EXPECT_THROW(banco->iniciarTransacao(), ErroBanco);
    inserir(3, "3", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    banco->confirmarTransacao();
    EXPECT_THROW(banco->confirmarTransacao(), ErroBanco);

    // Another connection (another workstation) sees the committed row.
    BancoHost outro(temp.path());
    // A separate BancoHost on the same folder sees the committed row.
    Consulta q2(outro);
    q2.adicionar("select * from TabCr1");
    q2.abrir();
    EXPECT_EQ(q2.quantidade(), 1);
}

TEST_F(BancoHostTest, DuasConexoesNoMesmoProcessoEmWal)
{
    BancoHost segunda(temp.path());
    Consulta modo(segunda);
    modo.adicionar("PRAGMA journal_mode");
    modo.abrir();
    // The file runs in WAL journal mode.
    EXPECT_EQ(modo.campo("journal_mode").paraTexto(), QString("wal"));

    inserir(1, "1", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1));
    Consulta q(segunda);
    q.adicionar("select count(*) as N from TabCr1");
    q.abrir();
    // The second connection sees the first one's insert at once, with no transaction involved.
    EXPECT_EQ(q.campo("n").paraInteiro(), 1);
}

TEST_F(BancoHostTest, EscritaDeOutraEstacaoEsperaEmVezDeFalhar)
{
    // Another workstation holds a write transaction for a moment; our insert waits for it.
    std::promise<void> travou;
    // The other connection keeps an open write transaction for 400 ms after its insert.
    std::thread outra([&] {
        BancoHost b(temp.path());
        b.iniciarTransacao();
        Consulta q(b);
        q.adicionar("insert into TabCr1 (Controle, NumDoc) values (100, 'da outra')");
        q.executar();
        travou.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        b.confirmarTransacao();
    });
    // The promise makes sure the other transaction already holds its write before our insert
    // starts.
    travou.get_future().wait();
    try {
        // The insert waits for the other commit and returns 1 instead of throwing.
        EXPECT_EQ(inserir(1, "nosso", DataHora::deData(2026, 3, 2), Dinheiro::deReais(1)), 1);
    } catch (const ErroBanco &e) {
        ADD_FAILURE() << e.mensagem().toStdString();
    }
    outra.join();
    Consulta q(*banco);
    q.adicionar("select count(*) as N from TabCr1");
    q.abrir();
    // Both the other connection's row and ours are present.
    EXPECT_EQ(q.campo("N").paraInteiro(), 2);
}

} // namespace
