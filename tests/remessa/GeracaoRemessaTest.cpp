/*
 * Exercises the remittance run of GeracaoRemessa on small host data folders built row by row and
 * on the demo folder. It covers selection and rejection of receivables and write-offs, and the
 * questions with their answers. It also covers the 400-byte CR LF file in both the chosen folder
 * and the archive, the CobDataRem and CobStatus marks, and the per-account number in qel.ini.
 * Failures show what each case undoes or keeps. InteracaoRoteirizada supplies scripted answers in
 * order and records each message, and the fixed clock sets today and the file name.
 */
#include "../comum/PastaDemo.h"
#include "AmbienteRemessa.h"
#include "base/Texto1252.h"
#include "base/Textos.h"
#include "plataforma/BancoHost.h"
#include "remessa/GeracaoRemessa.h"

#include <QDirIterator>

namespace {

using Desfecho = GeracaoRemessa::Desfecho;
// Messages separate lines with a lone CR, so the expected texts are built with it.
const QString CR = QStringLiteral("\r");

// Records what the run shows, to check the progress and the status texts.
struct PainelGravado : PainelRemessa {
    QStringList statusMostrados, etapas;
    // maximo of -1 means no progress bar was ever started; lock and unlock calls are counted
    // separately.
    int maximo = -1, passos = 0, travado = 0, destravado = 0;
    bool visivel = false;
    void status(const QString &t) override { statusMostrados << t; }
    // Each new stage resets the step count, so passos holds only the steps of the last stage.
    void iniciarProgresso(int m, const QString &etapa) override { maximo = m; passos = 0; visivel = true; etapas << etapa; }
    void avancarProgresso() override { ++passos; }
    void ocultarProgresso() override { visivel = false; }
    // One counter per direction lets a test require a lock with no unlock after a failure.
    void travarControles(bool t) override { (t ? travado : destravado)++; }
};

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A missing file reads as empty bytes, which callers then compare against.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// What the user saw or was asked, without the beeps.
QList<InteracaoRoteirizada::Chamada> chamadas(const InteracaoRoteirizada &i)
{
    QList<InteracaoRoteirizada::Chamada> r;
    for (const auto &c : i.chamadas())
        if (c.tipo != InteracaoRoteirizada::Tipo::Bipe) r << c;
    return r;
}

// Every file under the folder, hidden ones included, relative to it.
QStringList arquivosEm(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The day's data of one Bradesco account: valid and invalid registrations, rows that must not
// be selected, and write-off requests from both tables.
struct Cenario {
    AmbienteRemessa amb;
    QString pasta;
    qint64 conta = 0, outraConta = 0;
    qint64 cliPJ = 0, cliPF = 0, cliXX = 0, cliSemUF = 0;
    qint64 pedido = 0;
    // receivables
    qint64 amanha = 0, trintaDias = 0, venceHoje = 0, ufErrada = 0, duasFalhas = 0, semPedido = 0, deOutraConta = 0,
           jaRegistrado = 0, enviadoOntem = 0;
    // write-offs
    qint64 baixaCr2 = 0, baixaCr1 = 0, marcadoNuncaEnviado = 0, baixaSemCliente = 0;

    Cenario()
    {
        // The output folder sits inside the environment's temporary folder and starts empty.
        pasta = amb.temp.path() + QStringLiteral("/saida");
        QDir().mkpath(pasta);
        conta = amb.contaBradesco();
        // A second account of the same bank type; its receivable must not be picked by the first
        // account's run.
        outraConta = amb.contaBradesco({{QStringLiteral("Banco"), QStringLiteral("Bradesco 2")}});
        cliPJ = amb.cliente(QStringLiteral("Comércio Alfa Ltda"), QStringLiteral("11.444.777/0001-61"));
        // A state written as S.P. still passes the state check; XX and an empty state fail,
        // producing rejections 1004 and 1005.
        cliPF = amb.cliente(QStringLiteral("José da Silva"), QStringLiteral("529.982.247-25"), QStringLiteral("S.P."));
        cliXX = amb.cliente(QStringLiteral("Cliente XX"), QStringLiteral("52998224725"), QStringLiteral("XX"));
        cliSemUF = amb.cliente(QStringLiteral("Cliente sem UF"), QStringLiteral("52998224725"), QString());
        pedido = amb.pedido(cliPJ);
        const QDate h = amb.hoje();
        // Juros of 0.0333333 percent on 150.00 gives 0.05 in the file's interest field.
        amanha = amb.receber(conta, cliPJ, pedido, QStringLiteral("1001"), h.addDays(1), QStringLiteral("150.00"),
                             {{QStringLiteral("Juros"), 0.0333333}});
        trintaDias = amb.receber(conta, cliPF, pedido, QStringLiteral("1002"), h.addDays(30), QStringLiteral("99.90"));
        // Due today, so it is rejected: a registration's due date must be after the run day, as
        // 1005, due two days ago, also shows.
        venceHoje = amb.receber(conta, cliPJ, pedido, QStringLiteral("1003"), h);
        ufErrada = amb.receber(conta, cliXX, pedido, QStringLiteral("1004"), h.addDays(10));
        // Past due and without a state, so it is reported twice.
        duasFalhas = amb.receber(conta, cliSemUF, pedido, QStringLiteral("1005"), h.addDays(-2));
        // Order key 0: left out of the selection without a report.
        semPedido = amb.receber(conta, cliPJ, 0, QStringLiteral("1006"), h.addDays(5));
        deOutraConta = amb.receber(outraConta, cliPJ, pedido, QStringLiteral("1007"), h.addDays(5));
        // Already registered (CobDataReg set), so it is not sent again.
        jaRegistrado = amb.receber(conta, cliPJ, pedido, QStringLiteral("1008"), h.addDays(5), QStringLiteral("10.00"),
                                   {{QStringLiteral("CobDataReg"), h.addDays(-3)}, {QStringLiteral("CobDataRem"), h.addDays(-4)}});
        // Sent yesterday but not registered: it is selected again and its CobDataRem becomes
        // today.
        enviadoOntem = amb.receber(conta, cliPF, pedido, QStringLiteral("1009"), h.addDays(20), QStringLiteral("20.00"),
                                   {{QStringLiteral("CobDataRem"), h.addDays(-1)}});
        // A write-off request in TabCr2, registered before, which is sent.
        baixaCr2 = amb.receber(conta, cliPJ, pedido, QStringLiteral("2001"), h.addDays(-5), QStringLiteral("300.00"),
                               {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("CobDataReg"), h.addDays(-40)}},
                               QStringLiteral("TabCr2"));
        baixaCr1 = amb.receber(conta, cliPJ, pedido, QStringLiteral("2002"), h.addDays(-60), QStringLiteral("400.00"),
                               {{QStringLiteral("CobBaixar"), 1},
                                {QStringLiteral("CobDataReg"), h.addDays(-90)},
                                {QStringLiteral("CobDataRem"), h.addDays(-91)}});
        // Marked for write-off and registered, but with no earlier CobDataRem, so it is not sent.
        marcadoNuncaEnviado = amb.receber(conta, cliPJ, pedido, QStringLiteral("2003"), h.addDays(-60), QStringLiteral("1.00"),
                                          {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("CobDataReg"), h.addDays(-90)}});
        // Marked and sent before, but its customer is gone: it cannot be in the file, so it must
        // not be marked as sent either.
        baixaSemCliente = amb.receber(conta, 999, pedido, QStringLiteral("2004"), h.addDays(-60), QStringLiteral("1.00"),
                                      {{QStringLiteral("CobBaixar"), 1},
                                       {QStringLiteral("CobDataReg"), h.addDays(-90)},
                                       {QStringLiteral("CobDataRem"), h.addDays(-91)}});
        amb.escolherConta(conta);
        // The account's remittance number starts at 15, under a key built from the account's key.
        amb.ctx.IniQEL->gravarInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(conta), 15);
    }

    Desfecho gerar(PainelRemessa *painel = nullptr)
    {
        GeracaoRemessa g(amb.ctx, painel);
        // The folder text has a trailing slash and space, yet the file lands directly in pasta, so
        // the run trims the text and drops the separator.
        const Desfecho d = g.gerar(pasta + QStringLiteral("/ "));
        // The result is copied out before the GeracaoRemessa object goes out of scope.
        resultado = g.resultado();
        return d;
    }

    QString cobDataRem(qint64 controle, const QString &tabela = QStringLiteral("TabCr1"))
    {
        // Dates come back as yyyy-MM-dd text; a null date gives an empty string.
        return amb.valor(tabela, QStringLiteral("CobDataRem"), controle).toString();
    }

    GeracaoRemessa::Resultado resultado;
};

