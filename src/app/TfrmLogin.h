#pragma once
// The login screen: host user name and password, five attempts (LoginTela does the work).
#include <QDialog>

class Contexto;
class QLineEdit;
class QPushButton;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(Contexto &ctx, QWidget *pai = nullptr);

    QLineEdit *edtUsu;
    QLineEdit *edtSenha;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void edtChange();
    void btnOKClick();
    void btnCancelarClick();

    Contexto &m_ctx;
    bool m_mostrado = false;
};
