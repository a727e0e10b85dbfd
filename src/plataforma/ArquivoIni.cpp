/*
 * Reads and writes an INI file kept in memory as a list of its lines. Every read first calls
 * recarregarSeMudou, which reloads the lines when the file's modification time or size differ from
 * the last load. The lookups then walk that list, matching sections and keys without regard to
 * case. Every write builds a changed copy of the lines and hands it to salvar. salvar encodes the
 * copy as Windows-1252 with CR LF, replaces the file through QSaveFile, and only then adopts the
 * copy and the new time and size. A failed write therefore leaves both the file and the cached
 * lines as they were.
 */
#include "plataforma/ArquivoIni.h"
#include "base/Texto1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>
#include <optional>

namespace {

bool ehSecao(const QString &linha, QString *nome = nullptr)
{
    // A trimmed line starting with '[' is a header as soon as a ']' follows it. Text after the
    // first ']' is ignored, so "[Banco] ; nota" names Banco.
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    if (fim < 0)
        return false;
    if (nome)
        *nome = t.mid(1, fim - 1).trimmed();
    return true;
}

// Key name of a "key=value" line; empty for comments and lines without '='.
QString chaveDaLinha(const QString &linha)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return {};
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    // When igual is 0, '=' is the first character; that line has no key name and is skipped, like
    // a line without '='.
    if (igual <= 0)
        return {};
    return t.left(igual).trimmed();
}

QString valorDaLinha(const QString &linha)
{
    // Only lines that chaveDaLinha accepted reach here, so '=' is present. The value is everything
    // after the first '=', so "Conexao=host=x" gives "host=x".
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    QString v = linha.mid(igual + 1).trimmed();
    // A value written between quotes reads without them, as the Windows API does.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool iguais(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Windows' integer reading: optional sign, decimal digits, or "0x"/"$" hexadecimal.
std::optional<qint64> inteiroDe(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    // A sign is taken before any hexadecimal prefix, so "-$10" and "-0x10" both give -16.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else {
        // isDigit also accepts non-ASCII digits, and the second test keeps only '0' to '9'. A bare
        // "-" leaves t empty, so toLongLong fails and nullopt comes back.
        for (QChar c : t)
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
        v = t.toLongLong(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return negativo ? -v : v;
}

} // namespace

ArquivoIni::ArquivoIni(const QString &caminho) : m_caminho(caminho) {}

void ArquivoIni::recarregarSeMudou() const
{
    const QFileInfo info(m_caminho);
    // Only a regular file is read (a device such as /dev/full would never end).
    const bool existe = info.isFile();
    // A missing file gets a null time and a size of -1. While it stays missing nothing is
    // reloaded, and its appearance triggers a load.
    const QDateTime modificado = existe ? info.lastModified() : QDateTime();
    const qint64 tamanho = existe ? info.size() : -1;
    // Time and size are both compared, so a change that alters the size is seen even within the
    // timestamp's resolution.
    if (m_carregado && modificado == m_modificado && tamanho == m_tamanho)
        return;
    // The lines are cleared first, so a file that cannot be opened reads as empty.
    m_linhas.clear();
    if (existe) {
        QFile f(m_caminho);
        if (f.open(QIODevice::ReadOnly)) {
            const QString texto = Texto1252::decodificar(f.readAll());
            m_linhas = texto.split(QLatin1Char('\n'));
            for (QString &l : m_linhas)
                if (l.endsWith(QLatin1Char('\r')))
                    l.chop(1);
            // A file ending in a line break splits into a trailing empty string. Dropping it keeps
            // salvar from adding one more blank line on every write.
            if (!m_linhas.isEmpty() && m_linhas.constLast().isEmpty())
                m_linhas.removeLast();
        }
    }
    m_modificado = modificado;
    m_tamanho = tamanho;
    m_carregado = true;
}

// The first matching header wins, and later copies of a repeated section are never searched.
int ArquivoIni::linhaSecao(const QString &secao) const
{
    QString nome;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas.at(i), &nome) && iguais(nome, secao))
            return i;
    return -1;
}

