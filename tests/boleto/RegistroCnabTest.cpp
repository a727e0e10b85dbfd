// The CNAB 400 record writer: one formatter per picture, coverage of the tables, remittance
// lines; and the return-line splitting.
#include "../nucleo/BancoFicticio.h"
#include "../nucleo/Impressao.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"

#include <gtest/gtest.h>

namespace {

// Builds a QString from UTF-8 so the accented literals in expected messages compare as written.
QString u(const char *s) { return QString::fromUtf8(s); }

// Formats one value into a field of the given width and picture; returns the bytes or the error.
QByteArray formatar(Picture p, int largura, const ValorCampo &v)
{
    // The destination is prefilled with '#' so any byte the formatter leaves unwritten shows in
    // the result.
    QByteArray destino(largura, '#');
    const QString banco = QStringLiteral("Teste");
    // The field runs from position 10 to 10 + largura - 1, the range that error messages report;
    // bank "Teste" and record "Detalhe" also appear in them.
    formatarCampo(destino.data(), CampoCnab{"Campo de teste", 10, 10 + largura - 1, p}, v, OrigemCampo{banco, "Detalhe"});
    return destino;
}

// Returns the ErroCobranca message, or the marker text if the value formats without error.
QString erroDe(Picture p, int largura, const ValorCampo &v)
{
    try {
        formatar(p, largura, v);
    } catch (const ErroCobranca &e) {
        return e.mensagem();
    }
    return QStringLiteral("(sem erro)");
}

TEST(Formatador, PictureNumerica)
{
    struct Caso { int largura; ValorCampo valor; const char *esperado; };
    // Numeric picture: right-aligned and zero-padded; money is written in cents, text is trimmed
    // before padding, a constant "12" pads to "0012", an empty value fills with zeros, and dates
    // use DDMMAA in 6 positions or DDMMAAAA in 8; Dinheiro::deBruto(12350) is 1.2350, an exact
    // half after an odd 3, so it rises to 124 cents.
    const Caso casos[] = {
        {5, ValorCampo(42), "00042"},
        {5, ValorCampo(0), "00000"},
        {5, ValorCampo(99999), "99999"},
        {13, ValorCampo(Dinheiro::deCentavos(295295)), "0000000295295"},
        {13, ValorCampo(Dinheiro::deBruto(12345)), "0000000000123"},   // 1.2345 -> 123 cents (half to even)
        {13, ValorCampo(Dinheiro::deBruto(12350)), "0000000000124"},
        {14, ValorCampo(u(" 52998224725 ")), "00052998224725"},
        {4, ValorCampo(u("")), "0000"},
        {3, ValorCampo("237"), "237"},
        {4, ValorCampo("12"), "0012"},
        {6, ValorCampo(), "000000"},
        {6, ValorCampo::data(DataHora::deData(2026, 1, 5)), "050126"},
        {8, ValorCampo::data(DataHora::deData(2026, 1, 5)), "05012026"},
        {6, ValorCampo::dataOpcional(DataHora()), "000000"},
        {6, ValorCampo::dataOpcional(DataHora::deData(1999, 12, 31)), "311299"},
        // Inscriptions: the letters of an alphanumeric CNPJ stand where digits would.
        {14, ValorCampo::inscricao(u"12.abc.345/01de-35"), "12ABC34501DE35"},
        {15, ValorCampo::inscricao(u"12.ABC.345/01DE-35"), "012ABC34501DE35"},
        {14, ValorCampo::inscricao(u"11.222.333/0001-81"), "11222333000181"},
        {14, ValorCampo::inscricao(u"529.982.247-25"), "00052998224725"},
        {14, ValorCampo::inscricao(u""), "00000000000000"},
    };
    // Every case uses the N picture; the expected text labels a failure.
    for (const Caso &c : casos) EXPECT_EQ(formatar(N, c.largura, c.valor), QByteArray(c.esperado)) << c.esperado;
}

TEST(Formatador, DatasDeDoisSeculosComoOCalendario)
{
    // Every third day from 1900 to 2099 checks the 8-digit date against Qt's own formatting; the
    // 6-digit form is built from day, month and the last two year digits.
    for (QDate d(1900, 1, 1); d.year() < 2100; d = d.addDays(3)) {
        const QByteArray esperado = d.toString(QStringLiteral("ddMMyyyy")).toLatin1();
        ASSERT_EQ(formatar(N, 8, ValorCampo::data(DataHora::deData(d))), esperado);
        // Adding 0.75 of a day (18 hours) must not move the date, so the time part is dropped
        // rather than rounded.
        ASSERT_EQ(formatar(N, 6, ValorCampo::data(DataHora::deData(d).maisDias(0.75))), esperado.left(4) + esperado.right(2));
    }
}

TEST(Formatador, PictureAlfanumerica)
{
    struct Caso { int largura; ValorCampo valor; QByteArray esperado; };
    // Alphanumeric picture: left-aligned, blank-padded and cut at the width after conversion to
    // one byte per character; a character with no single-byte form becomes '?', the emoji (two
    // UTF-16 units) becomes a single '?', CR, LF and tab each become a blank, and numbers are
    // written left-aligned.
    const Caso casos[] = {
        {6, ValorCampo(u("ABC")), "ABC   "},
        {4, ValorCampo(u("ABCDEF")), "ABCD"},   // texts are cut
        {5, ValorCampo(u("Ação")), QByteArray("A\xE7\xE3o ")},   // one byte per accented letter
        {4, ValorCampo(u("Ação!")), QByteArray("A\xE7\xE3o")},   // cut after the conversion
        {3, ValorCampo(u("a✓b")), "a?b"},
        {3, ValorCampo(u("😀x")), "?x "},
        {4, ValorCampo(), "    "},
        {11, ValorCampo("01REMESSA01"), "01REMESSA01"},
        {15, ValorCampo("COBRANCA"), "COBRANCA       "},
        {4, ValorCampo(12), "12  "},
        {8, ValorCampo(u("Rua\r\nB\t1")), "Rua  B 1"},   // a line break never splits the record
        {15, ValorCampo::inscricao(u"12.abc.345/01de-35"), "12ABC34501DE35 "},
    };
    for (const Caso &c : casos) EXPECT_EQ(formatar(X, c.largura, c.valor), c.esperado) << c.esperado.toStdString();
}

TEST(Formatador, NumeroQueNaoCabeOuNegativoEhErroComBancoRegistroCampoEValor)
{
    // Every error starts with bank, record, field name and first position; each case supplies the
    // last position, 10 + largura - 1, for example 11 for width 2.
    const QString prefixo = u("Banco Teste, registro Detalhe, campo \"Campo de teste\" (posições 10 a ");
    struct Caso { Picture p; int largura; ValorCampo valor; const char *fim; };
    // Raised for a number wider than the field, a negative value, a non-digit in numeric text, a
    // missing required date in either picture, an inscription longer than the field, constants
    // that don't fit or aren't numeric, and a date width other than 6 or 8; 100 million reais is
    // 10,000,000,000 cents, 11 digits, too wide for 10.
    const Caso casos[] = {
        {N, 2, ValorCampo(120), "11): o valor 120 não cabe em 2 dígitos."},
        {N, 4, ValorCampo(-5), "13): o valor -5 é negativo."},
        {N, 10, ValorCampo(Dinheiro::deReais(100000000)), "19): o valor 100.000.000,00 não cabe em 10 dígitos."},
        {N, 13, ValorCampo(Dinheiro::deCentavos(-1)), "22): o valor -0,01 é negativo."},
        {N, 5, ValorCampo(u("12A")), "14): o valor \"12A\" não é numérico."},
        {N, 3, ValorCampo(u("1234")), "12): o valor \"1234\" não cabe em 3 dígitos."},
        {N, 6, ValorCampo::data(DataHora()), "15): data obrigatória não informada."},
        {X, 6, ValorCampo::data(DataHora()), "15): data obrigatória não informada."},
        {N, 13, ValorCampo::inscricao(u"12.ABC.345/01DE-35"), "22): o CPF/CNPJ \"12ABC34501DE35\" não cabe em 13 posições."},
        {N, 2, ValorCampo("123"), "11): a constante \"123\" não cabe em 2 dígitos."},
        {N, 2, ValorCampo("1A"), "11): a constante \"1A\" não é numérica."},
        {X, 3, ValorCampo("ABCD"), "12): a constante \"ABCD\" não cabe em 3 posições."},
        {N, 5, ValorCampo::data(DataHora::deData(2026, 1, 1)),
         "14): uma data ocupa 6 (DDMMAA) ou 8 (DDMMAAAA) posições."},
    };
    for (const Caso &c : casos) EXPECT_EQ(erroDe(c.p, c.largura, c.valor), prefixo + u(c.fim));
}

TEST(TabelasCnab, CoberturaDe400Colunas)
{
    // Fields 1–10 and 11–400 leave no gap and no overlap, so the check returns an empty string.
    const CampoCnab inteira[] = {{"A", 1, 10, N}, {"B", 11, 400, X}};
    EXPECT_EQ(verificarCoberturaTabela({u("Ok"), {std::begin(inteira), std::end(inteira)}}), QString());

    // Each field must start right after the previous one ends, the first at 1; a gap (12 after
    // 10), an overlap (10 after 10), a start at 2, a total short of or past 400, a field ending
    // before it starts, and an empty table are each reported with the table name.
    const struct { std::vector<CampoCnab> campos; const char *erro; } casos[] = {
        {{{"A", 1, 10, N}, {"B", 12, 400, X}}, "Tabela T: o campo \"B\" começa na posição 12, mas a anterior termina em 10."},
        {{{"A", 1, 10, N}, {"B", 10, 400, X}}, "Tabela T: o campo \"B\" começa na posição 10, mas a anterior termina em 10."},
        {{{"A", 2, 400, N}}, "Tabela T: o campo \"A\" começa na posição 2, mas a anterior termina em 0."},
        {{{"A", 1, 399, N}}, "Tabela T: os campos cobrem 399 posições em vez de 400."},
        {{{"A", 1, 401, N}}, "Tabela T: os campos cobrem 401 posições em vez de 400."},
        {{{"A", 1, 0, N}}, "Tabela T: o campo \"A\" termina (0) antes de começar (1)."},
        {{}, "Tabela T: os campos cobrem 0 posições em vez de 400."},
    };
    for (const auto &c : casos) EXPECT_EQ(verificarCoberturaTabela({u("T"), c.campos}), u(c.erro));
}

TEST(TabelasCnab, TabelasDoBancoFicticio)
{
    TCobBoleto cob;
    ficticio::configurar(cob);
    const auto tabelas = cob.Banco().BancoClass().TabelasCnab();
    // The fictitious bank defines three tables, each of which must cover all 400 columns.
    ASSERT_EQ(tabelas.size(), 3u);
    for (const auto &t : tabelas) EXPECT_EQ(verificarCoberturaTabela(t), QString()) << t.nome.toStdString();
}

TEST(Remessa, ArquivoComCrLfEmTodaLinhaE400Colunas)
{
    TCobBoleto cob;
    ficticio::configurar(cob);
    cob.Agora = DataHora::deData(2026, 1, 10);
    // Two titles make four lines: header, two details and trailer.
    ficticio::novoTitulo(cob, 1);
    ficticio::novoTitulo(cob, 2).Mensagem << u("Não receber após 30 dias");
    const QByteArray arquivo = cob.MontarRemessa(7);
    // Each line is 400 bytes plus CR LF, so 4 × 402 = 1608 bytes, the last line terminated too.
    ASSERT_EQ(arquivo.size(), 4 * 402);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arquivo.mid(i * 402 + 400, 2), QByteArray("\r\n")) << i;
        // The sequence number sits in the last six columns (395 to 400) and counts from 1 over all
        // lines, header and trailer included.
        EXPECT_EQ(arquivo.mid(i * 402 + 394, 6), QByteArray::number(i + 1).rightJustified(6, '0')) << i;
    }
    const QByteArray header = arquivo.left(400);
    EXPECT_EQ(header.left(26), QByteArray("01REMESSA01COBRANCA       "));
    EXPECT_EQ(header.mid(26, 20), QByteArray("00000000000001213141"));
    EXPECT_EQ(header.mid(46, 30), QByteArray("BENEFICI\xE1RIO A\xE7\xE3O LTDA        "));   // ASCII upper case only
    // The header date comes from cob.Agora as DDMMAA, and the seven columns from offset 110 hold
    // the file number 7 passed to MontarRemessa.
    EXPECT_EQ(header.mid(94, 6), QByteArray("100126"));
    EXPECT_EQ(header.mid(110, 7), QByteArray("0000007"));
    const QByteArray d2 = arquivo.mid(2 * 402, 400);
    EXPECT_EQ(d2.mid(45, 11), QByteArray("00000000002"));
    EXPECT_EQ(d2.mid(69, 6), QByteArray("150126"));
    EXPECT_EQ(d2.mid(75, 13), QByteArray("0000000012347"));
    // An absent optional date is written as zeros instead of raising the required-date error.
    EXPECT_EQ(d2.mid(111, 6), QByteArray("000000"));   // optional date absent
    EXPECT_EQ(d2.mid(132, 14), QByteArray("00052998224725"));
    EXPECT_EQ(d2.mid(146, 40), QByteArray("JOS\xE9 DA CONCEI\xE7\xE3O").leftJustified(40, ' '));
    EXPECT_EQ(d2.mid(234, 60), QByteArray("N\xE3O RECEBER AP\xF3S 30 DIAS").leftJustified(60, ' '));
    // The trailer line starts with record type '9'.
    EXPECT_EQ(arquivo.mid(3 * 402, 1), QByteArray("9"));
}

