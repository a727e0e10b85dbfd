// The return screen driven offscreen from the main screen's button to the summary.
#include "../comum/TelaModal.h"
#include "AmbienteRetorno.h"
#include "app/EstadoControles.h"
#include "app/Telas.h"
#include "app/TfrmInicial.h"
#include "app/TfrmMostraTexto.h"
#include "retorno/TfrmLerRetorno.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The fixture's Bradesco return holds eight records, and only the one matching the receipt
// registered by amb.receber is settled, so the run ends with one updated, one paid and seven not
// found.
TEST(TfrmLerRetorno, DoBotaoDaTelaPrincipalAteOResumo)
{
    AmbienteRetorno amb;
    amb.ctx.telas = telasPadrao();
    amb.receber(QStringLiteral("0103-1"), QStringLiteral("193.20"), QDate(2026, 3, 5));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN150301.ret"), lerArquivo(QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret")));
    amb.ctx.IniPrograma->gravarTexto(QStringLiteral("Bradesco Centro"), QStringLiteral("PastaLerRetorno"), amb.origem);

    TfrmInicial inicial(amb.ctx, EntradaInicio{});
    inicial.btnRetorno->setEnabled(true);

    bool visto = false, errosVistos = false;
    QString titulo, painel, pastaDialogo, arquivoEscolhido, tituloErros, textoErros;
    bool gaugeOculto = false, lerPadrao = false;
    quandoAbrir<TfrmLerRetorno>(
        [&](TfrmLerRetorno &tela) {
            titulo = tela.windowTitle();
            painel = tela.painel0->text();
            gaugeOculto = !tela.Gauge1->isVisible();
            lerPadrao = tela.btnLer->isDefault();
            pastaDialogo = tela.processamento().PastaDialogo;
            // "Procurar": the remembered folder still holds the file; the dialog answers it.
            amb.interacao.responderTexto(caminho);
            tela.btnProcurar->click();
            arquivoEscolhido = tela.edtArquivoRetorno->text();
            // This is registered before btnLer's click, since the error window opens during the
            // run and would otherwise block it.
            quandoAbrir<TfrmMostraTexto>(
                [&](TfrmMostraTexto &janela) {
                    tituloErros = janela.windowTitle();
                    textoErros = janela.mmTexto->toPlainText();
                    janela.close();
                },
                &errosVistos);
            tela.btnLer->click();
        },
        &visto);
    // This returns only after the return screen has closed, so the captured values are complete by
    // the asserts.
    inicial.btnRetorno->click();

    ASSERT_TRUE(visto);
    EXPECT_EQ(QStringLiteral("Processar Arquivo de Retorno"), titulo);
    EXPECT_EQ(QStringLiteral("Banco: Bradesco Centro - 0012345"), painel);
    EXPECT_TRUE(gaugeOculto);
    EXPECT_TRUE(lerPadrao);
    EXPECT_EQ(amb.origem, pastaDialogo);
    EXPECT_EQ(caminho, arquivoEscolhido);

    const QStringList textos = amb.interacao.textos();
    // The two notices are the count before the run and the summary after it. On failure, all the
    // texts are printed joined by " | ".
    ASSERT_EQ(2, textos.size()) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QStringLiteral("Nº de registros que serão processados: 8"), textos[0]);
    // The summary lines are separated by '\r', not '\n'.
    EXPECT_EQ(QStringLiteral("Arquivo de retorno processado.\rRegistros atualizados: 1\rQuitados: 1\r"
                             "Não encontrados: 7"),
              textos[1]);
    EXPECT_TRUE(errosVistos);
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20 - Erros na leitura do arquivo de retorno CN150301.ret"), tituloErros);
    EXPECT_TRUE(textoErros.startsWith(QStringLiteral("\nErros ocorridos na leitura do arquivo CN150301.ret\n\n")))
        << textoErros.toStdString();
    // There is one row in each table, from the single matched record.
    EXPECT_EQ(1, amb.contar("TabCobRet"));
    EXPECT_EQ(1, amb.contar("TabCr2"));
    // The screen closed itself; the main screen is unlocked.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(inicial.btnRetorno->isEnabled());
}

