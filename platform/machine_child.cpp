// Starting a program of the suite in this session and waiting for it.

#include <string>

#include "host.h"
#include "machine.h"

namespace pc {

using namespace machine;

namespace {

std::string failure;  // why the last run_child did not start its program
bool killed = false;  // the last one started was killed

}  // namespace

bool run_child(std::string_view program, std::string_view argument) {
  // Only a program of the suite by its name: a path would run whatever it names.
  if (program.empty() || program.find('/') != std::string_view::npos) {
    failure = program.empty() ? "no program named" : std::string(program) + ": a program is named without a folder";
    return false;
  }
  // Not presented first: the child's first frame goes from what the glass shows straight
  // to the child's screen, without a frame of what the parent cleared for it.
  take_terminal_answers();  // the child takes up what the terminal told
  ChildEnd end = host().run_child(std::string(program), std::string(argument));
  if (end == ChildEnd::not_started) {
    failure = host().child_failure();
    return false;
  }
  // A child that died may have left the terminal half drawn.
  killed = end == ChildEnd::killed;
  if (killed) {
    shared().record.valid = false;
    make_leaving_line();  // it may have died making its copy: the other is a step behind
  }
  // The parent may never read a key again (kelvora starting stage after stage): it ends
  // with the script too, and a bad script does not go on in the parent with keys meant for
  // the child.
  if (shared().script_end == 3) keys_ended();
  if (shared().script_end) dos_exit(shared().script_end);
  if (shared().interrupted) dos_exit(kInterruptedStatus);
  // A take-back ends every program up to the leader, which starts its session anew.
  if (shared().restart) {
    if (!leader) dos_exit(0);
    return false;
  }
  return true;
}

std::string child_failure() { return failure; }

bool child_was_killed() { return killed; }

void prepare_child(std::string_view program, std::string_view argument) {
  if (program.empty() || program.find('/') != std::string_view::npos) return;  // run_child tells why
  host().prepare_child(std::string(program), std::string(argument));
}

}  // namespace pc
