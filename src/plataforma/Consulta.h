#pragma once
// The query object every part of the module uses on the host database: SQL built as lines,
// named parameters (":pHoje") set by name and type, a select read in order with its record
// count and a locate, an execute with the rows affected, fields read by name.
//
// Values are stored as BancoHost.h describes. A select is read whole when it is opened (so the
// record count is known and no read lock is held while the caller works); the result is then
// walked with primeiro/proximo/fim.
// Every failure throws ErroBanco with the engine's text and the SQL.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "plataforma/BancoHost.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class ComandoSqlite;

// One field of the current row. Null reads as '' / 0 / false / the zero date / 0.
class Campo {
public:
    Campo() = default;
    explicit Campo(QVariant valor) : m_valor(std::move(valor)) {}

    bool ehNulo() const;
    const QVariant &valor() const { return m_valor; }

    QString paraTexto() const;      // a stored date-only value stays 'yyyy-MM-dd'; see paraDataHora
    qint64 paraInteiro() const;     // numbers are rounded; text that is no number throws ErroBanco
    bool paraLogico() const;        // nonzero, 'true', 't', 's', 'sim' are true
    DataHora paraDataHora() const;  // 'yyyy-MM-dd', 'yyyy-MM-dd hh:mm:ss', 'yyyy-MM-ddThh:mm:ss'
    Dinheiro paraDinheiro() const;  // through Dinheiro::deDouble (text: exact parse)
    double paraDouble() const;

private:
    QVariant m_valor;
};

class Consulta {
public:
    explicit Consulta(BancoHost &banco);

    // SQL as lines: limpar() also closes the result and forgets the parameters.
    void limpar();
    Consulta &adicionar(const QString &linha);
    QString sql() const { return m_linhas.join(QLatin1Char('\n')); }
    const QStringList &linhas() const { return m_linhas; }

    // Named parameters, given with or without the leading colon ("pHoje" or ":pHoje").
    // Every parameter written in the SQL must be set before abrir/executar, and every
    // parameter set must appear in the SQL (a misspelt name is an error, not a silent NULL).
    void setTexto(const QString &nome, const QString &valor);
    void setInteiro(const QString &nome, qint64 valor);
    void setNumero(const QString &nome, double valor);
    void setDinheiro(const QString &nome, Dinheiro valor);
    void setData(const QString &nome, DataHora valor);      // date part; 0 -> NULL
    void setDataHora(const QString &nome, DataHora valor);  // to the second; 0 -> NULL
    void setLogico(const QString &nome, bool valor);
    void setNulo(const QString &nome);

    // Runs a select and reads its rows; positioned on the first row (fim() when none).
    void abrir();
    // Opens the query on rows already read by another query of the same columns (a batch read
    // ahead: see LeituraAntecipada), as abrir() would have read them.
    void abrirCom(std::shared_ptr<BancoHost::ColunasResultado> colunas, std::vector<QList<QVariant>> linhas);
    // The columns of the open result, to hand to abrirCom.
    std::shared_ptr<BancoHost::ColunasResultado> colunas() const { return m_colunas; }
    // The rows of the open result, given away (the query is closed).
    std::vector<QList<QVariant>> tomarLinhas();
    void fechar();
    bool aberta() const { return m_aberta; }
    void primeiro();
    void proximo();
    bool fim() const;
    // Number of rows of the open result.
    int quantidade() const;
    // Moves to the first row whose column equals `valor` (numbers compared as numbers, anything
    // else as exact text); returns false and stays where it was when none does.
    bool localizar(const QString &coluna, const QVariant &valor);

