#include "plataforma/BancoHost.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

QString textoCompleto(const QString &mensagem, const QString &motor, const QString &sql)
{
    QString t = mensagem;
    if (!motor.isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral("\n")) + motor;
    if (!sql.isEmpty())
        t += QStringLiteral("\nSQL: ") + sql;
    return t;
}

QString nomeNovaConexao()
{
    static std::atomic<int> contador{0};
    return QStringLiteral("quitanor_host_%1").arg(++contador);
}

bool ehSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

void executarDireto(QSqlDatabase db, const QString &sql, const QString &mensagem)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBanco(mensagem, q.lastError().text(), sql);
}

} // namespace

namespace Armazenamento {

QVariant data(DataHora d)
{
    if (d.ehZero())
        return QVariant(QMetaType(QMetaType::QString));
    return d.paraData().toString(QLatin1String(FORMATO_DATA));
}

QVariant dataHora(DataHora d)
{
    if (d.ehZero())
        return QVariant(QMetaType(QMetaType::QString));
    return d.paraDataHora().toString(QLatin1String(FORMATO_DATA_HORA));
}

QVariant dinheiro(Dinheiro v)
{
    return v.paraDouble();
}

QVariant logico(bool v)
{
    return v ? 1 : 0;
}

} // namespace Armazenamento

ErroBanco::ErroBanco(const QString &mensagem, const QString &textoMotor, const QString &sql)
    : std::runtime_error(textoCompleto(mensagem, textoMotor, sql).toStdString()),
      m_mensagem(textoCompleto(mensagem, textoMotor, {})), m_textoMotor(textoMotor), m_sql(sql)
{
}

bool BancoHost::existe(const QString &pastaDados)
{
    return QFileInfo(QDir(pastaDados).filePath(QString::fromLatin1(NOME_ARQUIVO))).isFile();
}

BancoHost::BancoHost(const QString &pastaDados, bool criar)
    : m_caminho(QDir(pastaDados).filePath(QString::fromLatin1(NOME_ARQUIVO))), m_nomeConexao(nomeNovaConexao())
{
    if (!criar && !QFileInfo(m_caminho).isFile())
        throw ErroBanco(QStringLiteral("Banco de dados não encontrado: %1").arg(QDir::toNativeSeparators(m_caminho)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
        db.setDatabaseName(m_caminho);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ESPERA_OCUPADO_MS));
        if (!db.open()) {
            const QString motor = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nomeConexao);
            throw ErroBanco(QStringLiteral("Não foi possível abrir o banco de dados %1")
                                .arg(QDir::toNativeSeparators(m_caminho)),
                            motor);
        }
    }
    try {
        QSqlDatabase db = conexao();
        // WAL lets readers go on while another workstation writes.
        executarDireto(db, QStringLiteral("PRAGMA journal_mode=WAL"),
                       QStringLiteral("Não foi possível preparar o banco de dados"));
        executarDireto(db, QStringLiteral("PRAGMA busy_timeout=%1").arg(ESPERA_OCUPADO_MS),
                       QStringLiteral("Não foi possível preparar o banco de dados"));
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw;
    }
}

BancoHost::~BancoHost()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (m_emTransacao)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

QSqlDatabase BancoHost::conexao() const
{
    return QSqlDatabase::database(m_nomeConexao, false);
}

bool BancoHost::tabelaExiste(const QString &nome) const
{
    const QStringList tabelas = conexao().tables(QSql::Tables);
    for (const QString &t : tabelas)
        if (QString::compare(t, nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList BancoHost::colunas(const QString &tabela) const
{
    QStringList lista;
    const QStringList tabelas = conexao().tables(QSql::Tables);
    for (const QString &t : tabelas) {
        if (QString::compare(t, tabela, Qt::CaseInsensitive) != 0)
            continue;
        const QSqlRecord r = conexao().record(t);
        for (int i = 0; i < r.count(); ++i)
            lista.append(r.fieldName(i));
        break;
    }
    return lista;
}

void BancoHost::criarTabela(const QString &nome, const QStringList &definicoes)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nome).hasMatch())
        throw ErroBanco(QStringLiteral("Nome de tabela inválido: %1").arg(nome));
    if (definicoes.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem colunas").arg(nome));
    const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, definicoes.join(QStringLiteral(", ")));
    executarDireto(conexao(), sql, QStringLiteral("Não foi possível criar a tabela %1").arg(nome));
}

void BancoHost::iniciarTransacao()
{
    if (m_emTransacao)
        throw ErroBanco(QStringLiteral("Já existe uma transação aberta no banco de dados"));
    QSqlDatabase db = conexao();
    if (ehSqlite(db)) {
        // Takes the write lock at once: a run that reads and then writes cannot find, halfway,
        // that another workstation wrote in between (it waits for the busy timeout instead).
        executarDireto(db, QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("Não foi possível iniciar a transação"));
    } else if (!db.transaction()) {
        throw ErroBanco(QStringLiteral("Não foi possível iniciar a transação"), db.lastError().text());
    }
    m_emTransacao = true;
}

void BancoHost::confirmarTransacao()
{
    if (!m_emTransacao)
        throw ErroBanco(QStringLiteral("Não há transação aberta no banco de dados"));
    QSqlDatabase db = conexao();
    if (ehSqlite(db))
        executarDireto(db, QStringLiteral("COMMIT"), QStringLiteral("Não foi possível confirmar a transação"));
    else if (!db.commit())
        throw ErroBanco(QStringLiteral("Não foi possível confirmar a transação"), db.lastError().text());
    m_emTransacao = false;
}

void BancoHost::desfazerTransacao()
{
    if (!m_emTransacao)
        throw ErroBanco(QStringLiteral("Não há transação aberta no banco de dados"));
    QSqlDatabase db = conexao();
    m_emTransacao = false;
    if (ehSqlite(db))
        executarDireto(db, QStringLiteral("ROLLBACK"), QStringLiteral("Não foi possível desfazer a transação"));
    else if (!db.rollback())
        throw ErroBanco(QStringLiteral("Não foi possível desfazer a transação"), db.lastError().text());
}
