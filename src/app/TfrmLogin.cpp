/*
 * Login dialog that leaves every check to LoginTela. OK is enabled only while
 * LoginTela::podeConfirmar accepts the two texts. Pressing OK lets LoginTela::confirmar choose to
 * accept, to reject, or to keep the dialog open for another try. Each showing refills the user box
 * with the proposed user and puts the focus where typing starts.
 */
#include "app/TfrmLogin.h"
#include "app/Login.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmLogin::TfrmLogin(Contexto &ctx, QWidget *pai)
    : QDialog(pai), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acesso ao sistema"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    auto *lblUsu = new QLabel(QStringLiteral("Usuário: "), this);
    auto *lblSenha = new QLabel(QStringLiteral("Senha: "), this);
    edtUsu = new QLineEdit(this);
    edtUsu->setObjectName(QStringLiteral("edtUsu"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(6);
    edtSenha->setEchoMode(QLineEdit::Password);
    // The style sheet sets, by its code point, the character shown for each typed one; input stops
    // at six characters.
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblUsu->setBuddy(edtUsu);
    lblSenha->setBuddy(edtSenha);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // OK starts disabled; edtChange enables it as the two boxes change.
    btnOK->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *grade = new QGridLayout;
    grade->addWidget(lblUsu, 0, 0);
    grade->addWidget(edtUsu, 0, 1);
    grade->addWidget(lblSenha, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtUsu->setMinimumWidth(180);
    setTabOrder(edtUsu, edtSenha);
    setTabOrder(edtSenha, btnOK);
    setTabOrder(btnOK, btnCancelar);

    // The filter sees Enter in the two boxes before QDialog would treat it as a press of the
    // default button.
    edtUsu->installEventFilter(this);
    edtSenha->installEventFilter(this);
    connect(edtUsu, &QLineEdit::textChanged, this, &TfrmLogin::edtChange);
    connect(edtSenha, &QLineEdit::textChanged, this, &TfrmLogin::edtChange);
    connect(btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmLogin::btnCancelarClick);
}

void TfrmLogin::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The dialog is raised and activated only the first time, to come in front of the main window.
    if (!m_mostrado) {
        m_mostrado = true;
        raise();
        activateWindow();
    }
    QCoreApplication::processEvents();
    // Setting the text fires textChanged, so OK's state is recomputed here too; an empty proposal
    // focuses the user box, any other focuses the password.
    edtUsu->setText(LoginTela::usuarioProposto(m_ctx));
    if (edtUsu->text().isEmpty())
        edtUsu->setFocus();
    else
        edtSenha->setFocus();
}

void TfrmLogin::keyPressEvent(QKeyEvent *evento)
{
    // Esc presses "&Cancelar" (with its message) instead of closing silently.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        btnCancelar->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in an edit box moves on to the next control.
    if ((objeto == edtUsu || objeto == edtSenha) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // focusNextChild follows the tab order set in the constructor: user, password, OK.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmLogin::edtChange()
{
    btnOK->setEnabled(LoginTela::podeConfirmar(edtUsu->text(), edtSenha->text()));
}

void TfrmLogin::btnOKClick()
{
    switch (LoginTela::confirmar(m_ctx, edtUsu->text(), edtSenha->text())) {
    case LoginTela::Resultado::Entrou:
        accept();
        break;
    case LoginTela::Resultado::Cancelar:
        reject();
        break;
    // The dialog stays open; any count of attempts is kept by LoginTela.
    case LoginTela::Resultado::TentarDeNovo:
        edtUsu->setFocus();
        break;
    }
}

void TfrmLogin::btnCancelarClick()
{
    // LoginTela::cancelar runs while the dialog is still open; after reject the main window reads
    // NivelAcesso to decide whether to go on.
    LoginTela::cancelar(m_ctx);
    reject();
}
