// Itaú (341): nosso-número digit, barcode and digitable line, remittance records, return
// reader and code tables. Expected files and values were written by hand from Itaú's layout
// (tests/fixtures/itau) and from published boletos (shared vectors).
#include "../nucleo/Impressao.h"
#include "ConferenciaBoleto.h"
#include "EntradaTeste.h"

#include "bancos/Itau.h"
#include "boleto/CobBanco.h"
#include "boleto/CobBoleto.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "base/Texto1252.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString PASTA = QStringLiteral(QUITANOR_FIXTURES "/itau/");

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

std::string msg(const ErroCobranca &e) { return e.mensagem().toStdString(); }

// Itaú's modulo 10 written apart from the engine: weights 2,1,2,1... from the right, a
// product above 9 counts the sum of its digits, 10 - remainder (0 for remainder 0).
int modulo10Itau(const QString &digitos)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// An Itaú collection: agency 0057, account 12345 with its real digit 7 (modulo 10 of
// 005712345), its run fixed on 16/03/2026.
struct Cobranca {
    TCobBoleto cob;
    Cobranca()
    {
        cob.Agora = DataHora::deData(2026, 3, 16);
        cob.Banco().setTipoCobranca(cobItau);
        TCobCedente &c = cob.Cedente();
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF(QStringLiteral("11222333000181"));
        c.Nome = QStringLiteral("Empresa Teste Ltda");
        c.setAgencia(QStringLiteral("57"));
        c.setConta(QStringLiteral("12345"));
        c.ContaDigito = QStringLiteral("7");
    }

    // A plain title: carteira 109, nosso número 123, 150.00 due 10/04/2026.
    TCobTitulo &titulo()
    {
        TCobTitulo &t = cob.CriarTituloNaLista();
        t.setCarteira(QStringLiteral("109"));
        t.setNossoNumero(QStringLiteral("123"));
        t.SeuNumero = QStringLiteral("NF0123");
        t.NumeroDocumento = QStringLiteral("0123-1");
        t.setVencimento(DataHora::deData(2026, 4, 10));
        t.DataDocumento = DataHora::deData(2026, 3, 15);
        t.setValorDocumento(Dinheiro::deReais(150));
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.NomeSacado = QStringLiteral("Comercial Alfa Ltda");
        t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
        t.Sacado.Numero = QStringLiteral("100");
        t.Sacado.Bairro = QStringLiteral("Centro");
        t.Sacado.Cidade = QStringLiteral("Sao Paulo");
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CEP = QStringLiteral("01310-100");
        return t;
    }

    // The header and the records of one title.
    TLinhasRemessa registros(TCobTitulo &t)
    {
        TLinhasRemessa r;
        cob.Banco().GerarRegistroHeader400(1, r);
        cob.Banco().GerarRegistroTransacao400(t, r);
        return r;
    }
};

// Columns first..last (1-based, inclusive) of a record.
QString posicoes(const QString &registro, int primeira, int ultima)
{
    return registro.mid(primeira - 1, ultima - primeira + 1);
}

// ---- Constants and printed fields ----

TEST(ItauLayout, ConstantesDoBanco)
{
    Cobranca c;
    TCobBanco &b = c.cob.Banco();
    EXPECT_EQ(341, b.Numero());
    EXPECT_EQ(7, b.Digito());
    EXPECT_EQ(QStringLiteral("Banco Itau"), b.Nome());
    EXPECT_EQ(8, b.TamanhoMaximoNossoNum());
    EXPECT_EQ(4, b.TamanhoAgencia());
    EXPECT_EQ(5, b.TamanhoConta());
    EXPECT_EQ(3, b.TamanhoCarteira());
    EXPECT_EQ(QStringLiteral("Pagar preferencialmente nas agencias do Banco Itau"), b.LocalPagamento());
    EXPECT_EQ(QStringLiteral("0057"), c.cob.Cedente().Agencia());
    EXPECT_EQ(QStringLiteral("12345"), c.cob.Cedente().Conta());
    // The demo account's digit follows the same rule.
    EXPECT_EQ(7, modulo10Itau(QStringLiteral("005712345")));
}

