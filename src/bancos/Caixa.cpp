// Caixa Econômica Federal (104), CNAB 400 registered collection, in the order of the bank's
// manual.
#include "bancos/Caixa.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

namespace {
using V = ValorCampo;
}

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobCaixaEconomica::TCobCaixaEconomica(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Numero is the value LerRetorno400 compares with the bank code in a return header, so a file
    // from any other bank is refused.
    Numero = 104;
    Digito = 0;
    Nome = QStringLiteral("Caixa Economica Federal");
    TamanhoAgencia = 5;
    // Fifteen matches the width NossoNumeroCaixa pads the title's own number to before the two
    // modality digits are put in front.
    TamanhoMaximoNossoNum = 15;
    // Two characters fits the only carteiras CodigoCarteiraCaixa accepts, "RG" and "SR".
    TamanhoCarteira = 2;
    LayoutVersaoArquivo = 50;
    LayoutVersaoLote = 30;
    // The list is cleared before the append, so it holds just this one text however the base class
    // filled it.
    OrientacoesBanco.clear();
    OrientacoesBanco.append(
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \n"
                       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \n"
                       "Ouvidoria: 0800 725 7474 - www.caixa.gov.br"));
}

QString TCobCaixaEconomica::LocalPagamento() const
{
    return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// ============================================================================================
// 2. Check digits: the carteira code, the 17-digit nosso número and the beneficiary code
// ============================================================================================

int TCobCaixaEconomica::CodigoCarteiraCaixa(const TCobTitulo &titulo) const
{
    // The delivery choice picks the second digit of the modality: the beneficiary delivering gives
    // 4, otherwise the bank does and it gives 1.
    const bool beneficiarioEntrega = titulo.CarteiraEnvio == tceCedente;
    // For example a title on "RG" that the beneficiary delivers gives 14, and one the bank
    // delivers gives 11.
    if (titulo.Carteira() == QLatin1StringView("RG")) return beneficiarioEntrega ? 14 : 11;
    if (titulo.Carteira() == QLatin1StringView("SR")) return beneficiarioEntrega ? 24 : 21;
    // Any other carteira throws. Every caller gets its modality through here, so the barcode, the
    // printed fields and the remittance detail all stop on the same error.
    throw ErroCobranca(QStringLiteral("Carteira Inválida.\nUtilize \"RG\" ou \"SR\""));
}

QString TCobCaixaEconomica::ModalidadeCarteiraCaixa(const TCobTitulo &titulo) const
{
    // Always two digits (11, 14, 21 or 24), which is why NossoNumeroCaixa and the barcode can
    // slice the result at fixed offsets.
    return QString::number(CodigoCarteiraCaixa(titulo));
}

QString TCobCaixaEconomica::NossoNumeroCaixa(const TCobTitulo &titulo) const
{
    // The 17-digit number is the modality followed by the title's digits padded with zeros to 15.
    // For example RG delivered by the beneficiary with nosso número "123" gives "14" +
    // "000000000000123" = "14000000000000123".
    return ModalidadeCarteiraCaixa(titulo) + FillLeft(DigitsOnly(titulo.NossoNumero()), 15, QLatin1Char('0'));
}

QString TCobCaixaEconomica::DigitoCaixa(const QString &documento)
{
    // Caixa's rule (weights 9, 8 ... 2 from the right, the remainder itself, 10 as 0) gives the
    // same digit as the common one: weights 2..9 from the right, 11 minus the remainder, 10 and
    // 11 as 0.
    Modulo.CalculoPadrao();
    // Modulo is member state reused by every digit here. Each call configures it, gives it the
    // document and runs it in this order, and reads back only DigitoFinal, so no earlier document
    // affects the result.
    Modulo.Documento = documento;
    Modulo.Calcular();
    return QString::number(Modulo.DigitoFinal());
}

QString TCobCaixaEconomica::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // The digit covers all 17 digits, modality included, so changing the carteira or who delivers
    // changes the digit even when the number stays the same.
    return DigitoCaixa(NossoNumeroCaixa(titulo));
}

namespace {

// The beneficiary code's digits without leading zeros. Caixa issues codes of seven digits from
// 1,000,000 on; longer ones or letters are an error, never a cut code.
QString codigoBeneficiario(const QString &codigo)
{
    // Trimming comes first, so surrounding spaces neither fail the digit test nor count toward the
    // seven.
    const QString t = codigo.trimmed();
    // Leading zeros are not counted, so "0001234567" passes with seven significant digits while
    // "12345678" is refused.
    if (t.isEmpty() || !IsDigitsOnly(t) || TrimLeadingZeros(t).size() > 7)
        throw ErroCobranca(QStringLiteral("Caixa Economica Federal: o código do beneficiário \"%1\" não é "
                                          "um número de até 7 dígitos.")
                               .arg(codigo));
    // The result has no leading zeros. MontarCodigoBarras uses its length to choose between the
    // seven-digit form and the padded six-digit form.
    return TrimLeadingZeros(t);
}

} // namespace

QString TCobCaixaEconomica::CalcularDVCedente(const TCobTitulo &)
{
    // The title argument is ignored. The digit depends only on the beneficiary held by the boleto.
    const QString codigo = CobBoleto().Cedente().CodigoCedente;
    // A seven-digit code is checked whole: its last six are another beneficiary's code.
    const QString digitos = codigo.trimmed();
    // With seven significant digits the digit is computed over exactly those seven, for example
    // "1234567", instead of over "234567".
    if (IsDigitsOnly(digitos) && TrimLeadingZeros(digitos).size() == 7) return DigitoCaixa(TrimLeadingZeros(digitos));
    // Otherwise the rightmost six characters of the untrimmed code are used. Under the weighted
    // rule described at DigitoCaixa, leading zeros add nothing, so "1234" and "001234" give the
    // same digit.
    return DigitoCaixa(codigo.right(6));
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode); N is the 17-digit nosso número
//      beneficiary code (6) and its digit (1), or a seven-digit code (7)
//      N 3-5   N 1 (1 RG, 2 SR)   N 6-8   N 2 (1 bank delivers, 4 beneficiary)   N 9-17
//      check digit of the 24 digits before it
// ============================================================================================

