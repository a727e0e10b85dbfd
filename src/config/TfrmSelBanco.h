#pragma once
// "Selecione o banco": the choice among the active accounts before a work screen opens.
#include <QDialog>
#include <memory>

class Contexto;
class EscolhaConta;
class QPushButton;
class QTableWidget;

class TfrmSelBanco : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelBanco(Contexto &ctx, QWidget *pai = nullptr);
    ~TfrmSelBanco() override;

    // Whether a row was chosen (read after the screen closes).
    bool Selecionou() const;

protected:
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void selecionar();

    std::unique_ptr<EscolhaConta> m_escolha;
    QTableWidget *m_grade;
    QPushButton *m_selecionar;
    QPushButton *m_cancelar;
};

// ChamaForm's choice among two or more active accounts (qryBancos open on them): shows the
// selection screen and tells whether an account was chosen.
bool SelecionarBanco(Contexto &ctx, QWidget *pai);
