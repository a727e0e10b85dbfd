#include "app/ArquivoLog.h"
#include <algorithm>
#include <cstring>
#include "base/Texto1252.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// True when no CR or LF stands alone: every LF follows a CR and every CR is followed by an LF.
bool semQuebrasSoltas(const QByteArray &b)
{
    const char *const inicio = b.constData();
    const char *const fim = inicio + b.size();
    qsizetype lfs = 0;
    for (const char *p = inicio; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(fim - p)))); ++p, ++lfs)
        if (p == inicio || p[-1] != '\r')
            return false;
    return std::count(inicio, fim, '\r') == lfs;
}

// True when every line of the content ends with CR LF and no CR or LF stands alone, so that
// appending to it gives the same bytes as writing its lines back.
bool quebrasCanonicas(const QByteArray &b)
{
    return semQuebrasSoltas(b) && (b.isEmpty() || b.endsWith("\r\n"));
}
}

QByteArray ArquivoLog::normalizarQuebras(const QByteArray &b)
{
    // Already so: the same bytes, with an end for a last line that has none.
    if (semQuebrasSoltas(b))
        return b.isEmpty() || b.endsWith('\n') ? b : b + "\r\n";
    QByteArray r;
    r.reserve(b.size() + b.size() / 16 + 2);
    const char *p = b.constData();
    const char *const fim = p + b.size();
    // The next CR and the next LF from p on (fim when none).
    const auto proximo = [fim](const char *de, char c) {
        const void *achado = std::memchr(de, c, size_t(fim - de));
        return achado ? static_cast<const char *>(achado) : fim;
    };
    const char *cr = proximo(p, '\r');
    const char *lf = proximo(p, '\n');
    while (p < fim) {
        // The text up to the next line end goes in one piece.
        if (cr < p)
            cr = proximo(p, '\r');
        if (lf < p)
            lf = proximo(p, '\n');
        const char *q = std::min(cr, lf);
        r.append(p, q - p);
        if (q == fim)
            break;
        r.append("\r\n");
        p = (*q == '\r' && q + 1 < fim && q[1] == '\n') ? q + 2 : q + 1;
    }
    if (!r.isEmpty() && !r.endsWith("\r\n"))
        r.append("\r\n");
    return r;
}

ArquivoLog::Sessao::~Sessao()
{
    if (--m_log.m_sessoes == 0)
        m_log.fecharDescritor();
}

void ArquivoLog::fecharDescritor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Appends through the file held open. False when anything fails: the file is then left as it
// was and closed, and the save goes the usual way (which reports the failure).
bool ArquivoLog::gravarAberto(const QByteArray &novas)
{
    if (m_nomeCodificado.isEmpty())
        m_nomeCodificado = QFile::encodeName(m_caminho);
    const QByteArray &nome = m_nomeCodificado;
    if (m_fd >= 0) {
        // The file moved or removed while the run holds it (rotated, cleaned by hand): the
        // lines go to the file at the log's path, as they would without the file held. The held
        // file's own identity was taken when it was opened.
        struct stat peloNome;
        if (::stat(nome.constData(), &peloNome) != 0 || peloNome.st_dev != m_fdDispositivo
            || peloNome.st_ino != m_fdInode)
            fecharDescritor();
    }
    if (m_fd < 0) {
        m_fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return false;
        struct stat st;
        if (::fstat(m_fd, &st) != 0) {
            fecharDescritor();
            return false;
        }
        m_fdDispositivo = st.st_dev;
        m_fdInode = st.st_ino;
    }
    const char *p = novas.constData();
    qsizetype resta = novas.size();
    while (resta > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(resta));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Nothing half-written stays behind (when the cut fails too, the usual save reports
            // it): the file is cut back by what this save wrote.
            struct stat st;
            if (::fstat(m_fd, &st) == 0) {
                [[maybe_unused]] const int cortado = ::ftruncate(m_fd, st.st_size - (p - novas.constData()));
            }
            fecharDescritor();
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

void ArquivoLog::abrir(const QString &caminho)
{
    fecharDescritor();
    m_caminho = caminho;
    m_nomeCodificado.clear();
    m_reescrita.clear();
    m_reescrever = false;
    QFile f(caminho);
    if (!f.exists())
        return;
    // One empty line between the previous run and this one.
    m_pendentes.prepend(QString());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray conteudo = f.readAll();
        if (!quebrasCanonicas(conteudo)) {
            m_reescrita = normalizarQuebras(conteudo);
            m_reescrever = true;
        }
    }
}

void ArquivoLog::acrescentar(const QString &linha)
{
    m_pendentes.append(linha);
}

void ArquivoLog::reter()
{
    m_retido = true;
    m_inicioRetidas = m_pendentes.size();
}

void ArquivoLog::descartarRetidas()
{
    if (m_pendentes.size() > m_inicioRetidas)
        m_pendentes.resize(m_inicioRetidas);
}

bool ArquivoLog::gravar(QString *erro)
{
    if (m_retido || m_caminho.isEmpty() || (m_pendentes.isEmpty() && !m_reescrever))
        return true;

    QByteArray novas;
    for (const QString &l : std::as_const(m_pendentes)) {
        novas.append(Texto1252::codificar(l));
        novas.append("\r\n");
    }
    // A text that holds line breaks of its own is written with them as CR LF too.
    novas = normalizarQuebras(novas);

    if (m_reescrever) {
        QSaveFile s(m_caminho);
        if (!s.open(QIODevice::WriteOnly) || s.write(m_reescrita) != m_reescrita.size()
            || s.write(novas) != novas.size() || !s.commit()) {
            if (erro)
                *erro = s.errorString();
            s.cancelWriting();
            return false;
        }
        m_reescrita.clear();
        m_reescrever = false;
        m_pendentes.clear();
        return true;
    }

    if (m_sessoes > 0 && gravarAberto(novas)) {
        m_pendentes.clear();
        return true;
    }

    QFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    const qint64 antes = f.size();
    if (f.write(novas) != novas.size() || !f.flush()) {
        if (erro)
            *erro = f.errorString();
        // Nothing half-written stays behind: the lines go out whole with the next save.
        f.resize(antes);
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    m_pendentes.clear();
    return true;
}
