#pragma once
// The SMTP mailer: one message with recipients, copies, a plain-text (and optional HTML) body and
// file attachments, sent through libcurl over plain SMTP, STARTTLS when the server offers it, or
// SMTPS from the first byte. The message is built here (MIME, base64, RFC 2047 headers) so that
// what goes on the wire is known and checked before the connection is opened.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Failure of the mailer; the text is the Portuguese message shown to the user.
class ErroCorreio : public std::runtime_error {
public:
    explicit ErroCorreio(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class Correio {
public:
    struct Endereco {
        QString endereco;
        QString nome;   // display name, may be empty
    };
    struct Anexo {
        QString caminho;    // file on disk, read when the message is built
        QString descricao;  // Content-Description; the file name when empty
        bool emLinha = false; // inline disposition instead of attachment
    };

    Correio() = default;

    // Connection.
    void setHost(const QString &host) { m_host = host.trimmed(); }
    void setPorta(int porta) { m_porta = porta; }
    // Port as the settings file stores it; empty or not a number keeps the default of the mode.
    void setPorta(const QString &porta);
    void setUsuario(const QString &usuario) { m_usuario = usuario; }
    void setSenha(const QString &senha) { m_senha = senha; }
    // STARTTLS when the server offers it (the connection stays plain when it does not).
    void setTLS(bool usar) { m_tls = usar; }
    // TLS from the start (SMTPS, usually port 465).
    void setSSL(bool usar) { m_ssl = usar; }
    // Certificates (PEM) trusted besides the system's, for servers signed by a company's own
    // authority. The server's certificate is always verified.
    void setArquivoCA(const QString &arquivo) { m_arquivoCA = arquivo; }
    // Seconds to wait for the connection; the whole transfer is bounded by a minimum speed.
    void setTempoConexao(int segundos) { m_tempoConexao = segundos; }

    const QString &host() const { return m_host; }
    int porta() const;
    const QString &usuario() const { return m_usuario; }
    bool tls() const { return m_tls; }
    bool ssl() const { return m_ssl; }

    // Sender.
    void setRemetente(const QString &endereco) { m_remetente = endereco.trimmed(); }
    void setNomeRemetente(const QString &nome) { m_nomeRemetente = nome; }
    const QString &remetente() const { return m_remetente; }
    const QString &nomeRemetente() const { return m_nomeRemetente; }

    // Message. limpar() forgets recipients, copies, subject, bodies and attachments, keeping
    // the connection and the sender.
    void limpar();
    // Recipients and copies are checked at once: an address with CR, LF, blanks or the
    // characters that delimit addresses in a header is refused, so nothing can be smuggled
    // into the envelope or the headers.
    void adicionarDestinatario(const QString &endereco, const QString &nome = {});
    void adicionarCopia(const QString &endereco, const QString &nome = {});
    // A subject with CR or LF is refused.
    void setAssunto(const QString &assunto);
    void setCorpo(const QString &texto) { m_corpo = texto; }
    void setCorpoHTML(const QString &html) { m_corpoHTML = html; }
    void adicionarAnexo(const QString &caminho, const QString &descricao = {}, bool emLinha = false);

    const QList<Endereco> &destinatarios() const { return m_para; }
    const QList<Endereco> &copias() const { return m_copias; }
    const QString &assunto() const { return m_assunto; }
    const QString &corpo() const { return m_corpo; }
    const QString &corpoHTML() const { return m_corpoHTML; }
    const QList<Anexo> &anexos() const { return m_anexos; }

    // The whole message as it goes after DATA (CR LF lines). `momento` fixes the Date header.
    QByteArray montarMensagem(const QDateTime &momento = QDateTime::currentDateTime()) const;

    // Sends the message. Returns only when the server accepted it for every recipient;
    // otherwise throws ErroCorreio with the server's or the connection's reason.
    void enviar();

    // Header helpers, public because tests and callers building their own headers use them.
    // A display name or text for a header: CR and LF removed, RFC 2047 encoded when needed.
    static QByteArray codificarCabecalho(const QString &texto);
    // "Nome <endereco>" with the name quoted or encoded as needed; just the address without name.
    static QByteArray formatarEndereco(const Endereco &e);
    // Raises ErroCorreio when the address cannot be used in an envelope or header.
    static void validarEndereco(const QString &endereco, const QString &papel);

private:
    QString m_host;
    int m_porta = 0;
    QString m_usuario, m_senha;
    bool m_tls = false, m_ssl = false;
    int m_tempoConexao = 30;
    QString m_arquivoCA;
    QString m_remetente, m_nomeRemetente;
    QList<Endereco> m_para, m_copias;
    QString m_assunto, m_corpo, m_corpoHTML;
    QList<Anexo> m_anexos;
};
