// CECRED (085): the 17-digit nosso número and its digit, barcode and digitable line,
// remittance records (with the fine record), return reader and code tables. Expected files and
// values were written by hand from CECRED's layout (tests/fixtures/cecred) and from published
// boletos (tests/fixtures/vetores).
#include "ArquivoTeste.h"
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "base/Texto1252.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Folder holding the hand-written remittance and return files; every file-based test below reads
// from it.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/cecred/");

// Converts an error message to a std::string so it can be streamed into gtest failure output.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// The bank's check digit computed here, apart from the engine: weights 9, 8, ..., 2 repeated
// from the rightmost digit; the remainder of 11 is the digit, and 10 is written 1.
QString digitoCecred(const QString &dezessete)
{
    // The weight starts at 9 for the rightmost digit. For "01234567000000001" the nonzero products
    // are 1×9, 7×8, 6×7, 5×6, 4×5, 3×4, 2×3 and 1×2, which sum to 177.
    int soma = 0, peso = 9;
    for (qsizetype i = dezessete.size() - 1; i >= 0; --i) {
        soma += dezessete[i].digitValue() * peso;
        // Weights run 9 down to 2 and then wrap back to 9, so a 17-digit input uses the cycle
        // twice plus one weight.
        peso = peso == 2 ? 9 : peso - 1;
    }
    // Continuing the example, 177 % 11 = 1, so the digit is 1. The remainder itself is the digit;
    // it is not subtracted from 11.
    const int resto = soma % 11;
    // Only a remainder of 10 needs rewriting. Every other remainder, 0 included, is already a
    // single digit.
    return resto == 10 ? QStringLiteral("1") : QString::number(resto);
}

// A CECRED collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    TCobBoleto cob;
    Cobranca()
    {
        // Pinning the clock keeps every date the engine takes from the run's "now" the same on
        // every run, so hand-written expected records stay valid.
        cob.Agora = DataHora::deData(2026, 3, 16);
        // The bank type must be chosen before any cedente or title data is set, so the CECRED
        // rules apply to padding and validation.
        cob.Banco().setTipoCobranca(cobBancoCECRED);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Cooperativa Teste Ltda");
        c.Convenio = QStringLiteral("101002");
        c.setAgencia(QStringLiteral("0101"));
        c.AgenciaDigito = QStringLiteral("5");
        // Stored padded to the bank's eight-digit account size. The nosso número, however, uses
        // the account with its digit as eight digits, which gives 01234567.
        c.setConta(QStringLiteral("123456"));
        c.ContaDigito = QStringLiteral("7");
    }

    // A plain title: portfolio 01, nosso número 1, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // Each call adds a new title to the collection and returns a reference to it.
        TCobTitulo &t = tituloDeExemplo(cob, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NF0001"), QStringLiteral("0001-1"));
        // The CEP is given with a hyphen. The short-CEP remittance case below shows that only its
        // digits reach the record.
        t.Sacado.CEP = QStringLiteral("89010-000");
        return t;
    }
};

// ---- Constants, nosso número and printed fields ----

