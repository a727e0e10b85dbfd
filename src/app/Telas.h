#pragma once
// Which screen each button of the main screen opens. Screens that are not part of this version
// yet answer with a notice; each part that brings its screen replaces its line in telasPadrao().
#include "app/Contexto.h"

Telas telasPadrao();

// The notice of a function this version does not have yet.
void FuncaoIndisponivel(Contexto &ctx);
