// The host database layer on both engines: values, keys, reservations between workstations,
// and a PostgreSQL server that cannot be reached.
#include "../comum/MotorTeste.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/LotePostgres.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "../nucleo/Impressao.h"

namespace {

// A data folder on one engine; on PostgreSQL a database of its own on the test cluster.
struct PastaNoMotor {
    explicit PastaNoMotor(MotorBanco motor)
    {
        if (motor == MotorBanco::PostgreSQL) {
            servidor = std::make_unique<MotorTeste::BancoServidor>();
            ConfiguracaoBanco{motor, servidor->conexao()}.gravar(temp.path());
        }
    }
    QString pasta() const { return temp.path(); }

    std::unique_ptr<MotorTeste::BancoServidor> servidor;
    QTemporaryDir temp;
};

bool temCluster()
{
    return !qEnvironmentVariableIsEmpty("QUITANOR_TESTE_PG") && QFile::exists(qEnvironmentVariable("QUITANOR_TESTE_PG"));
}

class MotoresBanco : public ::testing::TestWithParam<MotorBanco> {
protected:
    void SetUp() override
    {
        if (GetParam() == MotorBanco::PostgreSQL && !temCluster())
            GTEST_SKIP() << "sem o cluster PostgreSQL de teste (rode pelo ctest)";
        pasta = std::make_unique<PastaNoMotor>(GetParam());
        banco = std::make_unique<BancoHost>(pasta->pasta(), true);
        banco->criarTabela("TabCr1", {"Controle INTEGER PRIMARY KEY", "NumDoc VARCHAR(5)", "Vencimento DATE",
                                      "Valor NUMERIC(18,4)", "Juros DOUBLE PRECISION", "CobStatusDH TIMESTAMP",
                                      "Inativo BOOLEAN", "Obs TEXT", "LkBanco INTEGER"});
    }

    std::unique_ptr<PastaNoMotor> pasta;
    std::unique_ptr<BancoHost> banco;
};

TEST_P(MotoresBanco, ValoresVoltamNaFormaGuardadaEComparamComParametros)
{
    EXPECT_EQ(GetParam(), banco->motor());
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle, NumDoc, Vencimento, Valor, Juros, CobStatusDH, Inativo, Obs, LkBanco)")
        .adicionar("values (:pC, :pDoc, :pVenc, :pValor, :pJuros, :pDH, :pInativo, :pObs, :pBanco)");
    q.setInteiro("pC", 7);
    // Longer than the declared length: kept whole, as SQLite keeps it.
    q.setTexto("pDoc", QStringLiteral("Ação-0001/ÇÃO"));
    q.setData("pVenc", DataHora::deData(2026, 3, 5));
    q.setDinheiro("pValor", Dinheiro::deCentavos(19320));
    q.setNumero("pJuros", 0.033);
    q.setDataHora("pDH", DataHora::deDataHora(QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30))));
    q.setLogico("pInativo", true);
    q.setTexto("pObs", QStringLiteral("O'Brien; drop table TabCr1; --"));
    q.setNulo("pBanco");
    ASSERT_EQ(1, q.executar());

    q.limpar();
    q.adicionar("select * from TabCr1 where (Vencimento = :pVenc) and (CobStatusDH > :pAntes) and (Inativo = TRUE)")
        .adicionar("and (LkBanco is null) and (Valor = :pValor)");
    q.setData("pVenc", DataHora::deData(2026, 3, 5));
    q.setDataHora("pAntes", DataHora::deDataHora(QDateTime(QDate(2026, 3, 16), QTime(10, 20, 29))));
    q.setDinheiro("pValor", Dinheiro::deCentavos(19320));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(QStringLiteral("Ação-0001/ÇÃO"), q.campo("numdoc").paraTexto());
    EXPECT_EQ(QStringLiteral("2026-03-05"), q.campo("VENCIMENTO").paraTexto());
    EXPECT_EQ(QStringLiteral("2026-03-16 10:20:30"), q.campo("CobStatusDH").paraTexto());
    EXPECT_EQ(QStringLiteral("1"), q.campo("Inativo").paraTexto());
    EXPECT_TRUE(q.campo("Inativo").paraLogico());
    EXPECT_EQ(Dinheiro::deCentavos(19320), q.campo("Valor").paraDinheiro());
    EXPECT_DOUBLE_EQ(0.033, q.campo("Juros").paraDouble());
    EXPECT_EQ(QStringLiteral("O'Brien; drop table TabCr1; --"), q.campo("Obs").paraTexto());
    EXPECT_TRUE(q.campo("LkBanco").ehNulo());
    EXPECT_EQ(DataHora::deData(2026, 3, 5), q.campo("Vencimento").paraDataHora());

    q.limpar();
    q.adicionar("select count(*) as n from TabCr1 where (inativo=false) or (inativo is null)");
    q.abrir();
    EXPECT_EQ(0, q.campo("n").paraInteiro());
}

