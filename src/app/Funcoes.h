#pragma once
// The small shared routines of the module: number and document formatting, the CNPJ check, a
// plausibility check of e-mail addresses, the folder picker, the program's file version, the
// overdue-customer test, and writing a list of lines as a text file.
#include <QString>
#include <QStringList>
#include <cstdint>

class Contexto;

namespace Funcoes {

// Digits of |valor| left-filled with '0' to `largura`; a longer number is returned whole.
QString ZerosEsquerda(int64_t valor, int largura);
// The characters '0'..'9' of the text, in order.
QString SomenteNumeros(const QString &texto);
// 00.000.000/0000-00 from the characters of the CNPJ in the text (digits, and the letters of an
// alphanumeric CNPJ in upper case: 12.ABC.345/01DE-35); fewer characters give shorter pieces,
// characters after the 14th are dropped; an empty text stays empty.
QString FormatarCNPJ(const QString &texto);
// True when the text holds a CNPJ, numeric or alphanumeric (punctuation and lower case
// allowed), whose two check digits are right; all zeros is not a CNPJ.
bool CNPJValido(const QString &texto);
// Plausibility only: an '@', a '.' whose first one is not at the start, more than 5 characters.
bool EmailValido(const QString &texto);
// Folder browser with the title, starting at `inicial`; empty when the user cancels.
// `flags` (the host's browse flags) are accepted and have no effect here.
QString SelecionarPasta(Contexto &ctx, const QString &titulo, unsigned flags = 0,
                        const QString &inicial = {});
// Version record of a file: only the running program has one (compiled in). True with the
// most and least significant 32-bit halves of the version, false when the file has none.
bool VersaoArquivo(const QString &caminho, uint32_t &maisSignificativa, uint32_t &menosSignificativa);
// "a.b.c.d" from the two halves of a file version.
QString TextoVersao(uint32_t maisSignificativa, uint32_t menosSignificativa);
// True when the customer (TabCli.Controle as text) has a receivable overdue by more than the
// tolerance: 4 days when it fell due on a Sunday, 3 on a Saturday, 1 otherwise. Uses qryTmp;
// an error goes to the error log and gives false.
bool ClienteDevedor(Contexto &ctx, const QString &idCliente);

// `pasta` + "/" + `nome`, without doubling a separator that `pasta` already ends with.
QString NaPasta(const QString &pasta, const QString &nome);
// The file in `pasta` named `nome` without regard to letter case (as on the host's file
// system): its path when one exists, else empty.
QString ArquivoNaPasta(const QString &pasta, const QString &nome);
// Writes the lines as a text file (Windows-1252, CR LF), replacing it whole. Throws
// ErroSistema with a Portuguese message when it cannot.
void GravarArquivoTexto(const QString &caminho, const QStringList &linhas);

} // namespace Funcoes
