#pragma once
// The host database, opened once per run: by default the SQLite file qel.sqlite in the data
// folder; a PostgreSQL server when the folder's qel.ini says so (sites with several
// workstations, where one SQLite file on a network share is not safe):
//   [BancoDados]
//   Tipo=PostgreSQL
//   Conexao=host=servidor port=5432 dbname=qel user=qel
// The password comes from the string, PGPASSWORD or ~/.pgpass, as libpq reads them; it never
// appears in a message or a log (see conexaoSemSenha).
//
// How values are stored (every layer, the demo tool and the tests keep to this, so that
// comparisons in SQL work on the stored text):
//   date       text 'yyyy-MM-dd'            (no date: NULL)
//   date-time  text 'yyyy-MM-dd hh:mm:ss'   (no date: NULL)
//   logical    integer 0/1 (SQL literals TRUE/FALSE are 1/0 in SQLite)
//   money      NUMERIC, read back through Dinheiro::deDouble (rounded to four places)
//   number     REAL, integer INTEGER, text TEXT
// So `Vencimento < :pHoje` and `CobDataRem = :pHoje` compare dates when both sides are dates
// (a date column against a date parameter); a date-time column is compared with a date-time
// parameter.
//
// SQLite: WAL journal and a busy timeout: another workstation's write makes this one wait, not
// fail. PostgreSQL keeps dates, date-times and logicals in its own types; the same statements
// and parameters work on both (a date parameter is compared with a date column, and so on).
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

class CheckpointSqlite;
class ComandoSqlite;
class LotePostgres;
struct sqlite3;

// The stored form of each kind of value, as described above: every writer goes through these.
namespace Armazenamento {
inline constexpr const char *FORMATO_DATA = "yyyy-MM-dd";
inline constexpr const char *FORMATO_DATA_HORA = "yyyy-MM-dd hh:mm:ss";
QVariant data(DataHora d);          // 'yyyy-MM-dd'; 0 -> NULL
QVariant dataHora(DataHora d);      // 'yyyy-MM-dd hh:mm:ss'; 0 -> NULL
QVariant dinheiro(Dinheiro v);
QVariant logico(bool v);
// A value the drivers bind as NULL: an invalid or null variant, a null text, bytes or date.
bool ehNulo(const QVariant &v);
}

// A database failure: the Portuguese message, the engine's own text and the SQL that failed.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString &mensagem, const QString &textoMotor = {}, const QString &sql = {});
    // The text for the user and the logs: the message followed by the engine's text (on a new
    // line). what() adds the SQL as well, for the error log.
    const QString &mensagem() const { return m_mensagem; }
    const QString &textoMotor() const { return m_textoMotor; }
    const QString &sql() const { return m_sql; }

private:
    QString m_mensagem;
    QString m_textoMotor;
    QString m_sql;
};

enum class MotorBanco { SQLite, PostgreSQL };

// Which engine holds a data folder's host tables: the [BancoDados] section of its qel.ini.
struct ConfiguracaoBanco {
    MotorBanco motor = MotorBanco::SQLite;
    QString conexao;   // libpq connection string (PostgreSQL)

    // Reads pastaDados/qel.ini; no file or no section is SQLite. An unknown Tipo, or PostgreSQL
    // without Conexao, throws ErroBanco.
    static ConfiguracaoBanco daPasta(const QString &pastaDados);
    // Writes the section into pastaDados/qel.ini (other lines kept).
    void gravar(const QString &pastaDados) const;
};

// A libpq connection string fit for a message or a log: the password's value hidden.
QString conexaoSemSenha(const QString &conexao);

class BancoHost {
public:
    static constexpr const char *NOME_ARQUIVO = "qel.sqlite";
    static constexpr int ESPERA_OCUPADO_MS = 10000;

    // Opens the folder's host database. SQLite: pastaDados/qel.sqlite; without `criar` a missing
    // file is an error (nothing is created), with it a new empty database is made. PostgreSQL:
    // connects to the database of the folder's Conexao (which must exist on the server; `criar`
    // changes nothing). Throws ErroBanco, with the server's own text when it cannot be reached.
    explicit BancoHost(const QString &pastaDados, bool criar = false);
    ~BancoHost();
    BancoHost(const BancoHost &) = delete;
    BancoHost &operator=(const BancoHost &) = delete;

    // SQLite: qel.sqlite is in the folder. PostgreSQL: the folder names a server (whether it
    // answers is known on opening).
    static bool existe(const QString &pastaDados);

    MotorBanco motor() const { return m_motor; }
    bool ehPostgreSQL() const { return m_motor == MotorBanco::PostgreSQL; }
    // SQLite: the file's path. PostgreSQL: the connection string without its password.
    const QString &caminho() const { return m_caminho; }
    // The connection, for models that read it directly (grids).
    QSqlDatabase conexao() const;

