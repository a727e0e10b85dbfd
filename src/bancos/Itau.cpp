// Itaú (341), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Itau.h"

#include "base/Textos.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <algorithm>
#include <array>

namespace {
using V = ValorCampo;
}

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoItau::TCobBancoItau(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Itaú's compensation number. LerRetorno compares the bank field of a return header against
    // this value, while the records write the literal "341" themselves.
    Numero = 341;
    Digito = 7;
    Nome = QStringLiteral("Banco Itau");
    // Eight digits. CalcularDigitoVerificador and MontarCampoNossoNumero pad the nosso número with
    // zeros on the left to this width, so "123" becomes "00000123".
    TamanhoMaximoNossoNum = 8;
    // A four-digit agency, the width MontarCodigoBarras demands for the barcode and the width of
    // the agency field in the header and detail records.
    TamanhoAgencia = 4;
    // A five-digit account, checked by MontarCodigoBarras before the free field is built and
    // written in positions 33-37 of the header.
    TamanhoConta = 5;
    // Carteiras have three characters, as in "109". The type 1 and type 6 records pad a shorter
    // one with blanks on the left.
    TamanhoCarteira = 3;
}

// ============================================================================================
// 2. Nosso-número check digit: modulo 10, weights 2,1,2,1... from the right (a product above 9
//    counts the sum of its digits) over agency (4) + account (5) + carteira (3) + nosso número
//    (8); a few carteiras leave agency and account out.
// ============================================================================================

namespace {

// Itaú's rule: only these carteiras compute the digit over carteira + nosso número alone;
// every other one (112 included) takes agency and account in as well.
constexpr std::array<QLatin1StringView, 5> CARTEIRAS_DIGITO_SEM_CONTA{
    QLatin1StringView("126"), QLatin1StringView("131"), QLatin1StringView("146"),
    QLatin1StringView("150"), QLatin1StringView("168")};

// Itaú's rule: these carteiras carry seu número and a client code in the barcode instead of
// the nosso número and account; their boletos are not built here.
constexpr std::array<QLatin1StringView, 8> CARTEIRAS_CAMPO_LIVRE_ESPECIAL{
    QLatin1StringView("106"), QLatin1StringView("107"), QLatin1StringView("122"),
    QLatin1StringView("142"), QLatin1StringView("143"), QLatin1StringView("195"),
    QLatin1StringView("196"), QLatin1StringView("198")};

// Direct-collection carteiras: their titles go as a type 6 record.
constexpr std::array<QLatin1StringView, 6> CARTEIRAS_COBRANCA_DIRETA{
    QLatin1StringView("102"), QLatin1StringView("103"), QLatin1StringView("107"),
    QLatin1StringView("172"), QLatin1StringView("173"), QLatin1StringView("196")};

// Compares the whole text against each entry, exactly and case-sensitively, with no trimming, so "
// 109" does not match "109". MontarCodigoBarras and GerarRegistroTransacao400 trim the carteira
// before asking.
template <std::size_t N>
bool contem(const std::array<QLatin1StringView, N> &lista, QStringView carteira)
{
    return std::find(lista.begin(), lista.end(), carteira) != lista.end();
}

} // namespace

// Builds the digit with the Modulo calculator. That calculator belongs to the bank object and
// keeps its settings between calls, so every parameter the result depends on is set here before
// Calcular runs.
QString TCobBancoItau::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // Agency and account come from the boleto's one beneficiary, never from the title, so all
    // titles of a boleto share them.
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Pads with zeros to eight digits so that the digit covers the same string the barcode and the
    // printed field show.
    const QString nossoNumero = FillLeft(titulo.NossoNumero(), TamanhoMaximoNossoNum, QLatin1Char('0'));
    // Reset first, so that settings left by another computation on the same calculator do not leak
    // into this one.
    Modulo.CalculoPadrao();
    // Modulo 10, with weights alternating 2 and 1 and starting at 2 on the rightmost digit. The
    // three multiplier settings below give that cycle.
    Modulo.FormulaDigito = frModulo10;
    Modulo.MultiplicadorInicial = 1;
    Modulo.MultiplicadorFinal = 2;
    Modulo.MultiplicadorAtual = 2;
    // Carteira "126" with nosso número "123" gives "12600000123". Carteira "109", agency "0057"
    // and account "12345" give "0057"+"12345"+"109"+"00000123", twenty digits. The carteira is
    // compared untrimmed here.
    Modulo.Documento = contem(CARTEIRAS_DIGITO_SEM_CONTA, titulo.Carteira())
                           ? titulo.Carteira() + nossoNumero
                           : cedente.Agencia() + cedente.Conta() + titulo.Carteira() + nossoNumero;
    Modulo.Calcular();
    // Returns the single digit as text, ready to be appended to the barcode free field, the
    // printed nosso número or the type 6 record.
    return QString::number(Modulo.DigitoFinal());
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20-22 carteira (3)   23-30 nosso número (8)   31 its check digit
//      32-35 agency (4)     36-40 account (5)        41 account digit   42-44 zeros
// ============================================================================================

QString TCobBancoItau::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // Agency, account and account digit all come from the beneficiary. Each must pass the width
    // check below before the free field is assembled.
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Trimmed once and used both for the lookup and for the free field, so blanks around the
    // stored carteira cannot shift the 25 positions.
    const QString carteira = titulo.Carteira().trimmed();
    // These carteiras need another free field. The title is refused with an error naming its
    // document and carteira instead of getting a barcode the bank would read differently.
    if (contem(CARTEIRAS_CAMPO_LIVRE_ESPECIAL, carteira))
        throw ErroCobranca(QStringLiteral("Banco Itau, título %1: a carteira %2 usa código de barras com seu número "
                                          "e código do cliente, que este sistema não monta. Use outra carteira.")
                               .arg(titulo.NumeroDocumento.trimmed(), carteira));

    // Each part must have exactly its width: a shorter or longer one would move the others.
    const auto exigir = [&](const QString &valor, int largura, const char *campo) {
        // Fails on a wrong length as well as on any non-digit. For the account, both "1234" and
        // "1234A" are refused. The message shows the value as given, and the second arg puts the
        // width into %4.
        if (valor.size() != largura || !IsDigitsOnly(valor))
            throw ErroCobranca(QStringLiteral("Banco Itau, código de barras do título %1: %2 \"%3\" deve ter %4 dígitos.")
                                   .arg(titulo.NumeroDocumento.trimmed(), QString::fromUtf8(campo), valor)
                                   .arg(largura));
    };
    // Checked in free-field order. The first failure throws, so later parts are not examined and
    // no partial barcode is returned.
    exigir(carteira, 3, "a carteira");
    exigir(cedente.Agencia(), 4, "a agência");
    exigir(cedente.Conta(), 5, "a conta");
    // The account digit is trimmed here and again when appended, so the check and the free field
    // see the same single character.
    exigir(cedente.ContaDigito.trimmed(), 1, "o dígito da conta");

    // Carteira "109", nosso número "00000123", its digit, agency "0057", account "12345", account
    // digit "6" and "000" make 3+8+1+4+5+1+3 = 25 characters, positions 20 to 44.
    const QString campoLivre = carteira + FillLeft(titulo.NossoNumero(), 8, QLatin1Char('0'))
                               + CalcularDigitoVerificador(titulo) + cedente.Agencia() + cedente.Conta()
                               + cedente.ContaDigito.trimmed() + QLatin1StringView("000");
    // The shared routine builds the complete barcode around this 25-character free field, using
    // the title for the remaining positions.
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoItau::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Printed as carteira/nosso número-digit, for example "109/00000123-" followed by the digit
    // from CalcularDigitoVerificador. The carteira is used as stored, without trimming.
    return titulo.Carteira() + QLatin1Char('/') + FillLeft(titulo.NossoNumero(), TamanhoMaximoNossoNum, QLatin1Char('0'))
           + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

// The title is unused: the printed beneficiary code depends only on the beneficiary's account.
QString TCobBancoItau::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // Agency/account-digit, for example "0057/12345-6". The account digit is used as stored,
    // untrimmed.
    return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Remittance instruction (positions 109-110 of the type 1 record); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"07", toRemessaAlterarUsoEmpresa, "Alteração do uso da empresa"},
    {"08", toRemessaAlterarSeuNumero, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Protestar"},
    {"10", toRemessaNaoProtestar, "Não protestar"},
    {"11", toRemessaProtestoFinsFalimentares, "Protesto para fins falimentares"},
    {"18", toRemessaSustarProtesto, "Sustar o protesto"},
    {"31", toRemessaOutrasAlteracoes, "Alteração de outros dados"},
    {"34", toRemessaBaixaporPagtoDiretoCedente, "Baixa por ter sido pago diretamente ao beneficiário"},
    {"35", toRemessaCancelarInstrucao, "Cancelamento de instrução"},
    {"37", toRemessaAlterarVencSustarProtesto, "Alteração do vencimento e sustar protesto"},
    {"38", toRemessaCedenteDiscordaSacado, "Beneficiário não concorda com alegação do pagador"},
    {"47", toRemessaCedenteSolicitaDispensaJuros, "Beneficiário solicita dispensa de juros"},
};

