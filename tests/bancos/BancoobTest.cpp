// Sicoob (756): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Sicoob's layout
// (tests/fixtures/sicoob) and from published boletos (tests/fixtures/vetores).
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

// Tests the bank's boleto engine end to end. A Cobranca fixture builds a TCobBoleto with one
// beneficiary and a fixed run date, and each case adjusts the title or the beneficiary through a
// small lambda before calling one TCobBanco step. Check digits are recomputed apart from the
// engine by digitoSicoob, barcodes are compared by slices, and remittance records are compared by
// 1-based inclusive positions through posicoes. Return files are read from the fixture folder in
// PASTA, sometimes after damaging single lines. Bad input must throw ErroCobranca with a known
// message fragment and leave no partial output behind.
const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/sicoob/");

// Turns the error text into a std::string so it can be streamed into gtest failure messages.
std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// The bank's check digit computed here, apart from the engine: agency (4), beneficiary code
// (10) and nosso número (7) weighted 3, 1, 9, 7 from the left; 11 minus the remainder, 10 and
// 11 giving 0.
int digitoSicoob(const QString &agencia, const QString &codigo, const QString &nosso)
{
    // Each part is zero-padded to its width but never cut, so longer input lengthens doc and
    // shifts every later weight; the test inputs all fit.
    const QString doc = agencia.rightJustified(4, u'0') + codigo.rightJustified(10, u'0') + nosso.rightJustified(7, u'0');
    const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    // Weights cycle by absolute position in the 21-digit string, so the agency's first digit
    // always gets 3 and the nosso número's last digit gets 3 as well (index 20 % 4 == 0).
    for (int i = 0; i < doc.size(); ++i) soma += doc[i].digitValue() * pesos[i % 4];
    const int d = 11 - soma % 11;
    // A remainder of 0 gives 11 and a remainder of 1 gives 10, and both map to digit 0; remainders
    // 2 to 10 give 9 down to 1.
    return d > 9 ? 0 : d;
}

// A Sicoob collection with the beneficiary of the fixtures, its run fixed on 16/03/2026.
struct Cobranca {
    TCobBoleto cob;
    Cobranca()
    {
        // The run date is fixed so that dates written into remittance headers match the
        // hand-written files.
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobBancoob);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Cooperados Unidos Ltda");
        c.CodigoCedente = QStringLiteral("229385");
        c.Modalidade = QStringLiteral("01");
        c.setAgencia(QStringLiteral("4327"));
        c.AgenciaDigito = QStringLiteral("0");
        c.setConta(QStringLiteral("417270"));
        c.ContaDigito = QStringLiteral("0");
    }

    // A plain title: portfolio 1, nosso número 2, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        // The CEP is set on the payer after the shared helper builds the title.
        TCobTitulo &t = tituloDeExemplo(cob, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("NF0002"), QStringLiteral("0002-1"));
        t.Sacado.CEP = QStringLiteral("89010000");
        return t;
    }
};

// ---- Constants and printed fields ----

