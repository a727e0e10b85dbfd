#include "plataforma/CheckpointSqlite.h"

#include <sqlite3.h>

namespace {

// SQLite's own threshold for the copy made inside a commit.
constexpr int PAGINAS_PARA_COPIA = 1000;

} // namespace

CheckpointSqlite::CheckpointSqlite(sqlite3 *conexao)
    : m_conexao(conexao), m_arquivo(sqlite3_db_filename(conexao, "main"))
{
    // The hook replaces SQLite's automatic copy on this connection.
    sqlite3_wal_hook(m_conexao, &CheckpointSqlite::aoConfirmar, this);
}

CheckpointSqlite::~CheckpointSqlite()
{
    sqlite3_wal_hook(m_conexao, nullptr, nullptr);
    {
        std::lock_guard trava(m_mutex);
        m_fim = true;
    }
    m_mudou.notify_all();
    if (m_trabalho.joinable())
        m_trabalho.join();
}

int CheckpointSqlite::aoConfirmar(void *eu, sqlite3 *, const char *, int paginas)
{
    if (paginas >= PAGINAS_PARA_COPIA)
        static_cast<CheckpointSqlite *>(eu)->pedir();
    return SQLITE_OK;
}

void CheckpointSqlite::pedir()
{
    {
        std::lock_guard trava(m_mutex);
        if (m_fim)
            return;
        m_pedido = true;
        if (!m_trabalho.joinable())
            m_trabalho = std::thread(&CheckpointSqlite::trabalhar, this);
    }
    m_mudou.notify_all();
}

void CheckpointSqlite::aguardar()
{
    std::unique_lock trava(m_mutex);
    m_mudou.wait(trava, [this] { return !m_pedido && !m_ocupado; });
}

void CheckpointSqlite::trabalhar()
{
    sqlite3 *copia = nullptr;
    std::unique_lock trava(m_mutex);
    for (;;) {
        m_mudou.wait(trava, [this] { return m_pedido || m_fim; });
        if (m_fim)
            break;
        m_pedido = false;
        m_ocupado = true;
        trava.unlock();
        // The new connection finds the log at its first read; before it, a copy does nothing.
        if (!copia
            && (sqlite3_open_v2(m_arquivo.constData(), &copia, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
                || sqlite3_exec(copia, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_close(copia);
            copia = nullptr;
        }
        // A copy that cannot be made now (the file busy, a reader still on old pages) is made by
        // the next one asked for.
        if (copia)
            sqlite3_wal_checkpoint_v2(copia, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        trava.lock();
        m_ocupado = false;
        m_mudou.notify_all();
    }
    trava.unlock();
    sqlite3_close(copia);
}