TEST_P(MotoresBanco, InsercaoSemChaveTomaAProximaDepoisDasDoHost)
{
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle, NumDoc) values (41, 'A')");
    q.executar();
    for (int esperado : {42, 43}) {
        q.limpar();
        q.adicionar("insert into TabCr1 (NumDoc) values (:pDoc)");
        q.setTexto("pDoc", QStringLiteral("B"));
        ASSERT_EQ(1, q.executar());
        EXPECT_EQ(esperado, q.ultimoIdInserido());
    }
    q.limpar();
    q.adicionar("select count(*) as n from TabCr1");
    q.abrir();
    EXPECT_EQ(3, q.campo("n").paraInteiro());
}

TEST_P(MotoresBanco, TravaDeUmaContaEntreDuasEstacoes)
{
    BancoHost outra(pasta->pasta());
    auto minha = banco->travar(BancoHost::Reserva::ContaRemessa, 5);
    ASSERT_TRUE(minha);
    EXPECT_FALSE(outra.travar(BancoHost::Reserva::ContaRemessa, 5)) << "the same account";
    EXPECT_TRUE(outra.travar(BancoHost::Reserva::ContaRemessa, 6)) << "another account";
    EXPECT_TRUE(outra.travar(BancoHost::Reserva::MarcadorCaixa, 5)) << "another kind of key";
    minha.reset();
    EXPECT_TRUE(outra.travar(BancoHost::Reserva::ContaRemessa, 5)) << "released with its run";
}

TEST_P(MotoresBanco, ReservaNaTransacaoValeAteOFimDela)
{
    if (GetParam() != MotorBanco::PostgreSQL)
        GTEST_SKIP() << "SQLite: one writing transaction at a time, reservations are always granted";
    BancoHost outra(pasta->pasta());
    EXPECT_THROW(banco->reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, -17), ErroBanco);
    banco->iniciarTransacao();
    outra.iniciarTransacao();
    EXPECT_TRUE(banco->reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, -17));
    EXPECT_FALSE(outra.reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, -17));
    EXPECT_TRUE(outra.reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, -18));
    banco->confirmarTransacao();
    EXPECT_TRUE(outra.reservarNaTransacao(BancoHost::Reserva::MarcadorCaixa, -17));
    outra.desfazerTransacao();
}

// An update by a list of keys changes those rows and no other, counts them, tells the progress
// of every key, and keeps the statement's other parameters: across the batches a server gets
// and for a key that has no row.
TEST_P(MotoresBanco, ExecucaoPorChavesMudaSoAsLinhasDasChaves)
{
    banco->iniciarTransacao();
    Consulta q(*banco);
    q.adicionar("with recursive n(x) as (select 1 union all select x + 1 from n where x < 12000)")
        .adicionar("insert into TabCr1 (Controle, LkBanco) select x, 1 from n");
    ASSERT_EQ(12000, q.executar());
    std::vector<qint64> chaves;
    for (qint64 c = 1; c < 12000; c += 2)
        chaves.push_back(c);
    chaves.push_back(50000);
    q.limpar();
    q.adicionar("update TabCr1 set Obs=:pObs, LkBanco=:pBanco").adicionar("where Controle=:pC");
    q.setTexto("pObs", "marcado");
    q.setInteiro("pBanco", 2);
    int avisadas = 0;
    EXPECT_EQ(6000, q.executarPorChaves("pC", chaves, [&avisadas](int n) { avisadas += n; }));
    EXPECT_EQ(6001, avisadas);
    // The statement is the one written, for its next use.
    EXPECT_EQ(QStringLiteral("update TabCr1 set Obs=:pObs, LkBanco=:pBanco\nwhere Controle=:pC"), q.sql());
    banco->confirmarTransacao();

    q.limpar();
    q.adicionar("select count(*) as n, sum(Controle % 2) as impares from TabCr1 where Obs='marcado' and LkBanco=2");
    q.abrir();
    EXPECT_EQ(6000, q.campo("n").paraInteiro());
    EXPECT_EQ(6000, q.campo("impares").paraInteiro());
    q.limpar();
    q.adicionar("select count(*) as n from TabCr1 where Obs is null and LkBanco=1 and Controle % 2 = 0");
    q.abrir();
    EXPECT_EQ(6000, q.campo("n").paraInteiro());
}

