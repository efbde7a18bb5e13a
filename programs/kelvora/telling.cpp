// The story of a choice in words, as someone who must defend the choice would hand it on:
// the winner and the table first, then every drop with its whole proof, the rounds in
// order, the answers that contradict earlier ones, and the grades adjusted.

#include <algorithm>

#include "document.h"
#include "story.h"

namespace {

// Puts ", " between items and `last` before the final one: three items give "a, b and c", two give
// "a and b", one stands alone and none gives "". steps() passes " or " for conditions that each
// suffice alone.
std::string joined(const std::vector<std::string>& items, const char* last = " and ") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
  return out;
}

std::string quoted(const std::string& text) { return "\u201c" + text + "\u201d"; }

// Just 1 takes the singular, so zero reads as "0 questions".
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Turns one Story into a Document in a single pass. The block methods append headings, paragraphs,
// lists and a table to d_, and the word methods build the sentences they use. Nothing is worked
// out anew about who won or why: the text comes from the Story's rounds, verdicts and indices. A
// larger grade is a worse one throughout.
class Teller {
 public:
  // Keeps a reference, not a copy, so the story must outlive the Teller.
  explicit Teller(const Story& s) : s_(s) {}

  Document tell() {
    d_.title = s_.winner.empty() ? "The choice so far" : "The choice: " + s_.winner;
    // The order of these calls is the order of the sections, since each one appends to d_.blocks.
    // Drops come before rounds so that the reader meets the reasons first and the full course
    // afterwards.
    summary();
    glance();
    drops();
    rounds();
    contradictions();
    adjustments();
    // d_ is a member, so a plain return would copy it. The move leaves it emptied of its content,
    // which is why one Teller tells just once.
    return std::move(d_);
  }

 private:
  // ---- words ------------------------------------------------------------------------
  std::string criterion(int c) const {
    // The index is checked at both ends, and one outside the problem shows as "?" instead of
    // reading past the criteria.
    return c >= 0 && static_cast<std::size_t>(c) < s_.criteria.size() ? s_.criteria[c].name : "?";
  }
  std::string value(int c, const Grades& g) const {
    // A grade list too short for the criterion hands 0 to valueWords instead of reading past its
    // end. A negative c becomes a huge number in the cast and takes the same way.
    return valueWords(s_, c, static_cast<std::size_t>(c) < g.size() ? g[c] : 0);
  }
  // "Rent (800 to 900 a month)"
  std::string valued(int c, const Grades& g) const { return criterion(c) + " (" + value(c, g) + ")"; }
  // "Riverside's Shops (a bus ride away) and Rent (900 to 1000 a month)"
  std::string owned(const std::string& name, const Grades& g, const std::vector<int>& list) const {
    std::vector<std::string> parts;
    for (int c : list) parts.push_back(valued(c, g));
    return name + "'s " + joined(parts);
  }

  // A question the record gives before any pair belongs to no round.
  const Round& roundOf(const StoryQuestion& q) const {
    // Static because a reference to it is returned. Its grade lists are empty, so an imagined
    // alternative of such a question matches neither side and is told by all its values.
    static const Round none;
    // Round numbers start at 1 and the index at 0, so round 3 is rounds[2]. This holds only while
    // the rounds stand in the story in number order without gaps.
    return q.round >= 1 && static_cast<std::size_t>(q.round) <= s_.rounds.size() ? s_.rounds[q.round - 1] : none;
  }
  Grades gradesIn(const Round& r, const std::string& name) const {
    // Any name but the first one's counts as the second, so callers pass only the two alternatives
    // of the round.
    return name == r.first ? r.firstGrades : r.secondGrades;
  }

