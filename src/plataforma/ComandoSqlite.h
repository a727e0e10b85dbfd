#pragma once
// A statement run through SQLite's own interface, on the connection Qt opened (the same handle,
// so it takes part in the same transaction and waits on the same busy timeout). The runs repeat
// a few statements for every title; going through the library directly spares, for every row,
// the driver's conversion of each value to UTF-16, its cached copy of the row and its
// bookkeeping of bound values, while giving back the values and the error texts the driver gives:
//   integer -> qint64, real -> double, text -> QString, blob -> QByteArray, NULL -> null QString;
//   a failure reads "<SQLite's message> <what failed>" ("Unable to fetch row", ...).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class ComandoSqlite {
public:
    // The library's handle behind a connection Qt opened on `arquivo`, or null when the driver is
    // not SQLite or its handle is not this library's (then the driver is used as before).
    static sqlite3 *handleDe(const QVariant &handleDriver, const QString &arquivo);

    // Null, with the error text in `erro`, when the SQL cannot be prepared.
    static std::unique_ptr<ComandoSqlite> preparar(sqlite3 *banco, const QString &sql, QString &erro);
    ~ComandoSqlite();
    ComandoSqlite(const ComandoSqlite &) = delete;
    ComandoSqlite &operator=(const ComandoSqlite &) = delete;

    int parametros() const;
    // Binds the value at 0-based `i` as the driver binds it.
    bool ligar(int i, const QVariant &valor);
    // Runs the statement to its end. Rows, when asked for, are appended to `linhas`. Returns false
    // with erro() set on failure. The statement is left ready for its next run.
    bool executar(std::vector<QList<QVariant>> *linhas = nullptr);
    // The result's column names, as the driver names them (double quotes removed); the same list
    // until SQLite prepares the statement again (a table changed under it).
    const QStringList &nomesColunas() const;
    // Rows changed by the last run, and the connection's last inserted row id (0 when none).
    int alteradas() const;
    qint64 ultimoIdInserido() const;
    const QString &erro() const { return m_erro; }

private:
    ComandoSqlite(sqlite3 *banco, sqlite3_stmt *comando) : m_banco(banco), m_comando(comando) {}
    void falhou(const char *descricao);
    int ligarTexto(int posicao, const QString &texto);

    sqlite3 *m_banco;
    sqlite3_stmt *m_comando;
    QString m_erro;
    mutable QStringList m_nomes;
    mutable int m_preparadoVezes = -1;   // SQLite's count of re-preparations when m_nomes was read
    std::vector<QByteArray> m_textos;    // the texts bound, by parameter (SQLite reads them here)
};