TEST(ItauLayout, DigitoDoNossoNumeroECamposImpressos)
{
    struct Caso {
        const char *carteira, *nosso;
        bool comConta;   // agency and account in the digit's document
        char digito;     // as Itaú prints it
    };
    // Agency 0057, account 12345. 112 takes agency and account (2; carteira + number alone
    // would give 3); 126 and 146 are among the five that leave them out.
    const Caso casos[] = {
        {"109", "123", true, '8'},       {"112", "123", true, '2'},      {"126", "123", false, '3'},
        {"175", "12345678", true, '1'},  {"146", "1", false, '9'},       {"131", "123", false, '3'},
        {"150", "99999999", false, '1'}, {"168", "45", false, '0'},      {"104", "123", true, '9'},
        {"157", "10", true, '6'},        {"198", "5", true, '0'},        {"110", "77777777", true, '8'},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        const QString documento = (k.comConta ? QStringLiteral("005712345") : QString())
                                  + QString::fromLatin1(k.carteira) + t.NossoNumero();
        const QString digito = c.cob.Banco().CalcularDigitoVerificador(t);
        EXPECT_EQ(QString::number(modulo10Itau(documento)), digito) << k.carteira << "/" << k.nosso;
        EXPECT_EQ(QString(QLatin1Char(k.digito)), digito) << k.carteira << "/" << k.nosso;
        EXPECT_EQ(QString::fromLatin1(k.carteira) + u'/' + t.NossoNumero() + u'-' + digito,
                  c.cob.Banco().MontarCampoNossoNumero(t));
    }
    Cobranca c;
    EXPECT_EQ(QStringLiteral("109/00000123-8"), c.cob.Banco().MontarCampoNossoNumero(c.titulo()));
    EXPECT_EQ(QStringLiteral("0057/12345-7"), c.cob.Banco().MontarCampoCodigoCedente(c.titulo()));
    EXPECT_EQ(QStringLiteral("109"), c.cob.Banco().MontarCampoCarteira(c.titulo()));
}

// ---- Barcode and digitable line ----

TEST(ItauCodigoBarras, VetoresPublicados)
{
    const QJsonDocument doc = entrada_teste::lerJson(QStringLiteral(QUITANOR_VETORES "/itau.json"));
    const QJsonArray casos = doc.object().value(u"casos").toArray();
    ASSERT_GE(casos.size(), 3);
    for (const QJsonValue &caso : casos) {
        TCobBoleto cob;
        entrada_teste::preencher(cob, caso.toObject().value(u"entrada").toObject());
        const QJsonArray esperado = caso.toObject().value(u"esperado").toArray();
        ASSERT_EQ(esperado.size(), cob.ListadeBoletos().Count());
        for (int i = 0; i < cob.ListadeBoletos().Count(); ++i) {
            TCobTitulo &t = cob.ListadeBoletos()[i];
            const QJsonObject e = esperado.at(i).toObject();
            const QString codigo = cob.Banco().MontarCodigoBarras(t);
            EXPECT_EQ(e.value(u"CodigoBarras").toString(), codigo);
            EXPECT_EQ(e.value(u"LinhaDigitavel").toString(), cob.Banco().MontarLinhaDigitavel(codigo, t));
        }
    }
}