TEST(GeracaoRemessa, ExecucaoCompletaBradesco)
{
    Cenario c;
    // No last-return date is stored, so no recommendation question comes and the confirmation is
    // the only answer needed.
    c.amb.interacao.responder(Resposta::Sim);   // confirmation
    PainelGravado painel;
    ASSERT_EQ(Desfecho::Concluida, c.gerar(&painel));

    // The questions and messages, in order.
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(2, msgs.size());
    // Eight processed equals the five written (three registrations, two write-offs) plus the three
    // rejected documents 1003, 1004 and 1005.
    EXPECT_EQ(QStringLiteral("Nº de registros que serão processados: 8") + CR + CR
                  + QStringLiteral("Confirma a geração do arquivo remessa do Bradesco?"),
              msgs[0].texto);
    EXPECT_EQ(Botoes::SimNao, msgs[0].botoes);
    // The confirmation's default button is No.
    EXPECT_EQ(Resposta::Nao, msgs[0].padrao);
    // The file name is the run's month, day, hour and minute: 2026-03-09 14:05 gives 03091405.
    const QString arquivo = c.pasta + QStringLiteral("/03091405.rem");
    const QString relatorio = QStringLiteral("Os lançamentos abaixo não foram incluídos porque estão incorretos:") + CR + CR
                              + QStringLiteral("1003 - Vencimento: 09/03/2026.") + CR
                              + QStringLiteral("1004 - UF \"XX\" está incorreta.") + CR
                              + QStringLiteral("1005 - Vencimento: 07/03/2026.") + CR
                              + QStringLiteral("1005 - UF \"\" está incorreta.");
    EXPECT_EQ(QStringLiteral("Arquivo de remessa \"") + arquivo + QStringLiteral("\" gerado com sucesso.") + CR
                  + QStringLiteral("Nº de registros: 5") + CR + QStringLiteral("Nº de baixas: 2") + CR + CR + relatorio,
              msgs[1].texto);
    EXPECT_EQ(QStringLiteral("Atenção"), msgs[1].titulo);

    // The file: in the chosen folder and in the archive, byte for byte the same.
    const QString historico = c.amb.programa + QStringLiteral("/Remessas/Bradesco/03091405.rem");
    EXPECT_EQ(arquivo, c.resultado.arquivo);
    EXPECT_EQ(historico, c.resultado.arquivoHistorico);
    EXPECT_EQ(QStringList{QStringLiteral("03091405.rem")}, arquivosEm(c.pasta));
    EXPECT_EQ(QStringList{QStringLiteral("Bradesco/03091405.rem")}, arquivosEm(c.amb.programa + QStringLiteral("/Remessas")));
    const QByteArray bytes = lerArquivo(arquivo);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, lerArquivo(historico));

    // Every line 400 characters and CR LF, numbered from 1; header, details, trailer.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> linhas;
    // Splits on CR LF and fails if a piece lacks its terminator; i then jumps past the two
    // terminator bytes.
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype fim = bytes.indexOf("\r\n", i);
        ASSERT_GE(fim, 0);
        linhas << bytes.mid(i, fim - i);
        i = fim + 2;
    }
    // Header + 3 registrations (each with its message record, two instruction lines) + 2 write-offs + trailer.
    ASSERT_EQ(1 + 3 * 2 + 2 + 1, linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        ASSERT_EQ(400, l.size()) << "linha " << i + 1;
        // The last six characters carry the line's sequence number, 000001 for the header.
        EXPECT_EQ(QByteArray::number(i + 1).rightJustified(6, '0'), l.right(6)) << "linha " << i + 1;
        EXPECT_FALSE(l.contains('\r') || l.contains('\n'));
    }
    EXPECT_EQ('0', linhas.first()[0]);
    EXPECT_EQ('9', linhas.last()[0]);
    // Windows-1252: the instruction's "ã" is one byte, never UTF-8.
    EXPECT_TRUE(bytes.contains(Texto1252::codificar(QStringLiteral("ã"))));
    EXPECT_FALSE(bytes.contains(QStringLiteral("ã").toUtf8()));

    // The remittance number: read (15), written in the header, and the next one stored.
    EXPECT_EQ("0000015", linhas.first().mid(110, 7));
    EXPECT_EQ(15, c.resultado.numeroRemessa);
    // The next number, 16, is stored back for the following run.
    EXPECT_EQ(16, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));

    // Details: registrations in key order, then the write-offs (TabCr2 first).
    struct Detalhe {
        int linha;
        const char *ocorrencia;
        const char *documento;
        const char *valor;
        const char *juros;
    };
    const Detalhe detalhes[] = {
        {1, "01", "1001      ", "0000000015000", "0000000000005"},   // 150.00 x 0.0333333% = 0.05
        {3, "01", "1002      ", "0000000009990", "0000000000000"},
        {5, "01", "1009      ", "0000000002000", "0000000000000"},
        {7, "02", "2001      ", "0000000030000", "0000000000000"},
        {8, "02", "2002      ", "0000000040000", "0000000000000"},
    };
    // The occurrence is in columns 109-110 (01 registration, 02 write-off) and the document in
    // 111-120, padded with spaces. The value is in 127-139 and the interest in 161-173, both in
    // cents, so 150.00 is 0000000015000.
    for (const Detalhe &d : detalhes) {
        const QByteArray &l = linhas[d.linha];
        SCOPED_TRACE(d.documento);
        EXPECT_EQ('1', l[0]);
        EXPECT_EQ(QByteArray(d.ocorrencia), l.mid(108, 2));
        EXPECT_EQ(QByteArray(d.documento), l.mid(110, 10));
        EXPECT_EQ(QByteArray(d.valor), l.mid(126, 13));
        EXPECT_EQ(QByteArray(d.juros), l.mid(160, 13));
    }
    // Payer kind from the CGC: company for 14 characters, person for 11; write-offs too.
    EXPECT_EQ("02", linhas[1].mid(218, 2));
    EXPECT_EQ("01", linhas[3].mid(218, 2));
    EXPECT_EQ("02", linhas[7].mid(218, 2));
    // Bradesco takes the CEP's digits only.
    EXPECT_EQ("01310100", linhas[1].mid(326, 8));
    // The line after the first registration is its type 2 message record.
    EXPECT_EQ('2', linhas[2][0]);

    // CobDataRem set exactly on the rows written; the write-offs also get status 1 and the moment.
    const QString hoje = QStringLiteral("2026-03-09");
    EXPECT_EQ(hoje, c.cobDataRem(c.amanha));
    EXPECT_EQ(hoje, c.cobDataRem(c.trintaDias));
    EXPECT_EQ(hoje, c.cobDataRem(c.enviadoOntem));
    // Rejected, excluded and never-sent rows keep a null CobDataRem.
    for (qint64 k : {c.venceHoje, c.ufErrada, c.duasFalhas, c.semPedido, c.deOutraConta, c.marcadoNuncaEnviado})
        EXPECT_EQ(QString(), c.cobDataRem(k)) << k;
    // A row not written keeps its earlier date, four days before today.
    EXPECT_EQ(QStringLiteral("2026-03-05"), c.cobDataRem(c.jaRegistrado));
    // The write-off whose customer is gone keeps its old date.
    EXPECT_EQ(c.amb.hoje().addDays(-91).toString(QStringLiteral("yyyy-MM-dd")), c.cobDataRem(c.baixaSemCliente));
    EXPECT_EQ(hoje, c.cobDataRem(c.baixaCr2, QStringLiteral("TabCr2")));
    EXPECT_EQ(1, c.amb.valor(QStringLiteral("TabCr2"), QStringLiteral("CobStatus"), c.baixaCr2).toInt());
    EXPECT_EQ(QStringLiteral("2026-03-09 14:05:31"),
              c.amb.campo(QStringLiteral("TabCr2"), QStringLiteral("CobStatusDH"), c.baixaCr2).paraTexto());
    EXPECT_EQ(hoje, c.cobDataRem(c.baixaCr1));
    EXPECT_EQ(1, c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobStatus"), c.baixaCr1).toInt());
    // Registrations get no CobStatus; only write-offs do.
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobStatus"), c.amanha).isNull());
    // The write-off mark stays until the return takes the title out of collection.
    EXPECT_EQ(1, c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobBaixar"), c.baixaCr1).toInt());

    // The folder is proposed next time; the rejected lines are in the error log.
    EXPECT_EQ(c.pasta, c.amb.ctx.IniPrograma->lerTexto(QStringLiteral("Bradesco"), QStringLiteral("PastaSalvarRemessa")));
    // The error log entry separates its lines with CR and ends with CR LF.
    EXPECT_TRUE(c.amb.ctx.ErrosExecucao.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Registros não incluídos na remessa:\r1003 - Vencimento: 09/03/2026.\r\n")));

    // What the screen showed.
    EXPECT_EQ(1, painel.travado);
    EXPECT_FALSE(painel.visivel);
    EXPECT_EQ(3 + 1 + 1, painel.maximo);   // registrations + TabCr2 write-offs + 1
    EXPECT_EQ(painel.maximo, painel.passos);
    EXPECT_EQ((QStringList{QStringLiteral("Gerando registros"), QStringLiteral("Atualizando banco de dados")}), painel.etapas);
    EXPECT_TRUE(painel.statusMostrados.contains(QStringLiteral("Aguarde, gerando 6 registros...")));
    // The completion text is the last status shown.
    EXPECT_EQ(QStringLiteral("Processamento concluído!"), painel.statusMostrados.last());
}

TEST(GeracaoRemessa, SegundaExecucaoNoMesmoDiaPerguntaENaoSobrescreve)
{
    Cenario c;
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    const QByteArray primeiro = lerArquivo(c.pasta + QStringLiteral("/03091405.rem"));

    // A new receivable, in the same minute.
    const qint64 novo = c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("1010"), c.amb.hoje().addDays(3));
    c.amb.interacao.limpar();
    // Two answers this time: the already-sent question and then the confirmation.
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(3, msgs.size());
    // Four TabCr1 rows were sent today (three registrations and one write-off).
    EXPECT_EQ(QStringLiteral("Já foram gerados hoje arquivos de remessa, totalizando 4 registros. Deseja gerar um novo "
                             "arquivo remessa?"),
              msgs[0].texto);
    EXPECT_EQ(QStringLiteral("Nº de registros que serão processados: 4") + CR + CR
                  + QStringLiteral("Confirma a geração do arquivo remessa do Bradesco?"),
              msgs[1].texto);
    // Only the receivables not sent today: the new one (the three rejected are rejected again).
    EXPECT_EQ(1, c.resultado.titulos);
    // The first file's name is taken, so the new one gets the _2 suffix and the first file stays
    // byte for byte the same.
    EXPECT_EQ(QStringLiteral("03091405_2.rem"), c.resultado.nomeArquivo);
    EXPECT_EQ(primeiro, lerArquivo(c.pasta + QStringLiteral("/03091405.rem")));
    EXPECT_EQ((QStringList{QStringLiteral("03091405.rem"), QStringLiteral("03091405_2.rem")}), arquivosEm(c.pasta));
    EXPECT_EQ(lerArquivo(c.pasta + QStringLiteral("/03091405_2.rem")),
              lerArquivo(c.amb.programa + QStringLiteral("/Remessas/Bradesco/03091405_2.rem")));
    // The second file carries number 16, and 17 is stored next.
    EXPECT_EQ("0000016", lerArquivo(c.pasta + QStringLiteral("/03091405_2.rem")).mid(110, 7));
    EXPECT_EQ(17, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(novo));

    // Declining the new file changes nothing.
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Nao);
    // No to the already-sent question ends the run as Fechar after that single message.
    EXPECT_EQ(Desfecho::Fechar, c.gerar());
    EXPECT_EQ(1, c.amb.interacao.mensagens().size());
    EXPECT_EQ(2, arquivosEm(c.pasta).size());
}

