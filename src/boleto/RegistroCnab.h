#pragma once
// CNAB 400 records, written and read from field tables.
//
// Writing. A record is a table of CampoRegistro<Contexto> rows in the manual's order:
//
//     struct Detalhe { const TCobTitulo &t; QString nossoNumero; int sequencia; };
//     using V = ValorCampo;
//     constexpr CampoRegistro<Detalhe> DETALHE[] = {
//         {"Identificação do registro", 1, 1, N, [](const Detalhe &) -> V { return 1; }},
//         {"Zeros", 2, 20, N, nullptr},                      // filler: zeros (9) or blanks (X)
//         {"Nº do documento", 111, 120, X, [](const Detalhe &d) -> V { return d.t.NumeroDocumento; }},
//         {"Vencimento", 121, 126, N, [](const Detalhe &d) -> V { return V::data(d.t.Vencimento()); }},
//         ...
//         {"Nº sequencial", 395, 400, N, [](const Detalhe &d) -> V { return d.sequencia; }},
//     };
//     constexpr LayoutRegistro<Detalhe> LAYOUT_DETALHE{"Detalhe", DETALHE, true};
//     RegistroCnab r;  montarRegistro(LAYOUT_DETALHE, contexto, Nome, r);  remessa.adicionar(r);
//
// Positions live only in the table. One formatter per picture, shared by all banks:
//   9: right-aligned, zero-filled; a number that does not fit or is negative, or a text that
//      is not all digits, is an error naming bank, record, field and value.
//   X: the text made Windows-1252 ('?' outside the code page, a blank for a control character
//      such as a line break), left-aligned, blank-filled, cut where too long. An accent never
//      makes a record longer than 400 bytes, and a line break never splits one.
//   Inscriptions (CPF, CNPJ): ValorCampo::inscricao() takes the characters of the number (digits,
//      and the upper-case letters of an alphanumeric CNPJ); picture 9 places them like digits,
//      right-aligned and zero-filled, so a numeric one is written as it always was.
//   Dates DDMMYY: ValorCampo::data() (mandatory: 0 is an error) or dataOpcional() (0 -> 000000).
//   Money: ValorCampo(Dinheiro) is written in cents (half to even at the cent).
//
// Reading. A return record type is a LayoutRetorno: the type character of its first column and
// a table of CampoRetorno rows {name, first, last, kind}. verificarRetorno() runs every line of
// the file through its type's table before a single title is made: a line of a known type must
// be 400 characters, its money and integer fields digits (blanks read as 0), its identifying
// numbers digits in every column, its dates "000000", blanks or a real date; and the file must end
// with its trailer. Any fault rejects the whole
// file with a message naming the line number, the field and an excerpt of the line.
#include "base/DataHora.h"
#include "base/Dinheiro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int TAMANHO_REGISTRO_CNAB = 400;

enum class Picture : char { N = '9', X = 'X' };
inline constexpr Picture N = Picture::N;
inline constexpr Picture X = Picture::X;

// Position of a field as the manual prints it (1-based, inclusive).
struct CampoCnab {
    const char *nome;
    int inicio;
    int fim;
    Picture picture;
    constexpr int largura() const { return fim - inicio + 1; }
};

// The value a table row gives for one record.
class ValorCampo {
public:
    enum class Tipo : uint8_t { Vazio, Inteiro, Texto, Literal, Data, DataOpcional, Centavos, Inscricao };

    ValorCampo() = default;
    ValorCampo(int v) : m_tipo(Tipo::Inteiro), m_inteiro(v) {}
    ValorCampo(int64_t v) : m_tipo(Tipo::Inteiro), m_inteiro(v) {}
    // Picture X: the text as given. Picture 9: the text without surrounding blanks must be all
    // digits (empty reads as 0).
    ValorCampo(const QString &texto) : m_tipo(Tipo::Texto), m_texto(texto) {}
    ValorCampo(QString &&texto) : m_tipo(Tipo::Texto), m_texto(std::move(texto)) {}
    // A constant printed in the manual ("01REMESSA01", "237"): ASCII, never cut.
    ValorCampo(const char *literal) : m_tipo(Tipo::Literal), m_literal(literal) {}
    // Money in cents.
    ValorCampo(Dinheiro valor) : m_tipo(Tipo::Centavos), m_inteiro(valor.centavos()) {}

    // The CPF or CNPJ of a payer, beneficiary or guarantor, reduced by Textos::inscricao.
    static ValorCampo inscricao(QStringView cpfOuCnpj);

