// The remittance screen driven offscreen: from the main screen's button, through the account
// choice, to the final message.
#include "../comum/TelaModal.h"
#include "AmbienteRemessa.h"
#include "app/EstadoControles.h"
#include "app/TfrmInicial.h"
#include "app/Telas.h"
#include "remessa/TfrmGeraRemessa.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>

namespace {

// Builds one Bradesco account with two receivables for the same client and order: one due fifteen
// days out and one due today. It also records a save folder under the Bradesco section of the
// program's ini and registers the default screens plus the remittance screen, so the main screen's
// button can open it.
struct AmbienteTela : AmbienteRemessa {
    qint64 conta = 0, titulo = 0;
    QString pasta;
    AmbienteTela()
    {
        conta = contaBradesco();
        const qint64 cli = cliente(QStringLiteral("Comércio Alfa Ltda"), QStringLiteral("11444777000161"));
        const qint64 ped = pedido(cli);
        // Only this receivable is expected in the file, so its key is kept to check its CobDataRem
        // after the run.
        titulo = receber(conta, cli, ped, QStringLiteral("5001"), hoje().addDays(15));
        // It still counts among the two records announced before the run, and the final message
        // ends by naming it.
        receber(conta, cli, ped, QStringLiteral("5002"), hoje());   // rejected: due today
        pasta = temp.path() + QStringLiteral("/remessas");
        QDir().mkpath(pasta);
        // The screen shows this folder in edtPasta, which the test later compares with it.
        ctx.IniPrograma->gravarTexto(QStringLiteral("Bradesco"), QStringLiteral("PastaSalvarRemessa"), pasta);
        ctx.telas = telasPadrao();
        RegistrarTelaRemessa(ctx.telas);
    }
};

TEST(TfrmGeraRemessa, DoBotaoDaTelaPrincipalAteAMensagemFinal)
{
    AmbienteTela amb;
    TfrmInicial inicial(amb.ctx, EntradaInicio{});
    inicial.btnGerar->setEnabled(true);

    bool visto = false;
    QString banco, data, pastaMostrada;
    bool focoEmGerar = false;
    // The callback runs while the modal screen is open. The values read there are copied into
    // locals because the screen is closed by the time the checks after the click run.
    quandoAbrir<TfrmGeraRemessa>(
        [&](TfrmGeraRemessa &tela) {
            EXPECT_EQ(QStringLiteral("Geração do Arquivo Remessa"), tela.windowTitle());
            banco = tela.painelBanco->text();
            data = tela.painelStatus->text();
            pastaMostrada = tela.edtPasta->text();
            // Either report of focus is accepted.
            focoEmGerar = tela.btnGerar->hasFocus() || tela.focusWidget() == tela.btnGerar;
            EXPECT_FALSE(tela.GaugeRemessa->isVisible());
            EXPECT_EQ(QStringLiteral("Apagar remessas feitas hoje"), tela.btnReverter->toolTip());
            EXPECT_TRUE(tela.btnGerar->isDefault());
            // The queued answer is used by the confirmation question that btnGerar raises.
            // Clicking from inside the callback runs the whole generation while the modal screen
            // is up.
            amb.interacao.responder(Resposta::Sim);   // "Confirma a geração..."
            tela.btnGerar->click();
        },
        &visto);
    // This returns once the modal screen has closed, so every check below sees the finished run.
    inicial.btnGerar->click();

    ASSERT_TRUE(visto);
    EXPECT_EQ(QStringLiteral("Banco: Bradesco - 12345"), banco);
    EXPECT_EQ(QStringLiteral("Data: 09/03/2026"), data);
    EXPECT_EQ(amb.pasta, pastaMostrada);
    EXPECT_TRUE(focoEmGerar);
    const QStringList textos = amb.interacao.textos();
    // Exactly two messages are allowed: the count notice before generating and the result after
    // it. Any extra question or warning fails here.
    ASSERT_EQ(2, textos.size());
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Nº de registros que serão processados: 2")));
    // The result names the saved file's full path and a count of 1 out of the 2 processed.
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Arquivo de remessa \"") + amb.pasta
                                     + QStringLiteral("/03091405.rem\" gerado com sucesso.\rNº de registros: 1")))
        << textos[1].toStdString();
    EXPECT_TRUE(textos[1].endsWith(QStringLiteral("5002 - Vencimento: 09/03/2026.")));
    EXPECT_TRUE(QFileInfo::exists(amb.pasta + QStringLiteral("/03091405.rem")));
    EXPECT_EQ(QStringLiteral("2026-03-09"), amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), amb.titulo).toString());
    // The screen closed; the main screen is unlocked and qryBancos closed again.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(inicial.btnGerar->isEnabled());
    // Leaving the screen must close qryBancos, not just leave it open on the chosen account.
    EXPECT_FALSE(amb.ctx.qryBancos->aberta());
}

