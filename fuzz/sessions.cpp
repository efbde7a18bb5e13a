// Random sessions: a seeded generator of key scripts drives whole sessions of the programs,
// headless or shown on a pseudo-terminal, on the sample problem and on hostile ones,
// optionally killing them at random moments; after each session the files are checked.
//
//   sessions BIN DATA COUNT SEED [kills]
//
// Every program of the suite is run: the stages, the editor on hostile texts, the key help,
// the title screen, the checker (and --new, --from on hostile tables, --table), --report on
// hostile records and --resume on hostile key scripts; some sessions run on a full disk (a
// file size limit).
//
// A session passes when its program ended by itself (no signal, no hang, no sanitizer
// report), kelvalt.dat is as it was, kelvalt1.dat holds only records of kelvalt.dat (grades
// changed only by a confirmed adjustment, and within their scale), the exchange files are
// well formed, the record and the keys hold whole lines, what stood at a file's name is
// still of its kind, a new problem folder is whole or not there, nothing printed holds a
// control character, a script to resume wrote nothing, and nothing outside the session's
// folder changed. A failed session's folder is kept and named.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "problem.h"
#include "problemfolder.h"

namespace fs = std::filesystem;

namespace {

using Rng = std::mt19937;

// A regular file's bytes ("" for anything else: a FIFO is not waited on).
std::string slurp(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int pick(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// ---- Problems ---------------------------------------------------------------------------

std::string alternative(const std::string& name, const std::string& grades, const std::string& description = "About it") {
  return description + "\n\n" + name + "\n\n" + grades + "\n\n";
}

std::string criterion(const std::string& name, int values) {
  std::string text = "What it is\n\n" + name + "\n\n";
  for (int v = 1; v <= values; ++v) text += "value " + std::to_string(v) + "\n";
  return text;
}

std::string criteria(int m, int values) {
  std::string text;
  for (int c = 0; c < m; ++c) text += (c ? "\n" : "") + criterion("Crit" + std::to_string(c + 1), values);
  return text;
}

std::string grades(Rng& rng, int m, const std::string& digits = "123") {
  std::string g;
  for (int c = 0; c < m; ++c) g += std::string(c ? " " : "") + digits[static_cast<std::size_t>(pick(rng, static_cast<int>(digits.size())))];
  return g;
}

std::string alternatives(Rng& rng, int n, int m, const std::string& digits = "123") {
  std::string text;
  for (int i = 0; i < n; ++i) text += alternative("Alt" + std::to_string(i + 1), grades(rng, m, digits));
  return text;
}

// What stands at a file's name after the problem is written: a FIFO, a device, a link.
enum class Odd { none, fifo, device, dangling, loop, directory };

struct Problem {
  std::string name;
  std::map<std::string, Odd> odd;  // file name -> what stands there
};

// Writes the session's problem; its name says which.
Problem makeProblem(Rng& rng, const fs::path& dir, const fs::path& data) {
  for (const char* f : {kMenuFile, kHelpFile}) fs::copy_file(data / f, dir / f);
  Problem p;
  switch (pick(rng, 12)) {
    case 0: p.name = "no alternatives"; put(dir / "kelvalt.dat", ""); put(dir / "kelvattr.dat", dos(criteria(3, 3))); break;
    case 1: p.name = "one alternative"; put(dir / "kelvalt.dat", dos(alternatives(rng, 1, 3))); put(dir / "kelvattr.dat", dos(criteria(3, 3))); break;
    case 2: p.name = "ten alternatives"; put(dir / "kelvalt.dat", dos(alternatives(rng, 10, 4))); put(dir / "kelvattr.dat", dos(criteria(4, 3))); break;
    case 3: p.name = "ten criteria"; put(dir / "kelvalt.dat", dos(alternatives(rng, 4, 10, "12345"))); put(dir / "kelvattr.dat", dos(criteria(10, 5))); break;
    case 4: {
      p.name = "equal alternatives";
      const std::string g = grades(rng, 4);
      put(dir / "kelvalt.dat", dos(alternative("Same", g) + alternative("Same", g) + alternative("Other", g)));
      put(dir / "kelvattr.dat", dos(criteria(4, 3)));
      break;
    }
    case 5: p.name = "grades out of range"; put(dir / "kelvalt.dat", dos(alternatives(rng, 5, 4, "0679x 5"))); put(dir / "kelvattr.dat", dos(criteria(4, 3))); break;
    case 6: {
      p.name = "lines of 200 characters";
      const std::string line(200, 'w');
      put(dir / "kelvalt.dat", dos(alternative(line, grades(rng, 3), line) + alternatives(rng, 3, 3)));
      put(dir / "kelvattr.dat", dos(criterion(line, 3) + "\n" + criteria(2, 3)));
      break;
    }
    case 7: {
      p.name = "escapes and junk bytes";
      put(dir / "kelvalt.dat", dos(alternative("\x1b]0;owned\x07\x9b" "2J", "1 2", "\xff\xfe\x1b[31m\x00x") + alternatives(rng, 3, 2)));
      put(dir / "kelvattr.dat", dos(criterion("\x1bP+q\x1b\\", 3) + "\n" + criterion("\xc3\x28\x90", 2)));
      break;
    }
    default:
      p.name = "sample";
      for (const char* f : {"kelvalt.dat", "kelvattr.dat"}) fs::copy_file(data / f, dir / f);
  }
  fs::copy_file(dir / "kelvalt.dat", dir / "kelvalt1.dat");
  // Files of an earlier run, stale or junk.
  switch (pick(rng, 4)) {
    case 0: put(dir / "ke_choice", dos("0\n1\n2\n")); put(dir / "ke_rank.dat", dos("0\n1\n2\n1\n-1\n0\n-1\n1\n0\n0\n1\n")); break;
    case 1: put(dir / "ke_choice", "junk\x1b[2J\r\n99999999999\r\n"); put(dir / "ke_rank.dat", "-32768\r\n32767\r\n7\r\n"); break;
    default: break;
  }
  // Something else than a file at one of the names the programs write.
  if (pick(rng, 3) == 0) {
    const std::string name = std::vector<std::string>{"kelvalt1.dat", "ke_choice", "ke_rank.dat"}[static_cast<std::size_t>(pick(rng, 3))];
    const fs::path at = dir / name;
    fs::remove(at);
    Odd odd = static_cast<Odd>(1 + pick(rng, 5));
    if (odd == Odd::device && mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) odd = Odd::fifo;
    if (odd == Odd::fifo) mkfifo(at.c_str(), 0600);
    if (odd == Odd::dangling) fs::create_symlink("nowhere", at);
    if (odd == Odd::loop) fs::create_symlink(name, at);
    if (odd == Odd::directory) fs::create_directory(at);
    p.odd[name] = odd;
    p.name += ", " + name + " not a file";
  }
  return p;
}

fs::file_type typeOf(Odd odd) {
  switch (odd) {
    case Odd::fifo: return fs::file_type::fifo;
    case Odd::device: return fs::file_type::character;
    case Odd::dangling:
    case Odd::loop: return fs::file_type::symlink;
    case Odd::directory: return fs::file_type::directory;
    case Odd::none: break;
  }
  return fs::file_type::regular;
}

// ---- Scripts ------------------------------------------------------------------------------

const std::vector<std::string> kTokens = {
    "Enter", "Enter", "Enter", "Esc",  "Enter", "Tab",   "Bksp", "Space", "F1",   "F2",    "F3",   "F4",  "F5",
    "F5",    "F7",    "F10",   "F10",  "F10",  "Up",    "Down", "Down",  "Left", "Right", "Home", "End", "PgUp",
    "PgDn",  "Ins",   "Ins",   "Del",  "C-F2", "A-x",   "\"y\"", "\"y\"", "\"n\"", "\"Y\"", "\"1\"", "\"2\"",
    "\"3\"", "\"9\"", "\":\"", "\"+\"", "\"-\"", "\"q\"", "S-Tab", "KP5", "\"0\""};

std::string script(Rng& rng) {
  std::string s;
  const int length = 10 + pick(rng, 300);
  for (int i = 0; i < length; ++i) {
    if (pick(rng, 40) == 0) s += "@screen screen.txt ";
    s += kTokens[static_cast<std::size_t>(pick(rng, static_cast<int>(kTokens.size())))] + " ";
  }
  return s;
}

// ---- Running ------------------------------------------------------------------------------

struct Ran {
  std::string terminal;  // the colours of the pseudo-terminal it was shown on ("": none)
  int status = 0;   // exit status, or 128 + signal
  bool signalled = false;  // ended by a signal (duokeys's own statuses go past 128)
  bool hung = false;
  bool killed = false;  // by this driver
  int signal = 0;
  std::string err;
};

// What a session runs: the program, its arguments and settings, a file size limit (0: none).
struct Launch {
  std::string program;
  std::vector<std::string> args, env;
  long fileLimit = 0;
};

Ran run(const fs::path& bin, const fs::path& dir, const Launch& launch, Rng& rng, bool kills) {
  put(dir / ".script", script(rng));
  Ran r;
  // A third of the sessions are shown on a pseudo-terminal of their own, so that drawing,
  // the terminal's modes and the last frame at exit run under the sanitizers too.
  int screen = -1, glass = -1;
  if (pick(rng, 3) == 0) {
    winsize size{25, 80, 0, 0};
    if (openpty(&screen, &glass, nullptr, nullptr, &size) == 0) {
      fcntl(screen, F_SETFL, O_NONBLOCK);
      r.terminal = std::vector<std::string>{"COLORTERM=truecolor", "COLORTERM=", "NO_COLOR=1"}[static_cast<std::size_t>(pick(rng, 3))];
    }
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (glass >= 0) {
      setsid();  // the terminal is the session's own: its group can be ended as one
      ioctl(glass, TIOCSCTTY, 0);
      unsetenv("NO_COLOR");
      unsetenv("COLORTERM");
      putenv(r.terminal.data());
      setenv("TERM", "xterm-256color", 1);
    } else {
      setpgid(0, 0);
    }
    for (const std::string& e : launch.env) putenv(const_cast<char*>(e.c_str()));
    if (launch.fileLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(launch.fileLimit), static_cast<rlim_t>(launch.fileLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // a full disk: a write fails and is told
    }
    const int in = open((dir / ".script").c_str(), O_RDONLY);
    const int out = glass >= 0 ? glass : open((dir / ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open((dir / ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (chdir(dir.c_str()) != 0 || in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    const std::string exe = (bin / launch.program).string();
    std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
    for (const std::string& a : launch.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  if (glass >= 0) close(glass);
  else setpgid(pid, pid);
  const auto start = std::chrono::steady_clock::now();
  const auto killAt = start + std::chrono::microseconds(pick(rng, 60000));
  const bool killThis = kills && pick(rng, 2) == 0;
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    const auto now = std::chrono::steady_clock::now();
    if (killThis && !r.killed && now >= killAt) {
      r.signal = std::vector<int>{SIGTERM, SIGHUP, SIGINT, SIGKILL}[static_cast<std::size_t>(pick(rng, 4))];
      kill(-pid, r.signal);
      r.killed = true;
    }
    if (now - start > std::chrono::seconds(30)) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.hung = true;
      break;
    }
    // What reaches the terminal is taken, so that no frame waits for room.
    for (char sink[4096]; screen >= 0 && read(screen, sink, sizeof sink) > 0;) {
    }
    usleep(500);
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.signalled = WIFSIGNALED(status);
  // A stage the program ran may still be taking its signal: the files are looked at once
  // the whole session has ended.
  for (int i = 0; i < 5000 && kill(-pid, 0) == 0; ++i) {
    for (char sink[4096]; screen >= 0 && read(screen, sink, sizeof sink) > 0;) {
    }
    usleep(1000);
  }
  if (screen >= 0) close(screen);
  r.err = slurp(dir / ".err");
  return r;
}

// ---- Checks -------------------------------------------------------------------------------

bool sameRecord(const Alternative& a, const Alternative& b, bool gradesToo) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(a.description[i], b.description[i]) != 0) return false;
  return std::strcmp(a.name, b.name) == 0 && (!gradesToo || std::strcmp(a.grades, b.grades) == 0);
}

// The working set holds records of the master set in its order; grades differ only where
// an adjustment may have been confirmed, and a changed grade stays within its scale.
std::string checkWorkingSet(bool adjustable) {
  const int n = readAlternatives("kelvalt.dat");
  std::vector<Alternative> master(::alternatives.begin(), ::alternatives.begin() + std::max(n, 0));
  const int m = readCriteria();
  const int w = readAlternatives("kelvalt1.dat");
  if (w < 0) return "kelvalt1.dat cannot be read";
  std::size_t from = 0;
  for (int i = 0; i < w; ++i) {
    const Alternative& a = ::alternatives[static_cast<std::size_t>(i)];
    while (from < master.size() && !sameRecord(master[from], a, false)) ++from;
    if (from == master.size()) return "kelvalt1.dat record " + std::to_string(i + 1) + " is no record of kelvalt.dat";
    if (!sameRecord(master[from], a, true)) {
      if (!adjustable) return "kelvalt1.dat record " + std::to_string(i + 1) + ": grades changed without an adjustment";
      for (int c = 0; c < m && c < kMaxCriteria; ++c) {
        const int before = gradeOf(master[from], c), after = gradeOf(a, c);
        if (after != before && (after < 1 || after > std::max(1, scaleSize(::criteria[static_cast<std::size_t>(c)]))))
          return "kelvalt1.dat record " + std::to_string(i + 1) + ": grade " + std::to_string(after) + " past its scale";
      }
    }
    ++from;
  }
  return {};
}

// Lines of numbers, as many as the file's kind has.
std::string checkNumbers(const fs::path& file, const std::string& before, std::vector<int> counts) {
  const std::string text = slurp(file);
  if (text == before) return {};
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line.back() != '\r') return file.filename().string() + ": a line without CR LF";
    line.pop_back();
    char* end = nullptr;
    std::strtol(line.c_str(), &end, 10);
    if (line.empty() || *end) return file.filename().string() + ": '" + line + "' is no number";
    ++count;
  }
  if (std::find(counts.begin(), counts.end(), count) == counts.end())
    return file.filename().string() + ": " + std::to_string(count) + " numbers";
  return {};
}

// New copies left beside the files; a screen file's may stay after SIGKILL (no program
// takes away a copy of a file the user named), and a new folder made whole beside its
// place after any kill (the next --new takes it away).
bool litter(const fs::path& dir, bool screenToo, bool folderToo) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == ".new.new") {
      if (folderToo) return true;
      continue;
    }
    for (const char* file : {".kelvalt1.dat.", ".ke_choice.", ".ke_rank.dat.", ".screen.txt.", ".help.dat.",
                             ".helpnew.dat.", ".hostile.txt.", ".new_help.dat.", ".kelvora.keys.",
                             ".kelvora-stopped.keys.", ".title.png."})
      if (name.rfind(file, 0) == 0 && (screenToo || name.rfind(".screen.txt.", 0) != 0)) return true;
  }
  return false;
}

const std::vector<std::string> kPrograms = {"kelvora", "kelvora", "kelvora", "kelvora", "kelvora1", "kelvor02",
                                            "kelvora2", "kelvora3", "kelvora4", "kelvora5", "kelvhelp", "kelvedit",
                                            "kelvedit", "duokeys", "kelvlogo", "kelvcheck", "kelvcheck --new",
                                            "kelvora --report", "kelvora --report", "kelvora --resume",
                                            "kelvora --resume", "kelvcheck --from", "kelvcheck --from",
                                            "kelvcheck --table"};

// ---- The newer programs' files -----------------------------------------------------------

// Something else than a file at a name a program is asked to read; its kind is kept in odd.
std::string oddFile(Rng& rng, const fs::path& dir, const std::string& name, Problem& problem) {
  const fs::path at = dir / name;
  switch (pick(rng, 4)) {
    case 0: mkfifo(at.c_str(), 0600); problem.odd[name] = Odd::fifo; return "a FIFO";
    case 1: fs::create_directory(at); problem.odd[name] = Odd::directory; return "a folder";
    case 2:
      if (mknod(at.c_str(), S_IFCHR | 0444, makedev(1, 5)) == 0) {  // read only
        problem.odd[name] = Odd::device;
        return "a device";
      }
      [[fallthrough]];
    default: put(at, ""); fs::resize_file(at, 70u << 20); return "70 MB";
  }
}

// A record of an earlier session whose names carry what a terminal would obey.
std::string hostileRecord(Rng& rng) {
  const std::vector<std::string> names = {"Elm\x1b" "c", "Oak\x1b]0;owned\x07", "Ash\xc2\x9b" "6n", "Fir\x90q\x9c",
                                          "Yew\x7f\x1b(0", "Box\xff\xfe"};
  std::string r = "2027-01-03T10:00:00Z\tkelvora\tsession\tmode=new\talternatives=2\tcriteria=1\n"
                  "2027-01-03T10:00:00Z\tkelvora\tcriterion\tnumber=1\tname=" + names[static_cast<std::size_t>(pick(rng, 6))] +
                  "\tgrade1=low\tgrade2=high\n"
                  "2027-01-03T10:00:01Z\tkelvora\tchoice\tstart=new\n";
  for (int i = 1; i <= 2; ++i)
    r += "2027-01-03T10:00:01Z\tkelvora\talternative\tnumber=" + std::to_string(i) + "\tname=" +
         names[static_cast<std::size_t>(pick(rng, 6))] + "\tgrades=1\n";
  r += "2027-01-03T10:00:02Z\tkelvora2\tpair\tleft=" + names[0] + "\tright=" + names[1] + "\n";
  if (pick(rng, 2)) r += "2027-01-03T10:00:03Z\tkelvora5\tdrop\talternative=" + names[1] + "\tagainst=" + names[0] + "\treason=dominance\n";
  if (pick(rng, 2)) r += "2027-01-03T10:00:04Z\tkelvora\twinner\talternative=" + names[2] + "\n";
  if (pick(rng, 3) == 0) r += "2027-01";  // cut short
  return r;
}

// A key script from someone else: keys, with now and then what acts outside the keyboard.
std::string hostileKeys(Rng& rng) {
  const std::vector<std::string> outside = {"@screen ../outside.txt", "@screen victim.txt", "@screen sub/../victim.txt",
                                            "@sleep 600000", "\"\x1b[2J\"", "C-1", "\x1b]0;t\x07"};
  std::string keys = "# The keys of a KELVORA session\n";
  for (int i = 0, n = 5 + pick(rng, 40); i < n; ++i)
    keys += pick(rng, 12) == 0 ? outside[static_cast<std::size_t>(pick(rng, static_cast<int>(outside.size())))] + "\n"
                               : kTokens[static_cast<std::size_t>(pick(rng, static_cast<int>(kTokens.size())))] + "\n";
  return keys;
}

// The sample's table, or one made hostile: controls in a name, a quote not closed,
// another separator, cut in half, a byte-order mark with CR LF, a letter beyond the code
// page, eleven alternatives.
std::string hostileTable(Rng& rng, const fs::path& data, std::string& label) {
  std::string table = slurp(data / "flats.csv");
  const auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = table.find(from, at)) != std::string::npos; at += to.size()) table.replace(at, from.size(), to);
  };
  switch (pick(rng, 8)) {
    case 0: label += ", a table with controls"; replaceAll("Rent", "Re\x1b]0;owned\x07nt\x9b"); break;
    case 1: label += ", a table with a quote not closed"; table += "\"open,"; break;
    case 2: label += ", a table in semicolons"; replaceAll(",", ";"); break;
    case 3: label += ", half a table"; table.resize(table.size() / 2); break;
    case 4: label += ", a table with a BOM and CR LF"; replaceAll("\n", "\r\n"); table = "\xef\xbb\xbf" + table; break;
    case 5: label += ", a table with an emoji"; replaceAll("Space", "Sp\xf0\x9f\x98\x80" "ce"); break;
    case 6: {
      label += ", a table of eleven alternatives";
      const std::string row = table.substr(table.rfind('\n', table.size() - 2) + 1);
      for (int i = 0; i < 11; ++i) table += row;
      break;
    }
    default: label += ", the sample's table";
  }
  return table;
}

