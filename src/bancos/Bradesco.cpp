// Bradesco (237), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Bradesco.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <QVarLengthArray>
#include <array>

namespace {
using V = ValorCampo;
}

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoBradesco::TCobBancoBradesco(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Numero and Digito are the bank's compensation code and its digit; LerRetorno400 accepts a
    // return file only when positions 77-79 of its header read as this same Numero.
    Numero = 237;
    Digito = 2;
    Nome = QStringLiteral("Bradesco");
    // These sizes match the widths the barcode free field in section 3 gives each part: eleven
    // digits of nosso número, four of agency, seven of account and two of portfolio.
    TamanhoMaximoNossoNum = 11;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 2;
}

// ============================================================================================
// 2. Nosso-número check digit: modulo 11 with weights 2..7 from the right over the portfolio
//    (2 digits) followed by the nosso número (11 digits). Remainder 1 is the letter P.
// ============================================================================================

namespace {
// Up to this many units the fields below are built on the stack.
using Digitos = QVarLengthArray<char16_t, 64>;

// Copies size() UTF-16 units of the view onto the end of the array. Digitos keeps up to 64 units
// in its inline storage, more than the 13 units of the check-digit input or the 25 of the free
// field.
void acrescentar(Digitos &destino, QStringView texto)
{
    destino.append(texto.utf16(), texto.size());
}

// By the rule in the section above, portfolio "09" and nosso número "00000000002" give
// "0900000000002"; from the right, 2 takes weight 2 and 9 takes weight 7, so the sum is 4 + 63 =
// 67, the remainder of 67 by 11 is 1, and the digit is P.
QChar digitoNossoNumero(TCobCalcDigito &modulo, const TCobTitulo &titulo)
{
    // The input is joined with no padding, so the check digit covers the portfolio and the nosso
    // número exactly as the title stores them.
    Digitos documento;
    acrescentar(documento, titulo.Carteira());
    acrescentar(documento, titulo.NossoNumero());
    // Modulo is a member passed by reference, so every call reconfigures the same object. The top
    // weight 7 is set after CalculoPadrao, which gives the cycle 2..7 that the section describes.
    modulo.CalculoPadrao();
    modulo.MultiplicadorFinal = 7;
    modulo.Calcular(QStringView(documento.constData(), documento.size()));
    // Remainder 1 cannot be written as a single digit and is printed as P. Any other result comes
    // from DigitoFinal and is turned into a character by adding it to '0', so it has to lie in
    // 0..9.
    if (modulo.ModuloFinal() == 1) return QLatin1Char('P');
    return QChar(u'0' + modulo.DigitoFinal());
}
}

// Returns the one-character digit used in the printed field and at positions 82 and 394 of the
// remittance. GerarRegistroTransacao400 calls it only when a nosso número of its own is present.
QString TCobBancoBradesco::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // Wraps the single QChar into a QString. The result is "P" or a single digit, never an empty
    // string.
    return QString(digitoNossoNumero(Modulo, titulo));
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20-23 agency (4)   24-25 portfolio (2)   26-36 nosso número (11)
//      37-43 account (7)  44 zero
// ============================================================================================

QString TCobBancoBradesco::MontarCodigoBarras(const TCobTitulo &titulo)
{
    // Only the digits of the agency are kept before the length check, so separators do not count.
    // "0-123" becomes "0123" and passes with three significant digits, while "12345" is refused by
    // the check below.
    const TCobCedente &cedente = CobBoleto().Cedente();
    const QString agencia = DigitsOnly(cedente.Agencia());
    // A longer agency would be cut to another agency's number: refuse it instead.
    if (TrimLeadingZerosView(agencia).size() > 4)
        throw ErroCobranca(QStringLiteral("Bradesco, código de barras: a agência \"%1\" tem mais de 4 dígitos.")
                               .arg(cedente.Agencia()));
    // Starts with four units that FillLeftInto writes in place. It puts the agency on the right
    // and fills the left with '0', so "123" becomes "0123".
    Digitos campoLivre(4);
    FillLeftInto(campoLivre.data(), agencia, 4, QLatin1Char('0'));
    // Portfolio and nosso número go in as stored, without padding. The free field therefore has
    // its 25 units only when the title holds a 2-digit portfolio and an 11-digit nosso número.
    acrescentar(campoLivre, titulo.Carteira());
    acrescentar(campoLivre, titulo.NossoNumero());
    // Marks where the account begins. That is offset 17 (4 + 2 + 11) with the usual sizes. The
    // array then grows by seven units for the account.
    const qsizetype conta = campoLivre.size();
    campoLivre.resize(conta + 7);
    // right(7) keeps the last seven characters of a longer account. A shorter account is filled on
    // the left with zeros, so "22938" becomes "0022938".
    FillLeftInto(campoLivre.data() + conta, QStringView(cedente.Conta()).right(7), 7, QLatin1Char('0'));
    // The constant zero of position 44 closes the field: 4 + 2 + 11 + 7 + 1 = 25 units.
    campoLivre.append(u'0');
    // The free field is passed as a view over the local buffer. That buffer lives until this
    // function returns, which is after MontarCodigoBarrasPadrao has used it.
    return MontarCodigoBarrasPadrao(titulo, QStringView(campoLivre.constData(), campoLivre.size()));
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoBradesco::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Printed as portfolio/nosso número-digit, for example "09/00000000002-P" with the sum traced
    // in digitoNossoNumero. The digit is computed again here rather than read from the title.
    const QString &carteira = titulo.Carteira();
    const QString &nossoNumero = titulo.NossoNumero();
    QString r;
    // The extra 3 units reserved are the slash, the hyphen and the one-character check digit.
    r.reserve(carteira.size() + nossoNumero.size() + 3);
    r.append(carteira).append(QLatin1Char('/')).append(nossoNumero).append(QLatin1Char('-'))
        .append(digitoNossoNumero(Modulo, titulo));
    return r;
}

// Ignores the title and reads only the beneficiary. Agency "1234", digit "5", account "0022938"
// and digit "1" print as "1234-5/0022938-1". An empty digit still leaves its hyphen in place.
QString TCobBancoBradesco::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    QString r;
    // The extra 3 units reserved are the two hyphens and the slash placed between the four parts.
    r.reserve(c.Agencia().size() + c.AgenciaDigito.size() + c.Conta().size() + c.ContaDigito.size() + 3);
    r.append(c.Agencia()).append(QLatin1Char('-')).append(c.AgenciaDigito).append(QLatin1Char('/'))
        .append(c.Conta()).append(QLatin1Char('-')).append(c.ContaDigito);
    return r;
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Remittance instruction (positions 109-110 of the detail); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"03", toRemessaProtestoFinsFalimentares, "Pedido de protesto falimentar"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento concedido"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"07", toRemessaAlterarControleParticipante, "Alteração do controle do participante"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Pedido de protesto"},
    {"18", toRemessaCancelarInstrucaoProtestoBaixa, "Sustar protesto e baixar título"},
    {"19", toRemessaCancelarInstrucaoProtesto, "Sustar protesto e manter em carteira"},
    {"20", toRemessaAlterarValorTitulo, "Alteração de valor"},
    {"23", toRemessaTransferenciaCarteira, "Transferência entre carteiras"},
    {"24", toRemessaDevTransferenciaCarteira, "Devolução de transferência entre carteiras"},
    {"31", toRemessaOutrasOcorrencias, "Alteração de outros dados"},
};

// Remittance codes read back into kinds; any other code is a registration.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"03", toRemessaProtestoFinsFalimentares, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaAlterarControleParticipante, ""},
    {"08", toRemessaAlterarNumeroControle, ""},
    {"09", toRemessaProtestar, ""},
    {"18", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"19", toRemessaCancelarInstrucaoProtesto, ""},
    {"22", toRemessaTransfCessaoCreditoIDProd10, ""},
    {"23", toRemessaTransferenciaCarteira, ""},
    {"24", toRemessaDevTransferenciaCarteira, ""},
    {"31", toRemessaOutrasOcorrencias, ""},
    {"68", toRemessaAcertarRateioCredito, ""},
    {"69", toRemessaCancelarRateioCredito, ""},
};

