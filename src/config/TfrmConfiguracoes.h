#pragma once
// "Configurações": the active bank accounts edited in a grid, saved together on "&Gravar".
#include <QDialog>

class Contexto;
class ContasBancarias;
class QCheckBox;
class QPushButton;
class QTableView;

class TfrmConfiguracoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfiguracoes(Contexto &ctx, QWidget *pai = nullptr);
    ~TfrmConfiguracoes() override;

    ContasBancarias &trabalho() { return *m_contas; }
    // The grid's current row, -1 when there is none.
    int linhaAtual() const;
    // Ends an edit still open in a cell, so that what was typed reaches the cache.
    void confirmarCelula();

    void reject() override;   // Esc presses "&Sair"

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void gravar();
    void incluir();
    void configurarCedente();
    void linhaMudou(int nova, int anterior);
    void irParaLinha(int linha);
    void ajustarColunas();
    // Runs the leaving work once; false when the screen is to stay open.
    bool tentarFechar();

    Contexto &m_ctx;
    ContasBancarias *m_contas;
    QTableView *m_grade;
    QCheckBox *m_apagar;
    QPushButton *m_gravar;
    QPushButton *m_incluir;
    QPushButton *m_cedente;
    QPushButton *m_sair;
    bool m_voltando = false;   // moving back to a row whose post was refused
    bool m_fechado = false;    // the close work already ran
};
