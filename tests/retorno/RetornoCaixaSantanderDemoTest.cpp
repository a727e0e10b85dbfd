// `quitanor retorno` on a demo data folder's Caixa and Santander accounts, with return files
// written field by field: Caixa's confirmed manual write-off detaches the receivables as any
// write-off does, and a Santander file whose header carries 353 is applied like one with 033.
#include "ComandoRetornoTeste.h"
#include "RetornoCaixa.h"
#include "RetornoSantander.h"
#include "../comum/PastaDemo.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "remessa/CodigoCobStatus.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo's accounts, in the order of its table of accounts.
constexpr int CONTA_SANTANDER = 2;
constexpr int CONTA_CAIXA = 4;

// The connection object lives only for this one statement, so the row is written before the
// command under test opens the same folder.
void executar(const QString &pasta, const QString &sql)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

// An open receivable of the account, registered on 02/03/2026 unless said otherwise.
void receber(const QString &pasta, qint64 controle, int conta, const QString &numDoc, const QString &extraColunas = {},
             const QString &extraValores = {})
{
    // QString::arg fills the lowest-numbered marker first: extraColunas goes to %1 after
    // cobstatus, and extraValores to %5 after 40. For 90002 this gives "...cobstatus,cobbaixar)
    // values(90002,1,0,4,'CX-2',...,40,1)".
    executar(pasta, QStringLiteral("insert into tabcr1(controle,lkcliente,lkest3a,lkbanco,numdoc,data,vencimento,valor,"
                                   "divida,juros,cobdatareg,cobstatus%1) values(%2,1,0,%3,'%4','2026-02-01','2026-04-10',"
                                   "45,45,0,'2026-03-02',40%5)")
                        .arg(extraColunas)
                        .arg(controle)
                        .arg(conta)
                        .arg(numDoc, extraValores));
}

// EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions only compile in
// functions returning void.
QString gravar(const QTemporaryDir &temp, const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = temp.path() + u'/' + nome;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    return caminho;
}

// The file path goes last, after the options; --conta chooses which demo account the return is
// applied to.
QStringList argumentos(const QString &pasta, int conta, const QString &arquivo)
{
    return {QStringLiteral("--dados"), pasta, QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
            QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"), QString::number(conta),
            arquivo};
}

