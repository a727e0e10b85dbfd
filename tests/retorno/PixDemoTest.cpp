// Boletos híbridos end to end on a demo data folder's Santander account (2): the remittance
// carries record 8 after each entry of carteira 101, a return with record 2 keeps the Pix of the
// receivable (listing and boleto get it), and the payment by Pix (09 with reason 510) settles
// the receivable once, with its cash entry.
#include "ComandoRetornoTeste.h"
#include "../comum/AmbienteLinhaRemessa.h"
#include "app/TabelasPix.h"
#include "boleto/CobBoleto.h"
#include "listagem/Listagem.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "remessa/GeracaoRemessa.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int CONTA_SANTANDER = 2;

// A 400-column record written field by field (1-based, inclusive positions).
struct Registro {
    QByteArray b = QByteArray(400, ' ');
    Registro &poe(int inicio, int fim, const QByteArray &valor, bool numero = false)
    {
        const int largura = fim - inicio + 1;
        QByteArray v = numero ? valor.rightJustified(largura, '0') : valor.leftJustified(largura, ' ');
        EXPECT_EQ(largura, v.size()) << inicio;
        b.replace(inicio - 1, largura, v.left(largura));
        return *this;
    }
};

QString cnpjDaEmpresa(const QString &pasta)
{
    ArquivoIni ini(pasta + QStringLiteral("/qel.ini"));
    return ini.lerTexto(QStringLiteral("Geral"), QStringLiteral("CNPJ")).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// A detail record of the demo account's Santander return.
QByteArray detalhe(const QString &cnpj, const QByteArray &numDoc, const QByteArray &nosso, const QByteArray &codigo,
                   const QByteArray &valor, const QByteArray &pago, const QByteArray &erros = {})
{
    Registro d;
    d.poe(1, 1, "1").poe(2, 3, "02").poe(4, 17, cnpj.toLatin1(), true).poe(18, 21, "3456").poe(22, 29, "01300045")
        .poe(63, 69, nosso, true).poe(108, 108, "5").poe(109, 110, codigo).poe(111, 116, "030326")
        .poe(117, 126, numDoc).poe(135, 136, erros.trimmed().isEmpty() ? "00" : "01").poe(137, 145, erros)
        .poe(147, 152, "000000").poe(153, 165, valor, true).poe(254, 266, pago, true)
        .poe(296, 301, pago.toLongLong() > 0 ? "040326" : "000000").poe(384, 384, "6").poe(385, 385, "7");
    return d.b;
}

// Record 2 with the URL of the QR the bank made.
QByteArray registroPix(const QByteArray &url)
{
    Registro p;
    p.poe(1, 1, "2").poe(3, 79, url).poe(80, 114, "YKP000550547000000000003509062026");
    return p.b;
}

// The whole file: header, the records with their sequence numbers, trailer.
QByteArray arquivoSantander(const QList<QByteArray> &registros, const QByteArray &data = "030326")
{
    Registro h;
    h.poe(1, 9, "02RETORNO").poe(10, 11, "01").poe(12, 26, "COBRANCA").poe(47, 76, "ORVANE MATERIAIS")
        .poe(77, 79, "033").poe(80, 94, "SANTANDER").poe(95, 100, data).poe(395, 400, "1", true);
    QByteArray r = h.b + "\r\n";
    int seq = 2;
    for (QByteArray l : registros) {
        l.replace(394, 6, QByteArray::number(seq++).rightJustified(6, '0'));
        r += l + "\r\n";
    }
    Registro t;
    t.poe(1, 1, "9").poe(395, 400, QByteArray::number(seq), true);
    return r + t.b + "\r\n";
}

struct Ambiente : AmbienteLinhaRemessa {
    Ambiente() : AmbienteLinhaRemessa(QStringLiteral("quitanor-teste-pix")) { interacao.definirRespostaPadrao(Resposta::Sim); }

    int retorno(const QByteArray &conteudo, const QString &nome, QByteArray &saidaPrograma)
    {
        const QString arquivo = temp.filePath(nome);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        Comando c(temp.path());
        const int status = c.executarCom({QStringLiteral("--dados"), demo.pasta(), QStringLiteral("--usuario"),
                                          QStringLiteral("ADMIN"), QStringLiteral("--senha"), QStringLiteral("123456"),
                                          QStringLiteral("--conta"), QString::number(CONTA_SANTANDER), arquivo});
        saidaPrograma = c.saida;
        return status;
    }

    qint64 contar(const QString &sql)
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(sql);
        q.abrir();
        return q.campo(QStringLiteral("n")).paraInteiro();
    }
};