  // An imagined alternative for what it is: "Elm Court, but with Riverside's Rent (...)".
  std::string imagined(const Grades& v, const std::string& own, const std::string& other, const Round& r) const {
    // The grades come from the round, not from Story::alternatives, because an adjustment may have
    // changed them since. The text has to name the values the question was asked with.
    const Grades ownGrades = gradesIn(r, own), otherGrades = gradesIn(r, other);
    std::vector<int> fromOther;
    for (std::size_t c = 0; c < v.size(); ++c) {
      const int g = v[c];
      // With own grades {1,2,1}, the other's {2,1,1} and v {1,1,1}, criterion 0 is own, criterion
      // 1 is the other's, and criterion 2 is both. Own is preferred, so a shared grade is not told
      // as borrowed and the result is "own, but with other's" criterion 1.
      const bool mine = c < ownGrades.size() && g == ownGrades[c], theirs = c < otherGrades.size() && g == otherGrades[c];
      // One grade that belongs to neither side makes the "but with" form untrue, so the whole
      // alternative is spelled out at once.
      if (!mine && !theirs) return "an alternative with " + everything(v);
      if (!mine) fromOther.push_back(static_cast<int>(c));
    }
    if (fromOther.empty()) return own + " as it is";
    return own + ", but with " + owned(other, v, fromOther);
  }
  std::string everything(const Grades& v) const {
    std::vector<std::string> parts;
    for (std::size_t c = 0; c < v.size(); ++c) parts.push_back(valued(static_cast<int>(c), v));
    return joined(parts);
  }
  // The side's own alternative goes first and the opposite one second. Swapping them would
  // describe the same grades from the wrong starting point.
  std::string leftName(const StoryQuestion& q) const { return imagined(q.leftGrades, q.left, q.right, roundOf(q)); }
  std::string rightName(const StoryQuestion& q) const { return imagined(q.rightGrades, q.right, q.left, roundOf(q)); }

  std::string answer(const StoryQuestion& q) const {
    // The (left) and (right) marks stay with their alternatives when the answer names the right
    // one first, so the sentence can still be matched to the question as it was put.
    const std::string l = quoted(leftName(q)) + " (left)", r = quoted(rightName(q)) + " (right)";
    switch (q.answer) {
      case Verdict::left: return "you preferred " + l + " to " + r;
      case Verdict::right: return "you preferred " + r + " to " + l;
      case Verdict::equal: return "you found " + l + " as good as " + r;
      // Hard leaves the switch and gets the sentence after it, which also gives a value on every
      // path of the function.
      case Verdict::hard: break;
    }
    return "you could not say which is better, " + l + " or " + r;
  }
  // What the answer weighs: the own values each imagined one carries against the other's.
  std::string weighs(const StoryQuestion& q) const {
    // The own values act as the burden of each side: preferring the left one means that its own
    // values weigh no more than those of the right. With one own value on the left and two on the
    // right, this reads "A's Rent (...) weighs no more than B's Shops (...) and Space (...)
    // together".
    const Round& r = roundOf(q);
    const std::string l = owned(q.left, gradesIn(r, q.left), q.leftOwn),
                      rt = owned(q.right, gradesIn(r, q.right), q.rightOwn);
    switch (q.answer) {
      case Verdict::left: return l + weighNoMore(q.leftOwn.size()) + rt + together(q.rightOwn.size());
      case Verdict::right: return rt + weighNoMore(q.rightOwn.size()) + l + together(q.leftOwn.size());
      case Verdict::equal: return l + " and " + rt + " weigh the same";
      case Verdict::hard: break;
    }
    return "it weighs nothing either way";
  }
  // The verb follows the number of values on the side named first, while together() follows the
  // number on the side named second.
  static std::string weighNoMore(std::size_t values) { return values == 1 ? " weighs no more than " : " weigh no more than "; }
  static std::string together(std::size_t values) { return values > 1 ? " together" : ""; }
  std::string where(std::size_t question) const {
    // The argument is an index into Story::questions and is not checked here. The number told is
    // the one within the round, not this index.
    const StoryQuestion& q = s_.questions[question];
    return "round " + std::to_string(q.round) + ", question " + std::to_string(q.number);
  }

  // ---- blocks -----------------------------------------------------------------------
  void heading(int level, std::string text, std::string id = "") {
    Block b{Block::Kind::heading, level, std::move(id), {{std::move(text)}}, {}, {}};
    d_.blocks.push_back(std::move(b));
  }
  void paragraph(Inline text) { d_.blocks.push_back({Block::Kind::paragraph, 0, "", std::move(text), {}, {}}); }
  void list(std::vector<ListItem> items, bool numbered = false) {
    // An empty list leaves no block behind, so callers may pass a round's series without testing
    // it first.
    if (items.empty()) return;
    d_.blocks.push_back({numbered ? Block::Kind::numbered : Block::Kind::list, 0, "", {}, std::move(items), {}});
  }