// Species of the title (positions 148-149): the beneficiary's abbreviation to Bradesco's code.
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"CS", "04"},   // cobrança seriada
    {"ND", "11"},   // nota de débito
    {"DS", "12"},   // duplicata de serviço
    {"OU", "99"},   // outros
};

// Trims the typed abbreviation and looks it up in ESPECIES. "DM " gives "01" and "DS" gives "12".
// An abbreviation with no row is returned unchanged for the two-position field at 148-149.
QString codigoEspecie(const QString &especieDoc)
{
    const QString sigla = especieDoc.trimmed();
    const char *codigo = codigoDaEspecie(ESPECIES, sigla);
    return codigo ? QString::fromLatin1(codigo) : sigla;   // written as given (its first two characters)
}

// A text of digits read as a number: the value without its leading zeros, so that the
// formatter zero-fills it and refuses it when it does not fit.
V inteiroDeTexto(const QString &texto)
{
    // Keeps only the digits, so "0123" gives "123", which the five-digit agency field at 25-29
    // writes as "00123". An empty or digit-free text becomes the number 0.
    const QString digitos = DigitsOnly(texto);
    return digitos.isEmpty() ? V(0) : V(TrimLeadingZeros(digitos));
}

// Portfolio as an integer: 0 when it is not a number.
V carteiraNumerica(const QString &carteira)
{
    // Portfolio "09" is trimmed, loses its leading zero and is written as "009" in the
    // three-position fields 22-24 and 367-369. A portfolio such as "A1", which has a letter, is
    // sent as 0.
    return IsDigitsOnly(carteira.trimmed()) ? V(TrimLeadingZeros(carteira.trimmed())) : V(0);
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // The header lambdas read only these three values. The beneficiary is held by reference, so
    // the struct must not outlive the boleto it was built from; GerarRegistroHeader400 uses it
    // only for one montarRegistro call.
    const TCobCedente &cedente;
    DataHora hoje;
    int numeroRemessa;
};

// Each entry names a field, gives its first and last positions inclusive, its kind and a lambda
// for its value. Positions 1 to 11 hold the eleven characters "01REMESSA01". The entries run from
// 1 to 400 in order, with no gap.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Identificação do registro, operação, literal remessa, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},
    {"Código da empresa", 27, 46, N, [](const HeaderRemessa &h) -> V { return h.cedente.CodigoCedente; }},
    {"Nome da empresa", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Número do Bradesco na câmara de compensação", 77, 79, N, [](const HeaderRemessa &) -> V { return "237"; }},
    {"Nome do banco por extenso", 80, 94, X, [](const HeaderRemessa &) -> V { return "BRADESCO"; }},
    {"Data da gravação do arquivo", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Brancos", 101, 108, X, nullptr},
    {"Identificação do sistema", 109, 110, X, [](const HeaderRemessa &) -> V { return "MX"; }},
    {"Número sequencial de remessa", 111, 117, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }},
    {"Brancos", 118, 394, X, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// The same layout feeds montarRegistro in GerarRegistroHeader400 and descreverTabela in
// TabelasCnab. A change to HEADER therefore changes both the file written and its description.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record (type 1) and message record (type 2)
// ============================================================================================

struct DetalheRemessa {
    // t and cedente refer to objects owned by the boleto, valid during the
    // GerarRegistroTransacao400 call that builds this struct. The remaining members are computed
    // there once, so the type 1 and type 2 layouts write the same nosso número, digit and sequence
    // base.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString nossoNumero;    // eleven digits, or zeros when the bank numbers the title
    QString digito;         // its check digit: a digit or "P"
    QString ocorrencia;     // remittance instruction, two digits
    V instrucao1;           // first two digits of positions 157-160
    V instrucao2;           // last two
    int64_t multa;          // fine percentage with two implied decimals
    QStringList mensagem;   // message lines 2 to 5 go to the type 2 record
    int sequencia;          // of the type 1 record; the type 2 record takes the next one
};

// Returns message line i, or an empty text past the end. With two lines, index 0 fills 335-394 of
// the detail, index 1 fills the first message of the type 2 record, and indexes 2 to 4 are blank.
QString linhaMensagem(const DetalheRemessa &d, int i)
{
    return i < d.t.Mensagem.size() ? d.t.Mensagem.at(i) : QString();
}

QString enderecoSacado(const TCobSacado &s)
{
    // Joins street, number and complement with single spaces. An empty complement still leaves the
    // trailing space, and the result goes to the 40-position field at 275-314.
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

V tipoSacado(TCobPessoa p)
{
    // A natural person is 01 and a legal person 02 at positions 219-220. Any other value of
    // TCobPessoa goes as 99.
    return p == pFisica ? "01" : p == pJuridica ? "02" : "99";
}

// Runs from position 1 to 400 in order, with no gap. Entries without a lambda are the areas the
// descriptions mark as unused, blank or zero. The nosso número at 71-82 and the sequence at
// 395-400 come from values prepared in GerarRegistroTransacao400.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Agência, razão e conta de débito (não usados)", 2, 20, N, nullptr},
    {"Zero", 21, 21, N, nullptr},
    {"Carteira", 22, 24, N, [](const DetalheRemessa &d) -> V { return carteiraNumerica(d.t.Carteira()); }},
    {"Agência", 25, 29, N, [](const DetalheRemessa &d) -> V { return inteiroDeTexto(d.cedente.Agencia()); }},
    {"Conta corrente", 30, 36, N, [](const DetalheRemessa &d) -> V { return inteiroDeTexto(d.cedente.Conta()); }},
    {"Dígito da conta", 37, 37, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.ContaDigito.trimmed(), 1, QLatin1Char('0')); }},
    {"Número de controle do participante", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Código do banco a ser debitado na câmara de compensação", 63, 65, N, nullptr},
    {"Campo de multa", 66, 66, N, [](const DetalheRemessa &d) -> V { return d.t.PercentualMulta > 0 ? 2 : 0; }},
    {"Percentual de multa", 67, 70, N, [](const DetalheRemessa &d) -> V { return d.multa; }},
    {"Identificação do título no banco (nosso número)", 71, 81, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Dígito de autoconferência do nosso número", 82, 82, X, [](const DetalheRemessa &d) -> V { return d.digito; }},
    {"Desconto bonificação por dia", 83, 92, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDescontoAntDia; }},
    {"Condição para emissão da papeleta de cobrança", 93, 93, N,
     [](const DetalheRemessa &d) -> V { return d.t.CarteiraEnvio == tceCedente ? 2 : 1; }},
    {"Identificação se emite boleto para débito automático", 94, 94, X, nullptr},
    {"Identificação da operação do banco", 95, 104, X, nullptr},
    {"Indicador de rateio de crédito", 105, 105, X, nullptr},
    {"Endereçamento para aviso do débito automático", 106, 106, N, [](const DetalheRemessa &) -> V { return 2; }},
    {"Quantidade de pagamentos possíveis", 107, 108, X, nullptr},
    {"Identificação da ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Número do documento", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Data do vencimento do título", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Banco encarregado da cobrança e agência depositária", 140, 147, N, nullptr},
    {"Espécie de título", 148, 149, X, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Identificação (aceite)", 150, 150, X, [](const DetalheRemessa &) -> V { return "N"; }},
    {"Data da emissão do título", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"1ª instrução", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.instrucao1; }},
    {"2ª instrução", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.instrucao2; }},
    {"Valor a ser cobrado por dia de atraso", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite para concessão de desconto", 174, 179, N,
     [](const DetalheRemessa &d) -> V {
         // Dates before 2000 (and no date) go as zeros.
         static const DataHora inicio2000 = DataHora::deData(2000, 1, 1);
         // The cutoff is a function-local static, built on first use and shared by every later
         // title. A discount date on or after it goes through unchanged to V::dataOpcional.
         return V::dataOpcional(d.t.DataDesconto < inicio2000 ? DataHora() : d.t.DataDesconto);
     }},
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},
    {"Valor do abatimento a ser concedido ou cancelado", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},
    {"Identificação do tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoSacado(d.t.Sacado.Pessoa); }},
    {"Número de inscrição do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço completo", 275, 314, X, [](const DetalheRemessa &d) -> V { return enderecoSacado(d.t.Sacado); }},
    {"1ª mensagem", 315, 326, X, nullptr},
    {"CEP", 327, 334, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.CEP; }},
    {"Sacador/avalista ou 2ª mensagem", 335, 394, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 0); }},
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

