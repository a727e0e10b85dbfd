/*
 * Builds the remittance dialog and hands all work to m_geracao, which is constructed with this
 * screen and reaches it through the PainelRemessa overrides: status text, progress bar, hourglass
 * cursor, control locking and event pumping. The screen only fills the panels on show, starts a
 * run or a reversal on a click, and closes according to the run's outcome. m_executando keeps the
 * dialog from closing while a run is inside m_geracao. m_cursores counts the wait cursors this
 * screen pushed, so done() can pop exactly those.
 */
#include "remessa/TfrmGeraRemessa.h"
#include "app/Contexto.h"
#include "app/EstadoControles.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// m_geracao is built in the initializer list, before the body below creates any widget, so the
// panel callbacks have no widgets to draw on until the constructor has finished.
TfrmGeraRemessa::TfrmGeraRemessa(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx), m_geracao(ctx, this)
{
    setObjectName(QStringLiteral("TfrmGeraRemessa"));
    setWindowTitle(QStringLiteral("Geração do Arquivo Remessa"));

    auto *rotulo = new QLabel(QStringLiteral("&Pasta onde será gravado o Arquivo Remessa"), this);
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    // The "&P" in the label then moves focus to the folder box on Alt+P.
    rotulo->setBuddy(edtPasta);
    btnEscolherPasta = new QPushButton(QStringLiteral("&Escolher pasta"), this);
    btnEscolherPasta->setObjectName(QStringLiteral("btnEscolherPasta"));
    // Without auto-default, a focused side button does not take Enter over, so Enter keeps
    // starting btnGerar, the default button.
    btnEscolherPasta->setAutoDefault(false);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Remessa"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setDefault(true);
    btnReverter = new QPushButton(QStringLiteral("&Reverter remessas"), this);
    btnReverter->setObjectName(QStringLiteral("btnReverter"));
    btnReverter->setToolTip(QStringLiteral("Apagar remessas feitas hoje"));
    btnReverter->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    GaugeRemessa = new QProgressBar(this);
    GaugeRemessa->setObjectName(QStringLiteral("GaugeRemessa"));
    GaugeRemessa->setVisible(false);
    // m_barra wraps GaugeRemessa; the progress overrides below only forward to it.
    m_barra = std::make_unique<BarraProgresso>(GaugeRemessa);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    painelBanco = new QLabel(this);
    // The bank panel keeps a fixed width and the status panel takes the stretch given when it is
    // added.
    painelBanco->setFixedWidth(200);
    painelStatus = new QLabel(this);
    StatusBar->addWidget(painelBanco);
    StatusBar->addWidget(painelStatus, 1);

    auto *pasta = new QHBoxLayout;
    pasta->addWidget(edtPasta, 1);
    pasta->addWidget(btnEscolherPasta);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnReverter);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    auto *corpo = new QVBoxLayout(this);
    corpo->addWidget(rotulo);
    corpo->addLayout(pasta);
    corpo->addWidget(GaugeRemessa);
    corpo->addLayout(botoes);
    corpo->addWidget(StatusBar);
    resize(560, 170);

    connect(btnEscolherPasta, &QPushButton::clicked, this, &TfrmGeraRemessa::btnEscolherPastaClick);
    connect(btnGerar, &QPushButton::clicked, this, &TfrmGeraRemessa::btnGerarClick);
    connect(btnReverter, &QPushButton::clicked, this, &TfrmGeraRemessa::btnReverterClick);
    // Sair closes through reject(), so it passes through done() and its busy check like Esc does.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGeraRemessa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, such as restoring a minimized window;
    // skipping them keeps a folder the user typed from being overwritten.
    if (!evento->spontaneous()) FormShow();
}

void TfrmGeraRemessa::FormShow()
{
    painelBanco->setText(m_geracao.textoBanco());
    painelStatus->setText(m_geracao.textoData());
    edtPasta->setText(m_geracao.pastaProposta());
    // With a proposed folder, Enter is one key away from a run.
    if (!edtPasta->text().isEmpty()) btnGerar->setFocus();
}

void TfrmGeraRemessa::done(int resultado)
{
    // Esc or the window's close button while a run works would hide a screen that is still busy.
    if (m_executando) {
        AvisarTelaOcupada(StatusBar);
        return;
    }
    while (m_cursores > 0) ampulheta(false);
    // Same state travarControles(false) sets, so closing never leaves the controls locked.
    EstadoControles(1, this);
    QDialog::done(resultado);
}

void TfrmGeraRemessa::keyPressEvent(QKeyEvent *evento)
{
    // Ctrl+H alone (not with Shift or Alt): today's count.
    if (evento->key() == Qt::Key_H && evento->modifiers() == Qt::ControlModifier) {
        // Accepted so the dialog does not handle the key any further.
        evento->accept();
        m_geracao.contarEnviadosHoje();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmGeraRemessa::btnEscolherPastaClick()
{
    // The current text is passed as the starting point; the box then shows whatever escolherPasta
    // returns.
    edtPasta->setText(m_geracao.escolherPasta(edtPasta->text()));
}

void TfrmGeraRemessa::btnGerarClick()
{
    // status() pumps events during the run, so Esc or a close request can arrive meanwhile; this
    // flag makes done() refuse them.
    m_executando = true;
    const GeracaoRemessa::Desfecho d = m_geracao.gerar(edtPasta->text());
    m_executando = false;
    // The run may settle on a folder other than the one typed, so the box is refreshed from
    // m_geracao.
    edtPasta->setText(m_geracao.pasta());
    switch (d) {
    // Concluida and Fechar close the screen; Parada and Erro leave it open for another try.
    case GeracaoRemessa::Desfecho::Concluida: accept(); break;
    case GeracaoRemessa::Desfecho::Fechar: reject(); break;
    case GeracaoRemessa::Desfecho::Parada:
    case GeracaoRemessa::Desfecho::Erro: break;
    }
}

void TfrmGeraRemessa::btnReverterClick()
{
    m_executando = true;
    m_geracao.reverter();
    m_executando = false;
}

void TfrmGeraRemessa::status(const QString &texto)
{
    painelStatus->setText(texto);
    // Pumping events lets the new text paint while a run holds the thread.
    QCoreApplication::processEvents();
}

void TfrmGeraRemessa::iniciarProgresso(int maximo, const QString &etapa)
{
    m_barra->iniciar(etapa, maximo);
}

void TfrmGeraRemessa::avancarProgresso()
{
    m_barra->avancar();
}

void TfrmGeraRemessa::ocultarProgresso()
{
    m_barra->ocultar();
}

void TfrmGeraRemessa::ampulheta(bool ligada)
{
    if (ligada) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_cursores;
    } else if (m_cursores > 0) {
        // A message box may have taken every override cursor off already.
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // Counted down even when nothing was left to restore, keeping the count in step with the
        // calls.
        --m_cursores;
    }
}

void TfrmGeraRemessa::travarControles(bool travar)
{
    EstadoControles(travar ? 2 : 1, this);
}

void TfrmGeraRemessa::processarEventos()
{
    QCoreApplication::processEvents();
}

void AbrirGeraRemessa(Contexto &ctx, QWidget *pai)
{
    // On the stack: exec() blocks until done() closes it, and the screen is destroyed on return.
    TfrmGeraRemessa tela(ctx, pai);
    tela.exec();
}

void RegistrarTelaRemessa(Telas &telas)
{
    // The main screen gets the title and this opener as one table entry.
    telas.remessa = Tela{QStringLiteral("Geração do Arquivo Remessa"), &AbrirGeraRemessa};
}