  void summary() {
    // Builds one sentence whose middle parts depend on the story: the criteria are left out when
    // there are none, and the contradictions are mentioned only when there are some. The full stop
    // therefore comes last, with the final piece.
    std::vector<std::string> names, criteria;
    for (const auto& a : s_.alternatives) names.push_back(a.name);
    for (const auto& c : s_.criteria) criteria.push_back(c.name);
    Inline text;
    if (s_.winner.empty()) {
      text.push_back({"No alternative has won yet. The choice is among "});
    } else {
      text.push_back({s_.winner, true});
      text.push_back({" is the best alternative. The choice was made among "});
    }
    std::string rest = counted(names.size(), "alternative", "alternatives") + " (" + joined(names) + ")";
    if (!criteria.empty()) rest += " judged on " + counted(criteria.size(), "criterion", "criteria") + " (" + joined(criteria) + ")";
    rest += ", in " + counted(s_.rounds.size(), "round", "rounds") + " with " +
            counted(s_.questions.size(), "question", "questions") + " answered";
    if (!s_.contradictions.empty())
      rest += "; " + counted(s_.contradictions.size(), "answer contradicts", "answers contradict") + " earlier ones";
    text.push_back({rest + "."});
    paragraph(std::move(text));
  }

  std::string outcome(const StoryAlternative& a) const {
    // The winner is tested first because it has no round of leaving either. A leftIn of 0 means
    // "still in" while the choice goes on, but "not compared" once somebody has won.
    if (a.name == s_.winner) return "the winner";
    if (a.leftIn == 0) return s_.winner.empty() ? "still in the choice" : "not compared";
    return "left in round " + std::to_string(a.leftIn) + " against " + a.against +
           (a.dominance ? ", by dominance" : ", by your answers");
  }

  void glance() {
    heading(2, "The choice at a glance", "glance");
    TableBlock t;
    t.caption = s_.winner.empty()
                    ? "Every alternative on every criterion: those still in first, then the others in the order they left"
                    : "Every alternative on every criterion: the winner first, then the others in the order they left";
    t.header.push_back("Alternative");
    for (const auto& c : s_.criteria) t.header.push_back(c.name);
    t.header.push_back("Outcome");
    // Set as soon as one cell gets a star, so the note under the table appears only when there is
    // a star to explain.
    bool adjusted = false;
    for (const auto& a : s_.alternatives) {
      std::vector<Inline> row{{{a.name, a.name == s_.winner}}};
      // Runs over the problem's criteria and not over a.grades, so each row has as many cells as
      // the header even when a grade list is short.
      for (std::size_t c = 0; c < s_.criteria.size(); ++c) {
        const bool mark = std::count(a.adjusted.begin(), a.adjusted.end(), static_cast<int>(c)) > 0;
        adjusted |= mark;
        row.push_back({{value(static_cast<int>(c), a.grades) + (mark ? " *" : "")}});
      }
      row.push_back({{outcome(a)}});
      t.rows.push_back(std::move(row));
    }
    d_.blocks.push_back({Block::Kind::table, 0, "", {}, {}, std::move(t)});
    if (adjusted) paragraph({{"* adjusted during the choice (see Adjustments); the table shows each value as it stood when the alternative left."}});
  }