constexpr CampoRegistro<DetalheRemessa> MENSAGEM[] = {
    {"Tipo do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 2; }},
    {"Mensagem 1", 2, 81, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 1); }},
    {"Mensagem 2", 82, 161, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 2); }},
    {"Mensagem 3", 162, 241, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 3); }},
    {"Mensagem 4", 242, 321, X, [](const DetalheRemessa &d) -> V { return linhaMensagem(d, 4); }},
    {"Data limite para o desconto 2", 322, 327, N, nullptr},
    {"Valor do desconto 2", 328, 340, N, nullptr},
    {"Data limite para o desconto 3", 341, 346, N, nullptr},
    {"Valor do desconto 3", 347, 359, N, nullptr},
    {"Reserva", 360, 366, X, nullptr},
    {"Carteira", 367, 369, N, [](const DetalheRemessa &d) -> V { return carteiraNumerica(d.t.Carteira()); }},
    {"Agência", 370, 374, N, [](const DetalheRemessa &d) -> V { return inteiroDeTexto(d.cedente.Agencia()); }},
    {"Conta corrente", 375, 381, N, [](const DetalheRemessa &d) -> V { return inteiroDeTexto(d.cedente.Conta()); }},
    {"Dígito da conta", 382, 382, X,
     [](const DetalheRemessa &d) -> V { return FillLeft(d.cedente.ContaDigito.trimmed(), 1, QLatin1Char('0')); }},
    {"Nosso número", 383, 393, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Dígito do nosso número", 394, 394, X, [](const DetalheRemessa &d) -> V { return d.digito; }},
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }},
};
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MENSAGEM{"Mensagem (tipo 2)", MENSAGEM, true};

// An instruction code as typed: blanks or nothing are "00".
QString codigoInstrucao(const QString &instrucao)
{
    // Returns text, not a number, and does not check for digits, so "6" and "06" both reach the
    // two-position instruction field as typed. Only a blank or empty entry is replaced.
    const QString t = instrucao.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : t;
}

// True when every character is '0', and also for the empty text, where the loop finds nothing.
// GerarRegistroTransacao400 relies on this to treat a missing nosso número as one the bank
// assigns.
bool ehZeros(const QString &t)
{
    for (QChar c : t)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
// ============================================================================================

} // namespace

void TCobBancoBradesco::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    // Agora of the boleto supplies the recording date at 95-100. The header's sequence field is
    // fixed at 1, while details number themselves from remessa.Count() + 1, so the two agree only
    // when the header is the first record added.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // The record is built into a local first. If montarRegistro throws, remessa is left unchanged.
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    remessa.adicionar(r);
}

void TCobBancoBradesco::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();

    // The nosso número: zeros when the bank numbers the title itself.
    QString nossoNumero = titulo.NossoNumero();
    QString digito;
    // There are three cases. When the bank numbers the title, an empty or all-zero nosso número
    // becomes eleven zeros with digit 0. When the beneficiary numbers it but left it empty, the
    // field stays empty with digit 0. Otherwise the digit is computed, for example P for portfolio
    // 09 and nosso número 2.
    if (cedente.ResponEmissao == tbBancoEmite && ehZeros(nossoNumero)) {
        nossoNumero = QString(11, QLatin1Char('0'));
        digito = QStringLiteral("0");
    } else if (nossoNumero.isEmpty()) {
        digito = QStringLiteral("0");
    } else {
        digito = CalcularDigitoVerificador(titulo);
    }

    // Looks up the kind of the title's original occurrence in OCORRENCIAS_REMESSA. A kind with no
    // row there, such as a registration, is sent as "01" at positions 109-110.
    const QString ocorrencia = codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01");

    // Instructions 157-160: protest days, then "other data" (31), then write-off days, else the
    // two instruction codes as given.
    V instrucao1, instrucao2;
    const DataHora vencimento = titulo.Vencimento();
    // A protest date later than the due date wins over occurrence 31 and over any write-off date.
    // For example, a protest five days after the due date with a blank Instrucao1 gives "00",
    // which is all zeros, so 157-158 carry "06" and 159-160 carry 5.
    if (titulo.DataProtesto().dias() > 0 && titulo.DataProtesto() > vencimento) {
        const QString i1 = codigoInstrucao(titulo.Instrucao1);
        instrucao1 = ehZeros(i1) ? QStringLiteral("06") : i1;
        instrucao2 = WholeDaysBetween(vencimento, titulo.DataProtesto());
    } else if (ocorrencia == QLatin1StringView("31")) {
        instrucao1 = 99;
        instrucao2 = 99;
    } else if (titulo.DataBaixa.dias() > 0 && titulo.DataBaixa > vencimento) {
        instrucao1 = codigoInstrucao(titulo.Instrucao2);
        instrucao2 = WholeDaysBetween(vencimento, titulo.DataBaixa);
    } else {
        // With no protest, no 31 and no later write-off, both pairs are the typed codes, and
        // blanks become "00".
        instrucao1 = codigoInstrucao(titulo.Instrucao1);
        instrucao2 = codigoInstrucao(titulo.Instrucao2);
    }

    // Fine with two implied decimals; a fixed amount becomes its percentage of the value.
    int64_t multa = 0;
    // PercentualMulta is a double, so it is turned into Dinheiro first and the rounding to two
    // places is done on that type. A percentage of 2.0 gives 200 cents, written as "0200" at
    // 67-70.
    const Dinheiro percentual = Dinheiro::deDouble(titulo.PercentualMulta);
    if (titulo.MultaValorFixo) {
        // A fixed fine is turned into a percentage of the document value. An amount of 5.00 on a
        // title of 250.00 gives 5.00 × 100 / 250.00 = 2.00, that is 200. Only a positive document
        // value is divided by; otherwise multa stays 0.
        if (titulo.ValorDocumento() > Dinheiro())
            multa = percentual.vezes(int64_t(100)).divididoPor(titulo.ValorDocumento()).arredondado(2).centavos();
    } else {
        multa = percentual.arredondado(2).centavos();
    }

    // sequencia is remessa.Count() + 1. After the header and one earlier title without messages,
    // Count() is 2, so this detail takes 3 and a type 2 record takes 4, which the next title's
    // Count() + 1 continues.
    const DetalheRemessa d{titulo,     cedente,    nossoNumero, digito,          ocorrencia,
                           instrucao1, instrucao2, multa,       titulo.Mensagem, remessa.Count() + 1};

    // Both records of the title are built before either is appended: a title that fails
    // leaves nothing behind.
    RegistroCnab detalhe;
    montarRegistro(LAYOUT_DETALHE, d, Nome, detalhe);
    // The first message line already fits in 335-394 of the detail, so a type 2 record is added
    // only when a second line exists. With one line or none, only the detail is written.
    if (titulo.Mensagem.size() > 1) {
        RegistroCnab mensagem;
        montarRegistro(LAYOUT_MENSAGEM, d, Nome, mensagem);
        remessa.adicionar(detalhe);
        remessa.adicionar(mensagem);
    } else {
        remessa.adicionar(detalhe);
    }
}

void TCobBancoBradesco::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

