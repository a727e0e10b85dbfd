/*
 * Dialog for the beneficiary's registration data and one Pix key per account. It is a thin view
 * over ConfigCedente, which loads the data and decides whether a save or an exit may go ahead.
 * showEvent loads and shows the data, and any edit sets m_alterado. Salvar and Sair pass the field
 * values and that flag to ConfigCedente; the dialog closes only when it agrees, and otherwise the
 * checked values are shown back. Esc and the window's close button both go through sair, and
 * m_terminado tells closeEvent that the dialog has already finished.
 */
#include "config/TfrmConfigCedente.h"
#include "config/ConfigCedente.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
QValidator *somenteDigitos(int maximo, QObject *dono)
{
    // The validator matches the whole text: up to maximo digits, with an empty box also accepted.
    // For a CEP, maximo is 8.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maximo)), dono);
}

// A CNPJ since July 2026 may carry letters: digits and letters, taken in upper case as typed.
class ValidadorCNPJ : public QRegularExpressionValidator {
public:
    explicit ValidadorCNPJ(QObject *dono)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]{0,14}")), dono) {}
    State validate(QString &texto, int &pos) const override
    {
        // Upper-casing before the check lets a typed lower-case letter be accepted as its capital.
        texto = texto.toUpper();
        return QRegularExpressionValidator::validate(texto, pos);
    }
};
}

