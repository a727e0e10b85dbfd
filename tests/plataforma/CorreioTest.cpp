// The mailer against a real SMTP server on 127.0.0.1 (aiosmtpd started by each test).
#include "plataforma/Correio.h"
#include "../nucleo/Impressao.h"
#include "../comum/ServidorSmtp.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The do/while(0) makes the macro behave as one statement after an if. FAIL returns from the
// enclosing function, so the macro only works in a test body, where it stops the test before any
// mail is sent.
#define EXIGIR_SERVIDOR(s)                                                  \
    do {                                                                     \
        if (!(s).erro().isEmpty())                                           \
            FAIL() << "servidor SMTP de teste: " << (s).erro().toStdString(); \
    } while (0)

// A small file with every byte value, so that any slip in the base64 or line handling shows.
QString criarPdf(const QTemporaryDir &dir, const QString &nome, QByteArray *conteudo)
{
    // The content is a header, three runs of every byte value from 0 to 255 (768 bytes), and a
    // tail containing "\r\n.\r\n", the SMTP end-of-data marker, and a line starting with "..".
    // Both would corrupt the message if dot handling or encoding slipped.
    QByteArray dados = "%PDF-1.4\n";
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 256; ++b)
            dados.append(char(b));
    dados += "\r\n.\r\n..\n%%EOF\n";
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    *conteudo = dados;
    return caminho;
}

// Every test starts from this setup: loopback host, the given port, a sender whose display name
// has non-ASCII characters and '&', and a connection time of 10. Tests then override what they
// check.
Correio correioPara(int porta)
{
    Correio c;
    c.setHost(QStringLiteral("127.0.0.1"));
    c.setPorta(porta);
    c.setRemetente(QStringLiteral("cobranca@empresa.com.br"));
    c.setNomeRemetente(QStringLiteral("Comércio Ávila & Filhos Ltda"));
    c.setTempoConexao(10);
    return c;
}

// Returns the ErroCorreio message, or an empty string when enviar succeeds; exceptions of any
// other type propagate to the test.
QString erroDe(Correio &c)
{
    try {
        c.enviar();
    } catch (const ErroCorreio &e) {
        return e.mensagem();
    }
    return {};
}

QString texto(const QJsonValue &v) { return v.toString(); }
// Mail bodies travel with CR LF lines; compare them with LF.
QString corpo(const QJsonValue &v) { return v.toString().replace(QLatin1String("\r\n"), QLatin1String("\n")); }

