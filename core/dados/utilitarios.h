#pragma once
// The system's free utility routines in one include.
#include "core/dados/juros.h"
#include "core/dados/utils/abortosilencioso.h"
#include "core/dados/utils/documentos.h"
#include "core/dados/utils/extenso.h"
#include "core/dados/utils/formatos.h"
#include "core/dados/utils/md5hex.h"
#include "core/dados/utils/sistema.h"