TfrmConfigCedente::TfrmConfigCedente(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_cedente(std::make_unique<ConfigCedente>(ctx))
{
    setObjectName(QStringLiteral("frmConfigCedente"));
    setWindowTitle(m_cedente->titulo());

    // Every line edit marks the form as changed on any text change, including changes made by
    // mostrar. Enter in these edits is handled by eventFilter.
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        connect(e, &QLineEdit::textChanged, this, [this] { m_alterado = true; });
        e->installEventFilter(this);
        return e;
    };
    m_cnpj = edit("edtCNPJ");
    m_cnpj->setValidator(new ValidadorCNPJ(m_cnpj));
    m_razaoSocial = edit("edtRazaoSocial");
    m_logradouro = edit("edtLogradouro");
    m_numero = edit("edtNumero");
    m_complemento = edit("edtComplemento");
    m_bairro = edit("edtBairro");
    m_municipio = edit("edtMunicipio");
    m_uf = new QComboBox(this);
    m_uf->setObjectName(QStringLiteral("cboxUF"));
    m_uf->setEditable(true);
    // Typed text is never added to the list of states, and the two-character limit applies to what
    // is typed.
    m_uf->setInsertPolicy(QComboBox::NoInsert);
    m_uf->addItems(UnidadesFederacao());
    m_uf->lineEdit()->setMaxLength(2);
    m_uf->installEventFilter(this);
    // The filter is installed on both the box and its line edit, so Enter moves focus whichever of
    // them has it.
    m_uf->lineEdit()->installEventFilter(this);
    // The state is typed in capitals whatever the keyboard gives.
    connect(m_uf->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            // setText moves the cursor to the end, so putting it back keeps typing in the middle
            // of the text in place.
            const int cursor = m_uf->lineEdit()->cursorPosition();
            m_uf->lineEdit()->setText(maiusculo);
            m_uf->lineEdit()->setCursorPosition(cursor);
        }
    });
    connect(m_uf, &QComboBox::currentTextChanged, this, [this] { m_alterado = true; });
    m_cep = edit("edtCEP");
    m_cep->setValidator(somenteDigitos(8, m_cep));

    // Widths are counted in average characters plus a margin, so they follow the font.
    const int letra = fontMetrics().averageCharWidth();
    m_cnpj->setFixedWidth(18 * letra + 16);
    m_numero->setFixedWidth(10 * letra + 16);
    m_cep->setFixedWidth(10 * letra + 16);
    m_uf->setFixedWidth(8 * letra + 24);

    auto *grade = new QGridLayout;
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    auto rotulo = [this, grade](const QString &texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna, Qt::AlignRight | Qt::AlignVCenter);
    };
    rotulo(QStringLiteral("CNPJ"), m_cnpj, 0, 0);
    grade->addWidget(m_cnpj, 0, 1, Qt::AlignLeft);
    rotulo(QStringLiteral("Razão Social"), m_razaoSocial, 1, 0);
    grade->addWidget(m_razaoSocial, 1, 1, 1, 3);
    rotulo(QStringLiteral("Endereço"), m_logradouro, 2, 0);
    grade->addWidget(m_logradouro, 2, 1, 1, 3);
    rotulo(QStringLiteral("Número"), m_numero, 3, 0);
    grade->addWidget(m_numero, 3, 1, Qt::AlignLeft);
    rotulo(QStringLiteral("Complemento"), m_complemento, 3, 2);
    grade->addWidget(m_complemento, 3, 3);
    rotulo(QStringLiteral("Bairro"), m_bairro, 4, 0);
    grade->addWidget(m_bairro, 4, 1, 1, 3);
    rotulo(QStringLiteral("Município"), m_municipio, 5, 0);
    grade->addWidget(m_municipio, 5, 1, 1, 3);
    rotulo(QStringLiteral("Estado"), m_uf, 6, 0);
    grade->addWidget(m_uf, 6, 1, Qt::AlignLeft);
    rotulo(QStringLiteral("CEP"), m_cep, 6, 2);
    grade->addWidget(m_cep, 6, 3, Qt::AlignLeft);

    // One row per active account: the account, and its Pix key for the boletos híbridos.
    m_chavesPix = new QTableWidget(0, 2, this);
    m_chavesPix->setObjectName(QStringLiteral("tblChavePix"));
    m_chavesPix->setHorizontalHeaderLabels({QStringLiteral("Conta"), QStringLiteral("Chave Pix")});
    m_chavesPix->horizontalHeader()->setStretchLastSection(true);
    m_chavesPix->verticalHeader()->hide();
    m_chavesPix->setColumnWidth(0, 24 * letra);
    m_chavesPix->setMinimumHeight(6 * fontMetrics().height());
    connect(m_chavesPix, &QTableWidget::itemChanged, this, [this] { m_alterado = true; });
    auto *rotuloPix = new QLabel(QStringLiteral("Chave Pix"), this);
    rotuloPix->setBuddy(m_chavesPix);

    m_salvar = new QPushButton(QStringLiteral("Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("btnSalvar"));
    m_sair = new QPushButton(QStringLiteral("Sair"), this);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_sair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addSpacing(6);
    layout->addWidget(rotuloPix);
    layout->addWidget(m_chavesPix);
    layout->addSpacing(6);
    layout->addLayout(botoes);
    setMinimumWidth(64 * letra);

    setTabOrder(m_cnpj, m_razaoSocial);
    setTabOrder(m_razaoSocial, m_logradouro);
    setTabOrder(m_logradouro, m_numero);
    setTabOrder(m_numero, m_complemento);
    setTabOrder(m_complemento, m_bairro);
    setTabOrder(m_bairro, m_municipio);
    setTabOrder(m_municipio, m_uf);
    setTabOrder(m_uf, m_cep);
    setTabOrder(m_cep, m_chavesPix);
    setTabOrder(m_chavesPix, m_salvar);
    setTabOrder(m_salvar, m_sair);

    connect(m_salvar, &QPushButton::clicked, this, &TfrmConfigCedente::salvar);
    connect(m_sair, &QPushButton::clicked, this, &TfrmConfigCedente::sair);
}

TfrmConfigCedente::~TfrmConfigCedente() = default;

DadosCedente TfrmConfigCedente::dados() const
{
    DadosCedente d;
    d.cnpj = m_cnpj->text();
    d.razaoSocial = m_razaoSocial->text();
    d.logradouro = m_logradouro->text();
    d.numero = m_numero->text();
    d.complemento = m_complemento->text();
    d.bairro = m_bairro->text();
    d.cidade = m_municipio->text();
    d.estado = m_uf->currentText();
    d.cep = m_cep->text();
    d.chavesPix = m_contasPix;
    // Rows are matched to m_contasPix by position. A row without an item keeps the key it was
    // loaded with.
    for (int i = 0; i < m_chavesPix->rowCount() && i < int(d.chavesPix.size()); ++i)
        if (const QTableWidgetItem *item = m_chavesPix->item(i, 1))
            d.chavesPix[std::size_t(i)].chave = item->text();
    return d;
}

void TfrmConfigCedente::mostrar(const DadosCedente &d)
{
    m_cnpj->setText(d.cnpj);
    m_razaoSocial->setText(d.razaoSocial);
    m_logradouro->setText(d.logradouro);
    m_numero->setText(d.numero);
    m_complemento->setText(d.complemento);
    m_bairro->setText(d.bairro);
    m_municipio->setText(d.cidade);
    m_uf->setCurrentIndex(-1);
    m_uf->setEditText(d.estado);
    m_cep->setText(d.cep);
    // itemChanged is blocked while the rows are rebuilt, so filling the table does not set
    // m_alterado.
    const QSignalBlocker bloqueio(m_chavesPix);
    // The account list is kept separately so that dados can rebuild each entry, changing only the
    // key typed in column 1.
    m_contasPix = d.chavesPix;
    m_chavesPix->setRowCount(int(d.chavesPix.size()));
    for (int i = 0; i < int(d.chavesPix.size()); ++i) {
        auto *conta = new QTableWidgetItem(d.chavesPix[std::size_t(i)].conta);
        // The cell is enabled but not editable; only the key column can be typed in.
        conta->setFlags(Qt::ItemIsEnabled);
        m_chavesPix->setItem(i, 0, conta);
        m_chavesPix->setItem(i, 1, new QTableWidgetItem(d.chavesPix[std::size_t(i)].chave));
    }
}

void TfrmConfigCedente::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only a show requested by the program reloads the data. A show from the window system, such
    // as restoring the window, keeps what was typed.
    if (evento->spontaneous())
        return;
    m_terminado = false;
    if (const std::optional<DadosCedente> d = m_cedente->carregar()) {
        DadosCedente mostrado = *d;
        // The boxes take digits only; a CEP stored with its dash is shown by its digits.
        mostrado.cep = mostrado.cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        mostrar(mostrado);
    }
    // Loading went through setText, which set the flag, so the flag is cleared here because loaded
    // data is not a change.
    m_alterado = false;

    // Focus goes to the first blank field in this order, which differs from the tab order. If none
    // is blank, focus goes to Sair.
    for (QLineEdit *e : {m_cnpj, m_razaoSocial, m_logradouro, m_cep, m_municipio, m_bairro, m_numero, m_complemento}) {
        if (e->text().trimmed().isEmpty()) {
            e->setFocus();
            return;
        }
    }
    m_sair->setFocus();
}