TEST(ItauCodigoBarras, CarteirasCalculadasAMao)
{
    struct Caso {
        const char *carteira, *nosso;
        QDate vencimento;
        int64_t centavos;
        const char *codigo, *linha;
    };
    // Agency 0057, account 12345-7. Free field: carteira, nosso número, its digit, agency,
    // account, account digit, 000.
    const Caso casos[] = {
        {"109", "123", QDate(2026, 4, 10), 15000, "34192141200000150001090000012380057123457000",
         "34191.09008 00012.380051 71234.570001 2 14120000015000"},
        {"112", "123", QDate(2026, 4, 10), 15000, "34193141200000150001120000012320057123457000",
         "34191.12002 00012.320057 71234.570001 3 14120000015000"},
        {"126", "123", QDate(2026, 4, 10), 15000, "34191141200000150001260000012330057123457000",
         "34191.26002 00012.330056 71234.570001 1 14120000015000"},
        {"175", "12345678", QDate(2026, 5, 20), 987654, "34194145200009876541751234567810057123457000",
         "34191.75124 34567.810055 71234.570001 4 14520000987654"},
        {"146", "1", QDate(2026, 4, 10), 1, "34199141200000000011460000000190057123457000",
         "34191.46000 00000.190058 71234.570001 9 14120000000001"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(k.carteira));
        t.setNossoNumero(QString::fromLatin1(k.nosso));
        t.setVencimento(DataHora::deData(k.vencimento));
        t.setValorDocumento(Dinheiro::deCentavos(k.centavos));
        const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
        EXPECT_EQ(QString::fromLatin1(k.codigo), codigo) << k.carteira;
        EXPECT_TRUE(conferencia::codigoValido(codigo)) << k.carteira;
        const QString linha = c.cob.Banco().MontarLinhaDigitavel(codigo, t);
        EXPECT_EQ(QString::fromLatin1(k.linha), linha) << k.carteira;
        EXPECT_TRUE(conferencia::linhaDoCodigo(linha, codigo)) << k.carteira;
    }
}

TEST(ItauCodigoBarras, CarteiraDeCampoLivreEspecialERecusada)
{
    // These carteiras carry seu número and a client code in the barcode: no boleto is built.
    for (const char *carteira : {"106", "107", "122", "142", "143", "195", "196", "198"}) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        t.setCarteira(QString::fromLatin1(carteira));
        try {
            const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
            ADD_FAILURE() << carteira << ": código montado " << codigo.toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("carteira ") + QString::fromLatin1(carteira))) << msg(e);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("0123-1"))) << msg(e);
        }
    }
}

TEST(ItauCodigoBarras, DadosQueNaoCabemSaoErro)
{
    struct Caso {
        const char *nome;
        std::function<void(Cobranca &, TCobTitulo &)> ajuste;
        const char *trecho;
    };
    const Caso casos[] = {
        {"conta não numérica", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().setConta(QStringLiteral("12A45")); }, "a conta"},
        {"dígito da conta vazio", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito.clear(); }, "dígito da conta"},
        {"dígito da conta com dois caracteres", [](Cobranca &c, TCobTitulo &) { c.cob.Cedente().ContaDigito = QStringLiteral("71"); }, "dígito da conta"},
        {"carteira com letras", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("SR")); }, "a carteira"},
        {"valor acima de dez dígitos", [](Cobranca &, TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000)); }, "não cabe"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        k.ajuste(c, t);
        try {
            const QString codigo = c.cob.Banco().MontarCodigoBarras(t);
            ADD_FAILURE() << k.nome << ": código montado " << codigo.toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.trecho))) << k.nome << ": " << msg(e);
        }
    }
    // An agency or account longer than Itaú's is refused when it is stored.
    Cobranca c;
    EXPECT_THROW(c.cob.Cedente().setAgencia(QStringLiteral("12345")), ErroCobranca);
    EXPECT_THROW(c.cob.Cedente().setConta(QStringLiteral("123456")), ErroCobranca);
    EXPECT_THROW(c.titulo().setNossoNumero(QStringLiteral("123456789")), ErroCobranca);
}

// ---- Remittance ----

// The extras of the golden file's second title that the JSON input does not carry.
void completarSegundoTitulo(TCobTitulo &t)
{
    t.Aceite = atSim;
    t.ValorMoraJuros = Dinheiro::deCentavos(41);
    t.DataMoraJuros = DataHora::deData(2026, 4, 21);
    t.PercentualMulta = 5;
    t.MultaValorFixo = true;
    t.DataMulta = DataHora::deData(2026, 4, 21);
    TCobSacadoAvalista &a = t.Sacado.SacadoAvalista;
    a.Pessoa = pJuridica;
    a.NomeAvalista = QStringLiteral("Garantidora Beta S.A.");
    a.CNPJCPF = QStringLiteral("60.701.190/0001-04");
    a.Email = QStringLiteral("cobranca@beta.com.br");
    a.Logradouro = QStringLiteral("Rua Augusta");
    a.Numero = QStringLiteral("500");
    a.Bairro = QStringLiteral("Consolação");
    a.Cidade = QStringLiteral("São Paulo");
    a.UF = QStringLiteral("SP");
    a.CEP = QStringLiteral("01305-000");
}