// The session's program and its files; the label says which.
Launch prepare(Rng& rng, const fs::path& dir, const fs::path& data, const std::string& kind, Problem& problem,
               std::string& label) {
  Launch l;
  l.program = kind.substr(0, kind.find(' '));
  if (kind == "kelvhelp") l.args = {std::vector<std::string>{"00000", "hlpA2", "hlpA3", "zz"}[static_cast<std::size_t>(pick(rng, 4))]};
  if (kind == "kelvedit") {
    const std::string name = std::vector<std::string>{"help.dat", "hostile.txt", "new_help.dat", "odd.txt"}[static_cast<std::size_t>(pick(rng, 4))];
    if (name == "hostile.txt") put(dir / name, dos("\x1b[2J\x07" + std::string(300, 'w') + "\n\xff\x9b\x00tail\n"));
    if (name == "odd.txt") label += ", the text " + oddFile(rng, dir, name, problem);
    if (pick(rng, 4) == 0) label += ", helpnew.dat " + oddFile(rng, dir, "helpnew.dat", problem);
    l.args = {name};
  }
  if (kind == "kelvlogo" && pick(rng, 2)) l.env = {"KELVORA_GRAPHICS=" + std::string(pick(rng, 4) ? "title.png" : "no/title.png")};
  if (kind == "kelvcheck --new") {
    const std::string target = pick(rng, 3) ? "new" : "empty";
    if (target == "empty") fs::create_directory(dir / target);
    l.args = {"--new", target};
  }
  if (kind == "kelvcheck --from") {
    const std::string name = pick(rng, 5) ? "table.csv" : "odd.csv";
    if (name == "odd.csv") label += ", the table " + oddFile(rng, dir, name, problem);
    else put(dir / name, hostileTable(rng, data, label));
    const std::string target = std::vector<std::string>{"new", "empty", "made"}[static_cast<std::size_t>(pick(rng, 3))];
    if (target != "new") fs::create_directory(dir / target);
    if (target == "made")
      for (const char* f : kProblemFolderFiles) fs::copy_file(data / f, dir / target / f);
    l.args = {"--from", name, target};
    if (target == "made" && pick(rng, 2)) l.args.push_back("--force");
  }
  if (kind == "kelvcheck --table") l.args = {"--table"};
  if (kind == "kelvora --report") {
    const std::string name = pick(rng, 3) ? "kelvora.log" : "odd.log";
    if (name == "odd.log") label += ", the record " + oddFile(rng, dir, name, problem);
    else put(dir / name, hostileRecord(rng));
    l.args = {"--report", name};
    if (const int format = pick(rng, 3)) l.args.insert(l.args.begin() + 1, format == 1 ? "--html" : "--json");
  }
  if (kind == "kelvora --resume") {
    const std::string name = pick(rng, 4) ? "their.keys" : "odd.keys";
    if (name == "odd.keys") label += ", the keys " + oddFile(rng, dir, name, problem);
    else put(dir / name, hostileKeys(rng));
    l.args = {"--resume", name};
  }
  if (pick(rng, 8) == 0) {
    l.fileLimit = 64 + pick(rng, 8000);
    label += ", a full disk at " + std::to_string(l.fileLimit) + " bytes";
  }
  return l;
}

