/*
 * Holds the shared rules of every bank layout and the dispatcher that owns one layout.
 * TCobBancoClass computes the due-date factor, the general and field check digits, the
 * 54-character digitable line, the standard 44-digit barcode from a bank's 25-digit free field,
 * the remittance file name, the beneficiary check of a return file and the Pix copy-and-paste text
 * from a bank's URL. Most other virtuals return empty values or raise the not-implemented error
 * until a bank overrides them. TCobBanco picks the layout from the registry, forwards every call
 * to it, checks every barcode for 44 digits around the layout's calls, and keeps its own
 * local-payment text.
 */
#include "boleto/CobBanco.h"

#include "base/Textos.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"

#include <QDate>
#include <algorithm>
#include <QFileInfo>

// ---- TCobBancoClass ----

TCobBancoClass::TCobBancoClass(TCobBanco &cobBanco) : m_cobBanco(&cobBanco) {}

TCobBancoClass::~TCobBancoClass() = default;

TCobBoleto &TCobBancoClass::CobBoleto() const
{
    return m_cobBanco->CobBoleto();
}

QString TCobBancoClass::LocalPagamento() const
{
    return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(Nome);
}

namespace {
// Days since 03/07/2000 modulo 9000 plus 1000; 0 for no date or a date long before 2000.
int fatorVencimento(DataHora vencimento)
{
    if (vencimento.ehZero()) return 0;
    // Static, so the base day is converted once, on the first call.
    static const int BASE = DataHora::deData(2000, 7, 3).diasInteiros();
    const int dias = vencimento.diasInteiros() - BASE;
    // Traced: the base day gives 0 + 1000 = 1000; 8999 days later gives 9999; 9000 days later
    // wraps back to 1000. 500 days before the base gives -500 + 1000 = 500, and 1500 days before
    // gives -500, which becomes 0.
    const int fator = dias % 9000 + 1000;   // % keeps the sign of `dias`
    return fator < 0 ? 0 : fator;
}

// General check digit of the barcode over its 43 other digits: modulo 11, weights 2..9 from
// the right; 0, 10 and 11 give 1.
char16_t digitoGeralCodigoBarras(TCobCalcDigito &modulo, QStringView codigo)
{
    // Modulo is a member shared with the bank's nosso-número routine and with digitoCampoLinha,
    // which changes its settings; CalculoPadrao comes first so none of them carry over.
    modulo.CalculoPadrao();
    modulo.Calcular(codigo);
    const int d = modulo.DigitoFinal();
    // Any result outside 1 to 9 (0, 10, 11) is written as '1'.
    return d >= 1 && d <= 9 ? char16_t(u'0' + d) : u'1';
}
}

QString TCobBancoClass::ObterFatorVencimento(DataHora vencimento) const
{
    // Padded to four digits, so no date gives "0000".
    return ZeroFillInt(fatorVencimento(vencimento), 4);
}

QString TCobBancoClass::ObterDigitoCodigoBarras(const QString &codigo)
{
    // The caller passes the 43 digits without position five; the answer is a single character.
    Modulo.Documento = codigo;
    return QString(QChar(digitoGeralCodigoBarras(Modulo, codigo)));
}

QString TCobBancoClass::FormatarValorMoraJuros(int tamanho, const TCobTitulo &titulo) const
{
    int64_t passo = 1;
    // passo is 10 to the power of (4 - CasasDecimaisMoraJuros), and stays 1 when the casas are 4
    // or more. With 2 it is 100: a raw 12345 divides to 123.45 and, rounded half to even, to 123.
    for (int i = CasasDecimaisMoraJuros; i < 4; ++i) passo *= 10;
    const int64_t valor = dividirMeioParaPar(titulo.ValorMoraJuros.bruto(), passo);
    return ZeroFillInt(valor, tamanho);
}

QString TCobBancoClass::CalcularDigitoVerificador(const TCobTitulo &)
{
    return QString();
}

int TCobBancoClass::CalcularTamMaximoNossoNumero(const QString &, const QString &, const QString &)
{
    // The three arguments are ignored.
    return m_cobBanco->TamanhoMaximoNossoNum();
}

QString TCobBancoClass::TipoDescontoToString(TCobTipoDesconto valor) const
{
    // The enum's ordinal as a number, e.g. ordinal 2 gives "2".
    return QString::number(int(valor));
}

QString TCobBancoClass::TipoOcorrenciaToDescricao(TCobTipoOcorrencia) const
{
    return QString();
}

