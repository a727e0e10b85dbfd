// A demo folder's Caixa account whose beneficiary code has seven digits (Caixa's layout version
// 007) sends its remittance through `quitanor remessa` and takes in the bank's answer through
// `quitanor retorno`: the records carry the whole code, the return for that code is accepted, the
// paid receivable is settled and the others have their registration confirmed.
#include "ComandoRetornoTeste.h"
#include "RetornoCaixa.h"
#include "../comum/PastaDemo.h"
#include "app/Contexto.h"
#include "app/Inicializacao.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/CodigoCobStatus.h"
#include "remessa/LinhaComandoRemessa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int CONTA_CAIXA = 4;   // the demo's Caixa account (agency 1234)
// This is the same seven-digit code written into the account's convênio. It goes into the header
// of the return file the test builds.
const std::string CODIGO = "1234567";

// Each call opens its own BancoHost on the folder for a single statement.
void executarSql(const QString &pasta, const QString &sql)
{
    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(sql);
    q.executar();
}

// The remittance and the return both use these arguments, so both act on the Caixa account as the
// ADMIN user.
QStringList credenciais(const QString &pasta)
{
    return {QStringLiteral("--dados"), pasta, QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
            QStringLiteral("--senha"), QStringLiteral("123456"), QStringLiteral("--conta"),
            QString::number(CONTA_CAIXA)};
}

