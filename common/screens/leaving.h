#pragma once
// The line the suite leaves on the terminal: where the last choice stands and the command
// that goes on with it, or its winner and --report. Whichever program of the session marks
// a step makes it again, so that it is ready for an end by a signal too.

#include "pc.h"

// At the start of every program that marks steps of the choice. The leader names the
// choice kept from an earlier session (kelvora-stopped.keys): the line tells of it while
// this session begins none of its own.
void sayWhereTheChoiceStands(const pc::ScriptMarks& kept = {});
