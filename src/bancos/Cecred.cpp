// CECRED (085), CNAB 400 registered collection, in the order of the bank's manual.
#include "bancos/Cecred.h"

#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

namespace {
using V = ValorCampo;

// The digits of a text read as a number and written zero-filled in `largura` digits. No
// digits, or a number that would have to be cut to fit, is an error naming the value: a cut
// number would be another account's or another title's.
QString numeroNoCampo(const QString &texto, int largura, const char *oQue)
{
    // Only the digits count, so punctuation such as "00123-4" reads as 001234; leading zeros are
    // dropped before the width test, so a long zero-padded value that is really short still fits.
    const QString digitos = DigitsOnly(texto);
    // Empty digits or a significant part wider than the field is rejected: with width 8,
    // "123456789" has nine significant digits and throws, while "0000001234" trims to four and
    // passes.
    if (digitos.isEmpty() || TrimLeadingZeros(digitos).size() > largura)
        throw ErroCobranca(QStringLiteral("Banco Cecred: %1 \"%2\" deve ser um número de até %3 dígitos.")
                               .arg(QString::fromUtf8(oQue), texto)
                               .arg(largura));
    // Worked case: "00123-4" with width 8 gives digits "001234", trimmed "1234", filled to
    // "00001234".
    return FillLeft(TrimLeadingZeros(digitos), largura, QLatin1Char('0'));
}

// The digits of a text as a number for a record field: 0 when there are none.
V numeroDe(const QString &texto)
{
    // Unlike numeroNoCampo, nothing is rejected here; the record layout decides the width.
    const QString digitos = DigitsOnly(texto);
    // "0012" becomes "12" and "" becomes the number 0, so an empty agency or account writes zeros
    // instead of throwing.
    return digitos.isEmpty() ? V(0) : V(TrimLeadingZeros(digitos));
}
} // namespace

// ============================================================================================
// 1. Constants
// ============================================================================================

TCobBancoCecred::TCobBancoCecred(TCobBanco &cobBanco) : TCobBancoClass(cobBanco)
{
    // Numero is also what LerRetorno400 compares with positions 77-79 of a return header, so "085"
    // there is accepted.
    Numero = 85;
    Digito = 1;
    Nome = QStringLiteral("Banco Cecred");
    // The 17 here matches the width of NossoNumeroCecred: 8 digits of account with digit plus 9 of
    // the title's number.
    TamanhoMaximoNossoNum = 17;
    TamanhoConta = 8;
    TamanhoAgencia = 4;
    TamanhoCarteira = 2;
    LayoutVersaoArquivo = 87;
    LayoutVersaoLote = 45;
}

// The three arguments are ignored; the only check is that the beneficiary has an account, because
// the account is the first part of every nosso número of this bank.
int TCobBancoCecred::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &)
{
    if (CobBoleto().Cedente().Conta().isEmpty())
        throw ErroCobranca(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
    return 17;
}

// ============================================================================================
// 2. The 17-digit nosso número and its check digit: account with digit (8) + the title's
//    number (9); modulo 11 with weights 9..2 from the right, the remainder is the digit and
//    a remainder of 10 is 1.
// ============================================================================================

QString TCobBancoCecred::NossoNumeroCecred(const TCobTitulo &titulo) const
{
    // The account and its digit are joined before filling, so account "1234567" with digit "8"
    // becomes "12345678".
    const TCobCedente &c = CobBoleto().Cedente();
    // Either part too long throws through numeroNoCampo, so the result is always 17 digits or an
    // exception.
    return numeroNoCampo(c.Conta() + c.ContaDigito, 8, "conta com dígito")
           + numeroNoCampo(titulo.NossoNumero(), 9, "nosso número");
}

QString TCobBancoCecred::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    // The shared Modulo member is reset with CalculoPadrao on every call before its weights are
    // set, so each calculation starts from the same base.
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorInicial = 9;
    Modulo.MultiplicadorFinal = 2;
    // The document is the 17 digits, so the same errors as NossoNumeroCecred (missing or too-long
    // account or number) surface here.
    Modulo.Documento = NossoNumeroCecred(titulo);
    Modulo.Calcular();
    // The remainder itself is the digit, so a remainder of 7 gives "7" and a remainder of 0 gives
    // "0"; only 10, which has no single digit, is written as "1".
    return Modulo.ModuloFinal() == 10 ? QStringLiteral("1") : QString::number(Modulo.ModuloFinal());
}

// ============================================================================================
// 3. Barcode free field (positions 20 to 44 of the barcode)
//      20-25 agreement (6)   26-33 account with digit (8)   34-42 nosso número (9)
//      43-44 portfolio (2)
// ============================================================================================

QString TCobBancoCecred::MontarCodigoBarras(const TCobTitulo &titulo)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // An agreement with no digits is replaced by "0" so numeroNoCampo writes 000000 instead of
    // throwing for an empty field.
    const QString convenio = DigitsOnly(c.Convenio).isEmpty() ? QStringLiteral("0") : c.Convenio;
    // The portfolio zero-filled on the left ("1" is 01), as the bank prints it on its boletos.
    const QString campoLivre = numeroNoCampo(convenio, 6, "convênio")
                               + numeroNoCampo(c.Conta() + c.ContaDigito, 8, "conta com dígito")
                               + numeroNoCampo(titulo.NossoNumero(), 9, "nosso número")
                               + numeroNoCampo(titulo.Carteira(), 2, "carteira");
    // The free field is 6 + 8 + 9 + 2 = 25 digits, the span of positions 20 to 44; it is handed
    // with the title to MontarCodigoBarrasPadrao.
    return MontarCodigoBarrasPadrao(titulo, campoLivre);
}

