// A return run on the Bradesco return fixture and on generated Bradesco files: every path of
// applying an occurrence, the cash book, the record of the file and the refusals.
#include "AmbienteRetorno.h"
#include "RetornoBradesco.h"
#include "RetornoCaixa.h"
#include "app/Log.h"
#include "base/Texto1252.h"
#include "plataforma/Sistema.h"
#include "remessa/CodigoCobStatus.h"
#include <QCryptographicHash>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace rb = retorno_bradesco;

// Turns a dot-decimal literal such as "193.20" into a Dinheiro, so expectations compare exact
// money values rather than floating point. The optional is dereferenced directly, so every literal
// passed here is well formed.
Dinheiro D(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

// QFile::readAll on a file that did not open returns an empty array. A missing file then shows up
// as a failed comparison rather than a crash.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The build defines QUITANOR_FIXTURES, and literal concatenation joins it with the relative path
// at compile time.
QString fixture()
{
    return QStringLiteral(QUITANOR_FIXTURES "/bradesco/retorno.ret");
}

// Short converter so that QStrings can be streamed into gtest failure messages.
std::string s(const QString &t)
{
    return t.toStdString();
}

// The main log as text.
QString logPrincipal(const AmbienteRetorno &amb)
{
    // The log file is written as bytes; decoding it with Texto1252 lets accented messages be
    // compared with QString literals.
    return Texto1252::decodificar(lerArquivo(amb.ctx.LogPrincipal.caminho()));
}

// Matches a fragment anywhere in any line. Tests can then check a message's start while its tail,
// such as the text after "48-", is left free.
bool contem(const QStringList &linhas, const QString &trecho)
{
    for (const QString &l : linhas)
        if (l.contains(trecho))
            return true;
    return false;
}

// The receivables the fixture's eight titles belong to.
struct ReceberFixture {
    // One TabCr1 controle per fixture title, in the fixture's document order 0101-1 to 0108-1.
    qint64 confirmado, recusado, pago, pagoAposBaixa, baixado, tarifa, protesto, desconhecido;
};

// The first two receivables are created with null CobDataReg and CobStatus, so that confirmation
// and refusal visibly set them. The others keep the defaults of amb.receber, which include a
// registration date and a status.
ReceberFixture receberFixture(AmbienteRetorno &amb)
{
    ReceberFixture r{};
    const std::map<QString, QVariant> semRegistro{{QStringLiteral("CobDataReg"), QVariant()},
                                                  {QStringLiteral("CobStatus"), QVariant()}};
    r.confirmado = amb.receber(QStringLiteral("0101-1"), QStringLiteral("150.00"), QDate(2026, 4, 10), semRegistro);
    r.recusado = amb.receber(QStringLiteral("0102-1"), QStringLiteral("99.90"), QDate(2026, 4, 10), semRegistro);
    r.pago = amb.receber(QStringLiteral("0103-1"), QStringLiteral("193.20"), QDate(2026, 3, 5));
    r.pagoAposBaixa = amb.receber(QStringLiteral("0104-1"), QStringLiteral("80.00"), QDate(2026, 2, 1));
    r.baixado = amb.receber(QStringLiteral("0105-1"), QStringLiteral("45.00"), QDate(2026, 4, 10));
    r.tarifa = amb.receber(QStringLiteral("0106-1"), QStringLiteral("10.00"), QDate(2026, 4, 10));
    r.protesto = amb.receber(QStringLiteral("0107-1"), QStringLiteral("123.45"), QDate(2026, 4, 10));
    r.desconhecido = amb.receber(QStringLiteral("0108-1"), QStringLiteral("1.00"), QDate(2026, 4, 10));
    return r;
}

TEST(ProcessamentoRetorno, ArquivoDoBradescoAplicadoPorInteiro)
{
    AmbienteRetorno amb;
    const ReceberFixture r = receberFixture(amb);
    QString tituloErros;
    QStringList linhasErros;
    // Captures the error window's caption and lines instead of showing it, for the checks at the
    // end.
    amb.acompanhamento.mostrarErros = [&](const QString &t, const QStringList &l) {
        tituloErros = t;
        linhasErros = l;
    };
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()));
    // amb.ultimo keeps the ProcessamentoRetorno of the last processar call, so its counters can be
    // read afterwards.
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const ContadoresRetorno &c = amb.ultimo->contadores();

    // Messages: the count before the work, the summary at the end.
    const QStringList textos = amb.interacao.textos();
    // Exactly two messages: nothing else, such as a confirmation or an error box, may reach the
    // operator on this file.
    ASSERT_EQ(2, textos.size());
    EXPECT_EQ(QStringLiteral("Nº de registros que serão processados: 8"), textos[0]);
    // The summary joins its lines with a lone CR. Baixas is 1 yet has no line here, so the summary
    // lists only some counters.
    EXPECT_EQ(QStringLiteral("Arquivo de retorno processado.\rRegistros atualizados: 8\rQuitados: 2"), textos[1]);
    EXPECT_EQ(2, c.quitados);
    EXPECT_EQ(1, c.baixas);

    // Registration confirmed: the bank's date and the code of the kind.
    EXPECT_EQ(QStringLiteral("14/03/2026"), amb.campo("TabCr1", "CobDataReg", r.confirmado).paraDataHora().paraTexto());
    // CodigoCobStatus maps an occurrence kind to the integer stored in CobStatus, so the test does
    // not hard-code the numbers.
    EXPECT_EQ(CodigoCobStatus(toRetornoRegistroConfirmado), amb.campo("TabCr1", "CobStatus", r.confirmado).paraInteiro());
    // CobStatusDH takes the environment's clock at processing time, not the bank's date.
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30"),
              amb.campo("TabCr1", "CobStatusDH", r.confirmado).paraDataHora().paraTextoComHora());

    // Refused: status, no registration date, listed and its reasons logged.
    EXPECT_EQ(CodigoCobStatus(toRetornoRegistroRecusado), amb.campo("TabCr1", "CobStatus", r.recusado).paraInteiro());
    EXPECT_TRUE(amb.campo("TabCr1", "CobDataReg", r.recusado).ehNulo());
    EXPECT_EQ(QStringList{QStringLiteral("0102-1")}, c.recusados);
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao,
                       QStringLiteral("Registro do título 0102-1 recusado pelo banco, motivo: 08-Nosso número inválido | 48-")));
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao,
                       QStringLiteral("Documentos que tiveram o registro recusado pelo banco: 0102-1")));

    // Paid in full: moved from TabCr1 to TabCr2 with what was paid (200.00 + 3.20 - 10.00).
    EXPECT_EQ(0, amb.contar("TabCr1", QStringLiteral("controle=%1").arg(r.pago)));
    // Valor is replaced by what was paid, so TotalPago and Valor agree on the settled row.
    EXPECT_EQ(D("193.20"), amb.campo("TabCr2", "TotalPago", r.pago).paraDinheiro());
    EXPECT_EQ(D("193.20"), amb.campo("TabCr2", "Valor", r.pago).paraDinheiro());
    EXPECT_EQ(QStringLiteral("13/03/2026"), amb.campo("TabCr2", "DataQuita", r.pago).paraDataHora().paraTexto());
    EXPECT_EQ(QStringLiteral("0103-1"), amb.campo("TabCr2", "NumDoc", r.pago).paraTexto());
    EXPECT_EQ(QStringLiteral("C1"), amb.campo("TabCr2", "TagCliente", r.pago).paraTexto());
    // The registration date given by receber moves to TabCr2 with the row.
    EXPECT_EQ(QStringLiteral("02/03/2026"), amb.campo("TabCr2", "CobDataReg", r.pago).paraDataHora().paraTexto());
    EXPECT_EQ(CodigoCobStatus(toRetornoLiquidado), amb.campo("TabCr2", "CobStatus", r.pago).paraInteiro());
    EXPECT_EQ(CodigoCobStatus(toRetornoLiquidadoAposBaixaOuNaoRegistro),
              amb.campo("TabCr2", "CobStatus", r.pagoAposBaixa).paraInteiro());
    EXPECT_EQ(D("80.00"), amb.campo("TabCr2", "TotalPago", r.pagoAposBaixa).paraDinheiro());

    // Written off by the bank: stays open, out of registered collection.
    EXPECT_EQ(QString::number(r.baixado), amb.campo("TabCr1", "NumDoc", r.baixado).paraTexto());
    EXPECT_TRUE(amb.campo("TabCr1", "LkBanco", r.baixado).ehNulo());
    EXPECT_TRUE(amb.campo("TabCr1", "CobStatus", r.baixado).ehNulo());
    EXPECT_EQ(QStringLiteral("LOJA TESTE"), amb.campo("TabCr1", "Local", r.baixado).paraTexto());
    // The note is built as clock time, reason, then the old values separated by lone CRs, ending
    // with the occurrence code and its text.
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30 - Alteração de dados devido a baixa do título direto no banco. "
                             "Dados anteriores:\rNº do documento: 0105-1\rRegistro do boleto: 02/03/2026\r"
                             "Ocorrência retornada: 09-Baixado Automaticamente via Arquivo"),
              amb.campo("TabCr1", "Obs", r.baixado).paraTexto());

    // Kinds this run does not treat: status stored, reported.
    EXPECT_EQ(CodigoCobStatus(toRetornoRecebimentoInstrucaoProtestar),
              amb.campo("TabCr1", "CobStatus", r.protesto).paraInteiro());
    // Untreated kinds are reported as the document, then the occurrence code followed by a dash
    // and its description.
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Documento 0107-1 contém ocorrência não tratada: 19-")));
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Documento 0106-1 contém ocorrência não tratada: 28-")));

    // Cash book: one credit of both payments linked to the receivables, one debit of 3 fees.
    Consulta cx(amb.banco());
    cx.adicionar(QStringLiteral("select * from tabcx1 order by controle"));
    cx.abrir();
    // Ordered by controle, the credit is created before the fee debit.
    ASSERT_EQ(2, cx.quantidade());
    const qint64 credito = cx.campo(QStringLiteral("Controle")).paraInteiro();
    EXPECT_EQ(QStringLiteral("C"), cx.campo(QStringLiteral("Operacao")).paraTexto());
    EXPECT_EQ(QStringLiteral("Cobrança - Liquidação de 2 títulos"), cx.campo(QStringLiteral("Historico")).paraTexto());
    // 273.20 = 193.20 + 80.00, the two titles that were settled.
    EXPECT_EQ(D("273.20"), cx.campo(QStringLiteral("Valor")).paraDinheiro());
    EXPECT_EQ(QStringLiteral("16/03/2026"), cx.campo(QStringLiteral("Data")).paraDataHora().paraTexto());
    EXPECT_EQ(5, cx.campo(QStringLiteral("LkConta")).paraInteiro());
    EXPECT_EQ(1, cx.campo(QStringLiteral("LkCaixa")).paraInteiro());
    // LkUser 4 is the user AmbienteRetorno logs in with; the file record below carries the same
    // value.
    EXPECT_EQ(4, cx.campo(QStringLiteral("LkUser")).paraInteiro());
    EXPECT_EQ(0, cx.campo(QStringLiteral("LkEst3a")).paraInteiro());
    // Both settled rows point at the one credit entry, which is how a payment is traced back to
    // its cash entry.
    EXPECT_EQ(credito, amb.campo("TabCr2", "LkCx1", r.pago).paraInteiro());
    EXPECT_EQ(credito, amb.campo("TabCr2", "LkCx1", r.pagoAposBaixa).paraInteiro());
    cx.proximo();
    EXPECT_EQ(QStringLiteral("D"), cx.campo(QStringLiteral("Operacao")).paraTexto());
    EXPECT_EQ(QStringLiteral("Cobrança - Tarifas ref. 3 títulos"), cx.campo(QStringLiteral("Historico")).paraTexto());
    // -7.35 = 3 × 2.45: the fee is charged per settled or written-off title (2 + 1, as the note
    // below states), and it is negative on a debit.
    EXPECT_EQ(D("-7.35"), cx.campo(QStringLiteral("Valor")).paraDinheiro());
    EXPECT_EQ(7, cx.campo(QStringLiteral("LkConta")).paraInteiro());
    EXPECT_EQ(QStringLiteral("Tarifa por título: R$ 2,45\rQuitados: 2\rBaixados: 1"),
              cx.campo(QStringLiteral("Obs")).paraTexto());

    // The file's record: digest, names, count and the whole text.
    Consulta ret(amb.banco());
    ret.adicionar(QStringLiteral("select * from tabcobret"));
    ret.abrir();
    ASSERT_EQ(1, ret.quantidade());
    const QByteArray bytes = lerArquivo(fixture());
    // The digest is the upper-case hex MD5 of the raw bytes. Later runs use it to refuse the same
    // content under any name.
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper()),
              ret.campo(QStringLiteral("MD5")).paraTexto());
    EXPECT_EQ(QStringLiteral("CN150301.ret"), ret.campo(QStringLiteral("Arquivo")).paraTexto());
    EXPECT_EQ(8, ret.campo(QStringLiteral("QuantReg")).paraInteiro());
    EXPECT_EQ(amb.conta, ret.campo(QStringLiteral("LkBanco")).paraInteiro());
    EXPECT_EQ(4, ret.campo(QStringLiteral("LkUser")).paraInteiro());
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30"), ret.campo(QStringLiteral("DataHora")).paraDataHora().paraTextoComHora());
    // The stored text equals the raw bytes. Conteudo is normalised to CR LF lines, so this holds
    // because the fixture's lines already end that way.
    EXPECT_EQ(QString::fromLatin1(bytes), ret.campo(QStringLiteral("Conteudo")).paraTexto());

    // The copy, the settings.
    EXPECT_EQ(bytes, lerArquivo(amb.programa + QStringLiteral("/Retornos/Bradesco Centro/CN150301.ret")));
    // The source folder is remembered, with a trailing slash, under the account's section, so the
    // next file dialog starts there.
    EXPECT_EQ(amb.origem + u'/', amb.ctx.IniPrograma->lerTexto(QStringLiteral("Bradesco Centro"),
                                                               QStringLiteral("PastaLerRetorno")));
    EXPECT_EQ(QStringLiteral("16/03/2026"),
              amb.ctx.IniQEL->lerTexto(QStringLiteral("Quitanor.exe"), QStringLiteral("UltimaLeituraRetorno237")));
    // By default the file read is left in place; only the ApagarArquivoAposLeitura setting removes
    // it.
    EXPECT_TRUE(QFile::exists(caminho));

    // The error window: caption with the minute of the run, an empty line first.
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20 - Erros na leitura do arquivo de retorno CN150301.ret"), tituloErros);
    // The window's lines are a blank line, a heading, another blank line, and then ErrosExecucao
    // unchanged and in order.
    ASSERT_GE(linhasErros.size(), 4);
    EXPECT_EQ(QString(), linhasErros[0]);
    EXPECT_EQ(QStringLiteral("Erros ocorridos na leitura do arquivo CN150301.ret"), linhasErros[1]);
    EXPECT_EQ(QString(), linhasErros[2]);
    EXPECT_EQ(amb.ctx.ErrosExecucao, linhasErros.mid(3));
}