// Header (type 0). Only the positions read are listed; the bank's own checks of the header
// (literal RETORNO, bank number) happen before these.
namespace ret_header {
// Each return field gives a description, its positions inclusive, and how LinhaCnab reads it. All
// header fields are read as text; the two dates are converted later in LerRetorno400 by
// TextToDateDef.
constexpr CampoRetorno CodigoEmpresa{"Código da empresa", 27, 46, TC::Texto};
constexpr CampoRetorno NomeEmpresa{"Nome da empresa", 47, 76, TC::Texto};
// Read through inteiroOuPadrao and compared with Numero before any other check of the file.
constexpr CampoRetorno Banco{"Número do Bradesco na câmara de compensação", 77, 79, TC::Texto};
constexpr CampoRetorno DataGravacao{"Data da gravação do arquivo", 95, 100, TC::Texto};
// Five positions stored in NumeroArquivo. A value that does not read as a number gives 0.
constexpr CampoRetorno AvisoBancario{"Número do aviso bancário", 109, 113, TC::Texto};
constexpr CampoRetorno DataCredito{"Data do crédito", 380, 385, TC::Texto};
// Together with the detail and Pix arrays, these are what verificarRetorno receives through
// LAYOUTS_RETORNO.
constexpr CampoRetorno CAMPOS[] = {CodigoEmpresa, NomeEmpresa, Banco, DataGravacao, AvisoBancario, DataCredito};
}

// Detail (type 1): every position the reader uses.
namespace ret_detalhe {
// Positions 4-17 hold fourteen positions for a CNPJ, and the last eleven of them, 7-17, hold a
// CPF. LerRetorno400 chooses between Inscricao and InscricaoCPF by the type read at 2-3.
constexpr CampoRetorno TipoInscricao{"Tipo de inscrição da empresa", 2, 3, TC::Texto};
constexpr CampoRetorno Inscricao{"Número de inscrição da empresa", 4, 17, TC::Texto};
constexpr CampoRetorno InscricaoCPF{"Número do CPF da empresa", 7, 17, TC::Texto};
constexpr CampoRetorno Carteira{"Carteira", 22, 24, TC::Texto};
// Reads four of the five agency positions the remittance writes at 25-29. Position 25 is not read.
constexpr CampoRetorno Agencia{"Agência", 26, 29, TC::Texto};
constexpr CampoRetorno Conta{"Conta corrente", 30, 36, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta", 37, 37, TC::Texto};
constexpr CampoRetorno ControleParticipante{"Número de controle do participante", 38, 62, TC::Texto};
constexpr CampoRetorno NossoNumero{"Identificação do título no banco", 71, 81, TC::Texto};
// Read as text so that CodigoRetorno keeps the two characters as they came. The number for the
// table lookup is taken from the same text.
constexpr CampoRetorno Ocorrencia{"Identificação de ocorrência", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência no banco", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Número do documento", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data do vencimento do título", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno Tarifa{"Despesas de cobrança", 176, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Outras despesas / custas de protesto", 189, 201, TC::Valor};
constexpr CampoRetorno IOF{"IOF devido", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Abatimento concedido", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPago{"Valor pago", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Outros créditos", 280, 292, TC::Valor};
// A single character, A or D, read only for occurrence 19 in place of the five reason codes.
constexpr CampoRetorno MotivoProtesto{"Motivo do código de ocorrência", 295, 295, TC::Texto};
constexpr CampoRetorno DataCredito{"Data do crédito", 296, 301, TC::Data};
// Five reason codes of two positions each, read as numbers, so "08" arrives as 8. They are also
// gathered in MOTIVOS below so the reader can loop over them.
constexpr CampoRetorno Motivo1{"Motivo da rejeição 1", 319, 320, TC::Numero};
constexpr CampoRetorno Motivo2{"Motivo da rejeição 2", 321, 322, TC::Numero};
constexpr CampoRetorno Motivo3{"Motivo da rejeição 3", 323, 324, TC::Numero};
constexpr CampoRetorno Motivo4{"Motivo da rejeição 4", 325, 326, TC::Numero};
constexpr CampoRetorno Motivo5{"Motivo da rejeição 5", 327, 328, TC::Numero};
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, Inscricao, Carteira, Agencia, Conta, DigitoConta, ControleParticipante,
    NossoNumero, Ocorrencia, DataOcorrencia, NumeroDocumento, Vencimento, ValorTitulo, Tarifa,
    OutrasDespesas, IOF, Abatimento, Desconto, ValorPago, JurosMora, OutrosCreditos,
    MotivoProtesto, DataCredito, Motivo1, Motivo2, Motivo3, Motivo4, Motivo5,
};
// The order matters: index 0 is the first reason, which the reader treats apart from the other
// four.
constexpr std::array<CampoRetorno, 5> MOTIVOS{Motivo1, Motivo2, Motivo3, Motivo4, Motivo5};
}

// Record 4, after the record 1 of the same title when the agreement has Pix: the URL of the
// dynamic QR the bank made and its txid.
namespace ret_pix {
// Positions 2-28 repeat the title's identification. Of these, LerRetorno400 reads only the nosso
// número, to match the record with the title just created, and then reads the URL and txid.
constexpr CampoRetorno Carteira{"Carteira", 2, 4, TC::Texto};
constexpr CampoRetorno Agencia{"Agência", 5, 9, TC::Texto};
constexpr CampoRetorno Conta{"Conta corrente", 10, 16, TC::Texto};
constexpr CampoRetorno NossoNumero{"Nosso número", 17, 27, TC::Texto};
constexpr CampoRetorno DigitoNossoNumero{"Dígito do nosso número", 28, 28, TC::Texto};
constexpr CampoRetorno Url{"URL do QR Code", 29, 105, TC::Texto};
constexpr CampoRetorno TxId{"TXID", 106, 140, TC::Texto};
constexpr CampoRetorno CAMPOS[] = {Carteira, Agencia, Conta, NossoNumero, DigitoNossoNumero, Url, TxId};
}

// Maps the record type in position 1 to its field list for verificarRetorno. In the reading loop,
// only types 1 and 4 are used after the header.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
    {'4', "Pix (tipo 4)", ret_pix::CAMPOS},
};

// " 237" gives 237, while "" or "AB" gives padrao. Used with -1 for the bank number, so a blank
// field never equals Numero.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Occurrences whose first reason is a liquidation or write-off detail, recorded even when 00.
bool primeiroMotivoSempre(int ocorrencia)
{
    // For 02, 06, 09, 10, 15 and 17, a first reason 00 is kept and described from the tables, so
    // 06 with 00 gives "00-Titulo pago com dinheiro". For other occurrences a first 00 becomes
    // "Sem Motivo".
    switch (ocorrencia) {
    case 2: case 6: case 9: case 10: case 15: case 17: return true;
    default: return false;
    }
}

} // namespace