// ============================================================================================
// 4. Printed fields
// ============================================================================================

QString TCobBancoCecred::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    // Printed as the plain 17 digits, with no separator and no check digit.
    return NossoNumeroCecred(titulo);
}

QString TCobBancoCecred::MontarCampoCodigoCedente(const TCobTitulo &)
{
    const TCobCedente &c = CobBoleto().Cedente();
    // The account is read as a whole number; text that does not parse, such as "12-3", counts as 0
    // and prints "00000000".
    bool ok = false;
    const qlonglong conta = c.Conta().trimmed().toLongLong(&ok);
    // Worked case: agency "0101", digit "5", account " 123", digit "4" give "0101-5/00000123-4".
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + ZeroFillInt(ok ? conta : 0, 8)
           + QLatin1Char('-') + c.ContaDigito;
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
    {"32", toRemessaCancelarDesconto, "Cancelamento de desconto"},
    {"06", toRemessaAlterarVencimento, "Alteração de vencimento"},
    {"09", toRemessaProtestar, "Pedido de protesto"},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, "Sustar protesto e baixar título"},
    {"10", toRemessaCancelarInstrucaoProtesto, "Sustar protesto"},
    {"11", toRemessaDispensarJuros, "Dispensar juros"},
    {"12", toRemessaAlterarNomeEnderecoSacado, "Alteração de nome e endereço do pagador"},
    {"08", toRemessaAlterarNumeroControle, "Alteração de seu número"},
    {"31", toRemessaOutrasOcorrencias, "Alteração de outros dados"},
    {"07", toRemessaAlterarControleParticipante, "Alteração do controle do participante"},
};

// Remittance codes read back into kinds; any other code is a registration.
constexpr LinhaCodigo CODIGOS_REMESSA_LIDOS[] = {
    {"02", toRemessaBaixar, ""},
    {"04", toRemessaConcederAbatimento, ""},
    {"05", toRemessaCancelarAbatimento, ""},
    {"06", toRemessaAlterarVencimento, ""},
    {"07", toRemessaAlterarControleParticipante, ""},
    {"08", toRemessaAlterarNumeroControle, ""},
    {"09", toRemessaProtestar, ""},
    {"10", toRemessaCancelarInstrucaoProtestoBaixa, ""},
    {"11", toRemessaDispensarJuros, ""},
    {"12", toRemessaAlterarNomeEnderecoSacado, ""},
    {"31", toRemessaOutrasOcorrencias, ""},
    {"32", toRemessaCancelarDesconto, ""},
};

// Species of the title (positions 148-149), from the abbreviation exactly as stored; any
// other is 00.
constexpr LinhaEspecie ESPECIES[] = {
    {"DM", "01"},   // duplicata mercantil
    {"NP", "02"},   // nota promissória
    {"NS", "03"},   // nota de seguro
    {"RC", "05"},   // recibo
    {"LC", "08"},   // letra de câmbio
    {"DS", "12"},   // duplicata de serviço
    {"ND", "13"},   // nota de débito
};

// The abbreviation must match a row of ESPECIES as stored: "DM" gives "01", and any unlisted
// abbreviation gives "00".
QString codigoEspecie(const QString &especieDoc)
{
    const char *codigo = codigoDaEspecie(ESPECIES, especieDoc);
    return codigo ? QString::fromLatin1(codigo) : QStringLiteral("00");
}

// ============================================================================================
// 5. Header record
// ============================================================================================

struct HeaderRemessa {
    // A reference to the boleto's beneficiary; the struct lives only for the one
    // GerarRegistroHeader400 call that builds the record.
    const TCobCedente &cedente;
    // The current moment of the boleto, written as the remittance recording date.
    DataHora hoje;
    int numeroRemessa;
};