// Remittance codes read back into kinds; any other code is a registration. Not the inverse of
// the table above: 10, 18 and 37 read back as other kinds, and 30 is only read.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaAlterarUsoEmpresa, ""},
    {"08", toRemessaAlterarSeuNumero, ""},
    {"09", toRemessaProtestar, ""},
    {"10", toRemessaCancelarInstrucaoProtesto, ""},
    {"11", toRemessaProtestoFinsFalimentares, ""},
    {"18", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"30", toRemessaExcluirSacadorAvalista, ""},
    {"31", toRemessaOutrasAlteracoes, ""},
    {"34", toRemessaBaixaporPagtoDiretoCedente, ""},
    {"35", toRemessaCancelarInstrucao, ""},
    {"37", toRemessaAlterarVencimentoSustarProtesto, ""},
    {"38", toRemessaCedenteDiscordaSacado, ""},
    {"47", toRemessaCedenteSolicitaDispensaJuros, ""},
};

// Species of the title: the beneficiary's abbreviation and Itaú's code, both ways (the
// remittance writes the code, the return reads it back).
struct EspecieItau {
    // The abbreviation as the beneficiary writes it in EspecieDoc, for example "DM".
    const char *sigla;
    // Itaú's numeric code, written in the two-digit species field of the type 1 and type 6
    // records.
    int codigo;
};
// Each abbreviation and each code appears once, so both lookups find at most one row. Code 99 is
// "DV".
constexpr EspecieItau ESPECIES[] = {
    {"DM", 1},  {"NP", 2},  {"NS", 3},  {"ME", 4},  {"RC", 5},  {"CT", 6},  {"CS", 7},
    {"DS", 8},  {"LC", 9},  {"ND", 13}, {"DD", 15}, {"EC", 16}, {"PS", 17}, {"DV", 99},
};

// Itaú's code of an abbreviation (exact, blanks around it ignored); 0 when it has none.
int codigoEspecie(const QString &especieDoc)
{
    // Blanks around the abbreviation are ignored, but the comparison is case-sensitive: "dm" finds
    // no code.
    const QString sigla = especieDoc.trimmed();
    for (const EspecieItau &e : ESPECIES)
        if (sigla == QLatin1StringView(e.sigla)) return e.codigo;
    // An unknown abbreviation gives 0, which reaches the numeric species field as zero.
    return 0;
}

// Abbreviation of a code read from a return: any code not listed is "DV" (other).
QString siglaEspecie(int codigo)
{
    // Linear scan by code. The caller converts the file's text first, so "01" arrives as 1 and
    // gives "DM".
    for (const EspecieItau &e : ESPECIES)
        if (e.codigo == codigo) return QString::fromLatin1(e.sigla);
    // An unlisted code reads back as "DV", the same abbreviation that code 99 gives.
    return QStringLiteral("DV");
}

// 01 for a person, 02 for a company, 99 for any other kind. The same mapping serves the
// beneficiary, the payer and the guarantor.
V tipoInscricao(TCobPessoa p)
{
    return p == pFisica ? "01" : p == pJuridica ? "02" : "99";
}

V aceite(TCobAceiteTitulo a)
{
    // Only atSim gives "A". Every other value of the enum is written as "N".
    return a == atSim ? "A" : "N";
}

QString endereco(const QString &logradouro, const QString &numero, const QString &complemento)
{
    // Street, number and complement joined by single blanks into the one address field. An empty
    // part keeps its blank, so no complement leaves "Rua A 10 " with a trailing blank.
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento;
}

QString linhaMensagem(const TCobTitulo &t, int i)
{
    // An index past the last message line gives an empty string, so the unused message slots of
    // record 62 come out blank.
    return i < t.Mensagem.size() ? t.Mensagem.at(i) : QString();
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // A reference to the boleto's beneficiary. The struct only lives during
    // GerarRegistroHeader400.
    const TCobCedente &cedente;
    // The date written as the file's generation date, in the six positions 95-100.
    DataHora hoje;
};

// Each entry gives the field name, its first and last position (1-based, inclusive), N or X, and
// the function giving its value. nullptr marks filler. The positions run without gaps from 1 to
// 400.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Tipo de registro, operação, literal de remessa, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal de serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},
    {"Agência mantenedora da conta", 27, 30, N, [](const HeaderRemessa &h) -> V { return DigitsOnly(h.cedente.Agencia()); }},
    {"Complemento de registro", 31, 32, N, nullptr},
    {"Número da conta corrente da empresa", 33, 37, N, [](const HeaderRemessa &h) -> V { return h.cedente.Conta(); }},
    {"DAC da agência/conta", 38, 38, N, [](const HeaderRemessa &h) -> V { return h.cedente.ContaDigito.trimmed(); }},
    {"Complemento do registro", 39, 46, X, nullptr},
    {"Nome da empresa", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Número do banco na câmara de compensação", 77, 79, N, [](const HeaderRemessa &) -> V { return "341"; }},
    {"Nome do banco por extenso", 80, 94, X, [](const HeaderRemessa &) -> V { return "BANCO ITAU SA"; }},
    {"Data de geração do arquivo", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Complemento do registro", 101, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// The header layout, used by montarRegistro to fill the record and by TabelasCnab to describe it.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail: type 1 with its optional fine (type 2) and guarantor (type 5) records, or type 6
//    with its optional message record for the direct-collection carteiras
// ============================================================================================

struct DetalheRemessa {
    // References to the title and beneficiary. A DetalheRemessa must not outlive the
    // GerarRegistroTransacao400 call that builds it.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString ocorrencia;   // remittance instruction, two digits
    int especie;          // Itaú's species code, 0 when none
    int diasProtesto;     // days from due date to protest, 0 when none
    QString digito;       // nosso-número check digit (type 6)
    int sequencia;        // of the title's first record; the next ones follow it
};

// Type 1 detail, fields contiguous from 1 to 400. The nosso número here is the bare eight digits;
// only the type 6 record carries its check digit.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Tipo de registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Código de inscrição da empresa", 2, 3, N, [](const DetalheRemessa &d) -> V { return tipoInscricao(d.cedente.TipoInscricao); }},
    {"Número de inscrição da empresa", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }},
    {"Agência mantenedora da conta", 18, 21, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Agencia()); }},
    {"Complemento de registro", 22, 23, N, nullptr},
    {"Número da conta corrente da empresa", 24, 28, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Conta()); }},
    {"DAC da agência/conta", 29, 29, X, [](const DetalheRemessa &d) -> V { return d.cedente.ContaDigito.trimmed(); }},
    {"Complemento de registro", 30, 33, X, nullptr},
    {"Código da instrução/alegação a ser cancelada", 34, 37, N, nullptr},
    {"Identificação do título na empresa (uso da empresa)", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 63, 70, N, [](const DetalheRemessa &d) -> V { return d.t.NossoNumero(); }},
    {"Quantidade de moeda variável", 71, 83, N, nullptr},
    {"Número da carteira", 84, 86, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.t.Carteira(), 3, QLatin1Char(' ')); }},
    {"Uso do banco", 87, 107, X, nullptr},
    {"Código da carteira", 108, 108, X, [](const DetalheRemessa &) -> V { return "I"; }},
    {"Código de ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Número do documento de cobrança", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Data de vencimento do título", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor nominal do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Número do banco na câmara de compensação", 140, 142, N, [](const DetalheRemessa &) -> V { return "341"; }},
    {"Agência onde o título será cobrado", 143, 147, N, nullptr},
    {"Espécie do título", 148, 149, N, [](const DetalheRemessa &d) -> V { return d.especie; }},
    {"Identificação de título aceito ou não aceito", 150, 150, X, [](const DetalheRemessa &d) -> V { return aceite(d.t.Aceite); }},
    {"Data da emissão do título", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"1ª instrução de cobrança", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1.trimmed(); }},
    {"2ª instrução de cobrança", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao2.trimmed(); }},
    {"Valor de mora por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite para concessão de desconto", 174, 179, N,
     [](const DetalheRemessa &d) -> V {
         // The discount date is sent only with a positive discount. Otherwise an empty date goes,
         // so a DataDesconto left on a title without discount is not written.
         return V::dataOpcional(d.t.ValorDesconto > Dinheiro() ? d.t.DataDesconto : DataHora());
     }},
    {"Valor do desconto a ser concedido", 180, 192, N,
     [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto > Dinheiro() ? d.t.ValorDesconto : Dinheiro(); }},
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},
    {"Valor do abatimento", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},
    {"Código de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoInscricao(d.t.Sacado.Pessoa); }},
    {"Número de inscrição do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 264, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Brancos", 265, 274, X, nullptr},
    {"Logradouro do pagador", 275, 314, X,
     [](const DetalheRemessa &d) -> V {
         // Built with endereco so the type 1 and type 6 records write the payer's address the same
         // way.
         const TCobSacado &s = d.t.Sacado;
         return endereco(s.Logradouro, s.Numero, s.Complemento);
     }},
    {"Bairro do pagador", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    {"CEP do pagador", 327, 334, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Nome do sacador/avalista", 352, 381, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.SacadoAvalista.NomeAvalista; }},
    {"Complemento do registro", 382, 385, X, nullptr},
    {"Data de mora", 386, 391, N,
     [](const DetalheRemessa &d) -> V {
         // Like the discount date: the mora date is written only when a daily mora value above
         // zero is set.
         return V::dataOpcional(d.t.ValorMoraJuros > Dinheiro() ? d.t.DataMoraJuros : DataHora());
     }},
    // Itaú's field has two digits: a longer count is an error for the title, never cut.
    {"Prazo (dias para protesto)", 392, 393, N, [](const DetalheRemessa &d) -> V { return d.diasProtesto; }},
    {"Brancos", 394, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// The type 1 layout, used for every title whose carteira is not in the direct-collection list.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe (tipo 1)", DETALHE, true};

// Fine: a percentage or an amount, both with two implied decimals.
constexpr CampoRegistro<DetalheRemessa> MULTA[] = {
    {"Tipo de registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 2; }},
    {"Código da multa", 2, 2, N, [](const DetalheRemessa &d) -> V { return d.t.MultaValorFixo ? 1 : 2; }},
    {"Data da multa", 3, 10, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.t.DataMulta); }},
    {"Multa", 11, 23, N, [](const DetalheRemessa &d) -> V { return Dinheiro::deDouble(d.t.PercentualMulta); }},
    {"Complemento de registro", 24, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }},
};
// The type 2 layout. Its sequence is always d.sequencia + 1 because it is built immediately after
// the type 1 record.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MULTA{"Multa (tipo 2)", MULTA, true};

// Record 3, the Pix key of a boleto híbrido, for a key other than the account's own CNPJ. The
// key goes as the DICT writes it: no upper case.
struct PixRemessa {
    // Refers to the beneficiary's key string, which outlives the record built from it inside
    // GerarRegistroTransacao400.
    const QString &chave;
    // Set from the title's first sequence plus the count of records already built for it.
    int sequencia;
};
// Key in positions 2-78, location id left as zeros in 79-142, blanks up to 394, then the sequence.
constexpr CampoRegistro<PixRemessa> PIX[] = {
    {"Tipo de registro", 1, 1, N, [](const PixRemessa &) -> V { return 3; }},
    {"Chave Pix", 2, 78, X, [](const PixRemessa &p) -> V { return p.chave; }},
    // Zeros: no location of type "cob" created beforehand.
    {"Identificador da location", 79, 142, N, nullptr},
    {"Brancos", 143, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const PixRemessa &p) -> V { return p.sequencia; }},
};
// The type 3 layout, built only for a Pix entry whose key is not the beneficiary's own
// inscription.
constexpr LayoutRegistro<PixRemessa> LAYOUT_PIX{"Pix (tipo 3)", PIX, false};

// Itaú CNAB 400 (July 2021): occurrence 71 "Entrada Boleto Pix" registers a title of carteira 109
// of at most R$ 10,000,000.00 with a QR.
const QLatin1StringView OCORRENCIA_ENTRADA_PIX("71");
// Only this carteira, after trimming, turns a registration into occurrence 71.
const QLatin1StringView CARTEIRA_PIX("109");
// Compared with <=, so a title of exactly R$ 10,000,000.00 still goes as a Pix entry.
constexpr Dinheiro VALOR_MAXIMO_PIX = Dinheiro::deReais(10000000);

// The guarantor's e-mail and address. Written after the type 1 record (and the type 2 when
// there is one): its sequence is given when the records of the title are laid out.
struct AvalistaRemessa {
    // The guarantor held in the title's payer. The reference must not outlive the title.
    const TCobSacadoAvalista &a;
    // Set to the title's first sequence plus the number of records already built, so it follows
    // the type 1, 2 and 3 records present.
    int sequencia;
};

// Type 5 record, built only when the guarantor has an e-mail. The fields run contiguously from 1
// to 400.
constexpr CampoRegistro<AvalistaRemessa> AVALISTA[] = {
    {"Tipo de registro", 1, 1, N, [](const AvalistaRemessa &) -> V { return 5; }},
    {"Endereço de e-mail", 2, 121, X, [](const AvalistaRemessa &r) -> V { return r.a.Email; }},
    // The guarantor's own kind, since the number beside it is the guarantor's.
    {"Código de inscrição do sacador/avalista", 122, 123, N, [](const AvalistaRemessa &r) -> V { return tipoInscricao(r.a.Pessoa); }},
    {"Número de inscrição do sacador/avalista", 124, 137, N, [](const AvalistaRemessa &r) -> V { return V::inscricao(r.a.CNPJCPF); }},
    {"Logradouro do sacador/avalista", 138, 177, X,
     [](const AvalistaRemessa &r) -> V { return endereco(r.a.Logradouro, r.a.Numero, r.a.Complemento); }},
    {"Bairro do sacador/avalista", 178, 189, X, [](const AvalistaRemessa &r) -> V { return r.a.Bairro; }},
    {"CEP do sacador/avalista", 190, 197, N, [](const AvalistaRemessa &r) -> V { return DigitsOnly(r.a.CEP); }},
    {"Cidade do sacador/avalista", 198, 212, X, [](const AvalistaRemessa &r) -> V { return r.a.Cidade; }},
    {"UF do sacador/avalista", 213, 214, X, [](const AvalistaRemessa &r) -> V { return r.a.UF; }},
    {"Complemento de registro", 215, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const AvalistaRemessa &r) -> V { return r.sequencia; }},
};
// The type 5 layout, also listed by TabelasCnab.
constexpr LayoutRegistro<AvalistaRemessa> LAYOUT_AVALISTA{"Sacador/avalista (tipo 5)", AVALISTA, true};

