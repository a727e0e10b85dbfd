// Bancoob / Sicoob (756), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Bancoob.h"

#include "base/Textos.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <algorithm>

namespace {
using V = ValorCampo;

// A number of the beneficiary or of the title written zero-filled in `largura` digits. A text
// that is not a number, or a number that would have to be cut to fit, is an error naming it:
// a cut number would be another agency's, another beneficiary's or another title's.
QString numeroNoCampo(const QString &texto, int largura, const char *oQue)
{
    // Blanks around the text are dropped before the check, so " 0042 " is accepted like "0042".
    const QString t = texto.trimmed();
    // Leading zeros do not count toward the width. "0001234" fits width 4 because "1234" has four
    // digits, while "12345" does not fit and throws.
    if (!IsDigitsOnly(t) || TrimLeadingZeros(t).size() > largura)
        throw ErroCobranca(QStringLiteral("Sicoob: %1 \"%2\" deve ser um número de até %3 dígitos.")
                               .arg(QString::fromUtf8(oQue), texto)
                               .arg(largura));
    // Any excess leading zeros are stripped and the number is padded back to exactly `largura`.
    // For example, "42" in width 7 becomes "0000042", and "000000042" also becomes "0000042".
    return FillLeft(TrimLeadingZeros(t), largura, QLatin1Char('0'));
}

// Digits right-aligned with blanks on the left, as the bank asks for some numeric fields;
// a number longer than the field is an error, never cut.
QString digitosComBrancos(const QString &digitos, int largura, const char *oQue)
{
    // Unlike numeroNoCampo, every character counts here, leading zeros included, and the text is
    // not checked for being digits.
    if (digitos.size() > largura)
        throw ErroCobranca(QStringLiteral("Sicoob: %1 \"%2\" tem mais de %3 dígitos.")
                               .arg(QString::fromUtf8(oQue), digitos)
                               .arg(largura));
    // "123" in width 4 becomes " 123".
    return FillLeft(digitos, largura, QLatin1Char(' '));
}

// The instalment: 1 when not given.
int parcela(const TCobTitulo &t)
{
    // A zero or negative instalment is written as 1, so a title with Parcela() 0 carries 001 in
    // the barcode and 1 in the detail.
    return std::max(1, t.Parcela());
}
} // namespace

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoob::TCobBancoob(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // The bank code 756 is also written literally in the header's bank identification and at
    // positions 140-142 of the detail, so changing this value does not change those fields.
    Numero = 756;
    Digito = 0;
    Nome = QStringLiteral("SICOOB");
    // Seven matches the width that numeroNoCampo enforces for the nosso número in the check digit,
    // the barcode and the detail.
    TamanhoMaximoNossoNum = 7;
    TamanhoCarteira = 1;
    TamanhoConta = 12;
    CodigosMoraAceitos = QStringLiteral("012");
    LayoutVersaoArquivo = 81;
    LayoutVersaoLote = 40;
}

// ============================================================================================
// 2. Nosso-número check digit: the 21 digits agency (4) + beneficiary code (10) + nosso
//    número (7), weighted 3, 1, 9, 7 repeated from the left; 11 minus the remainder, and
//    10 or 11 (remainders 1 and 0) give 0.
// ============================================================================================

QString TCobBancoob::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // Agency and beneficiary code come from the beneficiary, not the title, so every title of one
    // beneficiary shares the first 14 digits of the weighted number.
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Each part is zero-filled to its width, so the text always has 4 + 10 + 7 = 21 digits, or one
    // of the calls has already thrown. For example, agency "3069", code "1234567" and nosso número
    // "42" give "3069" + "0001234567" + "0000042".
    const QString documento = numeroNoCampo(DigitsOnly(cedente.Agencia()), 4, "agência")
                              + numeroNoCampo(cedente.CodigoCedente, 10, "código do beneficiário")
                              + numeroNoCampo(titulo.NossoNumero(), 7, "nosso número");
    // There is one weight character per digit of the 21-digit text. Position i of `documento`
    // takes weight PESOS[i], and the loop never reaches the terminator because `documento` has
    // exactly 21 characters.
    static constexpr char PESOS[] = "319731973197319731973";
    int soma = 0;
    for (qsizetype i = 0; i < documento.size(); ++i)
        soma += (documento[i].unicode() - u'0') * (PESOS[i] - '0');
    // `soma % 11` is 0 to 10, so `digito` is 1 to 11. For example, a sum of 105 leaves remainder 6
    // and digit 5. A sum of 100 leaves remainder 1, which gives 10, and a sum of 110 leaves 0,
    // which gives 11; the next line turns both into 0.
    const int digito = 11 - soma % 11;
    return QString::number(digito > 9 ? 0 : digito);
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20 portfolio (1)   21-24 agency (4)   25-26 modality (2)   27-33 beneficiary code (7)
//      34-41 nosso número with its digit (8)   42-44 instalment (3)
// ============================================================================================