// Each row gives a name, the first and last position (1-based, inclusive), the kind N or X, and a
// function computing the value; the rows run without gap from 1 to 400.
constexpr CampoRegistro<HeaderRemessa> HEADER[] = {
    {"Identificação do registro, operação, literal remessa, código e literal do serviço", 1, 19, X,
     [](const HeaderRemessa &) -> V { return "01REMESSA01COBRANCA"; }},
    {"Brancos", 20, 26, X, nullptr},
    {"Cooperativa", 27, 30, N, [](const HeaderRemessa &h) -> V { return numeroDe(h.cedente.Agencia()); }},
    {"Dígito da cooperativa", 31, 31, X, [](const HeaderRemessa &h) -> V { return h.cedente.AgenciaDigito; }},
    {"Conta corrente", 32, 39, N, [](const HeaderRemessa &h) -> V { return numeroDe(h.cedente.Conta()); }},
    {"Dígito da conta", 40, 40, X, [](const HeaderRemessa &h) -> V { return h.cedente.ContaDigito; }},
    {"Zeros", 41, 46, N, nullptr},
    {"Nome do beneficiário", 47, 76, X, [](const HeaderRemessa &h) -> V { return h.cedente.Nome; }},
    {"Identificação do banco", 77, 94, X, [](const HeaderRemessa &) -> V { return "085CECRED"; }},
    {"Data da gravação da remessa", 95, 100, N, [](const HeaderRemessa &h) -> V { return V::data(h.hoje); }},
    {"Sequencial da remessa", 101, 107, N, [](const HeaderRemessa &h) -> V { return h.numeroRemessa; }},
    {"Brancos", 108, 129, X, nullptr},
    {"Convênio", 130, 136, N, [](const HeaderRemessa &h) -> V { return numeroDe(h.cedente.Convenio); }},
    {"Brancos", 137, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const HeaderRemessa &) -> V { return 1; }},
};
// The header layout, also listed by TabelasCnab.
constexpr LayoutRegistro<HeaderRemessa> LAYOUT_HEADER{"Header", HEADER, true};

// ============================================================================================
// 6. Detail record (type 7) and fine record (type 5)
// ============================================================================================

struct DetalheRemessa {
    // References to the title and beneficiary; valid only during GerarRegistroTransacao400, which
    // builds and consumes the struct.
    const TCobTitulo &t;
    const TCobCedente &cedente;
    // Built once by NossoNumeroCecred and shared by the type 7 record at positions 64-80.
    QString nossoNumero;    // the 17 digits
    QString ocorrencia;     // movement code, two digits
    QString variacao;       // portfolio variation, five characters
    QString instrucao;      // "06", "44" or empty
    QString diasProtesto;   // decimal text, or empty
    QString mensagem;
    // Worked case: 2.5 percent is stored as 250 and written at positions 11-22 of the type 5
    // record.
    int64_t multa;          // fine percentage, two implied decimals
    DataHora dataMulta;
    // The value of remessa.Count() + 1 at the time the title is added.
    int sequencia;          // of the type 7 record; the type 5 record takes the next one
};

// Only the two person kinds have codes; any other value writes "00". The beneficiary field at 2-3
// uses only 01 for física and 02 for everything else.
V tipoInscricaoPagador(TCobPessoa p)
{
    return p == pFisica ? "01" : p == pJuridica ? "02" : "00";
}

// The payer's postcode: its digits right-aligned with blanks on the left; more than eight
// digits is an error, never cut.
V cepDoPagador(const TCobSacado &s)
{
    // Only digits are kept, so "89.010-000" becomes "89010000".
    const QString digitos = DigitsOnly(s.CEP);
    // A postcode of more than eight digits throws with the payer's name instead of being cut to
    // fit.
    if (digitos.size() > 8)
        throw ErroCobranca(QStringLiteral("Banco Cecred: o CEP \"%1\" do pagador %2 tem mais de 8 dígitos.")
                               .arg(s.CEP, s.NomeSacado));
    // Shorter postcodes are right-aligned: "8901000" becomes " 8901000", and an empty one becomes
    // eight blanks.
    return FillLeft(digitos, 8, QLatin1Char(' '));
}

// Protest days with a blank on the left; a number of three digits is an error.
V diasDeProtesto(const DetalheRemessa &d)
{
    // The field at 392-393 holds two characters, so "120" throws; an empty text writes two blanks.
    if (d.diasProtesto.size() > 2)
        throw ErroCobranca(QStringLiteral("Banco Cecred: %1 dias de protesto do título %2 não cabem no registro (até 99).")
                               .arg(d.diasProtesto, d.t.NumeroDocumento));
    // Worked case: "5" becomes " 5".
    return FillLeft(d.diasProtesto, 2, QLatin1Char(' '));
}

