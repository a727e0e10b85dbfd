#pragma once
// The work of the remittance screen, apart from the screen: the run that turns the chosen
// account's open receivables (and the write-off requests) into one CNAB 400 file, the reversal
// of today's registration requests, and the count of today's sends. It talks to the user only
// through the context's Interacao and shows its progress through a PainelRemessa, so the screen,
// the command line and the tests drive the same code.
//
// What a run guarantees on failure: the file is written whole under a temporary name beside
// its final place; every change to the receivables is made in one transaction; the next
// remittance number is stored and checked; only then does the file get its final name. A run
// that stops anywhere before that leaves no file under a final name and no receivable marked.
// A file name already taken is never overwritten: the next free "_2", "_3"... is used.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Consulta;
class Contexto;

// What the screen shows while the work runs. Every method may be left as is.
class PainelRemessa {
public:
    virtual ~PainelRemessa() = default;
    virtual void status(const QString &) {}            // second panel of the status bar
    // Shows the gauge at 0 of `maximo` for the part of the run named `etapa`.
    virtual void iniciarProgresso(int /*maximo*/, const QString & /*etapa*/) {}
    virtual void avancarProgresso() {}
    virtual void ocultarProgresso() {}
    virtual void ampulheta(bool /*ligada*/) {}
    virtual void travarControles(bool /*travar*/) {}   // the screen's buttons
    virtual void processarEventos() {}
};

// The chosen account (the current row of qryBancos) as the run reads it.
struct ContaRemessa {
    qint64 Controle = 0;
    int numero = 0;
    QString Banco, CedenteConta, EspecieDoc, Carteira, Local, Instrucoes, Convenio, Inicial;
    bool Aceite = false;
    int CobRegDias = 0;

    static ContaRemessa ler(const Consulta &qryBancos);
};

// Divida x Juros / 100 with the percentage taken at its decimal value (up to nine places),
// rounded to 0.0001 half to even: no binary floating point in the product.
Dinheiro PercentualDe(Dinheiro base, double percentual);

// ",AC,AL,...,TO,EX,": the customer's state after removing '.', '/' and '-', trimmed and
// upper-cased.
bool UFValida(const QString &estado);

class GeracaoRemessa {
public:
    enum class Desfecho {
        Concluida,  // file written and receivables marked: the screen closes
        Fechar,     // the user declined, or there was nothing to do: the screen closes
        Parada,     // folder missing: the screen stays open for another try
        Erro,       // an error was shown; the screen stays open and locked
    };

    struct Resultado {
        QString nomeArquivo;       // "03091405.rem" (or "03091405_2.rem" when taken)
        QString arquivo;           // in the chosen folder
        QString arquivoHistorico;  // in the program's archive
        int numeroRemessa = 0;
        int titulos = 0;           // titles written (registrations and write-offs)
        int registros = 0;         // registrations
        int baixas = 0;            // write-off titles
        QStringList rejeitados;
        // Keys of the rows written, in file order: registrations (TabCr1), write-offs of
        // TabCr2 and of TabCr1.
        QList<qint64> chavesRegistradas, chavesBaixaCr2, chavesBaixaCr1;
        QString relatorio;         // the rejected report shown in the final message
        double segundosTitulos = 0;   // filling the titles
        double segundosArquivo = 0;   // header, details and trailer by the bank layout
    };

    GeracaoRemessa(Contexto &ctx, PainelRemessa *painel = nullptr);

    // Opening the screen: the two status panels and the proposed folder.
    QString textoBanco() const;
    QString textoData() const;
    QString pastaProposta() const;

    // "&Escolher pasta": the folder browser from `atual`; returns the folder to show (the
    // current one when the user cancels).
    QString escolherPasta(const QString &atual);

    // "&Gerar Remessa" with the text of the folder box.
    Desfecho gerar(const QString &pastaDigitada);
    // The folder box's text after the run.
    const QString &pasta() const { return m_pasta; }
    const Resultado &resultado() const { return m_resultado; }

    // "&Reverter remessas": the number of receivables put back to not sent; -1 when the user
    // declined or the reversal failed (the failure was shown).
    int reverter();

    // Ctrl+H: the number of receivables sent today (all accounts), shown and put in the status.
    int contarEnviadosHoje();

    // A missing folder that the user agreed to create: the screens stop there (the user presses
    // "&Gerar Remessa" again); a run without a window sets this and goes on into it.
    bool seguirAposCriarPasta = false;

    // How a written file gets its final name: true when it did; false with errno (EEXIST when
    // the name is taken). An atomic rename that never takes over a name by default; tests put
    // a failing one to see the run undo its marks.
    std::function<bool(const QString &de, const QString &para)> renomearArquivo;

private:
    struct Execucao;
    Desfecho executar(Execucao &ex, const QString &pastaDigitada);

    Contexto &m_ctx;
    PainelRemessa *m_painel;
    PainelRemessa m_semPainel;
    QString m_pasta;
    Resultado m_resultado;
};