TEST(SicoobLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(756, b.Numero());
    EXPECT_EQ(0, b.Digito());
    EXPECT_EQ(QStringLiteral("SICOOB"), b.Nome());
    // Seven matches the nosso-número width that digitoSicoob pads to.
    EXPECT_EQ(7, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(1, b.TamanhoCarteira());
    // Twelve is the width the account takes when read back from a return file, as in 000000417270
    // further down.
    EXPECT_EQ(12, b.TamanhoConta());
    EXPECT_EQ(QStringLiteral("012"), b.CodigosMoraAceitos());
    EXPECT_EQ(81, b.LayoutVersaoArquivo());
    EXPECT_EQ(40, b.LayoutVersaoLote());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do SICOOB"), b.LocalPagamento());
}

TEST(SicoobLayout, DigitoDoNossoNumeroECamposImpressos)
{
    struct Caso {
        const char *agencia, *codigo, *nosso;
    };
    // 4327 0000000123 0000001 is the bank's own worked example; the others cover remainders
    // 0 and 1 (digit 0) and the published boletos.
    const Caso casos[] = {
        {"4327", "123", "1"},      {"4327", "229385", "2"},   {"4134", "148180", "110"},
        {"3069", "153850", "203210"}, {"4327", "229385", "112"}, {"0001", "1", "9999999"},
    };
    // Guards that at least one case reaches the 10/11 to 0 branch, so trimming the case list
    // cannot silently stop covering it.
    bool viuZero = false;
    for (const Caso &k : casos) {
        Cobranca c;
        // Each case overrides the fixture's agency and code before the title is built, so the
        // engine and digitoSicoob see the same three inputs.
        c.cob.Cedente().setAgencia(QString::fromLatin1(k.agencia));
        c.cob.Cedente().CodigoCedente = QString::fromLatin1(k.codigo);
        TCobTitulo &t = c.titulo();
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        // The expected digit comes from the independent function, so the engine passes only if
        // both follow the same weighting. For example, 4327/229385/2 gives a weighted sum of 227,
        // a remainder of 7 and a digit of 4.
        const int esperado = digitoSicoob(QString::fromLatin1(k.agencia), QString::fromLatin1(k.codigo), QString::fromLatin1(k.nosso));
        viuZero = viuZero || esperado == 0;
        EXPECT_EQ(QString::number(esperado), c.cob.Banco().CalcularDigitoVerificador(t)) << k.agencia << "/" << k.codigo << "/" << k.nosso;
        // The printed field is the nosso número as the title holds it, a hyphen, then the digit.
        EXPECT_EQ(t.NossoNumero() + u'-' + QString::number(esperado), c.cob.Banco().MontarCampoNossoNumero(t));
    }
    EXPECT_TRUE(viuZero) << "nenhum caso de resto 0 ou 1";
    // The worked example by hand: 4327 0000000123 0000001, weighted sum 101, remainder 2, 11 - 2 = 9.
    Cobranca c;
    c.cob.Cedente().CodigoCedente = QStringLiteral("123");
    TCobTitulo &t = c.titulo();
    t.setNossoNumero(QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("9"), c.cob.Banco().CalcularDigitoVerificador(t));
    Cobranca d;
    // The code 229385 is printed with its last digit split off after a hyphen, behind the agency
    // and a slash.
    EXPECT_EQ(QStringLiteral("4327/22938-5"), d.cob.Banco().MontarCampoCodigoCedente(d.titulo()));
}

// ---- Barcode and digitable line ----

TEST(SicoobCodigoBarras, VetoresPublicados)
{
    entrada_teste::conferirVetores(QStringLiteral("sicoob.json"), 3);
}

TEST(SicoobCodigoBarras, CampoLivreMontadoAMao)
{
    struct Caso {
        const char *carteira, *nosso;
        int parcela;
        const char *campoLivre;
    };
    // Portfolio, cooperative, modality, code (7), nosso número + digit (8), instalment (3).
    const Caso casos[] = {
        {"1", "2", 0, "1" "4327" "01" "0229385" "00000024" "001"},
        {"1", "2", 1, "1" "4327" "01" "0229385" "00000024" "001"},
        {"3", "110", 12, "3" "4327" "01" "0229385" "00001105" "012"},
        {"1", "112", 999, "1" "4327" "01" "0229385" "00001120" "999"},
    };
    // The first case uses instalment 0 and still expects 001, the same as instalment 1, so a zero
    // instalment is written as 1.
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        t.setParcela(k.parcela);
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        // The free field is everything after position 19 of the 44-character barcode, 25
        // characters. It is portfolio (1), cooperative (4), modality (2), code (7), nosso número
        // plus digit (8) and instalment (3). For nosso número 2 the slice is 0000002 followed by
        // digit 4.
        EXPECT_EQ(QString::fromLatin1(k.campoLivre), codigo.mid(19)) << k.nosso;
        // The first four characters are the bank number 756 followed by currency code 9.
        EXPECT_EQ(QStringLiteral("7569"), codigo.left(4));
        // The 150.00 title value sits in cents, zero-filled to ten digits, after the check digit
        // and the due-date factor.
        EXPECT_EQ(QStringLiteral("0000015000"), codigo.mid(9, 10));
        EXPECT_TRUE(conferencia::codigoValido(codigo));
        // The digitable line is built from the barcode just made, and the helper compares the two.
        EXPECT_TRUE(conferencia::linhaDoCodigo(c.cob.Banco().MontarLinhaDigitavel(codigo, t), codigo));
    }
}