TEST(ProcessamentoRetorno, MesmoArquivoRecusadoNaSegundaVezAindaQueComOutroNome)
{
    AmbienteRetorno amb;
    receberFixture(amb);
    const QByteArray bytes = lerArquivo(fixture());
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("CN150301.ret"), bytes)));
    // foto captures the tables as text, so any change made by a refused run would show as a
    // difference.
    const QString antes = amb.foto();
    // The clock is moved forward so that the refusal message must show the first run's time and
    // not the present.
    amb.relogio.definir(QDateTime(QDate(2026, 3, 17), QTime(8, 0, 0)));
    for (const QString &nome : {QStringLiteral("CN150301.ret"), QStringLiteral("copia.ret")}) {
        amb.interacao.limpar();
        // The second name proves the check goes by content digest, not by file name.
        EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, amb.processar(amb.gravarArquivo(nome, bytes)));
        EXPECT_EQ(QStringList{QStringLiteral("O arquivo ") + nome
                              + QStringLiteral(" já foi processado em 16/03/2026 10:20:30")},
                  amb.interacao.textos());
        EXPECT_EQ(antes, amb.foto());
    }
}

TEST(ProcessamentoRetorno, ArquivoQueNadaMudouNaoEGravado)
{
    AmbienteRetorno amb;
    // Already confirmed: the confirmation changes nothing.
    amb.receber(QStringLiteral("0101-1"), QStringLiteral("150.00"), QDate(2026, 4, 10));
    // The receivable's default status already means registered, so record 02 changes nothing.
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN1.ret"), rb::arquivo({{.ocorrencia = "02", .documento = "0101-1", .nossoNumero = 101,
                                                 .valor = 15000}}));
    const QString antes = amb.foto();
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(QStringLiteral("Arquivo de retorno processado.\rRegistros atualizados: 0"), amb.interacao.textos().last());
    // A run that changes nothing leaves no TabCobRet row and no last-reading date, so the same
    // file may be processed again.
    EXPECT_EQ(antes, amb.foto());
    EXPECT_EQ(0, amb.contar("TabCobRet"));
    EXPECT_EQ(QString(), amb.ctx.IniQEL->lerTexto(QStringLiteral("Quitanor.exe"), QStringLiteral("UltimaLeituraRetorno237")));
    // Allowed again.
    amb.interacao.limpar();
    EXPECT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
}