TEST(Remessa, TituloComErroNaoDeixaRegistroPelaMetade)
{
    TCobBoleto cob;
    ficticio::configurar(cob);
    TLinhasRemessa remessa;
    cob.Banco().GerarRegistroHeader400(1, remessa);
    TCobTitulo &bom = ficticio::novoTitulo(cob, 1);
    TCobTitulo &ruim = ficticio::novoTitulo(cob, 2);
    // 120 needs three digits but the field has two, so this title's detail must fail.
    ruim.setDiasDeProtesto(120);   // two positions in this layout
    cob.Banco().GerarRegistroTransacao400(bom, remessa);
    try {
        cob.Banco().GerarRegistroTransacao400(ruim, remessa);
        FAIL();
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(e.mensagem(), u("Banco Ficticio, registro Detalhe, campo \"Dias para protesto\" (posições 97 a 98): "
                                  "o valor 120 não cabe em 2 dígitos."));
    }
    // Only the header and the good detail are stored: a failing detail adds nothing, not even a
    // partial record.
    EXPECT_EQ(remessa.Count(), 2);
    TCobTitulo &semVencimento = ficticio::novoTitulo(cob, 3);
    semVencimento.setVencimento(DataHora());
    // An empty required due date also throws without adding a line.
    EXPECT_THROW(cob.Banco().GerarRegistroTransacao400(semVencimento, remessa), ErroCobranca);
    cob.Banco().GerarRegistroTrailler400(remessa);
    EXPECT_EQ(remessa.Count(), 3);
    EXPECT_EQ(remessa.conteudo().size(), 3 * 402);
    // The trailer's sequence is 000003, counting only lines actually added, so the failed titles
    // leave no gap.
    EXPECT_EQ(remessa.linha(2).toByteArray().mid(394, 6), QByteArray("000003"));
}