// Rows run without gap from 1 to 400; the title's values, the beneficiary's data and the fields
// precomputed in DetalheRemessa are read from the struct.
constexpr CampoRegistro<DetalheRemessa> DETALHE[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 7; }},
    {"Tipo de inscrição do beneficiário", 2, 3, N,
     [](const DetalheRemessa &d) -> V { return d.cedente.TipoInscricao == pFisica ? "01" : "02"; }},
    {"CPF/CNPJ do beneficiário", 4, 17, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.cedente.CNPJCPF()); }},
    {"Cooperativa", 18, 21, N, [](const DetalheRemessa &d) -> V { return numeroDe(d.cedente.Agencia()); }},
    {"Dígito da cooperativa", 22, 22, X, [](const DetalheRemessa &d) -> V { return d.cedente.AgenciaDigito; }},
    {"Conta corrente", 23, 30, N, [](const DetalheRemessa &d) -> V { return numeroDe(d.cedente.Conta()); }},
    {"Dígito da conta", 31, 31, X, [](const DetalheRemessa &d) -> V { return d.cedente.ContaDigito; }},
    {"Convênio", 32, 38, N, [](const DetalheRemessa &d) -> V { return DigitsOnly(d.cedente.Convenio); }},
    {"Número de controle do participante", 39, 63, X, [](const DetalheRemessa &d) -> V { return d.t.SeuNumero; }},
    {"Nosso número", 64, 80, N, [](const DetalheRemessa &d) -> V { return d.nossoNumero; }},
    {"Número da prestação", 81, 84, N, nullptr},
    {"Brancos", 85, 87, X, nullptr},
    {"Indicativo de sacador", 88, 88, X, nullptr},
    {"Brancos", 89, 91, X, nullptr},
    {"Modalidade", 92, 94, N,
     [](const DetalheRemessa &d) -> V {
         // "007" is written as 7; a value with any non-digit writes 0.
         const QString m = d.cedente.Modalidade.trimmed();
         return IsDigitsOnly(m) ? V(TrimLeadingZeros(m)) : V(0);
     }},
    {"Zeros", 95, 101, N, nullptr},
    {"Variação da carteira", 102, 106, X, [](const DetalheRemessa &d) -> V { return d.variacao; }},
    {"Carteira", 107, 108, N, [](const DetalheRemessa &d) -> V { return d.t.Carteira(); }},
    {"Comando (movimento)", 109, 110, N, [](const DetalheRemessa &d) -> V { return d.ocorrencia; }},
    {"Seu número (documento)", 111, 120, X, [](const DetalheRemessa &d) -> V { return d.t.NumeroDocumento; }},
    {"Data do vencimento", 121, 126, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.Vencimento()); }},
    {"Valor do título", 127, 139, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDocumento(); }},
    {"Número do banco", 140, 142, N, [](const DetalheRemessa &) -> V { return "085"; }},
    {"Cooperativa cobradora", 143, 146, N, nullptr},
    {"Dígito da cooperativa cobradora", 147, 147, X, nullptr},
    {"Espécie do título", 148, 149, N, [](const DetalheRemessa &d) -> V { return codigoEspecie(d.t.EspecieDoc); }},
    {"Aceite", 150, 150, X, [](const DetalheRemessa &d) -> V { return d.t.Aceite == atSim ? "A" : "N"; }},
    {"Data de emissão", 151, 156, N, [](const DetalheRemessa &d) -> V { return V::data(d.t.DataDocumento); }},
    {"Instrução codificada", 157, 160, N, [](const DetalheRemessa &d) -> V { return d.instrucao; }},
    {"Juros de mora por dia", 161, 173, N, [](const DetalheRemessa &d) -> V { return d.t.ValorMoraJuros; }},
    {"Zeros", 174, 179, N, nullptr},
    {"Valor do desconto", 180, 192, N, [](const DetalheRemessa &d) -> V { return d.t.ValorDesconto; }},
    {"Zeros", 193, 205, N, nullptr},
    {"Valor do abatimento", 206, 218, N, [](const DetalheRemessa &d) -> V { return d.t.ValorAbatimento; }},
    {"Tipo de inscrição do pagador", 219, 220, N, [](const DetalheRemessa &d) -> V { return tipoInscricaoPagador(d.t.Sacado.Pessoa); }},
    {"CPF/CNPJ do pagador", 221, 234, N, [](const DetalheRemessa &d) -> V { return V::inscricao(d.t.Sacado.CNPJCPF); }},
    {"Nome do pagador", 235, 271, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.NomeSacado; }},
    {"Brancos", 272, 274, X, nullptr},
    {"Endereço do pagador", 275, 314, X,
     [](const DetalheRemessa &d) -> V { return d.t.Sacado.Logradouro.trimmed() + QStringLiteral(", ") + d.t.Sacado.Numero.trimmed(); }},
    {"Bairro do pagador", 315, 326, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Bairro.trimmed(); }},
    {"CEP do pagador", 327, 334, X, [](const DetalheRemessa &d) -> V { return cepDoPagador(d.t.Sacado); }},
    {"Cidade do pagador", 335, 349, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.Cidade.trimmed(); }},
    {"UF do pagador", 350, 351, X, [](const DetalheRemessa &d) -> V { return d.t.Sacado.UF; }},
    {"Observações / mensagem", 352, 391, X, [](const DetalheRemessa &d) -> V { return d.mensagem; }},
    {"Número de dias para protesto", 392, 393, X, [](const DetalheRemessa &d) -> V { return diasDeProtesto(d); }},
    {"Brancos", 394, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia; }},
};
// Layout of the type 7 record; its rows and the type 5 rows read the same DetalheRemessa.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_DETALHE{"Detalhe", DETALHE, true};

// The fine record holds fixed code 2 (percentual) plus date and percentage; rows run without gap
// from 1 to 400.
constexpr CampoRegistro<DetalheRemessa> MULTA[] = {
    {"Identificação do registro", 1, 1, N, [](const DetalheRemessa &) -> V { return 5; }},
    {"Tipo de informação", 2, 3, N, [](const DetalheRemessa &) -> V { return 99; }},
    {"Código da multa (percentual)", 4, 4, N, [](const DetalheRemessa &) -> V { return 2; }},
    {"Data de início da multa", 5, 10, N, [](const DetalheRemessa &d) -> V { return V::data(d.dataMulta); }},
    {"Percentual de multa", 11, 22, N, [](const DetalheRemessa &d) -> V { return d.multa; }},
    {"Brancos", 23, 394, X, nullptr},
    {"Sequencial do registro", 395, 400, N, [](const DetalheRemessa &d) -> V { return d.sequencia + 1; }},
};
// Written only when the title has a fine percentage above zero.
constexpr LayoutRegistro<DetalheRemessa> LAYOUT_MULTA{"Multa (tipo 5)", MULTA, true};