// Printed text holds no control: none of C0 but the line end and the tab, no DEL, no C1
// (in UTF-8, or as a byte after plain text).
bool hasControls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto before = i ? static_cast<unsigned char>(text[i - 1]) : 0;
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
    if (c >= 0x80 && c <= 0x9F && (before < 0x80 || before == 0xC2)) return true;
  }
  return false;
}

// A record's lines after what it held before: whole, each an event.
std::string checkRecord(const std::string& before, const std::string& after, const char* name) {
  if (after.size() < before.size() || after.compare(0, before.size(), before) != 0) return std::string(name) + " lost lines";
  const std::string added = after.substr(before.size());
  if (!added.empty() && added.back() != '\n') return std::string(name) + " ends in half a line";
  return {};
}

// A problem made from a table: in a folder that was not there or empty, the four files or
// none; in one that held a problem, its two files both replaced (with --force) or both as
// they were, the menu and help texts as they were. A kill may come between two renames.
std::string checkFromTable(const fs::path& folder, const fs::path& data, bool force, bool killed) {
  const std::vector<std::string> files(kProblemFolderFiles.begin(), kProblemFolderFiles.end());
  const std::string name = folder.filename().string();
  if (name != "made") {
    const long there = std::count_if(files.begin(), files.end(), [&](const std::string& f) { return fs::exists(folder / f); });
    if (there != 0 && there != 4 && !killed) return name + " was made in part from the table";
    return {};
  }
  int replaced = 0;
  for (const std::string& f : files) {
    const bool same = slurp(folder / f) == slurp(data / f);
    if (!same && (f == kMenuFile || f == kHelpFile || !force)) return name + "/" + f + " was changed";
    replaced += !same;
  }
  if (replaced == 1 && !killed) return name + ": one of the problem files was replaced, not both";
  return {};
}

