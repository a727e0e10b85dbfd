// HSBC (399), CNAB 400, registered (CSB) and unregistered (CNR) collection, in the order of the
// bank's manual.
#include "bancos/HSBC.h"
#include "bancos/Bradesco.h"

#include "base/Textos.h"
#include "boleto/ErroCobranca.h"
#include "boleto/NumeroNoCampo.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <array>
#include <cmath>

namespace {
using V = ValorCampo;

// The carteira as the two kinds of collection compare it: without surrounding blanks and,
// when it is a number, without its leading zeros.
QString carteiraComparada(const QString &carteira)
{
    // Surrounding blanks go first, so " 001 " and "001" compare alike. Only an all-digit text
    // loses its leading zeros: "001" becomes "1", "002" becomes "2", while "CSB" or "CNR" is kept
    // exactly as typed, case included.
    const QString t = carteira.trimmed();
    return IsDigitsOnly(t) ? TrimLeadingZeros(t) : t;
}

// A text of digits read as a number; anything else is the number reader's conversion error.
int64_t numeroDoTexto(const QString &texto, const char *campo)
{
    // The text is trimmed before conversion, so surrounding spaces are accepted. Empty text, inner
    // blanks, letters, a sign with no digits, or a value beyond 64 bits all leave ok false.
    bool ok = false;
    const int64_t v = texto.trimmed().toLongLong(&ok);
    // A negative number is refused as well as a failed conversion. The message names the field
    // through the caller's `campo` text and quotes the untrimmed input.
    if (!ok || v < 0)
        throw ErroCobranca(QStringLiteral("HSBC: %1 \"%2\" não é um número válido.").arg(QString::fromUtf8(campo), texto));
    return v;
}
} // namespace

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoHSBC::TCobBancoHSBC(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Bank 399 with check digit 9. The agency, account and carteira sizes are fixed here.
    Numero = 399;
    Digito = 9;
    Nome = QStringLiteral("HSBC");
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 3;
    // Thirteen is only the starting value. CalcularTamMaximoNossoNumero rewrites
    // TamanhoMaximoNossoNum on every call, to 5 for CSB and 13 for anything else.
    TamanhoMaximoNossoNum = 13;
}

// The carteira setter keeps "1" and "2" as "001" and "002": both forms are the same product.
bool TCobBancoHSBC::ehCSB(const QString &carteira)
{
    // The comparison is case-sensitive. "csb" matches neither kind, while "1", "01" and "001" all
    // reach "1" through carteiraComparada.
    const QString c = carteiraComparada(carteira);
    return c == QLatin1StringView("CSB") || c == QLatin1StringView("1");
}

// A carteira that is neither CSB nor CNR is refused only by MontarCodigoBarras. The size, printed
// nosso número and beneficiary field treat every non-CSB carteira the CNR way.
bool TCobBancoHSBC::ehCNR(const QString &carteira)
{
    const QString c = carteiraComparada(carteira);
    return c == QLatin1StringView("CNR") || c == QLatin1StringView("2");
}

// ============================================================================================
// 2. Nosso-número size and check digits
// ============================================================================================

int TCobBancoHSBC::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                                const QString &)
{
    // A return file's number is the bank's: taken as written, whatever its size.
    if (m_lendoRetorno) return std::max<int>(int(nossoNumero.size()), 1);
    // The return-file branch is tested first, so reading a file needs no carteira. Only while
    // m_lendoRetorno is false must a carteira be set before the size can be chosen.
    if (carteira.trimmed().isEmpty())
        throw ErroCobranca(QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    // Each carteira has its own size: a CSB title before it does not shorten a CNR number.
    TamanhoMaximoNossoNum = ehCSB(carteira) ? 5 : 13;
    // The member is returned as well as stored, so later code reading TamanhoMaximoNossoNum sees
    // the size of the last carteira asked about.
    return TamanhoMaximoNossoNum;
}

// Modulo is a shared member that MontarCampoNossoNumero also configures with MultiplicadorFinal 7.
// Each use here therefore begins with CalculoPadrao before its document is set, and the result is
// the digit of that single pass.
QString TCobBancoHSBC::digitoPadrao(const QString &texto)
{
    // Must come before Documento and Calcular. Calling it afterwards would leave the previous
    // configuration in effect for this calculation.
    Modulo.CalculoPadrao();
    Modulo.Documento = texto;
    Modulo.Calcular();
    return QString::number(Modulo.DigitoFinal());
}

QString TCobBancoHSBC::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // At most the last 13 characters are kept, then zeros are added on the left to reach 13. For
    // example, "123" becomes "0000000000123", and a 15-character number loses its first two
    // characters.
    const QString base = FillLeft(titulo.NossoNumero().right(13), 13, QLatin1Char('0'));
    // The first digit covers only the padded 13-character number. It is also part of the second
    // calculation's input.
    const QString d1 = digitoPadrao(base);
    // Number with its digit and the "4" of the due-date key, beneficiary code and due date
    // (ddmmyy) added as numbers: at most fifteen digits, exact in 64 bits.
    const QString vencimento = titulo.Vencimento().ehZero() ? QStringLiteral("301299")
                                                            : titulo.Vencimento().formatar(QStringLiteral("ddMMyy"));
    // The three texts are added as integers. For example, base "0000000000123" with d1 "5" gives
    // 12354; adding code 1234567 and due date 150325 gives 1397246, and the second digit is taken
    // over that total. A non-numeric beneficiary code throws here.
    const int64_t soma = numeroDoTexto(base + d1 + QLatin1Char('4'), "o nosso número")
                         + numeroDoTexto(CobBoleto().Cedente().CodigoCedente, "o código do beneficiário")
                         + numeroDoTexto(vencimento, "o vencimento");
    // Always three characters: the first digit, the literal "4", then the digit of the sum's
    // decimal text.
    return d1 + QLatin1Char('4') + digitoPadrao(QString::number(soma));
}

// ============================================================================================
// 3. Printed fields
// ============================================================================================