QString TCobCaixaEconomica::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // Validation runs first. An empty code, letters or more than seven significant digits throw
    // before any part of the barcode is built.
    const QString codigo = codigoBeneficiario(CobBoleto().Cedente().CodigoCedente);
    // Caixa's form puts a seven-digit code where the six digits and their check digit go.
    const QString beneficiario = codigo.size() == 7
                                     ? codigo
                                     : FillLeft(codigo, 6, QLatin1Char('0')) + CalcularDVCedente(titulo);
    // n has 17 digits: the modality in positions 0-1, then the 15-digit number.
    const QString n = NossoNumeroCaixa(titulo);
    // The 24 digits are 7 from the beneficiary and 3+1+3+1+9 from n. With n = "14000000000000123"
    // the pieces are "000", "1", "000", "4", "000000123". The two modality digits are spread out
    // rather than kept in front.
    const QString campo = beneficiario + n.mid(2, 3) + n.at(0) + n.mid(5, 3) + n.at(1) + n.mid(8, 9);
    // Appending the digit of these 24 gives the 25 positions of the free field, and
    // MontarCodigoBarrasPadrao builds the rest of the barcode around it.
    return MontarCodigoBarrasPadrao(titulo, campo + DigitoCaixa(campo));
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobCaixaEconomica::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Printed as the full 17 digits, a hyphen and the digit, for example "14000000000000123-D",
    // where D is the result of DigitoCaixa.
    return NossoNumeroCaixa(titulo) + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

QString TCobCaixaEconomica::MontarCampoCodigoCedente(const TCobTitulo &titulo)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // Only the last four characters of the agency are shown. The code is printed as stored,
    // without trimming, and its digit comes from CalcularDVCedente.
    return c.Agencia().right(4) + QLatin1Char('/') + c.CodigoCedente + QLatin1Char('-') + CalcularDVCedente(titulo);
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Movement code of the detail (positions 109-110); any other kind registers (01).
constexpr LinhaCodigo MOVIMENTOS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"03", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"04", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"05", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"06", toRemessaAlterarUsoEmpresa, "Alteração do uso da empresa"},
    {"07", toRemessaAlterarPrazoProtesto, "Alteração do prazo de protesto"},
    {"08", toRemessaAlterarPrazoDevolucao, "Alteração do prazo de devolução"},
    {"09", toRemessaAlterarOutrosDados, "Alteração de outros dados"},
    {"10", toRemessaAlterarDadosEmissaoBloqueto, "Alteração de dados com emissão de bloqueto"},
    {"11", toRemessaAlterarProtestoDevolucao, "Alteração da opção de protesto para devolução"},
    {"12", toRemessaAlterarDevolucaoProtesto, "Alteração da opção de devolução para protesto"},
};

// Remittance codes of the dispatcher, both ways; any other kind is 01, any other code a
// registration.
constexpr LinhaCodigo CODIGOS_REMESSA[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaConcederDesconto, ""},
    {"08", toRemessaCancelarDesconto, ""},
    {"09", toRemessaProtestar, ""},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"11", toRemessaCancelarInstrucaoProtesto, ""},
    {"13", toRemessaDispensarJuros, ""},
    {"31", toRemessaAlterarNomeEnderecoSacado, ""},
};

// Species (positions 148-149), exactly as typed.
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"DS", "03"},   // duplicata de serviço
    {"NS", "05"},   // nota de seguro
    {"LC", "06"},   // letra de câmbio
    {"OU", "09"},   // outros
};

// An unknown species gives "00" rather than throwing, so such a title is still written with that
// code.
QString codigoEspecie(const QString &especieDoc)
{
    const char *codigo = codigoDaEspecie(ESPECIES, especieDoc);
    return codigo ? QString::fromLatin1(codigo) : QStringLiteral("00");
}

V codigoDesconto(TCobTipoDesconto tipo)
{
    // Only reached when the title has a discount amount. Without one, the detail writes 0 in the
    // code field.
    switch (tipo) {
    case tdValorFixoAteDataInformada: return 1;
    case tdPercentualAteDataInformada: return 2;
    case tdValorAntecipacaoDiaCorrido: return 3;
    case tdValorAntecipacaoDiaUtil: return 4;
    case tdPercentualSobreValorNominalDiaCorrido: return 5;
    case tdPercentualSobreValorNominalDiaUtil: return 6;
    // Any other discount kind, including none, falls back to 1, the fixed-value code.
    default: return 1;
    }
}

// An agency or code for a field of `largura` digits: its digits without leading zeros, so
// that the formatter refuses one that does not fit instead of cutting it.
V numero(const QString &texto)
{
    // Non-digits are dropped first: "0012-3" gives "00123" and then "123". Text with no digits at
    // all becomes the number 0.
    const QString d = DigitsOnly(texto);
    return d.isEmpty() ? V(0) : V(TrimLeadingZeros(d));
}

// Caixa SIGCB layout 007: beneficiary codes from 1100000 on have seven digits, and the records
// that carry such a code take its form. A six-digit code keeps the records of six.
bool codigoDeSeteDigitos(const TCobCedente &cedente)
{
    // The digits of the code after its leading zeros, counted without building a text (once per
    // title of a remittance).
    int significativos = 0;
    // Non-digit characters are skipped wherever they appear. A digit counts once a nonzero digit
    // has been seen, so "0001100000" counts 7 and "012345" counts 5.
    for (QChar c : cedente.CodigoCedente)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && (significativos > 0 || c != QLatin1Char('0')))
            ++significativos;
    // More than six means seven or more. Codes above seven digits are refused elsewhere by
    // codigoBeneficiario, not here.
    return significativos > 6;
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // The reference must outlive the struct. GerarRegistroHeader400 builds it on the stack and
    // uses it immediately.
    const TCobCedente &cedente;
    // Taken from the boleto's Agora, so the generation date is the one the boleto holds, not one
    // read again here.
    DataHora hoje;
    int numeroRemessa;
};