TCobTipoOcorrencia TCobBancoClass::CodOcorrenciaToTipo(int) const
{
    // Every code maps to toRemessaRegistrar in the base.
    return toRemessaRegistrar;
}

QString TCobBancoClass::TipoOCorrenciaToCod(TCobTipoOcorrencia) const
{
    return QString();
}

QString TCobBancoClass::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia, int) const
{
    return QString();
}

QString TCobBancoClass::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia, const QString &) const
{
    return QString();
}

TCobTipoOcorrencia TCobBancoClass::CodOcorrenciaToTipoRemessa(int) const
{
    return toRemessaRegistrar;
}

QString TCobBancoClass::TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia) const
{
    // Every kind maps to "01" in the base.
    return QStringLiteral("01");
}

QString TCobBancoClass::MontarCodigoBarras(const TCobTitulo &)
{
    // Empty; TCobBanco::MontarCodigoBarras turns an empty result into the not-implemented error.
    return QString();
}

QString TCobBancoClass::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    return titulo.NossoNumero();
}

namespace {
// Check digit of a digitable-line field: modulo 10, weights 2, 1, 2... from the right.
char16_t digitoCampoLinha(TCobCalcDigito &modulo, QStringView campo)
{
    modulo.CalculoPadrao();
    // Overrides the standard settings just restored: modulo 10, weights alternating 2 and 1,
    // starting at 2 on the rightmost digit.
    modulo.FormulaDigito = frModulo10;
    modulo.MultiplicadorInicial = 1;
    modulo.MultiplicadorFinal = 2;
    modulo.MultiplicadorAtual = 2;
    modulo.Calcular(campo);
    return char16_t(u'0' + modulo.DigitoFinal());
}

void exigir44Digitos(const QString &codigoBarras, const QString &banco)
{
    if (codigoBarras.size() != 44 || !IsDigitsOnly(codigoBarras))
        throw ErroCobranca(QStringLiteral("Código de barras inválido (banco %1): \"%2\" tem %3 caracteres; "
                                          "deve ter 44 dígitos.")
                               .arg(banco, codigoBarras)
                               .arg(codigoBarras.size()));
}
}

QString TCobBancoClass::MontarLinhaDigitavel(const QString &codigoBarras, const TCobTitulo &)
{
    // The fixed buffers below read 44 characters of the barcode, so the check must come before any
    // copying, even when the dispatcher already checked.
    exigir44Digitos(codigoBarras, Nome);
    const char16_t *cb = QStringView(codigoBarras).utf16();
    // Field 1: bank, currency and the first five digits of the free field; fields 2 and 3: the
    // next ten digits each; then the general check digit, the due-date factor and the value.
    char16_t campo1[9];
    std::copy_n(cb, 4, campo1);
    // Barcode layout: 0-2 bank, 3 currency, 4 general digit, 5-8 factor, 9-18 value, 19-43 free
    // field. Field 1 is positions 0-3 followed by 19-23, nine characters.
    std::copy_n(cb + 19, 5, campo1 + 4);

    // Sized exactly: field 1 takes 5 + '.' + 4 + digit + space = 12, fields 2 and 3 take 13 each,
    // then the general digit and a space take 2 and the factor and value take 14, for 54 in all.
    char16_t linha[54];
    char16_t *p = linha;
    const auto escreverCampo = [&](const char16_t *campo, int tamanho) {
        p = std::copy_n(campo, 5, p);
        *p++ = u'.';
        p = std::copy_n(campo + 5, tamanho - 5, p);
        *p++ = digitoCampoLinha(Modulo, QStringView(campo, tamanho));
        *p++ = u' ';
    };
    escreverCampo(campo1, 9);
    escreverCampo(cb + 24, 10);
    escreverCampo(cb + 34, 10);
    *p++ = cb[4];
    *p++ = u' ';
    // Positions 5 to 18: the four-digit factor and the ten-digit value, with no separator.
    p = std::copy_n(cb + 5, 14, p);
    return QString(reinterpret_cast<const QChar *>(linha), qsizetype(p - linha));
}

QString TCobBancoClass::MontarCampoCodigoCedente(const TCobTitulo &)
{
    return QString();
}

QString TCobBancoClass::MontarCampoCarteira(const TCobTitulo &titulo)
{
    return titulo.Carteira();
}

void TCobBancoClass::GerarRegistroHeader400(int, TLinhasRemessa &)
{
    // ErroFuncaoNaoImplementada is noreturn, so the QString versions need no return statement.
    ErroFuncaoNaoImplementada(QStringLiteral("GerarRemessa400"));
}