QString TCobBancoHSBC::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Every non-CSB carteira prints the number as stored, a hyphen and the three-character
    // verifier. For example, "123" with verifier "549" prints "123-549".
    if (!ehCSB(titulo.Carteira()))
        return titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(titulo);

    // Registered: agreement (five digits) and the five-digit number, or a number of ten.
    const QString nosso = titulo.NossoNumero();
    // Six or more characters are taken as already carrying the agreement, and only their last ten
    // are used. Shorter numbers are prefixed with the five-digit agreement. For example, convênio
    // "12345" and number "00042" give "1234500042".
    const QString s = nosso.size() >= 6
                          ? nosso.right(10)
                          : NumeroNoCampo(CobBoleto().Cedente().Convenio, 5, QStringLiteral("o convênio"), Nome)
                                + nosso.right(5);
    // The same shared Modulo as digitoPadrao, but with MultiplicadorFinal set to 7 after
    // CalculoPadrao. That is why digitoPadrao calls CalculoPadrao again before each of its own
    // uses.
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 7;
    Modulo.Documento = s;
    Modulo.Calcular();
    // The result is the last ten characters of s plus one digit: eleven characters. This matches
    // the eleven positions the CSB barcode and the detail record's nosso número expect.
    return s.right(10) + QString::number(Modulo.DigitoFinal());
}

// CSB shows agency, hyphen and beneficiary code. Every other carteira shows only the beneficiary
// code.
QString TCobBancoHSBC::MontarCampoCodigoCedente(const TCobTitulo &titulo)
{
    const TCobCedente &c = CobBoleto().Cedente();
    if (ehCSB(titulo.Carteira())) return c.Agencia() + QLatin1Char('-') + c.CodigoCedente;
    return c.CodigoCedente;
}

// ============================================================================================
// 4. Barcode free field (positions 20 to 44 of the barcode)
//    CSB: 20-30 nosso número with digit (11)  31-34 agency  35-39 account  40-41 account digit
//         42-43 "00"  44 product "1"
//    CNR: 20-26 beneficiary code (7)  27-39 nosso número (13)  40-43 Julian due date  44 "2"
// ============================================================================================

QString TCobBancoHSBC::DataJuliana(DataHora data)
{
    // A zero due date still yields four characters, so the CNR free field keeps its 25 positions.
    if (data.ehZero()) return QStringLiteral("0000");
    const QDate d = data.paraData();
    // Day of the year in three digits, then the last digit of the year. For example, 15 March 2025
    // is day 74, giving "074" + "5" = "0745".
    return ZeroFillInt(d.dayOfYear(), 3) + QString::number(d.year() % 10);
}

