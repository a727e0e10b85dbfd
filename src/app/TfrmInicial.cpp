/*
 * Main window: six disabled buttons, five wired to Principal's actions and Encerrar to close, plus
 * a start-up that runs on the first showing. showEvent centres the window once and queues
 * FormActivate. FormActivate runs the start-up, the login and the beneficiary check, and ends the
 * program when one of them fails. An event filter on the window and on each child catches F10 and
 * Esc whatever has the focus. Closing lets Principal end its work, except after a fatal start-up
 * error.
 */
#include "app/TfrmInicial.h"
#include "app/Contexto.h"
#include "app/EstadoControles.h"
#include "app/TfrmLogin.h"
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// Principal gets a callback that sets this window's controls for a given mode; the callback is
// bound to this window, which owns m_principal.
TfrmInicial::TfrmInicial(Contexto &ctx, EntradaInicio entrada, QWidget *pai)
    : QMainWindow(pai),
      m_ctx(ctx),
      m_entrada(std::move(entrada)),
      m_principal(ctx, this, [this](int modo) { EstadoControles(modo, this); })
{
    setObjectName(QStringLiteral("frmInicial"));
    setWindowTitle(QStringLiteral("Gestão de cobrança"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    btnGerar = botao("btnGerar", QStringLiteral("&Gerar arquivo remessa para transmitir ao banco"));
    btnRetorno = botao("btnRetorno", QStringLiteral("&Processar arquivo retorno recebido do banco"));
    btnListagem = botao("btnListagem", QStringLiteral("&Listagem de boletos registrados"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar boletos por e-mail"));
    btnConfiguracoes = botao("btnConfiguracoes", QStringLiteral("&Configurações"));
    btnEncerrar = botao("btnEncerrar", QStringLiteral("&Encerrar"));
    for (QPushButton *b : {btnGerar, btnRetorno, btnListagem, btnEnviar, btnConfiguracoes, btnEncerrar}) {
        b->setParent(central);
        b->setMinimumHeight(40);
        b->setMinimumWidth(380);
        layout->addWidget(b);
    }
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(false);
    // Any code holding the context writes to this window's status bar through mostrarStatus, and
    // the callback points at this window.
    m_ctx.mostrarStatus = [this](const QString &texto) { statusBar()->showMessage(texto); };

    // encerrarSe closes the window when the action answers false; enviarBoletos and configuracoes
    // answer nothing, so they never close it.
    connect(btnGerar, &QPushButton::clicked, this, [this] { encerrarSe(m_principal.gerarRemessa()); });
    connect(btnRetorno, &QPushButton::clicked, this, [this] { encerrarSe(m_principal.processarRetorno()); });
    connect(btnListagem, &QPushButton::clicked, this, [this] { encerrarSe(m_principal.listagem()); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { m_principal.enviarBoletos(); });
    connect(btnConfiguracoes, &QPushButton::clicked, this, [this] { m_principal.configuracoes(); });
    connect(btnEncerrar, &QPushButton::clicked, this, &QWidget::close);

    // The screen sees key presses before its controls: F10 and Esc work whatever has the focus.
    installEventFilter(this);
    // The filter goes only on the children that exist at this point; a widget created later would
    // not get it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    setFixedSize(sizeHint());
}

QPushButton *TfrmInicial::botao(const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Every button starts disabled, so nothing can be pressed before the start-up and the login
    // have run.
    b->setEnabled(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

void TfrmInicial::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // m_ativado limits the centring and the queued start-up to the first showing; showing the
    // window again after a minimise does nothing more.
    if (m_ativado)
        return;
    m_ativado = true;
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    // A zero-delay timer runs FormActivate from the event loop once the show is done, so the modal
    // screens open over a window that is already on screen.
    QTimer::singleShot(0, this, &TfrmInicial::FormActivate);
}

void TfrmInicial::FormActivate()
{
    if (m_iniciado)
        return;
    m_iniciado = true;

    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ok = IniciarAteLogin(m_ctx, m_entrada);
    // The loop pops every stacked override cursor, not only the one pushed above, so no busy
    // cursor carries over into the login.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!ok) {
        close();
        return;
    }

    TfrmLogin login(m_ctx, this);
    login.exec();
    // The level is read after the dialog ends, however it ended; a level of zero or less closes
    // the window.
    if (m_ctx.NivelAcesso <= 0) {
        close();
        return;
    }
    EstadoControles(1, this);
    raise();
    activateWindow();

    // On EncerrarProcesso the exit code becomes 1, m_encerrarJa makes closeEvent skip Principal's
    // ending, and QCoreApplication::exit ends the event loop with that code.
    if (VerificarCedente(m_ctx, this) == ResultadoCedente::EncerrarProcesso) {
        // The process ends at once: nothing more is done or logged after the error.
        m_codigoSaida = 1;
        m_encerrarJa = true;
        close();
        QCoreApplication::exit(m_codigoSaida);
    }
}

bool TfrmInicial::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
            m_principal.mostrarVersao();
            return true;
        }
        // Esc presses "&Encerrar", the screen's cancel button.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            // A disabled Encerrar leaves Esc doing nothing, yet the key is still consumed and
            // never reaches the control.
            if (btnEncerrar->isEnabled())
                btnEncerrar->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TfrmInicial::encerrarSe(bool continuar)
{
    if (!continuar)
        close();
}

void TfrmInicial::closeEvent(QCloseEvent *evento)
{
    // Every close passes here, whether from Encerrar, Esc, an action answering false or the title
    // bar, and Principal is told first.
    if (!m_encerrarJa)
        m_principal.encerrando();
    QMainWindow::closeEvent(evento);
}
