#pragma once
// The application object: Qt's own texts in Portuguese, and errors that no screen caught reach
// TrataErro instead of ending the program.
#include <QApplication>
#include <functional>

class Contexto;

class AplicacaoQuitanor : public QApplication {
public:
    AplicacaoQuitanor(int &argc, char **argv);

    // From now on errors that reach the event loop are logged and shown through this context.
    void instalarTrataErro(Contexto *ctx) { m_ctx = ctx; }

    bool notify(QObject *receptor, QEvent *evento) override;

    // Runs one delivery of an event; an error it raises goes to TrataErro (or to stderr
    // before the start-up installed the handler) and the delivery counts as not handled.
    static bool entregar(Contexto *ctx, const std::function<bool()> &entrega);

private:
    Contexto *m_ctx = nullptr;
};
