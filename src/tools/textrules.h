#pragma once
// Every text rule that needs only the standard library, for code that uses them all (the
// converter's plain-text run). Each subject has its own header.

#include "tools/casechange.h"
#include "tools/recoding.h"
#include "tools/recodingguess.h"
#include "tools/volume.h"