// Two workstations generate the remittance of one account at the same time: the second is
// refused with a clear message before it reads or marks anything, so no receivable goes into
// two files; once the first run is over the account is free again.
TEST(GeracaoRemessa, ContaEmRemessaNoutraEstacaoERecusada)
{
    Cenario c;
    {
        // A second host connection on the same data acts as the other workstation; its reservation
        // lasts until this block ends.
        BancoHost outraEstacao(c.amb.dados);
        // travar returns a reservation that tests true when it was taken.
        auto emAndamento = outraEstacao.travar(BancoHost::Reserva::ContaRemessa, c.conta);
        ASSERT_TRUE(emAndamento);
        EXPECT_EQ(Desfecho::Fechar, c.gerar());
        const auto msgs = c.amb.interacao.mensagens();
        ASSERT_EQ(1, msgs.size());
        EXPECT_EQ(QStringLiteral("O arquivo remessa do Bradesco está sendo gerado em outra estação. Aguarde o término "
                                 "e tente novamente."),
                  msgs[0].texto);
        EXPECT_TRUE(arquivosEm(c.pasta).isEmpty());
        EXPECT_EQ(QString(), c.cobDataRem(c.amanha));
        // No TabCr1 row carries today's CobDataRem, so nothing was marked.
        EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                                  {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    }
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim);
    // With the block's reservation gone, the same account runs normally.
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.amanha));
    // The run let the account go.
    BancoHost outraEstacao(c.amb.dados);
    // Taking the reservation again succeeds only if the run released it.
    EXPECT_TRUE(outraEstacao.travar(BancoHost::Reserva::ContaRemessa, c.conta));
}

TEST(GeracaoRemessa, ArquivoExistenteDeOutroDiaNaoESobrescrito)
{
    Cenario c;
    // A file with the run's name already exists from an earlier day.
    QFile antigo(c.pasta + QStringLiteral("/03091405.rem"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("ARQUIVO JA ENVIADO AO BANCO\r\n");
    antigo.close();
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    // Its content is untouched; the new file is written under the _2 suffix instead.
    EXPECT_EQ(QByteArray("ARQUIVO JA ENVIADO AO BANCO\r\n"), lerArquivo(c.pasta + QStringLiteral("/03091405.rem")));
    EXPECT_EQ(QStringLiteral("03091405_2.rem"), c.resultado.nomeArquivo);
    // The archive copy takes the same name, so both copies can be matched.
    EXPECT_EQ(QStringList{QStringLiteral("Bradesco/03091405_2.rem")}, arquivosEm(c.amb.programa + QStringLiteral("/Remessas")));
}

// The program's own archive folder, reached through "&Escolher pasta", as the folder chosen: the
// file is written there once and the run succeeds. With the key of the last return missing, the
// log writes the date 0 as the short date format does.
TEST(GeracaoRemessa, PastaEscolhidaEOProprioHistorico)
{
    Cenario c;
    const QString historico = c.amb.programa + QStringLiteral("/Remessas/Bradesco");
    QDir().mkpath(historico);
    c.amb.interacao.responder(Resposta::Sim);
    GeracaoRemessa g(c.amb.ctx);
    // The folder text ends with a slash; on failure the recorded texts are printed.
    ASSERT_EQ(Desfecho::Concluida, g.gerar(historico + QStringLiteral("/"))) << c.amb.interacao.textos().join(u'|').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("Bradesco/03091405.rem")}, arquivosEm(c.amb.programa + QStringLiteral("/Remessas")));
    EXPECT_EQ(historico + QStringLiteral("/03091405.rem"), g.resultado().arquivo);
    // The chosen path and the archive path are the same file, written once.
    EXPECT_EQ(g.resultado().arquivo, g.resultado().arquivoHistorico);
    // The file begins with the header record.
    EXPECT_TRUE(lerArquivo(g.resultado().arquivo).startsWith("01REMESSA"));
    EXPECT_TRUE(c.amb.interacao.textos().last().startsWith(QStringLiteral("Arquivo de remessa \"") + historico
                                                           + QStringLiteral("/03091405.rem\" gerado com sucesso.")));
    EXPECT_FALSE(c.cobDataRem(c.amanha).isEmpty());

    const QString log = Texto1252::decodificar(lerArquivo(c.amb.ctx.LogPrincipal.caminho()));
    EXPECT_TRUE(log.contains(QStringLiteral(" - Retornou 30/12/1899\r\n"))) << log.toStdString();
}

// A folder that does not exist: the screens stop once it is created (the user presses the
// button again); a run without a window goes on into it and says it was created.
TEST(GeracaoRemessa, PastaCriadaSemJanelaSegueAteOArquivo)
{
    Cenario c;
    const QString nova = c.amb.temp.path() + QStringLiteral("/nova/remessas");
    GeracaoRemessa g(c.amb.ctx);
    // seguirAposCriarPasta lets the run go on into a folder it has just created instead of
    // stopping there.
    g.seguirAposCriarPasta = true;
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Sim);   // create it; confirm the run
    ASSERT_EQ(Desfecho::Concluida, g.gerar(nova)) << c.amb.interacao.textos().join(u'|').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("03091405.rem")}, arquivosEm(nova));
    const QStringList textos = c.amb.interacao.textos();
    ASSERT_GE(textos.size(), 3);
    // The second text is the notice that the folder was created, coming before the confirmation.
    EXPECT_EQ(QStringLiteral("A pasta \"") + nova + QStringLiteral("\" foi criada."), textos[1]);

    // Declined: nothing created, the run stops.
    Cenario d;
    const QString outra = d.amb.temp.path() + QStringLiteral("/outra");
    GeracaoRemessa h(d.amb.ctx);
    h.seguirAposCriarPasta = true;
    d.amb.interacao.responder(Resposta::Nao);
    // No to the creation question: the run stops as Parada and the folder does not exist.
    EXPECT_EQ(Desfecho::Parada, h.gerar(outra));
    EXPECT_FALSE(QFileInfo::exists(outra));
}

TEST(GeracaoRemessa, NomeDoArquivoVemDoAgoraDaExecucao)
{
    Cenario c;
    // The clock is changed after setup: 2026-12-05 09:07 gives 12050907, so the name comes from
    // the moment of the run.
    c.amb.relogio.definir(QDateTime(QDate(2026, 12, 5), QTime(9, 7, 59)));
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    EXPECT_EQ(QStringLiteral("12050907.rem"), c.resultado.nomeArquivo);
    EXPECT_EQ(QStringList{QStringLiteral("12050907.rem")}, arquivosEm(c.pasta));
}

