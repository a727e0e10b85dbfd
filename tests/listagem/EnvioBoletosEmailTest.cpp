// The e-mail of order boletos: a demo folder with TabReq, orders built by each test, and a real
// SMTP server on 127.0.0.1 that keeps what it received.
#include "../comum/MotorTeste.h"
#include "AmbienteEnvio.h"
#include "../comum/ContaEscolhida.h"
#include "../comum/ServidorSmtp.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "listagem/Listagem.h"
#include "remessa/ConfiguraCobBoleto.h"
#include "remessa/GeracaoRemessa.h"

#include <QJsonArray>
#include <QProcess>

namespace {

using Desfecho = EnvioBoletosEmail::Desfecho;

// Same as the other textoDoPdf, but it takes the attachment object and decodes its base64 itself
// before pdftotext reads it.
QString textoDoPdf(const QJsonObject &anexo, const QString &pasta)
{
    const QString arquivo = pasta + QStringLiteral("/anexo.pdf");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray::fromBase64(anexo[QStringLiteral("base64")].toString().toLatin1()));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The digitable line of a receivable as it stands in the host now, worked out by the engine.
QString linhaDigitavel(AmbienteEnvio &a, qint64 titulo)
{
    const qint64 conta = a.valor(QStringLiteral("select lkbanco from tabcr1 where controle=:pC"), {{"pC", titulo}}).toLongLong();
    // This changes the account selected in a.ctx, which ConfiguraCobBoleto and ContaRemessa::ler
    // read next.
    escolherContaNoContexto(a.ctx, conta);
    TCobBoleto cob;
    // EXPECT rather than ASSERT, so a failed configuration is reported and the function still
    // returns a value.
    EXPECT_TRUE(ConfiguraCobBoleto(a.ctx, cob));
    Consulta cr1(a.banco());
    cr1.adicionar(QStringLiteral("select vencimento, data, numdoc, divida from tabcr1 where controle=:pC"));
    cr1.setInteiro(QStringLiteral("pC"), titulo);
    cr1.abrir();
    // The returned reference is used only while cob is alive, inside this function.
    TCobTitulo &t = CriarTituloBoleto(cob, ContaRemessa::ler(*a.ctx.qryBancos), cr1, *a.ctx.BancoDados);
    const QString linha = cob.Banco().MontarLinhaDigitavel(cob.Banco().MontarCodigoBarras(t), t);
    // qryBancos is closed here so later queries in the test do not find it open.
    a.ctx.qryBancos->fechar();
    QString digitos;
    // Only digits are kept, so the dots and spaces of the printed line do not affect comparisons.
    for (QChar c : linha)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

// Spaces, dots and newlines are removed, so a digitable line printed with separators, or broken
// across lines by pdftotext, can be found as one run of digits.
QString semPontuacao(QString texto)
{
    texto.remove(QRegularExpression(QStringLiteral("[ .\n]")));
    return texto;
}

// Carriage returns are removed so the body can be compared with corpoEsperado, which uses bare LF.
QString corpo(const QJsonObject &m)
{
    return m[QStringLiteral("texto")].toString().remove(QLatin1Char('\r'));
}

QStringList nomesAnexos(const QJsonObject &m)
{
    QStringList nomes;
    for (const QJsonValue &v : m[QStringLiteral("anexos")].toArray())
        nomes << v.toObject()[QStringLiteral("nome")].toString();
    return nomes;
}

// Builds the whole expected body: the header line, the fixed advice, the customer code and the
// closing line. plural adds "s" at each place: false gives "salvar o arquivo" and "pagar este
// boleto", true gives "salvar os arquivos", "pagar estes boletos" and "que estão nos boletos".
QString corpoEsperado(const QString &cabecalho, bool plural, qint64 codigo)
{
    const QString p = plural ? QStringLiteral("s") : QString();
    return cabecalho + QStringLiteral(" (em anexo).\n\nATENÇÃO: Para visualizar ou imprimir, recomendamos salvar o") + p
           + QStringLiteral(" arquivo") + p + QStringLiteral(" em anexo no seu computador.\n\n\nDICA: Você pode pagar este") + p
           + QStringLiteral(" boleto") + p
           + QStringLiteral(" pela internet, basta copiar e colar na tela do seu \"Internet banking\" os 47 números que estão no")
           + p + QStringLiteral(" boleto") + p
           + QStringLiteral(" em anexo, ao lado do nome do banco. Portanto, para pagamento pela internet, não é necessário "
                            "imprimir.\n\n\nCódigo de cliente: ")
           + QString::number(codigo) + QStringLiteral("\n\n\nEnvio automático.");
}

} // namespace

// Cabecalho takes the order number, the number of receivables and a product code. The table shows
// that with one receivable, codes 21 to 24 each give their own phrase while 0 or 3 give the order
// phrase. With two receivables it is always the plural order phrase, whatever the code.
TEST(EnvioBoletosEmail, CabecalhoDaMensagem)
{
    struct Caso {
        int receber, produto;
        const char *esperado;
    };
    const Caso casos[] = {
        {1, 0, "Boleto referente ao pedido 812"},
        {1, 3, "Boleto referente ao pedido 812"},   // a product that is not a service
        {2, 0, "Boletos referentes ao pedido 812"},
        {2, 22, "Boletos referentes ao pedido 812"}, // the service phrase is for one boleto only
        {1, 21, "Boleto referente ao frete da entrega do seu pedido"},
        {1, 22, "Boleto referente ao serviço de montagem de telhado"},
        {1, 23, "Boleto referente ao serviço de instalação elétrica"},
        {1, 24, "Boleto referente ao aluguel de betoneira"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QString::fromUtf8(c.esperado), EnvioBoletosEmail::Cabecalho(QStringLiteral("812"), c.receber, c.produto))
            << c.receber << " " << c.produto;
}

// Only a single bare address is accepted. Empty text, no @, any line break, a second address after
// ";", "," or a space, two @ and the "Name <address>" form are all refused.
TEST(EnvioBoletosEmail, EnderecoUtilizavel)
{
    EXPECT_TRUE(EnvioBoletosEmail::EnderecoUtilizavel(QStringLiteral("ana.souza@cliente.example.com")));
    for (const char *e : {"", "ana.souza.cliente.example.com", "ana@cliente.example.com\r\nBcc: outro@example.com",
                          "ana@cliente.example.com\nBcc:outro@example.com", "ana@cliente.example.com;outro@example.com",
                          "ana@cliente.example.com, outro@example.com", "ana@cliente.example.com outro@example.com",
                          "ana@cliente@example.com", "Ana <ana@cliente.example.com>"})
        EXPECT_FALSE(EnvioBoletosEmail::EnderecoUtilizavel(QString::fromUtf8(e))) << e;
}

// One message per order with one PDF per receivable; near due dates of titles not yet at the
// bank move; each message is recorded; the next run finds nothing new.
TEST(EnvioBoletosEmail, UmaMensagemPorPedidoComUmPdfPorTitulo)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());

