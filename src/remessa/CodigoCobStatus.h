#pragma once
// The code stored in TabCr1/TabCr2.CobStatus for an occurrence kind. The stored value is a code
// of its own, not the enumeration's ordinal, so values already in the host's tables keep their
// meaning whatever the order of TCobTipoOcorrencia: 0-39 remittance kinds, 40-180 return kinds.
#include "boleto/TiposCobranca.h"
#include <optional>

// What CodigoCobStatus gives for a kind that has no stored code (newer remittance kinds,
// return kinds such as toRetornoLiquidadoOnLine, toTipoOcorrenciaNenhum). Outside 0-180, so it
// never reads back as another kind; callers leave CobStatus as it is rather than store it.
inline constexpr int SEM_CODIGO_COB_STATUS = -1;
inline constexpr int QUANTIDADE_CODIGOS_COB_STATUS = 181;

// The code of the kind, or SEM_CODIGO_COB_STATUS.
int CodigoCobStatus(TCobTipoOcorrencia tipo);
// True when the kind has a stored code.
bool TemCodigoCobStatus(TCobTipoOcorrencia tipo);
// The kind a stored code stands for; nullopt for a value outside 0-180.
std::optional<TCobTipoOcorrencia> TipoDoCodigoCobStatus(int codigo);
