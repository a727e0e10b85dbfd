#pragma once
// The main screen "Gestão de cobrança": runs the start-up on its first showing, then offers the
// work buttons. Its buttons stay locked until a login succeeds.
#include "app/Inicializacao.h"
#include "app/Principal.h"
#include <QMainWindow>

class Contexto;
class QPushButton;

class TfrmInicial : public QMainWindow {
    Q_OBJECT
public:
    TfrmInicial(Contexto &ctx, EntradaInicio entrada, QWidget *pai = nullptr);

    QPushButton *btnGerar;
    QPushButton *btnRetorno;
    QPushButton *btnListagem;
    QPushButton *btnEnviar;
    QPushButton *btnConfiguracoes;
    QPushButton *btnEncerrar;

    // The start-up; runs once (the first showing calls it).
    void FormActivate();
    bool iniciado() const { return m_iniciado; }
    // Exit code: 0, or 1 when the start-up ended the program at once.
    int codigoSaida() const { return m_codigoSaida; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPushButton *botao(const char *nome, const QString &legenda);
    void encerrarSe(bool continuar);

    Contexto &m_ctx;
    EntradaInicio m_entrada;
    Principal m_principal;
    bool m_ativado = false;
    bool m_iniciado = false;
    int m_codigoSaida = 0;
    bool m_encerrarJa = false;   // a fatal start-up error: closing logs nothing more
};
