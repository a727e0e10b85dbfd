/*
 * Dialog that edits the bank accounts in a grid over the cdsBancos cache of ContasBancarias, with
 * buttons to save, add an account, edit the beneficiary and leave. Cell edits stay in the cache's
 * row that is in edit. Moving to another row posts that row, and a refused post sends the cursor
 * back. Each button first closes any open cell editor so its text reaches the cache. Sair, Esc,
 * the close box and a save all leave through tentarFechar, which asks ContasBancarias and
 * remembers the answer in m_fechado.
 */
#include "config/TfrmConfiguracoes.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "config/ContasBancarias.h"
#include "config/TfrmConfigCedente.h"
#include "config/TfrmIncluirBanco.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Cells take no more than their column holds; the bank number takes digits only.
class DelegadoBancos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Number columns get a new editor that accepts 0 to 999 and replaces the default one, and text
    // editors are capped at the column size. Columns outside colunasGrade keep the default editor.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        const auto &colunas = CacheBancos::colunasGrade();
        if (indice.column() < 0 || indice.column() >= colunas.size())
            return w;
        const CacheBancos::ColunaGrade &c = colunas[indice.column()];
        if (c.numero) {
            auto *e = new QLineEdit(pai);
            e->setValidator(new QIntValidator(0, 999, e));
            e->setMaxLength(c.tamanho);
            // The default editor is deleted because it has been replaced.
            delete w;
            return e;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setMaxLength(c.tamanho);
        return w;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        if (auto *e = qobject_cast<QLineEdit *>(editor)) {
            const QVariant v = indice.data(Qt::EditRole);
            // A null cell shows as an empty box.
            e->setText(v.isNull() ? QString() : v.toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, indice);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        if (auto *e = qobject_cast<QLineEdit *>(editor)) {
            // The typed text always goes back as a string, even for number columns and even when
            // it is empty.
            modelo->setData(indice, e->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
};

// The grid can close its open editor on request (the buttons act on what was typed).
class GradeBancos : public QTableView {
public:
    using QTableView::QTableView;
    void confirmar()
    {
        // There is nothing to do unless a cell editor is open.
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            // The data is committed first, because closing the editor alone would discard the
            // typed text.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};
}

TfrmConfiguracoes::TfrmConfiguracoes(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx), m_contas(new ContasBancarias(ctx, this))
{
    setObjectName(QStringLiteral("frmConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));

    m_contas->cdsBancos().setObjectName(QStringLiteral("cdsBancos"));
    m_grade = new GradeBancos(this);
    m_grade->setObjectName(QStringLiteral("dbgBancos"));
    m_grade->setModel(&m_contas->cdsBancos());
    m_grade->setItemDelegate(new DelegadoBancos(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, so typing over a cell replaces its contents.
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 8);
    m_grade->horizontalHeader()->setHighlightSections(false);
    const int larguraLetra = m_grade->fontMetrics().averageCharWidth();
    const auto &colunas = CacheBancos::colunasGrade();
    for (int i = 0; i < colunas.size(); ++i) {
        const int titulo = m_grade->fontMetrics().horizontalAdvance(QString::fromUtf16(colunas[i].titulo)) + 16;
        // Each column is as wide as its title or its declared character width, whichever is
        // larger. For example, a width of 3 at 7 pixels per letter gives 33 pixels unless the
        // title needs more.
        m_grade->setColumnWidth(i, qMax(titulo, colunas[i].largura * larguraLetra + 12));
    }

    m_apagar = new QCheckBox(QStringLiteral("Apagar arquivo de retorno após leitura"), this);
    m_apagar->setObjectName(QStringLiteral("chkApagarArquivo"));
    m_gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    m_gravar->setObjectName(QStringLiteral("btnGravar"));
    m_incluir = new QPushButton(QStringLiteral("&Incluir"), this);
    m_incluir->setObjectName(QStringLiteral("btnIncluir"));
    m_cedente = new QPushButton(QStringLiteral("&Configurar cedente"), this);
    m_cedente->setObjectName(QStringLiteral("btnConfigurarCedente"));
    m_sair = new QPushButton(QStringLiteral("&Sair"), this);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    // Enter belongs to the grid's cells, not to a button.
    for (QPushButton *b : {m_gravar, m_incluir, m_cedente, m_sair}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_apagar);
    botoes->addStretch();
    botoes->addWidget(m_gravar);
    botoes->addWidget(m_incluir);
    botoes->addWidget(m_cedente);
    botoes->addWidget(m_sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    resize(1180, 380);

    connect(m_gravar, &QPushButton::clicked, this, &TfrmConfiguracoes::gravar);
    connect(m_incluir, &QPushButton::clicked, this, &TfrmConfiguracoes::incluir);
    connect(m_cedente, &QPushButton::clicked, this, &TfrmConfiguracoes::configurarCedente);
    connect(m_sair, &QPushButton::clicked, this, &TfrmConfiguracoes::reject);
    // clicked is emitted only for the user's click, so setChecked in showEvent does not write the
    // setting back.
    connect(m_apagar, &QCheckBox::clicked, this, [this](bool marcado) { m_contas->setApagarRetorno(marcado); });
    connect(&m_contas->cdsBancos(), &CacheBancos::estadoMudou, this,
            [this](bool emEdicao) { m_incluir->setEnabled(!emEdicao); });
    // After a refused post, focus returns to the grid so the row can be corrected.
    connect(m_contas, &ContasBancarias::postRecusado, this, [this] { m_grade->setFocus(); });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &nova, const QModelIndex &anterior) { linhaMudou(nova.row(), anterior.row()); });
}

TfrmConfiguracoes::~TfrmConfiguracoes() = default;

int TfrmConfiguracoes::linhaAtual() const
{
    const QModelIndex i = m_grade->currentIndex();
    // Returns -1 when the grid has no current cell.
    return i.isValid() ? i.row() : -1;
}

void TfrmConfiguracoes::confirmarCelula()
{
    static_cast<GradeBancos *>(m_grade)->confirmar();
}

void TfrmConfiguracoes::irParaLinha(int linha)
{
    if (linha < 0)
        return;
    const int coluna = m_grade->currentIndex().isValid() ? m_grade->currentIndex().column() : 0;
    // The current column is kept, so moving to another row does not jump the cursor to the first
    // cell.
    m_grade->setCurrentIndex(m_contas->cdsBancos().index(linha, coluna));
}

void TfrmConfiguracoes::ajustarColunas()
{
    // Each column as wide as its title and its longest value, within reason; the window grows
    // to show them all when the screen has room.
    const int letra = m_grade->fontMetrics().averageCharWidth();
    const auto &colunas = CacheBancos::colunasGrade();
    int total = 4;
    for (int i = 0; i < colunas.size(); ++i) {
        const int minimo = qMax(m_grade->horizontalHeader()->sectionSizeHint(i), colunas[i].largura * letra + 12);
        m_grade->resizeColumnToContents(i);
        // The width is at least the minimum and at most 40 letters, unless the minimum is larger.
        // With 7-pixel letters, a 100-pixel minimum and a 400-pixel content width, the column gets
        // 280.
        const int largura = qBound(minimo, m_grade->columnWidth(i), qMax(minimo, 40 * letra));
        m_grade->setColumnWidth(i, largura);
        total += largura;
    }
    // Without a screen, an area of 1280 by 800 is assumed.
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const int margens = width() - m_grade->viewport()->width();
    // The window only grows, and never beyond 90% of the screen width; on a 1280-pixel screen a
    // desired 1400 becomes 1152.
    const int desejada = qMin(total + margens, tela.width() * 9 / 10);
    if (desejada > width())
        resize(desejada, height());
}

void TfrmConfiguracoes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only a show requested by the program reopens the accounts; a show from the window system
    // keeps pending edits.
    if (evento->spontaneous())
        return;
    // The flag is reset so that a dialog shown again asks again before closing.
    m_fechado = false;
    try {
        const int linha = m_contas->abrir();
        m_apagar->setChecked(m_contas->apagarRetorno());
        m_incluir->setEnabled(true);
        irParaLinha(linha);
        ajustarColunas();
    } catch (const std::exception &e) {
        // A failed open is reported, and the dialog stays with focus on the grid.
        TrataErro(m_ctx, TextoDoErro(e));
    }
    m_grade->setFocus();
}

void TfrmConfiguracoes::linhaMudou(int nova, int anterior)
{
    // This ignores the row change that irParaLinha below makes while going back.
    if (m_voltando)
        return;
    CacheBancos &cds = m_contas->cdsBancos();
    // There is nothing to post when no row is in edit, when the cursor is on the row being edited,
    // or when there was no previous row.
    if (!cds.emEdicao() || cds.linhaEmEdicao() == nova || anterior < 0)
        return;
    if (cds.postar())
        return;
    // If postar fails and the row is still in edit, the post was refused. If the edit was dropped
    // instead, the cursor stays where the user moved it.
    if (cds.emEdicao()) {
        // Refused: the user stays on the row being edited.
        m_voltando = true;
        irParaLinha(cds.linhaEmEdicao());
        m_voltando = false;
    }
}

void TfrmConfiguracoes::gravar()
{
    // The open cell is committed first so the save includes it.
    confirmarCelula();
    try {
        // The dialog closes only when the save succeeded and ContasBancarias also lets the screen
        // close.
        if (m_contas->gravar(linhaAtual()) && tentarFechar())
            QDialog::accept();
    } catch (const std::exception &e) {
        TrataErro(m_ctx, TextoDoErro(e));
    }
}

void TfrmConfiguracoes::incluir()
{
    // What was just typed in a cell is posted (and checked) before the new account.
    confirmarCelula();
    // A refused post keeps the inclusion screen from opening.
    if (!m_contas->cdsBancos().postar())
        return;
    TfrmIncluirBanco inclusao(m_ctx, this);
    if (inclusao.exec() != QDialog::Accepted)
        return;
    try {
        // The list is reloaded, and the cursor moves to the new account's row, found by its
        // Controle.
        irParaLinha(m_contas->recarregar(inclusao.controleInserido()));
    } catch (const std::exception &e) {
        TrataErro(m_ctx, TextoDoErro(e));
    }
}

void TfrmConfiguracoes::configurarCedente()
{
    TfrmConfigCedente cedente(m_ctx, this);
    cedente.exec();
}

bool TfrmConfiguracoes::tentarFechar()
{
    // Once closing has been allowed, later calls do not ask again, such as the accept after gravar
    // followed by the close event.
    if (m_fechado)
        return true;
    confirmarCelula();
    try {
        if (!m_contas->fechar(linhaAtual()))
            return false;
    } catch (const std::exception &e) {
        TrataErro(m_ctx, TextoDoErro(e));
        // An error keeps the dialog open.
        return false;
    }
    m_fechado = true;
    return true;
}

void TfrmConfiguracoes::reject()
{
    // Esc in the grid gives up the row being edited first (its stored values come back); with
    // no row in edit it presses "&Sair".
    if (m_grade->hasFocus() && m_contas->cdsBancos().emEdicao()) {
        // Only the row edit is dropped, and the dialog stays open.
        m_contas->cdsBancos().cancelar();
        return;
    }
    if (tentarFechar())
        QDialog::reject();
}

void TfrmConfiguracoes::closeEvent(QCloseEvent *evento)
{
    if (!tentarFechar()) {
        evento->ignore();
        return;
    }
    evento->accept();
    // This makes exec return Rejected for a window closed by its close box, once tentarFechar has
    // agreed.
    QDialog::reject();
}