int ArquivoIni::fimSecao(int inicioSecao) const
{
    int i = inicioSecao + 1;
    // The result is one past the section's last line, counting the blank and comment lines before
    // the next header or the end.
    while (i < m_linhas.size() && !ehSecao(m_linhas.at(i)))
        ++i;
    return i;
}

int ArquivoIni::linhaChave(int inicioSecao, const QString &chave) const
{
    const int fim = fimSecao(inicioSecao);
    // Only the first occurrence of the key within the section is found.
    for (int i = inicioSecao + 1; i < fim; ++i) {
        const QString nome = chaveDaLinha(m_linhas.at(i));
        if (!nome.isEmpty() && iguais(nome, chave))
            return i;
    }
    return -1;
}

QString ArquivoIni::lerTexto(const QString &secao, const QString &chave, const QString &padrao) const
{
    recarregarSeMudou();
    const int s = linhaSecao(secao);
    if (s < 0)
        return padrao;
    const int k = linhaChave(s, chave);
    if (k < 0)
        return padrao;
    return valorDaLinha(m_linhas.at(k));
}

int ArquivoIni::lerInteiro(const QString &secao, const QString &chave, int padrao) const
{
    const auto v = inteiroDe(lerTexto(secao, chave));
    // A value outside int's range also gives the default: "3000000000" reads as padrao, not as a
    // wrapped number.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return padrao;
    return int(*v);
}

bool ArquivoIni::lerLogico(const QString &secao, const QString &chave, bool padrao) const
{
    // The default passes through as 1 or 0, so a missing or non-numeric value gives padrao. Any
    // nonzero integer, such as "-1" or "0x10", is true.
    return lerInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

double ArquivoIni::lerNumero(const QString &secao, const QString &chave, double padrao) const
{
    QString t = lerTexto(secao, chave).trimmed();
    if (t.isEmpty())
        return padrao;
    // A Brazilian machine writes a decimal comma; a point is read too.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : padrao;
}

DataHora ArquivoIni::lerData(const QString &secao, const QString &chave, DataHora padrao) const
{
    const auto d = DataHora::deTexto(lerTexto(secao, chave).trimmed());
    return d ? *d : padrao;
}

void ArquivoIni::salvar(const QStringList &linhas)
{
    const QString nativo = QDir::toNativeSeparators(m_caminho);
    const QFileInfo info(m_caminho);
    // A file without any write permission is read-only, even for root (as the read-only
    // attribute is on Windows).
    const auto escrita = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & escrita)))
        throw ErroIni(QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo é somente leitura.").arg(nativo));
    if (info.exists() && !info.isFile())
        throw ErroIni(QStringLiteral("Não foi possível gravar o arquivo %1: não é um arquivo comum.").arg(nativo));
    // QSaveFile needs the folder, and this check reports a missing folder before any write is
    // attempted.
    if (!info.absoluteDir().exists())
        throw ErroIni(QStringLiteral("Não foi possível gravar o arquivo %1: a pasta não existe.").arg(nativo));

    QByteArray bytes;
    for (const QString &l : linhas) {
        bytes += Texto1252::codificar(l);
        bytes += "\r\n";
    }
    // Written whole to a temporary file and then put in place: a full disk leaves the old file.
    QSaveFile f(m_caminho);
    // When no temporary file can be made beside the target, QSaveFile writes in place instead, and
    // that write is not atomic.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        const QString motivo = f.errorString();
        // The temporary file is discarded, and the message keeps the reason read just before.
        f.cancelWriting();
        throw ErroIni(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nativo, motivo));
    }
    // The cache takes the new lines and the file's new time and size after the commit, so the next
    // read does not reload what this write just put there.
    m_linhas = linhas;
    const QFileInfo depois(m_caminho);
    m_modificado = depois.lastModified();
    m_tamanho = depois.size();
    m_carregado = true;
}