QString TCobBancoob::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // Only portfolios "1" and "3", after trimming, can go into a barcode. The remittance, by
    // contrast, only refuses a blank portfolio.
    const QString carteira = titulo.Carteira().trimmed();
    if (carteira != QLatin1StringView("1") && carteira != QLatin1StringView("3"))
        throw ErroCobranca(QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."));
    const TCobCedente &cedente = CobBoleto().Cedente();
    // The instalment takes three digits in the free field, so 1000 or more throws instead of being
    // cut. The message shows the title's own Parcela() value.
    if (parcela(titulo) > 999)
        throw ErroCobranca(QStringLiteral("Sicoob: a parcela %1 do título %2 não cabe no código de barras (até 999).")
                               .arg(titulo.Parcela())
                               .arg(titulo.NumeroDocumento));
    // The parts make 1 + 4 + 2 + 7 + 7 + 1 + 3 = 25 characters, matching positions 20-44. Here the
    // beneficiary code is zero-filled to 7, while the check digit uses 10. A code with eight to
    // ten significant digits therefore passes the check digit but throws here.
    const QString campoLivre = carteira + numeroNoCampo(DigitsOnly(cedente.Agencia()), 4, "agência")
                               + numeroNoCampo(cedente.Modalidade, 2, "modalidade")
                               + numeroNoCampo(cedente.CodigoCedente, 7, "código do beneficiário")
                               + numeroNoCampo(titulo.NossoNumero(), 7, "nosso número")
                               + CalcularDigitoVerificador(titulo) + ZeroFillInt(parcela(titulo), 3);
    // The 25-character free field is passed to the shared builder, which assembles the full
    // barcode from it and the title.
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoob::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // The stored nosso número is printed as it is, not zero-filled, followed by its check digit.
    // For example, "42" with digit 5 prints "42-5". Only the digit calculation pads the number to
    // seven.
    return titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

// The title is not used; the field depends only on the beneficiary.
QString TCobBancoob::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // The last character of the beneficiary code becomes its check digit after the dash. For
    // example, agency "3069" and code "123456" print "3069/12345-6". `std::min` keeps chopped()
    // from removing more than the string holds, so an empty code prints "3069/-".
    return c.Agencia() + QLatin1Char('/') + c.CodigoCedente.chopped(std::min<qsizetype>(1, c.CodigoCedente.size()))
           + QLatin1Char('-') + c.CodigoCedente.right(1);
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Movement code (positions 109-110 of the detail); any other kind registers (01). Read back
// by CodOcorrenciaToTipoRemessa.
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Pedido de protesto"},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, "Sustar protesto e baixar título"},
    {"11", toRemessaDispensarJuros, "Dispensar juros"},
    {"12", toRemessaAlterarDadosPagador, "Alteração de dados do pagador"},
    {"31", toRemessaOutrasOcorrencias, "Alteração de outros dados"},
    {"34", toRemessaBaixaporPagtoDiretoCedente, "Baixa por pagamento direto ao beneficiário"},
};

// Species of the title (positions 148-149): the beneficiary's abbreviation to Sicoob's code.
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"CS", "04"},   // cobrança seriada
    {"ND", "11"},   // nota de débito
    {"DS", "12"},   // duplicata de serviço
};

QString codigoEspecie(const QString &especieDoc)
{
    const QString sigla = especieDoc.trimmed();
    // The lookup uses the trimmed abbreviation, so " NP " gives "02". An abbreviation not in
    // ESPECIES gives a null pointer.
    const char *codigo = codigoDaEspecie(ESPECIES, sigla);
    return codigo ? QString::fromLatin1(codigo) : sigla;   // written as given (its first two characters)
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // The struct holds references and lives only during one GerarRegistroHeader400 call.
    const TCobCedente &cedente;
    // The recording date comes from CobBoleto().Agora and is written as a date at positions
    // 95-100.
    DataHora hoje;
    // The remittance sequence number is passed in by the caller and written as given at positions
    // 101-107.
    int numeroRemessa;
};

