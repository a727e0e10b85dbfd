/*
 * Runs one prepared SQLite statement on the handle taken from the Qt driver. handleDe accepts a
 * handle only when its main file has the same canonical path as the given file, and preparar
 * compiles exactly one statement. ligar binds each value by its type, and executar steps to the
 * end, turning each column into a QVariant. Bound text stays in m_textos so that SQLite reads it
 * without a copy. Every run of executar ends in sqlite3_reset, so the statement can be bound and
 * run again.
 */
#include "plataforma/ComandoSqlite.h"
#include "plataforma/BancoHost.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <sqlite3.h>

sqlite3 *ComandoSqlite::handleDe(const QVariant &handleDriver, const QString &arquivo)
{
    // Only a QVariant holding the type named "sqlite3*" is read as a raw handle; any other
    // driver's handle gives null here.
    if (qstrcmp(handleDriver.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *banco = *static_cast<sqlite3 *const *>(handleDriver.constData());
    if (!banco)
        return nullptr;
    // The handle must be the file this connection opened, as this library sees it.
    const char *nome = sqlite3_db_filename(banco, "main");
    if (!nome)
        return nullptr;
    // canonicalFilePath is empty for a file that does not exist on disk, so such a handle is
    // refused instead of matching an empty path.
    const QString aberto = QFileInfo(QString::fromUtf8(nome)).canonicalFilePath();
    if (aberto.isEmpty() || aberto != QFileInfo(arquivo).canonicalFilePath())
        return nullptr;
    return banco;
}

std::unique_ptr<ComandoSqlite> ComandoSqlite::preparar(sqlite3 *banco, const QString &sql, QString &erro)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *comando = nullptr;
    const char *resto = nullptr;
    // The size includes the terminating NUL. resto is set just past the first statement.
    const int rc = sqlite3_prepare_v3(banco, utf8.constData(), int(utf8.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                      &comando, &resto);
    const auto texto = [&](const char *descricao) {
        return QString::fromUtf8(sqlite3_errmsg(banco)) + QLatin1Char(' ') + QLatin1String(descricao);
    };
    if (rc != SQLITE_OK) {
        erro = texto("Unable to execute statement");
        sqlite3_finalize(comando);
        return nullptr;
    }
    // Anything but blanks after the first statement is a second one: "select 1; select 2" leaves "
    // select 2" and is refused.
    if (resto && !QString::fromUtf8(resto).trimmed().isEmpty()) {
        erro = texto("Unable to execute multiple statements at a time");
        sqlite3_finalize(comando);
        return nullptr;
    }
    // SQLite can return SQLITE_OK with no statement, so a success code alone does not mean there
    // is something to run.
    if (!comando) {
        // Only a comment or blanks: nothing to run.
        erro = texto("Unable to execute statement");
        return nullptr;
    }
    return std::unique_ptr<ComandoSqlite>(new ComandoSqlite(banco, comando));
}

ComandoSqlite::~ComandoSqlite()
{
    sqlite3_finalize(m_comando);
}

int ComandoSqlite::parametros() const
{
    return sqlite3_bind_parameter_count(m_comando);
}

int ComandoSqlite::ligarTexto(int posicao, const QString &texto)
{
    // The statement reads the text where it is: it is kept here, in the parameter's own buffer,
    // until the next value of the same parameter (or the statement's end), instead of being
    // copied by the library. An ASCII text (the usual one) is written into the buffer the
    // parameter already has.
    if (m_textos.size() < std::size_t(posicao))
        m_textos.resize(std::size_t(posicao));
    // posicao is 1-based: parameter 3 uses m_textos[2], and the vector grows to reach it.
    QByteArray &utf8 = m_textos[std::size_t(posicao) - 1];
    const char16_t *in = QStringView(texto).utf16();
    const qsizetype n = texto.size();
    // This ORs every code unit together. For "abc", 0x61|0x62|0x63 gives 0x63, which is below
    // 0x80, so each unit is copied as one UTF-8 byte.
    char16_t acima = 0;
    for (qsizetype i = 0; i < n; ++i)
        acima |= in[i];
    if (acima < 0x80) {
        utf8.resize(n);
        char *out = utf8.data();
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(in[i]);
    } else {
        utf8 = texto.toUtf8();
    }
    // With SQLITE_STATIC the library keeps the pointer, so this buffer must stay unchanged until
    // the parameter is bound again or the statement is finalized.
    return sqlite3_bind_text(m_comando, posicao, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

void ComandoSqlite::falhou(const char *descricao)
{
    m_erro = QString::fromUtf8(sqlite3_errmsg(m_banco)) + QLatin1Char(' ') + QLatin1String(descricao);
}

bool ComandoSqlite::ligar(int i, const QVariant &valor)
{
    // SQLite numbers parameters from 1.
    const int p = i + 1;
    int rc;
    if (Armazenamento::ehNulo(valor)) {
        rc = sqlite3_bind_null(m_comando, p);
    } else {
        switch (valor.typeId()) {
        case QMetaType::QString:
            rc = ligarTexto(p, *static_cast<const QString *>(valor.constData()));
            break;
        case QMetaType::LongLong:
        // A UInt can exceed int's range, so it is bound as a 64-bit integer.
        case QMetaType::UInt:
            rc = sqlite3_bind_int64(m_comando, p, valor.toLongLong());
            break;
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_comando, p, valor.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_comando, p, valor.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray *b = static_cast<const QByteArray *>(valor.constData());
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since this method keeps nothing of the
            // variant.
            rc = sqlite3_bind_blob(m_comando, p, b->constData(), int(b->size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
            rc = ligarTexto(p, valor.toDateTime().toString(Qt::ISODateWithMs));
            break;
        case QMetaType::QTime:
            rc = ligarTexto(p, valor.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
            break;
        default:
            rc = ligarTexto(p, valor.toString());
            break;
        }
    }
    if (rc != SQLITE_OK) {
        falhou("Unable to bind parameters");
        return false;
    }
    return true;
}

bool ComandoSqlite::executar(std::vector<QList<QVariant>> *linhas)
{
    m_erro.clear();
    // Counted at the first row: a statement that SQLite prepares again while stepping (a table
    // changed under it) may come back with other columns.
    int n = -1;
    for (;;) {
        const int rc = sqlite3_step(m_comando);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            falhou("Unable to fetch row");
            // The message is taken before the reset, and the reset leaves the statement runnable
            // again.
            sqlite3_reset(m_comando);
            return false;
        }
        // When no rows are wanted, stepping still runs to SQLITE_DONE, so a change of rows is
        // carried out in full.
        if (!linhas)
            continue;
        if (n < 0)
            n = sqlite3_column_count(m_comando);
        QList<QVariant> linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(m_comando, i)) {
            case SQLITE_INTEGER:
                linha.append(QVariant(qint64(sqlite3_column_int64(m_comando, i))));
                break;
            case SQLITE_FLOAT:
                linha.append(QVariant(sqlite3_column_double(m_comando, i)));
                break;
            case SQLITE_NULL:
                // A NULL column becomes a null QString variant, as the header says the driver
                // gives it.
                linha.append(QVariant(QMetaType::fromType<QString>()));
                break;
            case SQLITE_BLOB: {
                const char *dados = static_cast<const char *>(sqlite3_column_blob(m_comando, i));
                linha.append(QVariant(QByteArray(dados, sqlite3_column_bytes(m_comando, i))));
                break;
            }
            default: {
                const char *texto = reinterpret_cast<const char *>(sqlite3_column_text(m_comando, i));
                // The explicit byte count keeps text containing NUL characters whole.
                linha.append(QVariant(QString::fromUtf8(texto, sqlite3_column_bytes(m_comando, i))));
                break;
            }
            }
        }
        linhas->push_back(std::move(linha));
    }
    // The statement lets go of what it read (no read is held open between runs).
    sqlite3_reset(m_comando);
    return true;
}

const QStringList &ComandoSqlite::nomesColunas() const
{
    // m_preparadoVezes starts at -1, so the first call always builds the list. After that, the
    // list is built again only when SQLite has re-prepared the statement.
    const int vezes = sqlite3_stmt_status(m_comando, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (vezes != m_preparadoVezes) {
        QStringList nomes;
        const int n = sqlite3_column_count(m_comando);
        nomes.reserve(n);
        for (int i = 0; i < n; ++i)
            nomes.append(QString::fromUtf8(sqlite3_column_name(m_comando, i)).remove(QLatin1Char('"')));
        m_nomes = std::move(nomes);
        m_preparadoVezes = vezes;
    }
    return m_nomes;
}

int ComandoSqlite::alteradas() const
{
    // sqlite3_changes counts changes on the connection, so it reflects the connection's latest
    // change, whichever statement made it.
    return sqlite3_changes(m_banco);
}

qint64 ComandoSqlite::ultimoIdInserido() const
{
    return sqlite3_last_insert_rowid(m_banco);
}
