#pragma once
// The application object: errors that no screen caught reach TrataErro instead of ending the
// program.
#include <QApplication>

class Contexto;

class AplicacaoQuitanor : public QApplication {
public:
    AplicacaoQuitanor(int &argc, char **argv);

    // From now on errors that reach the event loop are logged and shown through this context.
    void instalarTrataErro(Contexto *ctx) { m_ctx = ctx; }

    bool notify(QObject *receptor, QEvent *evento) override;

private:
    Contexto *m_ctx = nullptr;
};