TEST(SicoobCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Each case breaks one field so that it cannot fit its barcode slot. For example, 100000000
    // reais is 10000000000 cents, eleven digits against a ten-digit value field. Instalment 1000
    // needs four digits against three.
    const Caso casos[] = {
        {"carteira 2", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("2")); }, "Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."},
        {"carteira vazia", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QString()); }, "Carteira Inválida."},
        {"agência de 5 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setAgencia(QStringLiteral("4327-0")); }, "agência"},
        {"código de 8 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("12345678"); }, "código do beneficiário"},
        {"código com letra", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("22938X"); }, "código do beneficiário"},
        {"modalidade de 3 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().Modalidade = QStringLiteral("101"); }, "modalidade"},
        {"parcela 1000", [](Cobranca &, TCobTitulo &t) { t.setParcela(1000); }, "parcela"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, "não cabe"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        // The lambda is passed to esperarErro together with the case name and the message fragment
        // that the thrown error is expected to carry.
        esperarErro(k.nome, [&] { c.cob.Banco().MontarCodigoBarras(t); }, k.trecho);
    }
}

// ---- Remittance ----

TEST(SicoobRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    // The lambda only fixes the run date, so the dates in the generated file match the files
    // written by hand in the folder.
    entrada_teste::conferirRemessaDaPasta(PASTA, cob, [](TCobBoleto &c) {
        c.Agora = DataHora::deData(2026, 3, 16);
    });
}

TEST(SicoobRemessa, HeaderAgenciaCurtaENomeADireita)
{
    Cobranca c;
    c.cob.Cedente().setAgencia(QStringLiteral("327"));
    c.cob.Cedente().Nome = QStringLiteral("Loja Beta");
    TLinhasRemessa r;
    // The header's first argument comes back zero-filled at positions 101 to 107, as the last text
    // check shows with 0000003.
    c.cob.Banco().GerarRegistroHeader400(3, r);
    c.cob.Banco().GerarRegistroTransacao400(c.titulo(), r);
    ASSERT_EQ(2, r.Count());
    // posicoes takes 1-based inclusive positions: 12 to 19 is eight characters starting at index
    // 11, the same slice the byte check takes.
    const QString h = r.linhaTexto(0);
    EXPECT_EQ(QStringLiteral("COBRANÇA"), posicoes(h, 12, 19));
    // The beneficiary keeps the agency zero-filled to four digits: header and detail agree.
    EXPECT_EQ(QStringLiteral("0327"), posicoes(h, 27, 30));
    EXPECT_EQ(QStringLiteral("0327"), posicoes(r.linhaTexto(1), 18, 21));
    EXPECT_EQ(QStringLiteral("0327"), posicoes(r.linhaTexto(1), 143, 146));
    // The beneficiary name is upper-cased and right-aligned in 30 characters: 21 blanks plus the 9
    // characters of LOJA BETA fill positions 47 to 76.
    EXPECT_EQ(QString(21, u' ') + QStringLiteral("LOJA BETA"), posicoes(h, 47, 76));
    EXPECT_EQ(QStringLiteral("0000003"), posicoes(h, 101, 107));
    // Ç is one byte in the file.
    EXPECT_EQ(QByteArray("COBRAN\xC7" "A"), r.linha(0).sliced(11, 8).toByteArray());
}

// One field check on the detail record. The ajuste lambda may be null for the fixture's defaults,
// primeira and ultima are 1-based inclusive positions, and esperado is compared after decoding
// from UTF-8.
struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(SicoobRemessa, DetalheCampoACampo)
{
    const CasoDetalhe casos[] = {
        // Interest: an amount per day goes as the monthly rate it stands for, 4 decimals.
        {"juros 0,50 ao dia sobre 150,00 = 10% ao mês", [](Cobranca &, TCobTitulo &t) { t.ValorMoraJuros = Dinheiro::deCentavos(50); }, 161, 166, "100000"},
        {"juros 0,50 ao dia sobre 1.000,00 = 1,5% ao mês",
         [](Cobranca &, TCobTitulo &t) {
             // At 1000.00, 0.50 a day is 0.05% a day, times 30 days gives 1.5% a month, written
             // with four decimals as 015000.
             t.setValorDocumento(Dinheiro::deReais(1000));
             t.ValorMoraJuros = Dinheiro::deCentavos(50);
         },
         161, 166, "015000"},
        {"juros 0,07 ao dia sobre 1.234,56 = 0,1701% ao mês",
         [](Cobranca &, TCobTitulo &t) {
             // 0.07 × 30 / 1234.56 × 100 is about 0.17011, so four decimals give 0.1701, written
             // as 001701.
             t.setValorDocumento(Dinheiro::deCentavos(123456));
             t.ValorMoraJuros = Dinheiro::deCentavos(7);
         },
         161, 166, "001701"},
        {"sem juros", nullptr, 161, 166, "000000"},
        // Fine with four implied decimals; a fixed amount as its percentage.
        {"multa 2,5%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2.5; }, 167, 172, "025000"},
        {"multa fixa 3,00 sobre 150,00 = 2%",
         [](Cobranca &, TCobTitulo &t) {
             // With MultaValorFixo the PercentualMulta field holds an amount, here 3.00. Against
             // 150.00 that is 2%, written as 020000.
             t.MultaValorFixo = true;
             t.PercentualMulta = 3;
         },
         167, 172, "020000"},
        // Instalment 0 is 1.
        {"parcela 0", nullptr, 75, 76, "01"},
        {"parcela 12", [](Cobranca &, TCobTitulo &t) { t.setParcela(12); }, 75, 76, "12"},
        // Species and acceptance.
        {"espécie NP", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("NP"); }, 148, 150, "020"},
        {"espécie ND com brancos", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" ND "); }, 148, 149, "11"},
        {"espécie DV escrita como está", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("DV"); }, 148, 149, "DV"},
        {"aceite", [](Cobranca &, TCobTitulo &t) { t.Aceite = atSim; }, 150, 150, "1"},
        // Who issues and who delivers.
        {"banco emite", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ResponEmissao = tbBancoEmite; }, 106, 106, "1"},
        {"banco entrega", [](Cobranca &, TCobTitulo &t) { t.CarteiraEnvio = tceBanco; }, 173, 173, "1"},
        // Movements.
        {"alterar vencimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento; }, 109, 110, "06"},
        {"baixa por pagamento direto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixaporPagtoDiretoCedente; }, 109, 110, "34"},
        {"sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo; }, 109, 110, "01"},
        // Message lines run together, first 40 characters.
        {"mensagens juntas",
         [](Cobranca &, TCobTitulo &t) {
             // The first message is trimmed, then joined to the second with no space, and only the
             // first 40 characters are kept. In the expected text the accented é stays lowercase
             // while the ASCII letters are raised.
             t.Mensagem = {QStringLiteral(" Receber até "), QStringLiteral("o dia 30 de abril de 2026 sem juros")};
         },
         352, 391, "RECEBER ATéO DIA 30 DE ABRIL DE 2026 SEM"},
        // Payer.
        {"pagador pessoa física",
         [](Cobranca &, TCobTitulo &t) {
             t.Sacado.Pessoa = pFisica;
             // The CPF's punctuation is dropped and its 11 digits are zero-filled to 14 behind the
             // type code 01, giving the 16 characters from 219 to 234.
             t.Sacado.CNPJCPF = QStringLiteral("529.982.247-25");
         },
         219, 234, "0100052998224725"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 219, 220, "99"},
        // Account: leading zeros of the 12-digit account go, the eight digits stay.
        {"conta de 8 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("12345678")); }, 23, 31, "123456780"},
        // Beneficiary who is a person: CPF with blanks on the left.
        {"beneficiário pessoa física",
         [](Cobranca &c, TCobTitulo &) {
             c.cob.Cedente().TipoInscricao = pFisica;
             // For a beneficiary who is a person, the 11-digit CPF is right-aligned with three
             // blanks after the type code 01, instead of being zero-filled.
             c.cob.Cedente().setCNPJCPF(QStringLiteral("52998224725"));
         },
         2, 17, "01   52998224725"},
    };

    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        // A null adjustment keeps the fixture's defaults, which is what the "sem juros" and
        // "parcela 0" cases rely on.
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            c.cob.Banco().GerarRegistroHeader400(1, r);
            c.cob.Banco().GerarRegistroTransacao400(t, r);
        } catch (const ErroCobranca &e) {
            // A throwing case is reported and skipped, so one bad case does not hide the checks of
            // the rest.
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        ASSERT_EQ(2, r.Count()) << k.nome;
        const QString d = r.linhaTexto(1);
        EXPECT_EQ(400, d.size()) << k.nome;
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("000002"), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(SicoobRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    // Each case must make the detail throw. For example, 100000000000 reais is 10^13 cents,
    // fourteen digits against thirteen. Five reais a day on 150.00 is 5 × 30 / 150 = 100% a month,
    // above 99.9999. Instalment 100 overflows the two-digit field at 75 and 76.
    const Caso casos[] = {
        {"carteira vazia", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QString()); }, "Carteira Inválida.\r\n"},
        {"valor acima de 13 dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor do título"},
        {"sem vencimento", [](Cobranca &, TCobTitulo &t) { t.setVencimento(DataHora()); }, "Data do vencimento"},
        {"conta de 9 dígitos", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("123456789")); }, "Conta corrente"},
        {"CPF/CNPJ do pagador com 15 dígitos", [](Cobranca &, TCobTitulo &t) { t.Sacado.CNPJCPF = QStringLiteral("123456789012345"); }, "CPF/CNPJ do pagador"},
        {"juros acima de 99,9999% ao mês", [](Cobranca &, TCobTitulo &t) { t.ValorMoraJuros = Dinheiro::deReais(5); }, "mora"},
        {"multa de 100%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 100; }, "multa"},
        {"protesto em 100 dias", [](Cobranca &, TCobTitulo &t) { t.setDiasDeProtesto(100); }, "protesto"},
        {"instrução com letras", [](Cobranca &, TCobTitulo &t) { t.Instrucao1 = QStringLiteral("A1"); }, "Primeira instrução"},
        {"parcela 100", [](Cobranca &, TCobTitulo &t) { t.setParcela(100); }, "parcela"},
        {"código do beneficiário de 10 dígitos no dígito", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().CodigoCedente = QStringLiteral("12345678901"); }, "código do beneficiário"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        // The header is built before the adjustment, so the header cannot fail on the broken data
        // and the list holds exactly one line before the detail is tried.
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.trecho), Qt::CaseInsensitive)) << k.nome << ": " << msg(e);
        }
        // A count of one means the failed detail left no partial record after the header.
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
    }
}