// The remittance of the account on 02/03/2026, as the file the bank receives.
QByteArray remessa(const QString &pasta, const QTemporaryDir &temp)
{
    // Pointing XDG_DATA_HOME into the temporary folder keeps the run's per-user data files out of
    // the real home.
    qputenv("XDG_DATA_HOME", (temp.path() + QStringLiteral("/xdg")).toLocal8Bit());
    const QString saida = temp.path() + QStringLiteral("/saida");
    QDir().mkpath(saida);
    InteracaoRoteirizada interacao;
    interacao.definirRespostaPadrao(Resposta::Sim);
    // A fixed clock on the remittance day makes the file and its dates the same on every run.
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(8, 15))};
    EntradaInicio entrada;
    // The lock folder and the etc and zeziri roots are all inside the temporary folder.
    entrada.pastaTrava = temp.path();
    entrada.nomePrograma = QStringLiteral("quitanor-teste-caixa-codigo7");
    entrada.raizes.etc = temp.path() + QStringLiteral("/etc");
    entrada.raizes.zeziri = temp.path() + QStringLiteral("/zeziri");
    const int status = RemessaLinhaComando::executar(credenciais(pasta) + QStringList{QStringLiteral("--pasta"), saida},
                                                     interacao, relogio, entrada);
    EXPECT_EQ(RemessaLinhaComando::OK, status) << interacao.textos().join('|').toStdString();
    const QStringList arquivos = QDir(saida).entryList(QDir::Files);
    // ADD_FAILURE with an empty result is used instead of ASSERT, because gtest's ASSERT macros
    // can only return from void functions. The caller's isEmpty check then stops the test.
    if (arquivos.size() != 1) {
        ADD_FAILURE() << arquivos.size() << " arquivos de remessa";
        return {};
    }
    QFile f(QDir(saida).filePath(arquivos.first()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Holds what one detail record sent: the document number, the nosso número and the value in cents.
// Each return detail is built from these so it matches what the bank received.
struct Enviado {
    std::string documento;
    int64_t nossoNumero;
    int64_t valor;
};

TEST(CaixaCodigoSeteDigitos, RemessaSaiComOCodigoInteiroERetornoEAceitoEAplicado)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 60, .hoje = QDate(2026, 3, 2)});
    QTemporaryDir temp;
    const QString pasta = demo.pasta();
    // The account's agreement is Caixa's beneficiary code (the set-up takes one for the other).
    executarSql(pasta, QStringLiteral("update tabbanco set convenio='1234567' where controle=%1").arg(CONTA_CAIXA));

    const QByteArray arquivo = remessa(pasta, temp);
    ASSERT_FALSE(arquivo.isEmpty());
    ASSERT_EQ(0, arquivo.size() % 402);
    // chopped(2) drops the last CR LF, and splitting on LF leaves each line with its CR. That is
    // why every inner line measures 401.
    const QList<QByteArray> linhas = arquivo.chopped(2).split('\n');
    // Header: the code at 31-37, the layout version at 101-103.
    EXPECT_EQ(QByteArray("01REMESSA01COBRANCA       12341234567         "), linhas.first().left(46));
    // Offset 100 is zero-based, matching positions 101-103 above.
    EXPECT_EQ(QByteArray("007"), linhas.first().mid(100, 3));
    std::vector<Enviado> enviados;
    // The first and last lines, header and trailer, are skipped.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        ASSERT_EQ(401, l.size()) << "linha " << i + 1;   // with its CR
        // Detail and message records: 18-20 blank, the code at 21-27.
        EXPECT_EQ(QByteArray("   1234567"), l.mid(17, 10)) << "linha " << i + 1;
        // Records of type 2 are only checked for the code. Every other inner record gives the
        // document at offset 110, the nosso número at 58 and the value at 126, all zero-based.
        if (l[0] == '2') continue;
        enviados.push_back({l.mid(110, 10).trimmed().toStdString(), l.mid(58, 15).toLongLong(), l.mid(126, 13).toLongLong()});
    }
    // At least two titles are needed: one to be paid and at least one to be only registered.
    ASSERT_GE(enviados.size(), 2u);

    // The bank's answer: the first title paid, the others registered.
    std::vector<retorno_caixa::Detalhe> detalhes;
    for (std::size_t i = 0; i < enviados.size(); ++i) {
        const Enviado &e = enviados[i];
        // Occurrence 21 is given to the first title and 01 to the rest, each with a fee of 250
        // cents.
        retorno_caixa::Detalhe d{.ocorrencia = i == 0 ? "21" : "01", .documento = e.documento,
                                 .nossoNumero = e.nossoNumero, .valor = e.valor, .tarifa = 250};
        // Only the paid title gets an occurrence date, an amount paid equal to its face value and
        // a credit date.
        if (i == 0) {
            d.dataOcorrencia = "130326";
            d.pago = e.valor;
            d.credito = "160326";
        }
        detalhes.push_back(d);
    }
    const QString caminho = temp.filePath(QStringLiteral("CX140301.ret"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(retorno_caixa::arquivo(detalhes, "1234", CODIGO));
    }
    Comando c(temp.path());
    // The retorno command must exit with 0, and its output is shown if it does not.
    ASSERT_EQ(0, c.executarCom(credenciais(pasta) + QStringList{caminho})) << c.saida.toStdString();
    EXPECT_TRUE(c.saida.contains("Quitados: 1")) << c.saida.toStdString();

    BancoHost banco(pasta);
    Consulta q(banco);
    q.adicionar(QStringLiteral("select count(*) as n from tabcr1 where lkbanco=%1 and numdoc='%2'")
                    .arg(CONTA_CAIXA)
                    .arg(QString::fromStdString(enviados[0].documento)));
    q.abrir();
    // The paid title must leave the open receivables and appear once in TabCr2 with totalpago
    // equal to the cents sent.
    EXPECT_EQ(0, q.campo(QStringLiteral("n")).paraInteiro()) << "o título pago deve sair de TabCr1";
    q.limpar();
    q.adicionar(QStringLiteral("select totalpago from tabcr2 where numdoc='%1'")
                    .arg(QString::fromStdString(enviados[0].documento)));
    q.abrir();
    ASSERT_EQ(1, q.quantidade());
    EXPECT_EQ(Dinheiro::deCentavos(enviados[0].valor), q.campo(QStringLiteral("totalpago")).paraDinheiro());
    // Every other title stays in TabCr1 with a registration date and the confirmed-registration
    // status.
    for (std::size_t i = 1; i < enviados.size(); ++i) {
        q.limpar();
        q.adicionar(QStringLiteral("select cobdatareg, cobstatus from tabcr1 where lkbanco=%1 and numdoc='%2'")
                        .arg(CONTA_CAIXA)
                        .arg(QString::fromStdString(enviados[i].documento)));
        q.abrir();
        ASSERT_EQ(1, q.quantidade()) << enviados[i].documento;
        EXPECT_EQ(QStringLiteral("14/03/2026"), q.campo(QStringLiteral("cobdatareg")).paraDataHora().paraTexto());
        EXPECT_EQ(CodigoCobStatus(toRetornoRegistroConfirmado), q.campo(QStringLiteral("cobstatus")).paraInteiro());
    }
}

} // namespace