// The header fields shared by both header widths: positions 1-30 here, 47-100 in the middle part
// and 390-400 at the end. Only 31-46 and 101-389 differ between the two layouts.
#define CAIXA_HEADER_INICIO                                                                                       \
    {"Identificação do registro, do arquivo, literal remessa, código do serviço", 1, 11, X,                      \
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},                                                  \
    {"Literal serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},                        \
    {"Código da agência", 27, 30, N, [](const HeaderRemessa &h) -> V { return numero(h.cedente.Agencia()); }}

// Positions 47-100, identical in both header layouts.
#define CAIXA_HEADER_MEIO                                                                                         \
    {"Nome da empresa", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},                   \
    {"Código do banco", 77, 79, N, [](const HeaderRemessa &) -> V { return "104"; }},                             \
    {"Nome do banco", 80, 94, X, [](const HeaderRemessa &) -> V { return "C ECON FEDERAL"; }},                    \
    {"Data de geração", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }}

// The header is always record 1, so the detail records continue from 2.
#define CAIXA_HEADER_FIM                                                                                          \
    {"Número sequencial da remessa", 390, 394, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }},   \
    {"Número sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }}

// Beneficiary code of six digits.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    CAIXA_HEADER_INICIO,
    {"Código do beneficiário", 31, 36, N, [](const HeaderRemessa &h) -> V { return numero(h.cedente.CodigoCedente); }},
    {"Uso exclusivo CAIXA", 37, 46, X, nullptr},
    CAIXA_HEADER_MEIO,
    {"Uso exclusivo CAIXA", 101, 389, X, nullptr},
    CAIXA_HEADER_FIM,
};
// Used when the beneficiary code has six or fewer significant digits.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// Caixa SIGCB layout 007: a 7-digit beneficiary code at 31-37, the layout version at 101-103.
constexpr CampoRegistro<HeaderRemessa> HEADER_007[] = {
    CAIXA_HEADER_INICIO,
    {"Código do beneficiário", 31, 37, N, [](const HeaderRemessa &h) -> V { return numero(h.cedente.CodigoCedente); }},
    {"Uso exclusivo CAIXA", 38, 46, X, nullptr},
    CAIXA_HEADER_MEIO,
    {"Versão do leiaute", 101, 103, N, [](const HeaderRemessa &) -> V { return "007"; }},
    {"Uso exclusivo CAIXA", 104, 389, X, nullptr},
    CAIXA_HEADER_FIM,
};
// Chosen by codigoDeSeteDigitos, the same test the detail and message writers use, so every record
// of one remittance has the same code width.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER_007{"Header (código de 7 dígitos)", HEADER_007, true};

#undef CAIXA_HEADER_INICIO
#undef CAIXA_HEADER_MEIO
#undef CAIXA_HEADER_FIM

// ============================================================================================
// 6. Detail record (type 1, or 7 for an agreement longer than six characters) and message
//    record (type 2)
// ============================================================================================

struct DetalheRemessa {
    // The title and cedente are held by reference. The struct lives only during one call to
    // GerarRegistroTransacao400.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    // Chosen from the length of the trimmed Convenio, not from the beneficiary code width that
    // picks the layout.
    int tipoRegistro;        // 1 or 7
    QString carteira;        // 11, 14, 21 or 24
    QString nossoNumero;     // 15 digits, zeros when the bank numbers and delivers (11)
    // Each is V(0) when the title has no such value, so the field is written as zeros.
    V dataJuros, dataMulta;
    // Both stay V(0) unless the title carries a discount amount.
    V dataDesconto, codigoDesconto;
    QString movimento;       // two digits
    // Computed from PercentualMulta over the face value, already rounded to cents.
    int64_t multa;           // fine amount in cents
    // 99 unless a protest or write-off date falls after the due date.
    V dias;                  // protest or return days, or 99
    // The detail takes this number and its message record takes this plus one.
    int sequencia;
};

V tipoInscricaoBeneficiario(const TCobCedente &c)
{
    // Only pFisica gives "01". Every other inscription type is written as "02".
    return c.TipoInscricao == pFisica ? "01" : "02";
}

QString enderecoSacado(const TCobSacado &s)
{
    // Parts are trimmed and joined as "street, number complement". An empty complement leaves a
    // trailing space, for example "Rua A, 10 ".
    return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QLatin1Char(' ')
           + s.Complemento.trimmed();
}

// Positions 2-17 of the detail and message records: the beneficiary's inscription.
#define CAIXA_EMPRESA                                                                                                 \
    {"Tipo de inscrição da empresa", 2, 3, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoBeneficiario(d.cedente); }}, \
    {"Número de inscrição da empresa", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }}

// Positions 18-27: the agency and a beneficiary code of six digits.
#define CAIXA_BENEFICIARIO                                                                                            \
    {"Código da agência", 18, 21, N, [](const DetalheRemessa &d) -> V { return numero(d.cedente.Agencia()); }},       \
    {"Código do beneficiário", 22, 27, N, [](const DetalheRemessa &d) -> V { return numero(d.cedente.CodigoCedente); }}

// Caixa SIGCB layout 007: positions 18-20 blank, the 7-digit beneficiary code at 21-27.
#define CAIXA_BENEFICIARIO_007                                                                                        \
    {"Uso exclusivo CAIXA", 18, 20, X, nullptr},                                                                      \
    {"Código do beneficiário", 21, 27, N, [](const DetalheRemessa &d) -> V { return numero(d.cedente.CodigoCedente); }}