// Paid amounts around the 1.00 tolerance: a shortfall of up to 1.00 settles the title.
TEST(ProcessamentoRetorno, FaltaDe099QuitaFaltaDe101QuitaParcialmente)
{
    // A1 pays 99.01 against 100.00, a shortfall of 0.99, which is within the 1.00 tolerance, so it
    // is settled. A2 pays 98.99, a shortfall of 1.01, so only a partial payment is recorded.
    AmbienteRetorno amb;
    const qint64 inteiro = amb.receber(QStringLiteral("A1"), QStringLiteral("100.00"), QDate(2026, 3, 20));
    const qint64 parcial = amb.receber(QStringLiteral("A2"), QStringLiteral("100.00"), QDate(2026, 3, 20),
                                       {{QStringLiteral("Obs"), QStringLiteral("cliente antigo")}});
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN2.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "A1", .nossoNumero = 1, .dataOcorrencia = "130326", .valor = 9901,
                      .pago = 9901, .credito = "160326"},
                     {.ocorrencia = "06", .documento = "A2", .nossoNumero = 2, .dataOcorrencia = "120326", .valor = 9899,
                      .pago = 9899, .credito = "160326"}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(1, c.quitados);
    EXPECT_EQ(1, c.quitadosParcialmente);
    // totalLiquidado counts partial payments too: 99.01 + 98.99 = 198.00.
    EXPECT_EQ(D("198.00"), c.totalLiquidado);
    EXPECT_EQ(QStringLiteral("Arquivo de retorno processado.\rRegistros atualizados: 2\rQuitados: 1\r"
                             "Quitados parcialmente: 1"),
              amb.interacao.textos().last());

    // The settled title keeps what was actually paid, 99.01, and the difference is reported in
    // ErrosExecucao.
    EXPECT_EQ(D("99.01"), amb.campo("TabCr2", "TotalPago", inteiro).paraDinheiro());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao,
                       QStringLiteral("Valor do documento A1 (99,01) diferente do valor no banco de dados (100)")));

    // The partial payment: TabCr3 with the bank's payment date, the receivable out of collection.
    Consulta p(amb.banco());
    p.adicionar(QStringLiteral("select * from tabcr3"));
    p.abrir();
    ASSERT_EQ(1, p.quantidade());
    EXPECT_EQ(parcial, p.campo(QStringLiteral("LkCr")).paraInteiro());
    EXPECT_EQ(D("98.99"), p.campo(QStringLiteral("Valor")).paraDinheiro());
    // The partial payment is dated with the record's occurrence date, not the credit date.
    EXPECT_EQ(QStringLiteral("12/03/2026"), p.campo(QStringLiteral("Data")).paraDataHora().paraTexto());
    EXPECT_EQ(D("98.99"), amb.campo("TabCr1", "TotalPago", parcial).paraDinheiro());
    // Divida = 100.00 - 98.99.
    EXPECT_EQ(D("1.01"), amb.campo("TabCr1", "Divida", parcial).paraDinheiro());
    EXPECT_EQ(QString::number(parcial), amb.campo("TabCr1", "NumDoc", parcial).paraTexto());
    EXPECT_EQ(QStringLiteral("Carteira"), amb.campo("TabCr1", "TipoCobra", parcial).paraTexto());
    EXPECT_EQ(QStringLiteral("LOJA TESTE"), amb.campo("TabCr1", "Local", parcial).paraTexto());
    EXPECT_TRUE(amb.campo("TabCr1", "LkBanco", parcial).ehNulo());
    EXPECT_TRUE(amb.campo("TabCr1", "CobDataReg", parcial).ehNulo());
    // The new note is appended after the existing Obs, with an empty line between them, and it
    // keeps the old place of payment, number and status.
    EXPECT_EQ(QStringLiteral("cliente antigo\r\r16/03/2026 10:20:30 - Alteração de dados devido ao valor pago ter "
                             "sido inferior ao valor do título. Dados anteriores:\rLocal de pagamento: Banco\r"
                             "Nº do documento: A2\rRegistro do boleto: 02/03/2026 - Status: 40\r"
                             "Ocorrência retornada: 06-Liquidação Normal"),
              amb.campo("TabCr1", "Obs", parcial).paraTexto());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao,
                       QStringLiteral("Valor pago no boleto A2 (R$ 98,99) é menor que o valor que deveria ser pago "
                                      "(R$ 100,00). O título foi quitado parcialmente, nº do documento foi alterado "
                                      "para ")
                           + QString::number(parcial)));
    // Both payments in the credit entry.
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='C' and valor=198 and "
                                                     "historico='Cobrança - Liquidação de 2 títulos'")));

    // The remaining debt is paid by a later run: the earlier partial payment is deducted.
    amb.interacao.limpar();
    // A later run pays the 1.01 left under the old document number A2.
    const QString segundo = amb.gravarArquivo(
        QStringLiteral("CN3.ret"), rb::arquivo({{.ocorrencia = "06", .documento = "A2", .nossoNumero = 2,
                                                 .dataOcorrencia = "130326", .valor = 101, .pago = 101}}));
    // The receivable left the account: its old number is not found any more.
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(segundo));
    // Because the first run replaced NumDoc with the controle, A2 is no longer found and nothing
    // is applied.
    EXPECT_EQ(QStringList{QStringLiteral("A2")}, amb.ultimo->contadores().naoEncontrados);
}

// Partial payments made before the run count against what the bank paid: for a receivable read
// ahead with the file's documents, and for one whose document comes again in the file (read anew).
TEST(ProcessamentoRetorno, PagamentosParciaisAnterioresDescontadosDoValorDevido)
{
    // P1 has 40.00 already paid and the bank pays 60.00, so 40 + 60 covers 100 and it is settled.
    // P2 has no earlier payment, so 60.00 is only partial. P3 has 10 + 20 paid before; its 02
    // record comes first and the 06 record that follows reads it anew, and 30 + 70 settles it.
    AmbienteRetorno amb;
    const qint64 lido = amb.receber(QStringLiteral("P1"), QStringLiteral("100.00"), QDate(2026, 3, 20));
    const qint64 semPagamentos = amb.receber(QStringLiteral("P2"), QStringLiteral("100.00"), QDate(2026, 3, 20));
    const qint64 deNovo = amb.receber(QStringLiteral("P3"), QStringLiteral("100.00"), QDate(2026, 3, 20));
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), lido}, {QStringLiteral("Valor"), QStringLiteral("40.00")}});
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), deNovo}, {QStringLiteral("Valor"), QStringLiteral("10.00")}});
    amb.inserir(QStringLiteral("TabCr3"), {{QStringLiteral("LkCr"), deNovo}, {QStringLiteral("Valor"), QStringLiteral("20.00")}});
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN4.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "P1", .nossoNumero = 1, .dataOcorrencia = "130326", .valor = 6000,
                      .pago = 6000, .credito = "160326"},
                     {.ocorrencia = "06", .documento = "P2", .nossoNumero = 2, .dataOcorrencia = "130326", .valor = 6000,
                      .pago = 6000, .credito = "160326"},
                     {.ocorrencia = "02", .documento = "P3", .nossoNumero = 3, .dataOcorrencia = "130326"},
                     {.ocorrencia = "06", .documento = "P3", .nossoNumero = 3, .dataOcorrencia = "130326", .valor = 7000,
                      .pago = 7000, .credito = "160326"}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(2, c.quitados);
    EXPECT_EQ(1, c.quitadosParcialmente);
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1").arg(lido)));
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1").arg(deNovo)));
    // Divida = 100.00 - 60.00, since P2 had nothing paid before.
    EXPECT_EQ(D("40.00"), amb.campo("TabCr1", "Divida", semPagamentos).paraDinheiro());
}

TEST(ProcessamentoRetorno, ValorPagoZeroComFaltaMaiorQueUmSoMudaOStatus)
{
    AmbienteRetorno amb;
    // Paid is left at its default in the record. Face 10.00 less a rebate of 10.00 means nothing
    // was paid, a shortfall of 50.00 against the receivable.
    const qint64 id = amb.receber(QStringLiteral("Z1"), QStringLiteral("50.00"), QDate(2026, 3, 20));
    // Face 10.00 with a rebate of 10.00: nothing paid.
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN4.ret"), rb::arquivo({{.ocorrencia = "06", .documento = "Z1", .nossoNumero = 9,
                                                 .valor = 1000, .abatimento = 1000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    // Only the status moves to liquidated. No partial payment, no move to TabCr2 and no credit
    // follow from a zero payment.
    EXPECT_EQ(CodigoCobStatus(toRetornoLiquidado), amb.campo("TabCr1", "CobStatus", id).paraInteiro());
    EXPECT_EQ(QStringLiteral("Z1"), amb.campo("TabCr1", "NumDoc", id).paraTexto());
    EXPECT_EQ(0, amb.contar("TabCr3"));
    EXPECT_EQ(0, amb.contar("TabCr2"));
    EXPECT_EQ(0, amb.contar("TabCx1", QStringLiteral("operacao='C'")));
}