QString TCobBancoClass::GerarRegistroHeader240(int)
{
    ErroFuncaoNaoImplementada(QStringLiteral("GerarRemessa240"));
}

// Appends nothing in the base, so a remittance file would hold no detail lines.
void TCobBancoClass::GerarRegistroTransacao400(TCobTitulo &, TLinhasRemessa &) {}

QString TCobBancoClass::GerarRegistroTransacao240(TCobTitulo &)
{
    return QString();
}

void TCobBancoClass::GerarRegistroTrailler400(TLinhasRemessa &) {}

QString TCobBancoClass::GerarRegistroTrailler240(TLinhasRemessa &)
{
    return QString();
}

void TCobBancoClass::LerRetorno400(const TLinhasRetorno &)
{
    ErroFuncaoNaoImplementada(QStringLiteral("LerRetorno400"));
}

void TCobBancoClass::LerRetorno240(const TLinhasRetorno &)
{
    ErroFuncaoNaoImplementada(QStringLiteral("LerRetorno240"));
}

QString TCobBancoClass::CalcularNomeArquivoRemessa()
{
    const TCobBoleto &cob = CobBoleto();
    QString dir = cob.DirArqRemessa;
    // A trailing '/' is added when missing, so an empty directory gives "/".
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    // An explicit file name always wins, and an existing file of that name is not checked.
    if (!cob.NomeArqRemessa.isEmpty()) return dir + cob.NomeArqRemessa;
    const QString diaMes = cob.Hoje().toString(QStringLiteral("ddMM"));
    for (int n = 1; n <= 99; ++n) {
        // "cb", then today's day and month, then 01 to 99 and ".rem"; if the 01 file already
        // exists, 02 is tried next, and so on.
        const QString nome = dir + QStringLiteral("cb") + diaMes + ZeroFillInt(n, 2) + QStringLiteral(".rem");
        if (!QFileInfo::exists(nome)) return nome;
    }
    throw ErroCobranca(QStringLiteral("Já existem 99 arquivos remessa de hoje em %1.").arg(cob.DirArqRemessa));
}

bool TCobBancoClass::ValidarDadosRetorno(const QString &agencia, const QString &contaCedente,
                                         const QString &cnpjcpf, bool validaCodCedente)
{
    const TCobBoleto &cob = CobBoleto();
    const TCobCedente &cedente = cob.Cedente();
    // Skipped when the file has no CNPJ/CPF or when the collection is set to take the beneficiary
    // from the return.
    if (!cnpjcpf.isEmpty() && !cob.LeCedenteRetorno
        && cnpjcpf != Textos::inscricao(cedente.CNPJCPF()))
        throw ErroCobranca(QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!")
                               .arg(cnpjcpf));
    if (!contaCedente.isEmpty() && !cob.LeCedenteRetorno) {
        bool confere;
        if (!validaCodCedente) {
            const QString contaCed = DigitsOnly(cedente.Conta());
            // The agency must match exactly after stripping non-digits. The file's account is
            // compared with the same number of rightmost digits of the beneficiary's: account
            // "12345-6" gives "123456", and a file account "3456" matches its right four. A file
            // account longer than the beneficiary's is compared whole.
            confere = agencia == DigitsOnly(cedente.Agencia()) &&
                      contaCedente == (contaCed.size() > contaCedente.size()
                                           ? contaCed.right(contaCedente.size())
                                           : contaCed);
        } else {
            // The same number, leading zeros aside; a text that is not a number never matches
            // (read as an integer it would be 0 and match any other bad text).
            confere = MesmoNumero(agencia, DigitsOnly(cedente.Agencia())) &&
                      MesmoNumero(contaCedente, DigitsOnly(cedente.CodigoCedente));
        }
        if (!confere)
            throw ErroCobranca(QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
                                   .arg(agencia, contaCedente));
    }
    // True or an exception; no path returns false.
    return true;
}

std::vector<DescricaoTabelaCnab> TCobBancoClass::TabelasCnab() const
{
    return {};
}

void TCobBancoClass::ErroFuncaoNaoImplementada(const QString &operacao) const
{
    throw ErroCobranca(QStringLiteral("Função %1 não implementada  para o banco %2\n"
                                      "Por favor, informe ao suporte do sistema qual operação faltou.")
                           .arg(operacao, Nome));
}

