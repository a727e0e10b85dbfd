// Reading return files: the entry point's checks and messages, the whole-file check before any
// title, and the beneficiary check.
#include "../nucleo/BancoFicticio.h"
#include "../nucleo/Impressao.h"
#include "boleto/ErroCobranca.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected messages hold accented UTF-8 text, so each literal goes through fromUtf8 before it is
// compared with the reader's QString.
QString u(const char *s) { return QString::fromUtf8(s); }

// A 400-column line: blanks with the given texts at 1-based positions.
QByteArray linha(std::initializer_list<std::pair<int, QByteArray>> campos)
{
    // Starts from 400 blanks and overwrites each text in place, so the length stays 400 as long as
    // every text ends by column 400; {395, "000001"} fills the last six columns.
    QByteArray l(400, ' ');
    for (const auto &[pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
    return l;
}

QByteArray headerFicticio()
{
    // "999" at columns 77–79 is the bank code that MensagensDaEntrada swaps for 237, "100126" at
    // 95 is read back as DataArquivo 10/01/2026, "00042" at 109 as NumeroArquivo 42, and 000001 is
    // the record's sequence.
    return linha({{1, "02RETORNO01COBRANCA"}, {27, "00000000000001213141"}, {77, "999"}, {95, "100126"}, {109, "00042"},
                  {395, "000001"}});
}

QByteArray detalheFicticio(const QByteArray &nossoNumero, const QByteArray &ocorrencia, const QByteArray &valorPago,
                           int seq)
{
    // Read back in ArquivoValidoViraTitulosEmOrdem: nossoNumero "1" is padded to "00000000001" at
    // column 46, "DOC1" at 60 comes back as the ten-column "DOC1      ", the dates at 70, 76 and
    // 134 become 12/01, 15/01 and 13/01/2026, and 13-digit amounts are cents, so "0000000012345"
    // is 12345 centavos; agency "01172" and account "0000403005" show as 1172 and 0403005 in the
    // beneficiary message.
    return linha({{1, "1"},
                  {2, "01172"},
                  {7, "0000403005"},
                  {18, "009"},
                  {21, "SEU" + nossoNumero},
                  {46, nossoNumero.rightJustified(11, '0')},
                  {58, ocorrencia},
                  {60, "DOC" + nossoNumero},
                  {70, "120126"},
                  {76, "150126"},
                  {82, "0000000012345"},
                  {95, "0000000000250"},
                  {108, valorPago},
                  {121, "0000000000012"},
                  {134, "130126"},
                  {140, "00"},
                  {395, QByteArray::number(seq).rightJustified(6, '0')}});
}

QByteArray trailerFicticio(int seq)
{
    return linha({{1, "9"}, {395, QByteArray::number(seq).rightJustified(6, '0')}});
}

// Each line is followed by fim, the last one included; FinaisDeLinhaEUltimaLinhaSemQuebra chops
// that final break to get a file without it.
QByteArray arquivo(const std::vector<QByteArray> &linhas, const char *fim = "\r\n")
{
    QByteArray r;
    for (const QByteArray &l : linhas) r += l + fim;
    return r;
}

class Retorno : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets up the bank and Cedente that the valid files match; tests that want a refusal
        // change cob after this call.
        ficticio::configurar(cob);
        cob.Agora = DataHora::deData(2026, 1, 20);
    }
    // Turns a refusal into its message so tables of cases can compare text; a read that succeeds
    // yields "(sem erro)", which fails the comparison, and exceptions of other types still escape.
    QString erroAoLer(const QByteArray &conteudo, const QString &nome = u("ret.ret"))
    {
        try {
            cob.LerRetorno(conteudo, nome);
        } catch (const ErroCobranca &e) {
            return e.mensagem();
        }
        return QStringLiteral("(sem erro)");
    }
    QByteArray valido()
    {
        // Header, two details with sequences 2 and 3 (nosso número 1 with code 06 and 123,45 paid;
        // nosso número 2 with code 02 and nothing paid) and the trailer with sequence 4.
        return arquivo({headerFicticio(), detalheFicticio("1", "06", "0000000012345", 2),
                        detalheFicticio("2", "02", "0000000000000", 3), trailerFicticio(4)});
    }
    TCobBoleto cob;
};

