#include "listagem/TfrmListagem.h"
#include "app/Contexto.h"
#include "app/EstadoControles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton *botao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // No button is auto-default, so Enter pressed in the grid does not press whichever button last
    // had focus.
    b->setAutoDefault(false);
    return b;
}
}

TfrmListagem::TfrmListagem(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx), m_listagem(ctx, *this)
{
    setObjectName(QStringLiteral("TfrmListagem"));
    setWindowTitle(QStringLiteral("Listagem de boletos registrados"));

    btnImprimir = botao(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnEnviar = botao(this, "btnEnviar", QStringLiteral("&Enviar por e-mail"));
    btnPesquisar = botao(this, "btnPesquisar", QStringLiteral("&Pesquisar"));
    btnSair = botao(this, "btnSair", QStringLiteral("&Sair"));
    btnMostrarTodos = botao(this, "btnMostrarTodos", QStringLiteral("&Mostrar todos"));
    btnMostrarTodos->setVisible(false);

    grdBoletos = new QTableView(this);
    grdBoletos->setObjectName(QStringLiteral("grdBoletos"));
    // The model belongs to m_listagem, a member that lives as long as the dialog and its grid.
    grdBoletos->setModel(&m_listagem.modelo());
    grdBoletos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBoletos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBoletos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBoletos->setAlternatingRowColors(true);
    grdBoletos->verticalHeader()->setVisible(false);
    // Each row is the font height plus 6 pixels.
    grdBoletos->verticalHeader()->setDefaultSectionSize(grdBoletos->fontMetrics().height() + 6);
    grdBoletos->horizontalHeader()->setHighlightSections(false);
    // There is one width per column in Coluna order, and the array size ties it to NUM_COLUNAS.
    const int larguras[ModeloListagem::NUM_COLUNAS] = {80, 260, 95, 120, 110, 110, 55, 140, 70};
    for (int c = 0; c < ModeloListagem::NUM_COLUNAS; ++c)
        grdBoletos->setColumnWidth(c, larguras[c]);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    painelBanco = new QLabel(this);
    painelBanco->setMinimumWidth(420);
    painelTotal = new QLabel(this);
    StatusBar->addWidget(painelBanco);
    // The stretch factor 1 gives the total panel whatever width the bank panel's 420 pixels leave.
    StatusBar->addWidget(painelTotal, 1);

    auto *barra = new QHBoxLayout;
    barra->addWidget(btnImprimir);
    barra->addWidget(btnEnviar);
    barra->addWidget(btnPesquisar);
    barra->addWidget(btnSair);
    barra->addStretch(1);
    barra->addWidget(btnMostrarTodos);
    auto *corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(grdBoletos, 1);
    corpo->addWidget(StatusBar);
    resize(1010, 520);

    connect(btnImprimir, &QPushButton::clicked, this, [this] { gerar(Listagem::Imprimir); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { gerar(Listagem::EnviarEmail); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        // The counter rises around each call into Listagem. Esc or the close button can reach done
        // while that call pumps events through processarEventos, and the raised counter makes done
        // refuse.
        ++m_ocupado;
        m_listagem.Pesquisar();
        --m_ocupado;
    });
    connect(btnMostrarTodos, &QPushButton::clicked, this, [this] {
        ++m_ocupado;
        m_listagem.Consulta();
        --m_ocupado;
    });
    // Esc presses "&Sair" (QDialog rejects on Esc).
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    ajustarBotoes();
}

void TfrmListagem::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only a non-spontaneous show runs the first query. That is the show from exec(), not a
    // window-system re-show such as restoring from minimised.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmListagem::FormShow()
{
    ++m_ocupado;
    m_listagem.Consulta();
    --m_ocupado;
}

void TfrmListagem::done(int resultado)
{
    // Esc or the window's close button while the list loads or a boleto goes out would hide a
    // screen that is still busy.
    if (m_ocupado > 0) {
        // The close is refused and the dialog stays open.
        AvisarTelaOcupada(StatusBar);
        return;
    }
    // Every wait cursor that ampulheta pushed and left on is popped, so the application cursor
    // does not stay an hourglass after the dialog is gone.
    while (m_cursores > 0)
        ampulheta(false);
    m_listagem.Fechar();
    QDialog::done(resultado);
}

int TfrmListagem::linhaAtual() const
{
    const QModelIndex atual = grdBoletos->currentIndex();
    if (atual.isValid())
        return atual.row();
    // With no current index, the first row is used when there is one; -1 comes back only for an
    // empty grid.
    return m_listagem.quantidade() > 0 ? 0 : -1;
}

void TfrmListagem::gerar(int acao)
{
    ++m_ocupado;
    m_listagem.GerarBoleto(acao, linhaAtual());
    --m_ocupado;
}

void TfrmListagem::ajustarBotoes()
{
    // A boleto needs a row: on an empty grid there is nothing to print or send.
    const bool temLinhas = m_listagem.quantidade() > 0;
    // Printing and sending follow btnPesquisar's enabled state. They are therefore off whenever
    // search is off, as well as on an empty grid.
    btnImprimir->setEnabled(temLinhas && btnPesquisar->isEnabled());
    btnEnviar->setEnabled(temLinhas && btnPesquisar->isEnabled());
}

void TfrmListagem::ampulheta(bool ligada)
{
    if (ligada) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_cursores;
    } else if (m_cursores > 0) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        --m_cursores;
    }
}

void TfrmListagem::travarControles(bool travar)
{
    // ajustarBotoes runs afterwards so that printing and sending reflect both the new lock state
    // and the row count.
    EstadoControles(travar ? 2 : 1, this);
    ajustarBotoes();
}

void TfrmListagem::mostrarGrade(bool visivel)
{
    grdBoletos->setVisible(visivel);
}

void TfrmListagem::status(const QString &banco, const QString &total)
{
    painelBanco->setText(banco);
    painelTotal->setText(total);
}

void TfrmListagem::mostrarTodos(bool visivel)
{
    btnMostrarTodos->setVisible(visivel);
}

void TfrmListagem::focarGrade()
{
    if (m_listagem.quantidade() > 0)
        grdBoletos->setCurrentIndex(m_listagem.modelo().index(0, 0));
    grdBoletos->setFocus();
}

void TfrmListagem::processarEventos()
{
    // Lets the event loop run during Listagem's long work. This is when a click on Sair or an Esc
    // can reach done while m_ocupado is above zero.
    QCoreApplication::processEvents();
}

void AbrirListagem(Contexto &ctx, QWidget *pai)
{
    // The dialog lives on the stack, and exec blocks until done accepts the close.
    TfrmListagem tela(ctx, pai);
    tela.exec();
}

void RegistrarTelaListagem(Telas &telas)
{
    // The main screen's table gets the title and the function that opens this screen.
    telas.listagem = Tela{QStringLiteral("Listagem de boletos registrados"), &AbrirListagem};
}