// Changes sent in a batch store what the same statements store when each is waited for: every
// kind of value, a '?' inside a literal, an insert that returns its key. On SQLite there is no
// batch and the statement runs at once.
TEST_P(MotoresBanco, LoteGuardaOsMesmosValoresQueUmComandoPorVez)
{
    banco->iniciarTransacao();
    const bool lote = banco->abrirLote();
    EXPECT_EQ(GetParam() == MotorBanco::PostgreSQL, lote);
    Consulta q(*banco);
    for (const qint64 chave : {1, 2}) {
        q.limpar();
        q.adicionar("insert into TabCr1 (Controle, NumDoc, Vencimento, Valor, Juros, CobStatusDH, Obs, LkBanco)")
            .adicionar("values (:pC, :pDoc, :pVenc, :pValor, :pJuros, :pDH, 'quem? ' || :pObs, :pBanco)");
        q.setInteiro("pC", chave);
        q.setTexto("pDoc", QString());   // an empty text, not a null
        q.setData("pVenc", DataHora::deData(2026, 2, 28));
        q.setDinheiro("pValor", Dinheiro::deCentavos(-1999999));
        q.setNumero("pJuros", 0.1 + 0.2);
        q.setDataHora("pDH", DataHora::deDataHora(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))));
        q.setTexto("pObs", QStringLiteral("O'Brien \"?\" ação\r\n$1 \\ fim"));
        q.setNulo("pBanco");
        // The first row sent ahead (on a server), the second waited for.
        EXPECT_EQ(1, chave == 1 ? q.executarPrevisto(1) : q.executar());
    }
    q.limpar();
    q.adicionar("update TabCr1 set LkBanco=:pBanco where Controle=:pC");
    q.setInteiro("pBanco", qint64(1) << 30);
    q.setInteiro("pC", 1);
    EXPECT_EQ(1, q.executarPrevisto(1));
    q.setInteiro("pC", 2);
    EXPECT_EQ(1, q.executar());
    q.setInteiro("pC", 3);
    // No such row: sent ahead, the count expected is returned and checked later; on SQLite the real one.
    EXPECT_EQ(0, q.executarPrevisto(0));
    // The first insert and two of the updates went ahead, also after statements waited for.
    EXPECT_EQ(lote ? 3 : 0, banco->enviadosNoLote());
    banco->fecharLote();
    banco->confirmarTransacao();

    q.limpar();
    q.adicionar("select * from TabCr1 order by Controle");
    q.abrir();
    ASSERT_EQ(2, q.quantidade());
    QStringList linhas;
    for (q.primeiro(); !q.fim(); q.proximo()) {
        QString t;
        for (const QString &c : q.nomesCampos())
            if (c.compare(QLatin1String("Controle"), Qt::CaseInsensitive) != 0)
                t += c + u'=' + (q.campo(c).ehNulo() ? QStringLiteral("<null>") : q.campo(c).paraTexto()) + u';';
        linhas << t;
    }
    EXPECT_EQ(linhas.at(1), linhas.at(0));
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("quem? O'Brien \"?\" ação\r\n$1 \\ fim"))) << linhas.at(0).toStdString();
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("LkBanco=1073741824;"), Qt::CaseInsensitive)) << linhas.at(0).toStdString();
}

