#pragma once
// Button sets of Mensagem used by the configuration screens, and the answer they compare with.
#include "plataforma/Interacao.h"

namespace Perguntas {
inline constexpr int OK = 0;
inline constexpr int SIM_NAO_PADRAO_NAO = -2;
inline constexpr int SIM_NAO_PADRAO_SIM = -3;
}
