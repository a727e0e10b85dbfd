#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests: Debian's aiosmtpd with the recording handler
// of tests/fixtures/smtp. Each accepted message lands in a temporary folder as NNN.eml and
// NNN.json (envelope and parts as Python's email package reads them).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testes {

// A TCP port nobody listens on right now (bound to port 0 and released).
inline int portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

inline bool portaAceita(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

class ServidorSmtp {
public:
    // Starts the server; `recusados` are answered 550 at RCPT TO; `opcoes` go to aiosmtpd
    // (see comSTARTTLS, comSMTPS). Empty erro() means it is up.
    explicit ServidorSmtp(const QStringList &recusados = {}, const QStringList &opcoes = {})
    {
        m_porta = portaLivre();
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(QUITANOR_FIXTURES "/smtp"));
        amb.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        m_processo.setProcessEnvironment(amb);
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                         QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_porta)};
        args += opcoes;
        args << QStringLiteral("-c") << QStringLiteral("gravador.Gravador") << m_pasta.path();
        args += recusados;
        m_processo.start(QStringLiteral("/usr/bin/python3"), args);
        if (!m_processo.waitForStarted(10000)) {
            m_erro = QStringLiteral("aiosmtpd não iniciou: ") + m_processo.errorString();
            return;
        }
        QElapsedTimer relogio;
        relogio.start();
        while (!portaAceita(m_porta)) {
            if (m_processo.state() != QProcess::Running || relogio.elapsed() > 20000) {
                m_erro = QStringLiteral("aiosmtpd não abriu a porta %1: %2")
                             .arg(m_porta)
                             .arg(QString::fromUtf8(m_processo.readAll()));
                return;
            }
            QThread::msleep(50);
        }
    }

    // The test certificate of 127.0.0.1 (self-signed) and its key.
    static QString certificado() { return QStringLiteral(QUITANOR_FIXTURES "/smtp/certificado-teste.pem"); }
    static QString chave() { return QStringLiteral(QUITANOR_FIXTURES "/smtp/chave-teste.pem"); }
    // Options for a server that demands STARTTLS before the mail, or speaks TLS from the start.
    static QStringList comSTARTTLS()
    {
        return {QStringLiteral("--tlscert"), certificado(), QStringLiteral("--tlskey"), chave()};
    }
    static QStringList comSMTPS()
    {
        return {QStringLiteral("--smtpscert"), certificado(), QStringLiteral("--smtpskey"), chave()};
    }

    ~ServidorSmtp()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    const QString &erro() const { return m_erro; }
    int porta() const { return m_porta; }
    QString pasta() const { return m_pasta.path(); }

    // Summaries of the messages accepted so far, in arrival order.
    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> lista;
        const QStringList nomes = QDir(m_pasta.path()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString &nome : nomes) {
            QFile f(m_pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                lista.append(QJsonDocument::fromJson(f.readAll()).object());
        }
        return lista;
    }

    // Waits a little for the n-th message summary to be written (the server writes it before
    // answering 250, so this normally returns at once).
    QList<QJsonObject> esperarMensagens(int n, int ms = 5000) const
    {
        QElapsedTimer relogio;
        relogio.start();
        QList<QJsonObject> lista = mensagens();
        while (lista.size() < n && relogio.elapsed() < ms) {
            QThread::msleep(20);
            lista = mensagens();
        }
        return lista;
    }

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
    QString m_erro;
};

} // namespace testes