TEST(Correio, EntregaRemetenteDestinatariosAssuntoCorpoEAnexoPdf)
{
    testes::ServidorSmtp servidor;
    EXIGIR_SERVIDOR(servidor);
    QTemporaryDir dir;
    QByteArray bytesPdf;
    const QString pdf = criarPdf(dir, QStringLiteral("Boleto 000123.pdf"), &bytesPdf);

    Correio c = correioPara(servidor.porta());
    c.setTLS(true); // STARTTLS only when offered: this server offers none, the mail still goes
    c.adicionarDestinatario(QStringLiteral("jose@cliente.com.br"), QStringLiteral("José da Conceição"));
    c.adicionarDestinatario(QStringLiteral("financeiro@cliente.com.br"));
    // The quotes inside the display name must reach the server unchanged.
    c.adicionarCopia(QStringLiteral("arquivo@empresa.com.br"), QStringLiteral("Arquivo \"Cobrança\""));
    // The long subject mixes non-ASCII letters, dashes and '&', and the server must report it back
    // exactly.
    const QString assunto = QStringLiteral("Boleto nº 000123 – vencimento 10/05/2026 – Comércio Ávila & Filhos, "
                                           "pagamento em qualquer banco até o vencimento");
    c.setAssunto(assunto);
    // A line holding only '.' would end the SMTP DATA phase early if the mailer sent it unchanged.
    c.setCorpo(QStringLiteral("Prezado cliente,\nsegue o boleto em anexo.\n.\nAtenção ao vencimento."));
    // The third argument marks the attachment inline, as checked below; the next test omits it and
    // gets attachment.
    c.adicionarAnexo(pdf, QStringLiteral("Boleto 000123.pdf"), true);
    c.enviar();

    // esperarMensagens waits for the given count, and each message is the JSON the test server
    // builds from what it parsed.
    const auto msgs = servidor.esperarMensagens(1);
    ASSERT_EQ(1, msgs.size());
    const QJsonObject m = msgs.first();
    EXPECT_EQ(QStringLiteral("cobranca@empresa.com.br"), texto(m["mail_from"]));
    // The envelope holds both To recipients and the Cc in the order they were added, while the to
    // header below holds only the two To entries.
    EXPECT_EQ(QJsonArray({"jose@cliente.com.br", "financeiro@cliente.com.br", "arquivo@empresa.com.br"}),
              m["rcpt_tos"].toArray());
    const QJsonObject de = m["from"].toArray().at(0).toObject();
    EXPECT_EQ(QStringLiteral("Comércio Ávila & Filhos Ltda"), texto(de["nome"]));
    EXPECT_EQ(QStringLiteral("cobranca@empresa.com.br"), texto(de["endereco"]));
    const QJsonArray para = m["to"].toArray();
    ASSERT_EQ(2, para.size());
    EXPECT_EQ(QStringLiteral("José da Conceição"), texto(para[0].toObject()["nome"]));
    EXPECT_EQ(QStringLiteral("jose@cliente.com.br"), texto(para[0].toObject()["endereco"]));
    EXPECT_EQ(QStringLiteral("financeiro@cliente.com.br"), texto(para[1].toObject()["endereco"]));
    const QJsonArray copia = m["cc"].toArray();
    ASSERT_EQ(1, copia.size());
    EXPECT_EQ(QStringLiteral("Arquivo \"Cobrança\""), texto(copia[0].toObject()["nome"]));
    EXPECT_EQ(assunto, texto(m["subject"]));
    EXPECT_EQ(QStringLiteral("Prezado cliente,\nsegue o boleto em anexo.\n.\nAtenção ao vencimento."),
              corpo(m["texto"]));

    const QJsonArray anexos = m["anexos"].toArray();
    ASSERT_EQ(1, anexos.size());
    const QJsonObject a = anexos[0].toObject();
    EXPECT_EQ(QStringLiteral("Boleto 000123.pdf"), texto(a["nome"]));
    EXPECT_EQ(QStringLiteral("application/pdf"), texto(a["tipo"]));
    EXPECT_EQ(QStringLiteral("inline"), texto(a["disposicao"]));
    // Decoding the base64 and comparing with the raw bytes covers every byte value and the dot
    // lines.
    EXPECT_EQ(bytesPdf, QByteArray::fromBase64(a["base64"].toString().toLatin1()));
}

TEST(Correio, CorpoHtmlVaiComAlternativaEmTextoEAnexoComNomeAcentuado)
{
    testes::ServidorSmtp servidor;
    EXIGIR_SERVIDOR(servidor);
    QTemporaryDir dir;
    QByteArray bytesPdf;
    const QString pdf = criarPdf(dir, QStringLiteral("Boleto São João.pdf"), &bytesPdf);

    Correio c = correioPara(servidor.porta());
    c.adicionarDestinatario(QStringLiteral("pagador@cliente.com.br"));
    c.setAssunto(QStringLiteral("Boleto"));
    c.setCorpo(QStringLiteral("Boleto para pagamento em anexo."));
    c.setCorpoHTML(QStringLiteral("<p>Boleto para pagamento em <b>anexo</b>.</p>"));
    // With no display name given, the attachment name comes from the file name, accents included,
    // and the disposition is attachment.
    c.adicionarAnexo(pdf);
    c.enviar();

    const auto msgs = servidor.esperarMensagens(1);
    ASSERT_EQ(1, msgs.size());
    EXPECT_EQ(QStringLiteral("Boleto para pagamento em anexo."), corpo(msgs[0]["texto"]));
    EXPECT_EQ(QStringLiteral("<p>Boleto para pagamento em <b>anexo</b>.</p>"), corpo(msgs[0]["html"]));
    const QJsonObject a = msgs[0]["anexos"].toArray().at(0).toObject();
    EXPECT_EQ(QStringLiteral("Boleto São João.pdf"), texto(a["nome"]));
    EXPECT_EQ(QStringLiteral("attachment"), texto(a["disposicao"]));
    EXPECT_EQ(bytesPdf, QByteArray::fromBase64(a["base64"].toString().toLatin1()));
}

