// Built only by the layering test: game code that reaches up into the
// application must not compile.
#include "app/input.h"
