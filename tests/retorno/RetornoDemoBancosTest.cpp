// `quitanor retorno` on a demo data folder's HSBC (399) and Safra (422) accounts, with return
// files written by hand from each bank's return layout: the paid receivable is settled and booked
// in the cash book on the bank's credit date, a registration is confirmed, and a title the bank
// wrote off on its own leaves registered collection.
#include "ComandoRetornoTeste.h"
#include "RetornoHSBC.h"
#include "RetornoSafra.h"
#include "../comum/PastaDemo.h"
#include "base/Dinheiro.h"
#include "plataforma/ArquivoIni.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include <QDir>
#include <QRegularExpression>
#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo folder's accounts of these banks (one row per bank, in bank order).
constexpr int CONTA_HSBC = 7;
constexpr int CONTA_SAFRA = 8;

void executarSql(const QString &pasta, const QString &sql)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

// A receivable of the account, registered on 02/03/2026 unless `registrado` is false.
void receber(const QString &pasta, int controle, int conta, const QString &numDoc, const QString &valor,
             const QString &vencimento, bool registrado = true)
{
    executarSql(pasta, QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,"
                                      "valor,divida,juros,cobdatareg,cobstatus) values(%1,1,0,%2,'%3','2026-02-01',"
                                      "'%4',%5,%5,0,%6,%7)")
                           .arg(controle)
                           .arg(conta)
                           .arg(numDoc, vencimento, valor,
                                registrado ? QStringLiteral("'2026-03-02'") : QStringLiteral("null"),
                                registrado ? QStringLiteral("40") : QStringLiteral("null")));
}

// The first row of a query, or an empty one.
struct Linha {
    std::unique_ptr<BancoHost> banco;
    std::unique_ptr<Consulta> q;
    Linha(const QString &pasta, const QString &sql)
        : banco(std::make_unique<BancoHost>(pasta)), q(std::make_unique<Consulta>(*banco))
    {
        q->adicionar(sql);
        q->abrir();
    }
    int quantidade() const { return q->quantidade(); }
    Campo operator[](const char *c) const { return q->campo(QString::fromLatin1(c)); }
};

qint64 maiorControle(const QString &pasta, const QString &tabela)
{
    Linha l(pasta, QStringLiteral("select coalesce(max(controle),0) as m from %1").arg(tabela));
    return l["m"].paraInteiro();
}

QString cnpjDaEmpresa(const QString &pasta)
{
    ArquivoIni ini(pasta + QStringLiteral("/qel.ini"));
    QString cnpj = ini.lerTexto(QStringLiteral("Geral"), QStringLiteral("CNPJ"));
    cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return cnpj;
}

QString gravar(const QTemporaryDir &temp, const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = temp.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    return caminho;
}

int retorno(const QTemporaryDir &temp, const QString &dados, int conta, const QString &arquivo, QByteArray &saida)
{
    Comando c(temp.path());
    const int status = c.executarCom({QStringLiteral("--dados"), dados, QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                                      QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"),
                                      QString::number(conta), arquivo});
    saida = c.saida;
    return status;
}

// Every cash-book row the run wrote is dated `data`: the payments' credit and the fees' debit.
void conferirCaixa(const QString &pasta, qint64 antes, const QString &data, const Dinheiro &credito, int tarifas)
{
    Linha cx(pasta, QStringLiteral("select * from tabcx1 where controle>%1 order by controle").arg(antes));
    ASSERT_EQ(2, cx.quantidade());
    EXPECT_EQ(QStringLiteral("C"), cx["Operacao"].paraTexto());
    EXPECT_EQ(credito, cx["Valor"].paraDinheiro());
    EXPECT_EQ(data, cx["Data"].paraDataHora().paraTexto());
    cx.q->proximo();
    EXPECT_EQ(QStringLiteral("D"), cx["Operacao"].paraTexto());
    EXPECT_EQ(Dinheiro::deCentavos(-250 * tarifas), cx["Valor"].paraDinheiro());   // the demo's fee is 2.50
    EXPECT_EQ(data, cx["Data"].paraDataHora().paraTexto());
}