TEST(Correio, NomeComQuebraDeLinhaNaoInjetaCabecalho)
{
    testes::ServidorSmtp servidor;
    EXIGIR_SERVIDOR(servidor);
    Correio c = correioPara(servidor.porta());
    // CR LF in the sender's name and a bare LF in the recipient's name.
    c.setNomeRemetente(QStringLiteral("Loja\r\nBcc: espiao@fora.com"));
    c.adicionarDestinatario(QStringLiteral("pagador@cliente.com.br"),
                            QStringLiteral("Maria\nX-Injetado: sim"));
    c.setAssunto(QStringLiteral("Boleto"));
    c.setCorpo(QStringLiteral("corpo"));
    c.enviar();

    const auto msgs = servidor.esperarMensagens(1);
    ASSERT_EQ(1, msgs.size());
    const QJsonArray cabecalhos = msgs[0]["cabecalhos"].toArray();
    // Neither injected text may become a header of its own, and the Bcc address must not be added
    // as a recipient.
    EXPECT_FALSE(cabecalhos.contains(QStringLiteral("Bcc")));
    EXPECT_FALSE(cabecalhos.contains(QStringLiteral("X-Injetado")));
    EXPECT_EQ(QJsonArray({"pagador@cliente.com.br"}), msgs[0]["rcpt_tos"].toArray());
    // Each line break becomes a single space, so the names are kept and the injected text remains
    // plain text inside them.
    EXPECT_EQ(QStringLiteral("Maria X-Injetado: sim"), texto(msgs[0]["to"].toArray().at(0).toObject()["nome"]));
    EXPECT_EQ(QStringLiteral("Loja Bcc: espiao@fora.com"), texto(msgs[0]["from"].toArray().at(0).toObject()["nome"]));
}

TEST(Correio, DestinatarioRecusadoNaoContaComoEnviado)
{
    // The server is started with an address it refuses at RCPT.
    testes::ServidorSmtp servidor({QStringLiteral("recusado@cliente.com.br")});
    EXIGIR_SERVIDOR(servidor);
    Correio c = correioPara(servidor.porta());
    c.adicionarDestinatario(QStringLiteral("aceito@cliente.com.br"));
    c.adicionarDestinatario(QStringLiteral("recusado@cliente.com.br"));
    c.setAssunto(QStringLiteral("Boleto"));
    c.setCorpo(QStringLiteral("corpo"));

    // The whole send fails even though the other recipient was accepted, and the server stores no
    // message.
    const QString erro = erroDe(c);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao enviar e-mail: o servidor SMTP recusou o destinatário "
                                               "<recusado@cliente.com.br>")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("550 5.1.1 Caixa postal inexistente"))) << erro.toStdString();
    EXPECT_EQ(0, servidor.mensagens().size());
}

TEST(Correio, ServidorInalcancavelDaMensagemClara)
{
    const int porta = testes::portaLivre(); // nobody listens there
    Correio c = correioPara(porta);
    c.adicionarDestinatario(QStringLiteral("pagador@cliente.com.br"));
    c.setAssunto(QStringLiteral("Boleto"));
    const QString erro = erroDe(c);
    // After the host and port comes "(" followed by the socket error text, which varies and is not
    // checked.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao enviar e-mail: não foi possível conectar ao servidor SMTP "
                                               "127.0.0.1:%1 (").arg(porta)))
        << erro.toStdString();
}