    // The name and address have surrounding blanks, and the checks below expect both trimmed in
    // the message.
    const qint64 ana = a.cliente(QStringLiteral("  Ana Conceição Souza "), QStringLiteral(" ana@cliente.example.com "));
    QList<AmbienteEnvio::Receber> dois{{.banco = 237, .diasVencimento = 15}, {.banco = 341, .diasVencimento = 45}};
    const qint64 pedidoDois = a.pedido(ana, dois);

    const qint64 obras = a.cliente(QStringLiteral("Obras Martins Ltda"), QStringLiteral("obras@martins.example.com"));
    QList<AmbienteEnvio::Receber> servico{{.banco = 1, .diasVencimento = 5}};
    // Product code 22 makes this order's header the service phrase instead of the order number.
    const qint64 pedidoServico = a.pedido(obras, servico, {22});

    const qint64 joao = a.cliente(QStringLiteral("João Dias"), QStringLiteral("joao@dias.example.com"));
    // naRemessa marks the receivable as already sent to the bank, so its due date in five days
    // must not move.
    QList<AmbienteEnvio::Receber> enviado{{.banco = 756, .diasVencimento = 5, .naRemessa = true}};
    const qint64 pedidoEnviado = a.pedido(joao, enviado, {3});

    EXPECT_EQ(Desfecho::Concluido, a.rodar());
    EXPECT_EQ(3, a.enviados);
    EXPECT_EQ(QStringList({QStringLiteral("Serão processados 3 registros, deseja continuar?"),
                           QStringLiteral("Concluído, boletos enviados: 3")}),
              a.interacao.textos());
    EXPECT_EQ(Botoes::SimNao, a.interacao.mensagens()[0].botoes);
    // The confirmation's default button is No, so a stray Enter does not start the run.
    EXPECT_EQ(Resposta::Nao, a.interacao.mensagens()[0].padrao) << "No is the default answer";

