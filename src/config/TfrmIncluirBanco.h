#pragma once
// "Incluir Banco": a new account of one of the supported banks.
#include <QDialog>

class Contexto;
class NovaConta;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmIncluirBanco : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIncluirBanco(Contexto &ctx, QWidget *pai = nullptr);
    ~TfrmIncluirBanco() override;

    // Controle of the account inserted (empty when none was).
    QString controleInserido() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void bancoEscolhido(int indice);
    void gravar();
    QLineEdit *campo(const char *nome, int tamanho);

    Contexto &m_ctx;
    std::unique_ptr<NovaConta> m_conta;
    QComboBox *m_banco;
    QLineEdit *m_numero;
    QLineEdit *m_local;
    QLineEdit *m_cedente;
    QLineEdit *m_agencia;
    QLineEdit *m_agenciaDV;
    QLineEdit *m_contaCorrente;
    QLineEdit *m_contaDV;
    QLineEdit *m_carteira;
    QLineEdit *m_convenio;
    QLineEdit *m_inicial;
    QPlainTextEdit *m_instrucoes;
    QPushButton *m_gravar;
    QPushButton *m_cancelar;
};