// Type 6 record for direct collection. Its record type takes two positions, "61", and the nosso
// número is followed by its check digit in position 26.
constexpr CampoRegistro<DetalheRemessa> COBRANCA_DIRETA[] = {
    {"Tipo de registro", 1, 2, N, [](const DetalheRemessa &) -> V { return 61; }},
    {"Agência mantenedora da conta", 3, 6, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Agencia()); }},
    {"Complemento de registro", 7, 8, N, nullptr},
    {"Número da conta corrente da empresa", 9, 13, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Conta()); }},
    {"DAC da agência/conta", 14, 14, X, [](const DetalheRemessa &d) -> V { return d.cedente.ContaDigito.trimmed(); }},
    {"Número da carteira", 15, 17, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.t.Carteira(), 3, QLatin1Char(' ')); }},
    {"Nosso número", 18, 25, N, [](const DetalheRemessa &d) -> V { return d.t.NossoNumero(); }},
    {"DAC do nosso número", 26, 26, N, [](const DetalheRemessa &d) -> V { return d.digito; }},
    {"Número da parcela", 27, 27, N, nullptr},
    {"Moeda", 28, 31, X, [](const DetalheRemessa &) -> V { return "R$"; }},
    {"Valor do título", 32, 44, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Seu número", 45, 54, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Data de vencimento", 55, 60, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Espécie do título", 61, 62, N, [](const DetalheRemessa &d) -> V { return d.especie; }},
    {"Aceite", 63, 63, X, [](const DetalheRemessa &d) -> V { return aceite(d.t.Aceite); }},
    {"Data de emissão", 64, 69, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Código de inscrição do pagador", 70, 71, N, [](const DetalheRemessa &d) -> V { return tipoInscricao(d.t.Sacado.Pessoa); }},
    {"Número de inscrição do pagador", 72, 86, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 87, 116, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Brancos", 117, 125, X, nullptr},
    {"Logradouro do pagador", 126, 165, X,
     [](const DetalheRemessa &d) -> V {
         // The same address assembly as the type 1 record, so both layouts write the payer's
         // address identically.
         const TCobSacado &s = d.t.Sacado;
         return endereco(s.Logradouro, s.Numero, s.Complemento);
     }},
    {"Bairro do pagador", 166, 177, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    {"CEP do pagador", 178, 185, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},
    {"Cidade do pagador", 186, 200, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 201, 202, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Nome do sacador/avalista", 203, 232, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.SacadoAvalista.NomeAvalista; }},
    {"Brancos", 233, 236, X, nullptr},
    {"Local de pagamento", 237, 291, X, [](const DetalheRemessa &d) -> V { return StripAccents(d.t.LocalPagamento); }},
    {"Local de pagamento (continuação)", 292, 346, X, nullptr},
    {"Código de inscrição do sacador/avalista", 347, 348, N, [](const DetalheRemessa &) -> V { return "01"; }},
    // The guarantor's number zero-filled on the left like every other number of the file:
    // zeros on the right would make it another number.
    {"Número de inscrição do sacador/avalista", 349, 363, N,
     [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.SacadoAvalista.CNPJCPF); }},
    {"Brancos", 364, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// The type 6 layout, chosen for any carteira in CARTEIRAS_COBRANCA_DIRETA.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_COBRANCA_DIRETA{"Cobrança direta (tipo 6)", COBRANCA_DIRETA, true};

// Up to five message lines; further lines are not sent.
constexpr CampoRegistro<DetalheRemessa> MENSAGEM_DIRETA[] = {
    {"Tipo de registro", 1, 2, N, [](const DetalheRemessa &) -> V { return 62; }},
    {"Mensagem 1", 3, 71, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d.t, 0); }},
    {"Mensagem 2", 72, 140, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d.t, 1); }},
    {"Mensagem 3", 141, 209, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d.t, 2); }},
    {"Mensagem 4", 210, 278, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d.t, 3); }},
    {"Mensagem 5", 279, 347, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d.t, 4); }},
    {"Brancos", 348, 394, X, nullptr},
    {"Número sequencial do registro no arquivo", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }},
};
// The layout of record 62, which takes the sequence right after its type 6 record.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MENSAGEM_DIRETA{"Mensagem da cobrança direta (tipo 6)", MENSAGEM_DIRETA, true};

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
// ============================================================================================

} // namespace

// Builds the single header record and appends it. It must run before any title, because each
// detail takes its sequence from the records already in remessa.
void TCobBancoItau::GerarRegistroHeader400(int, TLinhasRemessa &remessa)
{
    // The generation date is CobBoleto().Agora, the moment the boleto set holds, not one read
    // here.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora};
    RegistroCnab r;
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    // The header always carries sequence 1, whatever remessa held before, so it is expected to be
    // the first record.
    remessa.adicionar(r);
}

