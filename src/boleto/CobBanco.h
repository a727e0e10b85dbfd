#pragma once
// The bank dispatcher (TCobBanco, the collection's Banco) and the base of every bank layout
// (TCobBancoClass).
//
// How to write a bank
// -------------------
// One pair of files per bank, src/bancos/<Banco>.h/.cpp, class TCob<...> : TCobBancoClass,
// reading top to bottom like the bank's manual, always in this order:
//   1. Constants: the constructor sets Numero, Digito, Nome, TamanhoMaximoNossoNum,
//      TamanhoAgencia, TamanhoConta, TamanhoCarteira (and whatever else differs from the base).
//   2. Nosso-número check digit: CalcularDigitoVerificador, with Modulo (TCobCalcDigito):
//      Modulo.CalculoPadrao(), adjust, Documento, Calcular().
//   3. Free field of the barcode: MontarCodigoBarras returns
//      MontarCodigoBarrasPadrao(titulo, campoLivre) with the bank's 25 digits; the due-date
//      factor, value, general check digit and the 44-digit check live in the base only.
//   4. Printed fields: MontarCampoNossoNumero, MontarCampoCodigoCedente, MontarCampoCarteira.
//   5. Header, 6. detail, 7. trailer: each record is a field table (RegistroCnab.h) in the
//      manual's order -- field name as printed, first and last position, picture 9 or X, value
//      -- built with montarRegistro() into a RegistroCnab and appended to the TLinhasRemessa.
//      All records of one title are built first and appended together, so a title that fails
//      leaves nothing behind. TabelasCnab() lists the bank's tables: a test checks that every
//      one is contiguous and covers exactly 400 columns.
//   8. Return reader: LerRetorno400 first runs verificarRetorno() with the bank's return
//      tables (type character -> field positions), which checks the whole file before any
//      title exists; then reads the header, calls ValidarDadosRetorno, and reads each detail
//      with LinhaCnab (dates with the collection's Hoje() for the century window). Each title
//      gets OcorrenciaOriginal.Tipo and the code as read in OcorrenciaOriginal.CodigoRetorno,
//      so an unknown code is reported as itself.
//   9. Code tables (occurrences, remittance codes, reasons, species) as constexpr arrays of
//      LinhaCodigo rows {code as the bank writes it, kind, description} (TabelaCodigos.h),
//      looked up by the generic helpers there. No switch of many cases.
// Messages are Portuguese and name the field, the title and the value at fault.
//
// Registering a bank
// ------------------
// TabelaBancos.cpp holds the one table {TCobTipoCobranca, factory} the dispatcher reads. Add
// one row `{cobX, &criarLayoutBanco<TCobX>}` and the bank's #include there. An explicit table
// (not self-registering objects) because the engine is a static library: the linker drops an
// object file that nothing references, with its registration.
#include "boleto/CobBoleto.h"
#include "boleto/CobCalcDigito.h"
#include "boleto/TiposCobranca.h"

#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class TCobBanco;
class TLinhasRemessa;
class TLinhasRetorno;
struct DescricaoTabelaCnab;

class TCobBancoClass {
public:
    explicit TCobBancoClass(TCobBanco &cobBanco);
    virtual ~TCobBancoClass();
    TCobBancoClass(const TCobBancoClass &) = delete;
    TCobBancoClass &operator=(const TCobBancoClass &) = delete;

    // Fields, base defaults; a bank's constructor overrides some of them.
    int Digito = 0;
    QString Nome = QStringLiteral("Não definido");
    int Numero = 0;
    TCobCalcDigito Modulo;
    int TamanhoAgencia = 4;
    int TamanhoCarteira = 0;
    int TamanhoConta = 10;
    TCobBanco &CobBanco() const { return *m_cobBanco; }
    int TamanhoMaximoNossoNum = 10;
    QStringList OrientacoesBanco;
    QString CodigosMoraAceitos = QStringLiteral("12");
    QString CodigosGeracaoAceitos = QStringLiteral("0123456789");
    int NumeroCorrespondente = 0;
    int LayoutVersaoArquivo = 0;
    int LayoutVersaoLote = 0;
    int CasasDecimaisMoraJuros = 2;

    // The collection this layout works for (through the dispatcher).
    TCobBoleto &CobBoleto() const;