TEST(Remessa, RegistroDeOutroTamanhoEhRecusado)
{
    TLinhasRemessa remessa;
    // Only records of exactly 400 bytes are accepted; 401 or 399 bytes, or a line break inside,
    // throw and leave the list empty.
    EXPECT_THROW(remessa.adicionar(QByteArray(401, 'A')), ErroCobranca);
    EXPECT_THROW(remessa.adicionar(QByteArray(399, 'A')), ErroCobranca);
    QByteArray comQuebra(400, 'A');
    comQuebra[10] = '\n';
    EXPECT_THROW(remessa.adicionar(comQuebra), ErroCobranca);
    EXPECT_EQ(remessa.Count(), 0);
    remessa.adicionar(QByteArray(400, 'A'));
    EXPECT_EQ(remessa.Count(), 1);
    EXPECT_EQ(remessa.linhaTexto(0), QString(400, QLatin1Char('A')));
}

TEST(LinhasRetorno, QuebrasDeLinhaEMarcaDeOrdem)
{
    struct Caso { QByteArray dados; std::vector<QByteArray> linhas; };
    // CR, LF and CR LF each end a line, while LF followed by CR is two breaks with an empty line
    // between; a final terminator adds no empty line, yet a lone CR LF is one empty line; a byte
    // order mark selects UTF-8 or UTF-16LE decoding, and a trailing end-of-file mark is dropped.
    const Caso casos[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\nb\r\nc\rd\n\ne", {"a", "b", "c", "d", "", "e"}},   // ends of every kind in one file
        {"\xEF\xBB\xBF" "a\xC3\xA7\r\nb", {"a\xE7", "b"}},   // UTF-8 with mark: one byte per character
        {QByteArray("\xFF\xFE" "a\0\xE7\0\n\0", 8), {"a\xE7"}},   // UTF-16LE with mark
        {"\xE7\xE3", {"\xE7\xE3"}},   // Windows-1252 as it is
        {"a\r\nb\r\n\x1A", {"a", "b"}},   // end-of-file mark
    };
    for (const Caso &c : casos) {
        const TLinhasRetorno l = TLinhasRetorno::deBytes(c.dados);
        // A count mismatch stops that case before the lines are indexed.
        ASSERT_EQ(l.Count(), int(c.linhas.size())) << c.dados.toStdString();
        for (int i = 0; i < l.Count(); ++i) EXPECT_EQ(l.linha(i).toByteArray(), c.linhas[size_t(i)]);
    }
}