    // Due dates: within ten days and not at the bank moves to today + 10; the others stay.
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(15), a.vencimento(dois[0].controle));
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(45), a.vencimento(dois[1].controle));
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(10), a.vencimento(servico[0].controle));
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(5), a.vencimento(enviado[0].controle));
    // The log gives the new and the original due date of the moved receivable, five days apart.
    EXPECT_TRUE(a.logPrincipal().contains(QStringLiteral("Alterou vencimento do boleto ") + servico[0].numDoc
                                          + QStringLiteral(" para 12/03/2026 - Vencimento original: 07/03/2026")));

    // The loop below compares by index, so it expects the server to have received the messages in
    // the order the orders were created.
    const QList<QJsonObject> mensagens = servidor.esperarMensagens(3);
    ASSERT_EQ(3, mensagens.size());
    struct Esperada {
        qint64 cliente;
        QString endereco, nome, cabecalho;
        QList<AmbienteEnvio::Receber> receber;
    };
    const Esperada esperadas[] = {
        {ana, QStringLiteral("ana@cliente.example.com"), QStringLiteral("Ana Conceição Souza"),
         QStringLiteral("Boletos referentes ao pedido %1").arg(pedidoDois), dois},
        {obras, QStringLiteral("obras@martins.example.com"), QStringLiteral("Obras Martins Ltda"),
         QStringLiteral("Boleto referente ao serviço de montagem de telhado"), servico},
        {joao, QStringLiteral("joao@dias.example.com"), QStringLiteral("João Dias"),
         QStringLiteral("Boleto referente ao pedido %1").arg(pedidoEnviado), enviado},
    };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject &m = mensagens[i];
        const Esperada &e = esperadas[i];
        SCOPED_TRACE(e.endereco.toStdString());
        EXPECT_EQ(QStringLiteral("Boleto para pagamento"), m[QStringLiteral("subject")].toString());
        EXPECT_EQ(QStringLiteral("cobranca@orvane.example.com"), m[QStringLiteral("mail_from")].toString());
        const QJsonObject de = m[QStringLiteral("from")].toArray().at(0).toObject();
        EXPECT_EQ(QStringLiteral("Orvane Materiais"), de[QStringLiteral("nome")].toString());
        EXPECT_EQ(QJsonArray{e.endereco}, m[QStringLiteral("rcpt_tos")].toArray());
        const QJsonObject para = m[QStringLiteral("to")].toArray().at(0).toObject();
        EXPECT_EQ(e.endereco, para[QStringLiteral("endereco")].toString());
        EXPECT_EQ(e.nome, para[QStringLiteral("nome")].toString());
        // The plural body is expected only when the order has more than one receivable.
        EXPECT_EQ(corpoEsperado(e.cabecalho, e.receber.size() > 1, a.codigoCliente(e.cliente)), corpo(m));

        QStringList nomes;
        for (const auto &r : e.receber)
            nomes << QStringLiteral("Boleto %1.pdf").arg(r.numDoc);
        EXPECT_EQ(nomes, nomesAnexos(m));
        const QJsonArray anexos = m[QStringLiteral("anexos")].toArray();
        // Bounded by both sizes, so a missing or extra attachment cannot index out of range; the
        // name check above already reports the mismatch.
        for (int j = 0; j < anexos.size() && j < e.receber.size(); ++j) {
            const QString texto = textoDoPdf(anexos[j].toObject(), a.temp.path());
            // The expected line is rebuilt from the current row, so for the moved receivable it
            // reflects the new due date.
            EXPECT_TRUE(semPontuacao(texto).contains(linhaDigitavel(a, e.receber[j].controle))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(e.nome)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Referência: Pedido"))) << texto.toStdString();
        }
    }

    // Recorded, one row per message, with the moment and the address.
    for (const Esperada &e : esperadas) {
        // An order is reached through lkest3a on its first receivable, and its record must carry
        // the address actually used.
        const qint64 pedido = a.valor(QStringLiteral("select lkest3a from tabcr1 where controle=:pC"),
                                      {{"pC", e.receber[0].controle}}).toLongLong();
        EXPECT_EQ(e.endereco, a.valor(QStringLiteral("select email from tabenvioboletoemail where lkest3a=:pP"), {{"pP", pedido}})
                                  .toString());
    }
    // All three records share the same moment, the fixed clock of the environment.
    EXPECT_EQ(3, a.valor(QStringLiteral("select count(*) from tabenvioboletoemail where datahora=:pAgora"),
                         {{"pAgora", QStringLiteral("2026-03-02 21:30:00")}}).toInt());

    // What the main screen showed: locked from start to end, the texts of the status bar.
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar")}), a.painel.eventos);
    EXPECT_EQ(0, a.painel.cursores);
    // The status bar starts with the opening text and ends with the data folder.
    EXPECT_EQ(QStringLiteral("Iniciando processamento..."), a.status.value(0));
    EXPECT_TRUE(a.status.contains(QStringLiteral("Processando pedido %1").arg(pedidoServico)));
    EXPECT_TRUE(a.status.contains(QStringLiteral("Enviando email para obras@martins.example.com")));
    EXPECT_TRUE(a.status.contains(QStringLiteral("Email enviado!")));
    EXPECT_TRUE(a.status.contains(QStringLiteral("Concluído!")));
    EXPECT_EQ(QStringLiteral("Pasta de dados: ") + a.demo.pasta(), a.status.last());
    EXPECT_TRUE(a.pdfsNaPasta().isEmpty()) << a.pdfsNaPasta().join(',').toStdString();
    // The list file may be absent or hold a single empty line; either shows that no order was
    // listed.
    EXPECT_TRUE(a.naoEnviados().isEmpty() || a.naoEnviados() == QStringList{QString()});
    EXPECT_TRUE(a.logPrincipal().contains(
        QStringLiteral("Envio de boletos por e-mail - Iniciando o processamento - Abrindo TabEst3a.db")));
    EXPECT_TRUE(a.logPrincipal().contains(QStringLiteral("Nº de registros: 3")));
    EXPECT_TRUE(a.logPrincipal().contains(QStringLiteral("Concluído, boletos enviados: 3")));

    // The next run sends nothing again.
    a.interacao.limpar();
    // The second run finds nothing, because each order now has a row in tabenvioboletoemail.
    EXPECT_EQ(Desfecho::Concluido, a.rodar());
    EXPECT_EQ(0, a.enviados);
    EXPECT_EQ(QStringLiteral("Concluído, boletos enviados: 0"), a.interacao.textos().last());
    // The server still holds only the three messages of the first run.
    EXPECT_EQ(3, servidor.mensagens().size());
}

