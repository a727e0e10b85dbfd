/*
 * Chooses the engine the tests run on and, on PostgreSQL, gives each BancoServidor object a
 * database of its own on the test cluster. The cluster's admin connection string is read from the
 * file that QUITANOR_TESTE_PG names. BancoServidor creates a database whose name joins the process
 * id and a random number, and drops it in its destructor. BancoDaPasta ties one such database to a
 * data folder by writing its connection string into the folder's configuration. Every admin
 * statement goes through executarAdmin, which opens its own named connection and removes it each
 * time.
 */
#include "MotorTeste.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

namespace MotorTeste {

namespace {

// Runs one statement on the cluster's admin database, on a connection of its own.
void executarAdmin(const QString &admin, const QString &sql)
{
    static std::atomic<int> contador{0};
    // The process-wide atomic counter gives each call a connection name that no earlier call used,
    // so two admin statements never share a QSqlDatabase entry.
    const QString nome = QStringLiteral("quitanor_teste_admin_%1").arg(++contador);
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setConnectOptions(admin);
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                erro = q.lastError().text();
        }
        db.close();
    }
    // The inner scope has already destroyed db and q, because removeDatabase expects no
    // QSqlDatabase handle for the name to be left alive.
    QSqlDatabase::removeDatabase(nome);
    // The error is kept and thrown only after the connection is removed, so a failing statement
    // leaves no registered connection behind.
    if (!erro.isEmpty())
        throw std::runtime_error((QStringLiteral("cluster de teste: ") + sql + QStringLiteral(": ") + erro).toStdString());
}

} // namespace

bool postgresql()
{
    return qEnvironmentVariable("QUITANOR_TESTE_MOTOR").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

QString conexaoAdmin()
{
    const QString arquivo = qEnvironmentVariable("QUITANOR_TESTE_PG");
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw std::runtime_error("sem cluster PostgreSQL de teste: QUITANOR_TESTE_PG não aponta para o arquivo "
                                 "da conexão (o CTest o cria com tests/postgresql/cluster.sh)");
    return QString::fromUtf8(f.readAll()).trimmed();
}

BancoServidor::BancoServidor() : BancoServidor(conexaoAdmin()) {}

BancoServidor::BancoServidor(const QString &admin)
    : m_admin(admin), m_nome(QStringLiteral("quitanor_%1_%2").arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL))
{
    executarAdmin(m_admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_nome));
}

BancoServidor::~BancoServidor()
{
    try {
        // WITH (FORCE) drops the database even when test connections to it are still open; a
        // failure is swallowed, since a destructor must not throw.
        executarAdmin(m_admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
    } catch (const std::exception &) {
        // The cluster goes at the end of the run in any case.
    }
}

QString BancoServidor::conexao() const
{
    // The admin string names its database last or not at all: the new one is named after it.
    return m_admin + QStringLiteral(" dbname=") + m_nome;
}

void BancoDaPasta::preparar(const QString &pasta)
{
    if (!postgresql())
        return;
    m_servidor = std::make_unique<BancoServidor>();
    // The folder's configuration now names the new database, so the BancoDaPasta must outlive
    // every use of the folder: destroying it drops that database.
    ConfiguracaoBanco{MotorBanco::PostgreSQL, m_servidor->conexao()}.gravar(pasta);
}

void criarFalha(BancoHost &banco, const QString &nome, const QString &momento, const QString &tabela,
                const QString &condicao, const QString &mensagem, bool ignorar)
{
    Consulta q(banco);
    if (!banco.ehPostgreSQL()) {
        q.adicionar(QStringLiteral("create trigger %1 %2 on %3 %4 begin select %5; end")
                        .arg(nome, momento, tabela,
                             condicao.isEmpty() ? QString() : QStringLiteral("when ") + condicao,
                             ignorar ? QStringLiteral("raise(ignore)") : QStringLiteral("raise(abort,'%1')").arg(mensagem)));
        q.executar();
        return;
    }
    // PostgreSQL triggers run a function, so the failure goes into a plpgsql function named after
    // the trigger plus _f; returning null from a before-row trigger skips the row, as
    // raise(ignore) does on SQLite.
    q.adicionar(QStringLiteral("create function %1_f() returns trigger language plpgsql as $f$ begin %2; end $f$")
                    .arg(nome, ignorar ? QStringLiteral("return null") : QStringLiteral("raise exception '%1'").arg(mensagem)));
    q.executar();
    q.limpar();
    q.adicionar(QStringLiteral("create trigger %1 %2 on %3 for each row %4 execute function %1_f()")
                    .arg(nome, momento, tabela,
                         condicao.isEmpty() ? QString() : QStringLiteral("when (") + condicao + QStringLiteral(")")));
    q.executar();
}

} // namespace MotorTeste