// Each row gives a description, the first and last position, the kind (X text, N number) and a
// function that builds the value. Rows with nullptr are left to montarRegistro's default for their
// kind. The rows cover positions 1-400 without gaps. For example, "01REMESSA01" fills exactly
// positions 1-11 and "COBRANÇA" fills 12-19.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Identificação do registro, operação, literal remessa, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal serviço", 12, 19, X, [](const HeaderRemessa &) -> V { return QStringLiteral("COBRANÇA"); }},
    {"Brancos", 20, 26, X, nullptr},
    {"Prefixo da cooperativa", 27, 30, X,
     [](const HeaderRemessa &h) -> V { return digitosComBrancos(DigitsOnly(h.cedente.Agencia()), 4, "agência"); }},
    {"Dígito da cooperativa", 31, 31, X,
     [](const HeaderRemessa &h) -> V { return FillLeft(h.cedente.AgenciaDigito, 1, QLatin1Char(' ')); }},
    {"Código do beneficiário com dígito", 32, 40, N, [](const HeaderRemessa &h) -> V { return h.cedente.CodigoCedente.trimmed(); }},
    {"Brancos", 41, 46, X, nullptr},
    // The name right-aligned, as the bank's header asks.
    {"Nome do beneficiário", 47, 76, X, [](const HeaderRemessa &h) -> V { return FillLeft(h.cedente.Nome, 30, QLatin1Char(' ')); }},
    {"Identificação do banco", 77, 94, X, [](const HeaderRemessa &) -> V { return "756BANCOOBCED"; }},
    {"Data da gravação da remessa", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Sequencial da remessa", 101, 107, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }},
    {"Brancos", 108, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// TabelasCnab describes this same layout, so the published table always matches what is written.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record (type 1)
// ============================================================================================

struct DetalheRemessa {
    // This reference and the beneficiary's are valid only during the GerarRegistroTransacao400
    // call that builds the struct.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString nossoNumero;    // seven digits and the check digit
    QString ocorrencia;     // movement code, two digits
    int64_t taxaMora;       // monthly interest rate, four implied decimals
    int64_t multa;          // fine percentage, four implied decimals
    // This holds the joined message lines built by mensagemDoTitulo.
    QString mensagem;
    // The record's position in the file, remessa.Count() + 1 when the record is built.
    int sequencia;
};

// A natural person gives "01"; every other value of the beneficiary's kind gives "02".
V tipoInscricaoBeneficiario(TCobPessoaCedente p)
{
    return p == pFisica ? "01" : "02";
}

// The payer has a third outcome: anything that is neither pFisica nor pJuridica is written as
// "99".
V tipoInscricaoPagador(TCobPessoa p)
{
    return p == pFisica ? "01" : p == pJuridica ? "02" : "99";
}

// The rows cover positions 1-400 without gaps. The eight-character nosso número with its digit
// goes into the twelve numeric positions 63-74. Rows with nullptr, such as the convênio and the
// abatement, carry no value from the title.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Tipo de inscrição do beneficiário", 2, 3, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoBeneficiario(d.cedente.TipoInscricao); }},
    {"CPF/CNPJ do beneficiário", 4, 17, X,
     [](const DetalheRemessa &d) -> V { return digitosComBrancos(Textos::inscricao(d.cedente.CNPJCPF()), 14, "CPF/CNPJ do beneficiário"); }},
    {"Prefixo da cooperativa", 18, 21, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Agencia()); }},
    {"Dígito da cooperativa", 22, 22, X, [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.AgenciaDigito, 1, QLatin1Char('0')); }},
    // The account as a number: its leading zeros may go, a significant digit never.
    {"Conta corrente", 23, 30, N, [](const DetalheRemessa &d) -> V { return TrimLeadingZeros(DigitsOnly(d.cedente.Conta())); }},
    {"Dígito da conta", 31, 31, X, [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.ContaDigito, 1, QLatin1Char(' ')); }},
    {"Número do convênio de cobrança", 32, 37, N, nullptr},
    {"Número de controle do participante", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero.trimmed(); }},
    {"Nosso número com dígito", 63, 74, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Número da parcela", 75, 76, N, [](const DetalheRemessa &d) -> V { return parcela(d.t); }},
    {"Grupo de valor", 77, 78, N, nullptr},
    {"Complemento do registro", 79, 85, X, nullptr},
    {"Tipo de emissão e prefixo do título", 86, 88, N, nullptr},
    {"Variação da carteira", 89, 89, N, nullptr},
    {"Conta caução", 90, 94, N, nullptr},
    {"Tipo de rateio", 95, 95, N, nullptr},
    {"Número do contrato de garantia", 96, 101, N, nullptr},
    {"Complemento do registro", 102, 105, X, nullptr},
    {"Tipo de emissão", 106, 106, N,
     [](const DetalheRemessa &d) -> V { return d.cedente.ResponEmissao == tbCliEmite ? 2 : 1; }},
    {"Modalidade", 107, 108, N, [](const DetalheRemessa &d) -> V { return d.cedente.Modalidade.trimmed(); }},
    {"Comando (movimento)", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Seu número (documento)", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento.trimmed(); }},
    {"Data do vencimento", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Número do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "756"; }},
    {"Prefixo da cooperativa cobradora", 143, 146, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Agencia()); }},
    {"Dígito da cooperativa cobradora", 147, 147, X, [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.AgenciaDigito, 1, QLatin1Char(' ')); }},
    {"Espécie do título", 148, 149, X, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Aceite", 150, 150, N, [](const DetalheRemessa &d) -> V { return d.t.Aceite == atSim ? 1 : 0; }},
    {"Data de emissão", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Primeira instrução", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1.trimmed(); }},
    {"Segunda instrução", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao2.trimmed(); }},
    {"Taxa mensal de mora", 161, 166, N, [](const DetalheRemessa &d) -> V { return d.taxaMora; }},
    {"Taxa de multa", 167, 172, N, [](const DetalheRemessa &d) -> V { return d.multa; }},
    {"Distribuição do boleto", 173, 173, N, [](const DetalheRemessa &d) -> V { return d.t.CarteiraEnvio == tceCedente ? 2 : 1; }},
    {"Data do primeiro desconto", 174, 179, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.t.DataDesconto); }},
    {"Valor do primeiro desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Código da moeda", 193, 193, N, [](const DetalheRemessa &) -> V { return 9; }},
    {"Valor do IOF / quantidade de unidades", 194, 205, N, nullptr},
    {"Valor do abatimento", 206, 218, N, nullptr},
    {"Tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoPagador(d.t.Sacado.Pessoa); }},
    {"CPF/CNPJ do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço do pagador", 275, 311, X,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Logradouro + QLatin1Char(' ') + d.t.Sacado.Numero; }},
    {"Bairro do pagador", 312, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    {"CEP do pagador", 327, 334, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.CEP; }},
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Observações / mensagem", 352, 391, X, [](const DetalheRemessa &d) -> V { return d.mensagem; }},
    {"Número de dias para protesto", 392, 393, N, [](const DetalheRemessa &d) -> V { return d.t.DiasDeProtesto(); }},
    {"Complemento do registro", 394, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// TabelasCnab describes this same layout, so the published table always matches what is written.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

// The monthly interest rate, with four decimals, that the amount per day stands for: the
// bank's field holds a rate, while the title carries an amount per day.
int64_t taxaMensalMora(const TCobTitulo &t)
{
    // No interest, or a title with no value, gives 0. The second test also keeps the division
    // below from dividing by zero.
    if (t.ValorMoraJuros.ehZero() || t.ValorDocumento().ehZero()) return 0;
    // The daily amount is multiplied by 30 days and by 100 for a percentage, then divided by the
    // title's value. For example, 0.50 a day on 100.00 gives 1500 / 100 = 15% a month, which is
    // written with four implied decimals as 150000.
    return t.ValorMoraJuros.vezes(int64_t(30 * 100)).divididoPor(t.ValorDocumento()).arredondado(4).bruto();
}

// The fine as a percentage with four decimals; a fixed amount becomes its percentage of the value.
int64_t taxaMulta(const TCobTitulo &t)
{
    // The percentage or amount is held as a double on the title and converted to Dinheiro before
    // rounding.
    const Dinheiro multa = Dinheiro::deDouble(t.PercentualMulta);
    // Percentage case: 2.0 becomes 2.0000%, which is written as 20000.
    if (!t.MultaValorFixo) return multa.arredondado(4).bruto();
    // A fixed fine on a title without a value gives 0 instead of dividing by zero.
    if (t.ValorDocumento().ehZero()) return 0;
    // A fixed amount becomes a percentage of the value. For example, 5.00 on 250.00 gives 500 /
    // 250 = 2.0000%.
    return multa.vezes(int64_t(100)).divididoPor(t.ValorDocumento()).arredondado(4).bruto();
}

// All message lines, each trimmed, run together; the field keeps the first 40 characters.
QString mensagemDoTitulo(const TCobTitulo &t)
{
    QString m;
    // No separator is added between lines, so "Pagar em " and " dia" become "Pagar emdia". An
    // empty Mensagem gives an empty field.
    for (const QString &l : t.Mensagem) m += l.trimmed();
    return m;
}

// ============================================================================================
// 7. Trailer record
// ============================================================================================

struct TrailerRemessa {
    // This is remessa.Count() + 1 at the time the trailer is built, so it is the last number of
    // the file.
    int sequencia;
};

// Only the record type and the sequence carry values; the five responsibility message fields never
// get one from this code.
constexpr CampoRegistro<TrailerRemessa> TRAILER[] = {
    {"Identificação do registro", 1, 1, N, [](const TrailerRemessa &) -> V { return 9; }},
    {"Complemento do registro", 2, 194, X, nullptr},
    {"Mensagem responsabilidade 1", 195, 234, X, nullptr},
    {"Mensagem responsabilidade 2", 235, 274, X, nullptr},
    {"Mensagem responsabilidade 3", 275, 314, X, nullptr},
    {"Mensagem responsabilidade 4", 315, 354, X, nullptr},
    {"Mensagem responsabilidade 5", 355, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const TrailerRemessa &t) -> V { return t.sequencia; }},
};
// This is the third layout that TabelasCnab describes.
constexpr LayoutRegistro<TrailerRemessa> LAYOUT_TRAILER{"Trailer", TRAILER, true};

} // namespace