TEST(ProcessamentoRetorno, BaixasPorCobBaixar)
{
    AmbienteRetorno amb;
    // The account's fine is set to 2, and the account is chosen again after the update so that the
    // run reads the changed row.
    amb.executarSql(QStringLiteral("update tabbanco set cobregmulta=2"));
    amb.escolherConta(amb.conta);
    const qint64 pedido = amb.inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), amb.clienteId}});
    const qint64 comPedido = amb.receber(QStringLiteral("B1"), QStringLiteral("60.00"), QDate(2026, 3, 20),
                                         {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("LkEst3a"), pedido}});
    const qint64 semPedido = amb.receber(QStringLiteral("B2"), QStringLiteral("60.00"), QDate(2026, 3, 20),
                                         {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("LkEst3a"), 0}});
    const qint64 pedidoApagado = amb.receber(QStringLiteral("B3"), QStringLiteral("60.00"), QDate(2026, 3, 20),
                                             {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("LkEst3a"), 999}});
    // Overdue since 04/02/2026, 0.1 % a day: 40 days on 16/03/2026.
    const qint64 vencido = amb.receber(QStringLiteral("B4"), QStringLiteral("100.00"), QDate(2026, 2, 4),
                                       {{QStringLiteral("CobBaixar"), 3}, {QStringLiteral("Juros"), 0.1}});
    // This receivable was not asked to be written off, so it is handled as a write-off made by the
    // bank, and its own fine of 5 stays instead of the account's 2.
    const qint64 outro = amb.receber(QStringLiteral("B5"), QStringLiteral("70.00"), QDate(2026, 3, 20),
                                     {{QStringLiteral("CobBaixar"), 0}, {QStringLiteral("CobRegMulta"), QStringLiteral("5")}});
    std::vector<rb::Detalhe> d;
    int nosso = 20;
    for (const char *doc : {"B1", "B2", "B3", "B4", "B5"})
        d.push_back({.ocorrencia = "09", .documento = doc, .nossoNumero = nosso++, .valor = 6000});
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("CN5.ret"), rb::arquivo(d))));
    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(5, c.baixas);
    // Two rows are deleted: B2, with no order, and B3, whose order 999 does not exist.
    EXPECT_EQ(2, c.apagados);

    // Asked by a remittance, the order still there: only the status.
    EXPECT_EQ(QStringLiteral("B1"), amb.campo("TabCr1", "NumDoc", comPedido).paraTexto());
    EXPECT_EQ(CodigoCobStatus(toRetornoBaixadoViaArquivo), amb.campo("TabCr1", "CobStatus", comPedido).paraInteiro());
    // No order (none linked, or the linked one is gone): the receivable is deleted.
    EXPECT_EQ(0, amb.contar("TabCr1", QStringLiteral("controle in (%1,%2)").arg(semPedido).arg(pedidoApagado)));

    // Overdue beyond the limit: the debt with 40 days of interest and the account's fine.
    EXPECT_EQ(D("106.00"), amb.campo("TabCr1", "Divida", vencido).paraDinheiro());
    EXPECT_EQ(D("2.00"), amb.campo("TabCr1", "CobRegMulta", vencido).paraDinheiro());
    EXPECT_EQ(QStringLiteral("Carteira"), amb.campo("TabCr1", "TipoCobra", vencido).paraTexto());
    EXPECT_EQ(QString::number(vencido), amb.campo("TabCr1", "NumDoc", vencido).paraTexto());
    EXPECT_TRUE(amb.campo("TabCr1", "CobBaixar", vencido).ehNulo());
    EXPECT_TRUE(amb.campo("TabCr1", "CobDataRem", vencido).ehNulo());
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30 - Alteração de dados devido a baixa do título por vencimento "
                             "superior a 30 dias. Dados anteriores:\rLocal de pagamento: Banco\rNº do documento: B4\r"
                             "Registro do boleto: 02/03/2026 - Status: 40\rOcorrência retornada: 09-Baixado "
                             "Automaticamente via Arquivo"),
              amb.campo("TabCr1", "Obs", vencido).paraTexto());

    // Written off by the bank; its own fine is kept.
    EXPECT_EQ(QString::number(outro), amb.campo("TabCr1", "NumDoc", outro).paraTexto());
    EXPECT_EQ(D("5.00"), amb.campo("TabCr1", "CobRegMulta", outro).paraDinheiro());
    EXPECT_EQ(D("70.00"), amb.campo("TabCr1", "Divida", outro).paraDinheiro());
    EXPECT_EQ(0, amb.campo("TabCr1", "CobBaixar", outro).paraInteiro());

    // Five fees, no credit.
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='D' and valor=-12.25")));
    EXPECT_EQ(0, amb.contar("TabCx1", QStringLiteral("operacao='C'")));

    // The log names the order looked up and the receivable deleted.
    const QString log = logPrincipal(amb);
    // The logged statements show literal values in place of parameter names, as the last check
    // requires.
    EXPECT_TRUE(log.contains(QStringLiteral("select controle from tabest3a where controle=%1\r\n").arg(pedido))) << s(log);
    EXPECT_TRUE(log.contains(QStringLiteral("select controle from tabest3a where controle=999\r\n"))) << s(log);
    EXPECT_TRUE(log.contains(QStringLiteral("delete from tabcr1 where controle=%1\r\n").arg(semPedido))) << s(log);
    EXPECT_TRUE(log.contains(QStringLiteral("delete from tabcr1 where controle=%1\r\n").arg(pedidoApagado))) << s(log);
    EXPECT_FALSE(log.contains(QStringLiteral(":pControle")) || log.contains(QStringLiteral(":pLkEst3a"))) << s(log);
}

// Caixa reports a confirmed manual write-off (02), a kind without a stored code of its own: in
// both tables it is a write-off like the others, stored as "written off" (56, the code the host
// reads) and never reported as untreated.
TEST(ProcessamentoRetorno, BaixaManualConfirmadaDaCaixaComoBaixa)
{
    AmbienteRetorno amb;
    // A second account, with bank number 104, replaces the default one for this test. It keeps a
    // fee of 2.45 and its own cash links.
    amb.conta = amb.inserirContaBradesco({
        {QStringLiteral("Banco"), QStringLiteral("Caixa Centro")},
        {QStringLiteral("Numero"), 104},
        {QStringLiteral("Carteira"), QStringLiteral("RG")},
        {QStringLiteral("Convenio"), QStringLiteral("654321")},
        {QStringLiteral("CedenteAgencia"), QStringLiteral("1234")},
        {QStringLiteral("CedenteAgenciaDV"), QString()},
        {QStringLiteral("CedenteConta"), QStringLiteral("123456")},
        {QStringLiteral("CedenteContaDV"), QStringLiteral("7")},
        {QStringLiteral("CedenteNome"), QStringLiteral("EMPRESA TESTE LTDA")},
        {QStringLiteral("CobRegMulta"), QStringLiteral("0")},
        {QStringLiteral("Taxa"), QStringLiteral("2.45")},
        {QStringLiteral("LkCx2"), 5},
        {QStringLiteral("LkCx3"), 1},
        {QStringLiteral("LkConta"), 7},
    });
    amb.escolherConta(amb.conta);
    const qint64 pedido = amb.inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), amb.clienteId}});
    const qint64 comPedido = amb.receber(QStringLiteral("C1"), QStringLiteral("45.00"), QDate(2026, 4, 10),
                                         {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("LkEst3a"), pedido}});
    const qint64 semPedido = amb.receber(QStringLiteral("C2"), QStringLiteral("45.00"), QDate(2026, 4, 10),
                                         {{QStringLiteral("CobBaixar"), 1}});
    const qint64 noBanco = amb.receber(QStringLiteral("C3"), QStringLiteral("45.00"), QDate(2026, 4, 10));
    // C4 is created directly in TabCr2, already settled here, with a write-off request still
    // pending.
    const qint64 jaQuitado = amb.receber(QStringLiteral("C4"), QStringLiteral("45.00"), QDate(2026, 4, 10),
                                         {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("CobStatus"), 47}},
                                         QStringLiteral("TabCr2"));
    std::vector<retorno_caixa::Detalhe> d;
    int nosso = 301;
    for (const char *doc : {"C1", "C2", "C3", "C4"})
        d.push_back({.ocorrencia = "02", .documento = doc, .nossoNumero = nosso++, .valor = 4500});
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("CX1.ret"), retorno_caixa::arquivo(d))));
    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(4, c.baixas);
    // Only C2 is deleted, since C1 still has its order and C3 had no request.
    EXPECT_EQ(1, c.apagados);

    // Asked by a remittance, the order still there: the status of a write-off.
    EXPECT_EQ(QStringLiteral("C1"), amb.campo("TabCr1", "NumDoc", comPedido).paraTexto());
    EXPECT_EQ(56, amb.campo("TabCr1", "CobStatus", comPedido).paraInteiro());
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30"),
              amb.campo("TabCr1", "CobStatusDH", comPedido).paraDataHora().paraTextoComHora());
    // No order: deleted.
    EXPECT_EQ(0, amb.contar("TabCr1", QStringLiteral("controle=%1").arg(semPedido)));
    // Written off at the bank's counter: open, out of registered collection.
    EXPECT_EQ(QString::number(noBanco), amb.campo("TabCr1", "NumDoc", noBanco).paraTexto());
    EXPECT_TRUE(amb.campo("TabCr1", "LkBanco", noBanco).ehNulo());
    EXPECT_TRUE(amb.campo("TabCr1", "CobStatus", noBanco).ehNulo());
    EXPECT_TRUE(amb.campo("TabCr1", "CobDataReg", noBanco).ehNulo());
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30 - Alteração de dados devido a baixa do título direto no banco. "
                             "Dados anteriores:\rNº do documento: C3\rRegistro do boleto: 02/03/2026\r"
                             "Ocorrência retornada: 02-Baixa Manual Confirmada"),
              amb.campo("TabCr1", "Obs", noBanco).paraTexto());
    // Already settled here: the write-off's status, the request cleared.
    EXPECT_EQ(56, amb.campo("TabCr2", "CobStatus", jaQuitado).paraInteiro());
    // The settled row takes the write-off status, and its request is cleared, since nothing more
    // is to be written off.
    EXPECT_EQ(0, amb.campo("TabCr2", "CobBaixar", jaQuitado).paraInteiro());

    EXPECT_FALSE(contem(amb.ctx.ErrosExecucao, QStringLiteral("não tratada"))) << amb.ctx.ErrosExecucao.join(u'\n').toStdString();
    // The bank's fee for each write-off.
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='D' and valor=-9.8")));
}