// Positions 28-400 of the detail record.
#define CAIXA_DETALHE_TITULO                                                                                          \
    {"Identificação da emissão e da entrega do bloqueto", 28, 29, N,                                                  \
     [](const DetalheRemessa &d) -> V { return d.cedente.ResponEmissao == tbBancoEmite ? "11" : "20"; }},             \
    {"Comissão de permanência", 30, 31, N, [](const DetalheRemessa &) -> V { return "00"; }},                         \
    {"Identificação do título na empresa", 32, 56, X,                                                                 \
     [](const DetalheRemessa &d) -> V { return FillLeft(DigitsOnly(d.t.SeuNumero), 25, QLatin1Char(' ')); }},         \
    {"Modalidade de identificação do título", 57, 58, N, [](const DetalheRemessa &d) -> V { return d.carteira; }},    \
    {"Nosso número", 59, 73, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},                          \
    {"Brancos", 74, 77, X, nullptr},                                                                                  \
    {"Data dos juros de mora", 78, 83, N, [](const DetalheRemessa &d) -> V { return d.dataJuros; }},                  \
    {"Código do desconto", 84, 84, N, [](const DetalheRemessa &d) -> V { return d.codigoDesconto; }},                 \
    {"Brancos", 85, 106, X, nullptr},                                                                                 \
    {"Código da carteira", 107, 108, N, [](const DetalheRemessa &) -> V { return "01"; }},                            \
    {"Código da ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.movimento; }},                  \
    {"Número do documento", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},           \
    {"Data de vencimento do título", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }}, \
    {"Valor nominal do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},      \
    {"Código do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "104"; }},                              \
    {"Agência cobradora", 143, 147, N, nullptr},                                                                      \
    {"Espécie do título", 148, 149, N, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},   \
    {"Aceite", 150, 150, X, [](const DetalheRemessa &d) -> V { return d.t.Aceite == atSim ? "A" : "N"; }},            \
    {"Data de emissão do título", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }}, \
    {"Primeira instrução", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1; }},                 \
    {"Segunda instrução", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao2; }},                  \
    {"Juros de mora por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }}, \
    {"Data limite para concessão de desconto", 174, 179, N, [](const DetalheRemessa &d) -> V { return d.dataDesconto; }}, \
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},               \
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},                         \
    {"Valor do abatimento", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},           \
    {"Tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Pessoa == pFisica ? "01" : "02"; }}, \
    {"Número de inscrição do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }}, \
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},             \
    {"Endereço do pagador", 275, 314, X, [](const DetalheRemessa &d) -> V { return enderecoSacado(d.t.Sacado); }},    \
    {"Bairro do pagador", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},               \
    {"CEP do pagador", 327, 334, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.t.Sacado.CEP); }},         \
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade.trimmed(); }},     \
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},                       \
    {"Data da multa", 352, 357, N, [](const DetalheRemessa &d) -> V { return d.dataMulta; }},                         \
    {"Valor da multa", 358, 367, N, [](const DetalheRemessa &d) -> V { return d.multa; }},                            \
    {"Nome do sacador/avalista", 368, 389, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},    \
    {"Terceira instrução", 390, 391, N, [](const DetalheRemessa &) -> V { return "00"; }},                            \
    {"Número de dias para protesto ou devolução", 392, 393, N, [](const DetalheRemessa &d) -> V { return d.dias; }},  \
    {"Código da moeda", 394, 394, N, [](const DetalheRemessa &) -> V { return 1; }},                                  \
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }}

// The fields run without gaps: type at 1, inscription at 2-17, agency and code at 18-27, title
// data at 28-400.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &d) -> V { return d.tipoRegistro; }},
    CAIXA_EMPRESA,
    CAIXA_BENEFICIARIO,
    CAIXA_DETALHE_TITULO,
};
// The layout for codes of up to six significant digits, with the agency at 18-21.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

// The same fields, except that 18-27 holds blanks and the seven-digit code instead of the agency
// and the six-digit code.
constexpr CampoRegistro<DetalheRemessa> DETALHE_007[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &d) -> V { return d.tipoRegistro; }},
    CAIXA_EMPRESA,
    CAIXA_BENEFICIARIO_007,
    CAIXA_DETALHE_TITULO,
};
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE_007{"Detalhe (código de 7 dígitos)", DETALHE_007, true};

// An index past the title's message lines gives empty text. Lines after the sixth are never read,
// since the record has only six 40-character slots.
QString linhaMensagem(const DetalheRemessa &d, int i)
{
    return i < d.t.Mensagem.size() ? d.t.Mensagem.at(i) : QString();
}

// Positions 28-400 of the message record.
#define CAIXA_MENSAGEM                                                                                                \
    {"Brancos", 28, 56, X, nullptr},                                                                                  \
    {"Modalidade de identificação do título", 57, 58, N, [](const DetalheRemessa &d) -> V { return d.carteira; }},    \
    {"Nosso número", 59, 73, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},                          \
    {"Brancos", 74, 106, X, nullptr},                                                                                 \
    {"Código da carteira", 107, 108, N, [](const DetalheRemessa &) -> V { return "01"; }},                            \
    {"Código da ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.movimento; }},                  \
    {"Brancos", 111, 139, X, nullptr},                                                                                \
    {"Código do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "104"; }},                              \
    {"Primeira mensagem", 143, 182, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 0); }},             \
    {"Segunda mensagem", 183, 222, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 1); }},              \
    {"Terceira mensagem", 223, 262, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 2); }},             \
    {"Quarta mensagem", 263, 302, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 3); }},               \
    {"Quinta mensagem", 303, 342, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 4); }},               \
    {"Sexta mensagem", 343, 382, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 5); }},                \
    {"Brancos", 383, 394, X, nullptr},                                                                                \
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }}

// The message record repeats the carteira, nosso número and movement of its detail, so it is tied
// to that title.
constexpr CampoRegistro<DetalheRemessa> MENSAGEM[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 2; }},
    CAIXA_EMPRESA,
    CAIXA_BENEFICIARIO,
    CAIXA_MENSAGEM,
};
// Written only when the title has at least one message line.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MENSAGEM{"Mensagem (tipo 2)", MENSAGEM, true};