TEST(LinhasRetorno, CampoAlemDoFimDaLinhaEhErroComONumeroDaLinha)
{
    const QByteArray curta(100, '1');
    // The line holds 100 characters and carries the number 7 used in its messages.
    const LinhaCnab linha(curta, 7, QDate(2026, 1, 1));
    const CampoRetorno campo{"Valor pago", 254, 266, TipoCampoRetorno::Valor};
    try {
        // Positions 254 to 266 lie past the 100 characters, so reading throws instead of returning
        // a short or empty value.
        linha.valor(campo);
        FAIL();
    } catch (const ErroCobranca &e) {
        EXPECT_EQ(e.mensagem(), u("Linha 7 do arquivo de retorno: o campo \"Valor pago\" (posições 254 a 266) passa do "
                                  "fim da linha, que tem 100 caracteres."));
    }
    const CampoRetorno dentro{"Valor", 1, 13, TipoCampoRetorno::Valor};
    // A field inside the line reads its 13 digits as cents: thirteen '1's give 1111111111111
    // cents.
    EXPECT_EQ(linha.valor(dentro), Dinheiro::deCentavos(1111111111111LL));
}

TEST(LinhasRetorno, DatasLidasComoOCalendario)
{
    // Every fifth day from 1977 to 2075 is written as DDMMAA and DDMMAAAA and must read back to
    // the same date, so with this line's date of 1 June 2026 each two-digit year in that range
    // resolves to the intended century.
    for (QDate d(1977, 1, 1); d.year() < 2076; d = d.addDays(5)) {
        QByteArray l(400, ' ');
        l.replace(0, 6, d.toString(QStringLiteral("ddMMyy")).toLatin1());
        l.replace(6, 8, d.toString(QStringLiteral("ddMMyyyy")).toLatin1());
        const LinhaCnab linha(l, 2, QDate(2026, 6, 1));
        ASSERT_EQ(linha.data({"curta", 1, 6, TipoCampoRetorno::Data}), DataHora::deData(d));
        ASSERT_EQ(linha.data({"longa", 7, 14, TipoCampoRetorno::Data}), DataHora::deData(d));
    }
    QByteArray l(400, ' ');
    // Four DDMMAA dates: 29/02/00, 29/02/01, 31/04/26 and 31/06/26; only the first exists, so it
    // reads as 29 February 2000 and the others throw.
    l.replace(0, 24, "290200290201310426310626");
    const LinhaCnab linha(l, 2, QDate(2026, 6, 1));
    EXPECT_EQ(linha.data({"2000 é bissexto", 1, 6, TipoCampoRetorno::Data}), DataHora::deData(2000, 2, 29));
    EXPECT_THROW(linha.data({"2001 não", 7, 12, TipoCampoRetorno::Data}), ErroCobranca);
    EXPECT_THROW(linha.data({"abril tem 30", 13, 18, TipoCampoRetorno::Data}), ErroCobranca);
    EXPECT_THROW(linha.data({"junho tem 30", 19, 24, TipoCampoRetorno::Data}), ErroCobranca);
}

