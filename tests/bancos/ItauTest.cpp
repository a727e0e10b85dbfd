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

} // namespace
