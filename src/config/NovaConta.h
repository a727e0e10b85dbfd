#pragma once
// The work behind the insert screen: one new TabBanco row for one of the supported banks, with
// its defaults, checked by ValidarDados and inserted with every value as a parameter.
#include "config/RegistroBanco.h"
#include <QString>

class Contexto;

class NovaConta {
public:
    explicit NovaConta(Contexto &ctx);

    // Prepares the table (adding the transmission-code column when it is missing) and a new row
    // with its defaults. False when the database cannot be used: the reason was shown and the
    // screen is to close.
    bool abrir();

    const RegistroBanco &registro() const { return m_registro; }
    // A column typed on the screen; empty text is kept as no value.
    void definir(const QString &coluna, const QString &texto);
    // Index in BancosSuportados chosen in the drop-down: sets Banco and Numero and returns the
    // number in 3 digits, as shown beside the list.
    QString escolherBanco(int indice);

    // "&Gravar": asks the Santander code, checks and inserts the row. True when it was inserted
    // (the screen then closes); the new account's Controle is in controleInserido().
    // Throws ErroBanco when the insert fails.
    bool gravar();
    const QString &controleInserido() const { return m_controleInserido; }

private:
    Contexto &m_ctx;
    RegistroBanco m_registro;
    QString m_controleInserido;
};