// Portfolio variation for the linked, discounted and vendor portfolios 11 and 17.
QString variacaoCarteira(const TCobTitulo &t, const TCobCedente &cedente)
{
    // The carteira must be a number for every title, not only for 11 and 17; " 17 " parses as 17,
    // "1A" throws.
    bool ok = false;
    const int carteira = t.Carteira().trimmed().toInt(&ok);
    if (!ok)
        throw ErroCobranca(QStringLiteral("Banco Cecred: a carteira \"%1\" do título %2 não é um número.")
                               .arg(t.Carteira(), t.NumeroDocumento));
    // Only carteiras 11 and 17 carry a variation, and only for the linked, discounted and vendor
    // characteristics.
    if (carteira == 11 || carteira == 17) {
        switch (cedente.CaracTitulo) {
        case tcVinculada: return QStringLiteral("02VIN");
        case tcDescontada: return QStringLiteral("04DSC");
        case tcVendor: return QStringLiteral("08VDR");
        default: break;
        }
    }
    // Any other carteira or characteristic fills positions 102-106 with five blanks.
    return Blanks(5);
}

// ============================================================================================
// 7. Trailer record: the common CNAB 400 trailer ("9", blanks, the sequence number),
//    written by adicionarTrailer400.
// ============================================================================================

} // namespace

void TCobBancoCecred::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    // The header's sequence is fixed at 1, so this must be the first record appended to the
    // remittance.
    const HeaderRemessa h{CobBoleto().Cedente(), CobBoleto().Agora, numeroRemessa};
    RegistroCnab r;
    // The record is filled from LAYOUT_HEADER and appended only once it has been built.
    montarRegistro(LAYOUT_HEADER, h, Nome, r);
    remessa.adicionar(r);
}

void TCobBancoCecred::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    const TCobCedente &cedente = CobBoleto().Cedente();
    // Kinds not in OCORRENCIAS_REMESSA register with "01"; both the protest-stop and the
    // protest-stop-and-cancel kinds write "10", because they share that code.
    const QString ocorrencia = codigoDoTipo(OCORRENCIAS_REMESSA, titulo.OcorrenciaOriginal.Tipo, "01");

    QString instrucao, dias;
    const DataHora vencimento = titulo.Vencimento();
    // Protest instructions go only with a registration or a protest command.
    const bool registroOuProtesto = ocorrencia == QLatin1StringView("01") || ocorrencia == QLatin1StringView("09");
    // The protest date must be set and later than the due date; a title due on the 10th with
    // protest on the 15th takes instruction "06" and 5 days.
    if (registroOuProtesto && titulo.DataProtesto().dias() > 0 && titulo.DataProtesto() > vencimento) {
        instrucao = QStringLiteral("06");
        dias = QString::number(WholeDaysBetween(vencimento, titulo.DataProtesto()));
    } else if (ocorrencia == QLatin1StringView("02")) {
        instrucao = QStringLiteral("44");
    }

    // The strings and numbers are all computed here, so the layouts only read the struct; any
    // exception from NossoNumeroCecred or variacaoCarteira stops the title before a record is
    // built.
    const DetalheRemessa d{titulo,
                           cedente,
                           NossoNumeroCecred(titulo),
                           ocorrencia,
                           variacaoCarteira(titulo, cedente),
                           instrucao,
                           dias,
                           titulo.Mensagem.isEmpty() ? QString() : titulo.Mensagem.first(),
                           Dinheiro::deDouble(titulo.PercentualMulta).arredondado(2).centavos(),
                           // A fine without its own date counts from the due date, never from
                           // the day 30/12/1899 that an empty date would write.
                           titulo.DataMoraJuros.dias() > 0 ? titulo.DataMoraJuros : vencimento,
                           remessa.Count() + 1};

    // Both records of the title are built before either is appended: a title that fails
    // leaves nothing behind.
    RegistroCnab detalhe;
    // Any field that fails, such as a long postcode or protest days above 99, throws here, before
    // anything is appended.
    montarRegistro(LAYOUT_DETALHE, d, Nome, detalhe);
    // With a fine the title takes two sequence numbers, detail first and fine record next; without
    // one, the next title starts at the following number.
    if (titulo.PercentualMulta > 0) {
        RegistroCnab multa;
        montarRegistro(LAYOUT_MULTA, d, Nome, multa);
        remessa.adicionar(detalhe);
        remessa.adicionar(multa);
    } else {
        remessa.adicionar(detalhe);
    }
}

void TCobBancoCecred::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    // The shared routine writes the CNAB 400 trailer described in section 7 after the last title.
    adicionarTrailer400(remessa, Nome);
}

// ============================================================================================
// 8. Return reader
// ============================================================================================

