#include "plataforma/LotePostgres.h"
#include "plataforma/BancoHost.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <libpq-fe.h>

namespace {

// The most statements waiting for their answers: past it the answers are read before more go.
constexpr std::size_t MAXIMO_PENDENTES = 1000;

// A value as text the way Qt's driver writes it into the statement it runs; false for a kind this
// layer does not send (the statement then goes through the driver).
bool comoTexto(const QVariant &v, QByteArray &texto, bool &nulo)
{
    nulo = Armazenamento::ehNulo(v);
    if (nulo)
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        texto = static_cast<const QString *>(v.constData())->toUtf8();
        return true;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        texto = v.toString().toLatin1();
        return true;
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isnan(d))
            texto = QByteArrayLiteral("NaN");
        else if (std::isinf(d))
            texto = d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        else
            texto = QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
        return true;
    }
    default:
        return false;
    }
}

// The statement with its '?' marks numbered as the server takes them ($1, $2, ...), as the driver
// numbers them when it prepares; marks inside quoted text or names are left alone.
QByteArray numerarMarcas(const QString &sql)
{
    QByteArray texto = sql.toUtf8();
    QByteArray r;
    r.reserve(texto.size() + 16);
    char aspas = 0;
    int n = 0;
    for (const char c : std::as_const(texto)) {
        if (aspas) {
            if (c == aspas)
                aspas = 0;
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == '?') {
            r += '$';
            r += QByteArray::number(++n);
            continue;
        }
        r += c;
    }
    return r;
}

} // namespace

pg_conn *LotePostgres::handleDe(const QVariant &handleDriver)
{
    // Qt names it by libpq's struct.
    if (qstrcmp(handleDriver.typeName(), "pg_conn*") != 0 && qstrcmp(handleDriver.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handleDriver.constData());
}

LotePostgres::~LotePostgres()
{
    if (m_emPipeline)
        ler(false);
}

bool LotePostgres::entrar()
{
    if (PQpipelineStatus(m_conexao) != PQ_PIPELINE_OFF)
        return false;
    // The driver lets go of the end of a statement's answer only when it runs the next one; the
    // caller has read all it wanted of it, so what is left is read and dropped here, as the driver
    // would.
    if (PQtransactionStatus(m_conexao) == PQTRANS_ACTIVE)
        while (PGresult *r = PQgetResult(m_conexao))
            PQclear(r);
    // Only inside a transaction: a batch's sync points must not end one.
    if (PQtransactionStatus(m_conexao) != PQTRANS_INTRANS)
        return false;
    if (PQenterPipelineMode(m_conexao) != 1)
        return false;
    m_emPipeline = true;
    return true;
}

void LotePostgres::falhar(const QString &motivo)
{
    if (!m_falhou) {
        m_falhou = true;
        m_motivo = motivo;
    }
    throw LoteDesfeito{m_motivo};
}

bool LotePostgres::enviar(const QString &sql, const QList<const QVariant *> &valores, int linhas,
                          bool contaLinhasDevolvidas)
{
    if (m_falhou)
        falhar(m_motivo);
    const auto n = std::size_t(valores.size());
    if (m_textos.size() < n)
        m_textos.resize(n);
    m_ponteiros.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        bool nulo = false;
        if (!comoTexto(*valores.at(qsizetype(i)), m_textos[i], nulo))
            return false;
        m_ponteiros[i] = nulo ? nullptr : m_textos[i].constData();
    }
    if (m_esperados.size() >= MAXIMO_PENDENTES)
        aguardar();
    if (!m_emPipeline && !entrar())
        return false;

    QByteArray nome = m_preparados.value(sql);
    if (nome.isEmpty()) {
        nome = "quitanor_lote_" + QByteArray::number(++m_proximoNome);
        if (PQsendPrepare(m_conexao, nome.constData(), numerarMarcas(sql).constData(), int(n), nullptr) != 1)
            falhar(QString::fromUtf8(PQerrorMessage(m_conexao)));
        m_preparados.insert(sql, nome);
        m_esperados.push_back({Esperado::Preparo, 0, sql});
    }
    if (PQsendQueryPrepared(m_conexao, nome.constData(), int(n), m_ponteiros.data(), nullptr, nullptr, 0) != 1)
        falhar(QString::fromUtf8(PQerrorMessage(m_conexao)));
    m_esperados.push_back({contaLinhasDevolvidas ? Esperado::Devolvidas : Esperado::Comando, linhas, {}});
    ++m_enviados;
    return true;
}