// A batch whose first statement returns rows (an insert returning its key), sent right after a
// read: the rows come back as the read came, one by one, and count for that one statement.
TEST_P(MotoresBanco, LoteQueComecaPorInsercaoLogoAposUmaLeitura)
{
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle, Obs) values (1, 'a'), (2, 'b')");
    q.executar();
    banco->iniciarTransacao();
    const bool lote = banco->abrirLote();
    Consulta l(*banco);
    l.adicionar("select Controle from TabCr1 where Controle >= :pC order by Controle");
    Consulta ins(*banco);
    ins.adicionar("insert into TabCr1 (Controle, Obs) values (:pC, 'c')");
    for (const qint64 chave : {3, 4}) {
        l.setInteiro("pC", 1);
        l.abrir();
        EXPECT_EQ(int(chave) - 1, l.quantidade());
        ins.setInteiro("pC", chave);
        EXPECT_EQ(1, ins.executarPrevisto(1));
    }
    EXPECT_EQ(lote ? 2 : 0, banco->enviadosNoLote());
    EXPECT_NO_THROW(banco->fecharLote());
    banco->confirmarTransacao();
    q.limpar();
    q.adicionar("select count(*) as n from TabCr1 where Obs='c'");
    q.abrir();
    EXPECT_EQ(2, q.campo("n").paraInteiro());
}