void TCobBancoob::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    // The header always takes the beneficiary and clock of the current CobBoleto, with the
    // sequence number as the caller gives it.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // montarRegistro fills `r` field by field from LAYOUT_HEADER.
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    // The header hard-codes sequence 1, while details and trailer use Count() + 1. The header must
    // therefore be generated first into an empty remittance, then each title, then the trailer.
    remessa.adicionar(r);
}

void TCobBancoob::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    // Only a blank portfolio is refused here. The barcode's stricter "1" or "3" check does not
    // apply to the remittance.
    if (titulo.Carteira().trimmed().isEmpty()) throw ErroCobranca(QStringLiteral("Carteira Inválida.\r\n"));
    const TCobCedente &cedente = CobBoleto().Cedente();
    // The nosso número is zero-filled to seven digits and its check digit appended: "42" becomes
    // "0000042" plus the digit, eight characters. A kind missing from OCORRENCIAS_REMESSA is
    // written as "01", a registration. After a header alone Count() is 1, so the first detail gets
    // sequence 2.
    const DetalheRemessa d{titulo,
                           cedente,
                           numeroNoCampo(titulo.NossoNumero(), 7, "nosso número") + CalcularDigitoVerificador(titulo),
                           codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01"),
                           taxaMensalMora(titulo),
                           taxaMulta(titulo),
                           mensagemDoTitulo(titulo),
                           remessa.Count() + 1};
    // The detail record is built field by field from LAYOUT_DETALHE.
    RegistroCnab r;
    montarRegistro(LAYOUT_DETALHE, d, Nome, r);
    // The record is appended, which raises Count() for the next detail's sequence.
    remessa.adicionar(r);
}

void TCobBancoob::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    RegistroCnab r;
    // For example, a header and three details make Count() 4, so the trailer is record 5.
    montarRegistro(LAYOUT_TRAILER, TrailerRemessa{remessa.Count() + 1}, Nome, r);
    remessa.adicionar(r);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
constexpr CampoRetorno Agencia{"Prefixo da cooperativa", 27, 30, TC::Texto};
constexpr CampoRetorno CodigoBeneficiario{"Código do beneficiário com dígito", 32, 40, TC::Texto};
constexpr CampoRetorno NomeBeneficiario{"Nome do beneficiário", 47, 76, TC::Texto};
constexpr CampoRetorno DataGravacao{"Data da gravação do arquivo", 95, 100, TC::Texto};
constexpr CampoRetorno Sequencial{"Sequencial do retorno", 101, 107, TC::Texto};
// This is the list of header fields that LAYOUTS_RETORNO pairs with record type '0' for
// verificarRetorno.
constexpr CampoRetorno CAMPOS[] = {Agencia, CodigoBeneficiario, NomeBeneficiario, DataGravacao, Sequencial};
}