// ---- Return ----

QList<QByteArray> linhasDoRetorno()
{
    // Splits the fixture return file into raw lines, with index 0 as the header, so tests can
    // damage single records before joining them again.
    return linhasDoArquivo(PASTA + QStringLiteral("retorno.ret"));
}

// One expected title from the return file. linha is its 1-based line in the file, amounts are in
// cents, and a default QDate stands for a date the record leaves empty.
struct TituloEsperado {
    int linha;
    const char *nossoNumero, *seuNumero, *documento, *codigo;
    TCobTipoOcorrencia tipo;
    const char *descricao;
    QDate ocorrencia, vencimento, credito;
    int64_t valor, tarifa, outrasDespesas, abatimento, desconto, pago, juros;
};

TEST(SicoobRetorno, ArquivoLidoEmTitulos)
{
    Cobranca c;
    c.cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));

    EXPECT_EQ(42, c.cob.NumeroArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 15), c.cob.DataArquivo);
    EXPECT_EQ(DataHora::deData(2026, 3, 14), c.cob.DataCreditoLanc);

    // These dates are shared by several expected titles below.
    const QDate d1403(2026, 3, 14), d1303(2026, 3, 13), d1004(2026, 4, 10), d1603(2026, 3, 16);
    const TituloEsperado esperados[] = {
        {2, "0000002", "NF0002", "0002-1", "02", toRetornoRegistroConfirmado, "02-CONFIRMAÇÃO ENTRADA TÍTULO",
         d1403, d1004, {}, 15000, 195, 0, 0, 0, 0, 0},
        {3, "0000110", "NF0110", "0110-3", "03", toRetornoRegistroRecusado, "03-COMANDO RECUSADO",
         d1403, QDate(2026, 4, 20), {}, 123456, 0, 0, 0, 0, 0, 0},
        {4, "0203210", "NF3210", "3210-1", "06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL",
         d1303, QDate(2026, 3, 5), d1603, 20000, 245, 0, 1000, 500, 18820, 320},
        {6, "0000111", "NF0111", "0111-1", "15", toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO",
         d1303, QDate(2026, 2, 1), d1603, 8000, 245, 1250, 0, 0, 8000, 0},
        {7, "0000112", "NF0112", "0112-1", "09", toRetornoBaixaSimples, "09-BAIXA DE TÍTULO",
         d1403, d1004, {}, 4500, 0, 0, 0, 0, 0, 0},
        {8, "0000113", "NF0113", "0113-1", "10", toRetornoBaixaSolicitada, "10-BAIXA SOLICITADA",
         d1403, d1004, {}, 6000, 0, 0, 0, 0, 0, 0},
        {9, "0000114", "NF0114", "0114-1", "28", toRetornoDebitoTarifas, "28-DÉBITO DE TARIFAS/CUSTAS",
         d1403, {}, {}, 0, 500, 0, 0, 0, 0, 0},
        {10, "0000115", "NF0115", "0115-1", "77", toRetornoOutrasOcorrencias, "77-Outras ocorrências",
         d1403, d1004, {}, 100, 0, 0, 0, 0, 0, 0},
    };

    // Line 5 is a record of another type: not a title.
    ASSERT_EQ(int(std::size(esperados)), c.cob.ListadeBoletos().Count());
    // Titles come back in file order, so index i pairs with the i-th expected entry once the
    // other-type record is skipped.
    for (int i = 0; i < c.cob.ListadeBoletos().Count(); ++i) {
        const TCobTitulo &t = c.cob.ListadeBoletos()[i];
        const TituloEsperado &e = esperados[i];
        SCOPED_TRACE("linha " + std::to_string(e.linha) + " do retorno");
        EXPECT_EQ(QStringLiteral("1"), t.Carteira());
        EXPECT_EQ(QString::fromLatin1(e.nossoNumero), t.NossoNumero());
        // Text fields keep the blank padding of their fixed-width slots: 25 characters for
        // SeuNumero and 10 for the document number.
        EXPECT_EQ(QString::fromLatin1(e.seuNumero).leftJustified(25, u' '), t.SeuNumero);
        EXPECT_EQ(QString::fromLatin1(e.documento).leftJustified(10, u' '), t.NumeroDocumento);
        // Enum values are compared by name so that a failure prints readable names instead of
        // numbers.
        EXPECT_EQ(nomeEnum(e.tipo), nomeEnum(t.OcorrenciaOriginal.Tipo));
        EXPECT_EQ(QString::fromLatin1(e.codigo), t.OcorrenciaOriginal.CodigoRetorno);
        EXPECT_EQ(QString::fromUtf8(e.descricao), t.OcorrenciaOriginal.Descricao());
        EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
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
        // None of the records in the file carry IOF or other credits, so both stay at zero for
        // every title.
        EXPECT_EQ(Dinheiro(), t.ValorIOF);
        EXPECT_EQ(Dinheiro(), t.ValorOutrosCreditos);
    }
}

