/*
 * Copies the rows of the already open qryBancos into a list, rewinds the query and shows a modal
 * dialog with a grid of bank and account. The row first selected is the one whose Controle matches
 * BancoSelecionado, or BancoPadrao when nothing was selected yet. On Selecionar or a double-click,
 * the chosen Controle is stored and the query is moved onto that row.
 */
#include "app/SelecaoBanco.h"
#include "app/Contexto.h"
#include "plataforma/Consulta.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

bool SelecionarBancoSimples(Contexto &ctx, QWidget *pai)
{
    if (!ctx.qryBancos)
        return false;
    Consulta &q = *ctx.qryBancos;
    struct Conta {
        QString controle, banco, conta;
    };
    QList<Conta> contas;
    // The query is read from its first row and then rewound, so a cancel leaves it on its first
    // row.
    for (q.primeiro(); !q.fim(); q.proximo())
        contas.append({q.campo(QStringLiteral("Controle")).paraTexto(), q.campo(QStringLiteral("Banco")).paraTexto(),
                       q.campo(QStringLiteral("CedenteConta")).paraTexto()});
    q.primeiro();
    if (contas.isEmpty())
        return false;

    QDialog janela(pai);
    janela.setObjectName(QStringLiteral("frmSelBanco"));
    janela.setWindowTitle(QStringLiteral("Selecione o banco"));
    // The widgets and layouts are children of the dialog and are destroyed with it when the
    // function returns.
    auto *grade = new QTableWidget(int(contas.size()), 2, &janela);
    grade->setObjectName(QStringLiteral("grdBancos"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Banco"), QStringLiteral("Conta")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    int atual = 0;
    // Example: with BancoSelecionado empty and BancoPadrao "7", the row whose Controle is "7" is
    // selected. If no row matches, row 0 is selected.
    const QString preferida = !ctx.BancoSelecionado.isEmpty() ? ctx.BancoSelecionado : ctx.BancoPadrao;
    for (int i = 0; i < contas.size(); ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(contas[i].banco));
        grade->setItem(i, 1, new QTableWidgetItem(contas[i].conta));
        if (!preferida.isEmpty() && contas[i].controle == preferida)
            atual = i;
    }
    grade->resizeColumnsToContents();
    grade->selectRow(atual);

    auto *btnSelecionar = new QPushButton(QStringLiteral("S&elecionar"), &janela);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setDefault(true);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), &janela);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnSelecionar);
    barra->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(grade);
    layout->addLayout(barra);
    janela.resize(420, 300);
    QObject::connect(btnSelecionar, &QPushButton::clicked, &janela, &QDialog::accept);
    QObject::connect(btnCancelar, &QPushButton::clicked, &janela, &QDialog::reject);
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, &janela, &QDialog::accept);
    grade->setFocus();

    // A closed dialog or a missing current row leaves BancoSelecionado unchanged.
    if (janela.exec() != QDialog::Accepted || grade->currentRow() < 0)
        return false;
    const Conta &escolhida = contas[grade->currentRow()];
    ctx.BancoSelecionado = escolhida.controle;
    // Controle is located here as a number, while the grid matched it as text.
    q.localizar(QStringLiteral("Controle"), escolhida.controle.toLongLong());
    return true;
}