TEST(ProcessamentoRetorno, CaminhoDaTabCr2)
{
    AmbienteRetorno amb;
    // P1 is settled here with a pending request. P2 is settled with none. P3 has a different
    // status and a request.
    const qint64 pagoPorFora = amb.receber(QStringLiteral("P1"), QStringLiteral("30.00"), QDate(2026, 3, 1),
                                           {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("CobStatus"), 47}},
                                           QStringLiteral("TabCr2"));
    const qint64 jaQuitado = amb.receber(QStringLiteral("P2"), QStringLiteral("30.00"), QDate(2026, 3, 1),
                                         {{QStringLiteral("CobStatus"), 47}}, QStringLiteral("TabCr2"));
    const qint64 baixado = amb.receber(QStringLiteral("P3"), QStringLiteral("30.00"), QDate(2026, 3, 1),
                                       {{QStringLiteral("CobBaixar"), 1}, {QStringLiteral("CobStatus"), 1}},
                                       QStringLiteral("TabCr2"));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN6.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "P1", .nossoNumero = 31, .valor = 3000, .pago = 3000},
                     {.ocorrencia = "06", .documento = "P2", .nossoNumero = 32, .valor = 3000, .pago = 3000},
                     {.ocorrencia = "09", .documento = "P3", .nossoNumero = 33, .valor = 3000},
                     {.ocorrencia = "02", .documento = "X9", .nossoNumero = 34, .valor = 3000},
                     {.ocorrencia = "03", .documento = "X8", .nossoNumero = 35, .valor = 3000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const ContadoresRetorno &c = amb.ultimo->contadores();

    // A liquidation of a title paid outside the bank clears the request even with the same status.
    EXPECT_EQ(0, amb.campo("TabCr2", "CobBaixar", pagoPorFora).paraInteiro());
    EXPECT_EQ(QStringLiteral("16/03/2026 10:20:30"),
              amb.campo("TabCr2", "CobStatusDH", pagoPorFora).paraDataHora().paraTextoComHora());
    // Same status, no request: untouched.
    EXPECT_TRUE(amb.campo("TabCr2", "CobStatusDH", jaQuitado).ehNulo());
    EXPECT_EQ(CodigoCobStatus(toRetornoBaixadoViaArquivo), amb.campo("TabCr2", "CobStatus", baixado).paraInteiro());
    EXPECT_EQ(0, amb.campo("TabCr2", "CobBaixar", baixado).paraInteiro());

    // P1 and P3 count as updated. P2 is untouched and nothing is newly settled, since every row
    // was already in TabCr2.
    EXPECT_EQ(2, c.atualizados);
    EXPECT_EQ(0, c.quitados);
    // Unknown documents are listed in file order. An 03 record is also listed as a refusal even
    // though its title was not found.
    EXPECT_EQ((QStringList{QStringLiteral("X9"), QStringLiteral("X8")}), c.naoEncontrados);
    EXPECT_EQ(QStringList{QStringLiteral("X8")}, c.recusados);
    EXPECT_EQ(QStringLiteral("Arquivo de retorno processado.\rRegistros atualizados: 2\rNão encontrados: 2"),
              amb.interacao.textos().last());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao,
                       QStringLiteral("Títulos não encontrados no arquivo de retorno CN6.ret: \rX9\r\nX8\r\n")));
    // Nothing moved by this run: no entry keeps a marker.
    EXPECT_EQ(0, amb.contar("TabCr2", QStringLiteral("lkcx1<0")));
}

TEST(ProcessamentoRetorno, NumeroDeDocumentoRepetidoParaComMensagemENaoMudaNada)
{
    AmbienteRetorno amb;
    const qint64 antes = amb.receber(QStringLiteral("D0"), QStringLiteral("30.00"), QDate(2026, 3, 20));
    const qint64 a = amb.receber(QStringLiteral("D1"), QStringLiteral("10.00"), QDate(2026, 3, 20));
    const qint64 b = amb.receber(QStringLiteral("D1"), QStringLiteral("20.00"), QDate(2026, 3, 20));
    const qint64 outro = amb.receber(QStringLiteral("D2"), QStringLiteral("20.00"), QDate(2026, 3, 20));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN7.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "D0", .nossoNumero = 40, .valor = 3000, .pago = 3000},
                     {.ocorrencia = "06", .documento = "D1", .nossoNumero = 41, .valor = 1000, .pago = 1000},
                     {.ocorrencia = "06", .documento = "D2", .nossoNumero = 42, .valor = 2000, .pago = 2000}}));
    // While the operator reads the message, the log already tells what the run did before it.
    QString logNaMensagem;
    // The callback runs while the error message is up. Reading the log then shows what had been
    // written before the message, not after the run.
    amb.interacao.aoMostrarMensagem = [&](const InteracaoRoteirizada::Chamada &c) {
        if (c.texto.startsWith(QLatin1String("ERRO!!!")))
            logNaMensagem = logPrincipal(amb);
    };
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    // Three messages: the record count, the duplicate error and the summary.
    ASSERT_EQ(3, amb.interacao.textos().size());
    EXPECT_EQ(QStringLiteral("ERRO!!! O número de documento D1 foi encontrado em mais de um registro na tabela "
                             "TabCr1.db."),
              amb.interacao.textos()[1]);
    // D0, earlier in the file, was already settled and logged when the run stopped for the error.
    EXPECT_TRUE(logNaMensagem.contains(QStringLiteral("Documento D0 quitado"))) << s(logNaMensagem);
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1").arg(antes)));
    // Each line once, in the order of the titles.
    const QString log = logPrincipal(amb);
    EXPECT_EQ(1, log.count(QStringLiteral("Documento D0 quitado")));
    EXPECT_EQ(1, log.count(QStringLiteral("Documento D2 quitado")));
    EXPECT_LT(log.indexOf(QStringLiteral("Documento D0 quitado")), log.indexOf(QStringLiteral("ERRO!!! O número")));
    EXPECT_LT(log.indexOf(QStringLiteral("ERRO!!! O número")), log.indexOf(QStringLiteral("Documento D2 quitado")));
    EXPECT_EQ(QStringLiteral("ERRO"), amb.interacao.mensagens()[1].titulo);
    // 40 is the status receber gives. Neither row sharing the number D1 was touched.
    EXPECT_EQ(40, amb.campo("TabCr1", "CobStatus", a).paraInteiro());
    EXPECT_EQ(40, amb.campo("TabCr1", "CobStatus", b).paraInteiro());
    // The run went on with the next title.
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1").arg(outro)));
}

TEST(ProcessamentoRetorno, ChavesVaziasGravadasComoNulo)
{
    AmbienteRetorno amb;
    // An empty LkCliente and TagCliente must reach TabCr2 as null, not as 0 or an empty string.
    // The quotes in TipoCobra check that text values are passed without breaking the statement.
    const qint64 id = amb.receber(QStringLiteral("N1"), QStringLiteral("40.00"), QDate(2026, 3, 20),
                                  {{QStringLiteral("LkCliente"), QVariant()},
                                   {QStringLiteral("TagCliente"), QString()},
                                   {QStringLiteral("TipoCobra"), QStringLiteral("D'Ávila \"cobra\"")}});
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN8.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "N1", .nossoNumero = 51, .valor = 4000, .pago = 4000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("controle=%1 and lkcliente is null and tagcliente is null").arg(id)));
    EXPECT_EQ(QStringLiteral("D'Ávila \"cobra\""), amb.campo("TabCr2", "TipoCobra", id).paraTexto());
}

TEST(ProcessamentoRetorno, RegistroSemDataGuardaADataDoProcessamento)
{
    AmbienteRetorno amb;
    const qint64 id = amb.receber(QStringLiteral("R1"), QStringLiteral("40.00"), QDate(2026, 4, 20),
                                  {{QStringLiteral("CobDataReg"), QVariant()}, {QStringLiteral("CobStatus"), 0}});
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN9.ret"), rb::arquivo({{.ocorrencia = "02", .documento = "R1", .nossoNumero = 61,
                                                 .dataOcorrencia = "000000", .valor = 4000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(QStringLiteral("16/03/2026"), amb.campo("TabCr1", "CobDataReg", id).paraDataHora().paraTexto());
    // A confirmation moves status 0 to 40, the same value receber uses by default.
    EXPECT_EQ(40, amb.campo("TabCr1", "CobStatus", id).paraInteiro());
}

TEST(ProcessamentoRetorno, OcorrenciaSemCodigoDeStatusMantemOStatus)
{
    // Bradesco 25, a bankruptcy protest confirmation, has no stored status code.
    ASSERT_FALSE(TemCodigoCobStatus(toRetornoProtestoImediatoFalencia));
    AmbienteRetorno amb;
    const qint64 id = amb.receber(QStringLiteral("S1"), QStringLiteral("40.00"), QDate(2026, 4, 20));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN10.ret"),
        rb::arquivo({{.ocorrencia = "25", .documento = "S1", .nossoNumero = 71, .valor = 4000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(40, amb.campo("TabCr1", "CobStatus", id).paraInteiro());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Documento S1 contém ocorrência não tratada: 25-")));
}

// Old receivables hold every marker from -9999 to -1 except the multiples of 10. A new run must
// pick one of the 999 free values, or it would link the old rows to its credit entry.
TEST(ProcessamentoRetorno, MarcadorDoCaixaNaoRepeteUmJaUsado)
{
    AmbienteRetorno amb;
    // Receivables of earlier runs whose credit entry was never posted hold nine markers in ten.
    amb.banco().iniciarTransacao();
    Consulta ins(amb.banco());
    ins.adicionar(QStringLiteral("insert into tabcr2(controle,numdoc,lkbanco,valor,lkcx1) values(:pC,'ANTIGO',99,1,:pM)"));
    // controle = 100000 - m gives each old row a distinct key from 100001 to 109999, clear of the
    // ids receber creates.
    for (int m = -9999; m <= -1; ++m) {
        if (m % 10 == 0)
            continue;
        ins.setInteiro(QStringLiteral("pC"), 100000 - m);
        ins.setInteiro(QStringLiteral("pM"), m);
        ins.executar();
    }
    amb.banco().confirmarTransacao();
    const int antigos = amb.contar("TabCr2");
    const qint64 id = amb.receber(QStringLiteral("M1"), QStringLiteral("10.00"), QDate(2026, 3, 20));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN11.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "M1", .nossoNumero = 81, .valor = 1000, .pago = 1000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    // The run's credit is the only cash entry, so it has controle 1.
    const qint64 credito = amb.campo("TabCx1", "Controle", 1).paraInteiro();
    EXPECT_EQ(credito, amb.campo("TabCr2", "LkCx1", id).paraInteiro());
    // Only this run's receivable was linked to the entry.
    EXPECT_EQ(1, amb.contar("TabCr2", QStringLiteral("lkcx1>0")));
    // Every old row still has its negative marker, so none was linked to the new entry.
    EXPECT_EQ(antigos, amb.contar("TabCr2", QStringLiteral("lkcx1<0")));
}

TEST(ProcessamentoRetorno, SemContasDoCaixaOsQuitadosGuardamOMarcador)
{
    AmbienteRetorno amb;
    // With no cash account the credit cannot be posted. The settled row keeps its marker, inside
    // the same -9999 to -1 range.
    amb.executarSql(QStringLiteral("update tabbanco set lkcx2=0"));
    amb.escolherConta(amb.conta);
    const qint64 id = amb.receber(QStringLiteral("C1"), QStringLiteral("10.00"), QDate(2026, 3, 20));
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN12.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "C1", .nossoNumero = 91, .valor = 1000, .pago = 1000},
                     {.ocorrencia = "09", .documento = "NENHUM", .nossoNumero = 92, .valor = 1000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const qint64 marcador = amb.campo("TabCr2", "LkCx1", id).paraInteiro();
    EXPECT_LE(marcador, -1);
    EXPECT_GE(marcador, -9999);
    EXPECT_EQ(0, amb.contar("TabCx1", QStringLiteral("operacao='C'")));
    // The fee counts the write-off of a document that was not found.
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='D' and valor=-4.9 and "
                                                     "historico='Cobrança - Tarifas ref. 2 títulos'")));
}

