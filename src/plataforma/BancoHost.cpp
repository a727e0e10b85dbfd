/*
 * Opens the host database on SQLite or PostgreSQL, chosen by the [BancoDados] section of qel.ini
 * in the data folder, under a uniquely named Qt connection for each BancoHost. It hides the engine
 * differences behind transactions, table creation, list parameters, reservations and
 * prepared-statement caches. Most access goes through conexao(), which first waits for any pending
 * PostgreSQL batch so queued statements reach the server before new ones. On SQLite it also keeps
 * the raw handle for ComandoSqlite statements and a CheckpointSqlite, while on PostgreSQL a
 * LotePostgres batch can be opened inside a transaction. The destructor releases the batch, the
 * caches and the checkpoint before closing and removing the connection.
 */
#include "plataforma/BancoHost.h"
#include "plataforma/CheckpointSqlite.h"
#include "base/TextoJson.h"
#include "plataforma/ComandoSqlite.h"
#include "plataforma/LotePostgres.h"
#include "plataforma/Sistema.h"
#include "plataforma/ArquivoIni.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

// The engine text follows the message on a new line, and the SQL follows on its own line after
// "SQL: ". An empty part is left out, so ("Falha", "", "") gives just "Falha".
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
    // Qt registers connections by name, and the atomic counter gives every BancoHost a distinct
    // name even when they are created on several threads.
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
    // The thrown error carries the caller's message, the engine's text and the SQL that failed.
    if (!q.exec(sql))
        throw ErroBanco(mensagem, q.lastError().text(), sql);
}

const QString SECAO_BANCO = QStringLiteral("BancoDados");

// The engine's own words for a failed connection. Qt puts its caption before the server's text
// ("Unable to connect" + the server's message); the server's text is what tells the user why.
QString textoDoServidor(const QSqlError &erro)
{
    const QString servidor = erro.databaseText().trimmed();
    // When the server gave no text of its own, Qt's full text is used instead.
    return servidor.isEmpty() ? erro.text().trimmed() : servidor;
}

