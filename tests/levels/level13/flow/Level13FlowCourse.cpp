// The level's walkthrough table for the whole-application run, which links the shell's test
// support instead of the walkthrough player's: the same course, compiled into this program.
#include "../Level13Course.cpp"  // NOLINT(bugprone-suspicious-include)