void TCobBancoBradesco::LerRetorno400(const TLinhasRetorno &retorno)
{
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // Checked before verificarRetorno, so a file whose header names another bank, or has blanks at
    // 77-79 (read as -1), is refused by this test alone.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    const QString codigoEmpresa = header.textoAparado(ret_header::CodigoEmpresa);
    const QString nomeEmpresa = header.textoAparado(ret_header::NomeEmpresa);
    // The bank's notice number serves as the file number. A value that is not numeric stores 0.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::AvisoBancario), 0);
    // Positions 95-100 are converted with hoje and with DataHora() as the default. DataCreditoLanc
    // on the next line reads 380-385 the same way.
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);
    boleto.DataCreditoLanc = TextToDateDef(header.texto(ret_header::DataCredito), u"DD/MM/YY", DataHora(), hoje);

    // The beneficiary's agency and account come from the first detail; a file without
    // details has none to check (its trailer is not a detail).
    const int primeiroDetalhe = retorno.primeiraDoTipo('1');

    TCobCedente &cedente = boleto.Cedente();
    if (primeiroDetalhe > 0) {
        const LinhaCnab d(retorno.linha(primeiroDetalhe), primeiroDetalhe + 1, hoje);
        const QString agencia = d.textoAparado(ret_detalhe::Agencia);
        const QString conta = d.textoAparado(ret_detalhe::Conta);
        const QString digitoConta = d.texto(ret_detalhe::DigitoConta);
        const int tipoInscricao = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0);
        // Bradesco writes 01 for a CPF and 02 for a CNPJ.
        const bool cpf = tipoInscricao == 1 || tipoInscricao == 11;
        // For a CPF, only the last eleven of the fourteen positions are taken, so the filler at
        // 4-6 is not passed to setCNPJCPF.
        const QString inscricao = cpf ? d.texto(ret_detalhe::InscricaoCPF) : d.texto(ret_detalhe::Inscricao);

        // Without LeCedenteRetorno, agency and account from the first detail must match the
        // configured beneficiary through ValidarDadosRetorno. With it, they replace the
        // beneficiary's data instead. TipoInscricao is set from the file in both cases.
        if (!boleto.LeCedenteRetorno) ValidarDadosRetorno(agencia, conta);
        cedente.TipoInscricao = cpf ? pFisica : pJuridica;
        if (boleto.LeCedenteRetorno) {
            try {
                cedente.setCNPJCPF(inscricao);
            } catch (const ErroCobranca &) {
                // The file's own number is taken as it comes; a bad one is left out.
            }
            cedente.setAgencia(agencia);
            // No agency digit is read from the file, so "0" is stored in its place. The account
            // digit comes from position 37 as read.
            cedente.AgenciaDigito = QStringLiteral("0");
            cedente.setConta(conta);
            cedente.ContaDigito = digitoConta;
        }
    }

    if (boleto.LeCedenteRetorno) {
        cedente.CodigoCedente = codigoEmpresa;
        cedente.Nome = nomeEmpresa;
    } else if (codigoEmpresa != FillLeft(cedente.CodigoCedente, 20, QLatin1Char('0'))) {
        throw ErroCobranca(QStringLiteral("Código da Empresa do arquivo inválido"));
    }

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is emptied even when the file has no details. With fewer than 3 lines, only header
    // and trailer fit. The reservation counts every line but those two, which is enough for one
    // title per line.
    lista.Clear();
    if (retorno.Count() < 3) return;
    lista.reserve(retorno.Count() - 2);

    TCobTitulo *ultimo = nullptr;   // the title of the last record 1, for its Pix record
    // The loop starts at 1 to pass over the header. It walks to the last line, and the trailer is
    // skipped by its type.
    for (int i = 1; i < retorno.Count(); ++i) {
        const QByteArrayView linha = retorno.linha(i);
        // A type 4 record that comes before any detail has no title to attach to. It falls through
        // to the type test below, which skips it.
        if (!linha.isEmpty() && linha[0] == '4' && ultimo) {
            // The record names its title: one of another nosso número is no QR of this one.
            const LinhaCnab p(linha, i + 1, hoje);
            // Leading zeros are removed on both sides, so "00000000002" in the Pix record matches
            // a title whose nosso número reads "2".
            if (TrimLeadingZeros(p.textoAparado(ret_pix::NossoNumero)) == TrimLeadingZeros(ultimo->NossoNumero()))
                LerPixDaUrl(*ultimo, p.textoAparado(ret_pix::Url), p.texto(ret_pix::TxId));
            // A type 4 record never creates a title, whether or not it matched.
            continue;
        }
        if (linha.isEmpty() || linha[0] != '1') continue;
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        // The new title's address is kept in ultimo, so that a type 4 record that follows can fill
        // in its QR data.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.setCarteira(d.texto(c::Carteira));
        t.SeuNumero = d.texto(c::ControleParticipante);
        t.setNossoNumero(d.texto(c::NossoNumero));

        const QString codigo = d.texto(c::Ocorrencia);
        const int ocorrencia = inteiroOuPadrao(codigo, 0);
        // An unreadable code gives 0, which has no row in OCORRENCIAS_RETORNO and so maps to
        // toRetornoOutrasOcorrencias. CodigoRetorno still keeps the raw text.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        // ValorRecebido takes the amount paid at 254-266. Fees, interest and credits each keep
        // their own field and are not combined here.
        t.ValorRecebido = d.valor(c::ValorPago);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        t.DataCredito = d.data(c::DataCredito);

        // Reasons: the protest answer (A accepted, D refused) for 19, the five reason codes
        // otherwise.
        const TCobTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // Occurrence 19 records only the protest answer. Any character other than A, including a
        // blank, is described as desprezado, and continue skips the reason codes entirely.
        if (ocorrencia == 19) {
            const QString resposta = d.texto(c::MotivoProtesto);
            t.MotivoRejeicaoComando.append(resposta);
            t.DescricaoMotivoRejeicaoComando.append(resposta == QLatin1StringView("A")
                                                        ? QStringLiteral("A - Aceito")
                                                        : QStringLiteral("D - Desprezado"));
            continue;
        }
        // For occurrence 03 with codes 08 00 48 00 00, index 0 adds "08-Nosso número inválido",
        // indexes 1, 3 and 4 are skipped as zero, and index 2 adds "48-CEP inválido". The two
        // lists therefore grow in step.
        for (std::size_t m = 0; m < c::MOTIVOS.size(); ++m) {
            const int motivo = int(d.numero(c::MOTIVOS[m]));
            // Only the first reason can be recorded as 00. A zero in any later slot means the slot
            // is empty.
            if (m == 0 && motivo == 0 && !primeiroMotivoSempre(ocorrencia)) {
                t.MotivoRejeicaoComando.append(QStringLiteral("00"));
                t.DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
                continue;
            }
            if (m > 0 && motivo == 0) continue;
            // The code is written with at least two digits, so 8 becomes "08". The description is
            // looked up with the occurrence's kind, because the same number means different things
            // under different occurrences.
            t.MotivoRejeicaoComando.append(ZeroFillInt(motivo, 2));
            t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110 of a return detail).
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {"06", toRetornoLiquidado, "06-Liquidação Normal"},
    {"09", toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {"10", toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {"11", toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {"14", toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {"15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {"16", toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {"18", toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {"21", toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {"22", toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {"23", toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {"24", toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {"25", toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {"27", toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {"28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {"29", toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {"30", toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {"32", toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {"33", toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {"34", toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {"35", toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {"40", toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {"55", toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {"68", toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {"69", toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {"73", toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    {"74", toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// Reasons (positions 319-328), by the occurrence they come with.
// Motives HSBC files under the same codes and texts: rejected data changes, refused commands
// (but 94) and the tariffs of occurrence 28 (what the amount at 176-188 paid for).
constexpr LinhaMotivo MOTIVOS_COMPARTILHADOS[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 5, "05-Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 8, "08-Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 15, "15-Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 16, "16-Data de vencimento inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 17, "17-Data de vencimento anterior à data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 24, "24-Data de emissão inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 26, "26-Código de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 27, "27-Valor/taxa de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 28, "28-Código de desconto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 29, "29-Valor do desconto maior/igual ao valor do título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 30, "30-Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 31, "31-Concessão de desconto - já existe desconto anterior"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 32, "32-Valor do IOF inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 33, "33-Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 34, "34-Valor do abatimento maior/igual ao valor do título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 38, "38-Prazo para protesto/negativação inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 39, "39-Pedido de protesto/negativação não permitido para o título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 40, "40-Título com ordem de protesto/negativação emitida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 42, "42-Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 46, "46-Tipo/número de inscrição do pagador inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 48, "48-CEP inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 53, "53-Tipo/número de inscrição do pagador/avalista inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 54, "54-Pagador/avalista não informado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 57, "57-Código da multa inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 58, "58-Data da multa inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 60, "60-Movimento para título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 79, "79-Data de juros de mora inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 80, "80-Data do desconto inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com pagamento vinculado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail do pagador não lido no prazo de 5 dias"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail do pagador não recebido"},
    {toRetornoComandoRecusado, 1, "01-Código do banco inválido"},
    {toRetornoComandoRecusado, 2, "02-Código do registro detalhe inválido"},
    {toRetornoComandoRecusado, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoComandoRecusado, 5, "05-Código de ocorrência não numérico"},
    {toRetornoComandoRecusado, 7, "07-Agência/conta/dígito inválidos"},
    {toRetornoComandoRecusado, 8, "08-Nosso número inválido"},
    {toRetornoComandoRecusado, 10, "10-Carteira inválida"},
    {toRetornoComandoRecusado, 15, "15-Características da cobrança incompatíveis"},
    {toRetornoComandoRecusado, 16, "16-Data de vencimento inválida"},
    {toRetornoComandoRecusado, 17, "17-Data de vencimento anterior à data de emissão"},
    {toRetornoComandoRecusado, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoComandoRecusado, 20, "20-Valor do título inválido"},
    {toRetornoComandoRecusado, 21, "21-Espécie do título inválida"},
    {toRetornoComandoRecusado, 22, "22-Espécie não permitida para a carteira"},
    {toRetornoComandoRecusado, 24, "24-Data de emissão inválida"},
    {toRetornoComandoRecusado, 28, "28-Código de desconto via Telebradesco inválido"},
    {toRetornoComandoRecusado, 29, "29-Valor do desconto maior/igual ao valor do título"},
    {toRetornoComandoRecusado, 30, "30-Desconto a conceder não confere"},
    {toRetornoComandoRecusado, 31, "31-Concessão de desconto - já existe desconto anterior"},
    {toRetornoComandoRecusado, 33, "33-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, 34, "34-Valor do abatimento maior/igual ao valor do título"},
    {toRetornoComandoRecusado, 36, "36-Concessão de abatimento - já existe abatimento anterior"},
    {toRetornoComandoRecusado, 38, "38-Prazo para protesto/negativação inválido"},
    {toRetornoComandoRecusado, 39, "39-Pedido de protesto/negativação não permitido para o título"},
    {toRetornoComandoRecusado, 40, "40-Título com ordem de protesto/negativação emitida"},
    {toRetornoComandoRecusado, 41, "41-Pedido de sustação/exclusão para título sem instrução de protesto/negativação"},
    {toRetornoComandoRecusado, 42, "42-Código para baixa/devolução inválido"},
    {toRetornoComandoRecusado, 45, "45-Nome do pagador não informado"},
    {toRetornoComandoRecusado, 46, "46-Tipo/número de inscrição do pagador inválidos"},
    {toRetornoComandoRecusado, 47, "47-Endereço do pagador não informado"},
    {toRetornoComandoRecusado, 48, "48-CEP inválido"},
    {toRetornoComandoRecusado, 50, "50-CEP referente a um banco correspondente"},
    {toRetornoComandoRecusado, 53, "53-Tipo de inscrição do pagador/avalista inválido"},
    {toRetornoComandoRecusado, 60, "60-Movimento para título não cadastrado"},
    {toRetornoComandoRecusado, 85, "85-Título com pagamento vinculado"},
    {toRetornoComandoRecusado, 86, "86-Seu número inválido"},
    {toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
    {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
    {toRetornoDebitoTarifas, 4, "04-Tarifa de protesto"},
    {toRetornoDebitoTarifas, 5, "05-Tarifa de outras instruções"},
    {toRetornoDebitoTarifas, 6, "06-Tarifa de outras ocorrências"},
    {toRetornoDebitoTarifas, 8, "08-Custas de protesto"},
    {toRetornoDebitoTarifas, 12, "12-Tarifa de registro"},
    {toRetornoDebitoTarifas, 13, "13-Tarifa título pago no Bradesco"},
    {toRetornoDebitoTarifas, 14, "14-Tarifa título pago compensação"},
    {toRetornoDebitoTarifas, 15, "15-Tarifa título baixado não pago"},
    {toRetornoDebitoTarifas, 16, "16-Tarifa alteração de vencimento"},
    {toRetornoDebitoTarifas, 17, "17-Tarifa concessão de abatimento"},
    {toRetornoDebitoTarifas, 18, "18-Tarifa cancelamento de abatimento"},
    {toRetornoDebitoTarifas, 19, "19-Tarifa concessão de desconto"},
    {toRetornoDebitoTarifas, 20, "20-Tarifa cancelamento de desconto"},
    {toRetornoDebitoTarifas, 21, "21-Tarifa título pago CICS"},
    {toRetornoDebitoTarifas, 22, "22-Tarifa título pago Internet"},
    {toRetornoDebitoTarifas, 23, "23-Tarifa título pago terminal gerencial serviços"},
    {toRetornoDebitoTarifas, 24, "24-Tarifa título pago Pag-Contas"},
    {toRetornoDebitoTarifas, 25, "25-Tarifa título pago Fone Fácil"},
    {toRetornoDebitoTarifas, 26, "26-Tarifa título débito postagem"},
    {toRetornoDebitoTarifas, 27, "27-Tarifa impressão de títulos pendentes"},
    {toRetornoDebitoTarifas, 28, "28-Tarifa título pago BDN"},
    {toRetornoDebitoTarifas, 29, "29-Tarifa título pago terminal multifunção"},
    {toRetornoDebitoTarifas, 30, "30-Impressão de títulos baixados"},
    {toRetornoDebitoTarifas, 31, "31-Impressão de títulos pagos"},
    {toRetornoDebitoTarifas, 32, "32-Tarifa título pago Pagfor"},
    {toRetornoDebitoTarifas, 33, "33-Tarifa registro/pagamento guichê caixa"},
    {toRetornoDebitoTarifas, 34, "34-Tarifa título pago retaguarda"},
    {toRetornoDebitoTarifas, 35, "35-Tarifa título pago subcentro"},
    {toRetornoDebitoTarifas, 36, "36-Tarifa título pago cartão de crédito"},
    {toRetornoDebitoTarifas, 37, "37-Tarifa título pago compensação eletrônica"},
    {toRetornoDebitoTarifas, 38, "38-Tarifa título baixado pago em cartório"},
    {toRetornoDebitoTarifas, 39, "39-Tarifa título baixado acerto banco"},
    {toRetornoDebitoTarifas, 40, "40-Baixa registro em duplicidade"},
    {toRetornoDebitoTarifas, 41, "41-Tarifa título baixado decurso de prazo"},
    {toRetornoDebitoTarifas, 42, "42-Tarifa título baixado judicialmente"},
    {toRetornoDebitoTarifas, 43, "43-Tarifa título baixado via remessa"},
    {toRetornoDebitoTarifas, 44, "44-Tarifa título baixado rastreamento"},
    {toRetornoDebitoTarifas, 45, "45-Tarifa título baixado conforme pedido"},
    {toRetornoDebitoTarifas, 46, "46-Tarifa título baixado protestado"},
    {toRetornoDebitoTarifas, 47, "47-Tarifa título baixado para devolução"},
    {toRetornoDebitoTarifas, 48, "48-Tarifa título baixado franco pagamento"},
    {toRetornoDebitoTarifas, 49, "49-Tarifa título baixado sustado/retirado de cartório"},
    {toRetornoDebitoTarifas, 50, "50-Tarifa título baixado sustado sem remessa a cartório"},
    {toRetornoDebitoTarifas, 51, "51-Tarifa título transferido para desconto"},
    {toRetornoDebitoTarifas, 52, "52-Cobrado baixa manual"},
    {toRetornoDebitoTarifas, 53, "53-Baixa por acerto cliente"},
    {toRetornoDebitoTarifas, 54, "54-Tarifa baixa por contabilidade"},
    {toRetornoDebitoTarifas, 55, "55-Tarifa tentativa de consulta de débito automático"},
    {toRetornoDebitoTarifas, 56, "56-Tarifa crédito on-line"},
    {toRetornoDebitoTarifas, 57, "57-Tarifa registro/pagamento Bradesco Expresso"},
    {toRetornoDebitoTarifas, 58, "58-Tarifa emissão papeleta"},
    {toRetornoDebitoTarifas, 59, "59-Tarifa fornecimento de papeleta semipreenchida"},
    {toRetornoDebitoTarifas, 60, "60-Acondicionador de papeletas (RPB)"},
    {toRetornoDebitoTarifas, 61, "61-Acondicionador de papeletas (RPB) personalizado"},
    {toRetornoDebitoTarifas, 62, "62-Papeleta formulário branco"},
    {toRetornoDebitoTarifas, 63, "63-Formulário A4 serrilhado"},
    {toRetornoDebitoTarifas, 64, "64-Fornecimento de softwares de transmissão"},
    {toRetornoDebitoTarifas, 65, "65-Fornecimento de softwares de consulta"},
    {toRetornoDebitoTarifas, 66, "66-Fornecimento de microcomputador completo"},
    {toRetornoDebitoTarifas, 67, "67-Fornecimento de modem"},
    {toRetornoDebitoTarifas, 68, "68-Fornecimento de máquina de fax"},
    {toRetornoDebitoTarifas, 69, "69-Fornecimento de máquinas óticas"},
    {toRetornoDebitoTarifas, 70, "70-Fornecimento de impressoras"},
    {toRetornoDebitoTarifas, 71, "71-Reativação de título"},
    {toRetornoDebitoTarifas, 72, "72-Alteração de produto negociado"},
    {toRetornoDebitoTarifas, 73, "73-Tarifa emissão de contra recibo"},
    {toRetornoDebitoTarifas, 74, "74-Tarifa emissão de 2ª via de recibo do pagador"},
    {toRetornoDebitoTarifas, 75, "75-Tarifa regravação de arquivo retorno"},
    {toRetornoDebitoTarifas, 76, "76-Arquivo de títulos a vencer mensal"},
    {toRetornoDebitoTarifas, 77, "77-Listagem auxiliar de crédito"},
    {toRetornoDebitoTarifas, 78, "78-Tarifa cadastro de cartela de instrução permanente"},
    {toRetornoDebitoTarifas, 79, "79-Canalização de crédito"},
    {toRetornoDebitoTarifas, 80, "80-Cadastro de mensagem fixa"},
    {toRetornoDebitoTarifas, 81, "81-Tarifa reapresentação automática de título"},
    {toRetornoDebitoTarifas, 82, "82-Tarifa registro de título com débito automático"},
    {toRetornoDebitoTarifas, 83, "83-Tarifa rateio de crédito"},
    {toRetornoDebitoTarifas, 84, "84-Emissão de papeleta sem valor"},
    {toRetornoDebitoTarifas, 85, "85-Sem uso"},
    {toRetornoDebitoTarifas, 86, "86-Cadastro de reembolso de diferença"},
    {toRetornoDebitoTarifas, 87, "87-Relatório de fluxo de pagamento"},
    {toRetornoDebitoTarifas, 88, "88-Emissão de extrato de movimentação da carteira"},
    {toRetornoDebitoTarifas, 89, "89-Mensagem no campo local de pagamento"},
    {toRetornoDebitoTarifas, 90, "90-Tarifa de emissão de boleto enviado ao pagador"},
    {toRetornoDebitoTarifas, 91, "91-Tarifa de envio de aviso de cobrança"},
    {toRetornoDebitoTarifas, 92, "92-Tarifa de título baixado por pagamento direto ao beneficiário"},
    {toRetornoDebitoTarifas, 93, "93-Tarifa de manutenção de título vencido"},
    {toRetornoDebitoTarifas, 94, "94-Tarifa de alteração de nome e endereço do pagador"},
    {toRetornoDebitoTarifas, 95, "95-Tarifa de alteração de seu número"},
    {toRetornoDebitoTarifas, 96, "96-Tarifa de alteração de espécie do título"},
    {toRetornoDebitoTarifas, 97, "97-Tarifa de alteração de outros dados"},
    {toRetornoDebitoTarifas, 98, "98-Tarifa de instrução de protesto por meio eletrônico"},
    {toRetornoDebitoTarifas, 99, "99-Tarifa de sustação de protesto por meio eletrônico"},
    {toRetornoDebitoTarifas, 100, "100-Tarifa de negativação"},
    {toRetornoDebitoTarifas, 101, "101-Tarifa de exclusão de negativação"},
    {toRetornoDebitoTarifas, 102, "102-Tarifa de envio de e-mail ao pagador"},
    {toRetornoDebitoTarifas, 103, "103-Tarifa de envio de SMS ao pagador"},
    {toRetornoDebitoTarifas, 104, "104-Tarifa de título pago por Pix"},
    {toRetornoDebitoTarifas, 105, "105-Tarifa de boleto híbrido (Pix) registrado"},
    {toRetornoDebitoTarifas, 106, "106-Tarifa de consulta de situação do título"},
    {toRetornoDebitoTarifas, 107, "107-Tarifa de informação de título pago via arquivo"},
};

// This table is searched before the shared one. Rows are keyed by kind and code, so 15 under
// occurrence 06 means payment by cheque, while under 27 it means invalid portfolio, agency,
// account or nosso número.
constexpr LinhaMotivo MOTIVOS[] = {
    // 02 - Entrada confirmada
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 1, "01-Codigo de banco inválido"},
    {toRetornoRegistroConfirmado, 4, "04-Código do movimento não permitido para a carteira"},
    {toRetornoRegistroConfirmado, 15, "15-Características da cobrança incompatíveis"},
    {toRetornoRegistroConfirmado, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoRegistroConfirmado, 21, "21-Espécie do título inválido"},
    {toRetornoRegistroConfirmado, 24, "24-Data da emissão inválida"},
    {toRetornoRegistroConfirmado, 38, "38-Prazo para protesto/negativação inválido"},
    {toRetornoRegistroConfirmado, 39, "39-Pedido para protesto/negativação não permitido para o título"},
    {toRetornoRegistroConfirmado, 43, "43-Prazo para baixa e devolução inválido"},
    {toRetornoRegistroConfirmado, 45, "45-Nome do pagador inválido"},
    {toRetornoRegistroConfirmado, 46, "46-Tipo/número de inscrição do pagador inválidos"},
    {toRetornoRegistroConfirmado, 47, "47-Endereço do pagador não informado"},
    {toRetornoRegistroConfirmado, 48, "48-CEP inválido"},
    {toRetornoRegistroConfirmado, 50, "50-CEP referente a banco correspondente"},
    {toRetornoRegistroConfirmado, 53, "53-Número de inscrição do pagador/avalista inválidos (CPF/CNPJ)"},
    {toRetornoRegistroConfirmado, 54, "54-Pagador/avalista não informado"},
    {toRetornoRegistroConfirmado, 67, "67-Débito automático agendado"},
    {toRetornoRegistroConfirmado, 68, "68-Débito não agendado - erro nos dados de remessa"},
    {toRetornoRegistroConfirmado, 69, "69-Débito não agendado - pagador não consta no cadastro de autorizante"},
    {toRetornoRegistroConfirmado, 70, "70-Débito não agendado - beneficiário não autorizado pelo pagador"},
    {toRetornoRegistroConfirmado, 71, "71-Débito não agendado - beneficiário não participa da modalidade de débito automático"},
    {toRetornoRegistroConfirmado, 72, "72-Débito não agendado - código de moeda diferente de R$"},
    {toRetornoRegistroConfirmado, 73, "73-Débito não agendado - data de vencimento inválida/vencida"},
    {toRetornoRegistroConfirmado, 75, "75-Débito não agendado - tipo do número de inscrição do pagador debitado inválido"},
    {toRetornoRegistroConfirmado, 76, "76-Pagador eletrônico DDA"},
    {toRetornoRegistroConfirmado, 86, "86-Seu número do documento inválido"},
    {toRetornoRegistroConfirmado, 89, "89-E-mail do pagador não enviado - título com débito automático"},
    {toRetornoRegistroConfirmado, 90, "90-E-mail do pagador não enviado - título de cobrança sem registro"},

    // 03 - Entrada rejeitada
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoRegistroRecusado, 3, "03-Codigo da Ocorrencia Invalida"},
    {toRetornoRegistroRecusado, 4, "04-Código de ocorrência não permitida para a carteira"},
    {toRetornoRegistroRecusado, 5, "05-Código de ocorrência não numérico"},
    {toRetornoRegistroRecusado, 7, "07-Agência/conta/dígito inválido"},
    {toRetornoRegistroRecusado, 8, "08-Nosso número inválido"},
    {toRetornoRegistroRecusado, 9, "09-Nosso número duplicado"},
    {toRetornoRegistroRecusado, 10, "10-Carteira inválida"},
    {toRetornoRegistroRecusado, 13, "13-Identificação da emissão do boleto inválida"},
    {toRetornoRegistroRecusado, 16, "16-Data de vencimento inválida"},
    {toRetornoRegistroRecusado, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoRegistroRecusado, 20, "20-Valor do título inválido"},
    {toRetornoRegistroRecusado, 21, "21-Espécie do título inválida"},
    {toRetornoRegistroRecusado, 22, "22-Espécie não permitida para a carteira"},
    {toRetornoRegistroRecusado, 24, "24-Data de emissão inválida"},
    {toRetornoRegistroRecusado, 28, "28-Código do desconto inválido"},
    {toRetornoRegistroRecusado, 38, "38-Prazo para protesto/negativação inválido"},
    {toRetornoRegistroRecusado, 44, "44-Agência do beneficiário não prevista"},
    {toRetornoRegistroRecusado, 45, "45-Nome do pagador não informado"},
    {toRetornoRegistroRecusado, 46, "46-Tipo/número de inscrição do pagador inválidos"},
    {toRetornoRegistroRecusado, 47, "47-Endereço do pagador não informado"},
    {toRetornoRegistroRecusado, 48, "48-CEP inválido"},
    {toRetornoRegistroRecusado, 50, "50-CEP irregular - banco correspondente"},
    {toRetornoRegistroRecusado, 63, "63-Entrada para título já cadastrado"},
    {toRetornoRegistroRecusado, 65, "65-Limite excedido"},
    {toRetornoRegistroRecusado, 66, "66-Número de autorização inexistente"},
    {toRetornoRegistroRecusado, 68, "68-Débito não agendado - erro nos dados de remessa"},
    {toRetornoRegistroRecusado, 69, "69-Débito não agendado - pagador não consta no cadastro de autorizante"},
    {toRetornoRegistroRecusado, 70, "70-Débito não agendado - beneficiário não autorizado pelo pagador"},
    {toRetornoRegistroRecusado, 71, "71-Débito não agendado - beneficiário não participa do débito automático"},
    {toRetornoRegistroRecusado, 72, "72-Débito não agendado - código de moeda diferente de R$"},
    {toRetornoRegistroRecusado, 73, "73-Débito não agendado - data de vencimento inválida"},
    {toRetornoRegistroRecusado, 74, "74-Débito não agendado - conforme seu pedido, título não registrado"},
    {toRetornoRegistroRecusado, 75, "75-Débito não agendado - tipo de número de inscrição do debitado inválido"},

    // 06 - Liquidação normal
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},

    // 15 - Liquidação em cartório; 17 - Liquidação após baixa ou título não registrado
    {toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},

    // 09 - Baixado automaticamente via arquivo
    {toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},

    // 10 - Baixado conforme instruções da agência
    {toRetornoBaixadoInstAgencia, 0, "00-Baixado conforme instruções da agência"},
    {toRetornoBaixadoInstAgencia, 14, "14-Título protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15-Título excluído"},
    {toRetornoBaixadoInstAgencia, 16, "16-Título baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20-Título baixado e transferido para desconto"},

    // 24 - Entrada rejeitada por CEP irregular
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},

    // 27 - Baixa rejeitada
    {toRetornoBaixaRejeitada, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07-Agência/conta/dígito inválidos"},
    {toRetornoBaixaRejeitada, 8, "08-Nosso número inválido"},
    {toRetornoBaixaRejeitada, 10, "10-Carteira inválida"},
    {toRetornoBaixaRejeitada, 15, "15-Carteira/agência/conta/nosso número inválidos"},
    {toRetornoBaixaRejeitada, 40, "40-Título com ordem de protesto emitida"},
    {toRetornoBaixaRejeitada, 42, "42-Código para baixa/devolução via Telebradesco inválido"},
    {toRetornoBaixaRejeitada, 60, "60-Movimento para título não cadastrado"},
    {toRetornoBaixaRejeitada, 77, "77-Transferência para desconto não permitida para a carteira do título"},
    {toRetornoBaixaRejeitada, 85, "85-Título com pagamento vinculado"},

    // 28 - Débito de tarifas/custas (codes 2 to 107 in MOTIVOS_COMPARTILHADOS)
    {toRetornoDebitoTarifas, 110, "110-Tarifa de títulos pagos em correspondente bancário"},

    // 29 - Ocorrências do pagador
    {toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
    {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},

    // 30 - Alteração de outros dados rejeitada: all in MOTIVOS_COMPARTILHADOS

    // 32 - Instrução rejeitada (the others in MOTIVOS_COMPARTILHADOS)
    {toRetornoComandoRecusado, 94, "94-Título penhorado - instrução não liberada pela agência"},

    // 35 - Desagendamento do débito automático
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82-Tentativas esgotadas, pendente"},
    {toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo pagador e mantido pendente, conforme negociação"},
    {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo pagador e baixado, conforme negociação"},
};

} // namespace

// Gives the shared table external linkage as a span over the constexpr array, which exists for the
// whole run of the program.
std::span<const LinhaMotivo> motivosCompartilhadosBradesco()
{
    return MOTIVOS_COMPARTILHADOS;
}

TCobTipoOcorrencia TCobBancoBradesco::CodOcorrenciaToTipo(int codigo) const
{
    // Matches the integer against the two-digit codes: 6 finds "06" and gives toRetornoLiquidado.
    // A code with no row, such as 26, gives toRetornoOutrasOcorrencias.
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoBradesco::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // Reverse lookup in the same table. A kind with no row answers "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoBradesco::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // Goes through the code, so the text is the row's own, which starts with the code:
    // toRetornoLiquidado gives "06" and then "06-Liquidação Normal".
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

QString TCobBancoBradesco::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // Bank table first, shared table second. Occurrence 32 with code 94 is found only in MOTIVOS,
    // with code 8 only in MOTIVOS_COMPARTILHADOS, and with code 110 under occurrence 28 only in
    // MOTIVOS.
    if (const char *descricao = descricaoMotivo(MOTIVOS, tipo, codMotivo))
        return QString::fromUtf8(descricao);
    // When neither table has the pair, the text is built from the number: occurrence 06 with code
    // 7 gives "07 - Outros Motivos".
    if (const char *descricao = descricaoMotivo(motivosCompartilhadosBradesco(), tipo, codMotivo))
        return QString::fromUtf8(descricao);
    // At least two digits: a three-digit code is not cut to another one.
    return QStringLiteral("%1 - Outros Motivos").arg(codMotivo, 2, 10, QLatin1Char('0'));
}

TCobTipoOcorrencia TCobBancoBradesco::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Reads remittance codes back into kinds, including 22, 68 and 69. Any other code, such as 01,
    // is taken as a registration.
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoBradesco::TabelasCnab() const
{
    // Describes the four record layouts the remittance writes, in file order: header, detail, type
    // 2 message and the common 400-position trailer. The return layouts are not listed.
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE),
            descreverTabela(LAYOUT_MENSAGEM), descreverTabela(LAYOUT_TRAILER_400)};
}