namespace {

using TC = TipoCampoRetorno;

namespace ret_header {
// Positions in the bank's return header, 1-based and inclusive; all are read as text.
constexpr CampoRetorno Agencia{"Cooperativa", 27, 30, TC::Texto};
constexpr CampoRetorno DigitoAgencia{"Dígito da cooperativa", 31, 31, TC::Texto};
constexpr CampoRetorno Conta{"Conta corrente", 32, 39, TC::Texto};
constexpr CampoRetorno DigitoConta{"Dígito da conta", 40, 40, TC::Texto};
constexpr CampoRetorno CodigoBeneficiario{"Código do beneficiário", 41, 46, TC::Texto};
constexpr CampoRetorno NomeBeneficiario{"Nome do beneficiário", 47, 76, TC::Texto};
constexpr CampoRetorno Banco{"Número do banco", 77, 79, TC::Texto};
constexpr CampoRetorno DataGravacao{"Data da gravação do arquivo", 95, 100, TC::Texto};
constexpr CampoRetorno CAMPOS[] = {Agencia, DigitoAgencia, Conta, DigitoConta, CodigoBeneficiario,
                                   NomeBeneficiario, Banco, DataGravacao};
}

namespace ret_detalhe {
// Positions in a type 7 return line; each field's kind decides whether it is read as text, date or
// value.
constexpr CampoRetorno SeuNumero{"Número de controle do participante", 39, 63, TC::Texto};
constexpr CampoRetorno NossoNumero{"Nosso número", 64, 80, TC::Texto};
constexpr CampoRetorno Motivo{"Motivo da ocorrência", 81, 82, TC::Texto};
constexpr CampoRetorno Carteira{"Carteira", 107, 108, TC::Texto};
constexpr CampoRetorno Ocorrencia{"Comando (ocorrência)", 109, 110, TC::Texto};
constexpr CampoRetorno DataOcorrencia{"Data da ocorrência", 111, 116, TC::Data};
constexpr CampoRetorno NumeroDocumento{"Seu número (documento)", 117, 126, TC::Texto};
constexpr CampoRetorno Vencimento{"Data do vencimento", 147, 152, TC::Data};
constexpr CampoRetorno ValorTitulo{"Valor do título", 153, 165, TC::Valor};
constexpr CampoRetorno DataCredito{"Data do crédito", 176, 181, TC::Data};
constexpr CampoRetorno Tarifa{"Tarifa de cobrança", 182, 188, TC::Valor};
constexpr CampoRetorno OutrasDespesas{"Outras despesas / custas de protesto", 189, 201, TC::Valor};
constexpr CampoRetorno IOF{"IOF", 215, 227, TC::Valor};
constexpr CampoRetorno Abatimento{"Abatimento", 228, 240, TC::Valor};
constexpr CampoRetorno Desconto{"Desconto concedido", 241, 253, TC::Valor};
constexpr CampoRetorno JurosMora{"Juros de mora", 267, 279, TC::Valor};
constexpr CampoRetorno OutrosCreditos{"Outros recebimentos", 280, 292, TC::Valor};
constexpr CampoRetorno ValorRecebido{"Valor recebido", 306, 318, TC::Valor};
constexpr CampoRetorno CAMPOS[] = {
    SeuNumero, NossoNumero, Motivo, Carteira, Ocorrencia, DataOcorrencia, NumeroDocumento,
    Vencimento, ValorTitulo, DataCredito, Tarifa, OutrasDespesas, IOF, Abatimento, Desconto,
    JurosMora, OutrosCreditos, ValorRecebido,
};
}

// The first character of a line selects its layout: '0' for the header, '7' for a detail.
constexpr LayoutRetorno LAYOUTS_RETORNO[] = {
    {'0', "Header", ret_header::CAMPOS},
    {'7', "Detalhe", ret_detalhe::CAMPOS},
};

// " 07" gives 7; empty or non-numeric text gives the supplied default.
int inteiroOuPadrao(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Occurrences that carry a reason at positions 81-82.
bool temMotivo(int ocorrencia)
{
    // Only occurrences 2 through 10 have a reason, and only those have positions 81-82 read and
    // checked.
    return ocorrencia >= 2 && ocorrencia <= 10;
}

// Occurrences of a payment: their code is also the settlement code.
bool ehLiquidacao(int ocorrencia)
{
    switch (ocorrencia) {
    // These are the codes copied into the title's settlement code and description.
    case 5: case 6: case 7: case 8: case 15: case 46: return true;
    default: return false;
    }
}

} // namespace

void TCobBancoCecred::LerRetorno400(const TLinhasRetorno &retorno)
{
    // Set to 17 before reading and again at the end of the method.
    TamanhoMaximoNossoNum = 17;
    TCobBoleto &boleto = CobBoleto();
    const QDate hoje = boleto.Hoje();
    if (retorno.Count() == 0)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);
    const LinhaCnab header(retorno.linha(0), 1, hoje);
    // A line shorter than 79 cannot hold positions 77-79; a bank field that does not parse becomes
    // -1, which never equals 85.
    if (retorno.linha(0).size() < 79 || inteiroOuPadrao(header.texto(ret_header::Banco), -1) != Numero)
        throw ErroCobranca(retorno.nomeArquivo() + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before any title exists: nothing is applied from a damaged one.
    verificarRetorno(retorno, LAYOUTS_RETORNO, Nome, hoje);
    // This loop goes to the very last line; a reason that is not numeric is rejected here because
    // toInt would turn it into 0, and 0 is a real reason ("00-Solicitada pelo cliente") for
    // occurrences 9 and 10.
    for (int i = 1; i < retorno.Count(); ++i) {
        const QByteArrayView l = retorno.linha(i);
        if (l.isEmpty() || l[0] != '7') continue;
        const LinhaCnab d(l, i + 1, hoje);
        if (temMotivo(inteiroOuPadrao(d.texto(ret_detalhe::Ocorrencia), 0)) && !IsDigitsOnly(d.texto(ret_detalhe::Motivo)))
            throw ErroCobranca(QStringLiteral("Banco Cecred, retorno: o motivo \"%1\" da linha %2 não é numérico.")
                                   .arg(d.texto(ret_detalhe::Motivo))
                                   .arg(i + 1));
    }

    const QString agencia = header.textoAparado(ret_header::Agencia);
    const QString conta = header.textoAparado(ret_header::Conta);
    // The agency and account are validated before any beneficiary field is overwritten.
    ValidarDadosRetorno(agencia, conta);

    // Positions 41-46 are read as a number for the file number, with 0 when not numeric; the same
    // text is also stored as the beneficiary code.
    boleto.NumeroArquivo = inteiroOuPadrao(header.texto(ret_header::CodigoBeneficiario), 0);
    boleto.DataArquivo = TextToDateDef(header.texto(ret_header::DataGravacao), u"DD/MM/YY", DataHora(), hoje);

    TCobCedente &cedente = boleto.Cedente();
    cedente.Nome = header.textoAparado(ret_header::NomeBeneficiario);
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = header.texto(ret_header::DigitoAgencia);
    cedente.setConta(conta);
    cedente.ContaDigito = header.texto(ret_header::DigitoConta);
    cedente.CodigoCedente = header.texto(ret_header::CodigoBeneficiario);

    TListadeBoletos &lista = boleto.ListadeBoletos();
    // Titles from an earlier read are dropped, so the list holds only this file's details.
    lista.Clear();
    lista.reserve(retorno.Count());
    // Unlike the check loop, this one stops before the last line, which is the trailer; lines not
    // starting with '7' are skipped.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const QByteArrayView linha = retorno.linha(i);
        if (linha.isEmpty() || linha[0] != '7') continue;
        const LinhaCnab d(linha, i + 1, hoje);
        namespace c = ret_detalhe;

        TCobTitulo &t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.texto(c::SeuNumero);
        t.NumeroDocumento = d.texto(c::NumeroDocumento);
        const QString codigo = d.texto(c::Ocorrencia);
        // An unreadable occurrence becomes 0, which has no row and maps to
        // toRetornoOutrasOcorrencias; the original text is still kept in CodigoRetorno.
        const int ocorrencia = inteiroOuPadrao(codigo, 0);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.CodigoRetorno = codigo;
        // For 06 the settlement code is "06" and its description "06-Liquidação Normal".
        if (ehLiquidacao(ocorrencia)) {
            t.CodigoLiquidacao = codigo;
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // Worked case: occurrence 03 with reason "24" appends "24" and "24-Valor do abatimento
        // inválido"; a reason with no row appends an empty description.
        if (temMotivo(ocorrencia)) {
            const QString motivo = d.texto(c::Motivo);
            t.MotivoRejeicaoComando.append(motivo);
            t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo.toInt()));
        }
        t.DataOcorrencia = d.data(c::DataOcorrencia);
        t.setVencimento(d.data(c::Vencimento));
        t.setValorDocumento(d.valor(c::ValorTitulo));
        t.ValorIOF = d.valor(c::IOF);
        t.ValorAbatimento = d.valor(c::Abatimento);
        t.ValorDesconto = d.valor(c::Desconto);
        t.ValorRecebido = d.valor(c::ValorRecebido);
        t.ValorMoraJuros = d.valor(c::JurosMora);
        t.ValorOutrosCreditos = d.valor(c::OutrosCreditos);
        t.setNossoNumero(d.texto(c::NossoNumero));
        t.setCarteira(d.texto(c::Carteira));
        t.ValorDespesaCobranca = d.valor(c::Tarifa);
        t.ValorOutrasDespesas = d.valor(c::OutrasDespesas);
        t.DataCredito = d.data(c::DataCredito);
    }
    TamanhoMaximoNossoNum = 17;
}