TEST_F(Retorno, ArquivoValidoViraTitulosEmOrdem)
{
    cob.LerRetorno(valido(), u("ret.ret"));
    ASSERT_EQ(cob.ListadeBoletos().Count(), 2);
    EXPECT_EQ(cob.LayoutRemessa, c400);
    EXPECT_EQ(cob.NumeroArquivo, 42);
    EXPECT_EQ(cob.DataArquivo, DataHora::deData(2026, 1, 10));
    const TCobTitulo &t = cob.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), u("00000000001"));
    EXPECT_EQ(t.Carteira(), u("09"));
    EXPECT_EQ(t.NumeroDocumento, u("DOC1      "));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), u("06-Liquidação Normal"));
    EXPECT_EQ(t.DataOcorrencia, DataHora::deData(2026, 1, 12));
    EXPECT_EQ(t.Vencimento(), DataHora::deData(2026, 1, 15));
    EXPECT_EQ(t.ValorDocumento(), Dinheiro::deCentavos(12345));
    EXPECT_EQ(t.ValorDespesaCobranca, Dinheiro::deCentavos(250));
    EXPECT_EQ(t.ValorRecebido, Dinheiro::deCentavos(12345));
    EXPECT_EQ(t.ValorMoraJuros, Dinheiro::deCentavos(12));
    EXPECT_EQ(t.DataCredito, DataHora::deData(2026, 1, 13));
    // The file holds only "00" at column 140; the description text is supplied by the reader.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{u("00")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{u("00-Titulo pago com dinheiro")});
    EXPECT_EQ(cob.ListadeBoletos()[1].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
}

TEST_F(Retorno, DeUmStreamDesdeOInicio)
{
    QBuffer buffer;
    buffer.setData(valido());
    buffer.open(QIODevice::ReadOnly);
    // The position left at 500, past the header, must not matter: the stream overload reads from
    // the start.
    buffer.seek(500);
    cob.LerRetorno(buffer);
    EXPECT_EQ(cob.ListadeBoletos().Count(), 2);
    QBuffer vazio;
    try {
        // An empty buffer has no file name, so the message keeps the empty line where "ret.ret"
        // appears in MensagensDaEntrada.
        cob.LerRetorno(vazio);
        FAIL();
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(e.mensagem(), u("O Arquivo de Retorno:\r\n\r\nestá vazio.\r\n Não há dados para processar"));
    }
}

TEST_F(Retorno, FinaisDeLinhaEUltimaLinhaSemQuebra)
{
    // Each ending is tried three ways: a break after every line, none after the trailer, and an
    // extra break that leaves an empty last line; the same cob reads all nine files and must hold
    // one title after each.
    for (const char *fim : {"\r\n", "\n", "\r"}) {
        const std::vector<QByteArray> linhas = {headerFicticio(), detalheFicticio("1", "06", "0000000012345", 2),
                                                trailerFicticio(3)};
        QByteArray semQuebraFinal = arquivo(linhas, fim);
        semQuebraFinal.chop(int(strlen(fim)));
        for (const QByteArray &dados : {arquivo(linhas, fim), semQuebraFinal, arquivo(linhas, fim) + fim}) {
            cob.LerRetorno(dados, u("r"));
            EXPECT_EQ(cob.ListadeBoletos().Count(), 1);
        }
    }
}

TEST_F(Retorno, SegundaLeituraDeixaSoOsTitulosDoSegundoArquivo)
{
    cob.LerRetorno(valido(), u("a"));
    ASSERT_EQ(cob.ListadeBoletos().Count(), 2);
    // The second read discards the two titles of the first instead of appending to them.
    cob.LerRetorno(arquivo({headerFicticio(), detalheFicticio("7", "06", "0000000012345", 2), trailerFicticio(3)}), u("b"));
    ASSERT_EQ(cob.ListadeBoletos().Count(), 1);
    EXPECT_EQ(cob.ListadeBoletos()[0].NossoNumero(), u("00000000007"));
}

