#pragma once
// The host database: the SQLite file qel.sqlite in the data folder, opened once per run.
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
// WAL journal and a busy timeout: another workstation's write makes this one wait, not fail.
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

// The stored form of each kind of value, as described above: every writer goes through these.
namespace Armazenamento {
inline constexpr const char *FORMATO_DATA = "yyyy-MM-dd";
inline constexpr const char *FORMATO_DATA_HORA = "yyyy-MM-dd hh:mm:ss";
QVariant data(DataHora d);          // 'yyyy-MM-dd'; 0 -> NULL
QVariant dataHora(DataHora d);      // 'yyyy-MM-dd hh:mm:ss'; 0 -> NULL
QVariant dinheiro(Dinheiro v);
QVariant logico(bool v);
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

class BancoHost {
public:
    static constexpr const char *NOME_ARQUIVO = "qel.sqlite";
    static constexpr int ESPERA_OCUPADO_MS = 10000;

    // Opens pastaDados/qel.sqlite. Without `criar` a missing file is an error (nothing is
    // created); with it a new empty database is made. Throws ErroBanco.
    explicit BancoHost(const QString &pastaDados, bool criar = false);
    ~BancoHost();
    BancoHost(const BancoHost &) = delete;
    BancoHost &operator=(const BancoHost &) = delete;

    static bool existe(const QString &pastaDados);

    const QString &caminho() const { return m_caminho; }
    // The connection, for models that read it directly (grids).
    QSqlDatabase conexao() const;

    // Case-insensitive.
    bool tabelaExiste(const QString &nome) const;
    // Column names as declared, in table order; empty when the table does not exist.
    QStringList colunas(const QString &tabela) const;
    // CREATE TABLE nome (definicoes joined by ", "). Throws ErroBanco.
    void criarTabela(const QString &nome, const QStringList &definicoes);

    // One transaction at a time; throws ErroBanco on failure or when none / one is open.
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();
    bool emTransacao() const { return m_emTransacao; }

private:
    QString m_caminho;
    QString m_nomeConexao;
    bool m_emTransacao = false;
};