TEST(SicoobRetorno, ArquivoDeOutroBeneficiarioOuDanificadoNaoLeNenhumTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> dano;
        std::function<void(Cobranca &)> cedente;
        const char *trecho;
    };
    const char *outro = "do arquivo não correspondem aos dados do Cedente!";
    // The first four cases keep the file intact and change the beneficiary. The others damage the
    // file and keep the beneficiary as it is. Mismatch messages quote the header values in the
    // form the error text builds.
    const Caso casos[] = {
        // Another Sicoob beneficiary's file.
        {"código do beneficiário de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().CodigoCedente = QStringLiteral("229386"); },
         "Agencia: 4327 \\ Conta: 000229385 do arquivo não correspondem aos dados do Cedente!"},
        {"cooperativa de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().setAgencia(QStringLiteral("4328")); }, outro},
        {"conta de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().setConta(QStringLiteral("417271")); },
         "Agencia: 4327 \\ Conta: 00417270 do arquivo não correspondem aos dados do Cedente!"},
        {"CNPJ de outro", nullptr, [](Cobranca &c) { c.cob.Cedente().setCNPJCPF(QStringLiteral("11444777000161")); },
         "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"},
        {"detalhe com conta de outro", [](QList<QByteArray> &l) { trocar(l[1], 23, "00999999"); }, nullptr, outro},
        // Damaged files.
        {"detalhe curto", [](QList<QByteArray> &l) { l[3].truncate(300); }, nullptr, "linha 4"},
        {"valor não numérico", [](QList<QByteArray> &l) { trocar(l[3], 254, "00000001882X0"); }, nullptr, "Valor recebido"},
        {"data impossível", [](QList<QByteArray> &l) { trocar(l[2], 111, "310226"); }, nullptr, "Data da ocorrência"},
        {"sem trailer", [](QList<QByteArray> &l) { l.removeLast(); }, nullptr, "trailer"},
        {"retorno de outro banco", [](QList<QByteArray> &l) { trocar(l[0], 77, "237"); }, nullptr,
         "Arquivo de retorno de banco diferente do Cedente"},
        {"remessa no lugar do retorno", [](QList<QByteArray> &l) { trocar(l[0], 1, "01REMESSA"); }, nullptr,
         "Não é um arquivo de Retorno de cobrança com layout CNAB400"},
    };
    // Each case reloads the lines and builds a fresh collection, so damage from one case never
    // reaches the next.
    for (const Caso &k : casos) {
        QList<QByteArray> linhas = linhasDoRetorno();
        if (k.dano) k.dano(linhas);
        Cobranca c;
        if (k.cedente) k.cedente(c);
        c.titulo();
        const QString nome = c.cob.Cedente().Nome;
        // Reading must throw for every case, and the checks after it require that the failed read
        // leaves no titles, no file number and the beneficiary name unchanged.
        esperarErro(k.nome, [&] { c.cob.LerRetorno(juntar(linhas), QStringLiteral("retorno.ret")); }, k.trecho);
        EXPECT_EQ(0, c.cob.ListadeBoletos().Count()) << k.nome;
        EXPECT_EQ(0, c.cob.NumeroArquivo) << k.nome;
        EXPECT_EQ(nome, c.cob.Cedente().Nome) << k.nome;
    }
}