constexpr CampoRegistro<DetalheRemessa> MENSAGEM_007[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 2; }},
    CAIXA_EMPRESA,
    CAIXA_BENEFICIARIO_007,
    CAIXA_MENSAGEM,
};
// Pairs with LAYOUT_DETALHE_007. Both are picked by the same codigo7 flag, so a title's two
// records never mix widths.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MENSAGEM_007{"Mensagem (tipo 2, código de 7 dígitos)", MENSAGEM_007, true};

#undef CAIXA_EMPRESA
#undef CAIXA_BENEFICIARIO
#undef CAIXA_BENEFICIARIO_007
#undef CAIXA_DETALHE_TITULO
#undef CAIXA_MENSAGEM

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
//    Below it, helpers of the record writers.
// ============================================================================================

const DataHora INICIO_2000 = DataHora::deData(2000, 1, 1);

} // namespace

void TCobCaixaEconomica::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    // The generation date and sequence number come from the caller and the boleto. Nothing on the
    // title side is read.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // montarRegistro fills r field by field from the layout. The bank name is passed along with
    // the record.
    montarRegistro(codigoDeSeteDigitos(h.cedente) ? LAYOUT_HEADER_007 : LAYOUT_HEADER, h, Nome, r);
    remessa.adicionar(r);
}

void TCobCaixaEconomica::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Computed once here and reused for the nosso número choice and the modality field. An invalid
    // carteira throws before any record exists.
    const int carteira = CodigoCarteiraCaixa(titulo);
    const DataHora vencimento = titulo.Vencimento();

    // When the bank numbers and delivers (11) the nosso número goes as zeros.
    const QString nossoNumero = carteira == 11 ? QString(15, QLatin1Char('0')) : NossoNumeroCaixa(titulo).mid(2);

    // The interest date is written only when there is an interest amount and the date passes the
    // day-count test. Otherwise both date and amount fields stay at their zero values.
    const V dataJuros = titulo.ValorMoraJuros > Dinheiro() && titulo.DataMoraJuros.dias() >= 0.00125
                            ? V::data(titulo.DataMoraJuros)
                            : V(0);
    V dataMulta = V(0);
    int64_t multa = 0;
    if (titulo.PercentualMulta > 0) {
        // Without its own date the fine takes the interest date, which may itself be 0.
        dataMulta = titulo.DataMulta.dias() > 0 ? V::data(titulo.DataMulta) : dataJuros;
        // The amount is the face value times the percentage over 100, rounded to two places and
        // taken in cents. For example 1,000.00 at 2% gives 20.00, written as 2000.
        multa = titulo.ValorDocumento().vezes(Dinheiro::deDouble(titulo.PercentualMulta)).divididoPor(int64_t(100))
                    .arredondado(2).centavos();
    }

    V dataDesconto = V(0), codDesconto = V(0);
    if (titulo.ValorDesconto > Dinheiro()) {
        // A discount date on or before 1 January 2000 writes "777777" instead of a date.
        dataDesconto = titulo.DataDesconto <= INICIO_2000 ? V("777777") : V::data(titulo.DataDesconto);
        codDesconto = codigoDesconto(titulo.TipoDesconto);
    }

    // The instructions this record writes stay on the title.
    titulo.Instrucao1 = titulo.DataProtesto() > vencimento ? QStringLiteral("01") : QStringLiteral("02");
    // Instrucao2 is always reset to "00", overwriting whatever the title held.
    titulo.Instrucao2 = QStringLiteral("00");

    V dias = V("99");
    // A protest date after the due date wins over the write-off date. For example a title due on
    // the 10th with protest on the 15th gives 5 days.
    if (titulo.DataProtesto().dias() > 0 && titulo.DataProtesto() > vencimento)
        dias = WholeDaysBetween(vencimento, titulo.DataProtesto());
    else if (titulo.DataBaixa.dias() > 0 && titulo.DataBaixa > vencimento)
        dias = WholeDaysBetween(vencimento, titulo.DataBaixa);

    // The movement comes from MOVIMENTOS_REMESSA and is "01" for any kind not listed. The sequence
    // is one past the number of lines already held, so it follows the header and every earlier
    // title.
    const DetalheRemessa d{titulo,
                           cedente,
                           cedente.Convenio.trimmed().size() > 6 ? 7 : 1,
                           QString::number(carteira),
                           nossoNumero,
                           dataJuros,
                           dataMulta,
                           dataDesconto,
                           codDesconto,
                           codigoDoTipo(MOVIMENTOS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01"),
                           multa,
                           dias,
                           remessa.Count() + 1};

    // Both records of the title are built before either is appended: a title that fails
    // leaves nothing behind.
    const bool codigo7 = codigoDeSeteDigitos(cedente);
    RegistroCnab detalhe;
    montarRegistro(codigo7 ? LAYOUT_DETALHE_007 : LAYOUT_DETALHE, d, Nome, detalhe);
    // A title without message lines gets only its detail, and the next title's sequence follows
    // directly.
    if (titulo.Mensagem.isEmpty()) {
        remessa.adicionar(detalhe);
        return;
    }
    RegistroCnab mensagem;
    montarRegistro(codigo7 ? LAYOUT_MENSAGEM_007 : LAYOUT_MENSAGEM, d, Nome, mensagem);
    // Appended in this order so the message's sequence, one past the detail's, matches its place
    // in the file.
    remessa.adicionar(detalhe);
    remessa.adicionar(mensagem);
}

void TCobCaixaEconomica::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    // Nothing bank-specific is written. The common trailer counts the records already in the
    // remittance.
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
// The header fields are read at the same positions the remittance header writes them.
constexpr CampoRetorno Agencia{"Código da agência", 27, 30, TC::Texto};
// The six-digit code position, read when the header's layout version is not "007".
constexpr CampoRetorno CodigoBeneficiario{"Código do beneficiário", 31, 36, TC::Texto};
// Caixa SIGCB layout 007 (159-161): the beneficiary code takes all of 31-37.
constexpr CampoRetorno CodigoBeneficiario007{"Código do beneficiário", 31, 37, TC::Texto};
constexpr CampoRetorno NomeEmpresa{"Nome da empresa", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Código do banco", 77, 79, TC::Texto};
constexpr CampoRetorno DataGeracao{"Data de geração", 95, 100, TC::Data};
// LerRetorno400 compares this text with "007" to choose the width of the beneficiary code.
constexpr CampoRetorno VersaoLeiaute{"Versão do leiaute", 159, 161, TC::Texto};
constexpr CampoRetorno NumeroArquivo{"Número sequencial do arquivo", 390, 394, TC::Texto};
// The header list names the seven-digit code field, 31-37, whatever the layout version.
constexpr CampoRetorno CAMPOS[] = {Agencia, CodigoBeneficiario007, NomeEmpresa, Banco, DataGeracao, VersaoLeiaute,
                                   NumeroArquivo};
}