TEST(GeracaoRemessa, NossoNumeroLongoDemaisParaAntesDeQualquerArquivo)
{
    Cenario c;
    // A 12-character document number, one more than the limit of 11 named in the message.
    c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("123456789012"), c.amb.hoje().addDays(3));
    c.amb.interacao.responder(Resposta::Sim);
    PainelGravado painel;
    // The error comes after the confirmation (the second of two messages), yet no file, archive
    // folder, mark or number change remains.
    EXPECT_EQ(Desfecho::Erro, c.gerar(&painel));
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(2, msgs.size());
    EXPECT_EQ(QStringLiteral("Ocorreu um erro no sistema: Tamanho Máximo do Nosso Número é: 11"), msgs[1].texto);
    EXPECT_EQ(QStringLiteral("ERRO"), msgs[1].titulo);
    EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
    EXPECT_FALSE(QDir(c.amb.programa + QStringLiteral("/Remessas")).exists());
    EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                              {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    EXPECT_EQ(15, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));
    // The screen stays locked until it is closed.
    EXPECT_EQ(1, painel.travado);
    EXPECT_EQ(0, painel.destravado);
}

// The file is built as the titles are read; a title the bank's layout cannot hold still ends
// the run where the whole file is wanted: after the rejected receivables were reported, with
// nothing written, marked or numbered.
TEST(GeracaoRemessa, TituloQueNaoCabeNoLeiauteParaDepoisDoRelatorioDosRejeitados)
{
    Cenario c;
    // 100000000000.00 is 10000000000000 cents, 14 digits, one more than the 13-digit value field
    // holds.
    c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("1010"), c.amb.hoje().addDays(3),
                  QStringLiteral("100000000000.00"));
    c.amb.interacao.responder(Resposta::Sim);
    EXPECT_EQ(Desfecho::Erro, c.gerar());
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(2, msgs.size());
    EXPECT_TRUE(msgs[1].texto.startsWith(QStringLiteral("Ocorreu um erro no sistema: "))) << msgs[1].texto.toStdString();
    EXPECT_TRUE(msgs[1].texto.contains(QStringLiteral("documento \"1010\""))) << msgs[1].texto.toStdString();
    EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
    EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                              {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    EXPECT_EQ(15, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));
    // The rejected receivables were reported before the failure, as every run reports them.
    QFile log(c.amb.ctx.LogErros.caminho());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray erros = log.readAll();
    EXPECT_TRUE(erros.contains("1004 - UF \"XX\"")) << erros.toStdString();
    // Four report lines from three documents, because 1005 fails twice.
    EXPECT_EQ(4, c.resultado.rejeitados.size());
}

TEST(GeracaoRemessa, FalhaAoMarcarNaoDeixaArquivoNemMarcas)
{
  // The database refuses the write-off update after the registrations were marked (TabCr2), or
  // the registrations' own marks (TabCr1, on a server sent while the file was built).
  for (const QString tabela : {QStringLiteral("tabcr2"), QStringLiteral("tabcr1")}) {
    SCOPED_TRACE(tabela.toStdString());
    Cenario c;
    // A trigger on the host makes every update of the given table fail with the given text.
    MotorTeste::criarFalha(c.amb.banco(), QStringLiteral("falha_simulada"), QStringLiteral("before update"),
                           tabela, {}, QStringLiteral("disco cheio (simulado)"));
    c.amb.interacao.responder(Resposta::Sim);
    EXPECT_EQ(Desfecho::Erro, c.gerar());
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(2, msgs.size());
    EXPECT_TRUE(msgs[1].texto.startsWith(QStringLiteral("Ocorreu um erro no sistema: "))) << msgs[1].texto.toStdString();
    EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
    EXPECT_EQ(QStringList(), arquivosEm(c.amb.programa + QStringLiteral("/Remessas")));
    EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                              {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    // The write-off's status was not left set either.
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobStatus"), c.baixaCr1).isNull());
    EXPECT_EQ(15, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));
  }
}

// A registration the host silently keeps from being marked as sent: the file goes, the other
// registrations are marked, and the count that does not match is reported once, after the
// transaction (on a server the marks sent ahead are found short and made again one by one).
TEST(GeracaoRemessa, MarcaQueOHostNaoGravouEAvisadaUmaVez)
{
    Cenario c;
    // The trigger named ignora applies only to the row of amanha, whose update the run does not
    // see fail.
    MotorTeste::criarFalha(c.amb.banco(), QStringLiteral("ignora"), QStringLiteral("before update"), QStringLiteral("tabcr1"),
                           QStringLiteral("new.controle=%1").arg(c.amanha), {}, true);
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    const auto msgs = c.amb.interacao.mensagens();
    int avisos = 0;
    for (const auto &m : msgs)
        avisos += m.texto == QStringLiteral("ERRO na atualização do banco de dados (data da remessa).") ? 1 : 0;
    // The mismatch is reported once, not once per row or per attempt.
    EXPECT_EQ(1, avisos);
    EXPECT_EQ(1, arquivosEm(c.pasta).size());
    EXPECT_EQ(QString(), c.cobDataRem(c.amanha));
    const QString hoje = c.amb.hoje().toString(Qt::ISODate);
    EXPECT_EQ(hoje, c.cobDataRem(c.trintaDias));
    // That row is in the file: it is listed among the registrations written.
    ASSERT_TRUE(c.resultado.chavesRegistradas.contains(c.amanha));
    for (const qint64 chave : c.resultado.chavesRegistradas)
        EXPECT_EQ(chave == c.amanha ? QString() : hoje, c.cobDataRem(chave)) << chave;
    QFile log(c.amb.ctx.LogPrincipal.caminho());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The count of updated rows is logged once.
    EXPECT_EQ(1, log.readAll().count(QByteArray("TabCr1.CobDataRem - Registros atualizados: ")));
}

TEST(GeracaoRemessa, PerguntasEOQueCadaRespostaFaz)
{
    // A return read before today: the recommendation question; No closes without touching anything.
    {
        Cenario c;
        // A return last read on the 6th, before the run's day, brings up the recommendation
        // question.
        c.amb.ctx.IniQEL->gravarTexto(QStringLiteral("Quitanor.exe"), QStringLiteral("UltimaLeituraRetorno237"),
                                      QStringLiteral("06/03/2026"));
        c.amb.interacao.responder(Resposta::Nao);
        EXPECT_EQ(Desfecho::Fechar, c.gerar());
        ASSERT_EQ(1, c.amb.interacao.mensagens().size());
        EXPECT_EQ(QStringLiteral("Não foi processado nenhum arquivo de retorno hoje. Recomendamos que o arquivo de retorno "
                                 "seja processado antes da geração do arquivo remessa. Deseja continuar?"),
                  c.amb.interacao.mensagens()[0].texto);
        EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
    }
    // A return read today: no question.
    {
        Cenario c;
        // A return read today skips that question, so the first message is the confirmation; No
        // there leaves no file and no mark.
        c.amb.ctx.IniQEL->gravarTexto(QStringLiteral("Quitanor.exe"), QStringLiteral("UltimaLeituraRetorno237"),
                                      QStringLiteral("09/03/2026"));
        c.amb.interacao.responder(Resposta::Nao);
        EXPECT_EQ(Desfecho::Fechar, c.gerar());
        ASSERT_EQ(1, c.amb.interacao.mensagens().size());
        EXPECT_TRUE(c.amb.interacao.mensagens()[0].texto.startsWith(QStringLiteral("Nº de registros que serão processados")));
        EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
        EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                                  {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    }
}

TEST(GeracaoRemessa, PastaVaziaOuInexistente)
{
    Cenario c;
    GeracaoRemessa g(c.amb.ctx);
    // Empty: told, then the folder browser; the run stops.
    c.amb.interacao.responderTexto(QStringLiteral("/escolhida"));
    // A folder text of only spaces counts as empty.
    EXPECT_EQ(Desfecho::Parada, g.gerar(QStringLiteral("   ")));
    EXPECT_EQ(QStringLiteral("/escolhida"), g.pasta());
    ASSERT_EQ(2, chamadas(c.amb.interacao).size());
    EXPECT_EQ(QStringLiteral("Selecione a pasta para salvar o arquivo."), chamadas(c.amb.interacao)[0].texto);
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Pasta, chamadas(c.amb.interacao)[1].tipo);
    EXPECT_EQ(QStringLiteral("Selecione a pasta onde será gravado o arquivo remesssa"), chamadas(c.amb.interacao)[1].titulo);

    // Missing, the user agrees: created, and the run stops for the user to press again.
    c.amb.interacao.limpar();
    const QString nova = c.amb.temp.path() + QStringLiteral("/nova/sub");
    c.amb.interacao.responder(Resposta::Sim);
    EXPECT_EQ(Desfecho::Parada, g.gerar(nova + QStringLiteral("/")));
    // The stored folder drops the trailing slash.
    EXPECT_EQ(nova, g.pasta());
    EXPECT_TRUE(QFileInfo(nova).isDir());
    ASSERT_EQ(1, chamadas(c.amb.interacao).size());
    EXPECT_EQ(QStringLiteral("A pasta \"") + nova + QStringLiteral("\" para salvar o arquivo não existe. Deseja criar esta pasta agora?"),
              chamadas(c.amb.interacao)[0].texto);

    // Missing, the user declines: the folder browser; cancelling it keeps the text typed.
    c.amb.interacao.limpar();
    const QString outra = c.amb.temp.path() + QStringLiteral("/outra");
    c.amb.interacao.responder(Resposta::Nao);
    EXPECT_EQ(Desfecho::Parada, g.gerar(outra));
    EXPECT_EQ(outra, g.pasta());
    EXPECT_FALSE(QFileInfo::exists(outra));
    // The two calls are the creation question and the folder browser.
    EXPECT_EQ(2, chamadas(c.amb.interacao).size());
    EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem is not null and cobdatarem=:pHoje"),
                              {{QStringLiteral("pHoje"), c.amb.hoje()}}));
}

