/*
 * Implements the billing core, where a TCobBoleto owns the bank object, the beneficiary
 * (TCobCedente) and the list of titles, and each title and setter reaches back through it to the
 * bank. Setters therefore need the bank to be chosen first, because the bank supplies field
 * widths, accepted codes and the nosso número size. LerRetorno checks a CNAB240 or CNAB400 return
 * header and lets the bank fill titles, optionally handing them one at a time to
 * EntregarTituloRetorno. MontarRemessa and GerarRemessa build a CNAB400 remittance through
 * TRemessaEmPartes. Printing, PDF, HTML, JPG and e-mail go to the linked TCobBoletoFCClass and
 * MAIL, after the beneficiary's required data has been checked.
 */
#include "boleto/CobBoleto.h"

#include "base/Textos.h"
#include "boleto/CobBanco.h"
#include "boleto/ErroCobranca.h"
#include "boleto/RegistroCnab.h"
#include "boleto/RotinasTexto.h"
#include "boleto/TabelaCodigos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>

namespace {
// A positive integer of the trimmed text, normalised to `largura` digits; nullopt when the text
// is not a positive 32-bit integer (then it is kept as given). A number longer than the bank's
// width is refused instead of being cut, which would name another agency or account.
std::optional<QString> inteiroNormalizado(const QString &valor, int largura, const QString &campo,
                                          const QString &banco)
{
    // Worked example with width 4: "123" becomes "0123" and "12345" throws, while "ABC", "0" or
    // "-5" return nullopt. The ".value_or(valor)" at the call sites then keeps such text exactly
    // as typed.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n <= 0) return std::nullopt;
    const QString digitos = QString::number(n);
    if (largura <= 0) return digitos;
    if (digitos.size() > largura)
        throw ErroCobranca(QStringLiteral("%1 %2 tem mais dígitos que os %3 aceitos pelo banco %4.")
                               .arg(campo, valor.trimmed())
                               .arg(largura)
                               .arg(banco));
    return FillLeft(digitos, largura, QLatin1Char('0'));
}
}

// ---- TCobCedente ----

void TCobCedente::setChavePix(const QString &valor)
{
    // Blank text clears the key, so an empty key is never passed to BrCode::chaveNormalizada.
    m_chavePix = valor.trimmed().isEmpty() ? QString() : BrCode::chaveNormalizada(valor);
}

void TCobCedente::setAgencia(const QString &valor)
{
    // The width comes from the current bank, so the bank must be set before the agency, or the
    // padding follows the previous bank's width.
    const TCobBanco &b = m_cobBoleto->Banco();
    m_agencia = inteiroNormalizado(valor, b.TamanhoAgencia(), QStringLiteral("A agência"), b.Nome())
                    .value_or(valor);
}

void TCobCedente::setConta(const QString &valor)
{
    const TCobBanco &b = m_cobBoleto->Banco();
    m_conta = inteiroNormalizado(valor, b.TamanhoConta(), QStringLiteral("A conta"), b.Nome())
                  .value_or(valor);
}

void TCobCedente::setCNPJCPF(const QString &valor)
{
    // TipoInscricao picks the branch, so it must be set before this setter. Text with no digits
    // clears the field.
    const QString d = Textos::inscricao(valor);
    if (d.isEmpty()) {
        m_cnpjcpf.clear();
        return;
    }
    if (TipoInscricao == pJuridica) {
        // Longer input keeps only its rightmost 14 digits (11 for a CPF), and the value is
        // validated before it is formatted and stored.
        const QString n = d.size() > 14 ? d.right(14) : d;
        ValidarCNPJ(n);
        m_cnpjcpf = FormatarCNPJ(n);
    } else {
        const QString n = d.size() > 11 ? d.right(11) : d;
        ValidarCPF(n);
        m_cnpjcpf = FormatarCPF(n);
    }
}

// ---- TCobOcorrencia ----