TEST(ProcessamentoRetorno, SoTarifasLancadasAindaGravamOArquivo)
{
    // Only write-offs of unknown documents: the fee entry is the one change, and it must not be
    // posted again by a second reading.
    AmbienteRetorno amb;
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN13.ret"), rb::arquivo({{.ocorrencia = "09", .documento = "NADA", .nossoNumero = 93,
                                                  .valor = 1000}}));
    // The fee entry is a change, so the file is recorded. Without that record a second reading
    // would post the fee again.
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    EXPECT_EQ(1, amb.contar("TabCx1"));
    EXPECT_EQ(1, amb.contar("TabCobRet"));
    amb.interacao.limpar();
    EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, amb.processar(caminho));
    EXPECT_EQ(1, amb.contar("TabCx1"));
}

TEST(ProcessamentoRetorno, PagamentoParcialNaoGravadoContaComoNaoQuitado)
{
    AmbienteRetorno amb;
    const qint64 id = amb.receber(QStringLiteral("T1"), QStringLiteral("100.00"), QDate(2026, 3, 20));
    // The host drops the row without an error.
    MotorTeste::criarFalha(amb.banco(), QStringLiteral("ignora"), QStringLiteral("before insert"), QStringLiteral("tabcr3"),
                           {}, {}, true);
    const QString caminho = amb.gravarArquivo(
        QStringLiteral("CN14.ret"),
        rb::arquivo({{.ocorrencia = "06", .documento = "T1", .nossoNumero = 95, .valor = 5000, .pago = 5000}}));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(0, c.quitadosParcialmente);
    // With no row saved, the payment counts as not settled. The receivable keeps its number and
    // its full debt, and no credit is posted.
    EXPECT_EQ(1, c.naoQuitados);
    EXPECT_EQ(QStringLiteral("T1"), amb.campo("TabCr1", "NumDoc", id).paraTexto());
    EXPECT_EQ(D("100.00"), amb.campo("TabCr1", "Divida", id).paraDinheiro());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Erro ao incluir o pagamento parcial do documento T1")));
    EXPECT_EQ(0, amb.contar("TabCx1", QStringLiteral("operacao='C'")));
    EXPECT_TRUE(amb.interacao.textos().last().contains(QStringLiteral("Não quitados: 1")));
}

// A payment's status reaches the row the payment leaves behind, whichever way the payment went,
// and the title counts as updated as when the status is written first.
TEST(ProcessamentoRetorno, StatusDoPagamentoNaLinhaQueFica)
{
    // A liquidated status is expected wherever the row stays behind because the host skipped the
    // change. A partial payment, by contrast, takes the row out of collection with a null status.
    const int liquidado = CodigoCobStatus(toRetornoLiquidado);
    const struct {
        const char *nome;
        int64_t pago;            // cents, of a receivable of 100.00
        const char *falha;       // host trigger that silently skips the change, if any
        const char *tabela;
        const char *tabelaFinal;
        std::optional<int> status;   // in the final table; none: null
    } casos[] = {
        {"pago inteiro", 10000, nullptr, nullptr, "TabCr2", liquidado},
        {"pago em parte", 5000, nullptr, nullptr, "TabCr1", std::nullopt},
        {"parte não gravada pelo host", 5000, "before insert", "tabcr3", "TabCr1", liquidado},
        {"linha que o host não apagou", 10000, "before delete", "tabcr1", "TabCr1", liquidado},
    };
    // Each case builds a fresh environment, so the trigger of one case cannot reach the next.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteRetorno amb;
        const qint64 id = amb.receber(QStringLiteral("S1"), QStringLiteral("100.00"), QDate(2026, 3, 20));
        if (c.falha)
            MotorTeste::criarFalha(amb.banco(), QStringLiteral("ignora"), QString::fromLatin1(c.falha),
                                   QString::fromLatin1(c.tabela), {}, {}, true);
        const QString caminho = amb.gravarArquivo(
            QStringLiteral("CN17.ret"),
            rb::arquivo({{.ocorrencia = "06", .documento = "S1", .nossoNumero = 97, .valor = c.pago, .pago = c.pago}}));
        ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
        // Exactly one update is counted whichever path the payment took, as if the status had been
        // written first.
        EXPECT_EQ(1, amb.ultimo->contadores().atualizados);
        const QString tabela = QString::fromLatin1(c.tabelaFinal);
        // Counting by controle in the final table shows where the row ended up. In the last case
        // the copy in TabCr2 is undone and the row stays in TabCr1.
        ASSERT_EQ(1, amb.contar(tabela, QStringLiteral("controle=%1").arg(id)));
        const Campo status = amb.campo(tabela, "CobStatus", id);
        if (c.status)
            EXPECT_EQ(*c.status, status.paraInteiro());
        else
            EXPECT_TRUE(status.ehNulo());
    }
}

// With TabReq: the order is marked paid and the customer's CNPJ settled, unless the overdue test
// itself failed.
TEST(ProcessamentoRetorno, ComTabReqPedidoPagoEClienteQuitado)
{
    // The same run is made twice: with the debtor check working, and with it made to fail.
    for (bool falhaDevedor : {false, true}) {
        // The environment's usual clock time is passed explicitly, together with the flag that
        // turns TabReq on.
        AmbienteRetorno amb(QDateTime(QDate(2026, 3, 16), QTime(10, 20, 30)), true);
        // The customer's CNPJ row starts with quitou null. A successful run sets it to true only
        // where it is still null.
        amb.executarSql(QStringLiteral("insert into tabcdedfe(cnpj,quitou) values('12345678000195',null)"));
        const qint64 pedido = amb.inserir(QStringLiteral("TabEst3a"), {{QStringLiteral("LkCliente"), amb.clienteId},
                                                                       {QStringLiteral("StatusPagamento"), 0}});
        // DataCobra is later than the due date given to receber, and TabCr2's Vencimento is
        // expected to take it.
        const qint64 id = amb.receber(QStringLiteral("Q1"), QStringLiteral("10.00"), QDate(2026, 3, 20),
                                      {{QStringLiteral("LkEst3a"), pedido},
                                       {QStringLiteral("Avisos"), -1},
                                       {QStringLiteral("DataCobra"), QDate(2026, 3, 25)}});
        // Dropping ctx.qryTmp makes the debtor check fail. The order is still marked paid, but
        // TabCDEDFe is left as it was and the error is reported.
        if (falhaDevedor)
            amb.ctx.qryTmp.reset();
        const QString caminho = amb.gravarArquivo(
            QStringLiteral("CN15.ret"),
            rb::arquivo({{.ocorrencia = "06", .documento = "Q1", .nossoNumero = 96, .valor = 1000, .pago = 1000}}));
        ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
        EXPECT_EQ(1, amb.campo("TabEst3a", "StatusPagamento", pedido).paraInteiro());
        EXPECT_EQ(QStringLiteral("25/03/2026"), amb.campo("TabCr2", "Vencimento", id).paraDataHora().paraTexto());
        Consulta q(amb.banco());
        q.adicionar(QStringLiteral("select quitou from tabcdedfe"));
        q.abrir();
        EXPECT_EQ(falhaDevedor, q.campo(QStringLiteral("quitou")).ehNulo()) << falhaDevedor;
        if (falhaDevedor) {
            EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Erro ao atualizar TabCDEDFe: ")));
        }
        // The fee of installations with TabReq comes from the settings (default 3.02).
        EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='D' and valor=-3.02")));

        // The log names the receivable settled and the order marked paid; the statements ran with
        // parameters, only their logged text carries the keys.
        const QString log = logPrincipal(amb);
        // The logged insert shows the receivable and customer ids as literal values and TagCliente
        // unquoted, while the other values keep their parameter names.
        EXPECT_TRUE(log.contains(QStringLiteral("values(%1,:pData,:pNumDoc,:pDevedor,%2,C1,"
                                                ":pValor,:pVenc,:pOrigem,:pValorPG,:pDataPG,'Boleto',:pParcela,")
                                     .arg(id)
                                     .arg(amb.clienteId)))
            << s(log);
        // The delete's log line includes the affected row count. A count of 1 confirms that the
        // receivable really left TabCr1.
        EXPECT_TRUE(log.contains(QStringLiteral("delete from tabcr1 where controle=%1  - RowsAffected: 1").arg(id))) << s(log);
        EXPECT_TRUE(log.contains(QStringLiteral("update TabEst3a set StatusPagamento=1 where controle=%1\r\n").arg(pedido)))
            << s(log);
        if (!falhaDevedor) {
            EXPECT_TRUE(log.contains(QStringLiteral("update TabCDEDFe set quitou=true where (cnpj='12345678000195') and "
                                                    "(quitou is null)")))
                << s(log);
        }
    }
}