TEST_F(Retorno, SoHeaderETrailerNaoTemTitulos)
{
    cob.Cedente().setConta(u("999"));   // no detail, so no beneficiary check to fail
    cob.LerRetorno(arquivo({headerFicticio(), trailerFicticio(2)}), u("r"));
    EXPECT_EQ(cob.ListadeBoletos().Count(), 0);
}

TEST_F(Retorno, OcorrenciaDesconhecidaGuardaOCodigo)
{
    // Code 99 falls into the catch-all type, but the description still begins with the file's own
    // code.
    cob.LerRetorno(arquivo({headerFicticio(), detalheFicticio("1", "99", "0000000000000", 2), trailerFicticio(3)}), u("r"));
    const TCobTitulo &t = cob.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), u("99-Outras ocorrências"));
}

TEST_F(Retorno, MensagensDaEntrada)
{
    const QByteArray h400 = headerFicticio();
    // A 240-column header with bank 999 at the start; index 142 (column 143) holding '2' lets it
    // through to the bank's CNAB240 reader, while '1' is refused as not CNAB240.
    QByteArray h240(240, ' ');
    h240.replace(0, 3, "999");
    h240[142] = '2';
    QByteArray h240errado = h240;
    h240errado[142] = '1';
    struct Caso { QByteArray dados; const char *mensagem; };
    // In order: empty data, a lone line break, a header made 401 long by a blank, a header whose
    // first nine columns read "01REMESSA", a 240 header with the wrong byte, bank 237 in columns
    // 77–79, and a good 240 header reaching a bank with no CNAB240 reader.
    const Caso casos[] = {
        {"", "O Arquivo de Retorno:\r\nret.ret\r\nestá vazio.\r\n Não há dados para processar"},
        {"\r\n", "ret.ret\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {h400 + " \r\n" + trailerFicticio(2), "ret.ret\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"01REMESSA" + h400.mid(9) + "\r\n", "ret.ret\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400"},
        {h240errado + "\r\n", "ret.ret\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240"},
        {h400.left(76) + "237" + h400.mid(79) + "\r\n", "Arquivo de retorno de banco diferente do Cedente"},
        {h240 + "\r\n", "Função LerRetorno240 não implementada  para o banco Ficticio\n"
                        "Por favor, informe ao suporte do sistema qual operação faltou."},
    };
    for (const Caso &c : casos) {
        // On failure the first 20 bytes of the data identify the case; no refusal may leave titles
        // behind.
        EXPECT_EQ(erroAoLer(c.dados), u(c.mensagem)) << c.dados.left(20).toStdString();
        EXPECT_EQ(cob.ListadeBoletos().Count(), 0);
    }
}

TEST_F(Retorno, CorrespondenteTambemEhAceito)
{
    cob.Banco().BancoClass().NumeroCorrespondente = 237;
    const QByteArray h = headerFicticio();
    // the entry point accepts the correspondent's code; the stand-in reader then insists on 999
    EXPECT_EQ(erroAoLer(arquivo({h.left(76) + "237" + h.mid(79), trailerFicticio(2)}), u("x.ret")),
              u("x.retnão é um arquivo de retorno do Ficticio"));
}

