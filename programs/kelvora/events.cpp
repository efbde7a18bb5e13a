#include "events.h"

#include <string>

std::vector<LogEvent> problemEvents(LogEvent first, int n, int m, bool withCriteria) {
  std::vector<LogEvent> events{first.add("alternatives", n).add("criteria", m)};
  for (int k = 0; k < n && k < kMaxAlternatives; ++k)
    events.push_back(logEvent("alternative")
                         .add("number", k + 1)
                         .add("name", alternativeName(alternatives[k]))
                         .add("grades", alternatives[k].grades));
  for (int c = 0; withCriteria && c < m && c < kMaxCriteria; ++c) {
    LogEvent criterion = logEvent("criterion").add("number", c + 1).add("name", criterionName(c));
    for (int g = 1; g <= 5 && criteria[c].scale[g - 1][0] != '\0'; ++g)
      criterion.add("grade" + std::to_string(g), criteria[c].scale[g - 1]);
    events.push_back(criterion);
  }
  return events;
}