namespace ret_detalhe {
constexpr CampoRetorno TipoInscricao{"Tipo de inscrição do beneficiário", 2, 3, TC::Texto};
constexpr CampoRetorno Inscricao{"CPF/CNPJ do beneficiário", 4, 17, TC::Texto};
constexpr CampoRetorno Agencia{"Prefixo da cooperativa", 18, 21, TC::Texto};
constexpr CampoRetorno DigitoAgencia{"Dígito da cooperativa", 22, 22, TC::Texto};
constexpr CampoRetorno Conta{"Conta corrente", 23, 30, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta", 31, 31, TC::Texto};
constexpr CampoRetorno SeuNumero{"Número de controle do participante", 38, 62, TC::Texto};
// Of the eleven positions 63-73 the last seven are the nosso número.
constexpr CampoRetorno NossoNumero{"Nosso número", 67, 73, TC::Texto};
// In the return file, positions 86-88 are read as the portfolio. In the remittance the same
// positions are the emission type and prefix.
constexpr CampoRetorno Carteira{"Carteira", 86, 88, TC::Texto};
// The command sits at 109-110 in both the remittance and the return.
constexpr CampoRetorno Ocorrencia{"Comando (ocorrência)", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
// In the return, the document number is at 117-126, after the occurrence date. The remittance
// writes it at 111-120.
constexpr CampoRetorno NumeroDocumento{"Seu número (documento)", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data do vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno DataCredito{"Data do crédito", 176, 181, TC::Data};
// The fee field is only 7 positions wide, unlike the 13-position value fields around it.
constexpr CampoRetorno Tarifa{"Tarifa de cobrança", 182, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Outras despesas / custas de protesto", 189, 201, TC::Valor};
constexpr CampoRetorno IOF{"IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno ValorRecebido{"Valor recebido", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Outros recebimentos", 280, 292, TC::Valor};
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, Inscricao, Agencia, DigitoAgencia, Conta, DigitoConta, SeuNumero, NossoNumero,
    Carteira, Ocorrencia, DataOcorrencia, NumeroDocumento, Vencimento, ValorTitulo, DataCredito,
    Tarifa, OutrasDespesas, IOF, Abatimento, Desconto, ValorRecebido, JurosMora, OutrosCreditos,
};
}

// Each record type character is mapped to its field list. This table is passed to
// verificarRetorno.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
};

// Surrounding blanks are dropped before parsing, so " 07" gives 7. Blank or non-numeric text, such
// as "AB", gives `padrao`.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace

void TCobBancoob::LerRetorno400(const TLinhasRetorno &retorno)
{
    TCobBoleto &boleto = CobBoleto();
    // The same day is passed to the check and to every line reader.
    const QDate hoje = boleto.Hoje();
    // An empty file, or one whose first line is not a "02RETORNO" header, is refused before
    // anything is read.
    if (retorno.Count() == 0 || !retorno.linha(0).startsWith("02RETORNO"))
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    const LinhaCnab header(retorno.linha(0), 1, hoje);
    // Only a positive index is used below. A file with no detail skips every step that needs one.
    const int primeiroDetalhe = retorno.primeiraDoTipo('1');

    // The file must be this beneficiary's: cooperative and beneficiary code of the header,
    // inscription, cooperative and account of the first detail. Checked before anything is
    // read, so another Sicoob beneficiary's file changes nothing here.
    TCobCedente &cedente = boleto.Cedente();
    // When LeCedenteRetorno is off, the file is checked against the configured beneficiary. When
    // it is on, the file's data replaces the beneficiary instead (see below).
    if (!boleto.LeCedenteRetorno) {
        // The first check uses the header's agency and beneficiary code, with no inscription.
        ValidarDadosRetorno(header.textoAparado(ret_header::Agencia),
                            header.textoAparado(ret_header::CodigoBeneficiario), {}, true);
        if (primeiroDetalhe > 0) {
            const LinhaCnab d(retorno.linha(primeiroDetalhe), primeiroDetalhe + 1, hoje);
            // An unreadable type becomes 0, which counts as neither CPF code below.
            const int tipo = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0);
            QString inscricao = Textos::inscricao(d.texto(ret_detalhe::Inscricao));
            // Types 1 and 11 are CPFs: only the last 11 digits of the 14-position field are kept,
            // so "00012345678901" becomes "12345678901".
            if (tipo == 1 || tipo == 11) inscricao = inscricao.right(11);
            // Compared only where both sides carry one.
            if (TrimLeadingZeros(inscricao) == QLatin1StringView("0") || Textos::inscricao(cedente.CNPJCPF()).isEmpty())
                inscricao.clear();
            // The second check uses the first detail's agency and account, plus the inscription or
            // an empty one.
            ValidarDadosRetorno(d.textoAparado(ret_detalhe::Agencia), d.textoAparado(ret_detalhe::Conta), inscricao);
        }
    }

    // A date field that cannot be read leaves an empty DataHora as the file date.
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);
    // An unreadable sequence number gives 0.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::Sequencial), 0);

