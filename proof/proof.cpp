#include "proof.h"

#include <algorithm>
#include <utility>

namespace {

int listLength(const List& list) {
  int n = 0;
  while (n < kMaxCriteria && list[n] != -1) ++n;
  return n;
}

// A pair outside the table reads as a record without grades.
const Alternative& record(int number) {
  static const Alternative none;
  return number >= 1 && number <= kMaxAlternatives ? alternatives[number - 1] : none;
}

// The entry at a position of a list, -1 past its end.
int listEntry(const List& list, int position) {
  return position >= 0 && position < kMaxCriteria ? list[position] : -1;
}

Alternative& situation(Proof& p, Side side) { return side == Side::a ? p.sitA : p.sitB; }

const Alternative& own(const Proof& p, Side side) { return record(side == Side::a ? p.a : p.b); }

void append(List& applied, int& count, int c) {
  if (count < kMaxCriteria) applied[count++] = static_cast<int16_t>(c);
}

void startSituations(Proof& p) {
  p.appA[0] = static_cast<int16_t>(p.cA);
  p.appB[0] = static_cast<int16_t>(p.cB);
  p.nAppA = p.nAppB = 1;
  buildSituation(p, Side::a);
  buildSituation(p, Side::b);
}

}  // namespace

void loadProof(Proof& p, Pair pair, const RankLists& lists, int m) {
  p = Proof{};
  p.m = std::clamp(m, 0, kMaxCriteria);
  p.a = pair.first;
  p.b = pair.second;
  p.la.fill(-1);
  p.lb.fill(-1);
  std::copy_n(lists.la.begin(), p.m, p.la.begin());
  std::copy_n(lists.lb.begin(), p.m, p.lb.begin());
  p.lenA = listLength(p.la);
  p.lenB = listLength(p.lb);
}

int compareGrades(Proof& p) {
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.m; ++j) p.coverA[i][j] = p.coverB[i][j] = 0;
  const Alternative& a = record(p.a);
  const Alternative& b = record(p.b);
  int nA = 0, nB = 0;
  for (int i = 0; i < p.m; ++i) {
    const char gA = gradeCharacter(a, i), gB = gradeCharacter(b, i);
    const bool known = gA != 0 && gB != 0;
    if (!known || gA <= gB) {
      p.coverA[i][i] = 1;
      ++nA;
    }
    if (!known || gA >= gB) {
      p.coverB[i][i] = 1;
      ++nB;
    }
  }
  return nA > nB ? 1 : nA < nB ? 2 : 3;
}

void swapPair(Proof& p) {
  std::swap(p.a, p.b);
  std::swap(p.la, p.lb);
  p.lenA = listLength(p.la);
  p.lenB = listLength(p.lb);
}

void buildIdeal(Proof& p) {
  const Alternative& a = record(p.a);
  const Alternative& b = record(p.b);
  p.ideal = Alternative{};
  // Where only one side has a grade the ideal takes it; the line ends where both have ended.
  int end = 0;
  for (int c = 0; c < p.m; ++c) {
    const char gA = gradeCharacter(a, c), gB = gradeCharacter(b, c);
    if (gA == 0 && gB == 0) break;
    p.ideal.grades[2 * c] = gA == 0 ? gB : gB == 0 ? gA : std::min(gA, gB);
    p.ideal.grades[2 * c + 1] = ' ';
    end = 2 * c + 1;
  }
  p.ideal.grades[end] = '\n';
}

void buildSituation(Proof& p, Side side) {
  situation(p, side) = p.ideal;
  const List& applied = side == Side::a ? p.appA : p.appB;
  const int count = side == Side::a ? p.nAppA : p.nAppB;
  for (int k = 0; k < count; ++k) addToSituation(p, side, applied[k]);
}

void addToSituation(Proof& p, Side side, int c) {
  if (c < 0 || c >= p.m) return;
  if (const char g = gradeCharacter(own(p, side), c); g != 0) situation(p, side).grades[2 * c] = g;
}

void setAnswer(Proof& p, Answer answer) {
  p.answer = answer;
  if (p.cA < 0 || p.cA >= p.m || p.cB < 0 || p.cB >= p.m) return;
  p.coverA[p.cA][p.cB] = answer.a > 0;
  p.coverB[p.cB][p.cA] = answer.b > 0;
}

int prove(const Proof& p) {
  auto coveredRows = [&](const Cover& cover) {
    int rows = 0;
    for (int i = 0; i < p.m; ++i)
      if (std::any_of(cover[i].begin(), cover[i].begin() + p.m, [](int16_t v) { return v == 1; })) ++rows;
    return rows;
  };
  const bool a = coveredRows(p.coverA) >= p.m;
  const bool b = coveredRows(p.coverB) >= p.m;
  return a && b ? kBothCovered : a ? kAProven : b ? kBProven : kNothingProven;
}

Step advance(Proof& p) {
  if (p.answer.a >= p.answer.b) {
    if (listEntry(p.la, p.pA + 1) == -1) return Step::systemError;
    if (listEntry(p.lb, p.pB + 1) == -1) {
      p.cA = p.la[++p.pA];
      append(p.appA, p.nAppA, p.cA);
      addToSituation(p, Side::a, p.cA);
    } else {
      p.cA = p.la[++p.pA];
      p.cB = p.lb[++p.pB];
      startSituations(p);
    }
    return Step::nextQuestion;
  }
  if (listEntry(p.lb, p.pB + 1) == -1) return Step::cannotProveAB;
  p.cB = p.lb[++p.pB];
  append(p.appB, p.nAppB, p.cB);
  addToSituation(p, Side::b, p.cB);
  return Step::nextQuestion;
}

void orderPair(Proof& p) {
  if (compareGrades(p) == 2) {
    swapPair(p);
    compareGrades(p);
  }
  buildIdeal(p);
}

bool startSeries(Proof& p) {
  p.cA = listEntry(p.la, p.pA);
  p.cB = listEntry(p.lb, p.pB);
  if (p.cA == -1 || p.cB == -1) {
    p.done = true;
    return false;
  }
  startSituations(p);
  return true;
}

void tryBOverA(Proof& p) {
  swapPair(p);
  compareGrades(p);
  p.pA = p.pB = 0;
  p.answer = kNoAnswer;
  p.done = false;
}

Outcome confirmAnswer(Proof& p) {
  const int r = prove(p);
  p.done = true;
  switch (r) {
    case kBProven:
      swapPair(p);
      compareGrades(p);
      [[fallthrough]];
    case kAProven:
      return Outcome::winner;
    case kBothCovered:
      return Outcome::noWinner;
  }
  switch (advance(p)) {
    case Step::nextQuestion:
      p.done = false;
      return Outcome::nextQuestion;
    case Step::systemError:
      return Outcome::systemError;
    case Step::cannotProveAB:
      break;
  }
  return Outcome::cannotProveAB;
}
