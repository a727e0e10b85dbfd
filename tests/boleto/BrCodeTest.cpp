// The Pix "copia e cola": published strings read back, strings built for the banks checked by a
// CRC written apart from the engine's, and the faults a reader must refuse.
#include "boleto/BrCode.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "../nucleo/Impressao.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>

namespace {

// CRC-16/CCITT-FALSE through a 256-entry table, as an independent check of the engine's.
QString crcDeTabela(const QByteArray &dados)
{
    // The table is built once by a lambda that is called at once. Each entry shifts its index into
    // the high byte and then applies the polynomial 0x1021 over eight shifts.
    static const std::array<quint16, 256> tabela = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 r = quint16(i << 8);
            for (int b = 0; b < 8; ++b) r = (r & 0x8000) ? quint16((r << 1) ^ 0x1021) : quint16(r << 1);
            t[std::size_t(i)] = r;
        }
        return t;
    }();
    // The start value is 0xFFFF, each byte is processed high byte first through the table, and
    // there is no final XOR.
    quint16 crc = 0xFFFF;
    for (char c : dados) crc = quint16((crc << 8) ^ tabela[((crc >> 8) ^ quint8(c)) & 0xFF]);
    // %04X keeps leading zeros and upper case: a CRC of 0x0ABC prints as "0ABC", never "ABC".
    return QString::asprintf("%04X", crc);
}

// The string's CRC recomputed apart: the last four characters must be it.
void conferirCrcIndependente(const QString &s)
{
    // More than eight characters are needed: "6304" and the four CRC digits, with at least one
    // character of content before them. This also keeps mid and right in range.
    ASSERT_GT(s.size(), 8);
    EXPECT_TRUE(s.mid(s.size() - 8, 4) == QLatin1StringView("6304")) << s.toStdString();
    // The CRC covers everything up to and including the "6304" header, so only the last four
    // characters are left out of it.
    EXPECT_EQ(s.right(4), crcDeTabela(s.left(s.size() - 4).toLatin1())) << s.toStdString();
}

// One fixture line: a description, the full string and its expected CRC.
struct Vetor {
    QString descricao, texto, crc;
};

std::vector<Vetor> vetores()
{
    // The path is built by joining the QUITANOR_FIXTURES literal with the file name at compile
    // time.
    QFile f(QStringLiteral(QUITANOR_FIXTURES "/pix/vectors.txt"));
    // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in functions returning
    // void. A failed open leaves the vector empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Vetor> r;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        // Blank lines and lines starting with '#' are comments in the fixture; lines without
        // exactly three '|' fields are dropped silently.
        if (linha.trimmed().isEmpty() || linha.startsWith('#')) continue;
        const QList<QByteArray> partes = linha.split('|');
        if (partes.size() != 3) continue;
        r.push_back({QString::fromUtf8(partes[0].trimmed()), QString::fromUtf8(partes[1].trimmed()),
                     QString::fromUtf8(partes[2].trimmed())});
    }
    return r;
}

TEST(BrCode, VetoresPublicadosLidosComSeuCrc)
{
    const std::vector<Vetor> vs = vetores();
    // The later checks pick vectors 1, 2, 4 and 5 by index, so the file must keep this count and
    // order.
    ASSERT_EQ(vs.size(), 6u);
    // The CRC check value of the algorithm.
    EXPECT_EQ(BrCode::crc16("123456789"), QStringLiteral("29B1"));
    EXPECT_EQ(crcDeTabela("123456789"), QStringLiteral("29B1"));
    for (const Vetor &v : vs) {
        SCOPED_TRACE(v.descricao.toStdString());
        // The bare check string carries no payload or CRC field, so it is covered only by the
        // check value above.
        if (v.texto == QLatin1StringView("123456789")) continue;
        // The engine's CRC is computed over everything except the four CRC digits and must match
        // the CRC column of the file.
        EXPECT_EQ(BrCode::crc16(v.texto.left(v.texto.size() - 4).toLatin1()), v.crc);
        conferirCrcIndependente(v.texto);
        const BrCode::LeituraBrCode l = BrCode::ler(v.texto);
        EXPECT_TRUE(l.valido()) << l.erro.toStdString();
    }
    // What the readings hold: key, URL (upper-case GUI), amount, txid.
    const BrCode::LeituraBrCode estatico = BrCode::ler(vs[2].texto);
    EXPECT_FALSE(estatico.dinamico);
    EXPECT_EQ(estatico.chave, QStringLiteral("5a5ea8c2-cbb5-4c25-a7be-2a778871fc5f"));
    EXPECT_EQ(estatico.valor, Dinheiro::deCentavos(15));
    EXPECT_EQ(estatico.txid, QStringLiteral("e433v1524u155f31mDvx01"));
    const BrCode::LeituraBrCode itau = BrCode::ler(vs[4].texto);
    EXPECT_TRUE(itau.dinamico);
    EXPECT_EQ(itau.url, QStringLiteral("api.itau/pix/qr/v2/f50feab7-1273-48c3-a296-db458e212dbf"));
    EXPECT_EQ(itau.nome, QStringLiteral("KABUM COMERCIO ELETRONICO"));
    EXPECT_EQ(itau.cidade, QStringLiteral("SAO PAULO"));
    const BrCode::LeituraBrCode stone = BrCode::ler(vs[5].texto);
    EXPECT_EQ(stone.txid, QStringLiteral("5ddb94f8bd33c3bfd1ad38e3b"));
    EXPECT_EQ(stone.valor, Dinheiro::deReais(27));
}