TEST(SicoobRetorno, LeitorDoBancoRecusaOutroArquivo)
{
    QList<QByteArray> l = linhasDoRetorno();
    // The literal at position 1 is altered, so the bank's own CNAB400 reader, called directly
    // without the collection's checks, must refuse the file.
    trocar(l[0], 1, "02RETORNX");
    Cobranca c;
    try {
        c.cob.Banco().LerRetorno400(TLinhasRetorno::deBytes(juntar(l), QStringLiteral("x.ret")));
        ADD_FAILURE() << "arquivo aceito";
    } catch (const ErroCobranca &e) {
        // The message is the file name followed directly by the text, with nothing between them.
        EXPECT_EQ(QStringLiteral("x.retnão é um arquivo de retorno do SICOOB"), e.mensagem());
    }
}

TEST(SicoobRetorno, BeneficiarioTomadoDoArquivo)
{
    TCobBoleto cob;
    cob.Agora = DataHora::deData(2026, 3, 16);
    cob.Banco().setTipoCobranca(cobBancoob);
    // With this flag the beneficiary is filled from the file's header instead of being compared
    // against it, so no beneficiary is set up beforehand.
    cob.LeCedenteRetorno = true;
    cob.LerRetorno(lerArquivo(PASTA + QStringLiteral("retorno.ret")), QStringLiteral("retorno.ret"));
    const TCobCedente &c = cob.Cedente();
    EXPECT_EQ(QStringLiteral("COOPERADOS UNIDOS LTDA"), c.Nome);
    // The CNPJ comes back formatted with punctuation, and the account comes back zero-filled to
    // the bank's twelve-digit width.
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), c.CNPJCPF());
    EXPECT_EQ(pJuridica, c.TipoInscricao);
    EXPECT_EQ(QStringLiteral("4327"), c.Agencia());
    EXPECT_EQ(QStringLiteral("0"), c.AgenciaDigito);
    EXPECT_EQ(QStringLiteral("000000417270"), c.Conta());
    EXPECT_EQ(QStringLiteral("0"), c.ContaDigito);
    EXPECT_EQ(8, cob.ListadeBoletos().Count());
}

