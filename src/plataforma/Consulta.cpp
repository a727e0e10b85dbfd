#include "plataforma/Consulta.h"
#include "plataforma/ComandoSqlite.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

const QString FORMATO_DATA = QLatin1String(Armazenamento::FORMATO_DATA);
const QString FORMATO_DATA_HORA = QLatin1String(Armazenamento::FORMATO_DATA_HORA);

bool ehNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool ehInteiro(const QVariant &v)
{
    return ehNumero(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

QString semDoisPontos(const QString &nome)
{
    return nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome;
}

bool caractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The SQL with every ":nome" outside quotes and comments replaced by '?', and the names in order
// of appearance (a name used twice appears twice).
QString paraPosicional(const QString &sql, QStringList &nomes)
{
    QString saida;
    saida.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or name, doubled quotes inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            saida += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            saida += sql.mid(i, j - i);
            i = j - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && caractereDeNome(sql.at(i + 1))
                   && !(i > 0 && (sql.at(i - 1) == QLatin1Char(':') || caractereDeNome(sql.at(i - 1))))
                   && !(i + 1 < n && sql.at(i + 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < n && caractereDeNome(sql.at(j)))
                ++j;
            nomes.append(sql.mid(i + 1, j - i - 1));
            saida += QLatin1Char('?');
            i = j - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            saida += QLatin1String("::");
            ++i;
        } else {
            saida += c;
        }
    }
    return saida;
}

// The positional form of each statement text, converted once: the runs give the same few texts
// for every row.
struct Posicional {
    QString sql;
    QStringList nomes;    // as written, in order of appearance
};

Posicional posicionalDe(const QString &sql)
{
    thread_local QHash<QString, Posicional> convertidos;
    if (const auto it = convertidos.constFind(sql); it != convertidos.constEnd())
        return *it;
    // SQL built from varying text would grow the table without end.
    if (convertidos.size() >= 500)
        convertidos.clear();
    Posicional p;
    p.sql = paraPosicional(sql, p.nomes);
    convertidos.insert(sql, p);
    return p;
}

// Names of parameters are the same in any case ("pData", ":PDATA").
bool mesmoNome(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t xm = x | 0x20;
        if (xm != (y | 0x20) || xm < u'a' || xm > u'z')
            return false;
    }
    return true;
}

// The number written by `n` decimal digits at `p`; -1 when any is not a digit.
int digitos(const QChar *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

std::optional<DataHora> dataDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return DataHora();
    if (t.size() == 10 && t.at(4) == QLatin1Char('-')) {
        // The stored form, read without the general date parser (a run reads it for every row).
        const QChar *c = t.constData();
        if (c[7] == QLatin1Char('-')) {
            const int ano = digitos(c, 4), mes = digitos(c + 5, 2), dia = digitos(c + 8, 2);
            if (ano >= 0 && mes >= 0 && dia >= 0) {
                const QDate d(ano, mes, dia);
                if (d.isValid())
                    return DataHora::deData(d);
            }
        }
        const QDate d = QDate::fromString(t, FORMATO_DATA);
        if (d.isValid())
            return DataHora::deData(d);
    }
    if (t.size() >= 19 && t.at(4) == QLatin1Char('-')) {
        QString base = t.left(19);
        base[10] = QLatin1Char(' ');
        const QDateTime dh = QDateTime::fromString(base, FORMATO_DATA_HORA);
        if (dh.isValid())
            return DataHora::deDataHora(dh);
    }
    return DataHora::deTexto(t);
}

} // namespace

// ---- Campo ------------------------------------------------------------------------------------

bool Campo::ehNulo() const
{
    return !m_valor.isValid() || m_valor.isNull();
}

QString Campo::paraTexto() const
{
    if (ehNulo())
        return {};
    switch (m_valor.typeId()) {
    // PostgreSQL gives dates, date-times and logicals in their own types: as text they read as
    // the stored form SQLite gives back, so that callers see the same on both engines.
    case QMetaType::QDate:
        return m_valor.toDate().toString(FORMATO_DATA);
    case QMetaType::QDateTime:
        return m_valor.toDateTime().toString(FORMATO_DATA_HORA);
    case QMetaType::Bool:
        return m_valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return QString::number(m_valor.toDouble(), 'g', 15);
    default:
        return m_valor.toString();
    }
}

