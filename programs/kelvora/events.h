#pragma once
// What the main program puts into the decision record: the problem a session or a choice
// starts from.

#include <string_view>
#include <vector>

#include "record.h"

// The first event (session, or choice with its start), then one alternative line for each
// of the n alternatives of the table (number, name, grades) and, when withCriteria, one
// criterion line for each of the m criteria (number, name, grade1..grade5 scale values).
std::vector<LogEvent> problemEvents(LogEvent first, int n, int m, bool withCriteria);
