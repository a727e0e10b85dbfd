// The bank registry: the one place that says which layout class serves which bank kind.
// A new bank adds its #include and one row.
#include "bancos/Bradesco.h"
#include "bancos/HSBC.h"
#include "bancos/Safra.h"
#include "boleto/CobBanco.h"

namespace {
constexpr LayoutBancoRegistrado LAYOUTS[] = {
    {cobNenhum, &criarLayoutBanco<TCobBancoClass>},
    {cobBradesco, &criarLayoutBanco<TCobBancoBradesco>},
    {cobBancoSafra, &criarLayoutBanco<TCobBancoSafra>},
    {cobHSBC, &criarLayoutBanco<TCobBancoHSBC>},
};
}

std::span<const LayoutBancoRegistrado> layoutsBancoRegistrados()
{
    return LAYOUTS;
}
