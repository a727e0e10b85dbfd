#include "app/ArquivoLog.h"
#include "base/Texto1252.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// True when every line of the content ends with CR LF and no CR or LF stands alone, so that
// appending to it gives the same bytes as writing its lines back.
bool quebrasCanonicas(const QByteArray &b)
{
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (b[i] == '\r') {
            if (i + 1 >= n || b[i + 1] != '\n')
                return false;
            ++i;
        } else if (b[i] == '\n') {
            return false;
        }
    }
    return n == 0 || b.endsWith("\r\n");
}
}

QByteArray ArquivoLog::normalizarQuebras(const QByteArray &b)
{
    QByteArray r;
    r.reserve(b.size() + b.size() / 16 + 2);
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = b[i];
        if (c == '\r' || c == '\n') {
            r.append("\r\n");
            if (c == '\r' && i + 1 < n && b[i + 1] == '\n')
                ++i;
        } else {
            r.append(c);
        }
        ++i;
    }
    if (!r.isEmpty() && !r.endsWith("\r\n"))
        r.append("\r\n");
    return r;
}

void ArquivoLog::abrir(const QString &caminho)
{
    m_caminho = caminho;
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

bool ArquivoLog::gravar(QString *erro)
{
    if (m_caminho.isEmpty() || (m_pendentes.isEmpty() && !m_reescrever))
        return true;

    QByteArray novas;
    // A text that holds line breaks of its own is written with them as CR LF too.
    for (const QString &l : std::as_const(m_pendentes)) {
        QByteArray linha = Texto1252::codificar(l);
        linha.append("\r\n");
        novas.append(normalizarQuebras(linha));
    }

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