qint64 Campo::paraInteiro() const
{
    if (ehNulo())
        return 0;
    if (m_valor.typeId() == QMetaType::Bool)
        return m_valor.toBool() ? 1 : 0;
    if (ehInteiro(m_valor))
        return m_valor.toLongLong();
    if (ehNumero(m_valor))
        return std::llround(m_valor.toDouble());
    const QString t = m_valor.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        return v;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d))
        return std::llround(d);
    throw ErroBanco(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
}

bool Campo::paraLogico() const
{
    if (ehNulo())
        return false;
    if (m_valor.typeId() == QMetaType::Bool)
        return m_valor.toBool();
    if (ehNumero(m_valor))
        return m_valor.toDouble() != 0.0;
    const QString t = m_valor.toString().trimmed().toLower();
    static const QStringList verdadeiros = {QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("t"),
                                            QStringLiteral("s"), QStringLiteral("sim"), QStringLiteral("y"),
                                            QStringLiteral("yes")};
    return verdadeiros.contains(t);
}

DataHora Campo::paraDataHora() const
{
    if (ehNulo())
        return {};
    if (m_valor.typeId() == QMetaType::QDate)
        return DataHora::deData(m_valor.toDate());
    if (m_valor.typeId() == QMetaType::QDateTime)
        return DataHora::deDataHora(m_valor.toDateTime());
    const auto d = dataDeTexto(m_valor.toString());
    if (!d)
        throw ErroBanco(QStringLiteral("'%1' não é uma data válida").arg(m_valor.toString()));
    return *d;
}

Dinheiro Campo::paraDinheiro() const
{
    if (ehNulo())
        return {};
    if (ehInteiro(m_valor))
        return Dinheiro::deReais(m_valor.toLongLong());
    if (ehNumero(m_valor))
        return Dinheiro::deDouble(m_valor.toDouble());
    const QString t = m_valor.toString().trimmed();
    if (t.isEmpty())
        return {};
    if (const auto d = Dinheiro::deTexto(t))
        return *d;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v))
        return Dinheiro::deDouble(v);
    throw ErroBanco(QStringLiteral("'%1' não é um valor monetário válido").arg(t));
}

double Campo::paraDouble() const
{
    if (ehNulo())
        return 0.0;
    if (ehNumero(m_valor) || m_valor.typeId() == QMetaType::Bool)
        return m_valor.toDouble();
    const QString t = m_valor.toString().trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw ErroBanco(QStringLiteral("'%1' não é um número válido").arg(t));
    return v;
}

// ---- Consulta ---------------------------------------------------------------------------------

Consulta::Consulta(BancoHost &banco) : m_banco(banco) {}

void Consulta::limpar()
{
    fechar();
    m_linhas.clear();
    m_parametros.clear();
}

Consulta &Consulta::adicionar(const QString &linha)
{
    m_linhas.append(linha);
    return *this;
}

void Consulta::definir(const QString &nome, Tipo tipo, QVariant valor)
{
    const QString n = semDoisPontos(nome);
    // A row loop sets the same names again: the name as written finds its parameter at once;
    // another spelling of it, through its letters in any case.
    for (Parametro &p : m_parametros)
        if (p.nome == n || mesmoNome(p.nome, n)) {
            p.tipo = tipo;
            p.valor = std::move(valor);
            return;
        }
    if (m_parametros.isEmpty())
        m_parametros.reserve(8);
    m_parametros.append(Parametro{n, tipo, std::move(valor)});
}

void Consulta::setTexto(const QString &nome, const QString &valor)
{
    definir(nome, Tipo::Texto, valor.isNull() ? QString(QLatin1String("")) : valor);
}
void Consulta::setInteiro(const QString &nome, qint64 valor) { definir(nome, Tipo::Inteiro, valor); }
void Consulta::setNumero(const QString &nome, double valor) { definir(nome, Tipo::Numero, valor); }
void Consulta::setDinheiro(const QString &nome, Dinheiro valor)
{
    definir(nome, Tipo::Dinheiro, Armazenamento::dinheiro(valor));
}
void Consulta::setData(const QString &nome, DataHora valor) { definir(nome, Tipo::Data, Armazenamento::data(valor)); }
void Consulta::setDataHora(const QString &nome, DataHora valor)
{
    definir(nome, Tipo::DataHora, Armazenamento::dataHora(valor));
}
void Consulta::setLogico(const QString &nome, bool valor) { definir(nome, Tipo::Logico, Armazenamento::logico(valor)); }
void Consulta::setNulo(const QString &nome) { definir(nome, Tipo::Nulo, QVariant()); }