QString TCobBancoHSBC::MontarCodigoBarras(const TCobTitulo &titulo)
{
    const TCobCedente &c = CobBoleto().Cedente();
    QString campoLivre;
    if (ehCSB(titulo.Carteira())) {
        // Only the digits of the printed field are kept: the ten-digit base plus its check digit,
        // so eleven when the base had ten.
        const QString nosso = DigitsOnly(MontarCampoNossoNumero(titulo));
        // Leading zeros do not count toward the limit. A longer text whose extra characters are
        // zeros passes, and right(11) then drops those zeros.
        if (TrimLeadingZeros(nosso).size() > 11)
            throw ErroCobranca(QStringLiteral("HSBC: o nosso número %1 tem mais de 11 dígitos.").arg(nosso));
        // 11 + 4 + 5 + 2 + 3 characters make the 25 free-field positions. A field that does not
        // fit its width is left to NumeroNoCampo.
        campoLivre = FillLeft(nosso, 11, QLatin1Char('0')).right(11)
                     + NumeroNoCampo(c.Agencia(), 4, QStringLiteral("a agência"), Nome)
                     + NumeroNoCampo(c.Conta(), 5, QStringLiteral("a conta"), Nome)
                     + NumeroNoCampo(c.ContaDigito, 2, QStringLiteral("o dígito da conta"), Nome)
                     + QStringLiteral("001");
    } else if (ehCNR(titulo.Carteira())) {
        // The CNR number goes into the barcode without its check digits, unlike CSB, which uses
        // the printed field.
        const QString nosso = DigitsOnly(titulo.NossoNumero());
        if (TrimLeadingZeros(nosso).size() > 13)
            throw ErroCobranca(QStringLiteral("HSBC: o nosso número %1 tem mais de 13 dígitos.").arg(titulo.NossoNumero()));
        // 7 + 13 + 4 + 1 characters make the 25 positions. The 13-digit slot is padded on the left
        // from the last 13 digits.
        campoLivre = NumeroNoCampo(c.CodigoCedente, 7, QStringLiteral("o código do beneficiário"), Nome)
                     + FillLeft(nosso.right(13), 13, QLatin1Char('0')) + DataJuliana(titulo.Vencimento())
                     + QLatin1Char('2');
    } else {
        // Any carteira other than CSB, CNR, 1 or 2 (after carteiraComparada) stops the barcode
        // here.
        throw ErroCobranca(QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    }
    // The 25-character free field is handed to the common barcode builder together with the title.
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// Code tables used by the records (the occurrence and reason tables are at the end)
// ============================================================================================

namespace {

// Movement code (positions 109-110 of the detail); any other kind registers (01).
constexpr LinhaCodigo OCORRENCIAS_REMESSA[] = {
    {"02", toRemessaBaixar, "Pedido de baixa"},
    {"04", toRemessaConcederAbatimento, "Concessão de abatimento"},
    {"05", toRemessaCancelarAbatimento, "Cancelamento de abatimento"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"09", toRemessaProtestar, "Pedido de protesto"},
    {"18", toRemessaCancelarInstrucaoProtestoBaixa, "Sustar protesto e baixar"},
    {"19", toRemessaCancelarInstrucaoProtesto, "Sustar protesto e manter em carteira"},
    {"31", toRemessaOutrasOcorrencias, "Alteração de outros dados"},
};

// Document-kind abbreviations mapped to the two-digit species code written at positions 148-149 of
// the detail.
constexpr LinhaEspecie ESPECIES[] = {
    {"DP", "01"},   // duplicata
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"RC", "05"},   // recibo
    {"DS", "10"},   // duplicata de serviço
    {"SD", "08"},   // seguro
    {"CE", "09"},   // cobrança com emissão
    {"PD", "98"},   // parcela de consórcio
};

QString codigoEspecie(const QString &especieDoc)
{
    // The abbreviation is trimmed before lookup, so " DP " finds "DP".
    const QString sigla = especieDoc.trimmed();
    const char *codigo = codigoDaEspecie(ESPECIES, sigla);
    // An abbreviation missing from ESPECIES is written as typed rather than refused.
    return codigo ? QString::fromLatin1(codigo) : sigla;
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // A reference, not a copy. The struct lives only inside GerarRegistroHeader400, while the
    // beneficiary it points to outlives it.
    const TCobCedente &cedente;
    DataHora hoje;
    // Both agency slots of the header (28-31 and 34-37) take this same value.
    QString agencia;   // four digits
    QString conta;     // seven digits
};

// Each entry gives the field name, first and last position (inclusive), type, and a function
// giving its value. The entries run contiguously from 1 to 400. Entries with nullptr carry no
// value of their own.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Identificação do registro, operação, literal remessa, código do serviço", 1, 11, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01"; }},
    {"Literal serviço", 12, 26, X, [](const HeaderRemessa &) -> V { return "COBRANCA"; }},
    {"Zero", 27, 27, N, nullptr},
    {"Agência", 28, 31, N, [](const HeaderRemessa &h) -> V { return h.agencia; }},
    {"Subconta", 32, 33, N, [](const HeaderRemessa &) -> V { return "55"; }},
    {"Agência da conta", 34, 37, N, [](const HeaderRemessa &h) -> V { return h.agencia; }},
    {"Conta corrente", 38, 44, N, [](const HeaderRemessa &h) -> V { return h.conta; }},
    {"Brancos", 45, 46, X, nullptr},
    {"Nome do cliente", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Código do banco", 77, 79, N, [](const HeaderRemessa &) -> V { return "399"; }},
    {"Nome do banco", 80, 94, X, [](const HeaderRemessa &) -> V { return "HSBC"; }},
    {"Data da gravação", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Densidade de gravação", 101, 105, N, [](const HeaderRemessa &) -> V { return "01600"; }},
    {"Literal densidade", 106, 108, X, [](const HeaderRemessa &) -> V { return "BPI"; }},
    {"Brancos", 109, 110, X, nullptr},
    {"Sigla do layout", 111, 117, X, [](const HeaderRemessa &) -> V { return "LANCV08"; }},
    {"Brancos", 118, 394, X, nullptr},
    {"Número sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// The header layout is shared by montarRegistro and by TabelasCnab, which describes it.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record
// ============================================================================================

struct DetalheRemessa {
    // The title and beneficiary are held by reference. The struct is built and consumed within one
    // GerarRegistroTransacao400 call.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    QString agencia;          // four digits
    // Digits of the account followed by the trimmed digit, with no separator. Seven positions
    // (29-35) hold it.
    QString contaComDigito;   // account and its digit
    QString nossoNumero;      // the printed nosso número's digits
    QString ocorrencia;
    // A single date feeds all three discount-limit slots, just as ValorDesconto feeds all three
    // discount values.
    DataHora dataDesconto;    // 0 when none or before 2000
    QString especial;         // 206-218, thirteen characters
    QString diasProtesto;     // two digits or two blanks
    QString cep;              // eight digits
    int sequencia;
};

// Positions run contiguously from 1 to 400, with the sequence number last. The payer inscription
// type is 01 for pFisica, 02 for pJuridica and 99 otherwise. Field 391 is blank when the client
// emits the boleto and "S" otherwise.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Tipo de inscrição do beneficiário", 2, 3, N, [](const DetalheRemessa &) -> V { return "02"; }},
    {"Número de inscrição do beneficiário", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }},
    {"Zero", 18, 18, N, nullptr},
    {"Agência", 19, 22, N, [](const DetalheRemessa &d) -> V { return d.agencia; }},
    {"Subconta", 23, 24, N, [](const DetalheRemessa &) -> V { return "55"; }},
    {"Agência da conta", 25, 28, N, [](const DetalheRemessa &d) -> V { return d.agencia; }},
    {"Conta corrente e dígito", 29, 35, N, [](const DetalheRemessa &d) -> V { return d.contaComDigito; }},
    {"Brancos", 36, 37, X, nullptr},
    {"Controle do participante", 38, 62, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 63, 73, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Data limite do desconto 2", 74, 79, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.dataDesconto); }},
    {"Valor do desconto 2", 80, 90, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Data limite do desconto 3", 91, 96, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.dataDesconto); }},
    {"Valor do desconto 3", 97, 107, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Carteira", 108, 108, N, [](const DetalheRemessa &) -> V { return 1; }},
    {"Código de ocorrência", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Seu número", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Vencimento", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Banco cobrador", 140, 142, N, [](const DetalheRemessa &) -> V { return "399"; }},
    {"Agência depositária", 143, 147, N, nullptr},
    {"Espécie", 148, 149, X, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Aceite", 150, 150, X, [](const DetalheRemessa &) -> V { return "N"; }},
    {"Data de emissão", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Primeira instrução", 157, 158, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao1.trimmed(); }},
    {"Segunda instrução", 159, 160, N, [](const DetalheRemessa &d) -> V { return d.t.Instrucao2.trimmed(); }},
    {"Juros de mora", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Data limite do desconto", 174, 179, N, [](const DetalheRemessa &d) -> V { return V::dataOpcional(d.dataDesconto); }},
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Valor do IOF", 193, 205, N, [](const DetalheRemessa &d) -> V { return d.t.ValorIOF; }},
    {"Abatimento ou multa", 206, 218, X, [](const DetalheRemessa &d) -> V { return d.especial; }},
    {"Tipo de inscrição do pagador", 219, 220, N,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Pessoa == pFisica ? "01" : d.t.Sacado.Pessoa == pJuridica ? "02" : "99"; }},
    {"Número de inscrição do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 274, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Endereço do pagador", 275, 312, X,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Logradouro + d.t.Sacado.Numero + d.t.Sacado.Complemento; }},
    {"Brancos", 313, 314, X, nullptr},
    {"Bairro do pagador", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro; }},
    // The bank reads eight digits of CEP: a CEP typed with its hyphen goes without it.
    {"CEP do pagador", 327, 331, N, [](const DetalheRemessa &d) -> V { return d.cep.left(5); }},
    {"Sufixo do CEP", 332, 334, N, [](const DetalheRemessa &d) -> V { return d.cep.mid(5); }},
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade; }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Sacador/avalista", 352, 390, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Avalista(); }},
    {"Tipo de boleto", 391, 391, X,
     [](const DetalheRemessa &d) -> V { return d.cedente.ResponEmissao == tbCliEmite ? " " : "S"; }},
    {"Prazo de protesto", 392, 393, X, [](const DetalheRemessa &d) -> V { return d.diasProtesto; }},
    {"Tipo de moeda", 394, 394, N, [](const DetalheRemessa &) -> V { return 9; }},
    {"Número sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// Used by GerarRegistroTransacao400 to write each detail and by TabelasCnab to describe it.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
//    Below it, helpers of the record writers.
// ============================================================================================

// A number of `largura` digits inside a composed field; one that does not fit is an error.
QString digitosNoCampo(int64_t valor, int largura, const char *campo)
{
    // Widths are counted on the decimal text of the value.
    const QString t = QString::number(valor);
    // A negative value or one wider than `largura` throws instead of being cut. For example, 100
    // days in a width of 2 is refused.
    if (valor < 0 || t.size() > largura)
        throw ErroCobranca(QStringLiteral("HSBC, registro Detalhe: %1 (%2) não cabe em %3 dígitos.")
                               .arg(QString::fromUtf8(campo), t)
                               .arg(largura));
    // Zeros are added on the left up to the width. For example, 5 in width 3 gives "005".
    return FillLeft(t, largura, QLatin1Char('0'));
}

QString ddmmaa(DataHora d)
{
    // A zero date gives six zeros, keeping composed fields at their exact width.
    return d.ehZero() ? QStringLiteral("000000") : d.formatar(QStringLiteral("ddMMyy"));
}

// Positions 206-218: the abatement of an abatement instruction, or the fine the first
// instruction asks for, or zeros.
QString campoEspecial(const TCobTitulo &t, const QString &ocorrencia)
{
    // Only the first instruction chooses a fine layout. Its code is compared after trimming.
    const QString instrucao = t.Instrucao1.trimmed();
    const bool multa = t.PercentualMulta > 0;
    // Percent times 100, rounded. For example, 2.5 % becomes 250 and is written as "0250".
    const int64_t percentual = std::llround(t.PercentualMulta * 100);
    // The lambdas run only in the branch that needs them. A bad mora date therefore matters only
    // for instructions 22, 73 and 74, where a negative day count throws in digitosNoCampo.
    const auto dias = [&t] { return WholeDaysBetween(t.DataMoraJuros, t.Vencimento()); };
    const auto valorMulta = [&t] {
        // The fine in cents. For example, 2 % of 150.00 is 0.02 × 150 × 100 = 300, written as
        // "0000000300".
        return std::llround(t.PercentualMulta / 100 * t.ValorDocumento().paraDouble() * 100);
    };
    // Abatement takes precedence: for movement 04 or 05 with a positive abatement, its cents fill
    // all 13 positions, whatever the instruction.
    if ((ocorrencia == QLatin1StringView("04") || ocorrencia == QLatin1StringView("05")) && t.ValorAbatimento > Dinheiro())
        return digitosNoCampo(t.ValorAbatimento.centavos(), 13, "valor do abatimento");
    // Instructions 15 and 16 write date (6) + percent (4) + three blanks = 13.
    if ((instrucao == QLatin1StringView("15") || instrucao == QLatin1StringView("16")) && multa)
        return ddmmaa(t.DataMoraJuros) + digitosNoCampo(percentual, 4, "percentual de multa") + QStringLiteral("   ");
    // Instruction 22 writes fine in cents (10) + days (3) = 13.
    if (instrucao == QLatin1StringView("22") && multa)
        return digitosNoCampo(valorMulta(), 10, "valor da multa") + digitosNoCampo(dias(), 3, "dias da multa");
    // Instruction 24 writes fine in cents (10) + "000".
    if (instrucao == QLatin1StringView("24") && multa)
        return digitosNoCampo(valorMulta(), 10, "valor da multa") + QStringLiteral("000");
    // Instructions 73 and 74 write six blanks + percent (4) + days (3).
    if ((instrucao == QLatin1StringView("73") || instrucao == QLatin1StringView("74")) && multa)
        return Blanks(6) + digitosNoCampo(percentual, 4, "percentual de multa") + digitosNoCampo(dias(), 3, "dias da multa");
    // When no case applies, including a fine instruction with PercentualMulta zero, the field is
    // thirteen zeros.
    return QString(13, QLatin1Char('0'));
}

} // namespace

// The remittance number is not used by this layout.
void TCobBancoHSBC::GerarRegistroHeader400(int, TLinhasRemessa &remessa)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // Agora is the recording date. The agency and account are formatted to four and seven digits
    // by NumeroNoCampo.
    const HeaderRemessa h{c, CobBoleto().Agora, NumeroNoCampo(c.Agencia(), 4, QStringLiteral("a agência"), Nome),
                          NumeroNoCampo(c.Conta(), 7, QStringLiteral("a conta"), Nome)};
    RegistroCnab r;
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    // The header must be added before any detail, because each detail's sequence is derived from
    // remessa.Count().
    remessa.adicionar(r);
}

void TCobBancoHSBC::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Movement kinds missing from OCORRENCIAS_REMESSA are sent as 01, registration.
    const QString ocorrencia = codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01");
    // Built once and shared by every call.
    static const DataHora inicio2000 = DataHora::deData(2000, 1, 1);
    // No protest date leaves two blanks. Otherwise the day count from due date to protest date
    // must fit in two digits: due 10 March and protest 15 March give "05", while a negative or
    // three-digit count throws.
    const QString diasProtesto =
        titulo.DataProtesto().ehZero()
            ? Blanks(2)
            : digitosNoCampo(WholeDaysBetween(titulo.Vencimento(), titulo.DataProtesto()), 2, "prazo de protesto");
    // Aggregate initialisation follows the member order of DetalheRemessa, so these values must
    // stay in that order. The sequence is remessa.Count() + 1: with only the header present, the
    // first detail is 2.
    const DetalheRemessa d{titulo,
                           cedente,
                           NumeroNoCampo(cedente.Agencia(), 4, QStringLiteral("a agência"), Nome),
                           DigitsOnly(cedente.Conta()) + cedente.ContaDigito.trimmed(),
                           DigitsOnly(MontarCampoNossoNumero(titulo)),
                           ocorrencia,
                           titulo.DataDesconto < inicio2000 ? DataHora() : titulo.DataDesconto,
                           campoEspecial(titulo, ocorrencia),
                           diasProtesto,
                           NumeroNoCampo(titulo.Sacado.CEP, 8, QStringLiteral("o CEP do pagador"), Nome),
                           remessa.Count() + 1};
    RegistroCnab detalhe;
    montarRegistro(LAYOUT_DETALHE, d, Nome, detalhe);
    remessa.adicionar(detalhe);
}

void TCobBancoHSBC::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    // No HSBC-specific trailer fields. The common CNAB 400 trailer is appended to the same
    // remessa.
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return reader: one reader for both files; the header's service literal tells a CNR file
//    ("COBRANCA CNR") from a CSB file (anything else).
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
// Compared after trimming with "COBRANCA CNR" to choose the CNR reading. Any other text reads as
// CSB.
constexpr CampoRetorno Servico{"Literal serviço", 12, 26, TC::Texto};
constexpr CampoRetorno Agencia{"Agência", 28, 31, TC::Texto};
// Five account characters, with the two-character digit next at 43-44.
constexpr CampoRetorno Conta{"Conta corrente", 38, 42, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta", 43, 44, TC::Texto};
constexpr CampoRetorno NomeEmpresa{"Nome do cliente", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Código do banco", 77, 79, TC::Texto};
constexpr CampoRetorno DataGravacao{"Data da gravação", 95, 100, TC::Texto};
// Compared numerically with the configured beneficiary code when the beneficiary is checked.
constexpr CampoRetorno CodigoCedente{"Código do beneficiário", 109, 119, TC::Texto};
// Used only for CSB files, which carry one credit date for the whole file.
constexpr CampoRetorno DataCredito{"Data do crédito", 120, 125, TC::Texto};
// Becomes NumeroArquivo, or 0 when it is not an integer.
constexpr CampoRetorno NumeroAviso{"Número do aviso", 389, 393, TC::Texto};
// The fields listed here are the ones handed to verificarRetorno through LAYOUTS_RETORNO.
constexpr CampoRetorno CAMPOS[] = {Servico, Agencia, Conta, DigitoConta, NomeEmpresa, Banco, DataGravacao,
                                   CodigoCedente, DataCredito, NumeroAviso};
}

namespace ret_detalhe {
// The value 11 selects the CPF slice and 14 the CNPJ slice. Any other value leaves the inscription
// empty.
constexpr CampoRetorno TipoInscricao{"Tipo de inscrição do beneficiário", 2, 3, TC::Texto};
constexpr CampoRetorno CNPJ{"CNPJ do beneficiário", 4, 17, TC::Texto};
// The last eleven positions of the CNPJ field. It is read only when the type is 11 and is not
// listed in CAMPOS.
constexpr CampoRetorno CPF{"CPF do beneficiário", 7, 17, TC::Texto};
constexpr CampoRetorno ControleParticipante{"Controle do participante", 38, 62, TC::Texto};
// Thirteen characters for CNR. CSB reads its number at 127-137 instead.
constexpr CampoRetorno NossoNumeroCNR{"Nosso número (CNR)", 63, 75, TC::Texto};
constexpr CampoRetorno DataCreditoCNR{"Data do crédito (CNR)", 83, 88, TC::Texto};
constexpr CampoRetorno Carteira{"Carteira", 108, 108, TC::Texto};
constexpr CampoRetorno Ocorrencia{"Código de ocorrência", 109, 110, TC::Numero};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
// Overlaps the first six positions of NumeroDocumento and is not listed in CAMPOS. It fills
// SeuNumero only in CNR files.
constexpr CampoRetorno SeuNumeroCNR{"Seu número (CNR)", 117, 122, TC::Texto};
constexpr CampoRetorno NumeroDocumento{"Seu número", 117, 126, TC::Texto};
constexpr CampoRetorno NossoNumeroCSB{"Nosso número (CSB)", 127, 137, TC::Texto};
constexpr CampoRetorno Vencimento{"Vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno Tarifa{"Tarifa de cobrança", 176, 188, TC::Valor};
constexpr CampoRetorno Abatimento{"Valor do abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Valor do desconto", 241, 253, TC::Valor};
constexpr CampoRetorno ValorPago{"Valor pago", 254, 266, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
// Read only for occurrence 19, where "A" means accepted.
constexpr CampoRetorno RespostaProtesto{"Resposta à instrução de protesto", 295, 295, TC::Texto};
// Five two-position reason codes from 319 to 328, read as numbers.
constexpr CampoRetorno Motivo1{"Motivo da ocorrência 1", 319, 320, TC::Numero};
constexpr CampoRetorno Motivo2{"Motivo da ocorrência 2", 321, 322, TC::Numero};
constexpr CampoRetorno Motivo3{"Motivo da ocorrência 3", 323, 324, TC::Numero};
constexpr CampoRetorno Motivo4{"Motivo da ocorrência 4", 325, 326, TC::Numero};
constexpr CampoRetorno Motivo5{"Motivo da ocorrência 5", 327, 328, TC::Numero};
constexpr CampoRetorno CAMPOS[] = {
    TipoInscricao, CNPJ, ControleParticipante, NossoNumeroCNR, DataCreditoCNR, Carteira, Ocorrencia,
    DataOcorrencia, NumeroDocumento, NossoNumeroCSB, Vencimento, ValorTitulo, Tarifa, Abatimento,
    Desconto, ValorPago, JurosMora, RespostaProtesto, Motivo1, Motivo2, Motivo3, Motivo4, Motivo5,
};
// The order sets the loop order in LerRetorno400, where only index 0 has special handling.
constexpr std::array<CampoRetorno, 5> MOTIVOS{Motivo1, Motivo2, Motivo3, Motivo4, Motivo5};
}

// The first character of each line selects the layout that verificarRetorno applies to it.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'1', "Detalhe", ret_detalhe::CAMPOS},
};

// The text is trimmed, and a failed conversion, including blank text, gives `padrao`. Callers pass
// -1 where a blank must never match a real value.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Occurrences whose first reason is a liquidation or write-off detail, recorded even when 00.
bool primeiroMotivoSempre(int ocorrencia)
{
    // Occurrences 2, 6, 9, 10, 15 and 17 keep a first reason of 00 and describe it from the reason
    // tables, rather than writing "Sem Motivo".
    switch (ocorrencia) {
    case 2: case 6: case 9: case 10: case 15: case 17: return true;
    default: return false;
    }
}

// Restores the flag when the reading ends, also by an error.
struct LeituraDeRetorno {
    // Holds a reference, so the object must not outlive the member it points to.
    bool &flag;
    // The flag is set on construction and cleared on destruction.
    explicit LeituraDeRetorno(bool &f) : flag(f) { flag = true; }
    // Cleared rather than restored to its earlier value, so a reading always ends with the flag
    // false.
    ~LeituraDeRetorno() { flag = false; }
};

} // namespace

void TCobBancoHSBC::LerRetorno400(const TLinhasRetorno &retorno)
{
    // All results go into the boleto's beneficiary and title list, replacing what was there.
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    const LinhaCnab header(retorno.linha(0), 1, hoje);

    // A blank or non-numeric bank code gives -1 and is refused like any other bank.
    if (inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);

    // Exact match after trimming. The choice steers SeuNumero, nosso número, the credit date and
    // whether the inscription is stored.
    const bool cnr = header.textoAparado(ret_header::Servico) == QLatin1StringView("COBRANCA CNR");
    const QString nome = header.textoAparado(ret_header::NomeEmpresa);
    const QString codigoCedente = header.texto(ret_header::CodigoCedente);
    const QString agencia = header.textoAparado(ret_header::Agencia);
    const QString conta = header.textoAparado(ret_header::Conta);
    const QString digitoConta = header.texto(ret_header::DigitoConta);
    // A non-numeric notice number becomes 0, not an error.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::NumeroAviso), 0);
    // The six-character date is parsed as DD/MM/YY, with an empty DataHora as the fallback.
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);
    // A CSB file is credited on the one date of its header.
    DataHora creditoDoArquivo;
    // CNR files leave DataCreditoLanc untouched and take credit dates per detail.
    if (!cnr) {
        creditoDoArquivo = TextToDateDef(header.texto(ret_header::DataCredito), u"DD/MM/YY", DataHora(), hoje);
        boleto.DataCreditoLanc = creditoDoArquivo;
    }

    // The beneficiary's inscription comes from the first detail.
    int tipoInscricao = 0;
    QString inscricao;
    // The first and last lines are skipped as header and trailer. Only a line starting with '1'
    // counts, and the loop stops at the first one found.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView l = retorno.linha(i);
        if (l.isEmpty() || l[0] != '1') continue;
        const LinhaCnab d(l, i + 1, hoje);
        tipoInscricao = inteiroOuPadrao(d.texto(ret_detalhe::TipoInscricao), 0);
        // Type 11 reads the eleven-character CPF slice and type 14 the fourteen-character CNPJ.
        // Any other type leaves the inscription empty and tipoInscricao as read.
        if (tipoInscricao == 11) inscricao = d.texto(ret_detalhe::CPF);
        else if (tipoInscricao == 14) inscricao = d.texto(ret_detalhe::CNPJ);
        break;
    }

    TCobCedente &cedente = boleto.Cedente();
    // The file is checked against the configured beneficiary only when LeCedenteRetorno is false.
    // Either way, the beneficiary is overwritten from the file below.
    if (!boleto.LeCedenteRetorno) {
        const QString CR = QStringLiteral("\r");
        // An empty inscription skips this comparison, so a file with no detail or an unknown type
        // passes it.
        if (!inscricao.isEmpty() && inscricao != Textos::inscricao(cedente.CNPJCPF()))
            throw ErroCobranca(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        const QString codigoConfigurado = DigitsOnly(cedente.CodigoCedente);
        bool ok = false;
        const qlonglong codigoArquivo = codigoCedente.trimmed().toLongLong(&ok);
        // Codes are compared as numbers, so "00001234567" matches "1234567". A non-numeric code in
        // the file becomes -1 and never matches.
        if ((ok ? codigoArquivo : -1) != codigoConfigurado.toLongLong())
            throw ErroCobranca(QStringLiteral("Cedente do arquivo inválido") + CR + CR + QStringLiteral("Informado = ")
                               + codigoConfigurado + CR + QStringLiteral("Esperado = ") + codigoCedente);
        // The agency is compared as text, so leading zeros count: "0101" from the file does not
        // match a configured "101".
        if (agencia != DigitsOnly(cedente.Agencia()))
            throw ErroCobranca(QStringLiteral("Agencia do arquivo inválido") + CR + CR + QStringLiteral("Informado = ")
                               + DigitsOnly(cedente.Agencia()) + CR + QStringLiteral("Esperado = ") + agencia);
        const int contaConfigurada = inteiroOuPadrao(cedente.Conta(), 0);
        const int contaArquivo = inteiroOuPadrao(conta, -1);
        // A non-numeric account in the file gives -1, and a non-numeric configured account gives
        // 0, so neither matches the other.
        if (contaArquivo != contaConfigurada)
            throw ErroCobranca(QStringLiteral("Conta do arquivo inválido") + CR + CR + QStringLiteral("Informado = ")
                               + QString::number(contaConfigurada) + CR + QStringLiteral("Esperado = ")
                               + QString::number(inteiroOuPadrao(conta, 0)));
    }

    // Everything from here on overwrites the beneficiary with the file's values, whether or not
    // the checks above ran.
    cedente.Nome = nome;
    // Only CSB files set the inscription. A CNR reading leaves the configured CPF/CNPJ as it was.
    if (!cnr) {
        try {
            // An empty or rejected inscription throws inside setCNPJCPF. The catch keeps the
            // reading going with the earlier value.
            cedente.setCNPJCPF(inscricao);
        } catch (const ErroCobranca &) {
            // The file's own number is taken as it comes; a bad one is left out.
        }
    }
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito.clear();
    cedente.setConta(conta);
    cedente.ContaDigito = digitoConta;
    // Only type 11 marks a natural person. Type 14, 0 and any other value give pJuridica.
    cedente.TipoInscricao = tipoInscricao == 11 ? pFisica : pJuridica;

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // The list is emptied even for a file too short to hold a detail.
    lista.Clear();
    // Header and trailer alone, or less, leave an empty list, returned before the flag below is
    // set.
    if (retorno.Count() < 3) return;
    lista.reserve(retorno.Count() - 2);

    // While this object lives, CalcularTamMaximoNossoNumero takes each nosso número at its own
    // length and needs no carteira.
    const LeituraDeRetorno leitura(m_lendoRetorno);
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        if (linha.isEmpty() || linha[0] != '1') continue;
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        // The new title is filled in place through the returned reference.
        TCobTitulo &t = boleto.CriarTituloNaLista();
        // CNR files take the six characters at 117-122, and CSB files the 25 participant-control
        // characters.
        t.SeuNumero = cnr ? d.texto(c::SeuNumeroCNR) : d.texto(c::ControleParticipante);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        const QString bruto = d.texto(c::Ocorrencia);
        // A blank code is kept as "00" in CodigoRetorno. The numeric value below maps the kind.
        const QString codigo = bruto.trimmed().isEmpty() ? QStringLiteral("00") : bruto;
        const int ocorrencia = int(d.numero(c::Ocorrencia));
        // Codes missing from OCORRENCIAS_LIDAS map to toRetornoOutrasOcorrencias.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoRetorno = codigo;

        const TCobTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // Occurrence 19 records the one protest-response character instead of the five reasons.
        if (ocorrencia == 19) {
            const QString resposta = d.texto(c::RespostaProtesto);
            t.MotivoRejeicaoComando.append(resposta);
            // Only "A" is Aceito. A blank or any other character is recorded as Desprezado.
            t.DescricaoMotivoRejeicaoComando.append(resposta == QLatin1StringView("A") ? QStringLiteral("A - Aceito")
                                                                                        : QStringLiteral("D - Desprezado"));
        } else {
            for (std::size_t m = 0; m < c::MOTIVOS.size(); ++m) {
                const int motivo = int(d.numero(c::MOTIVOS[m]));
                // A first reason of 00 outside primeiroMotivoSempre is written as "00" with "Sem
                // Motivo". For example, occurrence 6 with 00 instead looks up the liquidation
                // table and records "00-Titulo pago com dinheiro".
                if (m == 0 && motivo == 0 && !primeiroMotivoSempre(ocorrencia)) {
                    t.MotivoRejeicaoComando.append(QStringLiteral("00"));
                    t.DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
                    continue;
                }
                // Reasons two to five are recorded only when non-zero, so trailing zeros add
                // nothing.
                if (m > 0 && motivo == 0) continue;
                // Two digits for codes below 100. For example, 8 becomes "08" and is described as
                // "Nosso número inválido" under a refused entry.
                t.MotivoRejeicaoComando.append(ZeroFillInt(motivo, 2));
                t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }

        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        // IOF, other credits and other expenses are not read from this layout and are set to zero.
        t.ValorIOF = Dinheiro();
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = Dinheiro();
        t.ValorRecebido = d.valor(c::ValorPago);
        // The carteira is read from position 108 as text, before the nosso número is set.
        t.setCarteira(d.texto(c::Carteira));
        // CNR takes the 13 characters at 63-75, and CSB the 11 at 127-137.
        t.setNossoNumero(cnr ? d.texto(c::NossoNumeroCNR) : d.texto(c::NossoNumeroCSB));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = Dinheiro();
        if (cnr) {
            const QString credito = d.texto(c::DataCreditoCNR);
            // Blank or "000000" leaves the new title's credit date unset. Only a non-zero number
            // is parsed as DD/MM/YY.
            if (inteiroOuPadrao(credito, 0) != 0)
                t.DataCredito = TextToDateDef(credito, u"DD/MM/YY", DataHora(), hoje);
        } else {
            // A CSB detail has no credit date of its own: the file's date is the payment's.
            t.DataCredito = creditoDoArquivo;
        }
    }
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences read from a file (positions 109-110).
constexpr LinhaCodigo OCORRENCIAS_LIDAS[] = {
    {"02", toRetornoRegistroConfirmado, ""},
    {"03", toRetornoRegistroRecusado, ""},
    {"06", toRetornoLiquidado, ""},
    {"09", toRetornoBaixadoViaArquivo, ""},
    {"10", toRetornoBaixadoInstAgencia, ""},
    {"11", toRetornoTituloEmSer, ""},
    {"12", toRetornoAbatimentoConcedido, ""},
    {"13", toRetornoAbatimentoCancelado, ""},
    {"14", toRetornoVencimentoAlterado, ""},
    {"15", toRetornoLiquidadoEmCartorio, ""},
    {"16", toRetornoLiquidado, ""},   // paid by cheque, linked: a payment
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {"18", toRetornoAcertoDepositaria, ""},
    {"19", toRetornoRecebimentoInstrucaoProtestar, ""},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, ""},
    {"21", toRetornoAcertoControleParticipante, ""},
    {"22", toRetornoRecebimentoInstrucaoAlterarDados, ""},
    {"23", toRetornoEncaminhadoACartorio, ""},
    {"24", toRetornoEntradaRejeitaCEPIrregular, ""},
    {"27", toRetornoBaixaRejeitada, ""},
    {"28", toRetornoDebitoTarifas, ""},
    {"29", toRetornoOcorrenciasDoSacado, ""},
    {"30", toRetornoAlteracaoOutrosDadosRejeitada, ""},
    {"31", toRetornoLiquidadoPorConta, ""},
    {"32", toRetornoComandoRecusado, ""},
    {"33", toRetornoRecebimentoInstrucaoAlterarDados, ""},
    {"34", toRetornoRetiradoDeCartorio, ""},
    {"35", toRetornoDesagendamentoDebitoAutomatico, ""},
    {"38", toRetornoLiquidadoSemRegistro, ""},
    {"99", toRetornoRegistroRecusado, ""},
};

// The code and description of each kind.
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {"06", toRetornoLiquidado, "06-Liquidação normal"},
    {"09", toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {"10", toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {"11", toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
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
    {"22", toRetornoRecebimentoInstrucaoAlterarDados, "22-Titulo com Pagamento Cancelado"},
    {"23", toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {"24", toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {"27", toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {"28", toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {"29", toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {"30", toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {"31", toRetornoLiquidadoPorConta, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {"32", toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {"34", toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {"35", toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {"38", toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
};

// Remittance codes read back into kinds; any other code is a registration.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"08", toRemessaAlterarNumeroControle, ""},
    {"09", toRemessaProtestar, ""},
    {"18", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"19", toRemessaCancelarInstrucaoProtesto, ""},
    {"31", toRemessaOutrasOcorrencias, ""},
};

// Reasons of an occurrence (positions 319-328), by kind and code.
constexpr LinhaMotivo MOTIVOS[] = {
    // toRetornoRegistroConfirmado
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 1, "01-Codigo de banco inválido"},
    {toRetornoRegistroConfirmado, 4, "04-Código do movimento não permitido para a carteira"},
    {toRetornoRegistroConfirmado, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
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
    {toRetornoRegistroConfirmado, 86, "86-Seu número do documento inválido"},
    {toRetornoRegistroConfirmado, 89, "89-E-mail do pagador não enviado - título com débito automático"},
    {toRetornoRegistroConfirmado, 90, "90-E-mail do pagador não enviado - título de cobrança sem registro"},
    // toRetornoRegistroRecusado
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoRegistroRecusado, 3, "03-Codigo da Ocorrencia Invalida"},
    {toRetornoRegistroRecusado, 4, "04-Código de ocorrência não permitida para a carteira"},
    {toRetornoRegistroRecusado, 5, "05-Código de ocorrência não numérico"},
    {toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
    {toRetornoRegistroRecusado, 8, "Nosso número inválido"},
    {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
    {toRetornoRegistroRecusado, 10, "Carteira inválida"},
    {toRetornoRegistroRecusado, 13, "Identificação da emissão do boleto inválida"},
    {toRetornoRegistroRecusado, 16, "Data de vencimento inválida"},
    {toRetornoRegistroRecusado, 18, "Vencimento fora do prazo de operação"},
    {toRetornoRegistroRecusado, 20, "Valor do título inválido"},
    {toRetornoRegistroRecusado, 21, "Espécie do título inválida"},
    {toRetornoRegistroRecusado, 22, "Espécie não permitida para a carteira"},
    {toRetornoRegistroRecusado, 24, "Data de emissão inválida"},
    {toRetornoRegistroRecusado, 28, "Código do desconto inválido"},
    {toRetornoRegistroRecusado, 38, "Prazo para protesto/negativação inválido"},
    {toRetornoRegistroRecusado, 44, "Agência do beneficiário não prevista"},
    {toRetornoRegistroRecusado, 45, "Nome do pagador não informado"},
    {toRetornoRegistroRecusado, 46, "Tipo/número de inscrição do pagador inválidos"},
    {toRetornoRegistroRecusado, 47, "Endereço do pagador não informado"},
    {toRetornoRegistroRecusado, 48, "CEP inválido"},
    {toRetornoRegistroRecusado, 50, "CEP irregular - banco correspondente"},
    {toRetornoRegistroRecusado, 63, "Entrada para título já cadastrado"},
    {toRetornoRegistroRecusado, 65, "Limite excedido"},
    {toRetornoRegistroRecusado, 66, "Número de autorização inexistente"},
    {toRetornoRegistroRecusado, 68, "Débito não agendado - erro nos dados de remessa"},
    {toRetornoRegistroRecusado, 69, "Débito não agendado - pagador não consta no cadastro de autorizante"},
    {toRetornoRegistroRecusado, 70, "Débito não agendado - beneficiário não autorizado pelo pagador"},
    {toRetornoRegistroRecusado, 71, "Débito não agendado - beneficiário não participa do débito automático"},
    {toRetornoRegistroRecusado, 72, "Débito não agendado - código de moeda diferente de R$"},
    {toRetornoRegistroRecusado, 73, "Débito não agendado - data de vencimento inválida"},
    {toRetornoRegistroRecusado, 74, "Débito não agendado - conforme seu pedido, título não registrado"},
    {toRetornoRegistroRecusado, 75, "Débito não agendado - tipo de número de inscrição do debitado inválido"},
    // toRetornoBaixadoViaArquivo
    {toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
    // toRetornoBaixadoInstAgencia
    {toRetornoBaixadoInstAgencia, 0, "00-Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoInstAgencia, 14, "14-Título protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15-Título excluído"},
    {toRetornoBaixadoInstAgencia, 16, "16-Título baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20-Título baixado e transferido para desconto"},
    // toRetornoLiquidado
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
    // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},
    // toRetornoLiquidadoEmCartorio
    {toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    // toRetornoBaixaRejeitada
    {toRetornoBaixaRejeitada, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07-Agência/conta/dígito inválidos"},
    {toRetornoBaixaRejeitada, 8, "08-Nosso número inválido"},
    {toRetornoBaixaRejeitada, 10, "10-Carteira inválida"},
    {toRetornoBaixaRejeitada, 15, "15-Carteira/agência/conta/nosso número inválidos"},
    {toRetornoBaixaRejeitada, 40, "40-Título com ordem de protesto emitida"},
    {toRetornoBaixaRejeitada, 42, "42-Código para baixa/devolução via Telebradesco inválido"},
    {toRetornoBaixaRejeitada, 60, "60-Movimento para título não cadastrado"},
    {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, "85-Título com pagamento vinculado"},
    // toRetornoComandoRecusado (the other codes, and toRetornoAlteracaoOutrosDadosRejeitada, are
    // Bradesco's: motivosCompartilhadosBradesco)
    {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
    // toRetornoDebitoTarifas (codes 2 to 107 are Bradesco's)
    {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
    // toRetornoDesagendamentoDebitoAutomatico
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82-Tentativas esgotadas, pendente"},
    {toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo pagador e baixado, conforme negociação"},
    // toRetornoEntradaRejeitaCEPIrregular
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
    // toRetornoOcorrenciasDoSacado
    {toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
    {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
};

} // namespace

TCobTipoOcorrencia TCobBancoHSBC::CodOcorrenciaToTipo(int codigo) const
{
    // Codes missing from OCORRENCIAS_LIDAS, including a blank read as 0, give
    // toRetornoOutrasOcorrencias.
    return tipoDoCodigo(OCORRENCIAS_LIDAS, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoHSBC::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // Kinds missing from OCORRENCIAS_RETORNO fall back to "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoHSBC::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The description goes through the code, so a kind absent from OCORRENCIAS_RETORNO is
    // described by the entry for "02".
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

QString TCobBancoHSBC::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    // HSBC's own table is searched first. A kind and code found in both tables therefore get
    // HSBC's text.
    if (const char *descricao = descricaoMotivo(MOTIVOS, tipo, codMotivo)) return QString::fromUtf8(descricao);
    // Data-change, refused-command and tariff motives are Bradesco's codes and texts; HSBC's own
    // texts (command 94, tariff 110) stay in its table.
    if (const char *descricao = descricaoMotivo(motivosCompartilhadosBradesco(), tipo, codMotivo))
        return QString::fromUtf8(descricao);
    // Unknown reasons are zero-padded to at least two digits: 7 gives "07 - Outros Motivos", and
    // 110 keeps its three digits.
    return QStringLiteral("%1 - Outros Motivos").arg(codMotivo, 2, 10, QLatin1Char('0'));
}

TCobTipoOcorrencia TCobBancoHSBC::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Codes missing from CODIGOS_REMESSA_LIDOS, including 01, read back as toRemessaRegistrar.
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoHSBC::TabelasCnab() const
{
    // The header and detail layouts are HSBC's own. The trailer is the common CNAB 400 layout
    // written by adicionarTrailer400.
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE), descreverTabela(LAYOUT_TRAILER_400)};
}
