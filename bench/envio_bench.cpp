// The e-mail of order boletos for N orders (default 1,000) against a local SMTP server (aiosmtpd
// on 127.0.0.1 with its Sink handler, which accepts and drops, so that the figure is the batch's
// and not the test server's recording): seconds, messages and PDFs per second.
// The demo folder is made with TabReq; every order is made due for the batch (a valid address,
// not e-mailed before, every account able to print its boleto) and the daily limit is lifted.
//
//   envio_bench [pedidos]
#include "../tests/comum/PastaDemo.h"
#include "../tests/comum/ServidorSmtp.h"
#include "app/Contexto.h"
#include "listagem/EnvioBoletosEmail.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

void executar(BancoHost &banco, const QString &sql)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

int contar(BancoHost &banco, const QString &sql)
{
    Consulta q(banco);
    q.adicionar(sql);
    q.abrir();
    return int(q.campo(q.nomesCampos().value(0)).paraInteiro());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pedidos = argc > 1 ? std::atoi(argv[1]) : 1000;

    const int porta = testes::portaLivre();
    QProcess servidor;
    servidor.setProcessChannelMode(QProcess::ForwardedChannels);
    servidor.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                    QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("-c"), QStringLiteral("aiosmtpd.handlers.Sink")});
    QElapsedTimer espera;
    espera.start();
    while (!testes::portaAceita(porta)) {
        if (servidor.state() == QProcess::NotRunning || espera.elapsed() > 20000) {
            std::fprintf(stderr, "aiosmtpd não abriu a porta %d\n", porta);
            return 1;
        }
        QThread::msleep(50);
    }
    // About two receivables an order, nine orders in ten with a bank.
    PastaDemo demo(PastaDemo::Opcoes{.titulos = pedidos * 3 + 200, .tabReq = true, .hoje = QDate(2026, 3, 2)});
    {
        BancoHost banco(demo.pasta());
        executar(banco, QStringLiteral("delete from tabenvioboletoemail"));
        executar(banco, QStringLiteral("delete from tabenviopedidoemail"));
        executar(banco, QStringLiteral("update tabcli set email='cliente' || controle || '@example.com'"));
        executar(banco, QStringLiteral("update tabbanco set cedenteagenciadv='0' where cedenteagenciadv is null or cedenteagenciadv=''"));
        executar(banco, QStringLiteral("update tabest3a set lkreceb=1"));
        executar(banco, QStringLiteral("update tabest3a set lkreceb=4 where controle in (select controle from tabest3a a where "
                                       "exists (select 1 from tabcr1 r where r.lkest3a=a.controle and r.lkbanco>0) "
                                       "order by controle limit %1)").arg(pedidos));
    }

    QTemporaryDir temp;
    InteracaoRoteirizada interacao;
    interacao.definirRespostaPadrao(Resposta::Sim);
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(22, 0)));
    Contexto ctx(interacao, relogio);
    ctx.PastaDados = demo.pasta();
    ctx.PastaPrograma = temp.path();
    ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
    ctx.IniQEL->gravarTexto(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("127.0.0.1"));
    ctx.IniQEL->gravarTexto(QStringLiteral("Email"), QStringLiteral("PortaSMTP"), QString::number(porta));
    ctx.LogPrincipal.abrir(temp.filePath(QStringLiteral("Quitanor.log")));
    ctx.LogErros.abrir(temp.filePath(QStringLiteral("Quitanor_erros.log")));
    ctx.abrirBancoDados();
    ctx.TemTabReq = true;
    const int prontos = contar(*ctx.BancoDados, QStringLiteral("select count(*) from tabest3a where lkreceb=4"));
    if (prontos != pedidos) {
        std::fprintf(stderr, "a pasta de demonstração tem só %d pedidos com títulos em banco\n", prontos);
        return 1;
    }
    const int titulos = contar(*ctx.BancoDados, QStringLiteral("select count(*) from tabcr1 r, tabest3a a where r.lkest3a=a.controle "
                                                               "and a.lkreceb=4 and r.lkbanco>0"));

    PainelEnvio painel;
    EnvioBoletosEmail envio(ctx, painel);
    envio.limite = 1000000;
    using Relogio = std::chrono::steady_clock;
    const auto inicio = Relogio::now();
    const auto desfecho = envio.Executar();
    const double segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
    if (desfecho != EnvioBoletosEmail::Desfecho::Concluido) {
        std::fprintf(stderr, "o envio não terminou: %s\n", qPrintable(interacao.textos().join(QStringLiteral(" | "))));
        return 1;
    }
    std::printf("envio de boletos por e-mail: %d pedidos, %d mensagens, %d PDFs em %.2f s "
                "(%.1f mensagens/s, %.1f PDFs/s)\n",
                pedidos, envio.enviados(), titulos, segundos, envio.enviados() / segundos, titulos / segundos);
    if (envio.enviados() != pedidos) {
        // What held orders back: the error log's lines (the boletos that could not be made).
        QFile erros(temp.filePath(QStringLiteral("Quitanor_erros.log")));
        if (erros.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s", erros.readAll().constData());
        for (const QString &t : interacao.textos())
            std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    servidor.kill();
    servidor.waitForFinished(5000);
    return envio.enviados() == pedidos ? 0 : 1;
}
