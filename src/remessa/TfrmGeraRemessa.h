#pragma once
// "Geração do Arquivo Remessa": the folder box, the buttons and the progress of a run. The work
// itself is GeracaoRemessa's; this screen only shows it.
#include "app/BarraProgresso.h"
#include "remessa/GeracaoRemessa.h"
#include <QDialog>
#include <memory>

class Contexto;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
struct Telas;

class TfrmGeraRemessa : public QDialog, private PainelRemessa {
    Q_OBJECT
public:
    explicit TfrmGeraRemessa(Contexto &ctx, QWidget *pai = nullptr);

    QLineEdit *edtPasta;
    QPushButton *btnEscolherPasta;
    QPushButton *btnGerar;
    QPushButton *btnReverter;
    QPushButton *btnSair;
    QProgressBar *GaugeRemessa;
    QStatusBar *StatusBar;
    QLabel *painelBanco;   // first panel of the status bar
    QLabel *painelStatus;  // second panel

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void FormShow();
    void btnEscolherPastaClick();
    void btnGerarClick();
    void btnReverterClick();

    // PainelRemessa
    void status(const QString &texto) override;
    void iniciarProgresso(int maximo, const QString &etapa) override;
    void avancarProgresso() override;
    void ocultarProgresso() override;
    void ampulheta(bool ligada) override;
    void travarControles(bool travar) override;
    void processarEventos() override;

    Contexto &m_ctx;
    GeracaoRemessa m_geracao;
    std::unique_ptr<BarraProgresso> m_barra;
    int m_cursores = 0;
    bool m_executando = false;
};

// Shows the screen modally over `pai` for the account on qryBancos.
void AbrirGeraRemessa(Contexto &ctx, QWidget *pai);
// Puts the screen in the main screen's table.
void RegistrarTelaRemessa(Telas &telas);