// Writes one title as one to four records. Direct-collection carteiras get type 6 and an optional
// 62. Others get type 1, then an optional type 2 (fine), 3 (Pix key) and 5 (guarantor), in that
// order.
void TCobBancoItau::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    const DataHora vencimento = titulo.Vencimento();
    const DataHora protesto = titulo.DataProtesto();
    // Days to protest only when a protest date is set and falls after the due date. Due on the
    // 10th with protest on the 15th gives 5; a protest date on or before the due date gives 0.
    const int diasProtesto =
        (protesto.dias() > 0 && protesto > vencimento) ? WholeDaysBetween(vencimento, protesto) : 0;
    // The trimmed carteira decides between the type 6 and the type 1 layouts.
    const bool cobrancaDireta = contem(CARTEIRAS_COBRANCA_DIRETA, titulo.Carteira().trimmed());

    // An entry of carteira 109 goes as a boleto Pix when the account has a key.
    QString ocorrencia = codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01");
    // Pix needs a key on the beneficiary, registration code 01 (also the fallback for kinds
    // outside OCORRENCIAS_REMESSA), trimmed carteira 109 and a value within the limit. Any other
    // instruction keeps its own code.
    const bool pix = !cedente.ChavePix().isEmpty() && ocorrencia == QLatin1StringView("01")
                     && titulo.Carteira().trimmed() == CARTEIRA_PIX && titulo.ValorDocumento() <= VALOR_MAXIMO_PIX;
    // The registration code 01 is replaced by 71, the Pix entry.
    if (pix) ocorrencia = OCORRENCIA_ENTRADA_PIX;
    // The account's own CNPJ as key needs no record 3: the bank takes it from the account.
    const bool registroPix = pix && cedente.ChavePix() != Textos::inscricao(cedente.CNPJCPF());

    // The digit is computed only for type 6, the one layout with a field for it. The sequence
    // follows the last record in remessa: 2 when only the header is there.
    const DetalheRemessa d{titulo,
                           cedente,
                           ocorrencia,
                           codigoEspecie(titulo.EspecieDoc),
                           diasProtesto,
                           cobrancaDireta ? CalcularDigitoVerificador(titulo) : QString(),
                           remessa.Count() + 1};

    // Every record of the title is built before any is appended: a title that fails leaves
    // nothing behind.
    std::array<RegistroCnab, 4> registros;
    // n counts the records built so far. It is also the offset of the next record's sequence from
    // d.sequencia.
    int n = 0;
    if (cobrancaDireta) {
        montarRegistro(LAYOUT_COBRANCA_DIRETA, d, Nome, registros[n++]);
        // Record 62 goes only when the title has at least one message line. Lines past the fifth
        // are not sent.
        if (!titulo.Mensagem.isEmpty()) montarRegistro(LAYOUT_MENSAGEM_DIRETA, d, Nome, registros[n++]);
    } else {
        montarRegistro(LAYOUT_DETALHE, d, Nome, registros[n++]);
        // A fine record only for a positive percentage. Its layout writes d.sequencia + 1, which
        // matches because it always follows the type 1 record directly.
        if (titulo.PercentualMulta > 0) montarRegistro(LAYOUT_MULTA, d, Nome, registros[n++]);
        if (registroPix) {
            // Sequence by position. After a header, a title with a fine gets 2, 3 and 4 for types
            // 1, 2 and 3; without a fine, the Pix record gets 3.
            const PixRemessa p{cedente.ChavePix(), d.sequencia + n};
            montarRegistro(LAYOUT_PIX, p, Nome, registros[n++]);
        }
        const TCobSacadoAvalista &avalista = titulo.Sacado.SacadoAvalista;
        // A guarantor record only when an e-mail is set. Its number follows what came before: 3
        // with neither fine nor Pix, 5 with both.
        if (!avalista.Email.isEmpty()) {
            const AvalistaRemessa a{avalista, d.sequencia + n};
            montarRegistro(LAYOUT_AVALISTA, a, Nome, registros[n++]);
        }
    }
    // Appended only after every montarRegistro call succeeded, in the order built, so the sequence
    // numbers stay consecutive in the file.
    for (int i = 0; i < n; ++i) remessa.adicionar(registros[i]);
}

void TCobBancoItau::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    // The common CNAB 400 trailer. It must be the last record, after every title.
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

// Header (type 0): the positions read. Dates and the file number are read leniently (an
// unreadable one is no date, or 0).
namespace ret_header {
// Header fields are read as raw text; the reader trims or converts each one as it needs.
constexpr CampoRetorno Agencia{"Agência mantenedora da conta", 27, 30, TC::Texto};
constexpr CampoRetorno Conta{"Número da conta corrente da empresa", 33, 37, TC::Texto};
constexpr CampoRetorno DigitoConta{"DAC da agência/conta", 38, 38, TC::Texto};
constexpr CampoRetorno NomeEmpresa{"Nome da empresa", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Número do banco na câmara de compensação", 77, 79, TC::Texto};
constexpr CampoRetorno DataGeracao{"Data de geração do arquivo", 95, 100, TC::Texto};
// The file's number. An unreadable value becomes 0 when LerRetorno reads it.
constexpr CampoRetorno NumeroArquivo{"Número sequencial do arquivo retorno", 109, 113, TC::Texto};
constexpr CampoRetorno DataCredito{"Data de crédito dos lançamentos", 114, 119, TC::Texto};
// Header positions handed to verificarRetorno for the type 0 line.
constexpr CampoRetorno CAMPOS[] = {Agencia, Conta, DigitoConta, NomeEmpresa, Banco, DataGeracao, NumeroArquivo, DataCredito};
}

// Detail (type 1): every position the reader uses.
namespace ret_detalhe {
constexpr CampoRetorno TipoInscricao{"Código de inscrição da empresa", 2, 3, TC::Texto};
constexpr CampoRetorno Inscricao{"Número de inscrição da empresa", 4, 17, TC::Texto};
// For a CPF, the eleven digits sit at the end of the inscription field, so the first three
// positions are skipped.
constexpr CampoRetorno InscricaoCPF{"Número do CPF da empresa", 7, 17, TC::Texto};
constexpr CampoRetorno UsoEmpresa{"Identificação do título na empresa", 38, 62, TC::Texto};
// Eight digits, the same width the remittance writes, without check digit.
constexpr CampoRetorno NossoNumero{"Nosso número", 63, 70, TC::Texto};
constexpr CampoRetorno Carteira{"Número da carteira", 83, 85, TC::Texto};
constexpr CampoRetorno Ocorrencia{"Código de ocorrência", 109, 110, TC::Texto};
// Data fields are read as dates and Valor fields as amounts by LinhaCnab, the rest as text.
constexpr CampoRetorno DataOcorrencia{"Data de ocorrência no banco", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Número do documento de cobrança", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data de vencimento do título", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor nominal do título", 153, 165, TC::Valor};
constexpr CampoRetorno BancoCobrador{"Número do banco na câmara de compensação", 166, 168, TC::Texto};
constexpr CampoRetorno AgenciaCobradora{"Agência cobradora", 169, 172, TC::Texto};
constexpr CampoRetorno Especie{"Espécie do título", 174, 175, TC::Texto};
constexpr CampoRetorno Tarifa{"Valor da despesa de cobrança", 176, 188, TC::Valor};
constexpr CampoRetorno IOF{"Valor do IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Valor do desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPrincipal{"Valor lançado em conta corrente", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Valor de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Valor de outros créditos", 280, 292, TC::Valor};
constexpr CampoRetorno DataCredito{"Data de crédito", 296, 301, TC::Data};
// A four-digit code read instead of the two-digit reasons for the kinds listed in
// motivoDeQuatroDigitos.
constexpr CampoRetorno MotivoInstrucao{"Código da instrução cancelada ou da alegação", 302, 305, TC::Texto};
constexpr CampoRetorno NomePagador{"Nome do pagador", 325, 354, TC::Texto};
// The first of four two-digit reason slots, read in order into the title.
constexpr CampoRetorno Motivo1{"Registros rejeitados ou alegação do pagador 1", 378, 379, TC::Texto};
constexpr CampoRetorno Motivo2{"Registros rejeitados ou alegação do pagador 2", 380, 381, TC::Texto};
constexpr CampoRetorno Motivo3{"Registros rejeitados ou alegação do pagador 3", 382, 383, TC::Texto};
constexpr CampoRetorno Motivo4{"Registros rejeitados ou alegação do pagador 4", 384, 385, TC::Texto};
constexpr CampoRetorno CodigoLiquidacao{"Código de liquidação", 393, 394, TC::Texto};
// Detail positions handed to verificarRetorno for each type 1 line.
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, Inscricao, UsoEmpresa, NossoNumero, Carteira, Ocorrencia, DataOcorrencia,
    NumeroDocumento, Vencimento, ValorTitulo, BancoCobrador, AgenciaCobradora, Especie, Tarifa,
    IOF, Abatimento, Desconto, ValorPrincipal, JurosMora, OutrosCreditos, DataCredito,
    MotivoInstrucao, NomePagador, Motivo1, Motivo2, Motivo3, Motivo4, CodigoLiquidacao,
};
// The reason slots in file order, so reasons keep their order in MotivoRejeicaoComando and in
// their descriptions.
constexpr std::array<CampoRetorno, 4> MOTIVOS{Motivo1, Motivo2, Motivo3, Motivo4};
}

// Record 3, sent with the entry confirmation of an occurrence 71: the "copia e cola" of the
// QR the bank made, or the reason the bank registered the boleto without one.
namespace ret_pix {
// The copy-and-paste string, trimmed when read.
constexpr CampoRetorno CopiaECola{"Pix copia e cola", 2, 391, TC::Texto};
// A three-digit error code. Blank or "000" means the bank reported none.
constexpr CampoRetorno Erro{"Código de erro do Pix", 392, 394, TC::Texto};
constexpr CampoRetorno CAMPOS[] = {CopiaECola, Erro};
}

// The record types a return may hold, keyed by first character. verificarRetorno checks each line
// against the layout of its type.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
    {'3', "Pix (tipo 3)", ret_pix::CAMPOS},
};