    if (primeiroDetalhe > 0) {
        const LinhaCnab d(retorno.linha(primeiroDetalhe), primeiroDetalhe + 1, hoje);
        // The credit date of the batch is the first detail's occurrence date. With no detail,
        // DataCreditoLanc keeps its previous value.
        boleto.DataCreditoLanc = d.data(ret_detalhe::DataOcorrencia);
        if (boleto.LeCedenteRetorno) {
            const int tipo = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0);
            // The same CPF rule applies as in the check above: type 1 or 11.
            const bool cpf = tipo == 1 || tipo == 11;
            // The kind is set before the number. If the setter throws, the beneficiary keeps the
            // new kind with its previous number.
            cedente.TipoInscricao = cpf ? pFisica : pJuridica;
            const QString inscricao = d.textoAparado(ret_detalhe::Inscricao);
            try {
                // A CPF keeps the last 11 characters of the trimmed field, while a CNPJ is taken
                // whole.
                cedente.setCNPJCPF(cpf ? inscricao.right(11) : inscricao);
            } catch (const ErroCobranca &) {
                // The file's own number is taken as it comes; a bad one is left out.
            }
            // The agency, account and both digits are overwritten from the first detail without
            // any check.
            cedente.setAgencia(d.textoAparado(ret_detalhe::Agencia));
            cedente.AgenciaDigito = d.textoAparado(ret_detalhe::DigitoAgencia);
            cedente.setConta(d.textoAparado(ret_detalhe::Conta));
            cedente.ContaDigito = d.textoAparado(ret_detalhe::DigitoConta);
        }
    }
    // The header's name field (47-76), not the beneficiary code before it.
    if (boleto.LeCedenteRetorno) cedente.Nome = header.textoAparado(ret_header::NomeBeneficiario);

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is cleared only after every check above has passed. A file refused earlier leaves
    // the previous list in place.
    lista.Clear();
    // A header and trailer alone, or fewer lines, leave the list empty.
    if (retorno.Count() < 3) return;
    // At most one title is created for each line between the first and the last.
    lista.reserve(retorno.Count() - 2);

    // The first line (header) and the last line are never read as details, whatever their type.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // Blank lines and lines of any type other than '1' are skipped without creating a title.
        if (linha.isEmpty() || linha[0] != '1') continue;
        // i + 1 turns the index into the 1-based line number.
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        TCobTitulo &t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.texto(c::SeuNumero);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        const QString codigo = d.texto(c::Ocorrencia);
        // An unreadable code becomes 0, which is not in OCORRENCIAS_LIDAS, so it maps to
        // toRetornoOutrasOcorrencias. The raw text is still kept in CodigoRetorno.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(inteiroOuPadrao(codigo, 0));
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        t.ValorRecebido = d.valor(c::ValorRecebido);
        // The portfolio is taken from positions 86-88, not from a portfolio field of the
        // remittance's layout.
        t.setCarteira(d.texto(c::Carteira));
        // Only the seven digits at 67-73 are stored, without the check digit.
        t.setNossoNumero(d.texto(c::NossoNumero));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        t.DataCredito = d.data(c::DataCredito);
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrence codes (positions 109-110) as the reader takes them. Several codes name
// one kind (03 and 99; 19 and 21; 40, 42 and 43).
constexpr LinhaCodigo OCORRENCIAS_LIDAS[] = {
    {"02", toRetornoRegistroConfirmado, ""},
    {"03", toRetornoRegistroRecusado, ""},
    {"04", toRetornoTransferenciaCarteiraEntrada, ""},
    {"05", toRetornoTransferenciaCarteiraBaixa, ""},
    {"06", toRetornoLiquidado, ""},
    {"07", toRetornoRecebimentoInstrucaoConcederDesconto, ""},
    {"08", toRetornoRecebimentoInstrucaoCancelarDesconto, ""},
    {"09", toRetornoBaixaSimples, ""},
    {"10", toRetornoBaixaSolicitada, ""},
    {"11", toRetornoTituloEmSer, ""},
    {"12", toRetornoAbatimentoConcedido, ""},
    {"13", toRetornoAbatimentoCancelado, ""},
    {"14", toRetornoVencimentoAlterado, ""},
    {"15", toRetornoLiquidadoEmCartorio, ""},
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {"19", toRetornoRecebimentoInstrucaoProtestar, ""},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, ""},
    {"21", toRetornoRecebimentoInstrucaoProtestar, ""},
    {"23", toRetornoEncaminhadoACartorio, ""},
    {"24", toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, ""},
    {"25", toRetornoBaixaPorProtesto, ""},
    {"26", toRetornoInstrucaoRejeitada, ""},
    {"27", toRetornoDadosAlterados, ""},
    {"28", toRetornoDebitoTarifas, ""},
    {"30", toRetornoAlteracaoDadosRejeitados, ""},
    {"40", toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {"42", toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {"43", toRetornoRecebimentoInstrucaoAlterarTipoCobranca, ""},
    {"48", toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, ""},
    {"51", toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, ""},
    {"52", toRetornoTarifaMensalBaixasCarteira, ""},
    {"53", toRetornoTarifaMensalBaixasBancosCorrespCarteira, ""},
    {"98", toRetornoProtestado, ""},
    {"99", toRetornoRegistroRecusado, ""},
};

// Kind -> code written back, with the kind's description. Any other kind is 02. The rows
// after the first block are kinds the reader produces that would otherwise be written back
// (and described) as 02, an entry confirmation.
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {"03", toRetornoRegistroRecusado, "03-COMANDO RECUSADO"},
    {"04", toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {"05", toRetornoTransferenciaCarteiraBaixa, "05-LIQUIDAÇÃO SEM REGISTRO"},
    {"06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {"07", toRetornoBaixaTransferenciaParaDesconto, ""},
    {"09", toRetornoBaixaSimples, "09-BAIXA DE TÍTULO"},
    {"10", toRetornoBaixaSolicitada, "10-BAIXA SOLICITADA"},
    {"11", toRetornoTituloEmSer, "11-TÍTULOS EM SER"},
    {"12", toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {"13", toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {"14", toRetornoVencimentoAlterado, "14-ALTERAÇÃO DE VENCIMENTO"},
    {"15", toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {"20", toRetornoDebitoEmConta, "20-DÉBITO EM CONTA"},
    {"21", toRetornoNomeSacadoAlterado, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {"22", toRetornoEnderecoSacadoAlterado, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {"23", toRetornoEncaminhadoACartorio, "23-ENCAMINHADO A PROTESTO"},
    {"24", toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-SUSTAR PROTESTO"},
    {"25", toRetornoBaixaPorProtesto, "25-BAIXADO E PROTESTADO"},
    {"26", toRetornoInstrucaoRejeitada, "26-INSTRUÇÃO REJEITADA"},
    {"27", toRetornoDadosAlterados, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {"28", toRetornoDebitoTarifas, "28-DÉBITO DE TARIFAS/CUSTAS"},
    {"30", toRetornoAlteracaoDadosRejeitados, "30-ALTERAÇÃO DADOS REJEITADA"},
    {"48", toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {"96", toRetornoDespesasProtesto, "96-DESPESAS DE PROTESTO"},
    {"97", toRetornoDespesasSustacaoProtesto, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {"98", toRetornoDebitoCustasAntecipadas, "98-DESPESAS DE CUSTAS ANTECIPADAS"},

    {"07", toRetornoRecebimentoInstrucaoConcederDesconto, "07-CONFIRMAÇÃO INSTRUÇÃO DE DESCONTO"},
    {"08", toRetornoRecebimentoInstrucaoCancelarDesconto, "08-CONFIRMAÇÃO CANCELAMENTO DE DESCONTO"},
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-LIQUIDAÇÃO APÓS BAIXA OU TÍTULO NÃO REGISTRADO"},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO INSTRUÇÃO SUSTAR PROTESTO"},
    {"40", toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "40-CONFIRMAÇÃO ALTERAÇÃO DE MODALIDADE"},
    {"51", toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "51-TARIFA MENSAL REF. ENTRADAS BANCOS CORRESPONDENTES"},
    {"52", toRetornoTarifaMensalBaixasCarteira, "52-TARIFA MENSAL BAIXAS NA CARTEIRA"},
    {"53", toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-TARIFA MENSAL BAIXAS BANCOS CORRESPONDENTES"},
    {"98", toRetornoProtestado, "98-PROTESTADO"},
};

// Remittance codes read back into kinds; any other code is a registration.
// (The movement table OCORRENCIAS_REMESSA above, read the other way.)

// Reasons, by the group of occurrences they come with. Each group is listed once under the
// kind that names it; GRUPOS_MOTIVO says which kinds share it.
constexpr LinhaMotivo MOTIVOS[] = {
    // Entries, refusals, rejected instructions and data changes.
    {toRetornoRegistroRecusado, 0, "Outros Motivos"},
    {toRetornoRegistroRecusado, 1, "Código do Banco Inválido"},
    {toRetornoRegistroRecusado, 2, "Código do Registro Detalhe Inválido"},
    {toRetornoRegistroRecusado, 3, "Código do Segmento Inválido"},
    {toRetornoRegistroRecusado, 4, "Código de Movimento Não Permitido para Carteira"},
    {toRetornoRegistroRecusado, 5, "Código de Movimento Inválido"},
    {toRetornoRegistroRecusado, 6, "Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {toRetornoRegistroRecusado, 7, "Agência/Conta/DV Inválido"},
    {toRetornoRegistroRecusado, 8, "Nosso Número Inválido"},
    {toRetornoRegistroRecusado, 9, "Nosso Número Duplicado"},
    {toRetornoRegistroRecusado, 10, "Carteira Inválida"},
    {toRetornoRegistroRecusado, 11, "Forma de Cadastramento do Título Inválida"},
    {toRetornoRegistroRecusado, 12, "Tipo de Documento Inválido"},
    {toRetornoRegistroRecusado, 13, "Identificação da Emissão do Boleto Inválida"},
    {toRetornoRegistroRecusado, 14, "Identificação da Distribuição do Boleto Inválida"},
    {toRetornoRegistroRecusado, 15, "Características da Cobrança Incompatíveis"},
    {toRetornoRegistroRecusado, 16, "Data de Vencimento Inválida"},
    {toRetornoRegistroRecusado, 17, "Data de Vencimento Anterior à Data de Emissão"},
    {toRetornoRegistroRecusado, 18, "Vencimento Fora do Prazo de Operação"},
    {toRetornoRegistroRecusado, 20, "Valor do Título Inválido"},
    {toRetornoRegistroRecusado, 21, "Espécie do Título Inválida"},
    {toRetornoRegistroRecusado, 22, "Espécie do Título Não Permitida para a Carteira"},
    {toRetornoRegistroRecusado, 23, "Aceite Inválido"},
    {toRetornoRegistroRecusado, 24, "Data da Emissão Inválida"},
    {toRetornoRegistroRecusado, 25, "Data da Emissão Posterior à Data de Entrada"},
    {toRetornoRegistroRecusado, 26, "Código de Juros de Mora Inválido"},
    {toRetornoRegistroRecusado, 27, "Valor/Taxa de Juros de Mora Inválido"},
    {toRetornoRegistroRecusado, 28, "Código do Desconto Inválido"},
    {toRetornoRegistroRecusado, 29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
    {toRetornoRegistroRecusado, 30, "Desconto a Conceder Não Confere"},
    {toRetornoRegistroRecusado, 31, "Concessão de Desconto - Já Existe Desconto Anterior"},
    {toRetornoRegistroRecusado, 32, "Valor do IOF Inválido"},
    {toRetornoRegistroRecusado, 33, "Valor do Abatimento Inválido"},
    {toRetornoRegistroRecusado, 34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {toRetornoRegistroRecusado, 35, "Valor a Conceder Não Confere"},
    {toRetornoRegistroRecusado, 36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {toRetornoRegistroRecusado, 37, "Código para Protesto Inválido"},
    {toRetornoRegistroRecusado, 38, "Prazo para Protesto Inválido"},
    {toRetornoRegistroRecusado, 39, "Pedido de Protesto Não Permitido para o Título"},
    {toRetornoRegistroRecusado, 40, "Título com Ordem de Protesto Emitida"},
    {toRetornoRegistroRecusado, 41, "Pedido de Cancelamento/Sustação para Título sem Instrução de Protesto"},
    {toRetornoRegistroRecusado, 42, "Código para Baixa/Devolução Inválido"},
    {toRetornoRegistroRecusado, 43, "Prazo para Baixa/Devolução Inválido"},
    {toRetornoRegistroRecusado, 44, "Código da Moeda Inválido"},
    {toRetornoRegistroRecusado, 45, "Nome do Pagador Não Informado"},
    {toRetornoRegistroRecusado, 46, "Tipo/Número de Inscrição do Pagador Inválidos"},
    {toRetornoRegistroRecusado, 47, "Endereço do Pagador Não Informado"},
    {toRetornoRegistroRecusado, 48, "CEP Inválido"},
    {toRetornoRegistroRecusado, 49, "CEP Sem Praça de Cobrança"},
    {toRetornoRegistroRecusado, 50, "CEP Referente a um Banco Correspondente"},
    {toRetornoRegistroRecusado, 51, "CEP Incompatível com a Unidade da Federação"},
    {toRetornoRegistroRecusado, 52, "Unidade da Federação Inválida"},
    {toRetornoRegistroRecusado, 53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {toRetornoRegistroRecusado, 54, "Sacador/Avalista Não Informado"},
    {toRetornoRegistroRecusado, 57, "Código da Multa Inválido"},
    {toRetornoRegistroRecusado, 58, "Data da Multa Inválida"},
    {toRetornoRegistroRecusado, 59, "Valor/Percentual da Multa Inválido"},
    {toRetornoRegistroRecusado, 60, "Movimento para Título Não Cadastrado"},
    {toRetornoRegistroRecusado, 63, "Entrada para Título já Cadastrado"},

    // Payments and write-offs.
    {toRetornoLiquidado, 1, "Por Saldo"},
    {toRetornoLiquidado, 2, "Por Conta"},
    {toRetornoLiquidado, 3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {toRetornoLiquidado, 4, "Compensação Eletrônica"},
    {toRetornoLiquidado, 5, "Compensação Convencional"},
    {toRetornoLiquidado, 6, "Por Meio Eletrônico"},
    {toRetornoLiquidado, 7, "Após Feriado Local"},
    {toRetornoLiquidado, 8, "Em Cartório"},
    {toRetornoLiquidado, 9, "Comandada Banco"},
    {toRetornoLiquidado, 10, "Comandada Cliente Arquivo"},
    {toRetornoLiquidado, 11, "Comandada Cliente On-line"},
    {toRetornoLiquidado, 12, "Decurso Prazo - Cliente"},
    {toRetornoLiquidado, 13, "Decurso Prazo - Banco"},
    {toRetornoLiquidado, 14, "Protestado"},
    {toRetornoLiquidado, 15, "Título Excluído"},
    {toRetornoLiquidado, 30, "Liquidação no Guichê de Caixa em Cheque"},
    {toRetornoLiquidado, 31, "Liquidação em Banco Correspondente"},
    {toRetornoLiquidado, 32, "Liquidação em Terminal de Autoatendimento"},
    {toRetornoLiquidado, 33, "Liquidação na Internet"},
    {toRetornoLiquidado, 34, "Liquidação por Office Banking"},
    {toRetornoLiquidado, 35, "Liquidação em Correspondente em Dinheiro"},
    {toRetornoLiquidado, 36, "Liquidação em Correspondente em Cheque"},
    {toRetornoLiquidado, 37, "Liquidação por Central de Atendimento (Telefone)"},

    // Fees.
    {toRetornoDebitoTarifas, 1, "Tarifa de Extrato de Posição"},
    {toRetornoDebitoTarifas, 2, "Tarifa de Manutenção de Título Vencido"},
    {toRetornoDebitoTarifas, 3, "Tarifa de Sustação"},
    {toRetornoDebitoTarifas, 4, "Tarifa de Protesto"},
    {toRetornoDebitoTarifas, 5, "Tarifa de Outras Instruções"},
    {toRetornoDebitoTarifas, 6, "Tarifa de Outras Ocorrências"},
    {toRetornoDebitoTarifas, 7, "Tarifa de Envio de Duplicata ao Pagador"},
    {toRetornoDebitoTarifas, 8, "Custas de Protesto"},
    {toRetornoDebitoTarifas, 9, "Custas de Sustação de Protesto"},
    {toRetornoDebitoTarifas, 10, "Custas de Cartório Distribuidor"},
    {toRetornoDebitoTarifas, 11, "Custas de Edital"},
    {toRetornoDebitoTarifas, 12, "Tarifa sobre Devolução de Título Vencido"},
    {toRetornoDebitoTarifas, 13, "Tarifa sobre Registro Cobrada na Baixa/Liquidação"},
    {toRetornoDebitoTarifas, 14, "Tarifa sobre Reapresentação Automática"},
    {toRetornoDebitoTarifas, 15, "Tarifa sobre Rateio de Crédito"},
    {toRetornoDebitoTarifas, 16, "Tarifa sobre Informações via Fax"},
    {toRetornoDebitoTarifas, 17, "Tarifa sobre Prorrogação de Vencimento"},
    {toRetornoDebitoTarifas, 18, "Tarifa sobre Alteração de Abatimento/Desconto"},
    {toRetornoDebitoTarifas, 19, "Tarifa sobre Arquivo Mensal (Em Ser)"},
    {toRetornoDebitoTarifas, 20, "Tarifa sobre Emissão de Boleto Pré-Emitido pelo Banco"},
};

// Kind -> the kind under which its group of reasons is listed.
struct GrupoMotivo {
    // A return kind that has reasons.
    TCobTipoOcorrencia tipo;
    // The kind under which MOTIVOS lists that group's reasons.
    TCobTipoOcorrencia grupo;
};
// Kinds missing from this table have no reasons; CodMotivoRejeicaoToDescricao returns an empty
// string for them.
constexpr GrupoMotivo GRUPOS_MOTIVO[] = {
    {toRetornoAlteracaoDadosRejeitados, toRetornoRegistroRecusado},
    {toRetornoInstrucaoRejeitada, toRetornoRegistroRecusado},
    {toRetornoRegistroConfirmado, toRetornoRegistroRecusado},
    {toRetornoRegistroRecusado, toRetornoRegistroRecusado},
    {toRetornoBaixaPorProtesto, toRetornoLiquidado},
    {toRetornoBaixaSimples, toRetornoLiquidado},
    {toRetornoLiquidado, toRetornoLiquidado},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidado},
    {toRetornoTransferenciaCarteira, toRetornoLiquidado},
    {toRetornoDebitoTarifas, toRetornoDebitoTarifas},
};

} // namespace

TCobTipoOcorrencia TCobBancoob::CodOcorrenciaToTipo(int codigo) const
{
    // A code not in OCORRENCIAS_LIDAS becomes toRetornoOutrasOcorrencias. For example, 16 gives
    // that kind, while 99 gives toRetornoRegistroRecusado, the same kind as 03.
    return tipoDoCodigo(OCORRENCIAS_LIDAS, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoob::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind read from several codes is written back as its single code here. Read 21 is written
    // as "19", read 42 or 43 as "40", and read 99 as "03". A kind absent from the table, such as
    // toRetornoOutrasOcorrencias, becomes "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoob::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The row is found by kind. The 07 row for toRetornoBaixaTransferenciaParaDesconto has an
    // empty description, so that kind describes as an empty string.
    const LinhaCodigo *linha = linhaDoTipo(OCORRENCIAS_RETORNO, tipo);
    // The fallback row always exists, so `linha` is never null afterwards. An unlisted kind is
    // described as "02-CONFIRMAÇÃO ENTRADA TÍTULO".
    if (!linha) linha = linhaDoTipo(OCORRENCIAS_RETORNO, toRetornoRegistroConfirmado);
    return QString::fromUtf8(linha->descricao);
}

QString TCobBancoob::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // The kind is first mapped to its group, and the reason is then looked up under the group. For
    // example, toRetornoBaixaSimples with reason 10 uses the toRetornoLiquidado group and gives
    // "Comandada Cliente Arquivo".
    for (const GrupoMotivo &g : GRUPOS_MOTIVO) {
        if (g.tipo != tipo) continue;
        if (const char *descricao = descricaoMotivo(MOTIVOS, g.grupo, codMotivo))
            return QString::fromUtf8(descricao);
        // A listed kind with an unknown reason gets its code padded to two digits: reason 7 under
        // the fee group gives "07 - Outros Motivos".
        return QStringLiteral("%1 - Outros Motivos").arg(codMotivo, 2, 10, QLatin1Char('0'));
    }
    // A kind absent from GRUPOS_MOTIVO gets an empty string whatever the reason code.
    return {};
}

TCobTipoOcorrencia TCobBancoob::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // The movement table is read in the other direction. Any code not in it, including 1, becomes
    // toRemessaRegistrar, matching the "01" written for unlisted kinds.
    return tipoDoCodigo(OCORRENCIAS_REMESSA, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoob::TabelasCnab() const
{
    // The three layouts used for writing are returned in file order: header, detail, trailer.
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE), descreverTabela(LAYOUT_TRAILER)};
}