QString TCobOcorrencia::Descricao() const
{
    TCobBanco &banco = m_titulo->CobBoleto().Banco();
    // Codes are compared as integers, so "07" and "7" match. For example, if the bank's code for
    // this type is 28 and the file carries 99, the raw "99" is reported as unknown.
    if (Tipo == toRetornoOutrasOcorrencias && !CodigoRetorno.trimmed().isEmpty()) {
        // A code the bank's table does not know is described with the code that arrived,
        // never as the description of some other code.
        bool ok = false;
        const int codigo = CodigoRetorno.trimmed().toInt(&ok);
        if (!ok || banco.TipoOCorrenciaToCod(Tipo).toInt() != codigo)
            return descricaoOcorrenciaDesconhecida(CodigoRetorno.trimmed());
    }
    return banco.TipoOcorrenciaToDescricao(Tipo);
}

QString TCobOcorrencia::CodigoBanco() const
{
    return m_titulo->CobBoleto().Banco().TipoOCorrenciaToCod(Tipo);
}

// ---- TCobTitulo ----

TCobTitulo::TCobTitulo(TCobBoleto &cobBoleto) : m_cobBoleto(&cobBoleto)
{
    // Defaults are copied from the boleto and beneficiary at creation. A later change to either
    // one does not reach titles that already exist.
    LocalPagamento = cobBoleto.Banco().LocalPagamento();
    DataProcessamento = cobBoleto.Agora;
    CarteiraEnvio = cobBoleto.Cedente().ResponEmissao == tbCliEmite ? tceCedente : tceBanco;
    CaracTitulo = cobBoleto.Cedente().CaracTitulo;
}