TEST(ItauRemessa, ArquivoIgualAoEscritoAMao)
{
    TCobBoleto cob;
    const QJsonObject entrada = entrada_teste::lerJson(PASTA + QStringLiteral("remessa.json")).object();
    entrada_teste::preencher(cob, entrada);
    ASSERT_EQ(4, cob.ListadeBoletos().Count());
    completarSegundoTitulo(cob.ListadeBoletos()[1]);
    const QByteArray gerado = cob.MontarRemessa(entrada.value(u"NumeroRemessa").toInt());
    const QByteArray esperado = lerArquivo(PASTA + QStringLiteral("remessa_esperada.rem"));

    const QList<QByteArray> g = gerado.split('\n');
    const QList<QByteArray> e = esperado.split('\n');
    ASSERT_EQ(e.size(), g.size());
    for (qsizetype i = 0; i < e.size(); ++i)
        EXPECT_EQ(Texto1252::decodificar(e[i]).toStdString(), Texto1252::decodificar(g[i]).toStdString())
            << "linha " << i + 1;
    EXPECT_TRUE(gerado == esperado);
}

struct CasoDetalhe {
    const char *nome;
    std::function<void(Cobranca &, TCobTitulo &)> ajuste;
    int linha;   // record of the title: 0 the first, 1 the next...
    int primeira, ultima;
    const char *esperado;   // UTF-8
};

TEST(ItauRemessa, DetalheCampoACampo)
{
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const CasoDetalhe casos[] = {
        {"plano", nullptr, 0, 1, 37, "10211222333000181005700123457    0000"},
        {"nosso número sem dígito e carteira", nullptr, 0, 63, 108, "00000123" "0000000000000" "109" "                     " "I"},
        {"protesto no vencimento não conta", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc); }, 0, 392, 393, "00"},
        {"protesto a 99 dias", [venc](Cobranca &, TCobTitulo &t) { t.setDataProtesto(venc.maisDias(99)); }, 0, 392, 393, "99"},
        {"espécie em minúsculas não tem código", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral("dm"); }, 0, 148, 149, "00"},
        {"espécie com brancos", [](Cobranca &, TCobTitulo &t) { t.EspecieDoc = QStringLiteral(" DV "); }, 0, 148, 149, "99"},
        {"desconto sem data", [](Cobranca &, TCobTitulo &t) { t.ValorDesconto = Dinheiro::deCentavos(250); }, 0, 174, 192, "0000000000000000250"},
        {"data de desconto sem valor", [](Cobranca &, TCobTitulo &t) { t.DataDesconto = DataHora::deData(2026, 4, 1); }, 0, 174, 192, "0000000000000000000"},
        {"data de mora sem mora", [](Cobranca &, TCobTitulo &t) { t.DataMoraJuros = DataHora::deData(2026, 4, 11); }, 0, 386, 391, "000000"},
        {"pagador outros", [](Cobranca &, TCobTitulo &t) { t.Sacado.Pessoa = pOutras; }, 0, 219, 220, "99"},
        {"beneficiário pessoa física",
         [](Cobranca &c, TCobTitulo &) {
             c.cob.Cedente().TipoInscricao = pFisica;
             c.cob.Cedente().setCNPJCPF(QStringLiteral("529.982.247-25"));
         },
         0, 2, 17, "0100052998224725"},
        {"nome longo com acentos é cortado, não desloca",
         [](Cobranca &, TCobTitulo &t) { t.Sacado.NomeSacado = QStringLiteral("José Antônio da Conceição Gonçalves"); },
         0, 235, 265, "JOSé ANTôNIO DA CONCEIçãO GONç "},
        {"instruções", [](Cobranca &, TCobTitulo &t) {
             t.Instrucao1 = QStringLiteral(" 9");
             t.Instrucao2 = QStringLiteral("94");
         }, 0, 157, 160, "0994"},
        {"alterar vencimento", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento; }, 0, 109, 110, "06"},
        {"sustar protesto", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto; }, 0, 109, 110, "18"},
        {"dispensa de juros", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaCedenteSolicitaDispensaJuros; }, 0, 109, 110, "47"},
        {"sem código próprio registra", [](Cobranca &, TCobTitulo &t) { t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo; }, 0, 109, 110, "01"},

        // Fine record.
        {"multa de 2%", [](Cobranca &, TCobTitulo &t) { t.PercentualMulta = 2; }, 1, 1, 23, "22" "00000000" "0000000000200"},
        {"multa de 2,5% a partir de 11/04/2026", [](Cobranca &, TCobTitulo &t) {
             t.PercentualMulta = 2.5;
             t.DataMulta = DataHora::deData(2026, 4, 11);
         }, 1, 1, 23, "2211042026" "0000000000250"},

        // Guarantor record: an e-mail is enough, the name is not needed.
        {"avalista só com e-mail", [](Cobranca &, TCobTitulo &t) {
             t.Sacado.SacadoAvalista.Email = QStringLiteral("a@b.com");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
         }, 1, 1, 137, "5A@B.COM                                                                                                                 0100052998224725"},

        // Direct collection: the carteira is compared without blanks.
        {"cobrança direta", [](Cobranca &, TCobTitulo &t) { t.setCarteira(QStringLiteral("102 ")); }, 0, 1, 31, "6100570012345" "7" "102" "00000123" "3" "0" "R$  "},
        {"cobrança direta com avalista",
         [](Cobranca &, TCobTitulo &t) {
             t.setCarteira(QStringLiteral("173"));
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
         },
         0, 347, 363, "01" "000052998224725"},
    };

    for (const CasoDetalhe &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        if (k.ajuste) k.ajuste(c, t);
        TLinhasRemessa r;
        try {
            r = c.registros(t);
        } catch (const ErroCobranca &e) {
            ADD_FAILURE() << k.nome << ": " << msg(e);
            continue;
        }
        ASSERT_GT(r.Count(), 1 + k.linha) << k.nome;
        const QString d = r.linhaTexto(1 + k.linha);
        EXPECT_EQ(QString::fromUtf8(k.esperado), posicoes(d, k.primeira, k.ultima)) << k.nome;
        EXPECT_EQ(QStringLiteral("%1").arg(2 + k.linha, 6, 10, QLatin1Char('0')), posicoes(d, 395, 400)) << k.nome;
    }
}

