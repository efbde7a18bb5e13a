#include "pc.h"
#include "problem.h"

namespace {

Program running = Program::kelvora;

void printFailure(const char* message) { pc::dos_printf("%s.", message); }
WriteFailureReport writeFailureReport = printFailure;

}  // namespace

void setRunningProgram(Program program) {
  running = program;
  // The files the programs write: a program killed while writing one leaves a new copy beside it.
  pc::remove_stale_copies({"kelvalt1.dat", "ke_choice", "ke_rank.dat"});
}

Program runningProgram() { return running; }

void reportWriteFailuresWith(WriteFailureReport report) { writeFailureReport = report ? report : printFailure; }

void reportWriteFailure(const char* message) { writeFailureReport(message); }
