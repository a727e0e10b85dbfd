// The bank registry: the one place that says which layout class serves which bank kind.
// A new bank adds its #include and one row.
#include "bancos/Bancoob.h"
#include "bancos/Bradesco.h"
#include "bancos/Cecred.h"
#include "boleto/CobBanco.h"

namespace {
constexpr LayoutBancoRegistrado LAYOUTS[] = {
    {cobNenhum, &criarLayoutBanco<TCobBancoClass>},
    {cobBradesco, &criarLayoutBanco<TCobBancoBradesco>},
    {cobBancoob, &criarLayoutBanco<TCobBancoob>},
    {cobBancoCECRED, &criarLayoutBanco<TCobBancoCecred>},
};
}

std::span<const LayoutBancoRegistrado> layoutsBancoRegistrados()
{
    return LAYOUTS;
}