TEST(LinhasRetorno, LeituraDeCamposTipados)
{
    QByteArray l(400, ' ');
    // Two 13-position money fields: leading zeros or leading blanks both read as cents, and an
    // all-blank field gives an empty Dinheiro.
    l.replace(0, 13, "0000000012345");
    l.replace(13, 13, "      1234567");
    l.replace(26, 6, "290226");
    l.replace(32, 6, "000000");
    l.replace(44, 4, "  ab");
    const LinhaCnab linha(l, 2, QDate(2026, 6, 1));
    EXPECT_EQ(linha.valor({"a", 1, 13, TipoCampoRetorno::Valor}), Dinheiro::deCentavos(12345));
    EXPECT_EQ(linha.valor({"b", 14, 26, TipoCampoRetorno::Valor}), Dinheiro::deCentavos(1234567));
    EXPECT_EQ(linha.valor({"brancos", 100, 112, TipoCampoRetorno::Valor}), Dinheiro());
    // Positions 14 to 19 are blanks and read as 0; 14 to 20 reach the first digit '1' of "1234567"
    // and read as 1.
    EXPECT_EQ(linha.numero({"c", 14, 19, TipoCampoRetorno::Numero}), 0);
    EXPECT_EQ(linha.numero({"c", 14, 20, TipoCampoRetorno::Numero}), 1);
    // 290226 is 29 February 2026, not a leap year, so it throws; "000000" and blanks both give an
    // empty date.
    EXPECT_THROW(linha.data({"d", 27, 32, TipoCampoRetorno::Data}), ErroCobranca);   // 29/02/2026
    EXPECT_EQ(linha.data({"e", 33, 38, TipoCampoRetorno::Data}), DataHora());
    EXPECT_EQ(linha.data({"f", 39, 44, TipoCampoRetorno::Data}), DataHora());
    // texto keeps the leading blanks, textoAparado trims them, and numero refuses the letters.
    EXPECT_EQ(linha.texto({"g", 45, 48, TipoCampoRetorno::Texto}), u("  ab"));
    EXPECT_EQ(linha.textoAparado({"g", 45, 48, TipoCampoRetorno::Texto}), u("ab"));
    EXPECT_THROW(linha.numero({"g", 45, 48, TipoCampoRetorno::Numero}), ErroCobranca);
}

