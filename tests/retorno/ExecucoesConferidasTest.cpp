// A remittance run for every account of a demo folder and then a return run of many kinds of
// occurrence, compared in full with what the runs wrote when their results were first recorded:
// every row of every table, the files, the messages and the log lines. The work behind the runs
// (statements, batches, indexes) may change; what they leave behind may not.
//
// The recorded results are in tests/fixtures/execucoes/<engine>/. To record them again after a
// change of behaviour that is meant: QUITANOR_GRAVAR_EXECUCOES=1 on the test run.
#include "RetornoBradesco.h"
#include "../comum/PastaDemo.h"
#include "app/Contexto.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/GeracaoRemessa.h"
#include "retorno/ProcessamentoRetorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rb = retorno_bradesco;

namespace {

constexpr int CONTA_BRADESCO = 5;

QString pastaEsperada()
{
    return QStringLiteral(QUITANOR_FIXTURES "/execucoes/")
           + (MotorTeste::postgresql() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
}

bool gravarEsperado()
{
    return qEnvironmentVariableIntValue("QUITANOR_GRAVAR_EXECUCOES") == 1;
}

// Compares the bytes with the recorded file of that name (or records them).
void conferir(const QString &nome, const QByteArray &obtido)
{
    const QString caminho = pastaEsperada() + QLatin1Char('/') + nome;
    if (gravarEsperado()) {
        QDir().mkpath(pastaEsperada());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
        f.write(obtido);
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "sem o resultado gravado " << caminho.toStdString();
    const QByteArray esperado = f.readAll();
    if (esperado == obtido)
        return;
    // The first line that differs, for the reader.
    const QList<QByteArray> a = esperado.split('\n'), b = obtido.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    ADD_FAILURE() << nome.toStdString() << " difere na linha " << i + 1 << ":\n  gravado: "
                  << (i < a.size() ? a[i].toStdString() : "(fim)") << "\n  obtido:  "
                  << (i < b.size() ? b[i].toStdString() : "(fim)");
}

QByteArray conteudoDoBanco(BancoHost &banco)
{
    return conteudoTabelas(banco).join(QLatin1Char('\n')).toUtf8() + '\n';
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

void executar(BancoHost &banco, const QString &sql)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

class Execucao {
public:
    Execucao(const PastaDemo &demo, const QString &programa, const QDateTime &agora)
        : relogio(agora), ctx(interacao, relogio)
    {
        interacao.definirRespostaPadrao(Resposta::Sim);
        ctx.PastaDados = demo.pasta();
        ctx.PastaPrograma = programa;
        ctx.PastaTemp = programa + QStringLiteral("/tmp/");
        QDir().mkpath(ctx.PastaTemp);
        ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(programa + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(programa + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
        ctx.abrirBancoDados();
        ctx.TemTabReq = true;
        ctx.UsuarioId = 1;
        ctx.UsuarioNome = QStringLiteral("ADMIN");
        ctx.NivelAcesso = 3;
        ctx.PodeQuitar = true;
    }

    void escolherConta(qint64 conta)
    {
        Consulta &q = *ctx.qryBancos;
        q.limpar();
        q.adicionar(QStringLiteral("select * from tabbanco where controle=:pC"));
        q.setInteiro(QStringLiteral("pC"), conta);
        q.abrir();
        ctx.BancoSelecionado = QString::number(conta);
    }

    InteracaoRoteirizada interacao;
    RelogioFixo relogio;
    Contexto ctx;
};

// The Bradesco return of the scenario: one detail per case of the table below over the account's
// receivables, then titles seen again (now settled), unknown documents and a duplicate one.
QByteArray arquivoRetorno(BancoHost &banco)
{
    // Prepared rows the cases need: write-off requests of both kinds, an order-less receivable,
    // a document number held by two receivables.
    executar(banco, QStringLiteral("update tabcr1 set cobbaixar=1, lkest3a=0 where lkbanco=5 and controle in "
                                   "(select controle from tabcr1 where lkbanco=5 order by controle limit 1 offset 3)"));
    executar(banco, QStringLiteral("update tabcr1 set cobbaixar=3 where lkbanco=5 and controle in "
                                   "(select controle from tabcr1 where lkbanco=5 order by controle limit 1 offset 13)"));
    executar(banco, QStringLiteral("update tabcr1 set cobbaixar=1 where lkbanco=5 and controle in "
                                   "(select controle from tabcr1 where lkbanco=5 order by controle limit 1 offset 22)"));
    executar(banco, QStringLiteral("update tabbanco set lkcx2=3, lkcx3=4, lkconta=6, taxa=2.35, cobregmulta=1.5 "
                                   "where controle=5"));

    struct Caso {
        const char *ocorrencia;
        int pagoPorCento;   // of the title's value
        int64_t juros, desconto;
        const char *motivos;
    };
    const Caso casos[] = {
        {"02", 0, 0, 0, "0000000000"},     // registration confirmed
        {"06", 100, 0, 0, "0000000000"},   // paid in full
        {"06", 40, 0, 0, "0000000000"},    // paid in part
        {"09", 0, 0, 0, "0000000000"},     // written off
        {"10", 0, 0, 0, "0000000000"},     // written off at the agency
        {"03", 0, 0, 0, "0102030000"},     // registration refused
        {"06", 100, 250, 90, "0000000000"},// paid with interest and discount
        {"12", 0, 0, 0, "0000000000"},     // an occurrence the run does not handle
        {"06", 100, 0, 0, "0000000000"},
    };
    std::vector<rb::Detalhe> detalhes;
    std::vector<rb::Detalhe> pagos;
    Consulta q(banco);
    q.adicionar(QStringLiteral("select numdoc, valor from tabcr1 where lkbanco=5 order by controle"));
    q.abrir();
    int i = 0;
    for (; !q.fim() && i < 45; q.proximo(), ++i) {
        const Caso &c = casos[i % std::size(casos)];
        rb::Detalhe d;
        d.ocorrencia = c.ocorrencia;
        d.documento = q.campo(QStringLiteral("numdoc")).paraTexto().toStdString();
        d.nossoNumero = std::stoll(d.documento);
        d.dataOcorrencia = "130326";
        d.valor = q.campo(QStringLiteral("valor")).paraDinheiro().centavos();
        d.pago = d.valor * c.pagoPorCento / 100;
        d.juros = c.juros;
        d.desconto = c.desconto;
        d.credito = d.pago ? (i % 4 == 1 ? "170326" : "160326") : "000000";
        d.motivos = c.motivos;
        d.conta = "1234567";
        d.digitoConta = "8";
        detalhes.push_back(d);
        if (c.pagoPorCento == 100)
            pagos.push_back(d);
    }
    // Settled titles seen again: a write-off and a second payment.
    for (std::size_t k = 0; k < pagos.size() && k < 4; ++k) {
        rb::Detalhe d = pagos[k];
        d.ocorrencia = k % 2 ? "06" : "09";
        detalhes.push_back(d);
    }
    for (int n = 0; n < 3; ++n)
        detalhes.push_back({.ocorrencia = n == 2 ? "06" : "02", .documento = "X" + std::to_string(n),
                            .nossoNumero = 9000000 + n, .valor = 1000, .pago = n == 2 ? 1000 : 0,
                            .conta = "1234567", .digitoConta = "8"});
    // A document number held by two receivables of the account.
    {
        q.proximo();
        const QString numDoc = q.campo(QStringLiteral("numdoc")).paraTexto();
        executar(banco, QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,"
                                       "valor,divida,juros) values(990001,1,0,5,'%1','2026-02-01','2026-04-01',10,10,0)")
                            .arg(numDoc));
        rb::Detalhe d{.ocorrencia = "06", .documento = numDoc.toStdString(), .nossoNumero = numDoc.toLongLong(),
                      .valor = 1000, .pago = 1000, .conta = "1234567", .digitoConta = "8"};
        detalhes.push_back(d);
    }
    return rb::arquivo(detalhes);
}

QByteArray semPastas(QByteArray texto, const QString &temp)
{
    return texto.replace(temp.toUtf8(), "<temp>");
}

} // namespace

TEST(ExecucoesConferidas, RemessaDeCadaContaERetornoDeixamOMesmoQueAntes)
{
    PastaDemo demo({.titulos = 300, .tabReq = true});
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString programa = temp.filePath(QStringLiteral("programa"));
    const QString saida = temp.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);

    // Write-off requests of the remittance: open receivables marked, and settled ones moved to
    // TabCr2 still registered.
    {
        BancoHost banco(demo.pasta());
        executar(banco, QStringLiteral("update tabcr1 set cobbaixar=1 where cobdatarem is not null and controle % 7 = 0"));
        const QString colunas = banco.colunas(QStringLiteral("TabCr1")).join(QLatin1Char(','));
        executar(banco, QStringLiteral("insert into tabcr2(%1) select %1 from tabcr1 where cobdatareg is not null "
                                       "and controle % 11 = 0").arg(colunas));
        executar(banco, QStringLiteral("update tabcr2 set cobbaixar=1, dataquita='2026-03-01'"));
        executar(banco, QStringLiteral("delete from tabcr1 where controle in (select controle from tabcr2)"));
    }

    // The remittance of every account, in account order.
    QByteArray mensagens;
    {
        Execucao ex(demo, programa, QDateTime(QDate(2026, 3, 3), QTime(9, 15, 0)));
        for (qint64 conta = 1; conta <= 9; ++conta) {
            ex.escolherConta(conta);
            GeracaoRemessa g(ex.ctx);
            const auto desfecho = g.gerar(saida);
            mensagens += "remessa da conta " + QByteArray::number(conta) + ": " + QByteArray::number(int(desfecho))
                         + '\n';
            if (desfecho == GeracaoRemessa::Desfecho::Concluida)
                conferir(QStringLiteral("remessa-%1.rem").arg(conta), lerArquivo(g.resultado().arquivo));
        }
        mensagens += ex.interacao.textos().join(QStringLiteral("\n---\n")).toUtf8() + '\n';
    }
    {
        BancoHost banco(demo.pasta());
        conferir(QStringLiteral("tabelas-apos-remessa.txt"), conteudoDoBanco(banco));
    }

    // The return, then the same file again (refused: already taken in).
    QString arquivo = temp.filePath(QStringLiteral("CN160301.ret"));
    {
        BancoHost banco(demo.pasta());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivoRetorno(banco));
    }
    {
        Execucao ex(demo, programa, QDateTime(QDate(2026, 3, 16), QTime(10, 0, 0)));
        ex.escolherConta(CONTA_BRADESCO);
        for (int vez = 0; vez < 2; ++vez) {
            ProcessamentoRetorno p(ex.ctx);
            QString caminho = arquivo;
            const auto r = p.Executar(caminho);
            mensagens += "retorno: " + QByteArray::number(int(r)) + '\n';
        }
        mensagens += ex.interacao.textos().join(QStringLiteral("\n---\n")).toUtf8() + '\n';
    }
    {
        BancoHost banco(demo.pasta());
        conferir(QStringLiteral("tabelas-apos-retorno.txt"), conteudoDoBanco(banco));
    }
    const auto semPastasTemporarias = [&](const QByteArray &texto) {
        return semPastas(semPastas(texto, temp.path()), demo.pasta());
    };
    conferir(QStringLiteral("mensagens.txt"), semPastasTemporarias(mensagens));
    conferir(QStringLiteral("log.txt"), semPastasTemporarias(lerArquivo(programa + QStringLiteral("/Quitanor.log"))));
    conferir(QStringLiteral("log-erros.txt"),
             semPastasTemporarias(lerArquivo(demo.arquivo(QStringLiteral("Quitanor_erros.log")))));
}
