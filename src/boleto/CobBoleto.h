#pragma once
// The in-memory model of one collection: one beneficiary account at one bank, with its titles.
//
//   TCobBoleto (the collection)
//     Banco           TCobBanco: the bank dispatcher holding the bank's layout object
//     Cedente         TCobCedente: the beneficiary
//     ListadeBoletos  TListadeBoletos: the titles (TCobTitulo), each with its payer (Sacado),
//                     its occurrence (OcorrenciaOriginal) and its settlement data
//
// Properties keep the names of the host's collection component. A property whose setter has
// side effects (normalising, validating, reconciling dates) is private, read through a function
// of the property's name and written through set<Name>(); every other property is a plain
// public member. Setters that fail raise ErroCobranca and leave the old value in place.
//
// Order matters when filling: the bank kind first (Banco.setTipoCobranca), then the beneficiary
// (TipoInscricao before CNPJCPF; Agencia and Conta take the bank's widths), then the titles
// (Carteira before NossoNumero, since the nosso-número size may depend on the portfolio).
#include "base/DataHora.h"
#include "base/Dinheiro.h"
#include "boleto/BrCode.h"
#include "boleto/TiposCobranca.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class TCobBanco;
class TCobBoleto;
class TCobTitulo;
class TCobBoletoFCClass;
class TCobEmailClass;
class TLinhasRemessa;

// The guarantor ("sacador/avalista") of a payer.
class TCobSacadoAvalista {
public:
    TCobPessoa Pessoa = pFisica;
    QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP,
        Email, Fone, InscricaoNr;
};

// The payer of one title. CNPJCPF is kept as given; layouts take its characters
// (Textos::inscricao: digits, and the letters of an alphanumeric CNPJ).
class TCobSacado {
public:
    TCobSacadoAvalista SacadoAvalista;
    TCobPessoa Pessoa = pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email,
        Fone;

    QString Avalista() const { return SacadoAvalista.NomeAvalista; }
    void setAvalista(const QString &nome) { SacadoAvalista.NomeAvalista = nome; }
};

// The beneficiary ("cedente").
class TCobCedente {
public:
    explicit TCobCedente(TCobBoleto &cobBoleto) : m_cobBoleto(&cobBoleto) {}

    QString CodigoTransmissao, Logradouro, Bairro, NumeroRes, CEP, Cidade, CodigoCedente,
        Complemento, Telefone, Nome, FantasiaCedente;

    const QString &Agencia() const { return m_agencia; }
    // Stored as given; a trimmed value that reads as a non-zero 32-bit integer is stored
    // zero-filled to the current bank's TamanhoAgencia.
    void setAgencia(const QString &valor);
    QString AgenciaDigito;
    const QString &Conta() const { return m_conta; }
    // As setAgencia, with TamanhoConta.
    void setConta(const QString &valor);
    QString ContaDigito, Modalidade, Convenio;
    TCobResponEmissao ResponEmissao = tbCliEmite;
    TCobCaracTitulo CaracTitulo = tcSimples;
    const QString &CNPJCPF() const { return m_cnpjcpf; }
    // Validates as CPF or CNPJ (numeric or alphanumeric) by TipoInscricao and stores the
    // formatted number; a text without digits or letters stores an empty text.
    void setCNPJCPF(const QString &valor);
    TCobPessoaCedente TipoInscricao = pJuridica;
    QString UF;
    TCobBoleto &CobBoleto() const { return *m_cobBoleto; }
    TCobTipoCarteira TipoCarteira = tctSimples;
    QString DigitoVerificadorAgenciaConta;
    TCobIdentDistribuicao IdentDistribuicao = tbBancoDistribui;
    QString Operacao;
    // The Pix key registered at the bank for this account, stored as the DICT writes it; empty
    // when the account has none. A key of no kind (CPF, CNPJ, phone, e-mail, random) is refused.
    const QString &ChavePix() const { return m_chavePix; }
    void setChavePix(const QString &valor);
    BrCode::TipoChavePix TipoChavePix() const { return BrCode::tipoDaChave(m_chavePix); }

private:
    TCobBoleto *m_cobBoleto;
    QString m_agencia, m_conta, m_cnpjcpf, m_chavePix;
};

class TCobTituloLiquidacao {
public:
    int Banco = 0;
    QString Agencia, Origem, FormaPagto;
};

class TCobDadosNFe {
public:
    QString ChaveNFe;
    DataHora EmissaoNFe;
    QString NumNFe;
    Dinheiro ValorNFe;
};

