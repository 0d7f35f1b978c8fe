#pragma once
// Small routes for the fare-tool tests, made the way the board reads them: row k is stop k and
// issues ticket number k; Data(i) of row k is the fare from stop i, 170 yen for one stop and
// 10 more for each stop beyond, for i < k, and 0 from i = k on.
#include "fare/faretable.h"

#include <vector>

std::vector<FareRow> risingRoute(int stops);
