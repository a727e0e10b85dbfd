#pragma once
// The message box and the two logs every screen uses.
//   Mensagem      message box through the context's Interacao, optionally logged
//   GravarLog     one line in the main log (PastaPrograma/Quitanor.log)
//   GravarLogErro one line in the error log (PastaDados/Quitanor_erros.log) and in ErrosExecucao
// A log that cannot be written does not stop the work: the failure is reported once through
// the other log and a message box, and the line is written with the next save that succeeds.
#include <QDateTime>
#include <QString>
#include <exception>

class Contexto;

// Button-set codes of Mensagem: 0 or -1 OK; -2 Yes/No with No as default; -3 or below Yes/No
// with Yes as default; 1 or above Windows message-box flags (OK/Cancel and Yes/No understood).
// Returns the button pressed: 1 OK, 2 Cancel, 6 Yes, 7 No. An empty title is "Atenção". With
// `log` the text goes to the main log, and to the error log too when the title is "ERRO".
int Mensagem(Contexto &ctx, const QString &texto, const QString &titulo = {}, int botoes = 0,
             bool log = false);

void GravarLog(Contexto &ctx, const QString &texto, bool logErro = false);
void GravarLogErro(Contexto &ctx, const QString &texto);

// The lines of both logs, and the run's list of errors, held back while a piece of work that may
// be undone and done again is under way (see ArquivoLog::reter). soltar() writes them as
// GravarLog would have (a failure reported the same way); descartar() forgets them, leaving the
// logs and ErrosExecucao as they were when the hold began. Written when neither was called.
// Only the first of soltar() and descartar() counts.
class RetencaoLogs {
public:
    explicit RetencaoLogs(Contexto &ctx);
    ~RetencaoLogs();
    RetencaoLogs(const RetencaoLogs &) = delete;
    RetencaoLogs &operator=(const RetencaoLogs &) = delete;
    void soltar();
    void descartar();

private:
    Contexto &m_ctx;
    qsizetype m_errosAntes;
    bool m_ativa = true;
};

// "dd/MM/yyyy hh:mm:ss - texto": the line of both log files.
QString LinhaLog(const QDateTime &quando, const QString &texto);

// The Portuguese message an error carries (the system's own errors keep it in what()).
QString TextoDoErro(const std::exception &erro);
// Name of the error's class, for the log.
QString ClasseDoErro(const std::exception &erro);

// The handler of errors that no screen caught: both logs, then "Ocorreu um erro: " + message
// (title "ERRO"). The program goes on.
void TrataErro(Contexto &ctx, const QString &mensagem);