TEST(CecredLayout, ConstantesDoBanco)
{
    // A fresh collection per test, so no state carries over between tests.
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(85, b.Numero());
    EXPECT_EQ(1, b.Digito());
    EXPECT_EQ(QStringLiteral("Banco Cecred"), b.Nome());
    // Seventeen is the full printed nosso número: eight digits of account and digit, then nine of
    // sequence.
    EXPECT_EQ(17, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(8, b.TamanhoConta());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(2, b.TamanhoCarteira());
    EXPECT_EQ(87, b.LayoutVersaoArquivo());
    EXPECT_EQ(45, b.LayoutVersaoLote());
    // The account "123456" set in the fixture is left-padded to TamanhoConta, which is eight.
    EXPECT_EQ(QStringLiteral("00123456"), c.cob.Cedente().Conta());
}

TEST(CecredLayout, NossoNumeroDeDezesseteDigitosEDigito)
{
    struct Caso {
        const char *conta, *digitoConta, *nosso, *dezessete;
    };
    // 01234567 + 2 leaves 10 (digit 1); + 7 leaves 0.
    const Caso casos[] = {
        {"1234", "5", "42", "00012345000000042"},
        {"123456", "7", "1", "01234567000000001"},
        {"123456", "7", "2", "01234567000000002"},
        {"123456", "7", "7", "01234567000000007"},
        {"123456", "7", "000000016", "01234567000000016"},
        {"1111111", "9", "000000001", "11111119000000001"},
        {"231560", "2", "74644", "02315602000074644"},
    };
    // Each case builds its own collection, so the account and digit changed below never leak into
    // the next case.
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().setConta(QString::fromLatin1(k.conta));
        c.cob.Cedente().ContaDigito = QString::fromLatin1(k.digitoConta);
        TCobTitulo &t = c.titulo();
        // Leading zeros in the input, as in "000000016", are accepted and re-padded to nine digits
        // like any short number.
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        // The first eight digits come from the account plus its digit ("1234"+"5" gives 00012345).
        // The last nine come from the nosso número.
        EXPECT_EQ(QString::fromLatin1(k.dezessete), c.cob.Banco().MontarCampoNossoNumero(t)) << k.nosso;
        // The engine's digit is checked against the independent computation above, which is
        // applied to the same 17 digits.
        EXPECT_EQ(digitoCecred(QString::fromLatin1(k.dezessete)), c.cob.Banco().CalcularDigitoVerificador(t)) << k.dezessete;
    }
    Cobranca c;
    TCobTitulo &t = c.titulo();
    t.setNossoNumero(QStringLiteral("2"));
    // 01234567000000002 sums to 186, and 186 % 11 = 10, which is written 1.
    EXPECT_EQ(QStringLiteral("1"), c.cob.Banco().CalcularDigitoVerificador(t));
    t.setNossoNumero(QStringLiteral("7"));
    // 01234567000000007 sums to 231 = 11×21, so the digit is 0.
    EXPECT_EQ(QStringLiteral("0"), c.cob.Banco().CalcularDigitoVerificador(t));
    // Agency, agency digit, then the eight-digit padded account and its digit.
    EXPECT_EQ(QStringLiteral("0101-5/00123456-7"), c.cob.Banco().MontarCampoCodigoCedente(t));
}

TEST(CecredLayout, NossoNumeroSemContaOuQueNaoCabeEErro)
{
    {
        Cobranca c;
        // With no account there is nothing to form the first eight digits from.
        c.cob.Cedente().setConta(QString());
        TCobTitulo &t = c.cob.CriarTituloNaLista();
        try {
            // The error is raised by the setter itself, before any field or barcode is built.
            t.setNossoNumero(QStringLiteral("1"));
            // Reached only when the setter did not throw.
            ADD_FAILURE() << "nosso número aceito sem conta";
        } catch (const ErroCobranca &e) {
            EXPECT_EQ(QStringLiteral("Banco Cecred requer que a Conta seja informada."), e.mensagem());
        }
    }
    {
        // Ten significant digits would be cut to another title's number.
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // Ten significant digits are one more than the nine sequence positions. Both the printed
        // field and the barcode must refuse them rather than drop a digit.
        t.setNossoNumero(QStringLiteral("1234567890"));
        EXPECT_THROW(c.cob.Banco().MontarCampoNossoNumero(t), ErroCobranca);
        EXPECT_THROW(c.cob.Banco().MontarCodigoBarras(t), ErroCobranca);
    }
}

// ---- Barcode and digitable line ----

TEST(CecredCodigoBarras, VetoresPublicados)
{
    entrada_teste::conferirVetores(QStringLiteral("cecred.json"), 3);
}