// The instruction sent (remittance) or the event reported (return) of a title. Descricao and
// CodigoBanco are asked of the selected bank on every read.
class TCobOcorrencia {
public:
    explicit TCobOcorrencia(TCobTitulo &titulo) : m_titulo(&titulo) {}
    TCobTipoOcorrencia Tipo = toRemessaRegistrar;
    // The occurrence code exactly as a return file carried it (return readers fill it). A code
    // that the bank's table does not know is described as "NN-Outras ocorrências".
    QString CodigoRetorno;
    QString Descricao() const;
    QString CodigoBanco() const;

private:
    TCobTitulo *m_titulo;
};

// One boleto. Created only by TCobBoleto::CriarTituloNaLista.
class TCobTitulo {
public:
    explicit TCobTitulo(TCobBoleto &cobBoleto);
    TCobTitulo(const TCobTitulo &) = delete;
    TCobTitulo &operator=(const TCobTitulo &) = delete;

    QString Instrucao1, Instrucao2, Instrucao3;
    QString LocalPagamento;
    TCobOcorrencia OcorrenciaOriginal{*this};
    TCobTipoDesconto TipoDesconto = tdNaoConcederDesconto;
    TCobTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
    int Parcela() const { return m_parcela; }
    void setParcela(int valor);
    double PercentualMulta = 0;   // a percentage, or an amount when MultaValorFixo
    bool MultaValorFixo = false;
    QString SeuNumero;
    TCobTipoDiasIntrucao TipoDiasProtesto() const { return m_tipoDiasProtesto; }
    void setTipoDiasProtesto(TCobTipoDiasIntrucao valor);
    TCobTipoDiasIntrucao TipoDiasNegativacao() const { return m_tipoDiasNegativacao; }
    void setTipoDiasNegativacao(TCobTipoDiasIntrucao valor);
    TCobTipoImpressao TipoImpressao = tipNormal;
    int TotalParcelas() const { return m_totalParcelas; }
    void setTotalParcelas(int valor);
    Dinheiro ValorDescontoAntDia;
    DataHora Vencimento() const { return m_vencimento; }
    // Reconciles both protest and listing pairs with the new due date.
    void setVencimento(DataHora valor);
    DataHora DataDocumento;
    QString NumeroDocumento;
    QString EspecieDoc = QStringLiteral("DM");
    TCobAceiteTitulo Aceite = atNao;
    DataHora DataProcessamento;   // the collection's Agora at creation
    const QString &NossoNumero() const { return m_nossoNumero; }
    // Digits only, zero-filled to the bank's size for this portfolio; longer fails with
    // "Tamanho Máximo do Nosso Número é: N".
    void setNossoNumero(const QString &valor);
    QString NossoNumeroCorrespondente;
    QString UsoBanco;
    const QString &Carteira() const { return m_carteira; }
    // A positive number is zero-filled to the bank's TamanhoCarteira; anything else is kept.
    void setCarteira(const QString &valor);
    QString EspecieMod;
    Dinheiro ValorDocumento() const { return m_valorDocumento; }
    // Rounded to cents by RoundABNT.
    void setValorDocumento(Dinheiro valor);
    QStringList Mensagem;
    QStringList Informativo;
    TCobSacado Sacado;
    TCobTituloLiquidacao Liquidacao;
    QStringList Detalhamento;
    bool Verso = false;
    QString ArquivoLogoEmp;
    QString Competencia;
    QStringList MotivoRejeicaoComando;
    QStringList DescricaoMotivoRejeicaoComando;
    DataHora DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataDesconto2,
        DataMoraJuros, DataMulta;
    DataHora DataProtesto() const { return m_dataProtesto; }
    void setDataProtesto(DataHora valor);
    int DiasDeProtesto() const { return m_diasDeProtesto; }
    void setDiasDeProtesto(int valor);
    DataHora DataNegativacao() const { return m_dataNegativacao; }
    void setDataNegativacao(DataHora valor);
    int DiasDeNegativacao() const { return m_diasDeNegativacao; }
    void setDiasDeNegativacao(int valor);
    DataHora DataBaixa, DataLimitePagto;
    Dinheiro ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2,
        ValorMoraJuros, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
    QString Referencia, Versao;
    TCobBoleto &CobBoleto() const { return *m_cobBoleto; }
    QString TextoLivre;
    const QString &CodigoMora() const { return m_codigoMora; }
    // Must occur inside the bank's CodigosMoraAceitos.
    void setCodigoMora(const QString &valor);
    QString LinhaDigitada() const { return m_linhaDigitada; }
    QString CodigoLiquidacao, CodigoLiquidacaoDescricao;
    TCobCarteiraEnvio CarteiraEnvio = tceCedente;
    TCobCodigoNegativacao CodigoNegativacao = cnNenhum;
    TCobCodigoDesconto CodigoDesconto = cdSemDesconto;
    TCobCodigoJuros CodigoMoraJuros = cjValorDia;
    TCobCodigoMulta CodigoMulta = cmValorFixo;
    const QString &CodigoGeracao() const { return m_codigoGeracao; }
    // Must occur inside the bank's CodigosGeracaoAceitos.
    void setCodigoGeracao(const QString &valor);
    Dinheiro ValorPago;
    TCobCaracTitulo CaracTitulo = tcSimples;
    // Pix of a boleto híbrido: the "copia e cola" the QR carries (given, or built from what the
    // bank returned), the URL of the bank's dynamic QR and its txid, and the bank's Pix error
    // ("003-Chave Pix inválida") when the bank registered the boleto without a QR.
    QString PixCopiaECola, PixUrl, PixTxId, PixErro;
    std::vector<std::unique_ptr<TCobDadosNFe>> ListaDadosNFe;

