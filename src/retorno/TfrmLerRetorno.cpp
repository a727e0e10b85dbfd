/*
 * Builds the return-file dialog in code and hands its work to a ProcessamentoRetorno, whose
 * callbacks drive the status panels, the progress bar, event processing and an error-text window.
 * Each button that does work raises the busy counter m_ocupado for its whole span. Destructors
 * restore the cursor and unlock the controls, so this cleanup also runs when the work throws. done
 * and closeEvent read the counter and refuse to close while work is in progress. This matters
 * because the processEvents callback lets Esc and the close button be handled in the middle of a
 * run.
 */
#include "retorno/TfrmLerRetorno.h"
#include "app/Contexto.h"
#include "app/EstadoControles.h"
#include "app/TfrmMostraTexto.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/Consulta.h"
#include "retorno/ProcessamentoRetorno.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The hourglass while the screen works.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// The screen is working while it lives, also when an error leaves the work.
struct Ocupado {
    // Holds a reference to the screen's m_ocupado. The increment and decrement pair by scope, so
    // nested or throwing work leaves the count balanced.
    int &contador;
    explicit Ocupado(int &c) : contador(c) { ++contador; }
    ~Ocupado() { --contador; }
};

} // namespace

TfrmLerRetorno::TfrmLerRetorno(Contexto &ctx, QWidget *pai) : QDialog(pai), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TfrmLerRetorno"));
    setWindowTitle(QStringLiteral("Processar Arquivo de Retorno"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(642, 189);

    auto *rotulo = new QLabel(QStringLiteral("&Arquivo de Retorno"), this);
    edtArquivoRetorno = new QLineEdit(this);
    edtArquivoRetorno->setObjectName(QStringLiteral("edtArquivoRetorno"));
    rotulo->setBuddy(edtArquivoRetorno);
    btnProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnLer = new QPushButton(QStringLiteral("Processar &Retorno"), this);
    btnLer->setObjectName(QStringLiteral("btnLer"));
    btnLer->setDefault(true);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // Blue, with its text readable on both sides of the fill (white over the blue part).
    QPalette cores = Gauge1->palette();
    cores.setColor(QPalette::Highlight, Qt::blue);
    cores.setColor(QPalette::HighlightedText, Qt::white);
    Gauge1->setPalette(cores);
    Gauge1->hide();
    m_barra = std::make_unique<BarraProgresso>(Gauge1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    painel0 = new QLabel(StatusBar);
    painel0->setObjectName(QStringLiteral("painel0"));
    painel0->setMinimumWidth(300);
    painel1 = new QLabel(StatusBar);
    painel1->setObjectName(QStringLiteral("painel1"));
    painel1->setMinimumWidth(50);
    StatusBar->addWidget(painel0);
    StatusBar->addWidget(painel1, 1);

    auto *grade = new QGridLayout;
    grade->addWidget(rotulo, 0, 0, 1, 2);
    grade->addWidget(edtArquivoRetorno, 1, 0);
    grade->addWidget(btnProcurar, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnLer);
    botoes->addWidget(btnSair);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(Gauge1);
    principal->addStretch();
    principal->addLayout(botoes);
    principal->addWidget(StatusBar);

    AcompanhamentoRetorno a;
    // Index 0 goes to painel0; every other index goes to painel1.
    a.status = [this](int painel, const QString &texto) { (painel == 0 ? painel0 : painel1)->setText(texto); };
    a.iniciarProgresso = [this](int maximo) { m_barra->iniciar(EtapaProcessamentoRetorno(), maximo); };
    a.progresso = [this](int posicao) { m_barra->definir(posicao); };
    a.encerrarProgresso = [this] { m_barra->ocultar(); };
    // Keeps the screen painting during a run. It is also why done and closeEvent can be entered
    // while the work is still going.
    a.processarEventos = [] { QCoreApplication::processEvents(); };
    a.mostrarErros = [this](const QString &titulo, const QStringList &linhas) {
        MostrarTexto(m_ctx, titulo, linhas, this);
    };
    // The callbacks capture this, so they are only valid while the screen lives; m_processamento
    // is a member and is destroyed with it.
    m_processamento = std::make_unique<ProcessamentoRetorno>(ctx, std::move(a));

    connect(btnProcurar, &QPushButton::clicked, this, &TfrmLerRetorno::btnProcurarClick);
    connect(btnLer, &QPushButton::clicked, this, &TfrmLerRetorno::btnLerClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmLerRetorno::~TfrmLerRetorno() = default;

void TfrmLerRetorno::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    FormShow();
}

void TfrmLerRetorno::FormShow()
{
    Gauge1->hide();
    // Reads the current row of the account query, so qryBancos must be positioned on the chosen
    // account before the screen is shown.
    const Consulta &conta = *m_ctx.qryBancos;
    const QString banco = conta.campo(QStringLiteral("Banco")).paraTexto();
    painel0->setText(QStringLiteral("Banco: ") + banco + QStringLiteral(" - ")
                     + conta.campo(QStringLiteral("CedenteConta")).paraTexto());
    // The ini section is the bank's name, so each bank keeps its own dialog folder.
    m_processamento->PastaDialogo = m_ctx.IniPrograma->lerTexto(banco, QStringLiteral("PastaLerRetorno"));
}

void TfrmLerRetorno::done(int resultado)
{
    // Esc, "&Sair" or the window's close button while the screen works would hide it while the
    // run goes on, and leave the main screen locked with no sign of life.
    if (m_ocupado > 0) {
        AvisarTelaOcupada(StatusBar);
        return;
    }
    QDialog::done(resultado);
}

void TfrmLerRetorno::closeEvent(QCloseEvent *evento)
{
    if (m_ocupado > 0) {
        // Ignoring the event keeps the window open. Esc and the Sair button reach done instead,
        // through reject.
        evento->ignore();
        AvisarTelaOcupada(StatusBar);
        return;
    }
    // Passes 1, the same value travar(false) uses, before the window closes.
    EstadoControles(1, this);
    QDialog::closeEvent(evento);
}

void TfrmLerRetorno::travar(bool travado)
{
    EstadoControles(travado ? 2 : 1, this);
}

void TfrmLerRetorno::btnProcurarClick()
{
    // Declared before the hourglass, so on leaving the cursor is restored first and the counter
    // drops last.
    Ocupado ocupado{m_ocupado};
    Ampulheta ampulheta;
    travar(true);
    const QString escolhido = m_processamento->Procurar();
    if (!escolhido.isEmpty())
        edtArquivoRetorno->setText(escolhido);
    travar(false);
}

void TfrmLerRetorno::btnLerClick()
{
    QString caminho = edtArquivoRetorno->text();
    ProcessamentoRetorno::Resultado resultado = ProcessamentoRetorno::Resultado::EncerradoAntes;
    {
        Ocupado ocupado{m_ocupado};
        Ampulheta ampulheta;
        travar(true);
        // Runs on a normal return or an exception. It unlocks the controls and clears the second
        // panel while the screen still counts as busy, since it is destroyed before Ocupado.
        struct Destravar {
            TfrmLerRetorno *tela;
            ~Destravar()
            {
                tela->travar(false);
                tela->painel1->clear();
            }
        } destravar{this};
        resultado = m_processamento->Executar(caminho);
        // Skipped when Executar throws; otherwise the box shows caminho after the run.
        edtArquivoRetorno->setText(caminho);
    }
    // Outside the block on purpose: accept goes through done, which would refuse while m_ocupado
    // is still above zero.
    if (resultado == ProcessamentoRetorno::Resultado::Concluido)
        accept();
}

void AbrirTfrmLerRetorno(Contexto &ctx, QWidget *pai)
{
    // Modal; the screen lives on the stack and is destroyed when exec returns.
    TfrmLerRetorno tela(ctx, pai);
    tela.exec();
}

void RegistrarTelaRetorno(Telas &telas)
{
    telas.retorno = Tela{QStringLiteral("Processar Arquivo de Retorno"), AbrirTfrmLerRetorno};
}