    // Case-insensitive.
    bool tabelaExiste(const QString &nome) const;
    // Column names as declared, in table order; empty when the table does not exist.
    QStringList colunas(const QString &tabela) const;
    // The statement prepared for this SQL (with '?' marks), kept for the connection's next use of
    // the same SQL (the runs repeat a few statements per title): on the server for PostgreSQL,
    // compiled once for SQLite. Its user lets go of each result (QSqlQuery::finish) once read.
    // Null with the engine's text in `erro` when it cannot be prepared.
    std::shared_ptr<QSqlQuery> preparada(const QString &sql, QString &erro);
    // SQLite: the same, run through the library itself on this connection (see ComandoSqlite);
    // null when the connection's handle cannot be used so (the driver's prepared statement then).
    std::shared_ptr<ComandoSqlite> comandoDireto(const QString &sql, QString &erro);
    bool temComandosDiretos() const { return m_sqlite != nullptr; }
    // SQLite: a statement run once (a savepoint, a fixed command), prepared and let go, not kept.
    std::unique_ptr<ComandoSqlite> comandoAvulso(const QString &sql, QString &erro);
    void esquecerPreparada(const QString &sql)
    {
        m_preparadas.remove(sql);
        m_diretos.remove(sql);
        m_colunasComandos.remove(sql);
    }
    // The columns of a prepared statement's result, named once for every later run of it.
    struct ColunasResultado {
        QStringList nomes;              // as the engine names them, in order
        QHash<QString, int> indice;     // lower-case name -> column (the first of a name)
        QHash<QString, int> escritos;   // name as a caller asked for it -> column
        QHash<const char *, int> literais;   // name written in the code as a literal -> column
    };
    std::shared_ptr<ColunasResultado> colunasDoComando(const QString &sql) const { return m_colunasComandos.value(sql); }
    void guardarColunasDoComando(const QString &sql, std::shared_ptr<ColunasResultado> colunas)
    {
        if (m_preparadas.contains(sql) || m_diretos.contains(sql))
            m_colunasComandos.insert(sql, std::move(colunas));
    }
    // After a statement that changes tables outside criarTabela.
    void esquecerColunas()
    {
        m_colunas.clear();
        esquecerPreparadas();
    }
    // Many values compared with a column through one parameter: the comparison written after the
    // column (PostgreSQL "= any(cast(:p as bigint[]))" or "varchar[]"; SQLite " in (select value
    // from json_each(:p))") and the parameter's text for the values (an array literal or a JSON array).
    QString comparacaoEmLista(const QString &parametro, bool textos = false) const;
    QString listaDeChaves(const qint64 *inicio, const qint64 *fim) const;
    QString listaDeTextos(const QStringList &textos) const;
    // CREATE TABLE nome (definicoes joined by ", "). Throws ErroBanco.
    void criarTabela(const QString &nome, const QStringList &definicoes);

    // One transaction at a time; throws ErroBanco on failure or when none / one is open.
    void iniciarTransacao();
    void confirmarTransacao();
    // SQLite: returns once the copies of the log into the file, made aside after large commits,
    // are done (a measurement that must not share the machine with them).
    void aguardarCheckpoint();
    void desfazerTransacao();
    bool emTransacao() const { return m_emTransacao; }

    // A batch of changes sent ahead (PostgreSQL, inside a transaction; see LotePostgres): while it
    // is open, Consulta::executarPrevisto sends its statement without waiting for the answer, and
    // every other use of the connection first reads the answers sent for. abrirLote is false (no
    // batch, every statement waits as usual) on SQLite, where a statement is no round trip.
    // fecharLote reads the last answers and throws LoteDesfeito when one was not as expected;
    // after LoteDesfeito the caller gives the batch up (abandonarLote) and undoes its work.
    bool abrirLote();
    void fecharLote();
    void abandonarLote();
    bool loteAberto() const { return m_loteAberto; }
    // Sends a statement in the open batch; false when it must run the usual way.
    bool enviarNoLote(const QString &sql, const QList<const QVariant *> &valores, int linhas, bool contaDevolvidas);
    // Reads the answers of the batch, if any are awaited (throws LoteDesfeito as fecharLote).
    void aguardarLote() const;
    // Statements sent ahead in batches on this connection so far.
    qint64 enviadosNoLote() const;

    // Keys that two workstations must not use at once. A kind of key, so that numbers of
    // different kinds never meet.
    enum class Reserva : int { ContaRemessa = 1, MarcadorCaixa = 2 };

    // Reserves one key until the open transaction ends; false when another connection holds it.
    // PostgreSQL: an advisory lock of the transaction. SQLite: always true, since a transaction
    // here holds the write lock and no other workstation writes until it ends.
    bool reservarNaTransacao(Reserva tipo, qint64 chave);

    // A key held for a whole run that spans several transactions and the user's answers in
    // between; released when the object goes (or the process dies). PostgreSQL: an advisory lock
    // of the connection. SQLite: a lock file beside qel.sqlite.
    class Trava {
    public:
        virtual ~Trava() = default;
    };
    // Nullptr when another workstation (or run) holds the key.
    std::unique_ptr<Trava> travar(Reserva tipo, qint64 chave);

private:
    void abrirPostgreSQL(const QString &conexao);
    void esquecerPreparadas()
    {
        m_preparadas.clear();
        m_diretos.clear();
        m_colunasComandos.clear();
    }

    MotorBanco m_motor = MotorBanco::SQLite;
    mutable QHash<QString, QStringList> m_colunas;   // PostgreSQL: columns by lower-case table
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;   // by SQL text
    QHash<QString, std::shared_ptr<ComandoSqlite>> m_diretos;  // by SQL text (SQLite)
    sqlite3 *m_sqlite = nullptr;   // the SQLite connection's own handle, when usable
    std::unique_ptr<CheckpointSqlite> m_checkpoint;   // SQLite: the log's copies, made aside
    QHash<QString, std::shared_ptr<ColunasResultado>> m_colunasComandos;   // by SQL text
    QString m_caminho;
    QString m_nomeConexao;
    bool m_emTransacao = false;
    std::unique_ptr<LotePostgres> m_lote;   // PostgreSQL, made at the first batch
    bool m_loteAberto = false;
};