    // Virtual operations, in the order of the host's component.
    // "Pagar preferencialmente nas agencias do <Nome>".
    virtual QString LocalPagamento() const;
    // Four digits: days since 03/07/2000 modulo 9000 plus 1000 (restarts at 1000 on
    // 22/02/2025); "0000" for no date or a date long before 2000.
    virtual QString ObterFatorVencimento(DataHora vencimento) const;
    // General check digit over the 43 digits of a barcode without its fifth position.
    // Both rules are the same for every bank: the shared barcode routine applies them directly,
    // so a bank that overrode one of these would change only what its callers see.
    virtual QString ObterDigitoCodigoBarras(const QString &codigo);
    // Interest amount with CasasDecimaisMoraJuros implied decimals, zero-filled (CNAB 240).
    virtual QString FormatarValorMoraJuros(int tamanho, const TCobTitulo &titulo) const;
    // Check digit of the nosso número (base: empty).
    virtual QString CalcularDigitoVerificador(const TCobTitulo &titulo);
    // Nosso-número width for this portfolio (base: TamanhoMaximoNossoNum of the dispatcher).
    virtual int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                             const QString &convenio);
    // Ordinal of the discount kind as one digit.
    virtual QString TipoDescontoToString(TCobTipoDesconto valor) const;
    virtual QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const;
    virtual TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const;
    virtual QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const;
    virtual QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const;
    virtual QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, const QString &codMotivo) const;
    virtual TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const;
    virtual QString TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const;
    // 44 digits (base: empty).
    virtual QString MontarCodigoBarras(const TCobTitulo &titulo);
    virtual QString MontarCampoNossoNumero(const TCobTitulo &titulo);
    // "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV" (54 characters) of a 44-digit
    // barcode; any other barcode is an error.
    virtual QString MontarLinhaDigitavel(const QString &codigoBarras, const TCobTitulo &titulo);
    virtual QString MontarCampoCodigoCedente(const TCobTitulo &titulo);
    virtual QString MontarCampoCarteira(const TCobTitulo &titulo);
    // Remittance records: each appends to the caller's list (sequence = lines already there + 1).
    virtual void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa);
    virtual QString GerarRegistroHeader240(int numeroRemessa);
    virtual void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa);
    virtual QString GerarRegistroTransacao240(TCobTitulo &titulo);
    virtual void GerarRegistroTrailler400(TLinhasRemessa &remessa);
    virtual QString GerarRegistroTrailler240(TLinhasRemessa &remessa);
    // Return readers: fill the collection's ListadeBoletos from the file's lines.
    virtual void LerRetorno400(const TLinhasRetorno &retorno);
    virtual void LerRetorno240(const TLinhasRetorno &retorno);
    virtual QString CalcularNomeArquivoRemessa();
    // Beneficiary identification of a return file against Cedente; true or raises.
    virtual bool ValidarDadosRetorno(const QString &agencia, const QString &contaCedente,
                                     const QString &cnpjcpf = {}, bool validaCodCedente = false);

    // The bank's CNAB 400 field tables (remittance and return), for the contract test.
    virtual std::vector<DescricaoTabelaCnab> TabelasCnab() const;

    // "Função <operacao> não implementada  para o banco <Nome>" and a line asking to report it.
    [[noreturn]] void ErroFuncaoNaoImplementada(const QString &operacao) const;

protected:
    // The 44-digit barcode from the bank's 25-digit free field: bank number, currency 9,
    // general check digit, due-date factor, ValorDocumento in cents (10 digits). A value that
    // does not fit, a negative one, or a free field that is not 25 digits is an error.
    QString MontarCodigoBarrasPadrao(const TCobTitulo &titulo, QStringView campoLivre);
    // A Pix record of a return that gives the URL of the dynamic QR the bank made, and its txid:
    // both kept on the title, and PixCopiaECola built from the URL with the beneficiary's name
    // and city. What keeps it from being built (no city, a URL too long) goes to PixErro; the
    // file goes on.
    void LerPixDaUrl(TCobTitulo &titulo, const QString &url, const QString &txid) const;

private:
    TCobBanco *m_cobBanco;
};

// The collection's Banco: holds exactly one layout object and forwards to it.
class TCobBanco {
public:
    explicit TCobBanco(TCobBoleto &cobBoleto);
    ~TCobBanco();

    TCobBoleto &CobBoleto() const { return *m_cobBoleto; }
    TCobTipoCobranca TipoCobranca() const { return m_tipoCobranca; }
    // Replaces the layout object (no-op for the current kind); a LocalPagamento that was never
    // customised follows the new bank's default.
    void setTipoCobranca(TCobTipoCobranca tipo);
    TCobBancoClass &BancoClass() const { return *m_bancoClass; }
    // Installs a layout object directly, keeping the kind: for stand-in layouts of tests and
    // benchmarks. The application selects layouts only through setTipoCobranca.
    void instalarLayout(std::unique_ptr<TCobBancoClass> layout);

