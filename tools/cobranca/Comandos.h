#pragma once
// The engine's command line: the commands and what they share (reading the JSON input, writing
// JSON output). Each command lives in its own file and registers itself with one line:
//
//     static const RegistroComando registro{"boletos", "ENTRADA.json", &comandoBoletos, false};
//
// The program is an executable, not a library, so every command file is linked and registers.
//
// The input is read as a stream: the collection's own properties first, then one title at a
// time, so that a file of any number of titles is read in bounded memory. Two forms:
//   - one JSON object {"Banco": ..., "Cedente": {...}, "Titulos": [{...}, ...]};
//   - with --jsonl, one JSON object per line: the first line the collection (everything but
//     "Titulos"), every further line one title.
// The output is compact JSON (one line), --indentado the readable form, --jsonl one object a
// line. Object keys are always written in name order.
#include "base/TextoJson.h"
#include "boleto/CobBoleto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

// A failure of the command line itself (arguments, JSON); the text is the Portuguese message.
class ErroEntrada : public std::runtime_error {
public:
    explicit ErroEntrada(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A command receives its own arguments (after its name) and returns the exit status.
using FuncaoComando = int (*)(const QStringList &argumentos);

struct Comando {
    const char *nome;
    const char *argumentos;   // for the usage text
    FuncaoComando executar;
    // Drawing pages needs fonts, so a GUI application (offscreen without a display); the engine's
    // own commands run as a plain console program, with nothing on standard error but their own
    // messages.
    bool precisaInterfaceGrafica;
};

class RegistroComando {
public:
    RegistroComando(const char *nome, const char *argumentos, FuncaoComando executar,
                    bool precisaInterfaceGrafica = true);
};

// The registered commands, in name order.
std::span<const Comando> comandos();

// The options every command takes before or among its arguments (--jsonl, --indentado); they are
// removed from `argumentos`.
struct OpcoesJson {
    bool jsonl = false;
    bool indentado = false;
};
OpcoesJson lerOpcoes(QStringList &argumentos);

// The input file: the collection (bank first, then beneficiary) is set up on construction; the
// titles are then read one at a time (Carteira before NossoNumero, as the setters need).
class EntradaCobranca {
public:
    EntradaCobranca(const QString &arquivo, bool jsonl);
    ~EntradaCobranca();
    TCobBoleto &cob() const;
    int numeroRemessa() const;
    // Empties the collection's list and reads the next title into it; null after the last one.
    TCobTitulo *proximoTitulo();
    // The first title, for the commands that work on titles (boletos, remessa, pdf): raises when
    // the input has none.
    TCobTitulo *primeiroTitulo();
    // Reads every remaining title into the list, after those already there.
    void lerTodos();
    // Titles read so far.
    int lidos() const;
    // Up to `maximo` further titles, handed over (the list is left empty); none after the last.
    // A title that fails is not among them: its error goes to `erro` and the reading stops, so
    // the titles before it are still worked on first. With `exigir` (the first batch), an input
    // without titles is an error.
    std::vector<std::unique_ptr<TCobTitulo>> lerLote(int maximo, bool exigir, std::exception_ptr &erro);

    class Leitor;

private:
    std::unique_ptr<Leitor> m_leitor;
};

// One field of an output object: its JSON value already written, or a list of them.
struct CampoJson {
    CampoJson(const char *n, QByteArray v) : nome(n), valor(std::move(v)) {}
    CampoJson(const char *n, QList<QByteArray> i) : nome(n), itens(std::move(i)), lista(true) {}
    const char *nome;
    QByteArray valor;
    QList<QByteArray> itens;
    bool lista = false;
};
QByteArray jsonData(DataHora data);        // a date of 0 is null
QByteArray jsonDinheiro(Dinheiro valor);   // a number, shortest form
QByteArray jsonInteiro(qint64 valor);
CampoJson jsonLista(const char *nome, const QStringList &textos);

// The output on standard output: an array of objects (compact or indented) or one object a line.
// With `adiar`, nothing reaches standard output before concluir(): a failure half-way writes
// nothing. The bytes are built in large blocks and leave in few writes.
class SaidaJson {
public:
    SaidaJson(const OpcoesJson &opcoes, bool adiar);
    ~SaidaJson();
    SaidaJson(const SaidaJson &) = delete;
    SaidaJson &operator=(const SaidaJson &) = delete;

    // One object from its fields, in any order.
    void escrever(std::vector<CampoJson> campos);

    // One object written field by field straight into the output: the fields in name order
    // (strcmp), each value of the usual kinds. The object is closed when it goes out of scope,
    // so every value is computed before the first field is written.
    class Objeto {
    public:
        ~Objeto();
        Objeto(const Objeto &) = delete;
        Objeto &operator=(const Objeto &) = delete;
        void texto(std::string_view nome, QStringView valor);
        void textoLatin1(std::string_view nome, QLatin1StringView valor);   // ASCII without escapes
        void data(std::string_view nome, DataHora valor);              // 0 is null
        void dinheiro(std::string_view nome, Dinheiro valor);          // a number, shortest form
        void lista(std::string_view nome, const QStringList &textos);

    private:
        friend class SaidaJson;
        explicit Objeto(SaidaJson &saida);
        void chave(std::string_view nome, std::size_t reserva);
        SaidaJson &m_saida;
        bool m_primeiro = true;
#ifndef NDEBUG
        std::string_view m_anterior;
#endif
    };
    Objeto objeto() { return Objeto(*this); }

    void concluir();
    // An output held back (`adiar`) goes out now, and from here on as a stream.
    void liberar();
    // Bytes held back so far.
    std::size_t retidos() const;

private:
    class Buffer;
    void abrirObjeto();
    std::unique_ptr<Buffer> m_buffer;
    OpcoesJson m_opcoes;
    bool m_primeiro = true;
};

// Every title of the input, in order, given to `trabalhar` (with its index) on a second thread
// while this one reads the titles after it, so reading and working overlap on two cores. The
// input must have a title. A failure stops both sides; the one that comes first in the titles'
// order is raised here, as when each title is read and worked on before the next one is read.
void paraCadaTitulo(EntradaCobranca &entrada, const std::function<void(TCobTitulo &titulo, int indice)> &trabalhar);

// Checks the argument count; raises the usage message of the command otherwise.
void exigirArgumentos(const QStringList &argumentos, int quantidade, const char *comando);