// Pix error codes of the return's record 3 (positions 392-394).
constexpr LinhaCodigo ERROS_PIX[] = {
    {"001", toTipoOcorrenciaNenhum, "001-Valor acima do máximo permitido para o Pix"},
    {"002", toTipoOcorrenciaNenhum, "002-Pix não compatível com o CNPJ do beneficiário"},
    {"003", toTipoOcorrenciaNenhum, "003-Chave Pix inválida"},
    {"004", toTipoOcorrenciaNenhum, "004-Chave Pix não cadastrada no DICT"},
    {"005", toTipoOcorrenciaNenhum, "005-Chave Pix de outro CNPJ"},
    {"006", toTipoOcorrenciaNenhum, "006-Emissão de boleto Pix não permitida"},
    {"007", toTipoOcorrenciaNenhum, "007-Desconto após o vencimento não permitido no Pix"},
    {"008", toTipoOcorrenciaNenhum, "008-Location já utilizada"},
    {"009", toTipoOcorrenciaNenhum, "009-Location do tipo cobv não permitida"},
    {"010", toTipoOcorrenciaNenhum, "010-Pagamento parcial não permitido no Pix"},
    {"011", toTipoOcorrenciaNenhum, "011-Carteira não permitida para o Pix"},
    {"999", toTipoOcorrenciaNenhum, "999-Erro na plataforma Pix"},
};

// The Pix record of a title: the checked string, or the bank's error, or why the string fails.
void lerPixItau(TCobTitulo &t, const LinhaCnab &p)
{
    // Both values are read trimmed before either is judged.
    const QString erro = p.textoAparado(ret_pix::Erro);
    const QString copiaECola = p.textoAparado(ret_pix::CopiaECola);
    // Both results are cleared first, so whichever branch returns, the title shows only this
    // record's outcome.
    t.PixCopiaECola.clear();
    t.PixErro.clear();
    // An error code other than "000" wins over the string, which is then not read at all.
    if (!erro.isEmpty() && erro != QLatin1StringView("000")) {
        const LinhaCodigo *linha = linhaDoCodigo(ERROS_PIX, valorCodigo(erro.toLatin1().constData()));
        // An unlisted code keeps the raw code with a generic text, for example "012-Erro Pix não
        // identificado".
        t.PixErro = linha ? QString::fromUtf8(linha->descricao) : erro + QStringLiteral("-Erro Pix não identificado");
        return;
    }
    // With no string and no error, the title keeps both fields empty.
    if (copiaECola.isEmpty()) return;
    // The string is parsed before it is accepted, so a title never holds a copy-and-paste the
    // parser rejected.
    const BrCode::LeituraBrCode l = BrCode::ler(copiaECola);
    if (!l.valido()) {
        t.PixErro = QStringLiteral("Pix copia e cola do banco inválido: %1").arg(l.erro);
        return;
    }
    t.PixCopiaECola = copiaECola;
    t.PixUrl = l.url;
    // A txid of "***" is stored as no txid.
    t.PixTxId = l.txid == QLatin1StringView("***") ? QString() : l.txid;
}

// Trims, then parses. " 07" gives 7, while "" or "AB" give the default, which lets each caller
// pick its own value for unreadable text.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Occurrences whose reason is the four-digit code of the instruction or allegation (positions
// 302-305) instead of the two-digit reasons of positions 378-385.
bool motivoDeQuatroDigitos(TCobTipoOcorrencia tipo)
{
    // Allegations, cancelled instructions and protest answers carry their reason as a four-digit
    // code in positions 302-305.
    return tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada
           || tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
}

} // namespace

// Reads a return in two passes. First the whole file is checked. Then the header fills the
// beneficiary, each type 1 line becomes a title, and a type 3 line is attached to the title before
// it.
void TCobBancoItau::LerRetorno400(const TLinhasRetorno &retorno)
{
    TCobBoleto &boleto = CobBoleto();
    // Today's date, passed to every LinhaCnab and date conversion.
    const QDate hoje = boleto.Hoje();
    // The header is the first line and is given record number 1 for messages.
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // The bank field must parse as 341. An unreadable field gives -1 and is refused as well.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    // Agency, account and name are trimmed; the account digit is kept exactly as read.
    const QString agencia = header.textoAparado(ret_header::Agencia);
    const QString conta = header.textoAparado(ret_header::Conta);
    const QString digitoConta = header.texto(ret_header::DigitoConta);
    const QString nomeEmpresa = header.textoAparado(ret_header::NomeEmpresa);
    // An unreadable file number becomes 0 instead of an error.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::NumeroArquivo), 0);
    // Six-digit dates are read as DD/MM/YY. An unreadable one gives an empty date.
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGeracao), u"DD/MM/YY", DataHora(), hoje);
    boleto.DataCreditoLanc = TextToDateDef(header.texto(ret_header::DataCredito), u"DD/MM/YY", DataHora(), hoje);

    // The beneficiary's inscription comes from the first detail; a file without details has
    // none (its trailer is not a detail), and the beneficiary keeps its own.
    const int primeiroDetalhe = retorno.primeiraDoTipo('1');
    // cpf stays false and inscricao empty when there is no detail, and the beneficiary's kind and
    // number are then left alone.
    bool cpf = false;
    QString inscricao;
    // A positive index means a detail was found; index 0 is the header itself.
    if (primeiroDetalhe > 0) {
        const LinhaCnab d(retorno.linha(primeiroDetalhe), primeiroDetalhe + 1, hoje);
        // Kind 1 means a person's CPF. Any other kind, including an unreadable one, is taken as a
        // company's 14 digits.
        cpf = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0) == 1;
        inscricao = cpf ? d.texto(ret_detalhe::InscricaoCPF) : d.texto(ret_detalhe::Inscricao);
    }

    // The file's agency, account and inscription are given to ValidarDadosRetorno before any of
    // the beneficiary's fields below are overwritten.
    ValidarDadosRetorno(agencia, conta, inscricao, false);

    TCobCedente &cedente = boleto.Cedente();
    if (primeiroDetalhe > 0) {
        // Kind and number change only when a detail supplied them.
        cedente.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            cedente.setCNPJCPF(inscricao);
        } catch (const ErroCobranca &) {
            // The file's own number is taken as it comes; a bad one is left out.
        }
    }
    // Name, agency and account always come from the header, replacing the beneficiary's own.
    cedente.Nome = nomeEmpresa;
    cedente.setAgencia(agencia);
    // The header has no agency digit, so it is set to "0".
    cedente.AgenciaDigito = QStringLiteral("0");
    cedente.setConta(conta);
    cedente.ContaDigito = digitoConta;

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // Emptied even for a file with no titles, so no title from an earlier read survives.
    lista.Clear();
    // Fewer than three lines hold at most a header and a trailer, hence no detail.
    if (retorno.Count() < 3) return;
    // Room for every line between header and trailer. Type 3 lines make this an upper bound.
    lista.reserve(retorno.Count() - 2);

    // Null until the first type 1 line, which lets an early type 3 line be told apart.
    TCobTitulo *ultimo = nullptr;   // the title of the last record 1, for its Pix record
    // Skips the first line (the header) and the last (the trailer).
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // A type 3 line belongs to the latest title. One before any type 1 falls through and is
        // skipped by the next test.
        if (!linha.isEmpty() && linha[0] == '3' && ultimo) {
            lerPixItau(*ultimo, LinhaCnab(linha, i + 1, hoje));
            continue;
        }
        // Blank lines and any type other than 1 and 3 are ignored.
        if (linha.isEmpty() || linha[0] != '1') continue;
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        // The title is created in the list first; ultimo points at it so a following type 3 line
        // can fill its Pix fields.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.SeuNumero = d.texto(c::UsoEmpresa);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        t.setCarteira(d.texto(c::Carteira));

        const QString codigo = d.texto(c::Ocorrencia);
        // An unreadable code becomes 0, which CodOcorrenciaToTipo maps to other occurrences. The
        // raw code text is kept beside the kind.
        const TCobTipoOcorrencia tipo = CodOcorrenciaToTipo(inteiroOuPadrao(codigo, 0));
        t.OcorrenciaOriginal.Tipo = tipo;
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.Sacado.NomeSacado = d.texto(c::NomePagador);

        // Which field holds the reason depends on the kind just decoded.
        if (motivoDeQuatroDigitos(tipo)) {
            const QString motivo = d.texto(c::MotivoInstrucao);
            const int valor = inteiroOuPadrao(motivo, 0);
            // "0000" or unreadable text means no reason, and nothing is appended.
            if (valor != 0) {
                t.MotivoRejeicaoComando.append(motivo);
                t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, valor));
            }
        } else {
            for (const CampoRetorno &campo : c::MOTIVOS) {
                const QString motivo = d.texto(campo);
                // A blank slot holds no reason.
                if (motivo.trimmed().isEmpty()) continue;
                // -1 marks text that is not a number. A value of 0 means "00", no reason, and is
                // skipped below.
                const int valor = inteiroOuPadrao(motivo, -1);
                if (valor == 0) continue;
                t.MotivoRejeicaoComando.append(motivo);
                // A code that is not a number is kept as it came, never dropped.
                t.DescricaoMotivoRejeicaoComando.append(
                    valor > 0 ? CodMotivoRejeicaoToDescricao(tipo, valor)
                              : motivo + QStringLiteral(" - Outros Motivos"));
            }
        }

        t.DataOcorrencia = d.data(c::DataOcorrencia);
        const QString especie = d.texto(c::Especie);
        // A blank species becomes "99". Otherwise the numeric code becomes an abbreviation, with
        // "DV" for an unknown or unreadable code.
        t.EspecieDoc = especie.trimmed().isEmpty() ? QStringLiteral("99") : siglaEspecie(inteiroOuPadrao(especie, 0));
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        // The amount posted to the current account is stored as the amount received.
        t.ValorRecebido = d.valor(c::ValorPrincipal);
        // Set as read: eight digits, without the check digit.
        t.setNossoNumero(d.texto(c::NossoNumero));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.CodigoLiquidacao = d.texto(c::CodigoLiquidacao);
        // The channel description comes from LIQUIDACOES, empty for an unknown code.
        t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
        // The collecting bank as a number, -1 when unreadable.
        t.Liquidacao.Banco = inteiroOuPadrao(d.texto(c::BancoCobrador), -1);
        t.Liquidacao.Agencia = d.texto(c::AgenciaCobradora);
        // This reader fills no origin, so it is cleared.
        t.Liquidacao.Origem.clear();
        t.DataCredito = d.data(c::DataCredito);
        // The write-off date is set to the occurrence date for every occurrence kind.
        t.DataBaixa = t.DataOcorrencia;
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Payment channel (positions 393-394 of a return detail).
struct LinhaLiquidacao {
    // The two-character channel code found in positions 393-394 of a return detail.
    const char *codigo;
    const char *descricao;   // UTF-8
};
// Lookups ignore case and blanks around the code; each code appears once.
constexpr LinhaLiquidacao LIQUIDACOES[] = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};