void Consulta::falhar(const QString &mensagem, const QString &textoMotor) const
{
    throw ErroBanco(mensagem, textoMotor, sql());
}

QString Consulta::resolverParametros(QList<const QVariant *> &valores) const
{
    const QString texto = m_linhas.size() == 1 ? m_linhas.constFirst() : sql();
    if (QStringView(texto).trimmed().isEmpty())
        falhar(QStringLiteral("A consulta não tem comando SQL"));
    const Posicional convertido = posicionalDe(texto);
    const QStringList &nomes = convertido.nomes;
    // The parameters are usually set in the order the SQL names them: each search starts where
    // the last one ended. A name appears once in m_parametros.
    const qsizetype n = m_parametros.size();
    std::vector<bool> usados(std::size_t(n), false);
    qsizetype naoUsados = n;
    valores.reserve(nomes.size());
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        qsizetype achado = -1;
        for (qsizetype k = 0; k < n && achado < 0; ++k) {
            const qsizetype j = (proximo + k) % n;
            if (m_parametros.at(j).nome == nomes.at(i) || mesmoNome(m_parametros.at(j).nome, nomes.at(i)))
                achado = j;
        }
        if (achado < 0)
            falhar(QStringLiteral("O parâmetro :%1 não recebeu valor").arg(nomes.at(i)));
        if (!usados[std::size_t(achado)]) {
            usados[std::size_t(achado)] = true;
            --naoUsados;
        }
        valores.append(&m_parametros.at(achado).valor);
        proximo = achado + 1;
    }
    if (naoUsados > 0)
        for (qsizetype j = 0; j < n; ++j)
            if (!usados[std::size_t(j)])
                falhar(QStringLiteral("O parâmetro :%1 não existe no comando SQL").arg(m_parametros.at(j).nome));
    return convertido.sql;
}

QSqlQuery &Consulta::executarComando(QSqlQuery &avulsa)
{
    // Changes sent ahead on the connection are answered before anything else runs on it.
    m_banco.aguardarLote();
    QList<const QVariant *> valores;
    const QString posicional = resolverParametros(valores);

    if (valores.isEmpty()) {
        // A statement without parameters (CREATE INDEX, SAVEPOINT, a fixed select) goes as it
        // is: the server prepares only queries and changes of rows.
        avulsa = QSqlQuery(m_banco.conexao());
        avulsa.setForwardOnly(true);
        if (!avulsa.exec(posicional))
            falhar(QStringLiteral("Erro ao executar o comando SQL"), avulsa.lastError().text());
        return avulsa;
    }
    // The same statement run row after row (the runs' reads and updates) is prepared once and
    // kept by the connection: parsing it again for every row cost more than running it.
    if (!m_preparada || m_sqlPreparado != posicional) {
        m_preparada.reset();
        m_direto.reset();
        m_sqlPreparado.clear();
        QString erro;
        m_preparada = m_banco.preparada(posicional, erro);
        if (!m_preparada)
            falhar(QStringLiteral("Erro no comando SQL"), erro);
        m_sqlPreparado = posicional;
    }
    for (qsizetype i = 0; i < valores.size(); ++i)
        m_preparada->bindValue(int(i), *valores.at(i));
    if (!m_preparada->exec())
        falharPreparada();
    return *m_preparada;
}

