#pragma once
// The engine the module's tests run on. CTest runs the tests of the runs twice, from its table
// of engines: on SQLite, and on PostgreSQL against the throwaway cluster of its fixture
// (QUITANOR_TESTE_MOTOR=postgresql; QUITANOR_TESTE_PG names the file holding the cluster's
// admin connection string). Outside CTest the tests run on SQLite.
#include <QString>
#include <memory>

class BancoHost;

namespace MotorTeste {

bool postgresql();
// The admin connection string of the test cluster; throws when there is none.
QString conexaoAdmin();

// A new empty database on the test cluster, dropped when the object goes.
class BancoServidor {
public:
    BancoServidor();
    // On the server of another admin connection string (benchmarks).
    explicit BancoServidor(const QString &admin);
    ~BancoServidor();
    BancoServidor(const BancoServidor &) = delete;
    BancoServidor &operator=(const BancoServidor &) = delete;

    const QString &nome() const { return m_nome; }
    // Its connection string.
    QString conexao() const;

private:
    QString m_admin;
    QString m_nome;
};

// The database of a data folder made by a test: on PostgreSQL a new database on the cluster and
// the [BancoDados] section in the folder's qel.ini; on SQLite nothing (qel.sqlite is made when
// the folder's database is created).
class BancoDaPasta {
public:
    void preparar(const QString &pasta);

private:
    std::unique_ptr<BancoServidor> m_servidor;
};

// A trigger that makes a statement fail as a disk or a lock would: `momento` "before insert" or
// "before update", `condicao` on the new row (e.g. "new.numdoc='0104-1'", empty = every row).
// With `ignorar` the row is skipped silently instead of failing. SQLite or PostgreSQL syntax,
// after the database's engine.
void criarFalha(BancoHost &banco, const QString &nome, const QString &momento, const QString &tabela,
                const QString &condicao, const QString &mensagem, bool ignorar = false);

} // namespace MotorTeste