// A field of digits in every column (a number that identifies a title): blanks, a blank among
// the digits or a letter refuse the whole file, naming the line and the field.
TEST(LinhasRetorno, CampoDeAlgarismosRecusaBrancosELetras)
{
    // The layout matches lines whose first character is '1', names that record "Detalhe", and
    // reads the nosso número from positions 63 to 73.
    static constexpr CampoRetorno CAMPOS[] = {{"Nosso número", 63, 73, TipoCampoRetorno::Digitos}};
    static constexpr LayoutRetorno LAYOUTS[] = {{'1', "Detalhe", CAMPOS}};
    const auto arquivo = [](const QByteArray &nossoNumero) {
        QByteArray header(400, ' '), detalhe(400, ' '), trailer(400, ' ');
        header[0] = '0';
        detalhe[0] = '1';
        detalhe.replace(62, 11, nossoNumero);
        trailer[0] = '9';
        return TLinhasRetorno::deBytes(header + "\r\n" + detalhe + "\r\n" + trailer + "\r\n");
    };
    // Eleven digits pass, leading zeros included.
    EXPECT_NO_THROW(verificarRetorno(arquivo("00000000000"), LAYOUTS, u("Banco")));
    EXPECT_NO_THROW(verificarRetorno(arquivo("12345600044"), LAYOUTS, u("Banco")));
    for (const char *ruim : {"           ", "     600044", "1234560004 ", "123456 0044", "12345600O44"}) {
        try {
            verificarRetorno(arquivo(ruim), LAYOUTS, u("Banco"));
            ADD_FAILURE() << ruim << " aceito";
        } catch (const ErroCobranca &e) {
            EXPECT_TRUE(e.mensagem().startsWith(u("Arquivo de retorno recusado, linha 2: campo \"Nosso número\" "
                                                  "(posições 63 a 73)")))
                << e.mensagem().toStdString();
        }
    }
}

}