bool Consulta::executarDireto(std::vector<QList<QVariant>> *linhas)
{
    if (!m_banco.temComandosDiretos())
        return false;
    QList<const QVariant *> valores;
    const QString posicional = resolverParametros(valores);
    if (valores.isEmpty())
        return false;
    if (!m_direto || m_sqlPreparado != posicional) {
        m_preparada.reset();
        m_direto.reset();
        m_sqlPreparado.clear();
        QString erro;
        m_direto = m_banco.comandoDireto(posicional, erro);
        if (!m_direto)
            falhar(QStringLiteral("Erro no comando SQL"), erro);
        m_sqlPreparado = posicional;
    }
    if (m_direto->parametros() != valores.size())
        falharDireto(QStringLiteral("Parameter count mismatch"));
    for (qsizetype i = 0; i < valores.size(); ++i)
        if (!m_direto->ligar(int(i), *valores.at(i)))
            falharDireto(m_direto->erro());
    if (!m_direto->executar(linhas))
        falharDireto(m_direto->erro());
    return true;
}

void Consulta::falharDireto(const QString &erro)
{
    // A statement that failed is prepared again next time.
    const QString texto = erro;
    m_banco.esquecerPreparada(m_sqlPreparado);
    m_direto.reset();
    m_sqlPreparado.clear();
    falhar(QStringLiteral("Erro ao executar o comando SQL"), texto);
}

void Consulta::falharPreparada()
{
    // A statement that failed is prepared again next time.
    const QString erro = m_preparada->lastError().text();
    m_preparada->finish();
    m_banco.esquecerPreparada(m_sqlPreparado);
    m_preparada.reset();
    m_sqlPreparado.clear();
    falhar(QStringLiteral("Erro ao executar o comando SQL"), erro);
}

void Consulta::abrir()
{
    fechar();
    if (executarDireto(&m_linhasResultado)) {
        // The column names are those of the statement as prepared now (a table changed outside
        // this layer makes SQLite prepare it again, with its new columns).
        const QStringList &nomes = m_direto->nomesColunas();
        m_colunas = m_banco.colunasDoComando(m_sqlPreparado);
        if (!m_colunas || m_colunas->nomes != nomes) {
            m_colunas = colunasDe(nomes);
            m_banco.guardarColunasDoComando(m_sqlPreparado, m_colunas);
        }
        m_aberta = true;
        primeiro();
        return;
    }
    QSqlQuery avulsa;
    QSqlQuery &q = executarComando(avulsa);
    const QSqlRecord r = q.record();
    const int colunas = r.count();
    // The names of a prepared statement's columns are indexed once for the connection; they are
    // checked against the result each time, since a table changed outside this layer changes a
    // "select *".
    m_colunas = &q != &avulsa ? m_banco.colunasDoComando(m_sqlPreparado) : nullptr;
    if (m_colunas) {
        bool iguais = m_colunas->nomes.size() == colunas;
        for (int i = 0; iguais && i < colunas; ++i)
            iguais = m_colunas->nomes.at(i) == r.fieldName(i);
        if (!iguais)
            m_colunas.reset();
    }
    if (!m_colunas) {
        QStringList nomes;
        for (int i = 0; i < colunas; ++i)
            nomes.append(r.fieldName(i));
        auto novas = colunasDe(nomes);
        if (&q != &avulsa)
            m_banco.guardarColunasDoComando(m_sqlPreparado, novas);
        m_colunas = std::move(novas);
    }
    while (q.next()) {
        QList<QVariant> linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha.append(q.value(i));
        m_linhasResultado.push_back(std::move(linha));
    }
    const QSqlError erroLeitura = q.lastError();
    // The statement stays prepared for its next use; its result is let go now, so that no read
    // is held open while the caller works.
    q.finish();
    if (erroLeitura.isValid())
        falhar(QStringLiteral("Erro ao ler o resultado do comando SQL"), erroLeitura.text());
    m_aberta = true;
    primeiro();
}

std::shared_ptr<BancoHost::ColunasResultado> Consulta::colunasDe(const QStringList &nomes)
{
    auto novas = std::make_shared<BancoHost::ColunasResultado>();
    novas->nomes = nomes;
    for (int i = 0; i < nomes.size(); ++i) {
        // The first of two columns with the same name wins, as in the host's datasets.
        const QString chave = nomes.at(i).toLower();
        if (!novas->indice.contains(chave))
            novas->indice.insert(chave, i);
    }
    return novas;
}

void Consulta::abrirCom(std::shared_ptr<BancoHost::ColunasResultado> colunas, std::vector<QList<QVariant>> linhas)
{
    fechar();
    m_colunas = std::move(colunas);
    m_linhasResultado = std::move(linhas);
    m_aberta = true;
    primeiro();
}

