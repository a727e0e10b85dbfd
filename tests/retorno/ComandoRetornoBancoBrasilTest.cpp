// `quitanor retorno` on the demo folder's Banco do Brasil account (controle 1: convênio 2345678,
// details of type 7): a return file written field by field applied once, with the receivables,
// the cash book and the file's record it changes; the same file refused the second time.
#include "AmbienteRetorno.h"
#include "ComandoRetornoTeste.h"
#include "RetornoBancoBrasil.h"
#include "../comum/PastaDemo.h"
#include "plataforma/BancoHost.h"
#include "remessa/CodigoCobStatus.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace rbb = retorno_brasil;

QStringList argumentos(const QString &dados, const QString &arquivo, const QString &conta = QStringLiteral("1"))
{
    return {QStringLiteral("--dados"), dados, QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
            QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"), conta, arquivo};
}

// One row of a query on the demo folder, as column -> text.
std::map<QString, QString> linha(const QString &pasta, const QString &sql)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(sql);
    q.abrir();
    std::map<QString, QString> r;
    if (q.quantidade() != 1)
        return r;
    for (const QString &c : q.nomesCampos())
        r[c.toLower()] = q.campo(c).paraTexto();
    return r;
}

int contar(const QString &pasta, const QString &sql)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(sql);
    q.abrir();
    return q.quantidade();
}

QString foto(const QString &pasta)
{
    BancoHost banco(pasta);
    return FotoTabelas(banco);
}

QString texto(int codigo)
{
    return QString::number(codigo);
}