TEST(ProcessamentoRetorno, ApagaOArquivoLidoQuandoConfiguradoEGuardaACopia)
{
    AmbienteRetorno amb;
    // The flag is written before the run, because the run reads it from the program settings.
    amb.ctx.IniPrograma->gravarLogico(QStringLiteral("Retorno"), QStringLiteral("ApagarArquivoAposLeitura"), true);
    receberFixture(amb);
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN150301.ret"), lerArquivo(fixture()));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    // The source is removed, but only after its copy was saved, which the next check proves byte
    // for byte.
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(lerArquivo(fixture()), lerArquivo(amb.programa + QStringLiteral("/Retornos/Bradesco Centro/CN150301.ret")));
}

// Files that must not be applied: a clear message and the tables exactly as they were.
TEST(ProcessamentoRetorno, ArquivosRuinsNaoMudamNada)
{
    const QByteArray bom = rb::arquivo({{.ocorrencia = "06", .documento = "0103-1", .nossoNumero = 103,
                                         .valor = 19320, .pago = 19320}});
    QByteArray linhaCurta = bom;
    // Each line is 400 columns plus CR LF, so the detail starts at offset 402. Removing 10 bytes
    // from its column 101 leaves a 390-character line.
    linhaCurta.remove(402 + 100, 10);
    QByteArray valorRuim = bom;
    // "1X3" is written into the detail's value field, so the value cannot be read as a number.
    valorRuim.replace(402 + 160, 3, "1X3");
    const struct {
        const char *nome;
        QByteArray conteudo;
        const char *trecho;
    } casos[] = {
        {"linha curta", linhaCurta, "linha 2: o registro Detalhe do banco Bradesco tem 390 caracteres em vez de 400"},
        {"valor não numérico", valorRuim, "Valor do título"},
        {"outro banco", rb::arquivo({{.ocorrencia = "06", .documento = "0103-1", .nossoNumero = 103}}, "341"),
         "banco diferente"},
        {"outra conta", rb::arquivo({{.ocorrencia = "06", .documento = "0103-1", .nossoNumero = 103,
                                      .conta = "0099999"}}),
         "Conta: 0099999 do arquivo não correspondem aos dados do Cedente"},
    };
    // Each case starts from the fixture's receivables and must end with the same snapshot and no
    // file record: the check fails before anything is written.
    for (const auto &c : casos) {
        AmbienteRetorno amb;
        receberFixture(amb);
        const QString antes = amb.foto();
        EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes,
                  amb.processar(amb.gravarArquivo(QStringLiteral("CN.ret"), c.conteudo)))
            << c.nome;
        // Exactly one message, with the ERRO title, and no record count before it.
        ASSERT_EQ(1, amb.interacao.mensagens().size()) << c.nome;
        EXPECT_EQ(QStringLiteral("ERRO"), amb.interacao.mensagens()[0].titulo) << c.nome;
        EXPECT_TRUE(amb.interacao.textos()[0].contains(QString::fromUtf8(c.trecho))) << c.nome << ": "
                                                                                      << amb.interacao.textos()[0].toStdString();
        EXPECT_EQ(antes, amb.foto()) << c.nome;
        EXPECT_EQ(0, amb.contar("TabCobRet")) << c.nome;
    }
}

TEST(ProcessamentoRetorno, ArquivoSoComCabecalhoETrailer)
{
    AmbienteRetorno amb;
    // A file with only a header and a trailer is refused before any change, and the message names
    // the full path.
    const QString caminho = amb.gravarArquivo(QStringLiteral("CNVAZIO.ret"), rb::arquivo({}));
    EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, amb.processar(caminho));
    EXPECT_EQ(QStringList{QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não contém registros.")},
              amb.interacao.textos());
    EXPECT_EQ(0, amb.contar("TabCobRet"));
}

TEST(ProcessamentoRetorno, CaixaDeArquivoVaziaOuArquivoInexistente)
{
    AmbienteRetorno amb;
    // Nothing typed: asked, then the remembered folder (still holding a return file) and the
    // dialog, cancelled.
    amb.gravarArquivo(QStringLiteral("CN0001.ret"), QByteArray("x"));
    // An empty scripted answer leaves the path prompt blank and then cancels the open dialog.
    amb.interacao.responderTexto(QString());
    QString vazio;
    ProcessamentoRetorno p(amb.ctx);
    // PastaDialogo is set by hand, so the dialog is expected to open on that folder.
    p.PastaDialogo = amb.origem;
    EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, p.Executar(vazio));
    ASSERT_EQ(1, amb.interacao.textos().size());
    EXPECT_EQ(QStringLiteral("Informe o arquivo de retorno."), amb.interacao.textos()[0]);
    EXPECT_EQ(InteracaoRoteirizada::Tipo::Abrir, amb.interacao.chamadas().last().tipo);
    EXPECT_EQ(amb.origem, amb.interacao.chamadas().last().texto);

    amb.interacao.limpar();
    // A path to a file that does not exist is refused with the path in quotes.
    const QString inexistente = amb.origem + QStringLiteral("/nao.ret");
    EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, amb.processar(inexistente));
    EXPECT_EQ(QStringList{QStringLiteral("O arquivo \"") + inexistente + QStringLiteral("\" não existe.")},
              amb.interacao.textos());
}

TEST(ProcessamentoRetorno, ProcurarUsaAPastaLembradaEDepoisOArquivoEscolhido)
{
    AmbienteRetorno amb;
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN0001.RET"), lerArquivo(fixture()));
    ProcessamentoRetorno p(amb.ctx);
    p.PastaDialogo = amb.origem;
    amb.interacao.responderTexto(caminho);
    // Procurar returns the chosen path and shows the dialog exactly once, starting at
    // PastaDialogo, with a filter for .ret files.
    EXPECT_EQ(caminho, p.Procurar());
    ASSERT_EQ(1, amb.interacao.chamadas().size());
    EXPECT_EQ(amb.origem, amb.interacao.chamadas()[0].texto);
    EXPECT_EQ(QStringLiteral("Arquivos de retorno (*.ret)"), amb.interacao.chamadas()[0].valorInicial);
}

} // namespace

namespace {

TEST(ProcessamentoRetorno, TabCobRetCriadaComIndiceUnicoNoMD5)
{
    AmbienteRetorno amb;
    ASSERT_FALSE(amb.banco().tabelaExiste(QStringLiteral("TabCobRet")));
    GarantirTabCobRet(amb.ctx);
    // Calling it a second time must neither fail nor alter the table.
    GarantirTabCobRet(amb.ctx);   // a second time changes nothing
    // A server folds the names to lower case.
    EXPECT_EQ((QStringList{QStringLiteral("controle"), QStringLiteral("datahora"), QStringLiteral("arquivo"),
                           QStringLiteral("md5"), QStringLiteral("quantreg"), QStringLiteral("lkbanco"),
                           QStringLiteral("lkuser"), QStringLiteral("conteudo")}),
              amb.banco().colunas(QStringLiteral("TabCobRet")).join(u',').toLower().split(u','));
    amb.executarSql(QStringLiteral("insert into tabcobret(md5) values('ABC')"));
    // The unique index on MD5 makes a second row with the same digest raise ErroBanco. This is
    // what stops two stations from recording one file.
    EXPECT_THROW(amb.executarSql(QStringLiteral("insert into tabcobret(md5) values('ABC')")), ErroBanco);
}

// Another workstation records the same file while this one works: this run is undone and
// refused when it comes to record the file.
TEST(ProcessamentoRetorno, OutraEstacaoGravouOMesmoArquivoDuranteORetorno)
{
    AmbienteRetorno amb;
    receberFixture(amb);
    const QByteArray bytes = lerArquivo(fixture());
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN150301.ret"), bytes);
    GarantirTabCobRet(amb.ctx);
    const QString antes = amb.foto();
    // The other workstation records the file after this run checked it and before this run's
    // transaction claims it (while the file is read into titles).
    bool gravou = false;
    // The status callback fires when the file starts to be read into titles. At that moment a
    // separate connection records the same digest, once only.
    amb.acompanhamento.status = [&](int, const QString &texto) {
        if (gravou || !texto.startsWith(QStringLiteral("Lendo arquivo")))
            return;
        gravou = true;
        BancoHost outraEstacao(amb.dados);
        Consulta q(outraEstacao);
        q.adicionar(QStringLiteral("insert into tabcobret(datahora,arquivo,md5) values(:pDH,'OUTRA.ret',:pMD5)"));
        q.setDataHora(QStringLiteral("pDH"), DataHora::deDataHora(QDateTime(QDate(2026, 3, 16), QTime(10, 21, 0))));
        q.setTexto(QStringLiteral("pMD5"), md5);
        q.executar();
    };
    EXPECT_EQ(ProcessamentoRetorno::Resultado::EncerradoAntes, amb.processar(caminho));
    EXPECT_TRUE(gravou);
    // The refusal shows the other station's time, which is read from the row that blocked this
    // run.
    EXPECT_EQ(QStringLiteral("O arquivo CN150301.ret já foi processado em 16/03/2026 10:21:00"),
              amb.interacao.textos().last());
    // The run's transaction was rolled back and not left open.
    EXPECT_FALSE(amb.banco().emTransacao());
    // Only the other workstation's row was added.
    EXPECT_EQ(1, amb.contar(QStringLiteral("TabCobRet")));
    // Once the other station's row is removed, the snapshot must match, so nothing of this run
    // remains.
    amb.executarSql(QStringLiteral("delete from tabcobret where arquivo='OUTRA.ret'"));
    EXPECT_EQ(antes, amb.foto());
}

} // namespace