std::vector<QList<QVariant>> Consulta::tomarLinhas()
{
    std::vector<QList<QVariant>> linhas = std::move(m_linhasResultado);
    fechar();
    return linhas;
}

void Consulta::fechar()
{
    m_aberta = false;
    m_colunas.reset();
    m_linhasResultado.clear();
    m_atual = 0;
    m_fim = true;
}

void Consulta::primeiro()
{
    m_atual = 0;
    m_fim = m_linhasResultado.empty();
}

void Consulta::proximo()
{
    if (m_atual + 1 < qsizetype(m_linhasResultado.size()))
        ++m_atual;
    else
        m_fim = true;
}

bool Consulta::fim() const
{
    return m_fim;
}

int Consulta::quantidade() const
{
    if (!m_aberta)
        falhar(QStringLiteral("A consulta não está aberta"));
    return int(m_linhasResultado.size());
}

bool Consulta::localizar(const QString &coluna, const QVariant &valor)
{
    if (!m_aberta)
        falhar(QStringLiteral("A consulta não está aberta"));
    const int indice = this->coluna(coluna);
    if (indice < 0)
        falhar(QStringLiteral("Campo %1 não encontrado").arg(coluna));
    const bool numerico = ehNumero(valor);
    const QString texto = valor.toString();
    for (qsizetype i = 0; i < qsizetype(m_linhasResultado.size()); ++i) {
        const QVariant &celula = m_linhasResultado[i].at(indice);
        if (celula.isNull() || !valor.isValid() || valor.isNull()) {
            if (celula.isNull() && (!valor.isValid() || valor.isNull())) {
                m_atual = i;
                m_fim = false;
                return true;
            }
            continue;
        }
        bool igual;
        if (numerico) {
            bool ok = false;
            const double d = celula.toString().trimmed().toDouble(&ok);
            igual = ok && d == valor.toDouble();
        } else {
            igual = Campo(celula).paraTexto() == texto;
        }
        if (igual) {
            m_atual = i;
            m_fim = false;
            return true;
        }
    }
    return false;
}