// Orders that cannot go out are listed (address missing, broken, several; refused by the server),
// and the run goes on with the next; orders e-mailed before, or without a bank receivable, leave
// no trace.
TEST(EnvioBoletosEmail, PedidosQueNaoSaemVaoParaALista)
{
    testes::ServidorSmtp servidor({QStringLiteral("recusado@cliente.example.com")});
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());
    // A list kept from an earlier run stays, and this run's lines follow one empty line.
    {
        // A list kept from an earlier run; the expectation below keeps its line first.
        QFile f(a.ctx.PastaPrograma + QStringLiteral("/BoletosNaoEnviados.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01/03/2026 21:30:00 - Pedido 1 - Email: antigo\r\n");
    }

    auto pedidoPara = [&](const QString &email) {
        QList<AmbienteEnvio::Receber> r{{.banco = 237, .diasVencimento = 30}};
        return a.pedido(a.cliente(QStringLiteral("Cliente"), email), r);
    };
    // Five orders that cannot go out: no address, no @, a CRLF with an extra header, two addresses
    // joined by ";", and one the server refuses at delivery.
    const QStringList ruins{QString(), QStringLiteral("ana.cliente.example.com"),
                            QStringLiteral("ana@cliente.example.com\r\nBcc: intruso@example.com"),
                            QStringLiteral("ana@cliente.example.com; outro@cliente.example.com"),
                            QStringLiteral("recusado@cliente.example.com")};
    QList<qint64> pedidosRuins;
    for (const QString &e : ruins)
        pedidosRuins << pedidoPara(e);
    const qint64 bom = pedidoPara(QStringLiteral("bom@cliente.example.com"));
    const qint64 jaEnviado = pedidoPara(QStringLiteral("ja@cliente.example.com"));
    // A row in tabenvioboletoemail marks the order as already e-mailed, so the run skips it
    // without listing it.
    a.executar(QStringLiteral("insert into tabenvioboletoemail (datahora, lkest3a, email) values ('2026-02-01 10:00:00', :pP, 'x@y')"),
               {{"pP", jaEnviado}});
    const qint64 enviadoComPedido = pedidoPara(QStringLiteral("pedido@cliente.example.com"));
    // A row in tabenviopedidoemail also makes the run skip this order without a trace.
    a.executar(QStringLiteral("insert into tabenviopedidoemail (lkest3a) values (:pP)"), {{"pP", enviadoComPedido}});
    const qint64 semBanco = pedidoPara(QStringLiteral("carteira@cliente.example.com"));
    // With lkbanco null, the order has no bank receivable and is neither sent nor listed.
    a.executar(QStringLiteral("update tabcr1 set lkbanco=null where lkest3a=:pP"), {{"pP", semBanco}});

    EXPECT_EQ(Desfecho::Concluido, a.rodar());
    EXPECT_EQ(1, a.enviados);
    const QList<QJsonObject> mensagens = servidor.esperarMensagens(1);
    ASSERT_EQ(1, mensagens.size());
    EXPECT_EQ(QJsonArray{QStringLiteral("bom@cliente.example.com")}, mensagens[0][QStringLiteral("rcpt_tos")].toArray());

    // The expected file is the old line, one empty line, then one line per bad order in creation
    // order, with trimmed addresses.
    QStringList esperado{QStringLiteral("01/03/2026 21:30:00 - Pedido 1 - Email: antigo"), QString()};
    for (int i = 0; i < ruins.size(); ++i)
        esperado << QStringLiteral("02/03/2026 21:30:00 - Pedido %1 - Email: %2").arg(pedidosRuins[i]).arg(ruins[i].trimmed());
    // One line per order: the line breaks of the broken address become blanks.
    esperado[4].replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList lista = a.naoEnviados();
    EXPECT_EQ(esperado.join('\n'), lista.join('\n'));

    // The refusal was told, logged in both logs, and the run went on.
    const QString recusa = QStringLiteral("Ocorreu um erro ao enviar e-mail para recusado@cliente.example.com\r\nMensagem de erro: ");
    bool contou = false;
    for (const auto &m : a.interacao.mensagens())
        contou = contou || (m.titulo == QStringLiteral("ERRO") && m.texto.startsWith(recusa));
    EXPECT_TRUE(contou) << a.interacao.textos().join(" | ").toStdString();
    EXPECT_TRUE(a.logErros().contains(QStringLiteral("Ocorreu um erro ao enviar e-mail para recusado@cliente.example.com")));
    EXPECT_TRUE(a.logPrincipal().contains(QStringLiteral("ERRO: O sistema não conseguiu enviar o e-mail para recusado@cliente.example.com")));
    EXPECT_EQ(QStringLiteral("Concluído, boletos enviados: 1"), a.interacao.textos().last());
    EXPECT_EQ(1, a.valor(QStringLiteral("select count(*) from tabenvioboletoemail where lkest3a=:pP"), {{"pP", bom}}).toInt());
    // Besides bom and the earlier jaEnviado row, nothing was recorded, so refused and listed
    // orders stay open for a later run.
    EXPECT_EQ(0, a.valor(QStringLiteral("select count(*) from tabenvioboletoemail where lkest3a<>:pP and lkest3a<>:pJ"),
                         {{"pP", bom}, {"pJ", jaEnviado}}).toInt());
    EXPECT_TRUE(a.pdfsNaPasta().isEmpty()) << a.pdfsNaPasta().join(',').toStdString();
}