// ---- Code tables ----

TEST(SicoobTabelas, OcorrenciasLidasEEscritas)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    struct Caso {
        int codigo;
        TCobTipoOcorrencia tipo;
        const char *codigoDeVolta;
    };
    // Codes read back go to a type, and the type goes back to one code. Unknown 99 falls back to a
    // refusal (03). 1 and 16 fall to other occurrences, which write back as 02. 21 shares its type
    // with 19, and 42 writes back as 40.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02"},
        {3, toRetornoRegistroRecusado, "03"},
        {99, toRetornoRegistroRecusado, "03"},
        {6, toRetornoLiquidado, "06"},
        {10, toRetornoBaixaSolicitada, "10"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19"},
        {21, toRetornoRecebimentoInstrucaoProtestar, "19"},
        {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "40"},
        {98, toRetornoProtestado, "98"},
        {1, toRetornoOutrasOcorrencias, "02"},
        {16, toRetornoOutrasOcorrencias, "02"},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(nomeEnum(k.tipo), nomeEnum(b.CodOcorrenciaToTipo(k.codigo))) << k.codigo;
        EXPECT_EQ(QString::fromLatin1(k.codigoDeVolta), b.TipoOCorrenciaToCod(k.tipo)) << k.codigo;
    }
    // Every code read has a description of its own, never the entry confirmation of another.
    for (int codigo = 3; codigo <= 99; ++codigo) {
        const TCobTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
        // Other occurrences is skipped because its description is the 02- text, as the last check
        // below shows.
        if (tipo == toRetornoOutrasOcorrencias) continue;
        EXPECT_FALSE(b.TipoOcorrenciaToDescricao(tipo).startsWith(QStringLiteral("02-"))) << codigo;
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipo(b.TipoOCorrenciaToCod(tipo).toInt()))) << codigo;
    }
    EXPECT_EQ(QStringLiteral("20-DÉBITO EM CONTA"), b.TipoOcorrenciaToDescricao(toRetornoDebitoEmConta));
    EXPECT_EQ(QStringLiteral("98-DESPESAS DE CUSTAS ANTECIPADAS"), b.TipoOcorrenciaToDescricao(toRetornoDebitoCustasAntecipadas));
    // A type with no entry in the table describes as an empty string.
    EXPECT_EQ(QString(), b.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto));
    EXPECT_EQ(QStringLiteral("02-CONFIRMAÇÃO ENTRADA TÍTULO"), b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias));
}

