#pragma once
// "Listagem de boletos registrados": the grid of the chosen account's boletos sent to the bank,
// the search, and the boleto of the selected row printed or e-mailed. The work is Listagem's;
// this screen only shows it.
#include "listagem/Listagem.h"
#include <QDialog>

class Contexto;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
struct Telas;

class TfrmListagem : public QDialog, private PainelListagem {
    Q_OBJECT
public:
    explicit TfrmListagem(Contexto &ctx, QWidget *pai = nullptr);

    QPushButton *btnImprimir;
    QPushButton *btnEnviar;
    QPushButton *btnPesquisar;
    QPushButton *btnSair;
    QPushButton *btnMostrarTodos;
    QTableView *grdBoletos;
    QStatusBar *StatusBar;
    QLabel *painelBanco;   // first panel: account and count
    QLabel *painelTotal;   // second panel: total

    Listagem &listagem() { return m_listagem; }
    // The grid's current row (-1 when it has none).
    int linhaAtual() const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void gerar(int acao);
    void ajustarBotoes();

    // PainelListagem
    void ampulheta(bool ligada) override;
    void travarControles(bool travar) override;
    void mostrarGrade(bool visivel) override;
    void status(const QString &banco, const QString &total) override;
    void mostrarTodos(bool visivel) override;
    void focarGrade() override;
    void processarEventos() override;

    Contexto &m_ctx;
    Listagem m_listagem;
    int m_cursores = 0;
    int m_ocupado = 0;
};

// Shows the screen modally over `pai` for the account on qryBancos.
void AbrirListagem(Contexto &ctx, QWidget *pai);
// Puts the screen in the main screen's table.
void RegistrarTelaListagem(Telas &telas);