TEST(ItauRemessa, RegistrosDeCadaTitulo)
{
    // Which records a title produces, in order (their first characters).
    struct Caso {
        const char *nome;
        std::function<void(TCobTitulo &)> ajuste;
        std::vector<const char *> tipos;
    };
    const Caso casos[] = {
        {"simples", nullptr, {"1"}},
        {"com multa", [](TCobTitulo &t) { t.PercentualMulta = 1; }, {"1", "2"}},
        {"multa negativa não vai", [](TCobTitulo &t) { t.PercentualMulta = -1; }, {"1"}},
        {"avalista sem e-mail", [](TCobTitulo &t) { t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Beta"); }, {"1"}},
        {"multa e avalista com e-mail", [](TCobTitulo &t) {
             t.PercentualMulta = 1;
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
         }, {"1", "2", "5"}},
        {"cobrança direta sem mensagem", [](TCobTitulo &t) { t.setCarteira(QStringLiteral("103")); }, {"61"}},
        {"cobrança direta com mensagem e multa", [](TCobTitulo &t) {
             t.setCarteira(QStringLiteral("172"));
             t.PercentualMulta = 1;
             t.Mensagem = {QStringLiteral("um")};
         }, {"61", "62"}},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TCobTitulo &t = c.titulo();
        if (k.ajuste) k.ajuste(t);
        TLinhasRemessa r = c.registros(t);
        ASSERT_EQ(int(k.tipos.size()) + 1, r.Count()) << k.nome;
        for (int i = 0; i < int(k.tipos.size()); ++i) {
            const QString linha = r.linhaTexto(i + 1);
            EXPECT_TRUE(linha.startsWith(QString::fromLatin1(k.tipos[std::size_t(i)]))) << k.nome << " " << i;
            EXPECT_EQ(QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0')), posicoes(linha, 395, 400)) << k.nome;
        }
    }

    // Message record: five lines at most; missing ones are blanks.
    Cobranca c;
    TCobTitulo &t = c.titulo();
    t.setCarteira(QStringLiteral("102"));
    t.Mensagem = {QStringLiteral("linha 1"), QStringLiteral("linha 2"), QStringLiteral("linha 3")};
    QString m = c.registros(t).linhaTexto(2);
    EXPECT_EQ(QStringLiteral("LINHA 3").leftJustified(69, u' '), posicoes(m, 141, 209));
    EXPECT_EQ(QString(69 * 2 + 47, u' '), posicoes(m, 210, 394));
    t.Mensagem << QStringLiteral("linha 4") << QStringLiteral("linha 5") << QStringLiteral("linha 6 não vai");
    m = c.registros(t).linhaTexto(2);
    EXPECT_EQ(QStringLiteral("LINHA 5").leftJustified(69, u' '), posicoes(m, 279, 347));
    EXPECT_FALSE(m.contains(QStringLiteral("LINHA 6")));
}

TEST(ItauRemessa, TituloComValorQueNaoCabeEErroENaoDeixaRegistro)
{
    struct Caso {
        const char *nome;
        std::function<void(TCobTitulo &)> ajuste;
        const char *campo;
    };
    const DataHora venc = DataHora::deData(2026, 4, 10);
    const Caso casos[] = {
        // Two digits of protest days: 120 must not go out as 12.
        {"protesto a 120 dias", [venc](TCobTitulo &t) { t.setDataProtesto(venc.maisDias(120)); }, "dias para protesto"},
        {"protesto a 120 dias com multa e avalista", [venc](TCobTitulo &t) {
             t.PercentualMulta = 2;
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
             t.setDataProtesto(venc.maisDias(120));
         }, "dias para protesto"},
        {"valor acima de 13 dígitos", [](TCobTitulo &t) { t.setValorDocumento(Dinheiro::deReais(100000000000LL)); }, "Valor nominal"},
        {"abatimento negativo", [](TCobTitulo &t) { t.ValorAbatimento = Dinheiro::deReais(-1); }, "abatimento"},
        {"sem vencimento", [](TCobTitulo &t) { t.setVencimento(DataHora()); }, "vencimento"},
        {"instrução com letras", [](TCobTitulo &t) { t.Instrucao1 = QStringLiteral("A1"); }, "1ª instrução"},
        {"instrução de três dígitos", [](TCobTitulo &t) { t.Instrucao2 = QStringLiteral("123"); }, "2ª instrução"},
        {"CPF/CNPJ com mais de 14 dígitos", [](TCobTitulo &t) { t.Sacado.CNPJCPF = QStringLiteral("123456789012345"); }, "inscrição do pagador"},
        {"CEP de 9 dígitos", [](TCobTitulo &t) { t.Sacado.CEP = QStringLiteral("013101000"); }, "CEP"},
        {"multa que não cabe no registro 2", [](TCobTitulo &t) { t.PercentualMulta = 1e12; }, "Multa"},
        {"CNPJ do avalista longo", [](TCobTitulo &t) {
             t.Sacado.SacadoAvalista.Email = QStringLiteral("x@y.com");
             t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("123456789012345");
         }, "inscrição do sacador"},
        {"cobrança direta sem emissão", [](TCobTitulo &t) {
             t.setCarteira(QStringLiteral("102"));
             t.Mensagem = {QStringLiteral("m")};
             t.DataDocumento = DataHora();
         }, "Data de emissão"},
    };
    for (const Caso &k : casos) {
        Cobranca c;
        TLinhasRemessa r;
        c.cob.Banco().GerarRegistroHeader400(1, r);
        TCobTitulo &t = c.titulo();
        k.ajuste(t);
        try {
            c.cob.Banco().GerarRegistroTransacao400(t, r);
            ADD_FAILURE() << k.nome << ": registro gerado " << r.linhaTexto(r.Count() - 1).toStdString();
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << k.nome << ": " << msg(e);
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Banco Itau"))) << msg(e);
        }
        EXPECT_EQ(1, r.Count()) << k.nome << ": o título com erro não pode deixar registro";
    }
}

} // namespace
