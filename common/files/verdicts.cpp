#include "verdicts.h"

#include <algorithm>
#include <deque>

namespace {

bool noWorse(const Grades& a, const Grades& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t c = 0; c < a.size(); ++c)
    if (a[c] == 0 || b[c] == 0 || a[c] > b[c]) return false;
  return true;
}

}  // namespace

struct Reasoner::Graph {
  // An edge "from is at least as good as to": strict for a preference, and the judgement it
  // comes from (none for one read from the grades).
  struct Edge {
    std::size_t to;
    bool strict;
    std::optional<std::size_t> judgement;
  };

  std::vector<Grades> nodes;
  std::vector<std::vector<Edge>> edges;

  // The node of the grades; a new one is linked to every other it is nowhere worse than,
  // and from every other that is nowhere worse than it.
  std::size_t node(const Grades& g) {
    auto it = std::find(nodes.begin(), nodes.end(), g);
    if (it != nodes.end()) return static_cast<std::size_t>(it - nodes.begin());
    const std::size_t n = nodes.size();
    nodes.push_back(g);
    edges.emplace_back();
    for (std::size_t a = 0; a < n; ++a) {
      if (noWorse(g, nodes[a])) edges[n].push_back({a, false, std::nullopt});
      if (noWorse(nodes[a], g)) edges[a].push_back({n, false, std::nullopt});
    }
    return n;
  }
};

namespace {

using Graph = Reasoner::Graph;
using Edge = Graph::Edge;

// The shortest chain from one node to another, strict when asked; the judgements on it.
std::optional<std::vector<std::size_t>> chain(const Graph& g, std::size_t from, std::size_t to, bool strict) {
  // States are (node, whether a strict edge has been passed).
  struct Back {
    bool seen = false;
    std::size_t state = 0;
    std::optional<std::size_t> judgement;
  };
  const std::size_t n = g.nodes.size();
  std::vector<Back> back(2 * n);
  std::deque<std::size_t> queue{2 * from};
  back[2 * from].seen = true;
  while (!queue.empty()) {
    const std::size_t state = queue.front();
    queue.pop_front();
    const std::size_t node = state / 2;
    const bool passed = state % 2;
    if (node == to && state != 2 * from && (passed || !strict)) {
      std::vector<std::size_t> used;
      for (std::size_t s = state; s != 2 * from; s = back[s].state)
        if (back[s].judgement) used.push_back(*back[s].judgement);
      std::reverse(used.begin(), used.end());
      return used;
    }
    for (const Edge& e : g.edges[node]) {
      const std::size_t next = 2 * e.to + (passed || e.strict);
      if (back[next].seen) continue;
      back[next] = {true, state, e.judgement};
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

}  // namespace

Match tradeOffMatch(const Judgement& j, const Grades& x, const Grades& y) {
  auto matches = [&](const Grades& l, const Grades& r) {
    if (l.size() != x.size() || r.size() != y.size() || x.size() != y.size()) return false;
    for (std::size_t c = 0; c < x.size(); ++c)
      if (l[c] != r[c] ? x[c] != l[c] || y[c] != r[c] : x[c] != y[c]) return false;
    return true;
  };
  if (matches(j.left, j.right)) return Match::same;
  if (matches(j.right, j.left)) return Match::swapped;
  return Match::none;
}

Reasoner::Reasoner(const std::vector<Judgement>& judgements) : graph_(std::make_unique<Graph>()) {
  Graph& g = *graph_;
  for (std::size_t i = 0; i < judgements.size(); ++i) {
    const std::size_t l = g.node(judgements[i].left), r = g.node(judgements[i].right);
    switch (judgements[i].verdict) {
      case Verdict::left: g.edges[l].push_back({r, true, i}); break;
      case Verdict::right: g.edges[r].push_back({l, true, i}); break;
      case Verdict::equal:
        g.edges[l].push_back({r, false, i});
        g.edges[r].push_back({l, false, i});
        break;
      case Verdict::hard: break;
    }
  }
}

Reasoner::~Reasoner() = default;

Reasoned Reasoner::standing(const Grades& x, const Grades& y) const {
  if (x == y) return {Standing::atLeast, {}};
  Graph g = *graph_;
  const std::size_t from = g.node(x), to = g.node(y);
  if (auto used = chain(g, from, to, true)) return {Standing::better, *used};
  if (auto used = chain(g, from, to, false)) return {Standing::atLeast, *used};
  return {};
}

Reasoned standingOf(const std::vector<Judgement>& judgements, const Grades& x, const Grades& y) {
  return Reasoner(judgements).standing(x, y);
}

std::optional<std::vector<std::size_t>> contradicted(const std::vector<Judgement>& earlier, const Judgement& now) {
  auto against = [&](const Grades& x, const Grades& y, bool strict) -> std::optional<std::vector<std::size_t>> {
    const Reasoned r = standingOf(earlier, x, y);
    const bool counts = strict ? r.standing == Standing::better : r.standing != Standing::unknown;
    if (!counts || r.judgements.empty()) return std::nullopt;
    return r.judgements;
  };
  if (now.verdict == Verdict::hard) return std::nullopt;
  for (std::size_t i = earlier.size(); i-- > 0;) {
    const Match match = tradeOffMatch(earlier[i], now.left, now.right);
    if (match == Match::none || earlier[i].verdict == Verdict::hard) continue;
    Verdict said = earlier[i].verdict;
    if (match == Match::swapped && said != Verdict::equal) said = said == Verdict::left ? Verdict::right : Verdict::left;
    if (said != now.verdict) return std::vector<std::size_t>{i};
  }
  switch (now.verdict) {
    case Verdict::left: return against(now.right, now.left, false);
    case Verdict::right: return against(now.left, now.right, false);
    case Verdict::equal:
      if (auto used = against(now.left, now.right, true)) return used;
      return against(now.right, now.left, true);
    case Verdict::hard: break;
  }
  return std::nullopt;
}