// PostgreSQL: the definition of a column as this engine takes it. A text length is dropped:
// SQLite keeps the whole text whatever the declared length, and a run must not fail on one
// engine where it works on the other (a return file's name, a customer's name).
QString definicaoPostgreSQL(QString d)
{
    // "VARCHAR(60)" and "varchar ( 10 )" both become "VARCHAR". "ID INTEGER PRIMARY KEY
    // AUTOINCREMENT" becomes "ID INTEGER PRIMARY KEY", because the space before AUTOINCREMENT goes
    // with it.
    static const QRegularExpression varchar(QStringLiteral("\\bVARCHAR\\s*\\(\\s*\\d+\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    d.replace(varchar, QStringLiteral("VARCHAR"));
    static const QRegularExpression autoIncremento(QStringLiteral("\\s+AUTOINCREMENT\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
    d.remove(autoIncremento);
    return d;
}

// PostgreSQL: the key column "X INTEGER PRIMARY KEY" of a definition list, or an empty string.
// On SQLite such a key is the row id: an insert without it gets the next number. Here a
// sequence does that, and a trigger keeps the sequence past keys the host writes itself.
QString colunaChave(const QStringList &definicoes)
{
    // Only the first definition that starts with a name followed by INTEGER PRIMARY KEY counts.
    // The name comes back lower-case, which is how PostgreSQL folds unquoted identifiers.
    static const QRegularExpression chave(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+INTEGER\\s+PRIMARY\\s+KEY\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &d : definicoes) {
        const auto m = chave.match(d);
        if (m.hasMatch())
            return m.captured(1).toLower();
    }
    return {};
}

class TravaArquivo : public BancoHost::Trava {
public:
    explicit TravaArquivo(const QString &caminho) : m_arquivo(caminho) { m_arquivo.setStaleLockTime(0); }
    // tryLock(0) returns at once, so a reservation that another process holds makes obter false
    // instead of waiting.
    bool obter() { return m_arquivo.tryLock(0); }

private:
    QLockFile m_arquivo;
};

class TravaServidor : public BancoHost::Trava {
public:
    TravaServidor(QSqlDatabase db, int tipo, qint64 chave) : m_db(db), m_tipo(tipo), m_chave(chave) {}
    ~TravaServidor() override
    {
        // Only a lock this object obtained is released, and the result of the unlock is not
        // checked.
        if (!m_obtida)
            return;
        QSqlQuery q(m_db);
        // A connection already gone has released the lock with it.
        q.exec(QStringLiteral("select pg_advisory_unlock(%1, %2)").arg(m_tipo).arg(m_chave));
    }
    // pg_try_advisory_lock is held by the session, not the transaction, so it outlasts commits
    // until the destructor unlocks it. It returns false at once when another session holds the
    // same pair.
    bool obter()
    {
        const QString sql = QStringLiteral("select pg_try_advisory_lock(%1, %2)").arg(m_tipo).arg(m_chave);
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next())
            throw ErroBanco(QStringLiteral("Não foi possível reservar a conta no banco de dados"), q.lastError().text(), sql);
        // A query that failed throws; a lock held elsewhere only gives false.
        m_obtida = q.value(0).toBool();
        return m_obtida;
    }

private:
    QSqlDatabase m_db;
    int m_tipo;
    qint64 m_chave;
    bool m_obtida = false;
};

// Advisory locks take two 32-bit numbers; the host's keys fit.
int chave32(qint64 chave)
{
    // The low 32 bits are kept as a signed int: 5 stays 5, while a key above 2147483647 wraps to a
    // negative number.
    return int(quint32(quint64(chave)));
}

} // namespace

ConfiguracaoBanco ConfiguracaoBanco::daPasta(const QString &pastaDados)
{
    ConfiguracaoBanco c;
    const QString ini = Sistema::arquivoNaPasta(pastaDados, QStringLiteral("qel.ini"));
    // Without a qel.ini, the default-constructed configuration comes back.
    if (ini.isEmpty())
        return c;
    const ArquivoIni arquivo(ini);
    const QString tipo = arquivo.lerTexto(SECAO_BANCO, QStringLiteral("Tipo")).trimmed();
    // An empty Tipo or "SQLite", in any case, keeps the default; any other text except PostgreSQL
    // throws.
    if (tipo.isEmpty() || tipo.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return c;
    if (tipo.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0)
        throw ErroBanco(QStringLiteral("Tipo de banco de dados desconhecido em %1, seção [BancoDados]: %2 "
                                       "(use SQLite ou PostgreSQL)")
                            .arg(QDir::toNativeSeparators(ini), tipo));
    c.motor = MotorBanco::PostgreSQL;
    c.conexao = arquivo.lerTexto(SECAO_BANCO, QStringLiteral("Conexao")).trimmed();
    // A PostgreSQL type without a Conexao value is an error, not a fallback to SQLite.
    if (c.conexao.isEmpty())
        throw ErroBanco(QStringLiteral("Falta a conexão do servidor PostgreSQL em %1, seção [BancoDados], chave Conexao")
                            .arg(QDir::toNativeSeparators(ini)));
    return c;
}

void ConfiguracaoBanco::gravar(const QString &pastaDados) const
{
    ArquivoIni arquivo(Sistema::arquivoDoHost(pastaDados, QStringLiteral("qel.ini")));
    const bool pg = motor == MotorBanco::PostgreSQL;
    // Tipo is always written, but Conexao only for PostgreSQL; a SQLite configuration leaves any
    // existing Conexao line as it was.
    arquivo.gravarTexto(SECAO_BANCO, QStringLiteral("Tipo"), pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
    if (pg)
        arquivo.gravarTexto(SECAO_BANCO, QStringLiteral("Conexao"), conexao);
}

QString conexaoSemSenha(const QString &conexao)
{
    // password=valor, password = 'valor com espaços', and a URI's user:senha@.
    static const QRegularExpression chave(
        QStringLiteral("(\\bpassword\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uri(QStringLiteral("^(postgres(?:ql)?://[^:/@]*:)[^@]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString s = conexao;
    s.replace(chave, QStringLiteral("\\1***"));
    s.replace(uri, QStringLiteral("\\1***@"));
    return s;
}

namespace Armazenamento {

namespace {

// Two decimal digits of `v` at `texto`.
void doisDigitos(char *texto, int v)
{
    texto[0] = char('0' + v / 10);
    texto[1] = char('0' + v % 10);
}

// 'yyyy-MM-dd' written digit by digit (the runs store a date for every row); false for a year
// outside 1000-9999, which goes through the general formatting.
bool escreverData(char *texto, const QDate &d)
{
    if (d.year() < 1000 || d.year() > 9999)
        return false;
    int v = d.year();
    // The year is written from its last digit backwards, taking v % 10 and then v /= 10 four
    // times.
    for (int i = 3; i >= 0; --i, v /= 10)
        texto[i] = char('0' + v % 10);
    // The layout is yyyy-MM-dd: dashes at 4 and 7, the month at 5 and the day at 8.
    texto[4] = texto[7] = '-';
    doisDigitos(texto + 5, d.month());
    doisDigitos(texto + 8, d.day());
    return true;
}

} // namespace

QVariant data(DataHora d)
{
    // A zero date becomes a null QString variant, which binds as SQL NULL rather than as an empty
    // text.
    if (d.ehZero())
        return QVariant(QMetaType(QMetaType::QString));
    const QDate x = d.paraData();
    // The buffer has no terminator, and the length 10 is passed explicitly.
    char texto[10];
    if (escreverData(texto, x))
        return QString::fromLatin1(texto, 10);
    return x.toString(QLatin1String(FORMATO_DATA));
}

QVariant dataHora(DataHora d)
{
    if (d.ehZero())
        return QVariant(QMetaType(QMetaType::QString));
    char texto[19];
    // The date and the time of day as stored, without a date-time of the time zone.
    if (escreverData(texto, d.paraData())) {
        texto[10] = ' ';
        // Positions 11 to 18 of the buffer are left for paraTextoHora.
        d.paraTextoHora(texto + 11);
        return QString::fromLatin1(texto, 19);
    }
    return d.paraDataHora().toString(QLatin1String(FORMATO_DATA_HORA));
}

QVariant dinheiro(Dinheiro v)
{
    // Money goes to the database as a double.
    return v.paraDouble();
}

bool ehNulo(const QVariant &v)
{
    // In Qt 6, QVariant::isNull does not look at the value it holds. These types are therefore
    // tested through the value's own null flag, so a null QString counts as null and an empty
    // non-null one does not.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime *>(v.constData())->isNull();
    default:
        return !v.isValid() || v.isNull();
    }
}

QVariant logico(bool v)
{
    // SQLite binds it as 1/0; PostgreSQL as its own true/false.
    return v;
}

} // namespace Armazenamento

// what() carries the message, the engine text and the SQL, while mensagem() leaves the SQL out.
ErroBanco::ErroBanco(const QString &mensagem, const QString &textoMotor, const QString &sql)
    : std::runtime_error(textoCompleto(mensagem, textoMotor, sql).toStdString()),
      m_mensagem(textoCompleto(mensagem, textoMotor, {})), m_textoMotor(textoMotor), m_sql(sql)
{
}

bool BancoHost::existe(const QString &pastaDados)
{
    try {
        if (ConfiguracaoBanco::daPasta(pastaDados).motor == MotorBanco::PostgreSQL)
            return true;
    } catch (const ErroBanco &) {
        // A section that cannot be read: opening says why.
        return true;
    }
    // For SQLite, the database file must exist as a regular file in the folder.
    return QFileInfo(QDir(pastaDados).filePath(QString::fromLatin1(NOME_ARQUIVO))).isFile();
}

BancoHost::BancoHost(const QString &pastaDados, bool criar)
    : m_caminho(QDir(pastaDados).filePath(QString::fromLatin1(NOME_ARQUIVO))), m_nomeConexao(nomeNovaConexao())
{
    const ConfiguracaoBanco config = ConfiguracaoBanco::daPasta(pastaDados);
    m_motor = config.motor;
    if (m_motor == MotorBanco::PostgreSQL) {
        abrirPostgreSQL(config.conexao);
        return;
    }
    // Without criar, a missing SQLite file throws. With criar, Qt's SQLite driver creates the file
    // when it opens.
    if (!criar && !QFileInfo(m_caminho).isFile())
        throw ErroBanco(QStringLiteral("Banco de dados não encontrado: %1").arg(QDir::toNativeSeparators(m_caminho)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nomeConexao);
        db.setDatabaseName(m_caminho);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ESPERA_OCUPADO_MS));
        if (!db.open()) {
            const QString motor = db.lastError().text();
            // The local handle is reset before removeDatabase, because Qt warns and keeps a
            // connection that a live QSqlDatabase copy still uses.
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
        // The raw handle may come back null. Then there is no checkpoint, and comandoAvulso and
        // comandoDireto return nullptr.
        m_sqlite = ComandoSqlite::handleDe(db.driver()->handle(), m_caminho);
        if (m_sqlite)
            m_checkpoint = std::make_unique<CheckpointSqlite>(m_sqlite);
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw;
    }
}

void BancoHost::abrirPostgreSQL(const QString &conexao)
{
    // m_caminho holds the connection text with the password masked, and every message uses that
    // text.
    m_caminho = conexaoSemSenha(conexao);
    QString opcoes = conexao;
    // A server that does not answer is reported after a while instead of hanging the start-up.
    if (!opcoes.contains(QLatin1String("connect_timeout"), Qt::CaseInsensitive))
        opcoes += QStringLiteral(" connect_timeout=15");
    QString motor;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nomeConexao);
        // An invalid database here means Qt has no PostgreSQL driver.
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nomeConexao);
            throw ErroBanco(QStringLiteral("O suporte a PostgreSQL não está instalado (pacote libqt6sql6-psql)."));
        }
        db.setConnectOptions(opcoes);
        if (db.open()) {
            QSqlQuery q(db);
            // The client's messages in a known form; dates as the layers write them.
            if (q.exec(QStringLiteral("SET datestyle TO ISO, YMD")))
                return;
            motor = q.lastError().text();
        } else {
            motor = textoDoServidor(db.lastError());
        }
        // The server's text never carries the password; the connection string is shown without it.
        motor.replace(conexao, m_caminho);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    throw ErroBanco(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL (%1)").arg(m_caminho), motor);
}

BancoHost::~BancoHost()
{
    // The batch reads what it still awaits while the connection is open.
    m_lote.reset();
    // Cached statements hold the connection, so they go before removeDatabase.
    esquecerPreparadas();
    m_checkpoint.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        // A transaction still open at destruction is rolled back.
        if (m_emTransacao)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

QSqlDatabase BancoHost::conexao() const
{
    aguardarLote();
    // The false argument means a closed connection is not reopened here.
    return QSqlDatabase::database(m_nomeConexao, false);
}

bool BancoHost::tabelaExiste(const QString &nome) const
{
    if (ehPostgreSQL()) {
        // Only the connection's own schema: a table of another schema is not the host's.
        QSqlQuery q(conexao());
        // Both sides are lower-cased, so the host's mixed-case names match PostgreSQL's folded
        // names.
        q.prepare(QStringLiteral("select 1 from pg_catalog.pg_tables where schemaname = current_schema() "
                                 "and lower(tablename) = lower(?)"));
        q.addBindValue(nome);
        if (!q.exec())
            throw ErroBanco(QStringLiteral("Não foi possível consultar as tabelas do banco de dados"), q.lastError().text());
        return q.next();
    }
    const QStringList tabelas = conexao().tables(QSql::Tables);
    for (const QString &t : tabelas)
        if (QString::compare(t, nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList BancoHost::colunas(const QString &tabela) const
{
    if (ehPostgreSQL()) {
        const QString chave = tabela.toLower();
        // Columns are cached per lower-case table name. An empty result is not cached, so a table
        // created later is still seen.
        const auto it = m_colunas.constFind(chave);
        if (it != m_colunas.constEnd())
            return *it;
        QSqlQuery q(conexao());
        q.prepare(QStringLiteral("select column_name from information_schema.columns where table_schema = current_schema() "
                                 "and lower(table_name) = ? order by ordinal_position"));
        q.addBindValue(chave);
        if (!q.exec())
            throw ErroBanco(QStringLiteral("Não foi possível consultar as colunas de %1").arg(tabela), q.lastError().text());
        QStringList lista;
        while (q.next())
            lista << q.value(0).toString();
        if (!lista.isEmpty())
            m_colunas.insert(chave, lista);
        return lista;
    }
    QStringList lista;
    const QStringList tabelas = conexao().tables(QSql::Tables);
    for (const QString &t : tabelas) {
        if (QString::compare(t, tabela, Qt::CaseInsensitive) != 0)
            continue;
        // The record is read under the name as the engine returned it, since the match above
        // ignored case.
        const QSqlRecord r = conexao().record(t);
        for (int i = 0; i < r.count(); ++i)
            lista.append(r.fieldName(i));
        break;
    }
    return lista;
}

void BancoHost::criarTabela(const QString &nome, const QStringList &definicoes)
{
    // The table name is placed into the SQL text, so only a plain identifier is accepted; the
    // definitions go in as given.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nome).hasMatch())
        throw ErroBanco(QStringLiteral("Nome de tabela inválido: %1").arg(nome));
    if (definicoes.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem colunas").arg(nome));
    const QString falha = QStringLiteral("Não foi possível criar a tabela %1").arg(nome);
    // Cached columns and prepared statements may describe the table's old shape, so both are
    // dropped.
    m_colunas.remove(nome.toLower());
    esquecerPreparadas();
    if (!ehPostgreSQL()) {
        const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, definicoes.join(QStringLiteral(", ")));
        executarDireto(conexao(), sql, falha);
        return;
    }
    QStringList pg;
    for (const QString &d : definicoes)
        pg << definicaoPostgreSQL(d);
    const QString chave = colunaChave(definicoes);
    const QString tabela = nome.toLower();
    // A table TabX with "ID INTEGER PRIMARY KEY" gets the sequence tabx_id_seq.
    const QString sequencia = tabela + QStringLiteral("_") + chave + QStringLiteral("_seq");
    if (!chave.isEmpty()) {
        // IF NOT EXISTS reuses a sequence of that name that is already there instead of failing.
        executarDireto(conexao(), QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1").arg(sequencia), falha);
        // Only the key's own definition gets the DEFAULT nextval.
        for (QString &d : pg)
            if (colunaChave({d}) == chave)
                d += QStringLiteral(" DEFAULT nextval('%1')").arg(sequencia);
    }
    executarDireto(conexao(), QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, pg.join(QStringLiteral(", "))), falha);
    if (chave.isEmpty())
        return;
    // OWNED BY makes dropping the table drop the sequence with it.
    executarDireto(conexao(), QStringLiteral("ALTER SEQUENCE %1 OWNED BY %2.%3").arg(sequencia, tabela, chave), falha);
    // The table's own function reads the key as a column: a generic one that finds the column
    // by name through to_jsonb(NEW) made every insert several times slower (a demo folder's
    // 100,000 receivables: 1.8 s of the server's time against 0.4 s).
    const QString funcao = QStringLiteral("quitanor_segue_chave_%1").arg(tabela);
    // The sequence only moves up when a row brings a larger key. If nextval last gave 10 and a row
    // is inserted with key 500, the next insert without a key gets 501. Before any nextval,
    // pg_sequence_last_value is null and counts as 0.
    executarDireto(conexao(),
                   QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
                                  "BEGIN\n"
                                  "  IF NEW.%2 > coalesce(pg_sequence_last_value('%3'::regclass), 0) THEN\n"
                                  "    PERFORM setval('%3'::regclass, NEW.%2);\n"
                                  "  END IF;\n"
                                  "  RETURN NEW;\n"
                                  "END $f$")
                       .arg(funcao, chave, sequencia),
                   falha);
    executarDireto(conexao(),
                   QStringLiteral("CREATE TRIGGER %1_segue_chave BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                       .arg(tabela, funcao),
                   falha);
}

void BancoHost::iniciarTransacao()
{
    // Transactions do not nest; a second begin throws.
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
    // The flag is set only after the begin succeeded.
    m_emTransacao = true;
}

void BancoHost::aguardarCheckpoint()
{
    // Only a SQLite database with a raw handle has a checkpoint to wait for.
    if (m_checkpoint)
        m_checkpoint->aguardar();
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
    // If the commit throws, the flag stays true, so desfazerTransacao can still roll back.
    m_emTransacao = false;
}

std::shared_ptr<QSqlQuery> BancoHost::preparada(const QString &sql, QString &erro)
{
    // The cache is keyed by the SQL text, and callers with the same text share the same query
    // object.
    if (const auto it = m_preparadas.constFind(sql); it != m_preparadas.constEnd())
        return *it;
    // A run uses a few dozen statements; SQL built from varying text would grow without end.
    if (m_preparadas.size() >= 200)
        esquecerPreparadas();
    // The query is forward-only, so results are not buffered for scrolling back.
    auto q = std::make_shared<QSqlQuery>(conexao());
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        erro = q->lastError().text();
        // A failed preparation is not cached, and erro receives the driver's text.
        return nullptr;
    }
    m_preparadas.insert(sql, q);
    return q;
}

QString BancoHost::comparacaoEmLista(const QString &parametro, bool textos) const
{
    // The parameter binds the output of listaDeChaves or listaDeTextos. Keys 1, 2, 3 go as
    // "{1,2,3}" to "= any(cast(:p as bigint[]))" on PostgreSQL, and as "[1,2,3]" to json_each on
    // SQLite.
    if (ehPostgreSQL())
        return QStringLiteral("= any(cast(:%1 as %2[]))").arg(parametro, textos ? QStringLiteral("varchar") : QStringLiteral("bigint"));
    return QStringLiteral(" in (select value from json_each(:%1))").arg(parametro);
}

QString BancoHost::listaDeChaves(const qint64 *inicio, const qint64 *fim) const
{
    QString lista;
    // The reserve allows about 8 characters per key plus the two brackets.
    lista.reserve(qsizetype((fim - inicio) * 8 + 2));
    lista += ehPostgreSQL() ? QLatin1Char('{') : QLatin1Char('[');
    for (const qint64 *c = inicio; c != fim; ++c) {
        if (c != inicio)
            lista += QLatin1Char(',');
        lista += QString::number(*c);
    }
    lista += ehPostgreSQL() ? QLatin1Char('}') : QLatin1Char(']');
    return lista;
}

QString BancoHost::listaDeTextos(const QStringList &textos) const
{
    if (!ehPostgreSQL()) {
        QByteArray json;
        json.reserve(textos.size() * 16 + 2);
        json += '[';
        for (qsizetype i = 0; i < textos.size(); ++i) {
            if (i > 0)
                json += ',';
            // TextoJson writes each text as a quoted JSON string.
            TextoJson::acrescentar(json, textos.at(i));
        }
        json += ']';
        return QString::fromUtf8(json);
    }
    QStringList itens;
    for (QString t : textos)
        itens << QLatin1Char('"') + t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
                     + QLatin1Char('"');
    return QLatin1Char('{') + itens.join(QLatin1Char(',')) + QLatin1Char('}');
}

std::unique_ptr<ComandoSqlite> BancoHost::comandoAvulso(const QString &sql, QString &erro)
{
    // Only SQLite has a raw handle; PostgreSQL gets nullptr.
    return m_sqlite ? ComandoSqlite::preparar(m_sqlite, sql, erro) : nullptr;
}

std::shared_ptr<ComandoSqlite> BancoHost::comandoDireto(const QString &sql, QString &erro)
{
    if (!m_sqlite)
        return nullptr;
    if (const auto it = m_diretos.constFind(sql); it != m_diretos.constEnd())
        return *it;
    // This cache shares the limit of 200 with preparada, and esquecerPreparadas runs before
    // another statement is added.
    if (m_diretos.size() >= 200)
        esquecerPreparadas();
    std::shared_ptr<ComandoSqlite> c = ComandoSqlite::preparar(m_sqlite, sql, erro);
    if (c)
        m_diretos.insert(sql, c);
    return c;
}

bool BancoHost::reservarNaTransacao(Reserva tipo, qint64 chave)
{
    if (!m_emTransacao)
        throw ErroBanco(QStringLiteral("Não há transação aberta no banco de dados"));
    // On SQLite the reservation is granted without a query, since BEGIN IMMEDIATE already holds
    // the database's write lock.
    if (!ehPostgreSQL())
        return true;
    // The xact lock is released by the commit or rollback. It gives false at once when another
    // transaction holds the same pair.
    const QString sql = QStringLiteral("select pg_try_advisory_xact_lock(%1, %2)").arg(int(tipo)).arg(chave32(chave));
    QSqlQuery q(conexao());
    if (!q.exec(sql) || !q.next())
        throw ErroBanco(QStringLiteral("Não foi possível fazer a reserva no banco de dados"), q.lastError().text(), sql);
    return q.value(0).toBool();
}

std::unique_ptr<BancoHost::Trava> BancoHost::travar(Reserva tipo, qint64 chave)
{
    if (ehPostgreSQL()) {
        auto t = std::make_unique<TravaServidor>(conexao(), int(tipo), chave32(chave));
        // nullptr means the reservation is held elsewhere.
        if (!t->obter())
            return nullptr;
        return t;
    }
    // The lock file sits beside the database, named with the type and the full 64-bit key.
    auto t = std::make_unique<TravaArquivo>(m_caminho + QStringLiteral(".reserva-%1-%2").arg(int(tipo)).arg(chave));
    if (!t->obter())
        return nullptr;
    return t;
}

void BancoHost::desfazerTransacao()
{
    if (!m_emTransacao)
        throw ErroBanco(QStringLiteral("Não há transação aberta no banco de dados"));
    // Whatever a batch sent is undone with the rest.
    m_loteAberto = false;
    if (m_lote)
        m_lote->abandonar();
    QSqlDatabase db = conexao();
    // The flag is cleared before the rollback, so even a failing rollback leaves no transaction
    // recorded.
    m_emTransacao = false;
    if (ehSqlite(db))
        executarDireto(db, QStringLiteral("ROLLBACK"), QStringLiteral("Não foi possível desfazer a transação"));
    else if (!db.rollback())
        throw ErroBanco(QStringLiteral("Não foi possível desfazer a transação"), db.lastError().text());
}

bool BancoHost::abrirLote()
{
    // A batch is only possible on PostgreSQL inside a transaction. False tells the caller that
    // nothing was opened.
    if (!ehPostgreSQL() || !m_emTransacao)
        return false;
    if (!m_lote) {
        QSqlDatabase db = conexao();
        // The batch needs the raw libpq connection; without one, false comes back.
        pg_conn *pg = db.driver() ? LotePostgres::handleDe(db.driver()->handle()) : nullptr;
        if (!pg)
            return false;
        // The batch object is created once and reused by later transactions.
        m_lote = std::make_unique<LotePostgres>(pg);
    }
    m_loteAberto = true;
    return true;
}

void BancoHost::fecharLote()
{
    m_loteAberto = false;
    // Closing waits until the server has answered everything that was sent.
    if (m_lote)
        m_lote->aguardar();
}

void BancoHost::abandonarLote()
{
    m_loteAberto = false;
    if (m_lote)
        m_lote->abandonar();
}

bool BancoHost::enviarNoLote(const QString &sql, const QList<const QVariant *> &valores, int linhas,
                             bool contaDevolvidas)
{
    // False means the statement was not queued: no batch is open, or the batch did not take it.
    return m_loteAberto && m_lote && m_lote->enviar(sql, valores, linhas, contaDevolvidas);
}

void BancoHost::aguardarLote() const
{
    if (m_lote)
        m_lote->aguardar();
}

qint64 BancoHost::enviadosNoLote() const
{
    // Without a batch, the count is 0.
    return m_lote ? m_lote->enviados() : 0;
}
