// quitanor envio-boletos: the batch as a scheduler runs it at night, on a demo folder with
// TabReq and a real SMTP server on 127.0.0.1.
#include "../comum/PastaDemo.h"
#include "../comum/ServidorSmtp.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "listagem/ComandoEnvioBoletos.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens its own BancoHost on the folder, separate from the child process, and counts the rows in
// tabenvioboletoemail. The tests compare this count before and after each run.
int registrados(const QString &pasta)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(QStringLiteral("select count(*) as n from tabenvioboletoemail"));
    q.abrir();
    return int(q.campo(QStringLiteral("n")).paraInteiro());
}

// The arguments every run needs: the data folder, user and password. Tests append to this list.
QStringList base(const QString &pasta)
{
    return {QStringLiteral("--dados"), pasta, QStringLiteral("--usuario"), QStringLiteral("operador"),
            QStringLiteral("--senha"), QStringLiteral("123456")};
}

} // namespace

// Each argument list must be rejected with exit code 2: none at all, only --dados, an extra
// --conta, and a stray file argument. No text may reach interacao, so rejection happens before
// anything is shown or asked. pastaTrava is pointed at the temp folder.
TEST(ComandoEnvioBoletos, ArgumentosRuinsDao2)
{
    QTemporaryDir temp;
    InteracaoRoteirizada interacao;
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(22, 0))};
    EntradaInicio entrada;
    entrada.pastaTrava = temp.path();
    const QList<QStringList> casos = {
        {},
        {QStringLiteral("--dados"), temp.path()},
        base(temp.path()) + QStringList{QStringLiteral("--conta"), QStringLiteral("5")},
        base(temp.path()) + QStringList{QStringLiteral("arquivo.txt")},
    };
    for (const QStringList &c : casos)
        EXPECT_EQ(2, ExecutarComandoEnvioBoletos(c, interacao, relogio, entrada)) << c.join(' ').toStdString();
    EXPECT_TRUE(interacao.textos().isEmpty());
}

// Run twice on the same folder: the second run sends nothing new. Without --sim the question is
// answered No and nothing goes out.
TEST(ComandoEnvioBoletos, DuasVezesNaMesmaPasta)
{
    // QUITANOR_BIN comes from the build; without the binary the test stops at once.
    const QString programa = QStringLiteral(QUITANOR_BIN "/quitanor");
    ASSERT_TRUE(QFileInfo::exists(programa)) << programa.toStdString();
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    // The child process is given no fixed clock, so the demo is built around the real date.
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 40, .tabReq = true, .hoje = QDate::currentDate()});
    {
        // The block ends this ArquivoIni before the child process starts reading qel.ini.
        ArquivoIni ini(demo.arquivo(QStringLiteral("qel.ini")));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("127.0.0.1"));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("PortaSMTP"), QString::number(servidor.porta()));
    }
    const int antes = registrados(demo.pasta());

    QTemporaryDir temp;
    QProcess p;
    // HOME, TMPDIR and XDG_DATA_HOME are redirected into the temp folder, which is where the test
    // later finds BoletosNaoEnviados.txt. The display variables are removed so the program runs
    // without a screen, as under a scheduler.
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("XDG_DATA_HOME"), temp.path() + QStringLiteral("/xdg"));
    amb.insert(QStringLiteral("TMPDIR"), temp.path());
    amb.insert(QStringLiteral("HOME"), temp.path());
    for (const char *nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        amb.remove(QString::fromLatin1(nome));
    p.setProcessEnvironment(amb);
    QString saida, erros;
    // Waits up to 120 s for each run, keeps stdout and stderr for the checks, and returns -1 when
    // the process did not exit normally.
    auto rodar = [&](const QStringList &args) {
        p.start(programa, QStringList{QStringLiteral("envio-boletos")} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        saida = QString::fromUtf8(p.readAllStandardOutput());
        erros = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    // Without --sim the question is printed and answered No, so the exit code is 1 with no new
    // rows and no mail.
    EXPECT_EQ(1, rodar(base(demo.pasta())));
    EXPECT_TRUE(saida.contains(QStringLiteral("registros, deseja continuar?"))) << saida.toStdString();
    EXPECT_EQ(antes, registrados(demo.pasta()));
    EXPECT_TRUE(servidor.mensagens().isEmpty());

    // With --sim every newly registered row must match one message received by the server, and the
    // count must appear in the summary line.
    EXPECT_EQ(0, rodar(base(demo.pasta()) + QStringList{QStringLiteral("--sim")})) << saida.toStdString() << erros.toStdString();
    const int enviados = registrados(demo.pasta()) - antes;
    EXPECT_GT(enviados, 0);
    EXPECT_EQ(enviados, servidor.esperarMensagens(enviados).size());
    EXPECT_TRUE(saida.contains(QStringLiteral("Concluído, boletos enviados: %1\n").arg(enviados))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Email enviado!\n"))) << saida.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("ERRO"))) << erros.toStdString();
    // The demo has customers whose address lacks the at sign: their orders are listed.
    QFile lista(temp.path() + QStringLiteral("/xdg/ORVANE/Quitanor.exe/BoletosNaoEnviados.txt"));
    // The ordens listed come from the origem text "Pedido <key>", hence the " - Pedido " check.
    EXPECT_TRUE(lista.open(QIODevice::ReadOnly)) << lista.fileName().toStdString();
    EXPECT_TRUE(lista.readAll().contains(" - Pedido "));

    // The third run sees the rows registered by the second and sends nothing. Both the row count
    // and the server's message count stay at the second run's totals.
    EXPECT_EQ(0, rodar(base(demo.pasta()) + QStringList{QStringLiteral("--sim")})) << saida.toStdString() << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Concluído, boletos enviados: 0\n"))) << saida.toStdString();
    EXPECT_EQ(enviados, registrados(demo.pasta()) - antes);
    EXPECT_EQ(enviados, servidor.mensagens().size());
}