TEST(BrCode, MontadosParaOsBancosConferemComCrcIndependente)
{
    // The central bank's static example is rebuilt byte for byte.
    EXPECT_EQ(BrCode::montarEstatico(u"123e4567-e12b-12d1-a456-426655440000", u"Fulano de Tal", u"BRASILIA"),
              vetores()[1].texto);

    struct Caso {
        const char *url;
        const char *esperadoConta;   // field 26 as built
    };
    const Caso casos[] = {
        // Santander's record 2, Bradesco's record 4, a URL given with its scheme.
        {"pix.santander.com.br/qr/v2/cobv/aaaaaaaa-3dfa-4321-1234-aa00bb22cc33",
         "26900014br.gov.bcb.pix2568pix.santander.com.br/qr/v2/cobv/aaaaaaaa-3dfa-4321-1234-aa00bb22cc33"},
        {"qrpix.bradesco.com.br/qr/v2/cobv/ad6726a-aaaaa-b48ff27ecc382c758e025ba6cccc",
         "26970014br.gov.bcb.pix2575qrpix.bradesco.com.br/qr/v2/cobv/ad6726a-aaaaa-b48ff27ecc382c758e025ba6cccc"},
        {"https://api.itau/pix/qr/v2/f50feab7",
         "26490014br.gov.bcb.pix2527api.itau/pix/qr/v2/f50feab7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.url);
        // Accents dropped, the name cut to 25 and the city to 15.
        const QString s = BrCode::montarDinamico(QString::fromLatin1(c.url),
                                                 u"Confecções São João da Boa Vista Ltda", u"São José dos Campos");
        conferirCrcIndependente(s);
        EXPECT_TRUE(s.startsWith(QStringLiteral("000201010212") + QLatin1StringView(c.esperadoConta))) << s.toStdString();
        // The name is held in a 25-character field and the city in a 15-character one. Field 62
        // holds the txid subfield "05" of length 3 with "***" when no txid is given.
        EXPECT_TRUE(s.contains(QStringLiteral("5925Confeccoes Sao Joao da Bo6015Sao Jose dos Ca62070503***6304")))
            << s.toStdString();
        const BrCode::LeituraBrCode l = BrCode::ler(s);
        // A URL-built code reads back as dynamic and carries no amount.
        EXPECT_TRUE(l.valido() && l.dinamico && !l.temValor) << l.erro.toStdString();
    }

    // A static QR with an amount of two decimals and a txid.
    const QString comValor = BrCode::montarEstatico(u"+5511987654321", u"Loja", u"Recife", Dinheiro::deCentavos(120), u"ABC123");
    conferirCrcIndependente(comValor);
    // 120 cents is written as field 54 of length 04, "1.20", with two decimals.
    EXPECT_TRUE(comValor.contains(QStringLiteral("54041.20"))) << comValor.toStdString();
    EXPECT_TRUE(comValor.contains(QStringLiteral("62100506ABC123"))) << comValor.toStdString();
    // A CRC with leading zeros keeps its four digits: searched over amounts until one shows up.
    bool achouZero = false;
    // The search stops at the first amount whose CRC starts with '0'; at most 1999 amounts are
    // tried.
    for (int c = 1; c < 2000 && !achouZero; ++c) {
        const QString s = BrCode::montarEstatico(u"52998224725", u"Loja", u"Recife", Dinheiro::deCentavos(c));
        if (s.right(4).startsWith(QLatin1Char('0'))) {
            achouZero = true;
            // "6304" sitting exactly eight characters from the end shows the CRC was not shortened
            // to three digits.
            EXPECT_EQ(s.size() - s.lastIndexOf(QStringLiteral("6304")), 8);
            conferirCrcIndependente(s);
            EXPECT_TRUE(BrCode::ler(s).valido());
        }
    }
    EXPECT_TRUE(achouZero);

    // What cannot be built.
    EXPECT_THROW(BrCode::montarDinamico(QString(78, QLatin1Char('a')), u"Loja", u"Recife"), ErroCobranca);
    EXPECT_THROW(BrCode::montarDinamico(u"", u"Loja", u"Recife"), ErroCobranca);
    EXPECT_THROW(BrCode::montarDinamico(u"pix.x/qr", u"  ", u"Recife"), ErroCobranca);
    EXPECT_THROW(BrCode::montarEstatico(u"não é chave", u"Loja", u"Recife"), ErroCobranca);
}

TEST(BrCode, TextosComDefeitoSaoRecusadosComOMotivo)
{
    const QString bom = vetores()[1].texto;
    // The string without its last four characters still ends in the "6304" header.
    const QString semCrc = bom.left(bom.size() - 4);
    // The CRC is recomputed after each change, so only the intended fault makes the string
    // invalid.
    auto comCrc = [](const QString &corpo) { return corpo + BrCode::crc16(corpo.toLatin1()); };
    struct Caso {
        const char *nome;
        QString texto;
        const char *motivo;   // part of the reason
    };
    QString guiTrocada = semCrc;
    guiTrocada.replace(QStringLiteral("br.gov.bcb.pix"), QStringLiteral("br.gov.bcb.pox"));
    QString tamanhoLongo = semCrc;
    // "Fulano de Tal" is 13 characters; claiming 99 makes field 59 run past the end of the text.
    tamanhoLongo.replace(QStringLiteral("5913Fulano"), QStringLiteral("5999Fulano"));
    const Caso casos[] = {
        {"CRC errado", semCrc + QStringLiteral("1D3E"), "CRC"},
        {"CRC de três dígitos", semCrc.left(semCrc.size() - 2) + QStringLiteral("03D3D"), "CRC"},
        {"sem CRC", semCrc.left(semCrc.size() - 4), "CRC"},
        {"GUI ausente", comCrc(guiTrocada), "GUI"},
        {"tamanho além do texto", comCrc(tamanhoLongo), "acaba antes"},
        {"não começa por 000201", comCrc(QString(semCrc).replace(0, 6, QStringLiteral("000202"))), "00 = 01"},
        {"vazio", QString(), "vazio"},
        {"campo obrigatório ausente", comCrc(QString(semCrc).replace(QStringLiteral("5802BR"), QString())), "58"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const BrCode::LeituraBrCode l = BrCode::ler(c.texto);
        EXPECT_FALSE(l.valido());
        EXPECT_TRUE(l.erro.contains(QLatin1StringView(c.motivo))) << l.erro.toStdString();
        // exigirValido refuses, by throwing, every string that ler marks invalid.
        EXPECT_THROW(BrCode::exigirValido(c.texto), ErroCobranca);
    }
    // Unknown IDs are skipped, inside and outside the Pix account.
    QString extra = semCrc;
    // ID 80 of length 04 with "abcd" is inserted before field 52; a reader that skips unknown IDs
    // still finds every field.
    extra.replace(QStringLiteral("5204"), QStringLiteral("8004abcd5204"));
    EXPECT_TRUE(BrCode::ler(comCrc(extra)).valido());
    // A lower-case CRC is the same number.
    EXPECT_TRUE(BrCode::ler(semCrc + QStringLiteral("1d3d")).valido());
}

TEST(BrCode, TipoDaChaveSegueSuaForma)
{
    using T = BrCode::TipoChavePix;
    struct Caso {
        const char16_t *chave;
        T tipo;
        const char16_t *normalizada;
    };
    const Caso casos[] = {
        {u"52998224725", T::CPF, u"52998224725"},
        {u"529.982.247-25", T::CPF, u"52998224725"},
        {u"52998224726", T::Nenhum, nullptr},            // wrong check digit
        {u"11.222.333/0001-81", T::CNPJ, u"11222333000181"},
        {u"12.abc.345/01de-35", T::CNPJ, u"12ABC34501DE35"},   // alphanumeric CNPJ
        {u"+5511987654321", T::Telefone, u"+5511987654321"},
        {u"11987654321", T::Nenhum, nullptr},            // a phone needs its "+55"
        {u"Financeiro@Loja.com.br", T::Email, u"financeiro@loja.com.br"},
        {u"123E4567-E12B-12D1-A456-426655440000", T::Aleatoria, u"123e4567-e12b-12d1-a456-426655440000"},
        {u"loja", T::Nenhum, nullptr},
        {u"", T::Nenhum, nullptr},
    };
    for (const Caso &c : casos) {
        const QString chave = QString::fromUtf16(c.chave);
        SCOPED_TRACE(chave.toStdString());
        EXPECT_EQ(BrCode::tipoDaChave(chave), c.tipo);
        // A key of no known kind makes chaveNormalizada throw instead of returning text.
        if (c.normalizada) EXPECT_EQ(BrCode::chaveNormalizada(chave), QString::fromUtf16(c.normalizada));
        else EXPECT_THROW(BrCode::chaveNormalizada(chave), ErroCobranca);
    }

    // The beneficiary keeps the DICT form and refuses a key of no kind, keeping the old one.
    TCobBoleto cob;
    cob.Banco().setTipoCobranca(cobSantander);
    cob.Cedente().setChavePix(QStringLiteral("529.982.247-25"));
    EXPECT_EQ(cob.Cedente().ChavePix(), QStringLiteral("52998224725"));
    EXPECT_EQ(cob.Cedente().TipoChavePix(), T::CPF);
    // setChavePix throws on an invalid key and keeps the previous value, as the next check shows;
    // an empty key clears it without throwing.
    EXPECT_THROW(cob.Cedente().setChavePix(QStringLiteral("chave")), ErroCobranca);
    EXPECT_EQ(cob.Cedente().ChavePix(), QStringLiteral("52998224725"));
    cob.Cedente().setChavePix(QString());
    EXPECT_TRUE(cob.Cedente().ChavePix().isEmpty());
}

} // namespace