// A missing log gives an empty string, so the "não tratada" check also passes when nothing was
// logged.
QString logErros(const PastaDemo &demo)
{
    QFile f(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

TEST(RetornoNaPastaDeDemonstracao, BaixaManualDaCaixaDesligaOsTitulosDoBanco)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 50});
    QTemporaryDir temp;
    const QString pasta = demo.pasta();
    // Written off at the counter; asked by a remittance with its order still there; asked by a
    // remittance with no order.
    receber(pasta, 90001, CONTA_CAIXA, QStringLiteral("CX-1"));
    // Only 90002 and 90003 carry cobbaixar=1. 90002 differs from 90003 only in lkest3a=1, and this
    // decides whether it stays linked (status 56) or is removed.
    receber(pasta, 90002, CONTA_CAIXA, QStringLiteral("CX-2"), QStringLiteral(",cobbaixar"), QStringLiteral(",1"));
    executar(pasta, QStringLiteral("update tabcr1 set lkest3a=1 where controle=90002"));
    receber(pasta, 90003, CONTA_CAIXA, QStringLiteral("CX-3"), QStringLiteral(",cobbaixar"), QStringLiteral(",1"));

    std::vector<retorno_caixa::Detalhe> d;
    // Gives nosso números 501, 502 and 503. A valor of 4500 cents matches the receivables' 45.
    int nosso = 501;
    for (const char *doc : {"CX-1", "CX-2", "CX-3"})
        d.push_back({.ocorrencia = "02", .documento = doc, .nossoNumero = nosso++, .valor = 4500});
    // The default six-digit code 654321 writes the layout without the 007 marker.
    const QString arquivo = gravar(temp, QStringLiteral("CX150301.ret"), retorno_caixa::arquivo(d));

    Comando c(temp.path());
    ASSERT_EQ(0, c.executarCom(argumentos(pasta, CONTA_CAIXA, arquivo))) << c.saida.toStdString();
    // The count is the number of detail lines; the header and trailer are not counted.
    EXPECT_TRUE(c.saida.contains("Nº de registros que serão processados: 3")) << c.saida.toStdString();

    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(QStringLiteral("select numdoc, lkbanco, cobstatus, cobdatareg, obs from tabcr1 where controle=90001"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    // The document number is replaced by the controle, and the old "CX-1" survives only in the
    // appended obs text.
    EXPECT_EQ(QStringLiteral("90001"), q.campo(QStringLiteral("numdoc")).paraTexto());
    EXPECT_TRUE(q.campo(QStringLiteral("lkbanco")).ehNulo());
    EXPECT_TRUE(q.campo(QStringLiteral("cobstatus")).ehNulo());
    EXPECT_TRUE(q.campo(QStringLiteral("cobdatareg")).ehNulo());
    EXPECT_TRUE(q.campo(QStringLiteral("obs")).paraTexto().endsWith(
        QStringLiteral("Nº do documento: CX-1\rRegistro do boleto: 02/03/2026\r"
                       "Ocorrência retornada: 02-Baixa Manual Confirmada")))
        << q.campo(QStringLiteral("obs")).paraTexto().toStdString();

    q.limpar();
    // The receivable with cobbaixar and lkest3a=1 keeps its account and document number instead of
    // being detached.
    q.adicionar(QStringLiteral("select numdoc, lkbanco, cobstatus from tabcr1 where controle=90002"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(QStringLiteral("CX-2"), q.campo(QStringLiteral("numdoc")).paraTexto());
    EXPECT_EQ(CONTA_CAIXA, q.campo(QStringLiteral("lkbanco")).paraInteiro());
    EXPECT_EQ(56, q.campo(QStringLiteral("cobstatus")).paraInteiro());

    q.limpar();
    // The third receivable no longer exists in tabcr1 at all.
    q.adicionar(QStringLiteral("select count(*) as n from tabcr1 where controle=90003"));
    q.abrir();
    EXPECT_EQ(0, q.campo(QStringLiteral("n")).paraInteiro());

    q.limpar();
    // One tabcobret row records the whole file: its three details and the account it was applied
    // to.
    q.adicionar(QStringLiteral("select quantreg, lkbanco from tabcobret"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(3, q.campo(QStringLiteral("quantreg")).paraInteiro());
    EXPECT_EQ(CONTA_CAIXA, q.campo(QStringLiteral("lkbanco")).paraInteiro());

    // An unhandled occurrence would show up in the error log even though the command returned 0.
    EXPECT_FALSE(logErros(demo).contains(QStringLiteral("não tratada"))) << logErros(demo).toStdString();
}

TEST(RetornoNaPastaDeDemonstracao, SantanderCom353NoCabecalho)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 50});
    QTemporaryDir temp;
    const QString pasta = demo.pasta();
    receber(pasta, 90011, CONTA_SANTANDER, QStringLiteral("ST-1"));
    // Clearing both fields leaves the receivable unregistered, so the dates and status read later
    // can only have come from the return file.
    executar(pasta, QStringLiteral("update tabcr1 set cobdatareg=null, cobstatus=null where controle=90011"));

    // The demo company: 12.345.678/0001-95.
    const QString arquivo = gravar(
        temp, QStringLiteral("ST150301.ret"),
        retorno_santander::arquivo({{.ocorrencia = "02", .documento = "ST-1", .nossoNumero = 123, .valor = 4500}},
                                   "12345678000195", "353"));

    Comando c(temp.path());
    // The header's bank code is 353 while the account is the demo's Santander one, so the command
    // must accept 353 in place of 033.
    ASSERT_EQ(0, c.executarCom(argumentos(pasta, CONTA_SANTANDER, arquivo))) << c.saida.toStdString();

    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(QStringLiteral("select cobdatareg, cobstatus from tabcr1 where controle=90011"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    // The registration date is taken from the file's occurrence date, since the row had none
    // before the run.
    EXPECT_EQ(QStringLiteral("14/03/2026"), q.campo(QStringLiteral("cobdatareg")).paraDataHora().paraTexto());
    EXPECT_EQ(CodigoCobStatus(toRetornoRegistroConfirmado), q.campo(QStringLiteral("cobstatus")).paraInteiro());
    q.limpar();
    // As in the Caixa test, exactly one tabcobret row is expected, and it is tied to the Santander
    // account.
    q.adicionar(QStringLiteral("select lkbanco from tabcobret"));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(CONTA_SANTANDER, q.campo(QStringLiteral("lkbanco")).paraInteiro());
}

} // namespace
