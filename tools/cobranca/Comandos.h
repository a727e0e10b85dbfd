#pragma once
// The engine's command line: the commands and what they share (reading the JSON input, writing
// JSON output). Each command lives in its own file and registers itself with one line:
//
//     static const RegistroComando registro{"boletos", "ENTRADA.json", &comandoBoletos, false};
//
// The program is an executable, not a library, so every command file is linked and registers.
#include "boleto/CobBoleto.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <stdexcept>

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

// The input file read into a collection: bank first, then beneficiary, then each title
// (Carteira before NossoNumero), as the setters need.
struct EntradaCobranca {
    std::unique_ptr<TCobBoleto> cob;
    int numeroRemessa = 0;
};
EntradaCobranca lerEntrada(const QString &arquivo);
// Boletos, remittances and pages need at least one title.
void exigirTitulos(const EntradaCobranca &entrada, const QString &arquivo);

// JSON values of the output: a date of 0 is null; money a number.
QJsonValue jsonData(DataHora data);
QJsonValue jsonDinheiro(Dinheiro valor);
// Writes the array to standard output, UTF-8, indented.
void escreverJson(const QJsonArray &saida);
// Checks the argument count; raises the usage message of the command otherwise.
void exigirArgumentos(const QStringList &argumentos, int quantidade, const char *comando);