int Consulta::executar()
{
    fechar();
    if (!m_banco.ehPostgreSQL()) {
        if (executarDireto(nullptr)) {
            m_ultimoId = m_direto->ultimoIdInserido();
            return m_direto->alteradas();
        }
        if (m_banco.temComandosDiretos()) {
            // No parameters (a savepoint, a fixed command): run once through the library, not kept.
            QList<const QVariant *> semValores;
            const QString texto = resolverParametros(semValores);
            QString erro;
            const std::unique_ptr<ComandoSqlite> avulso = m_banco.comandoAvulso(texto, erro);
            if (!avulso)
                falhar(QStringLiteral("Erro ao executar o comando SQL"), erro);
            if (!avulso->executar())
                falhar(QStringLiteral("Erro ao executar o comando SQL"), avulso->erro());
            m_ultimoId = avulso->ultimoIdInserido();
            return avulso->alteradas();
        }
        QSqlQuery avulsa;
        QSqlQuery &q = executarComando(avulsa);
        m_ultimoId = q.lastInsertId().toLongLong();
        const int linhas = q.numRowsAffected();
        q.finish();
        return linhas;
    }
    const bool devolveChave = devolveChaveNoServidor();
    if (devolveChave)
        m_linhas.append(QStringLiteral("returning controle"));
    QSqlQuery avulsa;
    QSqlQuery *executada = nullptr;
    try {
        executada = &executarComando(avulsa);
    } catch (...) {
        if (devolveChave)
            m_linhas.removeLast();
        throw;
    }
    QSqlQuery &q = *executada;
    static const QRegularExpression mudaTabelas(QStringLiteral("^\\s*(alter|create|drop)\\s"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (mudaTabelas.match(m_linhas.value(0)).hasMatch())
        m_banco.esquecerColunas();
    if (devolveChave) {
        // One returned row per row inserted (the driver reads them one by one, so the server's
        // count is not at hand).
        m_linhas.removeLast();
        int linhas = 0;
        m_ultimoId = 0;
        while (q.next()) {
            m_ultimoId = q.value(0).toLongLong();
            ++linhas;
        }
        q.finish();
        return linhas;
    }
    const int linhas = q.numRowsAffected();
    q.finish();
    return linhas;
}

bool Consulta::devolveChaveNoServidor() const
{
    // PostgreSQL has no row id to ask for afterwards: an insert into a table keyed by Controle
    // returns the key it got.
    static const QRegularExpression insercao(QStringLiteral("^\\s*insert\\s+into\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = insercao.match(m_linhas.value(0));
    return m.hasMatch() && !sql().contains(QLatin1String("returning"), Qt::CaseInsensitive)
           && m_banco.colunas(m.captured(1)).contains(QLatin1String("controle"), Qt::CaseInsensitive);
}

int Consulta::executarPrevisto(int linhas)
{
    if (!m_banco.loteAberto())
        return executar();
    fechar();
    QList<const QVariant *> valores;
    QString posicional = resolverParametros(valores);
    // The statement executar() runs: the same text with its last line.
    const bool devolveChave = devolveChaveNoServidor();
    if (devolveChave)
        posicional += QStringLiteral("\nreturning controle");
    if (valores.isEmpty() || !m_banco.enviarNoLote(posicional, valores, linhas, devolveChave))
        return executar();
    m_ultimoId = 0;
    return linhas;
}

int Consulta::executarPorChaves(const QString &nome, const std::vector<qint64> &chaves,
                                const std::function<void(int)> &feitas)
{
    const QString parametro = semDoisPontos(nome);
    int linhas = 0;
    // "coluna=:nome" takes the batch as a list of keys (one statement for many keys costs a
    // fraction of one run a key).
    const QStringList original = m_linhas;
    const QRegularExpression igual(QStringLiteral("=\\s*:%1(?![A-Za-z0-9_])").arg(QRegularExpression::escape(parametro)),
                                   QRegularExpression::CaseInsensitiveOption);
    const QString comoLista = m_banco.comparacaoEmLista(parametro);
    bool achou = false;
    for (QString &linha : m_linhas) {
        achou = achou || linha.contains(igual);
        linha.replace(igual, comoLista);
    }
    if (!achou) {
        m_linhas = original;
        falhar(QStringLiteral("O parâmetro :%1 não é a chave de uma comparação no comando SQL").arg(parametro));
    }
    // Batches small enough for one statement's text.
    constexpr std::size_t LOTE = 5000;
    try {
        for (std::size_t inicio = 0; inicio < chaves.size(); inicio += LOTE) {
            const std::size_t fim = std::min(chaves.size(), inicio + LOTE);
            setTexto(parametro, m_banco.listaDeChaves(chaves.data() + inicio, chaves.data() + fim));
            linhas += executar();
            if (feitas)
                feitas(int(fim - inicio));
        }
    } catch (...) {
        m_linhas = original;
        throw;
    }
    m_linhas = original;
    return linhas;
}

bool Consulta::temCampo(const QString &nome) const
{
    return m_colunas && m_colunas->indice.contains(nome.toLower());
}

int Consulta::coluna(const QString &nome) const
{
    if (!m_colunas)
        return -1;
    // The names as the callers write them, found once through their lower case.
    if (const auto it = m_colunas->escritos.constFind(nome); it != m_colunas->escritos.constEnd())
        return *it;
    const auto it = m_colunas->indice.constFind(nome.toLower());
    if (it == m_colunas->indice.constEnd())
        return -1;
    m_colunas->escritos.insert(nome, *it);
    return *it;
}

Campo Consulta::campo(const QString &nome) const
{
    return campoEm(indiceCampo(nome));
}

int Consulta::indiceCampo(const QString &nome) const
{
    const int i = coluna(nome);
    if (i < 0)
        falhar(QStringLiteral("Campo %1 não encontrado").arg(nome));
    return i;
}

Campo Consulta::campoPorLiteral(const char *nome) const
{
    if (m_colunas)
        if (const auto it = m_colunas->literais.constFind(nome); it != m_colunas->literais.constEnd())
            return campoEm(*it);
    const int i = indiceCampo(QLatin1String(nome));
    m_colunas->literais.insert(nome, i);
    return campoEm(i);
}

Campo Consulta::campoEm(int indice) const
{
    if (m_linhasResultado.empty())
        return Campo();
    return Campo(m_linhasResultado[m_atual].at(indice));
}
