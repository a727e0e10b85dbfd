// The boleto of a listed receivable printed (through a preview the test stands in for) and
// e-mailed to its payer through a real SMTP server on 127.0.0.1.
#include "AmbienteListagem.h"
#include "../comum/ServidorSmtp.h"
#include "base/Texto1252.h"
#include "boleto/ErroCobranca.h"
#include "boleto/impressao/PaginaBoleto.h"
#include "listagem/CorreioBoleto.h"

#include <QJsonArray>
#include <QProcess>

namespace {

const QString PAGADOR = QStringLiteral("José da Conceição Ltda");
const QString EMAIL_PAGADOR = QStringLiteral("pagador@cliente.example.com");

void configurarEmail(AmbienteListagem &amb, int porta, const QString &nomeFantasia = QStringLiteral("Orvane Materiais Elétricos"))
{
    // The reference binds to the same ini object the context holds, so every write below is what
    // the sending code reads later.
    ArquivoIni &ini = *amb.ctx.IniQEL;
    ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("127.0.0.1"));
    ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("PortaSMTP"), QString::number(porta));
    ini.gravarTexto(QStringLiteral("Email"), QStringLiteral("HomeAddr"), QStringLiteral("cobranca@orvane.example.com"));
    ini.gravarLogico(QStringLiteral("Email"), QStringLiteral("AutenticarSMTP"), false);
    ini.gravarTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia"), nomeFantasia);
}

// Row of the list holding the receivable.
int linhaDe(Listagem &l, qint64 controle)
{
    // Linear search of the list's rows by the Controle column. It returns -1 when the receivable
    // is not listed, and that value is then passed as the row to GerarBoleto.
    for (int i = 0; i < l.quantidade(); ++i)
        if (l.modelo().linha(i).Controle == controle)
            return i;
    return -1;
}