TEST(CecredCodigoBarras, CampoLivreMontadoAMao)
{
    struct Caso {
        const char *convenio, *carteira, *nosso, *campoLivre;
    };
    // Agreement (6), account with digit (8), nosso número without its digit (9), portfolio (2)
    // zero-filled on the left: "1" is 01, as on the bank's boletos.
    const Caso casos[] = {
        {"101002", "1", "1", "101002" "01234567" "000000001" "01"},
        {"101002", "01", "42", "101002" "01234567" "000000042" "01"},
        {"234", "17", "999999999", "000234" "01234567" "999999999" "17"},
        {"", "1", "5", "000000" "01234567" "000000005" "01"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        c.cob.Cedente().Convenio = QString::fromLatin1(k.convenio);
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        // The first 19 barcode digits are bank, currency, general check digit, due factor and
        // value. The remaining 25 are the free field: 6 + 8 + 9 + 2.
        EXPECT_EQ(QString::fromLatin1(k.campoLivre), codigo.mid(19)) << k.nosso;
        // Bank 085 followed by currency code 9.
        EXPECT_EQ(QStringLiteral("0859"), codigo.left(4));
        // Validates the barcode's general check digit independently of the engine.
        EXPECT_TRUE(conferencia::codigoValido(codigo));
        // The digitable line is rebuilt from the same title and must carry exactly this barcode's
        // digits.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo));
    }
    // A portfolio kept as typed ("1", not through the setter) is still 01.
    Cobranca c;
    TCobTitulo &t = c.titulo();
    // A leading blank in the portfolio must not leak into the barcode; the last two digits still
    // read 01.
    t.setCarteira(QStringLiteral(" 1"));
    EXPECT_EQ(QStringLiteral("01"), c.cob.Banco().MontarCodigoBarras(t).right(2));
}

TEST(CecredCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Each case exceeds a fixed width. The agreement has 7 digits for 6 positions. The account
    // 12345678 with digit 7 has 9 digits for 8. Letters do not fit a numeric field.
    const Caso casos[] = {
        {"convênio de 7 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Convenio = QStringLiteral("1010021"); }, "convênio"},
        {"conta de 9 dígitos com o dígito", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("12345678")); }, "conta"},
        {"carteira com letras", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("CR")); }, "carteira"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, "não cabe"},
    };
    for (const Caso &k : casos) {
        // A fresh collection and title per case, so one adjustment never reaches the next case.
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        // The barcode build must throw, and its message must contain the given fragment.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
}

// ---- Remittance ----

TEST(CecredRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // The hook runs before the file is generated, pinning the clock so the header date matches the
    // expected file.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        c.Agora = DataHora::deData(2026, 3, 16);
    });
}

