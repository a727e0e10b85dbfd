// The real main screen, offscreen: start-up, login, then "Enviar boletos por e-mail" runs the
// batch to its final message with the screen locked meanwhile.
#include "../app/AmbienteApp.h"
#include "../comum/PastaDemo.h"
#include "../comum/ServidorSmtp.h"
#include "app/Telas.h"
#include "app/TfrmInicial.h"
#include "app/TfrmLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

bool esperar(const std::function<bool()> &condicao, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Logs in as ADMIN as soon as the login screen shows.
class LoginAutomatico {
public:
    LoginAutomatico()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *l = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget()); l && l->isVisible()) {
                m_timer.stop();
                l->edtUsu->setText(QStringLiteral("ADMIN"));
                l->edtSenha->setText(QStringLiteral("123456"));
                l->btnOK->click();
            }
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

// Scripted answers that also note whether the main screen was locked when each box showed.
class InteracaoVigiada : public InteracaoRoteirizada {
public:
    QPushButton *botao = nullptr;
    QList<bool> liberado;
    QWidget *janela = nullptr;
    QStringList barras;   // the text of the status bar's progress bar at each box ("" when none)
    int mensagem(const QString &titulo, const QString &texto, Botoes botoes, Icone icone, int padrao) override
    {
        if (botao)
            liberado << botao->isEnabled();
        if (janela) {
            auto *barra = janela->findChild<QProgressBar *>(QStringLiteral("GaugeEnvio"));
            barras << (barra && barra->isVisible() ? barra->text() : QString());
        }
        return InteracaoRoteirizada::mensagem(titulo, texto, botoes, icone, padrao);
    }
};

} // namespace

TEST(TelaEnvioBoletos, BotaoDaTelaPrincipalEnviaOsBoletos)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteApp a;
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 30, .tabReq = true, .hoje = QDate(2026, 3, 2)});
    {
        ArquivoIni ini(demo.arquivo(QStringLiteral("qel.ini")));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("127.0.0.1"));
        ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("PortaSMTP"), QString::number(servidor.porta()));
    }
    InteracaoVigiada interacao;
    Contexto ctx(interacao, a.relogio);
    ctx.telas = telasPadrao();
    TfrmInicial frm(ctx, a.entrada(demo.pasta()));
    LoginAutomatico login;
    frm.show();
    ASSERT_TRUE(esperar([&] { return frm.btnEnviar->isEnabled() || !frm.isVisible(); }))
        << interacao.textos().join(" | ").toStdString();
    ASSERT_TRUE(frm.isVisible()) << interacao.textos().join(" | ").toStdString();
    ASSERT_TRUE(ctx.TemTabReq);

    interacao.limpar();
    interacao.botao = frm.btnGerar;
    interacao.janela = &frm;
    interacao.responder(Resposta::Sim);
    frm.btnEnviar->click();

    const QStringList textos = interacao.textos();
    ASSERT_GE(textos.size(), 2) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("Serão processados "))) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.last().startsWith(QStringLiteral("Concluído, boletos enviados: "))) << textos.join(" | ").toStdString();
    const int enviados = textos.last().section(QLatin1Char(' '), -1).toInt();
    // The orders' progress in the main screen's status bar, complete at the final message, gone after.
    const QString pedidos = textos.first().section(QLatin1Char(' '), 2, 2);
    ASSERT_EQ(textos.size(), interacao.barras.size());
    EXPECT_EQ(QString(), interacao.barras.first()) << "not before the question";
    EXPECT_EQ(QStringLiteral("Processando pedidos %1 de %1 (100%)").arg(pedidos), interacao.barras.last());
    EXPECT_EQ(nullptr, frm.findChild<QProgressBar *>(QStringLiteral("GaugeEnvio")));
    EXPECT_GT(enviados, 0);
    EXPECT_EQ(enviados, servidor.esperarMensagens(enviados).size());
    // Locked while it ran, usable again after.
    for (bool b : interacao.liberado)
        EXPECT_FALSE(b);
    EXPECT_TRUE(frm.btnGerar->isEnabled());
    EXPECT_TRUE(frm.btnEnviar->isEnabled());
    EXPECT_EQ(QStringLiteral("Pasta de dados: ") + demo.pasta(), frm.statusBar()->currentMessage());
    const QString captura = qEnvironmentVariable("QUITANOR_CAPTURA");
    if (!captura.isEmpty())
        frm.grab().save(captura);
    frm.close();
}