    // Runs update/insert/delete/alter/create; returns the rows affected.
    int executar();
    // Runs a change of rows expected to change `linhas` of them. Within a batch of the connection
    // (BancoHost::abrirLote, PostgreSQL) it is sent without waiting for the server and returns
    // `linhas`: the batch checks the count when it reads the answers, and when any statement did
    // not change what it was expected to (or failed), the batch fails as a whole (LoteDesfeito)
    // for its caller to undo and do again statement by statement. Outside a batch, executar().
    // ultimoIdInserido() is 0 after a statement sent ahead.
    int executarPrevisto(int linhas);
    // Runs an update or delete once for every key, the key given in the parameter `nome` (written
    // "coluna=:nome" in the SQL) and the other parameters as set; returns the rows affected, added
    // up. `feitas(n)` is told of every n keys done (progress). The keys go in batches, each
    // through one statement that takes them as a list (PostgreSQL "coluna = any(array)", SQLite
    // "coluna in (select value from json_each(...))"): the same rows changed, without running the
    // statement (on PostgreSQL, a round trip) for every key. The keys must be distinct (keys of rows).
    int executarPorChaves(const QString &nome, const std::vector<qint64> &chaves,
                          const std::function<void(int)> &feitas = {});
    // Key of the last inserted row (SQLite rowid) after executar().
    qint64 ultimoIdInserido() const { return m_ultimoId; }

    // Field of the current row by name, case-insensitive; an unknown name throws ErroBanco.
    // As with the host's datasets, a result with no rows gives null fields, and after proximo()
    // passed the last row the fields are still those of the last row.
    Campo campo(const QString &nome) const;
    // The same, for a name written in the code as a string literal: found by the literal's
    // address after its first use, without making a text of it for every row.
    Campo campoPorLiteral(const char *nome) const;
    bool temCampo(const QString &nome) const;
    // A loop over many rows finds its fields once by name and reads them by position: the same
    // as campo(nome), without looking the name up on every row.
    int indiceCampo(const QString &nome) const;   // an unknown name throws ErroBanco
    Campo campoEm(int indice) const;
    QStringList nomesCampos() const { return m_colunas ? m_colunas->nomes : QStringList(); }

private:
    enum class Tipo { Texto, Inteiro, Numero, Dinheiro, Data, DataHora, Logico, Nulo };
    struct Parametro {
        QString nome;    // without colon; one parameter for a name in any case
        Tipo tipo;
        QVariant valor;
    };
    void definir(const QString &nome, Tipo tipo, QVariant valor);
    // Runs the SQL with the parameters bound: through the statement kept prepared, or, without
    // parameters, through `avulsa`. Returns the query that ran.
    QSqlQuery &executarComando(QSqlQuery &avulsa);
    // The positional SQL, and the value of each of its marks in order; throws on a parameter
    // missing or unknown.
    QString resolverParametros(QList<const QVariant *> &valores) const;
    // PostgreSQL: an insert into a table keyed by Controle, run with "returning controle".
    bool devolveChaveNoServidor() const;
    // SQLite, a statement with parameters: run through the library itself (see ComandoSqlite),
    // its rows appended to `linhas` when given. False when the statement goes through the driver.
    bool executarDireto(std::vector<QList<QVariant>> *linhas);
    [[noreturn]] void falharDireto(const QString &erro);
    static std::shared_ptr<BancoHost::ColunasResultado> colunasDe(const QStringList &nomes);
    [[noreturn]] void falharPreparada();   // the kept statement's run failed
    [[noreturn]] void falhar(const QString &mensagem, const QString &textoMotor = {}) const;

    BancoHost &m_banco;
    QStringList m_linhas;
    QList<Parametro> m_parametros;
    std::shared_ptr<BancoHost::ColunasResultado> m_colunas;   // of the open result
    int coluna(const QString &nome) const;   // -1 when none
    std::vector<QList<QVariant>> m_linhasResultado;
    qsizetype m_atual = 0;
    bool m_fim = true;
    bool m_aberta = false;
    qint64 m_ultimoId = 0;
    // The last statement prepared (kept by the connection), for the next run of the same SQL.
    std::shared_ptr<QSqlQuery> m_preparada;
    std::shared_ptr<ComandoSqlite> m_direto;   // SQLite, instead of m_preparada
    QString m_sqlPreparado;
};