// textoDoPdf writes the bytes to anexo.pdf in the given folder and returns what pdftotext prints
// for it, so tests can search the rendered boleto for names and numbers. When the file cannot be
// opened, the result is an empty string and the contains checks that use it fail.
QString textoDoPdf(const QByteArray &pdf, const QString &pasta)
{
    const QString arquivo = pasta + QStringLiteral("/anexo.pdf");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    // -layout keeps the page's columns in place, and "-" as the output file sends the text to
    // standard output, which is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // The wait is capped at 30 seconds. If the tool is slow or missing, whatever it printed so
    // far, possibly nothing, is returned.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Printing the boleto of a listed receivable hands exactly one page to the preview, with fields
// taken from the receivable, its payer and the chosen account. It leaves no boleto file in the
// program folder and no lock or cursor on the panel.
TEST(ImprimirBoleto, PreviaRecebeAPaginaDoTituloENenhumArquivoFica)
{
    AmbienteListagem amb;
    amb.pagadorDe(amb.primeiro, PAGADOR, EMAIL_PAGADOR);
    // The instructions are stored with CRLF separators and a trailing CRLF. The check on
    // pg.instrucoes expects exactly two lines, so the empty piece after the last break must be
    // dropped.
    amb.executar(QStringLiteral("update tabbanco set instrucoes=:pI where controle=:pC"),
                 {{"pI", "Não receber após 30 dias\r\nJuros de 0,10 ao dia\r\n"}, {"pC", amb.bradesco}});
    amb.escolherConta(amb.bradesco);
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    QList<PaginaBoleto> vistas;
    // The previa hook stands in for the preview dialog and only copies the pages, so their fields
    // can be inspected without a printer.
    l.previa = [&](QPrinter &, const QList<PaginaBoleto> &paginas) { vistas = paginas; };
    // linhaDe finds the receivable's row, so the result does not depend on where the list places
    // it.
    l.GerarBoleto(Listagem::Imprimir, linhaDe(l, amb.primeiro));

    // No recorded interaction means that, on success, neither a message nor an input box came up.
    EXPECT_TRUE(amb.interacao.chamadas().isEmpty());
    ASSERT_EQ(1, vistas.size());
    const PaginaBoleto &pg = vistas[0];
    EXPECT_EQ(QStringLiteral("AB-12"), pg.numeroDocumento);
    EXPECT_EQ(QStringLiteral("33,33"), pg.valorDocumento);
    EXPECT_TRUE(pg.pagador.contains(PAGADOR)) << pg.pagador.toStdString();
    // Containment only: the digits are required, but any check digit or separators around them are
    // left free.
    EXPECT_TRUE(pg.nossoNumero.contains(QStringLiteral("00000000012"))) << pg.nossoNumero.toStdString();
    EXPECT_EQ(QStringLiteral("02/03/2026"), pg.dataProcessamento);
    const QString vencimento = amb.texto(QStringLiteral("select vencimento from tabcr1 where controle=:pC"), {{"pC", amb.primeiro}});
    // The expected due date is read back from tabcr1 and turned from ISO into dd/MM/yyyy, so the
    // check follows whatever date the fixture stored.
    EXPECT_EQ(QDate::fromString(vencimento, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")), pg.vencimento);
    EXPECT_EQ(QStringList({QStringLiteral("Não receber após 30 dias"), QStringLiteral("Juros de 0,10 ao dia")}), pg.instrucoes);
    // Only the barcode's length is asserted, not its digits.
    EXPECT_EQ(44, pg.codigoBarras.size());
    EXPECT_TRUE(pg.codigoBanco.startsWith(QStringLiteral("237-")));
    // An empty list shows that printing leaves no boleto file in the program folder.
    EXPECT_TRUE(amb.boletosNaPasta().isEmpty()) << amb.boletosNaPasta().join(QLatin1Char(',')).toStdString();
    // Together with the cursor count below, this shows that every lock and busy cursor taken by
    // GerarBoleto was released.
    EXPECT_FALSE(painel.travado);
    EXPECT_EQ(0, painel.cursores);
}

// Whatever goes wrong while printing, the message comes after the screen is usable again and
// no boleto file is left behind.
TEST(ImprimirBoleto, FalhasMostramAMensagemEDeixamATelaLivre)
{
    // falhaNaPrevia tells whether the failure comes from the preview hook rather than from the
    // data prepared beforehand. mensagem is the single text expected on screen, and log is the
    // fragment expected in the error log.
    struct Caso {
        const char *nome;
        std::function<void(AmbienteListagem &)> preparar;
        bool falhaNaPrevia;
        QString mensagem;
        QString log;
    };
    // The failures come from different stages: the preview throwing, a blank branch check digit,
    // and an unsupported bank number. In the last two the preview must never be reached.
    const Caso casos[] = {
        {"impressora", [](AmbienteListagem &) {}, true, QStringLiteral("Ocorreu um erro: Impressora indisponível."),
         QStringLiteral(" - Impressora indisponível.")},
        {"dígito da agência",
         [](AmbienteListagem &a) {
             // Blanking cedenteagenciadv on the chosen account makes the boleto fail before any
             // page reaches the preview.
             a.executar(QStringLiteral("update tabbanco set cedenteagenciadv='' where controle=:pC"), {{"pC", a.bradesco}});
         },
         false, QStringLiteral("Ocorreu um erro: Dígito da agência não informado"),
         QStringLiteral(" - Dígito da agência não informado")},
        {"banco não suportado",
         [](AmbienteListagem &a) {
             // Setting the account's number to 748 makes its bank unsupported, and the expected
             // message names that number.
             a.executar(QStringLiteral("update tabbanco set numero=748 where controle=:pC"), {{"pC", a.bradesco}});
         },
         false, QStringLiteral("O banco 748 não é suportado."), QStringLiteral(" - O banco 748 não é suportado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh environment per case, so one case's database changes cannot affect the next.
        AmbienteListagem amb;
        c.preparar(amb);
        amb.escolherConta(amb.bradesco);
        // A file left by a run that was cut short is not kept either.
        {
            // The leftover file gets the exact name ArquivoBoleto gives for AB-12. The
            // empty-folder check at the end then shows that a failing run still removes it.
            QFile sobra(Listagem::ArquivoBoleto(amb.ctx.PastaPrograma, QStringLiteral("AB-12")));
            ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
            sobra.write("%PDF-1.4 sobra");
        }
        PainelGravado painel;
        Listagem l(amb.ctx, painel);
        l.Consulta();
        bool previaAberta = false;
        // The hook records that the preview opened and throws ErroCobranca only in the printer
        // case, standing in for a failure raised while the preview is open.
        l.previa = [&](QPrinter &, const QList<PaginaBoleto> &) {
            previaAberta = true;
            if (c.falhaNaPrevia)
                throw ErroCobranca(QStringLiteral("Impressora indisponível."));
        };
        l.GerarBoleto(Listagem::Imprimir, linhaDe(l, amb.primeiro));
        // For the two data failures, the preview must not have been opened at all.
        EXPECT_EQ(c.falhaNaPrevia, previaAberta);
        // Exactly one text: the error is shown once and nothing else appears.
        EXPECT_EQ(QStringList{c.mensagem}, amb.interacao.textos());
        // The fragment is encoded with Texto1252::codificar before the search, so it is compared
        // in the same byte form logErros returns.
        EXPECT_TRUE(amb.logErros().contains(Texto1252::codificar(c.log))) << amb.logErros().toStdString();
        EXPECT_TRUE(amb.boletosNaPasta().isEmpty()) << amb.boletosNaPasta().join(QLatin1Char(',')).toStdString();
        // Checked after the message was recorded, this shows the screen ends unlocked even when
        // GerarBoleto fails.
        EXPECT_FALSE(painel.travado);
        EXPECT_EQ(0, painel.cursores);
    }
}

// The preview proposes saving the PDF under the boleto's name in the program's folder; a file
// the user saved there is the user's and is not removed when the preview closes.
TEST(ImprimirBoleto, PdfSalvoPeloUsuarioNaPreviaFica)
{
    AmbienteListagem amb;
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    // The name comes from the same ArquivoBoleto function the code under test uses, so the hook
    // writes exactly where the preview proposes saving.
    const QString arquivo = Listagem::ArquivoBoleto(amb.ctx.PastaPrograma, QStringLiteral("AB-12"));
    l.previa = [&](QPrinter &, const QList<PaginaBoleto> &) {
        QFile salvo(arquivo);
        // An ASSERT inside the lambda only leaves the lambda, which gtest permits because it
        // returns void.
        ASSERT_TRUE(salvo.open(QIODevice::WriteOnly));
        salvo.write("%PDF-1.4 salvo pelo usuário");
    };
    l.GerarBoleto(Listagem::Imprimir, linhaDe(l, amb.primeiro));
    // The file written during the preview must still exist after GerarBoleto returns.
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// ArquivoBoleto builds "Boleto <numero>.pdf" directly inside the given folder, turning characters
// that could act as separators or are not allowed in file names into underscores.
TEST(ImprimirBoleto, NomeDoArquivoDoBoletoFicaNaPasta)
{
    const QString pasta = QStringLiteral("/dados/programa");
    // Each pair maps a document number to the expected file name. nullptr means only the general
    // rules in the loop apply, as for the number with "../" whose exact name is left open. For
    // example, "a\\b:c*d?" gives "Boleto a_b_c_d_.pdf", one underscore for each of the four
    // characters, and an empty number still gives "Boleto .pdf".
    const std::pair<const char *, const char *> casos[] = {
        {"000123", "Boleto 000123.pdf"},
        {"12/3", "Boleto 12_3.pdf"},
        {"../../etc/passwd", nullptr},
        {"a\\b:c*d?", "Boleto a_b_c_d_.pdf"},
        {"", "Boleto .pdf"},
    };
    for (const auto &[numero, nome] : casos) {
        const QString arquivo = Listagem::ArquivoBoleto(pasta, QString::fromUtf8(numero));
        if (nome) {
            EXPECT_EQ((pasta + QLatin1Char('/') + QString::fromUtf8(nome)).toStdString(), arquivo.toStdString());
        }
        // Whatever the number, the file's parent must be exactly the folder, so "../" or a slash
        // inside a number cannot move the file elsewhere.
        EXPECT_EQ(pasta.toStdString(), QFileInfo(arquivo).path().toStdString()) << numero;
        EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("Boleto "))) << numero;
        EXPECT_TRUE(arquivo.endsWith(QStringLiteral(".pdf"))) << numero;
    }
}

// Sending by e-mail asks for the address, proposing the stored one trimmed. It delivers one
// plain-text message with the PDF attached, logs the send and leaves no file behind.
TEST(EnviarBoleto, ChegaAoPagadorComAssuntoCorpoEPdf)
{
    // A non-empty erro() means the local server could not start, and the test stops there.
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteListagem amb;
    configurarEmail(amb, servidor.porta());
    // The stored address is padded with blanks, and the valorInicial check below expects it
    // trimmed.
    amb.pagadorDe(amb.primeiro, PAGADOR, QStringLiteral("  ") + EMAIL_PAGADOR + QStringLiteral(" "));
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    // Events recorded during Consulta are dropped, so the comparison below covers only the
    // sending.
    painel.eventos.clear();
    // The scripted answer the input box will return.
    amb.interacao.responderTexto(EMAIL_PAGADOR);
    l.GerarBoleto(Listagem::EnviarEmail, linhaDe(l, amb.primeiro));

    const QList<InteracaoRoteirizada::Chamada> chamadas = amb.interacao.chamadas();
    ASSERT_EQ(1, chamadas.size());   // no message when it went out
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Entrada, chamadas[0].tipo);
    EXPECT_EQ(QStringLiteral("Enviar boleto"), chamadas[0].titulo);
    EXPECT_EQ(QStringLiteral("Informe o endereço de e-mail"), chamadas[0].texto);
    EXPECT_EQ(EMAIL_PAGADOR, chamadas[0].valorInicial);

    const QList<QJsonObject> mensagens = servidor.esperarMensagens(1);
    ASSERT_EQ(1, mensagens.size());
    const QJsonObject &m = mensagens[0];
    EXPECT_EQ(QStringLiteral("cobranca@orvane.example.com"), m[QStringLiteral("mail_from")].toString());
    // rcpt_tos holds the envelope recipients; a single entry shows no other address was added.
    EXPECT_EQ(QJsonArray{EMAIL_PAGADOR}, m[QStringLiteral("rcpt_tos")].toArray());
    const QJsonObject de = m[QStringLiteral("from")].toArray().at(0).toObject();
    EXPECT_EQ(QStringLiteral("Orvane Materiais Elétricos"), de[QStringLiteral("nome")].toString());
    EXPECT_EQ(QStringLiteral("cobranca@orvane.example.com"), de[QStringLiteral("endereco")].toString());
    EXPECT_EQ(EMAIL_PAGADOR, m[QStringLiteral("to")].toArray().at(0).toObject()[QStringLiteral("endereco")].toString());
    EXPECT_EQ(QStringLiteral("Boleto"), m[QStringLiteral("subject")].toString());
    EXPECT_EQ(QStringLiteral("Boleto para pagamento em anexo."), m[QStringLiteral("texto")].toString().trimmed());
    // A null html part means the message carries only the plain-text body.
    EXPECT_TRUE(m[QStringLiteral("html")].isNull());

    const QJsonArray anexos = m[QStringLiteral("anexos")].toArray();
    ASSERT_EQ(1, anexos.size());
    const QJsonObject anexo = anexos[0].toObject();
    EXPECT_EQ(QStringLiteral("Boleto AB-12.pdf"), anexo[QStringLiteral("nome")].toString());
    EXPECT_EQ(QStringLiteral("application/pdf"), anexo[QStringLiteral("tipo")].toString());
    EXPECT_EQ(QStringLiteral("inline"), anexo[QStringLiteral("disposicao")].toString());
    // The server keeps the attachment as base64. Decoding it and checking the %PDF- prefix shows a
    // real PDF was attached.
    const QByteArray pdf = QByteArray::fromBase64(anexo[QStringLiteral("base64")].toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const QString texto = textoDoPdf(pdf, amb.temp.path());
    EXPECT_TRUE(texto.contains(PAGADOR)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("AB-12"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Recibo do Pagador"))) << texto.toStdString();

    EXPECT_TRUE(amb.boletosNaPasta().isEmpty()) << amb.boletosNaPasta().join(QLatin1Char(',')).toStdString();
    // One lock and one unlock, in that order: the screen is locked while sending and freed
    // afterwards.
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar")}), painel.eventos);
    EXPECT_FALSE(painel.travado);
    EXPECT_EQ(0, painel.cursores);
    // The main log records the document number and the recipient of each boleto sent.
    EXPECT_TRUE(amb.logPrincipal().contains("Boleto do documento AB-12 enviado por e-mail para pagador@cliente.example.com"));
}

// Line breaks in the settings or in the stored address cannot add headers or recipients.
TEST(EnviarBoleto, QuebrasDeLinhaNaoCriamCabecalhosNemDestinatarios)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteListagem amb;
    // The display name carries a CRLF followed by a Bcc line, trying to start an extra header.
    configurarEmail(amb, servidor.porta(), QStringLiteral("Orvane\r\nBcc: espiao@fora.example.com"));
    // The stored address carries the same CRLF and Bcc line.
    amb.pagadorDe(amb.primeiro, PAGADOR, EMAIL_PAGADOR + QStringLiteral("\r\nBcc: espiao@fora.example.com"));
    PainelGravado painel;
    Listagem l(amb.ctx, painel);
    l.Consulta();
    // The stored address is proposed without its line break; the user confirms the proposal.
    amb.interacao.responderTexto(EMAIL_PAGADOR + QStringLiteral("Bcc: espiao@fora.example.com"));
    l.GerarBoleto(Listagem::EnviarEmail, linhaDe(l, amb.primeiro));
    ASSERT_GE(amb.interacao.chamadas().size(), 1);
    // Removing the line break keeps the rest of the text, so the proposal is still not a usable
    // address.
    EXPECT_EQ(EMAIL_PAGADOR + QStringLiteral("Bcc: espiao@fora.example.com"), amb.interacao.chamadas()[0].valorInicial);
    // That proposal is no address: refused before anything is sent.
    ASSERT_EQ(1, amb.interacao.textos().size());
    EXPECT_TRUE(amb.interacao.textos()[0].startsWith(QStringLiteral("Ocorreu um erro: Endereço de e-mail inválido")))
        << amb.interacao.textos()[0].toStdString();
    // mensagens() is read without waiting, since nothing may have reached the server at all.
    EXPECT_TRUE(servidor.mensagens().isEmpty());

    // With a good address, the sender's name goes on one line.
    amb.interacao.limpar();
    amb.interacao.responderTexto(EMAIL_PAGADOR);
    l.GerarBoleto(Listagem::EnviarEmail, linhaDe(l, amb.primeiro));
    EXPECT_TRUE(amb.interacao.textos().isEmpty()) << amb.interacao.textos().join(QLatin1Char('|')).toStdString();
    const QList<QJsonObject> mensagens = servidor.esperarMensagens(1);
    ASSERT_EQ(1, mensagens.size());
    EXPECT_EQ(QJsonArray{EMAIL_PAGADOR}, mensagens[0][QStringLiteral("rcpt_tos")].toArray());
    // Header names are compared case-insensitively, so no Bcc header came from the display name's
    // line break.
    for (const QJsonValue &c : mensagens[0][QStringLiteral("cabecalhos")].toArray())
        EXPECT_NE(QStringLiteral("bcc"), c.toString().toLower());
    EXPECT_EQ(QStringLiteral("cobranca@orvane.example.com"),
              mensagens[0][QStringLiteral("from")].toArray().at(0).toObject()[QStringLiteral("endereco")].toString());
    EXPECT_TRUE(amb.boletosNaPasta().isEmpty());
}

// A recipient the server refuses, or a server nobody answers: a clear message, nothing reported
// as sent, no PDF left and the screen usable again.
TEST(EnviarBoleto, FalhaDoServidorNaoEhDadaComoEnvio)
{
    // With servidorNoAr false, nothing listens on the port. para is the typed address, and
    // inicioMensagem is the expected prefix of the only message.
    struct Caso {
        const char *nome;
        bool servidorNoAr;
        QString para;
        QString inicioMensagem;
    };
    const Caso casos[] = {
        {"destinatário recusado", true, QStringLiteral("recusado@cliente.example.com"),
         QStringLiteral("Ocorreu um erro: Falha ao enviar e-mail: o servidor SMTP recusou o destinatário "
                        "<recusado@cliente.example.com>")},
        {"servidor fora do ar", false, EMAIL_PAGADOR,
         QStringLiteral("Ocorreu um erro: Falha ao enviar e-mail: não foi possível conectar ao servidor SMTP 127.0.0.1:")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<testes::ServidorSmtp> servidor;
        // portaLivre supplies a port for the offline case; when the server runs, its own port
        // replaces it.
        int porta = testes::portaLivre();
        if (c.servidorNoAr) {
            // The server is built with a list of addresses it refuses, here only the recusado
            // address.
            servidor = std::make_unique<testes::ServidorSmtp>(QStringList{QStringLiteral("recusado@cliente.example.com")});
            ASSERT_TRUE(servidor->erro().isEmpty()) << servidor->erro().toStdString();
            porta = servidor->porta();
        }
        AmbienteListagem amb;
        configurarEmail(amb, porta);
        PainelGravado painel;
        Listagem l(amb.ctx, painel);
        l.Consulta();
        painel.eventos.clear();
        amb.interacao.responderTexto(c.para);
        // Row 0 is used directly, since both cases only need some listed receivable.
        l.GerarBoleto(Listagem::EnviarEmail, 0);

        const QStringList textos = amb.interacao.textos();
        ASSERT_EQ(1, textos.size());
        // Only the prefix is compared, because the rest (the port, the server's reply) varies
        // between runs.
        EXPECT_TRUE(textos[0].startsWith(c.inicioMensagem)) << textos[0].toStdString();
        EXPECT_TRUE(amb.logErros().contains("Falha ao enviar e-mail"));
        // A failed send must not produce the "enviado por e-mail" line in the main log.
        EXPECT_FALSE(amb.logPrincipal().contains("enviado por e-mail"));
        if (servidor) {
            EXPECT_TRUE(servidor->mensagens().isEmpty());
        }
        EXPECT_TRUE(amb.boletosNaPasta().isEmpty()) << amb.boletosNaPasta().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar")}), painel.eventos);
        EXPECT_FALSE(painel.travado);
        EXPECT_EQ(0, painel.cursores);
    }
}

// The address box: cancelled or blank ends quietly; an implausible address is refused before
// anything is built or sent. No server is needed: nothing may try to connect.
TEST(EnviarBoleto, EnderecoDigitado)
{
    // A resposta of nullopt stands for cancelling the box, and mensagens lists the texts expected
    // afterwards.
    struct Caso {
        std::optional<QString> resposta;
        QStringList mensagens;
    };
    const QString invalido = QStringLiteral("Endereço de e-mail inválido!");
    const Caso casos[] = {
        {std::nullopt, {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("a@b.c"), {invalido}},            // five characters
        {QStringLiteral("pagador.cliente.com"), {invalido}},
        {QStringLiteral(".pagador@cliente.com"), {invalido}},
    };
    AmbienteListagem amb;
    // No server listens on this port, so any connection attempt would add an error text that the
    // expected lists do not contain.
    configurarEmail(amb, testes::portaLivre());
    // The payer has no stored address, so the box is proposed empty.
    amb.pagadorDe(amb.primeiro, PAGADOR, QString());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.value_or(QStringLiteral("<cancelado>")).toStdString());
        amb.interacao.limpar();
        PainelGravado painel;
        Listagem l(amb.ctx, painel);
        l.Consulta();
        painel.eventos.clear();
        amb.interacao.responderTexto(c.resposta);
        l.GerarBoleto(Listagem::EnviarEmail, linhaDe(l, amb.primeiro));
        ASSERT_GE(amb.interacao.chamadas().size(), 1);
        EXPECT_EQ(QString(), amb.interacao.chamadas()[0].valorInicial);   // payer without address
        EXPECT_EQ(c.mensagens, amb.interacao.textos());
        // No lock events: cancelling, a blank answer or a refused address ends before the screen
        // is locked.
        EXPECT_TRUE(painel.eventos.isEmpty());
        EXPECT_TRUE(amb.boletosNaPasta().isEmpty());
    }
}

// ConfigurarCorreio fills a Correio from the [Email] keys, falling back to [Geral] where the cases
// below show it.
TEST(EnviarBoleto, ConfiguracaoDoCorreio)
{
    struct Caso {
        const char *nome;
        QList<std::pair<const char *, const char *>> email;   // [Email] keys written
        const char *emailGeral;
        QString usuario, remetente;
        bool tls, ssl;
        int porta;
    };
    // Own keys: LoginServer is the user, HomeAddr the sender, AutenticarSMTP 1 gives tls and
    // RequerSSL 0 no ssl. An empty LoginServer falls back to UserName, an empty HomeAddr to
    // [Geral] Email, and RequerSSL 1 gives tls and ssl without AutenticarSMTP. With no keys the
    // port is 25, user and sender are empty, and tls and ssl are off.
    const Caso casos[] = {
        {"chaves próprias",
         {{"SMTPServer", "smtp.orvane.example.com"}, {"PortaSMTP", "587"}, {"LoginServer", "login"},
          {"UserName", "usuario"}, {"HomeAddr", "de@orvane.example.com"}, {"AutenticarSMTP", "1"}, {"RequerSSL", "0"}},
         "geral@orvane.example.com", QStringLiteral("login"), QStringLiteral("de@orvane.example.com"), true, false, 587},
        {"login e remetente vazios",
         {{"SMTPServer", "smtp.orvane.example.com"}, {"PortaSMTP", "465"}, {"LoginServer", ""}, {"UserName", "usuario"},
          {"HomeAddr", ""}, {"RequerSSL", "1"}},
         "geral@orvane.example.com", QStringLiteral("usuario"), QStringLiteral("geral@orvane.example.com"), true, true, 465},
        {"sem chaves", {{"SMTPServer", "smtp.orvane.example.com"}, {"AutenticarSMTP", "0"}}, "", QString(), QString(), false,
         false, 25},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own temporary ini, so keys written for one case cannot reach the
        // next.
        QTemporaryDir pasta;
        ArquivoIni ini(pasta.filePath(QStringLiteral("qel.ini")));
        for (const auto &[chave, valor] : c.email)
            ini.gravarTexto(QStringLiteral("Email"), QString::fromLatin1(chave), QString::fromUtf8(valor));
        ini.gravarTexto(QStringLiteral("Geral"), QStringLiteral("Email"), QString::fromUtf8(c.emailGeral));
        ini.gravarTexto(QStringLiteral("Geral"), QStringLiteral("NomeFantasia"), QStringLiteral("Orvane"));
        Correio correio;
        ConfigurarCorreio(ini, correio);
        EXPECT_EQ(QStringLiteral("smtp.orvane.example.com"), correio.host());
        EXPECT_EQ(c.porta, correio.porta());
        EXPECT_EQ(c.usuario, correio.usuario());
        EXPECT_EQ(c.remetente, correio.remetente());
        EXPECT_EQ(QStringLiteral("Orvane"), correio.nomeRemetente());
        EXPECT_EQ(c.tls, correio.tls());
        EXPECT_EQ(c.ssl, correio.ssl());
    }
}

} // namespace