TEST(RetornoDemoBancos, HSBCCSBQuitaELancaNoCaixaNaDataDeCreditoDoCabecalho)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 20});
    QTemporaryDir temp;
    receber(demo.pasta(), 90001, CONTA_HSBC, QStringLiteral("H0103-1"), QStringLiteral("193.2"),
            QStringLiteral("2026-03-05"));
    receber(demo.pasta(), 90002, CONTA_HSBC, QStringLiteral("H0101-1"), QStringLiteral("150"),
            QStringLiteral("2026-04-10"), false);
    const qint64 caixaAntes = maiorControle(demo.pasta(), QStringLiteral("tabcx1"));

    // The demo account: agency 0123, account 12345-6, beneficiary code 123456, agreement 12345.
    retorno_hsbc::Beneficiario b;
    b.agencia = "0123";
    b.conta = "12345";
    b.digitoConta = "06";
    b.codigo = "123456";
    b.cnpj = cnpjDaEmpresa(demo.pasta()).toStdString();
    retorno_hsbc::Detalhe pago;
    pago.ocorrencia = "06";
    pago.documento = "H0103-1";
    pago.nossoNumero = retorno_hsbc::nossoNumeroCSB("12345", "00103");
    pago.dataOcorrencia = "110326";   // paid on the 11th, credited on the 12th (header)
    pago.vencimento = "050326";
    pago.valor = 19320;
    pago.pago = 19320;
    pago.tarifa = 250;
    retorno_hsbc::Detalhe confirmado;
    confirmado.documento = "H0101-1";
    confirmado.nossoNumero = retorno_hsbc::nossoNumeroCSB("12345", "00101");
    confirmado.valor = 15000;
    const QString arquivo = gravar(temp, QStringLiteral("HSBC1203.ret"),
                                   retorno_hsbc::arquivoCSB(b, "120326", {confirmado, pago}));

    QByteArray saida;
    ASSERT_EQ(0, retorno(temp, demo.pasta(), CONTA_HSBC, arquivo, saida)) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Quitados: 1")) << saida.toStdString();

    {
        Linha cr2(demo.pasta(), QStringLiteral("select * from tabcr2 where controle=90001"));
        ASSERT_EQ(1, cr2.quantidade()) << "o título pago deve sair de TabCr1 para TabCr2";
        EXPECT_EQ(Dinheiro::deCentavos(19320), cr2["TotalPago"].paraDinheiro());
        EXPECT_EQ(QStringLiteral("11/03/2026"), cr2["DataQuita"].paraDataHora().paraTexto());
        EXPECT_GT(cr2["LkCx1"].paraInteiro(), caixaAntes);
    }
    EXPECT_EQ(0, Linha(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90001")).quantidade());
    EXPECT_EQ(QStringLiteral("14/03/2026"),
              Linha(demo.pasta(), QStringLiteral("select cobdatareg from tabcr1 where controle=90002"))["cobdatareg"]
                  .paraDataHora()
                  .paraTexto());
    conferirCaixa(demo.pasta(), caixaAntes, QStringLiteral("12/03/2026"), Dinheiro::deCentavos(19320), 1);
}

TEST(RetornoDemoBancos, SafraQuitaEBaixaAutomaticaTiraDaCobrancaRegistrada)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 20});
    QTemporaryDir temp;
    receber(demo.pasta(), 90011, CONTA_SAFRA, QStringLiteral("S0103-1"), QStringLiteral("180.84"),
            QStringLiteral("2026-03-05"));
    receber(demo.pasta(), 90012, CONTA_SAFRA, QStringLiteral("S0105-1"), QStringLiteral("45"),
            QStringLiteral("2026-01-10"));
    const qint64 caixaAntes = maiorControle(demo.pasta(), QStringLiteral("tabcx1"));

    // The demo account keeps agency 01234-6, account 01234567-8; Safra writes the agency with
    // four digits, and the company code is the account with its digit.
    retorno_safra::Beneficiario b;
    b.codigoEmpresa = "012345678";
    b.agencia = "1234";
    b.digitoAgencia = "6";
    b.conta = "01234567";
    b.digitoConta = "8";
    b.cnpj = cnpjDaEmpresa(demo.pasta()).toStdString();
    retorno_safra::Detalhe pago;
    pago.ocorrencia = "06";
    pago.documento = "S0103-1";
    pago.nossoNumero = retorno_safra::nossoNumero("00000103");
    pago.dataOcorrencia = "120326";
    pago.vencimento = "050326";
    pago.valor = 18084;
    pago.pago = 18084;
    pago.credito = "130326";
    retorno_safra::Detalhe baixado;
    baixado.ocorrencia = "09";   // the bank's own write-off
    baixado.documento = "S0105-1";
    baixado.nossoNumero = retorno_safra::nossoNumero("00000105");
    baixado.vencimento = "100126";
    baixado.valor = 4500;
    const QString arquivo = gravar(temp, QStringLiteral("SAFRA1303.ret"), retorno_safra::arquivo(b, {pago, baixado}));

    QByteArray saida;
    ASSERT_EQ(0, retorno(temp, demo.pasta(), CONTA_SAFRA, arquivo, saida)) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Quitados: 1")) << saida.toStdString();

    {
        Linha cr2(demo.pasta(), QStringLiteral("select * from tabcr2 where controle=90011"));
        ASSERT_EQ(1, cr2.quantidade());
        EXPECT_EQ(Dinheiro::deCentavos(18084), cr2["TotalPago"].paraDinheiro());
        EXPECT_EQ(QStringLiteral("12/03/2026"), cr2["DataQuita"].paraDataHora().paraTexto());
    }
    {
        // Written off by the bank: still open, but out of the account's registered collection.
        Linha cr1(demo.pasta(), QStringLiteral("select * from tabcr1 where controle=90012"));
        ASSERT_EQ(1, cr1.quantidade());
        EXPECT_TRUE(cr1["LkBanco"].ehNulo());
        EXPECT_TRUE(cr1["CobStatus"].ehNulo());
        EXPECT_TRUE(cr1["CobDataReg"].ehNulo());
        EXPECT_EQ(QStringLiteral("90012"), cr1["NumDoc"].paraTexto());
        const QString obs = cr1["Obs"].paraTexto();
        EXPECT_TRUE(obs.contains(QStringLiteral("baixa do título direto no banco"))) << obs.toStdString();
        EXPECT_TRUE(obs.contains(QStringLiteral("Nº do documento: S0105-1"))) << obs.toStdString();
        EXPECT_TRUE(obs.contains(QStringLiteral("Ocorrência retornada: 09-BAIXADO AUTOMATICAMENTE"))) << obs.toStdString();
    }
    // One fee for the payment, one for the write-off; both entries on the payment's credit date.
    conferirCaixa(demo.pasta(), caixaAntes, QStringLiteral("13/03/2026"), Dinheiro::deCentavos(18084), 2);
    Linha tarifa(demo.pasta(), QStringLiteral("select obs from tabcx1 where controle>%1 and operacao='D'").arg(caixaAntes));
    EXPECT_TRUE(tarifa["obs"].paraTexto().endsWith(QStringLiteral("Baixados: 1"))) << tarifa["obs"].paraTexto().toStdString();
}

} // namespace