    TCobDadosNFe &CriarNFeNaLista();
    // Position of this title in its collection's list (-1 when not found).
    int Indice() const;
    // This title alone through the collection's printer or mailer.
    void Imprimir();
    QString GerarPDF();
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                     bool EnviaPDF, const QStringList &sCC = {}, const QStringList &Anexos = {});

    // For return readers that receive the digitable line from the bank.
    void setLinhaDigitada(const QString &valor) { m_linhaDigitada = valor; }

private:
    void reconciliarProtesto();
    void reconciliarNegativacao();

    TCobBoleto *m_cobBoleto;
    int m_parcela = 0;
    int m_totalParcelas = 0;
    TCobTipoDiasIntrucao m_tipoDiasProtesto = diCorridos;
    TCobTipoDiasIntrucao m_tipoDiasNegativacao = diCorridos;
    DataHora m_vencimento;
    QString m_nossoNumero, m_carteira, m_codigoMora, m_linhaDigitada;
    QString m_codigoGeracao = QStringLiteral("2");
    Dinheiro m_valorDocumento;
    DataHora m_dataProtesto, m_dataNegativacao;
    int m_diasDeProtesto = 0, m_diasDeNegativacao = 0;
};

// Owning list of titles, in creation (or file) order.
class TListadeBoletos {
public:
    TCobTitulo &Add(std::unique_ptr<TCobTitulo> titulo);
    int Count() const { return int(m_itens.size()); }
    TCobTitulo &operator[](int i) const { return *m_itens.at(std::size_t(i)); }
    void Clear() { m_itens.clear(); }
    // Hands every title over to the caller and leaves the list empty.
    std::vector<std::unique_ptr<TCobTitulo>> RetirarTodos() { return std::exchange(m_itens, {}); }
    void reserve(int n) { m_itens.reserve(std::size_t(n)); }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::vector<std::unique_ptr<TCobTitulo>> m_itens;
};

// The collection.
class TCobBoleto {
public:
    TCobBoleto();
    ~TCobBoleto();
    TCobBoleto(const TCobBoleto &) = delete;
    TCobBoleto &operator=(const TCobBoleto &) = delete;

    TCobBanco &Banco() const { return *m_banco; }
    TCobBoletoFCClass *CobBoletoFC() const { return m_cobBoletoFC; }
    // Attaches a printer (not owned) and points it back at this collection; null detaches.
    void setCobBoletoFC(TCobBoletoFCClass *impressora);
    QString DirArqRemessa, DirArqRetorno;
    TCobLayoutRemessa LayoutRemessa = c400;
    bool ImprimirMensagemPadrao = true;
    TListadeBoletos &ListadeBoletos() { return m_lista; }
    const TListadeBoletos &ListadeBoletos() const { return m_lista; }
    TCobCedente &Cedente() { return m_cedente; }
    const TCobCedente &Cedente() const { return m_cedente; }
    TCobEmailClass *MAIL = nullptr;   // not owned
    QString NomeArqRemessa, NomeArqRetorno;
    int NumeroArquivo = 0;
    DataHora DataArquivo, DataCreditoLanc;
    bool LeCedenteRetorno = false;
    bool Homologacao = false;
    bool RemoveAcentosArqRemessa = false;

