#pragma once
#include <sys/types.h>
// One log file on disk, written a line at a time. The file holds the host's log format: every
// line in Windows-1252 ended by CR LF, and a run that finds the file already there starts after
// one empty line. A line is appended to the file when it is saved, so each save costs the line
// and not the whole log; lines that could not be saved stay here and go out with the next save
// that succeeds.
//
// An existing file whose line ends are not all CR LF (edited by hand, cut short) is written
// once more whole, with its lines ended by CR LF, at the first save of the run: after that the
// file holds the same bytes as a log loaded line by line and written back whole.
#include <QByteArray>
#include <QString>
#include <QStringList>

class ArquivoLog {
public:
    // Points the log at its file. When the file exists, the lines of this run will follow one
    // empty line after its content. Lines added before were kept and go after that empty line.
    void abrir(const QString &caminho);
    const QString &caminho() const { return m_caminho; }
    bool aberto() const { return !m_caminho.isEmpty(); }

    // Adds one line (a text without its line end) to be written by the next gravar().
    void acrescentar(const QString &linha);
    // Writes the lines not yet saved at the end of the file (creating it when absent). On
    // failure the file is left as it was, the lines stay to be written later, and `erro` gets
    // the reason. Without a file (not opened yet) nothing is written and it returns true.
    bool gravar(QString *erro = nullptr);
    int pendentes() const { return int(m_pendentes.size()); }

    // While held, gravar() writes nothing and keeps the lines: the lines of a piece of work that
    // may still be undone and done again reach the file only once the work stands. soltar() ends
    // the hold (the lines go with the next gravar()); descartarRetidas() forgets the lines added
    // since reter().
    void reter();
    void soltar() { m_retido = false; }
    void descartarRetidas();
    bool retido() const { return m_retido; }

    // Line ends of a text file made CR LF the way a line list reads them: CR LF, a lone CR and a
    // lone LF each end one line; a last line without an end gets one.
    static QByteArray normalizarQuebras(const QByteArray &bytes);

    // While a Sessao lives the file stays open (append mode, so other processes' lines never
    // overwrite ours) and each save is one write straight to the system: a crash loses no line
    // already saved, and a long run does not open and close the file for every line. The file
    // is closed when the last Sessao ends.
    class Sessao {
    public:
        explicit Sessao(ArquivoLog &log) : m_log(log) { ++m_log.m_sessoes; }
        ~Sessao();
        Sessao(const Sessao &) = delete;
        Sessao &operator=(const Sessao &) = delete;
    private:
        ArquivoLog &m_log;
    };

    ArquivoLog() = default;
    ~ArquivoLog() { fecharDescritor(); }
    ArquivoLog(const ArquivoLog &) = delete;
    ArquivoLog &operator=(const ArquivoLog &) = delete;

private:
    bool gravarAberto(const QByteArray &novas);
    void fecharDescritor();

    int m_fd = -1;              // the file held open during a Sessao
    dev_t m_fdDispositivo = 0;  // and its identity, to compare with the file at the log's path
    ino_t m_fdInode = 0;
    QByteArray m_nomeCodificado;   // m_caminho as the system names it
    int m_sessoes = 0;
    QString m_caminho;
    QStringList m_pendentes;
    QByteArray m_reescrita;     // the old content with its line ends mended, when it needs them
    bool m_reescrever = false;
    bool m_retido = false;
    qsizetype m_inicioRetidas = 0;   // lines before this one were added before the hold
};