// A batch in which a statement changed other rows than expected, or failed, fails as a whole at
// the next use of the connection, keeps failing until given up, and leaves the connection and
// the transaction usable once undone to the savepoint taken before it.
TEST_P(MotoresBanco, LoteQueNaoFezOPrevistoFalhaPorInteiro)
{
    if (GetParam() != MotorBanco::PostgreSQL)
        GTEST_SKIP() << "SQLite: statements are never sent ahead";
    Consulta q(*banco);
    q.adicionar("insert into TabCr1 (Controle, Obs) values (1, 'a'), (2, 'b')");
    q.executar();
    const auto obs = [&](qint64 chave) {
        Consulta l(*banco);
        l.adicionar("select Obs from TabCr1 where Controle=:pC");
        l.setInteiro("pC", chave);
        l.abrir();
        return l.campo("Obs").paraTexto();
    };
    const auto comando = [&](const char *sql) {
        Consulta c(*banco);
        c.adicionar(QString::fromLatin1(sql));
        c.executar();
    };
    Consulta u(*banco);
    u.adicionar("update TabCr1 set Obs=:pObs where Controle=:pC");
    Consulta ins(*banco);
    ins.adicionar("insert into TabCr1 (Controle, Obs) values (:pC, 'c')");

    banco->iniciarTransacao();
    struct Caso {
        const char *nome;
        std::function<void()> enviar;
    };
    const Caso casos[] = {
        {"menos linhas que as previstas",
         [&] {
             u.setTexto("pObs", "x");
             u.setInteiro("pC", 1);
             EXPECT_EQ(1, u.executarPrevisto(1));
             u.setInteiro("pC", 99);
             EXPECT_EQ(1, u.executarPrevisto(1));
         }},
        {"comando recusado pelo servidor",
         [&] {
             u.setTexto("pObs", "y");
             u.setInteiro("pC", 1);
             u.executarPrevisto(1);
             ins.setInteiro("pC", 2);   // the key exists
             EXPECT_EQ(1, ins.executarPrevisto(1));
             u.setInteiro("pC", 2);
             u.executarPrevisto(1);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        comando("SAVEPOINT antes_do_lote");
        ASSERT_TRUE(banco->abrirLote());
        caso.enviar();
        // The next read finds the failure, and so does every use of the connection until given up.
        EXPECT_THROW(obs(1), LoteDesfeito);
        EXPECT_THROW(comando("select 1"), LoteDesfeito);
        EXPECT_THROW(banco->fecharLote(), LoteDesfeito);
        banco->abandonarLote();
        comando("ROLLBACK TO SAVEPOINT antes_do_lote");
        comando("RELEASE SAVEPOINT antes_do_lote");
        EXPECT_EQ(QStringLiteral("a"), obs(1));
        EXPECT_EQ(QStringLiteral("b"), obs(2));
    }

    // A transaction undone with changes still unanswered leaves the connection free.
    ASSERT_TRUE(banco->abrirLote());
    u.setTexto("pObs", "z");
    u.setInteiro("pC", 1);
    u.executarPrevisto(1);
    banco->desfazerTransacao();
    EXPECT_EQ(QStringLiteral("a"), obs(1));
    banco->iniciarTransacao();
    ASSERT_TRUE(banco->abrirLote());
    u.executarPrevisto(1);
    banco->fecharLote();
    banco->confirmarTransacao();
    EXPECT_EQ(QStringLiteral("z"), obs(1));
}

INSTANTIATE_TEST_SUITE_P(Motores, MotoresBanco, ::testing::Values(MotorBanco::SQLite, MotorBanco::PostgreSQL),
                         [](const auto &info) {
                             return std::string(info.param == MotorBanco::SQLite ? "SQLite" : "PostgreSQL");
                         });

// ---- the connection ---------------------------------------------------------------------------

TEST(ConexaoPostgreSQL, ServidorQueNaoAceitaDaOTextoDoServidorSemASenha)
{
    struct Caso {
        const char *nome;
        QString conexao;
        QString textoServidor;
    };
    std::vector<Caso> casos{{"porta sem servidor", QStringLiteral("host=127.0.0.1 port=1 dbname=qel user=qel password=segredo"),
                             QStringLiteral("Connection refused")}};
    if (temCluster()) {
        QString semBanco = MotorTeste::conexaoAdmin();
        semBanco.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=nao_existe password='segredo'"));
        casos.push_back({"banco que não existe", semBanco, QStringLiteral("database \"nao_existe\" does not exist")});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir temp;
        ConfiguracaoBanco{MotorBanco::PostgreSQL, c.conexao}.gravar(temp.path());
        EXPECT_TRUE(BancoHost::existe(temp.path()));
        try {
            BancoHost b(temp.path());
            ADD_FAILURE() << "conectou";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL (")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(c.textoServidor)) << e.mensagem().toStdString();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("segredo"))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(QDir(temp.path()).filePath(BancoHost::NOME_ARQUIVO)));
    }
}

TEST(ConexaoPostgreSQL, SecaoDoQelIni)
{
    struct Caso {
        const char *tipo;
        const char *conexao;
        int esperado;   // 0 SQLite, 1 PostgreSQL, -1 error
    };
    const Caso casos[] = {
        {nullptr, nullptr, 0},
        {"SQLite", "", 0},
        {"sqlite", "", 0},
        {"PostgreSQL", "host=servidor dbname=qel", 1},
        {"postgresql", "host=servidor dbname=qel", 1},
        {"PostgreSQL", "", -1},
        {"Oracle", "host=servidor", -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo ? c.tipo : "sem seção");
        QTemporaryDir temp;
        ArquivoIni ini(temp.filePath("qel.ini"));
        ini.gravarTexto("Geral", "CNPJ", "1");
        if (c.tipo) {
            ini.gravarTexto("BancoDados", "Tipo", c.tipo);
            ini.gravarTexto("BancoDados", "Conexao", c.conexao);
        }
        if (c.esperado < 0) {
            EXPECT_THROW(ConfiguracaoBanco::daPasta(temp.path()), ErroBanco);
            continue;
        }
        const ConfiguracaoBanco cfg = ConfiguracaoBanco::daPasta(temp.path());
        EXPECT_EQ(c.esperado == 1, cfg.motor == MotorBanco::PostgreSQL);
        EXPECT_EQ(c.esperado == 1 ? QString::fromLatin1(c.conexao) : QString(), cfg.conexao);
    }
}

TEST(ConexaoPostgreSQL, SenhaEscondidaEmMensagens)
{
    const std::pair<const char *, const char *> casos[] = {
        {"host=a password=segredo user=b", "host=a password=*** user=b"},
        {"host=a PASSWORD = 'com espaço \\' aspas' user=b", "host=a PASSWORD = *** user=b"},
        {"postgresql://qel:segredo@servidor/qel", "postgresql://qel:***@servidor/qel"},
        {"host=a user=b", "host=a user=b"},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(QString::fromUtf8(esperado), conexaoSemSenha(QString::fromUtf8(entrada))) << entrada;
}

} // namespace