TEST(PixDemo, RemessaComRegistro8RetornoComPixEPagamentoPorPixLancadoUmaVez)
{
    Ambiente a;
    // The remittance of the Santander account.
    ASSERT_EQ(RemessaLinhaComando::OK, a.remessa(CONTA_SANTANDER)) << a.interacao.textos().join('|').toStdString();
    const QStringList arquivos = QDir(a.saida).entryList(QDir::Files);
    ASSERT_EQ(1, arquivos.size());
    QFile rem(a.saida + QLatin1Char('/') + arquivos[0]);
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = rem.readAll().split('\n');
    const QString cnpj = cnpjDaEmpresa(a.demo.pasta());

    // Record 8 right after each record 1 of an entry of carteira 101, with the account's key.
    struct Enviado {
        QByteArray numDoc, nosso, valor;
    };
    QList<Enviado> enviados;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas[i].trimmed();
        if (!l.startsWith('8')) continue;
        const QByteArray anterior = linhas[i - 1];
        EXPECT_EQ('1', anterior[0]);
        EXPECT_EQ("501", anterior.mid(107, 3));   // carteira code 5, occurrence 01
        EXPECT_EQ("2", l.mid(42, 1));              // kind: CNPJ
        EXPECT_EQ(cnpj.toLatin1(), l.mid(43, 77).trimmed());
        EXPECT_EQ(anterior.mid(126, 13), l.mid(6, 13));
        enviados.append({anterior.mid(110, 10).trimmed(), anterior.mid(62, 7), anterior.mid(126, 13)});
    }
    ASSERT_GE(enviados.size(), 3);
    const Enviado &porPix = enviados[0], &baixaComValor = enviados[1], &baixaSemValor = enviados[2];
    const QString doc = QString::fromLatin1(porPix.numDoc);

    // The bank's record 2 with the URL of the QR: kept for each receivable.
    const QByteArray url = "pix.santander.com.br/qr/v2/cobv/aaaaaaaa-3dfa-4321-1234-aa00bb22cc33";
    QList<QByteArray> registro;
    for (const Enviado &e : enviados.mid(0, 3))
        registro << detalhe(cnpj, e.numDoc, e.nosso, "02", e.valor, "0") << registroPix(url);
    QByteArray saidaPrograma;
    ASSERT_EQ(0, a.retorno(arquivoSantander(registro), QStringLiteral("pix1.ret"), saidaPrograma)) << saidaPrograma.toStdString();
    {
        BancoHost banco(a.demo.pasta());
        const auto guardado = TabelasPix::pixDoRecebivel(banco, CONTA_SANTANDER, doc);
        ASSERT_TRUE(guardado.has_value());
        EXPECT_EQ(QString::fromLatin1(url), guardado->url);
        EXPECT_EQ(QStringLiteral("YKP000550547000000000003509062026"), guardado->txid);
        const BrCode::LeituraBrCode qr = BrCode::ler(guardado->copiaECola);
        EXPECT_TRUE(qr.valido()) << qr.erro.toStdString();
        EXPECT_EQ(QString::fromLatin1(url), qr.url);

        // The boleto of the receivable carries it (print, PDF and e-mail build it here).
        TCobBoleto cob;
        Consulta cr1(banco);
        cr1.adicionar(QStringLiteral("select * from tabcr1 where lkbanco=:pB and numdoc=:pD"));
        cr1.setInteiro(QStringLiteral("pB"), CONTA_SANTANDER);
        cr1.setTexto(QStringLiteral("pD"), doc);
        cr1.abrir();
        ASSERT_EQ(1, cr1.quantidade());
        ContaRemessa conta;
        conta.Controle = CONTA_SANTANDER;
        conta.Carteira = QStringLiteral("101");
        EXPECT_EQ(guardado->copiaECola, CriarTituloBoleto(cob, conta, cr1, banco).PixCopiaECola);
    }

    const auto emAberto = [&](const QByteArray &numDoc) {
        return a.contar(QStringLiteral("select count(*) as n from tabcr1 where lkbanco=%1 and numdoc='%2'")
                            .arg(CONTA_SANTANDER).arg(QString::fromLatin1(numDoc)));
    };
    const auto quitado = [&](const QByteArray &numDoc) {
        return a.contar(QStringLiteral("select count(*) as n from tabcr2 where lkbanco=%1 and numdoc='%2'")
                            .arg(CONTA_SANTANDER).arg(QString::fromLatin1(numDoc)));
    };
    const QString caixa = QStringLiteral("select count(*) as n from tabcx1 where operacao='C'");
    const qint64 caixaAntes = a.contar(caixa);

    // Paid by Pix: 09 with reason 510 and the amount; a plain 09 with the amount paid; a plain
    // 09 without it, which stays a write-off and is listed for the operator.
    const QByteArray pagamento = arquivoSantander({detalhe(cnpj, porPix.numDoc, porPix.nosso, "09", porPix.valor, porPix.valor, "510      "),
                                                  detalhe(cnpj, baixaComValor.numDoc, baixaComValor.nosso, "09", baixaComValor.valor, baixaComValor.valor),
                                                  detalhe(cnpj, baixaSemValor.numDoc, baixaSemValor.nosso, "09", baixaSemValor.valor, "0")});
    ASSERT_EQ(0, a.retorno(pagamento, QStringLiteral("pix2.ret"), saidaPrograma)) << saidaPrograma.toStdString();
    EXPECT_TRUE(saidaPrograma.contains("Quitados: 2")) << saidaPrograma.toStdString();
    EXPECT_EQ(0, emAberto(porPix.numDoc));
    EXPECT_EQ(1, quitado(porPix.numDoc));
    EXPECT_EQ(0, emAberto(baixaComValor.numDoc));
    EXPECT_EQ(1, quitado(baixaComValor.numDoc));
    EXPECT_EQ(0, quitado(baixaSemValor.numDoc));
    EXPECT_TRUE(saidaPrograma.contains(("Título com Pix baixado pelo banco: confira se foi pago por Pix: " + baixaSemValor.numDoc)))
        << saidaPrograma.toStdString();
    const qint64 caixaDepois = a.contar(caixa);
    EXPECT_EQ(caixaAntes + 1, caixaDepois);   // one credit entry for the run's payments

    // The same payments again, in the same file or in another: nothing booked twice.
    a.retorno(pagamento, QStringLiteral("pix2.ret"), saidaPrograma);
    QByteArray outroArquivo = pagamento;
    outroArquivo.replace(95 - 1, 6, "040326");
    a.retorno(outroArquivo, QStringLiteral("pix3.ret"), saidaPrograma);
    EXPECT_EQ(1, quitado(porPix.numDoc));
    EXPECT_EQ(1, quitado(baixaComValor.numDoc));
    EXPECT_EQ(caixaDepois, a.contar(caixa));
}

} // namespace
