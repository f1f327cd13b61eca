#include "cattle/cattle.h"

void RegistraFormulariosGado() {}
