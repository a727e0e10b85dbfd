/*
 * Test fixture for the e-mail batch of order boletos. The constructor builds a demo folder with
 * TabReq and a context over it, and puts every demo order out of the batch's reach. Each test then
 * uses cliente() and pedido() to create the customers, orders and receivables the batch should
 * see, calls configurarEmail() with its SMTP port, and calls rodar(). After the run,
 * naoEnviados(), the two logs, pdfsNaPasta(), status, painel and enviados show what happened.
 * Members are built in declaration order, so interacao and relogio exist before ctx takes
 * references to them.
 */
#pragma once
// What the tests of the e-mail of order boletos share: a demo folder with TabReq whose own orders
// are put out of the batch's reach, orders built by the test on the demo's customers and
// accounts, a context over it, a panel that writes down what the main screen would show, and
// the mail settings pointed at the test's SMTP server.
#include "../comum/PastaDemo.h"
#include "app/Contexto.h"
#include "base/DataHora.h"
#include "base/Texto1252.h"
#include "listagem/EnvioBoletosEmail.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// travar appends "travar" or "destravar" to eventos so a test can check the lock/unlock order.
// ampulheta keeps only the last state as 0 or 1 and does not count calls. processarEventos does
// nothing because there is no event loop to pump.
struct PainelEnvioGravado : PainelEnvio {
    QStringList eventos;
    int cursores = 0;
    void travar(bool t) override { eventos << (t ? QStringLiteral("travar") : QStringLiteral("destravar")); }
    void ampulheta(bool ligada) override { cursores = ligada ? 1 : 0; }
    void processarEventos() override {}
};

class AmbienteEnvio {
public:
    // Every date the fixture writes is an offset from this one, and the clock stands still at
    // 21:30 on it. That keeps due dates, order dates and the batch's own notion of today
    // consistent between runs.
    static QDate hoje() { return QDate(2026, 3, 2); }