  // The whole proof of one verdict, as list items.
  std::vector<ListItem> proofOf(const Verdicted& v) const {
    // Sorts the criteria from the point of view of the losing alternative. With better grades
    // {1,2,1} and worse grades {2,1,1}, criterion 0 goes to worse, 1 to better and 2 to same,
    // because the larger grade is the worse one.
    std::vector<int> worse, same, better;
    for (std::size_t c = 0; c < v.betterGrades.size() && c < v.worseGrades.size(); ++c)
      (v.worseGrades[c] > v.betterGrades[c] ? worse : v.worseGrades[c] == v.betterGrades[c] ? same : better)
          .push_back(static_cast<int>(c));
    // Tells each criterion with the loser's value first and the better one's second, so both the
    // strengths and the weaknesses of the loser can use it.
    auto against = [&](const std::vector<int>& list) {
      std::vector<std::string> parts;
      for (int c : list)
        parts.push_back(criterion(c) + " (" + value(c, v.worseGrades) + " against " + v.better + "'s " +
                        value(c, v.betterGrades) + ")");
      return joined(parts);
    };
    std::vector<ListItem> items;
    items.push_back({{{v.worse + " is worse on " + (worse.empty() ? "none" : against(worse)) + "."}}, {}});
    std::vector<std::string> sameWords;
    for (int c : same) sameWords.push_back(valued(c, v.worseGrades));
    items.push_back({{{"It is as good on " + (same.empty() ? "none" : joined(sameWords)) + "."}}, {}});
    if (better.empty()) {
      items.push_back({{{"It is better on none: " + v.better + " dominates it, so it left without a question."}}, {}});
      return items;
    }
    // What remains are the criteria that speak for the losing alternative. Each gets a sub-item of
    // its own, as the proof needs an answer for every one of them.
    ListItem weighed{{{"It is better on " + against(better) + ", and your answers show that where it is worse outweighs " +
                       (better.size() == 1 ? "this" : "each of these") + ":"}},
                     {}};
    for (int c : better) {
      auto w = std::find_if(v.weighings.begin(), v.weighings.end(), [c](const Weighing& x) { return x.criterion == c; });
      // A criterion without a weighing stays in the list with a sentence saying so. Leaving it out
      // would make the proof look complete.
      if (w == v.weighings.end()) {
        weighed.items.push_back({{{criterion(c) + ": no answer of the record weighs it."}}, {}});
        continue;
      }
      const StoryQuestion& q = s_.questions[w->question];
      // Both halves come from the same question: answer() tells what was said, and weighs() what
      // follows from it for the values.
      weighed.items.push_back({{{criterion(c) + ": in " + where(w->question) + ", " + answer(q) + ". So " + weighs(q) + "."}}, {}});
    }
    items.push_back(std::move(weighed));
    return items;
  }

  // "Elm Court's Rent or Space were one step worse"
  std::string steps(const Verdicted& v, bool ofWinner) const {
    // Collects the breaking steps of one side only. A side without any yields "", which firmness()
    // uses to leave that half of its sentence out.
    std::vector<std::string> names;
    for (const GradeStep& g : v.breaking)
      if (g.ofWinner == ofWinner) names.push_back(criterion(g.criterion));
    if (names.empty()) return "";
    return (ofWinner ? v.better : v.worse) + "'s " + joined(names, " or ") + " were" +
           " one step " + (ofWinner ? "worse" : "better");
  }

  std::string firmness(const Verdicted& v, const std::string& subject) const {
    // This test has to come first: an unchecked verdict has provenAgain true and no breaking steps
    // by default, and would otherwise be told as holding against every change.
    if (!v.firmChecked) return "";
    if (!v.provenAgain) return subject + " does not follow again from your recorded answers alone.";
    if (v.breaking.empty()) return subject + " holds against any one-step change of either one's grades.";
    // One part for each side that has breaking steps, the better one's first: "the drop of B holds
    // unless A's Rent were one step worse, or B's Space were one step better; ...".
    std::vector<std::string> parts;
    for (bool ofWinner : {true, false})
      if (auto words = steps(v, ofWinner); !words.empty()) parts.push_back(words);
    return subject + " holds unless " + joined(parts, ", or ") + "; against any other one-step change it holds.";
  }

  // An earlier round that proved the same pair, and what became of it.
  std::string earlierKeep(const Round& now, const Verdicted& v) const {
    // Goes through the rounds from the first one and returns at the first kept verdict on the same
    // two alternatives. The sentence ends in a space because drops() puts its own right behind it;
    // without such a round it is empty.
    for (const Round& r : s_.rounds) {
      // Relies on the rounds being in ascending order: nothing from the present round on can be an
      // earlier one.
      if (r.number >= now.number) break;
      if (r.ending != Ending::kept || !r.verdict) continue;
      const Verdicted& k = *r.verdict;
      if (k.worse == v.worse && k.better == v.better)
        return "In round " + std::to_string(r.number) + " your answers had already proven " + v.worse + " worse than " +
               v.better + ", and you kept it then; round " + std::to_string(now.number) + " compared them again. ";
      if (k.worse == v.better && k.better == v.worse) {
        // Only adjustments between the two rounds can explain the turn. For a keep in round 2 and
        // a drop in round 5 those made after rounds 2, 3 and 4 count; one made after round 1 was
        // already in force when round 2 was compared.
        const bool adjusted = std::any_of(s_.adjustments.begin(), s_.adjustments.end(), [&](const Adjustment& a) {
          return a.afterRound >= r.number && a.afterRound < now.number && (a.alternative == v.better || a.alternative == v.worse);
        });
        return "In round " + std::to_string(r.number) + " your answers had proven " + v.better + " worse than " + v.worse +
               ", and you kept it; in round " + std::to_string(now.number) + " they proved the opposite" +
               (adjusted ? ", after you adjusted grades of the two (see Adjustments)" : "") + ". ";
      }
    }
    return "";
  }