void LotePostgres::ler(bool lancar)
{
    if (!m_emPipeline) {
        if (lancar && m_falhou)
            falhar(m_motivo);
        return;
    }
    QString motivo;
    const auto anotar = [&motivo](const QString &m) {
        if (motivo.isEmpty())
            motivo = m;
    };
    if (PQpipelineSync(m_conexao) != 1)
        anotar(QString::fromUtf8(PQerrorMessage(m_conexao)));
    std::size_t i = 0;
    int vazios = 0;
    // Rows that came one by one: libpq keeps the one-row mode the driver asked for its last read
    // into a pipeline's first statement, whose rows then arrive one answer each before its last.
    int linhasAvulsas = 0;
    for (;;) {
        PGresult *r = PQgetResult(m_conexao);
        if (!r) {
            // One empty answer ends each statement's; two in a row: nothing more is coming.
            if (++vazios >= 2 || PQstatus(m_conexao) == CONNECTION_BAD) {
                anotar(QStringLiteral("a conexão não deu todas as respostas"));
                break;
            }
            continue;
        }
        vazios = 0;
        const ExecStatusType estado = PQresultStatus(r);
        if (estado == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (estado == PGRES_SINGLE_TUPLE) {
            linhasAvulsas += PQntuples(r);
            PQclear(r);
            continue;
        }
        if (i >= m_esperados.size()) {
            anotar(QStringLiteral("resposta a mais do servidor"));
            PQclear(r);
            continue;
        }
        const Esperado &e = m_esperados[i++];
        const int avulsas = std::exchange(linhasAvulsas, 0);
        switch (e.tipo) {
        case Esperado::Preparo:
            if (estado != PGRES_COMMAND_OK) {
                m_preparados.remove(e.sql);
                anotar(QString::fromUtf8(PQresultErrorMessage(r)));
            }
            break;
        case Esperado::Comando:
        case Esperado::Devolvidas: {
            const bool devolve = e.tipo == Esperado::Devolvidas;
            if (estado != (devolve ? PGRES_TUPLES_OK : PGRES_COMMAND_OK)) {
                anotar(estado == PGRES_PIPELINE_ABORTED ? QStringLiteral("comando não executado após uma falha")
                                                        : QString::fromUtf8(PQresultErrorMessage(r)));
                break;
            }
            const int feitas = devolve ? avulsas + PQntuples(r) : std::atoi(PQcmdTuples(r));
            if (feitas != e.linhas)
                anotar(QStringLiteral("%1 linha(s) alterada(s) em vez de %2").arg(feitas).arg(e.linhas));
            break;
        }
        }
        PQclear(r);
    }
    if (i != m_esperados.size()) {
        // Preparations whose answer never came are not counted on.
        for (std::size_t j = i; j < m_esperados.size(); ++j)
            if (m_esperados[j].tipo == Esperado::Preparo)
                m_preparados.remove(m_esperados[j].sql);
        anotar(QStringLiteral("faltaram respostas do servidor"));
    }
    m_esperados.clear();
    if (PQexitPipelineMode(m_conexao) == 1)
        m_emPipeline = false;
    else
        anotar(QString::fromUtf8(PQerrorMessage(m_conexao)));
    if (!motivo.isEmpty() && !m_falhou) {
        m_falhou = true;
        m_motivo = motivo;
    }
    if (lancar && m_falhou)
        falhar(m_motivo);
}

void LotePostgres::aguardar()
{
    ler(true);
}

void LotePostgres::abandonar()
{
    if (m_emPipeline)
        ler(false);
    m_falhou = false;
    m_motivo.clear();
}
