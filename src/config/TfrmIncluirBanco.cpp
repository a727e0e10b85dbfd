/*
 * A dialog for adding one bank account to the supported banks' list, with all of its record kept
 * in a NovaConta owned by the dialog. Each show started by the program asks NovaConta to open a
 * new record, clears the fields and fills the initial number and cedente name from that record.
 * Choosing a bank asks NovaConta for the bank number shown beside it. "&Gravar" copies every field
 * into the record's columns and asks NovaConta to save it, closing with accept only when an
 * account was inserted; controleInserido then reports its controle.
 */
#include "config/TfrmIncluirBanco.h"
#include "app/Contexto.h"
#include "app/Log.h"
#include "config/BancosSuportados.h"
#include "config/NovaConta.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

// NovaConta is created once, with the dialog, so every opening of the same dialog reuses it and
// abrir starts each new record.
TfrmIncluirBanco::TfrmIncluirBanco(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx), m_conta(std::make_unique<NovaConta>(ctx))
{
    setObjectName(QStringLiteral("frmIncluirBanco"));
    setWindowTitle(QStringLiteral("Incluir Banco"));

    m_banco = new QComboBox(this);
    m_banco->setObjectName(QStringLiteral("cboBanco"));
    m_banco->setEditable(false);
    // The items follow BancosSuportados in order, so the combo index handed to escolherBanco is
    // the position in that table.
    for (const TBancos &b : BancosSuportados)
        m_banco->addItem(QString::fromUtf16(b.Nome));
    m_banco->setMinimumContentsLength(18);
    m_numero = campo("edtNumero", 3);
    // The bank number is filled only by the bank choice: read-only and never reached by Tab.
    m_numero->setReadOnly(true);
    m_numero->setFocusPolicy(Qt::NoFocus);
    m_local = campo("edtLocal", 50);
    m_cedente = campo("edtCedenteNome", 50);
    m_agencia = campo("edtAgencia", 8);
    m_agenciaDV = campo("edtAgenciaDV", 1);
    m_contaCorrente = campo("edtConta", 15);
    m_contaDV = campo("edtContaDV", 1);
    m_carteira = campo("edtCarteira", 3);
    m_convenio = campo("edtConvenio", 10);
    m_inicial = campo("edtInicial", 20);
    m_instrucoes = new QPlainTextEdit(this);
    m_instrucoes->setObjectName(QStringLiteral("memInstrucoes"));
    m_instrucoes->setTabChangesFocus(true);
    // Five text lines high plus a fixed 12 pixels; Tab leaves the box instead of typing a tab
    // character.
    m_instrucoes->setFixedHeight(m_instrucoes->fontMetrics().lineSpacing() * 5 + 12);

    const int letra = fontMetrics().averageCharWidth();
    // Width is letters times the average character width plus 16 pixels; with a 7-pixel average, a
    // DV field of 2 letters gets 30 pixels.
    auto largura = [letra](QWidget *w, int letras) { w->setFixedWidth(letras * letra + 16); };
    largura(m_numero, 5);
    largura(m_agenciaDV, 2);
    largura(m_contaDV, 2);
    largura(m_carteira, 5);
    largura(m_convenio, 12);
    largura(m_inicial, 22);

    // Columns: label, field, second label, its field, the rest. The bank list, the branch and
    // the account share one width so that "Número" and both "DV" line up.
    auto *grade = new QGridLayout;
    grade->setColumnStretch(4, 1);
    // Column 1 holds the long fields and the lists; at least 24 average characters wide.
    grade->setColumnMinimumWidth(1, 24 * letra);
    auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    int linha = 0;
    // Puts a right-aligned label in column 0 and its field in column 1 (filling the cell when
    // largo, else left-aligned), and an optional second label and field in columns 2 and 3. Each
    // call uses the next row.
    auto curto = [&](const QString &texto, QWidget *campo, const QString &textoExtra = {}, QWidget *extra = nullptr,
                     bool largo = false) {
        grade->addWidget(rotulo(texto, campo), linha, 0, direita);
        if (largo)
            grade->addWidget(campo, linha, 1);
        else
            grade->addWidget(campo, linha, 1, Qt::AlignLeft);
        if (extra) {
            grade->addWidget(rotulo(textoExtra, extra), linha, 2, direita);
            grade->addWidget(extra, linha, 3, Qt::AlignLeft);
        }
        ++linha;
    };
    // A long field spans columns 1 to 4, so it also takes the stretching column 4.
    auto longo = [&](const QString &texto, QWidget *campo, Qt::Alignment alinhamento) {
        grade->addWidget(rotulo(texto, campo), linha, 0, alinhamento);
        grade->addWidget(campo, linha, 1, 1, 4);
        ++linha;
    };
    curto(QStringLiteral("Banco"), m_banco, QStringLiteral("Número"), m_numero, true);
    longo(QStringLiteral("Local de pagamento"), m_local, direita);
    longo(QStringLiteral("Cedente"), m_cedente, direita);
    curto(QStringLiteral("Agência"), m_agencia, QStringLiteral("DV"), m_agenciaDV, true);
    curto(QStringLiteral("Conta"), m_contaCorrente, QStringLiteral("DV"), m_contaDV, true);
    curto(QStringLiteral("Carteria"), m_carteira);
    curto(QStringLiteral("Convênio"), m_convenio);
    curto(QStringLiteral("Nº inicial"), m_inicial);
    // Top-aligned label, because the instructions box is several lines tall.
    longo(QStringLiteral("Instruções"), m_instrucoes, Qt::AlignRight | Qt::AlignTop);

    m_gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    m_gravar->setObjectName(QStringLiteral("btnGravar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With autoDefault off, Enter in a field presses neither button.
    m_gravar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_gravar);
    botoes->addWidget(m_cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);
    setMinimumWidth(60 * letra);

    // setCurrentIndex(-1) in showEvent also emits this signal when the index was not already -1,
    // so bancoEscolhido may run with -1.
    connect(m_banco, &QComboBox::currentIndexChanged, this, &TfrmIncluirBanco::bancoEscolhido);
    connect(m_gravar, &QPushButton::clicked, this, &TfrmIncluirBanco::gravar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmIncluirBanco::~TfrmIncluirBanco() = default;

// A line edit owned by the dialog, named for lookup, that accepts at most tamanho characters.
QLineEdit *TfrmIncluirBanco::campo(const char *nome, int tamanho)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    return e;
}

QString TfrmIncluirBanco::controleInserido() const
{
    return m_conta->controleInserido();
}

void TfrmIncluirBanco::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only shows started by the program (show or exec) reset the form; a window-system show, such
    // as restoring from minimized, keeps what was typed.
    if (evento->spontaneous())
        return;
    if (!m_conta->abrir()) {
        // When the record cannot be opened, the reject is queued to run after showEvent returns,
        // so the dialog closes from the event loop rather than while it is being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Every field is cleared so nothing from an earlier opening survives into the new record.
    for (QLineEdit *e : {m_numero, m_local, m_cedente, m_agencia, m_agenciaDV, m_contaCorrente, m_contaDV, m_carteira,
                         m_convenio, m_inicial})
        e->clear();
    m_instrucoes->clear();
    m_banco->setCurrentIndex(-1);
    // These two come from the record just opened by abrir, so they must be set after the clearing
    // above.
    m_inicial->setText(m_conta->registro().texto(QStringLiteral("Inicial")));
    m_cedente->setText(m_conta->registro().texto(QStringLiteral("CedenteNome")));
    m_gravar->setEnabled(true);
    m_banco->setFocus();
}

void TfrmIncluirBanco::bancoEscolhido(int indice)
{
    m_numero->setText(m_conta->escolherBanco(indice));
}

// Order matters: fields reach the record first, then the button is disabled and the wait cursor
// set before the save. Only std::exception is caught.
void TfrmIncluirBanco::gravar()
{
    const QList<QPair<const char *, QString>> campos{
        {"Local", m_local->text()},
        {"CedenteNome", m_cedente->text()},
        {"CedenteAgencia", m_agencia->text()},
        {"CedenteAgenciaDV", m_agenciaDV->text()},
        {"CedenteConta", m_contaCorrente->text()},
        {"CedenteContaDV", m_contaDV->text()},
        {"Carteira", m_carteira->text()},
        {"Convenio", m_convenio->text()},
        {"Inicial", m_inicial->text()},
        {"Instrucoes", m_instrucoes->toPlainText()},
    };
    for (const auto &[coluna, texto] : campos)
        m_conta->definir(QLatin1String(coluna), texto);

    m_gravar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool inserida = false;
    try {
        inserida = m_conta->gravar();
    } catch (const std::exception &e) {
        // The override cursor is a stack: set, restore for the error message, set again, then the
        // final restore below leaves it balanced at zero.
        QApplication::restoreOverrideCursor();
        TrataErro(m_ctx, TextoDoErro(e));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_gravar->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // A false return from the save leaves the dialog open with the typed fields kept.
    if (inserida)
        accept();
}
