// Fuzz target: any bytes as a return file, through the reader of a registered bank. The bank is
// the one the header names (columns 77 to 79, or the first three of a CNAB 240 line), so every
// layout of the dispatcher's table is reached, those added later too; bytes that name no bank
// go to the bank picked by their first byte. The only accepted answers are a read or a refusal
// with a message that leaves no title; anything else (a crash, a sanitizer report, another
// exception, a hang) is a finding.
#include "../tests/nucleo/RetornoQualquerBanco.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const auto &bancos = retorno_qualquer::bancos();
    const QByteArray arquivo(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const retorno_qualquer::BancoRegistrado *banco = retorno_qualquer::bancoDoHeader(arquivo);
    if (!banco) banco = &bancos[tamanho ? dados[0] % bancos.size() : 0];
    const retorno_qualquer::Leitura r = retorno_qualquer::ler(banco->tipo, arquivo);
    if (!r.lido && (r.mensagem.trimmed().isEmpty() || r.titulos != 0)) {
        std::fprintf(stderr, "%s: recusado sem mensagem ou deixando %d títulos: %s\n",
                     qPrintable(banco->nome), r.titulos, qPrintable(r.mensagem));
        std::abort();
    }
    return 0;
}