// A lowered limit stands for the provider's 400 a day: the run stops at it and the next run sends
// the rest.
TEST(EnvioBoletosEmail, LimiteDiarioDeMensagens)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());
    for (int i = 0; i < 3; ++i) {
        QList<AmbienteEnvio::Receber> r{{.banco = 341, .diasVencimento = 30}};
        a.pedido(a.cliente(QStringLiteral("Cliente %1").arg(i), QStringLiteral("cliente%1@example.com").arg(i)), r);
    }
    // rodar(2) sets the daily limit to two messages for this run.
    EXPECT_EQ(Desfecho::Concluido, a.rodar(2));
    EXPECT_EQ(2, a.enviados);
    const QStringList textos = a.interacao.textos();
    ASSERT_EQ(3, textos.size()) << textos.join(" | ").toStdString();
    // The texts are the confirmation, then the limit notice, then the final count.
    EXPECT_EQ(QStringLiteral("Foi atingido o limite máximo de envio de e-mails diário (2)."), textos[1]);
    EXPECT_EQ(QStringLiteral("Concluído, boletos enviados: 2"), textos[2]);
    EXPECT_TRUE(a.logPrincipal().contains(QStringLiteral("Foi atingido o limite máximo de envio de e-mails diário (2).")));
    EXPECT_EQ(2, servidor.esperarMensagens(2).size());

    a.interacao.limpar();
    // The second run sends only the third order, since the first two are recorded.
    EXPECT_EQ(Desfecho::Concluido, a.rodar(2));
    EXPECT_EQ(1, a.enviados);
    EXPECT_EQ(3, servidor.esperarMensagens(3).size());
    EXPECT_EQ(QStringLiteral("Concluído, boletos enviados: 1"), a.interacao.textos().last());
}

