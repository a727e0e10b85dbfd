#pragma once
// The "Processar Retorno" action without a window: takes a bank's return file in, reads it into
// titles, applies every returned occurrence to the host's receivables, posts the cash-book
// entries, records the file in TabCobRet and reports. The return screen and the command line
// both drive it; it talks to the user only through the context's Interacao and the callbacks.
//
// Every database change of one run (TabCr1, TabCr2, TabCr3, TabCx1, TabEst3a, TabCDEDFe,
// TabCobRet) is made inside one transaction that is committed only when the run reaches its
// end. A run that stops half-way (an error, a killed process, a power cut) leaves the tables as
// they were, and the same file can be read again with the same result. The file's MD5 is
// checked again inside that transaction and TabCobRet.MD5 has a unique index, so two
// workstations taking in the same file cannot both apply it.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "retorno/DadosRetorno.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class BancoHost;
class Consulta;
class Contexto;
class RetencaoLogs;
class TCobBoleto;

// What the screen shows while a run works. Every member may be left empty.
struct AcompanhamentoRetorno {
    // Status bar: panel 0 (account, summary) and panel 1 (current activity).
    std::function<void(int painel, const QString &texto)> status;
    // The progress bar: shown with its maximum, moved, hidden.
    std::function<void(int maximo)> iniciarProgresso;
    std::function<void(int posicao)> progresso;
    std::function<void()> encerrarProgresso;
    // Lets the window repaint between titles.
    std::function<void()> processarEventos;
    // The error window at the end of a run (caption, lines).
    std::function<void(const QString &titulo, const QStringList &linhas)> mostrarErros;
};

// The part of the run the progress bar follows (one step per title), as the screen and the
// console name it.
QString EtapaProcessamentoRetorno();

// The bank account of the run (the chosen TabBanco row).
struct ContaRetorno {
    qint64 Controle = 0;
    QString Banco;
    int numero = 0;
    QString Inicial;
    QString CedenteConta;
    Dinheiro CobRegMulta;
    int CobRegDias = 0;
    qint64 lkcx2 = 0;
    qint64 lkcx3 = 0;
    qint64 lkconta = 0;
    Dinheiro taxa;
};
ContaRetorno ContaDaConsulta(const Consulta &qryBancos);

struct ContadoresRetorno {
    int atualizados = 0;
    int quitados = 0;
    int quitadosParcialmente = 0;
    int apagados = 0;
    int naoQuitados = 0;
    int baixas = 0;               // write-off occurrences, found or not (bank fees)
    Dinheiro totalLiquidado;
    DataHora dataCredito;         // of the last fully paid title; 0 until one
    QStringList naoEncontrados;
    QStringList recusados;
    QStringList pixBaixados;      // boletos híbridos written off without an amount paid
    bool lancouCaixa = false;     // a cash-book entry was posted
};

// TabCobRet with the unique index on MD5: created when missing. A failure to add the index to
// an older table (duplicate digests already stored) is logged; the check inside the run's
// transaction still guards the file.
void GarantirTabCobRet(Contexto &ctx);

// The work folder of the copies: PastaPrograma/Retornos/<account name as a safe folder name>.
QString PastaCopiasRetorno(const Contexto &ctx, const QString &nomeConta);

// The whole text of a return file as stored in TabCobRet.Conteudo: Windows-1252 decoded, every
// line followed by CR LF.
QString ConteudoRetorno(const QByteArray &bytes);

class ProcessamentoRetorno {
public:
    enum class Resultado {
        Concluido,       // ran to the end (also when it changed nothing); the screen closes
        EncerradoAntes,  // ended early with a message: nothing was changed
    };

    ProcessamentoRetorno(Contexto &ctx, AcompanhamentoRetorno acompanhamento = {});
    ~ProcessamentoRetorno();

    // Default folder of the file dialog (the screen sets it from PastaLerRetorno).
    QString PastaDialogo;

