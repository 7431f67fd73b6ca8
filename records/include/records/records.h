// Everything of the records library in one include.
#pragma once

#include "records/boardtables.h"
#include "records/gameinfo.h"
#include "records/gamerecord.h"
#include "records/inventory.h"
#include "records/scorescale.h"