TEST(EnvioBoletosEmail, SemTabReqSemPedidosOuRecusado)
{
    AmbienteEnvio a;
    // Without TabReq the button only answers, and nothing is locked.
    a.ctx.TemTabReq = false;
    EXPECT_EQ(Desfecho::Indisponivel, a.rodar());
    EXPECT_EQ(QStringList{QStringLiteral("Opção em desenvolvimento.")}, a.interacao.textos());
    EXPECT_TRUE(a.painel.eventos.isEmpty());

    // No order to handle.
    a.ctx.TemTabReq = true;
    a.interacao.limpar();
    // With TabReq but no order, the run still concludes, with a single message.
    EXPECT_EQ(Desfecho::Concluido, a.rodar());
    EXPECT_EQ(QStringList{QStringLiteral("Não existem registros para processar.")}, a.interacao.textos());

    // The user says No: nothing changes.
    QList<AmbienteEnvio::Receber> r{{.banco = 237, .diasVencimento = 2}};
    a.pedido(a.cliente(QStringLiteral("Cliente"), QStringLiteral("c@example.com")), r);
    a.interacao.limpar();
    // Executar is called directly here, so the scripted No answers the confirmation.
    EnvioBoletosEmail envio(a.ctx, a.painel);
    a.interacao.responder(Resposta::Nao);
    EXPECT_EQ(Desfecho::Cancelado, envio.Executar());
    EXPECT_EQ(QStringList{QStringLiteral("Serão processados 1 registros, deseja continuar?")}, a.interacao.textos());
    // The due date two days ahead would move to ten, so keeping two shows that declining changes
    // nothing.
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(2), a.vencimento(r[0].controle));
    // Events accumulate over the whole test: the empty run and the declined run each lock and
    // unlock once, while the unavailable case adds none.
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar"), QStringLiteral("travar"),
                           QStringLiteral("destravar")}),
              a.painel.eventos);
}