    // DDMMYY; a date of 0 is an error.
    static ValorCampo data(DataHora d) { return ValorCampo(Tipo::Data, d); }
    // DDMMYY; a date of 0 is "000000".
    static ValorCampo dataOpcional(DataHora d) { return ValorCampo(Tipo::DataOpcional, d); }

    Tipo tipo() const { return m_tipo; }
    int64_t inteiro() const { return m_inteiro; }
    const QString &texto() const { return m_texto; }
    const char *literal() const { return m_literal; }
    DataHora dataHora() const { return m_data; }
    // The value as the error message shows it.
    QString paraMensagem() const;

private:
    ValorCampo(Tipo t, DataHora d) : m_tipo(t), m_data(d) {}
    Tipo m_tipo = Tipo::Vazio;
    int64_t m_inteiro = 0;
    QString m_texto;
    const char *m_literal = nullptr;
    DataHora m_data;
};

template <class Contexto>
struct CampoRegistro {
    const char *nome;
    int inicio;
    int fim;
    Picture picture;
    // Null: a filler, zeros under picture 9 and blanks under picture X.
    ValorCampo (*valor)(const Contexto &);
    constexpr CampoCnab campo() const { return {nome, inicio, fim, picture}; }
};

template <class Contexto>
struct LayoutRegistro {
    const char *nome;   // "Header", "Detalhe", "Mensagem (tipo 2)", "Trailer"
    std::span<const CampoRegistro<Contexto>> campos;
    bool maiusculas;    // ASCII letters upper-cased after formatting
};

// One 400-byte record in Windows-1252.
class RegistroCnab {
public:
    char *dados() { return m_bytes.data(); }
    const char *dados() const { return m_bytes.data(); }
    QByteArrayView bytes() const { return {m_bytes.data(), TAMANHO_REGISTRO_CNAB}; }
    QString texto() const;   // decoded, for tests and messages

private:
    std::array<char, TAMANHO_REGISTRO_CNAB> m_bytes{};
};

// Identifies a field in error messages.
struct OrigemCampo {
    const QString &banco;
    const char *registro;
};

// The one formatter: writes `valor` into `destino` (the field's own columns) by its picture.
void formatarCampo(char *destino, const CampoCnab &campo, const ValorCampo &valor,
                   const OrigemCampo &origem);
// Upper-cases the ASCII letters of a record.
void maiusculasAscii(RegistroCnab &registro);

template <class Contexto>
void montarRegistro(const LayoutRegistro<Contexto> &layout, const Contexto &contexto,
                    const QString &nomeBanco, RegistroCnab &saida)
{
    const OrigemCampo origem{nomeBanco, layout.nome};
    for (const auto &c : layout.campos)
        formatarCampo(saida.dados() + (c.inicio - 1), c.campo(),
                      c.valor ? c.valor(contexto) : ValorCampo(), origem);
    if (layout.maiusculas) maiusculasAscii(saida);
}

// The trailer most banks close a CNAB 400 remittance with: "9", blanks, and the record's own
// sequence number. A bank whose trailer carries more has a table of its own.
struct TrailerRemessa400 {
    int sequencia;
};
inline constexpr CampoRegistro<TrailerRemessa400> CAMPOS_TRAILER_400[] = {
    {"Identificação do registro", 1, 1, Picture::N, [](const TrailerRemessa400 &) -> ValorCampo { return 9; }},
    {"Brancos", 2, 394, Picture::X, nullptr},
    {"Número sequencial do registro", 395, 400, Picture::N,
     [](const TrailerRemessa400 &t) -> ValorCampo { return t.sequencia; }},
};
inline constexpr LayoutRegistro<TrailerRemessa400> LAYOUT_TRAILER_400{"Trailer", CAMPOS_TRAILER_400, true};

// A table's shape, independent of its context type (for the coverage check and the tests).
struct DescricaoTabelaCnab {
    QString nome;
    std::vector<CampoCnab> campos;
};
template <class Contexto>
DescricaoTabelaCnab descreverTabela(const LayoutRegistro<Contexto> &layout)
{
    DescricaoTabelaCnab d{QString::fromUtf8(layout.nome), {}};
    for (const auto &c : layout.campos) d.campos.push_back(c.campo());
    return d;
}
// Empty when the fields are in order, contiguous, and cover exactly columns 1..400; otherwise
// the Portuguese description of the first fault.
QString verificarCoberturaTabela(const DescricaoTabelaCnab &tabela);