// Return occurrences (positions 109-110 of a return detail).
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {"04", toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {"05", toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
    {"06", toRetornoLiquidado, "06-Liquidação Normal"},
    {"07", toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
    {"08", toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {"09", toRetornoBaixaSimples, "09-Baixa Simples"},
    {"10", toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
    {"11", toRetornoTituloEmSer, "11-Em Ser"},
    {"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {"14", toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {"15", toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
    {"16", toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
    {"17", toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
    {"18", toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {"21", toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de não Protestar"},
    {"23", toRetornoEncaminhadoACartorio, "23-Título Enviado A Cartório/Tarifa"},
    {"24", toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {"25", toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
    {"26", toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
    {"27", toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
    {"28", toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
    {"29", toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {"30", toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
    {"32", toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
    {"33", toRetornoCustasProtesto, "33-Custas de Protesto"},
    {"34", toRetornoCustasSustacao, "34-Custas de Sustação"},
    {"35", toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
    {"36", toRetornoCustasEdital, "36-Custas de Edital"},
    {"37", toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {"38", toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
    {"39", toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
    {"40", toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    {"41", toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    {"42", toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas - Outras Instruções"},
    {"43", toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {"44", toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {"45", toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas - Protesto"},
    {"46", toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {"47", toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
    {"48", toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
    {"51", toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {"52", toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
    {"53", toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {"54", toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
    {"55", toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {"56", toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
    {"57", toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
    {"59", toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {"60", toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
    {"61", toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {"62", toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {"63", toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
    {"64", toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
    {"65", toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
    {"69", toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {"71", toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
    {"72", toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {"73", toRetornoConfirmacaoEntradaCobrancaSimples, "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {"74", toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
    {"75", toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {"76", toRetornoChequeCompensado, "76-Cheque Compensado"},
    {"77", toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {"78", toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {"79", toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
    {"80", toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {"82", toRetornoConfCancelamentoNegativacaoExpressaTarifa, "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {"83", toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    {"85", toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {"86", toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {"87", toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {"88", toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {"89", toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {"90", toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {"91", toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {"92", toRetornoTarifaMensalCancelamentoNegativacaoExpressa, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {"93", toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
};

// Reasons by occurrence kind (positions 378-385 of a return detail, or 302-305 for the
// allegations, cancelled instructions and protest answers). Rejected carnê entries share the
// list of rejected entries.
constexpr LinhaMotivo MOTIVOS[] = {
    {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {toRetornoRegistroConfirmado, 2, "ESTADO COM DETERMINAÇÃO LEGAL QUE IMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO CRÉDITO NO PRAZO SOLICITADO"},
    {toRetornoRegistroConfirmado, 3, "BOLETO NÃO LIQUIDÁVEL COM VALOR ACIMA DO PERMITIDO PARA A MODALIDADE"},

    {toRetornoRegistroRecusado, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoRegistroRecusado, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoRegistroRecusado, 8, "NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 9, "AGÊNCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoRegistroRecusado, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 11, "CEP -CEP NÃO NUMÉRICO OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoRegistroRecusado, 18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {toRetornoRegistroRecusado, 19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {toRetornoRegistroRecusado, 21, "AG. COBRADORA -CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE OU AGÊNCIA COBRADORA NÃO CADASTRADA"},
    {toRetornoRegistroRecusado, 22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {toRetornoRegistroRecusado, 26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {toRetornoRegistroRecusado, 27, "CNPJ INAPTO -CNPJ DO BENEFICIÁRIO INAPTO"},
    {toRetornoRegistroRecusado, 29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {toRetornoRegistroRecusado, 31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR"},
    {toRetornoRegistroRecusado, 35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {toRetornoRegistroRecusado, 36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 37, "CNPJ/CPF DO PAGADOR -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoRegistroRecusado, 42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {toRetornoRegistroRecusado, 52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE NA COBRANÇA COM MENSAGEM"},
    {toRetornoRegistroRecusado, 54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoRegistroRecusado, 55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {toRetornoRegistroRecusado, 56, "DT VENCTO/BCO CORRESP -VENCIMENTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {toRetornoRegistroRecusado, 57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BANCO DO BRASIL COM VENCIMENTO INFERIOR A 8 DIAS"},
    {toRetornoRegistroRecusado, 60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 62, "DESCONTO -VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 63, "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {toRetornoRegistroRecusado, 66, "DATA DE VENCTO -INVÁLIDA OU FORA DO PRAZO DE OPERAÇÃO (MÍNIMO/MÁXIMO)"},
    {toRetornoRegistroRecusado, 67, "VALOR/QTIDADE -VALOR DO TÍTULO OU QUANTIDADE DE MOEDA INVÁLIDO"},
    {toRetornoRegistroRecusado, 68, "CARTEIRA -CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA COBRANÇA"},
    {toRetornoRegistroRecusado, 69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 70, "AGÊNCIA/CONTA -BENEFICIÁRIO NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 80, "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR QUE O PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)"},
    {toRetornoRegistroRecusado, 81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA OU NÃO PERTENCE AO ITAÚ"},
    {toRetornoRegistroRecusado, 82, "DESCONTO/ABATIMENTO -DESCONTO OU ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 83, "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {toRetornoRegistroRecusado, 84, "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO BENEFICIÁRIO"},
    {toRetornoRegistroRecusado, 85, "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO BENEFICIÁRIO É CONTRATUAL, RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 86, "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO OU NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {toRetornoRegistroRecusado, 90, "NRO DA LINHA -COBRANÇA COM MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {toRetornoRegistroRecusado, 91, "DADOS DA LINHA -COBRANÇA COM MENSAGEM - DADOS DA LINHA DA MENSAGEM INVÁLIDOS"},
    {toRetornoRegistroRecusado, 92, "QTDE DE LINHAS -COBRANÇA COM MENSAGEM - QUANTIDADE DE LINHAS EXCEDIDA"},
    {toRetornoRegistroRecusado, 93, "DADOS DA MENSAGEM -COBRANÇA COM MENSAGEM - MENSAGEM NÃO INFORMADA"},
    {toRetornoRegistroRecusado, 94, "REGISTRO DE MENSAGEM -COBRANÇA COM MENSAGEM - REGISTRO DE MENSAGEM SEM O TÍTULO CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 95, "NOSSO NÚMERO -COBRANÇA COM MENSAGEM - NOSSO NÚMERO DA MENSAGEM DIFERENTE DO TÍTULO"},
    {toRetornoRegistroRecusado, 96, "CARTEIRA -COBRANÇA COM MENSAGEM - CARTEIRA NÃO PERMITE MENSAGEM"},
    {toRetornoRegistroRecusado, 97, "SEM MENSAGEM -COBRANÇA COM MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DE MENSAGEM"},
    {toRetornoRegistroRecusado, 98, "FLASH INVÁLIDO -REGISTRO DE MENSAGEM SEM FLASH CADASTRADO OU FLASH DIFERENTE DO CADASTRADO"},
    {toRetornoRegistroRecusado, 99, "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},

    {toRetornoAlteracaoDadosRejeitados, 2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 4, "SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoAlteracaoDadosRejeitados, 5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {toRetornoAlteracaoDadosRejeitados, 8, "NOME DO PAGADOR COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 9, "AGÊNCIA/CONTA INCORRETA"},
    {toRetornoAlteracaoDadosRejeitados, 11, "CEP INVÁLIDO"},
    {toRetornoAlteracaoDadosRejeitados, 12, "NÚMERO DE INSCRIÇÃO INVÁLIDO DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {toRetornoAlteracaoDadosRejeitados, 20, "ESPÉCIE INVÁLIDA"},
    {toRetornoAlteracaoDadosRejeitados, 21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {toRetornoAlteracaoDadosRejeitados, 23, "DATA DE EMISSÃO ALTERADA"},
    {toRetornoAlteracaoDadosRejeitados, 41, "CAMPO NÃO PERMITIDO PARA A CARTEIRA"},
    {toRetornoAlteracaoDadosRejeitados, 42, "CÓDIGO DE ALTERAÇÃO DE DADOS INVÁLIDO PARA O TÍTULO"},
    {toRetornoAlteracaoDadosRejeitados, 43, "NOME DO SACADOR/AVALISTA NÃO INFORMADO OU DESLOCADO"},
    {toRetornoAlteracaoDadosRejeitados, 53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 54, "DATA DE VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {toRetornoAlteracaoDadosRejeitados, 55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {toRetornoAlteracaoDadosRejeitados, 56, "CNPJ/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {toRetornoAlteracaoDadosRejeitados, 57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoAlteracaoDadosRejeitados, 60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {toRetornoAlteracaoDadosRejeitados, 66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 67, "NOME INVÁLIDO DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 72, "ENDEREÇO INVÁLIDO DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 73, "BAIRRO INVÁLIDO DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 74, "CIDADE INVÁLIDA DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 75, "SIGLA DO ESTADO INVÁLIDA DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 76, "CEP INVÁLIDO DO SACADOR/AVALISTA"},
    {toRetornoAlteracaoDadosRejeitados, 81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM NEGATIVAÇÃO EXPRESSA OU PROTESTO"},
    {toRetornoAlteracaoDadosRejeitados, 87, "ALTERAÇÃO BLOQUEADA - TÍTULO COM RATEIO DE CRÉDITO"},

    {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoBaixaRejeitada, 6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {toRetornoBaixaRejeitada, 10, "VALOR DO TÍTULO FAZ PARTE DE GARANTIA DE EMPRÉSTIMO"},
    {toRetornoBaixaRejeitada, 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},

    {toRetornoInstrucaoRejeitada, 1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoInstrucaoRejeitada, 3, "CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoInstrucaoRejeitada, 6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {toRetornoInstrucaoRejeitada, 9, "CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 11, "SEGUNDA INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoInstrucaoRejeitada, 14, "REGISTRO EM DUPLICIDADE"},
    {toRetornoInstrucaoRejeitada, 15, "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {toRetornoInstrucaoRejeitada, 19, "VALOR DO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 20, "EXISTE SUSTAÇÃO DE PROTESTO PENDENTE PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoInstrucaoRejeitada, 22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 23, "INSTRUÇÃO NÃO PERMITIDA PARA A SITUAÇÃO ATUAL DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO PAGADOR"},
    {toRetornoInstrucaoRejeitada, 27, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO PAGADOR"},
    {toRetornoInstrucaoRejeitada, 28, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE NEGATIVAÇÃO EXPRESSA PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 29, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE NEGATIVAÇÃO EXPRESSA PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 30, "INSTRUÇÃO INCOMPATÍVEL COM A SITUAÇÃO DA NEGATIVAÇÃO EXPRESSA DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 31, "PRAZO DE NEGATIVAÇÃO EXPRESSA INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 32, "TÍTULO COM PRAZO DE VENCIMENTO INFERIOR AO PERMITIDO PARA NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 33, "DATA DE VENCIMENTO DO TÍTULO SUPERIOR AO LIMITE PERMITIDO PARA NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 34, "CARTEIRA NÃO PERMITE NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 35, "CNPJ/CPF DO PAGADOR INVÁLIDO PARA NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 36, "ENDEREÇO DO PAGADOR INCOMPLETO PARA NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 37, "TÍTULO COM VALOR ACIMA DO PERMITIDO PARA NEGATIVAÇÃO EXPRESSA"},
    {toRetornoInstrucaoRejeitada, 38, "MOVIMENTO EXCLUÍDO POR SOLICITAÇÃO"},
    {toRetornoInstrucaoRejeitada, 40, "INSTRUÇÃO INCOMPATÍVEL - TÍTULO EM CARTÓRIO"},
    {toRetornoInstrucaoRejeitada, 41, "CARTEIRA NÃO PERMITE PROTESTO"},
    {toRetornoInstrucaoRejeitada, 42, "PRAZO DE PROTESTO INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 43, "PRAZO PARA PROTESTO INFERIOR AO PERMITIDO"},
    {toRetornoInstrucaoRejeitada, 45, "ALTERAÇÃO NÃO PERMITIDA PARA TÍTULO EM PROTESTO OU NEGATIVAÇÃO"},
    {toRetornoInstrucaoRejeitada, 47, "INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {toRetornoInstrucaoRejeitada, 48, "INSTRUÇÃO NÃO PERMITIDA PARA A ESPÉCIE DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 49, "DATA DE VENCIMENTO ANTERIOR À DATA DA INSTRUÇÃO"},
    {toRetornoInstrucaoRejeitada, 50, "INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO VENCIDO"},
    {toRetornoInstrucaoRejeitada, 51, "INSTRUÇÃO NÃO PERMITIDA PARA CARTEIRA DE DESCONTO"},

    {toRetornoCobrancaContratual, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {toRetornoCobrancaContratual, 40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {toRetornoCobrancaContratual, 41, "AUTOMATICAMENTE REJEITADA"},
    {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},

    {toRetornoChequeDevolvido, 11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO"},
    {toRetornoChequeDevolvido, 12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO"},
    {toRetornoChequeDevolvido, 13, "CONTA ENCERRADA"},
    {toRetornoChequeDevolvido, 14, "PRÁTICA ESPÚRIA"},
    {toRetornoChequeDevolvido, 20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA"},
    {toRetornoChequeDevolvido, 21, "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO"},
    {toRetornoChequeDevolvido, 22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA"},
    {toRetornoChequeDevolvido, 23, "CHEQUE EMITIDO POR ENTIDADE OU ÓRGÃO PÚBLICO SEM OS REQUISITOS LEGAIS"},
    {toRetornoChequeDevolvido, 24, "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL"},
    {toRetornoChequeDevolvido, 25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO"},
    {toRetornoChequeDevolvido, 28, "CONTRA-ORDEM OU OPOSIÇÃO POR FURTO OU ROUBO"},
    {toRetornoChequeDevolvido, 29, "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO"},
    {toRetornoChequeDevolvido, 30, "FURTO OU ROUBO DE MALOTES"},
    {toRetornoChequeDevolvido, 31, "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA OU NÃO REGISTRO DO VALOR POR EXTENSO)"},
    {toRetornoChequeDevolvido, 32, "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO"},
    {toRetornoChequeDevolvido, 33, "DIVERGÊNCIA DE ENDOSSO"},
    {toRetornoChequeDevolvido, 34, "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO"},
    {toRetornoChequeDevolvido, 35, "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO"},
    {toRetornoChequeDevolvido, 36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO"},
    {toRetornoChequeDevolvido, 40, "MOEDA INVÁLIDA"},
    {toRetornoChequeDevolvido, 41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO"},
    {toRetornoChequeDevolvido, 42, "CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO"},
    {toRetornoChequeDevolvido, 43, "CHEQUE DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 E 34, NÃO PASSÍVEL DE REAPRESENTAÇÃO"},
    {toRetornoChequeDevolvido, 44, "CHEQUE PRESCRITO"},
    {toRetornoChequeDevolvido, 45, "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA"},
    {toRetornoChequeDevolvido, 48, "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO"},
    {toRetornoChequeDevolvido, 49, "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45"},

    {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {toRetornoAlegacaoDoSacado, 1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1347, "A MERCADORIA CHEGOU ATRASADA"},
    {toRetornoAlegacaoDoSacado, 1354, "A MERCADORIA CHEGOU AVARIADA"},
    {toRetornoAlegacaoDoSacado, 1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {toRetornoAlegacaoDoSacado, 1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {toRetornoAlegacaoDoSacado, 1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {toRetornoAlegacaoDoSacado, 1396, "DEVOLVEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1404, "NÃO RECEBEU A FATURA"},
    {toRetornoAlegacaoDoSacado, 1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {toRetornoAlegacaoDoSacado, 1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {toRetornoAlegacaoDoSacado, 1438, "A DUPLICATA FOI CANCELADA"},
    {toRetornoAlegacaoDoSacado, 1446, "QUE NADA DEVE OU COMPROU"},
    {toRetornoAlegacaoDoSacado, 1453, "QUE MANTÉM ENTENDIMENTOS COM O BENEFICIÁRIO"},
    {toRetornoAlegacaoDoSacado, 1461, "QUE PAGARÁ O TÍTULO EM"},
    {toRetornoAlegacaoDoSacado, 1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO BENEFICIÁRIO EM"},
    {toRetornoAlegacaoDoSacado, 1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO BENEFICIÁRIO"},
    {toRetornoAlegacaoDoSacado, 1495, "QUE O VENCIMENTO CORRETO É"},
    {toRetornoAlegacaoDoSacado, 1503, "QUE TEM DESCONTO OU ABATIMENTO DE"},
    {toRetornoAlegacaoDoSacado, 1719, "PAGADOR NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {toRetornoAlegacaoDoSacado, 1727, "PAGADOR ESTÁ EM REGIME DE CONCORDATA"},
    {toRetornoAlegacaoDoSacado, 1735, "PAGADOR ESTÁ EM REGIME DE FALÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1750, "PAGADOR SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {toRetornoAlegacaoDoSacado, 1768, "PAGADOR SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1776, "NÃO FOI POSSÍVEL A ENTREGA DO BOLETO AO PAGADOR"},
    {toRetornoAlegacaoDoSacado, 1784, "BOLETO NÃO ENTREGUE, MUDOU-SE OU DESCONHECIDO"},
    {toRetornoAlegacaoDoSacado, 1792, "BOLETO NÃO ENTREGUE, PAGADOR AUSENTE"},
    {toRetornoAlegacaoDoSacado, 1800, "BOLETO NÃO ENTREGUE, NÚMERO NÃO EXISTE NO ENDEREÇO"},
    {toRetornoAlegacaoDoSacado, 1818, "BOLETO NÃO ENTREGUE, ENDEREÇO INSUFICIENTE"},
    {toRetornoAlegacaoDoSacado, 1826, "BOLETO NÃO ENTREGUE, FALECIDO"},
    {toRetornoAlegacaoDoSacado, 1834, "BOLETO NÃO ENTREGUE, RECUSADO"},
    {toRetornoAlegacaoDoSacado, 1842, "BOLETO DEVOLVIDO PELOS CORREIOS, ENDEREÇO INCORRETO"},

    {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
    {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},

    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 1610, "DOCUMENTAÇÃO SOLICITADA AO BENEFICIÁRIO"},

    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6007, "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6015, "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6023, "CADASTRO DO PAGADOR NÃO LOCALIZADO PELA EMPRESA DE PROTEÇÃO AO CRÉDITO"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6031, "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO DO SERASA"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6163, "EXCLUSÃO NÃO EFETUADA, NEGATIVAÇÃO INEXISTENTE"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6171, "PAGADOR COM CPF/CNPJ IRREGULAR NA RECEITA FEDERAL"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6379, "INCLUSÃO NÃO EFETUADA, TÍTULO COM VALOR ABAIXO DO MÍNIMO PERMITIDO"},

    {toRetornoNegativacaoExpressaInformacional, 6049, "INCLUSÃO CANCELADA"},
    {toRetornoNegativacaoExpressaInformacional, 6056, "INCLUSÃO CANCELADA POR DECURSO DE PRAZO"},
    {toRetornoNegativacaoExpressaInformacional, 6064, "EXCLUSÃO POR LIQUIDAÇÃO DO TÍTULO"},
    {toRetornoNegativacaoExpressaInformacional, 6072, "EXCLUSÃO POR SOLICITAÇÃO DO BENEFICIÁRIO"},
    {toRetornoNegativacaoExpressaInformacional, 6080, "EXCLUSÃO POR DECURSO DE PRAZO"},
    {toRetornoNegativacaoExpressaInformacional, 6098, "EXCLUSÃO POR DETERMINAÇÃO JUDICIAL"},
    {toRetornoNegativacaoExpressaInformacional, 6106, "EXCLUSÃO POR DETERMINAÇÃO DO SERASA"},
    {toRetornoNegativacaoExpressaInformacional, 6114, "SUSPENSÃO POR DETERMINAÇÃO JUDICIAL"},
    {toRetornoNegativacaoExpressaInformacional, 6122, "SUSPENSÃO POR DETERMINAÇÃO DO SERASA"},
    {toRetornoNegativacaoExpressaInformacional, 6130, "REINCLUSÃO APÓS SUSPENSÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6148, "CARTA DE COMUNICAÇÃO AO PAGADOR ENVIADA"},
    {toRetornoNegativacaoExpressaInformacional, 6155, "CARTA DE COMUNICAÇÃO AO PAGADOR DEVOLVIDA PELOS CORREIOS"},
    {toRetornoNegativacaoExpressaInformacional, 6478, "NEGATIVAÇÃO EFETIVADA"},
    {toRetornoNegativacaoExpressaInformacional, 6486, "NEGATIVAÇÃO PENDENTE DE CONFIRMAÇÃO DO ENDEREÇO"},
    {toRetornoNegativacaoExpressaInformacional, 6494, "NEGATIVAÇÃO EM ANÁLISE PELA EMPRESA DE PROTEÇÃO AO CRÉDITO"},
    {toRetornoNegativacaoExpressaInformacional, 6502, "EXCLUSÃO EFETIVADA"},
    {toRetornoNegativacaoExpressaInformacional, 6510, "EXCLUSÃO PENDENTE"},
    {toRetornoNegativacaoExpressaInformacional, 6528, "CANCELAMENTO EFETIVADO"},
    {toRetornoNegativacaoExpressaInformacional, 6536, "CANCELAMENTO PENDENTE"},
    {toRetornoNegativacaoExpressaInformacional, 6544, "SUSPENSÃO EFETIVADA"},
    {toRetornoNegativacaoExpressaInformacional, 6551, "SUSPENSÃO CANCELADA"},
    {toRetornoNegativacaoExpressaInformacional, 6569, "TÍTULO LIQUIDADO DURANTE A NEGATIVAÇÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6577, "TÍTULO BAIXADO DURANTE A NEGATIVAÇÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6585, "PAGADOR CONTESTOU A NEGATIVAÇÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6593, "CONTESTAÇÃO DO PAGADOR RESOLVIDA"},
    {toRetornoNegativacaoExpressaInformacional, 6601, "NEGATIVAÇÃO MANTIDA APÓS CONTESTAÇÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6618, "NEGATIVAÇÃO EXCLUÍDA APÓS CONTESTAÇÃO"},
    {toRetornoNegativacaoExpressaInformacional, 6627, "COMUNICAÇÃO AO PAGADOR POR E-MAIL ENVIADA"},
    {toRetornoNegativacaoExpressaInformacional, 6635, "COMUNICAÇÃO AO PAGADOR POR SMS ENVIADA"},
    {toRetornoNegativacaoExpressaInformacional, 6643, "COMUNICAÇÃO AO PAGADOR NÃO ENTREGUE"},
};

// Answers of the protest offices (cartórios) to a protest instruction: one text for them all.
constexpr int MOTIVOS_CARTORIO[] = {
    3103, 3111, 3129, 3137, 3145, 3152, 3160, 3178, 3186, 3194, 3202, 3210,
    3228, 3236, 3244, 3251, 3269, 3277, 3285, 3293, 3301, 3319, 3327, 3335,
    3343, 3350, 3368, 3376, 3384, 3392, 3400, 3418, 3426, 3434, 3442, 3459,
    3467, 3475, 3483, 3491, 3509, 3517, 3525, 3533, 3541, 3558, 3566, 3574,
    3582, 3590, 3608, 3616, 3624, 3632, 3640, 3657, 3665, 3673, 3681, 3699,
    3707, 3715, 3723, 3731, 3749, 3756, 3764, 3772, 3780, 3798, 3806, 3814,
    3822, 3830, 3848, 3855, 3863, 3871, 3889, 3897, 3905, 3913, 3921, 3939,
    3947, 3954, 3962, 3970, 3988,
};
// The one text shared by every code in MOTIVOS_CARTORIO.
constexpr const char *DESCRICAO_MOTIVO_CARTORIO = "INSTRUÇÃO DE PROTESTO REJEITADA, SUSTADA OU PENDENTE PELO CARTÓRIO";

} // namespace

// An unknown code, including a blank one, gives an empty description.
QString TCobBancoItau::CodigoLiquidacao_Descricao(const QString &codLiquidacao) const
{
    const QString codigo = codLiquidacao.trimmed();
    for (const LinhaLiquidacao &l : LIQUIDACOES)
        if (codigo.compare(QLatin1StringView(l.codigo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(l.descricao);
    return QString();
}

// Codes not in the table, and the 0 that LerRetorno passes for an unreadable code, give
// toRetornoOutrasOcorrencias.
TCobTipoOcorrencia TCobBancoItau::CodOcorrenciaToTipo(int codigo) const
{
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

// Reverse lookup in the return table. A kind not in the table gets "02".
QString TCobBancoItau::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

// Goes through the code, so a kind not in the table gets the description of 02, "02-Entrada
// Confirmada".
QString TCobBancoItau::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

// Describes a reason under an occurrence kind. A carnê rejection with 14 gives the rejected-entry
// text for 14; code 7 under a kind with no row for it gives "07 - Outros Motivos".
QString TCobBancoItau::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // Rejected entries of a carnê share the list of rejected entries.
    const TCobTipoOcorrencia lista = tipo == toRetornoEntradaRejeitadaCarne ? toRetornoRegistroRecusado : tipo;
    // Looked up by kind and code together, since one number means different things under different
    // kinds: 4 is a state error for a rejected entry but a duplicate nosso número for a rejected
    // write-off.
    if (const char *descricao = descricaoMotivo(MOTIVOS, lista, codMotivo)) return QString::fromUtf8(descricao);
    // A protest answer not in MOTIVOS is checked against the cartório codes, which all share one
    // text.
    if (lista == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente
        && std::find(std::begin(MOTIVOS_CARTORIO), std::end(MOTIVOS_CARTORIO), codMotivo) != std::end(MOTIVOS_CARTORIO))
        return QString::fromUtf8(DESCRICAO_MOTIVO_CARTORIO);
    // At least two digits: a four-digit code is not cut to another one.
    return QStringLiteral("%1 - Outros Motivos").arg(codMotivo, 2, 10, QLatin1Char('0'));
}

// Reads remittance codes back through CODIGOS_REMESSA_LIDOS. Codes not there, 01 among them, are
// registrations.
TCobTipoOcorrencia TCobBancoItau::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

// Describes every record layout this bank writes: the header, the detail layouts and the common
// trailer.
std::vector<DescricaoTabelaCnab> TCobBancoItau::TabelasCnab() const
{
    return {descreverTabela(LAYOUT_HEADER),          descreverTabela(LAYOUT_DETALHE),
            descreverTabela(LAYOUT_MULTA),           descreverTabela(LAYOUT_AVALISTA),
            descreverTabela(LAYOUT_COBRANCA_DIRETA), descreverTabela(LAYOUT_MENSAGEM_DIRETA),
            descreverTabela(LAYOUT_PIX),             descreverTabela(LAYOUT_TRAILER_400)};
}