// A message the server took but that could not be recorded stops the run at once, naming the
// order, so that the next run is not the only trace of it; the list is written all the same.
TEST(EnvioBoletosEmail, EnvioNaoRegistradoParaARun)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());
    QList<AmbienteEnvio::Receber> r1{{.banco = 237}}, r2{{.banco = 237}}, r3{{.banco = 237}};
    // The order without @ is handled first and listed before the failure stops the run.
    const qint64 semArroba = a.pedido(a.cliente(QStringLiteral("Sem"), QStringLiteral("sem.example.com")), r1);
    const qint64 primeiro = a.pedido(a.cliente(QStringLiteral("Um"), QStringLiteral("um@example.com")), r2);
    a.pedido(a.cliente(QStringLiteral("Dois"), QStringLiteral("dois@example.com")), r3);
    // Installs a failure on inserts into tabenvioboletoemail carrying "disco cheio", so the record
    // after the first delivery cannot be written.
    MotorTeste::criarFalha(a.banco(), QStringLiteral("falha_registro"), QStringLiteral("before insert"),
                           QStringLiteral("tabenvioboletoemail"), QString(), QStringLiteral("disco cheio"));

    // Only one message reached the server, so the order after the unrecorded one was never
    // attempted.
    EXPECT_EQ(Desfecho::Erro, a.rodar());
    EXPECT_EQ(1, servidor.esperarMensagens(1).size());
    const auto ultima = a.interacao.mensagens().last();
    EXPECT_EQ(QStringLiteral("ERRO"), ultima.titulo);
    EXPECT_TRUE(ultima.texto.startsWith(QStringLiteral("ERRO: O e-mail do pedido %1 foi enviado para um@example.com, mas não "
                                                       "foi registrado em TabEnvioBoletoEmail: ").arg(primeiro)))
        << ultima.texto.toStdString();
    EXPECT_TRUE(ultima.texto.contains(QStringLiteral("disco cheio"))) << ultima.texto.toStdString();
    EXPECT_TRUE(a.logErros().contains(QStringLiteral("ERRO: O e-mail do pedido %1 foi enviado").arg(primeiro)));
    // The list still gets written when the run stops and holds only the order without @, not the
    // unrecorded one.
    EXPECT_EQ(QStringList{QStringLiteral("02/03/2026 21:30:00 - Pedido %1 - Email: sem.example.com").arg(semArroba)},
              a.naoEnviados());
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar")}), a.painel.eventos);
    EXPECT_EQ(QStringLiteral("Pasta de dados: ") + a.demo.pasta(), a.status.last());
    EXPECT_TRUE(a.pdfsNaPasta().isEmpty());
}