    // "&Procurar": finds a folder holding return files (the remembered one first, else a search
    // from the home folder) and shows the file dialog. The chosen path, or empty.
    QString Procurar();

    // The run on the file in the file box. An empty box asks and runs Procurar, which may fill
    // `caminho`. A failure that the run does not guard is thrown after every change of the run
    // was undone (the caller reports it as any other unexpected error).
    Resultado Executar(QString &caminho);

    const ContadoresRetorno &contadores() const { return m_cont; }
    int quantidadeTitulos() const { return int(m_dados.size()); }
    const TDadosRetornos &dados() const { return m_dados; }
    bool gravouArquivo() const { return m_gravou; }
    // The summary shown at the end of the run.
    QString textoResumo() const;

private:
    struct Registro;
    Resultado executar(QString &caminho);
    bool aplicarRun(const QString &nomeArquivo, const QString &md5, const QString &conteudo);
    void aplicar(const TDadosRetorno &lido, int i, const QString &nomeArquivo);
    // One title of the file with its counters and progress.
    void aplicarTitulo(int i, const QString &nomeArquivo);
    // Titles from `inicio` on, as many as one batch takes; returns the next title to apply.
    int aplicarLote(int inicio, const QString &nomeArquivo);
    // Before a message box within a batch: what the batch sent is confirmed first, and the batch
    // ends with the current title, so that the message is never shown twice; the log lines held
    // so far are written, so that the log tells what came before the message.
    void confirmarLoteAntesDeMensagem();
    // One fixed command (savepoints of the batches).
    void comando(const QString &sql);
    TDadosRetorno comPix(const TDadosRetorno &r);
    void caminhoTabCr2(const TDadosRetorno &r, const QString &numDoc);
    void baixaTabCr1(const TDadosRetorno &r, const Registro &R, const QString &numDoc);
    void liquidacao(TDadosRetorno r, const Registro &R, const QString &numDoc, std::unique_ptr<Consulta> statusAdiado);
    void lancarCaixa();
    qint64 sortearMarcador();
    void gravarArquivo(const QString &nomeArquivo, const QString &md5, const QString &conteudo);
    int executarLogado(Consulta &q, const QString &textoLog);
    // `q` run in a savepoint of its own; with `valoresAParte`, on a server, its values sent as parameters.
    int executarProtegido(Consulta &q, bool valoresAParte = false);
    QString textoObs(const Registro &R, const QString &fragmentos) const;
    QString dataProcessadoAnterior(const QString &md5);
    void status(int painel, const QString &texto);
    void processarEventos();

    Contexto &m_ctx;
    AcompanhamentoRetorno m_acomp;
    ContaRetorno m_conta;
    ContadoresRetorno m_cont;
    TDadosRetornos m_dados;
    DataHora m_hoje;
    DataHora m_agora;
    QDateTime m_agoraQt;
    qint64 m_marcador = 0;
    QString m_nomeFantasia;
    bool m_gravou = false;
    bool m_atualizou = false;   // the current record's updated flag
    int m_pontoSalvo = 0;
    // Batches of titles on a server (see aplicarLote).
    bool m_emLote = false;
    bool m_fecharLote = false;
    int m_lotesDesfeitos = 0;
    std::vector<QString> m_lidosNoLote;   // documents read ahead by the batch's titles
    RetencaoLogs *m_logsDoLote = nullptr;  // the log lines held for the titles under way
    // The TabCr1 rows of the file's documents, read in batches at the start of the run; a
    // document is read again from the table once an earlier title of the file changed its rows.
    struct Antecipados;
    std::unique_ptr<Antecipados> m_antecipados;
    void anteciparLeitura();
    bool lerAntecipado(Consulta &q, const QString &numDoc);
    // The receivable's partial payments: read ahead with its row, or from TabCr3.
    Dinheiro pagoParcialmente(const Registro &R);
};
