// A boleto PDF e-mailed through the collection and the SMTP mailer, to a real server on
// 127.0.0.1: the attachment that arrives is the PDF the printer wrote, byte for byte.
#include "boleto/CobBoleto.h"
#include "boleto/impressao/CobBoletoFCRelatorio.h"
#include "plataforma/Correio.h"
#include "../comum/ServidorSmtp.h"
#include "../nucleo/BancoFicticio.h"
#include "../nucleo/Impressao.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The collection's view of the mailer, over the platform's SMTP mailer.
class CorreioDaCobranca : public TCobEmailClass {
public:
    // Forwards each call of the collection's mailer interface to one Correio held by reference,
    // which must outlive the adapter.
    explicit CorreioDaCobranca(Correio &correio) : m_c(correio) {}
    void Limpar() override { m_c.limpar(); }
    void AdicionarDestinatario(const QString &e) override { m_c.adicionarDestinatario(e); }
    void AdicionarCopia(const QString &e) override { m_c.adicionarCopia(e); }
    void DefinirAssunto(const QString &a) override { m_c.setAssunto(a); }
    // The first argument of DefinirCorpo is dropped; only the text reaches setCorpo.
    void DefinirCorpo(const QString &, const QString &texto) override { m_c.setCorpo(texto); }
    void AdicionarAnexo(const QString &a, const QString &d, bool emLinha) override { m_c.adicionarAnexo(a, d, emLinha); }
    void Enviar() override { m_c.enviar(); }

private:
    Correio &m_c;
};

// Member order matters: correio is declared before adaptador, so it is built before the adapter
// takes a reference to it, and cob.MAIL points at an adapter owned by the same object.
struct Envio {
    TCobBoleto cob;
    TCobBoletoFCRelatorio impressora;
    Correio correio;
    CorreioDaCobranca adaptador{correio};

    Envio(int porta, const QString &pdf)
    {
        ficticio::configurar(cob);
        // Document number 000123 matches the file name that the attachment must carry.
        ficticio::novoTitulo(cob, 123).NumeroDocumento = QStringLiteral("000123");
        impressora.setCobBoleto(&cob);
        impressora.MostrarProgresso = false;
        // The printer writes the PDF here, and this file's name is the attachment name the server
        // must report.
        impressora.setNomeArquivo(pdf);
        // Sends to the local test server, on the port that it chose.
        correio.setHost(QStringLiteral("127.0.0.1"));
        correio.setPorta(porta);
        correio.setRemetente(QStringLiteral("cobranca@empresa.com.br"));
        correio.setNomeRemetente(QStringLiteral("Beneficiário Ação Ltda"));
        cob.MAIL = &adaptador;
    }
};

TEST(EnvioBoleto, PdfDoBoletoChegaComoAnexoIgualAoArquivo)
{
    testes::ServidorSmtp servidor;
    ASSERT_EQ(QString(), servidor.erro());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Boleto 000123.pdf"));
    Envio e(servidor.porta(), pdf);
    // The addresses are separated by a semicolon and the second is in quotes; the server must
    // receive both as plain addresses, in this order.
    e.cob.EnviarEmail(QStringLiteral("pagador@cliente.com.br; \"financeiro@cliente.com.br\""), QStringLiteral("Boleto"),
                      {QStringLiteral("Boleto para pagamento em anexo.")}, true);

    const auto msgs = servidor.esperarMensagens(1);
    ASSERT_EQ(1, msgs.size());
    // Recipients as the server recorded them from the SMTP envelope.
    EXPECT_EQ(QJsonArray({"pagador@cliente.com.br", "financeiro@cliente.com.br"}), msgs[0]["rcpt_tos"].toArray());
    EXPECT_EQ(QStringLiteral("Boleto"), msgs[0]["subject"].toString());
    EXPECT_EQ(QStringLiteral("Boleto para pagamento em anexo."), msgs[0]["texto"].toString().trimmed());
    const QJsonArray anexos = msgs[0]["anexos"].toArray();
    ASSERT_EQ(1, anexos.size());
    const QJsonObject a = anexos[0].toObject();
    EXPECT_EQ(QStringLiteral("Boleto 000123.pdf"), a["nome"].toString());
    EXPECT_EQ(QStringLiteral("application/pdf"), a["tipo"].toString());
    // The attachment's disposition must be inline.
    EXPECT_EQ(QStringLiteral("inline"), a["disposicao"].toString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The attachment's base64 content, once decoded, must equal the file on disk byte for byte.
    EXPECT_EQ(bytes, QByteArray::fromBase64(a["base64"].toString().toLatin1()));
}

TEST(EnvioBoleto, RecusaDoServidorChegaAoChamador)
{
    // The server is started with this address listed, and the test expects it to refuse that
    // recipient.
    testes::ServidorSmtp servidor({QStringLiteral("inexistente@cliente.com.br")});
    ASSERT_EQ(QString(), servidor.erro());
    QTemporaryDir dir;
    Envio e(servidor.porta(), dir.filePath(QStringLiteral("Boleto 000123.pdf")));
    QString erro;
    // Only ErroCorreio is caught: any other exception fails the test. If nothing is thrown, erro
    // stays empty and the startsWith check fails.
    try {
        e.cob.EnviarEmail(QStringLiteral("inexistente@cliente.com.br"), QStringLiteral("Boleto"),
                          {QStringLiteral("Boleto para pagamento em anexo.")}, true);
    } catch (const ErroCorreio &x) {
        erro = x.mensagem();
    }
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao enviar e-mail: o servidor SMTP recusou o destinatário "
                                               "<inexistente@cliente.com.br>")))
        << erro.toStdString();
    // After the refusal, the server has stored no message.
    EXPECT_EQ(0, servidor.mensagens().size());
}

} // namespace