  bool contradictedIn(int round) const {
    // Looks only at the later answer of each contradiction. The round that holds just the earlier
    // answer is not marked.
    return std::any_of(s_.contradictions.begin(), s_.contradictions.end(),
                       [&](const StoryContradiction& c) { return s_.questions[c.later].round == round; });
  }

  void drops() {
    heading(2, "Why the others left", "drops");
    bool any = false;
    for (const Round& r : s_.rounds) {
      // Kept rounds are passed over here, and rounds() gives their proof. The second test makes
      // the dereference below valid.
      if (r.ending != Ending::dropped || !r.verdict) continue;
      const Verdicted& v = *r.verdict;
      any = true;
      heading(3, v.worse + " left in round " + std::to_string(r.number) + ", against " + v.better);
      paragraph({{earlierKeep(r, v) + (v.dominance ? v.worse + " left by dominance." : v.worse + " was proven worse by your answers.") +
                  (contradictedIn(r.number) ? " Some answers of this round contradict earlier ones (see Contradictions)." : "")}});
      list(proofOf(v));
      paragraph({{"How firm:", true}, {" " + firmness(v, "the drop of " + v.worse)}});
    }
    if (!any) paragraph({{"None left yet."}});
  }

  std::string ranking(const std::string& name, const Grades& own, const Grades& other, const std::vector<int>& ranks) const {
    // No ranks means no disadvantage, which is told in its own words instead of as an empty list.
    // Otherwise the order of `ranks` is kept, since it carries the importance.
    if (ranks.empty()) return name + " has no disadvantage.";
    std::vector<std::string> parts;
    for (int c : ranks) parts.push_back(criterion(c) + " (" + value(c, own) + " against " + value(c, other) + ")");
    return name + "'s disadvantages, the most important first: " + joined(parts) + ".";
  }

  std::string ending(const Round& r) const {
    switch (r.ending) {
      case Ending::dropped:
        return r.verdict->worse + " was proven worse than " + r.verdict->better + " and left" +
               (r.verdict->dominance ? " (dominance)." : ".");
      case Ending::kept: return r.verdict->worse + " was proven worse than " + r.verdict->better + ", but you kept it.";
      case Ending::undecided:
        // Three reasons are fixed words that get a full sentence of their own. Any other reason is
        // passed on as it stands, so a new one still shows but reads raw until it has a line here.
        if (r.reason == "not proven") return "The comparison ended without a result: neither could be proven the better one.";
        if (r.reason == "no winner") return "The comparison ended without a result: your answers favoured both.";
        if (r.reason == "nothing to compare") return "The comparison ended without a result: neither has a disadvantage to weigh.";
        return "The comparison ended without a result: " + r.reason + ".";
      case Ending::stopped:
        // "menu" is the reason kelvora2's selection logs when F7 leaves it, and it is compared
        // literally. The same word is tested in rounds() for stops outside a round, so both places
        // must change together.
        return r.reason == "menu" ? "You went back to the menu." : "The choice stopped: " + r.reason + ".";
      case Ending::open: break;
    }
    return "Not decided yet.";
  }

  // One item for each question, with the answer as its text and the full values of both sides
  // below it, so the reader can check the short "but with" names against every criterion.
  std::vector<ListItem> questionItems(const StorySeries& series) const {
    std::vector<ListItem> items;
    for (std::size_t index : series.questions) {
      const StoryQuestion& q = s_.questions[index];
      std::string text = "Question " + std::to_string(q.number) + ": " + answer(q);
      // An answer of hard supports no conclusion, so the "so ..." half is left out.
      if (q.answer != Verdict::hard) text += "; so " + weighs(q);
      ListItem item{{{text + "."}}, {}};
      item.items.push_back({{{"Left, " + leftName(q) + ": " + everything(q.leftGrades) + "."}}, {}});
      item.items.push_back({{{"Right, " + rightName(q) + ": " + everything(q.rightGrades) + "."}}, {}});
      items.push_back(std::move(item));
    }
    return items;
  }

