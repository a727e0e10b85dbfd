#pragma once
// Changes of rows sent to a PostgreSQL server without waiting for each answer (libpq's pipeline
// mode, on the connection Qt opened). A run that changes a few rows per title pays a round trip
// for every statement when it waits for each; here the statements go one after another and
// their answers are read together at the next point where the run needs the server (a read, any
// statement of the driver, the end of the batch).
//
// Each statement is sent with the number of rows its caller expects it to change, and the caller
// goes on as if it had. When the answers are read, a statement that failed or changed another
// number of rows makes the batch fail as a whole: LoteDesfeito is thrown, and keeps being thrown
// by every use of the connection until the batch is given up (abandonar). The caller then undoes
// the batch's work (a savepoint taken before it) and does it again one statement at a time, so
// whatever the server did differently is met exactly where the caller decides on it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

struct pg_conn;

// The batch of changes sent ahead did not all do what was expected (or the server refused one).
// Not an std::exception: the handlers that log a failed statement and go on must not take it.
struct LoteDesfeito {
    QString motivo;
};

class LotePostgres {
public:
    // The libpq connection behind Qt's PostgreSQL driver, or null when the handle is not one.
    static pg_conn *handleDe(const QVariant &handleDriver);

    explicit LotePostgres(pg_conn *conexao) : m_conexao(conexao) {}
    ~LotePostgres();
    LotePostgres(const LotePostgres &) = delete;
    LotePostgres &operator=(const LotePostgres &) = delete;

    // Sends `sql` (positional $n marks) with its values, expecting `linhas` rows changed (or,
    // with `contaLinhasDevolvidas`, that many rows returned). False, with nothing sent, when a
    // value is of a kind the driver would write otherwise (the caller runs it the usual way).
    bool enviar(const QString &sql, const QList<const QVariant *> &valores, int linhas, bool contaLinhasDevolvidas);
    // Reads every answer sent for; throws LoteDesfeito when one is not as expected (or when the
    // batch failed before and was not given up). Leaves the connection free for the driver.
    void aguardar();
    // After a failure: reads what is left, forgets the failure and leaves the connection free.
    void abandonar();
    bool pendente() const { return !m_esperados.empty(); }
    bool falhou() const { return m_falhou; }
    // Statements sent ahead on this connection so far.
    qint64 enviados() const { return m_enviados; }

private:
    struct Esperado {
        enum Tipo { Preparo, Comando, Devolvidas } tipo;
        int linhas = 0;
        QString sql;   // for a preparation: the statement it prepares
    };
    bool entrar();
    void ler(bool lancar);
    [[noreturn]] void falhar(const QString &motivo);

    pg_conn *m_conexao;
    bool m_emPipeline = false;
    bool m_falhou = false;
    QString m_motivo;
    std::vector<Esperado> m_esperados;
    QHash<QString, QByteArray> m_preparados;   // SQL -> name of the statement on the server
    int m_proximoNome = 0;
    qint64 m_enviados = 0;
    // Buffers reused from statement to statement.
    std::vector<QByteArray> m_textos;
    std::vector<const char *> m_ponteiros;
};