TEST(Correio, FaltaDeDadosOuAnexoIlegivelFalhaAntesDeConectar)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        std::function<void(Correio &)> preparar;
        QString esperado;
    };
    const QString semArquivo = dir.filePath(QStringLiteral("nao-existe.pdf"));
    // Each case breaks exactly one requirement of an otherwise complete mail, and each expected
    // message is matched in full.
    const Caso casos[] = {
        {"sem servidor", [](Correio &c) { c.setHost({}); },
         QStringLiteral("Falha ao enviar e-mail: servidor SMTP não informado.")},
        {"sem remetente", [](Correio &c) { c.setRemetente({}); },
         QStringLiteral("Falha ao enviar e-mail: endereço do remetente não informado.")},
        {"remetente inválido", [](Correio &c) { c.setRemetente(QStringLiteral("cobranca")); },
         QStringLiteral("Endereço de e-mail inválido (remetente): \"cobranca\"")},
        {"sem destinatário", [](Correio &c) { c.limpar(); },
         QStringLiteral("Falha ao enviar e-mail: nenhum destinatário informado.")},
        {"anexo inexistente", [&](Correio &c) { c.adicionarAnexo(semArquivo); },
         QStringLiteral("Falha ao enviar e-mail: não foi possível ler o anexo %1 (No such file or directory)").arg(semArquivo)},
    };
    for (const Caso &caso : casos) {
        // Port 9 (discard) on loopback: if a case reached the network it would fail differently.
        Correio c = correioPara(9);
        c.adicionarDestinatario(QStringLiteral("pagador@cliente.com.br"));
        // The case runs after the recipient is added, so limpar in the no-recipient case removes
        // it.
        caso.preparar(c);
        EXPECT_EQ(caso.esperado, erroDe(c)) << caso.nome;
    }
}

TEST(Correio, EnderecoOuAssuntoComQuebraDeLinhaSaoRecusados)
{
    // Each address is rejected: line breaks, a space, angle brackets, a comma list, a missing '@',
    // local part or domain, and a null string.
    const struct {
        QString endereco;
    } enderecosRuins[] = {
        {QStringLiteral("a@b.com\r\nBcc: c@d.com")},
        {QStringLiteral("a@b.com\nRCPT TO:<c@d.com>")},
        {QStringLiteral("a@b.com\r")},
        {QStringLiteral("a b@c.com")},
        {QStringLiteral("<a@b.com>")},
        {QStringLiteral("a@b.com,c@d.com")},
        {QStringLiteral("sem-arroba.com")},
        {QStringLiteral("@b.com")},
        {QStringLiteral("a@")},
        {QString()},
    };
    for (const auto &caso : enderecosRuins) {
        Correio c;
        EXPECT_THROW(c.adicionarDestinatario(caso.endereco), ErroCorreio) << caso.endereco.toStdString();
        EXPECT_THROW(c.adicionarCopia(caso.endereco), ErroCorreio) << caso.endereco.toStdString();
        // A rejected address leaves no partial entry in either list.
        EXPECT_TRUE(c.destinatarios().isEmpty());
        EXPECT_TRUE(c.copias().isEmpty());
    }
    for (const QString &assunto : {QStringLiteral("Boleto\r\nBcc: x@y.com"), QStringLiteral("Boleto\n"),
                                   QStringLiteral("Boleto\r")}) {
        Correio c;
        // The earlier subject must survive a rejected one.
        c.setAssunto(QStringLiteral("anterior"));
        try {
            c.setAssunto(assunto);
            ADD_FAILURE() << "assunto aceito";
        } catch (const ErroCorreio &e) {
            EXPECT_EQ(QStringLiteral("O assunto do e-mail não pode ter quebra de linha."), e.mensagem());
        }
        EXPECT_EQ(QStringLiteral("anterior"), c.assunto());
    }
}