// While the run works: the bar shows the part and "n de N", and Esc or the window's close button
// are refused with a short notice; the run goes on to its end.
TEST(TfrmGeraRemessa, TelaTrabalhandoMostraOProgressoENaoFecha)
{
    AmbienteTela amb;
    // The account is chosen directly instead of through the main screen.
    amb.escolherConta(amb.conta);
    TfrmGeraRemessa tela(amb.ctx);
    tela.show();
    QStringList textosBarra, avisos;
    bool abertaDepois = true;
    // A zero-interval timer fires whenever the event loop runs, so it samples the screen during
    // the run. If the run never let events through, textosBarra would stay empty and the first
    // check below would fail.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // Until the bar is visible the run has not started, so nothing is sampled or tried.
        if (!tela.GaugeRemessa->isVisible())
            return;
        if (!textosBarra.contains(tela.GaugeRemessa->text()))
            textosBarra << tela.GaugeRemessa->text();
        // Esc and close are tried once only, on the first tick that sees the bar.
        if (!avisos.isEmpty())
            return;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&tela, &esc);
        // The notice is read after each attempt and cleared in between. The second entry therefore
        // shows that close() raised it too, rather than the Esc notice still being on display.
        avisos << tela.StatusBar->currentMessage();
        tela.StatusBar->clearMessage();
        tela.close();
        avisos << tela.StatusBar->currentMessage();
        abertaDepois = abertaDepois && tela.isVisible();
    });
    vigia.start(0);
    amb.interacao.responder(Resposta::Sim);   // "Confirma a geração..."
    tela.btnGerar->click();
    // The click returns only after the run has ended, so the timer is no longer needed.
    vigia.stop();

    // "0 de 2" shows the bar counts both receivables, including the one rejected as due today.
    EXPECT_TRUE(textosBarra.contains(QStringLiteral("Gerando registros 0 de 2 (0%)"))) << textosBarra.join('|').toStdString();
    EXPECT_EQ((QStringList{TextoTelaOcupada(), TextoTelaOcupada()}), avisos);
    EXPECT_TRUE(abertaDepois);
    EXPECT_TRUE(QFileInfo::exists(amb.pasta + QStringLiteral("/03091405.rem")));
    // Unlike the refused close during the run, the screen closes by itself at the end.
    EXPECT_FALSE(tela.isVisible()) << "closed at the end of the run";
}

TEST(TfrmGeraRemessa, CtrlHMostraOTotalECtrlShiftHNao)
{
    AmbienteTela amb;
    // A third receivable already carries today's CobDataRem, so the day's total is 1 without
    // generating anything.
    amb.receber(amb.conta, 1, 1, QStringLiteral("5003"), amb.hoje().addDays(3), QStringLiteral("1.00"),
                {{QStringLiteral("CobDataRem"), amb.hoje()}});
    amb.escolherConta(amb.conta);
    TfrmGeraRemessa tela(amb.ctx);
    tela.show();
    // Ctrl with Shift must not trigger the total; only plain Ctrl+H does.
    QKeyEvent ctrlShiftH(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&tela, &ctrlShiftH);
    EXPECT_TRUE(amb.interacao.textos().isEmpty());
    QKeyEvent ctrlH(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    QApplication::sendEvent(&tela, &ctrlH);
    EXPECT_EQ(QStringList{QStringLiteral("Total de registros enviados para remessa hoje: 1")}, amb.interacao.textos());
    // The same total text is also left in painelStatus.
    EXPECT_EQ(QStringLiteral("Total de registros enviados para remessa hoje: 1"), tela.painelStatus->text());
    tela.close();
}

TEST(TfrmGeraRemessa, PastaInexistenteDeixaATelaAberta)
{
    AmbienteTela amb;
    amb.escolherConta(amb.conta);
    TfrmGeraRemessa tela(amb.ctx);
    tela.show();
    const QString nova = amb.temp.path() + QStringLiteral("/nao/existe");
    // Surrounding spaces and a trailing slash are added to check that the screen trims them from
    // the path.
    tela.edtPasta->setText(QStringLiteral("  ") + nova + QStringLiteral("/  "));
    // No is queued for the question the click raises. With it, the screen stays open and btnGerar
    // stays enabled.
    amb.interacao.responder(Resposta::Nao);
    tela.btnGerar->click();
    EXPECT_TRUE(tela.isVisible());
    // After the click the field holds the path without the spaces or the trailing slash.
    EXPECT_EQ(nova, tela.edtPasta->text());
    EXPECT_TRUE(tela.btnGerar->isEnabled());
    tela.close();
}

} // namespace
