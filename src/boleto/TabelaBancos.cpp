// The bank registry: the one place that says which layout class serves which bank kind.
// A new bank adds its #include and one row.
#include "bancos/Bancoob.h"
#include "bancos/Bradesco.h"
#include "boleto/CobBanco.h"

namespace {
constexpr LayoutBancoRegistrado LAYOUTS[] = {
    {cobNenhum, &criarLayoutBanco<TCobBancoClass>},
    {cobBradesco, &criarLayoutBanco<TCobBancoBradesco>},
    {cobBancoob, &criarLayoutBanco<TCobBancoob>},
};
}

std::span<const LayoutBancoRegistrado> layoutsBancoRegistrados()
{
    return LAYOUTS;
}
