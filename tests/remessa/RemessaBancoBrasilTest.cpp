// quitanor remessa on the demo folder's Banco do Brasil account (controle 1: convênio 2345678,
// variation 019): the file the bank receives, and the numbering steps only this bank has
// (NumDoc that begins with the convênio, TabBanco.Inicial) applied with the run.
#include "../comum/AmbienteLinhaRemessa.h"
#include "plataforma/BancoHost.h"
#include "plataforma/Consulta.h"
#include "plataforma/Interacao.h"
#include "remessa/LinhaComandoRemessa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AmbienteBB : AmbienteLinhaRemessa {
    AmbienteBB() : AmbienteLinhaRemessa(QStringLiteral("quitanor-teste-remessa-bb"))
    {
        interacao.definirRespostaPadrao(Resposta::Sim);
    }

    int executar() { return remessa(1); }

    void sql(const QString &comando)
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(comando);
        q.executar();
    }

    QString valor(const QString &coluna, const QString &consulta)
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(consulta);
        q.abrir();
        return q.fim() ? QString() : q.campo(coluna).paraTexto().trimmed();
    }

    // The one registered receivable of the account that is due after today.
    qint64 receberDoBB()
    {
        BancoHost banco(demo.pasta());
        Consulta q(banco);
        q.adicionar(QStringLiteral("select controle from tabcr1 where lkbanco=1 and lkest3a>0 and cobdatareg is null "
                                   "and vencimento>:pHoje order by controle"));
        q.setData(QStringLiteral("pHoje"), DataHora::deData(2026, 3, 2));
        q.abrir();
        return q.fim() ? 0 : q.campo(QStringLiteral("controle")).paraInteiro();
    }
};

TEST(RemessaBancoBrasil, ContaDemoGeraArquivoValidoEReescreveNumDocEInicial)
{
    AmbienteBB a;
    const qint64 controle = a.receberDoBB();
    ASSERT_GT(controle, 0);
    // A receivable numbered with the convênio in front (the bank's 17-digit number, portfolio
    // 18) and the account's numbering in the same form.
    a.sql(QStringLiteral("update tabbanco set carteira='18', inicial='2345678000000200' where controle=1"));
    a.sql(QStringLiteral("update tabcr1 set numdoc='23456780000000123' where controle=%1").arg(controle));

    ASSERT_EQ(RemessaLinhaComando::OK, a.executar()) << a.interacao.textos().join('|').toStdString();
    const QStringList arquivos = QDir(a.saida).entryList(QDir::Files);
    ASSERT_EQ(1, arquivos.size());
    QFile f(QDir(a.saida).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();

    // Every line 400 bytes and CR LF, numbered; header, a detail of type 7 and a fine record
    // per title, trailer.
    ASSERT_EQ(0, conteudo.size() % 402);
    const int linhas = int(conteudo.size() / 402);
    ASSERT_GE(linhas, 4);
    ASSERT_EQ(0, (linhas - 2) % 2);
    QByteArray detalhe;
    for (int i = 0; i < linhas; ++i) {
        const QByteArray l = conteudo.mid(qsizetype(i) * 402, 402);
        EXPECT_EQ(QByteArray("\r\n"), l.right(2)) << i + 1;
        EXPECT_EQ(QByteArray::number(i + 1).rightJustified(6, '0'), l.mid(394, 6)) << i + 1;
        const char tipo = l[0];
        if (i == 0) EXPECT_EQ('0', tipo);
        else if (i == linhas - 1) EXPECT_EQ('9', tipo);
        else EXPECT_EQ(i % 2 == 1 ? '7' : '5', tipo) << i + 1;
        if (tipo == '7' && l.mid(63, 17) == "23456780000000123") detalhe = l;
    }
    EXPECT_EQ(QByteArray("01REMESSA01COBRANCA       12343000456789000000"), conteudo.left(46));
    EXPECT_EQ(QByteArray("2345678"), conteudo.mid(129, 7));
    ASSERT_FALSE(detalhe.isEmpty()) << "detalhe do título 23456780000000123 não encontrado";
    EXPECT_EQ(QByteArray("2345678"), detalhe.mid(31, 7));
    EXPECT_EQ(QByteArray("019"), detalhe.mid(91, 3));
    EXPECT_EQ(QByteArray("18"), detalhe.mid(106, 2));
    EXPECT_EQ(QByteArray("0000000123"), detalhe.mid(110, 10));

    // The receivable and the account now hold the numbers without the convênio.
    EXPECT_EQ(QStringLiteral("0000000123"), a.valor(QStringLiteral("numdoc"), QStringLiteral("select numdoc from tabcr1 where controle=%1").arg(controle)));
    EXPECT_EQ(QStringLiteral("000000200"), a.valor(QStringLiteral("inicial"), QStringLiteral("select inicial from tabbanco where controle=1")));
    EXPECT_FALSE(a.valor(QStringLiteral("cobdatarem"), QStringLiteral("select cobdatarem from tabcr1 where controle=%1").arg(controle)).isEmpty());
}

} // namespace

namespace {

// A six-digit convênio loses exactly its six digits: the title's own number stays whole in the
// receivable and in the account's numbering (portfolio 11: the bank numbers the title).
TEST(RemessaBancoBrasil, ConvenioDeSeisDigitosCortaSoOConvenio)
{
    AmbienteBB a;
    const qint64 controle = a.receberDoBB();
    ASSERT_GT(controle, 0);
    a.sql(QStringLiteral("update tabbanco set convenio='234567', carteira='11', inicial='23456700200' where controle=1"));
    a.sql(QStringLiteral("update tabcr1 set numdoc='23456712345' where controle=%1").arg(controle));

    ASSERT_EQ(RemessaLinhaComando::OK, a.executar()) << a.interacao.textos().join('|').toStdString();
    const QStringList arquivos = QDir(a.saida).entryList(QDir::Files);
    ASSERT_EQ(1, arquivos.size());
    QFile f(QDir(a.saida).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    ASSERT_EQ(0, conteudo.size() % 402);
    EXPECT_TRUE(conteudo.contains("12345     ")) << "número do documento do título ausente do arquivo";

    EXPECT_EQ(QStringLiteral("12345"), a.valor(QStringLiteral("numdoc"), QStringLiteral("select numdoc from tabcr1 where controle=%1").arg(controle)));
    EXPECT_EQ(QStringLiteral("00200"), a.valor(QStringLiteral("inicial"), QStringLiteral("select inicial from tabbanco where controle=1")));
}

} // namespace