// Names one field of the detail record and its expected text. Positions are 1-based and inclusive:
// 395 to 400 covers six characters.
struct CasoDetalhe {
    const char *nome;
    // May be null when the default title already exercises the field; the loop checks before
    // calling it.
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(CecredRemessa, DetalheCampoACampo)
{
    // The same due date the sample title carries, so protest dates given as offsets from it yield
    // exact day counts.
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const CasoDetalhe casos[] = {
        {"nosso número", nullptr, 64, 80, "01234567000000001"},
        // Instructions and protest days.
        {"protesto 5 dias após o vencimento", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 157, 160, "0006"},
        {"dias de protesto com branco à esquerda", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(5)); }, 392, 393, " 5"},
        {"protesto em 30 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(30)); }, 392, 393, "30"},
        {"baixa: instrução 44", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; }, 157, 160, "0044"},
        {"baixa: sem dias de protesto",
         [venc](Cobranca &, TCobTitulo &t) {
             t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
             t.setDataProtesto(venc.maisDias(5));
         },
         392, 393, "  "},
        {"alterar vencimento: sem instrução",
         [venc](Cobranca &, TCobTitulo &t) {
             t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
             t.setDataProtesto(venc.maisDias(5));
         },
         109, 160, "06" "0001-1    " "100426" "0000000015000" "085" "0000" " " "01" "N" "150326" "0000"},
        // Movements.
        {"cancelar desconto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarDesconto; }, 109, 110, "32"},
        {"sustar protesto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto; }, 109, 110, "10"},
        {"alterar controle do participante", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarControleParticipante; }, 109, 110, "07"},
        // Portfolio variation of 11 and 17.
        {"carteira 11 vinculada",
         [](Cobranca &c, TCobTitulo &t) {
             c.cob.Cedente().CaracTitulo = tcVinculada;
             t.setCarteira(QStringLiteral("11"));
         },
         102, 108, "02VIN11"},
        {"carteira 17 descontada",
         [](Cobranca &c, TCobTitulo &t) {
             c.cob.Cedente().CaracTitulo = tcDescontada;
             t.setCarteira(QStringLiteral("17"));
         },
         102, 108, "04DSC17"},
        {"carteira 01 vendor sem variação", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CaracTitulo = tcVendor; }, 102, 108, "     01"},
        // Species exactly as stored, acceptance, modality.
        {"espécie LC", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("LC"); }, 148, 150, "08N"},
        {"espécie com brancos é outra", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" DM"); }, 148, 149, "00"},
        {"aceite", [](Cobranca &, TCobTitulo &t) { t.Aceite = atSim; }, 150, 150, "A"},
        {"modalidade 3", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Modalidade = QStringLiteral(" 3"); }, 92, 94, "003"},
        {"modalidade não numérica", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Modalidade = QStringLiteral("A1"); }, 92, 94, "000"},
        // Values.
        {"juros por dia, desconto e abatimento",
         [](Cobranca &, TCobTitulo &t) {
             t.ValorMoraJuros = Dinheiro::deCentavos(7);
             t.ValorDesconto = Dinheiro::deCentavos(1050);
             t.ValorAbatimento = Dinheiro::deCentavos(1500);
         },
         161, 218, "0000000000007" "000000" "0000000001050" "0000000000000" "0000000001500"},
        // Payer.
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "00"},
        {"endereço com vírgula", nullptr, 275, 314, "RUA DAS FLORES, 100                     "},
        {"CEP curto com brancos à esquerda", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("8901-00"); }, 327, 334, "  890100"},
        {"só a primeira mensagem",
         [](Cobranca &, TCobTitulo &t) { t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")}; },
         352, 391, "PRIMEIRA                                "},
    };

    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // Cases with a null adjustment test the sample title as built.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            // The header is written first, so the detail becomes record 2 and its sequence field
            // reads 000002.
            c.cob.Banco().GerarRegistroHeader400(1, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            // A thrown error marks only this case failed. The loop continues so the remaining
            // fields are still checked.
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        // No case here may produce an extra fine record: exactly header plus one detail.
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(CecredRemessa, RegistroDeMulta)
{
    Cobranca c;
    TLinhasRemessa r;
    c.cob.Banco().GerarRegistroHeader400(1, r);
    TCobTitulo &com = c.titulo();
    // A fine percentage makes the detail be followed by its own fine record.
    com.PercentualMulta = 2;
    c.cob.Banco().GerarRegistroTransacao400(com, r);
    TCobTitulo &data = c.titulo();
    data.PercentualMulta = 2.5;
    // A mora date given for this title becomes the fine record's date instead of the due date.
    data.DataMoraJuros = DataHora::deData(2026, 4, 11);
    c.cob.Banco().GerarRegistroTransacao400(data, r);
    // A title without a fine adds only its detail.
    c.cob.Banco().GerarRegistroTransacao400(c.titulo(), r);
    c.cob.Banco().GerarRegistroTrailler400(r);

    // Header, detail + fine, detail + fine, detail without fine, trailer.
    ASSERT_EQ(7, r.Count());
    // Fine records take their own sequence numbers, so all seven records are numbered 000001 to
    // 000007 with no gaps.
    for (int i = 0; i < r.Count(); ++i)
        EXPECT_EQ(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), posicoes(r.linhaTexto(i), 395, 400));
    // A fine without its own date counts from the due date.
    EXPECT_EQ(QStringLiteral("5992100426000000000200"), posicoes(r.linhaTexto(2), 1, 22));
    // Everything after the percentage up to the sequence number is blank.
    EXPECT_EQ(QString(372, u' '), posicoes(r.linhaTexto(2), 23, 394));
    // The explicit date 11/04/26 is used, and 2.5% becomes 250.
    EXPECT_EQ(QStringLiteral("5992110426000000000250"), posicoes(r.linhaTexto(4), 1, 22));
    // The third title's detail sits directly before the trailer, with no fine record between them.
    EXPECT_EQ(QStringLiteral("7"), posicoes(r.linhaTexto(5), 1, 1));
    EXPECT_EQ(QStringLiteral("9"), posicoes(r.linhaTexto(6), 1, 1));
}