// While a run works the screen cannot be closed: Esc, the window's close button and a reject are
// refused with a short notice in the status bar, and the run goes on to its end. Meanwhile the
// progress bar shows the part and "n de N".
TEST(TfrmLerRetorno, TelaTrabalhandoNaoFechaEMostraOProgresso)
{
    AmbienteRetorno amb;
    amb.receber(QStringLiteral("0103-1"), QStringLiteral("193.20"), QDate(2026, 3, 5));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN150301.ret"), lerArquivo(QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret")));
    TfrmLerRetorno tela(amb.ctx);
    tela.show();
    tela.edtArquivoRetorno->setText(caminho);

    // Each gesture records whether the screen still called itself busy and stayed visible, and
    // which status-bar notice it left.
    struct Tentativa {
        const char *gesto;
        bool ocupada, aberta;
        QString aviso;
    };
    QList<Tentativa> tentativas;
    QString textoBarra;
    bool barraVisivel = false;
    const std::pair<const char *, std::function<void()>> gestos[] = {
        {"Esc", [&] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&tela, &esc);
         }},
        {"fechar", [&] { tela.close(); }},
        {"reject", [&] { tela.reject(); }},
    };
    // Runs inside the run, at its first pause for window messages after the bar is shown.
    QTimer vigia;
    // With a zero interval the timer fires at each pause of the event loop. Before the run, and
    // until the bar shows, it returns at once.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!tela.Gauge1->isVisible())
            return;
        // The timer stops first, so the three gestures are tried once even if the run pauses again
        // for events while they run.
        vigia.stop();
        barraVisivel = true;
        textoBarra = tela.Gauge1->text();
        for (const auto &[nome, gesto] : gestos) {
            gesto();
            tentativas.append({nome, tela.ocupada(), tela.isVisible(), tela.StatusBar->currentMessage()});
            // The message is cleared so that the next gesture's notice is judged on its own.
            tela.StatusBar->clearMessage();
        }
    });
    vigia.start(0);
    bool errosVistos = false;
    // The error window is closed as it opens, letting the run reach its end.
    quandoAbrir<TfrmMostraTexto>([](TfrmMostraTexto &janela) { janela.close(); }, &errosVistos);
    tela.btnLer->click();

    ASSERT_TRUE(barraVisivel);
    EXPECT_TRUE(textoBarra.startsWith(QStringLiteral("Processando "))) << textoBarra.toStdString();
    // The 8 is the fixture's record count, the same as in the first test's notice.
    EXPECT_TRUE(textoBarra.contains(QStringLiteral(" de 8 ("))) << textoBarra.toStdString();
    ASSERT_EQ(3, tentativas.size());
    for (const Tentativa &t : tentativas) {
        EXPECT_TRUE(t.ocupada) << t.gesto;
        EXPECT_TRUE(t.aberta) << t.gesto;
        EXPECT_EQ(TextoTelaOcupada(), t.aviso) << t.gesto;
    }
    // The run went to its end, and then the screen closed itself.
    EXPECT_EQ(1, amb.contar("TabCr2"));
    EXPECT_EQ(1, amb.contar("TabCobRet"));
    EXPECT_FALSE(tela.isVisible());
    EXPECT_FALSE(tela.ocupada());
}

// A file that does not exist ends the run before it starts. The screen stays open, its controls
// stay enabled, painel1 stays empty, and the only notice says the file does not exist.
TEST(TfrmLerRetorno, FimAntecipadoDeixaATelaAbertaEDestravada)
{
    AmbienteRetorno amb;
    TfrmLerRetorno tela(amb.ctx);
    tela.show();
    // Nothing is written at this path, so the existence check fails.
    tela.edtArquivoRetorno->setText(amb.origem + QStringLiteral("/falta.ret"));
    tela.btnLer->click();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(tela.btnLer->isEnabled());
    EXPECT_TRUE(tela.edtArquivoRetorno->isEnabled());
    EXPECT_EQ(QString(), tela.painel1->text());
    EXPECT_EQ(QStringList{QStringLiteral("O arquivo \"") + amb.origem + QStringLiteral("/falta.ret\" não existe.")},
              amb.interacao.textos());
}

TEST(TfrmLerRetorno, BotaoDeRetornoRecusaQuemNaoPodeQuitar)
{
    AmbienteRetorno amb;
    amb.ctx.telas = telasPadrao();
    // Without the permission to settle, the button shows a single refusal message, and that
    // message is all this test checks.
    amb.ctx.PodeQuitar = false;
    TfrmInicial inicial(amb.ctx, EntradaInicio{});
    inicial.btnRetorno->setEnabled(true);
    inicial.btnRetorno->click();
    EXPECT_EQ(QStringList{QStringLiteral("Você não tem acesso a quitar contas a receber, por isso não pode processar "
                                         "arquivo de retorno.")},
              amb.interacao.textos());
}

} // namespace
