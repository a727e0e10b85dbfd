/*
 * A modal list for picking one active bank account. EscolhaConta loads the accounts on each show
 * started by the program and names a row to preselect; the grid shows bank and account per row.
 * Enter moves focus to "S&elecionar", which, a double-click or a click hands the current row to
 * EscolhaConta and accepts. SelecionarBanco runs the dialog and reports Selecionou afterwards.
 */
#include "config/TfrmSelBanco.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "config/EscolhaConta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmSelBanco::TfrmSelBanco(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_escolha(std::make_unique<EscolhaConta>(ctx))
{
    setObjectName(QStringLiteral("frmSelBanco"));
    setWindowTitle(QStringLiteral("Selecione o banco"));

    // Starts with no rows; showEvent sets the count from the loaded accounts.
    m_grade = new QTableWidget(0, 2, this);
    m_grade->setObjectName(QStringLiteral("dbgBancos"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Banco"), QStringLiteral("Conta")});
    // Read-only grid chosen a whole row at a time, one row at most.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    // The bank column takes the spare width; the account column fits its text.
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setHighlightSections(false);
    // The filter catches Enter on the grid; see eventFilter.
    m_grade->installEventFilter(this);

    m_selecionar = new QPushButton(QStringLiteral("S&elecionar"), this);
    m_selecionar->setObjectName(QStringLiteral("btnSelecionar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_selecionar);
    botoes->addWidget(m_cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);
    resize(460, 300);

    connect(m_selecionar, &QPushButton::clicked, this, &TfrmSelBanco::selecionar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The cell's row and column are not passed on; selecionar reads the grid's current index
    // instead.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, &TfrmSelBanco::selecionar);
}

TfrmSelBanco::~TfrmSelBanco() = default;

bool TfrmSelBanco::Selecionou() const
{
    return m_escolha->Selecionou;
}

void TfrmSelBanco::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // abrir returns the row to preselect; a value outside the list, such as -1, leaves no row
    // selected.
    const int linha = m_escolha->abrir();
    const auto &contas = m_escolha->contas();
    // The row count is reset on every show and each cell's item replaced, so a reopened dialog
    // shows only the current accounts.
    m_grade->setRowCount(int(contas.size()));
    for (int i = 0; i < contas.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(contas[i].banco));
        m_grade->setItem(i, 1, new QTableWidgetItem(contas[i].conta));
    }
    m_grade->resizeRowsToContents();
    if (linha >= 0 && linha < contas.size())
        m_grade->selectRow(linha);
    m_grade->setFocus();
}

bool TfrmSelBanco::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate)
        m_grade->setFocus();
    return QDialog::event(evento);
}

bool TfrmSelBanco::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid goes to "S&elecionar"; a second Enter chooses the row.
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            m_selecionar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// With no current row nothing is chosen and the dialog stays open.
void TfrmSelBanco::selecionar()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    m_escolha->selecionar(atual.row());
    accept();
}

// Cancelling never reaches selecionar, so Selecionou then reports what EscolhaConta holds without
// a choice.
bool SelecionarBanco(Contexto &ctx, QWidget *pai)
{
    TfrmSelBanco tela(ctx, pai);
    tela.exec();
    return tela.Selecionou();
}