TEST(GeracaoRemessa, NadaParaEnviar)
{
    // No receivable at all.
    {
        AmbienteRemessa amb;
        amb.escolherConta(amb.contaBradesco());
        GeracaoRemessa g(amb.ctx);
        // With no receivable at all, the run ends before any confirmation, with a single message.
        EXPECT_EQ(Desfecho::Fechar, g.gerar(amb.temp.path()));
        EXPECT_EQ(QStringList{QStringLiteral("Não existem registros para geração de arquivo remessa.")}, amb.interacao.textos());
    }
    // Only rejected receivables: the report and no file.
    {
        AmbienteRemessa amb;
        const qint64 conta = amb.contaBradesco();
        amb.escolherConta(conta);
        const qint64 cli = amb.cliente(QStringLiteral("A"), QStringLiteral("52998224725"));
        // Due today, so rejected. After the confirmation the report ends with the note that no
        // file was made, and the archive folder is never created.
        amb.receber(conta, cli, amb.pedido(cli), QStringLiteral("77"), amb.hoje());
        amb.interacao.responder(Resposta::Sim);
        GeracaoRemessa g(amb.ctx);
        EXPECT_EQ(Desfecho::Fechar, g.gerar(amb.programa));
        ASSERT_EQ(2, amb.interacao.textos().size());
        EXPECT_EQ(QStringLiteral("Os lançamentos abaixo não foram incluídos porque estão incorretos:") + CR + CR
                      + QStringLiteral("77 - Vencimento: 09/03/2026.") + CR + CR + QStringLiteral("Nenhum arquivo foi gerado."),
                  amb.interacao.textos()[1]);
        EXPECT_FALSE(QDir(amb.programa + QStringLiteral("/Remessas")).exists());
    }
}

TEST(GeracaoRemessa, MaisDeVinteRejeitadosViramUmTotal)
{
    for (int rejeitados : {20, 21}) {
        SCOPED_TRACE(rejeitados);
        AmbienteRemessa amb;
        const qint64 conta = amb.contaBradesco();
        amb.escolherConta(conta);
        const qint64 cli = amb.cliente(QStringLiteral("A"), QStringLiteral("52998224725"));
        const qint64 ped = amb.pedido(cli);
        amb.receber(conta, cli, ped, QStringLiteral("1"), amb.hoje().addDays(1));
        // Documents 900, 901 and on, from the zero-padded index, all due today and so all
        // rejected, next to one valid title.
        for (int i = 0; i < rejeitados; ++i)
            amb.receber(conta, cli, ped, QStringLiteral("9%1").arg(i, 2, 10, QLatin1Char('0')), amb.hoje());
        amb.interacao.responder(Resposta::Sim);
        GeracaoRemessa g(amb.ctx);
        ASSERT_EQ(Desfecho::Concluida, g.gerar(amb.programa));
        const QString final = amb.interacao.textos().last();
        // Up to 20 rejected are listed one per line; 21 collapse into a single total line.
        if (rejeitados > 20) {
            EXPECT_TRUE(final.endsWith(CR + CR + QStringLiteral("TOTAL DE LANÇAMENTOS NÃO INCLUÍDOS (INCORRETOS): 21")));
        } else {
            EXPECT_TRUE(final.contains(QStringLiteral("incorretos:") + CR + CR + QStringLiteral("900 - Vencimento: 09/03/2026.")));
            EXPECT_TRUE(final.endsWith(QStringLiteral("919 - Vencimento: 09/03/2026.")));
        }
        EXPECT_TRUE(final.contains(QStringLiteral("Nº de registros: 1")));
        // With no write-offs, the write-off count line is left out.
        EXPECT_FALSE(final.contains(QStringLiteral("Nº de baixas")));
    }
}

// A payer with an alphanumeric CNPJ, stored in lower case by the host: its 14 characters and
// the kind of a company, in a registration and in a write-off request alike.
TEST(GeracaoRemessa, PagadorComCNPJAlfanumericoNoRegistroENaBaixa)
{
    Cenario c;
    const QDate h = c.amb.hoje();
    // The host keeps the lower-case text; the file carries 12ABC34501DE35, upper-cased and without
    // punctuation, in columns 221-234.
    const qint64 cli = c.amb.cliente(QStringLiteral("Nova Era Tecnologia Ltda"), QStringLiteral("12.abc.345/01de-35"));
    const qint64 pedido = c.amb.pedido(cli);
    c.amb.receber(c.conta, cli, pedido, QStringLiteral("4001"), h.addDays(10), QStringLiteral("50.00"));
    c.amb.receber(c.conta, cli, pedido, QStringLiteral("4002"), h.addDays(-60), QStringLiteral("60.00"),
                  {{QStringLiteral("CobBaixar"), 1},
                   {QStringLiteral("CobDataReg"), h.addDays(-90)},
                   {QStringLiteral("CobDataRem"), h.addDays(-91)}});
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    QStringList ocorrencias;
    for (const QByteArray &linha : lerArquivo(c.resultado.arquivo).split('\n')) {
        // Lines are split on LF, so each keeps its CR; only lines of this payer are checked.
        if (linha.mid(220, 14) != "12ABC34501DE35") continue;
        EXPECT_EQ("02", linha.mid(218, 2)) << linha.toStdString();
        ocorrencias << QString::fromLatin1(linha.mid(108, 2) + ' ' + linha.mid(110, 4));
    }
    ocorrencias.sort();
    EXPECT_EQ(QStringList({QStringLiteral("01 4001"), QStringLiteral("02 4002")}), ocorrencias);
}

TEST(GeracaoRemessa, TitulosVencidosMarcadosParaBaixa)
{
    Cenario c;
    const QDate h = c.amb.hoje();
    // The account query is closed, CobRegDias is set to 30 in SQL, and the account is chosen
    // again, so the run reads the new value.
    c.amb.ctx.qryBancos->fechar();
    Consulta q(c.amb.banco());
    q.adicionar(QStringLiteral("update tabbanco set cobregdias=30"));
    q.executar();
    c.amb.escolherConta(c.conta);
    // Registered in 2017, due 31 days ago and sent before: marked and sent as a write-off.
    const qint64 vencido = c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("3001"), h.addDays(-31), QStringLiteral("5.00"),
                                         {{QStringLiteral("CobDataReg"), QDate(2017, 5, 2)}, {QStringLiteral("CobDataRem"), QDate(2017, 5, 1)}});
    // Due 30 days ago: not yet. Registered before 2016: never.
    const qint64 trinta = c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("3002"), h.addDays(-30), QStringLiteral("5.00"),
                                        {{QStringLiteral("CobDataReg"), QDate(2017, 5, 2)}});
    const qint64 antigo = c.amb.receber(c.conta, c.cliPJ, c.pedido, QStringLiteral("3003"), h.addDays(-400), QStringLiteral("5.00"),
                                        {{QStringLiteral("CobDataReg"), QDate(2015, 5, 2)}});
    // The mark is made before the confirmation and stays when the user declines.
    c.amb.interacao.responder(Resposta::Nao);
    EXPECT_EQ(Desfecho::Fechar, c.gerar());
    // The mark set by the run has the value 3, apart from the value 1 the other write-offs carry.
    EXPECT_EQ(3, c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobBaixar"), vencido).toInt());
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobBaixar"), trinta).isNull());
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobBaixar"), antigo).isNull());

    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    // Three write-offs: the scenario's two plus the one just marked.
    EXPECT_EQ(3, c.resultado.baixas);
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(vencido));
    EXPECT_EQ(1, c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobStatus"), vencido).toInt());
    // Occurrence 02 followed by the document padded to ten characters.
    EXPECT_TRUE(lerArquivo(c.resultado.arquivo).contains("023001      ")) << lerArquivo(c.resultado.arquivo).toStdString();
}