// The sample's four files, all of them or none; with a kill, those there are whole.
std::string checkNewFolder(const fs::path& folder, const fs::path& data, bool killed) {
  int there = 0;
  for (const char* f : kProblemFolderFiles) {
    if (!fs::exists(folder / f)) continue;
    ++there;
    if (slurp(folder / f) != slurp(data / f)) return folder.filename().string() + "/" + f + " is not the sample's";
  }
  if (there != 0 && there != 4 && !killed) return folder.filename().string() + " was made in part";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: sessions BIN DATA COUNT SEED [kills]\n");
    return 2;
  }
  const fs::path bin = fs::absolute(argv[1]), data = fs::absolute(argv[2]);
  const long count = std::atol(argv[3]);
  const unsigned long seed = std::strtoul(argv[4], nullptr, 10);
  const bool kills = argc > 5 && std::string(argv[5]) == "kills";
  std::string rootName = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/kelvora-sessions-XXXXXX");
  if (!mkdtemp(rootName.data())) return 2;
  const fs::path root = rootName, home = fs::current_path();
  put(root / "outside.txt", "not the suite's\n");
  setenv("ASAN_OPTIONS", "detect_leaks=0:exitcode=99", 1);
  setenv("UBSAN_OPTIONS", "exitcode=98:print_stacktrace=1", 1);
  long failed = 0, killedCount = 0, hostile = 0, filesChecked = 0, odd = 0, shown = 0;
  std::map<int, long> statuses;
  std::map<std::string, long> kinds;
  long fullDisk = 0;
  for (long i = 0; i < count; ++i) {
    Rng rng(static_cast<Rng::result_type>(seed + static_cast<unsigned long>(i)));
    const fs::path dir = root / ("s" + std::to_string(seed + static_cast<unsigned long>(i)));
    fs::create_directory(dir);
    fs::create_symlink("../outside.txt", dir / "notes.lnk");  // a name no program writes
    const Problem problem = makeProblem(rng, dir, data);
    hostile += problem.name != "sample";
    odd += !problem.odd.empty();
    const std::string master = slurp(dir / "kelvalt.dat");
    const std::string choiceBefore = slurp(dir / "ke_choice"), rankBefore = slurp(dir / "ke_rank.dat");
    const std::string kind = kPrograms[static_cast<std::size_t>(pick(rng, static_cast<int>(kPrograms.size())))];
    std::string label = problem.name;
    Problem files = problem;
    const Launch launch = prepare(rng, dir, data, kind, files, label);
    const std::string program = launch.program;
    ++kinds[kind];
    fullDisk += launch.fileLimit > 0;
    const std::string logBefore = slurp(dir / "kelvora.log");
    const bool victimBefore = fs::exists(dir / "victim.txt");
    const Ran ran = run(bin, dir, launch, rng, kills);
    killedCount += ran.killed;
    shown += !ran.terminal.empty();
    ++statuses[ran.status];

    std::vector<std::string> faults;
    if (ran.hung) faults.push_back("hung");
    if (ran.err.find("Sanitizer") != std::string::npos || ran.err.find("runtime error") != std::string::npos ||
        ran.status == 98 || ran.status == 99)
      faults.push_back("sanitizer report");
    if (!ran.killed && ran.signalled) faults.push_back("ended by signal " + std::to_string(ran.status - 128));
    if (ran.killed && ran.signal == SIGKILL) {
      // A killed write may leave its new copy; the next program's start takes it away (the
      // editor's own, of the text and helpnew.dat, the editor's next start).
      const bool editor = program == "kelvedit";
      put(dir / ".script", editor ? "" : "Esc Esc");
      if (chdir(dir.c_str()) == 0) {
        pid_t pid = fork();
        if (pid == 0) {
          const int in = open(".script", O_RDONLY), out = open(".out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
          dup2(in, 0);
          dup2(out, 1);
          dup2(out, 2);
          if (editor) execl((bin / "kelvedit").c_str(), "kelvedit", launch.args[0].c_str(), nullptr);
          else execl((bin / "kelvora1").c_str(), "kelvora1", nullptr);
          _exit(127);
        }
        waitpid(pid, nullptr, 0);
      }
    }
    if (litter(dir, !(ran.killed && ran.signal == SIGKILL), !ran.killed)) faults.push_back("a new copy of a file was left behind");
    if (chdir(dir.c_str()) != 0) return 2;
    if (slurp("kelvalt.dat") != master) faults.push_back("kelvalt.dat changed");
    for (const auto& [name, odd] : files.odd)
      if (fs::symlink_status(name).type() != typeOf(odd)) faults.push_back(name + " is no longer what stood there");
    if (hasControls(ran.err)) faults.push_back("a control character on standard error");
    if (ran.terminal.empty() && hasControls(slurp(".out"))) faults.push_back("a control character on standard output");
    if (fs::is_regular_file("kelvora.log"))
      if (std::string why = checkRecord(logBefore, slurp("kelvora.log"), "kelvora.log"); !why.empty()) faults.push_back(why);
    if (const std::string keys = slurp("kelvora.keys"); !keys.empty() && keys.back() != '\n')
      faults.push_back("kelvora.keys ends in half a line");
    if (kind == "kelvora --resume" && !victimBefore && fs::exists("victim.txt")) faults.push_back("a resumed script wrote a file");
    if (kind == "kelvcheck --from")
      if (std::string why = checkFromTable(dir / launch.args[2], data, launch.args.size() > 3, ran.killed); !why.empty())
        faults.push_back(why);
    if (kind == "kelvcheck --new")
      if (std::string why = checkNewFolder(dir / launch.args[1], data, ran.killed); !why.empty()) faults.push_back(why);
    if (!problem.odd.count("kelvalt1.dat")) {
      const bool adjustable = program == "kelvora" || program == "kelvora4" || program == "kelvora5";
      if (std::string why = checkWorkingSet(adjustable); !why.empty()) faults.push_back(why);
      ++filesChecked;
    }
    const int m = std::max(0, readCriteria());
    if (!problem.odd.count("ke_choice")) {
      if (std::string why = checkNumbers("ke_choice", choiceBefore, {3}); !why.empty()) faults.push_back(why);
      ++filesChecked;
    }
    if (!problem.odd.count("ke_rank.dat")) {
      if (std::string why = checkNumbers("ke_rank.dat", rankBefore, {3, 3 + 4 * std::min(m, kMaxCriteria)}); !why.empty())
        faults.push_back(why);
      ++filesChecked;
    }
    if (slurp(root / "outside.txt") != "not the suite's\n" || !fs::is_symlink("notes.lnk")) faults.push_back("outside changed");
    if (chdir(home.c_str()) != 0) return 2;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root)) ++entries;
    if (entries != 2 + static_cast<std::size_t>(failed)) faults.push_back("something appeared outside the session's folder");

    if (faults.empty()) {
      fs::remove_all(dir);
      continue;
    }
    ++failed;
    std::printf("session %lu (%s on %s%s%s%s): ", seed + static_cast<unsigned long>(i), kind.c_str(),
                label.c_str(), ran.killed ? ", killed" : "", ran.terminal.empty() ? "" : ", shown with ",
                ran.terminal.c_str());
    for (const auto& f : faults) std::printf("%s; ", f.c_str());
    std::printf("kept in %s\n", dir.c_str());
  }
  std::printf("%ld sessions from seed %lu: %ld on hostile problems (%ld with something else at a file's name), "
              "%ld shown on a terminal, %ld killed at random, %ld files checked, %ld failed; exit statuses:",
              count, seed, hostile, odd, shown, killedCount, filesChecked, failed);
  for (const auto& [status, n] : statuses) std::printf(" %d x%ld", status, n);
  std::printf("\n%ld on a full disk; programs:", fullDisk);
  for (const auto& [kind, n] : kinds) std::printf(" %s x%ld,", kind.c_str(), n);
  std::printf("\n");
  if (failed == 0) fs::remove_all(root);
  return failed == 0 ? 0 : 1;
}