void ArquivoIni::gravarTexto(const QString &secao, const QString &chave, const QString &valor)
{
    recarregarSeMudou();
    // A line break in a value would start a new line of the file and lose the rest of the value.
    QString v = valor;
    // CR LF is replaced first so the pair becomes one space rather than two: "a\r\nb" is written
    // as "a b".
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));

    QStringList linhas = m_linhas;
    const int s = linhaSecao(secao);
    if (s < 0) {
        // A missing section is added at the end of the file, holding just this key.
        linhas.append(QLatin1Char('[') + secao + QLatin1Char(']'));
        linhas.append(chave + QLatin1Char('=') + v);
    } else if (const int k = linhaChave(s, chave); k >= 0) {
        // The key keeps the spelling it already has in the file; writing "tipo" over "Tipo=SQLite"
        // gives "Tipo=" plus the new value.
        linhas[k] = chaveDaLinha(m_linhas.at(k)) + QLatin1Char('=') + v;
    } else {
        // After the section's last non-blank line, so blank lines between sections stay put.
        int pos = fimSecao(s);
        // Example: a header at index 3, keys at 4 and 5, blank lines at 6 and 7 and the next
        // header at 8. fimSecao gives 8, pos backs up to 6, and the key goes in at 6.
        while (pos - 1 > s && m_linhas.at(pos - 1).trimmed().isEmpty())
            --pos;
        linhas.insert(pos, chave + QLatin1Char('=') + v);
    }
    salvar(linhas);
}

void ArquivoIni::gravarInteiro(const QString &secao, const QString &chave, qint64 valor)
{
    gravarTexto(secao, chave, QString::number(valor));
}

void ArquivoIni::gravarLogico(const QString &secao, const QString &chave, bool valor)
{
    gravarTexto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void ArquivoIni::gravarNumero(const QString &secao, const QString &chave, double valor)
{
    // Fifteen significant digits, with the point turned into a comma: 0.1 is written "0,1" and
    // 1e20 is written "1e+20".
    QString t = QString::number(valor, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    gravarTexto(secao, chave, t);
}

void ArquivoIni::gravarData(const QString &secao, const QString &chave, DataHora valor)
{
    gravarTexto(secao, chave, valor.paraTexto());
}

bool ArquivoIni::secaoExiste(const QString &secao) const
{
    recarregarSeMudou();
    return linhaSecao(secao) >= 0;
}

bool ArquivoIni::chaveExiste(const QString &secao, const QString &chave) const
{
    recarregarSeMudou();
    const int s = linhaSecao(secao);
    return s >= 0 && linhaChave(s, chave) >= 0;
}

QStringList ArquivoIni::chaves(const QString &secao) const
{
    recarregarSeMudou();
    QStringList lista;
    const int s = linhaSecao(secao);
    if (s < 0)
        return lista;
    const int fim = fimSecao(s);
    for (int i = s + 1; i < fim; ++i) {
        const QString nome = chaveDaLinha(m_linhas.at(i));
        if (nome.isEmpty())
            continue;
        bool repetida = false;
        for (const QString &k : lista)
            repetida = repetida || iguais(k, nome);
        if (!repetida)
            lista.append(nome);
    }
    return lista;
}

QStringList ArquivoIni::secoes() const
{
    recarregarSeMudou();
    QStringList lista;
    QString nome;
    for (const QString &l : std::as_const(m_linhas))
        if (ehSecao(l, &nome)) {
            bool repetida = false;
            for (const QString &s : lista)
                repetida = repetida || iguais(s, nome);
            if (!repetida)
                lista.append(nome);
        }
    return lista;
}

void ArquivoIni::apagarChave(const QString &secao, const QString &chave)
{
    recarregarSeMudou();
    const int s = linhaSecao(secao);
    if (s < 0)
        return;
    const int k = linhaChave(s, chave);
    if (k < 0)
        return;
    QStringList linhas = m_linhas;
    // Only the first occurrence of the key is removed; a repeated key further down stays.
    linhas.removeAt(k);
    salvar(linhas);
}

void ArquivoIni::apagarSecao(const QString &secao)
{
    recarregarSeMudou();
    const int s = linhaSecao(secao);
    if (s < 0)
        return;
    QStringList linhas = m_linhas;
    // The section is removed from its header up to the next header, including the blank lines at
    // its end.
    linhas.erase(linhas.begin() + s, linhas.begin() + fimSecao(s));
    salvar(linhas);
}