namespace {

// A Sicoob account whose return file reports a confirmed write-off request (10): the
// receivable leaves the registered collection as with any other write-off.
TEST(ProcessamentoRetornoSicoob, BaixaSolicitadaConfirmadaEBaixa)
{
    AmbienteRetorno amb;
    // An account with bank number 756 is created and chosen, and its fixture holds a write-off
    // request confirmed with code 10.
    amb.conta = amb.contaBradesco({{QStringLiteral("Numero"), 756},
                                   {QStringLiteral("Banco"), QStringLiteral("Sicoob Centro")},
                                   {QStringLiteral("CedenteNome"), QStringLiteral("COOPERADOS UNIDOS LTDA")},
                                   {QStringLiteral("CedenteAgencia"), QStringLiteral("4327")},
                                   {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("0")},
                                   {QStringLiteral("CedenteConta"), QStringLiteral("417270")},
                                   {QStringLiteral("CedenteContaDV"), QStringLiteral("0")},
                                   {QStringLiteral("Carteira"), QStringLiteral("1")},
                                   {QStringLiteral("Convenio"), QStringLiteral("229385")}});
    amb.escolherConta(amb.conta);
    const qint64 baixaSimples = amb.receber(QStringLiteral("0112-1"), QStringLiteral("45.00"), QDate(2026, 4, 10));
    const qint64 baixaPedida = amb.receber(QStringLiteral("0113-1"), QStringLiteral("60.00"), QDate(2026, 4, 10));
    const QByteArray bytes = lerArquivo(QStringLiteral(QUITANOR_FIXTURES "/sicoob/retorno.ret"));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("SICOOB.ret"), bytes)));
    EXPECT_EQ(2, amb.ultimo->contadores().baixas);
    // Both written off alike: out of the registered collection, the document number freed.
    for (const qint64 r : {baixaSimples, baixaPedida}) {
        EXPECT_EQ(QString::number(r), amb.campo("TabCr1", "NumDoc", r).paraTexto()) << r;
        // CobStatus reads as 0, so the status was cleared as with any other write-off.
        EXPECT_EQ(0, amb.campo("TabCr1", "CobStatus", r).paraInteiro()) << r;
    }
}

// Another Sicoob beneficiary's file is refused and changes nothing.
TEST(ProcessamentoRetornoSicoob, ArquivoDeOutroBeneficiarioNaoMudaNada)
{
    AmbienteRetorno amb;
    // The same account as the test before, except that Convenio differs by one digit and the name
    // fields are not set.
    amb.conta = amb.contaBradesco({{QStringLiteral("Numero"), 756},
                                   {QStringLiteral("CedenteAgencia"), QStringLiteral("4327")},
                                   {QStringLiteral("CedenteAgenciaDV"), QStringLiteral("0")},
                                   {QStringLiteral("CedenteConta"), QStringLiteral("417270")},
                                   {QStringLiteral("CedenteContaDV"), QStringLiteral("0")},
                                   {QStringLiteral("Carteira"), QStringLiteral("1")},
                                   {QStringLiteral("Convenio"), QStringLiteral("229386")}});
    amb.escolherConta(amb.conta);
    amb.receber(QStringLiteral("0113-1"), QStringLiteral("60.00"), QDate(2026, 4, 10));
    const QString antes = amb.foto();
    const QByteArray bytes = lerArquivo(QStringLiteral(QUITANOR_FIXTURES "/sicoob/retorno.ret"));
    // The only claim is that the run does not conclude; the snapshot proves that nothing changed.
    EXPECT_NE(ProcessamentoRetorno::Resultado::Concluido,
              amb.processar(amb.gravarArquivo(QStringLiteral("OUTRO.ret"), bytes)));
    EXPECT_EQ(antes, amb.foto());
}

} // namespace

// The file as TabCobRet keeps it: every line ends in CR LF whatever the bank's line ends were.
TEST(ProcessamentoRetorno, ConteudoGuardadoComCadaLinhaEmCrLf)
{
    // A lone CR, a lone LF or CR LF each end a line. LF followed by CR counts as two breaks. A
    // last line with no break gets CR LF. An empty file stays empty. Non-ASCII bytes come out as
    // the "Ção" case expects.
    const struct {
        QByteArray arquivo;
        QString guardado;
    } casos[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\r\n\r\nb\n", "a\r\n\r\nb\r\n"},
        {"\n", "\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"a\n\rb", "a\r\n\r\nb\r\n"},
        {"\xc7\xe3o", QStringLiteral("Ção\r\n")},
        // Ending in CR LF, with a lone break before it.
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\r\r\n", "a\r\n\r\n"},
        {"a\n\r\n", "a\r\n\r\n"},
        {"\n\r\n", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"a\r\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        EXPECT_EQ(c.guardado, ConteudoRetorno(c.arquivo));
    }
}

// A file of many titles in which the host silently keeps one receivable from being deleted
// halfway: that title is reported as not settled, its copy in TabCr2 undone, and every other
// title applied once, with each line of the logs once and in the file's order.
TEST(ProcessamentoRetorno, LinhaQueOHostNaoApagouNoMeioDeMuitosTitulos)
{
    // With 1200 titles there are several batches, and the blocked title, number 700, falls in the
    // middle of them.
    constexpr int N = 1200;
    constexpr int PRESO = 700;
    AmbienteRetorno amb;
    const auto documento = [](int i) { return QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0')); };
    std::vector<rb::Detalhe> titulos;
    qint64 idPreso = 0;
    for (int i = 1; i <= N; ++i) {
        const qint64 id = amb.receber(documento(i), QStringLiteral("10.00"), QDate(2026, 4, 10));
        if (i == PRESO)
            idPreso = id;
        titulos.push_back({.ocorrencia = "06", .documento = documento(i).toStdString(), .nossoNumero = 5000 + i,
                           .valor = 1000, .pago = 1000});
    }
    // The trigger keeps only the row with document D0700 from being deleted, and raises no error.
    MotorTeste::criarFalha(amb.banco(), QStringLiteral("preso"), QStringLiteral("before delete"), QStringLiteral("tabcr1"),
                           QStringLiteral("old.numdoc='%1'").arg(documento(PRESO)), {}, true);
    const QString caminho = amb.gravarArquivo(QStringLiteral("CN16.ret"), rb::arquivo(titulos));
    ASSERT_EQ(ProcessamentoRetorno::Resultado::Concluido, amb.processar(caminho));
    // On a server every title's insert and delete went in batches (the batch with the row kept
    // is done again alone).
    if (amb.banco().ehPostgreSQL()) {
        EXPECT_GE(amb.banco().enviadosNoLote(), 2 * N);
    }

    const ContadoresRetorno &c = amb.ultimo->contadores();
    EXPECT_EQ(N - 1, c.quitados);
    EXPECT_EQ(1, c.naoQuitados);
    EXPECT_EQ(1, amb.contar("TabCr1"));
    EXPECT_EQ(documento(PRESO), amb.campo("TabCr1", "NumDoc", idPreso).paraTexto());
    // 1199 rows in TabCr2: the copy of the blocked title was removed.
    EXPECT_EQ(N - 1, amb.contar("TabCr2"));
    EXPECT_EQ(0, amb.contar("TabCr2", QStringLiteral("numdoc='%1'").arg(documento(PRESO))));
    // 11990 = 1199 × 10.00; the blocked title is not in the credit.
    EXPECT_EQ(1, amb.contar("TabCx1", QStringLiteral("operacao='C' and valor=11990")));
    EXPECT_EQ(1, amb.ctx.ErrosExecucao.filter(QStringLiteral("Erro ao apagar TabCr1.Controle=")).size());
    EXPECT_TRUE(contem(amb.ctx.ErrosExecucao, QStringLiteral("Erro ao apagar TabCr1.Controle=%1").arg(idPreso)));
    EXPECT_TRUE(amb.interacao.textos().last().contains(QStringLiteral("Quitados: %1").arg(N - 1)));
    EXPECT_TRUE(amb.interacao.textos().last().contains(QStringLiteral("Não quitados: 1")));

    // Each title's lines once, in the file's order.
    const QString log = logPrincipal(amb);
    // Every title is logged as being settled, but only the 1199 that were actually settled are
    // logged as done.
    EXPECT_EQ(N, log.count(QStringLiteral("Quitando documento ")));
    EXPECT_EQ(N - 1, log.count(QRegularExpression(QStringLiteral("Documento D\\d{4} quitado"))));
    EXPECT_EQ(1, log.count(QStringLiteral("Documento %1 NÃO QUITADO!").arg(documento(PRESO))));
    qsizetype antes = -1;
    // Each start line must come after the one before it, so the batches kept the file's order in
    // the log.
    for (int i = 1; i <= N; ++i) {
        const qsizetype aqui = log.indexOf(QStringLiteral("Quitando documento %1 ").arg(documento(i)));
        ASSERT_GT(aqui, antes) << i;
        antes = aqui;
    }
    // The error log names the blocked row once, so the batch sent again alone did not log the
    // error a second time.
    const QString erros = Texto1252::decodificar(lerArquivo(amb.ctx.LogErros.caminho()));
    EXPECT_EQ(1, erros.count(QStringLiteral("Erro ao apagar TabCr1.Controle=")));
}
