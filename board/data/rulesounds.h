// The board rules' sounds: the narrations of locations, mini-game results
// and refusals, the goal items' fanfare and the challenge's music.
#pragma once

#include "dg.h"

void PutRulesSounds(dg::Tree& t);