TEST(GeracaoRemessa, MultiLojaFicaNaLojaDoUsuario)
{
    AmbienteRemessa amb;
    amb.ctx.MultiLoja = true;
    amb.ctx.LojaId = 2;
    for (int loja : {1, 2})
        amb.inserir(QStringLiteral("TabLoja"), {{QStringLiteral("Controle"), loja}, {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")}});
    const qint64 conta = amb.contaBradesco();
    amb.escolherConta(conta);
    const qint64 cli = amb.cliente(QStringLiteral("A"), QStringLiteral("52998224725"));
    const qint64 daLoja1 = amb.receber(conta, cli, amb.pedido(cli, 1), QStringLiteral("11"), amb.hoje().addDays(2));
    // Only the store-2 receivable is selected; store-1 rows, including the TabCr2 write-off, stay
    // untouched.
    const qint64 daLoja2 = amb.receber(conta, cli, amb.pedido(cli, 2), QStringLiteral("22"), amb.hoje().addDays(2));
    // Sent today by store 1: not counted for store 2's user.
    amb.receber(conta, cli, amb.pedido(cli, 1), QStringLiteral("33"), amb.hoje().addDays(2), QStringLiteral("1.00"),
                {{QStringLiteral("CobDataRem"), amb.hoje()}});
    const qint64 baixaLoja1 = amb.receber(conta, cli, amb.pedido(cli, 1), QStringLiteral("44"), amb.hoje().addDays(-2),
                                          QStringLiteral("1.00"), {{QStringLiteral("CobBaixar"), 1}}, QStringLiteral("TabCr2"));
    amb.interacao.responder(Resposta::Sim);
    GeracaoRemessa g(amb.ctx);
    ASSERT_EQ(Desfecho::Concluida, g.gerar(amb.programa));
    // Only two texts, because the store-1 row sent today does not raise the already-sent question.
    ASSERT_EQ(2, amb.interacao.textos().size());
    EXPECT_TRUE(amb.interacao.textos()[0].startsWith(QStringLiteral("Nº de registros que serão processados: 1")));
    EXPECT_EQ(1, g.resultado().titulos);
    EXPECT_EQ(QStringLiteral("2026-03-09"), amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), daLoja2).toString());
    EXPECT_TRUE(amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), daLoja1).isNull());
    EXPECT_TRUE(amb.valor(QStringLiteral("TabCr2"), QStringLiteral("CobDataRem"), baixaLoja1).isNull());
}

TEST(GeracaoRemessa, TextosDoUsuarioChegamAoBancoComoParametros)
{
    AmbienteRemessa amb;
    const qint64 conta = amb.contaBradesco();
    amb.escolherConta(conta);
    // The customer's name and the document number contain quotes and SQL text; they must reach the
    // host as bound values.
    const qint64 cli = amb.cliente(QStringLiteral("O'Brien'); delete from tabcr1; --"), QStringLiteral("52998224725"));
    const qint64 r = amb.receber(conta, cli, amb.pedido(cli), QStringLiteral("12'3"), amb.hoje().addDays(2));
    amb.interacao.responder(Resposta::Sim);
    GeracaoRemessa g(amb.ctx);
    ASSERT_EQ(Desfecho::Concluida, g.gerar(amb.programa));
    EXPECT_EQ(QStringLiteral("12'3"), amb.valor(QStringLiteral("TabCr1"), QStringLiteral("NumDoc"), r).toString());
    EXPECT_EQ(QStringLiteral("2026-03-09"), amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), r).toString());
    // The table still holds its single row, and the file carries the name as plain text,
    // upper-cased.
    EXPECT_EQ(1, amb.contar(QStringLiteral("select controle from tabcr1")));
    EXPECT_TRUE(lerArquivo(g.resultado().arquivo).toUpper().contains("O'BRIEN'); DELETE FROM TABCR1; --")) << lerArquivo(g.resultado().arquivo).toStdString();
}

TEST(GeracaoRemessa, Reversao)
{
    Cenario c;
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    GeracaoRemessa g(c.amb.ctx);

    // Yes, sent, accepted: nothing to do.
    c.amb.interacao.limpar();
    // Three Yes answers: the run finds no need to revert and returns -1.
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Sim).responder(Resposta::Sim);
    EXPECT_EQ(-1, g.reverter());
    ASSERT_EQ(4, c.amb.interacao.textos().size());
    EXPECT_EQ(QStringLiteral("RESPONDA A PERGUNTA ABAIXO COM ATENÇÃO!!!") + CR + CR
                  + QStringLiteral("VOCÊ JÁ ENVIOU ALGUM ARQUIVO DE REMESSA HOJE PARA O BANCO?"),
              c.amb.interacao.textos()[1]);
    // The third question's default button is Yes.
    EXPECT_EQ(Resposta::Sim, c.amb.interacao.mensagens()[2].padrao);
    EXPECT_EQ(QStringLiteral("Não existe necessidade de reverter as remessas enviadas hoje."), c.amb.interacao.textos()[3]);
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.amanha));

    // No to the first question: nothing.
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Nao);
    // No to the first question returns -1 after one message.
    EXPECT_EQ(-1, g.reverter());
    EXPECT_EQ(1, c.amb.interacao.textos().size());

    // Yes, not sent: today's registrations go back to not sent; write-offs stay.
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Nao);
    // Yes then No clears today's CobDataRem on the three registrations. enviadoOntem becomes null
    // rather than getting yesterday's date back.
    EXPECT_EQ(3, g.reverter());
    EXPECT_EQ(QStringLiteral("Processamento concluído. Nº de registros alterados: 3"), c.amb.interacao.textos().last());
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), c.amanha).isNull());
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), c.enviadoOntem).isNull());
    // The write-off sent today keeps its date.
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.baixaCr1));
    // The file and the remittance number stay.
    EXPECT_EQ(1, arquivosEm(c.pasta).size());
    EXPECT_EQ(16, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));

    // They are selected again by the next run.
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Sim);
    // The clock moves to 14:20, and the reverted rows are selected again as three registrations.
    c.amb.relogio.definir(QDateTime(QDate(2026, 3, 9), QTime(14, 20)));
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    EXPECT_EQ(3, c.resultado.registros);
}

TEST(GeracaoRemessa, ReversaoUsaODiaDoCliqueEMostraSoOErro)
{
    Cenario c;
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    GeracaoRemessa g(c.amb.ctx);   // the screen opened on the 9th...
    // The clock crosses midnight after the object is built. reverter reads today when it is
    // called, finds nothing dated the 10th and returns 0.
    c.amb.relogio.definir(QDateTime(QDate(2026, 3, 10), QTime(0, 5)));
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Nao);
    EXPECT_EQ(0, g.reverter());    // ...but the click is on the 10th: yesterday's sends stay
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.amanha));

    // A failing update: its error only.
    MotorTeste::criarFalha(c.amb.banco(), QStringLiteral("falha_simulada"), QStringLiteral("before update"),
                           QStringLiteral("tabcr1"), {}, QStringLiteral("tabela bloqueada (simulado)"));
    // Back on the 9th, the trigger makes the update fail: the result is -1 and the third message
    // carries the error.
    c.amb.relogio.definir(QDateTime(QDate(2026, 3, 9), QTime(18, 0)));
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Nao);
    EXPECT_EQ(-1, g.reverter());
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(3, msgs.size());
    EXPECT_TRUE(msgs[2].texto.startsWith(QStringLiteral("Erro ao reverter remessas geradas: "))) << msgs[2].texto.toStdString();
    EXPECT_EQ(QStringLiteral("ERRO"), msgs[2].titulo);
    for (const QString &t : c.amb.interacao.textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("Processamento concluído")));
}

TEST(GeracaoRemessa, ContagemDeHoje)
{
    Cenario c;
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    PainelGravado painel;
    GeracaoRemessa g(c.amb.ctx, &painel);
    c.amb.interacao.limpar();
    // Four TabCr1 rows carry today's date; the count is shown both as a message and as the panel's
    // last status.
    EXPECT_EQ(4, g.contarEnviadosHoje());
    EXPECT_EQ(QStringList{QStringLiteral("Total de registros enviados para remessa hoje: 4")}, c.amb.interacao.textos());
    EXPECT_EQ(QStringLiteral("Total de registros enviados para remessa hoje: 4"), painel.statusMostrados.last());
}

TEST(GeracaoRemessa, AberturaDaTela)
{
    Cenario c;
    c.amb.ctx.IniPrograma->gravarTexto(QStringLiteral("Bradesco"), QStringLiteral("PastaSalvarRemessa"), QStringLiteral("/srv/remessas"));
    GeracaoRemessa g(c.amb.ctx);
    // The bank text joins Banco and CedenteConta, the date uses dd/MM/yyyy, and the proposed
    // folder comes from the ini section named after the account's Banco.
    EXPECT_EQ(QStringLiteral("Banco: Bradesco - 12345"), g.textoBanco());
    EXPECT_EQ(QStringLiteral("Data: 09/03/2026"), g.textoData());
    EXPECT_EQ(QStringLiteral("/srv/remessas"), g.pastaProposta());
}