// A due date that does not update ends the run at once; the order's other moved due date is
// undone with it, so the order is left as it was.
TEST(EnvioBoletosEmail, VencimentoQueNaoAtualizaEncerraARun)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());
    QList<AmbienteEnvio::Receber> r{{.banco = 237, .diasVencimento = 3}, {.banco = 237, .diasVencimento = 6}};
    a.pedido(a.cliente(QStringLiteral("Ana"), QStringLiteral("ana@example.com")), r);
    QList<AmbienteEnvio::Receber> depois{{.banco = 341}};
    a.pedido(a.cliente(QStringLiteral("Bia"), QStringLiteral("bia@example.com")), depois);
    // The failure applies only to updates of r[1]'s row, so r[0]'s move succeeds first and must
    // then be undone.
    MotorTeste::criarFalha(a.banco(), QStringLiteral("trava_titulo"), QStringLiteral("before update"),
                           QStringLiteral("tabcr1"), QStringLiteral("new.controle=%1").arg(r[1].controle), QString(), true);

    EXPECT_EQ(Desfecho::Erro, a.rodar());
    // The message names the row and reports that zero rows were updated.
    const QString erro = QStringLiteral("Erro ao atualizar TabCr1.Controle=%1 - Foram atualizados 0").arg(r[1].controle);
    EXPECT_EQ(erro, a.interacao.textos().last());
    EXPECT_EQ(QStringLiteral("ERRO"), a.interacao.mensagens().last().titulo);
    EXPECT_TRUE(a.logErros().contains(erro));
    // Both receivables would have moved to ten days; finding the original three and six shows the
    // first move was undone with the failed one.
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(3), a.vencimento(r[0].controle));
    EXPECT_EQ(AmbienteEnvio::hoje().addDays(6), a.vencimento(r[1].controle));
    // The run ended before any message, so Bia's order was not sent.
    EXPECT_TRUE(servidor.mensagens().isEmpty());
    EXPECT_EQ(1, a.naoEnviados().size());
    EXPECT_EQ(QStringList({QStringLiteral("travar"), QStringLiteral("destravar")}), a.painel.eventos);
}

// A boleto that cannot be made (here the HSBC account loses its branch check digit, which the
// page requires) holds back its whole order, which is listed; the other orders go out.
TEST(EnvioBoletosEmail, BoletoQueNaoSaiSeguraOPedidoInteiro)
{
    testes::ServidorSmtp servidor;
    ASSERT_TRUE(servidor.erro().isEmpty()) << servidor.erro().toStdString();
    AmbienteEnvio a;
    a.configurarEmail(servidor.porta());
    // The order mixes an account that works with a 399 account whose branch check digit is blanked
    // below.
    QList<AmbienteEnvio::Receber> misto{{.banco = 237, .diasVencimento = 20}, {.banco = 399, .diasVencimento = 50}};
    const qint64 retido = a.pedido(a.cliente(QStringLiteral("Ana"), QStringLiteral("ana@example.com")), misto);
    QList<AmbienteEnvio::Receber> bom{{.banco = 104, .diasVencimento = 20}};
    a.pedido(a.cliente(QStringLiteral("Bia"), QStringLiteral("bia@example.com")), bom);
    // Blanks the branch check digit on every account with number 399.
    a.executar(QStringLiteral("update tabbanco set CedenteAgenciaDV='' where numero=399"));

    EXPECT_EQ(Desfecho::Concluido, a.rodar());
    EXPECT_EQ(1, a.enviados);
    const QList<QJsonObject> mensagens = servidor.esperarMensagens(1);
    ASSERT_EQ(1, mensagens.size());
    EXPECT_EQ(QJsonArray{QStringLiteral("bia@example.com")}, mensagens[0][QStringLiteral("rcpt_tos")].toArray());
    EXPECT_EQ(QStringList{QStringLiteral("02/03/2026 21:30:00 - Pedido %1 - Email: ana@example.com").arg(retido)},
              a.naoEnviados());
    // The reason names the failing document, its order and the error raised while building the
    // boleto.
    const QString motivo = QStringLiteral("Não foi possível gerar o boleto do documento %1 do pedido %2: Dígito da agência não informado")
                               .arg(misto[1].numDoc).arg(retido);
    EXPECT_TRUE(a.logErros().contains(motivo)) << a.logErros().toStdString();
    EXPECT_TRUE(a.logPrincipal().contains(motivo));
    // The held-back order has no record in tabenvioboletoemail, so a later run can send it once
    // the account is fixed.
    EXPECT_EQ(0, a.valor(QStringLiteral("select count(*) from tabenvioboletoemail where lkest3a=:pP"), {{"pP", retido}}).toInt());
    EXPECT_TRUE(a.pdfsNaPasta().isEmpty()) << a.pdfsNaPasta().join(',').toStdString();
}