void TCobBancoClass::LerPixDaUrl(TCobTitulo &titulo, const QString &url, const QString &txid) const
{
    titulo.PixUrl = url.trimmed();
    titulo.PixTxId = txid.trimmed();
    // An empty URL leaves PixCopiaECola and PixErro exactly as they were.
    if (titulo.PixUrl.isEmpty()) return;
    const TCobCedente &cedente = CobBoleto().Cedente();
    try {
        titulo.PixCopiaECola = BrCode::montarDinamico(titulo.PixUrl, cedente.Nome, cedente.Cidade);
        // A success clears any error a previous read left on the same title.
        titulo.PixErro.clear();
    } catch (const ErroCobranca &e) {
        titulo.PixCopiaECola.clear();
        titulo.PixErro = e.mensagem();
    }
}

QString TCobBancoClass::MontarCodigoBarrasPadrao(const TCobTitulo &titulo, QStringView campoLivre)
{
    if (campoLivre.size() != 25 || !IsDigitsOnly(campoLivre))
        throw ErroCobranca(QStringLiteral("Campo livre do código de barras inválido (banco %1, título %2): "
                                          "\"%3\" deve ter 25 dígitos.")
                               .arg(Nome, titulo.NumeroDocumento, campoLivre.toString()));
    const Dinheiro valor = titulo.ValorDocumento();
    const int64_t centavos = valor.centavos();
    // Ten digits of cents: 99.999.999,99 is 9'999'999'999 cents.
    if (centavos < 0 || centavos > 9'999'999'999LL)
        throw ErroCobranca(QStringLiteral("Valor do documento %1 do título %2 não cabe no código de barras "
                                          "(de 0,00 a 99.999.999,99).")
                               .arg(valor.paraTextoBR(), titulo.NumeroDocumento));
    // Built in place: bank, currency 9, the general check digit (position 5, computed last over
    // the other 43), due-date factor, value in cents, free field.
    char16_t codigo[44];
    // The bank number in three digits, e.g. 1 gives "001". Position 4 stays unset until the check
    // digit is written last.
    ZeroFillIntInto(codigo, Numero, 3);
    codigo[3] = u'9';
    ZeroFillIntInto(codigo + 5, fatorVencimento(titulo.Vencimento()), 4);
    // Example: 1.234,56 is 123456 cents, written as "0000123456".
    ZeroFillIntInto(codigo + 9, centavos, 10);
    std::copy_n(campoLivre.utf16(), 25, codigo + 19);
    char16_t semDigito[43];
    std::copy_n(codigo, 4, semDigito);
    // Positions 0-3 and 5-43: 4 + 39 = 43 digits, skipping the digit's own slot.
    std::copy_n(codigo + 5, 39, semDigito + 4);
    codigo[4] = digitoGeralCodigoBarras(Modulo, QStringView(semDigito, 43));
    return QString(reinterpret_cast<const QChar *>(codigo), 44);
}

// ---- TCobBanco ----

namespace {
std::unique_ptr<TCobBancoClass> criarLayout(TCobTipoCobranca tipo, TCobBanco &banco)
{
    for (const LayoutBancoRegistrado &r : layoutsBancoRegistrados())
        if (r.tipo == tipo) return r.fabrica(banco);
    // An unregistered kind gets the base class, whose barcode raises the not-implemented error.
    return std::make_unique<TCobBancoClass>(banco);
}
}

TCobBanco::TCobBanco(TCobBoleto &cobBoleto)
    : m_cobBoleto(&cobBoleto), m_bancoClass(std::make_unique<TCobBancoClass>(*this))
{
}

TCobBanco::~TCobBanco() = default;

void TCobBanco::setTipoCobranca(TCobTipoCobranca tipo)
{
    // Same kind: the layout object is kept, along with whatever the setters wrote into its fields.
    // A new kind starts from the new class's constructor values, so those settings are lost.
    if (tipo == m_tipoCobranca) return;
    // Compared against the old layout's default before it is replaced. Clearing the text lets
    // LocalPagamento() take the new bank's default; a customised text survives.
    if (m_localPagamento == m_bancoClass->LocalPagamento()) m_localPagamento.clear();
    // Built before the assignment, so a factory that throws leaves the old layout and kind in
    // place.
    auto novo = criarLayout(tipo, *this);
    m_bancoClass = std::move(novo);
    m_tipoCobranca = tipo;
}

void TCobBanco::instalarLayout(std::unique_ptr<TCobBancoClass> layout)
{
    if (m_localPagamento == m_bancoClass->LocalPagamento()) m_localPagamento.clear();
    m_bancoClass = std::move(layout);
}

QString TCobBanco::LocalPagamento()
{
    // Filled lazily and then kept, so a later change of layout compares against this saved text.
    if (m_localPagamento.isEmpty()) m_localPagamento = m_bancoClass->LocalPagamento();
    return m_localPagamento;
}

void TCobBanco::setLocalPagamento(const QString &texto)
{
    QString t = texto;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    m_localPagamento = t;
}

QString TCobBanco::TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const
{
    // Each operation from here down passes straight through to the layout installed at the moment
    // of the call.
    return m_bancoClass->TipoOcorrenciaToDescricao(tipo);
}

TCobTipoOcorrencia TCobBanco::CodOcorrenciaToTipo(int codigo) const
{
    return m_bancoClass->CodOcorrenciaToTipo(codigo);
}

QString TCobBanco::TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const
{
    return m_bancoClass->TipoOCorrenciaToCod(tipo);
}

QString TCobBanco::CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const
{
    return m_bancoClass->CodMotivoRejeicaoToDescricao(tipo, codMotivo);
}

TCobTipoOcorrencia TCobBanco::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return m_bancoClass->CodOcorrenciaToTipoRemessa(codigo);
}