// The remittance being written: whole records, each ended by CR LF, Windows-1252.
class TLinhasRemessa {
public:
    int Count() const { return m_linhas; }
    void reservar(int linhas);
    // Appends one record (exactly 400 bytes; anything else is an error).
    void adicionar(const RegistroCnab &registro);
    void adicionar(QByteArrayView registro);
    QByteArrayView linha(int i) const;   // without CR LF
    QString linhaTexto(int i) const;
    // The file as written to disk.
    const QByteArray &conteudo() const { return m_dados; }
    // Hands over the bytes built so far (for writing them out) and keeps counting records from
    // where it was, so sequence numbers go on; linha() then sees only what was added since.
    QByteArray retirar();
    void limpar();

private:
    QByteArray m_dados;
    int m_linhas = 0;
};

// Appends the common trailer (LAYOUT_TRAILER_400) as the remittance's next record.
void adicionarTrailer400(TLinhasRemessa &remessa, const QString &nomeBanco);

// The lines of a return file, as bytes (one byte, one character: Windows-1252).
class TLinhasRetorno {
public:
    // Splits on CR LF, LF or CR; a final terminator makes no extra line, nor does a final
    // end-of-file mark (Ctrl-Z). A byte-order mark (UTF-8, UTF-16) is honoured: the text is
    // converted to Windows-1252 first.
    static TLinhasRetorno deBytes(const QByteArray &dados, const QString &nomeArquivo = {});
    int Count() const { return int(m_linhas.size()); }
    QByteArrayView linha(int i) const;
    // Index of the first line after the header whose record type is `tipo`; -1 when none.
    int primeiraDoTipo(char tipo) const;
    const QString &nomeArquivo() const { return m_nome; }

private:
    QByteArray m_dados;
    std::vector<std::pair<qsizetype, qsizetype>> m_linhas;   // start, length
    QString m_nome;
};

// Kind of a field read from a return line.
enum class TipoCampoRetorno : uint8_t {
    Texto,    // anything
    Numero,   // digits; blanks read as 0
    Digitos,  // digits in every column (a number that identifies something: blanks are an error)
    Valor,    // money, digits with two implied decimals; blanks read as 0
    Data,     // DDMMYY: "000000", blanks or a real date
};

struct CampoRetorno {
    const char *nome;
    int inicio;
    int fim;
    TipoCampoRetorno tipo;
    constexpr int largura() const { return fim - inicio + 1; }
};

struct LayoutRetorno {
    char tipoRegistro;   // first column: '0' header, '1' detail, '9' trailer...
    const char *nome;
    std::span<const CampoRetorno> campos;
};

// Checks the whole file against the bank's return record types before anything is read.
// Lines whose type has no layout are left alone (the readers skip them). The first line must
// be of type `tipoHeader`; the last non-empty line must be of type `tipoTrailer`. Raises
// ErroCobranca naming the line (1-based), the field and an excerpt.
// `referencia` is the run's date for the century window of two-digit years (today when invalid).
void verificarRetorno(const TLinhasRetorno &linhas, std::span<const LayoutRetorno> layouts,
                      const QString &nomeBanco, const QDate &referencia = QDate(),
                      char tipoHeader = '0', char tipoTrailer = '9');
// Refuses the whole file for a fault a bank's reader finds on line `numeroLinha` (1-based), with
// the same message form as verificarRetorno.
[[noreturn]] void recusarRetorno(int numeroLinha, const QString &problema);

// Reads typed fields of one return line. Never reads past the line's end: a field beyond it is
// an error naming the line. Values of a verified file never fail.
class LinhaCnab {
public:
    // `referencia`: the run's date, for the century window of two-digit years (today when invalid).
    LinhaCnab(QByteArrayView linha, int numeroLinha, const QDate &referencia);
    QByteArrayView bruto(const CampoRetorno &campo) const;
    QString texto(const CampoRetorno &campo) const;          // as in the file
    QString textoAparado(const CampoRetorno &campo) const;   // without surrounding blanks
    int64_t numero(const CampoRetorno &campo) const;
    Dinheiro valor(const CampoRetorno &campo) const;
    DataHora data(const CampoRetorno &campo) const;
    char tipo() const { return m_linha.isEmpty() ? '\0' : m_linha[0]; }
    int numeroLinha() const { return m_numero; }

private:
    QByteArrayView m_linha;
    int m_numero;
    int m_anoReferencia;
};