    // The run's "now": fixed when the collection is created, so every title, header date and
    // century window of one task agrees; a run (or a test) may set its own.
    DataHora Agora;
    QDate Hoje() const { return Agora.paraData(); }

    TCobTitulo &CriarTituloNaLista();

    static TCobTipoCobranca GetTipoCobranca(int NumeroBanco, const QString &Carteira = {});

    // When set, reading a return file hands each title over here as soon as it is complete and
    // keeps none in the list, so a return file of any size is read in bounded memory. The whole
    // file is still checked before the first title.
    std::function<void(TCobTitulo &)> EntregarTituloRetorno;

    // Reads the return file NomeArqRetorno (or DirArqRetorno + NomeArqRetorno) into titles.
    void LerRetorno();
    // Reads a return file from a stream, from its start; messages name no file.
    void LerRetorno(QIODevice &stream);
    // Reads a return file already in memory (bytes as on disk); `nome` only names it in messages.
    void LerRetorno(const QByteArray &conteudo, const QString &nome = {});

    // The whole CNAB 400 remittance of the titles: header, details, trailer, each line ended
    // by CR LF, Windows-1252. Raises on the first title that fails, naming it.
    QByteArray MontarRemessa(int NumeroRemessa);
    // Writes MontarRemessa to DirArqRemessa under CalcularNomeArquivoRemessa; returns the name.
    QString GerarRemessa(int NumeroRemessa);

    // Mandatory beneficiary data before printing or exporting.
    void ChecarDadosObrigatorios() const;
    void Imprimir();
    // Returns the file written by the printer.
    QString GerarPDF();
    QString GerarHTML();
    void GerarJPG();
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                     bool EnviaPDF, const QStringList &sCC = {}, const QStringList &Anexos = {});

private:
    friend class TCobBoletoFCClass;
    void exigirImpressora() const;
    std::unique_ptr<TCobBanco> m_banco;
    TCobCedente m_cedente{*this};
    TListadeBoletos m_lista;
    TCobBoletoFCClass *m_cobBoletoFC = nullptr;
    bool m_entregandoRetorno = false;
};

// The CNAB 400 remittance built title by title, for a file of any size: the header when
// created, each title's records with adicionar(), the trailer with concluir(); retirar() hands
// over the bytes built so far, so the caller writes them out and keeps neither titles nor
// records. A title that fails adds nothing; its error names it (position in the file,
// document, nosso número).
class TRemessaEmPartes {
public:
    TRemessaEmPartes(TCobBoleto &cob, int numeroRemessa);
    ~TRemessaEmPartes();
    TRemessaEmPartes(const TRemessaEmPartes &) = delete;
    TRemessaEmPartes &operator=(const TRemessaEmPartes &) = delete;
    void adicionar(TCobTitulo &titulo);
    void concluir();
    QByteArray retirar();

private:
    TCobBoleto &m_cob;
    std::unique_ptr<TLinhasRemessa> m_linhas;
    int m_posicao = 0;   // titles given to adicionar(), for the messages
};

// What the collection needs of a boleto printer; the page printer derives from it. Printer
// and collection point at each other and forget each other when either is destroyed.
class TCobBoletoFCClass {
public:
    virtual ~TCobBoletoFCClass();

    TCobBoleto *CobBoleto() const { return m_cobBoleto; }
    // Links both ways (also sets the collection's CobBoletoFC); null detaches.
    void setCobBoleto(TCobBoleto *cobBoleto);

    TCobBolLayOut LayOut = lPadrao;
    int IndiceImprimirIndividual = -1;   // -1: all titles

    virtual void Imprimir() = 0;
    // Writes the PDF; returns the file written.
    virtual QString GerarPDF() = 0;
    virtual QString GerarHTML() = 0;
    virtual void GerarJPG() = 0;

private:
    friend class TCobBoleto;
    TCobBoleto *m_cobBoleto = nullptr;
};

// What the collection needs of a mailer (the platform's SMTP mailer is adapted to it).
class TCobEmailClass {
public:
    virtual ~TCobEmailClass() = default;
    virtual void Limpar() = 0;
    virtual void AdicionarDestinatario(const QString &endereco) = 0;
    virtual void AdicionarCopia(const QString &endereco) = 0;
    virtual void DefinirAssunto(const QString &assunto) = 0;
    // HTML body (may be empty) and its plain-text version.
    virtual void DefinirCorpo(const QString &html, const QString &texto) = 0;
    virtual void AdicionarAnexo(const QString &arquivo, const QString &descricao, bool emLinha) = 0;
    virtual void Enviar() = 0;
};