TEST_F(Retorno, MensagensDoArquivoEmDisco)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    cob.NomeArqRetorno.clear();
    try {
        cob.LerRetorno();
        FAIL();
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(e.mensagem(), u("NomeArqRetorno deve ser informado."));
    }
    cob.NomeArqRetorno = u("nao-existe.ret");
    // A relative name is joined to DirArqRetorno with "/", and the not-found message shows that
    // joined path.
    cob.DirArqRetorno = dir.path();
    try {
        cob.LerRetorno();
        FAIL();
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(e.mensagem(), u("Arquivo não encontrado:\r\n") + dir.path() + u("/nao-existe.ret"));
    }
    QFile f(dir.filePath(u("CB100126.RET")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(valido());
    f.close();
    cob.NomeArqRetorno = u("CB100126.RET");   // found in DirArqRetorno
    cob.LerRetorno();
    EXPECT_EQ(cob.ListadeBoletos().Count(), 2);
    cob.NomeArqRetorno = dir.filePath(u("CB100126.RET"));   // a full name is used as it is
    cob.DirArqRetorno = u("/nao/existe");
    cob.LerRetorno();
    EXPECT_EQ(cob.ListadeBoletos().Count(), 2);
}

// A damaged file is refused as a whole, naming the line, the field and what is there.
TEST_F(Retorno, ArquivoDanificadoEhRecusadoInteiro)
{
    const QByteArray h = headerFicticio();
    const QByteArray d2 = detalheFicticio("1", "06", "0000000012345", 2);
    QByteArray valorRuim = detalheFicticio("2", "06", "00000000123X5", 3);
    QByteArray dataRuim = detalheFicticio("2", "06", "0000000012345", 3);
    // Overwrites columns 70–75, the occurrence date, with day 32 of month 13.
    dataRuim.replace(69, 6, "321326");
    // Twelve digits and a trailing blank still fill 13 columns but are not all digits, so the
    // field is refused too.
    QByteArray valorComBrancoNoFim = detalheFicticio("2", "06", "000000012345 ", 3);
    struct Caso { std::vector<QByteArray> linhas; const char *mensagem; };
    // The last two cases are a detail cut to 150 columns and a file with no trailer; both quote
    // the start of the offending line, cut off with "...".
    const Caso casos[] = {
        {{h, d2, valorRuim, trailerFicticio(4)},
         "Arquivo de retorno recusado, linha 3: campo \"Valor pago\" (posições 108 a 120) do registro Detalhe deveria "
         "ser numérico e contém \"00000000123X5\".\nNenhum título do arquivo foi lido."},
        {{h, d2, valorComBrancoNoFim, trailerFicticio(4)},
         "Arquivo de retorno recusado, linha 3: campo \"Valor pago\" (posições 108 a 120) do registro Detalhe deveria "
         "ser numérico e contém \"000000012345 \".\nNenhum título do arquivo foi lido."},
        {{h, d2, dataRuim, trailerFicticio(4)},
         "Arquivo de retorno recusado, linha 3: campo \"Data da ocorrência\" (posições 70 a 75) do registro Detalhe "
         "deveria ser uma data DDMMAA e contém \"321326\".\nNenhum título do arquivo foi lido."},
        {{h, d2, d2.left(150), trailerFicticio(4)},
         "Arquivo de retorno recusado, linha 3: o registro Detalhe do banco Ficticio tem 150 caracteres em vez de "
         "400: \"1011720000403005 009SEU1                     00000000001 06D...\".\nNenhum título do arquivo foi lido."},
        {{h, d2, d2},
         "Arquivo de retorno recusado, linha 3: o arquivo termina sem o registro trailer (tipo 9): está incompleto, "
         "talvez a transferência tenha sido interrompida. Última linha: \"1011720000403005 009SEU1                     "
         "00000000001 06D...\".\nNenhum título do arquivo foi lido."},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(erroAoLer(arquivo(c.linhas)), u(c.mensagem));
        EXPECT_EQ(cob.ListadeBoletos().Count(), 0);
    }
}

TEST_F(Retorno, ArquivoCortadoNoMeioDeUmDetalhe)
{
    QByteArray cortado = arquivo({headerFicticio(), detalheFicticio("1", "06", "0000000012345", 2)});
    // The third detail stops at column 200 with no line break; this is reported as the missing
    // trailer, not as a short record.
    cortado += detalheFicticio("2", "06", "0000000012345", 3).left(200);
    const QString m = erroAoLer(cortado);
    EXPECT_TRUE(m.startsWith(u("Arquivo de retorno recusado, linha 3: o arquivo termina sem o registro trailer")))
        << m.toStdString();
}

TEST_F(Retorno, BeneficiarioDiferenteEhRecusado)
{
    // An account of 1234567 does not match the file's 0403005, so even the valid file is refused.
    cob.Cedente().setConta(u("1234567"));
    EXPECT_EQ(erroAoLer(valido()), u("Agencia: 1172 \\ Conta: 0403005 do arquivo não correspondem aos dados do Cedente!"));
    EXPECT_EQ(cob.ListadeBoletos().Count(), 0);
}

class ValidacaoRetorno : public ::testing::Test {
protected:
    // No ficticio::configurar here: only a legal-entity Cedente whose CNPJ 11222333000181 is what
    // the cases' file CNPJ is compared with.
    void SetUp() override
    {
        cob.Cedente().TipoInscricao = pJuridica;
        cob.Cedente().setCNPJCPF(u("11222333000181"));
    }
    // Returns an empty string when ValidarDadosRetorno accepts (also checking it returned true),
    // or the ErroCobranca message when it refuses.
    QString validar(const char *agencia, const char *conta, const char *cnpj, bool codCedente)
    {
        try {
            EXPECT_TRUE(cob.Banco().ValidarDadosRetorno(u(agencia), u(conta), u(cnpj), codCedente));
            return QString();
        } catch (const ErroCobranca &e) {
            return e.mensagem();
        }
    }
    TCobBoleto cob;   // base layout: agency and account kept with the base widths
};

TEST_F(ValidacaoRetorno, Casos)
{
    // Cedente's agency, account and CodigoCedente; the file's agency, account and CNPJ; whether
    // the file carries the beneficiary code; the expected message, nullptr for acceptance.
    struct Caso { const char *agCed, *contaCed, *codCed; const char *ag, *conta, *cnpj; bool cod; const char *erro; };
    const char *ERRO_CONTA = "Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!";
    const Caso casos[] = {
        {"1234", "000012345-X", "", "1234", "12345", "", false, nullptr},   // last five digits
        {"1234", "12345", "", "1234", "", "", false, nullptr},               // no account: no check
        {"1234-5", "12345", "", "1234", "12345", "", false, ERRO_CONTA},     // 12345 is not 1234
        {"1234-5", "", "12345", "1234", "12345", "", true, ERRO_CONTA},
        {"0012", "", "000777", "12", "777", "", true, nullptr},              // leading zeros aside
        {"12", "", "777", "0012", "00777", "", true, nullptr},
        {"1234", "9-9", "", "1234", "0000099", "", false, ERRO_CONTA},       // shorter beneficiary: whole compared
        {"1234", "9-9", "", "1234", "99", "", false, nullptr},
        {"1234", "99", "", "1234", "99", "", false, nullptr},
        // text that is not a number never matches (as an integer it would be 0 = 0)
        {"ABC", "", "XYZ", "??", "!!", "", true, ERRO_CONTA},
        {"", "", "", "", "0", "", true, ERRO_CONTA},
        {"1", "1", "", "0001", "1", "11222333000181", false, nullptr},
        {"1", "1", "", "0001", "1", "11222333000182", false, "CNPJ\\CPF: 11222333000182 do arquivo não corresponde aos dados do Cedente!"},
        {"1", "1", "", "0001", "1", "11.222.333/0001-81", false, "CNPJ\\CPF: 11.222.333/0001-81 do arquivo não corresponde aos dados do Cedente!"},
    };
    for (const Caso &c : casos) {
        cob.Cedente().setAgencia(u(c.agCed));
        cob.Cedente().setConta(u(c.contaCed));
        cob.Cedente().CodigoCedente = u(c.codCed);
        const QString erro = c.erro ? u(c.erro) : QString();
        const QString esperado = erro.contains(u("%1")) ? erro.arg(u(c.ag), u(c.conta)) : erro;
        EXPECT_EQ(validar(c.ag, c.conta, c.cnpj, c.cod), esperado) << c.ag << " " << c.conta;
    }
}

// A beneficiary with an alphanumeric CNPJ: the file carries its 14 characters.
TEST_F(ValidacaoRetorno, CNPJAlfanumericoDoCedente)
{
    // Set with punctuation and lowercase letters, yet the file's 14 uppercase characters match it.
    cob.Cedente().setCNPJCPF(u("12.abc.345/01de-35"));
    EXPECT_EQ(validar("", "", "12ABC34501DE35", false), QString());
    EXPECT_EQ(validar("", "", "00000123450135", false),
              u("CNPJ\\CPF: 00000123450135 do arquivo não corresponde aos dados do Cedente!"));
}

TEST_F(ValidacaoRetorno, LeCedenteRetornoDispensaAsConferencias)
{
    // With LeCedenteRetorno set, agency, account and CNPJ that match nothing are accepted.
    cob.LeCedenteRetorno = true;
    EXPECT_EQ(validar("1", "2", "3", false), QString());
}

}