TEST(GeracaoRemessa, PercentualEmPontoFixo)
{
    struct Caso {
        const char *base;
        double percentual;
        const char *esperado;
    };
    // The result is base times percentual over 100, kept to four decimals and printed without
    // trailing zeros: 150.00 x 0.0333333 / 100 = 0.04999995, which becomes 0.05.
    const Caso casos[] = {
        {"150.00", 0.0333333, "0.05"},
        {"100000.00", 0.033333, "33.333"},    // a 4-place rate would give 33.33
        {"1000.00", 0.1, "1"},                // 0.1 is not exact in binary
        {"0.05", 1, "0.0005"},
        {"0.01", 0.5, "0"},                   // 0.00005: half to even at the fourth place
        {"0.03", 0.5, "0.0002"},              // 0.00015 -> 0.0002
        {"99.90", 0, "0"},
        {"-10.00", 2, "-0.2"},
    };
    for (const Caso &c : casos) {
        const Dinheiro r = PercentualDe(*Dinheiro::deTexto(QString::fromLatin1(c.base)), c.percentual);
        EXPECT_EQ(QString::fromLatin1(c.esperado), r.paraTextoSimples()) << c.base << " x " << c.percentual;
    }
}

TEST(GeracaoRemessa, UFValida)
{
    struct Caso {
        const char *uf;
        bool valida;
    };
    // Case and outer spaces are ignored, and dots, hyphens and slashes between the letters are
    // dropped while a comma is not. The two letters left must be a listed code, which CA, LA and
    // XE are not.
    const Caso casos[] = {{"SP", true}, {"sp", true}, {"S.P.", true}, {" RJ ", true}, {"E-X", true}, {"M/G", true},
                          {"XX", false}, {"", false}, {"S", false}, {"SPX", false}, {"P,", false}, {",", false},
                          {"AC", true}, {"EX", true}, {"TO", true}, {"CA", false}, {"LA", false}, {"XE", false}};
    for (const Caso &c : casos) EXPECT_EQ(c.valida, UFValida(QString::fromLatin1(c.uf))) << c.uf;
}

} // namespace

namespace {

// The whole run on the demo data folder, for its Bradesco account.
TEST(GeracaoRemessa, PastaDemoBradesco)
{
    // The demo folder with 400 titles dated 2026-03-02. The context is assembled by hand, with Yes
    // as the scripted answer to every question.
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 400, .hoje = QDate(2026, 3, 2)});
    QTemporaryDir temp;
    InteracaoRoteirizada interacao;
    interacao.definirRespostaPadrao(Resposta::Sim);
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(16, 40)));
    Contexto ctx(interacao, relogio);
    ctx.PastaDados = demo.pasta();
    ctx.PastaPrograma = temp.path();
    ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
    ctx.IniPrograma = std::make_unique<ArquivoIni>(temp.path() + QStringLiteral("/Configuracoes.ini"));
    ctx.LogPrincipal.abrir(temp.path() + QStringLiteral("/Quitanor.log"));
    ctx.LogErros.abrir(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
    ctx.abrirBancoDados();
    Consulta &b = *ctx.qryBancos;
    // Exactly one active account of bank 237 is expected.
    b.adicionar(QStringLiteral("select * from tabbanco where numero=237 and inativo=false"));
    b.abrir();
    ASSERT_EQ(1, b.quantidade());
    ctx.BancoSelecionado = b.campo(QStringLiteral("Controle")).paraTexto();
    Consulta antes(*ctx.BancoDados);
    // A snapshot of every TabCr1 CobDataRem before the run, to compare with afterwards.
    antes.adicionar(QStringLiteral("select controle, cobdatarem from tabcr1 order by controle"));
    antes.abrir();
    std::map<qint64, QString> remAntes;
    for (; !antes.fim(); antes.proximo())
        remAntes[antes.campo(QStringLiteral("controle")).paraInteiro()] = antes.campo(QStringLiteral("cobdatarem")).paraTexto();

    GeracaoRemessa g(ctx);
    ASSERT_EQ(Desfecho::Concluida, g.gerar(temp.path()));
    const auto &r = g.resultado();
    ASSERT_GT(r.registros, 0);

    // Both copies, byte for byte; every line 400 + CR LF, numbered; one type 1 record per title.
    const QByteArray bytes = lerArquivo(r.arquivo);
    EXPECT_EQ(bytes, lerArquivo(r.arquivoHistorico));
    QList<QByteArray> linhas;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype fim = bytes.indexOf("\r\n", i);
        ASSERT_GE(fim, 0);
        linhas << bytes.mid(i, fim - i);
        i = fim + 2;
    }
    int detalhes = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        ASSERT_EQ(400, linhas[i].size()) << i + 1;
        EXPECT_EQ(QByteArray::number(i + 1).rightJustified(6, '0'), linhas[i].right(6));
        if (linhas[i][0] == '1') ++detalhes;
    }
    // One type 1 detail line per title.
    EXPECT_EQ(r.titulos, detalhes);

    // CobDataRem is today exactly on the TabCr1 rows written; every other row kept its value.
    QList<qint64> esperadas = r.chavesRegistradas + r.chavesBaixaCr1;
    // The keys expected to carry today are the registrations and the TabCr1 write-offs, sorted to
    // match the query's order.
    std::sort(esperadas.begin(), esperadas.end());
    Consulta depois(*ctx.BancoDados);
    depois.adicionar(QStringLiteral("select controle, cobdatarem from tabcr1 order by controle"));
    depois.abrir();
    QList<qint64> hoje;
    for (; !depois.fim(); depois.proximo()) {
        const qint64 k = depois.campo(QStringLiteral("controle")).paraInteiro();
        const QString rem = depois.campo(QStringLiteral("cobdatarem")).paraTexto();
        // Rows dated today are collected; any other row must equal its snapshot.
        if (rem == QLatin1String("2026-03-02")) hoje << k;
        else EXPECT_EQ(remAntes[k], rem) << k;
    }
    EXPECT_EQ(esperadas, hoje);
}

// Every account of the demo folder has receivables of customers with an alphanumeric CNPJ: each
// bank's file carries the 14 characters in the payer's inscription (221-234), as a company (02).
TEST(GeracaoRemessa, PagadorComCNPJAlfanumericoEmTodosOsBancos)
{
    PastaDemo demo(PastaDemo::Opcoes{.titulos = 60, .hoje = QDate(2026, 3, 2)});
    BancoHost host(demo.pasta());
    Consulta contas(host);
    contas.adicionar(QStringLiteral("select controle, numero from tabbanco where inativo=false order by controle"));
    contas.abrir();
    // Nine active accounts, each run once on a fresh context.
    ASSERT_EQ(9, contas.quantidade());
    for (; !contas.fim(); contas.proximo()) {
        const QString conta = contas.campo(QStringLiteral("controle")).paraTexto();
        SCOPED_TRACE("banco " + contas.campo(QStringLiteral("numero")).paraTexto().toStdString());
        QTemporaryDir temp;
        InteracaoRoteirizada interacao;
        interacao.definirRespostaPadrao(Resposta::Sim);
        RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(16, 40)));
        Contexto ctx(interacao, relogio);
        ctx.PastaDados = demo.pasta();
        ctx.PastaPrograma = temp.path();
        ctx.IniQEL = std::make_unique<ArquivoIni>(demo.arquivo(QStringLiteral("qel.ini")));
        ctx.IniPrograma = std::make_unique<ArquivoIni>(temp.path() + QStringLiteral("/Configuracoes.ini"));
        ctx.LogPrincipal.abrir(temp.path() + QStringLiteral("/Quitanor.log"));
        ctx.LogErros.abrir(demo.arquivo(QStringLiteral("Quitanor_erros.log")));
        ctx.abrirBancoDados();
        ctx.qryBancos->adicionar(QStringLiteral("select * from tabbanco where controle=") + conta);
        ctx.qryBancos->abrir();
        ctx.BancoSelecionado = conta;

        GeracaoRemessa g(ctx);
        ASSERT_EQ(Desfecho::Concluida, g.gerar(temp.path()));
        const QByteArray bytes = lerArquivo(g.resultado().arquivo);
        int alfanumericos = 0;
        for (const QByteArray &linha : bytes.split('\n')) {
            const QByteArray inscricao = linha.mid(220, 14);
            // Skips short pieces (such as the empty one after the last LF), inscriptions that read
            // as a positive number, and all zeros. What remains and validates as a CNPJ holds
            // letters.
            if (linha.size() < 400 || inscricao.toULongLong() > 0 || inscricao == "00000000000000") continue;
            if (!Textos::cnpjValido(QString::fromLatin1(inscricao))) continue;
            ++alfanumericos;
            EXPECT_EQ("02", linha.mid(218, 2)) << linha.toStdString();
        }
        EXPECT_GT(alfanumericos, 0);
    }
}

} // namespace

