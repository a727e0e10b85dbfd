/*
 * Sends one e-mail over SMTP through libcurl. The setters collect recipients, subject, bodies and
 * attachment paths, and limpar clears only those, keeping the server and sender settings.
 * montarMensagem builds the whole MIME message in memory: headers in ASCII or RFC 2047 encoded
 * words, bodies and attachments in base64. enviar checks sender and recipients, builds the message
 * before touching curl, feeds it to curl through lerMensagem, and has observar watch the SMTP
 * exchange. On failure it throws ErroCorreio, blaming the sender, a recipient or the message
 * according to the command the server refused.
 */
#include "plataforma/Correio.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <curl/curl.h>
#include <mutex>

namespace {

// Starts the failures of montarMensagem and enviar; the address and subject checks throw without
// it.
const QString PREFIXO = QStringLiteral("Falha ao enviar e-mail: ");

// CR LF is replaced before the lone characters so it becomes one space, not two; the result can no
// longer end a header line or an error text.
QString semQuebras(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// Only 0x20..0x7E counts, so a tab or any control character sends the text to the encoded forms;
// an empty text is ASCII.
bool soAscii(const QString &texto)
{
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Base64 cut into lines of 76 characters, each ended by CR LF.
QByteArray base64EmLinhas(const QByteArray &dados)
{
    // Example: 100 bytes give 136 base64 characters, written as lines of 76 and 60, each ending in
    // CR LF, 140 bytes in all, which is exactly what the reserve computes; empty input gives empty
    // output.
    const QByteArray b64 = dados.toBase64();
    QByteArray saida;
    saida.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        saida += b64.mid(i, 76);
        saida += "\r\n";
    }
    return saida;
}

QByteArray tipoDoArquivo(const QString &nome)
{
    static const struct { const char *extensao; const char *tipo; } tipos[] = {
        {"pdf", "application/pdf"},   {"html", "text/html; charset=UTF-8"},
        {"htm", "text/html; charset=UTF-8"}, {"txt", "text/plain; charset=UTF-8"},
        {"png", "image/png"},         {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},       {"bmp", "image/bmp"},
        {"xml", "application/xml"},   {"zip", "application/zip"},
    };
    // The suffix is lowercased, so "Nota.PDF" is application/pdf; a name with no suffix or an
    // unlisted one falls to application/octet-stream.
    const QString ext = QFileInfo(nome).suffix().toLower();
    for (const auto &t : tipos)
        if (ext == QLatin1String(t.extensao))
            return t.tipo;
    return "application/octet-stream";
}

// A quoted-string parameter value, or the RFC 2231 form for names outside ASCII.
QByteArray parametroNome(const char *parametro, const QString &nome)
{
    // Line breaks become spaces first; an ASCII name keeps the quoted form with backslash and
    // quote escaped, and any other name becomes name*=UTF-8'' followed by its percent-encoded
    // UTF-8 bytes.
    const QString limpo = semQuebras(nome);
    if (soAscii(limpo)) {
        QString q = limpo;
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        q.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QByteArray(parametro) + "=\"" + q.toLatin1() + "\"";
    }
    return QByteArray(parametro) + "*=UTF-8''" + limpo.toUtf8().toPercentEncoding();
}

QByteArray novaFronteira()
{
    // '_' is not in the base64 alphabet and every part here is base64, so no body line can contain
    // the boundary; the two hex numbers have no padding, so its length varies.
    return "=_Quitanor_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

QByteArray dataRfc5322(const QDateTime &momento)
{
    // The C locale keeps day and month names in English as the Date header requires.
    const QLocale c = QLocale::c();
    // Offset in minutes, signed separately: -10800 s gives -180, absoluto 180, written "-0300".
    const int deslocamento = momento.offsetFromUtc() / 60;
    const int absoluto = deslocamento < 0 ? -deslocamento : deslocamento;
    return (c.toString(momento, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
            (deslocamento < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
            QStringLiteral("%1%2").arg(absoluto / 60, 2, 10, QLatin1Char('0')).arg(absoluto % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

QByteArray parteTexto(const QString &texto, const char *subtipo)
{
    // Builds one part: its headers, a blank line and the base64 body; subtipo is "plain" or
    // "html".
    QString corpo = texto;
    // Mail lines end in CR LF whatever the caller used.
    corpo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // After CR LF became LF, a lone CR also becomes LF, so the last replace turns every break into
    // exactly one CR LF instead of doubling the existing ones.
    corpo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    corpo.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QByteArray("Content-Type: text/") + subtipo + "; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n" + base64EmLinhas(corpo.toUtf8());
}

// Cursor of curl's read callback into the message; dados points at the message local to enviar,
// which outlives curl_easy_perform.
struct Leitura {
    const QByteArray *dados;
    qsizetype posicao = 0;
};

// Copies up to tamanho*quantos bytes from the cursor and advances it; returning 0 once all was
// copied tells curl the upload has ended.
size_t lerMensagem(char *destino, size_t tamanho, size_t quantos, void *usuario)
{
    auto *l = static_cast<Leitura *>(usuario);
    const qsizetype resta = l->dados->size() - l->posicao;
    const qsizetype n = qMin<qsizetype>(resta, qsizetype(tamanho * quantos));
    if (n > 0) {
        memcpy(destino, l->dados->constData() + l->posicao, size_t(n));
        l->posicao += n;
    }
    return size_t(n);
}

// What the conversation showed: the command in progress and the first refusal the server gave.
struct Conversa {
    // comandoAtual is the last line sent; the other two are set once, at the first reply with a
    // code of 400 or more.
    QByteArray comandoAtual;
    QByteArray comandoRecusado;
    QByteArray recusa;
};

// curl calls this only because enviar turns VERBOSE on. HEADER_OUT lines are the SMTP commands
// sent and HEADER_IN lines the server's replies; only the first refusal is kept, so later replies
// (such as to QUIT) cannot overwrite it. Returning 0 is what curl expects.
int observar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *usuario)
{
    auto *c = static_cast<Conversa *>(usuario);
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho)).trimmed();
    if (tipo == CURLINFO_HEADER_OUT) {
        c->comandoAtual = linha;
    } else if (tipo == CURLINFO_HEADER_IN && c->recusa.isEmpty() && linha.size() >= 3) {
        bool ok = false;
        const int codigo = linha.left(3).toInt(&ok);
        if (ok && codigo >= 400) {
            c->recusa = linha;
            c->comandoRecusado = c->comandoAtual;
        }
    }
    return 0;
}

QString enderecoDoComando(const QByteArray &comando)
{
    const qsizetype i = comando.indexOf('<'), f = comando.indexOf('>');
    if (i >= 0 && f > i)
        return QString::fromUtf8(comando.mid(i, f - i + 1));
    return {};
}

} // namespace

void Correio::setPorta(const QString &porta)
{
    bool ok = false;
    const int p = porta.trimmed().toInt(&ok);
    // Text that is no number, zero or out of 1..65535 becomes 0, which porta() reads as "use the
    // default"; "587 " gives 587 after trimming.
    m_porta = ok && p > 0 && p < 65536 ? p : 0;
}

int Correio::porta() const
{
    // Default 465 for smtps, where TLS starts with the connection, and 25 otherwise.
    if (m_porta > 0)
        return m_porta;
    return m_ssl ? 465 : 25;
}

void Correio::limpar()
{
    m_para.clear();
    m_copias.clear();
    m_assunto.clear();
    m_corpo.clear();
    m_corpoHTML.clear();
    m_anexos.clear();
}

void Correio::validarEndereco(const QString &endereco, const QString &papel)
{
    // Refused: an empty address, blanks or control characters, DEL, any of these listed
    // characters, or a last '@' that is first or last ("@x", "a@"); the domain is not otherwise
    // checked.
    static const QString proibidos = QStringLiteral("<>,;\"()[]\\:");
    bool valido = !endereco.isEmpty();
    for (QChar c : endereco)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || proibidos.contains(c))
            valido = false;
    const qsizetype arroba = endereco.lastIndexOf(QLatin1Char('@'));
    if (arroba <= 0 || arroba == endereco.size() - 1)
        valido = false;
    if (!valido)
        throw ErroCorreio(QStringLiteral("Endereço de e-mail inválido (%1): \"%2\"")
                              .arg(papel, semQuebras(endereco)));
}

// Blanks around a typed address are dropped, but a line break anywhere refuses it: it would
// otherwise start a new header or SMTP command.
static QString enderecoDigitado(const QString &endereco, const QString &papel)
{
    // The check comes before trimmed(), which would otherwise drop a trailing break without
    // refusing it.
    if (endereco.contains(QLatin1Char('\r')) || endereco.contains(QLatin1Char('\n')))
        throw ErroCorreio(QStringLiteral("Endereço de e-mail inválido (%1): \"%2\"")
                              .arg(papel, semQuebras(endereco)));
    const QString e = endereco.trimmed();
    Correio::validarEndereco(e, papel);
    return e;
}

void Correio::adicionarDestinatario(const QString &endereco, const QString &nome)
{
    // Only the address is checked; the name is cleaned when formatarEndereco writes it.
    const QString e = enderecoDigitado(endereco, QStringLiteral("destinatário"));
    m_para.append({e, nome});
}

void Correio::adicionarCopia(const QString &endereco, const QString &nome)
{
    const QString e = enderecoDigitado(endereco, QStringLiteral("cópia"));
    m_copias.append({e, nome});
}

void Correio::setAssunto(const QString &assunto)
{
    // A break is refused here instead of being turned into a space, as codificarCabecalho would
    // do.
    if (assunto.contains(QLatin1Char('\r')) || assunto.contains(QLatin1Char('\n')))
        throw ErroCorreio(QStringLiteral("O assunto do e-mail não pode ter quebra de linha."));
    m_assunto = assunto;
}

void Correio::adicionarAnexo(const QString &caminho, const QString &descricao, bool emLinha)
{
    // The file is not opened here: a missing or unreadable one fails when montarMensagem runs.
    m_anexos.append({caminho, descricao, emLinha});
}

QByteArray Correio::codificarCabecalho(const QString &texto)
{
    const QString limpo = semQuebras(texto);
    // ASCII of up to 900 characters goes as it is; longer ASCII or any other text is encoded.
    if (soAscii(limpo) && limpo.size() <= 900)
        return limpo.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never splitting a character.
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < limpo.size();) {
        // A surrogate pair is taken whole so a character's UTF-8 bytes are never split between
        // words.
        const qsizetype n = (limpo.at(i).isHighSurrogate() && i + 1 < limpo.size()) ? 2 : 1;
        const QByteArray caractere = limpo.mid(i, n).toUtf8();
        // 45 bytes give 60 base64 characters, plus 12 for "=?UTF-8?B?" and "?=", 72 in all; 50 'ç'
        // (2 bytes each) give words of 22, 22 and 6 characters.
        if (atual.size() + caractere.size() > 45) {
            palavras.append(atual);
            atual.clear();
        }
        atual += caractere;
        i += n;
    }
    if (!atual.isEmpty())
        palavras.append(atual);
    QByteArray saida;
    for (const QByteArray &p : palavras) {
        // Words after the first start a folded line (CR LF and a space), which readers join back.
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return saida;
}

QByteArray Correio::formatarEndereco(const Endereco &e)
{
    // A name that is empty after cleaning gives the bare "<address>"; an ASCII one is quoted with
    // backslash and quote escaped; any other goes as encoded words.
    const QString nome = semQuebras(e.nome).trimmed();
    const QByteArray endereco = "<" + e.endereco.toUtf8() + ">";
    if (nome.isEmpty())
        return endereco;
    if (soAscii(nome)) {
        QString q = nome;
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        q.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "\"" + q.toLatin1() + "\" " + endereco;
    }
    return codificarCabecalho(nome) + " " + endereco;
}

QByteArray Correio::montarMensagem(const QDateTime &momento) const
{
    // Addresses are joined by commas, each after the first on a folded line.
    auto lista = [](const QList<Endereco> &enderecos) {
        QByteArray s;
        for (const Endereco &e : enderecos) {
            if (!s.isEmpty())
                s += ",\r\n ";
            s += formatarEndereco(e);
        }
        return s;
    };

    QByteArray m;
    m += "Date: " + dataRfc5322(momento) + "\r\n";
    m += "From: " + formatarEndereco({m_remetente, m_nomeRemetente}) + "\r\n";
    // To and Cc are written only when they have addresses, so a message with only copies has no To
    // header.
    if (!m_para.isEmpty())
        m += "To: " + lista(m_para) + "\r\n";
    if (!m_copias.isEmpty())
        m += "Cc: " + lista(m_copias) + "\r\n";
    m += "Subject: " + codificarCabecalho(m_assunto) + "\r\n";
    // The domain after the last '@' of the sender; without an '@' lastIndexOf gives -1 and the
    // whole address is used.
    const QString dominio = m_remetente.mid(m_remetente.lastIndexOf(QLatin1Char('@')) + 1);
    m += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "." +
         QByteArray::number(momento.toMSecsSinceEpoch()) + "@" + dominio.toUtf8() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";

    QByteArray corpo;
    // Without HTML the body is one plain part; with HTML, an alternative with the plain text first
    // and the HTML after it, the plain part written even when m_corpo is empty.
    if (m_corpoHTML.isEmpty()) {
        corpo = parteTexto(m_corpo, "plain");
    } else {
        const QByteArray f = novaFronteira();
        corpo = "Content-Type: multipart/alternative; boundary=\"" + f + "\"\r\n\r\n" +
                "--" + f + "\r\n" + parteTexto(m_corpo, "plain") +
                "--" + f + "\r\n" + parteTexto(m_corpoHTML, "html") +
                "--" + f + "--\r\n";
    }
    // Without attachments the body's own Content-Type follows the message headers directly.
    if (m_anexos.isEmpty())
        return m + corpo;

    // With attachments a mixed container is added, its first part the body (plain or the whole
    // alternative) and then one part for each file.
    const QByteArray f = novaFronteira();
    m += "Content-Type: multipart/mixed; boundary=\"" + f + "\"\r\n\r\n";
    m += "--" + f + "\r\n" + corpo;
    for (const Anexo &a : m_anexos) {
        QFile arquivo(a.caminho);
        // Each file is read whole into memory; a failure stops building before any connection is
        // made.
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroCorreio(PREFIXO + QStringLiteral("não foi possível ler o anexo %1 (%2)")
                                            .arg(a.caminho, arquivo.errorString()));
        const QByteArray dados = arquivo.readAll();
        const QString nome = QFileInfo(a.caminho).fileName();
        m += "--" + f + "\r\n";
        m += "Content-Type: " + tipoDoArquivo(nome) + "; " + parametroNome("name", nome) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += QByteArray("Content-Disposition: ") + (a.emLinha ? "inline" : "attachment") + "; " +
             parametroNome("filename", nome) + "\r\n";
        // The description defaults to the file name.
        m += "Content-Description: " + codificarCabecalho(a.descricao.isEmpty() ? nome : a.descricao) + "\r\n\r\n";
        m += base64EmLinhas(dados);
    }
    m += "--" + f + "--\r\n";
    return m;
}

void Correio::enviar()
{
    // Checks in order: server, sender present, sender valid, at least one recipient or copy.
    if (m_host.isEmpty())
        throw ErroCorreio(PREFIXO + QStringLiteral("servidor SMTP não informado."));
    if (m_remetente.isEmpty())
        throw ErroCorreio(PREFIXO + QStringLiteral("endereço do remetente não informado."));
    validarEndereco(m_remetente, QStringLiteral("remetente"));
    if (m_para.isEmpty() && m_copias.isEmpty())
        throw ErroCorreio(PREFIXO + QStringLiteral("nenhum destinatário informado."));

    const QByteArray mensagem = montarMensagem();

    static std::once_flag iniciado;
    // curl's global setup runs once per process; call_once keeps concurrent first sends from
    // running it twice.
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL *curl = curl_easy_init();
    if (!curl)
        throw ErroCorreio(PREFIXO + QStringLiteral("não foi possível iniciar a conexão."));

    struct curl_slist *rcpt = nullptr;
    // To and Cc both become RCPT addresses; only the headers tell them apart.
    for (const Endereco &e : m_para)
        rcpt = curl_slist_append(rcpt, ("<" + e.endereco.toUtf8() + ">").constData());
    for (const Endereco &e : m_copias)
        rcpt = curl_slist_append(rcpt, ("<" + e.endereco.toUtf8() + ">").constData());

    // smtps when m_ssl, TLS from the start; otherwise smtp, with STARTTLS only when m_tls.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(m_ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_host)
                               .arg(porta())
                               .toUtf8();
    const QByteArray de = "<" + m_remetente.toUtf8() + ">";
    const QByteArray usuario = m_usuario.toUtf8(), senha = m_senha.toUtf8();
    // erro, leitura and conversa are locals whose addresses curl uses until curl_easy_perform
    // returns.
    char erro[CURL_ERROR_SIZE] = {0};
    Leitura leitura{&mensagem};
    Conversa conversa;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    // Credentials are given only when a user is set; without one the server is not asked to log
    // in.
    if (!m_usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    if (m_tls && !m_ssl)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    const QByteArray ca = QFile::encodeName(m_arquivoCA);
    // Without a CA file curl uses its default certificates.
    if (!m_arquivoCA.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // An upload of known size, read through lerMensagem from the start of the message.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerMensagem);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensagem.size()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_tempoConexao));
    // A server that stops answering mid-transfer ends the send instead of hanging the screen.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for 60 seconds ends the transfer with a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // curl then raises no signals for its timeouts, which a program with threads needs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, observar);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversa);
    // Without VERBOSE curl does not call observar.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

    const CURLcode resultado = curl_easy_perform(curl);
    // The handle and list are freed before the result is read; erro and conversa stay valid.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (resultado == CURLE_OK)
        return;

    const QString servidor = QStringLiteral("%1:%2").arg(m_host).arg(porta());
    QString motivo;
    switch (resultado) {
    case CURLE_COULDNT_RESOLVE_HOST:
        motivo = QStringLiteral("servidor SMTP %1 não encontrado").arg(m_host);
        break;
    case CURLE_COULDNT_CONNECT:
        motivo = QStringLiteral("não foi possível conectar ao servidor SMTP %1").arg(servidor);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        motivo = QStringLiteral("o servidor SMTP %1 não respondeu a tempo").arg(servidor);
        break;
    case CURLE_LOGIN_DENIED:
        motivo = QStringLiteral("o servidor SMTP recusou o usuário ou a senha");
        break;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        motivo = QStringLiteral("falha na conexão segura com o servidor SMTP %1").arg(servidor);
        break;
    default: {
        const QByteArray &cmd = conversa.comandoRecusado.isEmpty() ? conversa.comandoAtual
                                                                    : conversa.comandoRecusado;
        if (cmd.startsWith("MAIL FROM"))
            motivo = QStringLiteral("o servidor SMTP recusou o remetente %1").arg(enderecoDoComando(cmd));
        else if (cmd.startsWith("RCPT TO"))
            motivo = QStringLiteral("o servidor SMTP recusou o destinatário %1").arg(enderecoDoComando(cmd));
        else if (cmd.startsWith("DATA"))
            motivo = QStringLiteral("o servidor SMTP recusou a mensagem");
        else
            motivo = QStringLiteral("erro na comunicação com o servidor SMTP %1").arg(servidor);
    }
    }
    // Detail: the server's refusal when there was one, else curl's error buffer, else curl's
    // generic text for the code.
    QString detalhe = conversa.recusa.isEmpty() ? QString::fromUtf8(erro).trimmed()
                                                 : QStringLiteral("resposta do servidor: ") + QString::fromUtf8(conversa.recusa);
    if (detalhe.isEmpty())
        detalhe = QString::fromUtf8(curl_easy_strerror(resultado));
    throw ErroCorreio(PREFIXO + motivo + QStringLiteral(" (") + detalhe + QStringLiteral(")"));
}