    // Program and temp folders live under the QTemporaryDir, while qel.ini and the error log live
    // in the demo folder. The paths are set before abrirBancoDados so the context opens the demo's
    // database.
    AmbienteEnvio()
        : demo(PastaDemo::Opcoes{.titulos = 30, .tabReq = true, .hoje = hoje()}),
          relogio(QDateTime(hoje(), QTime(21, 30, 0))), ctx(interacao, relogio)
    {
        EXPECT_TRUE(temp.isValid());
        ctx.PastaDados = demo.pasta();
        ctx.PastaPrograma = temp.path() + QStringLiteral("/programa");
        ctx.PastaTemp = temp.path() + QStringLiteral("/tmp/");
        QDir().mkpath(ctx.PastaPrograma);
        QDir().mkpath(ctx.PastaTemp);
        ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(ctx.PastaPrograma + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(ctx.PastaPrograma + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
        ctx.abrirBancoDados();
        ctx.TemTabReq = true;
        ctx.NivelAcesso = 3;
        // Collects every status text the batch reports, in order, for the tests to compare.
        ctx.mostrarStatus = [this](const QString &t) { status << t; };
        // The demo's own orders are paid another way: only the test's orders are the batch's.
        executar(QStringLiteral("update tabest3a set lkreceb=1"));
    }

    void configurarEmail(int porta)
    {
        ArquivoIni &ini = *ctx.IniQEL;
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("127.0.0.1"));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("PortaSMTP"), QString::number(porta));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("HomeAddr"), QStringLiteral("cobranca@orvane.example.com"));
        ini.gravarLogico(QStringLiteral("Email"), QStringLiteral("AutenticarSMTP"), false);
        ini.gravarTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia"), QStringLiteral("Orvane Materiais"));
    }

    BancoHost &banco() { return *ctx.BancoDados; }

    using Parametros = QList<std::pair<const char *, QVariant>>;

    // Returns what Consulta::executar returns for the statement.
    int executar(const QString &sql, const Parametros &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sql);
        definir(q, parametros);
        return q.executar();
    }

    // Reads the first column of the first row, whatever its name. nomesCampos().value(0) gives an
    // empty name when the query has no columns.
    QVariant valor(const QString &sql, const Parametros &parametros = {})
    {
        Consulta q(banco());
        q.adicionar(sql);
        definir(q, parametros);
        q.abrir();
        return q.campo(q.nomesCampos().value(0)).valor();
    }

    // Only an account that is not inactive (inativo null or false) is returned. The result is the
    // account's controle key, which is what tabcr1.lkbanco stores.
    qint64 conta(int numeroBanco)
    {
        return valor(QStringLiteral("select controle from tabbanco where numero=:pN and (inativo is null or inativo=false)"),
                     {{"pN", numeroBanco}})
            .toLongLong();
    }

    // Customer codes run 7001, 7002 and so on, once per environment. CPF and address are the same
    // for every customer. The return value is the new row's controle key, not its codigo;
    // codigoCliente() maps a key back to its code.
    qint64 cliente(const QString &nome, const QString &email)
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("insert into tabcli (codigo, nome, cgc, endereco, endnumero, bairro, cidade, estado, cep, email) "
                                   "values (:pCodigo, :pNome, '123.456.789-09', 'Rua das Palmeiras', '45', 'Centro', "
                                   "'Blumenau', 'SC', '89010-100', :pEmail)"));
        q.setInteiro(QStringLiteral("pCodigo"), 7000 + ++m_clientes);
        q.setTexto(QStringLiteral("pNome"), nome);
        q.setTexto(QStringLiteral("pEmail"), email);
        q.executar();
        return q.ultimoIdInserido();
    }
    qint64 codigoCliente(qint64 cliente)
    {
        return valor(QStringLiteral("select codigo from tabcli where controle=:pC"), {{"pC", cliente}}).toLongLong();
    }

    // banco, diasVencimento and naRemessa are inputs to pedido(); pedido() writes controle and
    // numDoc back into the caller's list.
    struct Receber {
        int banco = 237;           // bank number of the demo account
        int diasVencimento = 30;   // from today
        bool naRemessa = false;    // CobDataRem set
        qint64 controle = 0;       // filled in
        QString numDoc;            // filled in
    };

    // An order of today's week (lkreceb 4) with its items and receivables.
    qint64 pedido(qint64 cliente, QList<Receber> &receber, const QList<int> &produtos = {3, 7})
    {
        // The order is dated two days before hoje(), with lkreceb 4 and statuspagamento 0. The
        // constructor moved every demo order to lkreceb 1, so these are the only lkreceb 4 rows.
        Consulta q(banco());
        q.adicionar(QStringLiteral("insert into tabest3a (lkcliente, lkloja, data, lkreceb, statuspagamento) "
                                   "values (:pCli, 0, :pData, 4, 0)"));
        q.setInteiro(QStringLiteral("pCli"), cliente);
        q.setData(QStringLiteral("pData"), DataHora::deData(hoje().addDays(-2)));
        q.executar();
        const qint64 pedido = q.ultimoIdInserido();
        // One tabest3b item row is added per product key, by default products 3 and 7.
        for (int p : produtos)
            executar(QStringLiteral("insert into tabest3b (lkest3a, lkproduto) values (:pP, :pProd)"), {{"pP", pedido}, {"pProd", p}});
        // Document numbers are 90001, 90002 and so on, counted across every order of the
        // environment. Each receivable is worth 150.25 and falls due on hoje() plus
        // diasVencimento, so the default 30 gives 01/04/2026. Its origem reads "Pedido <order
        // key>".
        for (Receber &r : receber) {
            r.numDoc = QStringLiteral("%1").arg(90000 + ++m_titulos);
            Consulta c(banco());
            c.adicionar(QStringLiteral("insert into tabcr1 (lkcliente, lkest3a, lkbanco, numdoc, data, vencimento, valor, divida, "
                                       "origem, cobdatarem) values (:pCli, :pP, :pB, :pDoc, :pData, :pVenc, 150.25, 150.25, "
                                       ":pOrigem, :pRem)"));
            c.setInteiro(QStringLiteral("pCli"), cliente);
            c.setInteiro(QStringLiteral("pP"), pedido);
            c.setInteiro(QStringLiteral("pB"), conta(r.banco));
            c.setTexto(QStringLiteral("pDoc"), r.numDoc);
            c.setData(QStringLiteral("pData"), DataHora::deData(hoje().addDays(-2)));
            c.setData(QStringLiteral("pVenc"), DataHora::deData(hoje().addDays(r.diasVencimento)));
            c.setTexto(QStringLiteral("pOrigem"), QStringLiteral("Pedido %1").arg(pedido));
            // A default DataHora leaves cobdatarem empty when naRemessa is false. When naRemessa
            // is true, cobdatarem is set to yesterday.
            c.setData(QStringLiteral("pRem"), r.naRemessa ? DataHora::deData(hoje().addDays(-1)) : DataHora());
            c.executar();
            r.controle = c.ultimoIdInserido();
        }
        return pedido;
    }

    // Reads a receivable's due date back, so tests can see whether the batch changed it.
    QDate vencimento(qint64 titulo)
    {
        Consulta q(banco());
        q.adicionar(QStringLiteral("select vencimento from tabcr1 where controle=:pC"));
        q.setInteiro(QStringLiteral("pC"), titulo);
        q.abrir();
        return q.campo(QStringLiteral("vencimento")).paraDataHora().paraData();
    }

    // Runs the batch, answering Yes to its question.
    EnvioBoletosEmail::Desfecho rodar(int limite = EnvioBoletosEmail::LIMITE_DIARIO)
    {
        // The Yes answer is queued before Executar so it is waiting when the batch asks its
        // question. enviados is copied from the batch object before that object is destroyed.
        interacao.responder(Resposta::Sim);
        EnvioBoletosEmail envio(ctx, painel);
        envio.limite = limite;
        const auto d = envio.Executar();
        enviados = envio.enviados();
        return d;
    }

    // A missing file gives an empty list. The file is decoded as Windows-1252, and a bare LF fails
    // the check. CRs are then dropped and the trailing empty element left by the final newline is
    // removed.
    QStringList naoEnviados() const
    {
        QFile f(ctx.PastaPrograma + QStringLiteral("/BoletosNaoEnviados.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString t = Texto1252::decodificar(f.readAll());
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[^\r]\n")))) << "CR LF lines";
        t.remove(QLatin1Char('\r'));
        QStringList linhas = t.split(QLatin1Char('\n'));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    // An unreadable or missing file gives an empty array rather than failing.
    QByteArray log(const QString &caminho) const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString logPrincipal() const { return Texto1252::decodificar(log(ctx.PastaPrograma + QStringLiteral("/Quitanor.log"))); }
    QString logErros() const { return Texto1252::decodificar(log(demo.arquivo(QStringLiteral("Quitanor_erros.log")))); }
    QStringList pdfsNaPasta() const { return QDir(ctx.PastaPrograma).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    QTemporaryDir temp;
    PastaDemo demo;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;
    PainelEnvioGravado painel;
    QStringList status;
    int enviados = 0;

private:
    // Only Int and LongLong values become integers, and everything else is bound as text. A QDate
    // given here would therefore be sent as a string.
    static void definir(Consulta &q, const Parametros &parametros)
    {
        for (const auto &[nome, v] : parametros) {
            const QString n = QString::fromLatin1(nome);
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) q.setInteiro(n, v.toLongLong());
            else q.setTexto(n, v.toString());
        }
    }
    // Counters behind the generated customer codes and document numbers. They are per environment,
    // so each test starts at 7001 and 90001.
    int m_clientes = 0;
    int m_titulos = 0;
};
