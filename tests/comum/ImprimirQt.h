#pragma once
// Readable QString/QByteArray (and money, dates) in GoogleTest failure messages: the engine's
// printers serve the module's tests too, so there is one definition of each.
#include "../nucleo/Impressao.h"
