#pragma once
// The work of the listing screen, apart from the screen: the list of the chosen account's
// receivables that went out in a remittance (newest document number first) with their count
// and total, the search by document number, and the boleto of a listed receivable printed or
// e-mailed to its payer as a PDF. It talks to the user only through the context's Interacao and
// shows its state through a PainelListagem, so the screen and the tests drive the same code.
//
// Every entry point handles its own errors: the screen is unlocked, the cursor restored and the
// boleto file removed first, then the error is logged and shown as the application's handler
// shows errors ("Ocorreu um erro: ...").
#include "base/Dinheiro.h"
#include "listagem/ModeloListagem.h"
#include "plataforma/Consulta.h"

#include <QList>
#include <QString>
#include <functional>

class Contexto;
class BancoHost;
class QPrinter;
class TCobBoleto;
class TCobTitulo;
struct ContaRemessa;
struct PaginaBoleto;

// A new title of the collection for the boleto of one receivable: the account's acceptance,
// species, portfolio and payment place, and the receivable's due date, date, document number
// (also the nosso número) and amount, read from `cr1` (columns Vencimento, Data, NumDoc, Divida).
// The payer and the message lines are the caller's. A boleto híbrido gets the copia e cola kept
// for the receivable in `banco` (TabelasPix).
TCobTitulo &CriarTituloBoleto(TCobBoleto &cob, const ContaRemessa &conta, const Consulta &cr1, BancoHost &banco);

// What the screen shows while the work runs. Every method may be left as is.
class PainelListagem {
public:
    virtual ~PainelListagem() = default;
    virtual void ampulheta(bool /*ligada*/) {}
    virtual void travarControles(bool /*travar*/) {}
    virtual void mostrarGrade(bool /*visivel*/) {}
    // First panel of the status bar (account and count), second panel (total).
    virtual void status(const QString & /*banco*/, const QString & /*total*/) {}
    virtual void mostrarTodos(bool /*visivel*/) {}
    // The grid takes the focus, on its first row.
    virtual void focarGrade() {}
    virtual void processarEventos() {}
};

class Listagem {
public:
    enum Acao { Imprimir = 1, EnviarEmail = 2 };

    // Works on the account on ctx.qryBancos (open on the chosen row while the screen shows).
    Listagem(Contexto &ctx, PainelListagem &painel);

    // Loads and shows the list; with a document number, only the receivables with that whole
    // number in any letter case.
    void Consulta(const QString &numDoc = {});
    // "&Pesquisar": asks for a document number and lists it; when none is found, says so and
    // lists everything again.
    void Pesquisar();
    // "&Imprimir" (Imprimir) and "&Enviar por e-mail" (EnviarEmail) on row `linha` of the list.
    // Nothing happens for a row that is not in the list (an empty grid has none).
    void GerarBoleto(int acao, int linha);
    // The screen closes.
    void Fechar();

    ModeloListagem &modelo() { return m_modelo; }
    int quantidade() const { return m_modelo.quantidade(); }
    Dinheiro total() const { return m_total; }
    bool mostrarTodosVisivel() const { return m_mostrarTodos; }

    // The boleto file of a document number: the program's folder, "Boleto ", the number and
    // ".pdf", as one file name whatever characters the number has.
    static QString ArquivoBoleto(const QString &pastaPrograma, const QString &numDoc);

    // The print preview (the default shows QPrintPreviewDialog). Tests put their own here.
    std::function<void(QPrinter &, const QList<PaginaBoleto> &)> previa;

private:
    void erro(const std::exception &e);

    Contexto &m_ctx;
    PainelListagem &m_painel;
    ::Consulta qryCr1;
    ModeloListagem m_modelo;
    Dinheiro m_total;
    bool m_mostrarTodos = false;
};