TEST(CecredRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const Caso casos[] = {
        {"carteira não numérica", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("CR")); }, "carteira"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
        {"protesto a 120 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(120)); }, "protesto"},
        {"CEP de 9 dígitos", [](Cobranca &, TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("890100001"); }, "CEP"},
        {"convênio de 8 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Convenio = QStringLiteral("12345678"); }, "Convênio"},
        {"multa de 100% no registro de multa", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 1e10; }, "Percentual de multa"},
        {"sem vencimento", [](Cobranca &, TCobTitulo &t) { t.setVencimento(DataHora()); }, "Data do vencimento"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        // Adjusted after the header is written, so only the detail generation can fail.
        k.ajuste(c, t);
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            // Shows whatever record slipped through, to make the failure readable.
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            // Matched case-insensitively, since the fragments differ in capitalisation from the
            // messages.
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.trecho), Qt::CaseInsensitive)) << k.nome << ": " << msg(e);
        }
        // Only the header remains. A title that fails must add neither a partial detail nor a fine
        // record.
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
    }
}

// ---- Return ----

QList<QByteArray> linhasDoRetorno()
{
    // Each call reads the fixture again, so every damage case starts from the unmodified file.
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

struct TituloEsperado {
    // 1-based record of the fixture file, used only to label failures.
    int linha;
    const char *nosso, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    QStringList motivos, descricoes;
    const char *liquidacao;
    // An empty credit date means the occurrence carries none. It is compared against the default
    // date.
    QDate ocorrencia, vencimento, credito;
    // Amounts in centavos. The liquidation row agrees with itself: 200.00 − 10.00 − 5.00 + 3.20 =
    // 188.20 paid, with the 2.45 fee not deducted.
    int64_t valor, tarifa, outrasDespesas, abatimento, desconto, pago, juros;
};

TEST(CecredRetorno, ArquivoLidoEmTitulos)
{
    Cobranca c;
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));

    // Number and date come from the file header and replace the collection's own values.
    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    // The header's upper-case name replaces the name set by the fixture.
    EXPECT_EQ(QStringLiteral("COOPERATIVA TESTE LTDA"), c.cob.Cedente().Nome);
    EXPECT_EQ(QStringLiteral("000042"), c.cob.Cedente().CodigoCedente);
    // Reading a return must leave the nosso número size at the bank's seventeen digits.
    EXPECT_EQ(17, c.cob.Banco().TamanhoMaximoNossoNum());

    const QDate d1403(2026, 3, 14), d1303(2026, 3, 13), d1004(2026, 4, 10), d1603(2026, 3, 16);
    const TituloEsperado esperados[] = {
        {2, "01234567000000001", "0001-1", "02", toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título",
         {"00"}, {"00-Por meio magnético"}, "", d1403, d1004, {}, 15000, 195, 0, 0, 0, 0, 0},
        {3, "01234567000000042", "0042-3", "03", toRetornoComandoRecusado, "03-Comando Recusado",
         {"08"}, {"08-Valor do título/apólice inválido"}, "", d1403, QDate(2026, 4, 20), {}, 123456, 0, 0, 0, 0, 0, 0},
        {4, "01234567000074644", "4644-1", "06", toRetornoLiquidado, "06-Liquidação Normal",
         {"01"}, {"01-Liquidação normal"}, "06", d1303, QDate(2026, 3, 5), d1603, 20000, 245, 0, 1000, 500, 18820, 320},
        {6, "01234567000000111", "0111-1", "15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório",
         {}, {}, "15", d1303, QDate(2026, 2, 1), d1603, 8000, 245, 1250, 0, 0, 8000, 0},
        {7, "01234567000000112", "0112-1", "09", toRetornoBaixado, "09-Baixa de Título",
         {"90"}, {"90-Baixa automática"}, "", d1403, d1004, {}, 4500, 0, 0, 0, 0, 0, 0},
        {8, "01234567000000113", "0113-1", "10", toRetornoBaixaSolicitada, "10-Baixa Solicitada",
         {"00"}, {"00-Solicitada pelo cliente"}, "", d1403, d1004, {}, 6000, 0, 0, 0, 0, 0, 0},
        {9, "01234567000000114", "0114-1", "28", toRetornoManutencaoTituloVencido, "28-Manutenção de titulo Vencido",
         {}, {}, "", d1403, QDate(2026, 3, 10), {}, 3000, 500, 0, 0, 0, 0, 0},
        {10, "01234567000000115", "0115-1", "07", toRetornoLiquidadoPorConta, "07-Liquidação por Conta",
         {"00"}, {""}, "07", d1403, d1004, d1603, 7000, 0, 0, 0, 0, 3500, 0},
        {11, "01234567000000116", "0116-1", "77", toRetornoOutrasOcorrencias, "77-Outras ocorrências",
         {}, {}, "", d1403, d1004, {}, 100, 0, 0, 0, 0, 0, 0},
    };

    // Line 5 is a record of type 1: not a title for this bank.
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    // Titles are listed in file order. Because the fifth record is skipped, every expected row
    // from the sixth on sits one index below its record position minus two.
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[i];
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        EXPECT_EQ(QStringLiteral("01"), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nosso), t.NossoNumero());
        // The document number keeps the ten-character field width, padded with blanks on the
        // right.
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        EXPECT_EQ(e.motivos, t.MotivoRejeicaoComando);
        EXPECT_EQ(e.descricoes, t.DescricaoMotivoRejeicaoComando);
        EXPECT_EQ(QString::fromLatin1(e.liquidacao), t.CodigoLiquidacao);
        // A liquidation code brings the occurrence's own description. Without one, the description
        // stays empty.
        EXPECT_EQ(*e.liquidacao ? QString::fromUtf8(e.descricao) : QString(), t.CodigoLiquidacaoDescricao);
        EXPECT_EQ(DataHora::deData(e.ocorrencia), t.DataOcorrencia);
        EXPECT_EQ(DataHora::deData(e.vencimento), t.Vencimento());
        EXPECT_EQ(DataHora::deData(e.credito), t.DataCredito);
        EXPECT_EQ(Dinheiro::deCentavos(e.valor), t.ValorDocumento());
        EXPECT_EQ(Dinheiro::deCentavos(e.tarifa), t.ValorDespesaCobranca);
        EXPECT_EQ(Dinheiro::deCentavos(e.outrasDespesas), t.ValorOutrasDespesas);
        EXPECT_EQ(Dinheiro::deCentavos(e.abatimento), t.ValorAbatimento);
        EXPECT_EQ(Dinheiro::deCentavos(e.desconto), t.ValorDesconto);
        EXPECT_EQ(Dinheiro::deCentavos(e.pago), t.ValorRecebido);
        EXPECT_EQ(Dinheiro::deCentavos(e.juros), t.ValorMoraJuros);
        // No row in the fixture carries IOF or other credits, so both must be read as zero.
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
        EXPECT_EQ(Dinheiro(), t.ValorOutrosCreditos);
    }
}

