#pragma once
// The system's free utility routines in one include.
#include "core/utils/abortosilencioso.h"
#include "core/utils/documentos.h"
#include "core/utils/extenso.h"
#include "core/utils/formatos.h"
#include "core/utils/juros.h"
#include "core/utils/md5hex.h"
#include "core/utils/sistema.h"