TEST(Correio, CabecalhoCodificadoEmPalavrasCurtasSemQuebrarCaractere)
{
    const QString nome = QStringLiteral("Ação Çãõ Ñandú Distribuidora de Alimentos e Bebidas Ltda – Filial 😀 Nordeste");
    const QByteArray cod = Correio::codificarCabecalho(nome);
    QString decodificado;
    // Each encoded word sits on its own line. Continuation lines start with folding whitespace,
    // hence trimmed.
    for (QByteArray linha : cod.split('\n')) {
        linha = linha.trimmed();
        ASSERT_TRUE(linha.startsWith("=?UTF-8?B?") && linha.endsWith("?=")) << linha.constData();
        // 75 characters is the RFC 2047 limit for one encoded word.
        EXPECT_LE(linha.size(), 75) << linha.constData();
        // Each word holds whole characters, so each decodes on its own.
        const QByteArray bytes = QByteArray::fromBase64(linha.mid(10, linha.size() - 12));
        const QString parte = QString::fromUtf8(bytes);
        // A character split between words would decode to replacement characters and re-encode to
        // different bytes. The emoji, 4 bytes in UTF-8, is the hardest case.
        EXPECT_EQ(bytes, parte.toUtf8());
        decodificado += parte;
    }
    EXPECT_EQ(nome, decodificado);
    // Plain ASCII is returned without encoding.
    EXPECT_EQ(QByteArray("Boleto 123"), Correio::codificarCabecalho(QStringLiteral("Boleto 123")));
}

TEST(Correio, ConexaoSeguraStarttlsESmtps)
{
    const struct {
        const char *caso;
        bool smtps;       // server speaks TLS from the start (else demands STARTTLS)
        bool tls, ssl;    // mailer settings
        bool confiar;     // the test certificate is trusted
        QString erro;     // start of the expected message; empty = delivered
    } casos[] = {
        {"STARTTLS", false, true, false, true, {}},
        {"SMTPS", true, false, true, true, {}},
        {"servidor exige STARTTLS", false, false, false, true,
         QStringLiteral("Falha ao enviar e-mail: o servidor SMTP recusou o remetente <cobranca@empresa.com.br> "
                        "(resposta do servidor: 530")},
        {"certificado desconhecido", false, true, false, false,
         QStringLiteral("Falha ao enviar e-mail: falha na conexão segura com o servidor SMTP 127.0.0.1:")},
        {"certificado desconhecido em SMTPS", true, false, true, false,
         QStringLiteral("Falha ao enviar e-mail: falha na conexão segura com o servidor SMTP 127.0.0.1:")},
    };
    for (const auto &c : casos) {
        // Each case gets its own server, either TLS from the start or demanding STARTTLS.
        testes::ServidorSmtp servidor({}, c.smtps ? testes::ServidorSmtp::comSMTPS() : testes::ServidorSmtp::comSTARTTLS());
        ASSERT_EQ(QString(), servidor.erro()) << c.caso;
        Correio correio = correioPara(servidor.porta());
        correio.setTLS(c.tls);
        correio.setSSL(c.ssl);
        // Without the CA file, the test certificate is unknown and the handshake fails, as the
        // last two cases expect.
        if (c.confiar)
            correio.setArquivoCA(testes::ServidorSmtp::certificado());
        correio.adicionarDestinatario(QStringLiteral("pagador@cliente.com.br"));
        correio.setAssunto(QStringLiteral("Boleto"));
        correio.setCorpo(QStringLiteral("corpo"));
        const QString erro = erroDe(correio);
        if (c.erro.isEmpty()) {
            EXPECT_EQ(QString(), erro) << c.caso;
            EXPECT_EQ(1, servidor.esperarMensagens(1).size()) << c.caso;
        } else {
            EXPECT_TRUE(erro.startsWith(c.erro)) << c.caso << ": " << erro.toStdString();
            EXPECT_EQ(0, servidor.mensagens().size()) << c.caso;
        }
    }
}

// Parsing trims spaces. Empty, non-numeric, negative or over-65535 text falls back to 465 with SSL
// and 25 without it.
TEST(Correio, PortaDoArquivoDeConfiguracao)
{
    const struct {
        const char *texto;
        bool ssl;
        int esperada;
    } casos[] = {
        {"", false, 25}, {"", true, 465}, {"587", false, 587}, {" 2525 ", true, 2525},
        {"abc", false, 25}, {"70000", false, 25}, {"-1", true, 465},
    };
    for (const auto &caso : casos) {
        Correio c;
        c.setSSL(caso.ssl);
        c.setPorta(QString::fromLatin1(caso.texto));
        EXPECT_EQ(caso.esperada, c.porta()) << caso.texto;
    }
}

} // namespace
