#pragma once
// "Processar Arquivo de Retorno": the file box, "&Procurar", "Processar &Retorno" and "&Sair",
// a progress bar and a two-panel status bar. The work is ProcessamentoRetorno's; this screen
// only shows it.
#include "app/BarraProgresso.h"
#include <QDialog>
#include <memory>

class Contexto;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class ProcessamentoRetorno;

class TfrmLerRetorno : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLerRetorno(Contexto &ctx, QWidget *pai = nullptr);
    ~TfrmLerRetorno() override;

    QLineEdit *edtArquivoRetorno;
    QPushButton *btnProcurar;
    QPushButton *btnLer;
    QPushButton *btnSair;
    QProgressBar *Gauge1;
    QStatusBar *StatusBar;
    QLabel *painel0;
    QLabel *painel1;

    // The work of the screen (its dialog folder, the counters of the last run).
    ProcessamentoRetorno &processamento() { return *m_processamento; }

    void btnProcurarClick();
    void btnLerClick();

    // Closing is refused while the screen works (a search or a run).
    void done(int resultado) override;
    bool ocupada() const { return m_ocupado > 0; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void FormShow();
    void travar(bool travado);

    Contexto &m_ctx;
    std::unique_ptr<ProcessamentoRetorno> m_processamento;
    std::unique_ptr<BarraProgresso> m_barra;
    int m_ocupado = 0;
};

struct Telas;

// Shows the screen over the main screen for the chosen account (qryBancos on its row).
void AbrirTfrmLerRetorno(Contexto &ctx, QWidget *pai);
// Puts the screen behind the main screen's "&Processar arquivo retorno..." button.
void RegistrarTelaRetorno(Telas &telas);