// ============================================================================================
// 9. Code tables
// ============================================================================================

namespace {

// Return occurrences (positions 109-110), read and written the same way.
constexpr LinhaCodigo OCORRENCIAS_RETORNO[] = {
    {"02", toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {"03", toRetornoComandoRecusado, "03-Comando Recusado"},
    {"06", toRetornoLiquidado, "06-Liquidação Normal"},
    {"07", toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {"08", toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {"09", toRetornoBaixado, "09-Baixa de Título"},
    {"10", toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {"11", toRetornoTituloEmSer, "11-Titulos em Ser"},
    {"12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {"13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {"14", toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {"15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {"16", toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de Alteração de Juros de Mora"},
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, "17–Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {"19", toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instruções para Protesto"},
    {"21", toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
    {"22", toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
    {"23", toRetornoEncaminhadoACartorio, "23-Indicação de Encaminhamento a Cartório"},
    {"24", toRetornoProtestoSustado, "24-Sustar Protesto"},
    {"25", toRetornoJurosDispensados, "25-Dispensar Juros"},
    {"26", toRetornoAlteracaoSeuNumero, "26-Alteração do Número do Título dado pelo Cedente"},
    {"28", toRetornoManutencaoTituloVencido, "28-Manutenção de titulo Vencido"},
    {"31", toRetornoDescontoConcedido, "31-Conceder Desconto"},
    {"96", toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {"97", toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {"98", toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// Reasons (positions 81-82), by the occurrence they come with.
constexpr LinhaMotivo MOTIVOS[] = {
    {toRetornoBaixado, 0, "00-Solicitada pelo cliente"},
    {toRetornoBaixado, 15, "15-Protestado"},
    {toRetornoBaixado, 90, "90-Baixa automática"},
    {toRetornoBaixaSolicitada, 0, "00-Solicitada pelo cliente"},
    {toRetornoBaixaSolicitada, 15, "15-Protestado"},
    {toRetornoBaixaSolicitada, 90, "90-Baixa automática"},
    {toRetornoComandoRecusado, 1, "01-Identificação inválida"},
    {toRetornoComandoRecusado, 4, "04-Valor do desconto inválido"},
    {toRetornoComandoRecusado, 5, "05-Espécie de título inválida para carteira"},
    {toRetornoComandoRecusado, 8, "08-Valor do título/apólice inválido"},
    {toRetornoComandoRecusado, 9, "09-Data de vencimento inválida"},
    {toRetornoComandoRecusado, 18, "18-Endereço do sacado não localizado ou incompleto"},
    {toRetornoComandoRecusado, 24, "24-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, 27, "27-Nome do sacado/cedente inválido ou não informado"},
    {toRetornoComandoRecusado, 28, "28-Data do novo vencimento inválida"},
    {toRetornoComandoRecusado, 30, "30-Registro de título já liquidado"},
    {toRetornoComandoRecusado, 36, "36-Dias para fichamento de protesto inválido"},
    {toRetornoComandoRecusado, 37, "37-Data de emissão do título inválida"},
    {toRetornoComandoRecusado, 38, "38-Data do vencimento anterior a data da emissão do título"},
    {toRetornoComandoRecusado, 39, "39-Comando de alteração indevido para a carteira"},
    {toRetornoComandoRecusado, 41, "41-Abatimento não permitido"},
    {toRetornoComandoRecusado, 42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {toRetornoComandoRecusado, 52, "52-Abatimento igual ou maior que o valor do título"},
    {toRetornoComandoRecusado, 68, "68-Código/Data/Percentual de multa inválido"},
    {toRetornoComandoRecusado, 69, "69-Valor/Percentual de juros inválido"},
    {toRetornoComandoRecusado, 80, "80-Nosso número inválido"},
    {toRetornoComandoRecusado, 81, "81-Data para concessão do desconto inválida"},
    {toRetornoComandoRecusado, 82, "82-CEP do sacado inválido"},
    {toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
    {toRetornoComandoRecusado, 99, "99-Outros motivos"},
    {toRetornoLiquidado, 1, "01-Liquidação normal"},
    {toRetornoLiquidado, 9, "09-Liquidação em cartório"},
    {toRetornoLiquidadoEmCartorio, 1, "01-Liquidação normal"},
    {toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório"},
    {toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
    {toRetornoRegistroConfirmado, 50, "50-Sacado DDA"},
};

} // namespace

// "06" read as 6 gives toRetornoLiquidado; unlisted codes such as 1 give
// toRetornoOutrasOcorrencias.
TCobTipoOcorrencia TCobBancoCecred::CodOcorrenciaToTipo(int codigo) const
{
    return tipoDoCodigo(OCORRENCIAS_RETORNO, codigo, toRetornoOutrasOcorrencias);
}

QString TCobBancoCecred::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    // A kind with no row in the return table is written as "02".
    return codigoDoTipo(OCORRENCIAS_RETORNO, tipo, "02");
}

QString TCobBancoCecred::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // The kind is first turned into a code, so a kind without its own row gets the description of
    // "02".
    return descricaoDoCodigo(OCORRENCIAS_RETORNO, TipoOCorrenciaToCod(tipo));
}

QString TCobBancoCecred::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    const char *descricao = descricaoMotivo(MOTIVOS, tipo, codMotivo);
    // A tipo and reason pair with no row in MOTIVOS gives an empty string.
    return descricao ? QString::fromUtf8(descricao) : QString();
}

TCobTipoOcorrencia TCobBancoCecred::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // "10" reads back as the protest-stop-and-cancel kind; "01" and any unlisted code read as a
    // registration.
    return tipoDoCodigo(CODIGOS_REMESSA_LIDOS, codigo, toRemessaRegistrar);
}

std::vector<DescricaoTabelaCnab> TCobBancoCecred::TabelasCnab() const
{
    // The three layouts of this bank plus the common CNAB 400 trailer, in the order they appear in
    // a remittance.
    return {descreverTabela(LAYOUT_HEADER), descreverTabela(LAYOUT_DETALHE), descreverTabela(LAYOUT_MULTA),
            descreverTabela(LAYOUT_TRAILER_400)};
}