TEST(ComandoRetornoBancoBrasil, ArquivoDoConvenioDeSeteDigitosAplicadoUmaVez)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 50});
    QTemporaryDir temp;

    // Receivables of the account as its remittance left them: the document number without the
    // convênio, ten characters.
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        const char *const receber[] = {
            // sent, not yet registered
            "(90001,1,0,1,'9000000101','2026-02-01','2026-04-10',150,150,0,0,'2026-03-02',null,null)",
            // registered; paid before its due date
            "(90002,1,0,1,'9000000102','2026-02-01','2026-04-20',193.2,193.2,0,0,'2026-03-02','2026-03-03',40)",
            // registered; written off by the bank
            "(90003,1,0,1,'9000000103','2026-02-01','2026-04-10',45,45,0,0,'2026-03-02','2026-03-03',40)",
            // sent, refused
            "(90004,1,0,1,'9000000104','2026-02-01','2026-04-10',99.9,99.9,0,0,'2026-03-02',null,null)",
        };
        for (const char *valores : receber) {
            q.limpar();
            q.adicionar(QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,valor,"
                                       "divida,juros,cobregmulta,cobdatarem,cobdatareg,cobstatus) values") +
                        QLatin1String(valores));
            q.executar();
        }
    }

    rbb::Detalhe confirmado;
    confirmado.documento = "9000000101";
    confirmado.nossoNumero = 9000000101;
    confirmado.valor = 15000;
    confirmado.dataOcorrencia = "160326";

    // 200.00 face value + 3.20 interest - 10.00 discount = 193.20, credited on 19/03/2026.
    rbb::Detalhe pago;
    pago.comando = "06";
    pago.natureza = "01";
    pago.documento = "9000000102";
    pago.nossoNumero = 9000000102;
    pago.vencimento = "200426";
    pago.valor = 20000;
    pago.juros = 320;
    pago.desconto = 1000;
    pago.recebido = 19320;
    pago.tarifa = 250;
    pago.dataOcorrencia = "180326";
    pago.credito = "190326";

    rbb::Detalhe baixado;
    baixado.comando = "09";
    baixado.documento = "9000000103";
    baixado.nossoNumero = 9000000103;
    baixado.valor = 4500;

    rbb::Detalhe recusado;
    recusado.comando = "03";
    recusado.natureza = "63";
    recusado.documento = "9000000104";
    recusado.nossoNumero = 9000000104;
    recusado.valor = 9990;

    const QByteArray conteudo = rbb::arquivo({confirmado, pago, baixado, recusado});
    ASSERT_EQ(6 * 402, conteudo.size());
    const QString arquivo = temp.path() + QStringLiteral("/BB170301.ret");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // Another beneficiary's account in the header: refused before anything is applied.
    {
        const QString outra = temp.path() + QStringLiteral("/OUTRA.ret");
        QFile f(outra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray c = conteudo;
        c.replace(31, 8, "00099999");
        f.write(c);
        f.close();
        Comando cmd(temp.path());
        EXPECT_EQ(1, cmd.executarCom(argumentos(demo.pasta(), outra)));
        EXPECT_TRUE(cmd.saida.contains("não correspondem aos dados do Cedente")) << cmd.saida.toStdString();
    }
    // The Bradesco account: another bank's file.
    {
        Comando cmd(temp.path());
        EXPECT_EQ(1, cmd.executarCom(argumentos(demo.pasta(), arquivo, QStringLiteral("5"))));
        EXPECT_TRUE(cmd.saida.contains("banco diferente")) << cmd.saida.toStdString();
    }
    const QString fotoAntes = foto(demo.pasta());
    EXPECT_EQ(0, contar(demo.pasta(), QStringLiteral("select * from tabcobret")));

    // The run.
    {
        Comando cmd(temp.path());
        ASSERT_EQ(0, cmd.executarCom(argumentos(demo.pasta(), arquivo))) << cmd.saida.toStdString();
        const std::string s = cmd.saida.toStdString();
        EXPECT_TRUE(cmd.saida.contains("Atenção: Nº de registros que serão processados: 4")) << s;
        EXPECT_TRUE(cmd.saida.contains("Quitados: 1")) << s;
        // The bank's own write-off (09) is applied; the refused command (03) is a kind the run only records.
        EXPECT_FALSE(cmd.saida.contains("Documento 9000000103 contém ocorrência não tratada")) << s;
        EXPECT_TRUE(cmd.saida.contains("Documento 9000000104 contém ocorrência não tratada: 03-Comando recusado - "
                                       "63-DV do nosso número inválido")) << s;
        EXPECT_FALSE(cmd.saida.contains("Data de crédito")) << s;
        EXPECT_FALSE(cmd.saida.contains("diferente do valor")) << s;
    }

    // Registration confirmed: the bank's date and the kind's code.
    auto r = linha(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90001"));
    EXPECT_EQ(QStringLiteral("2026-03-16"), r[QStringLiteral("cobdatareg")].left(10));
    EXPECT_EQ(texto(CodigoCobStatus(toRetornoRegistroConfirmado)), r[QStringLiteral("cobstatus")]);
    EXPECT_FALSE(r[QStringLiteral("cobstatusdh")].isEmpty());

    // Paid: gone from the open receivables, in the paid ones with what was paid, the payment
    // date and the link to the credit entry.
    EXPECT_EQ(0, contar(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90002")));
    auto p = linha(demo.pasta(), QStringLiteral("select * from tabcr2 where controle=90002"));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(QStringLiteral("9000000102"), p[QStringLiteral("numdoc")]);
    EXPECT_EQ(Dinheiro::deCentavos(19320).paraTexto(), Dinheiro::deTexto(p[QStringLiteral("totalpago")])->paraTexto());
    EXPECT_EQ(Dinheiro::deCentavos(19320).paraTexto(), Dinheiro::deTexto(p[QStringLiteral("valor")])->paraTexto());
    EXPECT_EQ(QStringLiteral("2026-03-18"), p[QStringLiteral("dataquita")].left(10));
    EXPECT_EQ(QStringLiteral("2026-03-03"), p[QStringLiteral("cobdatareg")].left(10));
    EXPECT_EQ(QStringLiteral("1"), p[QStringLiteral("lkbanco")]);
    EXPECT_EQ(texto(CodigoCobStatus(toRetornoLiquidado)), p[QStringLiteral("cobstatus")]);

    // Cash book: the credit on the file's credit date, into the account's cash accounts, and
    // the fees of the paid title and of the written-off one.
    auto credito = linha(demo.pasta(), QStringLiteral("select * from tabcx1 where operacao='C' and historico like "
                                                      "'Cobrança - Liquidação%'"));
    ASSERT_FALSE(credito.empty());
    EXPECT_EQ(QStringLiteral("Cobrança - Liquidação de 1 títulos"), credito[QStringLiteral("historico")]);
    EXPECT_EQ(QStringLiteral("2026-03-19"), credito[QStringLiteral("data")].left(10));
    EXPECT_EQ(Dinheiro::deCentavos(19320).paraTexto(), Dinheiro::deTexto(credito[QStringLiteral("valor")])->paraTexto());
    EXPECT_EQ(QStringLiteral("1"), credito[QStringLiteral("lkconta")]);
    EXPECT_EQ(QStringLiteral("1"), credito[QStringLiteral("lkcaixa")]);
    EXPECT_EQ(QStringLiteral("0"), credito[QStringLiteral("lkest3a")]);
    EXPECT_EQ(credito[QStringLiteral("controle")], p[QStringLiteral("lkcx1")]);
    auto tarifa = linha(demo.pasta(), QStringLiteral("select * from tabcx1 where operacao='D' and historico like "
                                                     "'Cobrança - Tarifas%'"));
    ASSERT_FALSE(tarifa.empty());
    EXPECT_EQ(QStringLiteral("Cobrança - Tarifas ref. 2 títulos"), tarifa[QStringLiteral("historico")]);
    EXPECT_EQ(QStringLiteral("2026-03-19"), tarifa[QStringLiteral("data")].left(10));
    EXPECT_EQ(Dinheiro::deCentavos(-500).paraTexto(), Dinheiro::deTexto(tarifa[QStringLiteral("valor")])->paraTexto());
    EXPECT_EQ(QStringLiteral("12"), tarifa[QStringLiteral("lkconta")]);

    // Written off by the bank on its own (09): still open, out of the account's registered
    // collection, numbered by its key, the old number kept in the notes.
    auto b = linha(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90003"));
    EXPECT_EQ(QStringLiteral("90003"), b[QStringLiteral("numdoc")]);
    EXPECT_TRUE(b[QStringLiteral("lkbanco")].isEmpty());
    EXPECT_TRUE(b[QStringLiteral("cobdatareg")].isEmpty());
    EXPECT_TRUE(b[QStringLiteral("cobstatus")].isEmpty());
    EXPECT_TRUE(b[QStringLiteral("obs")].contains(QStringLiteral("Nº do documento: 9000000103"))) << b[QStringLiteral("obs")].toStdString();

    // Refused command (03): the status, and no registration date, so the next remittance sends it
    // again.
    auto x = linha(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90004"));
    EXPECT_EQ(QStringLiteral("9000000104"), x[QStringLiteral("numdoc")]);
    EXPECT_TRUE(x[QStringLiteral("cobdatareg")].isEmpty());
    EXPECT_EQ(texto(CodigoCobStatus(toRetornoComandoRecusado)), x[QStringLiteral("cobstatus")]);

    // The file's record.
    auto ret = linha(demo.pasta(), QStringLiteral("select * from tabcobret"));
    ASSERT_FALSE(ret.empty());
    EXPECT_EQ(QStringLiteral("BB170301.ret"), ret[QStringLiteral("arquivo")]);
    EXPECT_EQ(QStringLiteral("4"), ret[QStringLiteral("quantreg")]);
    EXPECT_EQ(QStringLiteral("1"), ret[QStringLiteral("lkbanco")]);

    // The second time, under another name too: refused, and nothing changes.
    const QString fotoDepois = foto(demo.pasta());
    EXPECT_NE(fotoAntes, fotoDepois);
    const QString copia = temp.path() + QStringLiteral("/BB170302.ret");
    ASSERT_TRUE(QFile::copy(arquivo, copia));
    for (const QString &nome : {arquivo, copia}) {
        Comando cmd(temp.path());
        EXPECT_EQ(1, cmd.executarCom(argumentos(demo.pasta(), nome)));
        EXPECT_TRUE(cmd.saida.contains("já foi processado em")) << cmd.saida.toStdString();
        EXPECT_EQ(fotoDepois, foto(demo.pasta()));
    }
}

} // namespace