  void rounds() {
    heading(2, "The rounds, in order", "rounds");
    if (s_.rounds.empty()) paragraph({{"No pair has been chosen yet."}});
    for (const Round& r : s_.rounds) {
      heading(3, "Round " + std::to_string(r.number) + ": " + r.first + " and " + r.second);
      // The explicit std::string is needed because two character pointers cannot be added. Any
      // chosenBy other than "user" is told as the system's choice.
      paragraph({{std::string("The pair was chosen by ") + (r.chosenBy == "user" ? "you" : "the system") + ". " +
                  ranking(r.first, r.firstGrades, r.secondGrades, r.firstRanks) + " " +
                  ranking(r.second, r.secondGrades, r.firstGrades, r.secondRanks)}});
      for (std::size_t i = 0; i < r.series.size(); ++i) {
        const StorySeries& series = r.series[i];
        // The first series opens the comparison, and each later one is introduced as the reversed
        // order, in which the other alternative stands on the left.
        paragraph({{std::string(i ? "Then the other way round, " : "The comparison, ") + series.left + " on the left and " +
                    series.right + " on the right:"}});
        list(questionItems(series));
      }
      paragraph({{"Outcome:", true}, {" " + ending(r)}});
      // Only a keep gets its proof here. A drop has had it in the section before, so repeating it
      // would tell the same proof twice.
      if (r.ending == Ending::kept && r.verdict) {
        list(proofOf(*r.verdict));
        paragraph({{"How firm:", true}, {" " + firmness(*r.verdict, "the proof that " + r.verdict->worse + " is worse")}});
      }
    }
    // Stops that belong to no round come after all the rounds, since the story keeps no place for
    // them in between.
    for (const std::string& reason : s_.stops)
      paragraph({{reason == "menu" ? "You went back to the menu." : "The choice stopped: " + reason + "."}});
  }

  void contradictions() {
    heading(2, "Contradictions", "contradictions");
    // The section stays even when it is empty, with a sentence saying so, so the reader can tell
    // "none found" from "not looked at".
    if (s_.contradictions.empty()) {
      paragraph({{"None of your answers contradicts an earlier one."}});
      return;
    }
    std::vector<ListItem> items;
    for (const StoryContradiction& c : s_.contradictions) {
      const StoryQuestion& q = s_.questions[c.later];
      ListItem item{{{"In " + where(c.later) + ", " + answer(q) + "; " +
                      (c.sameQuestion ? "but earlier you had answered the same question the other way:"
                                      : "but your earlier answers had already decided it the other way:")}},
                    {}};
      // Several earlier answers may stand under one later answer, because a contradiction can
      // follow from them jointly and not only from the same question asked again.
      for (std::size_t e : c.earlier) item.items.push_back({{{"in " + where(e) + ", " + answer(s_.questions[e]) + "."}}, {}});
      items.push_back(std::move(item));
    }
    list(std::move(items));
  }

  void adjustments() {
    heading(2, "Adjustments", "adjustments");
    if (s_.adjustments.empty()) {
      paragraph({{"No grade was changed."}});
      return;
    }
    std::vector<ListItem> items;
    for (const Adjustment& a : s_.adjustments) {
      // The sign gives the direction and the size gives the count: from 3 to 1 reads "2 steps
      // better", as the smaller grade is the better one, and from 1 to 2 reads "1 step worse".
      const int steps = std::abs(a.to - a.from);
      // An afterRound of 0 means that the change came before any pair was compared.
      items.push_back({{{(a.afterRound ? "After round " + std::to_string(a.afterRound) : std::string("Before the first round")) +
                          ": " + a.alternative + "'s " + criterion(a.criterion) + " from " +
                          valueWords(s_, a.criterion, a.from) + " to " + valueWords(s_, a.criterion, a.to) + " (" +
                          counted(static_cast<std::size_t>(steps), "step", "steps") + (a.to < a.from ? " better)." : " worse).")}},
                       {}});
    }
    list(std::move(items));
  }

  const Story& s_;
  Document d_;
};

}  // namespace

// The Teller lives only for this call. The Document comes back by value, so the caller's result
// does not depend on it.
Document documentOf(const Story& story) { return Teller(story).tell(); }
