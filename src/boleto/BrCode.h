#pragma once
// The Pix "copia e cola" (BR Code): the text a payer's bank app reads from the QR of a boleto
// híbrido, built from what the bank sends (the URL of a dynamic QR) or from the beneficiary's
// key (a static QR), and read back and checked when it comes from the bank or from the user.
//
// The text is a list of fields ID (2 digits) + length (2 digits) + value, ASCII only:
//   00 "01" first; 01 "12" for a dynamic QR; 26 the Pix account: 00 = br.gov.bcb.pix with
//   01 = key (static) or 25 = URL without "https://" (dynamic); 52 "0000"; 53 "986";
//   54 amount ("1.20"); 58 "BR"; 59 name (<= 25); 60 city (<= 15); 62 with 05 = txid;
//   63 CRC-16/CCITT-FALSE of everything up to "6304", four upper-case hex digits.
// This is the one place of those rules: the banks, the page and the command line call it.
#include "base/Dinheiro.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace BrCode {

// The kind of a Pix key, as the DICT stores it. The numbers are Santander's record 8 codes.
enum class TipoChavePix { Nenhum = 0, CPF = 1, CNPJ = 2, Telefone = 3, Email = 4, Aleatoria = 5 };

// The kind that follows from the key's form: a valid CPF (11 digits, masks allowed), a valid
// CNPJ (numeric or alphanumeric), a phone "+" and 10 to 15 digits, an e-mail, a random key
// (UUID). Nenhum for anything else.
TipoChavePix tipoDaChave(QStringView chave);
// "CPF", "CNPJ", "telefone", "e-mail", "aleatória".
QString nomeDoTipo(TipoChavePix tipo);
// The key as the DICT writes it: CPF and CNPJ without mask (CNPJ letters in upper case),
// e-mail and random key in lower case, phone as given. Raises ErroCobranca naming the key
// when it is of no kind.
QString chaveNormalizada(QStringView chave);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF) of the bytes, as four upper-case
// hexadecimal digits, zero-padded.
QString crc16(QByteArrayView dados);

// A dynamic QR from the URL a bank sends (with or without "https://"), the beneficiary's name
// and city. Raises ErroCobranca when the URL is empty or longer than 77 characters, or the
// name or city is empty.
QString montarDinamico(QStringView url, QStringView nome, QStringView cidade);
// A static QR from a key; `valor` zero leaves the amount out; an empty txid is "***".
QString montarEstatico(QStringView chave, QStringView nome, QStringView cidade, Dinheiro valor = {},
                       QStringView txid = {});

// What a read text holds.
struct LeituraBrCode {
    QString erro;   // empty when the text is a valid BR Code; otherwise why it is not
    bool dinamico = false;
    QString chave, url, txid, nome, cidade;
    Dinheiro valor;
    bool temValor = false;
    bool valido() const { return erro.isEmpty(); }
};
// Reads and checks a BR Code: the field structure, the payload format first, the Pix account
// (GUI in any letter case) with a key or a URL, the mandatory fields, the CRC last and right.
// Unknown IDs are skipped.
LeituraBrCode ler(QStringView texto);
// Raises ErroCobranca "Pix copia e cola inválido: <reason>" when `ler` finds a fault.
void exigirValido(QStringView texto);

} // namespace BrCode
