#pragma once
// The demo data folder: what a newcomer, the tests and the benchmarks start from. A complete
// host data folder (qel.ini with the company, qel.sqlite with every host table, users of each
// access level, one active bank account per supported bank, customers and open receivables)
// made from a seed, so that the same seed and reference date give the same folder.
#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class ErroDemo : public std::runtime_error {
public:
    explicit ErroDemo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

namespace DemoDados {

inline constexpr const char *SENHA = "123456";   // password of every demo user

struct Opcoes {
    int titulos = 300;             // open receivables
    quint64 semente = 1;
    bool multiLoja = false;        // TabLoja rows and MultiLoja.ini; users and orders tied to stores
    bool tabReq = false;           // the TabReq table of some installations, with TabCDEDFe rows
                                   // for the company customers (Quitou null)
    QDate hoje;                    // reference date of due dates; invalid = today
    // A libpq connection string: the host tables go into that PostgreSQL database (which must
    // hold none yet) and qel.ini gets the [BancoDados] section; empty = qel.sqlite in the folder.
    QString postgresql;
    // Called now and then while receivables are written: (written, total).
    std::function<void(int, int)> progresso;
};

struct Resumo {
    int clientes = 0;
    int contas = 0;     // bank accounts
    int lojas = 0;
    int pedidos = 0;
    int titulos = 0;
};

// Creates the folder (and its parents) when missing and fills it. Refuses with ErroDemo a folder
// that already holds qel.sqlite or qel.ini, and a PostgreSQL database that already holds host
// tables, so nobody's data is overwritten. Other failures throw ErroDemo (or ErroBanco/ErroIni
// from the layers below) and leave no qel.sqlite, qel.ini or table behind.
Resumo criar(const QString &pasta, const Opcoes &opcoes);

} // namespace DemoDados