namespace {

TEST(GeracaoRemessa, NumeroQueNaoSeGravaPerguntaSeTentaDeNovo)
{
    Cenario c;
    // qel.ini in a folder that does not exist: it reads as empty and every write fails.
    c.amb.ctx.IniQEL = std::make_unique<ArquivoIni>(c.amb.temp.path() + QStringLiteral("/sumiu/qel.ini"));
    // Answers: confirm, retry once, then give up on saving the number.
    c.amb.interacao.responder(Resposta::Sim).responder(Resposta::Sim).responder(Resposta::Nao);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(4, msgs.size());
    for (int i : {1, 2}) {
        EXPECT_EQ(QStringLiteral("ERRO na gravação do número da próxima remessa (2). Tentar novamente?"), msgs[i].texto);
        EXPECT_EQ(Botoes::SimNao, msgs[i].botoes);
    }
    EXPECT_TRUE(msgs[3].texto.startsWith(QStringLiteral("Arquivo de remessa")));
    // The empty ini gives no stored number, so this remittance is 1 and the number to save next is
    // 2.
    EXPECT_EQ(1, c.resultado.numeroRemessa);
    // Giving up logs the number that was in fact saved, 0.
    EXPECT_TRUE(c.amb.ctx.ErrosExecucao.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("ERRO AO SALVAR NÚMERO DA PRÓXIMA REMESSA! NÚMERO QUE FOI SALVO: 0")));
    // The marks stay even though the number was not saved.
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.amanha));
}

TEST(GeracaoRemessa, PastaPropostaQueNaoSeGravaNaoDesfazAExecucao)
{
    Cenario c;
    // The program's ini cannot be written, yet failing to store the proposed folder undoes neither
    // the file nor the marks.
    c.amb.ctx.IniPrograma = std::make_unique<ArquivoIni>(c.amb.temp.path() + QStringLiteral("/sumiu/Configuracoes.ini"));
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    EXPECT_TRUE(c.amb.interacao.textos().last().startsWith(QStringLiteral("Arquivo de remessa")));
    EXPECT_TRUE(QFileInfo::exists(c.resultado.arquivo));
    EXPECT_EQ(QStringLiteral("2026-03-09"), c.cobDataRem(c.amanha));
}

// Banco do Brasil: a NumDoc that starts with the agreement becomes the document number from its
// 8th character, in the title and in TabCr1, and the account's numbering is cut the same way;
// a run that fails changes neither.
TEST(GeracaoRemessa, BancoDoBrasilNumDocSemConvenio)
{
    AmbienteRemessa amb;
    // The 7-character agreement 1234567 prefixes NumDoc 12345670000000123, so cutting it leaves
    // 0000000123. The account's Inicial, trimmed, becomes 0000000100 the same way.
    const qint64 conta = amb.contaBradesco({{QStringLiteral("Banco"), QStringLiteral("Banco do Brasil")},
                                            {QStringLiteral("Numero"), 1},
                                            {QStringLiteral("Convenio"), QStringLiteral("1234567")},
                                            {QStringLiteral("Carteira"), QStringLiteral("18")},
                                            {QStringLiteral("Inicial"), QStringLiteral(" 12345670000000100 ")}});
    amb.escolherConta(conta);
    const qint64 cli = amb.cliente(QStringLiteral("A"), QStringLiteral("52998224725"));
    const qint64 r = amb.receber(conta, cli, amb.pedido(cli), QStringLiteral("12345670000000123"), amb.hoje().addDays(5));
    const qint64 outro = amb.receber(conta, cli, amb.pedido(cli), QStringLiteral("555"), amb.hoje().addDays(5));
    amb.interacao.responder(Resposta::Sim);
    GeracaoRemessa g(amb.ctx);
    const Desfecho d = g.gerar(amb.programa);
    const QString numDoc = amb.valor(QStringLiteral("TabCr1"), QStringLiteral("NumDoc"), r).toString();
    const QString inicial = amb.valor(QStringLiteral("TabBanco"), QStringLiteral("Inicial"), conta).toString();
    if (d == Desfecho::Concluida) {
        EXPECT_EQ(QStringLiteral("0000000123"), numDoc);
        EXPECT_EQ(QStringLiteral("0000000100"), inicial);
        // A NumDoc without the agreement prefix is left as it was.
        EXPECT_EQ(QStringLiteral("555"), amb.valor(QStringLiteral("TabCr1"), QStringLiteral("NumDoc"), outro).toString());
        // The file still carries the full number, agreement included.
        EXPECT_TRUE(lerArquivo(g.resultado().arquivo).contains("12345670000000123"));
    } else {
        // Without the bank's layout in this build the run stops: nothing of it may remain.
        EXPECT_EQ(Desfecho::Erro, d);
        EXPECT_EQ(QStringLiteral("12345670000000123"), numDoc);
        EXPECT_EQ(QStringLiteral(" 12345670000000100 "), inicial);
        EXPECT_TRUE(amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobDataRem"), r).isNull());
        EXPECT_FALSE(QDir(amb.programa + QStringLiteral("/Remessas")).exists()
                     && !arquivosEm(amb.programa + QStringLiteral("/Remessas")).isEmpty());
    }
}

} // namespace

namespace {

// A link under the file's name that points nowhere still takes the name: writing through it
// would create a file somewhere else.
TEST(GeracaoRemessa, LinkSemDestinoOcupaONome)
{
    Cenario c;
    const QString fora = c.amb.temp.path() + QStringLiteral("/fora.rem");
    // A dangling symbolic link takes the run's file name.
    ASSERT_TRUE(QFile::link(fora, c.pasta + QStringLiteral("/03091405.rem")));
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    EXPECT_EQ(QStringLiteral("03091405_2.rem"), c.resultado.nomeArquivo);
    // The link's target was never created and the link itself is left in place.
    EXPECT_FALSE(QFileInfo::exists(fora));
    EXPECT_TRUE(QFileInfo(c.pasta + QStringLiteral("/03091405.rem")).isSymLink());
    EXPECT_EQ(lerArquivo(c.resultado.arquivo), lerArquivo(c.resultado.arquivoHistorico));
}

} // namespace

namespace {

// The file cannot get its final name after the marks were committed: the marks are undone, the
// number is given back, and no file is left.
TEST(GeracaoRemessa, ArquivoSemNomeFinalDesfazAsMarcas)
{
    Cenario c;
    c.amb.interacao.responder(Resposta::Sim);
    GeracaoRemessa g(c.amb.ctx);
    // Replaces the final rename with one that fails and sets errno to EIO.
    g.renomearArquivo = [](const QString &, const QString &) {
        errno = EIO;
        return false;
    };
    EXPECT_EQ(Desfecho::Fechar, g.gerar(c.pasta));
    const auto msgs = c.amb.interacao.mensagens();
    ASSERT_EQ(2, msgs.size());
    EXPECT_EQ(QStringLiteral("ERRO! O arquivo NÃO foi gerado."), msgs[1].texto);
    EXPECT_EQ(QStringLiteral("ERRO"), msgs[1].titulo);
    EXPECT_EQ(QStringList(), arquivosEm(c.pasta));
    EXPECT_EQ(QStringList(), arquivosEm(c.amb.programa + QStringLiteral("/Remessas")));
    EXPECT_EQ(QString(), c.cobDataRem(c.amanha));
    // Undoing restores the earlier values: the row sent yesterday gets yesterday's date back
    // instead of null.
    EXPECT_EQ(c.amb.hoje().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), c.cobDataRem(c.enviadoOntem));
    EXPECT_EQ(QString(), c.cobDataRem(c.baixaCr2, QStringLiteral("TabCr2")));
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr2"), QStringLiteral("CobStatus"), c.baixaCr2).isNull());
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr2"), QStringLiteral("CobStatusDH"), c.baixaCr2).isNull());
    // The TabCr1 write-off regains its old date and loses its status.
    EXPECT_EQ(c.amb.hoje().addDays(-91).toString(QStringLiteral("yyyy-MM-dd")), c.cobDataRem(c.baixaCr1));
    EXPECT_TRUE(c.amb.valor(QStringLiteral("TabCr1"), QStringLiteral("CobStatus"), c.baixaCr1).isNull());
    EXPECT_EQ(0, c.amb.contar(QStringLiteral("select controle from tabcr1 where cobdatarem=:pHoje"),
                              {{QStringLiteral("pHoje"), c.amb.hoje()}}));
    EXPECT_EQ(15, c.amb.ctx.IniQEL->lerInteiro(QStringLiteral("Quitanor.exe"), QStringLiteral("NumeroRemessa%1").arg(c.conta)));

    // The next run works as if nothing had happened.
    c.amb.interacao.limpar();
    c.amb.interacao.responder(Resposta::Sim);
    ASSERT_EQ(Desfecho::Concluida, c.gerar());
    // The next run writes the same five titles under the base name, since the failed run left
    // nothing behind.
    EXPECT_EQ(5, c.resultado.titulos);
    EXPECT_EQ(QStringLiteral("03091405.rem"), c.resultado.nomeArquivo);
}

} // namespace