void TCobTitulo::setParcela(int valor)
{
    if (valor == m_parcela) return;
    const TCobBoletoFCClass *fc = m_cobBoleto->CobBoletoFC();
    // The parcel bounds are enforced only when a printer with the carnê layout is linked. Both
    // setters skip every check when the value is unchanged.
    if (fc && fc->LayOut == lCarne && valor > m_totalParcelas)
        throw ErroCobranca(QStringLiteral(
            "Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    m_parcela = valor;
}

void TCobTitulo::setTotalParcelas(int valor)
{
    if (valor == m_totalParcelas) return;
    const TCobBoletoFCClass *fc = m_cobBoleto->CobBoletoFC();
    if (fc && fc->LayOut == lCarne && valor < m_parcela)
        throw ErroCobranca(QStringLiteral(
            "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    m_totalParcelas = valor;
}

void TCobTitulo::setNossoNumero(const QString &valor)
{
    // Only the digits are kept, and the bank sizes the number from the carteira and convênio, so
    // both must be set first. Example with a maximum of 8: "123-4" becomes "1234", which is padded
    // to "00001234".
    const QString digitos = DigitsOnly(valor);
    const int maximo = m_cobBoleto->Banco().CalcularTamMaximoNossoNumero(
        m_carteira, digitos, m_cobBoleto->Cedente().Convenio);
    if (digitos.size() > maximo)
        throw ErroCobranca(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(maximo));
    // A number of the full width is kept as it came (shared), without a copy.
    m_nossoNumero = maximo > 0 && digitos.size() == maximo ? digitos : FillLeft(digitos, maximo, QLatin1Char('0'));
}

void TCobTitulo::setCarteira(const QString &valor)
{
    if (valor == m_carteira) return;
    const TCobBanco &b = m_cobBoleto->Banco();
    bool ok = false;
    // Text that is not a positive integer, such as "RG", is stored as given and never checked
    // against the bank's width.
    const int n = QStringView(valor).trimmed().toInt(&ok);
    if (!ok || n <= 0) {
        m_carteira = valor;
        return;
    }
    int tamanho = 1;
    // Counts the decimal digits of n, so 9 gives 1 and 109 gives 3.
    for (int resto = n; resto >= 10; resto /= 10) ++tamanho;
    const int largura = b.TamanhoCarteira();
    if (largura > 0 && tamanho > largura)
        throw ErroCobranca(QStringLiteral("A carteira %1 tem mais dígitos que os %2 aceitos pelo banco %3.")
                               .arg(valor.trimmed())
                               .arg(largura)
                               .arg(b.Nome()));
    // A portfolio already in the bank's form ("09") is kept as it came (shared), without a copy.
    if (valor.size() == (largura > 0 ? largura : tamanho) && IsDigitsOnly(valor)) m_carteira = valor;
    else m_carteira = ZeroFillInt(n, largura > 0 ? largura : tamanho);
}

void TCobTitulo::setValorDocumento(Dinheiro valor)
{
    // Amounts are always stored rounded by RoundABNT, so later reads never see extra decimals.
    m_valorDocumento = RoundABNT(valor);
}

void TCobTitulo::setCodigoMora(const QString &valor)
{
    if (valor == m_codigoMora) return;
    // An unchanged value returns before this check, so a code that is already stored is not
    // checked again against a different bank.
    if (!m_cobBoleto->Banco().CodigosMoraAceitos().contains(valor))
        throw ErroCobranca(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = valor;
}

void TCobTitulo::setCodigoGeracao(const QString &valor)
{
    if (valor == m_codigoGeracao) return;
    if (!m_cobBoleto->Banco().CodigosGeracaoAceitos().contains(valor))
        throw ErroCobranca(QStringLiteral("Código de Geração Inválido!"));
    m_codigoGeracao = valor;
}

namespace {
bool fimDeSemana(DataHora d)
{
    const int dia = d.diaDaSemana();
    // The days the calendar numbers 1 and 7 count as the weekend; holidays are not considered.
    return dia == 1 || dia == 7;
}

// Due date plus `dias` business days: each step one day forward, then on past the weekend.
DataHora somarDias(DataHora base, int dias, TCobTipoDiasIntrucao tipo)
{
    if (tipo != diUteis) return base.maisDias(dias);
    DataHora d = base;
    for (int i = 0; i < dias; ++i) {
        // Example: from a Friday with 2 business days, the first step lands on Saturday and rolls
        // on to Monday, and the second step gives Tuesday.
        d = d.maisDias(1);
        while (fimDeSemana(d)) d = d.maisDias(1);
    }
    return d;
}

// Business days from the day after `base` up to and including `ate`.
int diasUteisEntre(DataHora base, DataHora ate)
{
    int n = 0;
    // Counting starts on the day after base and includes ate. From that Friday to Tuesday this
    // counts Monday and Tuesday, which gives 2 and matches somarDias.
    for (DataHora d = base.semHora().maisDias(1); d.diasInteiros() <= ate.diasInteiros(); d = d.maisDias(1))
        if (!fimDeSemana(d)) ++n;
    return n;
}

void reconciliar(DataHora vencimento, DataHora &data, int &dias, TCobTipoDiasIntrucao tipo)
{
    // With no due date nothing is derived. A set date wins over the day count; a count is turned
    // into a date only when no date is set.
    if (vencimento.dias() <= 0) return;
    if (data.dias() > 0)
        dias = tipo == diUteis ? diasUteisEntre(vencimento, data) : WholeDaysBetween(vencimento, data);
    else if (dias > 0)
        data = somarDias(vencimento, dias, tipo);
}

DataHora proximoDiaUtil(DataHora d)
{
    while (d.dias() > 0 && fimDeSemana(d)) d = d.maisDias(1);
    return d;
}
}

void TCobTitulo::reconciliarProtesto()
{
    reconciliar(m_vencimento, m_dataProtesto, m_diasDeProtesto, m_tipoDiasProtesto);
}

void TCobTitulo::reconciliarNegativacao()
{
    reconciliar(m_vencimento, m_dataNegativacao, m_diasDeNegativacao, m_tipoDiasNegativacao);
}

void TCobTitulo::setVencimento(DataHora valor)
{
    // Both pairs are recomputed against the new due date, keeping whichever of date or days each
    // one currently holds.
    m_vencimento = valor;
    reconciliarProtesto();
    reconciliarNegativacao();
}

void TCobTitulo::setDataProtesto(DataHora valor)
{
    if (valor == m_dataProtesto) return;
    // With business-day counting, a weekend date moves to the following Monday. The days are then
    // cleared so they are rebuilt from the date.
    m_dataProtesto = m_tipoDiasProtesto == diUteis ? proximoDiaUtil(valor) : valor;
    m_diasDeProtesto = 0;
    reconciliarProtesto();
}

void TCobTitulo::setDiasDeProtesto(int valor)
{
    if (valor == m_diasDeProtesto) return;
    m_diasDeProtesto = valor;
    // Clearing the date makes reconciliar derive it from the new day count instead of the other
    // way round.
    m_dataProtesto = DataHora();
    reconciliarProtesto();
}

void TCobTitulo::setTipoDiasProtesto(TCobTipoDiasIntrucao valor)
{
    if (valor == m_tipoDiasProtesto) return;
    m_tipoDiasProtesto = valor;
    // When a day count exists, the date is rebuilt under the new counting rule. Otherwise the
    // stored date stays and the days are recounted from it.
    if (m_diasDeProtesto > 0) m_dataProtesto = DataHora();
    reconciliarProtesto();
}

void TCobTitulo::setDataNegativacao(DataHora valor)
{
    if (valor == m_dataNegativacao) return;
    // Same rules as the protest setters above, applied to the negativation pair.
    m_dataNegativacao = m_tipoDiasNegativacao == diUteis ? proximoDiaUtil(valor) : valor;
    m_diasDeNegativacao = 0;
    reconciliarNegativacao();
}

void TCobTitulo::setDiasDeNegativacao(int valor)
{
    if (valor == m_diasDeNegativacao) return;
    m_diasDeNegativacao = valor;
    m_dataNegativacao = DataHora();
    reconciliarNegativacao();
}

void TCobTitulo::setTipoDiasNegativacao(TCobTipoDiasIntrucao valor)
{
    if (valor == m_tipoDiasNegativacao) return;
    m_tipoDiasNegativacao = valor;
    if (m_diasDeNegativacao > 0) m_dataNegativacao = DataHora();
    reconciliarNegativacao();
}

TCobDadosNFe &TCobTitulo::CriarNFeNaLista()
{
    // The list owns the new entry, and the returned reference lasts while the entry stays in
    // ListadeBoletos.
    ListaDadosNFe.push_back(std::make_unique<TCobDadosNFe>());
    return *ListaDadosNFe.back();
}

int TCobTitulo::Indice() const
{
    // This is a linear search by identity and returns -1 when the title is not in its boleto's
    // list.
    int i = 0;
    for (const auto &t : m_cobBoleto->ListadeBoletos()) {
        if (t.get() == this) return i;
        ++i;
    }
    return -1;
}

namespace {
// Points the printer at one title for the length of an operation, and back at all of them
// afterwards, also when the operation fails.
class ImpressaoIndividual {
public:
    ImpressaoIndividual(TCobBoletoFCClass *fc, int indice) : m_fc(fc)
    {
        // A null printer is tolerated. The destructor then has nothing to restore.
        if (m_fc) m_fc->IndiceImprimirIndividual = indice;
    }
    ~ImpressaoIndividual()
    {
        if (m_fc) m_fc->IndiceImprimirIndividual = -1;
    }

private:
    TCobBoletoFCClass *m_fc;
};
}

void TCobTitulo::Imprimir()
{
    ImpressaoIndividual individual(m_cobBoleto->CobBoletoFC(), Indice());
    // The boleto-level call runs with the printer limited to this title's index.
    m_cobBoleto->Imprimir();
}

QString TCobTitulo::GerarPDF()
{
    ImpressaoIndividual individual(m_cobBoleto->CobBoletoFC(), Indice());
    return m_cobBoleto->GerarPDF();
}

void TCobTitulo::EnviarEmail(const QString &sPara, const QString &sAssunto,
                             const QStringList &sMensagem, bool EnviaPDF, const QStringList &sCC,
                             const QStringList &Anexos)
{
    ImpressaoIndividual individual(m_cobBoleto->CobBoletoFC(), Indice());
    m_cobBoleto->EnviarEmail(sPara, sAssunto, sMensagem, EnviaPDF, sCC, Anexos);
}

// ---- TListadeBoletos ----

TCobTitulo &TListadeBoletos::Add(std::unique_ptr<TCobTitulo> titulo)
{
    // The list takes ownership, and the returned reference stays tied to the stored title.
    m_itens.push_back(std::move(titulo));
    return *m_itens.back();
}

// ---- TCobBoleto ----

TCobBoleto::TCobBoleto()
    : Agora(DataHora::deDataHora(QDateTime::currentDateTime()))
{
    // The bank keeps a back-reference to this boleto. Agora is captured once, so every title's
    // DataProcessamento gets the same moment.
    m_banco = std::make_unique<TCobBanco>(*this);
}

TCobBoleto::~TCobBoleto()
{
    // The printer is unlinked first so it no longer points at this boleto once it is destroyed.
    setCobBoletoFC(nullptr);
    m_lista.Clear();
}

void TCobBoleto::setCobBoletoFC(TCobBoletoFCClass *impressora)
{
    if (impressora == m_cobBoletoFC) return;
    TCobBoletoFCClass *anterior = m_cobBoletoFC;
    m_cobBoletoFC = impressora;
    // Both sides are kept consistent: the old printer loses its back pointer, and a printer taken
    // from another boleto is removed from that boleto.
    if (anterior && anterior->m_cobBoleto == this) anterior->m_cobBoleto = nullptr;
    if (impressora) {
        if (impressora->m_cobBoleto && impressora->m_cobBoleto != this)
            impressora->m_cobBoleto->m_cobBoletoFC = nullptr;
        impressora->m_cobBoleto = this;
    }
}

TCobTitulo &TCobBoleto::CriarTituloNaLista()
{
    // While a return file is being delivered, each new title hands over the previous one and
    // empties the list, so the list never holds more than one title.
    if (m_entregandoRetorno && m_lista.Count() > 0) {
        // The previous title of the return is complete: a reader fills one title at a time.
        EntregarTituloRetorno(m_lista[m_lista.Count() - 1]);
        m_lista.Clear();
    }
    return m_lista.Add(std::make_unique<TCobTitulo>(*this));
}

TCobTipoCobranca TCobBoleto::GetTipoCobranca(int NumeroBanco, const QString &Carteira)
{
    struct Linha { int numero; TCobTipoCobranca tipo; };
    static constexpr Linha BANCOS[] = {
        {1, cobBancoDoBrasil}, {3, cobBancoDaAmazonia}, {4, cobBancoDoNordeste},
        {8, cobSantander},     {33, cobSantander},      {353, cobSantander},
        {21, cobBanestes},     {41, cobBanrisul},       {47, cobBanese},
        {70, cobBRB},          {84, cobUniprimeNortePR}, {85, cobBancoCECRED},
        {91, cobUnicredRS},    {97, cobCrediSIS},       {99, cobUniprime},
        {104, cobCaixaEconomica}, {136, cobUnicredES},  {237, cobBradesco},
        {246, cobBancoABCBrasil}, {341, cobItau},       {389, cobBancoMercantil},
        {399, cobHSBC},        {422, cobBancoSafra},    {707, cobDaycoval},
        {745, cobCitiBank},    {748, cobSicred},        {756, cobBancoob},
    };
    // Bank 643 is split by portfolio: carteira 9 (also written "09") selects cobBancoPineBradesco,
    // and any other value selects cobBancoPine. Some numbers share a type, as 8, 33 and 353 all
    // map to cobSantander.
    if (NumeroBanco == 643) {
        bool ok = false;
        const int carteira = Carteira.trimmed().toInt(&ok);
        return ok && carteira == 9 ? cobBancoPineBradesco : cobBancoPine;
    }
    for (const Linha &l : BANCOS)
        if (l.numero == NumeroBanco) return l.tipo;
    throw ErroCobranca(QStringLiteral("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: %1")
                           .arg(NumeroBanco));
}

void TCobBoleto::LerRetorno()
{
    m_lista.Clear();
    if (NomeArqRetorno.isEmpty())
        throw ErroCobranca(QStringLiteral("NomeArqRetorno deve ser informado."));
    QString nome = NomeArqRetorno;
    // A name that is not an existing file is retried inside DirArqRetorno, with a '/' added when
    // the directory lacks one.
    if (!QFileInfo(nome).isFile()) {
        QString dir = DirArqRetorno;
        if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
        nome = dir + NomeArqRetorno;
    }
    QFile arquivo(nome);
    if (!QFileInfo(nome).isFile())
        throw ErroCobranca(QStringLiteral("Arquivo não encontrado:\r\n") + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo de retorno:\r\n%1\r\n%2")
                               .arg(nome, arquivo.errorString()));
    // Mapped rather than read: the lines stay in the file's pages, which the system can drop and
    // read again, so a large file costs no memory of its own.
    const qint64 tamanho = arquivo.size();
    // An empty file is not mapped. readAll then gives no bytes and the content overload reports
    // the file as empty. The raw-data array points into the mapping, which lasts only while
    // arquivo is open, so the content overload must finish before this function returns.
    if (uchar *mapa = tamanho > 0 ? arquivo.map(0, tamanho) : nullptr) {
        LerRetorno(QByteArray::fromRawData(reinterpret_cast<const char *>(mapa), qsizetype(tamanho)), nome);
        return;
    }
    const QByteArray conteudo = arquivo.readAll();
    LerRetorno(conteudo, nome);
}

void TCobBoleto::LerRetorno(QIODevice &stream)
{
    m_lista.Clear();
    // A device that is already open is used as it is. Seeking to 0 makes the whole device be read
    // from its start, and the name in messages is empty.
    if (!stream.isOpen() && !stream.open(QIODevice::ReadOnly))
        throw ErroCobranca(QStringLiteral("Não foi possível ler o retorno: %1").arg(stream.errorString()));
    stream.seek(0);
    LerRetorno(stream.readAll(), QString());
}

void TCobBoleto::LerRetorno(const QByteArray &conteudo, const QString &nome)
{
    m_lista.Clear();
    const TLinhasRetorno linhas = TLinhasRetorno::deBytes(conteudo, nome);
    if (linhas.Count() == 0)
        throw ErroCobranca(QStringLiteral("O Arquivo de Retorno:\r\n%1\r\nestá vazio.\r\n Não há dados para processar")
                               .arg(nome));
    const QByteArrayView header = linhas.linha(0);
    QByteArrayView codigoBanco;
    // The first line's length chooses the layout. CNAB240 takes the bank code from the first 3
    // bytes; CNAB400 takes it from bytes 76 to 78, after the "02RETORNO" prefix.
    if (header.size() == 240) {
        if (header[142] != '2')
            throw ErroCobranca(nome + QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240"));
        codigoBanco = header.first(3);
        LayoutRemessa = c240;
    } else if (header.size() == 400) {
        if (!header.startsWith("02RETORNO"))
            throw ErroCobranca(nome + QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400"));
        codigoBanco = header.sliced(76, 3);
        LayoutRemessa = c400;
    } else {
        throw ErroCobranca(nome + QStringLiteral("\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
    }
    // Both numbers are zero-padded to 3 digits, so bank 1 compares as "001". A file from the
    // bank's correspondent is accepted too.
    const QByteArray numero = ZeroFillInt(m_banco->Numero(), 3).toLatin1();
    const QByteArray correspondente = ZeroFillInt(m_banco->NumeroCorrespondente(), 3).toLatin1();
    if (codigoBanco != numero && codigoBanco != correspondente)
        throw ErroCobranca(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));

    // Streaming is on only when a callback is set. The bank's readers then pass through
    // CriarTituloNaLista, which delivers every title except the last.
    m_entregandoRetorno = bool(EntregarTituloRetorno);
    try {
        if (LayoutRemessa == c240) m_banco->LerRetorno240(linhas);
        else m_banco->LerRetorno400(linhas);
        if (m_entregandoRetorno && m_lista.Count() > 0) EntregarTituloRetorno(m_lista[m_lista.Count() - 1]);
    } catch (...) {
        // Nothing of a file that failed is kept: the caller sees no titles.
        m_entregandoRetorno = false;
        m_lista.Clear();
        throw;
    }
    // After streaming, the list is left empty, because every title was given to the callback.
    if (m_entregandoRetorno) m_lista.Clear();
    m_entregandoRetorno = false;
}

QByteArray TCobBoleto::MontarRemessa(int NumeroRemessa)
{
    // The header is written first, then one record per title in list order, then the trailer. An
    // empty list is refused before anything is built.
    if (m_lista.Count() == 0) throw ErroCobranca(QStringLiteral("Lista de Boletos está vazia"));
    TRemessaEmPartes remessa(*this, NumeroRemessa);
    for (const auto &t : m_lista) remessa.adicionar(*t);
    remessa.concluir();
    return remessa.retirar();
}

TRemessaEmPartes::TRemessaEmPartes(TCobBoleto &cob, int numeroRemessa)
    : m_cob(cob), m_linhas(std::make_unique<TLinhasRemessa>())
{
    // Room for the titles plus the header and trailer lines, with at least one title assumed.
    m_linhas->reservar(std::max(cob.ListadeBoletos().Count(), 1) + 2);
    m_cob.Banco().GerarRegistroHeader400(numeroRemessa, *m_linhas);
}

TRemessaEmPartes::~TRemessaEmPartes() = default;

void TRemessaEmPartes::adicionar(TCobTitulo &titulo)
{
    // m_posicao counts from 1 and is incremented before generation, so a failure in the third
    // title reports "3º título".
    ++m_posicao;
    try {
        m_cob.Banco().GerarRegistroTransacao400(titulo, *m_linhas);
    } catch (const ErroCobranca &e) {
        // The field's message, and which title of the file it belongs to.
        throw ErroCobranca(e.mensagem()
                           + QStringLiteral("\n(%1º título da remessa, documento \"%2\", nosso número %3)")
                                 .arg(m_posicao)
                                 .arg(titulo.NumeroDocumento.trimmed(), titulo.NossoNumero()));
    }
}

void TRemessaEmPartes::concluir()
{
    // The trailer is generated only when concluir() is called, and retirar() takes the bytes that
    // have been built.
    m_cob.Banco().GerarRegistroTrailler400(*m_linhas);
}

QByteArray TRemessaEmPartes::retirar()
{
    return m_linhas->retirar();
}

QString TCobBoleto::GerarRemessa(int NumeroRemessa)
{
    if (m_lista.Count() == 0) throw ErroCobranca(QStringLiteral("Lista de Boletos está vazia"));
    // The directory must exist, although the file name itself comes from the bank's
    // CalcularNomeArquivoRemessa.
    if (DirArqRemessa.isEmpty() || !QDir(DirArqRemessa).exists())
        throw ErroCobranca(QStringLiteral("Diretório inválido:\n") + DirArqRemessa);
    QByteArray conteudo = MontarRemessa(NumeroRemessa);
    if (RemoveAcentosArqRemessa) {
        // Byte for byte, so every record keeps its 400 columns.
        const QString sem = StripAccents(QString::fromLatin1(conteudo));
        conteudo = sem.toLatin1();
    }
    const QString nome = m_banco->CalcularNomeArquivoRemessa();
    QFile arquivo(nome);
    // A short write counts as a failure just like a failed open.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo remessa:\n%1\n%2")
                               .arg(nome, arquivo.errorString()));
    return nome;
}

void TCobBoleto::ChecarDadosObrigatorios() const
{
    const TCobCedente &c = m_cedente;
    // Checks run in a fixed order, and the first missing field is the one reported. The agency
    // check digit is not required for cobCaixaEconomica or cobItau.
    if (c.Nome.trimmed().isEmpty()) throw ErroCobranca(QStringLiteral("Nome do cedente não informado"));
    if (c.Conta().trimmed().isEmpty()) throw ErroCobranca(QStringLiteral("Conta não informada"));
    if (c.ContaDigito.trimmed().isEmpty()) throw ErroCobranca(QStringLiteral("Dígito da conta não informado"));
    if (c.Agencia().trimmed().isEmpty()) throw ErroCobranca(QStringLiteral("Agência não informada"));
    const TCobTipoCobranca tipo = m_banco->TipoCobranca();
    if (c.AgenciaDigito.trimmed().isEmpty() && tipo != cobCaixaEconomica && tipo != cobItau)
        throw ErroCobranca(QStringLiteral("Dígito da agência não informado"));
}

void TCobBoleto::exigirImpressora() const
{
    if (!m_cobBoletoFC)
        throw ErroCobranca(QStringLiteral("Nenhum componente \"CobBoletoFC\" associado"));
}

void TCobBoleto::Imprimir()
{
    exigirImpressora();
    // Only printing refuses a bank numbered 0; PDF, HTML and JPG skip this check.
    if (m_banco->Numero() == 0)
        throw ErroCobranca(QStringLiteral("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    m_cobBoletoFC->Imprimir();
}

QString TCobBoleto::GerarPDF()
{
    exigirImpressora();
    ChecarDadosObrigatorios();
    return m_cobBoletoFC->GerarPDF();
}

QString TCobBoleto::GerarHTML()
{
    exigirImpressora();
    ChecarDadosObrigatorios();
    return m_cobBoletoFC->GerarHTML();
}

void TCobBoleto::GerarJPG()
{
    exigirImpressora();
    ChecarDadosObrigatorios();
    m_cobBoletoFC->GerarJPG();
}

namespace {
// Recipients split at ';' when there is one, else at ','; a part may be in double quotes.
QStringList separarDestinatarios(const QString &texto)
{
    // Example: "\"a@x\"; b@y" gives a@x and b@y. When a ';' is present, commas stay inside the
    // parts.
    const QChar sep = texto.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList r;
    for (QString parte : texto.split(sep)) {
        parte = parte.trimmed();
        if (parte.size() >= 2 && parte.startsWith(QLatin1Char('"')) && parte.endsWith(QLatin1Char('"')))
            parte = parte.mid(1, parte.size() - 2).trimmed();
        if (!parte.isEmpty()) r << parte;
    }
    return r;
}
}

void TCobBoleto::EnviarEmail(const QString &sPara, const QString &sAssunto,
                             const QStringList &sMensagem, bool EnviaPDF, const QStringList &sCC,
                             const QStringList &Anexos)
{
    if (!MAIL) throw ErroCobranca(QStringLiteral("Componente de e-mail não associado"));
    MAIL->Limpar();
    for (const QString &d : separarDestinatarios(sPara)) MAIL->AdicionarDestinatario(d);
    MAIL->DefinirAssunto(sAssunto);
    QString html = sMensagem.join(QLatin1Char('\n'));
    QString texto = html;
    // The plain-text body is the HTML with every tag removed.
    texto.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // The copia e cola of each boleto híbrido sent, so the payer can pay from the phone.
    const int individual = m_cobBoletoFC ? m_cobBoletoFC->IndiceImprimirIndividual : -1;
    for (int i = 0; i < m_lista.Count(); ++i) {
        const QString pix = m_lista[i].PixCopiaECola.trimmed();
        // While one title is printed on its own, only that title's Pix line is added; otherwise
        // every title with a Pix code contributes one.
        if ((individual >= 0 && i != individual) || pix.isEmpty()) continue;
        const QString linha = QStringLiteral("Pix copia e cola: ") + pix;
        html += QStringLiteral("\n<p>") + linha.toHtmlEscaped() + QStringLiteral("</p>");
        texto += QLatin1Char('\n') + linha;
    }
    MAIL->DefinirCorpo(html, texto);
    // The attachment is generated under the same individual-print index, so a title's EnviarEmail
    // attaches only that title.
    const QString arquivo = EnviaPDF ? GerarPDF() : GerarHTML();
    MAIL->AdicionarAnexo(arquivo, QFileInfo(arquivo).fileName(), true);
    // Copies are trimmed and blank entries are skipped. Extra attachments are added as given,
    // after the generated file.
    for (const QString &c : sCC)
        if (!c.trimmed().isEmpty()) MAIL->AdicionarCopia(c.trimmed());
    for (const QString &a : Anexos) MAIL->AdicionarAnexo(a, QFileInfo(a).fileName(), true);
    MAIL->Enviar();
}

// ---- TCobBoletoFCClass ----

TCobBoletoFCClass::~TCobBoletoFCClass()
{
    // Only a boleto that still points at this printer is cleared, so a boleto already relinked
    // elsewhere stays untouched.
    if (m_cobBoleto && m_cobBoleto->m_cobBoletoFC == this) m_cobBoleto->m_cobBoletoFC = nullptr;
}

void TCobBoletoFCClass::setCobBoleto(TCobBoleto *cobBoleto)
{
    // Both directions are updated in one place, TCobBoleto::setCobBoletoFC. Passing null unlinks
    // the current boleto, if there is one.
    if (cobBoleto) {
        cobBoleto->setCobBoletoFC(this);
    } else if (m_cobBoleto) {
        m_cobBoleto->setCobBoletoFC(nullptr);
    }
}