TEST(CecredRetorno, ArquivoDeOutroBeneficiarioOuDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *trecho;
    };
    const Caso casos[] = {
        {"conta de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("123457")); },
         "Agencia: 0101 \\ Conta: 00123456 do arquivo não correspondem aos dados do Cedente!"},
        {"cooperativa de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("0102")); },
         "do arquivo não correspondem aos dados do Cedente!"},
        {"motivo não numérico num comando recusado", [](QList<QByteArray> &l) { trocar(l[2], 81, "0X"); }, nullptr, "linha 3"},
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, "linha 4"},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 306, "00000001882X0"); }, nullptr, "Valor recebido"},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, "trailer"},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "756"); }, nullptr,
         "Arquivo de retorno de banco diferente do Cedente"},
    };
    // Each case gets its own fresh lines and collection, so one case's damage and cedente changes
    // never reach the next.
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        // A title already in the list must also be gone after the failed read, which the count
        // check below confirms.
        c.titulo();
        // The read must throw, and its message must contain the fragment, which for malformed
        // records names the offending file line.
        esperarErro(k.nome, [&] { c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret")); }, k.trecho);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
        // A rejected file must not apply its header's name to the cedente.
        EXPECT_EQ(QStringLiteral("Cooperativa Teste Ltda"), c.cob.Cedente().Nome) << k.nome;
    }

    // A letter in the reason of an occurrence that carries none is not read.
    QList<QByteArray> l = linhasDoRetorno();
    // The sixth record is the notary liquidation, which has no reasons, so the letter placed there
    // is ignored.
    trocar(l[5], 81, "XX");
    Cobranca c;
    c.cob.LerRetorno(juntar(l), QStringLiteral("retorno.ret"));
    // All nine titles are read despite the letter.
    EXPECT_EQ(9, c.cob.ListadeBoletos().Count());
}