namespace ret_detalhe {
constexpr CampoRetorno Carteira{"Modalidade de identificação do título", 57, 58, TC::Texto};
// Positions 59-73 carry the 15-digit number without the modality, which is read separately at
// 57-58.
constexpr CampoRetorno NossoNumero{"Nosso número", 59, 73, TC::Texto};
// Read only for refused titles. For other occurrences LerRetorno400 ignores this field.
constexpr CampoRetorno Motivo{"Código do motivo de rejeição", 80, 81, TC::Texto};
constexpr CampoRetorno Ocorrencia{"Código da ocorrência", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Número do documento", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data de vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno Tarifa{"Valor da tarifa", 176, 188, TC::Valor};
constexpr CampoRetorno IOF{"Valor do IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Valor do desconto", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPago{"Valor pago", 254, 266, TC::Valor};
constexpr CampoRetorno Juros{"Valor dos juros", 267, 279, TC::Valor};
constexpr CampoRetorno Multa{"Valor da multa", 280, 292, TC::Valor};
constexpr CampoRetorno DataCredito{"Data do crédito", 294, 299, TC::Data};
// The same field list serves both detail record types, 1 and 7.
constexpr CampoRetorno CAMPOS[] = {
    Carteira, NossoNumero, Motivo, Ocorrencia, DataOcorrencia, NumeroDocumento, Vencimento,
    ValorTitulo, Tarifa, IOF, Abatimento, Desconto, ValorPago, Juros, Multa, DataCredito,
};
}

// Type 7 (agreements longer than six characters) carries the same fields as type 1.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
    {'7', "Detalhe (tipo 7)", ret_detalhe::CAMPOS},
};

// Leading and trailing spaces are ignored: " 104" gives 104, while "", "1O4" and overflowing text
// give padrao.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace

void TCobCaixaEconomica::LerRetorno400(const TLinhasRetorno &retorno)
{
    // The limit is set to 15 before anything is read, and again after the loop, so it is 15
    // whenever this method returns normally.
    TamanhoMaximoNossoNum = 15;
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // A missing or non-numeric bank code becomes -1, which never equals 104, so such a file is
    // refused the same way as another bank's file.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    // The header values are taken before the boleto is changed, and the cedente, list and file
    // number are written only after ValidarDadosRetorno returns.
    const QString nome = header.textoAparado(ret_header::NomeEmpresa);
    const QString agencia = header.texto(ret_header::Agencia);
    // Caixa SIGCB layout 007: a 7-digit beneficiary code at 31-37, compared whole.
    const bool leiaute007 = header.texto(ret_header::VersaoLeiaute) == QLatin1StringView("007");
    // For a "007" header the code is taken from 31-37, otherwise from 31-36. Either way it is
    // trimmed before comparison.
    const QString codigo =
        header.textoAparado(leiaute007 ? ret_header::CodigoBeneficiario007 : ret_header::CodigoBeneficiario);
    ValidarDadosRetorno(agencia, codigo, QString(), true);

    // A file number that does not parse is stored as 0.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::NumeroArquivo), 0);
    const DataHora dataArquivo = header.data(ret_header::DataGeracao);
    // A zero generation date leaves the boleto's previous DataArquivo unchanged.
    if (!dataArquivo.ehZero()) boleto.DataArquivo = dataArquivo;

    // Only when the boleto asks for it is the cedente overwritten with the name, agency and code
    // from this file.
    if (boleto.LeCedenteRetorno) {
        TCobCedente &cedente = boleto.Cedente();
        cedente.Nome = nome;
        cedente.setAgencia(agencia);
        cedente.CodigoCedente = codigo;
    }

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // Clearing first means the list holds only titles from this file. The reservation leaves out
    // the header and the trailer.
    lista.Clear();
    if (retorno.Count() > 2) lista.reserve(retorno.Count() - 2);

    for (int i = 1; i < retorno.Count(); ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // Only type 1 and type 7 lines become titles. Empty lines, the trailer and any other
        // record type are skipped.
        if (linha.isEmpty() || (linha[0] != '1' && linha[0] != '7')) continue;
        // Line numbers are 1-based, so messages about this line name i + 1.
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        TCobTitulo &t = boleto.CriarTituloNaLista();
        // SeuNumero is filled from the same nosso número field as NossoNumero below, not from a
        // separate field.
        t.SeuNumero = d.texto(c::NossoNumero);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        const QString codigoOcorrencia = d.texto(c::Ocorrencia);
        // Text that does not parse becomes 0, and a code missing from the table maps to
        // toRetornoOutrasOcorrencias. The raw text is kept in CodigoRetorno either way.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(inteiroOuPadrao(codigoOcorrencia, 0));
        t.OcorrenciaOriginal.CodigoRetorno = codigoOcorrencia;
        const DataHora ocorrencia = d.data(c::DataOcorrencia);
        // Zero dates leave the title's existing value unchanged, here and for the due and credit
        // dates.
        if (!ocorrencia.ehZero()) t.DataOcorrencia = ocorrencia;
        const DataHora vencimento = d.data(c::Vencimento);
        if (!vencimento.ehZero()) t.setVencimento(vencimento);
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorRecebido = d.valor(c::ValorPago);
        t.ValorMoraJuros = d.valor(c::Juros);
        // The fine paid is stored as another credit.
        t.ValorOutrosCreditos = d.valor(c::Multa);
        t.setCarteira(d.texto(c::Carteira));
        t.setNossoNumero(d.texto(c::NossoNumero));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        const DataHora credito = d.data(c::DataCredito);
        if (!credito.ehZero()) t.DataCredito = credito;

        // Reasons are read only for occurrence 99. A reason of 0 or unparsable text adds nothing,
        // so a refusal may carry no reason.
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado) {
            const int motivo = inteiroOuPadrao(d.texto(c::Motivo), 0);
            if (motivo != 0) {
                // The code is stored without padding: "05" becomes "5", and "17" keeps "17" and
                // gets the text "Identificação na CAIXA inválida (Nosso Número)".
                t.MotivoRejeicaoComando.append(QString::number(motivo));
                t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, motivo));
            }
        }
    }
    TamanhoMaximoNossoNum = 15;
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110), both ways.
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"01", toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {"02", toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
    {"03", toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {"04", toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {"05", toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {"06", toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {"07", toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {"08", toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {"09", toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {"10", toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {"11", toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {"12", toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {"20", toRetornoTituloEmSer, "20-Em Ser"},
    {"21", toRetornoLiquidado, "21-Liquidação"},
    {"22", toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {"23", toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {"25", toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {"26", toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {"27", toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {"28", toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {"29", toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {"30", toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {"31", toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {"32", toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {"33", toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {"34", toRetornoDebitoTarifas, "34-Tarifas Diversas"},
    {"99", toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

// Reasons, by the occurrence they come with (position 80-81 for a refused title).
constexpr LinhaMotivo MOTIVOS[] = {
    {toRetornoRegistroRecusado, 1, "Remessa sem registro tipo 0"},
    {toRetornoRegistroRecusado, 2, "Identificação inválida da Empresa na CAIXA"},
    {toRetornoRegistroRecusado, 3, "Número inválido da Remessa"},
    {toRetornoRegistroRecusado, 4, "Beneficiário não pertence a Cobrança Eletrônica"},
    {toRetornoRegistroRecusado, 5, "Código da Remessa inválido"},
    {toRetornoRegistroRecusado, 6, "Literal da Remessa inválida"},
    {toRetornoRegistroRecusado, 7, "Código de Serviço inválido"},
    {toRetornoRegistroRecusado, 8, "Literal de Serviço inválido"},
    {toRetornoRegistroRecusado, 9, "Código do Banco inválido"},
    {toRetornoRegistroRecusado, 10, "Nome do Banco inválido"},
    {toRetornoRegistroRecusado, 11, "Nome da Empresa inválido"},
    {toRetornoRegistroRecusado, 12, "Data de geração do arquivo inválida"},
    {toRetornoRegistroRecusado, 13, "Registro sequencial do arquivo inválido"},
    {toRetornoRegistroRecusado, 14, "Remessa duplicada"},
    {toRetornoRegistroRecusado, 15, "Tipo de inscrição da Empresa inválido"},
    {toRetornoRegistroRecusado, 16, "Número de inscrição da Empresa inválido"},
    {toRetornoRegistroRecusado, 17, "Identificação na CAIXA inválida (Nosso Número)"},
    {toRetornoRegistroRecusado, 18, "Código da Agência cobradora inválido"},
    {toRetornoRegistroRecusado, 19, "Código do Beneficiário inválido"},
    {toRetornoRegistroRecusado, 20, "Identificação da Emissão/Entrega do bloqueto inválida"},
    {toRetornoRegistroRecusado, 21, "Código da Comissão de Permanência inválido"},
    {toRetornoRegistroRecusado, 22, "Valor da Comissão de Permanência inválido"},
    {toRetornoRegistroRecusado, 23, "Nosso Número inválido para Cobrança Registrada emissão Banco (11)"},
    {toRetornoRegistroRecusado, 24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {toRetornoRegistroRecusado, 25, "Dígito do Nosso Número não confere"},
    {toRetornoRegistroRecusado, 26, "Nosso Número já cadastrado"},
    {toRetornoRegistroRecusado, 27, "Número do documento inválido"},
    {toRetornoRegistroRecusado, 28, "Código da Carteira inválido"},
    {toRetornoRegistroRecusado, 29, "Código de ocorrência inválido"},
    {toRetornoRegistroRecusado, 30, "Data de vencimento inválida"},
    {toRetornoRegistroRecusado, 31, "Data de vencimento anterior à data de emissão"},
    {toRetornoRegistroRecusado, 32, "Valor nominal do título inválido"},
    {toRetornoRegistroRecusado, 33, "Código do Banco cobrador inválido"},
    {toRetornoRegistroRecusado, 34, "Agência cobradora inválida"},
    {toRetornoRegistroRecusado, 35, "Espécie do título inválida"},
    {toRetornoRegistroRecusado, 36, "Código de Aceite inválido"},
    {toRetornoRegistroRecusado, 37, "Data de emissão do título inválida"},
    {toRetornoRegistroRecusado, 38, "Primeira instrução de cobrança inválida"},
    {toRetornoRegistroRecusado, 39, "Segunda instrução de cobrança inválida"},
    {toRetornoRegistroRecusado, 40, "Valor de juros de mora inválido"},
    {toRetornoRegistroRecusado, 41, "Data do desconto inválida"},
    {toRetornoRegistroRecusado, 42, "Valor do desconto inválido"},
    {toRetornoRegistroRecusado, 43, "Valor do IOF inválido"},
    {toRetornoRegistroRecusado, 44, "Valor do abatimento inválido"},
    {toRetornoRegistroRecusado, 45, "Tipo de inscrição do Pagador inválido"},
    {toRetornoRegistroRecusado, 46, "Número de inscrição do Pagador inválido"},
    {toRetornoRegistroRecusado, 47, "Nome do Pagador inválido"},
    {toRetornoRegistroRecusado, 48, "Endereço do Pagador inválido"},
    {toRetornoRegistroRecusado, 49, "Bairro do Pagador inválido"},
    {toRetornoRegistroRecusado, 50, "CEP do Pagador inválido"},
    {toRetornoRegistroRecusado, 51, "Cidade do Pagador inválida"},
    {toRetornoRegistroRecusado, 52, "UF do Pagador inválida"},
    {toRetornoRegistroRecusado, 53, "Data da multa inválida"},
    {toRetornoRegistroRecusado, 54, "Valor da multa inválido"},
    {toRetornoRegistroRecusado, 55, "Nome do Sacador/Avalista inválido"},
    {toRetornoRegistroRecusado, 56, "Número de dias para protesto ou devolução inválido"},
    {toRetornoRegistroRecusado, 57, "Identificação da emissão do bloqueto inválida"},
    {toRetornoRegistroRecusado, 58, "Identificação da emissão do bloqueto inválida"},
    {toRetornoRegistroRecusado, 59, "Identificação da emissão do bloqueto inválida"},
    {toRetornoRegistroRecusado, 60, "Identificação da emissão do bloqueto inválida"},
    {toRetornoRegistroRecusado, 61, "Código da moeda inválido"},
    {toRetornoRegistroRecusado, 62, "Número sequencial do registro inválido"},
    {toRetornoRegistroRecusado, 63, "Título já baixado ou liquidado"},
    {toRetornoRegistroRecusado, 64, "Título não cadastrado"},
    {toRetornoRegistroRecusado, 65, "Alteração não permitida para o título"},
    {toRetornoRegistroRecusado, 66, "Mensagem do bloqueto inválida"},
    {toRetornoRegistroRecusado, 67, "Código de desconto inválido"},
    {toRetornoRegistroRecusado, 68, "Data de juros de mora inválida"},
    {toRetornoRegistroRecusado, 69, "E-mail do Pagador inválido"},
    {toRetornoRegistroRecusado, 70, "Número de celular do Pagador inválido para envio de SMS"},
    {toRetornoRegistroRecusado, 71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},

    // Liquidation and write-off: the channel.
    {toRetornoLiquidado, 2, "02-Unidade Lotérica"},
    {toRetornoLiquidado, 3, "03-Agências CAIXA"},
    {toRetornoLiquidado, 4, "04-Compensação Eletrônica"},
    {toRetornoLiquidado, 6, "06-Internet Banking"},
    {toRetornoLiquidado, 7, "07-Correspondente CAIXAqui"},
    {toRetornoLiquidado, 8, "08-Em Cartório"},
    {toRetornoLiquidado, 9, "09-Comandada Banco"},
    {toRetornoLiquidado, 10, "10-Comandada Cliente via Arquivo"},
    {toRetornoLiquidado, 11, "11-Comandada Cliente On-line"},

    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 1, "01-Entrada de Título"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 2, "02-Pedido de Baixa"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 3, "03-Concessão de Abatimento"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 4, "04-Cancelamento de Abatimento"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 5, "05-Alteração de Vencimento"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 6, "06-Alteração do Uso da Empresa"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 7, "07-Alteração do Prazo de Protesto"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 8, "08-Alteração do Prazo de Devolução"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 9, "09-Alteração de Outros Dados"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 10, "10-Alteração de Dados com Emissão de Bloqueto"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 11, "11-Alteração da opção de Protesto para Devolução"},
    {toRetornoTarifaDeManutencaoDeTitulosVencidos, 12, "12-Alteração da opção de Devolução para Protesto"},
};

} // namespace

// Unparsable codes arrive here as 0, which is not in the table, so they also become
// toRetornoOutrasOcorrencias.
TCobTipoOcorrencia TCobCaixaEconomica::CodOcorrenciaToTipo(int codigo) const
{
    // A code Caixa has not published is another occurrence, reported with its own number.
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

QString TCobCaixaEconomica::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind with no Caixa code gives empty text.
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "");
}

QString TCobCaixaEconomica::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The description includes the code itself, for example "21-Liquidação". An unlisted kind
    // gives empty text.
    const LinhaCodigo *linha = linhaDoTipo(OCORRENCIAS_RETORNO, tipo);
    return linha ? QString::fromUtf8(linha->descricao) : QString();
}

QString TCobCaixaEconomica::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // Liquidation and write-off share the channel list.
    const TCobTipoOcorrencia chave = tipo == toRetornoBaixado ? toRetornoLiquidado : tipo;
    // Lookup is by the pair of occurrence kind and reason code, so the same number means different
    // things under liquidation and under refusal.
    if (const char *descricao = descricaoMotivo(MOTIVOS, chave, codMotivo)) return QString::fromUtf8(descricao);
    // An unlisted liquidation channel is still described, padded to two digits, for example 5
    // gives "05 - Outros Motivos". Any other kind with an unknown code gives empty text.
    if (chave == toRetornoLiquidado) return ZeroFillInt(codMotivo, 2) + QStringLiteral(" - Outros Motivos");
    return QString();
}

TCobTipoOcorrencia TCobCaixaEconomica::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Any code not listed, 1 included, is read as a registration.
    return tipoDoCodigo(CODIGOS_REMESSA, codigo, toRemessaRegistrar);
}

QString TCobCaixaEconomica::TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const
{
    // This uses CODIGOS_REMESSA, not MOVIMENTOS_REMESSA, so it is separate from the codes the
    // detail record writes. Editing one table leaves the other as it is.
    return codigoDoTipo(CODIGOS_REMESSA, tipo, "01");
}

std::vector<DescricaoTabelaCnab> TCobCaixaEconomica::TabelasCnab() const
{
    // Header, detail and message layouts are listed in pairs, six-digit before seven-digit, with
    // the common trailer last.
    return {descreverTabela(LAYOUT_HEADER),   descreverTabela(LAYOUT_HEADER_007),
            descreverTabela(LAYOUT_DETALHE),  descreverTabela(LAYOUT_DETALHE_007),
            descreverTabela(LAYOUT_MENSAGEM), descreverTabela(LAYOUT_MENSAGEM_007),
            descreverTabela(LAYOUT_TRAILER_400)};
}
