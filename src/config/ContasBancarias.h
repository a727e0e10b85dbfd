#pragma once
// The work behind the configuration screen: the active accounts of TabBanco in an edit cache,
// the rules a row must pass before it is posted, saving, the Santander transmission code, the
// default account of new boletos and the "delete return file after reading" setting.
// Talks to the user only through the context's Interacao.
#include "config/CacheBancos.h"
#include "config/RegistroBanco.h"
#include <QObject>
#include <QString>
#include <optional>

class Contexto;

// Checks the row before it is stored; shows the reason and returns false when it may not be.
// `inserindo`: the row is a new account (then a second account of the same bank is confirmed).
bool ValidarDados(Contexto &ctx, const RegistroBanco &registro, bool inserindo);

// Makes sure TabBanco has the column of the Santander transmission code (older host databases
// lack it). Decided from the table's columns. Throws ErroBanco.
void GarantirColunaCodTrans(Contexto &ctx);

// The Santander transmission code asked in an input box, proposing `proposto`. nullopt when the
// user cancelled. A code longer than the column takes is refused with a message and asked again.
std::optional<QString> PerguntarCodTrans(Contexto &ctx, const QString &proposto);

class ContasBancarias : public QObject {
    Q_OBJECT
public:
    static constexpr const char *SQL_CONTAS_ATIVAS =
        "select * from tabbanco where ((inativo=false) or (inativo is null))";

    explicit ContasBancarias(Contexto &ctx, QObject *pai = nullptr);

    CacheBancos &cdsBancos() { return m_cache; }

    // Reads the accounts and the settings; returns the row to start on (the default account
    // when it is among them, else 0; -1 when there is no row).
    int abrir();
    // Rereads the accounts after an insert, keeping the changes not yet saved; returns the row of
    // the account `controle` (0 when it is not among them, -1 when there is no row).
    int recarregar(const QString &controle = {});

    bool apagarRetorno() const { return m_apagarRetorno; }
    void setApagarRetorno(bool apagar);

    // Something to save: a posted row, the check box or the Santander code.
    bool alterado() const { return m_alterado; }
    const QString &bancoPadrao() const { return m_bancoPadrao; }

    // "&Gravar" with the grid on `linhaAtual` (-1: no row). True when the screen is to close.
    // A refused post keeps it open with the row in edit. Throws ErroBanco/ErroIni when writing
    // fails; the cache keeps the changes then.
    bool gravar(int linhaAtual);
    // Leaving the screen: offers to save what changed. False when the save was refused and the
    // screen stays open. The cache is dropped when it closes.
    bool fechar(int linhaAtual);

Q_SIGNALS:
    // A post was refused by ValidarDados: the screen puts the focus back in the grid.
    void postRecusado();

private:
    bool antesDePostar(int linha, const RegistroBanco &registro);

    Contexto &m_ctx;
    CacheBancos m_cache;
    QString m_bancoPadrao;
    bool m_apagarRetorno = false;
    bool m_alterado = false;
};