TEST(CecredRetorno, LeitorDoBancoRecusaOutroBanco)
{
    QList<QByteArray> l = linhasDoRetorno();
    // 237 is a bank number different from 085. Here the bank's own 400-position reader is called
    // directly, bypassing the collection-level check.
    trocar(l[0], 77, "237");
    Cobranca c;
    try {
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("x.ret")));
        ADD_FAILURE() << "arquivo aceito";
    } catch (const ErroCobranca &e) {
        // The file name and the rest of the message are joined with no space between them.
        EXPECT_EQ(QStringLiteral("x.retnão é um arquivo de retorno do Banco Cecred"), e.mensagem());
    }
}

// ---- Code tables ----

TEST(CecredTabelas, OcorrenciasRemessaEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    const int publicados[] = {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 26, 28, 31, 96, 97, 98};
    // Each published code must map to a specific type, not the catch-all, and map back to the same
    // number.
    for (int codigo : publicados) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        EXPECT_NE(toRetornoOutrasOcorrencias, tipo) << codigo;
        EXPECT_EQ(codigo, b.TipoOCorrenciaToCod(tipo).toInt());
    }
    // A code outside the published list falls to the catch-all type.
    EXPECT_EQ(nomeEnum(toRetornoOutrasOcorrencias), nomeEnum(b.CodOcorrenciaToTipo(4)));
    EXPECT_EQ(QStringLiteral("02-Confirmação de Entrada de Título"), b.TipoOcorrenciaToDescricao(toRetornoBaixaSimples));
    EXPECT_EQ(QStringLiteral("17–Liquidação após Baixa ou Liquidação de Título não Registrado"),
              b.TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro));

    const std::pair<int, TCobTipoOcorrencia> remessa[] = {
        {2, toRemessaBaixar}, {7, toRemessaAlterarControleParticipante}, {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {12, toRemessaAlterarNomeEnderecoSacado}, {32, toRemessaCancelarDesconto}, {1, toRemessaRegistrar}, {34, toRemessaRegistrar},
    };
    // Both 1 and 34 map to registration, so the table is not one-to-one in this direction.
    for (const auto &[codigo, tipo] : remessa)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;

    struct Motivo {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    // Reasons are looked up per occurrence type. A code that type does not list, like 2 for a
    // refused command, yields an empty text.
    const Motivo motivos[] = {
        {toRetornoBaixado, 15, "15-Protestado"},
        {toRetornoBaixaSolicitada, 90, "90-Baixa automática"},
        {toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
        {toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório"},
        {toRetornoRegistroConfirmado, 50, "50-Sacado DDA"},
        {toRetornoComandoRecusado, 2, ""},
        {toRetornoLiquidadoPorConta, 0, ""},
    };
    for (const Motivo &m : motivos)
        EXPECT_EQ(QString::fromUtf8(m.texto), b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo)) << m.codigo;
}

} // namespace