    int Numero() const { return m_bancoClass->Numero; }
    int Digito() const { return m_bancoClass->Digito; }
    QString Nome() const { return m_bancoClass->Nome; }
    int NumeroCorrespondente() const { return m_bancoClass->NumeroCorrespondente; }
    int TamanhoMaximoNossoNum() const { return m_bancoClass->TamanhoMaximoNossoNum; }
    void setTamanhoMaximoNossoNum(int v) { m_bancoClass->TamanhoMaximoNossoNum = v; }
    int TamanhoAgencia() const { return m_bancoClass->TamanhoAgencia; }
    int TamanhoConta() const { return m_bancoClass->TamanhoConta; }
    int TamanhoCarteira() const { return m_bancoClass->TamanhoCarteira; }
    QString CodigosMoraAceitos() const { return m_bancoClass->CodigosMoraAceitos; }
    QString CodigosGeracaoAceitos() const { return m_bancoClass->CodigosGeracaoAceitos; }
    const QStringList &OrientacoesBanco() const { return m_bancoClass->OrientacoesBanco; }
    void setOrientacoesBanco(const QStringList &linhas) { m_bancoClass->OrientacoesBanco = linhas; }
    int LayoutVersaoArquivo() const { return m_bancoClass->LayoutVersaoArquivo; }
    void setLayoutVersaoArquivo(int v) { m_bancoClass->LayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return m_bancoClass->LayoutVersaoLote; }
    void setLayoutVersaoLote(int v) { m_bancoClass->LayoutVersaoLote = v; }
    int CasasDecimaisMoraJuros() const { return m_bancoClass->CasasDecimaisMoraJuros; }
    void setCasasDecimaisMoraJuros(int v) { m_bancoClass->CasasDecimaisMoraJuros = v; }
    // The dispatcher's own text; when empty, the layout's default is taken and kept.
    QString LocalPagamento();
    void setLocalPagamento(const QString &texto);

    // Forwarded operations.
    QString TipoOcorrenciaToDescricao(TCobTipoOcorrencia tipo) const;
    TCobTipoOcorrencia CodOcorrenciaToTipo(int codigo) const;
    QString TipoOCorrenciaToCod(TCobTipoOcorrencia tipo) const;
    QString CodMotivoRejeicaoToDescricao(TCobTipoOcorrencia tipo, int codMotivo) const;
    TCobTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const;
    QString TipoOcorrenciaToCodRemessa(TCobTipoOcorrencia tipo) const;
    QString CalcularDigitoVerificador(const TCobTitulo &titulo);
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio);
    QString MontarCampoCarteira(const TCobTitulo &titulo);
    QString MontarCampoNossoNumero(const TCobTitulo &titulo);
    QString MontarCampoCodigoCedente(const TCobTitulo &titulo);
    // The layout's barcode, checked: anything but 44 digits is an error.
    QString MontarCodigoBarras(const TCobTitulo &titulo);
    QString MontarLinhaDigitavel(const QString &codigoBarras, const TCobTitulo &titulo);
    void GerarRegistroHeader400(int numeroRemessa, TLinhasRemessa &remessa);
    void GerarRegistroTransacao400(TCobTitulo &titulo, TLinhasRemessa &remessa);
    void GerarRegistroTrailler400(TLinhasRemessa &remessa);
    QString GerarRegistroHeader240(int numeroRemessa);
    QString GerarRegistroTransacao240(TCobTitulo &titulo);
    QString GerarRegistroTrailler240(TLinhasRemessa &remessa);
    void LerRetorno400(const TLinhasRetorno &retorno);
    void LerRetorno240(const TLinhasRetorno &retorno);
    QString CalcularNomeArquivoRemessa();
    bool ValidarDadosRetorno(const QString &agencia, const QString &contaCedente,
                             const QString &cnpjcpf = {}, bool validaCodCedente = false);

private:
    TCobBoleto *m_cobBoleto;
    TCobTipoCobranca m_tipoCobranca = cobNenhum;
    std::unique_ptr<TCobBancoClass> m_bancoClass;
    QString m_localPagamento;
};

// The bank registry: which layout class serves which bank kind (TabelaBancos.cpp).
using FabricaLayoutBanco = std::unique_ptr<TCobBancoClass> (*)(TCobBanco &);
struct LayoutBancoRegistrado {
    TCobTipoCobranca tipo;
    FabricaLayoutBanco fabrica;
};
template <class T> std::unique_ptr<TCobBancoClass> criarLayoutBanco(TCobBanco &banco)
{
    return std::make_unique<T>(banco);
}
// Every registered layout; kinds not listed get the base class.
std::span<const LayoutBancoRegistrado> layoutsBancoRegistrados();