bool TfrmConfigCedente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter moves focus to the next field instead of pressing a button, and the event
            // stops here.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmConfigCedente::terminar()
{
    // The flag is set before reject so that closeEvent, if it is reached, lets the window close
    // without asking again.
    m_terminado = true;
    QDialog::reject();
}

void TfrmConfigCedente::salvar()
{
    DadosCedente d = dados();
    // ConfigCedente may change d, which is why d is shown back when the save is refused.
    if (m_cedente->salvar(d, m_alterado)) {
        terminar();
        return;
    }
    // Refused: the fields show what was checked (blanks removed, the CEP by its digits), and
    // they still count as changed.
    mostrar(d);
    m_alterado = true;
}

void TfrmConfigCedente::sair()
{
    DadosCedente d = dados();
    if (m_cedente->sair(d, m_alterado)) {
        terminar();
        return;
    }
    // The dialog stays open: whatever ConfigCedente left in d is shown and counts as changed, as
    // in salvar.
    mostrar(d);
    m_alterado = true;
}

void TfrmConfigCedente::reject()
{
    // Esc runs the same check as the Sair button. QDialog::reject is reached only through
    // terminar.
    sair();
}

void TfrmConfigCedente::closeEvent(QCloseEvent *evento)
{
    // Closing from the title bar asks the same question as Sair, and the window stays open when
    // ConfigCedente refuses.
    if (!m_terminado) {
        sair();
        if (!m_terminado) {
            evento->ignore();
            return;
        }
    }
    evento->accept();
}
