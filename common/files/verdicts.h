#pragma once
// What the user's answers decide about imagined alternatives. An answer compares two of
// them (grades, 1 the best, one a criterion); one that is nowhere worse than another counts
// as at least as good; and "at least as good" carries along a chain of answers.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

using Grades = std::vector<int>;

enum class Verdict { left, right, equal, hard };

struct Judgement {
  Grades left, right;
  Verdict verdict = Verdict::hard;
};

// The same trade-off as the judgement's: x and y differ where its two differ, with the same
// values there, and are alike everywhere else (whatever they share there). On a swapped
// match x stands for the judgement's right side.
enum class Match { none, same, swapped };
Match tradeOffMatch(const Judgement& j, const Grades& x, const Grades& y);

// How x stands against y by the judgements.
enum class Standing { unknown, atLeast, better };

struct Reasoned {
  Standing standing = Standing::unknown;
  std::vector<std::size_t> judgements;  // the ones the chain goes through, in its order
};

// The judgements made ready to be asked about many pairs.
class Reasoner {
 public:
  explicit Reasoner(const std::vector<Judgement>& judgements);
  ~Reasoner();
  Reasoner(const Reasoner&) = delete;
  Reasoner& operator=(const Reasoner&) = delete;

  // How x stands against y: better when a chain from x to y holds one strict preference.
  Reasoned standing(const Grades& x, const Grades& y) const;

  struct Graph;

 private:
  std::unique_ptr<Graph> graph_;
};

// The same, for one pair.
Reasoned standingOf(const std::vector<Judgement>& judgements, const Grades& x, const Grades& y);

// The earlier judgements that decided the other way what the new one says: one of the same
// trade-off answered otherwise, or else a chain that makes the other side at least as good
// (for "as good as": either side better). Nothing when it contradicts none, or only the
// grades.
std::optional<std::vector<std::size_t>> contradicted(const std::vector<Judgement>& earlier, const Judgement& now);
