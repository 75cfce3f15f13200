// The display-analysis program: its run (zentyrcalqorvel/ProgramMain.h) and nothing else.
#include "zentyrcalqorvel/ProgramMain.h"

int main(int argc, char** argv) { return zentyr::qorvel::runProgram(argc, argv); }