QString TCobBanco::TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const
{
    return m_bancoClass->TipoOcorrenciaToCodRemessa(tipo);
}

QString TCobBanco::CalcularDigitoVerificador(const TCobTitulo &titulo)
{
    return m_bancoClass->CalcularDigitoVerificador(titulo);
}

int TCobBanco::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                            const QString &convenio)
{
    return m_bancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}

QString TCobBanco::MontarCampoCarteira(const TCobTitulo &titulo)
{
    return m_bancoClass->MontarCampoCarteira(titulo);
}

QString TCobBanco::MontarCampoNossoNumero(const TCobTitulo &titulo)
{
    return m_bancoClass->MontarCampoNossoNumero(titulo);
}

QString TCobBanco::MontarCampoCodigoCedente(const TCobTitulo &titulo)
{
    return m_bancoClass->MontarCampoCodigoCedente(titulo);
}

QString TCobBanco::MontarCodigoBarras(const TCobTitulo &titulo)
{
    const QString codigo = m_bancoClass->MontarCodigoBarras(titulo);
    // A layout that returns empty gets the not-implemented error, which does not return.
    if (codigo.isEmpty()) m_bancoClass->ErroFuncaoNaoImplementada(QStringLiteral("MontarCodigoBarras"));
    // Checked here as well, so a bank override that builds its own 44 digits is still held to
    // them.
    exigir44Digitos(codigo, m_bancoClass->Nome);
    return codigo;
}

QString TCobBanco::MontarLinhaDigitavel(const QString &codigoBarras, const TCobTitulo &titulo)
{
    // Checked before the layout runs, so an override of MontarLinhaDigitavel that does no checking
    // of its own still gets 44 digits.
    exigir44Digitos(codigoBarras, m_bancoClass->Nome);
    return m_bancoClass->MontarLinhaDigitavel(codigoBarras, titulo);
}

void TCobBanco::GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa)
{
    m_bancoClass->GerarRegistroHeader400(numeroRemessa, remessa);
}

void TCobBanco::GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa)
{
    m_bancoClass->GerarRegistroTransacao400(titulo, remessa);
}

void TCobBanco::GerarRegistroTrailler400(TLinhasRemessa &remessa)
{
    m_bancoClass->GerarRegistroTrailler400(remessa);
}

QString TCobBanco::GerarRegistroHeader240(int numeroRemessa)
{
    return m_bancoClass->GerarRegistroHeader240(numeroRemessa);
}

QString TCobBanco::GerarRegistroTransacao240(TCobTitulo &titulo)
{
    return m_bancoClass->GerarRegistroTransacao240(titulo);
}

QString TCobBanco::GerarRegistroTrailler240(TLinhasRemessa &remessa)
{
    return m_bancoClass->GerarRegistroTrailler240(remessa);
}

void TCobBanco::LerRetorno400(const TLinhasRetorno &retorno)
{
    m_bancoClass->LerRetorno400(retorno);
}

void TCobBanco::LerRetorno240(const TLinhasRetorno &retorno)
{
    m_bancoClass->LerRetorno240(retorno);
}

QString TCobBanco::CalcularNomeArquivoRemessa()
{
    return m_bancoClass->CalcularNomeArquivoRemessa();
}

bool TCobBanco::ValidarDadosRetorno(const QString &agencia, const QString &contaCedente,
                                    const QString &cnpjcpf, bool validaCodCedente)
{
    return m_bancoClass->ValidarDadosRetorno(agencia, contaCedente, cnpjcpf, validaCodCedente);
}
