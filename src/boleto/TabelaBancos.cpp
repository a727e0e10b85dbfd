// The bank registry: the one place that says which layout class serves which bank kind.
// A new bank adds its #include and one row.
#include "bancos/BancoBrasil.h"
#include "bancos/Bradesco.h"
#include "bancos/Itau.h"
#include "bancos/Caixa.h"
#include "bancos/Santander.h"
#include "bancos/HSBC.h"
#include "bancos/Safra.h"
#include "bancos/Bancoob.h"
#include "bancos/Cecred.h"
#include "boleto/CobBanco.h"

namespace {
constexpr LayoutBancoRegistrado LAYOUTS[] = {
    {cobNenhum, &criarLayoutBanco<TCobBancoClass>},
    {cobBancoDoBrasil, &criarLayoutBanco<TCobBancoBrasil>},
    {cobBradesco, &criarLayoutBanco<TCobBancoBradesco>},
    {cobItau, &criarLayoutBanco<TCobBancoItau>},
    {cobCaixaEconomica, &criarLayoutBanco<TCobCaixaEconomica>},
    {cobSantander, &criarLayoutBanco<TCobBancoSantander>},
    {cobBancoSafra, &criarLayoutBanco<TCobBancoSafra>},
    {cobHSBC, &criarLayoutBanco<TCobBancoHSBC>},
    {cobBancoob, &criarLayoutBanco<TCobBancoob>},
    {cobBancoCECRED, &criarLayoutBanco<TCobBancoCecred>},
};
}

std::span<const LayoutBancoRegistrado> layoutsBancoRegistrados()
{
    return LAYOUTS;
}