TEST(SicoobTabelas, CodigosDeRemessaEMotivos)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    const std::pair<int, TCobTipoOcorrencia> remessa[] = {
        {1, toRemessaRegistrar},          {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},  {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},          {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {11, toRemessaDispensarJuros},    {12, toRemessaAlterarDadosPagador},
        {31, toRemessaOutrasOcorrencias}, {34, toRemessaBaixaporPagtoDiretoCedente},
        {7, toRemessaRegistrar},
    };
    // Code 7 has no remittance entry of its own and reads as a register request, the same type as
    // code 1.
    for (const auto &[codigo, tipo] : remessa)
        EXPECT_EQ(nomeEnum(tipo), nomeEnum(b.CodOcorrenciaToTipoRemessa(codigo))) << codigo;

    struct Motivo {
        TCobTipoOcorrencia tipo;
        int codigo;
        const char *texto;
    };
    const Motivo motivos[] = {
        {toRetornoRegistroRecusado, 0, "Outros Motivos"},
        {toRetornoRegistroRecusado, 1, "Código do Banco Inválido"},
        {toRetornoInstrucaoRejeitada, 1, "Código do Banco Inválido"},
        {toRetornoRegistroConfirmado, 48, "CEP Inválido"},
        {toRetornoLiquidado, 1, "Por Saldo"},
        {toRetornoBaixaSimples, 2, "Por Conta"},
        {toRetornoDebitoTarifas, 1, "Tarifa de Extrato de Posição"},
        {toRetornoDebitoTarifas, 2, "Tarifa de Manutenção de Título Vencido"},
        {toRetornoLiquidado, 20, "20 - Outros Motivos"},
        {toRetornoDebitoTarifas, 120, "120 - Outros Motivos"},
        {toRetornoVencimentoAlterado, 1, ""},
    };
    // A refusal and a rejected instruction share one reason table. An unknown reason code is
    // written as the number, a hyphen and "Outros Motivos", while code 0 has that text alone. A
    // type with no reason table gives an empty string.
    for (const Motivo &m : motivos)
        EXPECT_EQ(QString::fromUtf8(m.texto), b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo)) << m.codigo;
}

} // namespace
