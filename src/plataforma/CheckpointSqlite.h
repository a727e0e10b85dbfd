#pragma once
// SQLite copies its write-ahead log into the database file (a checkpoint) inside the commit that
// leaves the log past 1,000 pages: a run that changed many pages also waited for that copy,
// about a quarter of a return of 10,000 titles. Here the commit only asks for the copy, and a
// thread of this connection makes it on a second connection to the same file while the caller
// goes on. The copy is SQLite's passive one: it never waits for nor blocks the readers and
// writers of the file, and one cut short (the program ends) is taken up by the next, or by the
// closing of the file's last connection, as SQLite does it.
#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

class CheckpointSqlite {
public:
    // Takes over the checkpoints of `conexao`, an open connection to a database file.
    explicit CheckpointSqlite(sqlite3 *conexao);
    // Waits for a copy under way (the connection's closing then makes the last one).
    ~CheckpointSqlite();
    CheckpointSqlite(const CheckpointSqlite &) = delete;
    CheckpointSqlite &operator=(const CheckpointSqlite &) = delete;

    // Returns once no copy is asked for or under way.
    void aguardar();

private:
    static int aoConfirmar(void *eu, sqlite3 *, const char *, int paginas);
    void pedir();
    void trabalhar();

    sqlite3 *m_conexao;
    QByteArray m_arquivo;   // the file as SQLite opened it
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_pedido = false;
    bool m_ocupado = false;
    bool m_fim = false;
    std::thread m_trabalho;   // started at the first copy asked for
};
